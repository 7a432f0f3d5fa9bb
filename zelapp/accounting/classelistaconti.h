// The lists behind the choosers of accounts, groups, segments and values.
//
// ClasseListaConti is filled from the accounts or categories table with
// accounts, groups, segments or segment titles; the user marks entries and
// the caller reads the marked ids back. Each entry is a field record: 1 the
// id, 2 the table (1 accounts, 2 categories) of an account or the
// description of a segment, 3 the display text, 4 the sort value, 5 the
// position key ("1." or "2." and the row position), 6 "1" when selected.
// The set of ids already added keeps accounts and groups from being added
// twice.
//
// ClasseListaValori is the simpler list of the pick-from-list pages: values
// with a display text, an extra key and a mark.
//
// Both are plain values.
#pragma once

#include "base/common/listacontcampo.h"

#include <QString>
#include <QStringList>

#include <set>

class ZDTabDati;

class ClasseListaConti
{
public:
    enum { NCD_ID = 1, NCD_TABELLA = 2, NCD_DESCRIZIONE = 2, NCD_TESTO = 3, NCD_SORT = 4, NCD_POSIZIONE = 5,
           NCD_SELEZIONATO = 6 };

    // The options of AddConti.
    struct ParamAddConti
    {
        bool tab = true;
        qint32 primaPosSelezionata = -1;
        qint32 ultimaPosSelezionata = -1;
        QString idSelezionato;
        bool soloBilancio = false;
        bool soloPerditeProfitti = false;
        bool senzaCentriDiCosto = false;
        QString divisa;
    };
    // The options of AddGruppi; the group choosers show no tab.
    struct ParamAddGruppi
    {
        bool tab = false;
        qint32 primaPosSelezionata = -1;
        qint32 ultimaPosSelezionata = -1;
        QString idSelezionato;
        bool soloGruppiBilancio = false;
        bool soloAltriGruppi = false;
    };
    // The options of AddSegmenti and AddSegmentiTitoli.
    struct ParamAddSegmenti
    {
        bool tab = true;
        qint32 primaPosSelezionata = -1;
        qint32 ultimaPosSelezionata = -1;
        QString idSelezionato;
        // 0 segments and titles, 5 segments only, 6 titles only.
        qint32 tipo = 0;
        // 0 every level, else only that one.
        qint32 livello = 0;
        // One entry per level for the rows without a segment.
        bool nonAssegnati = false;
    };

    // Accounts of the table (not segments), each id once.
    void AddConti(ZDTabDati *tabella, const ParamAddConti &param);
    // Groups of the table, each id once (shared with the accounts).
    void AddGruppi(ZDTabDati *tabella, const ParamAddGruppi &param);
    // Segments, the not-assigned entries and (kinds 0 and 6) the titles.
    void AddSegmenti(ZDTabDati *tabella, const ParamAddSegmenti &param);
    // One title entry per segment level used by the table.
    void AddSegmentiTitoli(ZDTabDati *tabella, const ParamAddSegmenti &param);
    // An entry with the id alone; the id set is not consulted.
    void AddConto(const QString &id);
    void AddGruppo(const QString &id);
    // Removes every entry; the id set stays until the next fill.
    void VuotaLista() { listaConti.clear(); }

    // Kind 0 every entry, 1 not categories and not cost centres, 2
    // categories that are not cost centres, 3 cost centres.
    void Seleziona(int tipo, bool seleziona);
    void Seleziona(const ListaContCampo &lista, bool seleziona);
    void Seleziona(const QStringList &lista, bool seleziona);
    void SortPerPosizioneNellaTabConti();
    void SortPerNumeroConto();
    // Appends every id, its leading characters of the set removed.
    void GetAsLista(QStringList &out, const QString &caratteri) const;

    // A balance-sheet row (base class 1 or 2) belongs to the group.
    static bool GruppoDelBilancio(ZDTabDati *tabella, const QString &gruppo);
    // The table has a title row ("::" for level 2) of the level.
    static bool TrovaTitoloSegmento(const ZDTabDati *tabella, int livello);
    // The table has a segment row of the level whose id holds "*".
    static bool TrovaSegmentoVuotoUtente(const ZDTabDati *tabella, int livello);
    bool AggiungiChiaveSeNonEsisteGia(const QString &id);
    void RiempiListaValoriEsistenti();

    const ListaContCampo &GetLista() const { return listaConti; }
    ListaContCampo &GetLista() { return listaConti; }

    std::set<QString> listaValoriEsistenti;
    ListaContCampo listaConti;
};

class ClasseListaValori
{
public:
    enum { NCD_VALORE = 1, NCD_TESTO = 3, NCD_SORT = 4, NCD_CHIAVE = 5, NCD_SELEZIONATO = 6 };

    void InsertTabInDescription(bool tab) { m_tab = tab; }
    void AddValore(const QString &valore, const QString &descrizione, const QString &chiave);
    // The rows whose value column is not empty; keys are the prefix and the
    // row position.
    void AddValori(const ZDTabDati *tabella, qint32 ncdValore, qint32 ncdDescrizione, const QString &prefisso);
    // Marks the first entry of the value; false when none holds it.
    bool SelezionaValore(const QString &valore);
    void CancellaSelezione();

    ListaContCampo listaValori;

private:
    bool m_tab = true;
};

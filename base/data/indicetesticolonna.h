// The texts one column of a row list holds, for the searches that run at
// every key a person types (the smart fill): each distinct text once, with
// the number of rows that hold it and its upper-case form, and for each row
// which of them it holds. A search then looks at the distinct texts (and,
// for the order of the proposals, at one number per row) instead of
// reading the cells of every row.
//
// The list that owns the index (RigaList::IndiceTesti) tells it of every
// change of its rows as it makes it: a row changed, rows inserted or
// removed, the rows sorted. A change the list does not describe leaves the
// index behind, and the list makes it again at the next request.
//
// Texts are compared as the smart fill compares them: a text matches a
// typed text when its upper-case form (QString::toUpper of the whole text)
// starts with it, or contains it; the typed text comes upper-cased.
//
// Memory: 4 bytes per row; per distinct text its own string (which the
// proposals made of it share), its upper-case form in one block with the
// others and about 30 bytes of bookkeeping. Texts no row holds any more
// keep their place until they are more than the live ones; then the index
// is made again, compact. What a search found is kept until the next
// search of its kind, or the next change.
#pragma once

#include "base/common/zelpairmodel.h"

#include <QString>
#include <QStringView>
#include <QVector>

#include <array>
#include <vector>

class TipoRiga;

class IndiceTestiColonna
{
public:
    explicit IndiceTestiColonna(qint32 ncd);

    qint32 Ncd() const { return m_ncd; }

    // --- kept by the list, as its rows change
    void Costruisci(const QVector<TipoRiga> &rows);
    // Row pos now holds what row holds.
    void RigaCambiata(qint64 pos, const TipoRiga &row);
    // Rows pos .. pos + count - 1 of rows are new (the ones after them moved
    // down by count).
    void RigheInserite(qint64 pos, qint64 count, const QVector<TipoRiga> &rows);
    // Rows first .. first + count - 1 went (the ones after them moved up).
    void RigheTolte(qint64 first, qint64 count);
    // The rows first .. last of rows were reordered; each row's sort
    // position (ContCampo::GetSortPosition of its values) is where it stood.
    // False when a position is out of place: the index must be made again.
    bool RigheRiordinate(const QVector<TipoRiga> &rows, qint64 first, qint64 last);
    // True when so many texts went that a compact index is worth making.
    bool DaCompattare() const;

    // --- reading
    qint64 Righe() const { return qint64(m_idRiga.size()); }
    // Distinct texts held now by at least one row.
    qint64 TestiVivi() const { return m_vivi; }
    // The text of row pos (empty when the row holds none).
    QString TestoDellaRiga(qint64 pos) const;
    // Whether row pos holds exactly text.
    bool RigaHaTesto(qint64 pos, QStringView text) const;
    // How many rows hold text (0 when none).
    qint64 Occorrenze(QStringView text) const;
    // Changes with every change of the texts or of the rows that hold them,
    // to a number no index of the process had before: what was worked out
    // from the index is valid as long as its number stands.
    quint64 Versione() const { return m_versione; }
    // Every text a row holds, once, in the order of the rows that first
    // hold them (views valid until the index changes).
    std::vector<QStringView> TestiNellOrdine() const;
    // The bytes the index holds, and of them those of what the last
    // searches found.
    qint64 Memoria() const;
    qint64 MemoriaTrovati() const;

    // The distinct texts that match the typed text (upper case): whose
    // upper-case form starts with it (contenuto false; every text for an
    // empty one) or contains it (contenuto true). A text is counted only
    // when a row other than rigaEsclusa holds it. With ordinati, in the
    // order in which the rows first hold them, from the first row on, or
    // from the last row back with dallaFine; otherwise in the order of the
    // texts themselves (QString's less-than), which a sorted list keeps.
    // The texts come as the pairs of a completion list: key and value the
    // text, with the flags asked for. What a search finds is kept, so that
    // the next one that types further (a text that starts with, or
    // contains, the one before) looks only at that, and gives the very same
    // list when it finds the same; the search of every text (an empty one)
    // is kept apart, for the cell that opens empty and its first key. The
    // list stays valid until the next search or change (a copy of it is a
    // list of its own).
    struct Ricerca
    {
        QString testo;
        bool contenuto = false;
        bool ordinati = true;
        bool dallaFine = false;
        qint64 rigaEsclusa = -1;
        stringPair::Flags flags = stringPair::NoFlag;
    };
    const CoppieScelte &Cerca(const Ricerca &search);

private:
    struct Voce
    {
        QString testo;
        qint64 inizioMaiuscolo = 0;     // of its upper-case form in m_maiuscole
        uint hash = 0;
        qint32 righe = 0;               // rows that hold it
    };
    // The first characters of an upper-case form, padded with 0: most
    // typed texts are decided by them alone.
    static constexpr int kInizio = 8;
    using Inizio = std::array<char16_t, kInizio>;
    struct Trovati
    {
        bool valido = false;
        Ricerca ricerca;
        quint64 versione = 0;
        QVector<qint32> id;            // the texts found, in order
        QVector<Inizio> inizi;         // the start of each one's upper-case form
        CoppieScelte coppie;           // each one's pair
    };

    QStringView testo(qint32 id) const { return QStringView(m_voci[size_t(id)].testo); }
    // Each form is ended by a 0, and the next one starts after it.
    QStringView maiuscolo(qint32 id) const
    {
        const qint64 start = m_voci[size_t(id)].inizioMaiuscolo;
        const qint64 end = size_t(id) + 1 < m_voci.size() ? m_voci[size_t(id) + 1].inizioMaiuscolo
                                                           : qint64(m_maiuscole.size());
        return QStringView(m_maiuscole.data() + start, end - start - 1);
    }
    Inizio inizio(qint32 id) const;
    static QStringView testoDi(const TipoRiga &row, qint32 ncd);
    qint32 trova(QStringView text, uint hash) const;
    qint32 idDi(QStringView text);
    void togli(qint32 id);
    void aggiungi(qint32 id);
    void ingrandisciTabella();
    void cambiato();
    static bool concorda(const Ricerca &before, const Ricerca &search);
    bool corrisponde(qint32 id, const Inizio &start, const Ricerca &search) const;
    void ordina(std::vector<qint32> &ids, const Ricerca &search, bool every);
    const std::vector<qint32> &perTesto();

    qint32 m_ncd;
    std::vector<qint32> m_idRiga;      // per row: its text, -1 for none
    std::vector<Voce> m_voci;
    std::vector<QChar> m_maiuscole;    // the upper-case forms, one after another, each ended by a 0
    std::vector<qint32> m_tabella;     // open addressing by hash: ids, -1 free
    qint64 m_vivi = 0;
    quint64 m_versione = 0;
    std::vector<quint8> m_segni;       // scratch of the ordering walk
    std::vector<qint32> m_perTesto;    // the texts in their order, made on request
    std::vector<qint32> m_perTestoNuovi; // texts added since, merged in at the next request
    bool m_perTestoPronto = false;
    Trovati m_trovati[2];              // the last search by start, by content
    Trovati m_tutti;                   // the last search of every text
};

// The period-series calculator of the statements by groups: it posts the
// journal of an accounting document into series of balances (opening,
// debit, credit, end balance and movement per account, category and
// segment row) and leaves them as columns of two working tables of the
// document, the accounts-by-period table (151, "AccountsReport") and the
// categories-by-period table (152, "CategoriesReport").
//
// A statement clears the calculator, builds its journal, registers its
// series and runs Esegui; afterwards it reads the tables and the column
// lists. Each series owns the ten column numbers from its first one
// (16000, 16010, ... in registration order); a value series fills the
// first five. Every run makes the tables afresh from the journal's copies
// of the accounts and categories, so no figures of an earlier run remain.
#pragma once

#include "base/common/strurigheestrai.h"
#include "system/cdecimal.h"
#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/journal/journaltransactions.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class ColonnaList;
class CStringW;
class ClasseListaConti;
class ZDTabDati;

// One series: which journal lines feed it (value origin, year file,
// segments), over which period, in which currency, and where its columns
// are.
class ParametriCalcoloSerie
{
public:
    enum TipoSerie { SerieValori = 0, SerieDifferenza = 1 };

    // JournalBase::ValueOrigin: 0 actual values, 1 budget values.
    qint32 origineValori = 0;
    qint32 idSerie = 0;
    // TipoSerie.
    qint32 tipoSerie = 0;
    // 0 base currency, 1 the account's currency.
    qint32 inDivisaConto = 0;
    DatiSelezionaPeriodo periodo;
    // The segment level the series is restricted to; 0 for none.
    qint32 nrLivelloSegmento = 0;
    // Segment ids without leading colons; "*" the lines without segment.
    QStringList listaSegmenti;
    QString testoSegmentoDescrizione;
    QString testoSegmentoAlt;
    // "C" the current file, "Pn" a previous year.
    QString siglaFile;
    qint32 ncdIniziale = 0;
    // The period's number within a subdivision, 1 upwards; 0 the whole.
    qint32 nrPeriodo = 0;
    QString abbrevPeriodo;
    // The statement's row condition; carried, not evaluated.
    StruRigheEstrai filtroRighe;
    // Difference series: the two series compared.
    qint32 idSerieA = 0;
    qint32 idSerieB = 0;
};

class CalcolaSeriePeriodi
{
public:
    enum { TAB_CONTI_PERIODO = 151, TAB_CATEGORIE_PERIODO = 152 };
    enum { NCD_INIZIALE_PRIMO = 16000, NCD_PER_SERIE = 10 };
    // Kind codes of the value columns (column property 210); the offset in
    // the series' block is the code minus 1030.
    enum TipoColonnaValori {
        COL_APERTURA = 1030,
        COL_DARE = 1031,
        COL_AVERE = 1032,
        COL_SALDO = 1033,
        COL_MOVIMENTO = 1034
    };
    enum { PARAMETRO_TIPO_COLONNA = 210 };

    // No series, no tables, an empty journal for the accounting object
    // (which may be null).
    explicit CalcolaSeriePeriodi(ContBase *conta);
    CalcolaSeriePeriodi(const CalcolaSeriePeriodi &) = delete;
    CalcolaSeriePeriodi &operator=(const CalcolaSeriePeriodi &) = delete;

    // Forgets the series, the rounding maps and the column lists, and
    // restarts the first column numbers at 16000; the journal and the
    // tables stay.
    void Clear();
    // Registers a series: it receives the next first column number and
    // the next id, which is returned.
    int AggiungiSerie(ParametriCalcoloSerie &serie);
    // Prepares the tables and posts every value series. Nothing without an
    // accounting object or when it has neither accounts nor categories.
    void Esegui();
    // Tables 151 and 152 made or emptied, with the views of the accounts
    // (categories) table and the rows of the journal's copies; false when
    // the accounting has neither table.
    bool Prepara_CreaTabelle();
    // The value columns of every value series and its postings.
    void CalcolaSerieValori();
    // One value column (kind 1030 to 1034) of a series in both tables.
    void CalcolaSerieValori_AggiungiColonna(ParametriCalcoloSerie &serie, int tipo);
    // The five value columns of a series.
    void CalcolaSerieValori_AggiungiColonna(ParametriCalcoloSerie &serie);
    // Posts every journal line that belongs to the series.
    void CalcolaSerieValori_PassaMovimenti(ParametriCalcoloSerie &serie);
    // Posts one amount on the row of the account: the end balance always,
    // then the movement with debit or credit (kind 3) or the opening (kind
    // 2). An account in neither table gives "Account not found".
    void CalcolaSerieValori_PassaMovimenti_RegistraMov(ParametriCalcoloSerie &serie, const QString &conto,
                                                       const CStringW &importo, ContBase::TipoRegistra tipo);
    // How a journal line enters a series of that period: 2 opening (an
    // opening line, or a date before the period), 3 movement (within the
    // period, or any date without period), 0 not at all (after the period).
    static ContBase::TipoRegistra GetTipoRegistra(const QString &data, JournalBase::OperationType operazione,
                                                  const DatiSelezionaPeriodo &periodo);
    // The period table with a row of that account id (151 first, then
    // 152) and the row; null and -1 when none.
    ZDTabDati *TrovaTabConti(const QString &conto, long &riga) const;

    // --- Series from report columns and subdivisions, table titles
    // Registers the series the columns ask for over the period (each at most
    // once per call, in column order) and files a copy of each column with
    // its series id in the list of its block. Columns of the totals only are
    // taken in the totals call only; columns that need no series only with
    // keepColumns. A period that no year file covers gives nothing.
    void AggiungiSerie(const DatiSelezionaPeriodo &periodo, QList<ColonnaReport> colonne,
                       StruRigheEstrai &filtroRighe, bool chiamataTotale, bool tieniColonneSenzaSerie,
                       qint32 nrLivelloSegmento, QStringList listaSegmenti);
    // The series of a subdivision by periods. complessivo comes as the
    // whole period of the subdivision and leaves as the span of its
    // periods (GetPeriodoComplessivo); the text columns, then one series per
    // period of sub's months from its start, until a period reaches its end
    // (or has none) or sub's maximum number; then, when sub asks for it and
    // there are two periods or more, the total series over the span, made as
    // the totals call when totaleChiamataTotale. A period column of sub
    // names a segment that every series keeps to. Answers the number of
    // periods.
    int AggiungiSeriePeriodi(const CreaListaSerie_Parametri &sub, DatiSelezionaPeriodo &complessivo,
                             const QList<ColonnaReport> &colonne, StruRigheEstrai &filtroRighe,
                             bool totaleChiamataTotale);
    // The series of a subdivision by segments over the period: the text
    // columns, one series per segment of lista (of sub's segment level),
    // then, when sub asks for it and there are two segments or more, the
    // total series over all of them, made as the totals call when
    // totaleChiamataTotale.
    void AggiungiSerieSegmenti(const CreaListaSerie_Parametri &sub, const DatiSelezionaPeriodo &periodo,
                               const QList<QString> &lista, const QList<ColonnaReport> &colonne,
                               StruRigheEstrai &filtroRighe, bool totaleChiamataTotale);
    // The segment ids (without colons) of the settings' segment level, from
    // the accounts and then the categories table, as the work list sorts
    // them; only the chosen ones when the level is not "select all".
    QList<QString> GetListaSegmenti(CreaListaSerie_Parametri parametri, ClasseListaConti &lista);
    // Attributes 1 to 16 of a period table from the subdivision.
    void TabellaSetAttributi(ZDTabDati *tabella, CreaListaSerie_Parametri parametri);
    // What the table holds: period, segment of the period columns and
    // subdivision, "; "-separated; the long form ends with ";".
    QString TabellaGetDescrizione(CreaListaSerie_Parametri parametri, bool corto);
    // Attributes, header ("title [short description]"), attribute 17 and
    // the print texts of every view.
    void TabellaSetIntestazione(ZDTabDati *tabella, CreaListaSerie_Parametri parametri);

    // --- Group totals, differences, row percentages, views and check
    // columns; they complete Esegui after the value series are posted.

    // Group totals of both period tables, each with its rounding map.
    void RicalcolaTotali();
    // Every group row of the table receives the rounded sum of its members
    // in each column of the map; nothing for a null table.
    void Calcola_RicalcolaTotali(ZDTabDati *tabella, const QMap<qint32, CArrotonda> &arrotonda);
    // a in percent of b with two decimals; empty when b is empty or zero,
    // when both are empty or when the result rounds to zero.
    CStringW CalcolaPercentuale(const CStringW &a, const CStringW &b) const;
    // The same in percent of the absolute value of b: the sign is a's.
    CStringW CalcolaPercentualeDiff(const CStringW &a, const CStringW &b) const;
    // Row percentages of both period tables.
    void EseguiPercentualiRiga();
    // Each row whose column 15002 names a valid other row index gets its
    // opening, end balance and movement of every series in percent of that
    // row's; then the series' percentage columns are made.
    void CalcolaSeriePercentualiRiga_Tabella(ZDTabDati *tabella);
    // The row-percentage column of a series at offset 5, 6 or 7.
    void CalcolaSeriePercentualiRiga_AggiungiColonna(ParametriCalcoloSerie &serie, ZDTabDati *tabella, int offset);
    // The four columns of a difference series filled in one table; false
    // and no change when a compared series is missing or has no columns.
    bool CalcolaSerieDifferenzeFinali_Crea(ParametriCalcoloSerie &serie, ZDTabDati *tabella);
    // One column of a difference series, offset 0 to 3; the amounts (0
    // and 2) enter the table's rounding map.
    void CalcolaSerieDifferenzeFinali_Crea_AggiungiColonna(ParametriCalcoloSerie &serie, ZDTabDati *tabella,
                                                           int offset);
    // Every difference series in both tables.
    void CalcolaSerieDifferenzeFinali();
    // The first column number plus offset of every base-currency value
    // series, in id order.
    QList<int> TestGetNcdColonne(int offset) const;
    // Column number, segment and period headings of every report column
    // that names a series.
    void ColonneAggiornaProprieta(QList<ColonnaReport> &colonne);
    // Appends to the view the source columns the report columns name, in
    // their order and visibility; landscape above eight visible columns.
    // The source's columns are all hidden.
    void ColonneRiordina(ColonnaList &sorgente, ColonnaList &vista, QList<ColonnaReport> colonne);
    // Copies the visible text and virtual columns into the block lists.
    void AggiungiColonneTesto(QList<ColonnaReport> colonne);
    // Replaces every view of the table by "Complete", "Balances" and
    // "Totals" (and the check views when the journal checks balances).
    void CreaVisteBase(ZDTabDati *tabella);
    void CreaViste();
    // The forty check columns of every year file, when the journal checks
    // balances; not totalled.
    void AggiungiColonneSaldiControllo(ZDTabDati *tabella);
    void AggiungiColonneSaldiControllo_AggiungiSerie(ZDTabDati *tabella, JTransactionsSingleYearInfo *anno,
                                                     int gruppo);
    void AggiungiColonneSaldiControllo_AggiungiColonna(ZDTabDati *tabella, JTransactionsSingleYearInfo *anno,
                                                       int gruppo, int tipo);
    // The four check views of every year file.
    void CreaVistaControllo(ZDTabDati *tabella, ColonnaList &sorgente);

    ContBase *GetContBase() const { return m_cont; }
    JournalTransactions &GetJournal() { return m_journal; }
    const JournalTransactions &GetJournal() const { return m_journal; }
    ZDTabDati *GetTabContiPeriodo() const { return m_tabContiPeriodo; }
    ZDTabDati *GetTabCatPeriodo() const { return m_tabCatPeriodo; }
    const CArrotonda &GetArrotondaPerc() const { return m_arrotondaPerc; }
    const QMap<qint32, CArrotonda> &GetArrotondaContiPeriodo() const { return m_arrotondaContiPeriodo; }
    const QMap<qint32, CArrotonda> &GetArrotondaCatPeriodo() const { return m_arrotondaCatPeriodo; }
    // The total columns of the accounts-by-period table, for a report that
    // adds the user's columns before recomputing the group totals.
    QMap<qint32, CArrotonda> &ArrotondaContiPeriodo() { return m_arrotondaContiPeriodo; }
    const QMap<qint32, ParametriCalcoloSerie> &GetSerie() const { return m_serie; }
    // For the report that titles its segment series after registration.
    QMap<qint32, ParametriCalcoloSerie> &GetSerie() { return m_serie; }
    qint32 GetProssimoNcd() const { return m_prossimoNcd; }
    QList<ColonnaReport> &ColonneBalance() { return m_colonneBalance; }
    QList<ColonnaReport> &ColonnePL() { return m_colonnePL; }
    QList<ColonnaReport> &ColonneNotes() { return m_colonneNotes; }

private:
    // The period table (0 accounts, 1 categories) and row of a line's
    // account, found once for every series; -1 when not found.
    struct Posto
    {
        qint32 tabella = -1;
        qint32 riga = -1;
    };
    // The sums of the five value cells of one row during a pass: each
    // addition rounds as the cell arithmetic does, and the cells are written
    // once when the pass ends.
    struct SommeRiga
    {
        CDecimal valori[5];
        quint8 letti = 0;
    };

    CArrotonda arrotondaImporti() const;
    // The lines posting reads: the journal's own when it was built for
    // amounts only, else the fields of its whole lines extracted into
    // proprie (so that each series' pass reads no line record); posti
    // receives the account's row of each.
    const QVector<JournalImporto> &lineeDaPassare(QVector<JournalImporto> &proprie, QVector<Posto> &posti) const;
    void estraiLinee(QVector<JournalImporto> &linee) const;
    // Posts the value series that read the same lines (same origin, file,
    // currency and segments) in one pass: the amounts are summed once per
    // row and stretch of dates, and each series takes the stretches of its
    // period. False, with nothing posted, when a line's row is missing (the
    // series then report it one by one) or an amount has more decimals
    // than the rounding keeps (the sums would then depend on their order).
    bool passaGruppo(const QVector<ParametriCalcoloSerie *> &gruppo);
    void registra(const ParametriCalcoloSerie &serie, const QString &conto, const CDecimal &valore, bool negativo,
                  ContBase::TipoRegistra tipo);
    void registraSuRiga(ZDTabDati *tabella, qint64 riga, const ParametriCalcoloSerie &serie, const CDecimal &valore,
                        bool negativo, ContBase::TipoRegistra tipo);
    void aggiungiSomma(ZDTabDati *tabella, qint64 riga, const ParametriCalcoloSerie &serie, int offset,
                       const CDecimal &valore, bool sottrai);
    void scriviSomme(const ParametriCalcoloSerie &serie);
    bool esisteRigaPeriodo(const QString &id) const;

    ContBase *m_cont = nullptr;
    CArrotonda m_arrotondaPerc;
    JournalTransactions m_journal;
    ZDTabDati *m_tabContiPeriodo = nullptr;
    ZDTabDati *m_tabCatPeriodo = nullptr;
    QMap<qint32, CArrotonda> m_arrotondaContiPeriodo;
    QMap<qint32, CArrotonda> m_arrotondaCatPeriodo;
    QMap<qint32, ParametriCalcoloSerie> m_serie;
    qint32 m_prossimoNcd = NCD_INIZIALE_PRIMO;
    QList<ColonnaReport> m_colonneBalance;
    QList<ColonnaReport> m_colonnePL;
    QList<ColonnaReport> m_colonneNotes;
    // The lines while CalcolaSerieValori runs.
    QVector<JournalImporto> m_linee;
    QVector<Posto> m_posti;
    const QVector<JournalImporto> *m_lineeDaPassare = nullptr;
    // The sums of the pass in progress, by table (151, 152) and row; empty
    // outside a pass, when postings write their cells directly.
    QVector<SommeRiga> m_somme[2];
    bool m_inPassaggio = false;
};

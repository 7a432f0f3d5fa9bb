// The accounting report of an accounting document: the rows of the
// accounts table (and of the categories table) with amount columns for one
// period, for a run of sub-periods or for the segments of one level, as the
// report parameters choose. Calcola builds the journal (of amounts only:
// the series need no other field of its lines), registers the value
// series the subdivision needs with the period-series calculator, runs it
// and leaves the accounts-by-period (151) and categories-by-period (152)
// tables, titled after the subdivision.
//
// A base class: the reports of each accounting type pick the report kind in
// Esegui, then mark and filter the rows of the computed table. The report
// never deletes the computed tables: they belong to the document, and a
// caller that takes one may keep it beyond the report's lifetime. The
// parameters never change after construction; every run works on copies.
#pragma once

#include "base/common/strurigheestrai.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"
#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/periodseries/prospettoparam.h"

#include <QList>

class ContBase;
class ZDTabDati;

class AccountingReport
{
public:
    // Offsets inside the block of columns of one value series.
    enum { OFFSET_APERTURA = 0, OFFSET_DARE = 1, OFFSET_AVERE = 2, OFFSET_SALDO = 3, OFFSET_MOVIMENTO = 4 };

    // Copies the parameters; with an accounting and its document the column
    // list is the initial catalogue (in the account currency too when the
    // accounting is multi-currency), else empty.
    AccountingReport(ContBase *cont, const ProspettoParam &param);
    // The reports of each accounting type are deleted through this class.
    virtual ~AccountingReport();
    AccountingReport(const AccountingReport &) = delete;
    AccountingReport &operator=(const AccountingReport &) = delete;

    // The report kind chosen in the parameters; false here.
    virtual bool Esegui() { return false; }
    virtual void Filtra(ZDTabDati *) {}
    virtual void ImpostaTieni(ZDTabDati *, bool, bool, bool, bool, bool) {}
    virtual bool Report_Esterno() { return false; }
    virtual bool Report_Normale() { return false; }
    virtual bool Report_PerClassi() { return false; }
    // The opening, movement and end-balance column of every plain value
    // series (base currency, not a difference), in series order.
    virtual QList<int> TestGetNcdColonneApertura();
    virtual QList<int> TestGetNcdColonneFineMov();
    virtual QList<int> TestGetNcdColonneFineSaldo();

    // Builds the journal, the series of the subdivision and the two period
    // tables; the journal's lines of amounts are let go once posted. False, without running the calculator, when the journal has no
    // current year file ("C"), when the subdivision cannot give a period or
    // a segment level, or when the user cancels at the first two steps.
    // Undated transactions post one warning per successful run.
    bool Calcola();

    ZDTabDati *GetTabContiPeriodo() const { return m_calcolaSerie.GetTabContiPeriodo(); }
    ZDTabDati *GetTabCatPeriodo() const { return m_calcolaSerie.GetTabCatPeriodo(); }
    // The journal table of the document (made when missing, refilled
    // otherwise) with the report's journal, rebuilt whole when it holds the
    // amounts only; the document owns it.
    ZDTabDati *GetTabJournal();

    // The row of a computed table has an opening or an end balance in some
    // plain value series.
    bool IsRigaConSaldi(ZDTabDati *table, int row);
    // The row has a debit, a credit or an end balance in some plain value
    // series (an opening alone counts, through the balance).
    bool IsRigaConMovimenti(ZDTabDati *table, int row);

    // Columns of the report table the row rules read or write.
    enum {
        NCD_SEZIONE = 4,
        NCD_GRUPPO = 1010,
        NCD_CONTO = 1011,
        NCD_DESCRIZIONE = 1012,
        NCD_BCLASS = 1013,
        NCD_GR = 1014,
        NCD_SOLOTOTALI = 1018,
        NCD_TIENI = 1019,
        NCD_CONMOVIMENTI = 1020
    };

    const ProspettoParam &GetParam() const { return m_param; }
    CalcolaSeriePeriodi &GetCalcolaSerie() { return m_calcolaSerie; }
    const QList<ColonnaReport> &GetListaColonne() const { return m_listaColonne; }

protected:
    bool CreaSerie_SingoloPeriodo();
    bool CreaSerie_Periodi();
    bool CreaSerie_Segmenti();
    void AvvisaRegistrazioniSenzaData();

    // The row rules the reports of every accounting type share; each
    // report's Filtra and ImpostaTieni check the accounting family first.
    //
    // Marks (column 1019 "1") the rows of each kind whose flag is set: the
    // kind is the first filled of Section, Group, Account, Description;
    // none of them is an empty row.
    void ImpostaTieniRighe(ZDTabDati *table, bool titoli, bool conti, bool gruppi, bool righeVuote, bool sezioni);
    // Marks rows by their amounts and the options, spreads the marks up the
    // group tree, keeps empty rows next to kept rows (and those before the
    // first row with a value), then removes every unmarked row. Linear in
    // the rows: groups are found through one index built per call.
    void FiltraRighe(ZDTabDati *table);

    ContBase *m_cont = nullptr;
    ProspettoParam m_param;
    CalcolaSeriePeriodi m_calcolaSerie;
    QList<ColonnaReport> m_listaColonne;
    StruRigheEstrai m_filtroRighe;

private:
    // The current year's information, the copy of the subdivision and the
    // overall period every series step starts from; false when any is
    // missing.
    bool preparaPeriodo(CreaListaSerie_Parametri &sub, DatiSelezionaPeriodo &complessivo, bool annoCompleto);
    bool rigaConValore(ZDTabDati *table, int row, const QList<QList<int>> &gruppi) const;
};


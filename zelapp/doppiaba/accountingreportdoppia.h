// The accounting report of a double-entry document: the accounts-by-period
// table reduced to the rows worth printing, in one of three layouts chosen
// by the parameters' report kind:
// - normal: the rows of the accounts table as they are;
// - by BClass: the rows of the Totals table, each account placed just
//   before the Totals row whose Group is its BClass;
// - external: the rows of a report-definition document (100.500), each
//   account placed before the definition row whose Group equals the
//   account's value in the grouping column.
// The definitions are copied into a temporary table (1002) of the report's
// document, which is removed before the run returns.
//
// Esegui returns what the chosen layout returned: a caller that gets false
// has nothing to show or export.
#pragma once

#include "zelapp/periodseries/accountingreport.h"

class ZDTabDati;

class AccountingReportDoppia : public AccountingReport
{
public:
    // The temporary definition table.
    enum { TAB_PROSPETTO_TEMP = 1002 };

    AccountingReportDoppia(ContBase *cont, const ProspettoParam &param);

    // Runs the layout of tipoProspetto (0, 1, 2) and returns its result;
    // false, computing nothing, for any other kind.
    bool Esegui() override;
    // Nothing unless the document is double-entry.
    void Filtra(ZDTabDati *table) override;
    void ImpostaTieni(ZDTabDati *table, bool titoli, bool conti, bool gruppi, bool righeVuote,
                      bool sezioni) override;
    bool Report_Esterno() override;
    bool Report_Normale() override;
    bool Report_PerClassi() override;
    // Whether the external definition lists accounts (a value in column
    // 1011 in some row); read without messages, its temporary table removed.
    virtual bool ProspettoIsTipoConti();

    // Reads the external definition (csFileProsp, else the same name next
    // to the report's document) into a temporary table of the given id with
    // the accounts table's columns; null when missing, not a report
    // definition or unreadable (posted when messaggi is set).
    ZDTabDati *ProspettoLeggi(int id, bool messaggi);
    // Places the accounts of the report table before the definition rows
    // whose Group equals their value in the grouping column, makes the
    // result the report table and recomputes its group totals.
    void ProspettoApplica(ZDTabDati *definizione);
    // The same for a definition that lists accounts by number: each such
    // row takes the report row of its account, amounts included, with the
    // definition's description, Gr and report options.
    void ProspettoApplicaConti(ZDTabDati *definizione);

private:
    // Calcola and the checks every layout makes before touching rows.
    ZDTabDati *calcolaTabella();
    // Steps 4 to 6 of both ways of applying a definition.
    void applicaFine(ZDTabDati *report, ZDTabDati *definizione, const RigaList &righe);
    void rimuoviTemporanea(ZDTabDati *tabella);
};

// ReportBilancio: the enhanced balance sheet by class of a double-entry
// document. One table per account class (1 assets, 2 liabilities,
// 3 expenses, 4 revenue, 5 and 6 off-balance assets and liabilities), each
// listing its accounts with the amount of the period, the percentage of
// the class total and the previous year's balance, then the class total.
// The asset and liability tables carry the result of the balance sheet,
// the revenue table the result of profit and loss.
//
// The report creator constructs it with the document's accounting object
// and the options, calls AggiornaDati (the journal, one period series,
// class totals, both results and their cross-checks, percentages), posts
// GetErrori when Errori is true, then calls Stampa, which writes the
// report document tree. Errors never stop the printing.
//
// The options record belongs to the caller and must outlive the report.
#pragma once

#include "base/messages/tipomessaggio.h"
#include "base/data/rigalist.h"
#include "system/contcampo.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"

#include <QList>
#include <QMarginsF>
#include <QString>

class ContDoppia;
class MarginiStampa;
class TipoContiDoppia;
class ReportBilancioOpzioni;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class TableCellNode;
class TableNode;
class TableRowNode;
} // namespace Report

class ReportBilancio
{
public:
    // Field of account rows and result records holding the percentage of
    // the class total (no column shows it).
    enum { NCD_PERCENTUALE = 1070 };

    ReportBilancio(ContDoppia *documento, ReportBilancioOpzioni &opzioni);
    ~ReportBilancio();
    ReportBilancio(const ReportBilancio &) = delete;
    ReportBilancio &operator=(const ReportBilancio &) = delete;

    // ---- computation
    // Recomputes everything from an empty state; may be called again.
    void AggiornaDati();
    // The first column number of a series of the calculator; -1 when none.
    int GetNcdPrimoCampo(int idSerie) const;
    // The column offset the statement shows for a class: 4 (the movement of
    // the period) for expenses and revenue, 3 (the end balance) otherwise.
    static int GetNcdIncr(int classe);
    QList<TipoMessaggio> GetErrori() const;
    bool Errori() const;

    // The steps of AggiornaDati, called only in this order.
    void AggiornaDati_CreaParametri();
    void PreprocessRighe_CalcolaTotaliClassiDaConti();
    void PreprocessRighe_CalcolaUtiliTutti();
    void PreprocessRighe_CalcolaUtileBilancio(int ncd);
    void PreprocessRighe_CalcolaUtileCE(int ncd);
    void PreprocessRighe_FaiConfrontiTotali();
    void PreprocessRighe_CalcolaPercentualiSulTotale();

    // ---- printing (after AggiornaDati)
    // Writes the statement into the document; printer margins in points.
    bool Stampa(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet, const QMarginsF &printerMargins);
    bool Stampa(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet);
    void ApplicaStile(Report::CssStyleSheet *styleSheet, const MarginiStampa &margini);
    void StampaIntestazionePagina(Report::DocumentNode *doc);
    void StampaPiePagina(Report::DocumentNode *doc);
    void StampaPaginaIniziale(Report::DocumentNode *doc);
    void StampaClassi(Report::DocumentNode *doc);
    void StampaClasse_Attivi(Report::DocumentNode *doc);
    void StampaClasse_Passivi(Report::DocumentNode *doc);
    void StampaClasse_Costi(Report::DocumentNode *doc);
    void StampaClasse_Ricavi(Report::DocumentNode *doc);
    void StampaClasse_FuoriBilancioAttivi(Report::DocumentNode *doc);
    void StampaClasse_FuoriBilancioPassivi(Report::DocumentNode *doc);
    void StampaClasse_IntestazColonne(int classe, Report::TableNode *table);
    void StampaClasse_SingoliConti(int classe, Report::TableNode *table);
    void StampaClasse_Totali(int classe, Report::TableNode *table);
    void StampaClasse_UtileBilancio(int classe, Report::TableNode *table);
    void StampaClasse_UtileEconomico(Report::TableNode *table);
    Report::TableCellNode *StampaImporto(Report::TableRowNode *row, const QString &importo);
    Report::TableCellNode *StampaImportoPercentuale(Report::TableRowNode *row, const QString &percentuale);

    // ---- results (read by the printing and by tests)
    const RigaList &Righe() const { return righe; }
    int IdSerieCorrente() const { return idSerieCorrente; }
    int IdSerieDivisa() const { return idSerieDivisa; }
    const ContCampo &TotaleClasse(int classe) const { return totaliClassi[classe >= 0 && classe < 10 ? classe : 0]; }
    const ContCampo &TotaleBilancio() const { return totaleBilancio; }
    const ContCampo &UtileBilancio() const { return utileBilancio; }
    const ContCampo &PerditaBilancio() const { return perditaBilancio; }
    const ContCampo &RisultatoBilancio() const { return risultatoBilancio; }
    const ContCampo &RisultatoCE() const { return risultatoCE; }
    ReportBilancioOpzioni &Opzioni() const { return opzioni; }
    CalcolaSeriePeriodi &CalcoloSerie() { return calcoloSerie; }

private:
    // Decodes row i of righe as an accounts row (class, kind of account).
    void decodificaRiga(qint64 i, TipoContiDoppia &record) const;
    // One class table (1 to 6) with its pieces, appended to the document.
    void stampaTabellaClasse(Report::DocumentNode *doc, int classe);
    // The journal's records of the current file that left out transactions
    // without a date.
    int contaAnniNonDatati() const;
    // A message of the checks, bound to the document only.
    void aggiungiErrore(const TextDef &testo);

protected:
    ContDoppia *documento = nullptr;
    // The rows of the accounts-by-period table after the series run, in the
    // order of the accounts table; some signs inverted, field 1070 added.
    RigaList righe;
    int idSerieCorrente = -1;
    int idSerieDivisa = -1;
    // Indexed by BClass 0..9; field number = column number of the amount.
    ContCampo totaliClassi[10];
    ContCampo totaleBilancio;
    ContCampo utileBilancio;
    ContCampo perditaBilancio;
    ContCampo risultatoBilancio;
    ContCampo risultatoCE;
    bool erroriTrovati = false;
    QList<TipoMessaggio> listaErrori;
    ReportBilancioOpzioni &opzioni;
    CalcolaSeriePeriodi calcoloSerie;
};

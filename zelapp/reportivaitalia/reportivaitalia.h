// ReportIvaItalia: what every Italian VAT report shares. It refers to the
// double-entry accounting, the taxpayer data and the report's options
// (owned by the creator), owns the report's Italian VAT journal and its
// working rows, and prints the common frame: the page header with the
// year and page number and the taxpayer heading, the optional footer with
// the print date and time, the amount cells and the style sheet.
//
// The reports derive it: the VAT registers, the customer and supplier
// totals and VAT-rate summary, and the communication list. A report
// object lives inside its creator (or the communication file writer) and
// is never deleted through this class.
#pragma once

#include "base/data/rigalist.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"

#include <QMarginsF>
#include <QString>

class CStringW;
class ContBase;
class DatiContribuente;
class MarginiStampa;
class ReportIvaItalia_Parametri;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class TableCellNode;
class TableRowNode;
} // namespace Report

class ReportIvaItalia
{
public:
    static const char *const TIPOLOGIA_CLIENTE; // "C"
    static const char *const TIPOLOGIA_FORNITORE; // "F"
    static const char *const REGISTRO_UNICO; // "Registro IVA unico"
    static const char *const REGISTRO_VENDITE; // "Vendite"
    static const char *const REGISTRO_ACQUISTI; // "Acquisti"
    static const char *const REGISTRO_CORRISPETTIVI; // "Corrispettivi"
    static const char *const REGISTRO_LIQUIDAZIONI; // "Liquidazioni"
    static const char *const SPESOMETRO_CODICENAZIONE_ITALIA; // "086"
    static const char *const SPESOMETRO_CODICENAZIONE_SANMARINO; // "037"
    static const char *const SPESOMETRO_MODALITAPAGAMENTO_ESCLUSO; // "ESCL"
    static const char *const SPESOMETRO_ESCLUDI_CODICEIVA; // "ESCL"
    static const char *const SPESOMETRO_MODALITAPAGAMENTO_FRAZIONATO; // "FRAZ"
    static const char *const SPESOMETRO_MODALITAPAGAMENTO_CORRISPETTIVOPERIODICO; // "PER"
    static const char *const SPESOMETRO_MODALITAPAGAMENTO_AUTOFATTURA; // "AUT"
    static const char *const SPESOMETRO_MODALITAPAGAMENTO_REVERSECHARGE; // "REV"
    static const char *const SPESOMETRO_MODALITAPAGAMENTO_RIEPILOGATIVO; // "RIEP"
    static const char *const SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_A; // "NOLEG-A"
    static const char *const SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_B; // "NOLEG-B"
    static const char *const SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_C; // "NOLEG-C"
    static const char *const SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_D; // "NOLEG-D"
    static const char *const SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_E; // "NOLEG-E"

    // Neither the accounting, the taxpayer data nor the options are owned;
    // all three must outlive the report. The options may still be under
    // construction: only the reference is kept.
    ReportIvaItalia(ContBase *conta, const DatiContribuente &datiContribuente,
                    ReportIvaItalia_Parametri &parametri);
    virtual ~ReportIvaItalia();
    ReportIvaItalia(const ReportIvaItalia &) = delete;
    ReportIvaItalia &operator=(const ReportIvaItalia &) = delete;

    // Gathers the report's rows; nothing here.
    virtual void AggiornaDati();
    // The page rules of the margins, then the report style.
    virtual void ApplicaStile(Report::CssStyleSheet &sheet, const MarginiStampa &margini);
    // "pag. " + year (two years joined by "-" when the period spans two)
    // + " / " + the page number, then the taxpayer heading.
    virtual void StampaIntestazionePagina(Report::DocumentNode &document);
    // "Data: " + today + " Ora: " + now, only with visualizzaDataOra.
    virtual void StampaPiePagina(Report::DocumentNode &document);
    // No report writes a watermark.
    virtual void StampaWatermark(Report::DocumentNode &document);
    // The three-argument Stampa with zero printer margins.
    virtual bool Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet);
    // The whole report with the printer margins (points, left, top, right,
    // bottom). False when nothing could be printed: here always; in a
    // report, when its journal could not be computed or the run was
    // cancelled (an empty period still prints, and answers true).
    virtual bool Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &margini);

    // Appends an amount cell (class "amount") to the row, which owns it: a
    // stored amount in display form, "negative" added for a negative one;
    // an empty amount shows the options' empty-amount text, class "zero".
    Report::TableCellNode *StampaImporto(Report::TableRowNode &row, const CStringW &importo);

    ContBase *GetContBase() const { return conta; }
    const DatiContribuente &GetDatiContribuente() const { return datiContribuente; }
    ElencoRegistrazioniIvaItalia &GetElencoRegistrazioni() { return elencoRegistrazioni; }
    ReportIvaItalia_Parametri &GetParametri() const { return parametri; }

protected:
    // The frame every report prints before its body: the style for the
    // options' margins raised to the printer's (points) when they adapt,
    // the page header and the page footer.
    void StampaCornice(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &margini);
    // How every report's printing starts: the journal computed anew, then
    // the frame. False, nothing printed, when the journal could not be
    // computed (no accounting, no journal, the run cancelled).
    bool IniziaStampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &margini);

    ContBase *conta = nullptr;
    const DatiContribuente &datiContribuente;
    ElencoRegistrazioniIvaItalia elencoRegistrazioni;
    ReportIvaItalia_Parametri &parametri;

public:
    // The report's working rows (the communication file writer reads the
    // list's).
    RigaList listaRighe;
};

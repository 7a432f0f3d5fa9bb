// ReportBilancioPerGruppi_Parametri: the options of the statements per
// groups and sections (page header and footer, cover page, period and
// subdivision, columns, style, margins, profit and loss texts, the
// report-wide row options, the accounting-report mode) and the per-row
// options users set on single rows, kept between runs.
//
// Compositions store the XML form "ReportBilancioPerGruppi_Parametri".
// Reading never resets the record: a missing element keeps its field,
// except "parametriReport" (cleared) and "customRigaList" (emptied); a bool
// element with any text, "0" included, reads as true. Stored compositions
// rely on both rules.
//
// Per-row options. While a statement runs, each row's option flags sit in
// a field of the row itself (the options column, outside the table's
// columns, changed without undo). Between runs they are kept here as a
// "customRigaList" of "customRiga" entries that name the row by table,
// account, group, section, description and unique number, so that they
// find their row again after the chart was edited: LeggiParametriRiga
// collects them from a table, SalvaParametriRiga writes them back,
// CancellaParametriRiga empties the column. Texts are compared exactly.
#pragma once

#include "base/data/marginistampa.h"
#include "base/document/parametridlg.h"
#include "system/contcampo.h"
#include "zelapp/periodseries/parametrireportsezionidoppia.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"
#include "zelapp/periodseries/listacolonnereport.h"
#include "zelapp/reportlayout/datistilereport.h"

#include <QDomDocument>

class ContBase;
class LangModule;
class ReportBilancioOpzioni2_Versione6;
class ZDTabDati;
class ZelCartella;

class ReportBilancioPerGruppi_Parametri : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "ReportBilancioPerGruppi_Parametri"
    // The element names of an entry's account and group.
    static const char *const csNuovoNomeParametro1; // "parametro1"
    static const char *const csNuovoNomeParametro2; // "parametro2"

    // The columns the stored row options name and compare.
    enum {
        NCD_PARAMETRI_DEFAULT = 15000,
        NCD_CONTO_DEFAULT = 1011,
        NCD_GRUPPO_DEFAULT = 1010,
        NCD_SEZIONE_DEFAULT = 4,
        NCD_DESCRIZIONE_DEFAULT = 1012,
        NCD_BUDGET = 1035
    };

    // For the accounting object's document, or none; ncdParametri is the
    // options column of the rows (the statements pass 15000).
    ReportBilancioPerGruppi_Parametri(ContBase *conta, int ncdParametri);
    ReportBilancioPerGruppi_Parametri(ZelCartella *document, int ncdParametri);
    ~ReportBilancioPerGruppi_Parametri() override;

    // Does nothing: the defaults are set by the constructors only.
    void InitValues() override {}
    void FromXml(const QDomNode &node) override;
    QDomNode ToXml() const override;

    // The defaults of the options (see the constructors); the document
    // gives headers, texts and initial columns and may be null. Neither the
    // column numbers, the margins, the style map, the accounting-report
    // file nor the stored row options change.
    void RiempiValoriDiDefault(ZelCartella *document);
    // The five column numbers back to 15000, 1011, 1010, 4 and 1012.
    void RiempiCampiDefault();
    // The six predefined styles under ids 0 to 5, style 2 selected.
    void CreaStili();

    QString GetParametriReport() const { return m_parametriReport.GetVariabile(); }
    // Replaces the report-wide row options (and drops their defaults).
    void SetParametriReport(const QString &flags) { m_parametriReport.SetVariabile(flags); }
    ParametriReportSezioniDoppia &ParametriReportSezioni() { return m_parametriReport; }
    const ParametriReportSezioniDoppia &ParametriReportSezioni() const { return m_parametriReport; }

    bool StampaConSuddivisioni() const
    {
        return paramContiPeriodo.tipoSuddivisione != CreaListaSerie_Parametri::SUDDIVISIONE_NESSUNA;
    }
    bool StampaDatiPeriodo() const { return paramContiPeriodo.periodo.periodoSpecificato; }

    // Takes over the options of a version-6 record; lang titles the
    // rebuilt columns.
    void LeggiParametriReportBilancioOpzioni2(ReportBilancioOpzioni2_Versione6 &old, const LangModule *lang);

    // Replaces the stored entries of the table by the options column of its
    // rows; entries of other tables keep their place. Nothing for null.
    void LeggiParametriRiga(ZDTabDati *table);
    // Empties the options column, then writes each stored entry of the
    // table (or of no table) into the row it matches.
    void SalvaParametriRiga(ZDTabDati *table);
    // Empties the options column of every row. Nothing for null.
    void CancellaParametriRiga(ZDTabDati *table);

    // The stored per-row options: a document whose element is
    // "customRigaList", or an empty document.
    const QDomDocument &CustomRigaList() const { return m_customRigaList; }
    void SetCustomRigaList(const QDomDocument &list) { m_customRigaList = list.cloneNode(true).toDocument(); }

    bool conIntestazionePeriodo = true;
    bool conData = false;
    bool conNumeriPagina = false;
    bool conPaginaIniziale = false;
    bool conMovimentoConto = true;
    bool conSaldiAZero = false;
    bool visualizzaTabellaJournalCalc = false;
    bool visualizzaTabellaPeriodo = false;
    bool usaReportContabile = false;
    int tipoReportContabile = 0;
    bool segnalaMancaRagrReportContabile = false;
    int ncdRaggruppamentoReportContabile = -1;
    QString csFontName;
    QString csIntestazione1;
    QString csIntestazione2;
    QString csIntestazione3;
    QString csIntestazione4;
    QString csIntestazione4Periodo;
    QString csNomeFileReportContabile;

    MarginiStampa ccMargini;
    ContCampo ccTesti;
    ContCampo ccTestiOri;
    DatiStileReport parametriStile;
    ListaColonneReport parametriColonne;
    CreaListaSerie_Parametri paramContiPeriodo;

    // The options column and the columns an entry names.
    int ncdParametri = NCD_PARAMETRI_DEFAULT;
    int ncdConto = NCD_CONTO_DEFAULT;
    int ncdGruppo = NCD_GRUPPO_DEFAULT;
    int ncdSezione = NCD_SEZIONE_DEFAULT;
    int ncdDescrizione = NCD_DESCRIZIONE_DEFAULT;

private:
    ReportBilancioPerGruppi_Parametri(const ReportBilancioPerGruppi_Parametri &) = delete;
    ReportBilancioPerGruppi_Parametri &operator=(const ReportBilancioPerGruppi_Parametri &) = delete;

    void costruisci(ZelCartella *document, int ncdParametri);

    ParametriReportSezioniDoppia m_parametriReport;
    QDomDocument m_customRigaList;
};

// ReportBilancioOpzioni: the options of the double-entry balance sheet by
// class: which classes are printed and how, the page header rows, the
// column headers, the texts printed in the statement (class titles, totals,
// profit and loss), margins, style and period.
//
// Compositions store the XML form (under "ReportEnhancedSemplice"); older
// documents kept the numbered-field form. Reading never resets the record
// and no element is required, so an option a stored composition lacks
// keeps its current value: compositions written by older versions rely on
// it. The statement and its dialog read and write the members directly.
#pragma once

#include "base/data/marginistampa.h"
#include "base/document/parametridlg.h"
#include "system/contcampo.h"
#include "system/cstringw.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/reportlayout/datistilereport.h"
#include "zelapp/periodseries/parametrireportsezionidoppia.h"

class ZelCartella;

class ReportBilancioOpzioni : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "ReportBilancioOpzioni"
    // The statement texts of ccTesti.
    enum { TESTI_NUMERO = 20 };

    // The document (may be null, not owned) only provides defaults.
    explicit ReportBilancioOpzioni(ZelCartella *document);
    ~ReportBilancioOpzioni() override;

    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;
    // The defaults; margins, period and the style settings other than the
    // builders and the selected style keep their values.
    void InitValues() override;
    void FromXml(const QDomNode &node) override;
    QDomNode ToXml() const override;

    // Rebuilds the six predefined styles (ids 0 to 5) and selects style 2.
    void CreaStili();

    bool StampaDatiPeriodo() const { return periodo.periodoSpecificato; }
    // The previous-year column is printed only without a specified period.
    bool StampaColonnaPrecedente() const { return conSaldoPrecedente && !StampaDatiPeriodo(); }
    bool StampaImportiInDivisa() const { return conImportiInDivisa; }

    ZelCartella *Cartella() const { return m_cartella; }

    bool stampaAttivi = true;
    bool stampaPassivi = true;
    bool stampaCosti = true;
    bool stampaRicavi = true;
    bool stampaFuoriBilancioAttivi = false;
    bool stampaFuoriBilancioPassivi = false;
    bool perditaNeiPassivi = true;
    bool dueClassiPerPagina = false;
    bool conNumeriConto = false;
    bool conPercentuali = true;
    bool conSaldiAZero = false;
    bool conMovimentoConto = true;
    bool conSaldoPrecedente = false;
    bool conImportiInDivisa = true;
    bool conPaginaIniziale = false;
    bool conData = false;
    bool conNumeriPagina = false;

    QString csIntestazione1;
    QString csIntestazione2;
    QString csIntestazione3;
    QString csIntestazione4;
    QString csIntestazione4Periodo;
    CStringW csInt_CurrentBil;
    CStringW csInt_CurrentBilPeriodo;
    CStringW csInt_PrecBil;
    CStringW csInt_CurrentCE;
    CStringW csInt_CurrentCEPeriodo;
    CStringW csInt_PrecCE;
    QString csFontName;

    ContCampo ccTesti;
    ContCampo ccTestiOri;
    MarginiStampa ccMargini;
    DatiSelezionaPeriodo periodo;
    ParametriReportSezioniDoppia parametriReport;
    DatiStileReport parametriStile;

private:
    ReportBilancioOpzioni(const ReportBilancioOpzioni &) = delete;
    ReportBilancioOpzioni &operator=(const ReportBilancioOpzioni &) = delete;

    ZelCartella *m_cartella = nullptr;
};

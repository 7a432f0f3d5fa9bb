// ReportSempliceOpzioni: the options of the income and expense statement:
// which parts and columns it prints, which accounts and categories it
// includes, the page header lines, the column headers, the texts it prints
// (ccTesti 1 to 14), margins, style and period.
//
// Compositions are stored in its XML form (under "ReportSempliceOpzioni");
// reading never resets the record and no element is required, so an option
// that a stored composition lacks keeps its current value. The statement
// and its dialog read and write the members directly.
#pragma once

#include "base/data/marginistampa.h"
#include "base/document/parametridlg.h"
#include "system/contcampo.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/reportlayout/datistilereport.h"

class ZelCartella;

class ReportSempliceOpzioni : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "ReportSempliceOpzioni"
    // The statement texts of ccTesti, fields 1 to 14.
    enum {
        TESTO_CAT_TITOLO = 1,
        TESTO_ENTRATE = 2,
        TESTO_USCITE = 3,
        TESTO_CAT_TOTALE = 4,
        TESTO_UTILE = 5,
        TESTO_PERDITA = 6,
        TESTO_CONTI_TITOLO = 7,
        TESTO_CONTI_TOTALE = 8,
        TESTO_AUMENTO = 9,
        TESTO_DIMINUZIONE = 10,
        TESTO_PERCENTUALE = 11,
        TESTO_IMPORTOZERO = 12,
        TESTO_DIFFERENZA = 13,
        TESTO_BUDGET = 14,
        TESTI_NUMERO = 14
    };

    // The document (may be null, not owned) gives the language of the
    // default texts.
    explicit ReportSempliceOpzioni(ZelCartella *document);
    ~ReportSempliceOpzioni() override;

    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;
    void FromXml(const QDomNode &node) override;
    QDomNode ToXml() const override;

    // Rebuilds the six predefined styles (ids 0 to 5) and selects style 2.
    void CreaStili();

    bool StampaDatiPeriodo() const { return periodo.periodoSpecificato; }
    // The previous-year column only without a specified period.
    bool StampaColonnaPrecedente() const { return conSaldoPrecedente && !StampaDatiPeriodo(); }

    bool stampaConti = true;
    bool stampaCategorie = true;
    bool finePaginaDopoConti = false;
    bool conPaginaIniziale = false;
    bool conNumeriConto = false;
    bool conPercentuali = false;
    bool conSaldiAZero = false;
    bool conMovimentoConto = false;
    bool conSaldoPrecedente = false;
    bool conBudget = false;
    bool conData = false;
    bool conNumeriPagina = false;

    QString csIntestazione1;
    QString csIntestazione2;
    QString csIntestazione3;
    QString csIntestazione4;
    QString csIntestazione4Periodo;
    QString csInt_Conti_Importo1;
    QString csInt_Conti_Importo2;
    QString csInt_Conti_Importo1Periodo;
    QString csInt_Conti_Importo2Periodo;
    QString csInt_Cat_Prec;
    // Kept with the options; the statement does not read it.
    QString csFontName;

    MarginiStampa ccMargini;
    ContCampo ccTesti;
    ContCampo ccTestiOri;
    DatiStileReport parametriStile;
    DatiSelezionaPeriodo periodo;

private:
    ReportSempliceOpzioni(const ReportSempliceOpzioni &) = delete;
    ReportSempliceOpzioni &operator=(const ReportSempliceOpzioni &) = delete;
};

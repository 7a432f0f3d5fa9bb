// ReportBilancioOpzioni2_Versione6: the options of the balance sheet per
// groups as documents of version 6 stored them (compositions of
// "ReportBilancioOpzioni2" under "ReportEnhancedGruppi"). Nothing prints
// from it any more: the conversion of an older document reads its default
// composition into one of these and hands it to
// ReportBilancioPerGruppi_Parametri::LeggiParametriReportBilancioOpzioni2.
//
// Reading never resets the record; a missing element keeps its option,
// except "parametriReport" (cleared) and "customRigaList" (emptied). A
// bool element with any text, "0" included, reads as on: that is how
// version 6 read its own files.
#pragma once

#include "base/data/marginistampa.h"
#include "base/document/parametridlg.h"
#include "system/contcampo.h"
#include "system/cstringw.h"
#include "zelapp/periodseries/parametrireportsezionidoppia.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"
#include "zelapp/reportlayout/datistilereport.h"

#include <QDomDocument>

class ZelCartella;

class ReportBilancioOpzioni2_Versione6 : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "ReportBilancioOpzioni2"
    static const char *const XML_CUSTOM_RIGA_LIST; // "customRigaList"

    // The document (may be null, not kept) only provides defaults.
    explicit ReportBilancioOpzioni2_Versione6(ZelCartella *document);
    ~ReportBilancioOpzioni2_Versione6() override;

    // Does nothing: the defaults are set by RiempiValoriDiDefault only.
    void InitValues() override {}
    void FromXml(const QDomNode &node) override;
    QDomNode ToXml() const override;

    void RiempiValoriDiDefault(ZelCartella *document);

    // A new document named "customRigaList" holding a copy of the element's
    // first child "customRigaList"; empty when there is none. The options
    // records of the statements per groups keep their row options so.
    static QDomDocument CopiaCustomRigaList(const QDomNode &element);

    bool StampaConSuddivisioni() const
    {
        return paramContiPeriodo.tipoSuddivisione != CreaListaSerie_Parametri::SUDDIVISIONE_NESSUNA;
    }
    bool StampaDatiPeriodo() const { return paramContiPeriodo.periodo.periodoSpecificato; }
    // These columns exist only for the whole accounting period.
    bool StampaColonnaPrecedente() const { return conSaldoPrecedente && !StampaDatiPeriodo(); }
    bool StampaImportiInDivisa() const { return conImportiInDivisa && !StampaDatiPeriodo(); }
    bool StampaColonnaBudget() const { return conBudget && !StampaDatiPeriodo(); }

    bool conNumeriConto = false;
    bool conSaldiAZero = false;
    bool conMovimentoConto = true;
    bool conSaldoPrecedente = false;
    bool conPercentuali = true;
    bool conImportiInDivisa = true;
    bool conPaginaIniziale = false;
    bool conBudget = false;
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
    CreaListaSerie_Parametri paramContiPeriodo;
    ParametriReportSezioniDoppia parametriReport;
    DatiStileReport parametriStile;
    // The stored per-row options, held as read: a document whose element
    // is "customRigaList", or an empty document.
    QDomDocument customRigaList;

private:
    ReportBilancioOpzioni2_Versione6(const ReportBilancioOpzioni2_Versione6 &) = delete;
    ReportBilancioOpzioni2_Versione6 &operator=(const ReportBilancioOpzioni2_Versione6 &) = delete;
};

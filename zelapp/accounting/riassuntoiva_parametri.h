// The options of the VAT summary: which rows and groups appear, an optional
// single code or group, the sort column and the period. A parameter record,
// so it has defaults, an XML form (compositions of the VAT report, the
// archive export's "parametriIva") and a filling from command options.
#pragma once

#include "base/document/parametridlg.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QString>

class RiassuntoIva_Parametri : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "RiassuntoIvaParametri"

    RiassuntoIva_Parametri();

    // "vat_op" sets the eight flags by letter (A includiMov, B includiConti,
    // C includiCodici, D includiPerc, E gruppiUtente, F singoloCodice,
    // G singoloGruppo, H tieniGruppiVuoti; upper case sets, lower case
    // clears and wins, an absent letter leaves the flag); "vat_text",
    // "group_text" and "vat_sort" set the three texts when present; then
    // the period reads the same options.
    void ConvertFrom_Map(const QMap<QString, QString> &options) override;
    // No numbered-field form, not even the base's page.
    void ConvertFrom_ContCampo(const ContCampo &, int) override {}
    void ConvertTo_ContCampo(ContCampo &, int) const override {}
    // The base values, the flags' defaults and the period's; the three
    // texts keep their values.
    void InitValues() override;
    // Reads the node's child "RiassuntoIvaParametri", or the node itself; a
    // missing element leaves its field.
    void FromXml(const QDomNode &node) override;
    // The flags, the two selection texts and "periodo"; the sort column is
    // not written.
    QDomNode ToXml() const override;

    bool includiMov = true;
    bool includiCodici = true;
    bool includiConti = false;
    bool includiPerc = true;
    bool gruppiUtente = false;
    bool singoloCodice = false;
    bool singoloGruppo = false;
    bool tieniGruppiVuoti = false;
    DatiSelezionaPeriodo periodo;
    QString csSingoloCodice;
    QString csSingoloGruppo;
    QString csCampoPerSort;

private:
    void initFlags();
};

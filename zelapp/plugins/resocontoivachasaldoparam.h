// ResocontoIvaChASaldoParam: the settings of the Swiss VAT form of the net
// tax rate method: the two net tax rates in force, the two rates valid
// until 31.12.2010 (percent, 0 for none) and the period of the form. The
// report owns one; its settings dialog edits a copy and the report assigns
// the accepted copy back; the document's composition keeps it as XML.
//
// Whether the VAT codes table gave the rates is the report's business, not
// this record's.
#pragma once

#include "zelapp/periods/datiselezionaperiodo.h"

class ResocontoIvaChASaldoParam : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "resocontoIvaChASaldoParam"

    ResocontoIvaChASaldoParam();

    // Base defaults, rates 0, the period reset.
    void InitValues() override;
    // Reads the node's child "resocontoIvaChASaldoParam", or the node
    // itself. A missing child leaves its field; a rate that is empty or not
    // a number reads as 0. Nothing for a null node.
    void FromXml(const QDomNode &node) override;
    // "resocontoIvaChASaldoParam": the four rates (six decimals, 0 without
    // text), "periodo" holding the period's element, then the base's element.
    QDomNode ToXml() const override;

    double percentualeAliquota1 = 0;      // figure 321
    double percentualeAliquota2 = 0;      // figure 331
    double percentualeAliquota1_2010 = 0; // figure 320
    double percentualeAliquota2_2010 = 0; // figure 330
    DatiSelezionaPeriodo periodo;
};

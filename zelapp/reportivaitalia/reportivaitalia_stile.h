// The style of every Italian VAT report: the page rules of the report's
// margins (inherited) and a fixed list of rules for the classes the
// reports put on their nodes (page header and footer, the register,
// totals, settlement, customer and supplier and communication-list
// tables, amount and text cells). None of the builder's user parameters
// is consulted.
#pragma once

#include "zelapp/reportlayout/stylebuilder.h"

class ReportIvaItalia_Stile : public StyleBuilder
{
public:
    ReportIvaItalia_Stile() = default;

    // Appends the report rules after those already in the sheet; called
    // twice, it appends them twice.
    void ApplyStyle(Report::CssStyleSheet &sheet) override;
    // "ReportIvaItalia_Stile".
    QString GetName() override;
};

// StyleTable: turns the row styles (size, bold, italic) the user set on the
// rows of the printed table into rules for the classes "rs<n>" that the row
// printer writes. Made on the stack for one print; never registered.
#pragma once

#include "zelapp/reportlayout/stylebuilder.h"

class ZDTabDati;

class StyleTable : public StyleBuilder
{
public:
    // The table is not owned.
    explicit StyleTable(ZDTabDati *table);
    // One rule per style number in use; no base rules.
    void ApplyStyle(Report::CssStyleSheet &sheet) override;

private:
    ZDTabDati *m_table;
};

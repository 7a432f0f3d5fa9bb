/*
 * Fills a report style sheet from a constant table of CSS-like rules. ApplyStyle walks the table
 * from top to bottom, turns a row's selector text into a new style, splits the row's attribute
 * text into names and values, sets them on the style and adds it to the sheet. The rules
 * themselves stand in the table, so one is changed or added there without touching the loop. No
 * state is kept between calls; what changes is the caller's sheet.
 */
#include "zelapp/reportivaitalia/reportivaitalia_stile.h"

#include "base/reportstyle/cssdefaultstyles.h"
#include "base/reportstyle/cssselector.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"

#include <QStringList>

namespace {

// One rule: its selector and its attributes as "name:value" pairs joined
// by ";", set in that order. The empty selector is the rule of every
// watermark node, made from a selector object of that class alone.
struct RiStileRegola {
    // Passed to the CssStyle constructor as it stands; an empty text sends ApplyStyle into its
    // watermark branch instead.
    const char *selettore;
    // Written without blanks around ":" and ";", because ApplyStyle trims nothing: a blank after
    // the colon would become part of the value. Blanks inside a value, as in "1px solid black",
    // belong to it.
    const char *attributi;
};

// Rows reach the sheet in this order. Within a row the order counts as well: where "border:0px"
// stands before "border-bottom:1px solid black", the general attribute is set first and the one
// for a single side after it. Both columns are decoded as Latin-1.
const RiStileRegola kRiStileRegole[] = {
    {"body", "font-family:arial,helvetica,sans-serif"},
    {"phead", "border-bottom:0px;font-size:8;text-align:center"},
    {"pfoot", "border-top:0px;font-size:8;text-align:center"},
    {".customerHeader", "font-size:8;font-weight:normal;text-align:left"},
    {".legend", "font-size:8;font-weight:normal;text-align:left"},
    {"", "font-weight:bold;color:#EEEEEE;text-align:center;display:inline"},
    {".reset-counter-page", "counter-reset:page"},
    {"table", "width:100%"},
    {"table.tableRegistri thead td.thead-row", "background-color:#666666;color:white;font-weight:bold"},
    {"table.tableRegistri thead td.thead-firstrow", "border-bottom:1px solid black;color:black;padding-top:5px;padding-bottom:3px"},
    {"table.tableRegistri thead td.thead-firstrow p", "font-weight:bold;font-size:10;text-align:left"},
    {"table.tableRegistri thead td.thead-lastrow", "background-color:#666666;color:white;font-weight:bold;border-bottom:1px solid black"},
    {"table.tableRegistri tr.odd td", ""},
    {"table.tableRegistri tr.even td", "background-color:#dddddd"},
    {"table.tableRegistri tr.total td", "font-weight:bold;border-bottom:1px solid black"},
    {"table.tableRegistriTotali td", "border:1px solid black"},
    {"table.tableRegistriTotali thead td.thead-row", "background-color:#dddddd;font-weight:bold"},
    {"table.tableRegistriTotali thead td.thead-firstrow", "border:0px;border-bottom:1px solid black;padding-top:5px;padding-bottom:3px"},
    {"table.tableRegistriTotali thead td.thead-firstrow p", "font-weight:bold;font-size:10;text-align:left"},
    {"table.tableRegistriTotali thead td.thead-lastrow", "border-bottom:1px solid black"},
    {"table.tableRegistriTotali tr.total td", "font-weight:bold"},
    {"table.tableRegistriCorrispettivi td", "border:1px solid black"},
    {"table.tableRegistriCorrispettivi thead td.thead-row", "background-color:#dddddd;font-weight:bold"},
    {"table.tableRegistriCorrispettivi thead td.thead-firstrow", "border:0px;border-bottom:1px solid black;padding-top:5px;padding-bottom:3px"},
    {"table.tableRegistriCorrispettivi thead td.thead-firstrow p", "font-weight:bold;font-size:10;text-align:left"},
    {"table.tableRegistriCorrispettivi thead td.thead-lastrow", "border-bottom:1px solid black"},
    {"table.tableRegistriCorrispettivi tr.total td", "font-weight:bold"},
    {"table.tableRegistriLiquidazione thead td.thead-firstrow", "padding-top:5px;padding-bottom:3px"},
    {"table.tableRegistriLiquidazione thead td.thead-firstrow p", "font-weight:bold;font-size:10;text-align:left"},
    {"table.tableRegistriLiquidazione td.titlerowstyle1", "background-color:#dddddd;font-weight:bold"},
    {"table.tableRegistriLiquidazione td.titlerowstyle2", "font-weight:bold"},
    {"table.tableRegistriLiquidazione2", "width:70%;text-align:center"},
    {"table.tableRegistriLiquidazione2 tr.firstrow", "border-top:1px solid black"},
    {"table.tableRegistriLiquidazione2 tr.lastrow", "border-bottom:1px solid black"},
    {"table.tableRegistriLiquidazione2 thead td.thead-firstrow", "padding-top:5px;padding-bottom:3px"},
    {"table.tableRegistriLiquidazione2 thead td.thead-firstrow p", "font-weight:bold;font-size:10;text-align:left"},
    {"table.tableRegistriLiquidazione2 td.titlerowstyle1", "border-bottom:1px solid black;border-top:1px solid black;font-weight:bold"},
    {"table.tableCFDettaglio thead td.thead-firstrow", "border:0px;padding-top:5px;padding-bottom:3px"},
    {"table.tableCFDettaglio thead td.thead-firstrow p", "font-weight:bold;font-size:10;text-align:left"},
    {"table.tableCFDettaglio td.titlerowstyle1", "background-color:#dddddd;font-weight:bold"},
    {"table.tableCFDettaglio td.name", "border-top:1px solid grey;padding-top:5px;font-size:10;font-weight:bold"},
    {"table.tableCFTotali td", "border:1px solid grey"},
    {"table.tableCFTotali thead td", "font-style:italic;font-weight:bold"},
    {"table.tableCFTotali thead td.thead-firstrow", "border:0px;padding-top:5px;padding-bottom:3px"},
    {"table.tableCFTotali thead td.thead-firstrow p", "font-weight:bold;font-size:10;text-align:left"},
    {"table.tableCFTotali tr.L3 td", "font-weight:normal"},
    {"table.tableCFTotali tr.L2 td", "font-weight:bold"},
    {"table.tableCFTotali tr.L1 td", "border-bottom:2px solid grey;border-top:2px solid grey;font-weight:bold;padding-bottom:0.3em;padding-top:0.3em"},
    {"table.tableSpesometro thead td.thead-firstrow", "border:0px;padding-top:5px;padding-bottom:3px"},
    {"table.tableSpesometro thead td.thead-firstrow p", "font-weight:bold;font-size:10;text-align:left"},
    {"table.tableSpesometro tr.customerHeader", "page-break-after:avoid"},
    {"table.tableSpesometro tr.total", "page-break-before:avoid"},
    {"table.tableSpesometro tr.total td", "font-weight:bold;border-bottom:1px solid black"},
    {"table.tableSpesometro td.titlerowstyle1", "background-color:#dddddd;font-weight:bold"},
    {"table.tableSpesometro td.amount", "border:1px solid grey"},
    {"table.tableSpesometro td.name", "font-weight:bold"},
    {"td", "font-size:8px;vertical-align:top"},
    {"td.description", "text-align:left"},
    {"td.descriptionRight", "text-align:right"},
    {"td.date", "text-align:right"},
    {"td.number", "padding-left:0.5em;text-align:right"},
    {"td.amount", "padding-left:0.5em;text-align:right"},
    {"tr.total", "font-weight:bold"},
};

} // namespace

// A row yields one new style, even if another row had the same selector, since nothing here looks
// for an existing rule to extend. The attributes are set before the style is added, so the sheet
// receives it complete.
void ReportIvaItalia_Stile::ApplyStyle(Report::CssStyleSheet &sheet)
{
    for (const RiStileRegola &regola : kRiStileRegole) {
        const QString selettore = QLatin1String(regola.selettore);
        // The watermark selector is built from the CLASS_WATERMARK constant rather than spelled in
        // the table, so the rule follows the constant if its value changes.
        auto *style = selettore.isEmpty()
                          ? new Report::CssStyle(Report::CssSelector().Class(Report::CssDefaultStyles::CLASS_WATERMARK))
                          : new Report::CssStyle(selettore);
        // An empty attribute text gives an empty list here, not one empty piece, so such a row
        // still produces a style, only without attributes. A trailing ";" likewise adds no piece.
        const QStringList attributi = QString::fromLatin1(regola.attributi).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &attributo : attributi) {
            // The first colon divides, so a value could hold further colons. In "font-size:8" it
            // is at position 9, which gives the name "font-size" and the value "8". A piece
            // without a colon would give -1, and the whole piece would then be both name and
            // value, so a new entry needs its colon.
            const int duepunti = attributo.indexOf(QLatin1Char(':'));
            style->SetAttribute(attributo.left(duepunti), attributo.mid(duepunti + 1));
        }
        sheet.AddStyle(style);
    }
}

QString ReportIvaItalia_Stile::GetName()
{
    return QStringLiteral("ReportIvaItalia_Stile");
}

/*
 * Lays out address labels as a report document: a table for each printed page, a cell for each
 * label, and the style rules that size them. SetParametri comes first, as it stores the settings
 * and builds the label list that CreaDocumento then walks. CreaDocumento checks the geometry,
 * fills the tables row by row, with StampaEtichetta writing the text of a label, and ends with
 * CreaStili, which gives the cells their sizes and margins. A label's cell carries an index into
 * m_riferimenti, which leads back to its row in the source table.
 */
#include "zelapp/rubrica/stampaetichette.h"

#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportstyle/cssdefaultstyles.h"
#include "base/reportstyle/cssselector.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/tipofile.h"
#include "zelapp/rubrica/rubricamsg.h"
#include "zelapp/rubrica/zelrubrica.h"
#include "zelapp/texts/rubrtext.h"

#include <algorithm>

// CreaStili spells .label and .labeltext out as selectors, so a changed value here needs the same
// change there; the four margin classes are used through the constants on both sides.
const char *const StampaEtichette::CLASS_LABEL = "label";
const char *const StampaEtichette::CLASS_LABEL_TEXT = "labeltext";
const char *const StampaEtichette::CLASS_TOP_PRINT_MARGIN = "top-printer-margin";
const char *const StampaEtichette::CLASS_BOTTOM_PRINT_MARGIN = "bottom-printer-margin";
const char *const StampaEtichette::CLASS_LEFT_PRINT_MARGIN = "left-printer-margin";
const char *const StampaEtichette::CLASS_RIGHT_PRINT_MARGIN = "right-printer-margin";

namespace {

// Millimetres per point, in single precision as the layout has always
// computed it.
const double kMmPerPoint = double(float(25.4 / 72));

// A number as the C library's %g writes it: six significant digits, no
// trailing zeros.
QString numero(double value)
{
    return QString::number(value, 'g', 6);
}

QString mm(double value)
{
    return numero(value) + QStringLiteral("mm");
}

// The rule of that selector, an existing one reused.
Report::CssStyle *stile(Report::CssStyleSheet *sheet, const QString &selector)
{
    // Compared in the form CssSelector gives it, so that repeated calls for one selector add
    // attributes to a single rule instead of creating several.
    const QString key = Report::CssSelector(selector).ToString();
    for (Report::CssStyle *style : sheet->GetStyles())
        if (style->GetSelector() == key)
            return style;
    return sheet->AddStyle(selector);
}

// The pending cells of a row into the row, reversed for right-to-left.
void svuotaInRiga(QList<Report::TableCellNode *> &pending, Report::TableRowNode *row, bool reversed)
{
    if (reversed)
        std::reverse(pending.begin(), pending.end());
    for (Report::TableCellNode *cell : pending)
        row->AddChild(cell);
    pending.clear();
}

} // namespace

StampaEtichette::StampaEtichette(ZelRubrica *rubrica, ZDTabDati *table, const TabDatiSelection &selection)
    : m_rubrica(rubrica)
    , m_tabella(table)
    , m_selezione(selection)
{
}

bool StampaEtichette::SetParametri(const StruStampaEtichette &record)
{
    // The settings are stored even when there is no table and false is returned; the label list is
    // then left as it was.
    m_param = record;
    if (!m_tabella)
        return false;
    return m_param.CreaListaEtichette(m_tabella, m_etichette);
}

// The checks that can fail come before the first change to document and styleSheet, so a false
// result leaves both as they were.
bool StampaEtichette::CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet,
                                    const QSizeF &pageSize, const QMarginsF &printerMargins)
{
    if (!m_rubrica || !document || !styleSheet)
        return false;
    const qint32 across = m_param.nrLabelOriz;
    const qint32 down = m_param.nrLabelVert;
    ZelCartella *cartella = m_tabella ? m_tabella->GetZelCartella() : m_rubrica->GetZelCartella();
    // The grid needs a cell of positive size: the sizes below divide by
    // the counts, and a negative width would lay out nothing readable.
    if (across < 1 || down < 1) {
        if (MsgMgr *messages = ToolMgr::GetMsgMgr())
            messages->Aggiungi(RubricaMsg(RubricaMsg::NONRLABEL), static_cast<ZelCartella *>(nullptr));
        return false;
    }
    // pageSize is in points and the sheet margins are in tenths of a millimetre, so both are
    // brought to millimetres. A page 595 points wide with margins of 100 on both sides gives 209.9
    // - 10 - 10 = 189.9 mm, or 63.3 mm per label with three across.
    const float tableWidth = float(pageSize.width() * kMmPerPoint - m_param.margineFoglioSx / 10 -
                                   m_param.margineFoglioDx / 10);
    const float tableHeight = float(pageSize.height() * kMmPerPoint - m_param.margineFoglioAlto / 10 -
                                    m_param.margineFoglioBasso / 10);
    const float rowHeight = tableHeight / float(down);
    // What the label's own margins leave inside each label: its text needs
    // a space of positive size there too.
    const float labelWidth = tableWidth / float(across);
    const float insideWidth = labelWidth - float(m_param.margineLabelSx / 10 + m_param.margineLabelDx / 10);
    const float insideHeight = rowHeight - float(m_param.margineLabelAlto / 10 + m_param.margineLabelBasso / 10);
    // Written as !(x > 0) so that a size that is not a number is refused along with zero and
    // negative ones.
    if (!(tableWidth > 0) || !(rowHeight > 0) || !(insideWidth > 0) || !(insideHeight > 0)) {
        if (MsgMgr *messages = ToolMgr::GetMsgMgr())
            messages->Aggiungi(RubricaMsg(RubricaMsg::DIMLABELWRONG), static_cast<ZelCartella *>(nullptr));
        return false;
    }

    const LangModule *lang = cartella ? cartella->LangCurrent() : nullptr;
    const QString file = cartella ? TipoFile::EstraiFileName(cartella->GetNomeFile(), true) : QString();
    document->SetTitle(file + QLatin1Char(' ') + RubrText(RubrText::APP_NOME).translate(lang));

    m_riferimenti.clear();
    const bool reversed = m_param.direzioneDiStampa == 1;
    auto *table = new Report::TableNode();
    document->AddChild(table);
    qint32 i = 0;
    // rigaInizio and colonnaInizio count the rows and columns left blank at the start: 2 and 1 put
    // the first label in the third row, second column. A value beyond the grid is ignored and that
    // direction starts from the edge.
    if (m_param.rigaInizio < down) {
        for (qint32 r = 0; r < m_param.rigaInizio; ++r) {
            Report::TableRowNode *empty = table->AddRow();
            for (qint32 c = 0; c < across; ++c)
                empty->AddCell();
        }
        i = m_param.rigaInizio;
    }
    Report::TableRowNode *row = table->AddRow();
    // Cells wait here until their row is full, because the right-to-left order is made by
    // reversing the whole row.
    QList<Report::TableCellNode *> pending;
    qint32 n = 0;
    if (m_param.colonnaInizio < across) {
        for (qint32 c = 0; c < m_param.colonnaInizio; ++c)
            pending.append(new Report::TableCellNode());
        n = m_param.colonnaInizio;
    }
    for (const ContCampo &label : m_etichette) {
        // The full row is written out when the next label arrives, not when its last cell is
        // filled, so a list that ends exactly on a full row or page adds no blank one.
        if (n >= across) {
            svuotaInRiga(pending, row, reversed);
            row = new Report::TableRowNode();
            // The new row is attached only once its table is known: after the last row of a page,
            // a new table with a page break before it takes over.
            if (++i >= down) {
                table = new Report::TableNode(Report::CssDefaultStyles::CLASS_PAGE_BREAK_BEFORE);
                document->AddChild(table);
                i = 0;
            }
            table->AddChild(row);
            n = 0;
        }
        auto *cell = new Report::TableCellNode(1);
        pending.append(cell);
        StampaEtichetta(cell, label);
        // i is the row within the page; in a grid with a single row the cell gets both the top and
        // the bottom class.
        if (i == 0)
            cell->AddClass(QLatin1String(CLASS_TOP_PRINT_MARGIN));
        if (i + 1 == down)
            cell->AddClass(QLatin1String(CLASS_BOTTOM_PRINT_MARGIN));
        if (n == 0)
            cell->AddClass(QLatin1String(CLASS_LEFT_PRINT_MARGIN));
        if (n + 1 == across)
            cell->AddClass(QLatin1String(CLASS_RIGHT_PRINT_MARGIN));
        // The index is taken before the append, so it equals the position the new entry gets.
        cell->SetDataRef(m_riferimenti.size());
        m_riferimenti.append(TipoMessaggio(QString(), QString(), cartella, m_tabella,
                                           label.CampoDatiGetli(StruStampaEtichette::NCD_RIGA), 0));
        ++n;
    }
    // The last row is filled up with empty cells to keep its labels in place: reversed with three
    // across, a single label becomes empty, empty, label and stays on the right.
    while (pending.size() < across)
        pending.append(new Report::TableCellNode());
    svuotaInRiga(pending, row, reversed);

    CreaStili(styleSheet, tableWidth, rowHeight, printerMargins);
    return true;
}

void StampaEtichette::StampaEtichetta(Report::TableCellNode *cell, const ContCampo &label) const
{
    auto *block = new Report::SectionNode(QLatin1String(CLASS_LABEL));
    cell->AddChild(block);
    Report::ParagraphNode *paragraph = block->AddParagraph(QString(), QLatin1String(CLASS_LABEL_TEXT));
    const int last = label.QueryMaxNcdUsed();
    // An empty field still takes its line, since the break is added before each field after the
    // first whatever its text.
    for (int f = StruStampaEtichette::NCD_BEGIN_TEXT; f <= last; ++f) {
        if (f > StruStampaEtichette::NCD_BEGIN_TEXT)
            paragraph->AddLineBreak();
        paragraph->AddText(label.CampoDatiGet(f));
    }
}

void StampaEtichette::CreaStili(Report::CssStyleSheet *sheet, float tableWidth, float rowHeight,
                                const QMarginsF &printerMargins) const
{
    const StruStampaEtichette &p = m_param;
    // Only the left and top sheet margins go on the page rule; the right and bottom ones already
    // count through the table's reduced width and height.
    stile(sheet, QStringLiteral("@page"))->SetAttribute(QStringLiteral("margin-left"), mm(p.margineFoglioSx / 10));
    stile(sheet, QStringLiteral("@page"))->SetAttribute(QStringLiteral("margin-top"), mm(p.margineFoglioAlto / 10));
    stile(sheet, QStringLiteral("table"))->SetAttribute(QStringLiteral("width"), mm(tableWidth));
    stile(sheet, QStringLiteral("table"))->SetAttribute(QStringLiteral("page-break-inside"), QStringLiteral("avoid"));
    const QString cellWidth = mm(tableWidth / float(p.nrLabelOriz));
    stile(sheet, QStringLiteral("td"))->SetAttribute(QStringLiteral("width"), cellWidth);
    stile(sheet, QStringLiteral("col"))->SetAttribute(QStringLiteral("width"), cellWidth);
    stile(sheet, QStringLiteral("tr"))->SetAttribute(QStringLiteral("height"), mm(rowHeight));
    stile(sheet, QStringLiteral("span"))->SetAttribute(QStringLiteral("margin-top"), QStringLiteral("0.1 em"));
    Report::CssStyle *td = stile(sheet, QStringLiteral("td"));
    // The limit is the ratio of the smallest to the default font size, 6 over 10 giving 0.6; it
    // matters when isCorpoAuto selects shrink.
    td->SetAttribute(QStringLiteral("overflow-shrink-max"), numero(float(p.minFontSize) / float(p.defaultFontSize)));
    td->SetAttribute(QStringLiteral("overflow"), p.isCorpoAuto ? QStringLiteral("shrink") : QStringLiteral("hidden"));
    td->SetAttribute(QStringLiteral("vertical-align"),
                     p.isCenterTextVert ? QStringLiteral("middle") : QStringLiteral("top"));
    td->SetAttribute(QStringLiteral("text-align"),
                     p.isCenterTextOriz ? QStringLiteral("center") : QStringLiteral("left"));
    Report::CssStyle *label = stile(sheet, QStringLiteral(".label"));
    // Inline display makes the label follow the centring of its cell, while the lines of text
    // inside stay aligned left through .labeltext.
    if (p.isCenterTextOriz)
        label->SetAttribute(QStringLiteral("display"), QStringLiteral("inline"));
    // The four values follow the CSS order: top, right, bottom, left.
    label->SetAttribute(QStringLiteral("margin"), mm(p.margineLabelAlto / 10) + QLatin1Char(' ') +
                                                      mm(p.margineLabelDx / 10) + QLatin1Char(' ') +
                                                      mm(p.margineLabelBasso / 10) + QLatin1Char(' ') +
                                                      mm(p.margineLabelSx / 10) + QLatin1Char(' '));
    // The outer labels keep clear of what the printer cannot print.
    const struct
    {
        const char *cls;
        const char *property;
        double printer;
        double sheet;
        double label;
    } sides[] = {
        {CLASS_LEFT_PRINT_MARGIN, "padding-left", printerMargins.left(), p.margineFoglioSx, p.margineLabelSx},
        {CLASS_TOP_PRINT_MARGIN, "padding-top", printerMargins.top(), p.margineFoglioAlto, p.margineLabelAlto},
        {CLASS_RIGHT_PRINT_MARGIN, "padding-right", printerMargins.right(), p.margineFoglioDx, p.margineLabelDx},
        {CLASS_BOTTOM_PRINT_MARGIN, "padding-bottom", printerMargins.bottom(), p.margineFoglioBasso,
         p.margineLabelBasso},
    };
    for (const auto &side : sides) {
        // The printer margin is in points, the other two in tenths of a millimetre; only the part
        // they do not cover is added. With 18 points (6.35 mm), a sheet margin of 30 and a label
        // margin of 20, the padding is 6.35 - 5 = 1.35 mm; with 12 points (4.23 mm) none is set.
        const float padding = float(side.printer * kMmPerPoint - (side.sheet + side.label) / 10);
        if (padding > 0)
            stile(sheet, QStringLiteral("td.") + QLatin1String(side.cls))
                ->SetAttribute(QLatin1String(side.property), mm(padding));
    }
    Report::CssStyle *text = stile(sheet, QStringLiteral(".labeltext"));
    text->SetAttribute(QStringLiteral("text-align"), QStringLiteral("left"));
    text->SetAttribute(QStringLiteral("font-size"), QString::number(p.defaultFontSize) + QStringLiteral("pt"));
    text->SetAttribute(QStringLiteral("hanging-ident"), QStringLiteral("0.5em"));
}

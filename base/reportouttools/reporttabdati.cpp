/*
 * Turns a data table into a report document and the style sheet that goes with it. SetParametri
 * comes first, because the headings, captions and styles all read the layout it stores.
 * CreaDocumento then builds the whole printout, while MakeRun builds one stretch of rows and
 * returns where it stopped; both print through StampaTabella, which opens a table for each section
 * it finds rows in. PreparaStili gives a look to the class names set on the nodes. StampaTabella
 * also records the row behind each node, so PositionOf answers for the latest document built.
 */
#include "base/reportouttools/reporttabdati.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/data/tiporiga.h"
#include "base/document/tabdatiselection.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/textnode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssdefaultstyles.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/settings/impostazionibase.h"
#include "system/cdate.h"
#include "system/cstringw.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <cstdlib>

namespace Report {

namespace {
const QString kRtdSectionHeader = QStringLiteral("SECTION_HEADER");
const QString kRtdNoPrint = QStringLiteral("NOPRINT");
const QString kRtdNoColHeaders = QStringLiteral("NO_INTCOLSEZ");
// The RTD_NCD numbers are data fields of a row, the RTD_ATTR numbers attributes of the table. The
// title, options and lines fields are read from section header rows only. A field added here and
// read while printing belongs in CampiLetti too.
enum { RTD_NCD_MARKER = 3, RTD_NCD_SECTION_TITLE = 203, RTD_NCD_SECTION_OPTIONS = 204, RTD_NCD_SECTION_LINES = 205,
       RTD_ATTR_PERIOD = 8, RTD_ATTR_PERIOD_DESCR = 17 };

// A heading block: the first paragraph when either text is there, the
// second when its own text is.
void rtdHeadingBlock(DocumentNode *document, const QString &block, const QString &first, const QString &firstText,
                     const QString &second, const QString &secondText)
{
    auto *section = new SectionNode(block);
    // A lone second text still gets an empty first paragraph before it, because the two share the
    // line as left and right halves and the second would otherwise move to the left. With both
    // texts empty the section is added without paragraphs.
    if (!firstText.isEmpty() || !secondText.isEmpty())
        section->AddParagraph(firstText, first);
    if (!secondText.isEmpty())
        section->AddParagraph(secondText, second);
    document->AddHeaderChild(section);
}

CssStyle *rtdRule(CssStyleSheet *sheet, const QString &selector,
                  std::initializer_list<std::pair<const char *, QString>> declarations)
{
    // AddStyle may give no style; the declarations are then dropped and the caller gets null,
    // which it must test before adding attributes of its own.
    CssStyle *style = sheet->AddStyle(selector);
    if (!style)
        return nullptr;
    for (const auto &d : declarations)
        style->SetAttribute(QLatin1String(d.first), d.second);
    return style;
}

QString rtdPoints(int styleNr)
{
    return QString::number(StileRiga::StileGetPointSize(styleNr)) + QStringLiteral("pt");
}
} // namespace

// ---------------------------------------------------------------------------
// TextFormat

const QString TextFormat::FORMAT_LINK = QStringLiteral("link");
const QString TextFormat::FORMAT_FILE = QStringLiteral("file");
const QString TextFormat::FORMAT_ELLIPSIS = QStringLiteral("ellipsis");
const QString TextFormat::FORMAT_SYMBOL = QStringLiteral("symbol");
// Shown in place of the text when a format has both link and symbol; the link's target is still
// the full text.
const QString TextFormat::STR_LINK_SYMBOL = QStringLiteral(">>");
const QString TextFormat::STR_ELLIPSIS = QStringLiteral("...");

void TextFormat::Reset()
{
    format.clear();
    ellipsisText = STR_ELLIPSIS;
    link = file = hasLength = ellipsis = symbol = false;
    valid = true;
    length = 0;
}

// Reads parts separated by colons, in any order: "link:20:ellipsis" sets the link, a length of 20
// and the ellipsis. A negative number counts from the end of the text. Parts that are neither a
// keyword nor a nonzero number are ignored, and of several numbers the last one counts.
bool TextFormat::SetFormat(const QString &text)
{
    // Clears the flags of a format set before, so that an object used again does not add up the
    // options of both.
    Reset();
    format = text;
    if (text.isEmpty())
        return true;
    const QStringList parts = text.split(QLatin1Char(':'));
    for (const QString &raw : parts) {
        const QString part = raw.trimmed();
        if (part == FORMAT_LINK) {
            link = true;
        } else if (part == FORMAT_FILE) {
            file = true;
        } else if (part == FORMAT_ELLIPSIS) {
            ellipsis = true;
        } else if (part == FORMAT_SYMBOL) {
            symbol = true;
        } else {
            bool ok = false;
            const int n = part.toInt(&ok, 10);
            if (ok && n != 0) {
                hasLength = true;
                length = n;
            }
        }
    }
    return true;
}

QString TextFormat::Format(const QString &text) const
{
    QString result = text;
    // The link symbol goes before the file name when both are asked for, and symbol without link
    // changes nothing. With file alone, "docs/2024/invoice.pdf" becomes "invoice.pdf".
    if (link && symbol)
        result = STR_LINK_SYMBOL;
    else if (file)
        result = QFileInfo(text).fileName();
    if (!hasLength || length == 0)
        return result;
    // The limit never exceeds the text, so a short text comes back whole. For "Administration" (14
    // letters) and a length of 10, n is 10 and kept is 7: the result is "Adminis...", or
    // "...tration" for -10.
    const int n = qMin(std::abs(length), result.length());
    // Held at 0 because QString::left takes a negative count as the whole string.
    const int kept = qMax(0, n - ellipsisText.length());
    if (length > 0) {
        if (ellipsis && result.length() > n)
            return result.left(kept) + ellipsisText;
        return result.left(n);
    }
    // The ellipsis test of a length from the end reads the unformatted text.
    if (ellipsis && text.length() > n)
        return ellipsisText + result.right(kept);
    return result.right(n);
}

// ---------------------------------------------------------------------------
// ReportTabDati

const QString ReportTabDati::CLASS_FILE_HEADER = QStringLiteral("hfile");
const QString ReportTabDati::CLASS_FILE_HEADER_1 = QStringLiteral("hfile1");
const QString ReportTabDati::CLASS_FILE_HEADER_2 = QStringLiteral("hfile2");
const QString ReportTabDati::CLASS_CART_HEADER = QStringLiteral("hcart");
const QString ReportTabDati::CLASS_CART_HEADER_1 = QStringLiteral("hcart1");
const QString ReportTabDati::CLASS_CART_HEADER_2 = QStringLiteral("hcart2");
const QString ReportTabDati::CLASS_TAB_HEADER = QStringLiteral("htab");
const QString ReportTabDati::CLASS_TAB_HEADER_1 = QStringLiteral("htab1");
const QString ReportTabDati::CLASS_TAB_HEADER_2 = QStringLiteral("htab2");
const QString ReportTabDati::CLASS_AUTO_HEADER = QStringLiteral("hauto");
const QString ReportTabDati::CLASS_AUTO_HEADER_1 = QStringLiteral("hauto1");
const QString ReportTabDati::CLASS_AUTO_HEADER_2 = QStringLiteral("hauto2");
const QString ReportTabDati::CLASS_COL_HEADER_ROWR = QStringLiteral("colheader");
const QString ReportTabDati::CLASS_COL_HEADER_1 = QStringLiteral("hcol1");
const QString ReportTabDati::CLASS_COL_HEADER_2 = QStringLiteral("hcol2");
const QString ReportTabDati::CLASS_COL_ROW_NR = QStringLiteral("rownr");
const QString ReportTabDati::CLASS_NEG_AMOUNT = QStringLiteral("negative");
const QString ReportTabDati::CLASS_URL_LINK = QStringLiteral("urllink");
const QString ReportTabDati::CLASS_PAGE_BREAK = QStringLiteral("tablepagebreak");
const QString ReportTabDati::CLASS_TABLE_CAPTION = QStringLiteral("tablecaption");
const QString ReportTabDati::CLASS_TABLE_CAPTION_1 = QStringLiteral("tablecaption1");
const QString ReportTabDati::CLASS_TABLE_CAPTION_2 = QStringLiteral("tablecaption2");
const QString ReportTabDati::CLASS_PFOOT_PAGENR = QStringLiteral("pagenr");
const QString ReportTabDati::CLASS_PFOOT_DATETIME = QStringLiteral("printdate");
const QString ReportTabDati::CLASS_PFOOT_LEFTBOX = QStringLiteral("leftbox");
const QString ReportTabDati::CLASS_TABLE_LAY_SYM = QStringLiteral("card");

// The row and column limits are taken as given; they are brought into range where they are used,
// in colonnaFine and StampaTabella.
ReportTabDati::ReportTabDati(ZDTabDati &table, const TabDatiSelection &selection, const QString &heading1,
                             const QString &heading2, const LangModule *language)
    : tabella(table)
    , vista(selection.vista)
    , primaRiga(selection.primaRiga)
    , ultimaRiga(selection.ultimaRiga)
    , primaColonna(selection.primaColonna)
    , ultimaColonna(selection.ultimaColonna)
    , tabellaIntera(selection.tabellaIntera)
    , lingua(language)
    , intestazione1(heading1)
    , intestazione2(heading2)
{
}

bool ReportTabDati::SetParametri(const DefStruTabStampa &newLayout)
{
    layout = newLayout;
    // The layout's own text goes before the table's header. The title is kept twice, because
    // StampaTabella overwrites titolo with each section's title and MakeRun needs the first one
    // back.
    titolo = layout.testoProgr1.isEmpty() ? tabella.GetHeader() : layout.testoProgr1;
    titoloTabella = titolo;
    return true;
}

int ReportTabDati::OrientamentoPagina() const
{
    // 1 stands for landscape and 2 for portrait.
    return layout.orizzontale ? 1 : 2;
}

QString ReportTabDati::TitoloReport() const
{
    QStringList parts;
    const QString header = tabella.GetHeader();
    if (!header.isEmpty())
        parts << header;
    const QString period = tabella.GetAttribute(RTD_ATTR_PERIOD);
    if (!period.isEmpty())
        parts << QStringLiteral(" [") << period << QStringLiteral("]");
    return parts.join(QLatin1Char(' '));
}

// Numbers the links from 1 in the order they are first asked for, and gives a repeated link its
// old number: the links a, b, a get 1, 2, 1. An empty link gets no number and uses none up.
QString ReportTabDati::GetUrlLinkNumber(const QString &link)
{
    if (link.isEmpty())
        return QString();
    auto it = linkNumbers.constFind(link);
    if (it == linkNumbers.constEnd())
        it = linkNumbers.insert(link, linkNumbers.size() + 1);
    return QString::number(it.value());
}

// The first section header speaks for the whole table; the lines field of later headers is not
// read. The result is 0 without a header, or when the field holds no number.
int ReportTabDati::GetLineeMinSezione() const
{
    const RigaList *rows = tabella.GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        const TipoRiga &row = rows->at(i);
        if (row.CampoDatiGet(RTD_NCD_MARKER) == kRtdSectionHeader)
            return row.CampoDatiGet(RTD_NCD_SECTION_LINES).trimmed().toInt();
    }
    return 0;
}

bool ReportTabDati::CreaDocumento(DocumentNode *document, CssStyleSheet *styleSheet, const QSizeF &,
                                  const QMarginsF &printerMargins)
{
    // Either pointer may be null to make only the other part. Printing in runs relies on styles
    // made separately, since MakeRun fills a document and no style sheet.
    if (document) {
        document->SetTitle(TitoloReport());
        StampaIntestazione(document);
        StampaPiePagina(document);
        StampaTabella(document, soloSelezione);
    }
    if (styleSheet)
        PreparaStili(styleSheet, printerMargins);
    return true;
}

// Lists the data fields printing reads from a row: the four section fields, needed even when no
// column shows them, and the field of each column. Columns on fields 3, 7 and 203 give 3, 7, 203,
// 204, 205, in rising order and without repeats.
QVector<qint32> ReportTabDati::CampiLetti(const ColonnaList &columns)
{
    QVector<qint32> fields = {RTD_NCD_MARKER, RTD_NCD_SECTION_TITLE, RTD_NCD_SECTION_OPTIONS, RTD_NCD_SECTION_LINES};
    for (int c = 0; c < columns.count(); ++c)
        fields.append(columns.at(c).nrCampoDati);
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    return fields;
}

// Counts all rows, section headers and unprinted ones included, since positions are plain indexes
// into the row list.
qint64 ReportTabDati::End() const
{
    return tabella.GetRigaList()->count();
}

const QVector<qint64> &ReportTabDati::Sezioni()
{
    // The header positions are gathered at the first call and kept, so headers added, moved or
    // removed later are not noticed. The flag, rather than an empty list, marks the search as
    // done; otherwise a table without sections would be scanned again at every call.
    if (!sezioniTrovate) {
        const RigaList *rows = tabella.GetRigaList();
        for (qint64 i = 0; i < rows->count(); ++i) {
            if (rows->at(i).CampoDatiGet(RTD_NCD_MARKER) == kRtdSectionHeader)
                sezioni.append(i);
        }
        sezioniTrovate = true;
    }
    return sezioni;
}

// The last section header strictly before the position, or -1. With headers at 0 and 5, position 5
// gives 0 and position 6 gives 5. The binary search relies on Sezioni being in rising order.
qint64 ReportTabDati::SezionePrima(qint64 position)
{
    const QVector<qint64> &headers = Sezioni();
    const auto after = std::lower_bound(headers.cbegin(), headers.cend(), position);
    return after == headers.cbegin() ? -1 : *(after - 1);
}

// The first section header strictly after the position, or the row count when there is none. With
// headers at 0 and 5, position 0 gives 5, and position 5 gives the row count.
qint64 ReportTabDati::SezioneDopo(qint64 position)
{
    const QVector<qint64> &headers = Sezioni();
    const auto after = std::upper_bound(headers.cbegin(), headers.cend(), position);
    return after == headers.cend() ? tabella.GetRigaList()->count() : *after;
}

qint64 ReportTabDati::PositionOf(const INode *node) const
{
    const auto byNode = [](const std::pair<const INode *, qint64> &a, const std::pair<const INode *, qint64> &b) {
        // Plain < on pointers to unrelated objects has no guaranteed order in C++; std::less has
        // one, which the sort and the search both need.
        return std::less<const INode *>()(a.first, b.first);
    };
    // The sort is put off until the first question after a build, so a document nobody asks about
    // does not pay for it. It changes the list inside a const method, so two threads must not ask
    // at the same time.
    if (!rowPositionsSorted) {
        std::sort(rowPositions.begin(), rowPositions.end(), byNode);
        rowPositionsSorted = true;
    }
    // The -1 is only a filler, as byNode compares addresses alone. The search stops at the first
    // entry not below the node, which may belong to another node, hence the test for equality.
    // Nodes that are no data row, such as cells or heading rows, give -1.
    const auto found = std::lower_bound(rowPositions.cbegin(), rowPositions.cend(), std::make_pair(node, qint64(-1)), byNode);
    return found != rowPositions.cend() && found->first == node ? found->second : -1;
}

qint64 ReportTabDati::MakeRun(DocumentNode &document, qint64 from, qint64 rows)
{
    // The run before leaves its last section's title in titolo. WriteDocRuns goes through the
    // table twice, so a run from row 0 can follow the last one and must not inherit that title.
    titolo = titoloTabella;
    document.SetTitle(TitoloReport());
    // Each run is a document of its own, so the page headings and footers are built again for
    // each.
    StampaIntestazione(&document);
    StampaPiePagina(&document);
    // At least one row is asked for, so a run that starts on an existing row always ends beyond it
    // and the caller moves forward.
    return StampaTabella(&document, false, qMax<qint64>(0, from), qMax<qint64>(1, rows));
}

void ReportTabDati::StampaIntestazione(DocumentNode *document)
{
    if (layout.stIntApp)
        rtdHeadingBlock(document, CLASS_FILE_HEADER, CLASS_FILE_HEADER_1, intestazione1, CLASS_FILE_HEADER_2,
                        intestazione2);
    // The same switch also turns on the table captions in StampaTabella.
    if (layout.stIntTestoTab)
        rtdHeadingBlock(document, CLASS_CART_HEADER, CLASS_CART_HEADER_1, layout.intestCartella1,
                        CLASS_CART_HEADER_2, layout.intestCartella2);
    if (layout.stIntTab)
        rtdHeadingBlock(document, CLASS_TAB_HEADER, CLASS_TAB_HEADER_1, layout.intestTab1, CLASS_TAB_HEADER_2,
                        layout.intestTab2);
}

void ReportTabDati::StampaPiePagina(DocumentNode *document)
{
    // All three footer boxes are added even when they stay empty. They sit side by side with
    // widths of 33%, 34% and 33%, so a missing one would shift the others.
    document->AddFooterChild(new ParagraphNode(QString(), CLASS_PFOOT_LEFTBOX));
    QString when;
    if (layout.stIntData) {
        CStringW date(CDate::DataOggi());
        date.ConvSNumToIntDate_YearThousand();
        when = static_cast<const QString &>(date) + QLatin1Char(' ');
    }
    if (layout.stIntOra) {
        CStringW time(CTime::OraAdesso());
        time.ConvSNumToIntTime(QString(), lingua);
        when += static_cast<const QString &>(time);
    }
    document->AddFooterChild(new ParagraphNode(when, CLASS_PFOOT_DATETIME));
    auto *pageNr = new ParagraphNode(QString(), CLASS_PFOOT_PAGENR);
    if (layout.stIntNumPagina) {
        pageNr->AddText(QStringLiteral("-"));
        // The footer is built once for many pages, so the number is a field node and not fixed
        // text; page 3 reads "-3-".
        pageNr->AddChild(new FieldNode(DocumentFields::PAGE_NR));
        pageNr->AddText(QStringLiteral("-"));
    }
    document->AddFooterChild(pageNr);
}

int ReportTabDati::colonnaFine() const
{
    // Holds the last column within the view: with 5 columns and ultimaColonna 99 the result is 4.
    // An empty view gives -1, and the column loops then do not run.
    return qMin<qint64>(ultimaColonna, qint64(vista.count()) - 1);
}

qint64 ReportTabDati::StampaTabella(DocumentNode *document, bool onlySelection, qint64 from, qint64 count)
{
    // The limits become unsigned, where a negative row would turn into a huge one, so they are
    // held at 0 first.
    if (onlySelection && !tabellaIntera)
        SetRangeRighe(quint64(qMax(0, primaRiga)), quint64(qMax(0, ultimaRiga)));
    else
        ResetRangeRighe();
    // The old entries point to nodes of the document built before, which may be gone by now. An
    // empty list counts as sorted.
    rowPositions.clear();
    rowPositionsSorted = true;
    // The rows of a run are known ahead: the map of their positions and each
    // table's row list take their room once, not in a dozen growing steps
    // that each ask the heap for a larger block. A table holds one section,
    // so it takes room for that section's rows alone: with a section per
    // account, the rest of the run for each would add up to the square of
    // the rows.
    const qint64 expected = qMin<qint64>(count, qMax<qint64>(0, tabella.GetRigaList()->count() - from));
    // The room asked for ahead stops at 1048576 entries; a longer list grows as its rows come in.
    rowPositions.reserve(std::size_t(qMin<qint64>(expected, 1 << 20)));

    TableNode *current = nullptr;
    // A run starts at the top of a page: its first table asks for no page
    // break, even where the whole printout has one before that table.
    bool firstTable = true;
    bool newSection = false;
    bool sectionPageBreak = false;
    bool headersPending = true;
    const RigaList *rows = tabella.GetRigaList();
    if (from > 0) {
        // The section the run starts in, as the rows before would leave it;
        // its table goes on unless the run starts with its first row.
        const qint64 section = SezionePrima(from);
        if (section >= 0) {
            const TipoRiga &header = rows->at(section);
            titolo = header.CampoDatiGet(RTD_NCD_SECTION_TITLE);
            headersPending = header.CampoDatiGet(RTD_NCD_SECTION_OPTIONS) != kRtdNoColHeaders;
            sectionPageBreak = header.nuovaPagina;
            // True when the header stands right before the first row of the run. With a header at
            // 3, a run from 4 begins the section, while a run from 6 goes on with it and must not
            // add the section to the outline again.
            newSection = from == section + 1;
        }
    }
    qint64 taken = 0;
    qint64 i = from;
    for (;; ++i) {
        if (!rows->IsValidIndex(i))
            break;
        const TipoRiga &row = rows->at(i);
        const QString marker = row.CampoDatiGet(RTD_NCD_MARKER);
        // Headers are read before the range test, so a selection that starts in the middle of a
        // section still gets its title, options and page break. They print no row and are not
        // counted in taken.
        if (marker == kRtdSectionHeader) {
            titolo = row.CampoDatiGet(RTD_NCD_SECTION_TITLE);
            headersPending = row.CampoDatiGet(RTD_NCD_SECTION_OPTIONS) != kRtdNoColHeaders;
            sectionPageBreak = row.nuovaPagina;
            newSection = true;
            continue;
        }
        if (quint64(i) < rangeFirst)
            continue;
        if (quint64(i) > rangeLast)
            break;
        // Tested only at a row that would be printed, so a run passes the headers that follow its
        // last row. With headers at 0 and 3 and a count of 2, a run from 0 takes rows 1 and 2,
        // passes 3 and stops at 4; the next run finds the header just before its start.
        if (taken == count)
            break;
        ++taken;
        // The first row in range opens the table, not the header, so a section with no rows in the
        // selection leaves no empty table. The null test covers rows before any header and a run
        // that starts inside a section.
        if (newSection || !current) {
            current = CreaNuovaTabella();
            qint64 sectionEnd = SezioneDopo(i);
            // A selection may end before the section does: with rangeLast 14 and the next header
            // at 20, the end is 15. The comparison comes first, so the cast and the added 1 only
            // ever see a number below a row index.
            if (rangeLast < quint64(sectionEnd))
                sectionEnd = qint64(rangeLast) + 1;
            // The current row is already in taken, hence the + 1: at the first row of a run of
            // 2000, 2000 - 1 + 1 asks for all 2000, or for the rest of the section if that is
            // less. The cap also keeps the value within int.
            current->ReserveRows(int(qMin<qint64>(qMin<qint64>(count - taken + 1, sectionEnd - i), 1 << 20)));
            document->AddChild(current);
            // This break comes from the section header's nuovaPagina; the flag of a data row is
            // put on the row itself by StampaRiga.
            if (!firstTable && sectionPageBreak)
                current->AddClass(CLASS_PAGE_BREAK);
            if (layout.stIntTestoTab) {
                auto *caption = new SectionNode(CLASS_TABLE_CAPTION);
                if (!titolo.isEmpty())
                    caption->AddParagraph(titolo, CLASS_TABLE_CAPTION_1);
                const QString period = tabella.GetAttribute(RTD_ATTR_PERIOD_DESCR);
                if (!period.isEmpty())
                    caption->AddParagraph(period, CLASS_TABLE_CAPTION_2);
                // Only the table that begins a section enters the outline. The part carried over
                // into a later run repeats the caption without a second entry.
                if (newSection)
                    caption->SetOutline(1);
                current->SetCaption(caption);
            }
            firstTable = false;
            newSection = false;
        }
        // Each section header sets headersPending again, and so does the start of a run. A section
        // carried over therefore gets its column headings in the new run's table too, unless its
        // options switch them off.
        if (layout.stIntCol && headersPending) {
            StampaIntestazioneCol(current);
            headersPending = false;
        }
        // A row marked not to print has already been counted and may have opened the table, but it
        // leaves no node and no position.
        if (marker != kRtdNoPrint) {
            rowPositions.emplace_back(StampaRiga(current, row, i), i);
            rowPositionsSorted = false;
        }
    }
    // The index at which the loop stopped. WriteDocRuns compares it with End to see whether the
    // table is finished, and with the run's start to see whether the run moved forward.
    return i;
}

// The columns must match the cells of StampaIntestazioneCol and StampaRiga in number and order:
// the row number, then the view's columns from primaColonna to colonnaFine. The number column is
// made even when it is not wanted; PreparaStili then hides it.
TableNode *ReportTabDati::CreaNuovaTabella()
{
    auto *table = new TableNode();
    table->AddColumn(CLASS_COL_ROW_NR);
    for (int c = qMax(0, primaColonna); c <= colonnaFine(); ++c)
        table->AddColumn(vista.at(c).GetNomeCampoXML());
    return table;
}

void ReportTabDati::StampaIntestazioneCol(TableNode *table)
{
    TableRowNode *header = table->AddHeaderRow(CLASS_COL_HEADER_ROWR);
    // This cell has no text, but it keeps the headings above their own columns.
    header->AddCell()->AddClass(CLASS_COL_ROW_NR);
    for (int c = qMax(0, primaColonna); c <= colonnaFine(); ++c) {
        const TipoColonna &column = vista.at(c);
        TableCellNode *cell = header->AddCell();
        if (!column.intestazione1.isEmpty())
            cell->AddText(column.intestazione1, CLASS_COL_HEADER_1);
        if (!column.intestazione2.isEmpty())
            cell->AddText(column.intestazione2, CLASS_COL_HEADER_2);
        cell->AddClass(column.GetNomeCampoXML());
    }
}

TableRowNode *ReportTabDati::StampaRiga(TableNode *table, const TipoRiga &row, qint64 position)
{
    TableRowNode *node = table->AddRow();
    // The number cell and one per column, in one block.
    node->ReserveChilds(qMax(0, colonnaFine() - qMax(0, primaColonna) + 1) + 1);
    // The class leads to the rule PreparaStili adds for each style number in use: style 12 gives
    // the class rs12. Style 0 means the row has none of its own.
    if (row.stile != 0)
        node->AddClass(QStringLiteral("rs") + QString::number(row.stile));
    if (row.IsRigaVuota())
        node->AddClass(CssDefaultStyles::CLASS_EMPTY);
    if (row.nuovaPagina)
        node->AddClass(CLASS_PAGE_BREAK);
    // The number comes from the position in the whole table, so it runs on from one run to the
    // next and counts header rows: with a header at 0, the first printed row is number 2.
    node->AddCell(QString::number(position + 1), CLASS_COL_ROW_NR);
    bool content = false;
    for (int c = qMax(0, primaColonna); c <= colonnaFine(); ++c) {
        const TipoColonna &column = vista.at(c);
        // The cell is added before the field is looked at, so an empty field keeps its place and
        // later cells stay in their columns.
        TableCellNode *cell = node->AddCell();
        const QString stored = row.CampoDatiGet(column.nrCampoDati);
        if (!stored.isEmpty()) {
            const QString display = column.defCampo.ConvertiPerOutput(stored, column.formato, lingua);
            const qint32 kind = column.defCampo.tipoValore;
            if (kind == TVC_Testo && !column.formato.isEmpty()) {
                const TextFormat format(column.formato);
                TextNode *text = cell->AddText(format.Format(display));
                if (format.IsLink()) {
                    // The target is the full converted text, even when the cell shows it shortened
                    // or as the link symbol.
                    text->SetUrlLink(display);
                    text->AddClass(CLASS_URL_LINK);
                }
            } else {
                cell->AddText(display);
            }
            // The sign is looked for in the converted text, not in the stored value, so a negative
            // amount whose format writes no leading minus does not get this class.
            if ((kind == TVC_Numero || kind == TVC_Importo) && display.startsWith(QLatin1Char('-')))
                cell->AddClass(CLASS_NEG_AMOUNT);
            content = true;
        }
        cell->AddClass(column.GetNomeCampoXML());
    }
    // A row also counts as empty when the printed columns hold nothing, even if other fields have
    // data. The test keeps the class from being added twice to a row marked above.
    if (!content && !node->GetClasses().contains(CssDefaultStyles::CLASS_EMPTY))
        node->AddClass(CssDefaultStyles::CLASS_EMPTY);
    return node;
}

void ReportTabDati::PreparaStili(CssStyleSheet *sheet, const QMarginsF &printer)
{
    // Large type and zoom multiply: large type with a zoom of 80 gives 1.3 * 0.8 = 1.04. Only the
    // size of the zoom scales; its minus sign asks for the table width limit set below.
    float factor = layout.largeFont ? 1.3f : 1.0f;
    if (std::abs(layout.zoom) != 100)
        factor *= float(std::abs(layout.zoom)) / 100.0f;
    if (factor != 1.0f)
        sheet->SetFontScaling(factor);

    const QString always = QStringLiteral("always");
    const QString inlineText = QStringLiteral("inline");
    const QString bold = QStringLiteral("bold");
    const QString half = QStringLiteral("50%");
    if (layout.zoom < 0)
        rtdRule(sheet, QStringLiteral("table"), {{"max-width", QStringLiteral("100%")}});
    const ZelCartella *document = tabella.GetZelCartella();
    // The table may belong to no ZelCartella, and a default style of 0 means none is set; in both
    // cases the body keeps its font size.
    const int defaultStyle = document ? document->GetDatiBase().stileDefault : 0;
    if (defaultStyle != 0)
        rtdRule(sheet, QStringLiteral("body"), {{"font-size", rtdPoints(defaultStyle)}});

    // Each layout margin (tenths of a millimetre) raised to the printer's.
    auto side = [](qint64 tenths, qreal printerPoints) {
        // The layout's margin and the printer's are compared in points, and the larger goes back
        // to millimetres: 100 tenths are 10 mm or about 28.3 points, so a printer margin of 36
        // points wins and gives 12.7 mm.
        qreal points = qreal(tenths) / 10.0 * 2.8346457;
        if (printerPoints > points)
            points = printerPoints;
        return float(points) * 0.35277778f;
    };
    // The four margins follow the order of the CSS shorthand: top, right, bottom, left.
    rtdRule(sheet, QStringLiteral("@page"),
            {{"margin", CssAttr::BuildShorthandAttributeMM(side(layout.margineAlto, printer.top()),
                                                           side(layout.margineDes, printer.right()),
                                                           side(layout.margineBasso, printer.bottom()),
                                                           side(layout.margineSin, printer.left()))},
             {"size", layout.orizzontale ? QStringLiteral("landscape") : QStringLiteral("portrait")}});
    rtdRule(sheet, QStringLiteral("phead"), {{"margin-bottom", QStringLiteral("1em")}, {"width", QStringLiteral("100%")}});
    rtdRule(sheet, QStringLiteral("pfoot"), {{"margin-top", QStringLiteral("1em")}, {"width", QStringLiteral("100%")}});
    // In each of the three heading blocks the two paragraphs take half the width each and stand on
    // one line, the second aligned to the right.
    rtdRule(sheet, QStringLiteral(".hfile .hfile1"), {{"width", half}, {"display", inlineText}, {"font-weight", bold}});
    rtdRule(sheet, QStringLiteral(".hfile .hfile2"),
            {{"text-align", QStringLiteral("right")}, {"width", half}, {"display", inlineText}, {"font-weight", bold}});
    rtdRule(sheet, QStringLiteral(".hcart .hcart1"), {{"width", half}, {"display", inlineText}, {"font-weight", bold}});
    rtdRule(sheet, QStringLiteral(".hcart .hcart2"),
            {{"width", half}, {"text-align", QStringLiteral("right")}, {"display", inlineText}, {"font-weight", bold}});
    rtdRule(sheet, QStringLiteral(".htab .htab1"), {{"width", half}, {"display", inlineText}, {"font-weight", bold}});
    rtdRule(sheet, QStringLiteral(".htab .htab2"),
            {{"width", half}, {"text-align", QStringLiteral("right")}, {"display", inlineText}, {"font-weight", bold}});
    rtdRule(sheet, QStringLiteral("pfoot .leftbox"),
            {{"width", QStringLiteral("33%")}, {"text-align", QStringLiteral("left")}, {"display", inlineText}});
    rtdRule(sheet, QStringLiteral("pfoot .printdate"),
            {{"width", QStringLiteral("34%")}, {"text-align", QStringLiteral("center")}, {"display", inlineText}});
    rtdRule(sheet, QStringLiteral("pfoot .pagenr"),
            {{"width", QStringLiteral("33%")}, {"text-align", QStringLiteral("right")}, {"display", inlineText}});
    // One value, from the first section header, serves all tables, because the rule is written for
    // the table element and not for single sections.
    const int minLines = GetLineeMinSezione();
    rtdRule(sheet, QStringLiteral("table"),
            {{"margin-bottom", QStringLiteral("0.5em")},
             {"layout-sym", CLASS_TABLE_LAY_SYM},
             {"orphans", minLines != 0 ? QString::number(minLines) : QString()}});
    rtdRule(sheet, QStringLiteral("caption"),
            {{"margin-top", QStringLiteral("1.2em")}, {"margin-bottom", QStringLiteral("0.2em")}});
    rtdRule(sheet, QStringLiteral(".tablecaption1"), {{"font-size", QStringLiteral("11pt")}, {"font-weight", bold}});
    rtdRule(sheet, QStringLiteral(".tablecaption2"), {{"font-size", QStringLiteral("80%")}});
    rtdRule(sheet, QStringLiteral(".hcol1"), {{"line-break-inside", QStringLiteral("avoid")}});
    // The break before it puts the second heading text on a line of its own below the first.
    rtdRule(sheet, QStringLiteral(".hcol2"),
            {{"line-break-inside", QStringLiteral("avoid")}, {"line-break-before", always}});
    // Neighbouring cells kept apart as on screen, where the view leaves a
    // few pixels each side of a cell's text: without it a left-aligned
    // text runs straight into the right-aligned amount before it.
    rtdRule(sheet, QStringLiteral("td"),
            {{"padding-left", QStringLiteral("2pt")}, {"padding-right", QStringLiteral("2pt")}});
    rtdRule(sheet, QStringLiteral("thead"), {{"font-size", QStringLiteral("80%")}});
    rtdRule(sheet, QStringLiteral("thead .colheader"), {{"padding-bottom", QStringLiteral("0.6em")}});
    rtdRule(sheet, QStringLiteral("col.Description"), {{"flexible-width", always}});
    rtdRule(sheet, QStringLiteral("td.rownr"), {{"font", QStringLiteral("small normal normal")}});
    rtdRule(sheet, QStringLiteral(".negative"), {{"color", QStringLiteral("red")}});
    rtdRule(sheet, QStringLiteral(".urllink"), {{"border-bottom", QStringLiteral("1pt dashed black")}});
    // Without the row numbers an empty row has no text to give it a height, so the rule supplies
    // one line's worth.
    if (!layout.stNumRiga)
        rtdRule(sheet, QStringLiteral(".empty"), {{"height", QStringLiteral("1em")}});
    // The class is put on tables and rows whether or not page breaks are wanted; this rule is what
    // asks for the break, so the option changes the styles and not the document.
    if (layout.pageBreak)
        rtdRule(sheet, QStringLiteral(".tablepagebreak"), {{"page-break-before", always}});
    else
        rtdRule(sheet, QStringLiteral("br"), {{"display", QStringLiteral("none")}});
    if (ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->printAllBW)
        rtdRule(sheet, QStringLiteral("* !important"), {{"color", QStringLiteral("black")}});
    if (layout.stGriglia)
        rtdRule(sheet, QStringLiteral("td"), {{"border", QStringLiteral("solid black 0.25pt")}});
    // Hides the number column that CreaNuovaTabella makes in any case, so the nodes are the same
    // with and without row numbers.
    if (!layout.stNumRiga)
        rtdRule(sheet, QStringLiteral("col.rownr"),
                {{"display", QStringLiteral("none")}, {"line-break-inside", QStringLiteral("avoid")}});

    // One rule per distinct row style, in row order.
    QSet<qint32> seen;
    // All rows are looked at, not just the selected ones, so one style sheet serves the selection,
    // the whole table and each run.
    const RigaList *rows = tabella.GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        const qint32 n = rows->at(i).stile;
        if (n == 0 || seen.contains(n))
            continue;
        seen.insert(n);
        CssStyle *style = rtdRule(sheet, QStringLiteral(".rs") + QString::number(n), {{"font-size", rtdPoints(n)}});
        if (style && StileRiga::IsStileNrBold(n))
            style->SetAttribute(QStringLiteral("font-weight"), bold);
        if (style && StileRiga::IsStileNrItalic(n))
            style->SetAttribute(QStringLiteral("font-style"), QStringLiteral("italic"));
    }

    // The rules of every column of the view, selected or not.
    for (int c = 0; c < vista.count(); ++c) {
        const TipoColonna &column = vista.at(c);
        const QString x = column.GetNomeCampoXML();
        // The division is between integers, so the column gets whole millimetres: a largUnit of
        // 255 gives 25mm.
        if (layout.stAsScreen)
            rtdRule(sheet, QStringLiteral("col.") + x,
                    {{"width", QString::number(column.largUnit / 10) + QStringLiteral("mm")}});
        CssStyle *cell = sheet->AddStyle(QStringLiteral("td.") + x);
        if (cell && column.allineamento == 1)
            cell->SetAttribute(QStringLiteral("text-align"), QStringLiteral("right"));
        else if (cell && column.allineamento == 2)
            cell->SetAttribute(QStringLiteral("text-align"), QStringLiteral("center"));
        // The tbody selector keeps the wrapping and font settings below to the data rows; the
        // heading cells carry the same column class and would otherwise take them too.
        CssStyle *body = sheet->AddStyle(QStringLiteral("tbody td.") + x);
        if (!body)
            continue;
        // The order of the tests matters: a column allowed several lines stays flexible even when
        // the printout copies the screen. Otherwise the screen layout keeps cells on one line and
        // cuts what does not fit, and without it just the columns that are not text are kept on
        // one line.
        if (column.suPiuRighe) {
            body->SetAttribute(QStringLiteral("flexible-width"), always);
        } else if (layout.stAsScreen) {
            body->SetAttribute(QStringLiteral("line-break-inside"), QStringLiteral("avoid"));
            body->SetAttribute(QStringLiteral("overflow"), QStringLiteral("hidden"));
        } else if (column.defCampo.tipoValore != TVC_Testo) {
            body->SetAttribute(QStringLiteral("line-break-inside"), QStringLiteral("avoid"));
        }
        if (column.stileNr != 0) {
            body->SetAttribute(QStringLiteral("font-size"), rtdPoints(column.stileNr));
            // The normal values are written out because the row's own style may be bold or italic,
            // and a cell inherits that unless its column's rule says otherwise.
            body->SetAttribute(QStringLiteral("font-weight"),
                               StileRiga::IsStileNrBold(column.stileNr) ? bold : QStringLiteral("normal"));
            body->SetAttribute(QStringLiteral("font-style"), StileRiga::IsStileNrItalic(column.stileNr)
                                                                 ? QStringLiteral("italic")
                                                                 : QStringLiteral("normal"));
        }
    }
}

} // namespace Report

// Cells on the clipboard: a copy writes plain text, HTML, RTF and the
// program's own cell format at once, with marks that tell a paste where
// the data came from; a paste reads the richest form it finds and writes
// it as one undo step.
//
// Pasted content is data only: every text reaches a cell through the
// column's conversion and the table's value check (refused cells are
// skipped and reported by the table); the marks only decide whether the
// data comes from this very table.
#include "base/itemmodels/zeltablemodel.h"

#include "base/data/stileriga.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zelclipboard.h"
#include "base/messages/apptext.h"
#include "system/cstringconversione.h"

#include <QCoreApplication>
#include <QFont>
#include <QMimeData>
#include <QRegularExpression>

#include <memory>

namespace {

// These names are shared by copyToClipboard and pasteFromClipboard, also across two running
// instances of the program. A changed name makes data copied under the old one arrive without its
// mark.
const char kAppName[] = "zelAppName";
const char kAppPid[] = "zelAppPid";
const char kTableId[] = "zelTableId";
// Present when a copy covered every visible row; the paste looks for a non-empty value, not for a
// particular one.
const char kFullColumns[] = "FullColumns";
// UTF-8 rows and cells in HTML table tags, holding the edit texts, whereas the HTML, RTF and plain
// forms hold the display texts.
const char kInternal[] = "zelmarInternal";
const char kRtf[] = "text/rtf";

QString rtfText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\')
            out += QLatin1String("\\\\");
        else if (u == '{' || u == '}')
            // Escaped, so that a brace in a cell cannot end a group of the
            // table early and break the document.
            out += QLatin1Char('\\') + c;
        else if (u > 255 || u == 0)
            out += QLatin1String("\\u") + QString::number(u) + QLatin1Char('?');
        else
            out += c;
    }
    return out;
}

// The threshold is the normal weight on the 0 to 99 scale, so the step just above normal already
// counts as bold.
bool isBold(const QFont &font)
{
    return font.weight() > 50;
}

// Oblique counts as italic too, since only the normal style is excluded.
bool isItalic(const QFont &font)
{
    return font.style() != QFont::StyleNormal;
}

// The plain text of a cell's HTML as a rich-text document gives it; a text
// without markup, entities or runs of white space is that text already.
QString cellPlainText(const QString &html)
{
    bool plain = true;
    // Starting with a space makes a leading blank count as a run of white space. So "a b" is
    // returned as it is, while " a" goes through the HTML conversion, which decides what becomes
    // of the blank.
    QChar previous(QLatin1Char(' '));
    for (const QChar c : html) {
        if (c == QLatin1Char('<') || c == QLatin1Char('&') || (c.isSpace() && previous.isSpace())
            || (c.isSpace() && c != QLatin1Char(' '))) {
            plain = false;
            break;
        }
        previous = c;
    }
    // The loop sees a trailing blank as a single one, so it is tested here; it too is left to the
    // conversion.
    if (plain && !html.isEmpty() && html.at(html.size() - 1).isSpace())
        plain = false;
    return plain ? html : CStringConversione::HtmlToPlainString(html);
}

} // namespace

// ---------------------------------------------------------------------------
// Copy

void ZelTableModel::copyToClipboard(const TabViewSelection &selection)
{
    // The selection's bounds are inclusive and may reach past the model; the other overload cuts
    // them down and leaves out hidden rows and columns.
    copyToClipboard(selection.m_minRow, selection.m_maxRow, selection.m_minColumn, selection.m_maxColumn);
}

void ZelTableModel::copyToClipboard(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    auto *mime = new QMimeData;
    mime->setData(QLatin1String(kAppName), QCoreApplication::applicationName().toLatin1());
    mime->setData(QLatin1String(kAppPid), QByteArray::number(QCoreApplication::applicationPid()));
    mime->setData(QLatin1String(kTableId), QByteArray::number(m_tableId));

    const int firstVisibleRow = getNextVisibleRowIndexInVista(-1);
    // Compared by visible rows and before the bounds are cut down: with row 0 hidden, a selection
    // from row 1 to the last visible row still counts as all rows. With no such row found (-1),
    // the first test fails for any firstRow from 0 up.
    const bool allRows = firstVisibleRow >= firstRow && lastRow >= getLastVisibleRow();
    if (allRows)
        mime->setData(QLatin1String(kFullColumns), QByteArray("1"));

    // Bounds past the model (a whole-table selection reaches the largest
    // integer) stop at its last row and column.
    lastRow = qMin(lastRow, rowCount() - 1);
    lastColumn = qMin(lastColumn, columnCount() - 1);
    firstRow = qMax(firstRow, 0);
    firstColumn = qMax(firstColumn, 0);

    QString internal, text, html, rtf;
    bool anyRow = false;
    for (int r = firstRow; r <= lastRow; ++r) {
        // Two rules in one test: a table row is left out when hidden, the bottom line when all
        // rows are copied. Otherwise a copy of whole columns would carry an extra empty row, and
        // pasting it back at the top would append a row to the table.
        if (isTableRow(r) ? !m_table->isRigaVisibile(r) : allRows)
            continue;
        anyRow = true;
        internal += QLatin1String("<tr>");
        html += QLatin1String("<tr>");
        rtf += QLatin1String("\\trowd \n");
        for (int c = firstColumn; c <= lastColumn; ++c) {
            if (!colonnaAt(c).visibile)
                continue;
            const QModelIndex cell = index(r, c);
            const QString display = data(cell, Qt::DisplayRole).toString();
            const QFont font = data(cell, Qt::FontRole).value<QFont>();
            // The edit text goes into the internal form, so a paste within the program starts from
            // what an editor would show, not from the display format.
            const QString edit = data(cell, Qt::EditRole).toString();

            internal += QLatin1String("<td>") + CStringConversione::StringToHTMLText(edit) + QLatin1String("</td>");

            // Without the quotes, a line feed inside the cell would read as the end of the row in
            // the plain text.
            if (display.contains(QLatin1Char('\n')))
                text += QLatin1Char('"') + display + QLatin1Char('"');
            else
                text += display;
            if (c != lastColumn)
                text += QLatin1Char('\t');

            html += QLatin1String("<td style='font-family:") + font.family() + QLatin1String(";font-size:")
                    + QString::number(font.pointSize());
            // Each style part carries its own separators; a plain cell has
            // none after its size.
            if (isBold(font))
                html += QLatin1String(";font-weight:bold;");
            if (isItalic(font))
                html += QLatin1String(";font-style:italic;");
            html += QLatin1String("'>") + CStringConversione::StringToHTMLText(display) + QLatin1String("</td>");

            rtf += QLatin1String("\\intbl ");
            if (!display.isEmpty()) {
                // RTF gives font sizes in half points, so a 10 point font is written as fs20.
                rtf += QLatin1String("\\fs") + QString::number(font.pointSize() * 2) + QLatin1Char(' ');
                if (isBold(font))
                    rtf += QLatin1String("\\b ");
                if (isItalic(font))
                    rtf += QLatin1String("\\i ");
                rtf += rtfText(display) + QLatin1Char(' ');
                // RTF character formatting lasts until it is switched off; without the closing
                // words the next cell would inherit bold or italic.
                if (isBold(font))
                    rtf += QLatin1String("\\b0 ");
                if (isItalic(font))
                    rtf += QLatin1String("\\i0 ");
            }
            rtf += QLatin1String("\\cell \n");
        }
        internal += QLatin1String("</tr>");
        html += QLatin1String("</tr>");
        rtf += QLatin1String("\\row \n");
        text += QLatin1Char('\n');
    }
    // Line feeds only separate rows here, so a single copied cell gives its bare text to other
    // programs.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (anyRow) {
        html = QLatin1String("<html><body><table>") + html + QLatin1String("</table></body></html>");
        rtf = QLatin1String("{\\rtf1 \\ansi {\\fonttbl {\\f0 ") + StileRiga::GetFont(0, 100).family()
              + QLatin1String(";}}\n") + rtf + QLatin1Char('}');
    } else {
        html.clear();
        rtf.clear();
    }
    mime->setData(QLatin1String(kInternal), internal.toUtf8());
    mime->setText(text);
    mime->setHtml(html);
    mime->setData(QLatin1String(kRtf), rtf.toLatin1());
    ZelClipboard::setMimeData(mime);
}

// ---------------------------------------------------------------------------
// Parsing

QList<QStringList> ZelTableModel::pastePrepareFromHtml(const QString &text)
{
    // The non-greedy groups stop at the nearest closing tag; a greedy one would swallow all rows
    // into one match. The dot must also match line feeds, as HTML from elsewhere often breaks
    // lines inside a row.
    static const QRegularExpression rowExp(QStringLiteral("<tr.*?>(.*?)</tr>"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellExp(QStringLiteral("<td.*?>(.*?)</td>"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    auto cellsOf = [](const QString &part) {
        QStringList cells;
        QRegularExpressionMatchIterator it = cellExp.globalMatch(part);
        while (it.hasNext())
            cells << cellPlainText(it.next().captured(1));
        return cells;
    };
    QList<QStringList> rows;
    QRegularExpressionMatchIterator it = rowExp.globalMatch(text);
    // Cells without any row tag around them are taken as one single row. No cells either gives an
    // empty list, which lets the paste fall back to the next form.
    if (!it.hasNext()) {
        const QStringList cells = cellsOf(text);
        if (!cells.isEmpty())
            rows << cells;
        return rows;
    }
    // A row without data cells stays in the list as an empty entry, so the rows after it keep
    // their distance from the start.
    while (it.hasNext())
        rows << cellsOf(it.next().captured(1));
    return rows;
}

// Splits plain text at tabs into cells and at line feeds into rows: "a", tab, "b", line feed, "c"
// gives the rows [a, b] and [c]. Rows may differ in length, and an empty text gives no rows.
QList<QStringList> ZelTableModel::pastePrepareFromString(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    const int n = text.size();
    const QChar tab(QLatin1Char('\t')), lf(QLatin1Char('\n')), quote(QLatin1Char('"'));
    for (int i = 0; i < n; ++i) {
        QChar c = text.at(i);
        // A quote opens a quoted cell only as its first character, so the inch mark in 5" stays
        // plain text.
        if (c == quote && cell.isEmpty()) {
            // A quoted cell runs to the next tab (line feeds inside it do
            // not end the row); doubled quotes become one.
            int end = text.indexOf(tab, i);
            const bool toEnd = end < 0;
            if (toEnd)
                end = n - 1;
            QString quoted = text.mid(i, end - i);
            quoted.replace(QLatin1String("\"\""), QLatin1String("\""));
            // The enclosing quotes that a copy writes around a text with
            // line feeds are taken off again.
            if (quoted.size() >= 2 && quoted.endsWith(quote))
                quoted = quoted.mid(1, quoted.size() - 2);
            cell = quoted;
            i = end;
            c = toEnd ? lf : text.at(i);
            if (toEnd) {
                row << cell;
                cell.clear();
                rows << row;
                row.clear();
                continue;
            }
        }
        const bool last = i == n - 1;
        if (c == tab && !last) {
            row << cell;
            cell.clear();
        } else if (c == lf || last) {
            // The last character closes the row even when it is no line feed, and then still
            // belongs to the cell. A text that does end in a line feed gets no extra empty row.
            if (c != lf)
                cell += c;
            row << cell;
            cell.clear();
            rows << row;
            row.clear();
        } else {
            cell += c;
        }
    }
    return rows;
}

// ---------------------------------------------------------------------------
// Paste

ZelTableModel::PasteResult ZelTableModel::pasteFromClipboard(const QModelIndex &current,
                                                             const TabViewSelection &selection,
                                                             QModelIndex &written, bool insertRowsFlag)
{
    // The declaration calls the flag insertRows; under that name it would hide the insertRows
    // method called further down.
    if (!m_table)
        return pasteOk;
    const QMimeData *mime = ZelClipboard::mimeData();
    if (!mime)
        return pasteOk;

    // 1. Where the data came from.
    const bool sameProgram =
        QString::fromLatin1(mime->data(QLatin1String(kAppName))) == QCoreApplication::applicationName();
    const bool sameProcess =
        mime->data(QLatin1String(kAppPid)) == QByteArray::number(QCoreApplication::applicationPid());
    // Table ids are unique only within one process, so the id counts only together with the
    // program name and the process id.
    const bool sameModel = sameProgram && sameProcess
                           && mime->data(QLatin1String(kTableId)) == QByteArray::number(m_tableId);
    const bool wholeColumns = sameProgram && mime->hasFormat(QLatin1String(kFullColumns))
                              && !mime->data(QLatin1String(kFullColumns)).isEmpty();

    // 2. and 3. The rows, from the richest form present.
    const QString plain = mime->text();
    QString html = mime->html();
    // Done before parsing, so that a cell holding nothing but a non-breaking space arrives empty.
    html.remove(QLatin1String("&nbsp;"));
    const QString internal = QString::fromUtf8(mime->data(QLatin1String(kInternal)));
    // A copied empty cell gets past this test, because its internal form still holds the row and
    // cell tags; pasting it writes an empty text.
    if (plain.isEmpty() && html.isEmpty() && internal.isEmpty())
        return pasteOk;
    QList<QStringList> source;
    // Each form is tried only when the richer one before it gave no rows.
    if (!internal.isEmpty())
        source = pastePrepareFromHtml(internal);
    if (source.isEmpty() && !html.isEmpty())
        source = pastePrepareFromHtml(html);
    if (source.isEmpty())
        source = pastePrepareFromString(plain);
    if (source.isEmpty())
        return pasteOk;

    // 4. Start and fill mode.
    auto isVisibleRow = [this](int r) {
        // The bottom line is no table row but can be a paste target, so it counts as visible while
        // it is shown.
        return isTableRow(r) ? m_table->isRigaVisibile(r) : (r == tableRows() && isBottomLineShown());
    };
    int startRow = current.row();
    int startColumn = current.column();
    bool rowsOnce = true;
    bool cellsOnce = true;
    const int selLastRow = selection.m_maxRow;
    const int selLastColumn = selection.m_maxColumn;
    if (!selection.isEmpty()) {
        startRow = selection.m_minRow;
        // A selection of whole rows starts at the first visible column, wherever the current cell
        // is.
        startColumn = selection.isRowSelection() ? getNextVisibleColumnIndexInVista(-1) : selection.m_minColumn;
        // With a single selected cell both flags stay true, and the block is written once in full
        // from that cell.
        if (selection.topLeftIndex() != selection.bottomRightIndex()) {
            const int lastChecked = qMin(selLastRow, rowCount() - 1);
            int visibleRows = 0;
            for (int r = selection.m_minRow; r <= lastChecked; ++r) {
                if (!isVisibleRow(r))
                    continue;
                if (isRigaProtetta(r))
                    return protectedRow;
                ++visibleRows;
            }
            int visibleColumns = 0;
            for (int c = selection.m_minColumn; c <= qMin(selLastColumn, columnCount() - 1); ++c)
                if (colonnaAt(c).visibile)
                    ++visibleColumns;
            // A block at least as large as the selection is written once and may run past it; a
            // smaller one repeats to fill it. Two source rows over five visible selected rows are
            // written as 1, 2, 1, 2, 1. Rows and columns are decided separately, the width by the
            // first source row.
            rowsOnce = source.size() >= visibleRows;
            cellsOnce = source.first().size() >= visibleColumns;
        }
    }
    // An invalid current index has row and column -1, and the search for a first visible column
    // can fail too.
    if (startRow < 0 || startColumn < 0)
        return pasteOk;

    // 5. Whole columns.
    if (wholeColumns) {
        // Whole columns are never repeated. Within the same table they must start at the first
        // visible row, since a full set of rows set lower would run past the table's end.
        rowsOnce = true;
        if (sameModel && startRow > getNextVisibleRowIndexInVista(-1))
            return destinationBeyondLimits;
    }

    // 6. The target rows, before anything changes.
    for (int i = 0; i < source.size(); ++i) {
        const int target = startRow + i;
        if (isTableRow(target)) {
            if (isRigaProtetta(target))
                return protectedRow;
            continue;
        }
        // Past the table's end a row has to be appended, which a protected table refuses. The
        // later targets lie past the end as well, so one test is enough.
        if (m_table->IsTabProtetta())
            return protectedTable;
        break;
    }

    // 7. The write, with the table's notices held back.
    ZelCartella *doc = cartella();
    std::unique_ptr<ContenitoreUndo> step(new ContenitoreUndo(doc, AppText(AppText::UNDO_INCOLLA)));
    // The refusals all return above this line. A return added between here and
    // NotifyViewEndAllDataChange would leave the table's notices held back.
    m_table->NotifyViewBeginAllDataChange();
    // Read before the first write, so that the undo entries carry the state from before the paste
    // and not one set by its earlier rows.
    const bool wasModified = m_table->IsModified();
    const int lastVisibleColumn = getLastVisibleColumn();
    const ZelCartella *langDoc = cartella();
    bool anyWritten = false;
    int r = startRow;
    int stopColumn = startColumn;
    bool finished = false;
    while (!finished) {
        for (int s = 0; s < source.size(); ++s) {
            const QStringList &cells = source.at(s);
            if (insertRowsFlag || r >= tableRows()) {
                OperazioneUndo *op = step->AddUndo(UNDO_INSERT, m_table, r, 1);
                op->posizioneCursore.row = r;
                insertRows(r, 1);
            }
            // A copy of the row before its cells change, taken after a possible insert, so a new
            // row is saved as it was when inserted.
            const TipoRiga before = retrieveRiga(r);
            bool rowWritten = false;
            int c = startColumn;
            int k = 0;
            while (!cells.isEmpty()) {
                QString cellText = cells.at(k);
                cellText.replace(QLatin1Char('\n'), QLatin1Char(' '));
                // A cell that cannot be written still uses up its source text, so the following
                // texts stay in their columns.
                if (c <= lastVisibleColumn && isIndexEditable(index(r, c)) && (cellsOnce || c <= selLastColumn)) {
                    const TipoColonna &column = colonnaAt(c);
                    const QString stored = column.defCampo.ConvertiFromInputDati(
                        cellText, langDoc ? langDoc->LangCurrent() : nullptr);
                    // No undo per cell: the row is recorded once below, as part of the common
                    // step.
                    if (setCampoDati(r, c, stored, false))
                        rowWritten = true;
                }
                const int nextColumn = getNextVisibleColumnIndexInVista(c);
                // The search returns its own argument when no visible column follows; the extra
                // step then moves past the edge instead of writing the same column again.
                c = nextColumn != c ? nextColumn : c + 1;
                ++k;
                if (!cellsOnce && c > selLastColumn)
                    break;
                if (k == cells.size()) {
                    if (cellsOnce)
                        break;
                    // Starts the row's texts again: a and b over the selected columns 2 to 4 give
                    // a, b, a, and column 5 ends the row.
                    k = 0;
                }
            }
            stopColumn = c;
            if (rowWritten) {
                anyWritten = true;
                OperazioneUndo *op = step->AddUndo(UNDO_MODIFY, m_table, r, 0);
                op->SalvaRiga(before, quint64(r));
                op->unitModified = wasModified;
            }
            const int nextRow = getNextVisibleRowIndexInVista(r);
            r = nextRow != r ? nextRow : r + 1;
            // Tested after each row, so a repeated block can stop in the middle of a pass at the
            // selection's end.
            if (!rowsOnce && r > selLastRow) {
                finished = true;
                break;
            }
        }
        if (rowsOnce || r > selLastRow)
            finished = true;
    }

    // 8. The step, when anything was written.
    if (anyWritten) {
        // Both r and stopColumn stand one step past the pasted block, so stepping back gives its
        // last cell. When nothing was written, the caller's index stays untouched.
        const int prevRow = getPreviousVisibleRowIndexInVista(r);
        const int prevColumn = getPreviousVisibleColumnIndexInVista(stopColumn);
        written = index(prevRow, prevColumn);
        if (doc)
            doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
        afterCommand();
    }

    // 9. One refresh for the whole paste.
    m_table->NotifyViewEndAllDataChange();
    return pasteOk;
}

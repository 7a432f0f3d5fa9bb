/*
 * Writes tables as an XHTML page: head, headings, optional index, one block per table and the
 * closing tags. Add_Tabella registers each table in m_indice under an id from uniqueId, and
 * Add_IndiceTabelle later turns that list into links, so with an index the start of the page can
 * be composed only after the tables. Rows are gathered in a text buffer and flushed to the stream,
 * and the buffer must be emptied before markup is written to the stream directly. The column range
 * and the heading flag in m_param are shared by the methods that write a table.
 */
#include "base/converters/convertitabellatohtml.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/cstringconversione.h"
#include "system/languagedll.h"
#include "system/systemtext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <memory>

namespace {

// Double quotes are replaced for attributes only and apostrophes never, so an attribute filled
// with this text must stand in double quotes.
QString htmlEscape(const QString &text, bool attribute)
{
    QString r;
    r.reserve(text.size() + 16);
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    while (p != end) {
        const QChar c = *p;
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"':
            if (attribute)
                r += QLatin1String("&quot;");
            else
                r += c;
            break;
        default: {
            // Code points XML 1.0 forbids are left out.
            const int n = ConvertTabellaTo::XmlUnita(p, end);
            // The count is in UTF-16 units: 2 for a surrogate pair, which must be copied whole,
            // and 0 for a forbidden character such as U+0001.
            if (n)
                r.append(p, n);
            // Moves past the unit just handled, or past one forbidden character. The step must be
            // at least 1 or the loop would not end.
            p += n ? n : 1;
            // Continues the while loop, not the switch, and so skips the increment below, which
            // would drop a character.
            continue;
        }
        }
        ++p;
    }
    return r;
}

// As htmlEscape for element text, appended.
void htmlAppendText(QString &buf, const QString &text)
{
    // Unchanged text is not copied character by character: run marks where the part not yet copied
    // begins, and it is appended in one piece when a character has to be replaced or dropped. For
    // "a<b" that is "a", then "&lt;", then "b".
    const QChar *p = text.constData();
    const QChar *const end = p + text.size();
    const QChar *run = p;
    for (; p != end; ++p) {
        const ushort u = p->unicode();
        // The quick way for most letters: above '>' and below the surrogates there is nothing to
        // escape and nothing that XML forbids.
        if (u > '>' && u < 0xD800)
            continue;
        // What is left above '>' starts at 0xD800, so this branch sees surrogates, the characters
        // after them and the control characters below 0x20. Allowed ones, such as a tab, stay in
        // the run.
        if (u > '>' || u < 0x20) {
            const int n = ConvertTabellaTo::XmlUnita(p, end);
            // Steps over the first half of a pair; the loop itself steps over the second.
            if (n == 2)
                ++p;
            if (n)
                continue;
        } else if (u != '&' && u != '<' && u != '>') {
            continue;
        }
        // The text before the special character must go out first, or the order would change.
        buf.append(run, int(p - run));
        switch (u) {
        case '&': buf += QLatin1String("&amp;"); break;
        case '<': buf += QLatin1String("&lt;"); break;
        case '>': buf += QLatin1String("&gt;"); break;
        default: break; // not allowed in XML: left out
        }
        // The next run starts after the replaced or dropped character, so that the original is not
        // copied as well.
        run = p + 1;
    }
    // Copies what follows the last special character, which is the whole text when there was none.
    buf.append(run, int(end - run));
}

QString htmlHeading(const ConvertTo_Parametri &p, int n)
{
    return n == 1 ? p.csIntestazione1 : n == 2 ? p.csIntestazione2 : p.csIntestazione3;
}

// The anchor base of a table: XML name, then key and period when present.
QString htmlAnchorBase(const ZDTabDati *table)
{
    // For the name "Clienti", the key "K1" and the period "P2" the base is "Clienti_K1_P2". It
    // need not be unique or a valid id yet; uniqueId sees to both.
    QString base = table->GetNameXML();
    const QString key = table->GetAttribute(10);
    if (!key.isEmpty())
        base += QLatin1Char('_') + key;
    const QString period = table->GetAttribute(1);
    if (!period.isEmpty())
        base += QLatin1Char('_') + period;
    return base;
}

bool htmlNameChar(QChar c)
{
    // The characters kept inside an id. Not all of them may begin one, which uniqueId checks
    // separately.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')
        || c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining;
}

} // namespace

ConvertTabellaToHtml::ConvertTabellaToHtml(const ConvertTo_Parametri &options)
    : ConvertTabellaTo(options)
{
}

ConvertTabellaToHtml::~ConvertTabellaToHtml() = default;

QString ConvertTabellaToHtml::EscapeText(const QString &text)
{
    return htmlEscape(text, false);
}

QString ConvertTabellaToHtml::EscapeAttribute(const QString &text)
{
    return htmlEscape(text, true);
}

bool ConvertTabellaToHtml::Add_FileBegin(QTextStream &out, const ZelCartella *document)
{
    // The order is that of the page. With esportaComeDati the title block and the index are left
    // out, but the head and the main block remain, because Add_FileEnd closes them in every case.
    Add_FileHead(out, document);
    if (!m_param.esportaComeDati)
        Add_DocHeader(out);
    Add_MainContent_Begin(out);
    if (!m_param.esportaComeDati)
        Add_IndiceTabelle(out, document);
    return true;
}

bool ConvertTabellaToHtml::InizioDopoTabelle() const
{
    // The index is built from m_indice, which fills up as the tables are written. If the start
    // were composed first, the index would have no entries.
    return !m_param.esportaComeDati && m_param.conIndiceTabelle;
}

bool ConvertTabellaToHtml::Add_FileEnd(QTextStream &out)
{
    // Closes the main block before the footer, which stands beside it in the body, and closes the
    // body last.
    Add_MainContent_End(out);
    Add_DocFooter(out);
    Add_FileBottom(out);
    return true;
}

void ConvertTabellaToHtml::Add_FileHead(QTextStream &out, const ZelCartella *)
{
    out << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n";
    QString lang;
    // At most two lower-case letters are taken: an abbreviation "ITA" becomes "it".
    if (const LangModule *module = LanguageDll::GetInstance()->GetDefaultLanguage())
        lang = module->LanguageAbbreviation().toLower().left(2);
    // Only a language code may stand in the attribute.
    for (const QChar c : lang)
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            lang.clear();
    // Without a language the attribute is left out altogether instead of being written empty.
    if (lang.isEmpty())
        out << "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n";
    else
        out << "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"" << lang << "\">\n";
    out << "<head>\n";
    if (m_param.conCharsetUtf8)
        out << "<meta content=\"text/html; charset=UTF-8\" http-equiv=\"content-type\"/>\n";
    else
        out << "<meta content=\"text/html; \" http-equiv=\"content-type\"/>\n";
    // A title set in the options wins. Otherwise the first two headings are used, with the dash
    // only between two filled ones: "Conti" and "Annuale" give "Conti - Annuale", while "Annuale"
    // alone stays as it is.
    QString title = m_param.titolo;
    if (title.isEmpty()) {
        title = m_param.csIntestazione1;
        if (!m_param.csIntestazione1.isEmpty() && !m_param.csIntestazione2.isEmpty())
            title += QLatin1String(" - ");
        title += m_param.csIntestazione2;
    }
    out << "<title>" << EscapeText(title) << "</title>\n";
    // The result is not looked at, so a style sheet that cannot be read leaves the page without
    // its rules but does not stop the export.
    if (!m_param.esportaComeDati && m_param.useStyleSheet)
        Add_StyleSheet(out);
    out << "</head>\n<body>\n";
}

void ConvertTabellaToHtml::Add_DocHeader(QTextStream &out)
{
    // The anchor "gototop" is the target of the links that AddTabella_LinkToTop writes; the two
    // names must stay the same.
    out << "<div id=\"header\">\n<a id=\"gototop\"></a>\n<h1>\n";
    for (int n = 1; n <= 3; ++n) {
        const QString heading = htmlHeading(m_param, n);
        if (!heading.isEmpty())
            out << "<span class=\"heading" << n << "\">" << EscapeText(heading) << "</span>\n";
    }
    out << "</h1>\n</div>\n";
}

bool ConvertTabellaToHtml::Add_StyleSheet(QTextStream &out)
{
    // The built-in sheet takes precedence, so a file name in the options has no effect while this
    // option is set.
    if (m_param.useInternalStyleSheet) {
        CreateStyleSheetDefault(out);
        return true;
    }
    return LoadExternalStyleSheet(out);
}

void ConvertTabellaToHtml::CreateStyleSheetDefault(QTextStream &out)
{
    // The class names must match those written by GetClassStyle, ClassiCella and the table header.
    // The value type classes such as "STText" have no rule here and serve as hooks for an external
    // sheet. In print the links to the top are hidden.
    static const char *const lines[] = {
        "<style type=\"text/css\">", "@media screen, print{", "/* General Structure */",
        "body {", "font-size: small;", "font-family: arial, verdana, sans-serif;", "margin: 0 auto;", "padding: 1em;", "}",
        "h2, h3, h4, h5, h6 {", "border-bottom: 1px solid #ccc;", "margin: 1em 0 0.2em 0;", "}",
        ".top {", "margin: 10px 0 20px 0; /*top right bottom left*/", "}",
        ".heading1, .heading2, .heading3 {", "display:block;", "}",
        "thead {", "display:table-header-Group;", "}",
        "/* General Table Formatting */", "table {", "width: 100%;", "}",
        ".STable_caption {", "padding: 5px;", "text-align: left;", "font-size: 120%;", "font-weight: bold;", "}",
        ".STable {", "border: 2px solid black;", "border-collapse: collapse;", "color: black;", "}",
        ".SDefault", "{", "font-size: 10pt;", "vertical-align: top;", "}",
        ".SHeading", "{", "background:#808080;", "color:white;", "font-weight: bold;", "text-align: center;",
        "vertical-align: top;", "}",
        ".SBold", "{", "font-weight: bold;", "}",
        ".SItalic", "{", "font-style: italic;", "}",
        ".SNoWrap", "{", "overflow: hidden;", "}",
        ".Style80", "{", "font-size: 80%;", "}",
        ".Style100", "{", "font-size: 100%;", "}",
        ".Style120", "{", "font-size: 120%;", "}",
        ".Style140", "{", "font-size: 140%;", "}",
        ".SALeft", "{text-align: left;}", ".SARight", "{text-align: right;}", ".SACenter", "{text-align: center;}",
        ".SMinus", "{color: red;}",
        "}",
        "@media print{", "body {", "font-size: 10pt;", "font-family: serif, sans-serif, arial, verdana;", "}",
        ".top", "{display: none;}", ".t1_header", "{margin-top: 5%;}", "}",
        "</style>"};
    for (const char *line : lines)
        out << line << '\n';
}

bool ConvertTabellaToHtml::LoadExternalStyleSheet(QTextStream &out)
{
    const QString name = m_param.csFileNameStyleSheet;
    // No name means that no sheet is wanted, which counts as success.
    if (name.isEmpty())
        return true;
    if (m_param.embedStyleSheet) {
        // Only a style sheet is copied: a stored composition must not be able
        // to put any file the user can read into a page that gets shared.
        const QFileInfo info(name);
        QFile file(name);
        // The tests run from left to right, so the file is opened only after its kind, suffix and
        // size have passed. A file of exactly MaxStyleSheetBytes is still accepted.
        const bool usable = info.isFile() && info.suffix().compare(QLatin1String("css"), Qt::CaseInsensitive) == 0
            && info.size() <= MaxStyleSheetBytes && file.open(QIODevice::ReadOnly | QIODevice::Text);
        if (!usable) {
            if (ToolMgr::msgMgr) {
                ToolMgr::msgMgr->SetMsgDisplay(true);
                ToolMgr::msgMgr->Aggiungi(SystemMsg(SystemMsg::ERR_FILENONTROVATO), name, nullptr);
            }
            return false;
        }
        QTextStream in(&file);
        // Set explicitly because a text stream would otherwise read the file in the encoding of
        // the system.
        in.setCodec("UTF-8");
        QString line;
        while (in.readLineInto(&line))
            out << line << '\n';
        return true;
    }
    // No quotes are put around the address in the link below, so the returned text has to bring
    // its own.
    QString target = ConvFileName_Stylesheet(name);
    target.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    target.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out << "<link rel=\"stylesheet\" type=\"text/css\" href=" << target << "/>\n";
    return true;
}

void ConvertTabellaToHtml::Add_IndiceTabelle(QTextStream &out, const ZelCartella *document)
{
    if (!m_param.conIndiceTabelle)
        return;
    const AppText text(AppText::EXPORT_HTML_INDEX);
    // With a document at hand its own text resources supply the title, otherwise the program's
    // translation does.
    const QString title = document ? document->GetResString(text) : text.translate();
    out << "<h2>" << EscapeText(title) << "</h2>";
    // A list is opened only before its first item: XHTML has no empty lists.
    bool open = false;
    for (const IndexEntry &entry : qAsConst(m_indice)) {
        // An entry without an id is a group title. It closes the open list, since a heading cannot
        // stand directly inside one, and the next table opens a new list. A group, two tables and
        // another group give a heading, a list of two items and a heading.
        if (entry.id.isEmpty()) {
            if (open)
                out << "</ul>";
            open = false;
            out << "<h2>" << EscapeText(entry.title) << "</h2>\n";
            continue;
        }
        if (!open)
            out << "<ul>";
        open = true;
        // GetLink puts the text in as it is, so it is escaped here first.
        out << "<li>" << GetLink(EscapeText(entry.title), entry.id, QString()) << "</li>\n";
    }
    if (open)
        out << "</ul>\n";
    else
        out << '\n';
}

bool ConvertTabellaToHtml::Open_Gruppo_Tabelle(const QString &title)
{
    // The empty id is what marks the entry as a group title for Add_IndiceTabelle; entries of
    // tables have an id that is never empty.
    m_indice.append({title, QString()});
    return true;
}

QString ConvertTabellaToHtml::uniqueId(const QString &base)
{
    // Makes an id that is valid and not yet used on this page. Characters outside htmlNameChar
    // become underscores, and a text not starting with a letter gets a "T" in front, so "2x" turns
    // into "T2x".
    QString id = CStringConversione::ConvertiPerNomeCampo(base);
    for (QChar &c : id)
        if (!htmlNameChar(c))
            c = QLatin1Char('_');
    if (id.isEmpty() || !id.at(0).isLetter())
        id.prepend(QLatin1Char('T'));
    QString candidate = id;
    if (m_ids.contains(candidate)) {
        // Every number below the one kept for this base was taken when it
        // was last asked for, and still is: a page of many tables of one
        // name costs in proportion to them, not to their square.
        int &n = m_nextSuffix[id];
        // A base asked for the first time has 0 here, which is raised to 2: the first repeat of
        // "Clienti" is "Clienti_2", the next "Clienti_3".
        n = qMax(n, 2);
        // The loop is needed because a numbered name may already belong to a table really called
        // that. The counter moves on even past taken names.
        do
            candidate = id + QLatin1Char('_') + QString::number(n++);
        while (m_ids.contains(candidate));
    }
    // Every id handed out is recorded, the numbered ones too, so that a later table with such a
    // name gives way.
    m_ids.insert(candidate);
    return candidate;
}

QString ConvertTabellaToHtml::CreateEntryInIndiceTabella(const ZDTabDati *table)
{
    // The same id goes into the index and back to the caller for the table block; computing it
    // twice would give two different ids and a link to nowhere.
    const QString id = uniqueId(htmlAnchorBase(table));
    m_indice.append({table->GetHeader(), id});
    return id;
}

// Neither the text nor the address is escaped here, so callers pass text that is ready for the
// page. An anchor alone gives "#x", with the address "a.html" it gives "a.html#x", and with
// neither the plain text comes back without a link.
QString ConvertTabellaToHtml::GetLink(const QString &text, const QString &anchor, const QString &address)
{
    QString target = address.trimmed();
    const QString a = anchor.trimmed();
    if (!a.isEmpty())
        target += QLatin1Char('#') + a;
    if (target.isEmpty())
        return text;
    // Both values are filled in by one call, so a "%1" or "%2" inside the address or the text is
    // not taken for a placeholder.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target, text);
}

void ConvertTabellaToHtml::AddTabella_LinkToTop(QTextStream &out)
{
    out << "<div class=\"top\">" << GetLink(QStringLiteral("^"), QStringLiteral("gototop"), QString()) << "</div>";
}

QString ConvertTabellaToHtml::GetClassStyle(int stileNr)
{
    QString r;
    // A size of 80 in bold gives "Style80 SDefault SBold". In the built-in sheet the size classes
    // stand after SDefault and so override its font size, while its vertical alignment still
    // applies. The sizes 120 and 140 go without SDefault.
    switch (StileRiga::StileNrGetTipoStile(stileNr)) {
    case 80: r = QStringLiteral("Style80 SDefault"); break;
    case 100: r = QStringLiteral("Style100 SDefault"); break;
    case 120: r = QStringLiteral("Style120"); break;
    case 140: r = QStringLiteral("Style140"); break;
    default: r = QStringLiteral(" SDefault"); break;
    }
    if (StileRiga::IsStileNrBold(stileNr))
        r += QLatin1String(" SBold");
    if (StileRiga::IsStileNrItalic(stileNr))
        r += QLatin1String(" SItalic");
    return r;
}

void ConvertTabellaToHtml::Add_MainContent_Begin(QTextStream &out)
{
    out << "<div id=\"mainContent\">\n";
}

void ConvertTabellaToHtml::Add_MainContent_End(QTextStream &out)
{
    out << "<!-- end mainContent -->\n</div>\n";
}

void ConvertTabellaToHtml::Add_DocFooter(QTextStream &out)
{
    out << "<div id=\"footer\">\n</div>\n";
}

void ConvertTabellaToHtml::Add_FileBottom(QTextStream &out)
{
    out << "</body></html>";
}

void ConvertTabellaToHtml::Add_Tabella_Footer(QTextStream &out)
{
    // Closes the table and the block around it, both opened by Add_Tabella_Header. The table body
    // must already be closed.
    out << "</table>\n</div>\n";
}

void ConvertTabellaToHtml::Add_Tabella_Header(QTextStream &out, const ZDTabDati *table, ColonnaList &columns,
                                              const QString &id)
{
    // Opens a block and a table that Add_Tabella_Footer closes. Add_Tabella calls it once for the
    // table and again after each page break, with a new id each time, because the id is used for
    // the block and, with "Table_" in front, for the table.
    if (!table)
        return;
    if (!m_param.esportaComeDati && m_param.conIndiceTabelle)
        AddTabella_LinkToTop(out);
    out << "<div id=\"" << EscapeAttribute(id) << "\">\n\n";
    // The flag is set in the options of the converter and never cleared here, so it also holds for
    // the tables that follow.
    if (!m_param.esportaComeDati
        && !(m_param.csIntestazione1.isEmpty() && m_param.csIntestazione2.isEmpty() && m_param.csIntestazione3.isEmpty()))
        m_param.intestazioniScritte = true;
    out << '\n';
    const QString header = table->GetHeader();
    if (m_param.intestazioniScritte && !m_param.esportaComeDati) {
        out << "<p class=\"STable_caption\">\n";
        for (int n = 1; n <= 3; ++n) {
            const QString heading = htmlHeading(m_param, n);
            if (!heading.isEmpty())
                out << "<span class=\"heading" << n << "\">" << EscapeText(heading) << "</span>\n";
        }
        if (!header.isEmpty())
            out << "<span class=\"h_tableheader\">" << EscapeText(header) << "</span>\n";
        out << "</p>\n";
    }
    // The filled headings are joined with single blanks and the table header follows: "Conti", an
    // empty second heading, "Annuale" and the table "Clienti" give "Conti Annuale Clienti".
    QString summary = m_param.csIntestazione1;
    for (const QString &h : {m_param.csIntestazione2, m_param.csIntestazione3}) {
        if (h.isEmpty())
            continue;
        if (!summary.isEmpty())
            summary += QLatin1Char(' ');
        summary += h;
    }
    summary += QLatin1Char(' ') + header;
    out << "<table id=\"Table_" << EscapeAttribute(id) << "\" summary=\"" << EscapeAttribute(summary)
        << "\" class=\"STable\"";
    if (m_param.conTableBorder)
        out << " border=\"1\"";
    out << ">\n";
    Add_Tabella_Header_COLGROUP(out, columns);
    if (m_param.conTitoliColonne)
        Add_Tabella_Header_TH(out, columns);
}

void ConvertTabellaToHtml::Add_Tabella_Header_COLGROUP(QTextStream &out, ColonnaList &columns)
{
    // Must run before the loop, which reads the percentage widths. It works on the caller's list,
    // which is why the list is not const here.
    columns.SetLargPercenutaleColonne();
    out << "<colgroup>\n";
    // The range is inclusive and is cut to the columns that exist. The header cells and the rows
    // apply the same limits, or the columns would not line up.
    for (qint64 c = qMax<qint64>(0, m_param.primaColonna); c < columns.count() && c <= m_param.ultimaColonna; ++c) {
        const TipoColonna &col = columns.at(int(c));
        QString name = col.nomeCampoXML;
        if (!col.suPiuRighe)
            name += QLatin1String(" SNoWrap");
        out << "<col class=\"" << EscapeAttribute(name) << "\" width=\"" << qint64(col.largPercentuale) << "%\"/>\n";
    }
    out << "</colgroup>\n";
}

void ConvertTabellaToHtml::Add_Tabella_Header_TH(QTextStream &out, const ColonnaList &columns)
{
    const qint64 first = qMax<qint64>(0, m_param.primaColonna);
    const qint64 last = qMin<qint64>(columns.count() - 1, m_param.ultimaColonna);
    // A header row needs at least one cell.
    if (last < first)
        return;
    out << "<thead>\n<tr class=\"SHeading\">";
    for (qint64 c = first; c <= last; ++c) {
        const TipoColonna &col = columns.at(int(c));
        // The first heading and attribute 101 share a line with nothing between them; the second
        // heading goes on a line of its own.
        out << "<th scope=\"col\" class=\"" << EscapeAttribute(col.nomeCampoXML) << "\">"
            << EscapeText(col.intestazione1) << EscapeText(col.GetAttribute(101));
        if (!col.intestazione2.isEmpty())
            out << "<br/>" << EscapeText(col.intestazione2);
        out << "</th>\n";
    }
    out << "</tr>\n</thead>\n";
}

// The classes of a filled cell of the column: its XML name, its style, its
// value type and its alignment (a negative number adds " SMinus", a text
// on one line " SNoWrap").
QString ConvertTabellaToHtml::ClassiCella(const TipoColonna &column)
{
    // The positions are the values of tipoValore and allineamento, so the order of the entries
    // must not change. A value outside the table adds no class; the extra blanks that remain mean
    // nothing in a class attribute.
    static const char *const types[] = {"STText", "STNumeric", "STAmount", "STDate", "STTime", "STBool"};
    static const char *const aligns[] = {"SALeft", "SARight", "SACenter"};
    const qint32 type = column.defCampo.tipoValore;
    QString classes = column.nomeCampoXML;
    classes += QLatin1String("  ");
    // A column without a style number gets no style class at all, not even SDefault, and so takes
    // its look from the row.
    if (column.stileNr > 0)
        classes += GetClassStyle(column.stileNr);
    classes += QLatin1Char(' ');
    if (type >= 0 && type <= 5)
        classes += QLatin1String(types[type]);
    classes += QLatin1Char(' ');
    if (column.allineamento >= 0 && column.allineamento <= 2)
        classes += QLatin1String(aligns[column.allineamento]);
    return classes;
}

void ConvertTabellaToHtml::Add_Tabella_TestoCella(const TipoRiga &row, const TipoColonna &column, QTextStream &out)
{
    QString value;
    row.CampoDatiGet(column.nrCampoDati, value);
    // The cell is filled with a no-break space, written as a number so that it needs no named
    // entity.
    if (value.isEmpty()) {
        out << "<td class=\"" << EscapeAttribute(column.nomeCampoXML) << "\">&#160;</td>\n";
        return;
    }
    // Add_Tabella builds the same cell markup from texts prepared for each column, so a change to
    // the form of a cell has to be made in both places.
    const QString text = column.defCampo.ConvertiPerOutput(value, column.formato, m_param.lingua);
    const qint32 type = column.defCampo.tipoValore;
    QString classes = ClassiCella(column);
    // The test looks at the formatted text, not at the value: a format that shows a negative
    // number in brackets gets no SMinus.
    if ((type == TVC_Numero || type == TVC_Importo) && text.startsWith(QLatin1Char('-')))
        classes += QLatin1String(" SMinus");
    if (type == TVC_Testo && !column.suPiuRighe)
        classes += QLatin1String(" SNoWrap");
    out << "<td> <div class=\"" << EscapeAttribute(classes) << "\">" << EscapeText(text) << "</div></td>\n";
}

bool ConvertTabellaToHtml::Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista)
{
    // A missing table is passed over and does not fail the export.
    if (!table)
        return true;
    // Registers the table before anything is written, so the index follows the order in which the
    // tables are added.
    const QString id = CreateEntryInIndiceTabella(table);
    ColonnaList columns = table->GetVisteList().ColonnaListGet(nrVista);
    // Hidden columns go before the counts and limits below are taken, so column numbers from here
    // on refer to the shortened list.
    if (m_param.soloColonneVisibili || m_param.selezioneColonne)
        columns.TogliColonneNonVisibili();
    const RigaList *rows = table->GetRigaList();
    // Has to come before the range is read, and the counts it gets are those of the list as it
    // will be written.
    TuttoSenzaSelezione(rows->count(), columns.count());
    const qint64 firstCol = qMax<qint64>(0, m_param.primaColonna);
    const qint64 lastCol = qMin<qint64>(columns.count() - 1, m_param.ultimaColonna);

    Add_Tabella_Header(out, table, columns, id);
    out << "<tbody>\n";
    // Exists only if the program has a wait tool, and ends with this method. The number of steps
    // is kept at 1 or more even for a table without rows.
    std::unique_ptr<WaitToolAccess> progress;
    if (ToolMgr::waitTool)
        progress.reset(new WaitToolAccess(
            QCoreApplication::translate("ConvertTabellaToHtml", "Preparing data: please wait"),
            qMax<qint64>(1, m_param.ultimaRiga - m_param.primaRiga)));
    // What every cell of a column starts with, worked out once: the empty
    // cell whole, and the start of a filled one, with and without the class
    // of a negative number.
    struct HtmlColonna
    {
        QString vuota, inizio, inizioMeno;
        bool numero;
    };
    QVector<HtmlColonna> cols;
    for (qint64 c = firstCol; c <= lastCol; ++c) {
        const TipoColonna &column = columns.at(int(c));
        const qint32 type = column.defCampo.tipoValore;
        QString classes = ClassiCella(column);
        HtmlColonna h;
        // Only these two types can get the class for negative numbers; for the others the check on
        // the minus sign is skipped.
        h.numero = type == TVC_Numero || type == TVC_Importo;
        h.vuota = QLatin1String("<td class=\"") + EscapeAttribute(column.nomeCampoXML) + QLatin1String("\">&#160;</td>\n");
        // Built before SNoWrap is added below. Nothing is lost, since that class is for text
        // columns and this start is used for numbers.
        h.inizioMeno = QLatin1String("<td> <div class=\"") + EscapeAttribute(classes + QLatin1String(" SMinus"))
            + QLatin1String("\">");
        if (type == TVC_Testo && !column.suPiuRighe)
            classes += QLatin1String(" SNoWrap");
        h.inizio = QLatin1String("<td> <div class=\"") + EscapeAttribute(classes) + QLatin1String("\">");
        cols.append(h);
    }
    QString own;
    // A pointer, because the buffer is asked for again after a page break and may then be another
    // one.
    QString *buf = &TestoRighe(out, own);
    int startSize = buf->size();
    const qint64 firstRow = qMax<qint64>(0, m_param.primaRiga);
    const qint64 lastRow = qMin<qint64>(rows->count() - 1, m_param.ultimaRiga);
    int lastStile = -1;
    QString lastTr;
    QString value;
    QString text;
    bool sectionSeen = false;
    qint64 rowsInPart = 0;
    for (qint64 p = firstRow; p <= lastRow; ++p) {
        // A cancel request does not stop a page export: the table is written whole.
        if (progress)
            (*progress)->Step();
        const TipoRiga &row = rows->at(p);
        if (m_param.conSaltoPagina) {
            bool pageBreak = row.nuovaPagina;
            // The first section stays with the rows before it and each later one asks for a break:
            // section rows at 0, 10 and 20 give breaks before 10 and 20.
            if (row.CampoDatiGet(3) == QLatin1String("SECTION_HEADER")) {
                pageBreak = pageBreak || sectionSeen;
                sectionSeen = true;
            }
            // A break before any row of the current part would leave an
            // empty table, which XHTML does not allow.
            if (pageBreak && rowsInPart > 0) {
                // The closing tags go to the stream directly, so the buffered rows must be out
                // first or they would land behind the end of their table.
                FlushRighe(out, *buf, true);
                out << "</tbody>\n";
                Add_Tabella_Footer(out);
                out << "<hr/>";
                // Each part is a complete table with its own header and a fresh id, for instance
                // "Clienti_2". It gets no entry in the index, whose link leads to the first part.
                Add_Tabella_Header(out, table, columns, uniqueId(htmlAnchorBase(table)));
                out << "<tbody>\n";
                rowsInPart = 0;
                // The stream was written to directly since the last request, so the buffer is
                // fetched anew before more rows are added.
                buf = &TestoRighe(out, own);
            }
        }
        // Rows next to each other often share a style, so the opening tag is built again only when
        // the style changes.
        if (row.stile != lastStile) {
            lastStile = row.stile;
            lastTr = QLatin1String("<tr class=\"") + GetClassStyle(row.stile) + QLatin1String("\">\n");
        }
        *buf += lastTr;
        // With no column in the range the loop below writes nothing, and a row needs at least one
        // cell.
        if (lastCol < firstCol)
            *buf += QLatin1String("<td>&#160;</td>\n");
        for (int i = 0; i < cols.size(); ++i) {
            const HtmlColonna &h = cols.at(i);
            // cols starts at the first exported column while columns starts at 0: with firstCol 2,
            // entry 0 of cols belongs to column 2.
            const TipoColonna &column = columns.at(int(firstCol) + i);
            row.CampoDatiGet(column.nrCampoDati, value);
            if (value.isEmpty()) {
                *buf += h.vuota;
                continue;
            }
            text = column.defCampo.ConvertiPerOutput(value, column.formato, m_param.lingua);
            *buf += h.numero && text.startsWith(QLatin1Char('-')) ? h.inizioMeno : h.inizio;
            // Escapes straight into the buffer, which saves a temporary string for every cell.
            htmlAppendText(*buf, text);
            *buf += QLatin1String("</div></td>\n");
        }
        *buf += QLatin1String("</tr>\n");
        ++rowsInPart;
        // After 32 rows the text gathered so far gives a measure for the rest. With 100 rows from
        // row 0 this happens at p = 31, with 68 rows still to come.
        if (p - firstRow == 31)
            PrevediRighe(out, *buf, startSize, 32, lastRow - p);
        FlushRighe(out, *buf);
    }
    // Empties the buffer whatever its size, since everything after this goes to the stream
    // directly.
    FlushRighe(out, *buf, true);
    // XHTML needs a row in every table body.
    if (rowsInPart == 0) {
        out << "<tr>";
        if (lastCol < firstCol)
            out << "<td>&#160;</td>";
        for (qint64 c = firstCol; c <= lastCol; ++c)
            out << "<td>&#160;</td>";
        out << "</tr>\n";
    }
    out << "</tbody>\n";
    Add_Tabella_Footer(out);
    return true;
}

/*
 * Turns tables into the SpreadsheetML text of one workbook. Add_Tabella handles one table: it sets
 * m_tabella, collects names in m_nomi, then writes the column list, the header rows and the data
 * rows. Add_FileBegin writes the properties, the styles and last the collected names, so when
 * names are wanted it has to run after the tables although its text stands before theirs. Header,
 * rows and names share one grid, with data from row 12 and column 6, and lastRow gives rows and
 * names the same end. A cancelled step sets m_annullato, which makes a later Add_FileBegin fail.
 */
#include "base/converters/convtoexcel.h"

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
#include "system/cdate.h"
#include "system/cprogrversion.h"
#include "system/csystem.h"
#include "system/cstringconversione.h"
#include "system/cstringw.h"
#include "system/languagedll.h"

#include <QCoreApplication>
#include <QTextStream>
#include <memory>

namespace {

const char *const excelContext = "ConvToExcel";

// With a language module the text comes from that module, without one from the translation the
// application has installed. Both look it up under excelContext, the context the QT_TRANSLATE_NOOP
// marks below use, so the two must stay equal.
QString excelTranslated(const char *source, const LangModule *lang)
{
    return lang ? lang->translate(excelContext, source, nullptr) : QCoreApplication::translate(excelContext, source);
}

// Gives a null pointer when the program has no wait tool; excelAdvance takes that as "go on", so
// callers need no test of their own. The maximum is raised to at least 1 because an empty table or
// name list asks for 0 steps.
std::unique_ptr<WaitToolAccess> excelProgress(qint64 maximum)
{
    std::unique_ptr<WaitToolAccess> step;
    if (ToolMgr::waitTool)
        step.reset(new WaitToolAccess(QCoreApplication::translate(excelContext, "Preparing data: please wait"),
                                      qMax<qint64>(1, maximum)));
    return step;
}

// False when the user asked to cancel.
bool excelAdvance(const std::unique_ptr<WaitToolAccess> &step)
{
    return !step || (*step)->Step();
}

// Decides in Add_Row_Header whether rows 7 to 9 are shown. The three attributes are the ones those
// rows print for a column: 101 in row 7, 103 in row 8 and 104 in row 9.
bool excelHasPeriod(const TipoColonna &c)
{
    return !c.GetAttribute(101).isEmpty() || !c.GetAttribute(103).isEmpty() || !c.GetAttribute(104).isEmpty();
}

// A whole number times 0.3 with two decimals: the product has at most one
// decimal, so no rounding is needed.
QString excelWidth(qint64 largUnit)
{
    // Works in whole hundredths, so no floating point or locale takes part. A width of 25 gives
    // 750 and the text 7.50. The sign is written apart from the digits: -1 gives -30, and -30 /
    // 100 is 0, which would lose the minus of -0.30.
    const qint64 hundredths = largUnit * 30;
    const qint64 a = hundredths < 0 ? -hundredths : hundredths;
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

// A number cell of the leading columns, as Add_Cella writes it.
void excelCellaNumero(QString &buf, qint64 column, qint64 value)
{
    buf += QLatin1String("<Cell ss:Index=\"");
    ConvertTabellaTo::AppendNumero(buf, column);
    buf += QLatin1String("\"><Data ss:Type=\"Number\">");
    ConvertTabellaTo::AppendNumero(buf, value);
    buf += QLatin1String("</Data>\n</Cell>\n");
}

// writeEmpty is true where the attribute must stand even with an empty value, such as ss:Index or
// ss:Name. Optional ones such as ss:StyleID leave it false, and callers pass an empty string when
// the attribute does not apply.
void excelAttr(QTextStream &out, const char *name, const QString &value, bool writeEmpty = false)
{
    ConvToXml::AppendAttribute(out, QLatin1String(name), value, writeEmpty);
}

} // namespace

ConvToExcel::ConvToExcel(const ConvertTo_Parametri &options)
    : ConvToXml(options)
{
}

ConvToExcel::~ConvToExcel() = default;

QString ConvToExcel::ConvertiPerNomeCampo(const QString &name) const
{
    QString r = name;
    // These replacements must come before the general conversion, so that the sign after the
    // underscore is still there to be told apart: A_.B is handed on as A_CC1_B and A_,B as
    // A_CC2_B, two different texts.
    r.replace(QLatin1String("_."), QLatin1String("_CC1_"));
    r.replace(QLatin1String("_,"), QLatin1String("_CC2_"));
    r.replace(QLatin1String("_;"), QLatin1String("_CC3_"));
    return CStringConversione::ConvertiPerNomeCampo(r, false);
}

bool ConvToExcel::Add_FileBegin(QTextStream &out, const ZelCartella *document)
{
    // Tested before the first character is written: once a table or the name list was cancelled,
    // the names are incomplete and no beginning is produced for them.
    if (m_annullato)
        return false;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<?mso-application progid=\"Excel.Sheet\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" \n"
           "xmlns:o=\"urn:schemas-microsoft-com:office:office\" \n"
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" \n"
           "xmlns:dt=\"uuid:C2F41010-65B3-11d1-A29F-00AA00C14882\" \n"
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" \n"
           "xmlns:html=\"http://www.W3.ORG/TR/REC-html40\">\n";
    if (m_param.includiFileInfo)
        Add_FileInfo(out, document);
    if (m_param.includiStyleList)
        Add_StyleList(out, document);
    // The result is that of the name list, the one step of the beginning that the user can cancel.
    // The names must be complete by now; a name added later would not be written.
    return Add_NamedRange(out);
}

// The names are collected by Add_Tabella but written by Add_FileBegin, so with either kind of name
// the beginning can only be made once the tables are done. The condition has to match the one at
// the start of Add_NamedRange.
bool ConvToExcel::InizioDopoTabelle() const
{
    return m_param.creaNomiCelle || m_param.creaNomiTabelle;
}

bool ConvToExcel::Add_FileEnd(QTextStream &out)
{
    out << "</Workbook>";
    return true;
}

void ConvToExcel::Add_FileInfo(QTextStream &out, const ZelCartella *)
{
    out << "<DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">\n<Author></Author>\n"
           "<Created></Created>\n<Company></Company>\n<Version></Version>\n</DocumentProperties>\n"
           "<CustomDocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">\n";
    out << "<ProgramVersion dt:dt=\"string\">"
        << XmlText(CProgrVersion::GetCurrentVersionString()) << "</ProgramVersion>\n";
    // These numbers tell a reader of the workbook where each kind of header row stands. They must
    // agree with the row switch in Add_Row_Header, and RowDataBegin with the 12 that Add_Row_All
    // and CreateNamedRange add to a row position.
    static const struct { const char *key; int value; } rows[] = {
        {"RowFieldName", 5}, {"RowFieldNameXml", 6}, {"RowFieldHeader1", 3}, {"RowFieldHeader2", 4},
        {"RowFieldDescription", 2}, {"RowPeriodId", 7}, {"RowPeriodBegin", 8}, {"RowPeriodEnd", 9},
        {"RowPeriodFrequence", 10}, {"RowFieldDataType", 11}, {"RowDataBegin", 12}};
    for (const auto &r : rows)
        out << '<' << r.key << " dt:dt=\"float\">" << r.value << "</" << r.key << ">\n";
    // Column 6 is the first table column, after the five leading ones; the same 6 is added to the
    // column index wherever cells, columns and names are placed.
    out << "<ColumnDataBegin dt:dt=\"float\">6</ColumnDataBegin><ColumnTableInfo dt:dt=\"float\">1</ColumnTableInfo>\n";
    out << "<UseNameXml dt:dt=\"boolean\">" << (m_param.usaNomiXML ? 1 : 0) << "</UseNameXml>\n";
    out << "</CustomDocumentProperties>\n";
}

void ConvToExcel::Add_StyleList(QTextStream &out, const ZelCartella *)
{
    out << "<Styles>\n";
    // Five sizes with four combinations of the two flags make 20 calls. Data rows name their style
    // through StileGetTipoStile as well, so the id in a row and the id defined here come from the
    // same function.
    for (const int size : {0, 80, 100, 120, 140}) {
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, false, false));
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, true, false));
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, false, true));
        Add_StyleList_Style(out, StileRiga::StileNrCreate(size, true, true));
    }
    static const char borders[] =
        "<Borders><Border ss:Position=\"Bottom\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\" ss:Color=\"#FFFFFF\" />"
        "<Border ss:Position=\"Left\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\" ss:Color=\"#FFFFFF\" />"
        "<Border ss:Position=\"Right\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\" ss:Color=\"#FFFFFF\" /></Borders>\n";
    static const char headerEnd[] =
        "<Font ss:Size=\"10\" ss:Italic=\"1\" /><Interior ss:Color=\"#CCCCCC\" ss:Pattern=\"Solid\" /></Style>\n";
    // The ids in this block are fixed text used elsewhere: sAmount and sDate by Add_ColonnaList,
    // sHeader and sHeaderDate by Add_Row_Header. Renaming one here without its users leaves cells
    // pointing to a style that is not defined.
    out << "<Style ss:ID=\"Default\" ss:Name=\"Normal\"><Alignment ss:Vertical=\"Bottom\" />"
           "<Borders /> <Interior /> <NumberFormat /><Protection /><Font ss:Size=\"10\" /></Style>\n"
           "<Style ss:ID=\"sAmount\"><NumberFormat ss:Format=\"Standard\" /></Style>\n"
           "<Style ss:ID=\"sDate\"><NumberFormat ss:Format=\"Short Date\" /></Style>\n"
           "<Style ss:ID=\"sNumber\"><NumberFormat ss:Format=\"0.00000\" /></Style>\n"
           "<Style ss:ID=\"sHeader\"><Alignment ss:Vertical=\"Bottom\" ss:WrapText=\"1\" />\n"
        << borders << headerEnd
        << "<Style ss:ID=\"sHeaderDate\"><NumberFormat ss:Format=\"Short Date\" />"
           "<Alignment ss:Vertical=\"Bottom\" ss:WrapText=\"1\" />\n"
        << borders << headerEnd << "</Styles>\n";
}

// Returns false and writes nothing for a style number without an id, since a style element without
// one could not be referred to. Bold and italic are written only when set.
bool ConvToExcel::Add_StyleList_Style(QTextStream &out, int stileNr)
{
    const QString id = StileRiga::StileGetTipoStile(stileNr);
    if (id.isEmpty())
        return false;
    out << "<Style ";
    excelAttr(out, "ss:ID", id, true);
    out << "><Font ";
    excelAttr(out, "ss:Size", QString::number(StileRiga::StileGetPointSize(stileNr)), true);
    if (StileRiga::IsStileNrBold(stileNr))
        excelAttr(out, "ss:Bold", QStringLiteral("1"));
    if (StileRiga::IsStileNrItalic(stileNr))
        excelAttr(out, "ss:Italic", QStringLiteral("1"));
    out << " /></Style>\n";
    return true;
}

bool ConvToExcel::Add_NamedRange(QTextStream &out)
{
    // Without names no Names element is written at all, and the beginning still counts as
    // successful.
    if (!m_param.creaNomiCelle && !m_param.creaNomiTabelle)
        return true;
    auto step = excelProgress(m_nomi.size());
    out << "<Names>\n";
    // addName only notes that the limit was reached; the message is given here, once for the list,
    // instead of once for each name that found no room.
    if (m_limiteNomi && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::CONVTOEXCEL_RAGGIUNTOLIMITENAMEDRANGE), static_cast<ZelCartella *>(nullptr));
    }
    // The list holds distinct names only (see addName).
    for (const auto &name : qAsConst(m_nomi)) {
        if (!excelAdvance(step)) {
            // Remembered in the object as well as returned, so that a second attempt at the
            // beginning fails at once.
            m_annullato = true;
            return false;
        }
        out << "<NamedRange ";
        excelAttr(out, "ss:Name", name.first, true);
        excelAttr(out, "ss:RefersTo", name.second, true);
        out << "/>\n";
    }
    out << "</Names>\n";
    return true;
}

// The duplicate test comes before the limit test: a name that is already held does not raise the
// limit flag even when the list is full, because nothing is lost by passing over it. The set
// answers the lookup quickly, while the vector keeps the order in which names are written.
void ConvToExcel::addName(const QString &name, const QString &reference)
{
    if (m_nomiUsati.contains(name))
        return;
    if (m_nomi.size() >= MaxNomi) {
        m_limiteNomi = true;
        return;
    }
    m_nomiUsati.insert(name);
    m_nomi.append(qMakePair(name, reference));
}

// Builds an absolute reference in row and column numbers counted from 1, for example
// 'Conti'!R1C2:R20C9. The sheet name is taken from m_tabella and not from the table argument, so
// Add_Tabella must have set it first.
void ConvToExcel::CreateNamedRange_AddRangeZona(const ZDTabDati *, qint64 row, qint64 col, qint64 row2,
                                                 qint64 col2, const QString &name)
{
    addName(name, QStringLiteral("'%1'!R%2C%3:R%4C%5").arg(m_tabella).arg(row).arg(col).arg(row2).arg(col2));
}

void ConvToExcel::CreateNamedRange_AddRangeCella(const ZDTabDati *, qint64 row, qint64 col, const QString &name)
{
    addName(name, QStringLiteral("'%1'!R%2C%3").arg(m_tabella).arg(row).arg(col));
}

// Gives an inclusive position in the table. From row 0 of a table with 100,000 rows and no lower
// ultimaRiga it gives 65,524, which lands on sheet row 65,524 + 12 = 65,536, the last one. An
// empty table gives -1, so the loops over first to last do not run.
qint64 ConvToExcel::lastRow(const ZDTabDati *table) const
{
    const qint64 first = qMax<qint64>(0, m_param.primaRiga);
    return qMin(qMin<qint64>(m_param.ultimaRiga, table->GetRigaList()->count() - 1), first + MaxDatiRighe - 1);
}

// Returns false only when the user cancels. The columns are those of view 0, as in the methods
// that write the sheet, so that index i means the same column in a name and in a cell.
bool ConvToExcel::CreateNamedRange(ZDTabDati *table, qint32 nrVista)
{
    if (!table)
        return true;
    const ColonnaList columns = GetColonnaList(table, 0);
    Q_UNUSED(nrVista)
    const QChar sep = CSystem::GetFieldSeparator();
    const RigaList *rows = table->GetRigaList();
    if (m_param.creaNomiTabelle)
        CreateNamedRange_AddRangeZona(table, 1, 2, rows->count() + 12, columns.count() + 6,
                                      QStringLiteral("DB") + sep + m_tabella);
    if (!m_param.creaNomiCelle || m_param.senzaDefinizioni)
        return true;
    // Names built on the XML field names take their header words from the source code language, so
    // they do not change with the language of the user; otherwise the words follow the application
    // language.
    const LangModule *lang = m_param.usaNomiXML ? LanguageDll::GetInstance()->GetSourceCodeLanguage() : nullptr;
    QVector<QString> names(columns.count());
    for (int i = 0; i < columns.count(); ++i) {
        names[i] = GetNomeCampo(columns.at(i), m_param.usaNomiXML);
        // Header rows 2 to 10 get a name in each column, made of table, field and row word. Rows 1
        // and 11 have no word in GetHeaderRow and are therefore outside the loop.
        for (int r = 2; r <= 10; ++r)
            CreateNamedRange_AddRangeCella(table, r, 6 + i, m_tabella + sep + names.at(i) + sep + GetHeaderRow(r, lang));
    }
    const qint64 first = qMax<qint64>(0, m_param.primaRiga);
    const qint64 last = lastRow(table);
    auto step = excelProgress(last - first + 1);
    for (qint64 p = first; p <= last; ++p) {
        if (!excelAdvance(step))
            return false;
        // Field 1 of the row is the key of its cell names. A row whose key is empty after
        // conversion gets no names. The table is not part of these names, so when a later row or
        // table has the same key and field, addName keeps the first cell.
        const QString key = ConvertiPerNomeCampo(rows->at(p).CampoDatiGet(1));
        if (key.isEmpty())
            continue;
        for (int i = 0; i < columns.count(); ++i)
            CreateNamedRange_AddRangeCella(table, p - first + 12, 6 + i, key + sep + names.at(i));
    }
    return true;
}

bool ConvToExcel::Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista)
{
    if (!table)
        return true;
    // The order matters from here on: m_tabella must hold the full name before the index and the
    // names are made from it, and the names are made before any text of the sheet, so that a
    // cancel at that stage leaves no half-written worksheet.
    TuttoSenzaSelezione(table->GetRigaList()->count());
    m_tabella = GetNomeTabellaCompleto(table, m_param.usaNomiXML);
    table->Index_SetAll(m_tabella);
    bool ok = CreateNamedRange(table, nrVista);
    if (ok) {
        out << "<Worksheet ";
        if (m_param.proteggiTabelle)
            excelAttr(out, "ss:Protected", QStringLiteral("1"));
        excelAttr(out, "ss:Name", m_tabella, true);
        out << ">\n<Table>\n\n";
        Add_ColonnaAndViewList(out, table, 0);
        Add_Row_Header(out, table, 0);
        // When the user cancels in the rows, the elements are still closed below and the failure
        // is reported after that.
        ok = Add_Row_All(out, table, 0);
        out << "</Table>\n\n";
        Add_Tabella_WorksheetOptions(out, table);
        out << "</Worksheet>\n\n";
    }
    // Undoes Index_SetAll on success and on cancel alike; a return placed before this line would
    // leave the index set on the table.
    table->Index_RemoveAll();
    if (!ok) {
        m_annullato = true;
        return false;
    }
    const qint64 first = qMax<qint64>(0, m_param.primaRiga);
    // Compares the rows asked for with the rows that fit. With 70,000 rows from position 0, wanted
    // is 70,000 and written is 65,525, so the message speaks of 4,475 rows. Nothing is said when
    // the range ends early because primaRiga or ultimaRiga ask for it.
    const qint64 wanted = qMin<qint64>(m_param.ultimaRiga, table->GetRigaList()->count() - 1) - first + 1;
    const qint64 written = lastRow(table) - first + 1;
    if (wanted > written && ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(
            QCoreApplication::translate(excelContext, "Excel export: %1 rows of the table do not fit in a worksheet and are left out")
                .arg(wanted - written),
            table, -1, 0);
    return true;
}

bool ConvToExcel::Add_ColonnaAndViewList(QTextStream &out, ZDTabDati *table, qint32)
{
    if (!m_param.includiFieldList || !table)
        return true;
    return Add_ColonnaList(out, GetColonnaList(table, 0), false, false);
}

bool ConvToExcel::Add_ColonnaList(QTextStream &out, const ColonnaList &columns, bool, bool)
{
    // With fewer than two columns nothing is written. Add_Tabella ignores this result, so the
    // sheet then simply has no column definitions.
    if (columns.count() < 2)
        return false;
    for (int n = 1; n <= 5; ++n)
        out << "<Column ss:Index=\"" << n << "\" ss:Hidden=\"1\"/>";
    out << '\n';
    for (int i = 0; i < columns.count(); ++i) {
        const TipoColonna &c = columns.at(i);
        out << "<Column";
        excelAttr(out, "ss:Index", QString::number(6 + i), true);
        // Fields 1 and 2 are hidden whatever their settings are; for other columns attribute 200
        // is passed on as the value.
        excelAttr(out, "ss:Hidden", c.nrCampoDati == 1 || c.nrCampoDati == 2 ? QStringLiteral("1") : c.GetAttribute(200));
        const qint32 type = c.defCampo.tipoValore;
        // Dates and times share one style and both number kinds share another. Further types pass
        // an empty style.
        excelAttr(out, "ss:StyleID",
             type == TVC_Data || type == TVC_Ora ? QStringLiteral("sDate")
                 : type == TVC_Numero || type == TVC_Importo ? QStringLiteral("sAmount")
                                                             : QString());
        excelAttr(out, "ss:Width", excelWidth(c.largUnit));
        out << "/>\n";
    }
    return true;
}

void ConvToExcel::Add_Row_Header(QTextStream &out, ZDTabDati *table, qint32)
{
    if (!table)
        return;
    const ColonnaList columns = GetColonnaList(table, 0);
    bool period = false;
    // One column with period data is enough to show the three period rows, so the search stops at
    // the first.
    for (int i = 0; i < columns.count() && !period; ++i)
        period = excelHasPeriod(columns.at(i));
    const LangModule *source = LanguageDll::GetInstance()->GetSourceCodeLanguage();
    const QString string = QStringLiteral("String");
    const QString number = QStringLiteral("Number");
    const QString dateTime = QStringLiteral("DateTime");
    const QString headerDate = QStringLiteral("sHeaderDate");
    for (int r = 1; r <= 11; ++r) {
        // Rows 2, 5, 10 and 11 are hidden but still written, since the document properties point
        // to them. Rows 7 to 9 are hidden only when no column has a period.
        const bool hidden = r == 2 || r == 5 || r == 10 || r == 11 || (r >= 7 && r <= 9 && !period);
        out << "<Row";
        excelAttr(out, "ss:Index", QString::number(r), true);
        if (hidden)
            excelAttr(out, "ss:Hidden", QStringLiteral("1"));
        out << " ss:StyleID=\"sHeader\" ss:AutoFitHeight=\"0\">";
        // This first switch fills the five leading columns and the second one the table columns.
        // Cells have to be written from left to right, hence the order of the two.
        switch (r) {
        case 1:
        case 5:
            Add_Cella(out, 1,
                      r == 1 ? QStringLiteral("TableInfo") : GetNomeTabellaCompleto(table, false), string, QString());
            for (int c = 2; c <= 5; ++c)
                Add_Cella(out, c, GetHeaderColumn(c, nullptr), string, QString());
            break;
        // Rows 3 and 4 hold the size of the sheet with the header included: three columns give 8,
        // the index of the last column, and 20 table rows exported whole give 31, the last row.
        case 3: Add_Cella(out, 1, QString::number(columns.count() + 5), number, QString()); break;
        case 4: Add_Cella(out, 1, QString::number(table->GetRigaList()->count() + 11), number, QString()); break;
        case 6:
            Add_Cella(out, 1, GetNomeTabellaCompleto(table, true), string, QString());
            // Row 6 has the labels in the source code language and row 5 the same labels in the
            // application language, next to the XML and the plain table name.
            for (int c = 2; c <= 5; ++c)
                Add_Cella(out, c, GetHeaderColumn(c, source), string, QString());
            break;
        case 7: {
            // A period that is not a number would make the workbook unreadable
            // as a number cell; it is kept as text.
            const QString p = table->GetAttribute(1);
            bool isNumber = false;
            p.toDouble(&isNumber);
            if (!p.isEmpty())
                Add_Cella(out, 1, p, isNumber ? number : string, QString());
            break;
        }
        case 8:
        case 9: {
            // Attribute 4 goes to row 8 and attribute 5 to row 9. A date that ConvertiPerDataExcel
            // refuses comes back empty and gets no cell.
            const QString d = ConvertiPerDataExcel(table->GetAttribute(r == 8 ? 4 : 5));
            if (!d.isEmpty())
                Add_Cella(out, 1, d, dateTime, headerDate);
            break;
        }
        default: break;
        }
        for (int i = 0; i < columns.count(); ++i) {
            const TipoColonna &c = columns.at(i);
            QString v;
            switch (r) {
            case 1: v = GetNomeCampo(c, m_param.usaNomiXML); break;
            case 2: v = c.descrizione; break;
            case 3: v = c.intestazione1; break;
            case 4: v = c.intestazione2; break;
            case 5: v = GetNomeCampo(c, false); break;
            case 6: v = GetNomeCampo(c, true); break;
            case 7: v = c.GetAttribute(101); break;
            case 8: v = ConvertiPerDataExcel(c.GetAttribute(103)); break;
            case 9: v = ConvertiPerDataExcel(c.GetAttribute(104)); break;
            case 10: v = c.GetAttribute(105); break;
            case 11: v = GetCellType(c); break;
            }
            // Gaps are harmless because Add_Cella writes the column index of each cell, so the
            // next cell does not slide to the left.
            if (v.isEmpty())
                continue;
            if (r == 8 || r == 9)
                Add_Cella(out, 6 + i, v, dateTime, headerDate);
            else
                Add_Cella(out, 6 + i, v, string, QString());
        }
        out << "</Row>\n";
    }
}

// Composes the rows as text in buf and hands them to the stream in portions. Returns false when
// the user cancels; Add_Tabella then still closes the sheet.
bool ConvToExcel::Add_Row_All(QTextStream &out, ZDTabDati *table, qint32)
{
    if (!table)
        return true;
    const ColonnaList columns = GetColonnaList(table, 0);
    QVector<QString> types(columns.count());
    for (int i = 0; i < columns.count(); ++i)
        types[i] = GetCellType(columns.at(i));
    const RigaList *rows = table->GetRigaList();
    const qint64 first = qMax<qint64>(0, m_param.primaRiga);
    const qint64 last = lastRow(table);
    auto step = excelProgress(last - first + 1);
    // The cell type attribute of each column, worked out once.
    QVector<QString> typeAttrs(columns.count());
    for (int i = 0; i < columns.count(); ++i)
        typeAttrs[i] = QLatin1String(" ss:Type=\"") + XmlText(types.at(i)) + QLatin1Char('"');
    QString own;
    QString &buf = TestoRighe(out, own);
    // Text already in buf before the first row must not count when the length of a row is
    // estimated further down.
    const int startSize = buf.size();
    QString value;
    int lastStile = -1;
    QString lastStyle;
    for (qint64 p = first; p <= last; ++p) {
        if (!excelAdvance(step)) {
            // The rows composed so far have to go out before Add_Tabella writes the closing tags
            // to the same stream; otherwise they could end up behind them.
            FlushRighe(out, buf, true);
            return false;
        }
        const TipoRiga &row = rows->at(p);
        // The style id is looked up and escaped only when the style number changes, so a run of
        // rows with the same style costs one lookup.
        if (row.stile != lastStile) {
            lastStile = row.stile;
            lastStyle.clear();
            AppendXmlText(lastStyle, StileRiga::StileGetTipoStile(row.stile));
        }
        buf += QLatin1String("<Row ss:Index=\"");
        AppendNumero(buf, p - first + 12);
        buf += QLatin1String("\" ss:StyleID=\"");
        buf += lastStyle;
        buf += QLatin1String("\">");
        // Column 1 stays without a cell in data rows. The row number is the position in the whole
        // table counted from 1, not in the export: with primaRiga 10 the first row written shows
        // 11. The four columns match the labels of GetHeaderColumn.
        excelCellaNumero(buf, 2, p + 1);
        excelCellaNumero(buf, 3, row.tipoErrore);
        excelCellaNumero(buf, 4, row.nrUnico);
        excelCellaNumero(buf, 5, row.rigaBase + 1);
        for (int i = 0; i < columns.count(); ++i) {
            const TipoColonna &c = columns.at(i);
            if (!row.CampoDatiGet(c.nrCampoDati, value) || value.isEmpty())
                continue;
            const qint32 type = c.defCampo.tipoValore;
            if (type == TVC_Data) {
                value = ConvertiPerDataExcel(value);
            } else {
                value = c.defCampo.ConvertiPerOutputXML(value, m_param.lingua);
                // A DateTime cell needs a date in front of the time, so a time text such as
                // 10:30:00 becomes 1899-12-31T10:30:00.
                if (type == TVC_Ora && !value.isEmpty())
                    value.prepend(QLatin1String("1899-12-31T"));
            }
            // Tested a second time because the conversion itself can give nothing, as for a date
            // before 1900.
            if (value.isEmpty())
                continue;
            buf += QLatin1String("<Cell ss:Index=\"");
            AppendNumero(buf, 6 + i);
            buf += QLatin1String("\"><Data");
            buf += typeAttrs.at(i);
            buf += QLatin1Char('>');
            AppendXmlText(buf, value);
            buf += QLatin1String("</Data>\n</Cell>\n");
        }
        buf += QLatin1String("</Row>\n");
        // At this point exactly 32 rows are composed and last - p are still to come, which lets
        // PrevediRighe work from the measured length of real rows.
        if (p - first == 31)
            PrevediRighe(out, buf, startSize, 32, last - p);
        FlushRighe(out, buf);
    }
    FlushRighe(out, buf, true);
    return true;
}

void ConvToExcel::Add_Tabella_WorksheetOptions(QTextStream &out, const ZDTabDati *table)
{
    if (!table)
        return;
    // Freezes the 11 header rows, so the lower pane starts at the first data row. The split and
    // the top row are both 11, and must change together with the number of header rows.
    out << "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">\n";
    Add_ElementBeginEnd(out, QStringLiteral("Selected"));
    Add_ElementBeginEnd(out, QStringLiteral("FreezePanes"));
    Add_ElementBeginEnd(out, QStringLiteral("FrozenNoSplit"));
    Add_Element(out, QStringLiteral("SplitHorizontal"), qint64(11), true);
    Add_Element(out, QStringLiteral("TopRowBottomPane"), qint64(11), true);
    Add_Element(out, QStringLiteral("ActivePane"), qint64(2), true);
    Add_ElementBegin(out, QStringLiteral("Panes"));
    Add_ElementBegin(out, QStringLiteral("Pane"));
    Add_Element(out, QStringLiteral("Number"), qint64(3), true);
    Add_Element(out, QStringLiteral("ActiveCol"), qint64(2), true);
    Add_ElementEnd(out, QStringLiteral("Pane"));
    Add_ElementBegin(out, QStringLiteral("Pane"));
    Add_Element(out, QStringLiteral("Number"), qint64(2), true);
    Add_Element(out, QStringLiteral("ActiveRow"), qint64(12), true);
    Add_Element(out, QStringLiteral("ActiveCol"), qint64(2), true);
    Add_ElementEnd(out, QStringLiteral("Pane"));
    Add_ElementEnd(out, QStringLiteral("Panes"));
    Add_Element(out, QStringLiteral("ProtectObjects"), QStringLiteral("True"), true);
    Add_Element(out, QStringLiteral("ProtectScenarios"), QStringLiteral("True"), true);
    // These actions remain allowed to the user on a sheet that Add_Tabella marks as protected.
    for (const char *e : {"AllowFormatCells", "AllowSizeCols", "AllowSizeRows", "AllowFilter", "AllowUsePivotTables"})
        Add_ElementBeginEnd(out, QLatin1String(e));
    Add_ElementEnd(out, QStringLiteral("WorksheetOptions"));
}

// Callers may leave out cells but must go from left to right, as each cell carries its own index.
// The value is plain text and is converted by XmlText here, so callers must not escape it
// beforehand.
void ConvToExcel::Add_Cella(QTextStream &out, qint64 column, const QString &value, const QString &type,
                            const QString &style)
{
    out << "<Cell";
    excelAttr(out, "ss:Index", QString::number(column), true);
    excelAttr(out, "ss:StyleID", style);
    out << "><Data";
    excelAttr(out, "ss:Type", type);
    out << '>' << XmlText(value) << "</Data>\n</Cell>\n";
}

QString ConvToExcel::GetNomeCampo(const TipoColonna &column, bool useXmlName) const
{
    return ConvertiPerNomeCampo(useXmlName ? column.nomeCampoXML : column.nomeCampo);
}

// The result must fit the text Add_Row_All writes. A time counts as DateTime because a date is put
// in front of it there.
QString ConvToExcel::GetCellType(const TipoColonna &column)
{
    switch (column.defCampo.tipoValore) {
    case TVC_Numero:
    case TVC_Importo: return QStringLiteral("Number");
    case TVC_Data:
    case TVC_Ora: return QStringLiteral("DateTime");
    case TVC_Bool: return QStringLiteral("Boolean");
    default: return QStringLiteral("String");
    }
}

QString ConvToExcel::GetHeaderRow(int row, const LangModule *lang)
{
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("ConvToExcel", "Description"), QT_TRANSLATE_NOOP("ConvToExcel", "Header1"),
        QT_TRANSLATE_NOOP("ConvToExcel", "Header2"), QT_TRANSLATE_NOOP("ConvToExcel", "FieldName"),
        QT_TRANSLATE_NOOP("ConvToExcel", "FieldNameXml"), QT_TRANSLATE_NOOP("ConvToExcel", "PeriodNumber"),
        QT_TRANSLATE_NOOP("ConvToExcel", "PeriodBegin"), QT_TRANSLATE_NOOP("ConvToExcel", "PeriodEnd"),
        QT_TRANSLATE_NOOP("ConvToExcel", "PeriodFrequency")};
    // The table begins with row 2, so row 2 is entry 0 and row 10 is entry 8; outside that range
    // the answer is an empty string instead of a read past the array.
    if (row < 2 || row > 10)
        return QString();
    return excelTranslated(names[row - 2], lang);
}

QString ConvToExcel::GetHeaderColumn(int column, const LangModule *lang)
{
    static const char *const labels[] = {
        QT_TRANSLATE_NOOP("ConvToExcel", "Row"), QT_TRANSLATE_NOOP("ConvToExcel", "Error"),
        QT_TRANSLATE_NOOP("ConvToExcel", "Unique"), QT_TRANSLATE_NOOP("ConvToExcel", "Base Row")};
    if (column < 2 || column > 5)
        return QString();
    return excelTranslated(labels[column - 2], lang);
}

QString ConvToExcel::ConvertiPerDataExcel(const QString &stored)
{
    // Years before 1900 give an empty string, since the calendar of Excel starts there; callers
    // then leave the cell out. An accepted date gets midnight added, as in
    // 2024-03-05T00:00:00.000.
    if (stored.isEmpty() || CDate::GetAnno(stored) < 1900)
        return QString();
    CStringW w(stored);
    w.ConvSNumToXMLDate();
    return QString(w) + QLatin1String("T00:00:00.000");
}

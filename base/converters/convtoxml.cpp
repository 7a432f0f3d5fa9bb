/*
 * Writes a document as nested XML: Add_FileBegin opens the root element, Add_Tabella is then
 * called for each table, and Add_FileEnd closes the root. A table gets its attributes, its
 * descriptive elements, its column and view lists and last its rows. The field list and the rows
 * both take their columns from GetColonnaList with the same view, so they describe the same set.
 * Descriptive parts go straight to the stream, while rows are built in a text buffer and passed on
 * by FlushRighe, so the buffer must be flushed before anything else is written after them. The
 * export options in m_param decide which parts appear.
 */
#include "base/converters/convtoxml.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/cprogrversion.h"
#include "system/csystem.h"
#include "system/cstringconversione.h"
#include "system/cstringw.h"

#include <QCoreApplication>
#include <QTextStream>
#include <memory>

namespace {
// An unknown code does not stop the export; the field is written with the datatype Error.
const char *datatypeName(qint32 code)
{
    switch (code) {
    case 0: return "String";
    case 1: return "Number";
    case 2: return "Amount";
    case 3: return "Date";
    case 4: return "Time";
    case 5: return "Bool";
    default: return "Error";
    }
}

// An empty date skips the conversion and stays empty, so callers can still treat it as absent.
QString xmlDate(const QString &stored)
{
    if (stored.isEmpty())
        return stored;
    CStringW w(stored);
    w.ConvSNumToXMLDate();
    return w;
}

QString styleName(int stileNr)
{
    return StileRiga::StileGetTipoStile(stileNr);
}

// Narrower than XML itself: the colon is not accepted, since namespaces use it to set off a
// prefix.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// Digits, hyphen, full stop and combining marks are valid inside a name but not as its first
// character, hence the separate test.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')
        || c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining;
}
} // namespace

ConvToXml::ConvToXml(const ConvertTo_Parametri &options)
    : ConvertTabellaTo(options)
{
}

// A hook for derived classes, applied to the complete table name by GetNomeTabellaCompleto; here
// the name passes unchanged.
QString ConvToXml::ConvertiPerNomeCampo(const QString &name) const
{
    return name;
}

// Replaces first and checks the start afterwards: "2nd %" becomes "2nd__" and then "_2nd__". The
// early return for an empty name is needed because the first character is read below.
QString ConvToXml::NomeElementoValido(const QString &name)
{
    if (name.isEmpty())
        return name;
    QString r;
    r.reserve(name.size() + 1);
    for (const QChar c : name)
        r += isNameChar(c) ? c : QLatin1Char('_');
    if (!isNameStart(r.at(0)))
        r.prepend(QLatin1Char('_'));
    return r;
}

// The set belongs to the converter, so a name that recurs in several tables is reported once. It
// is keyed by the name as typed, and the name is recorded even when there is no message manager to
// report to.
QString ConvToXml::elementName(const QString &xmlName)
{
    const QString valid = NomeElementoValido(xmlName);
    if (valid != xmlName && !m_nomiSegnalati.contains(xmlName)) {
        m_nomiSegnalati.insert(xmlName);
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->DebugAggiungi(QStringLiteral("Column XML name \"%1\" is not a valid XML name: written as \"%2\"")
                                               .arg(xmlName, valid));
    }
    return valid;
}

// Attribute 1 is the period and attribute 10 the unit. A missing part leaves no separator behind,
// so a table with only a unit gives the name, one separator and the unit.
QString ConvToXml::GetNomeTabellaCompleto(const ZDTabDati *table, bool useXmlName) const
{
    if (!table)
        return QString();
    QString name = useXmlName ? table->GetNameXML() : table->GetName();
    const QChar sep = CSystem::GetFieldSeparator();
    const QString period = table->GetAttribute(1);
    if (!period.isEmpty())
        name += sep + period;
    const QString unit = table->GetAttribute(10);
    if (!unit.isEmpty())
        name += sep + unit;
    return ConvertiPerNomeCampo(name);
}

// Either the visible columns of the requested view or the full column definition of the table. A
// null table gives an empty list.
ColonnaList ConvToXml::GetColonnaList(const ZDTabDati *table, qint32 nrVista) const
{
    if (!table)
        return ColonnaList();
    if (m_param.soloColonneVisibili) {
        ColonnaList view = table->GetVisteList().ColonnaListGet(nrVista);
        view.TogliColonneNonVisibili();
        return view;
    }
    // Here nrVista has no effect: all defined columns are taken, with their attributes copied from
    // view 0.
    ColonnaList all = table->GetVisteList().GetDefinizioneColonne();
    all.CopiaAttributiDa(table->GetVisteList().ColonnaListGet(0));
    return all;
}

// Starts with a blank, so it can directly follow an open tag name and must be called before the
// closing bracket is written. An empty name writes nothing, even with writeEmpty set. Only the
// value is escaped, so the name must already be valid.
void ConvToXml::AppendAttribute(QTextStream &out, const QString &name, const QString &value, bool writeEmpty)
{
    if (name.isEmpty() || (!writeEmpty && value.isEmpty()))
        return;
    out << ' ' << name << "=\"" << XmlText(value) << '"';
}

bool ConvToXml::Add_FileBegin(QTextStream &out, const ZelCartella *document)
{
    out << "<?xml version=\"1.0\"?>\n";
    // The style sheet instruction has to stand before the root element. No quotes are added around
    // the file name here, so ConvFileName_Stylesheet must supply them.
    if (!m_param.csFileNameStyleSheet.isEmpty())
        out << "<?xml-stylesheet type=\"text/xsl\" href=" << ConvFileName_Stylesheet(m_param.csFileNameStyleSheet)
            << "?>\n";
    out << "<QV3 version=\"1.0\">\n";
    // A plain data export has only the root element at this point, without properties or styles,
    // whatever the two options below say.
    if (m_param.esportaComeDati)
        return true;
    if (m_param.includiFileInfo)
        Add_FileInfo(out, document);
    if (m_param.includiStyleList)
        Add_StyleList(out);
    return true;
}

bool ConvToXml::Add_FileEnd(QTextStream &out)
{
    out << "</QV3>";
    return true;
}

void ConvToXml::Add_FileInfo(QTextStream &out, const ZelCartella *document)
{
    out << "<DocumentProperties>";
    Add_Element(out, QStringLiteral("Version"), CProgrVersion::GetCurrentVersionString(), true);
    // The first element holds the version of the running program, this one the version that
    // created the document, left empty when there is no document.
    Add_Element(out, QStringLiteral("VersionCreated"), document ? document->GetVersioneCreazione() : QString(),
                true);
    out << "\n</DocumentProperties>\n";
}

void ConvToXml::Add_StyleList(QTextStream &out)
{
    Add_ElementBegin(out, QStringLiteral("Styles"));
    // Five size codes with four variants each make twenty styles. The bold and italic flags are
    // combined into the size code, and Add_StyleList_Style takes them apart again with the same
    // mask, so a new size code must leave those bits clear.
    for (const int size : {0, 80, 100, 120, 140}) {
        Add_StyleList_Style(out, size);
        Add_StyleList_Style(out, size | StileRiga::StileBold);
        Add_StyleList_Style(out, size | StileRiga::StileItalic);
        Add_StyleList_Style(out, size | StileRiga::StileBoldItalic);
    }
    Add_ElementEnd(out, QStringLiteral("Styles"));
}

// The ID is "s", the point size, then "b" and "i" where they apply. Code 0 is written as the
// number 0, so its bold variant is "s0b", while code 0 without flags is called "Default".
void ConvToXml::Add_StyleList_Style(QTextStream &out, int stileNr)
{
    const int code = stileNr & ~StileRiga::StileBoldItalic;
    const bool bold = StileRiga::IsStileNrBold(stileNr);
    const bool italic = StileRiga::IsStileNrItalic(stileNr);
    QString id = QLatin1Char('s') + QString::number(code == 0 ? 0 : StileRiga::StileGetPointSize(code));
    if (bold)
        id += QLatin1Char('b');
    if (italic)
        id += QLatin1Char('i');
    if (code == 0 && !bold && !italic)
        id = QStringLiteral("Default");
    out << "<Style ";
    AppendAttribute(out, QStringLiteral("ID"), id, true);
    out << ">\n";
    Add_Element(out, QStringLiteral("Size"), StileRiga::StileGetPointSize(code), true);
    Add_Element(out, QStringLiteral("Bold"), bold ? 1 : 0, false);
    Add_Element(out, QStringLiteral("Italic"), italic ? 1 : 0, false);
    out << "</Style>\n";
}

bool ConvToXml::Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista)
{
    // A null table counts as success and writes nothing, so the caller can go on with the next
    // one.
    if (!table)
        return true;
    // The index entries set here are removed at the end of the method, so no return may be added
    // in between without removing them too.
    table->Index_SetAll(GetNomeTabellaCompleto(table, m_param.usaNomiXML));
    TuttoSenzaSelezione(table->count());
    out << "<Table";
    AppendAttribute(out, QStringLiteral("ID"), table->GetNameXML(), true);
    AppendAttribute(out, QStringLiteral("Unit"), table->GetAttribute(10), false);
    AppendAttribute(out, QStringLiteral("Period"), table->GetAttribute(1), false);
    out << ">\n";
    if (!m_param.esportaComeDati) {
        Add_Element(out, QStringLiteral("Name"), table->GetName(), true);
        Add_Element(out, QStringLiteral("IDNumber"), QString::number(table->GetTipoDataUnit()), true);
        Add_Element(out, QStringLiteral("Header"), table->GetHeader(), false);
        Add_Element(out, QStringLiteral("Description"), table->GetDescrizione(), false);
        Add_Element(out, QStringLiteral("PeriodBegin"), xmlDate(table->GetAttribute(4)), false);
        Add_Element(out, QStringLiteral("PeriodEnd"), xmlDate(table->GetAttribute(5)), false);
        Add_Element(out, QStringLiteral("PeriodTxt"), table->GetAttribute(8), false);
        Add_Element(out, QStringLiteral("PeriodFreq"), table->GetAttribute(6), false);
        Add_ColonnaAndViewList(out, table, nrVista);
    }
    // After a cancelled walk the row list is still open. It is closed here so that the XML stays
    // well formed, and the false result tells the caller that rows are lacking.
    const bool complete = Add_Row_All(out, table, nrVista);
    if (!complete)
        out << "</RowList>\n";
    out << "</Table>\n";
    table->Index_RemoveAll();
    return complete;
}

bool ConvToXml::Add_ColonnaAndViewList(QTextStream &out, ZDTabDati *table)
{
    return Add_ColonnaAndViewList(out, table, 0);
}

// Returns false if the field list could not be written, and then the view list is left out as
// well. Add_Tabella does not look at the result and writes the rows in either case.
bool ConvToXml::Add_ColonnaAndViewList(QTextStream &out, ZDTabDati *table, qint32 nrVista)
{
    if (m_param.senzaDefinizioni)
        return true;
    if (m_param.includiFieldList && !Add_ColonnaList(out, GetColonnaList(table, nrVista), true, true))
        return false;
    if (m_param.includiViewList)
        Add_ViewList(out, table);
    return true;
}

// Fewer than two columns give false with nothing written, not even an empty list. Add_ViewList
// passes withDefinitions as false, so its columns carry display settings only.
bool ConvToXml::Add_ColonnaList(QTextStream &out, const ColonnaList &columns, bool withDefinitions, bool withDisplay)
{
    if (columns.count() < 2)
        return false;
    Add_ElementBegin(out, QStringLiteral("FieldList"));
    for (int i = 0; i < columns.count(); ++i) {
        const TipoColonna &c = columns.at(i);
        out << "<Field";
        AppendAttribute(out, QStringLiteral("ID"), c.nomeCampoXML, true);
        AppendAttribute(out, QStringLiteral("Period"), c.GetAttribute(101), false);
        out << ">\n";
        // Sequence is the 1-based place in this list, while Number is the data field number by
        // which the rows look up their values; the two need not agree.
        Add_Element(out, QStringLiteral("Sequence"), i + 1, true);
        Add_Element(out, QStringLiteral("Number"), c.nrCampoDati, true);
        Add_Element(out, QStringLiteral("Name"), c.nomeCampo, true);
        if (withDefinitions) {
            Add_Element(out, QStringLiteral("Datatype"), QLatin1String(datatypeName(c.defCampo.tipoValore)), true);
            Add_Element(out, QStringLiteral("MaxLength"), c.defCampo.maxLunghezza, false);
            Add_Element(out, QStringLiteral("MinLength"), c.defCampo.minLunghezza, false);
            Add_Element(out, QStringLiteral("MaxValue"), c.defCampo.valMax, false);
            Add_Element(out, QStringLiteral("MinValue"), c.defCampo.valMin, false);
            Add_Element(out, QStringLiteral("Decimals"), c.defCampo.arrotonda.GetDecimals(), false);
            Add_Element(out, QStringLiteral("System"), c.colonnaSistema ? 1 : 0, false);
            Add_Element(out, QStringLiteral("SystemProtected"), c.protezioneSistema ? 1 : 0, false);
            Add_Element(out, QStringLiteral("Protected"), c.IsProtetta() ? 1 : 0, false);
        }
        if (withDisplay) {
            Add_Element(out, QStringLiteral("Header1"), c.intestazione1, true);
            Add_Element(out, QStringLiteral("Header2"), c.intestazione2, false);
            Add_Element(out, QStringLiteral("Description"), c.descrizione, true);
            Add_Element(out, QStringLiteral("Format"), c.formato, false);
            Add_Element(out, QStringLiteral("Width"), c.largUnit, false);
            Add_Element(out, QStringLiteral("WidthPx"), c.largPx, false);
            Add_Element(out, QStringLiteral("Style"), styleName(c.stileNr), false);
            Add_Element(out, QStringLiteral("Alignment"), c.allineamento, false);
            Add_Element(out, QStringLiteral("Visible"), c.visibile ? 1 : 0, false);
            Add_Element(out, QStringLiteral("ExcludeFromPrint"), c.excludeFromPrint ? 1 : 0, false);
            Add_Element(out, QStringLiteral("WrapText"), c.suPiuRighe ? 1 : 0, false);
            Add_Element(out, QStringLiteral("PeriodBegin"), xmlDate(c.GetAttribute(103)), false);
            Add_Element(out, QStringLiteral("PeriodEnd"), xmlDate(c.GetAttribute(104)), false);
            Add_Element(out, QStringLiteral("PeriodFreq"), c.GetAttribute(105), false);
        }
        out << "</Field>\n";
    }
    Add_ElementEnd(out, QStringLiteral("FieldList"));
    return true;
}

bool ConvToXml::Add_ViewList(QTextStream &out, ZDTabDati *table)
{
    if (!table)
        return true;
    const TipoVisteList &views = table->GetVisteList();
    Add_ElementBegin(out, QStringLiteral("ViewList"));
    for (qint64 pos = 0;; ++pos) {
        // There is no count of views to go by: the walk asks for one position after another until
        // number 0 marks the end.
        const qint32 nr = views.GetNrVistaInSequenza(pos, false);
        if (nr == 0)
            break;
        const ColonnaList view = views.ColonnaListGet(nr);
        out << "<View";
        AppendAttribute(out, QStringLiteral("ID"), view.GetNomeVistaXML(), true);
        out << '>';
        Add_Element(out, QStringLiteral("Sequence"), pos + 1, true);
        Add_Element(out, QStringLiteral("Name"), view.GetNomeVista(), true);
        Add_Element(out, QStringLiteral("Number"), nr, true);
        Add_Element(out, QStringLiteral("Visible"), QString::number(view.visibile ? 1 : 0), true);
        Add_Element(out, QStringLiteral("System"), QString::number(view.vistaSistema ? 1 : 0), true);
        out << '\n';
        // The result is not needed: a view with fewer than two columns gets no field list, but its
        // element is still closed properly.
        Add_ColonnaList(out, view, false, true);
        Add_ElementEnd(out, QStringLiteral("View"));
    }
    Add_ElementEnd(out, QStringLiteral("ViewList"));
    return true;
}

// Writes one Row element per row in the range, with cells in column order. Names, periods and tags
// are prepared before the loop, so the work per cell is only lookup, conversion and escaping. If
// the walk is cancelled it returns false with the row list left open, which Add_Tabella relies on.
bool ConvToXml::Add_Row_All(QTextStream &out, ZDTabDati *table, qint32 nrVista)
{
    if (!table)
        return false;
    const ColonnaList columns = GetColonnaList(table, nrVista);
    // Element names and the XML form of each column, worked out once.
    QVector<QString> names(columns.count());
    QVector<QString> periods(columns.count());
    for (int i = 0; i < columns.count(); ++i) {
        names[i] = elementName(columns.at(i).nomeCampoXML);
        periods[i] = columns.at(i).GetAttribute(101);
    }
    Add_ElementBegin(out, QStringLiteral("RowList"));
    const RigaList *rows = table->GetRigaList();
    const qint64 first = qMax<qint64>(0, m_param.primaRiga);
    // Held by a smart pointer so that the progress display ends on both ways out of the loop. The
    // step count covers both ends of the range, rows 0 to 9 giving 10, and is at least 1 for an
    // empty range.
    std::unique_ptr<WaitToolAccess> progress;
    if (ToolMgr::waitTool)
        progress.reset(new WaitToolAccess(QCoreApplication::translate("ConvToXml", "Preparing data: please wait"),
                                          qMax<qint64>(1, m_param.ultimaRiga - first + 1)));
    // The start and end tags of each column, with its period attribute.
    QVector<QString> opens(columns.count());
    QVector<QString> closes(columns.count());
    for (int i = 0; i < columns.count(); ++i) {
        if (names.at(i).isEmpty() && periods.at(i).isEmpty())
            continue; // no element for a column without a name
        opens[i] = QLatin1Char('<') + names.at(i);
        if (!periods.at(i).isEmpty())
            opens[i] += QLatin1String(" Period=\"") + XmlText(periods.at(i))
                + QLatin1Char('"');
        opens[i] += QLatin1Char('>');
        closes[i] = QLatin1String("</") + names.at(i) + QLatin1String(">\n");
    }
    QString own;
    QString &buf = TestoRighe(out, own);
    const int startSize = buf.size();
    // Used only for the forecast of remaining rows; the loop checks both limits itself.
    const qint64 last = qMin<qint64>(m_param.ultimaRiga, rows->count() - 1);
    QString value;
    // The style name is looked up only when the number differs from that of the row before, so a
    // long run of equal rows costs one lookup.
    int lastStile = -1;
    QString lastStyle;
    for (qint64 pos = first; pos <= m_param.ultimaRiga && pos < rows->count(); ++pos) {
        // Cancelling is checked before a row is begun, so no Row element is left half written. The
        // collected rows are flushed first, because the caller writes the closing tags directly to
        // the stream.
        if (progress && !(*progress)->Step()) {
            FlushRighe(out, buf, true);
            return false;
        }
        const TipoRiga &row = rows->at(pos);
        buf += QLatin1String("<Row ID=\"");
        // The ID is the 1-based position in the whole table, not in the exported range: when the
        // export starts at row index 10, the first ID is 11.
        AppendNumero(buf, pos + 1);
        buf += QLatin1String("\">\n");
        if (row.nrUnico != 0) {
            buf += QLatin1String("<Unique>");
            AppendNumero(buf, row.nrUnico);
            buf += QLatin1String("</Unique>\n");
        }
        if (row.rigaBase > 0) {
            buf += QLatin1String("<BaseRow>");
            AppendNumero(buf, row.rigaBase);
            buf += QLatin1String("</BaseRow>\n");
        }
        if (row.nuovaPagina)
            buf += QLatin1String("<NewPage>1</NewPage>\n");
        if (row.tipoErrore != 0) {
            buf += QLatin1String("<Error>");
            AppendNumero(buf, row.tipoErrore);
            buf += QLatin1String("</Error>\n");
        }
        if (row.stile != lastStile) {
            lastStile = row.stile;
            lastStyle = styleName(row.stile);
        }
        if (!lastStyle.isEmpty()) {
            buf += QLatin1String("<Style>");
            AppendXmlText(buf, lastStyle);
            buf += QLatin1String("</Style>\n");
        }
        // Data field 3 is read directly from the row, so section headers are marked even when no
        // exported column shows that field.
        if (row.CampoDatiGet(3) == QLatin1String("SECTION_HEADER"))
            buf += QLatin1String("<SectionHeader>1</SectionHeader>\n");
        for (int i = 0; i < columns.count(); ++i) {
            if (opens.at(i).isEmpty())
                continue;
            const TipoColonna &c = columns.at(i);
            if (!row.CampoDatiGet(c.nrCampoDati, value) || value.isEmpty())
                continue;
            // A stored value can still convert to nothing, hence the second test. The start tag is
            // appended only after it, so no empty cell element is written.
            value = c.defCampo.ConvertiPerOutputXML(value, m_param.lingua);
            if (value.isEmpty())
                continue;
            buf += opens.at(i);
            AppendXmlText(buf, value);
            buf += closes.at(i);
        }
        buf += QLatin1String("</Row>\n");
        // The position within the range counts from 0, so this is true once, on the 32nd row. For
        // rows 0 to 99 the forecast is told that 68 remain.
        if (pos - first == 31)
            PrevediRighe(out, buf, startSize, 32, last - pos);
        FlushRighe(out, buf);
    }
    // The buffered rows must reach the stream before the end tag, which is written to the stream
    // directly.
    FlushRighe(out, buf, true);
    Add_ElementEnd(out, QStringLiteral("RowList"));
    return true;
}

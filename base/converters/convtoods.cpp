/*
 * Writes tables as the content document of an OpenDocument spreadsheet. The first table starts the
 * document, styles for the whole document included, and each table then adds a sheet with columns,
 * header rows and data rows. The text passes through m_writer, which fills m_buffer until
 * Add_FileEnd copies it to the stream, or goes straight to a device between ScriviInizio and
 * ScriviFine. Sheet cells have no index, so their place depends on order alone and gaps must be
 * filled with empty cells. Large tables bypass the writer with row text composed in the same
 * layout.
 */
#include "base/converters/convtoods.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/cstringconversione.h"
#include "system/cstringw.h"
#include "system/languagedll.h"

#include <QCoreApplication>
#include <QTextCodec>
#include <QTextStream>
#include <functional>
#include <limits>
#include <memory>

namespace {

const QString kOdsCell = QStringLiteral("table:table-cell");
const QString kOdsRow = QStringLiteral("table:table-row");
const QString kOdsStyleName = QStringLiteral("table:style-name");
const QString kOdsValueType = QStringLiteral("office:value-type");
const QString kOdsTextP = QStringLiteral("text:p");
const QString kOdsFloat = QStringLiteral("float");
const QString kOdsString = QStringLiteral("string");
const QString kOdsDate = QStringLiteral("date");
// Add_StyleList defines the style with this name and the date cells of Add_Row_Header refer to it,
// so both use the one constant.
const QString kOdsHeaderDate = QStringLiteral("sHeaderDate");

// The value attribute that carries a value of the given type; none for text.
QString odsValueAttribute(const QString &valueType)
{
    if (valueType == kOdsFloat)
        return QStringLiteral("office:value");
    if (valueType == kOdsDate)
        return QStringLiteral("office:date-value");
    if (valueType == QLatin1String("time"))
        return QStringLiteral("office:time-value");
    if (valueType == QLatin1String("boolean"))
        return QStringLiteral("office:boolean-value");
    // An empty answer tells callers to write no value attribute; the content of a text cell stands
    // only in its paragraph.
    return QString();
}

QString odsXmlDate(const QString &stored)
{
    // An empty date stays empty and does not reach the conversion, so that the cell can be written
    // without a value.
    if (stored.isEmpty())
        return stored;
    CStringW w(stored);
    w.ConvSNumToXMLDate();
    return w;
}

// The four numbers of the leading cells: 0 gives an empty (void) cell.
QString odsNumero(qint64 value)
{
    return CStringConversione::fromInt(value, false);
}

// Text or an attribute value escaped as the XML writer escapes it: the
// usual characters here, any other through a writer of its own.
void odsAppendEscaped(QString &buf, const QString &text, bool attribute)
{
    // Remembers where this text starts in buf. If a character turns up that the short path does
    // not handle, what was added for this text is cut off again and the whole text is done anew.
    const int from = buf.size();
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '<': buf += QLatin1String("&lt;"); break;
        case '>': buf += QLatin1String("&gt;"); break;
        case '&': buf += QLatin1String("&amp;"); break;
        case '"': buf += QLatin1String("&quot;"); break;
        default:
            // Control characters, tabs and line breaks included, surrogates and the two last code
            // units take the slower path. Ordinary text never builds a writer, which matters
            // because this runs for each cell.
            if (u < 0x20 || u >= 0xFFFE || QChar::isSurrogate(u)) {
                buf.truncate(from);
                // The code points XML 1.0 forbids left out as by every
                // XML writer here, the rest escaped as the XML writer does.
                const QString allowed = ConvertTabellaTo::XmlAmmesso(text);
                QString scratch;
                // The scratch element only serves to get at the escaped text. For the attribute x
                // the scratch string is <a v="x" with 8 characters, since the tag is not closed
                // yet; from position 6 the length is 8 - 7 = 1. For characters, the three of <a>
                // are skipped.
                QXmlStreamWriter writer(&scratch);
                writer.writeStartElement(QStringLiteral("a"));
                if (attribute) {
                    writer.writeAttribute(QStringLiteral("v"), allowed);
                    buf += scratch.midRef(6, scratch.size() - 7); // <a v="...": the value alone
                } else {
                    writer.writeCharacters(allowed);
                    buf += scratch.midRef(3); // <a>...
                }
                return;
            }
            buf += c;
        }
    }
}

// Leaves the element open so that the caller can add attributes and properties; each call needs a
// writeEndElement of its own.
void odsStyleStart(QXmlStreamWriter &w, const QString &name, const QString &family)
{
    w.writeStartElement(QStringLiteral("style:style"));
    w.writeAttribute(QStringLiteral("style:name"), name);
    w.writeAttribute(QStringLiteral("style:family"), family);
}

} // namespace

ConvToOds::ConvToOds(const ConvertTo_Parametri &options)
    : ConvToXml(options)
{
    // The buffer must be open before the writer uses it. The UTF-8 codec and the automatic
    // formatting set here are also what Add_Row_All tests before it composes rows itself, so
    // changing them sends the rows down the slower path.
    m_buffer.open(QIODevice::ReadWrite);
    m_writer.setDevice(&m_buffer);
    m_writer.setCodec("UTF-8");
    m_writer.setAutoFormatting(true);
    m_writer.setAutoFormattingIndent(2);
}

ConvToOds::~ConvToOds() = default;

QString ConvToOds::ConvertiPerNomeCampo(const QString &name) const
{
    return CStringConversione::ConvertiPerNomeCampo(name, false);
}

bool ConvToOds::Add_FileBegin(QTextStream &, const ZelCartella *)
{
    // The document is begun by its first table.
    return true;
}

bool ConvToOds::Add_Tabella(QTextStream &, ZDTabDati *table, qint32)
{
    if (!table)
        return true;
    // Done for the first table only, because the document and its styles are reached through a
    // table. Styles have to come before the body, and the two elements opened here stay open for
    // the following sheets until Add_FileEnd.
    if (!m_started) {
        m_writer.writeStartDocument();
        Add_FileBegin(m_writer, table->GetZelCartella());
        Add_StyleList(m_writer, table->GetZelCartella());
        m_writer.writeStartElement(QStringLiteral("office:body"));
        m_writer.writeStartElement(QStringLiteral("office:spreadsheet"));
        m_started = true;
    }
    // The sheets always show view 0.
    return Add_Tabella(m_writer, table, 0);
}

bool ConvToOds::ScriviInizio(QIODevice *device, const ZelCartella *document)
{
    // Refuses when a document has already been begun: its first part would be in m_buffer and the
    // rest would go to the device.
    if (m_started || !ConvToXml::ScriviInizio(device, document))
        return false;
    m_writer.setDevice(device);
    return true;
}

bool ConvToOds::ScriviTabella(ZDTabDati *table, qint32 nrVista)
{
    // The calls of the XML writer return nothing, so a failed write to the device shows only in
    // hasError and has to be asked for here.
    return ConvToXml::ScriviTabella(table, nrVista) && !m_writer.hasError();
}

bool ConvToOds::ScriviFine()
{
    // The order counts: the base finishes first, so that what it writes through m_writer still
    // reaches the device, and the error state is read after that. Only then does the writer go
    // back to the buffer, leaving no pointer to a device that the caller may close.
    const bool ok = ConvToXml::ScriviFine() && !m_writer.hasError();
    m_writer.setDevice(&m_buffer);
    return ok;
}

bool ConvToOds::Add_FileEnd(QTextStream &out)
{
    // An export without tables never began a document, so there is nothing to close and nothing is
    // copied.
    if (!m_started)
        return true;
    // The elements close in the reverse order of their opening in the first Add_Tabella and in
    // Add_FileBegin. A sheet must have closed its own element before, or these calls would end the
    // wrong ones.
    m_writer.writeEndElement(); // office:spreadsheet
    m_writer.writeEndElement(); // office:body
    m_writer.writeEndElement(); // office:document-content
    m_writer.writeEndDocument();
    m_started = false;
    const QByteArray &bytes = m_buffer.data();
    // The buffer holds UTF-8 already: on a UTF-8 stream over a device the
    // bytes go out as they are, anywhere else as the characters they encode.
    if (out.device() && out.codec() && out.codec()->mibEnum() == 106) {
        // Text still waiting in the stream must go out first, since the bytes are written to the
        // device behind its back. A short write counts as failure.
        out.flush();
        return out.device()->write(bytes) == bytes.size();
    }
    // The stream encodes by itself, so it needs characters; giving it the raw bytes as text would
    // encode them twice.
    out << QString::fromUtf8(bytes);
    return true;
}

void ConvToOds::Add_FileBegin(QXmlStreamWriter &w, const ZelCartella *)
{
    // The root element stays open. Its attributes have to be written before any child, as the
    // writer closes the start tag with the first one.
    w.writeStartElement(QStringLiteral("office:document-content"));
    w.writeAttribute(QStringLiteral("xmlns:office"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:text"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:style"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:fo"),
                     QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:table"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:draw"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:xlink"), QStringLiteral("http://www.w3.org/1999/xlink"));
    w.writeAttribute(QStringLiteral("xmlns:svg"),
                     QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:number"),
                     QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"));
    w.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
}

// Writes the fixed styles first and then two styles for each column of each table. Everything must
// be here at once: the styles stand before the body, and later tables have no chance to add
// theirs. A null document gets the fixed styles only.
void ConvToOds::Add_StyleList(QXmlStreamWriter &w, const ZelCartella *document)
{
    w.writeStartElement(QStringLiteral("office:automatic-styles"));

    odsStyleStart(w, QStringLiteral("Default1"), QStringLiteral("table-cell"));
    // Attributes written after writeEmptyElement belong to that empty element until the next one
    // starts. The element needs no end call; the writeEndElement further down closes the style
    // around it.
    w.writeEmptyElement(QStringLiteral("style:table-cell-properties"));
    w.writeAttribute(QStringLiteral("style:text-align-source"), QStringLiteral("fix"));
    w.writeAttribute(QStringLiteral("style:repeat-content"), QStringLiteral("false"));
    w.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
    w.writeAttribute(QStringLiteral("fo:margin-left"), QStringLiteral("0cm"));
    w.writeEndElement();

    // The width of the five leading columns; Add_ColonnaAndViewList refers to it by name.
    odsStyleStart(w, QStringLiteral("stileColonna1"), QStringLiteral("table-column"));
    w.writeEmptyElement(QStringLiteral("style:table-column-properties"));
    w.writeAttribute(QStringLiteral("fo:break-before"), QStringLiteral("auto"));
    w.writeAttribute(QStringLiteral("style:column-width"), QStringLiteral("1cm"));
    w.writeEndElement();

    // Each sheet names this style in Add_Tabella.
    odsStyleStart(w, QStringLiteral("stileTabella1"), QStringLiteral("table"));
    w.writeAttribute(QStringLiteral("style:master-page-name"), QStringLiteral("Default1"));
    w.writeEmptyElement(QStringLiteral("style:table-properties"));
    w.writeAttribute(QStringLiteral("table:display"), QStringLiteral("true"));
    w.writeAttribute(QStringLiteral("style:writing-mode"), QStringLiteral("lr-tb"));
    w.writeEndElement();

    // The number, date and time formats have names of their own. Column styles reach them through
    // style:data-style-name, chosen by value type in the table form of Add_StyleList, so a name
    // changed here must change there too.
    w.writeStartElement(QStringLiteral("number:number-style"));
    w.writeAttribute(QStringLiteral("style:name"), QStringLiteral("data-style-importo"));
    w.writeEmptyElement(QStringLiteral("number:number"));
    w.writeAttribute(QStringLiteral("number:min-integer-digits"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("number:grouping"), QStringLiteral("true"));
    w.writeEndElement();

    // Differs from the amount format above in having no decimal places and no grouping of digits.
    w.writeStartElement(QStringLiteral("number:number-style"));
    w.writeAttribute(QStringLiteral("style:name"), QStringLiteral("data-style-numero"));
    w.writeEmptyElement(QStringLiteral("number:number"));
    w.writeAttribute(QStringLiteral("number:decimal-places"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("number:min-integer-digits"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("number:grouping"), QStringLiteral("false"));
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("number:boolean-style"));
    w.writeAttribute(QStringLiteral("style:name"), QStringLiteral("data-style-boolean"));
    w.writeEmptyElement(QStringLiteral("number:boolean"));
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("number:date-style"));
    w.writeAttribute(QStringLiteral("style:name"), QStringLiteral("data-style-data"));
    w.writeAttribute(QStringLiteral("number:automatic-order"), QStringLiteral("true"));
    for (const char *part : {"number:day", "number:month", "number:year"}) {
        w.writeEmptyElement(QLatin1String(part));
        w.writeAttribute(QStringLiteral("number:style"), QStringLiteral("long"));
    }
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("number:time-style"));
    w.writeAttribute(QStringLiteral("style:name"), QStringLiteral("data-style-ora"));
    w.writeAttribute(QStringLiteral("number:automatic-order"), QStringLiteral("true"));
    // Hours, minutes and seconds are written in long form with a colon between them, so five past
    // nine reads 09:05:00.
    w.writeEmptyElement(QStringLiteral("number:hours"));
    w.writeAttribute(QStringLiteral("number:style"), QStringLiteral("long"));
    w.writeTextElement(QStringLiteral("number:text"), QStringLiteral(":"));
    w.writeEmptyElement(QStringLiteral("number:minutes"));
    w.writeAttribute(QStringLiteral("number:style"), QStringLiteral("long"));
    w.writeTextElement(QStringLiteral("number:text"), QStringLiteral(":"));
    w.writeEmptyElement(QStringLiteral("number:seconds"));
    w.writeAttribute(QStringLiteral("number:style"), QStringLiteral("long"));
    w.writeEndElement();

    // The date cells of the header block name this style: it must exist.
    odsStyleStart(w, kOdsHeaderDate, QStringLiteral("table-cell"));
    w.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Default1"));
    w.writeAttribute(QStringLiteral("style:data-style-name"), QStringLiteral("data-style-data"));
    w.writeEndElement();

    // Walks through the data units from the first, which a null argument asks for, until null
    // comes back. Units that are not tables are passed over.
    if (document) {
        for (const ZelDataUnit *unit = document->GetNextZelDataUnit(nullptr); unit;
             unit = document->GetNextZelDataUnit(unit))
            if (const auto *table = dynamic_cast<const ZDTabDati *>(unit))
                Add_StyleList(w, table);
    }
    w.writeEndElement(); // office:automatic-styles
}

// Each column gets a cell style and a column style. Table Conti with field Saldo gives Conti_Saldo
// and TS_Conti_Saldo. Add_Row_All and Add_ColonnaAndViewList build the same names again from the
// same parts, so the three must stay in step.
void ConvToOds::Add_StyleList(QXmlStreamWriter &w, const ZDTabDati *table)
{
    const ColonnaList columns = GetColonnaList(table, 0);
    const QString prefix = table->GetNameXML() + QLatin1Char('_');
    for (int i = 0; i < columns.count(); ++i) {
        const TipoColonna &c = columns.at(i);
        odsStyleStart(w, prefix + c.nomeCampoXML, QStringLiteral("table-cell"));
        w.writeAttribute(QStringLiteral("style:parent-style-name"), QStringLiteral("Default1"));
        // Stays null for text and other types, which then have no data style attribute.
        const char *dataStyle = nullptr;
        switch (c.defCampo.tipoValore) {
        case TVC_Numero: dataStyle = "data-style-numero"; break;
        case TVC_Importo: dataStyle = "data-style-importo"; break;
        case TVC_Data: dataStyle = "data-style-data"; break;
        case TVC_Ora: dataStyle = "data-style-ora"; break;
        case TVC_Bool: dataStyle = "data-style-boolean"; break;
        default: break;
        }
        if (dataStyle)
            w.writeAttribute(QStringLiteral("style:data-style-name"), QLatin1String(dataStyle));
        // An alignment other than 0, 1 or 2 writes no paragraph properties, so the column has no
        // alignment of its own.
        const char *align = c.allineamento == 0 ? "left" : c.allineamento == 1 ? "right" : c.allineamento == 2 ? "center" : nullptr;
        if (align) {
            w.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
            w.writeAttribute(QStringLiteral("fo:text-align"), QLatin1String(align));
        }
        w.writeEndElement();

        odsStyleStart(w, QStringLiteral("TS_") + prefix + c.nomeCampoXML, QStringLiteral("table-column"));
        w.writeEmptyElement(QStringLiteral("style:table-column-properties"));
        w.writeAttribute(QStringLiteral("fo:break-before"), QStringLiteral("auto"));
        w.writeAttribute(QStringLiteral("style:column-width"), LarghezzaCm(c.largUnit));
        w.writeEndElement();
    }
}

QString ConvToOds::LarghezzaCm(qint64 largUnit)
{
    // Hundredths of a centimetre become centimetres without trailing zeros: 250 gives 2.5cm and
    // 100 gives 1cm. asprintf uses a point as decimal sign in any locale, as the format requires.
    return QString::asprintf("%g", double(largUnit) / 100.0) + QLatin1String("cm");
}

bool ConvToOds::Add_Tabella(QXmlStreamWriter &w, ZDTabDati *table, qint32)
{
    TuttoSenzaSelezione(table->count());
    const QString fullName = GetNomeTabellaCompleto(table, m_param.usaNomiXML);
    // Paired with Index_RemoveAll at the end. There is no return between the two, so the index is
    // removed after a cancel as well.
    table->Index_SetAll(fullName);
    w.writeStartElement(QStringLiteral("table:table"));
    w.writeAttribute(QStringLiteral("table:name"), fullName);
    if (m_param.proteggiTabelle)
        w.writeAttribute(QStringLiteral("table:protected"), QStringLiteral("true"));
    w.writeAttribute(kOdsStyleName, QStringLiteral("stileTabella1"));
    // The one column list is handed to all three parts, so the column definitions, the header and
    // the data agree on number and order.
    const ColonnaList columns = GetColonnaList(table, 0);
    Add_ColonnaAndViewList(w, table, columns);
    Add_Row_Header(w, table, columns);
    const bool complete = Add_Row_All(w, table, columns);
    // Closed even when the rows were cancelled or a write failed, which keeps the nesting right
    // for Add_FileEnd; the result tells the caller that the sheet is not complete.
    w.writeEndElement(); // table:table
    table->Index_RemoveAll();
    return complete;
}

void ConvToOds::Add_ColonnaAndViewList(QXmlStreamWriter &w, const ZDTabDati *table, const ColonnaList &columns)
{
    if (!m_param.includiFieldList || columns.count() < 2)
        return;
    const QString column = QStringLiteral("table:table-column");
    const QString defaultStyle = QStringLiteral("table:default-cell-style-name");
    // Column definitions apply by position, so the five leading columns need their entries before
    // those of the table columns.
    for (int i = 0; i < 5; ++i) {
        w.writeEmptyElement(column);
        w.writeAttribute(kOdsStyleName, QStringLiteral("stileColonna1"));
        w.writeAttribute(defaultStyle, QStringLiteral("Default1"));
    }
    // The prefix must match the column style names made in Add_StyleList.
    const QString prefix = QStringLiteral("TS_") + table->GetNameXML() + QLatin1Char('_');
    for (int i = 0; i < columns.count(); ++i) {
        w.writeEmptyElement(column);
        w.writeAttribute(kOdsStyleName, prefix + columns.at(i).nomeCampoXML);
        w.writeAttribute(defaultStyle, QStringLiteral("Default1"));
    }
}

// Writes eleven rows, each with five leading cells and one cell per column. Two helpers carry the
// rules: row fills the leading cells up to five, labels adds the four column labels. The order of
// the calls is the layout of the header, since rows have no number of their own.
void ConvToOds::Add_Row_Header(QXmlStreamWriter &w, const ZDTabDati *table, const ColonnaList &columns)
{
    const QString none;
    const LangModule *source = LanguageDll::GetInstance()->GetSourceCodeLanguage();
    // Leading cells are filled from the left and completed up to five.
    auto row = [&](const QVector<QStringList> &leading, const std::function<void(const TipoColonna &)> &cell) {
        w.writeStartElement(kOdsRow);
        // An entry holds value, type and style. value() gives an empty string for what is missing,
        // so an entry of two parts simply has no style.
        for (const QStringList &c : leading)
            Add_Cella(w, c.value(0), c.value(1), c.value(2));
        // Without these filler cells the first table column would move to the left in rows that
        // have fewer leading entries.
        for (int i = leading.size(); i < 5; ++i)
            Add_Cella(w, none, none, none);
        for (int i = 0; i < columns.count(); ++i)
            cell(columns.at(i));
        w.writeEndElement();
    };
    auto labels = [&](const LangModule *lang, QVector<QStringList> leading) {
        // Four labels after the one entry the callers pass make exactly five, so no filler cell is
        // added in those rows.
        for (int i = 2; i <= 5; ++i)
            leading.append({GetHeaderColumn(i, lang), kOdsString});
        return leading;
    };
    auto text = [&](const QString &value) { Add_Cella(w, value, kOdsString, none); };
    // An empty date still passes a style, so Add_Cella writes a styled cell without a value where
    // text would give a void one.
    auto date = [&](const QString &stored) { Add_Cella(w, odsXmlDate(stored), kOdsDate, kOdsHeaderDate); };

    row(labels(nullptr, {{QStringLiteral("TableInfo"), kOdsString}}),
        [&](const TipoColonna &c) { text(GetNomeCampo(c, m_param.usaNomiXML)); });
    row({}, [&](const TipoColonna &c) { text(c.descrizione); });
    // The leading number is the index of the last column, five leading ones included: 8 for three
    // columns. The next row does the same for the rows, with the header rows added.
    row({{QString::number(columns.count() + 5), kOdsFloat}}, [&](const TipoColonna &c) { text(c.intestazione1); });
    row({{QString::number(table->count() + RigheIntestazione), kOdsFloat}},
        [&](const TipoColonna &c) { text(c.intestazione2); });
    row(labels(nullptr, {{GetNomeTabellaCompleto(table, false), kOdsString}}),
        [&](const TipoColonna &c) { text(GetNomeCampo(c, false)); });
    row(labels(source, {{GetNomeTabellaCompleto(table, true), kOdsString}}),
        [&](const TipoColonna &c) { text(GetNomeCampo(c, true)); });
    const QString period = table->GetAttribute(1);
    row(period.isEmpty() ? QVector<QStringList>() : QVector<QStringList>{{period, kOdsFloat}},
        [&](const TipoColonna &c) { text(c.GetAttribute(101)); });
    // The two passes write the begin row and the end row: attribute 4 of the table goes with 103
    // of the columns, attribute 5 with 104.
    for (const int attr : {4, 5}) {
        const QString d = odsXmlDate(table->GetAttribute(attr));
        row(d.isEmpty() ? QVector<QStringList>() : QVector<QStringList>{{d, kOdsDate, kOdsHeaderDate}},
            [&](const TipoColonna &c) { date(c.GetAttribute(attr == 4 ? 103 : 104)); });
    }
    row({}, [&](const TipoColonna &c) { text(c.GetAttribute(105)); });
    row({}, [&](const TipoColonna &c) { text(GetCellType(c)); });
}

// Writes the data rows in one of two ways: as composed text when the writer's settings allow it,
// otherwise cell by cell through the writer. A change to the cells has to be made in both. Returns
// false when the user cancels or, on the text path, when a write fails.
bool ConvToOds::Add_Row_All(QXmlStreamWriter &w, ZDTabDati *table, const ColonnaList &columns)
{
    const RigaList *rows = table->GetRigaList();
    // What each column needs, worked out once: style, value type, kind.
    const int n = columns.count();
    QVector<QString> styles(n), types(n), attrs(n);
    QVector<int> kinds(n), ncds(n);
    const QString prefix = table->GetNameXML() + QLatin1Char('_');
    for (int i = 0; i < n; ++i) {
        const TipoColonna &c = columns.at(i);
        styles[i] = prefix + c.nomeCampoXML;
        types[i] = GetCellType(c);
        // Derived from the type found one line above, so the lookup by string happens once per
        // column and not once per cell.
        attrs[i] = odsValueAttribute(types[i]);
        kinds[i] = c.defCampo.tipoValore;
        ncds[i] = c.nrCampoDati;
    }
    std::unique_ptr<WaitToolAccess> progress;
    if (ToolMgr::waitTool)
        progress.reset(new WaitToolAccess(QCoreApplication::translate("ConvToExcel", "Preparing data: please wait"),
                                          qMax<qint64>(1, rows->count())));
    const qint64 first = qMax<qint64>(0, m_param.primaRiga);
    const qint64 last = qMin<qint64>(m_param.ultimaRiga, rows->count() - 1);
    // A sheet has a fixed number of rows: what does not fit is left out and
    // said, never dropped silently.
    const qint64 limit = first + m_maxRigheDati - 1;
    if (last > limit && ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(QCoreApplication::translate("ConvToOds",
                                                              "Table %1: %2 rows do not fit into a sheet and were "
                                                              "not exported")
                                      .arg(table->GetNameXML())
                                      .arg(last - limit),
                                  table, -1, 0);
    const QString none;
    QString stored;
    QString value;
    // Turns the stored text into the text of the cell, by kind of column. A Boolean column never
    // yields an empty text, as nothing stored means false; the other kinds may, and such cells
    // keep their style but have no value.
    auto cellValue = [&](int i, const QString &text) -> QString {
        switch (kinds.at(i)) {
        case TVC_Numero:
        case TVC_Importo: return text;
        case TVC_Data: return odsXmlDate(text);
        case TVC_Ora: return OraXml(text);
        case TVC_Bool: return text.isEmpty() ? QStringLiteral("false") : QStringLiteral("true");
        default: return columns.at(i).defCampo.ConvertiPerOutputXML(text, m_param.lingua);
        }
    };
    const qint64 end = qMin(last, limit);
    // The rows are composed as text and written as UTF-8 where the writer
    // writes, in the writer's own layout: the writer itself costs several
    // device writes per cell. Its state is the same before and after a
    // row, so it carries on with the end of the sheet.
    QTextCodec *codec = w.codec();
    // All conditions must hold, as the strings below imitate formatted UTF-8 output. The header
    // rows have been written by now, so the writer has already closed the start tag of the sheet;
    // writing past it any earlier would put the rows inside that tag.
    if (w.device() && w.autoFormatting() && codec && codec->mibEnum() == 106) {
        const QString step = QString(qMax(0, w.autoFormattingIndent()), QLatin1Char(' '));
        // The repeat counts are the depth in the document: content, body, spreadsheet and sheet
        // stand above a row, so a row has 4 steps, a cell 5 and a paragraph 6. With an indent of 2
        // these are 8, 10 and 12 blanks. A further enclosing element would shift them all.
        const QString rowStart = QLatin1Char('\n') + step.repeated(4) + QLatin1Char('<') + kOdsRow + QLatin1Char('>');
        const QString rowEnd = QLatin1Char('\n') + step.repeated(4) + QLatin1String("</") + kOdsRow + QLatin1Char('>');
        const QString cellStart = QLatin1Char('\n') + step.repeated(5) + QLatin1Char('<') + kOdsCell;
        const QString cellEnd = QLatin1Char('\n') + step.repeated(5) + QLatin1String("</") + kOdsCell + QLatin1Char('>');
        const QString pStart = QLatin1Char('\n') + step.repeated(6) + QLatin1Char('<') + kOdsTextP + QLatin1Char('>');
        const QString pEnd = QLatin1String("</") + kOdsTextP + QLatin1Char('>');
        const QString voidCell = cellStart + QLatin1Char(' ') + kOdsValueType + QLatin1String("=\"void\"/>");
        // Per column: the start of its cell with the style, and the value
        // type with the start of the value attribute.
        QVector<QString> starts(n), typed(n);
        for (int i = 0; i < n; ++i) {
            // The cell tag is left open on purpose: a row goes on either with the end of an empty
            // tag or with the prepared type text.
            starts[i] = cellStart + QLatin1Char(' ') + kOdsStyleName + QLatin1String("=\"");
            odsAppendEscaped(starts[i], styles.at(i), true);
            starts[i] += QLatin1Char('"');
            typed[i] = QLatin1Char(' ') + kOdsValueType + QLatin1String("=\"");
            odsAppendEscaped(typed[i], types.at(i), true);
            typed[i] += QLatin1Char('"');
            // With a value attribute the prepared text ends inside its opening quote, so the row
            // loop must add the value and the closing quote. For text columns there is no
            // attribute and nothing to close.
            if (!attrs.at(i).isEmpty())
                typed[i] += QLatin1Char(' ') + attrs.at(i) + QLatin1String("=\"");
        }
        const QString floatStart = cellStart + QLatin1Char(' ') + kOdsValueType + QLatin1String("=\"") + kOdsFloat
            + QLatin1String("\" office:value=\"");
        QString buf;
        buf.reserve(1 << 15);
        auto number = [&](qint64 v) {
            // Zero is shown as an empty cell, as odsNumero does on the other path. Any other
            // number stands twice, as the attribute value and as the text shown.
            if (v == 0) {
                buf += voidCell;
                return;
            }
            buf += floatStart;
            AppendNumero(buf, v);
            buf += QLatin1String("\">");
            buf += pStart;
            AppendNumero(buf, v);
            buf += pEnd;
            buf += cellEnd;
        };
        const qint64 startSize = m_buffer.size();
        for (qint64 pos = first; pos <= end; ++pos) {
            // buf holds only whole rows at this point, so writing it out before leaving keeps the
            // sheet well formed when the caller closes it.
            if (progress && !(*progress)->Step()) {
                WriteUtf8(w.device(), buf);
                return false;
            }
            const TipoRiga &row = rows->at(pos);
            buf += rowStart;
            // The first leading cell is void in data rows. The next four are the position in the
            // whole table from 1, the error type, the unique number and the base row from 1, in
            // the order of the labels.
            buf += voidCell;
            number(pos + 1);
            number(row.tipoErrore);
            number(row.nrUnico);
            number(row.rigaBase + 1);
            for (int i = 0; i < n; ++i) {
                row.CampoDatiGet(ncds.at(i), stored);
                value = cellValue(i, stored);
                buf += starts.at(i);
                // Only the style is kept, so an empty cell still has the look of its column.
                if (value.isEmpty()) {
                    buf += QLatin1String("/>");
                    continue;
                }
                buf += typed.at(i);
                if (!attrs.at(i).isEmpty()) {
                    odsAppendEscaped(buf, value, true);
                    buf += QLatin1Char('"');
                }
                buf += QLatin1Char('>');
                buf += pStart;
                odsAppendEscaped(buf, value, false);
                buf += pEnd;
                buf += cellEnd;
            }
            buf += rowEnd;
            // Rows are sent in portions of about 16,000 characters, half of what was reserved, so
            // buf seldom has to grow. resize(0) empties it but keeps that memory for the next
            // portion.
            if (buf.size() >= (1 << 14)) {
                if (!WriteUtf8(w.device(), buf))
                    return false;
                buf.resize(0);
            }
            if (pos - first == 31 && w.device() == &m_buffer) {
                // Room for the rows still to come at the length of those so
                // far, made at once, so that the document is not copied as
                // it grows.
                if (!WriteUtf8(w.device(), buf))
                    return false;
                buf.resize(0);
                QByteArray &bytes = m_buffer.buffer();
                // Bytes per row measured on the first 32 rows, rounded up by one. If they took
                // 64,000 bytes, a row counts as 2,001; for 1,000 rows to come, a sixteenth more
                // and 65,536 spare bytes make 2,191,598 on top of the present size.
                const qint64 perRow = (bytes.size() - startSize) / 32 + 1;
                const qint64 wanted = bytes.size() + perRow * (end - pos) * 17 / 16 + (1 << 16);
                // Nothing is reserved when the space is there already or when the estimate nears
                // half the range of int, the size type used here; the buffer then grows as it is
                // written.
                if (wanted > bytes.capacity() && wanted < std::numeric_limits<int>::max() / 2)
                    bytes.reserve(int(wanted));
            }
        }
        return WriteUtf8(w.device(), buf);
    }
    // The way through the writer, for settings the text path does not cover. Leading cells, empty
    // cells and value attributes follow the same rules as above.
    for (qint64 pos = first; pos <= end; ++pos) {
        if (progress && !(*progress)->Step())
            return false;
        const TipoRiga &row = rows->at(pos);
        w.writeStartElement(kOdsRow);
        Add_Cella(w, none, none, none);
        Add_Cella(w, odsNumero(pos + 1), kOdsFloat, none);
        Add_Cella(w, odsNumero(row.tipoErrore), kOdsFloat, none);
        Add_Cella(w, odsNumero(row.nrUnico), kOdsFloat, none);
        Add_Cella(w, odsNumero(row.rigaBase + 1), kOdsFloat, none);
        for (int i = 0; i < n; ++i) {
            row.CampoDatiGet(ncds.at(i), stored);
            value = cellValue(i, stored);
            // The cell of Add_Cella, with the attribute worked out above.
            w.writeStartElement(kOdsCell);
            w.writeAttribute(kOdsStyleName, styles.at(i));
            if (!value.isEmpty()) {
                w.writeAttribute(kOdsValueType, types.at(i));
                if (!attrs.at(i).isEmpty())
                    w.writeAttribute(attrs.at(i), value);
                w.writeTextElement(kOdsTextP, value);
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    return true;
}

// Writes one of three forms: a void cell without value and style, a cell with only its style, or a
// full cell with type, value attribute and paragraph. The type is ignored when the value is empty,
// so no cell claims a type without a value.
void ConvToOds::Add_Cella(QXmlStreamWriter &w, const QString &value, const QString &valueType, const QString &style)
{
    w.writeStartElement(kOdsCell);
    if (value.isEmpty() && style.isEmpty()) {
        w.writeAttribute(kOdsValueType, QStringLiteral("void"));
        w.writeEndElement();
        return;
    }
    if (!style.isEmpty())
        w.writeAttribute(kOdsStyleName, style);
    if (!value.isEmpty()) {
        w.writeAttribute(kOdsValueType, valueType);
        const QString attr = odsValueAttribute(valueType);
        if (!attr.isEmpty())
            w.writeAttribute(attr, value);
        w.writeTextElement(kOdsTextP, value);
    }
    w.writeEndElement();
}

// The words returned here are the ones odsValueAttribute compares with. A new type needs a branch
// there too, or its value would appear only as text.
QString ConvToOds::GetCellType(const TipoColonna &column)
{
    switch (column.defCampo.tipoValore) {
    case TVC_Numero:
    case TVC_Importo:
        return kOdsFloat;
    case TVC_Data:
        return kOdsDate;
    case TVC_Ora:
        return QStringLiteral("time");
    case TVC_Bool:
        return QStringLiteral("boolean");
    default:
        return kOdsString;
    }
}

QString ConvToOds::GetNomeCampo(const TipoColonna &column, bool xmlName) const
{
    return ConvertiPerNomeCampo(xmlName ? column.nomeCampoXML : column.nomeCampo);
}

QString ConvToOds::GetHeaderColumn(int column, const LangModule *lang)
{
    static const char *const labels[] = {QT_TRANSLATE_NOOP("ConvToOds", "Row"), QT_TRANSLATE_NOOP("ConvToOds", "Error"),
                                         QT_TRANSLATE_NOOP("ConvToOds", "Unique"),
                                         QT_TRANSLATE_NOOP("ConvToOds", "Base Row")};
    // Labels exist for columns 2 to 5, with column 2 at index 0. Any other column gives an empty
    // string and is stopped before the array is read.
    if (column < 2 || column > 5)
        return QString();
    const char *label = labels[column - 2];
    if (lang)
        return lang->translate("ConvToOds", label, nullptr);
    return QCoreApplication::translate("ConvToExcel", label);
}

QString ConvToOds::OraXml(const QString &stored)
{
    if (stored.isEmpty())
        return stored;
    const QTime t = CStringW(stored).ConvSNumToQTime();
    // A text that is no valid time gives an empty string, so the cell is written without a value
    // instead of with a wrong one.
    if (!t.isValid())
        return QString();
    // Time values are written as a duration: 9:05:30 and 250 milliseconds become PT09H05M30.250S.
    // The padding with zeros gives each part a fixed width.
    return QString::asprintf("PT%02dH%02dM%02d.%03dS", t.hour(), t.minute(), t.second(), t.msec());
}

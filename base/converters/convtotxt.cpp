/*
 * Turns one view of a table into delimited lines in two passes over the same rows. The first pass
 * finds the rightmost position that holds a value, the second writes each line padded with
 * separators to that position. Both passes use the same conversion, so a value that converts to
 * nothing counts in neither. Rows are collected in a text buffer that is handed to the stream
 * through FlushRighe. The static function applies the same padding and quoting to records that are
 * already split into fields.
 */
#include "base/converters/convtotxt.h"

#include "base/common/listacontcampo.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/defstrutdatiexport.h"
#include "base/document/zdtabdati.h"

#include <QTextStream>

ConvToTxt::ConvToTxt(const ConvertTo_Parametri &options, int fileKind)
    : ConvertTabellaTo(options)
    , m_fileKind(fileKind)
{
}

bool ConvToTxt::Add_Tabella_Header(QTextStream &out, const ZDTabDati *table)
{
    if (!table)
        return false;
    out << table->GetNameXML() << '\n';
    return true;
}

bool ConvToTxt::Add_Tabella(QTextStream &out, ZDTabDati *table, qint32 nrVista)
{
    if (!table)
        return false;
    ColonnaList columns = table->GetVisteList().ColonnaListGet(nrVista);
    // Columns are removed before the range is taken, so the first and last column numbers count
    // only the columns that remain.
    if (m_param.soloColonneVisibili || m_param.selezioneColonne)
        columns.TogliColonneNonStampabili();
    const RigaList *rows = table->GetRigaList();
    TuttoSenzaSelezione(rows->count(), columns.count());
    // Only positions that exist in the list take part.
    QVector<const TipoColonna *> range;
    // The range keeps pointers into columns, so that list must not change from here on.
    for (qint64 i = qMax<qint64>(0, m_param.primaColonna); i <= m_param.ultimaColonna && i < columns.count(); ++i)
        range.append(&columns.at(int(i)));

    // Positions beyond what a record holds are not written.
    if (range.size() > ContCampo::NCD_MAX)
        range.resize(ContCampo::NCD_MAX);
    const bool xmlForm = m_fileKind == DefStrutDatiExport::KindText;
    auto convert = [xmlForm](const TipoColonna &c, const QString &stored) {
        return xmlForm ? c.defCampo.ConvertiPerOutputXML(stored, nullptr) : c.defCampo.ConvertiPerInputDati(stored, nullptr);
    };
    const qint64 firstRow = qMax<qint64>(0, m_param.primaRiga);
    const qint64 lastRow = qMin<qint64>(m_param.ultimaRiga, rows->count() - 1);
    // Every line has as many fields as the widest one: the last position
    // that holds a value in any line, found before the first line is
    // written (usually the first row already fills the last column).
    int widest = 0;
    // With titles on, the last named column sets the starting width: of five columns with the
    // fifth unnamed, widest starts at 4.
    if (m_param.conTitoliColonne)
        for (int i = range.size() - 1; i >= 0 && widest == 0; --i)
            if (!range.at(i)->nomeCampoXML.isEmpty())
                widest = i + 1;
    QString value;
    // Each row is searched from the right and only down to the width already found, so widest can
    // only grow. With five columns and widest 3, just indexes 4 and 3 are tested, and the walk
    // ends once the last column is reached.
    for (qint64 p = firstRow; p <= lastRow && widest < range.size(); ++p) {
        const TipoRiga &row = rows->at(p);
        for (int i = range.size() - 1; i >= widest; --i) {
            const TipoColonna &c = *range.at(i);
            if (row.CampoDatiGet(c.nrCampoDati, value) && !value.isEmpty() && !convert(c, value).isEmpty()) {
                widest = i + 1;
                break;
            }
        }
    }
    if (!m_param.esportaComeDati)
        Add_Tabella_Header(out, table);
    const QChar separator = DefStrutDatiExport::GetCharSeparator(m_fileKind);
    QString own;
    QString &buf = TestoRighe(out, own);
    const int startSize = buf.size();
    // One line: the values at their positions, separators up to the widest.
    int next = 1;
    // next is the 1-based position the line has reached, so fields must come in rising order.
    // Values at 1 and 4 with a comma give a,,,d because three separators are added before the
    // second one.
    auto field = [&](int ncd, const QString &text) {
        for (; next < ncd; ++next)
            buf += separator;
        bool quote = false;
        for (const QChar c : text)
            if (c == separator || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                quote = true;
                break;
            }
        if (!quote) {
            buf += text;
            return;
        }
        buf += QLatin1Char('"');
        for (const QChar c : text) {
            if (c == QLatin1Char('"'))
                buf += QLatin1Char('"');
            buf += c;
        }
        buf += QLatin1Char('"');
    };
    // Pads from the last written position: with widest 4 and the last value at 2, two separators
    // follow. Setting next back to 1 is what lets the following line start at its first position.
    auto endLine = [&]() {
        for (; next < widest; ++next)
            buf += separator;
        buf += QLatin1String("\r\n");
        next = 1;
    };
    if (m_param.conTitoliColonne) {
        for (int i = 0; i < range.size(); ++i)
            if (!range.at(i)->nomeCampoXML.isEmpty())
                field(i + 1, range.at(i)->nomeCampoXML);
        endLine();
    }
    QString text;
    for (qint64 p = firstRow; p <= lastRow; ++p) {
        const TipoRiga &row = rows->at(p);
        for (int i = 0; i < range.size(); ++i) {
            const TipoColonna &c = *range.at(i);
            // An empty cell is simply skipped, as the next field or endLine adds the missing
            // separators.
            if (!row.CampoDatiGet(c.nrCampoDati, value) || value.isEmpty())
                continue;
            text = convert(c, value);
            if (!text.isEmpty())
                field(i + 1, text);
        }
        endLine();
        // Runs once, on the 32nd row, with the number of rows still to come: 68 when rows 0 to 99
        // are written.
        if (p - firstRow == 31)
            PrevediRighe(out, buf, startSize, 32, lastRow - p);
        FlushRighe(out, buf);
    }
    // The rest of the buffer has to go out before the line break that closes the table.
    FlushRighe(out, buf, true);
    out << '\n';
    return true;
}

void ConvToTxt::ConvToStringRfc4180(const ListaContCampo &records, QChar separator, QString &out)
{
    out.clear();
    int widest = 0;
    for (const ContCampo &record : records)
        widest = qMax(widest, record.QueryMaxNcdUsed());
    for (const ContCampo &record : records) {
        int next = 1;
        // Relies on the fields coming in rising ncd order, since next never moves back.
        for (const ContCampo::FieldRef f : record.Fields()) {
            for (; next < f.ncd; ++next)
                out += separator;
            bool quote = false;
            for (const QChar c : f.text)
                if (c == separator || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                    quote = true;
                    break;
                }
            if (quote) {
                out += QLatin1Char('"');
                for (const QChar c : f.text) {
                    if (c == QLatin1Char('"'))
                        out += QLatin1Char('"');
                    out += c;
                }
                out += QLatin1Char('"');
            } else {
                out.append(f.text.data(), int(f.text.size()));
            }
        }
        for (; next < widest; ++next)
            out += separator;
        out += QLatin1String("\r\n");
    }
}

#include "base/app/tipofileimporta.h"

#include "base/messages/apptext.h"
#include "base/app/defstrutdatiexport.h"
#include "base/messages/msgmgr.h"
#include "base/data/rigalist.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cstart.h"
#include "system/systemtext.h"
#include "system/tipofile.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QTextStream>

#include <algorithm>

namespace {

// The guess: a tab anywhere wins; else the first other candidate seen right
// after a quote; else the first other candidate seen at all.
class SeparatorGuess
{
public:
    SeparatorGuess()
    {
        m_candidates.append(QLatin1Char('\t'));
        if (CStart::setupInt && !CStart::setupInt->listSeparator.isNull())
            m_candidates.append(CStart::setupInt->listSeparator);
        m_candidates.append(QLatin1Char(';'));
        m_candidates.append(QLatin1Char(','));
        m_seen.fill(false, m_candidates.size());
        m_afterQuote.fill(false, m_candidates.size());
    }

    void look(const QString &line)
    {
        QChar previous;
        for (const QChar c : line) {
            for (int i = 0; i < m_candidates.size(); ++i) {
                if (c == m_candidates.at(i)) {
                    m_seen[i] = true;
                    if (previous == QLatin1Char('"'))
                        m_afterQuote[i] = true;
                }
            }
            previous = c;
        }
    }

    QChar answer() const
    {
        if (m_seen.at(0))
            return m_candidates.at(0);
        for (int i = 1; i < m_candidates.size(); ++i)
            if (m_afterQuote.at(i))
                return m_candidates.at(i);
        for (int i = 1; i < m_candidates.size(); ++i)
            if (m_seen.at(i))
                return m_candidates.at(i);
        return QChar();
    }

private:
    QVector<QChar> m_candidates;
    QVector<bool> m_seen;
    QVector<bool> m_afterQuote;
};

void postMessage(const TextDef &text, const QString &extra, ZelCartella *document)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, extra, document);
}

} // namespace

bool TipoFileImporta::FileReadInListaCC(const DefStrutDatiExport &param, ListaContCampo &list)
{
    list.clear();
    QString text;
    if (param.fromClipboard) {
        // A batch run has no clipboard: it runs on a plain core application.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            text = QGuiApplication::clipboard()->text();
    } else {
        if (param.fileName.isEmpty())
            return false;
        if (!TipoFile::Exists(param.fileName)) {
            postMessage(SystemMsg(SystemMsg::ERR_FILENONTROVATO), param.fileName, nullptr);
            return false;
        }
        if (param.utf8) {
            if (!TipoFile::ReadCStringA(param.fileName, text, true))
                return false;
        } else if (!TipoFile::ReadCStringA(param.fileName, text, false)) {
            return false;
        }
    }
    list.ConvFromString(text, param.separator, true);
    return true;
}

QChar TipoFileImporta::IndovinaSeparatore(const QString &text)
{
    SeparatorGuess guess;
    int lines = 0;
    int start = 0;
    const int n = text.size();
    for (int i = 0; i < n && lines < 10; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        guess.look(text.mid(start, i - start));
        ++lines;
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return guess.answer();
}

QChar TipoFileImporta::IndovinaSeparatore(const QStringList &lines)
{
    SeparatorGuess guess;
    for (const QString &line : lines)
        guess.look(line);
    return guess.answer();
}

void TipoFileImporta::ListaCC_CreaNdcField(ZDTabDati *table, ListaContCampo &list, ContCampo &fieldMap)
{
    fieldMap = ContCampo();
    if (list.isEmpty())
        return;
    const ContCampo header = list.takeFirst();
    const int last = header.QueryMaxNcdUsed();
    QSet<QString> reported;
    for (int i = 1; i <= last; ++i) {
        if (!table) {
            fieldMap.CampoDatiSetli(i, i);
            continue;
        }
        const QString name = header.CampoDatiGet(i).trimmed();
        qint32 ncd = 0;
        if (!name.isEmpty() && table->GetColonnaList().NomeCampoXMLGetNcd(name, ncd, true) && ncd > 0) {
            fieldMap.CampoDatiSetli(i, ncd);
        } else if (name != QLatin1String("$$$") && !reported.contains(name)) {
            reported.insert(name);
            postMessage(AppMsg(AppMsg::ERR_CAMPONONTROVATO), name, table->GetZelCartella());
        }
    }
}

void TipoFileImporta::ListaCC_ConvertiInRigaList(ZDTabDati *table, const ListaContCampo &list,
                                                 const ContCampo &fieldMap, RigaList &rows)
{
    // The map from text field to column is read once, in the order of the
    // columns' numbers: each row is then written in one piece, its cells
    // taken as views of the record's texts. When two text fields go to the
    // same column, the later non-empty one wins, as cell by cell (the
    // record reads repeated numbers in order).
    struct Target
    {
        qint32 ncd;
        int field;
    };
    QVector<Target> targets;
    const int last = fieldMap.QueryMaxNcdUsed();
    for (int i = 1; i <= last; ++i) {
        const qint32 ncd = fieldMap.CampoDatiGeti(i);
        if (ContCampo::IsNcdValid(ncd))
            targets.append(Target{ncd, i});
    }
    std::stable_sort(targets.begin(), targets.end(), [](const Target &a, const Target &b) { return a.ncd < b.ncd; });
    rows.reserve(rows.count() + list.size());
    QString block;
    for (const ContCampo &record : list) {
        block.resize(0);
        for (int t = 0; t < targets.size(); ++t) {
            const auto text = record.FindText(targets.at(t).field);
            const QStringView value = text ? text->trimmed() : QStringView();
            if (value.isEmpty())
                continue;
            const quint32 len = quint32(value.size());
            block += QChar(ushort(targets.at(t).ncd));
            block += QChar(ushort(len & 0xFFFF));
            block += QChar(ushort(len >> 16));
            block.append(value.data(), int(len));
        }
        TipoRiga row;
        if (!block.isEmpty())
            row.Valori().SetFromUtf16(QString(block.constData(), block.size()));
        if (table)
            table->GetRigaList()->SetNrUnico(row);
        rows.AddRiga(row, !table);
    }
}

void TipoFileImporta::RigaList_VerificaDati(ZDTabDati *table, int valueForm, RigaList &rows, bool)
{
    if (!table)
        return;
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga row = rows.at(i);
        Riga_VerificaDati(table, valueForm, row);
        rows.RigaSet(i, row);
    }
}

void TipoFileImporta::Riga_VerificaDati(ZDTabDati *table, int valueForm, TipoRiga &row)
{
    if (!table)
        return;
    const ColonnaList &columns = table->GetColonnaList();
    const ZelCartella *document = table->GetZelCartella();
    const LangModule *lang = document ? document->LangCurrent() : nullptr;
    ContCampo kept;
    for (const ContCampo::FieldRef field : row.Valori().Fields()) {
        // The column is looked at where it stands, not copied per cell.
        const TipoColonna *column = columns.NcdFindColonna(field.ncd);
        if (!column || column->protezioneSistema)
            continue;
        QString value = field.text.trimmed().toString();
        if (value.isEmpty())
            continue;
        QString converted;
        if (valueForm == 0)
            converted = column->defCampo.ConvertiFromInternal(value);
        else if (valueForm == 1)
            converted = column->defCampo.ConvertiFromXML(value);
        else
            converted = column->defCampo.ConvertiFromInputDati(value, lang);
        // A text the conversion could not read is tested as it came, so that
        // the column's test reports it instead of it vanishing unseen.
        if (converted.isEmpty())
            converted = value;
        if (table->TestaValore(-1, field.ncd, converted) && !converted.isEmpty())
            kept.CampoDatiSet(field.ncd, converted);
    }
    row.Valori() = kept;
}

// ---------------------------------------------------------------------------
// ImportaFileCSV

bool ImportaFileCSV::ReadDataFromSource(QStringList &lines)
{
    lines.clear();
    if (m_param.fromClipboard) {
        const QString text = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
            ? QGuiApplication::clipboard()->text()
            : QString();
        lines = text.split(QStringLiteral("<END>"));
        return true;
    }
    if (m_param.fileName.isEmpty())
        return false;
    if (!TipoFile::Exists(m_param.fileName)) {
        postMessage(SystemMsg(SystemMsg::ERR_FILENONTROVATO), m_param.fileName, nullptr);
        return false;
    }
    QFile file(m_param.fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setCodec(m_param.codecName.toLatin1().constData());
    while (!in.atEnd())
        lines.append(in.readLine());
    return true;
}

bool ImportaFileCSV::ReadData_FileTypeCSV()
{
    if (!ReadDataFromSource(m_lines))
        return false;
    if (!m_param.guessSeparator)
        return true;
    m_param.typeValue = 4;
    m_param.separator = IndovinaSeparatore(m_lines);
    return !m_param.separator.isNull();
}

bool ImportaFileCSV::ReadData_FileTypeFixed()
{
    return ReadDataFromSource(m_lines);
}

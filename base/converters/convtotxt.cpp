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
    if (m_param.soloColonneVisibili || m_param.selezioneColonne)
        columns.TogliColonneNonStampabili();
    const RigaList *rows = table->GetRigaList();
    if (!m_param.soloSelezione) {
        m_param.primaRiga = 0;
        m_param.ultimaRiga = rows->count() - 1;
    }
    if (!m_param.soloSelezione || !m_param.selezioneColonne) {
        m_param.primaColonna = 0;
        m_param.ultimaColonna = columns.count() - 1;
    }
    // Only positions that exist in the list take part.
    QVector<const TipoColonna *> range;
    for (qint64 i = qMax<qint64>(0, m_param.primaColonna); i <= m_param.ultimaColonna && i < columns.count(); ++i)
        range.append(&columns.at(int(i)));

    ListaContCampo records;
    if (m_param.conTitoliColonne) {
        ContCampo titles;
        for (int i = 0; i < range.size(); ++i)
            titles.CampoDatiSet(i + 1, range.at(i)->nomeCampoXML);
        records.append(titles);
    }
    const bool xmlForm = m_fileKind == DefStrutDatiExport::KindText;
    QString value;
    for (qint64 p = qMax<qint64>(0, m_param.primaRiga); p <= m_param.ultimaRiga && p < rows->count(); ++p) {
        const TipoRiga &row = rows->at(p);
        ContCampo record;
        for (int i = 0; i < range.size(); ++i) {
            const TipoColonna &c = *range.at(i);
            if (!row.CampoDatiGet(c.nrCampoDati, value) || value.isEmpty())
                continue;
            record.CampoDatiSet(i + 1, xmlForm ? c.defCampo.ConvertiPerOutputXML(value, nullptr)
                                               : c.defCampo.ConvertiPerInputDati(value, nullptr));
        }
        records.append(record);
    }
    QString text;
    ConvToStringRfc4180(records, DefStrutDatiExport::GetCharSeparator(m_fileKind), text);
    if (!m_param.esportaComeDati)
        Add_Tabella_Header(out, table);
    out << text << '\n';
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

/*
 * Runs one export: the type given at construction fixes the composition id, the file suffix and
 * the type word, and the derived constructor then creates the options. Archivia builds the
 * converter from those options, recalculates if asked and hands over to FaiTutto, which calls the
 * converter in a fixed order: ScriviInizio, ScriviTabella for the tables, ScriviFine. A failure
 * after the start calls Ritira. The converter is kept after the run so that the error queries can
 * still be answered from it.
 */
#include "base/converters/archiviato.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/converters/convertitabellatohtml.h"
#include "base/converters/convtoexcel.h"
#include "base/converters/convtoods.h"
#include "base/converters/convtopdf.h"
#include "base/converters/convtoxml.h"
#include "base/document/convertto_parametri.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/tipofile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

// Sets just the texts that depend on the type. m_param stays null until the derived constructor
// creates it, which is why the methods below test it.
ArchiviaTo::ArchiviaTo(ZelCartella *document, int tipo)
    : m_cartella(document)
{
    switch (tipo) {
    case ConvertTo_Parametri::Xml:
        m_id = QStringLiteral("ArchiviaXml");
        m_suffisso = m_tipoParola = QStringLiteral("xml");
        break;
    case ConvertTo_Parametri::Excel:
        m_id = QStringLiteral("ArchiviaExcel");
        m_suffisso = QStringLiteral("excel.xls");
        m_tipoParola = QStringLiteral("excel");
        break;
    case ConvertTo_Parametri::Pdf:
        m_id = QStringLiteral("ArchiviaPdf");
        m_suffisso = m_tipoParola = QStringLiteral("pdf");
        break;
    case ConvertTo_Parametri::Ods:
        // Its own composition and name: sharing the XHTML export's would
        // overwrite the user's XHTML file with OpenDocument content.
        m_id = QStringLiteral("ArchiviaOds");
        m_suffisso = QStringLiteral("ods.xml");
        m_tipoParola = QStringLiteral("ods");
        break;
    // Html and any type not listed share these names. The choice here is separate from the one in
    // Archivia, so a new type needs a case in both.
    default:
        m_id = QStringLiteral("ArchiviaHtml");
        m_suffisso = m_tipoParola = QStringLiteral("html");
        break;
    }
}

ArchiviaTo::~ArchiviaTo()
{
    // The options and the converter belong to the driver. The document and the statistics table
    // are merely referred to and are left alone.
    delete m_param;
    delete m_converter;
}

IArchiviaTo *ArchiviaTo::CreaArchiviaToNormale(ZelCartella *document, int tipo)
{
    // The driver keeps no record of the new object, so the caller has to delete it. Without a
    // document the answer is null.
    return document ? new ArchiviaToNormale(document, tipo) : nullptr;
}

bool ArchiviaTo::IsTabellaIncluded(const ZDTabDati *table) const
{
    if (!table)
        return false;
    // Comes before the test on saved data, so the statistics table passes even when its rows are
    // not kept in the file. The match is by pointer, so m_tabStat must be set before the tables
    // are walked.
    if (table == m_tabStat && m_param && m_param->includiStat)
        return true;
    return table->IsSaveData() && table->GetTipoDataUnit() != ZelDataUnit::TIPO_SYSKEY;
}

int ArchiviaTo::TabelleCount() const
{
    return m_param && m_param->includiStat ? 1 : 0;
}

QString ArchiviaTo::GetDescrizioneComposizioni() const
{
    QString word = m_tipoParola;
    // An empty string has no first character to write to.
    if (!word.isEmpty())
        word[0] = word.at(0).toUpper();
    return AppText(AppText::ARCHIVIA).translate() + word;
}

void ArchiviaTo::Parametri_GetValoriDefault()
{
    if (!m_param || !m_cartella)
        return;
    // Only the last extension goes: "conti.v2.abc" gives "conti.v2". With the extra name "Clienti"
    // and the Excel suffix the proposal becomes "conti.v2.Clienti.excel.xls".
    QString name = QFileInfo(m_cartella->GetNomePerSalvataggio(true)).completeBaseName();
    if (!m_nomeExtra.isEmpty())
        name += QLatin1Char('.') + m_nomeExtra;
    m_param->csFileName = name + QLatin1Char('.') + m_suffisso;
    m_param->csIntestazione1 = m_cartella->GetDatiBase().intestazione1;
    m_param->csIntestazione2 = m_cartella->GetDatiBase().intestazione2;
}

bool ArchiviaTo::Parametri_SysKey_GetValue()
{
    if (!m_param)
        return false;
    // The defaults go in first and the stored composition is read over them. In the other order
    // the defaults would overwrite the stored file name and headings. The result true means that
    // options exist, not that a composition was found.
    Parametri_GetValoriDefault();
    const IPreferiti store(m_cartella, m_id, GetDescrizioneComposizioni());
    store.GetParametriPreferito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), *m_param);
    return true;
}

bool ArchiviaTo::Parametri_SysKey_SetValue(bool undoable)
{
    if (!m_param || !m_cartella)
        return false;
    // Id and description must be the same as in Parametri_SysKey_GetValue, or the options would be
    // stored in a list that the next load does not read.
    IPreferiti store(m_cartella, m_id, GetDescrizioneComposizioni());
    store.SetParametriPreferito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), *m_param);
    return store.Salva(undoable);
}

QString ArchiviaTo::GetDettaglioErrore() const
{
    // Empty before the first run. Afterwards it speaks for the converter of the latest run, since
    // that one is deleted only when the next replaces it.
    return m_converter ? m_converter->GetDettaglioErrore() : QString();
}

bool ArchiviaTo::IsErroreScrittura() const
{
    return m_converter && m_converter->IsErroreScrittura();
}

QString ArchiviaTo::GetErroreScritturaTesto() const
{
    return m_converter ? m_converter->GetErroreScritturaTesto() : QString();
}

bool ArchiviaTo::Archivia(QIODevice *device)
{
    WaitToolAccess progress(AppMsg(AppMsg::ESPORTADATI).translate(), 2);
    if (!m_param)
        return false;
    if (MsgMgr *messages = ToolMgr::msgMgr)
        messages->SetMsgDisplay(true);
    ConvertTabellaTo *made = nullptr;
    // The converter follows the type held in the options, not the one passed to the constructor.
    switch (m_param->tipo) {
    case ConvertTo_Parametri::Html:
        made = new ConvertTabellaToHtml(*m_param);
        break;
    case ConvertTo_Parametri::Xml:
        made = new ConvToXml(*m_param);
        break;
    case ConvertTo_Parametri::Excel:
        made = new ConvToExcel(*m_param);
        break;
    case ConvertTo_Parametri::Pdf: {
        auto *pdf = new ConvToPdf(*m_param);
        pdf->SetTitle(m_param->csIntestazione1 + QLatin1Char(' ') + m_param->csIntestazione2 + QLatin1Char(' ')
                      + m_param->csIntestazione3);
        made = pdf;
        break;
    }
    case ConvertTo_Parametri::Ods:
        made = new ConvToOds(*m_param);
        break;
    default:
        break;
    }
    // A type without a case leaves the present converter in place; if there is none, the run ends
    // here with false.
    if (made) {
        delete m_converter;
        m_converter = made;
    }
    if (!m_converter)
        return false;
    // Has to come before FaiTutto, which reads the tables and writes them straight away; a later
    // recalculation would not reach the file.
    if (m_param->ricalcolaTutto && m_cartella && m_cartella->GetZelAction())
        m_cartella->GetZelAction()->RicalcolaTutto();
    if (WaitTool *tool = progress.GetWaitTool())
        tool->Step();
    return progress.Riuscito(FaiTutto(device));
}

// ---------------------------------------------------------------------------

ArchiviaToNormale::ArchiviaToNormale(ZelCartella *document, int tipo)
    : ArchiviaTo(document, tipo)
{
    m_param = new ConvertTo_Parametri(tipo);
}

bool ArchiviaToNormale::FaiTutto(QIODevice *device)
{
    if (!m_cartella || !m_converter)
        return false;
    // The statistics are made before the walk because IsTabellaIncluded compares each table with
    // m_tabStat. The table is written when the walk below meets it among the units of the
    // document.
    if (m_param->includiStat)
        m_tabStat = m_cartella->FaiStatistica();
    if (!m_converter->ScriviInizio(device, m_cartella))
        return false;
    // A null argument asks for the first unit, and each later call continues from the unit just
    // handled.
    for (ZelDataUnit *unit = m_cartella->GetNextZelDataUnit(nullptr); unit;
         unit = m_cartella->GetNextZelDataUnit(unit)) {
        // The document also holds units that are not tables; the cast gives null for them and they
        // are passed over.
        auto *table = qobject_cast<ZDTabDati *>(unit);
        if (!table || !IsTabellaIncluded(table))
            continue;
        if (!m_converter->ScriviTabella(table, 0)) {
            m_converter->Ritira();
            return false;
        }
    }
    // The export counts as done only when the end is written too, so a failure here takes back the
    // tables already written.
    if (m_converter->ScriviFine())
        return true;
    m_converter->Ritira();
    return false;
}

// ---------------------------------------------------------------------------

ArchiviaToSingolaTabella::ArchiviaToSingolaTabella(ZDTabDati *table, int tipo)
    : ArchiviaTo(table ? table->GetZelCartella() : nullptr, tipo)
    , m_tabella(table)
{
    // Created before the test for a null table, so the options exist even when there is nothing to
    // export.
    m_param = new ConvertTo_Parametri(tipo);
    if (!table)
        return;
    // The table name becomes part of the id, so each table name has its own stored options:
    // "ArchiviaPdf" with the table "Clienti" gives "ArchiviaPdfTabClienti".
    m_id += QStringLiteral("Tab") + table->GetNameXML();
    m_nomeExtra = TipoFile::PulisciPerFileName(table->GetHeader());
    // Starting values for a single table, which needs no cover, table index or bookmarks. A
    // composition loaded later is read over them.
    if (tipo == ConvertTo_Parametri::Pdf) {
        m_param->conCopertina = false;
        m_param->conIndiceTabelle = false;
        m_param->conSegnalibri = false;
        m_param->uscitaReport = true;
    } else if (tipo == ConvertTo_Parametri::Excel) {
        m_param->creaNomiCelle = true;
    } else if (tipo == ConvertTo_Parametri::Xml) {
        // Replaces the cleaned header, so the XML file is named after the XML name of the table.
        m_nomeExtra = table->GetNameXML();
    }
}

bool ArchiviaToSingolaTabella::FaiTutto(QIODevice *device)
{
    if (!m_converter || !m_tabella)
        return false;
    if (!m_converter->ScriviInizio(device, m_cartella))
        return false;
    // ScriviFine is reached only if the table was accepted; a failure of either ends in Ritira.
    // IsTabellaIncluded is not asked here, so the chosen table is written whatever its kind.
    if (m_converter->ScriviTabella(m_tabella, 0) && m_converter->ScriviFine())
        return true;
    m_converter->Ritira();
    return false;
}

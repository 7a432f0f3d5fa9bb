/*
 * Builds rows for an accounting table in m_righe, from text or from a table of another document,
 * and leaves it to other code to put them into the receiving table. Text becomes records, then a
 * map from the header line to field numbers, then rows that are checked before they join the list;
 * a source table is converted row by row without that final check. Both routes also fill
 * m_colonne, from which ColonnaImportata tells an absent column from an empty cell. The option and
 * undo helpers work on the document that receives the rows.
 */
#include "zelapp/imports/cb_importa.h"

#include "base/app/tipofileimporta.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "system/systemtext.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/document/parametridlg.h"
#include "base/document/storiaundo.h"
#include "zelapp/accounting/contbase.h"

#include <QFileInfo>

CD_Importa::CD_Importa(ContBase *accounting, const QString &fileName, bool fromClipboard)
    : m_conta(accounting), m_nomeFile(fileName), m_daClipboard(fromClipboard)
{
    // The destructor gives this reference back under the same two conditions, so the count
    // balances only while m_conta keeps pointing to the same document.
    if (m_conta && m_conta->GetZelCartella())
        m_conta->GetZelCartella()->ReferenceAdd();
}

CD_Importa::~CD_Importa()
{
    if (m_conta && m_conta->GetZelCartella())
        RilasciaDocumento(m_conta->GetZelCartella());
}

void CD_Importa::RilasciaDocumento(ZelCartella *document)
{
    if (!document)
        return;
    if (ToolMgr::cartMgr && ToolMgr::cartMgr->isCartellaValid(document))
        ToolMgr::cartMgr->RilasciaZelCartella(document, true);
    else
        document->ReferenceRemove();
}

QString CD_Importa::ChiaveOpzioni(const QString &fileName)
{
    // For example "/data/2020/rates.csv" gives "FILENAME_rates.csv". Files with the same name in
    // different folders therefore share one set of options.
    return QStringLiteral("FILENAME_") + QFileInfo(fileName).fileName();
}

bool CD_Importa::LeggiOpzioni(ParametriDlgCC &options, const ZelCartella *document, const QString &section,
                              const QString &fileName)
{
    if (!document)
        return false;
    if (options.SysKey_GetValue(document, section, ChiaveOpzioni(fileName)))
        return true;
    // SalvaOpzioni writes the short key only, so once options have been saved for the file the
    // lookup above finds them and the key with the path is no longer consulted.
    return options.SysKey_GetValue(document, section, QStringLiteral("FILENAME_") + fileName);
}

void CD_Importa::SalvaOpzioni(const ParametriDlgCC &options, const char *section)
{
    ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    if (!document)
        return;
    if (options.SysKey_SetValue(document, QLatin1String(section), ChiaveOpzioni(m_nomeFile))) {
        document->SetModified(true);
        if (ZDTabDati *keys = document->GetSysKeyTable())
            keys->NotifyViewResetTable();
    }
}

void CD_Importa::RegistraUndoRighe(ZDTabDati *table, const RigaList &before, const TextDef &description)
{
    ZelCartella *document = table ? table->GetZelCartella() : nullptr;
    if (!document || !document->GetStoriaUndo()->isActiveUndo())
        return;
    auto *step = new ContenitoreUndo(document, description);
    OperazioneUndo *op = step->AddUndo(UNDO_REPLACEALL, table);
    // The rows come from the caller, not from the table, so the caller must take them before its
    // first change. The step itself can then be recorded after the import has altered the table.
    op->righeSalvate = before;
    document->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
}

bool CD_Importa::ReadDataInListaCC(ListaContCampo &records)
{
    ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    QString text;
    if (m_daClipboard) {
        if (!TipoFileImporta::LeggiTestoClipboard(text, document))
            return false;
    } else {
        TipoFileImporta::ErroreLettura error = TipoFileImporta::LETTURA_OK;
        if (!TipoFileImporta::LeggiTesto(FileDaLeggere(), m_utf8Default, text, document, &error)) {
            // Other errors end in false without a message from this method.
            if (ToolMgr::msgMgr && (error == TipoFileImporta::LETTURA_NONTROVATO
                                    || error == TipoFileImporta::LETTURA_NONLEGGIBILE)) {
                ToolMgr::msgMgr->SetMsgDisplay(true);
                if (error == TipoFileImporta::LETTURA_NONTROVATO)
                    ToolMgr::msgMgr->Aggiungi(SystemMsg(SystemMsg::ERR_FILENONTROVATO), m_nomeFile, nullptr);
                else
                    ToolMgr::msgMgr->Aggiungi(TipoFileImporta::TestoFileNonLeggibile(), m_nomeFile, nullptr);
            }
            return false;
        }
    }
    records.ConvFromString(text, TipoFileImporta::IndovinaSeparatore(text), true);
    return true;
}

bool CD_Importa::TxtColHeader_LeggiRighe(ZDTabDati *table)
{
    if (!table)
        return false;
    ZelCartella *document = table->GetZelCartella();
    ListaContCampo records;
    if (!ReadDataInListaCC(records))
        return false;
    // Posts the reason and gives false, so that a refusal is a single return statement. Without a
    // message manager the import is still refused, only silently.
    const auto refuse = [document](const TextDef &text) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(text, QString(), document);
        }
        return false;
    };
    // Record 0 is the header line, so data starts at record 1: an empty clipboard gives 0 records
    // and a lone header gives 1, and both are refused.
    if (records.size() < 2)
        return refuse(TipoFileImporta::TestoNessunDato());
    ContCampo fieldMap;
    TipoFileImporta::ListaCC_CreaNdcField(table, records, fieldMap);
    bool anyColumn = false;
    // The map is indexed by source column, counted from 1, and holds the table's field number for
    // it. If only the second of three headings is known to the table, the loop ends after i = 2
    // with anyColumn true.
    for (int i = 1; i <= fieldMap.QueryMaxNcdUsed() && !anyColumn; ++i)
        anyColumn = ContCampo::IsNcdValid(fieldMap.CampoDatiGeti(i));
    if (!anyColumn)
        return refuse(TipoFileImporta::TestoNessunaColonna());
    // From here on ColonnaImportata answers from the set instead of saying true for any column, so
    // the flag must not be set before the header has proved usable.
    m_colonneNote = true;
    for (int i = 1; i <= fieldMap.QueryMaxNcdUsed(); ++i) {
        const qint32 ncd = fieldMap.CampoDatiGeti(i);
        if (ContCampo::IsNcdValid(ncd))
            m_colonne.insert(ncd);
    }
    // The rows are built in a local list, so that a failed check below leaves m_righe as it was.
    RigaList rows;
    TipoFileImporta::ListaCC_ConvertiInRigaList(table, records, fieldMap, rows);
    records.clear();
    if (!TipoFileImporta::RigaList_VerificaDati(table, 1, rows, false, 2))
        return false;
    m_righe.AddRighe(rows, true);
    return true;
}

void CD_Importa::TabDati_ConvertiInRigaList(ZDTabDati *source, ZDTabDati *target)
{
    if (!source || !target)
        return;
    m_colonneNote = true;
    const ColonnaList &columns = target->GetColonnaList();
    const ColonnaList &sourceColumns = source->GetColonnaList();
    for (int i = 0; i < columns.count(); ++i) {
        const TipoColonna &column = columns.at(i);
        // The field number is the same on both sides unless it is a user column, where the XML
        // name decides. If the receiver's column 4100 and the source's column 4097 have the same
        // name, sourceNcd becomes 4097 while the set records 4100, since callers ask by the
        // receiver's number.
        qint32 sourceNcd = column.nrCampoDati;
        if (sourceNcd >= TipoRiga::NcdUtenteFirst
            && (column.GetNomeCampoXML().isEmpty()
                || !sourceColumns.NomeCampoXMLGetNcd(column.GetNomeCampoXML(), sourceNcd, true)))
            continue;
        if (!column.protezioneSistema && sourceColumns.NcdColExist(sourceNcd))
            m_colonne.insert(column.nrCampoDati);
    }
    const RigaList &rows = *source->GetRigaList();
    m_righe.reserve(m_righe.count() + rows.count());
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga row;
        Riga_AggiungiValoriCampi(source, rows.at(i), target, row, false);
        // A row is added even when none of its values could be taken over, so the new rows match
        // the source rows one to one and in order.
        m_righe.AddRiga(row, true);
    }
}

void CD_Importa::Riga_AggiungiValoriCampi(ZDTabDati *source, const TipoRiga &sourceRow, ZDTabDati *target,
                                          TipoRiga &targetRow, bool userColumnsOnly)
{
    if (!source || !target)
        return;
    // The loop runs over the receiver's columns, so a source column without a counterpart there is
    // simply not read.
    const ColonnaList &columns = target->GetColonnaList();
    const ColonnaList &sourceColumns = source->GetColonnaList();
    for (int i = 0; i < columns.count(); ++i) {
        const TipoColonna &column = columns.at(i);
        if (column.protezioneSistema)
            continue;
        const qint32 ncd = column.nrCampoDati;
        // Zero stands for "no source column" and is skipped below. With userColumnsOnly a field
        // below NcdUtenteFirst stays at 0, while user columns get their number from the name
        // lookup in either mode.
        qint32 sourceNcd = userColumnsOnly ? 0 : ncd;
        if (ncd >= TipoRiga::NcdUtenteFirst) {
            sourceNcd = 0;
            const QString xmlName = column.GetNomeCampoXML();
            // Set back to 0 so that nothing a failed lookup may have left in the variable is taken
            // for a field number.
            if (xmlName.isEmpty() || !sourceColumns.NomeCampoXMLGetNcd(xmlName, sourceNcd, true))
                sourceNcd = 0;
        }
        if (sourceNcd <= 0)
            continue;
        QString value;
        // An empty or absent source value does not clear the field: targetRow keeps what it
        // already held there. The same goes for a value that the test below refuses.
        if (!sourceRow.CampoDatiGet(sourceNcd, value) || value.isEmpty())
            continue;
        if (target->TestaValore(-1, ncd, value))
            targetRow.CampoDatiSet(ncd, value);
    }
}

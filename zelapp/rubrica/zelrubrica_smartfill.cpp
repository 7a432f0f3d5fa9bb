// The proposals of the address book while a cell is typed into: the other
// texts of a text column, the completed date of a date column. Every table
// of the document is answered from the address table: a free table's column
// with a field number of table 100 gets table 100's proposals.
#include "zelapp/rubrica/zelrubrica.h"

#include "base/common/zelpairmodel.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "system/cdate.h"

bool ZelRubrica::HasSmartFill(qint32 table, qint64 row, qint32 column)
{
    Q_UNUSED(table)
    Q_UNUSED(row)
    if (!m_tabIndirizzi)
        return false;
    const TipoColonna *definition = m_tabIndirizzi->GetColonnaList().NcdFindColonna(column);
    return definition
           && (definition->defCampo.tipoValore == TVC_Testo || definition->defCampo.tipoValore == TVC_Data);
}

void ZelRubrica::PreparaSmartFill(qint32 table, qint64 row, qint32 column)
{
    if (!m_tabIndirizzi)
        return;
    const TipoColonna *definition = m_tabIndirizzi->GetColonnaList().NcdFindColonna(column);
    if (!definition || definition->defCampo.tipoValore != TVC_Testo)
        return;
    ZelPairModel model;
    GetSmartFills(table, row, column, QString(), 0, true, model);
}

void ZelRubrica::GetSmartFills(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor,
                               bool editorFlag, ZelPairModel &model)
{
    Q_UNUSED(table)
    Q_UNUSED(cursor)
    if (!m_tabIndirizzi)
        return;
    const QString text = typed.toUpper();
    const QString search = editorFlag ? text : QString();
    const TipoColonna *definition = m_tabIndirizzi->GetColonnaList().NcdFindColonna(column);
    if (!definition)
        return;
    if (definition->defCampo.tipoValore == TVC_Data)
        GetSmartFills_Data(search, model);
    else if (definition->defCampo.tipoValore == TVC_Testo)
        GetSmartFills_Texts(m_tabIndirizzi->GetRigaList(), column, search, model, row);
}

void ZelRubrica::GetSmartFills_Texts(RigaList *rows, qint32 column, const QString &text, ZelPairModel &model,
                                     qint64 skipRow) const
{
    if (!rows)
        return;
    ParamAddToListBox query(rows, text, column, column);
    query.rigaEsclusa = skipRow;
    AppExtention::TrovaRighe(query, model);
    model.setShowOnlyKey(true);
}

void ZelRubrica::GetSmartFills_Data(const QString &text, ZelPairModel &model) const
{
    const QString today = CDate::DataOggi();
    AppExtention::SmartFillData(text, CDate::GetAnno(today), CDate::GetMese(today), CDate::GetGiorno(today), model);
}

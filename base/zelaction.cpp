/*
 * Supplies the default answers that need more than an empty body, mostly by passing the call on to
 * a narrower hook or to the document.
 */
#include "base/zelaction.h"

#include "base/rigalist.h"
#include "base/zelcartella.h"

ZelAction::ZelAction(ZelCartella *document, const OpzioniCreaCartella &)
    : QObject(nullptr)
    , m_cartella(document)
{
}

ZelAction::~ZelAction() = default;

void ZelAction::CompletaRigaList(qint32 table, RigaList &rows)
{
    // The count is read again after every call: a hook may change the list.
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga row;
        rows.RigaGet(i, row);
        CompletaRiga(table, row);
        // The hook works on a copy, so its changes reach the list only through this write.
        rows.RigaSet(i, row);
    }
}

// An application type that replaces only the cell hook thereby decides row changes too.
bool ZelAction::ChangeNotifyRigaBefore(qint32 table, qint64 row, qint32 column)
{
    return ChangeNotifyCampoBefore(table, row, column);
}

bool ZelAction::ChangeNotifyRigaAfter(qint32 table, qint64 row, qint32 column)
{
    return ChangeNotifyCampoAfter(table, row, column);
}

void ZelAction::InsertSmartFillText(qint32, qint64, qint32, QString &cellText, uint &cursor, const QString &chosen)
{
    // The choice replaces the whole cell text, and the cursor goes to its end: "1000" puts it at
    // 4.
    cellText = chosen;
    cursor = uint(chosen.size());
}

void ZelAction::SetRoundingType(qint32 roundingType)
{
    if (m_cartella)
        m_cartella->SetRoundingType(roundingType);
}

// The program's buffer of copied table rows. The table view's copy command
// fills it from the selected rows of a table; its paste command takes them
// back into any table, also of another document or type, matching the
// columns by their XML names (letter case included).
#pragma once

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"

#include <QString>

class ZDTabDati;

class CopiaRigheBuffer
{
public:
    CopiaRigheBuffer() = default;

    void clear();
    // Appends copies of rows first..last of the table (each with a new
    // number) to the rows already held; the caller clears first and may
    // call it once per selected block. No table clears the buffer.
    void CopiaRighe(ZDTabDati *table, qint64 first, qint64 last);

    qint32 GetTabDatiId() const { return m_tabDatiId; }
    QString GetTabDatiXmlName() const { return m_tabDatiXmlName; }
    ColonnaList GetColonnaList() const { return m_colonne; }
    qint64 count() const { return m_righe.count(); }
    bool isEmpty() const { return m_righe.isEmpty(); }

    // Buffered row n as it is.
    bool RigaGet(qint64 n, TipoRiga &row) const;
    // Buffered row n for the target table: every column of the target whose
    // XML name a buffered column has gets that column's text, when the
    // target accepts it (a refusal posts one message and leaves the field).
    bool RigaGet(qint64 n, TipoRiga &row, ZDTabDati *target) const;

private:
    qint32 m_tabDatiId = 0;
    QString m_tabDatiXmlName;
    ColonnaList m_colonne;
    RigaList m_righe;
};

// The rows copied from a table: one of the program-wide services of ToolMgr (base/common/toolmgr.h),
// declared here, beside its type. Null before ToolMgr::Start and after
// ToolMgr::Stop, which create and delete it.
namespace ToolMgr
{
    extern CopiaRigheBuffer *copyRigheBuffer;
    inline CopiaRigheBuffer *GetCopyRigheBuffer() { return copyRigheBuffer; }
} // namespace ToolMgr

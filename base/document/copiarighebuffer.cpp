/*
 * Keeps copies of table rows together with the columns they came from, so that they can be pasted
 * into a table with other field numbers. CopiaRighe stores rows and columns; the RigaGet with a
 * target translates a stored row by going from the target's column to its XML name and from there
 * to the source field.
 */
#include "base/document/copiarighebuffer.h"

#include "base/document/zdtabdati.h"

#include <QHash>

CopiaRigheBuffer *ToolMgr::copyRigheBuffer = nullptr;

namespace {
// Column numbers 0 and below name no field, and 203 to 206 are the working
// columns of a computation: neither receives pasted values.
bool isColonnaReale(const TipoColonna &column)
{
    return column.nrCampoDati > 0 && !(column.nrCampoDati >= 203 && column.nrCampoDati <= 206);
}
} // namespace

void CopiaRigheBuffer::clear()
{
    m_tabDatiId = 0;
    m_tabDatiXmlName.clear();
    m_colonne = ColonnaList();
    m_righe = RigaList();
}

void CopiaRigheBuffer::CopiaRighe(ZDTabDati *table, qint64 first, qint64 last)
{
    if (!table) {
        clear();
        return;
    }
    m_tabDatiId = qint32(table->GetTipoDataUnit());
    m_tabDatiXmlName = table->GetNameXML();
    // Replaced at each call while the rows accumulate, so calls between two clears must concern
    // the same table, or earlier rows would be read through the wrong columns.
    m_colonne = table->GetColonnaList();
    const RigaList *rows = table->GetRigaList();
    if (first < 0)
        first = 0;
    // For an empty table last becomes -1 and the loop copies nothing.
    if (last >= rows->count())
        last = rows->count() - 1;
    for (qint64 i = first; i <= last; ++i)
        m_righe.AddRiga(rows->at(i), true);
}

bool CopiaRigheBuffer::RigaGet(qint64 n, TipoRiga &row) const
{
    return m_righe.RigaGet(n, row);
}

bool CopiaRigheBuffer::RigaGet(qint64 n, TipoRiga &row, ZDTabDati *target) const
{
    if (!target)
        return false;
    TipoRiga source;
    if (!m_righe.RigaGet(n, source))
        return false;
    QHash<QString, qint32> byXmlName;
    // Going backwards lets the first of several columns with the same name win, as insert replaces
    // the earlier entry.
    for (int i = m_colonne.count() - 1; i >= 0; --i)
        byXmlName.insert(m_colonne.at(i).GetNomeCampoXML(), m_colonne.at(i).nrCampoDati);
    const ColonnaList &columns = target->GetColonnaList();
    for (int i = 0; i < columns.count(); ++i) {
        const TipoColonna &column = columns.at(i);
        if (!isColonnaReale(column))
            continue;
        const auto found = byXmlName.constFind(column.GetNomeCampoXML());
        if (found == byXmlName.constEnd())
            continue;
        QString text = source.CampoDatiGet(found.value());
        // An empty source text never erases what row already holds.
        if (text.isEmpty())
            continue;
        if (target->TestaValore(n, column.nrCampoDati, text))
            row.CampoDatiSet(column.nrCampoDati, text);
    }
    // True means that row n exists, even if no column matched.
    return true;
}

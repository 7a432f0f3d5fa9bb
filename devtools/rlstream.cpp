/*
 * Writes streamed values into the last row of a RigaList, using a cursor over the column numbers
 * that hdr() and row() both set back to zero.
 */
#include "devtools/rlstream.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "system/cstringconversione.h"

RLStream::RLStream(RigaList &target)
    : m_target(&target)
{
}

RLStream &RLStream::hdr()
{
    m_columns.clear();
    m_header = true;
    m_index = 0;
    return *this;
}

RLStream &RLStream::row()
{
    m_header = false;
    m_index = 0;
    m_target->AddRiga(TipoRiga(), true);
    return *this;
}

RLStream &RLStream::operator<<(const QString &text)
{
    if (m_header)
        m_columns.append(text.toInt(nullptr, 10));
    else
        put(text);
    return *this;
}

RLStream &RLStream::operator<<(int value)
{
    if (m_header)
        m_columns.append(value);
    else
        put(CStringConversione::fromInt(value, false));
    return *this;
}

void RLStream::put(const QString &text)
{
    const qint64 rows = m_target->count();
    if (rows > 0 && m_index < m_columns.size())
        m_target->CampoDatiSet(rows - 1, m_columns.at(m_index), text);
    // The cursor advances even when the value was dropped, so the values that follow keep their
    // own columns.
    ++m_index;
}

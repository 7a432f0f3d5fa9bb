// IDocRuns: a report document too long to hold at once, made a run of rows
// at a time. Positions count the rows of the source (0 .. End()); a run is
// a complete document (headings, footer, table) holding the rows from a
// position on, and it starts the way the whole document would continue at
// that row: a row that opens a page opens it without asking for a page
// break, and a table that goes on from an earlier run repeats its caption
// and column headers without adding its outline entry again.
#pragma once

#include <QtGlobal>

namespace Report {

class DocumentNode;
class INode;

class IDocRuns
{
public:
    virtual ~IDocRuns() = default;

    // The position after the last row.
    virtual qint64 End() const = 0;
    // Makes into document (empty) the run from position from on, of at
    // most rows rows; the position after its last row, past from unless
    // from is End().
    virtual qint64 MakeRun(DocumentNode &document, qint64 from, qint64 rows) = 0;
    // The position of a row node of the last run made; -1 for other nodes.
    virtual qint64 PositionOf(const INode *node) const = 0;
};

} // namespace Report

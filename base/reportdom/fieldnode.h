// FieldNode: a place for a value that the layout publishes under the
// field's name while it paginates ("page-nr", "total-pages"). Its text is
// the name, not the value.
#pragma once

#include "base/reportdom/basenode.h"

namespace Report {

class FieldNode : public BaseNode
{
public:
    static const QString tag; // "field"

    explicit FieldNode(const QString &fieldName);
    FieldNode(const QString &fieldName, const QString &classes);
    ~FieldNode() override;

    const QString &GetTag() const override { return tag; }
    QString GetText() const override { return name; }
    void SetText(const QString &fieldName) { name = fieldName; }

private:
    QString name;
};

// Names of the fields the layout fills.
struct DocumentFields
{
    static const QString PAGE_NR;     // "page-nr"
    static const QString TOTAL_PAGES; // "total-pages"
    static const QString DATE;        // "date", declared but never filled
};

// Names of the counters the pagination looks for in "counter-reset".
struct DocumentCounters
{
    static const QString PAGE; // "page"
};

} // namespace Report

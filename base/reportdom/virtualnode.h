// VirtualNode: a structural part with a tag of its own: the page header
// ("phead") and footer ("pfoot") of a document, the caption, thead, tbody
// and tfoot of a table.
#pragma once

#include "base/reportdom/basenode.h"

namespace Report {

class VirtualNode : public BaseNode
{
public:
    explicit VirtualNode(const QString &tag);
    VirtualNode(const QString &tag, const QString &classes);
    ~VirtualNode() override;

    const QString &GetTag() const override { return tag; }

private:
    QString tag;
};

} // namespace Report

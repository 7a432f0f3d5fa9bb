// A visitor for the walk tests of this folder: writes every call as one
// line ("enter p", "text a", "node br", "leave p").
#pragma once

#include "base/reportdom/idocvisitor.h"
#include "base/reportdom/inode.h"

#include <QStringList>

// Named, not anonymous: the test files that use it keep their own classes
// in named namespaces, and a named class should not hold a type private to
// one file.
namespace zt_recordingvisitor {

using namespace Report;

class RecordingVisitor : public IDocVisitor
{
public:
    explicit RecordingVisitor(bool paged = false, const QString &refuse = QString())
        : paged(paged), refuse(refuse)
    {
    }
    bool PagedMedia() override { return paged; }
    void VisitNode(const INode &node) override { calls << QStringLiteral("node ") + node.GetTag(); }
    bool VisitNodeEnter(const INode &node) override
    {
        calls << QStringLiteral("enter ") + node.GetTag();
        return node.GetTag() != refuse;
    }
    void VisitNodeLeave(const INode &node) override { calls << QStringLiteral("leave ") + node.GetTag(); }
    void VisitNodeText(const INode &node) override { calls << QStringLiteral("text ") + node.GetText(); }

    QStringList calls;

private:
    bool paged;
    QString refuse;
};

} // namespace zt_recordingvisitor

using zt_recordingvisitor::RecordingVisitor;

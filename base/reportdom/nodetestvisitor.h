// NodeTestVisitor: collects the test attributes that report writers attach
// to nodes ("data-test-section", "data-test-node", "data-test-value-<key>")
// into lines "<section path> <key> <value>\n", where the path joins the
// open sections with "_". The regression suites compare these texts.
#pragma once

#include "base/reportdom/idocvisitor.h"

#include <QString>
#include <QStringList>

namespace Report {

class NodeTestVisitor : public IDocVisitor
{
public:
    NodeTestVisitor() = default;

    bool PagedMedia() override { return false; }
    void VisitNode(const INode &node) override;
    bool VisitNodeEnter(const INode &node) override;
    void VisitNodeLeave(const INode &node) override;
    void VisitNodeText(const INode &) override {}
    virtual ~NodeTestVisitor() = default;
    // Appends a line; a null or empty value and an empty key are left out.
    virtual void WriteTestValue(const QString &key, const QString *value);

    QString GetSection() const { return sections.join(QLatin1Char('_')); }
    void AddSection(const QString &section) { sections.append(section); }
    void RemoveSection();
    const QString &GetTestData() const { return testData; }

private:
    QStringList sections;
    QString testData;
};

} // namespace Report

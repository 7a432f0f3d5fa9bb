/*
 * Turns the test attributes met on a walk into text lines, each starting with the path of the
 * sections open at that moment. Entering a node opens its section before its own values are
 * written, and leaving closes it by testing the same attribute, so that attribute must stay
 * unchanged during the walk.
 */
#include "base/reportdom/nodetestvisitor.h"

#include "base/reportdom/inode.h"

namespace Report {

bool NodeTestVisitor::VisitNodeEnter(const INode &node)
{
    const QString section = node.GetAttribute(INode::ATTR_TEST_SECTION);
    if (!section.isEmpty())
        AddSection(section);
    VisitNode(node);
    return true;
}

void NodeTestVisitor::VisitNode(const INode &node)
{
    const QString &prefix = INode::ATTR_TEST_VALUE;
    for (const QString &key : node.GetAttributes()) {
        // With the prefix "data-test-value", the key "data-test-value-sum" leaves "sum"; the bare
        // prefix leaves an empty rest, and the line then has no key.
        if (!key.startsWith(prefix))
            continue;
        // The rest after the prefix and its separating hyphen.
        const QString rest = key.mid(prefix.size() + 1);
        const QString value = node.GetAttribute(key);
        WriteTestValue(rest, &value);
    }
    const QString name = node.GetAttribute(INode::ATTR_TEST_NODE);
    if (!name.isEmpty()) {
        const QString text = node.GetText();
        WriteTestValue(name, &text);
    }
}

void NodeTestVisitor::VisitNodeLeave(const INode &node)
{
    if (!node.GetAttribute(INode::ATTR_TEST_SECTION).isEmpty())
        RemoveSection();
}

void NodeTestVisitor::RemoveSection()
{
    if (!sections.isEmpty())
        sections.removeLast();
}

void NodeTestVisitor::WriteTestValue(const QString &key, const QString *value)
{
    testData += GetSection();
    if (!key.isEmpty())
        testData += QLatin1Char(' ') + key;
    if (value && !value->isEmpty())
        testData += QLatin1Char(' ') + *value;
    testData += QLatin1Char('\n');
}

} // namespace Report

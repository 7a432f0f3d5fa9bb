// Looking into a built report document: the first node carrying an
// attribute value, the text of a node with all its runs, the cell of a
// test id.
#pragma once

#include "base/reportdom/inode.h"

#include <QString>

namespace ZelTest {

// The first node under root (depth first) whose attribute has the value.
inline const Report::INode *trovaNodo(const Report::INode *root, const QString &attr, const QString &value)
{
    if (!root)
        return nullptr;
    if (root->GetAttribute(attr) == value)
        return root;
    for (const Report::INode *child : root->GetChilds())
        if (const Report::INode *n = trovaNodo(child, attr, value))
            return n;
    return nullptr;
}

// The text of a node and all its runs; "<none>" for no node.
inline QString testoNodo(const Report::INode *node)
{
    if (!node)
        return QStringLiteral("<none>");
    if (node->GetChilds().isEmpty())
        return node->GetText();
    QString text;
    for (const Report::INode *child : node->GetChilds())
        text += testoNodo(child);
    return text;
}

// The node marked with the test id.
inline const Report::INode *cellaTest(const Report::INode *root, const QString &id)
{
    return trovaNodo(root, Report::INode::ATTR_TEST_NODE, id);
}

} // namespace ZelTest

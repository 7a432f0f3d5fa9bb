/*
 * Places outline nodes in a tree while keeping the levels of the open entries on a stack that
 * moves in step with the current entry.
 */
#include "base/reportdom/outlinebuilder.h"

#include "base/reportdom/inode.h"

namespace Report {

void OutlineBuilder::IsertOutline(const INode &node)
{
    const int level = node.GetOutline();
    if (level == 0)
        return;
    int top = levels.empty() ? 0 : levels.back();
    // For levels 1, 2, 2 the third node pops the second and joins it under the first.
    while (level <= top && current->GetParent()) {
        current = current->GetParent();
        levels.pop_back();
        top = levels.empty() ? 0 : levels.back();
    }
    current = current->Add(node.GetText(), node.GetInternalId());
    levels.push_back(level);
}

} // namespace Report

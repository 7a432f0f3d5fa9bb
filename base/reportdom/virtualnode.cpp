/*
 * Gives a node its tag per object, where other nodes share one per class.
 */
#include "base/reportdom/virtualnode.h"

namespace Report {

VirtualNode::VirtualNode(const QString &nodeTag) : tag(nodeTag) {}

VirtualNode::VirtualNode(const QString &nodeTag, const QString &classes) : BaseNode(classes), tag(nodeTag) {}

VirtualNode::~VirtualNode() = default;

} // namespace Report

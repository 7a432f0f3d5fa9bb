/*
 * Constructs image nodes: the address is only stored here, and classes go to BaseNode.
 */
#include "base/reportdom/imagenode.h"

namespace Report {

const QString ImageNode::tag = QStringLiteral("img");

ImageNode::ImageNode(const QString &address) : url(address) {}

ImageNode::ImageNode(const QString &address, const QString &classes) : BaseNode(classes), url(address) {}

ImageNode::~ImageNode() = default;

} // namespace Report

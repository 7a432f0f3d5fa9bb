/*
 * The header's extern declarations give these const objects external linkage, which
 * namespace-scope constants otherwise lack.
 */
#include "devtools/memorytest.h"

namespace Report {
const QString PSEUDO_CLASS_FIRST_CHILD = QStringLiteral("first-child");
const QString PSEUDO_CLASS_FIRST_NODE_VIEW = QStringLiteral("first-view");
const QString PSEUDO_CLASS_FOLLOWING_NODE_VIEW = QStringLiteral("following-view");
} // namespace Report

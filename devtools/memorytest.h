#pragma once
// The memory-test unit of the developer tools. It holds no test yet, only
// its own copies of the report engine's pseudo-class names, made when the
// program starts and released when it ends; they must stay equal to the
// engine's (IView::PSEUDO_*).

#include <QtCore/QString>

namespace Report {
extern const QString PSEUDO_CLASS_FIRST_CHILD;         // "first-child"
extern const QString PSEUDO_CLASS_FIRST_NODE_VIEW;     // "first-view"
extern const QString PSEUDO_CLASS_FOLLOWING_NODE_VIEW; // "following-view"
} // namespace Report

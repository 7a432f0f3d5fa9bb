/*
 * Defines the constructors of a field node and the constant texts that name the fields and the
 * page counter. The constructor with classes passes them to BaseNode and keeps only the name.
 */
#include "base/reportdom/fieldnode.h"

namespace Report {

const QString FieldNode::tag = QStringLiteral("field");
const QString DocumentFields::PAGE_NR = QStringLiteral("page-nr");
const QString DocumentFields::TOTAL_PAGES = QStringLiteral("total-pages");
const QString DocumentFields::DATE = QStringLiteral("date");
const QString DocumentCounters::PAGE = QStringLiteral("page");

FieldNode::FieldNode(const QString &fieldName) : name(fieldName) {}

FieldNode::FieldNode(const QString &fieldName, const QString &classes) : BaseNode(classes), name(fieldName) {}

FieldNode::~FieldNode() = default;

} // namespace Report

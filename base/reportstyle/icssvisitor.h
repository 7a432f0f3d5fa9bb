// ICssVisitor: a walk over a style sheet and its rules; the HTML output
// writes the sheet back as CSS through it.
#pragma once

#include <QString>

namespace Report {

class ICssStyle;
class ICssStyleSheet;

class ICssVisitor
{
public:
    enum StyleClass { DEFAULT_STYLES = 0, SHEET_STYLES = 1, COMPUTED_STYLES = 2, ALL_STYLES = 3 };

    virtual void Visit(const QString &name, const QString &value) = 0;
    virtual void VisitEnter(const ICssStyleSheet &sheet) = 0;
    virtual void VisitLeave(const ICssStyleSheet &sheet) = 0;
    virtual void VisitEnter(const ICssStyle &style) = 0;
    virtual void VisitLeave(const ICssStyle &style) = 0;
    virtual StyleClass GetRequestedStyles() = 0;
    virtual ~ICssVisitor() = default;
};

} // namespace Report

// ICssValue and CssBaseValue: the typed reading of an attribute's text.
// Rules store every attribute as text; a value class parses it on demand.
// Parse takes a possibly absent text (null: the attribute is not set) and
// never fails: what cannot be read is simply not valid.
#pragma once

#include <QString>

namespace Report {

class ICssValue
{
public:
    virtual ~ICssValue() = default;
    virtual bool Valid() const = 0;
    virtual bool Inherited() const = 0;
    virtual ICssValue &Parse(const QString *text) = 0;
};

class CssBaseValue : public ICssValue
{
public:
    static const QString STR_AUTO;    // "auto"
    static const QString STR_INHERIT; // "inherit"
    static const QString STR_NONE;    // "none"

    CssBaseValue() = default;
    explicit CssBaseValue(const QString *text) { CssBaseValue::Parse(text); }

    bool Valid() const override { return valid; }
    bool Inherited() const override { return inherited; }
    // The base rule: absent is not valid, any text is valid, "inherit"
    // is also inherited.
    CssBaseValue &Parse(const QString *text) override;
    virtual void Reset();

protected:
    bool valid = false;
    bool inherited = false;
};

} // namespace Report

// CssStringValue: an attribute read as a whole text ("content", "move-to",
// the shared-width names); CssStringListValue: one read as space-separated
// names ("clear-content", "page-classes", "counter-reset").
#pragma once

#include "base/reportstyle/cssbasevalue.h"

#include <QStringList>

namespace Report {

class CssStringValue : public CssBaseValue
{
public:
    CssStringValue() = default;
    // Naming the class fixes the call to this parser, whatever a derived class overrides.
    explicit CssStringValue(const QString *text) { CssStringValue::Parse(text); }
    CssStringValue &Parse(const QString *text) override;
    void Reset() override { value.clear(); }

    const QString &Value() const { return value; }
    // Value() alone cannot tell an absent attribute from an inherited or empty one: all three give
    // the empty text.
    bool Empty() const { return !valid || value.isEmpty(); }
    bool Equal(const QString &text) const { return value == text; }

private:
    QString value;
};

class CssStringListValue : public CssBaseValue
{
public:
    CssStringListValue() = default;
    explicit CssStringListValue(const QString *text) { CssStringListValue::Parse(text); }
    CssStringListValue &Parse(const QString *text) override;
    void Reset() override { values.clear(); }

    const QStringList &Values() const { return values; }
    quint16 Count() const { return quint16(values.size()); }
    bool IsEmpty() const { return values.isEmpty(); }
    // Compares whole names, case-sensitively: the text "a bc" gives "a" and "bc", so asking for
    // "b" answers false.
    bool Contains(const QString &text) const { return valid && !values.isEmpty() && values.contains(text); }

private:
    // Holds no empty names, since Parse skips runs of spaces: " a  b " gives two entries.
    QStringList values;
};

} // namespace Report

// TriState: a report option value that is either set on a row or not set
// (and so inherited from the default options). A value that is not set
// holds the zero value of its type (false, 0, an empty text), so reading a
// not-set boolean gives false.
#pragma once

#include <QString>

template <typename T>
class TriState
{
public:
    TriState() : m_value(), m_notSet(true) {}
    // A set value, or with notSet true a value marked as not set.
    TriState(const T &value, bool notSet = false) : m_value(value), m_notSet(notSet) {}

    bool IsSet() const { return !m_notSet; }
    bool IsNotSet() const { return m_notSet; }
    const T &Value() const { return m_value; }
    // Set and true (for the boolean options).
    bool IsDefinedTrue() const { return !m_notSet && bool(m_value); }

    void Set(const T &value)
    {
        m_value = value;
        m_notSet = false;
    }
    void SetNotSet()
    {
        m_value = T();
        m_notSet = true;
    }

    // Equal in value and in the set mark.
    bool operator==(const TriState &other) const { return m_notSet == other.m_notSet && m_value == other.m_value; }
    bool operator!=(const TriState &other) const { return !(*this == other); }

private:
    T m_value;
    bool m_notSet;
};

using TriStateBool = TriState<bool>;
using TriStateInt = TriState<int>;
using TriStateQString = TriState<QString>;

// How a section is presented.
class ElementiReport
{
public:
    enum Visualizzazione {
        VIS_NESSUNA = 0,
        VIS_BALANCE = 2,   // "VBALANCE"
        VIS_INCOME = 3,    // "VINCOME"
        VIS_NOTES = 4,     // "VNOTES"
        VIS_HEADER = 5,    // "VHEADER"
        VIS_FIRSTPAGE = 6  // "VFIRSTP"
    };
};

using TriStateVisualizzazione = TriState<ElementiReport::Visualizzazione>;

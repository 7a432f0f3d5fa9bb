// VariabileFlags: the option text of one report row, a list of flags
// separated by ";" ("NOXL;DES=Total;G2;TETTO=No,Si"). A flag is a bare name,
// a name "=" value, or a name followed directly by digits (G2 is the name G
// with the value 2). Names compare without regard to case, values with it.
// The stored texts of the flags are kept exactly as read and written back in
// the same order, so a text the program does not understand survives a
// round trip; new flags go to the front.
#pragma once

#include <QString>
#include <QStringList>

class VariabileFlags
{
public:
    VariabileFlags() = default;
    // Read from the text, not modified.
    explicit VariabileFlags(const QString &text);
    virtual ~VariabileFlags() = default;

    // Removes every flag whose whole text or whose name equals name.
    virtual void CancellaFlag(const QString &name);
    virtual void Clear(bool modified = false);
    // Names taken apart without splitting at digits: XG=2 is the flag XG,
    // XG2 is not.
    virtual bool GetBooleanFlag(const QString &name) const;
    virtual QString GetStringFlag(const QString &name) const;
    // The value of the first flag of that name; false (value untouched)
    // when there is none.
    virtual bool GetStringFlag(const QString &name, QString &value) const;
    // As GetStringFlag; an empty or non-numeric value gives 0 and true.
    virtual bool GetIntFlag(const QString &name, int &value) const;
    // The value split at ","; empty items dropped.
    virtual bool GetListFlag(const QString &name, QStringList &list) const;
    virtual void ListFlagAdd(const QString &name, const QString &item);
    virtual bool ListFlagExist(const QString &name, const QString &item) const;
    virtual void ListFlagRemove(const QString &name, const QString &item);
    virtual void Set(const QString &text, bool modified = false);
    // Replaces the first flag of the same name (unless its value is the
    // same), or puts the flag in front of all others.
    virtual void SetFlag(const QString &flag);
    virtual void SetBooleanFlag(const QString &name, bool on);
    // NAME=n.
    virtual void SetIntFlag(const QString &name, int value);
    // NAMEn.
    virtual void SetIntShortFlag(const QString &name, int value);
    virtual void SetStringFlag(const QString &name, const QString &value);

    QString Get() const { return m_flags.join(QLatin1Char(';')); }
    // True when modified; the mark is cleared first when reset is true.
    bool Modified(bool reset = false);
    void SetModified(bool modified) { m_modified = modified; }
    int Count() const { return m_flags.size(); }

    // Name and value of a flag, both trimmed.
    static void FlagToPair(const QString &flag, QString &name, QString &value, bool noDigitSplit = false);
    static QString PairToFlag(const QString &name, const QString &value);
    // Position of the first digit 0-9 of the text, -1 when there is none.
    static int FirstDigitPos(const QString &text);

private:
    int findFlag(const QString &name, bool noDigitSplit) const;

    QStringList m_flags;
    bool m_modified = false;
};

#pragma once
// ListaContCampo: an ordered list of field records (ContCampo), held by
// value, with lookup, filtering, sorting and a line-per-record text form.
//
// Choice lists of the program use three fields of each record by
// convention: field 1 the return value (the key handed back when the entry
// is chosen), field 3 the text shown, field 4 the sort value; AddString,
// GetReturnValueAtIndex and Sort_ncdSortValue follow that convention.

#include "system/contcampo.h"
#include "system/cstringw.h"

#include <QtCore/QVector>

// The "less than" of two records by a set of sort keys.
class ListaContCampoSort
{
public:
    explicit ListaContCampoSort(const StruCampiChiaviSort &keys) : m_keys(keys) {}
    bool operator()(const ContCampo &a, const ContCampo &b) const { return m_keys.IsLess(a, b); }

private:
    StruCampiChiaviSort m_keys;
};

class ListaContCampo : public QVector<ContCampo>
{
public:
    enum { NcdReturnValue = 1, NcdText = 3, NcdSortValue = 4 };

    bool IsValidIndex(int i) const { return !isEmpty() && i >= 0 && i < size(); }

    void AddContCampo(const ContCampo &record) { append(record); }
    // A choice entry whose return value, text and sort value are the text.
    void AddString(const QString &text);
    bool EliminaContCampoAtIndex(int i);
    bool SetContCampoAtIndex(int i, const ContCampo &record);
    // Empties out, then copies entry i into it; false when out of range.
    bool GetContCampoAtIndex(int i, ContCampo &out) const;
    // Sets field n of every entry (an empty text removes the field).
    void SetValoreContCampo(int n, const QString &text);

    QString GetReturnValueAtIndex(int i) const;
    int GetReturnValueliAtIndex(int i) const;
    // Index of the first entry whose field n is exactly the text; -1 if none.
    int FindValueUguale(int n, const QString &text) const;
    // Keeps only the entries whose field n is exactly the text.
    void TieniSoloSeValoreUguale(int n, const QString &text);

    // The greatest field-n text, compared as cell texts; "" for no entries.
    CStringW GetDateMax(int n) const;
    // The smallest field-n text of the entries that have at least one field
    // (of all entries with all); such an entry without field n makes it "".
    CStringW GetDateMin(int n, bool all) const;

    // Sorts by the sort keys; records equal on every key keep their
    // order (their positions are written first and break the ties).
    void Sort(const StruCampiChiaviSort &keys);
    // Sorts by the sort value (field 4) only.
    void Sort_ncdSortValue(bool ascending);

    // One line per record, every line with as many fields as the widest
    // record, each ended by "\r\n".
    void ConvToString(QString &out, QChar separator, bool quote) const;
    // Replaces the list: every line (an empty one too) is a record; the
    // text after the last line break only when it is not empty.
    void ConvFromString(const QString &text, QChar separator, bool quote);
};

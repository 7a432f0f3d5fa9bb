// The record of numbered text fields in which every value of the program
// travels: the cells of a table row, the attributes of units and columns, the
// entries of key-value lists, parameter records and the payload of every
// record of a document file.
//
// A field is addressed by its number (1 to 32700; the column number of a
// table, "Ncd" in operation names) and holds a text in the stored forms of
// CStringW. An empty text is never stored: setting a field to "" removes it,
// and an unset field reads as "". Numbers outside 1..32700 are refused by
// every operation without a message.
//
// The fields are kept in ascending field number, so every form the record
// writes (16-bit, compact, XML) is byte-reproducible. Copies share their
// storage until one of them changes.
//
// Layout: the whole record is ONE implicitly shared buffer of 16-bit units
// holding the compact form, field after field in ascending number:
//     [ncd] [length low half] [length high half] [length units of text]
// This is the same form as a record's payload in a document file, so a
// record is read from a file with one allocation and one copy, and written
// with one copy. A record costs its 8-byte handle and sort position plus,
// when not empty, one block of 24 bytes of header + 2 * (3 * fields + text
// characters + 1) bytes; a 7-field address row of 67 characters holds its
// cells in about 200 bytes (as separate strings it took about 560).
// Finding a field walks the entries (rows hold few fields); writing a field
// rebuilds the block at its exact size (small records) or edits it in
// place with room to grow (records of many fields, and a working record
// given room with Reserve, whose stored copies Squeeze to their exact size).
// CampiDatiSet writes several fields in one walk, for the records (journal
// lines) that are written many fields at a time.
//
// StruCampiChiaviSort is the set of sort keys (up to five keys) of lists of
// such records, with the comparison the list sorts use as less-than.
#pragma once

#include "system/cdecimal.h"
#include "system/cstringw.h"
#include "system/errcdset.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QString>
#include <QStringView>
#include <QVector>

#include <optional>

class ContCampo
{
public:
    // One field as the record holds it: its number and a view of its text,
    // valid while the record is alive and unchanged.
    struct FieldRef
    {
        qint32 ncd = 0;
        QStringView text;
    };
    // Walks the fields in ascending number.
    class const_iterator
    {
    public:
        explicit const_iterator(const ushort *p)
            : m_p(p)
        {
        }
        FieldRef operator*() const
        {
            return FieldRef{qint32(m_p[0]), QStringView(reinterpret_cast<const QChar *>(m_p + 3), qsizetype(length()))};
        }
        const_iterator &operator++()
        {
            m_p += 3 + length();
            return *this;
        }
        bool operator!=(const const_iterator &o) const { return m_p != o.m_p; }
        bool operator==(const const_iterator &o) const { return m_p == o.m_p; }

    private:
        quint32 length() const { return quint32(m_p[1]) | (quint32(m_p[2]) << 16); }
        const ushort *m_p;
    };
    struct FieldRange
    {
        const_iterator b, e;
        const_iterator begin() const { return b; }
        const_iterator end() const { return e; }
    };

    static constexpr int NCD_MIN = 1;
    static constexpr int NCD_MAX = 32700;

    // True for 1..32700.
    static bool IsNcdValid(int n) { return n >= NCD_MIN && n <= NCD_MAX; }

    // ---- queries
    int CountNcdUsed() const;
    bool IsEmpty() const { return m_data.isEmpty(); }
    // Highest field number set; 0 for an empty record.
    int QueryMaxNcdUsed() const;
    // The field number after n (ascending); n = 0 gives the first. 0 when n is
    // the last, n is not set, or the record is empty.
    int GetNcd_Next(int n) const;
    // The first field (ascending) whose text equals text exactly; 0 when none
    // or text is empty.
    int GetNcd_FindExact(const QString &text) const;
    // The same, comparing upper-cased and locale-aware.
    int GetNcd_FindExactUpperCase(const QString &text) const;
    // True when at least one of the fields is set.
    bool IsCampoDatiUsed(int first, int second = 0, int third = 0) const;

    // ---- reading fields
    // out = the field's text ("" when unset or n invalid); always true.
    bool CampoDatiGet(int n, CStringW &out) const;
    bool CampoDatiGet(int n, QString &out) const;
    QString CampoDatiGet(int n) const;
    // The field's text equals text ("" for an unset field).
    bool AssertValue(int n, const QString &text) const;
    // Same fields with the same texts.
    bool ContentIsSame(const ContCampo &other) const;
    qint32 CampoDatiGeti(int n) const;
    qint64 CampoDatiGetli(int n) const;
    double CampoDatiGetd(int n) const;
    CDecimal CampoDatiGetDecimal(int n) const;

    // ---- writing fields (an invalid n changes nothing)
    // Stores the text, or removes the field for ""; always 0.
    ErrCDSet CampoDatiSet(int n, const QString &text);
    // As CampoDatiSet when the text differs; true when it changed something.
    bool CampoDatiSetIfDifferent(int n, const QString &text);
    // The same from a view (for instance another record's FindText): no copy
    // is made when the texts are equal.
    bool CampoDatiSetIfDifferent(int n, QStringView text);
    // Several fields written at once: each text stored, or its field removed
    // for "". The record is rebuilt in one walk, where a write per field
    // walks from the first field and moves the fields after it each time.
    // The fields may come in any order; for a number given twice the last
    // text wins; invalid numbers change nothing. The texts may be views of
    // this record. Returns the number of fields given.
    struct Scrittura
    {
        qint32 ncd = 0;
        QStringView text;
    };
    int CampiDatiSet(Scrittura *fields, int count);
    // Field n becomes other's field n; false for an invalid n.
    bool CampoDatiSetCopy(int n, const ContCampo &other);
    // The integer in decimal; 0 removes the field.
    void CampoDatiSetli(int n, qint64 value);
    // Writes an amount by write mode (tipoScrivi): 0 replace (the caller's
    // number is rewritten rounded, too), 1 add, 2 subtract, 3 clear; any
    // other mode rewrites the current amount rounded. Zero removes the field.
    void CampoDatiSetNumber(int n, CStringW &number, const CArrotonda &rounding, int mode);
    void CampoDatiSetNumber(int n, const CStringW &number, const CArrotonda &rounding, int mode);
    // Inverts the sign of the field's amount text.
    void ImportoInvertiSegno(int n);
    void CampoDatiVuota(int n);
    // Removes the field; true when it was set.
    bool TogliTestoCampo(int n);
    // Removes every field numbered first..last.
    void CampoDatiVuotaTutti(int first = NCD_MIN, int last = NCD_MAX);
    // Field `to` takes the text of `from` (removed when unset); from removed.
    void CampoDatiCambiaNcd(int from, int to);
    // Texts are Unicode already: nothing to do. Always true.
    bool TranslateCodePage(int from, int to) { Q_UNUSED(from) Q_UNUSED(to) return true; }

    // Room for units 16-bit units: until it is shared or outgrows them,
    // the record is written in place instead of being rebuilt per write (a
    // record many lines are made from). Squeeze gives a record with spare
    // room its exact size again, in a block of its own; nothing otherwise.
    void Reserve(int units);
    void Squeeze();
    // This record becomes a copy of other in a block of its own with room
    // for extra more units, reusing its present block when that is its own
    // and large enough: a working record reused row after row allocates
    // once.
    void AssignWithRoom(const ContCampo &other, int extra);

    // ---- forms
    // The compact string: per field its number, length low and high half and
    // text, one character per unit.
    QString toString() const;
    // The 16-bit form in a new array of count + 1 units, the last 0; release
    // it with delete[].
    ushort *toUtf16(int &count) const;
    // The 16-bit form appended to a vector (no terminating 0).
    void AppendUtf16(QVector<ushort> &out) const;
    // Reads the 16-bit form (keeping fields not in it); true when the input
    // ended exactly after an entry.
    bool SetFromUtf16(const ushort *units, int count);
    // The same from a text of 16-bit units; an empty record takes a text
    // in the canonical form (ascending valid numbers, no empty text) as its
    // storage without copying it.
    bool SetFromUtf16(const QString &units);
    // Fields 1..max(minFields, highest set) joined by the separator; with
    // quote a text holding the separator is put in double quotes.
    void ConvToString(QString &out, QChar separator, bool quote, int minFields = 0) const;
    // Empties the record and reads a delimited string into fields 1, 2, ...
    // With quote: "..." protects separators, \" is a literal double quote.
    void ConvFromString(const QString &text, QChar separator, bool quote);
    void ConvFromString(QStringView text, QChar separator, bool quote);
    // A "ContCampo" element (one "cc" per field with "nrColonna" and "valore")
    // in a document of its own, or in the given document (not appended).
    QDomElement ToXml() const;
    QDomElement ToXml(QDomDocument &doc) const;
    // Reads a "ContCampo" element (the node or its "ContCampo" child);
    // fields not listed keep their texts.
    void FromXml(const QDomNode &node);
    // Empties the record and reads the 8-bit form of version 3.00 files.
    void ConvFromContCampoVer300(const QByteArray &bytes);

    // ---- sort position (the tie-break of StruCampiChiaviSort::IsLess)
    qint64 GetSortPosition() const { return m_sortPosition; }
    void SetSortPosition(qint64 position) { m_sortPosition = position; }

    // The fields in ascending field number (views into the record).
    FieldRange Fields() const
    {
        const ushort *p = reinterpret_cast<const ushort *>(m_data.constData());
        return FieldRange{const_iterator(p), const_iterator(p + m_data.size())};
    }

    // A view of the stored text of field n (no copy), or none when unset.
    std::optional<QStringView> FindText(int n) const;

private:
    // The offset of field n's entry; -1 when unset, and then *insertAt is
    // the offset where it belongs.
    int findEntry(int n, int *insertAt = nullptr) const;
    // Not shared, given room (capacity above its size) and room for size.
    bool hasRoom(int size) const;
    void setValid(int n, QStringView text);
    void removeValid(int n);

    QString m_data; // the compact form, ascending ncd, texts never empty
    qint64 m_sortPosition = 0;
};
Q_DECLARE_TYPEINFO(ContCampo, Q_MOVABLE_TYPE);

class StruCampiChiaviSort
{
public:
    static constexpr int MAX_KEYS = 5;

    StruCampiChiaviSort();
    virtual ~StruCampiChiaviSort();

    // Sets key i (0..4): field, direction, value type (0 Text, 1 Number,
    // 2 Amount, 3 Date, 4 Time, 5 True/False), natural text comparison.
    void SetKey(int i, int ncd, bool ascending = true, int valueType = 0, bool alphaNumeric = true);

    // True when record a sorts before record b: key by key, then by sort
    // position, so records equal on every key keep their order.
    bool IsLess(const ContCampo &a, const ContCampo &b) const;
    bool operator()(const ContCampo &a, const ContCampo &b) const { return IsLess(a, b); }

    qint32 ncd[MAX_KEYS];          // key fields; the first below 1 ends the keys
    bool ascending[MAX_KEYS];      // per key: ascending (true) or descending
    bool alphaNumeric[MAX_KEYS];   // per key: natural comparison of text keys
    qint32 valueType[MAX_KEYS];    // per key: cell value type of the field
    bool rangeOnly = false;        // sort only rows rangeFirst..rangeLast
    qint64 rangeFirst = -1;
    qint64 rangeLast = -1;
};

// A list of (key, value, flags) pairs as a Qt table model: an account
// number and its description, a column name and its header. Column 0 shows
// the key, column 1 the value; in key-only mode there is just column 0.
#pragma once

#include <QAbstractTableModel>
#include <QFlags>
#include <QList>
#include <QString>
#include <QVector>

class ContCampo;
class ListaContCampo;
class QItemSelection;

class stringPair
{
public:
    // The meaning of the bits belongs to the code that sets and reads them.
    enum Flag { NoFlag = 0x0, Flag1 = 0x1, Flag2 = 0x2, Flag4 = 0x4, Flag8 = 0x8 };
    Q_DECLARE_FLAGS(Flags, Flag)

    stringPair() = default;
    stringPair(const QString &k, const QString &v, Flags f = NoFlag) : key(k), value(v), flags(f) {}

    bool operator<(const stringPair &other) const { return key < other.key; }
    bool operator==(const stringPair &other) const { return key == other.key && value == other.value; }
    bool operator==(const QString &text) const { return key == text || value == text; }

    QString key;
    QString value;
    Flags flags;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(stringPair::Flags)
Q_DECLARE_TYPEINFO(stringPair, Q_MOVABLE_TYPE);

// The pairs of a list, in their order: a list of its own, or the rows
// chosen from a list that others share. A long list of proposals narrowed
// by one more typed character keeps the very pairs it had and only says
// which of them remain, instead of copying every text of the list again.
// Copies share their storage until one of them changes.
class CoppieScelte
{
public:
    CoppieScelte() = default;
    // Every pair of the list, in order.
    explicit CoppieScelte(const QVector<stringPair> &pairs) : m_coppie(pairs) {}
    // The rows of the list given, in the order given (each a row of it).
    CoppieScelte(const QVector<stringPair> &pairs, const QVector<qint32> &rows)
        : m_coppie(pairs), m_righe(rows), m_tutte(false)
    {
    }

    int size() const { return m_tutte ? m_coppie.size() : m_righe.size(); }
    bool isEmpty() const { return size() == 0; }
    const stringPair &at(int i) const { return m_tutte ? m_coppie.at(i) : m_coppie.at(m_righe.at(i)); }
    // The list the rows are chosen from, and the rows (every one, in
    // order, when tutte).
    const QVector<stringPair> &coppie() const { return m_coppie; }
    const QVector<qint32> &righe() const { return m_righe; }
    bool tutte() const { return m_tutte; }
    // The pairs as a list of their own, to change.
    QVector<stringPair> &proprie();

private:
    QVector<stringPair> m_coppie;
    QVector<qint32> m_righe;
    bool m_tutte = true;
};

class ZelPairModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ZelPairModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    virtual void zelAddPair(const QString &text);
    virtual void zelAddPair(const QString &key, const QString &value);
    virtual void zelAddPair(const QString &key, const QString &value, stringPair::Flags flags);
    virtual void zelInsertPair(int row, const QString &key, const QString &value);
    virtual void zelRemovePair(int row);
    virtual void zelSetPairs(const ZelPairModel &other);
    // Appends the pairs in their order, as one insertion of rows; a model
    // without pairs takes them as they are, shared.
    virtual void zelAddPairs(const CoppieScelte &pairs);
    virtual void clear();

    QString zelGetKey(int row) const;
    QString zelGetValue(int row) const;
    void zelGetPair(int row, QString &key, QString &value) const;
    bool zelHasFlag(int row, stringPair::Flags flags) const;
    QStringList zelGetKeys(const QModelIndexList &indexes = QModelIndexList()) const;
    // 0 when a key equals the text, else 1 when a value does, else -1.
    int contains(const QString &text) const;
    // Match types: 0 equal (case-sensitive), 1 starts with, 2 contains
    // (both case-insensitive); the first matching row, or -1.
    int zelFindRowFromKey(const QString &text, int matchType = 0) const;
    int zelFindRowFromValue(const QString &text, int matchType = 0) const;

    // Appends one pair per field number from 1 to the highest one used in
    // the record: the number as key, the field's text (maybe empty) as value.
    void zelFill(const ContCampo &record);
    // Replaces the pairs: one per record, key field 1, value field 3; with a
    // selection, the rows of the records whose field 6 holds a value are
    // added to it (columns 0 and 1).
    void zelFill(const ListaContCampo &records, QItemSelection *selection);

    void setShowOnlyKey(bool onlyKey);
    bool isShowOnlyKey() const { return m_showOnlyKey; }
    void sortNormalOnKey();

    void setCompletionPrefix(const QString &prefix) { m_completionPrefix = prefix; }
    QString completionPrefix() const { return m_completionPrefix; }

    // The text that drives the prefix rule of the ascending sorts, shared by
    // every pair model of the process.
    static void setSortString(const QString &text);
    static QString sortString();

protected:
    // A list of the proposals of a big table holds hundreds of thousands of
    // pairs, each a copy of a text shared with others: in one block, or
    // chosen from one.
    CoppieScelte m_pairs;

private:
    QString m_completionPrefix;
    bool m_showOnlyKey = false;
};

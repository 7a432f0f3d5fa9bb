// Cell values made of parts: an account followed by its segments, separated
// by one character (":" or "-"), optionally ending with a remark introduced
// by a remark character, as in "1000:A1:B2;note".
//
// TipoCampoConParti reads and edits such texts; it holds only its two
// characters and works on the text passed in. Positions count UTF-16
// characters from 0; part indices count from 0, and the index -2 designates
// the remark. GetPartCount is the plain count: one more than the separator
// characters anywhere in the text, those a remark holds included; a reader
// that walks the indices up to it gets an empty text for the ones that lie
// in the remark. Finding and editing parts treat the remark as opaque:
// separator characters inside it are remark text, never part boundaries, so
// editing a part never touches the remark. Editing operations trim empty
// parts at the end (RemoveEmptyParts).
//
// It also builds the ids under which segments are defined in an accounts
// table: a segment of level n has the id of n ":" followed by its code.
#pragma once

#include <QChar>
#include <QString>

// Where a part was found: its index, its first position and the position
// after its last character; all -1 when nothing was found.
struct TipoCampoConPartiInfo
{
    int index = -1;
    int start = -1;
    int end = -1;

    void reset() { index = start = end = -1; }
    bool found() const { return index != -1; }
};

class TipoCampoConParti
{
public:
    // remark 0 (the null character) means the values have no remark.
    explicit TipoCampoConParti(QChar separator = QLatin1Char(':'), QChar remark = QChar());
    virtual ~TipoCampoConParti();

    QChar GetSeparator() const { return m_separator; }
    QChar GetRemarkChar() const { return m_remark; }
    void SetSeparator(QChar separator) { m_separator = separator; }

    // 0 for an empty text, otherwise 1 + the separators anywhere in the
    // text, the remark's included.
    int GetPartCount(const QString &text) const;
    TipoCampoConPartiInfo FindPartById(const QString &text, int index) const;
    TipoCampoConPartiInfo FindPart(const QString &text, int position) const;
    // -2 in the remark, -1 beyond the end, 0 for an empty text.
    int GetIndextAtPos(const QString &text, int position) const;

    QString GetPartByIndex(const QString &text, int index, TipoCampoConPartiInfo *info = nullptr) const;
    QString GetPartAtPos(const QString &text, int position, TipoCampoConPartiInfo *info = nullptr) const;

    // Replaces the part (creating the missing parts before it), then trims.
    void SetPartByIndex(QString &text, int index, const QString &newPart, TipoCampoConPartiInfo *info = nullptr) const;
    // Replaces the part at the position, or the remark when the position
    // lies in it; nothing beyond the end. Then trims.
    void SetPartAtPos(QString &text, int position, const QString &newText, TipoCampoConPartiInfo *info = nullptr) const;
    // Empties the part (its separators stay, the remark is never deleted
    // this way), then trims.
    void DeletePartById(QString &text, int index) const;
    void DeletePartAtPos(QString &text, int position) const;
    // Drops a remark character that ends the text, then the separators that
    // end the parts, so that no empty part is left at the end.
    void RemoveEmptyParts(QString &text) const;

    QString GetRemark(const QString &text) const;
    // Replaces the remark; an empty remark removes it with its character.
    void SetRemark(QString &text, const QString &remark) const;
    void RemoveRemark(QString &text) const;

    static QString GetSegmentNotAssigned();
    // index ":" characters followed by the part, whatever the separator.
    static QString ConstructId(const QString &part, int index);
    QString GetPartId(const QString &text, int index) const;
    static QString ConstructIdNotAssigned(int index);

private:
    // The position of the first remark character, or -1.
    int remarkPos(const QString &text) const;
    // Where the parts end: the remark character, or the text's length.
    int partsEnd(const QString &text) const;

    QChar m_separator;
    QChar m_remark;
};

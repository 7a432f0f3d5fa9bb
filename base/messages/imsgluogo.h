// The places a message can concern, as the messages see them: a document
// (IMsgCartella) and a table of a document (IMsgDataUnit). Messages sit
// below the documents and never name their classes; the document
// (ZelCartella) and the table (ZelDataUnit) implement these, so a message
// is handed a document or a table as it is, and the document module turns
// the place of a message back into its own classes (qobject_cast).
//
// Both are QObjects, so that a message watches its place with a guarded
// pointer without calling into it: a message may outlive what it points to.
#pragma once

#include <QObject>
#include <QString>

class IMsgCartella : public QObject
{
public:
    // The document's name as saved.
    virtual QString MsgNomeCartella() const = 0;
    // Whether the document manager (when there is one) still lists it.
    virtual bool MsgIsAperta() const = 0;

protected:
    explicit IMsgCartella(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};

class IMsgDataUnit : public QObject
{
public:
    // The document the table belongs to (null when it has none).
    virtual IMsgCartella *MsgCartella() const = 0;
    // Whether the document manager (when there is one) still lists it.
    virtual bool MsgIsAperta() const = 0;
    // The table's header, and a column's name (empty when the unit is no
    // data table or has no such column).
    virtual QString MsgIntestazione() const = 0;
    virtual QString MsgNomeColonna(qint32 ncd) const = 0;

protected:
    explicit IMsgDataUnit(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};

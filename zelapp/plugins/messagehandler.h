// MessageHandler: the message sink of one XQuery run of the VAT forms. It
// keeps only the last message the query engine reported (type, text and
// where), so that a reader can tell after its last query whether anything
// went wrong and pass the engine's own words on to the user: as plain
// text, without the XHTML markup the engine wraps them in.
#pragma once

#include <QAbstractMessageHandler>
#include <QSourceLocation>
#include <QString>

class MessageHandler : public QAbstractMessageHandler
{
public:
    MessageHandler() = default;

    QtMsgType GetType() const { return type; }
    const QString &GetDescription() const { return description; }
    const QSourceLocation &GetSourceLocation() const { return sourceLocation; }

protected:
    // Replaces the message kept; the identifier is not kept.
    void handleMessage(QtMsgType type, const QString &description, const QUrl &identifier,
                       const QSourceLocation &sourceLocation) override;

private:
    QtMsgType type = QtDebugMsg;
    QString description;
    QSourceLocation sourceLocation;
};

#include "zelapp/plugins/messagehandler.h"

void MessageHandler::handleMessage(QtMsgType msgType, const QString &text, const QUrl &identifier,
                                   const QSourceLocation &location)
{
    Q_UNUSED(identifier)
    type = msgType;
    description = text;
    sourceLocation = location;
}

#include "zelapp/plugins/messagehandler.h"

#include <QXmlStreamReader>

namespace {

// The query engine words its messages as XHTML (a paragraph with spans for
// keywords and names); a person reads the words. A text that is no XML is
// kept as it is.
QString testoSemplice(const QString &description)
{
    if (!description.trimmed().startsWith(QLatin1Char('<')))
        return description;
    QXmlStreamReader reader(description);
    QString text;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters)
            text += reader.text();
    }
    if (reader.hasError())
        return description;
    return text.simplified();
}

} // namespace

void MessageHandler::handleMessage(QtMsgType msgType, const QString &text, const QUrl &identifier,
                                   const QSourceLocation &location)
{
    Q_UNUSED(identifier)
    type = msgType;
    description = testoSemplice(text);
    sourceLocation = location;
}

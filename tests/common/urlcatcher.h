// Catches what the program would open in the browser, for the tests of the
// help commands: each address's last path component is the topic.
#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "handle");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "handle");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    // The last path component of each address opened: the topic.
    QStringList topics;
public slots:
    void handle(const QUrl &url) { topics << url.path().section(QLatin1Char('/'), -1); }
};

/*
 * Builds the stand-alone dialog object from a path or a URL and keeps just the source URL, with no
 * view behind it.
 */
#include "ui/filtri/dlgqmlviewer.h"

#include "base/app/ru2app.h"

namespace ScriptObjects {

namespace {

QUrl urlOf(const QString &path)
{
    if (path.startsWith(QLatin1Char(':')))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

} // namespace

DlgQmlViewer::DlgQmlViewer(const QString &path, QScriptEngine *engine, QWidget *parent)
    : DlgQmlViewer(urlOf(path), engine, parent)
{
}

DlgQmlViewer::DlgQmlViewer(const QUrl &url, QScriptEngine *engine, QWidget *parent)
    : DlgBase(parent)
    , m_source(url)
{
    Init();
}

void DlgQmlViewer::Init()
{
    setWindowIcon(Ru2App::GetWindowIcon());
    m_view = nullptr;
}

} // namespace ScriptObjects

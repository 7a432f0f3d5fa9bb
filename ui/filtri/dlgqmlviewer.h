// The dialog a script of a compiled resource package gets from
// Zelmar.Ui.createQml. The program carries no QML engine: the dialog shows
// no content and its "qmlObject" is undefined; the script may still run it
// with the dialog slots (exec, show, close).
#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QScriptValue>
#include <QUrl>

class QScriptEngine;

namespace ScriptObjects {

class DlgQmlViewer : public DlgBase
{
    Q_OBJECT
    Q_PROPERTY(QScriptValue qmlObject READ qmlObject)
public:
    // A path beginning with ":" is a resource and becomes a "qrc" URL, any
    // other a local file.
    DlgQmlViewer(const QString &path, QScriptEngine *engine, QWidget *parent = nullptr);
    DlgQmlViewer(const QUrl &url, QScriptEngine *engine, QWidget *parent = nullptr);

    QScriptValue qmlObject() const { return QScriptValue(); }
    QUrl source() const { return m_source; }

private:
    void Init();

    QWidget *m_view = nullptr;
    QUrl m_source;
};

} // namespace ScriptObjects

// The application object when the run has one of the window system's kind.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>

// A batch run has a plain core application: no clipboard, screen or cursor.
inline QGuiApplication *GuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance());
}

// The application object when the run has one of the window system's kind.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>

// Asked by class name, not with qobject_cast: the batch program loads the
// GUI library only when something first draws or measures, and a cast
// would name that library's meta-object, which every run would then load.
inline QGuiApplication *GuiApplication()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && app->inherits("QGuiApplication") ? static_cast<QGuiApplication *>(app) : nullptr;
}

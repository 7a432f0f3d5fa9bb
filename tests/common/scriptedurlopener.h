// Stands in for the desktop's opener of addresses (DesktopTool's hook) in
// the tests of the commands that open a file, a folder, a mail or a link:
// it notes each address and answers as told, as a desktop with or without
// a program for it would. The desktop's own opener comes back when it goes.
#pragma once

#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/dlghelppageviewer.h"

#include <QApplication>
#include <QList>
#include <QTextEdit>
#include <QUrl>

namespace ZelTestUi {

class ScriptedUrlOpener
{
public:
    explicit ScriptedUrlOpener(bool opens)
    {
        state().opens = opens;
        state().asked.clear();
        DesktopTool::SetUrlOpener(&answer);
    }
    ~ScriptedUrlOpener() { DesktopTool::SetUrlOpener(nullptr); }
    ScriptedUrlOpener(const ScriptedUrlOpener &) = delete;
    ScriptedUrlOpener &operator=(const ScriptedUrlOpener &) = delete;

    // The addresses handed to the desktop, in order.
    QList<QUrl> asked() const { return state().asked; }

private:
    struct State
    {
        bool opens = true;
        QList<QUrl> asked;
    };
    static State &state()
    {
        static State s;
        return s;
    }
    static bool answer(const QUrl &url)
    {
        state().asked << url;
        return state().opens;
    }
};

// The plain texts of the pages shown to say that something could not be
// opened (the page viewers on screen), each closed once read.
inline QStringList takeNotOpenedPages()
{
    QStringList texts;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *viewer = qobject_cast<DlgHelpPageViewer *>(widget);
        if (!viewer || !viewer->isVisible())
            continue;
        texts << viewer->windowTitle() + QLatin1Char('|') + viewer->textEdit->toPlainText();
        viewer->close();
    }
    return texts;
}

} // namespace ZelTestUi

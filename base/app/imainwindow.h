// What the application object needs of the main window on the window road.
//
// The main window lives in the user-interface layer; that layer hands a
// factory to Ru2App::SetMainWindowFactory at start-up, and Ru2App::Esegui
// builds the window through it, shows the start page, opens the files of the
// command line and the documents that batch commands left open, and runs the
// event loop until the window accepts its close. Without a factory (a build
// or a test without windows) only the batch road exists.
#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;
class ZelCartella;

class IMainWindow
{
public:
    virtual ~IMainWindow() = default;

    // Builds menus, tool bars and panes.
    virtual void createUi() = 0;
    // Makes the window visible.
    virtual void show() = 0;
    // Shows the start page, maximised when asked.
    virtual void showStartPageWindow(bool maximised) = 0;
    // Opens a document file in a new document window; false when it was not
    // opened (the reason is posted to the message manager).
    virtual bool open(const QString &fileName) = 0;
    // Shows an open document in a document window.
    virtual void showZelCartella(ZelCartella *document) = 0;
    // The same with a table (its unit type number) current at a row and a
    // column (the message pane's "Go to row").
    virtual void showZelCartella(ZelCartella *document, int dataId, qint64 nrRiga, int ncd) = 0;
    // The window itself as a widget: the parent and the frame of pop-ups
    // (the completer's list). Null for a window that is no widget.
    virtual QWidget *asWidget() { return nullptr; }
};

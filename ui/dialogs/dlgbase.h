// The base of the program's dialogs: a QDialog that keeps the progress
// service paused while it runs modally, and whose Help opens the help topic
// named after the dialog's own class. When it shows, it grows (within the
// screen) until the tabs of its tab bars show side by side without scroll
// buttons (the default sizes were chosen for another platform's font), and
// then opens over the window it came from, whole on the screen (a menu as
// its parent gives way to the menu's window).
#pragma once

#include <QDialog>

class DlgBase : public QDialog
{
    Q_OBJECT
public:
    explicit DlgBase(QWidget *parent = nullptr);

public slots:
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;

protected slots:
    virtual void helpRequested();
};

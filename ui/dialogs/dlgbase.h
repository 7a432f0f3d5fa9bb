// The base of the program's dialogs: a QDialog that keeps the progress
// service paused while it runs modally, and whose Help opens the help topic
// named after the dialog's own class. When it shows, it grows (within the
// screen) until the tabs of its tab bars show side by side without scroll
// buttons (the default sizes were chosen for another platform's font), and
// then opens over the window it came from, whole on the screen (a menu as
// its parent gives way to the menu's window). As a form does, it opens
// with the keys in its first field, where the program gives them to
// nothing else than a button or a chooser of pages.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class DlgBase : public QDialog
{
    Q_OBJECT
public:
    explicit DlgBase(QWidget *parent = nullptr);

public slots:
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;
    // A widget of the dialog that chooses the page shown (a tree of page
    // titles), as a tab bar does: the keys do not start there.
    void SceltaPagine(QWidget *chooser);

protected slots:
    virtual void helpRequested();

private:
    QList<QPointer<QWidget>> m_sceltePagine;
};

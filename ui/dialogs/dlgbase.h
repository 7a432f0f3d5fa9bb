// The base of the program's dialogs: a QDialog that keeps the progress
// service paused while it runs modally, and whose Help opens the help topic
// named after the dialog's own class.
#pragma once

#include <QDialog>

class DlgBase : public QDialog
{
    Q_OBJECT
public:
    explicit DlgBase(QWidget *parent = nullptr);

public slots:
    int exec() override;

protected slots:
    virtual void helpRequested();
};

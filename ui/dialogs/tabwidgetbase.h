// The base of every page of a paged dialog. A page edits a record that the
// dialog's owner holds (given to the page's constructor): it fills its
// widgets from the record (AggiornaDatiDialog), says whether they hold
// acceptable values (ValuesValid, explained by ValuesErrors) and writes them
// back (LeggiDatiDialog). A derived page fills itself at construction.
#pragma once

#include <QStringList>
#include <QWidget>

class TabWidgetBase : public QWidget
{
    Q_OBJECT
public:
    explicit TabWidgetBase(QWidget *parent = nullptr);

    // Whether the widgets differ from the record; true unless a page knows.
    virtual bool ValuesChanged();
    // Whether the widgets hold acceptable values; true by default.
    virtual bool ValuesValid();
    // Why the values are not valid, the most important first.
    virtual QStringList ValuesErrors();

public slots:
    // Record to widgets.
    virtual void AggiornaDatiDialog() = 0;
    // Widgets to record; true when the page wrote.
    virtual bool LeggiDatiDialog() = 0;

signals:
    // The page asks to close the dialog as if OK were pressed.
    void chiudiDialog();
};

/*
 * Permissive defaults for a dialog page: always changed, always valid, no errors to explain.
 */
#include "ui/dialogs/tabwidgetbase.h"

TabWidgetBase::TabWidgetBase(QWidget *parent)
    : QWidget(parent, Qt::WindowFlags())
{
}

bool TabWidgetBase::ValuesChanged()
{
    return true;
}

bool TabWidgetBase::ValuesValid()
{
    return true;
}

QStringList TabWidgetBase::ValuesErrors()
{
    return QStringList();
}

// A spin-box date editor with a calendar pop-up (weeks start on Monday) and
// Ctrl+"." for the program clock's today. In a month-name section typed
// letters pick the month, as Qt does.
#pragma once

#include <QDateEdit>

class ZelDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit ZelDateEdit(const QString &format, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};

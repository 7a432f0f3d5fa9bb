// Keys as a person presses them, for the window tests: to the open menu or
// the widget with the keys, and a name typed over a field's text ended with
// Return.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QWidget>
#include <QtTest/QtTest>

namespace ZelTestUi {

// The key to the open menu, else to the widget with the keys, else to the
// active window.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *to = QApplication::activePopupWidget();
    if (!to)
        to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (to)
        QTest::keyClick(to, key, modifiers);
}

// The text typed over what the field holds, then Return pressed in it. A
// dialog that Return did not close is rejected, so that the test sees it
// was not accepted rather than waiting for it.
inline void typeOverAndReturn(QLineEdit *field, const QString &text, QDialog *dialog)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    if (dialog && dialog->isVisible())
        dialog->reject();
}

} // namespace ZelTestUi

// The program's common modal message boxes: titled with the program caption,
// placed over the widget the caller names (or the active window), with the
// progress service paused while they are open.
//
// In command mode and in test mode (see MsgMgr) no box is shown and nothing
// waits: each question answers with its default button.
#pragma once

#include <QMessageBox>
#include <QString>

class TextDef;
class QWidget;

class ZelMessageBox
{
public:
    // An OK/Cancel question; true when the user chose OK.
    static bool Continue(const QString &text, QMessageBox::StandardButton defaultButton, QWidget *parent = nullptr);
    static bool Continue(const QString &text, QWidget *parent = nullptr);
    // The same with a Help button that opens the text's help topic; Help
    // shows the box again, at most ten times in all.
    static bool Continue(const TextDef &text, QWidget *parent = nullptr);
    static bool Continue(const TextDef &text, QMessageBox::StandardButton defaultButton, QWidget *parent = nullptr);

    // The widget, or the application's active window when it is null.
    static QWidget *checkParent(QWidget *parent);

    // True when no box may be shown (batch command or test run).
    static bool IsNonInteractive();

private:
    ZelMessageBox() = delete;
};

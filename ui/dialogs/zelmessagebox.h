// The program's common modal message boxes: titled with the program caption,
// placed over the widget the caller names (or the active window), with the
// progress service paused while they are open. Their texts show as plain
// text: they carry file names and cell values taken from documents.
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
    // A question with the buttons given; answers the button pressed. A
    // Discard button reads "Don't Save", a Save button "Save".
    static QMessageBox::StandardButton Question(const QString &text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton,
                                                QWidget *parent = nullptr);
    // Yes, No and Cancel, with the default given (Yes in the short form).
    static QMessageBox::StandardButton Question(const QString &text, QMessageBox::StandardButton defaultButton,
                                                QWidget *parent = nullptr);
    static QMessageBox::StandardButton Question(const QString &text, QWidget *parent = nullptr);

    // An error: the one button given (its default), or OK without default.
    static void Critical(const QString &text, QMessageBox::StandardButton button, QWidget *parent = nullptr);
    static void Critical(const QString &text, QWidget *parent = nullptr);
    // Close and Help; Help opens the text's help topic and shows the box
    // again, at most ten times in all.
    static void Critical(const TextDef &text, QWidget *parent = nullptr);

    // A notice, with the same forms as Critical.
    static void Information(const QString &text, QMessageBox::StandardButton button, QWidget *parent = nullptr);
    static void Information(const QString &text, QWidget *parent = nullptr);
    static void Information(const TextDef &text, QWidget *parent = nullptr);
    // A notice under its own title instead of the caption, with the one
    // button given (its default).
    static void InformationTitled(const QString &title, const QString &text, QMessageBox::StandardButton button,
                                  QWidget *parent = nullptr);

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

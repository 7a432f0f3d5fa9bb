// A dialog that shows one HTML help page read-only, with a Print button.
// The keyboard-shortcut help shows one beside the work, without modality.
// The same viewer says, in a few lines, what could not be opened: sized to
// those lines, with Close alone (there is nothing worth printing).
#pragma once

#include "ui/dialogs/dlgbase.h"

class QDialogButtonBox;
class QPushButton;
class QTextEdit;

class DlgHelpPageViewer : public DlgBase
{
    Q_OBJECT
public:
    explicit DlgHelpPageViewer(QWidget *parent = nullptr);

    void SetHtml(const QString &html);

    QTextEdit *textEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    QPushButton *printButton = nullptr;

    // Shows a page in a new viewer, a child of parent that deletes itself
    // when closed, without a modal loop (the help lookup's page viewer).
    static DlgHelpPageViewer *ShowPage(QWidget *parent, const QString &title, const QString &html);
    // Shows a note of a few lines the same way: no Print button, the
    // viewer as large as its text (at most half the screen wide, the text
    // wrapped there).
    static DlgHelpPageViewer *ShowNote(QWidget *parent, const QString &title, const QString &html);

public slots:
    void CmPrint();

private:
    // Sizes the viewer to its text (see ShowNote).
    void fitToText();
};

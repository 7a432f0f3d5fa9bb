// A dialog that shows one HTML help page read-only, with a Print button.
// The keyboard-shortcut help shows one beside the work, without modality.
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

public slots:
    void CmPrint();
};

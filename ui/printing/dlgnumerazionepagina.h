// The page numbering of a report in the print preview: the number of the
// first page (0 to 999999999) and a text put before every page number. The
// values are passed through as the user left them; the caller reads them
// back when exec() accepted.
#pragma once

#include "ui/dialogs/dlgbase.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The form: two rows of a form layout above the button box.
class Ui_DlgNumerazionePagina
{
public:
    QLabel *startLabel = nullptr;
    QSpinBox *startPageNumberingSpinBox = nullptr;
    QLabel *prefixLabel = nullptr;
    QLineEdit *prefixPageNumberLineEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class DlgNumerazionePagina : public DlgBase
{
    Q_OBJECT
public:
    explicit DlgNumerazionePagina(QWidget *parent = nullptr);

    void SetStartPageNumbering(int number);
    int GetStartPageNumbering() const;
    void SetPageNumberingPrefix(const QString &prefix);
    QString GetPageNumberingPrefix() const;

    Ui_DlgNumerazionePagina ui;
};

/*
 * Builds a small form by hand and wraps it in a dialog that hands its two values in and out.
 * setupUi() creates the widgets and ends with retranslateUi(), which needs the labels to exist.
 * The caller sets the values before exec() and reads them afterwards; nothing is stored elsewhere.
 */
#include "ui/printing/dlgnumerazionepagina.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

void Ui_DlgNumerazionePagina::setupUi(QDialog *dialog)
{
    auto *layout = new QVBoxLayout(dialog);
    auto *form = new QFormLayout();
    startLabel = new QLabel(dialog);
    startPageNumberingSpinBox = new QSpinBox(dialog);
    startPageNumberingSpinBox->setObjectName(QStringLiteral("startPageNumberingSpinBox"));
    // The range is set before the value, because a spin box clamps its value to the range it has
    // at that moment.
    startPageNumberingSpinBox->setRange(0, 999999999);
    startPageNumberingSpinBox->setValue(1);
    // The buddy gets the focus when the label's mnemonic, the letter after the ampersand, is
    // pressed.
    startLabel->setBuddy(startPageNumberingSpinBox);
    form->addRow(startLabel, startPageNumberingSpinBox);
    prefixLabel = new QLabel(dialog);
    prefixPageNumberLineEdit = new QLineEdit(dialog);
    prefixPageNumberLineEdit->setObjectName(QStringLiteral("prefixPageNumberLineEdit"));
    prefixLabel->setBuddy(prefixPageNumberLineEdit);
    form->addRow(prefixLabel, prefixPageNumberLineEdit);
    layout->addLayout(form);
    // The expanding spacer takes the extra height, so the rows stay at the top and the buttons at
    // the bottom.
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    layout->addWidget(buttonBox);
    // The keys go from the number to the prefix and then to the buttons.
    QWidget::setTabOrder(startPageNumberingSpinBox, prefixPageNumberLineEdit);
    QWidget::setTabOrder(prefixPageNumberLineEdit, buttonBox);
    retranslateUi(dialog);
}

void Ui_DlgNumerazionePagina::retranslateUi(QDialog *dialog)
{
    // The context name is part of the key of the translations: changing it here loses the
    // translated texts.
    dialog->setWindowTitle(QCoreApplication::translate("DlgNumerazionePagina", "Page numbering"));
    startLabel->setText(QCoreApplication::translate("DlgNumerazionePagina", "&Start with"));
    prefixLabel->setText(QCoreApplication::translate("DlgNumerazionePagina", "&Add prefix"));
}

DlgNumerazionePagina::DlgNumerazionePagina(QWidget *parent)
    : DlgBase(parent)
{
    setObjectName(QStringLiteral("DlgNumerazionePagina"));
    ui.setupUi(this);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui.buttonBox, &QDialogButtonBox::helpRequested, this, &DlgNumerazionePagina::helpRequested);
}

void DlgNumerazionePagina::SetStartPageNumbering(int number)
{
    // A number outside the spin box's range is clamped: -5 becomes 0.
    ui.startPageNumberingSpinBox->setValue(number);
}

int DlgNumerazionePagina::GetStartPageNumbering() const
{
    return ui.startPageNumberingSpinBox->value();
}

void DlgNumerazionePagina::SetPageNumberingPrefix(const QString &prefix)
{
    ui.prefixPageNumberLineEdit->setText(prefix);
}

QString DlgNumerazionePagina::GetPageNumberingPrefix() const
{
    // The text comes back untrimmed, so a blank typed at its end stays part of the prefix.
    return ui.prefixPageNumberLineEdit->text();
}

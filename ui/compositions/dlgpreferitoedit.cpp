/*
 * Edits the name and description of one composition and judges the name while it is typed. The
 * validator copies the list's names and the current name once, in lower case, so names added to
 * the list later are not seen by it. VerificaNome joins the two halves: it passes the text to
 * Validate and puts the returned reason into the red label. The label maker stands apart from the
 * dialog because the composition page uses it too.
 */
#include "ui/compositions/dlgpreferitoedit.h"

#include "base/document/ipreferiti.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSpacerItem>
#include <QVBoxLayout>

PreferitiNameValidator::PreferitiNameValidator(const QStringList &existing, const QString &current)
    : m_current(current.toLower())
{
    m_existing.reserve(existing.size());
    for (const QString &name : existing)
        m_existing << name.toLower();
}

// The order of the tests decides the verdict. The current name comes first because the list may
// hold it too: with "Budget" as current name, "budget" passes even if "Budget" is listed, while
// another listed name is refused. It also means that an empty current name makes empty text
// acceptable, which TabPreferito relies on for the default composition.
bool PreferitiNameValidator::Validate(const QString &text, QString *message) const
{
    const QString lower = text.toLower();
    QString reason;
    if (lower == m_current)
        reason.clear();
    else if (m_existing.contains(lower))
        reason = QCoreApplication::translate("PreferitiNameValidator", "Name is already used.");
    else if (text.isEmpty())
        reason = QCoreApplication::translate("PreferitiNameValidator", "Name can't be empty.");
    else if (text == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        reason = QCoreApplication::translate("PreferitiNameValidator", "Name can't be a reserved name.");
    if (message)
        *message = reason;
    return reason.isEmpty();
}

QLabel *PreferitiUi::creaErrorLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("nameErrorLabel"));
    // All three colour groups are set because a palette colour belongs to one widget state: the
    // text stays red when the window loses focus and turns grey when the label is disabled.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 0));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    label->setPalette(palette);
    // This text is a placeholder. The constructors that use the label run VerificaNome before they
    // end, which replaces it and hides the label when the name is accepted.
    label->setText(QStringLiteral("<errormessage>"));
    return label;
}

DlgPreferitoEdit::DlgPreferitoEdit(const QString &name, const QString &description, const QStringList &existing,
                                   QWidget *parent)
    : DlgBase(parent)
    , m_validator(existing, name)
{
    setObjectName(QStringLiteral("DlgPreferitoEdit"));
    resize(371, 153);
    setWindowTitle(QCoreApplication::translate("DlgPreferitoEdit", "Composition"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    auto *nameColumn = new QVBoxLayout;
    nameColumn->setObjectName(QStringLiteral("verticalLayout"));
    nameLineEdit = new QLineEdit(this);
    nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    nameErrorLabel = PreferitiUi::creaErrorLabel(this);
    nameColumn->addWidget(nameLineEdit);
    nameColumn->addWidget(nameErrorLabel);
    auto *label = new QLabel(QCoreApplication::translate("DlgPreferitoEdit", "Name"), this);
    label->setObjectName(QStringLiteral("label"));
    form->addRow(label, nameColumn);
    descriptionLineEdit = new QLineEdit(this);
    descriptionLineEdit->setObjectName(QStringLiteral("descriptionLineEdit"));
    auto *label2 = new QLabel(QCoreApplication::translate("DlgPreferitoEdit", "Description"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    form->addRow(label2, descriptionLineEdit);
    outer->addLayout(form);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttonBox);

    nameLineEdit->setText(name);
    descriptionLineEdit->setText(description);
    // textEdited reports typing by the user but not setText, so the starting name needs this
    // explicit check. Without it the placeholder would stay visible until the first keystroke.
    VerificaNome(name);
    connect(nameLineEdit, &QLineEdit::textEdited, this, &DlgPreferitoEdit::VerificaNome);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgPreferitoEdit::helpRequested);
}

QString DlgPreferitoEdit::Nome() const
{
    return nameLineEdit->text();
}

QString DlgPreferitoEdit::Descrizione() const
{
    return descriptionLineEdit->text();
}

bool DlgPreferitoEdit::VerificaNome(const QString &text)
{
    QString message;
    const bool ok = m_validator.Validate(text, &message);
    nameErrorLabel->setText(message);
    nameErrorLabel->setVisible(!ok);
    return ok;
}

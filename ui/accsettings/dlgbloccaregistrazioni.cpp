/*
 * Asks for the date and password of a new lock on the transactions and shows the data of the last
 * one. AggiornaDatiDialog fills the fields from the result of an earlier check, and accept() lets
 * the dialog close only when VerificaDatiDialog finds nothing to object to. If that check found
 * errors or an invalid last lock, input and OK are disabled and the reason shows at once. If a
 * password is already in force, only the confirmation field is shown and a callback verifies it;
 * otherwise the two password fields must agree. Dates are converted between a stored and a
 * displayed form on their way into and out of the field.
 */
#include "ui/accsettings/dlgbloccaregistrazioni.h"

#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "zelapp/accounting/datibaseconta.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Makes a field that looks like plain text on the dialog. Without focus it is also no stop for the
// Tab key, which moves from the date through the passwords to the buttons.
QLineEdit *campoSolaLettura(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAcceptDrops(false);
    return edit;
}
} // namespace

DlgBloccaRegistrazioni::DlgBloccaRegistrazioni(const DatiVerificaBlocco &check, const QString &earliestDate,
                                               bool withPassword, VerificaPassword verify, QWidget *parent)
    : DlgBase(parent)
    , m_check(check)
    , m_earliestDate(earliestDate)
    , m_withPassword(withPassword)
    , m_verify(std::move(verify))
{
    setObjectName(QStringLiteral("DlgBloccaRegistrazioni"));
    setWindowTitle(tr("Lock transactions"));
    resize(406, 318);

    dateEdit = new QLineEdit(this);
    dateEdit->setObjectName(QStringLiteral("dateEdit"));
    passordLineEdit = new QLineEdit(this);
    passordLineEdit->setObjectName(QStringLiteral("passordLineEdit"));
    passordLineEdit->setEchoMode(QLineEdit::Password);
    passwordConfirmationLineEdit = new QLineEdit(this);
    passwordConfirmationLineEdit->setObjectName(QStringLiteral("passwordConfirmationLineEdit"));
    passwordConfirmationLineEdit->setEchoMode(QLineEdit::Password);
    // The text is a placeholder that is not seen, because AggiornaDatiDialog hides the label
    // before the dialog is shown.
    errorMessageLabel = new QLabel(QStringLiteral("ErrorMsg"), this);
    errorMessageLabel->setObjectName(QStringLiteral("errorMessageLabel"));
    errorMessageLabel->setWordWrap(true);
    QPalette palette = errorMessageLabel->palette();
    // Active and inactive are set separately so that the message stays red when the window loses
    // the focus.
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 0));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    errorMessageLabel->setPalette(palette);

    auto *dateLabel = new QLabel(tr("&Date of new lock (inclusive)"), this);
    dateLabel->setBuddy(dateEdit);
    passwordLabel = new QLabel(tr("&Password (optional)"), this);
    passwordLabel->setBuddy(passordLineEdit);
    passwordConfirmationLabel = new QLabel(tr("Password &confirmation"), this);
    passwordConfirmationLabel->setBuddy(passwordConfirmationLineEdit);

    auto *form = new QFormLayout;
    form->addRow(dateLabel, dateEdit);
    form->addRow(passwordLabel, passordLineEdit);
    form->addRow(passwordConfirmationLabel, passwordConfirmationLineEdit);
    form->addRow(QString(), errorMessageLabel);

    lastLockGroupBox = new QGroupBox(tr("Last lock"), this);
    lastLockGroupBox->setObjectName(QStringLiteral("lastLockGroupBox"));
    lastLockValidLineEdit = campoSolaLettura(lastLockGroupBox, "lastLockValidLineEdit");
    lastLockDateLineEdit = campoSolaLettura(lastLockGroupBox, "lastLockDateLineEdit");
    lastLockNumberLineEdit = campoSolaLettura(lastLockGroupBox, "lastLockNumberLineEdit");
    lastLockHashLineEdit = campoSolaLettura(lastLockGroupBox, "lastLockHashLineEdit");
    auto *lastForm = new QFormLayout(lastLockGroupBox);
    const auto addLast = [&](const QString &text, QLineEdit *edit) {
        auto *label = new QLabel(text, lastLockGroupBox);
        label->setBuddy(edit);
        lastForm->addRow(label, edit);
    };
    addLast(tr("Lock valid"), lastLockValidLineEdit);
    addLast(tr("Date of  lock"), lastLockDateLineEdit);
    addLast(tr("Lock number"), lastLockNumberLineEdit);
    addLast(tr("Progressive Hash"), lastLockHashLineEdit);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lastLockGroupBox);
    layout->addStretch();
    layout->addWidget(buttonBox);
    setTabOrder(dateEdit, passordLineEdit);
    setTabOrder(passordLineEdit, passwordConfirmationLineEdit);
    setTabOrder(passwordConfirmationLineEdit, buttonBox);

    // OK leads to the accept() of this class, which verifies the input first. Cancel goes straight
    // to reject() and is not held up by invalid input.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgBloccaRegistrazioni::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgBloccaRegistrazioni::helpRequested);
    connect(dateEdit, &QLineEdit::editingFinished, this, &DlgBloccaRegistrazioni::CompletaData);

    // This must come before the check below: it hides the error label, and in the opposite order
    // it would remove the message that the check has just shown.
    AggiornaDatiDialog();
    // What makes a lock impossible shows at once; a password still to be
    // typed is asked for only when OK is pressed.
    if (m_check.TrovatiErrori || !m_check.BloccoValido)
        VerificaDatiDialog();
}

// Shows a date given in stored form. An empty date is replaced by the earliest date, so without a
// previous lock date the dialog proposes that one.
void DlgBloccaRegistrazioni::SetDataBloccoNuova(const CStringW &date)
{
    CStringW shown = date.isEmpty() ? CStringW(m_earliestDate) : date;
    shown.ConvSNumToIntDate();
    dateEdit->setText(shown);
}

// The reverse of SetDataBloccoNuova: it converts the text of the field to stored form. A blank
// field gives an empty string, which VerificaDatiDialog refuses.
CStringW DlgBloccaRegistrazioni::DataBloccoNuova() const
{
    CStringW date(dateEdit->text().trimmed());
    if (date.isEmpty())
        return CStringW();
    date.ConvIntDateToSNum();
    return date;
}

// The confirmation is the field shown in both cases, and the one compared with either the password
// in force or the first field.
QString DlgBloccaRegistrazioni::PasswordNuova() const
{
    return passwordConfirmationLineEdit->text();
}

void DlgBloccaRegistrazioni::AggiornaDatiDialog()
{
    errorMessageLabel->hide();
    SetDataBloccoNuova(m_check.DataBlocco);
    // With a password in force there is no new one to choose, so the first field goes and the
    // confirmation field takes the existing password.
    if (m_withPassword) {
        passwordLabel->hide();
        passordLineEdit->hide();
    }
    // The same condition makes the constructor call VerificaDatiDialog, so the disabled fields
    // appear together with their reason. Cancel stays available.
    if (m_check.TrovatiErrori || !m_check.BloccoValido) {
        dateEdit->setEnabled(false);
        passordLineEdit->setEnabled(false);
        passwordConfirmationLineEdit->setEnabled(false);
        buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    }
    // Without an active lock the four fields of the last lock stay empty.
    if (m_check.BloccoAttivo) {
        lastLockValidLineEdit->setText(
            AppText(m_check.BloccoValido ? AppText::STAT_VARIA_YES : AppText::STAT_VARIA_NO).translate());
        // The conversion changes the string itself, so it is done on a local copy.
        // VerificaDatiDialog still needs the stored form for its comparison.
        CStringW date = m_check.DataBlocco;
        date.ConvSNumToIntDate_YearThousand();
        lastLockDateLineEdit->setText(date);
        lastLockNumberLineEdit->setText(QString::number(m_check.UltimoNumeroBlocco));
        lastLockHashLineEdit->setText(m_check.UltimoHashProgressivo);
    }
}

void DlgBloccaRegistrazioni::mostraErrore(const QString &text)
{
    errorMessageLabel->setText(text);
    errorMessageLabel->show();
}

// Returns at the first failure, with its message shown: errors found by the check, then an invalid
// last lock, then the date, then the password. The label is hidden first, so a message from an
// earlier attempt does not remain after a success.
bool DlgBloccaRegistrazioni::VerificaDatiDialog()
{
    errorMessageLabel->hide();
    if (m_check.TrovatiErrori) {
        mostraErrore(ContaMsg(ContaMsg::BLOCCO_TROVATIERRORI).translate());
        return false;
    }
    if (!m_check.BloccoValido) {
        mostraErrore(ContaMsg(ContaMsg::BLOCCO_ULTIMONONVALIDO).translate());
        return false;
    }
    const CStringW date = DataBloccoNuova();
    // The dates are compared as text, which relies on a stored form whose text order is the order
    // of time. The date of the last lock itself is accepted, only an earlier one is refused. If
    // there is no last date, no text sorts before the empty string, so any date that was entered
    // passes.
    if (date.isEmpty() || QString(date) < QString(m_check.DataBlocco)) {
        mostraErrore(ContaMsg(ContaMsg::BLOCCO_DATANONVALIDA).translate());
        return false;
    }
    const QString confirmation = passwordConfirmationLineEdit->text();
    // Re-locking at the same date changes nothing; with a password in force
    // it still asks for that password, so that an empty confirmation never
    // passes where the password is required.
    if (confirmation.isEmpty() && QString(date) == QString(m_check.DataBlocco) && !m_withPassword)
        return true;
    // If no verification function was supplied, the password counts as wrong, so the dialog cannot
    // be confirmed.
    if (m_withPassword) {
        if (m_verify && m_verify(confirmation))
            return true;
        mostraErrore(AppMsg(AppMsg::ERR_PASSWORDERRATA).translate());
        return false;
    }
    // Two empty fields are equal too, which is how a lock without a password is accepted.
    if (passordLineEdit->text() == confirmation)
        return true;
    mostraErrore(AppMsg(AppMsg::ERR_NUOVAPASSWORDDIVERSA).translate());
    return false;
}

// When the verification fails the base class is not called, so the dialog stays open with the
// message and the user can correct the input.
void DlgBloccaRegistrazioni::accept()
{
    if (VerificaDatiDialog())
        DlgBase::accept();
}

// Runs when editing of the date ends and rewrites the text by converting it to stored form and
// back, so the user sees the date as it was understood.
void DlgBloccaRegistrazioni::CompletaData()
{
    // The counter is 1 while the field is being rewritten, so a nested call returns at once. It
    // must be back at 0 at the end, or later edits would no longer be completed.
    if (m_reentry != 0)
        return;
    m_reentry = 1;
    // A field the user has cleared stays clear; without this test SetDataBloccoNuova would put the
    // earliest date into it. A field with only spaces is not empty here but is after trimming, so
    // it does receive the earliest date.
    if (!dateEdit->text().isEmpty())
        SetDataBloccoNuova(DataBloccoNuova());
    --m_reentry;
}

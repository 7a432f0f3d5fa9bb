// The dialog of the command that locks transactions: it shows the state of
// the last lock (valid, date, number, progressive hash) and asks for the
// date of the new lock and an optional password. It locks nothing itself:
// the command reads DataBloccoNuova and PasswordNuova after acceptance.
//
// The dialog never holds the lock password: it gets whether one is in force
// and a verifier that tells whether a typed text is that password, so that
// neither the password nor its stored form can reach a label or a message.
#pragma once

#include "system/cstringw.h"
#include "ui/dialogs/dlgbase.h"

#include <functional>

class DatiVerificaBlocco;
class QGroupBox;
class QLabel;
class QLineEdit;
class QDialogButtonBox;

class DlgBloccaRegistrazioni : public DlgBase
{
    Q_OBJECT
public:
    using VerificaPassword = std::function<bool(const QString &)>;

    // check: the caller's result of checking the locks; earliestDate: the
    // first transaction date ("yyyyMMdd"), shown when no other date is;
    // withPassword: the locks carry a password, which verify recognizes.
    DlgBloccaRegistrazioni(const DatiVerificaBlocco &check, const QString &earliestDate, bool withPassword,
                           VerificaPassword verify, QWidget *parent = nullptr);

    // Shows the stored date in display form; an empty one shows the earliest
    // date instead.
    void SetDataBloccoNuova(const CStringW &date);
    // The typed date in stored form, empty when the field is empty.
    CStringW DataBloccoNuova() const;
    // The confirmation field: the new password, or the one in force.
    QString PasswordNuova() const;

    QLineEdit *dateEdit = nullptr;
    QLabel *passwordLabel = nullptr;
    QLineEdit *passordLineEdit = nullptr;
    QLabel *passwordConfirmationLabel = nullptr;
    QLineEdit *passwordConfirmationLineEdit = nullptr;
    QLabel *errorMessageLabel = nullptr;
    QGroupBox *lastLockGroupBox = nullptr;
    QLineEdit *lastLockValidLineEdit = nullptr;
    QLineEdit *lastLockDateLineEdit = nullptr;
    QLineEdit *lastLockNumberLineEdit = nullptr;
    QLineEdit *lastLockHashLineEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void accept() override;
    void AggiornaDatiDialog();
    void CompletaData();
    bool LeggiDatiDialog() { return true; }
    // True when the lock may be made; otherwise the label says why.
    bool VerificaDatiDialog();

private:
    void mostraErrore(const QString &text);

    const DatiVerificaBlocco &m_check;
    QString m_earliestDate;
    bool m_withPassword = false;
    VerificaPassword m_verify;
    int m_reentry = 0;
};

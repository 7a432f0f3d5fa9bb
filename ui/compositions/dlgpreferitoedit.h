// Names of compositions, as the user types them.
//
// PreferitiNameValidator judges a typed name against the names a list
// already has, in lower case, so that a name differing from another only
// in case is refused; the name the composition bears now is always
// accepted. The text is judged as typed (not trimmed).
//
// DlgPreferitoEdit edits a composition's name and description, with the
// verdict on the name shown in red below it at every edit. It never blocks
// OK: the caller reads Nome and Descrizione after an accepted exec().
#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class PreferitiNameValidator
{
public:
    PreferitiNameValidator() = default;
    PreferitiNameValidator(const QStringList &existing, const QString &current);

    // The verdict; message (may be null) gets the reason of a refusal and
    // is cleared on acceptance.
    bool Validate(const QString &text, QString *message) const;

private:
    QStringList m_existing;
    QString m_current;
};

class DlgPreferitoEdit : public DlgBase
{
    Q_OBJECT
public:
    DlgPreferitoEdit(const QString &name, const QString &description, const QStringList &existing,
                     QWidget *parent = nullptr);

    QString Nome() const;
    QString Descrizione() const;

    QLineEdit *nameLineEdit = nullptr;
    QLabel *nameErrorLabel = nullptr;
    QLineEdit *descriptionLineEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    bool VerificaNome(const QString &text);

private:
    PreferitiNameValidator m_validator;
};

// The red label under a name field that explains a refused name.
namespace PreferitiUi {
QLabel *creaErrorLabel(QWidget *parent);
}

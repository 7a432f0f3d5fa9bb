/*
 * Collects the paths of a script and of a folder, keeping them between uses together with the
 * window's geometry. The constructor loads the stored values into the widgets, the browse slots
 * overwrite a field only when something was chosen, and the getters read straight from the fields.
 * Saving hangs on two separate exits, done() for the buttons and closeEvent() for the window
 * frame, and both are needed.
 */
#include "devtools/dlgapplicascript.h"

#include "base/settings/appcommonfiletypes.h"
#include "base/settings/impostazionibase.h"
#include "ui/dialogs/iniziosceltafile.h"

#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QPushButton>

namespace {
const char *const kGroupDlgApplicaScript = "DlgApplicaScript";
}

DlgApplicaScript::DlgApplicaScript(QWidget *parent)
    : DlgBase(parent)
{
    setupUi(this);
    // Has to come after setupUi, since it writes into the line edits created there.
    ReadSettings();
    // button() returns null for a button the box doesn't have, so the form must keep its standard
    // Ok and Cancel buttons.
    connect(buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &DlgApplicaScript::accept);
    connect(buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &DlgApplicaScript::reject);
    connect(scriptBrowseButton, &QPushButton::clicked, this, &DlgApplicaScript::CmBrowseScript);
    connect(cartellaBrowseButton, &QPushButton::clicked, this, &DlgApplicaScript::CmBrowseFolder);
}

QString DlgApplicaScript::GetScriptPath() const { return scriptLineEdit->text(); }
QString DlgApplicaScript::GetCartellePath() const { return cartellaLineEdit->text(); }

// On the first run the dialog is 400 by 400 at (200, 200) with empty paths. Keys and the two
// nested groups must match SaveSettings, or values are written but not found again.
void DlgApplicaScript::ReadSettings()
{
    QSettings settings;
    settings.beginGroup(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyTest));
    settings.beginGroup(QLatin1String(kGroupDlgApplicaScript));
    resize(settings.value(QStringLiteral("dialogsize"), QSize(400, 400)).toSize());
    move(settings.value(QStringLiteral("dialogpos"), QPoint(200, 200)).toPoint());
    scriptLineEdit->setText(settings.value(QStringLiteral("script")).toString());
    cartellaLineEdit->setText(settings.value(QStringLiteral("cartella")).toString());
    settings.endGroup();
    settings.endGroup();
}

void DlgApplicaScript::SaveSettings()
{
    QSettings settings;
    settings.beginGroup(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyTest));
    settings.beginGroup(QLatin1String(kGroupDlgApplicaScript));
    settings.setValue(QStringLiteral("dialogsize"), size());
    settings.setValue(QStringLiteral("dialogpos"), pos());
    settings.setValue(QStringLiteral("script"), scriptLineEdit->text());
    settings.setValue(QStringLiteral("cartella"), cartellaLineEdit->text());
    settings.endGroup();
    settings.endGroup();
}

void DlgApplicaScript::done(int result)
{
    // OK and Cancel hide the dialog without a close event: the paths would
    // otherwise be remembered only when the window was closed.
    SaveSettings();
    DlgBase::done(result);
}

// Accepts the event without calling the base handler, so this way out doesn't pass through done()
// and has to save by itself.
void DlgApplicaScript::closeEvent(QCloseEvent *event)
{
    SaveSettings();
    event->accept();
}

// Starts from the folder already entered, or from the user's documents folder if the field is
// empty. Cancelling keeps the old text.
void DlgApplicaScript::CmBrowseFolder()
{
    QString start = cartellaLineEdit->text();
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen = askFolder(QStringLiteral("Select folder"), start);
    if (!chosen.isEmpty())
        cartellaLineEdit->setText(chosen);
}

void DlgApplicaScript::CmBrowseScript()
{
    const QString filter = AppCommonFileTypes(AppCommonFileTypes::ScriptFilter).FileFilterString();
    const QString chosen = askScript(QStringLiteral("Select script"), scriptLineEdit->text(), filter);
    if (!chosen.isEmpty())
        scriptLineEdit->setText(chosen);
}

QString DlgApplicaScript::askFolder(const QString &caption, const QString &start)
{
    return InizioSceltaFile::ScegliCartella(this, start, caption);
}

QString DlgApplicaScript::askScript(const QString &caption, const QString &start, const QString &filter)
{
    return InizioSceltaFile::ApriFile(this, start, filter, caption);
}

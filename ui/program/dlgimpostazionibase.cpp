/*
 * Moves the program's settings into the widgets and, once the dialog is accepted, back into the
 * same settings object, which then signals the change. Restoring the defaults only refills the
 * widgets and sets a flag; the settings themselves are reset on acceptance. The language is the
 * exception: choosing a row activates it, stores it and retranslates the dialog at once. For that
 * reason code that selects a row itself blocks the combo box's signals.
 */
#include "ui/program/dlgimpostazionibase.h"

#include "base/common/zelpairmodel.h"
#include "base/settings/impostazionibase.h"
#include "system/languagedll.h"

#include "ui_dlgimpostazionibase.h"

#include <QPushButton>
#include <QSignalBlocker>

#include <limits>

namespace {

// The text of a language module: its own name, with the English name in
// brackets when wanted and different.
QString moduleText(const LangModule &module, bool englishNames)
{
    // With English names wanted, a module called "Deutsch" becomes "Deutsch (German)", while
    // "English" stays as it is because both names are equal.
    QString text = module.Language();
    const QString english = module.LanguageEnglishName();
    if (englishNames && !english.isEmpty() && english != text)
        text += QStringLiteral(" (") + english + QLatin1Char(')');
    return text;
}

// Field 1 is the key that is looked up later. Fields 3 and 4 hold the same text except for the
// default entry, whose field 4 starts with a blank.
void addEntry(ListaContCampo &list, const QString &key, const QString &shown, const QString &listed)
{
    ContCampo entry;
    entry.CampoDatiSet(1, key);
    entry.CampoDatiSet(3, shown);
    entry.CampoDatiSet(4, listed);
    list.AddContCampo(entry);
}

} // namespace

DlgImpostazioniBase::DlgImpostazioniBase(ImpostazioniBase &settings, QWidget *parent)
    : DlgBase(parent)
    , ui(new Ui_DlgImpostazioniBase)
    , m_settings(settings)
{
    ui->setupUi(this);
    m_languageModel = new ZelPairModel(this);
    ui->comboBoxLanguage->setModel(m_languageModel);
    ui->comboBoxLanguage->setModelColumn(1);
    // The empty current locale switches off the extra entry for a language without a module, so
    // the list holds the default and the modules only.
    RiempiLingua(m_languages, QLocale().name(), QString(), true);
    {
        const QSignalBlocker blocker(ui->comboBoxLanguage);
        m_languageModel->zelFill(m_languages, nullptr);
    }
    AggiornaDatiDialog();

    // These connections are made after the first filling, so that the filling cannot run the
    // slots.
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &DlgImpostazioniBase::helpRequested);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->buttonBox, &QDialogButtonBox::clicked, this, &DlgImpostazioniBase::ButtonBoxClicked);
    // The widgets are read on the dialog's accepted() signal, not on that of the button box, so
    // every way of accepting the dialog stores them. They still hold their values then, as
    // accept() only hides the dialog.
    connect(this, &QDialog::accepted, this, &DlgImpostazioniBase::LeggiDatiDialog);
    connect(ui->checkBoxAutosave, &QCheckBox::toggled, ui->spinBoxAutosave, &QWidget::setEnabled);
    connect(ui->comboBoxLanguage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DlgImpostazioniBase::ProgrammLanguageChanged);
}

DlgImpostazioniBase::~DlgImpostazioniBase()
{
    // The ui object is no QObject and has no parent to delete it; the widgets it points to belong
    // to the dialog.
    delete ui;
}

// Adds up to three kinds of entry: the default language under key "0" if a default locale is
// named, one per module, and the current locale if no module has exactly its name. Entries are
// added to the list without clearing it, so a second call on the same list would double them.
void DlgImpostazioniBase::RiempiLingua(ListaContCampo &list, const QString &defaultLocaleName,
                                       const QString &currentLocaleName, bool englishNames)
{
    LanguageDll *dll = LanguageDll::GetInstance();
    if (!defaultLocaleName.isEmpty()) {
        const LangModule *module = dll->GetLanguage(QLocale(defaultLocaleName));
        const QString text = tr("Default language") + QStringLiteral(" [") + (module ? module->Language() : QString())
            + QLatin1Char(']');
        addEntry(list, QStringLiteral("0"), text, QLatin1Char(' ') + text);
    }
    bool currentFound = false;
    for (const LangModule *module : dll->LanguagesList()) {
        const QString text = moduleText(*module, englishNames);
        addEntry(list, module->LocaleName(), text, text);
        if (module->LocaleName() == currentLocaleName)
            currentFound = true;
    }
    if (currentFound || currentLocaleName.isEmpty())
        return;
    QString text;
    if (const LangModule *module = dll->GetLanguageStrict(QLocale(currentLocaleName))) {
        text = moduleText(*module, englishNames);
    } else {
        // Without a module the name comes from Qt: "fi_FI" gives "Finnish (suomi)".
        const QLocale locale(currentLocaleName);
        text = QLocale::languageToString(locale.language()) + QStringLiteral(" (") + locale.nativeLanguageName()
            + QLatin1Char(')');
    }
    addEntry(list, currentLocaleName, text, text);
}

// Takes the values as a parameter, so the same code shows either the current settings or fresh
// defaults. The language is left alone here.
void DlgImpostazioniBase::fillWidgets(const ImpostazioniBase &values)
{
    ui->checkBoxBackup->setChecked(values.createBackup);
    ui->checkBoxCheckUpdates->setChecked(values.checkForProgramUpdate);
    ui->checkBoxStartPage->setChecked(values.downloadNews);

    ui->spinBoxAutosave->setSingleStep(5);
    // The range comes before the value here and below, since a spin box clamps to the range it has
    // at that moment: with the standard maximum of 99, an interval of 120 would turn into 99.
    ui->spinBoxAutosave->setRange(1, 1440);
    ui->spinBoxAutosave->setValue(values.saveInterval);
    ui->checkBoxAutosave->setChecked(values.saveAutomatically);
    // Set directly, because toggled() is sent only when the check changes and is not yet connected
    // during the first filling.
    ui->spinBoxAutosave->setEnabled(values.saveAutomatically);

    ui->checkBoxRecentFiles->setChecked(values.recentUsedFileList);
    ui->checkBoxNegativeRed->setChecked(values.showNegativeNumbersInRed);
    if (!values.fontName.isEmpty())
        ui->fontComboBox->setCurrentFont(QFont(values.fontName));
    ui->lineEditSecureExt->setText(values.secureFileExt);

    const int most = std::numeric_limits<int>::max();
    ui->spinBoxZoom->setRange(20, 400);
    ui->spinBoxZoom->setValue(values.zoom);
    ui->spinBoxMaxUndo->setRange(0, most);
    ui->spinBoxMaxUndo->setValue(values.maxUndo);
    ui->checkBoxSumSelection->setChecked(values.sumSelection);
    ui->spinBoxSmartFill->setRange(0, most);
    // The limit is a 64-bit value, the spin box holds an int: 3000000000 is shown as 2147483647
    // and -1 as 0.
    ui->spinBoxSmartFill->setValue(int(qBound<qint64>(0, values.limitSmartFill, most)));
    ui->checkBoxAutoComplete->setChecked(values.autoCompleteEdit);
    ui->checkBoxSingleClick->setChecked(values.editWithSingleClick);
}

void DlgImpostazioniBase::AggiornaDatiDialog()
{
    fillWidgets(m_settings);
    // Selecting the row would otherwise run ProgrammLanguageChanged, which activates a language
    // and writes to the settings this method only reads.
    const QSignalBlocker blocker(ui->comboBoxLanguage);
    const int row = m_languageModel->zelFindRowFromKey(m_settings.langProgram.name());
    ui->comboBoxLanguage->setCurrentIndex(row >= 0 ? row : 0);
}

bool DlgImpostazioniBase::LeggiDatiDialog()
{
    ImpostazioniBase &s = m_settings;
    // The reset comes before the widgets are read, so that changes made after pressing the
    // defaults button win. In the opposite order it would wipe them out.
    if (m_resetPending) {
        s.RestoreDefaults();
        m_resetPending = false;
    }
    s.maxUndo = ui->spinBoxMaxUndo->value();
    QString family = ui->fontComboBox->currentFont().family();
    if (family.isEmpty())
        family = ImpostazioniBase().fontName;
    s.fontName = family;
    s.showNegativeNumbersInRed = ui->checkBoxNegativeRed->isChecked();
    s.saveAutomatically = ui->checkBoxAutosave->isChecked();
    s.saveInterval = ui->spinBoxAutosave->value();
    s.createBackup = ui->checkBoxBackup->isChecked();
    s.downloadNews = ui->checkBoxStartPage->isChecked();
    s.checkForProgramUpdate = ui->checkBoxCheckUpdates->isChecked();
    s.zoom = ui->spinBoxZoom->value();
    s.sumSelection = ui->checkBoxSumSelection->isChecked();
    s.autoCompleteEdit = ui->checkBoxAutoComplete->isChecked();
    s.recentUsedFileList = ui->checkBoxRecentFiles->isChecked();
    s.limitSmartFill = ui->spinBoxSmartFill->value();
    s.editWithSingleClick = ui->checkBoxSingleClick->isChecked();
    // Dots become separators and doubled spaces are folded in one pass,
    // which may leave a leading or a double space; the readers of the list
    // skip empty parts.
    QString extensions = ui->lineEditSecureExt->text().toLower();
    // For example ".PDF.Doc" ends as " pdf doc". Three blanks in a row become two, as the pass
    // does not look again at what it has put in.
    extensions.replace(QLatin1Char('.'), QLatin1Char(' '));
    extensions.replace(QStringLiteral("  "), QStringLiteral(" "));
    s.secureFileExt = extensions;
    // Sent last, so that listeners find all the values above already stored.
    emit s.ImpostazioniChanged();
    return true;
}

// The language is activated before retranslateUi(), which fetches the texts anew and would
// otherwise get the old ones. Row -1 gives an empty key and is treated as the system's language.
void DlgImpostazioniBase::ProgrammLanguageChanged(int row)
{
    const QString key = row >= 0 ? m_languageModel->zelGetKey(row) : QString();
    LanguageDll::GetInstance()->SetActiveLanguage(key);
    // "0" (and no row) stand for the system's language: the C locale.
    m_settings.langProgram = key.isEmpty() || key == QLatin1String("0") ? QLocale::c() : QLocale(key);
    ui->retranslateUi(this);
}

// The settings object stays untouched here, so rejecting the dialog afterwards keeps the old
// values.
void DlgImpostazioniBase::RestoreDefault()
{
    const ImpostazioniBase defaults;
    fillWidgets(defaults);
    m_resetPending = true;
}

// clicked() comes for every button of the box; the others have the reset role missing and are
// handled by their own signals.
void DlgImpostazioniBase::ButtonBoxClicked(QAbstractButton *button)
{
    if (ui->buttonBox->buttonRole(button) == QDialogButtonBox::ResetRole)
        RestoreDefault();
}

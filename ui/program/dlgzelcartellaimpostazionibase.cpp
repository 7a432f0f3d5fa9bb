/*
 * Holds the pages of a document's properties dialog, which work on the same base data through
 * references, so that data must outlive them. On the heading, language and password pages
 * AggiornaDatiDialog fills the widgets from the data and LeggiDatiDialog writes them back. The
 * password page alone checks its fields at each edit and writes only if they were filled in and
 * found valid.
 */
#include "ui/program/dlgzelcartellaimpostazionibase.h"

#include "base/common/zelpairmodel.h"
#include "base/document/cartellaappdes.h"
#include "base/document/passwordcartella.h"
#include "base/messages/apptext.h"
#include "system/languagedll.h"
#include "ui/program/dlgimpostazionibase.h"

#include "ui_tabzelcartellabase.h"
#include "ui_tabzelcartellapassword.h"
#include "ui_tabzelcartellavaria.h"

// ---------------------------------------------------------------------------
// Headings

TabZelCartellaBase::TabZelCartellaBase(DatiBaseCartella &datiBase, QWidget *parent)
    : TabWidgetBase(parent)
    , ui(new Ui_TabZelCartellaBase)
    , m_datiBase(datiBase)
{
    ui->setupUi(this);
    AggiornaDatiDialog();
}

TabZelCartellaBase::~TabZelCartellaBase()
{
    delete ui;
}

void TabZelCartellaBase::AggiornaDatiDialog()
{
    ui->lineEditIntestazione1->setText(m_datiBase.intestazione1);
    ui->lineEditIntestazione2->setText(m_datiBase.intestazione2);
}

bool TabZelCartellaBase::LeggiDatiDialog()
{
    m_datiBase.intestazione1 = ui->lineEditIntestazione1->text();
    m_datiBase.intestazione2 = ui->lineEditIntestazione2->text();
    return true;
}

// ---------------------------------------------------------------------------
// Languages

TabZelCartellaVaria::TabZelCartellaVaria(DatiBaseCartella &datiBase, QWidget *parent)
    : TabWidgetBase(parent)
    , ui(new Ui_TabZelCartellaVaria)
    , m_datiBase(datiBase)
{
    ui->setupUi(this);
    // The empty default name leaves out the entry for the system's language, since a document
    // needs a definite one. Passing the current locale's name makes sure it is listed even when no
    // language module has that name.
    DlgImpostazioniBase::RiempiLingua(m_languages, QString(), m_datiBase.LangCurrent().name(), true);
    m_languageModel = new ZelPairModel(this);
    m_languageModel->zelFill(m_languages, nullptr);
    // Sorting moves the rows of the model, so a row number from the combo box is valid for
    // m_languageModel but not for m_languages.
    m_languageModel->sort(1, Qt::AscendingOrder);
    ui->comboBoxLangCurrent->setModel(m_languageModel);
    ui->comboBoxLangCurrent->setModelColumn(1);
    AggiornaDatiDialog();
}

TabZelCartellaVaria::~TabZelCartellaVaria()
{
    delete ui;
}

// A module named "Deutsch" with the English name "German" gives "Deutsch (German)", while one
// whose two names are equal gives the name once. Without a module, Finnish becomes "Finnish
// (suomi)" from Qt's own names.
QString TabZelCartellaVaria::TestoLingua(const QLocale &locale)
{
    if (const LangModule *module = LanguageDll::GetInstance()->GetLanguageStrict(locale)) {
        QString text = module->Language();
        const QString english = module->LanguageEnglishName();
        if (!english.isEmpty() && english != text)
            text += QStringLiteral(" (%1)").arg(english);
        return text;
    }
    return QStringLiteral("%1 (%2)").arg(QLocale::languageToString(locale.language()), locale.nativeLanguageName());
}

void TabZelCartellaVaria::AggiornaDatiDialog()
{
    const int row = m_languageModel->zelFindRowFromKey(m_datiBase.LangCurrent().name());
    ui->comboBoxLangCurrent->setCurrentIndex(row >= 0 ? row : 0);
    // The creation language is for display only; LeggiDatiDialog writes back just the current one.
    ui->lineEditLangCreation->setText(TestoLingua(m_datiBase.LangCreation()));
}

bool TabZelCartellaVaria::LeggiDatiDialog()
{
    const int row = ui->comboBoxLangCurrent->currentIndex();
    if (row >= 0)
        m_datiBase.SetLangCurrent(QLocale(m_languageModel->zelGetKey(row)));
    return true;
}

// ---------------------------------------------------------------------------
// Password

TabZelCartellaPassword::TabZelCartellaPassword(DatiBaseCartella &datiBase, QWidget *parent)
    : TabWidgetBase(parent)
    , ui(new Ui_TabZelCartellaPassword)
    , m_datiBase(datiBase)
{
    ui->setupUi(this);
    QPalette palette = ui->labelError->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::red);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::red);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    ui->labelError->setPalette(palette);
    ui->labelError->clear();
    ui->labelError->hide();
    // textEdited is sent for the user's typing only, so the clear() calls in AggiornaDatiDialog do
    // not start a check.
    for (QLineEdit *field : {ui->lineEditOldPassword, ui->lineEditNewPassword, ui->lineEditConfirmPassword})
        connect(field, &QLineEdit::textEdited, this, &TabZelCartellaPassword::setPasswordEdited);
    AggiornaDatiDialog();
}

TabZelCartellaPassword::~TabZelCartellaPassword()
{
    delete ui;
}

void TabZelCartellaPassword::AggiornaDatiDialog()
{
    // The old password is asked for only when the document has one.
    ui->lineEditOldPassword->setEnabled(!m_datiBase.password.isEmpty());
    m_oldChecked = false; // the stored password may have changed
    ui->lineEditOldPassword->clear();
    ui->lineEditNewPassword->clear();
    ui->lineEditConfirmPassword->clear();
}

bool TabZelCartellaPassword::VerifyPassword()
{
    // All three texts are compared in capitals, so "abc" and "ABC" count as the same password.
    // LeggiDatiDialog must convert in the same way before hashing, or the new password would not
    // match at the next check.
    const QString old = ui->lineEditOldPassword->text().toUpper();
    const QString entered = ui->lineEditNewPassword->text().toUpper();
    const QString confirmed = ui->lineEditConfirmPassword->text().toUpper();
    // Three empty fields mean that no change is wanted, which is valid even when a password is
    // stored.
    if (old.isEmpty() && entered.isEmpty() && confirmed.isEmpty()) {
        m_error.clear();
        m_valid = true;
        return true;
    }
    // The stored hash is slow to check on purpose: checked again only when
    // the old password changed, not at every key typed in the other fields.
    if (!m_oldChecked || old != m_oldCheckedText) {
        m_oldOk = PasswordCartella::Verifica(m_datiBase.password, old);
        m_oldCheckedText = old;
        m_oldChecked = true;
    }
    // The old password is judged before the new ones, so its error is the one shown when both are
    // wrong.
    if (!m_oldOk) {
        m_error = AppMsg(AppMsg::ERR_PASSWORDERRATA).translate();
        m_valid = false;
        return false;
    }
    // Two empty new fields agree as well: with the right old password this is how a password is
    // removed.
    if (entered != confirmed) {
        m_error = AppMsg(AppMsg::ERR_NUOVAPASSWORDDIVERSA).translate();
        m_valid = false;
        return false;
    }
    m_error.clear();
    m_valid = true;
    return true;
}

void TabZelCartellaPassword::setPasswordEdited()
{
    // Worked out from the contents at each edit, so typing something and erasing it again counts
    // as no change.
    m_changed = !ui->lineEditOldPassword->text().isEmpty() || !ui->lineEditNewPassword->text().isEmpty()
        || !ui->lineEditConfirmPassword->text().isEmpty();
    if (VerifyPassword()) {
        ui->labelError->hide();
        ui->labelError->clear();
    } else {
        ui->labelError->setText(m_error);
        ui->labelError->show();
    }
}

bool TabZelCartellaPassword::LeggiDatiDialog()
{
    // False here means that nothing was written: the stored password stays as it was, whether the
    // fields were untouched or wrong.
    if (!m_changed || !m_valid)
        return false;
    // Kept only as its salted hash (empty: no password).
    m_datiBase.password = PasswordCartella::Hash(ui->lineEditNewPassword->text().toUpper());
    return true;
}

// ---------------------------------------------------------------------------
// The dialog

DlgZelCartellaImpostazioniBase::DlgZelCartellaImpostazioniBase(DatiBaseCartella &datiBase, QWidget *parent)
    : DlgTabBase(parent)
{
    SetTitoloPreferito(QString());
    tabBase = new TabZelCartellaBase(datiBase);
    tabVaria = new TabZelCartellaVaria(datiBase);
    tabPassword = new TabZelCartellaPassword(datiBase);
    // This page gets references to the two fields with the keys and values of the free texts, not
    // the whole base data.
    tabTesti = new TabZelCartellaTesti(datiBase.varLibereChiave, datiBase.varLibereValore);
    addTab(tabBase);
    addTab(tabVaria);
    addTab(tabPassword);
    addTab(tabTesti);
}

QString DlgZelCartellaImpostazioniBase::GetDlgTitle() const
{
    return tr("File and accounting properties");
}

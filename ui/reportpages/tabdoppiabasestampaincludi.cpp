/*
 * Shows five row options as check boxes and passes each click straight on to the option object. A
 * click handler writes its one option and then calls AggiornaDatiDialog(), which reads all of them
 * back and works out again which boxes are enabled. With a null option object the handlers skip
 * the writing, and the marks set by the user stand.
 */
#include "ui/reportpages/tabdoppiabasestampaincludi.h"

#include "zelapp/reportlayout/parametrireport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

// The option object is neither copied nor owned here, so it must outlive the page unless it is
// null.
TabDoppiabaseStampaIncludi::TabDoppiabaseStampaIncludi(ReportBilancioPerGruppi_Parametri &parametri,
                                                       ParametriReport *opzioni, QWidget *parent)
    : TabWidgetBase(parent)
    , m_parametri(parametri)
    , m_opzioni(opzioni)
{
    Q_UNUSED(m_parametri)
    setWindowTitle(tr("Rows"));
    auto *layout = new QVBoxLayout(this);
    includeGroupBox = new QGroupBox(tr("Include"), this);
    includeGroupBox->setObjectName(QStringLiteral("includeGroupBox"));
    auto *boxes = new QVBoxLayout(includeGroupBox);
    // Takes the member pointer by reference, so creating the box also sets the member; the order
    // of the calls below is the order on the page.
    auto box = [&](QCheckBox *&target, const char *name, const QString &text) {
        target = new QCheckBox(text, includeGroupBox);
        target->setObjectName(QLatin1String(name));
        boxes->addWidget(target);
    };
    box(accountsCheckBox, "accountsCheckBox", tr("&Accounts"));
    box(accountsZeroCheckBox, "accountsZeroCheckBox", tr("Accounts with &zero balance"));
    box(accountsWithTransCheckBox, "accountsWithTransCheckBox", tr("Accounts wit&h transactions"));
    box(groupsZeroCheckBox, "groupsZeroCheckBox", tr("Groups with zero &balance"));
    box(emptyRowsCheckBox, "emptyRowsCheckBox", tr("&Empty rows"));
    layout->addWidget(includeGroupBox);
    layout->addStretch();

    // clicked() is emitted for the user's action but not for setChecked(), so the refill that ends
    // each handler cannot start another handler.
    connect(accountsCheckBox, &QCheckBox::clicked, this, &TabDoppiabaseStampaIncludi::EvClicked_IncludiConti);
    connect(accountsZeroCheckBox, &QCheckBox::clicked, this,
            &TabDoppiabaseStampaIncludi::EvClicked_IncludiContiConSaldiZero);
    connect(accountsWithTransCheckBox, &QCheckBox::clicked, this,
            &TabDoppiabaseStampaIncludi::EvClicked_IncludiContiConMovimenti);
    connect(groupsZeroCheckBox, &QCheckBox::clicked, this,
            &TabDoppiabaseStampaIncludi::EvClicked_IncludiGruppiConSaldoZero);
    connect(emptyRowsCheckBox, &QCheckBox::clicked, this, &TabDoppiabaseStampaIncludi::EvClicked_IncludiRigheVuote);
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaIncludi::AggiornaDatiDialog()
{
    // Two options say what to exclude, so they are negated: EscludiConti true leaves "Accounts"
    // unchecked.
    if (m_opzioni) {
        accountsCheckBox->setChecked(!m_opzioni->EscludiConti().Value());
        accountsZeroCheckBox->setChecked(m_opzioni->IncludiContiSaldoZero().Value());
        accountsWithTransCheckBox->setChecked(m_opzioni->IncludiContiConMovimenti().Value());
        groupsZeroCheckBox->setChecked(m_opzioni->IncludiGruppiSaldoZero().Value());
        emptyRowsCheckBox->setChecked(!m_opzioni->EscludiRigheVuote().Value());
    }
    accountsCheckBox->setEnabled(true);
    groupsZeroCheckBox->setEnabled(true);
    // Read from the box and not from the option, so the rule also works without an option object.
    // The dependent boxes are only disabled; their marks and options stay as they are.
    const bool accounts = accountsCheckBox->isChecked();
    accountsZeroCheckBox->setEnabled(accounts);
    accountsWithTransCheckBox->setEnabled(accounts);
}

// Unchecking "Accounts" passes false, stores EscludiConti as true, and the refill then disables
// the two dependent boxes.
void TabDoppiabaseStampaIncludi::EvClicked_IncludiConti(bool checked)
{
    if (m_opzioni)
        m_opzioni->EscludiConti(TriStateBool(!checked));
    AggiornaDatiDialog();
}

// The option gets a definite true or false; no handler of this page sets it back to unset.
void TabDoppiabaseStampaIncludi::EvClicked_IncludiContiConSaldiZero(bool checked)
{
    if (m_opzioni)
        m_opzioni->IncludiContiSaldoZero(TriStateBool(checked));
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaIncludi::EvClicked_IncludiContiConMovimenti(bool checked)
{
    if (m_opzioni)
        m_opzioni->IncludiContiConMovimenti(TriStateBool(checked));
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaIncludi::EvClicked_IncludiGruppiConSaldoZero(bool checked)
{
    if (m_opzioni)
        m_opzioni->IncludiGruppiSaldoZero(TriStateBool(checked));
    AggiornaDatiDialog();
}

// Inverted like the accounts: checking the box stores EscludiRigheVuote as false.
void TabDoppiabaseStampaIncludi::EvClicked_IncludiRigheVuote(bool checked)
{
    if (m_opzioni)
        m_opzioni->EscludiRigheVuote(TriStateBool(!checked));
    AggiornaDatiDialog();
}

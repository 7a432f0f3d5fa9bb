/*
 * Assembles the reminder dialog from an options page, a margins page and a texts page, and moves
 * the options between the widgets and two records. The options page keeps references to both
 * records, so they must outlive it. Its customer list comes from the same helper as the card
 * dialog's and depends on the group set in the customer settings.
 */
#include "ui/customers/dlgrichiami.h"

#include "base/common/zelpairmodel.h"
#include "ui/printing/tabtesti.h"
#include "ui/reportpages/tabmargini.h"
#include "ui/customers/dlgimpostazioniclientifornitori.h"
#include "zelapp/clientifornitori/cb_richiami_parametri.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

// ---- options page -----------------------------------------------------------

TabRichiami::TabRichiami(ContBase *conta, Richiami_Parametri &richiami, ClientiFornitori_Parametri &clienti,
                         QWidget *parent)
    : TabWidgetBase(parent)
    , m_conta(conta)
    , m_richiami(richiami)
    , m_clienti(clienti)
{
    setupUi(this);
    // This also selects the stored customer; AggiornaDatiDialog leaves the combo box alone, so
    // calling that again does not restore the selection.
    CreaListaClienti();
    AggiornaDatiDialog();
}

void TabRichiami::CreaListaClienti()
{
    ClientiFornitoriUi::RiempiClienti(m_conta, m_clienti, m_lista, m_model, singleCustomerComboBox, this);
}

// The two invoice flags become one choice of three. The balance detail is tested first, so a
// record with both flags set shows it, and neither flag means open invoices.
void TabRichiami::AggiornaDatiDialog()
{
    singleCustomerGroupBox->setChecked(m_clienti.filtraSingoloConto);
    firstReminderSpinBox->setValue(m_clienti.csPrimoTermineRichiamoInGiorni);
    secondReminderSpinBox->setValue(m_clienti.csSecondoTermineRichiamoInGiorni);
    thirdReminderSpinBox->setValue(m_clienti.csTerzoTermineRichiamoInGiorni);
    pageHeadingCheckBox->setChecked(m_richiami.stampaIntestazionePagina);
    summaryTableCheckBox->setChecked(m_richiami.stampaTabellaRiepilogo);
    reminderTransactionsCheckBox->setChecked(m_richiami.creaRegistrazioniRichiami);
    // Radio buttons of one group: checking one unchecks the others.
    if (m_richiami.stampaEstratto)
        balanceDetailRadioButton->setChecked(true);
    else if (m_richiami.soloFattureScadute)
        overdueInvoicesRadioButton->setChecked(true);
    else
        openInvoicesRadioButton->setChecked(true);
}

bool TabRichiami::LeggiDatiDialog()
{
    m_clienti.filtraSingoloConto = singleCustomerGroupBox->isChecked();
    const int row = singleCustomerComboBox->currentIndex();
    // Stored whether or not the filter is on; without a current row or a model the key becomes
    // empty.
    m_clienti.csSingoloConto = row >= 0 && m_model ? m_model->zelGetKey(row) : QString();
    m_clienti.csPrimoTermineRichiamoInGiorni = firstReminderSpinBox->value();
    m_clienti.csSecondoTermineRichiamoInGiorni = secondReminderSpinBox->value();
    m_clienti.csTerzoTermineRichiamoInGiorni = thirdReminderSpinBox->value();
    m_richiami.stampaIntestazionePagina = pageHeadingCheckBox->isChecked();
    m_richiami.stampaTabellaRiepilogo = summaryTableCheckBox->isChecked();
    m_richiami.creaRegistrazioniRichiami = reminderTransactionsCheckBox->isChecked();
    // At most one flag ends up set: overdue invoices give true and false, the balance detail false
    // and true, open invoices false for both.
    m_richiami.soloFattureScadute = overdueInvoicesRadioButton->isChecked();
    m_richiami.stampaEstratto = !m_richiami.soloFattureScadute && balanceDetailRadioButton->isChecked();
    return true;
}

// ---- dialog -----------------------------------------------------------------

DlgRichiami::DlgRichiami(ContBase *conta, Richiami_Parametri &richiami, ClientiFornitori_Parametri &clienti,
                         QWidget *parent)
    : DlgTabBase(parent)
{
    setObjectName(QStringLiteral("DlgRichiami"));
    setWindowTitle(GetDlgTitle());
    // The pages are children of the dialog, so Qt deletes them with it; the records stay the
    // caller's.
    tabRichiami = new TabRichiami(conta, richiami, clienti, this);
    tabMargini = new TabMargini(richiami.ccMargini, this);
    tabTesti = new TabTesti(richiami.ccTestiOri, richiami.ccTesti, this);
    tabTesti->SetKeyAddDeleteEnabled(false);
    addTab(tabRichiami);
    addTab(tabMargini);
    addTab(tabTesti);
}

QString DlgRichiami::GetDlgTitle() const
{
    return tr("Payment Reminders");
}

/*
 * Moves the customer or supplier settings between a caller's record and the widgets of the
 * settings page and the card dialog. A combo box choice travels as a row: the model built from the
 * account list turns the record's key into a row on opening and the row back into a key on
 * reading. Widgets, list, model and selection must therefore be set up in that order. The record
 * is held by reference and must outlive the page or dialog.
 */
#include "ui/customers/dlgimpostazioniclientifornitori.h"

#include "base/common/zelpairmodel.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>

namespace {

// Group and Gr columns of the accounts table.
constexpr qint32 kCfNcdGruppo = 1010;
constexpr qint32 kCfNcdGr = 1014;

// The row of the accounts table a list entry was made from; -1 when unknown.
qint64 cfRigaVoce(const ContCampo &entry)
{
    bool ok = false;
    // Takes the text after the last dot, or the whole text when there is none: "2.17" and "17"
    // both give row 17. Empty or non-numeric text fails the conversion and gives -1, because 0 is
    // a valid row.
    const qint64 row = entry.CampoDatiGet(ClasseListaConti::NCD_POSIZIONE).section(QLatin1Char('.'), -1).toLongLong(&ok);
    return ok ? row : -1;
}

} // namespace

ZelPairModel *ClientiFornitoriUi::Modello(const ListaContCampo &list, QComboBox *combo, QObject *owner)
{
    auto *model = new ZelPairModel(owner);
    model->zelFill(list, nullptr);
    // setModel makes the first enabled row current, so callers must set the index they want
    // afterwards, even when it is -1.
    combo->setModel(model);
    combo->setModelColumn(1);
    return model;
}

void ClientiFornitoriUi::RiempiClienti(ContBase *conta, const ClientiFornitori_Parametri &param, ListaContCampo &list,
                                       ZelPairModel *&model, QComboBox *combo, QObject *owner)
{
    list = ListaClienti(conta, param);
    // On the first call the pointer is null and the delete does nothing. The parameter refers to
    // the caller's own pointer, which the next line replaces.
    delete model;
    model = Modello(list, combo, owner);
    combo->setCurrentIndex(param.csSingoloConto.isEmpty() ? -1 : model->zelFindRowFromKey(param.csSingoloConto));
}

ListaContCampo ClientiFornitoriUi::ListaClienti(ContBase *conta, const ClientiFornitori_Parametri &param)
{
    ListaContCampo out;
    ZDTabDati *accounts = conta ? conta->GetTabConti() : nullptr;
    if (!accounts || param.csGruppo.isEmpty())
        return out;
    ClasseListaConti list;
    ClasseListaConti::ParamAddConti conti;
    conti.tab = false;
    list.AddConti(accounts, conti);
    for (const ContCampo &entry : list.GetLista()) {
        // The id test needs no row, so an entry whose row is unknown can still match as the
        // configured account. The group test starts from a row, hence its guard; a result of 0
        // already counts as membership.
        const qint64 row = cfRigaVoce(entry);
        // The configured account itself, or an account of the group
        // through its parents.
        if (entry.CampoDatiGet(ClasseListaConti::NCD_ID) == param.csGruppo
            || (row >= 0 && AppExtention::AppartieneAlGruppo(accounts, row, param.csGruppo, kCfNcdGruppo, kCfNcdGr) >= 0))
            out.AddContCampo(entry);
    }
    return out;
}

// ---- settings page ----------------------------------------------------------

TabImpostazioniClientiFornitori::TabImpostazioniClientiFornitori(ContBase *conta, ClientiFornitori_Parametri &param,
                                                                 QWidget *parent)
    : TabWidgetBase(parent)
    , m_conta(conta)
    , m_param(param)
{
    setupUi(this);
    CreaListaContiGruppi();
    m_model = ClientiFornitoriUi::Modello(m_lista, accountsComboBox, this);
    // An empty group skips the lookup, which could otherwise land on a blank entry, and leaves no
    // row current. AggiornaDatiDialog does not touch this combo box, so the selection is made
    // here.
    const int row = m_param.csGruppo.isEmpty() ? -1 : m_model->zelFindRowFromKey(m_param.csGruppo);
    accountsComboBox->setCurrentIndex(row);
    warnDuplicatedCheckBox->hide();
    AggiornaDatiDialog();
}

void TabImpostazioniClientiFornitori::CreaListaContiGruppi()
{
    // Keeps a repeated call from appending everything twice. With 5 accounts and groups together
    // the list gets 1 + 5 + 2 = 8 entries, the first real one at index 1.
    m_lista.clear();
    ZDTabDati *accounts = m_conta ? m_conta->GetTabConti() : nullptr;
    if (!accounts)
        return;
    ClasseListaConti list;
    ClasseListaConti::ParamAddConti conti;
    conti.tab = false;
    list.AddConti(accounts, conti);
    list.AddGruppi(accounts, ClasseListaConti::ParamAddGruppi());
    m_lista.AddContCampo(ContCampo());
    for (const ContCampo &entry : list.GetLista())
        m_lista.AddContCampo(entry);
    m_lista.AddContCampo(ContCampo());
    m_lista.AddContCampo(ContCampo());
}

void TabImpostazioniClientiFornitori::AggiornaDatiDialog()
{
    paymentTermSpinBox->setValue(m_param.csScadenzaFattureInGiorni);
    // One spin box stands for two fields: with the flag set and 2 years it shows 2, with the flag
    // off it shows 0 whatever number is stored. Reading back 0 clears the flag.
    includePreviousYearSpinBox->setValue(
        m_param.journalParam.includiAnnoPrecedente ? m_param.journalParam.maxNrAnniPrecedenti : 0);
    commandLineEdit->setText(m_param.csCommandLineOpenDocInvoice);
}

bool TabImpostazioniClientiFornitori::LeggiDatiDialog()
{
    m_param.csScadenzaFattureInGiorni = paymentTermSpinBox->value();
    m_param.journalParam.maxNrAnniPrecedenti = includePreviousYearSpinBox->value();
    m_param.journalParam.includiAnnoPrecedente = includePreviousYearSpinBox->value() > 0;
    m_param.csCommandLineOpenDocInvoice = commandLineEdit->text();
    // A stored group the list does not offer (a group renamed or removed
    // since) stays until the user picks another entry.
    const int row = accountsComboBox->currentIndex();
    // The blank entry at row 0 passes this test too, so picking it replaces the stored group.
    if (row >= 0)
        m_param.csGruppo = m_model->zelGetKey(row);
    return true;
}

DlgImpostazioniClientiFornitori::DlgImpostazioniClientiFornitori(ContBase *conta, ClientiFornitori_Parametri &param,
                                                                 QWidget *parent)
    : DlgTabBase(parent)
    , m_param(param)
{
    setObjectName(QStringLiteral("DlgImpostazioniClientiFornitori"));
    setWindowTitle(GetDlgTitle());
    tabImpostazioni = new TabImpostazioniClientiFornitori(conta, param, this);
    addTab(tabImpostazioni);
}

QString DlgImpostazioniClientiFornitori::GetDlgTitle() const
{
    return m_param.IsFornitori() ? tr("Suppliers Settings") : tr("Customers Settings");
}

// ---- card dialog ------------------------------------------------------------

DlgSchedaClientiFornitori::DlgSchedaClientiFornitori(ContBase *conta, ClientiFornitori_Parametri &param,
                                                     QWidget *parent)
    : DlgBase(parent)
    , m_conta(conta)
    , m_param(param)
{
    setupUi(this);
    CreaListaClienti();
    connect(allRadioButton, &QRadioButton::clicked, this, &DlgSchedaClientiFornitori::CmRadioButton);
    connect(singleCustomerRadioButton, &QRadioButton::clicked, this, &DlgSchedaClientiFornitori::CmRadioButton);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgSchedaClientiFornitori::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgSchedaClientiFornitori::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgSchedaClientiFornitori::helpRequested);
    if (m_param.IsFornitori()) {
        setWindowTitle(tr("Invoices received from suppliers"));
        allRadioButton->setText(tr("&All suppliers"));
        singleCustomerRadioButton->setText(tr("&Only selected supplier"));
    }
    AggiornaDatiDialog();
}

void DlgSchedaClientiFornitori::CreaListaClienti()
{
    ClientiFornitoriUi::RiempiClienti(m_conta, m_param, m_lista, m_model, singleCustomerComboBox, this);
}

void DlgSchedaClientiFornitori::AggiornaDatiDialog()
{
    if (m_param.filtraSingoloConto)
        singleCustomerRadioButton->setChecked(true);
    else
        allRadioButton->setChecked(true);
    // The radio buttons are connected through clicked, which setChecked does not emit, so the
    // combo box has to be enabled or disabled explicitly here.
    CmRadioButton();
}

void DlgSchedaClientiFornitori::CmRadioButton()
{
    singleCustomerComboBox->setEnabled(singleCustomerRadioButton->isChecked());
}

void DlgSchedaClientiFornitori::LeggiDatiDialog()
{
    m_param.filtraSingoloConto = singleCustomerRadioButton->isChecked();
    const int row = singleCustomerComboBox->currentIndex();
    // The account is stored even when all customers are chosen, so the selection is kept for
    // later. With no current row the stored key becomes empty.
    m_param.csSingoloConto = row >= 0 && m_model ? m_model->zelGetKey(row) : QString();
}

void DlgSchedaClientiFornitori::accept()
{
    // The record must be filled before the base class accepts, so that the caller finds the new
    // values afterwards.
    LeggiDatiDialog();
    DlgBase::accept();
}

/*
 * Builds the currency page over the accounting record it holds by reference, and the dialog that
 * supplies this page through PaginaMulti. The constructor creates the controls, gathers the
 * currency and account lists, then calls AggiornaDatiDialog to fill the models and select the
 * stored keys. LeggiDatiDialog goes the other way and writes the controls into the record. Between
 * the two, a change of currency alters just the decimals shown.
 */
#include "ui/zelapp/doppiaba/dlgdoppiabaseimpostazionibase.h"

#include "base/common/zelpairmodel.h"
#include "base/data/rigalist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "system/contcampo.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/exchangerates/cambiconta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TabDoppiaBaseMulti::TabDoppiaBaseMulti(DatiBaseConta &datiConta, ContBase &conta, QWidget *parent)
    : TabWidgetBase(parent)
    , m_datiConta(datiConta)
    , m_conta(conta)
{
    setWindowTitle(tr("Foreign currency"));
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return c;
    };
    accountProfitComboBox = combo("accountProfitComboBox");
    accountLossComboBox = combo("accountLossComboBox");
    currency2ComboBox = combo("currency2ComboBox");
    decimalPointsSpinBox = new QSpinBox(this);
    decimalPointsSpinBox->setObjectName(QStringLiteral("decimalPointsSpinBox"));
    // The spin box clamps to this range, so a value of 120 from the record or the rate table shows
    // as 99.
    decimalPointsSpinBox->setRange(0, 99);
    validFromBasicCurrencyCheckBox = new QCheckBox(tr("E&xchange rate valid even from basic currency"), this);
    validFromBasicCurrencyCheckBox->setObjectName(QStringLiteral("validFromBasicCurrencyCheckBox"));
    // The buddy lets the label's mnemonic move the focus to its control, so each control must
    // exist before its label.
    auto label = [this](const char *name, const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        return l;
    };
    auto *grid = new QGridLayout;
    grid->addWidget(label("accountProfitLabel", tr("Account for exch&ange rate profit"), accountProfitComboBox), 0, 0);
    grid->addWidget(accountProfitComboBox, 0, 1);
    grid->addWidget(label("accountLossLabel", tr("Account for exchange rate &loss"), accountLossComboBox), 1, 0);
    grid->addWidget(accountLossComboBox, 1, 1);
    grid->addWidget(label("currency2Label", tr("Currency &2"), currency2ComboBox), 2, 0);
    grid->addWidget(currency2ComboBox, 2, 1);
    grid->addWidget(label("decimalPointsLabel", tr("&Decimal points Currency 2"), decimalPointsSpinBox), 3, 0);
    grid->addWidget(decimalPointsSpinBox, 3, 1);
    auto *page = new QVBoxLayout(this);
    page->addLayout(grid);
    page->addWidget(validFromBasicCurrencyCheckBox);
    page->addStretch(1);

    pairConti = new ZelPairModel(this);
    pairDivise = new ZelPairModel(this);
    // Both account combos share one model: a single refill serves both, while each keeps its own
    // current row.
    for (QComboBox *c : {accountProfitComboBox, accountLossComboBox})
        c->setModel(pairConti);
    currency2ComboBox->setModel(pairDivise);
    for (QComboBox *c : {accountProfitComboBox, accountLossComboBox, currency2ComboBox})
        c->setModelColumn(1);

    listaDivise = ListaDiviseStandard();
    if (ZDTabDati *rates = m_conta.GetTabCambi())
        CambiConta::GetListaSigleDivise(*rates->GetRigaList(), listaDivise);
    // Without a standard rate file, or before the rate table lists it, the
    // stored second currency would have no entry and OK would clear it.
    if (!m_datiConta.Divisa2.isEmpty() && listaDivise.FindValueUguale(1, m_datiConta.Divisa2) < 0) {
        // The code goes into field 1, which the search above compares, and into field 3 as well: a
        // stored "XYZ" that is not found becomes an entry with "XYZ" in both.
        ContCampo entry;
        entry.CampoDatiSet(1, m_datiConta.Divisa2);
        entry.CampoDatiSet(3, m_datiConta.Divisa2);
        listaDivise.AddContCampo(entry);
    }

    ClasseListaConti accounts;
    ClasseListaConti::ParamAddConti options;
    options.tab = false;
    options.soloPerditeProfitti = true;
    // Only multi-currency books narrow the accounts to the base currency; otherwise the option
    // keeps its default.
    if (m_datiConta.MultiDivisa)
        options.divisa = m_datiConta.DivisaBase;
    // Without an account table the list stays empty and the account combos have nothing to offer.
    if (m_conta.GetTabConti())
        accounts.AddConti(m_conta.GetTabConti(), options);
    listaConti = accounts.GetLista();

    AggiornaDatiDialog();
    // Connected after the first fill, so that selecting the stored currency does not start a rate
    // table lookup.
    connect(currency2ComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TabDoppiaBaseMulti::CmCurrency2Changed);
}

void TabDoppiaBaseMulti::AggiornaDatiDialog()
{
    // Each model is filled before its combos select a row, since the row is looked up by key in
    // that model.
    RiempiModello(pairDivise, listaDivise);
    currency2ComboBox->setCurrentIndex(pairDivise->zelFindRowFromKey(m_datiConta.Divisa2, 0));
    RiempiModello(pairConti, listaConti);
    accountProfitComboBox->setCurrentIndex(pairConti->zelFindRowFromKey(m_datiConta.ContoUtiliDiCambio, 0));
    accountLossComboBox->setCurrentIndex(pairConti->zelFindRowFromKey(m_datiConta.ContoPerditeDiCambio, 0));
    validFromBasicCurrencyCheckBox->setChecked(m_datiConta.CambioValidoDivisaBase);
    // Must follow the currency selection, which on a later refresh can run CmCurrency2Changed and
    // overwrite the spin box. With 3 stored and 2 in the rate table, the slot sets 2 and this line
    // brings back 3.
    decimalPointsSpinBox->setValue(m_datiConta.ArrotondaDivisa2.GetDecimals());
}

// Writes every field without validating and returns true on every path.
bool TabDoppiaBaseMulti::LeggiDatiDialog()
{
    m_datiConta.ContoUtiliDiCambio = ChiaveCorrente(accountProfitComboBox, pairConti);
    m_datiConta.ContoPerditeDiCambio = ChiaveCorrente(accountLossComboBox, pairConti);
    m_datiConta.Divisa2 = ChiaveCorrente(currency2ComboBox, pairDivise);
    m_datiConta.CambioValidoDivisaBase = validFromBasicCurrencyCheckBox->isChecked();
    m_datiConta.ArrotondaDivisa2.SetDecimals(decimalPointsSpinBox->value());
    // Needs the Divisa2 just read. A second currency equal to the base one takes the document's
    // whole rounding rule in place of the typed decimals: with 4 typed and 2 in the document,
    // record and spin box both end at 2. Without a document the typed value stays.
    if (m_datiConta.DivisaBase == m_datiConta.Divisa2) {
        if (ZelCartella *document = m_conta.GetZelCartella())
            m_datiConta.ArrotondaDivisa2 = document->GetDatiBase().GetArrotonda();
        decimalPointsSpinBox->setValue(m_datiConta.ArrotondaDivisa2.GetDecimals());
    }
    return true;
}

void TabDoppiaBaseMulti::CmCurrency2Changed()
{
    // With no rate table the decimals on screen stay as they are.
    ZDTabDati *rates = m_conta.GetTabCambi();
    if (!rates)
        return;
    // The index is -1 when no row is selected, which leads to the default at the end.
    const int row = currency2ComboBox->currentIndex();
    if (row >= 0 && row < pairDivise->rowCount()) {
        CStringW decimals;
        if (CambiConta::Cambio_TrovaDecimali(*rates->GetRigaList(), pairDivise->zelGetKey(row), decimals)) {
            bool ok = false;
            // The table holds the decimals as text: " 2 " gives 2, while an empty, non-numeric or
            // negative entry falls through to the default.
            const int n = decimals.toString().trimmed().toInt(&ok);
            if (ok && n >= 0) {
                decimalPointsSpinBox->setValue(n);
                return;
            }
        }
    }
    // Reached when no row is selected, the lookup fails or its text is unusable.
    decimalPointsSpinBox->setValue(ImpostazioniBase().decimalAmount);
}

DlgDoppiaBaseImpostazioniBase::DlgDoppiaBaseImpostazioniBase(DatiBaseCartella &datiBase, DatiBaseConta &datiConta,
                                                             ContBase &conta, QWidget *parent)
    : DlgContBaseImpostazioniBase(datiBase, datiConta, conta, parent, false)
{
    // Called from this constructor because a virtual call made while the base is being constructed
    // would not reach this class's PaginaMulti.
    AggiungiPagine();
}

QString DlgDoppiaBaseImpostazioniBase::GetDlgTitle() const
{
    return tr("File and accounting properties");
}

TabWidgetBase *DlgDoppiaBaseImpostazioniBase::PaginaMulti()
{
    // The page gets no parent here, but works on the same record and accounting object as the
    // dialog.
    return new TabDoppiaBaseMulti(m_datiConta, m_conta);
}

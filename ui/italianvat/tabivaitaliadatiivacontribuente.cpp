/*
 * Edits the VAT part of the taxpayer record: the payment frequency, seven accounts chosen from the
 * chart of accounts, and two percentages. Filling builds the lists, then selects the stored keys;
 * reading takes the keys back and turns the percentages into decimal text. Both directions use the
 * pairs from ContiCombo, which keeps each combo box tied to its field. Without an accounting
 * neither direction touches the record.
 */
#include "ui/italianvat/tabivaitaliadatiivacontribuente.h"

#include "base/common/zelpairmodel.h"
#include "ui/italianvat/combochiavi.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/reportivaitalia/daticontribuente.h"

namespace {

// The percentage as shown: two decimals, no trailing zeros.
QString percentuale(double value)
{
    // The two fixed decimals guarantee a point, which stops the stripping of zeros: 100 becomes
    // "100.00", then "100." and finally "100", while 12.5 becomes "12.50" and then "12.5".
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

TabIvaItaliaDatiIvaContribuente::TabIvaItaliaDatiIvaContribuente(ContDoppia *conta, DatiContribuente &dati,
                                                                 QWidget *parent)
    : TabWidgetBase(parent)
    , m_conta(conta)
    , m_dati(dati)
{
    setupUi(this);
    AggiornaDatiDialog();
}

QString TabIvaItaliaDatiIvaContribuente::TestoContoNonTrovato(const QString &account)
{
    return account + QStringLiteral(" (conto non trovato)");
}

QList<QPair<QComboBox *, QString DatiContribuente::*>> TabIvaItaliaDatiIvaContribuente::ContiCombo()
{
    using D = DatiContribuente;
    return {{fatturenormaliComboBox, &D::contoFattureNormali},
            {fatturefiscaliComboBox, &D::contoFattureFiscali},
            {fatturescontriniComboBox, &D::contoFattureScontrini},
            {fatturedifferiteComboBox, &D::contoFattureDifferite},
            {corrispettivinormaliComboBox, &D::contoCorrispettiviNormali},
            {corrispettiviscontriniComboBox, &D::contoCorrispettiviScontrini},
            {ricevutefiscaliComboBox, &D::contoRicevuteFiscali}};
}

void TabIvaItaliaDatiIvaContribuente::CreaListaTipoVersamento()
{
    m_listaTipoVersamento.clear();
    ComboChiavi::Aggiungi(m_listaTipoVersamento, QStringLiteral("1"), QStringLiteral("mensile"));
    ComboChiavi::Aggiungi(m_listaTipoVersamento, QStringLiteral("3"), QStringLiteral("trimestrale"));
}

void TabIvaItaliaDatiIvaContribuente::CreaListaConti()
{
    if (!m_conta || !m_conta->IsDoppia() || !m_conta->GetTabConti())
        return;
    ClasseListaConti picker;
    ClasseListaConti::ParamAddConti param;
    param.soloPerditeProfitti = true;
    param.tab = false;
    // The currency filter is set only for a multi-currency accounting, where it limits the choice
    // to accounts in the base currency.
    if (m_conta->GetDatiBaseConta().MultiDivisa)
        param.divisa = m_conta->GetDatiBaseConta().DivisaBase;
    // The empty entry goes in before the accounts, giving the user a way to choose no account.
    picker.AddConto(QString());
    picker.AddConti(m_conta->GetTabConti(), param);
    m_listaConti = picker.GetLista();
}

void TabIvaItaliaDatiIvaContribuente::AggiornaDatiDialog()
{
    if (!m_conta)
        return;
    CreaListaConti();
    CreaListaTipoVersamento();
    ComboChiavi::Riempi(tipoversamentoComboBox, m_listaTipoVersamento, this);
    ComboChiavi::Seleziona(tipoversamentoComboBox, m_dati.liqTipoVersamento, 0);
    for (const auto &conto : ContiCombo()) {
        ZelPairModel *model = ComboChiavi::Riempi(conto.first, m_listaConti, this);
        const QString &account = m_dati.*conto.second;
        // A stored account missing from the list gets a row of its own. For example, "4100" is
        // shown as "4100 (conto non trovato)" but keeps the key "4100", so accepting the page
        // writes it back unchanged.
        if (model->zelFindRowFromKey(account, 0) < 0)
            model->zelAddPair(account, TestoContoNonTrovato(account));
        ComboChiavi::Seleziona(conto.first, account, -1);
    }
    ivaprorataDoubleSpinBox->setValue(m_dati.liqPercProrata.GetAsDouble());
    percinteressiDoubleSpinBox->setValue(m_dati.liqPercInteressi.GetAsDouble());
}

bool TabIvaItaliaDatiIvaContribuente::LeggiDatiDialog()
{
    // Without the accounting the page showed nothing of the record.
    if (!m_conta)
        return false;
    m_dati.liqTipoVersamento = ComboChiavi::Chiave(tipoversamentoComboBox);
    for (const auto &conto : ContiCombo())
        m_dati.*conto.second = ComboChiavi::Chiave(conto.first);
    // Going through text stores the decimal digits shown, such as "33.3", and not the nearest
    // binary value of the double.
    m_dati.liqPercProrata.SetFromQString(percentuale(ivaprorataDoubleSpinBox->value()));
    m_dati.liqPercInteressi.SetFromQString(percentuale(percinteressiDoubleSpinBox->value()));
    return true;
}

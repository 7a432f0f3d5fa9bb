/*
 * Connects the settings dialogs of the two Swiss VAT forms to the report plug-ins through editor
 * callbacks. Each callback builds its dialog on the stack, runs it modally and reports whether it
 * was accepted. The effective method edits its own copy of the period and hands it back on
 * acceptance, while the flat rate method edits the record it is given directly and relies on the
 * caller to discard it after Cancel.
 */
#include "ui/reportplugins/dlgivach.h"

#include "base/messages/helpmgr.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "zelapp/plugins/resocontoivach2011.h"
#include "zelapp/plugins/resocontoivachasaldo2011.h"

TabIvaChASaldo::TabIvaChASaldo(ResocontoIvaChASaldoParam &param, QWidget *parent)
    : TabWidgetBase(parent)
    , m_param(param)
{
    // Creates the spin boxes that AggiornaDatiDialog fills, so it must come first.
    setupUi(this);
    AggiornaDatiDialog();
}

void TabIvaChASaldo::AggiornaDatiDialog()
{
    vatRate1SpinBox->setValue(m_param.percentualeAliquota1);
    vatRate2SpinBox->setValue(m_param.percentualeAliquota2);
    vatRate1_2010SpinBox->setValue(m_param.percentualeAliquota1_2010);
    vatRate2_2010SpinBox->setValue(m_param.percentualeAliquota2_2010);
}

bool TabIvaChASaldo::LeggiDatiDialog()
{
    // The value comes back as the spin box holds it: at two decimals, a stored 6.128 returns as
    // 6.13 even if the user never touched it.
    m_param.percentualeAliquota1 = vatRate1SpinBox->value();
    m_param.percentualeAliquota2 = vatRate2SpinBox->value();
    m_param.percentualeAliquota1_2010 = vatRate1_2010SpinBox->value();
    m_param.percentualeAliquota2_2010 = vatRate2_2010SpinBox->value();
    return true;
}

DlgIvaCh::DlgIvaCh(DatiSelezionaPeriodo &periodo, const DatiSelezionaPeriodo &limiti, ResocontoIvaCh2011 *plugin,
                   QWidget *parent)
    : DlgTabBase(parent)
    , m_periodo(periodo)
    , m_plugin(plugin)
{
    // A virtual call in a constructor reaches this class's own version; an override in a derived
    // class would not be used.
    setWindowTitle(GetDlgTitle());
    // The page gets the member, not the caller's period, so that Cancel leaves the caller's value
    // alone.
    tabPeriodo = new TabSelezionaPeriodo(m_periodo, limiti, this);
    addTab(tabPeriodo);
}

QString DlgIvaCh::GetDlgTitle() const { return tr("Swiss VAT tax report - effective method"); }

void DlgIvaCh::helpRequested()
{
    if (m_plugin)
        HelpMgr::ShowTopic(m_plugin->GetClassId());
}

void InstallaDialoghiIvaCh()
{
    ResocontoIvaCh2011::SetEditor([](QWidget *parent, ResocontoIvaCh2011 &plugin, DatiSelezionaPeriodo &periodo,
                                     const DatiSelezionaPeriodo &limits) {
        DlgIvaCh dlg(periodo, limits, &plugin, parent);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        periodo = dlg.GetDatiPeriodo();
        return true;
    });
    ResocontoIvaChASaldo2011::SetEditor([](QWidget *parent, ResocontoIvaChASaldo2011 &plugin,
                                           ResocontoIvaChASaldoParam &copy, const DatiSelezionaPeriodo &limits,
                                           const bool locked[ResocontoIvaChASaldo2011::NUM_ALIQUOTE]) {
        DlgIvaChASaldo dlg(&plugin, copy, limits, parent);
        // The position in this table is the index into locked: locked[2] disables the first 2010
        // rate. A change of order must be made on both sides, and the table needs at least
        // NUM_ALIQUOTE entries because the loop reads that many.
        void (DlgIvaChASaldo::*const disabilita[])() = {
            &DlgIvaChASaldo::DisabilitaAliquota1, &DlgIvaChASaldo::DisabilitaAliquota2,
            &DlgIvaChASaldo::DisabilitaAliquota1_2010, &DlgIvaChASaldo::DisabilitaAliquota2_2010};
        for (int i = 0; i < ResocontoIvaChASaldo2011::NUM_ALIQUOTE; ++i)
            if (locked[i])
                (dlg.*disabilita[i])();
        return dlg.exec() == QDialog::Accepted;
    });
}

void RimuoviDialoghiIvaCh()
{
    ResocontoIvaCh2011::SetEditor(nullptr);
    ResocontoIvaChASaldo2011::SetEditor(nullptr);
}

DlgIvaChASaldo::DlgIvaChASaldo(ResocontoIvaChASaldo2011 *plugin, ResocontoIvaChASaldoParam &param,
                               const DatiSelezionaPeriodo &limiti, QWidget *parent)
    : DlgTabBase(parent)
    , m_plugin(plugin)
{
    setWindowTitle(GetDlgTitle());
    tabAliquote = new TabIvaChASaldo(param, this);
    addTab(tabAliquote);
    // Works on the record's own period, so the callback has nothing to copy back after exec.
    tabPeriodo = new TabSelezionaPeriodo(param.periodo, limiti, this);
    addTab(tabPeriodo);
}

QString DlgIvaChASaldo::GetDlgTitle() const { return tr("Swiss VAT tax report - flat tax rate method"); }

void DlgIvaChASaldo::helpRequested()
{
    if (m_plugin)
        HelpMgr::ShowTopic(m_plugin->GetClassId());
}

void DlgIvaChASaldo::Disabilita(QWidget *spinBox, QWidget *label)
{
    spinBox->setEnabled(false);
    label->setEnabled(false);
}

void DlgIvaChASaldo::DisabilitaAliquota1()
{
    // The pointer is null until the constructor has made the rates page; the same guard stands in
    // the three methods below.
    if (tabAliquote)
        Disabilita(tabAliquote->vatRate1SpinBox, tabAliquote->vatRate1Label);
}

void DlgIvaChASaldo::DisabilitaAliquota2()
{
    if (tabAliquote)
        Disabilita(tabAliquote->vatRate2SpinBox, tabAliquote->vatRate2Label);
}

void DlgIvaChASaldo::DisabilitaAliquota1_2010()
{
    if (tabAliquote)
        Disabilita(tabAliquote->vatRate1_2010SpinBox, tabAliquote->vatRate1_2010Label);
}

void DlgIvaChASaldo::DisabilitaAliquota2_2010()
{
    if (tabAliquote)
        Disabilita(tabAliquote->vatRate2_2010SpinBox, tabAliquote->vatRate2_2010Label);
}

/*
 * Builds the option dialogs of two journals from ready-made pages and hands the choices back. Both
 * fill the sort page from the transactions table through the helper of the account cards dialog,
 * so the choices are the same everywhere. The journal by period works on its own copy of the
 * period, while the single-entry journal passes the caller's record by reference to its options
 * page. Install registers a callback that runs the second dialog for the composition editor.
 */
#include "ui/cards/dlggiornaleperperiodo.h"

#include "base/common/listacontcampo.h"
#include "base/document/zelcartella.h"
#include "ui/cards/dlgschedaconto.h"
#include "ui/reportpages/tabselezionadalista.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/singleentryjournal.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

// Without accounting or without a document the table is null, and the list comes back empty,
// without even the "None" entry.
ListaContCampo listaOrdinamento(ContBase *conta)
{
    ListaContCampo list;
    ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    DlgSchedaConto::PreparaListaCampiOrdinamentoScheda(doc ? doc->GetTabDati(ContBase::TAB_MOVIMENTI) : nullptr,
                                                       list);
    return list;
}

} // namespace

// ---- journal by period ----------------------------------------------------------

DlgGiornalePerPeriodo::DlgGiornalePerPeriodo(ContBase *conta, const DatiSelezionaPeriodo &periodo, QWidget *parent)
    : DlgTabBase(parent)
    , m_periodo(periodo)
    , m_periodoConta(DatiSelezionaPeriodo::GetPeriodoConta(conta, true))
{
    setObjectName(QStringLiteral("DlgGiornalePerPeriodo"));
    setWindowTitle(GetDlgTitle());
    // The page gets the member copy, not the constructor's argument, because getDatiPeriodo
    // returns that member afterwards.
    tabPeriodo = new TabSelezionaPeriodo(m_periodo, m_periodoConta, this);
    tabSort = new TabSelezionaDaLista(listaOrdinamento(conta), QString::number(m_periodo.ncdCampoPerSort), this);
    // Called from the constructor, so this class's version runs even if a derived class overrides
    // it. Both pages must exist by now.
    updateTabs();
}

QString DlgGiornalePerPeriodo::GetDlgTitle() const
{
    return tr("Journal by period");
}

void DlgGiornalePerPeriodo::updateTabs()
{
    addTab(tabPeriodo);
    addTab(tabSort);
}

QString DlgGiornalePerPeriodo::getSortField() const
{
    return tabSort ? tabSort->chiave : QString();
}

// ---- single-entry journal ---------------------------------------------------------

TabSingleEntryJournal::TabSingleEntryJournal(SingleEntryJournal_Param &opzioni, QWidget *parent)
    : TabWidgetBase(parent)
    , m_opzioni(opzioni)
{
    setObjectName(QStringLiteral("TabSingleEntryJournal"));
    resize(346, 333);
    setWindowTitle(tr("Options"));
    auto *layout = new QVBoxLayout(this);
    includiAperturaCheckBox = new QCheckBox(tr("&Add opening transactions"), this);
    includiAperturaCheckBox->setObjectName(QStringLiteral("includiAperturaCheckBox"));
    layout->addWidget(includiAperturaCheckBox);
    layout->addStretch();
    // Last, because it writes to the check box created above.
    AggiornaDatiDialog();
}

void TabSingleEntryJournal::AggiornaDatiDialog()
{
    includiAperturaCheckBox->setChecked(m_opzioni.includiApertura);
}

// A check box has no invalid state, so the page never refuses to close.
bool TabSingleEntryJournal::LeggiDatiDialog()
{
    m_opzioni.includiApertura = includiAperturaCheckBox->isChecked();
    return true;
}

DlgSingleEntryJournal::DlgSingleEntryJournal(ContBase *conta, SingleEntryJournal_Param &opzioni, QWidget *parent)
    : DlgTabBase(parent)
{
    setObjectName(QStringLiteral("DlgSingleEntryJournal"));
    setWindowTitle(GetDlgTitle());
    tabOpzioni = new TabSingleEntryJournal(opzioni, this);
    tabPeriodo = new TabSelezionaPeriodo(opzioni.periodo, DatiSelezionaPeriodo::GetPeriodoConta(conta, false), this);
    // The stored column number becomes the text key of the list: column 5 is looked up as "5".
    tabSort = new TabSelezionaDaLista(listaOrdinamento(conta), QString::number(opzioni.periodo.ncdCampoPerSort),
                                      this);
    addTab(tabOpzioni);
    addTab(tabPeriodo);
    addTab(tabSort);
}

QString DlgSingleEntryJournal::GetDlgTitle() const
{
    return tr("Single entry journal");
}

// The sort choice is returned apart from the record: this class does not write it into
// opzioni.periodo, so the caller has to take it from here.
QString DlgSingleEntryJournal::GetSortField() const
{
    return tabSort ? tabSort->chiave : QString();
}

void DlgSingleEntryJournal::Install()
{
    // The name, page and sort column are both input and output or output only: page is updated
    // even after Cancel, while name and sortColumn change only on acceptance.
    SingleEntryJournalEditor::SetDialogo([](ContBase *conta, SingleEntryJournal_Param &record, const QStringList &names,
                                            QString &name, int &page, QString &sortColumn, QWidget *parent) {
        DlgSingleEntryJournal dialog(conta, record, parent);
        // Added after the constructor has put in its own three pages, and before the page index is
        // set, so that the index counts this page too.
        dialog.addTabPreferito(name, record, names);
        dialog.setCurrentTabIndex(page);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        page = dialog.currentTabIndex();
        if (!accepted)
            return false;
        name = dialog.GetIdPreferito();
        sortColumn = dialog.GetSortField();
        return true;
    });
}

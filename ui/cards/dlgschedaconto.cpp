/*
 * Lets the user set up the account cards and writes the result into the caller's record. The
 * constructor rebuilds the account list, restores the earlier marks and gives the same record to
 * the pages, which edit it in place. On acceptance the pages write back first; then
 * LeggiDatiDialog adds the sort column and cuts the list down to the marked accounts. The helper
 * that lists the sortable columns is static, so other dialogs can offer the same choice.
 */
#include "ui/cards/dlgschedaconto.h"

#include "base/common/listacontcampo.h"
#include "base/data/colonnalist.h"
#include "base/data/tipodefcampo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/cards/tabschedacontobase.h"
#include "ui/reportpages/tabselezionadalista.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/schedaconto_parametri.h"
#include "zelapp/texts/contatext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

// ---- options page -------------------------------------------------------------

TabSchedaContoOpzioni::TabSchedaContoOpzioni(SchedaConto_Parametri &opzioni, QWidget *parent)
    : TabWidgetBase(parent)
    , m_opzioni(opzioni)
{
    setObjectName(QStringLiteral("TabSchedaContoOpzioni"));
    resize(390, 241);
    setWindowTitle(tr("Options"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    linesbeforeLabel = new QLabel(tr("&Lines before end of page"), this);
    linesbeforeLabel->setObjectName(QStringLiteral("linesbeforeLabel"));
    linesbeforeSpinBox = new QSpinBox(this);
    linesbeforeSpinBox->setObjectName(QStringLiteral("linesbeforeSpinBox"));
    linesbeforeSpinBox->setRange(0, 99);
    linesbeforeLabel->setBuddy(linesbeforeSpinBox);
    row->addWidget(linesbeforeLabel);
    row->addWidget(linesbeforeSpinBox);
    row->addStretch();
    layout->addLayout(row);
    // Creates one check box, stores it in the member passed by reference and appends it to the
    // layout, so the order of the calls below is the order on the page.
    auto box = [this, layout](QCheckBox *&member, const char *name, const QString &text) {
        member = new QCheckBox(text, this);
        member->setObjectName(QLatin1String(name));
        layout->addWidget(member);
    };
    box(oneAccountCheckBox, "oneAccountCheckBox", tr("One account per &page"));
    box(repeatHeadersCheckBox, "repeatHeadersCheckBox", tr("Repeat &column's headers"));
    box(includeAccountsCheckBox, "includeAccountsCheckBox", tr("Include &accounts with no transactions"));
    layout->addStretch();
    AggiornaDatiDialog();
}

void TabSchedaContoOpzioni::AggiornaDatiDialog()
{
    // A negative value counts as not set: the spin box then keeps what it shows, which is 0 on a
    // new page.
    if (m_opzioni.righePrimaFinePagina >= 0)
        linesbeforeSpinBox->setValue(m_opzioni.righePrimaFinePagina);
    oneAccountCheckBox->setChecked(m_opzioni.unContoPerPagina);
    repeatHeadersCheckBox->setChecked(m_opzioni.ripetiIntestazioni);
    includeAccountsCheckBox->setChecked(m_opzioni.includiContiSenzaMovimenti);
}

bool TabSchedaContoOpzioni::LeggiDatiDialog()
{
    m_opzioni.unContoPerPagina = oneAccountCheckBox->isChecked();
    m_opzioni.ripetiIntestazioni = repeatHeadersCheckBox->isChecked();
    // The box accepts up to 99, but the record holds at most 20: an entry of 35 is stored as 20,
    // one of 12 stays 12.
    m_opzioni.righePrimaFinePagina = std::clamp(linesbeforeSpinBox->value(), 0, 20);
    m_opzioni.includiContiSenzaMovimenti = includeAccountsCheckBox->isChecked();
    return true;
}

// ---- dialog -------------------------------------------------------------------

void DlgSchedaConto::PreparaListaCampiOrdinamentoScheda(const ZDTabDati *table, ListaContCampo &list)
{
    // No table means no entries at all; the list is left as the caller passed it.
    if (!table)
        return;
    ContCampo none;
    // Only the text, field 3, is set. The key, field 1, stays empty, and that is how "None" is
    // told from a real column.
    none.CampoDatiSet(3, ContaText(ContaText::TXT_SORTFIELD_NONE).translate());
    list.AddContCampo(none);
    const ColonnaList &columns = table->GetColonnaList();
    for (int i = 0; i < columns.count(); ++i) {
        const TipoColonna &column = columns.at(i);
        // The test is on the value type, so any date column the table has is offered, whatever its
        // name.
        if (column.defCampo.tipoValore != TVC_Data)
            continue;
        const QString header = column.descrizione.isEmpty() ? column.intestazione1 : column.descrizione;
        ContCampo entry;
        entry.CampoDatiSet(1, QString::number(column.nrCampoDati));
        // The tab separates name and header within one text: a column named Abc with the header
        // Def gives "Abc", a blank, a tab and "Def".
        entry.CampoDatiSet(3, column.GetNomeCampo() + QStringLiteral(" \t") + header);
        list.AddContCampo(entry);
    }
}

DlgSchedaConto::DlgSchedaConto(ContBase *conta, SchedaConto_Parametri &opzioni, QWidget *parent)
    : DlgTabBase(parent)
    , m_opzioni(opzioni)
    , m_conta(conta)
{
    setObjectName(QStringLiteral("DlgSchedaConto"));
    setWindowTitle(GetDlgTitle());

    // The list is rebuilt from the accounts as they are now; every account
    // the record held is selected again, those since deleted are dropped.
    const ListaContCampo old = opzioni.listaConti.GetLista();
    // The copy in old must be taken before this line, since the emptied list no longer knows what
    // was marked.
    opzioni.listaConti.VuotaLista();
    const ClasseListaConti::ParamAddConti defaults;
    ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    if (doc) {
        opzioni.listaConti.AddConti(doc->GetTabDati(ContBase::TAB_CONTI), defaults);
        opzioni.listaConti.AddConti(doc->GetTabDati(ContBase::TAB_CATEGORIE), defaults);
    }
    // Runs after both tables were added, so that marked categories are found again as well as
    // accounts.
    opzioni.listaConti.Seleziona(old, true);

    // Decides only whether the page shows its categories button; the categories were added to the
    // list above in either case.
    const bool conCategorie = conta && conta->IsCassaOSemplice();
    tabConti = new TabSchedaContoBase(opzioni, conCategorie, this);
    tabPeriodo = new TabSelezionaPeriodo(opzioni.periodo, DatiSelezionaPeriodo::GetPeriodoConta(conta, true), this);
    tabOpzioni = new TabSchedaContoOpzioni(opzioni, this);
    ListaContCampo sortList;
    PreparaListaCampiOrdinamentoScheda(doc ? doc->GetTabDati(ContBase::TAB_MOVIMENTI) : nullptr, sortList);
    // The same number that LeggiDatiDialog writes back on acceptance, turned into the text key of
    // the list.
    tabSort = new TabSelezionaDaLista(sortList, QString::number(opzioni.periodo.ncdCampoPerSort), this);
    addTab(tabConti);
    addTab(tabPeriodo);
    addTab(tabOpzioni);
    addTab(tabSort);
    // After the pages: runs once every page has written back.
    connect(this, &QDialog::accepted, this, &DlgSchedaConto::LeggiDatiDialog);
}

QString DlgSchedaConto::GetDlgTitle() const
{
    return m_conta && m_conta->IsCassaOSemplice() ? tr("Account/Category cards") : tr("Account cards");
}

void DlgSchedaConto::accept()
{
    // The page updates the marks at each change of selection, so they are current here, before any
    // page has written back. Returning without calling the base class leaves the dialog open with
    // its state untouched.
    if (tabConti && tabConti->IsSelezioneContiVuota()) {
        ZelMessageBox::Information(tr("No account selected.\nSelect at least one account."), this);
        return;
    }
    DlgTabBase::accept();
}

void DlgSchedaConto::LeggiDatiDialog()
{
    // The key of "None" is empty and toInt turns it into 0, so 0 in the record means no sort
    // column; the key "7" becomes 7.
    if (tabSort)
        m_opzioni.periodo.ncdCampoPerSort = tabSort->chiave.toInt();
    // Compares with the exact text "1" that the accounts page writes as its mark. The list is cut
    // in place, which is why the constructor has to rebuild it at the next opening.
    m_opzioni.listaConti.GetLista().TieniSoloSeValoreUguale(ClasseListaConti::NCD_SELEZIONATO,
                                                            QStringLiteral("1"));
}

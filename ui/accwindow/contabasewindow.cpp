/*
 * Builds the commands and menus of an accounting document's window, keeps their texts and enabled
 * state current, and routes compositions to the views and editors that handle them. Construction
 * runs in a fixed order: the actions come first, then the menus that hold them, then the texts,
 * which need both, and last the enabled state. The accounting's kind and flags shape the menus at
 * that moment, while later calls look the accounting object up again and accept that there is
 * none. Whether a long task runs is read from the shared wait tool, and it decides if the commands
 * can be used.
 */
#include "ui/accwindow/contabasewindow.h"

#include "base/app/ru2app.h"
#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/common/zelkeysequence.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "system/textutils.h"
#include "ui/dialogs/dlginputbox.h"
#include "ui/compositions/menupreferiti.h"
#include "ui/accexports/contbaseeditori.h"
#include "ui/tableview/tabdatiview.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/xbrl/xbrldocument.h"

#include <QAction>
#include <QMenu>

namespace {

// A missing wait tool counts as no task running, so the commands stay enabled before the tool
// exists.
bool contaLongTaskRunning()
{
    const WaitTool *wait = ToolMgr::GetWaitTool();
    return wait && wait->Running();
}

} // namespace

ContaBaseWindow::ContaBaseWindow(ZelCartella *document, QWidget *parent, Qt::WindowFlags flags)
    : ZelDataWindow(document, parent, flags)
{
    // Virtual calls made in a constructor stop at this class, and the qualified names say so
    // openly. An override of CreateActions or retranslateUi in a derived window is not reached
    // from here, so that window must run its own part in its own constructor.
    ContaBaseWindow::CreateActions();
    CreateMenus();
    ContaBaseWindow::retranslateUi();
    // Comes last because it walks the menus and actions made above.
    AggiornaActions();
}

// Defaulted here and not in the header because m_xbrlParam is a unique_ptr to a type the header
// only declares; destroying it needs the complete type.
ContaBaseWindow::~ContaBaseWindow() = default;

ContBase *ContaBaseWindow::GetContaBase() const
{
    // The cast gives null both when the window has no action object and when that object is not an
    // accounting, so callers need a single null test for the two cases.
    return dynamic_cast<ContBase *>(GetZelAction());
}

// Compares the whole id, case included, and returns the first match in the order the menus were
// built.
IMenuPreferiti *ContaBaseWindow::menuPreferiti(const QString &id) const
{
    for (IMenuPreferiti *menu : m_menusPreferiti)
        if (menu->GetIdPreferiti() == id)
            return menu;
    return nullptr;
}

QString ContaBaseWindow::testoProgresso(const QAction *action)
{
    // A null action gives an empty text, so callers may pass an action that was not created.
    return action ? TextUtils::StrippedTextMenu(action->text()) : QString();
}

void ContaBaseWindow::CreateActions()
{
    // Makes one action owned by the window, with its member name as object name. The text is left
    // out because retranslateUi sets it, also after a change of language. The slot is connected by
    // its string, so a misspelt or renamed slot still compiles and fails only at run time, with a
    // warning from Qt. Most of the slots are virtual, so a click runs the body of the derived
    // window.
    auto make = [this](const char *name, const char *slot, const char *icon = nullptr) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        // Without a slot the action only carries a submenu, and its entries do the work.
        if (slot)
            connect(a, SIGNAL(triggered()), this, slot);
        if (icon)
            a->setIcon(Ru2App::GetActionIcons(QLatin1String(icon)));
        return a;
    };
    actSchedaConto = make("actSchedaConto", SLOT(SchedaContoSelezioneVisualizza()), "scheda_conto_freccia");
    actGiornale = make("actGiornale", SLOT(GiornaleVisualizza()));
    actRicalcolaTotali = make("actRicalcolaTotali", SLOT(RicalcolaTotali()), "recsemplice");
    actRicalcolaTotali->setShortcut(zelKeySequence::get(zelKeySequence::keyRecalculate));
    actRicontrolla = make("actRicontrolla", SLOT(RicontrollaContabilita()), "rectutto");
    actRicontrolla->setShortcut(zelKeySequence::get(zelKeySequence::keyRecheckAll));
    actTrovaDifferenze = make("actTrovaDifferenze", SLOT(TrovaDifferenzeRegistrazioni()));
    // These four get no slot: CreateMenus hangs a composition menu on each of them.
    actBilancio = make("actBilancio", nullptr);
    actBilancioGruppi = make("actBilancioGruppi", nullptr);
    actResoconto = make("actResoconto", nullptr);
    actRiassuntoIva = make("actRiassuntoIva", nullptr);
    // The slot has three parameters with defaults, and moc also registers the form without
    // arguments, which is the one named here. Dropping the defaults would break this connection at
    // run time, not at compile time. The same holds for the next action.
    actIvaCHEffettivo = make("actIvaCHEffettivo", SLOT(RiassuntoIvaCHVisualizza()));
    actIvaCHSaldo = make("actIvaCHSaldo", SLOT(RiassuntoIvaCHASaldoVisualizza()));
    actImporta = make("actImporta", SLOT(ImportaFile()));
    actOrdinaMovimenti = make("actOrdinaMovimenti", SLOT(OrdinaMovimentiPerData()));
    actScadenze = make("actScadenze", SLOT(ScadenzeVisualizza()));
    actMovimentiRicorrenti = make("actMovimentiRicorrenti", SLOT(MovimentiRicorrentiVisualizza()));
    actLinkAdd = make("actLinkAdd", SLOT(LinkAdd()));
    actLinkOpen = make("actLinkOpen", SLOT(LinkOpen()));
    actLinkRemove = make("actLinkRemove", SLOT(LinkRemove()));
    actBlocca = make("actBlocca", SLOT(BloccaMovimenti()));
    actBloccoInfo = make("actBloccoInfo", SLOT(BloccoInfoVisualizza()));
    actSblocca = make("actSblocca", SLOT(SbloccaMovimenti()));
    actDifferenzeCambio = make("actDifferenzeCambio", SLOT(CreaMovimentiDifferenzeCambio()));
    actNuovoAnno = make("actNuovoAnno", SLOT(CreaNuovoAnno()));
    actSaldiApertura = make("actSaldiApertura", SLOT(AggiornaSaldiApertura()));
    actEsportaXbrl = make("actEsportaXbrl", SLOT(EsportaFileXbrl()));
    actClientiFattureAperte = make("actClientiFattureAperte", SLOT(Clienti_FattureAperte()));
    actClientiFattureApertePerScadenza =
        make("actClientiFattureApertePerScadenza", SLOT(Clienti_FattureApertePerScadenza()));
    actClientiEstratto = make("actClientiEstratto", SLOT(Clienti_Estratto()));
    actClientiRichiami = make("actClientiRichiami", SLOT(Clienti_Richiami()));
    actClientiImpostazioni = make("actClientiImpostazioni", SLOT(Clienti_Impostazioni()));
    actFornitoriFattureAperte = make("actFornitoriFattureAperte", SLOT(Fornitori_FattureAperte()));
    actFornitoriFattureApertePerScadenza =
        make("actFornitoriFattureApertePerScadenza", SLOT(Fornitori_FattureApertePerScadenza()));
    actFornitoriEstratto = make("actFornitoriEstratto", SLOT(Fornitori_Estratto()));
    actFornitoriImpostazioni = make("actFornitoriImpostazioni", SLOT(Fornitori_Impostazioni()));
}

void ContaBaseWindow::CreateMenus()
{
    // The list is emptied first and receives only the two accounting menus at the end, so whatever
    // it held before does not stay in it.
    m_applicationMenus.clear();
    // May be null. The tests on it below then leave out the entries that depend on the kind or the
    // flags, and the rest of the menus is built as usual.
    ContBase *conta = GetContaBase();
    ZelAction *action = GetZelAction();

    // All the menus are created whatever the accounting is; only the filling and attaching below
    // is conditional. A menu that does not apply stays empty and unattached, so retranslateUi can
    // set every title without asking.
    m_menuConta1 = new QMenu(this);
    m_menuConta1->setObjectName(QStringLiteral("menuConta1"));
    m_menuConta2 = new QMenu(this);
    m_menuConta2->setObjectName(QStringLiteral("menuConta2"));
    m_menuIvaCH = new QMenu(m_menuConta1);
    m_menuIvaCH->setObjectName(QStringLiteral("menuIvaCH"));
    m_menuLinks = new QMenu(m_menuConta2);
    m_menuLinks->setObjectName(QStringLiteral("menuLinks"));
    m_menuBlocco = new QMenu(m_menuConta2);
    m_menuBlocco->setObjectName(QStringLiteral("menuBlocco"));
    m_menuClienti = new QMenu(m_menuConta1);
    m_menuClienti->setObjectName(QStringLiteral("menuClienti"));
    m_menuFornitori = new QMenu(m_menuConta1);
    m_menuFornitori->setObjectName(QStringLiteral("menuFornitori"));

    // Builds the composition menu of an id and hangs it on its carrier action. The entry in
    // m_menusPreferiti is what lets menuPreferiti find the menu and AggiornaActions disable it, so
    // a composition menu made elsewhere must be added there too.
    auto compositions = [this, action](QAction *carrier, const QString &id) {
        auto *menu = new MenuPreferitiApp(action, id, this);
        menu->setObjectName(QStringLiteral("menuPreferiti") + id);
        menu->Connect(this);
        carrier->setMenu(menu);
        m_menusPreferiti.append(menu);
        return menu;
    };
    compositions(actBilancio, QStringLiteral("ReportEnhancedSemplice"));
    // The grouped report has a different composition list for each kind of book: a cash or
    // income-expense book uses "ReportEnhancedSempliceGruppiJC", any other
    // "ReportEnhancedGruppiJC". PreferitiVisualizza must know both ids.
    const bool cassa = conta && conta->IsCassaOSemplice();
    compositions(actBilancioGruppi,
                 cassa ? QStringLiteral("ReportEnhancedSempliceGruppiJC") : QStringLiteral("ReportEnhancedGruppiJC"));
    compositions(actResoconto, QStringLiteral("AccountingReport"));
    compositions(actRiassuntoIva, QStringLiteral("RiassuntoIva"));

    m_menuConta1->addAction(actSchedaConto);
    m_menuConta1->addAction(actGiornale);
    m_menuConta1->addSeparator();
    m_menuConta1->addAction(actRicalcolaTotali);
    m_menuConta1->addAction(actRicontrolla);
    m_menuConta1->addAction(actTrovaDifferenze);
    m_menuConta1->addSeparator();
    m_menuConta1->addAction(actBilancio);
    // The carrier and its menu exist already; this decides only whether the entry can be seen.
    // Without an accounting it is left out.
    if (conta && (conta->IsDoppia() || conta->IsCassaOSemplice()))
        m_menuConta1->addAction(actBilancioGruppi);
    m_menuConta1->addAction(actResoconto);
    // The Swiss VAT submenu is filled and attached only here, together with the general VAT
    // report.
    if (conta && conta->GetDatiBaseConta().ConIva) {
        m_menuConta1->addSeparator();
        m_menuConta1->addAction(actRiassuntoIva);
        m_menuIvaCH->addAction(actIvaCHEffettivo);
        m_menuIvaCH->addAction(actIvaCHSaldo);
        m_menuConta1->addMenu(m_menuIvaCH);
    }
    // The customers and suppliers of the double-entry books, whose
    // accounts carry the invoices.
    if (conta && conta->IsDoppia()) {
        m_menuConta1->addSeparator();
        for (QMenu *menu : {m_menuClienti, m_menuFornitori})
            m_menuConta1->addMenu(menu);
        m_menuClienti->addAction(actClientiFattureAperte);
        m_menuClienti->addAction(actClientiFattureApertePerScadenza);
        m_menuClienti->addAction(actClientiEstratto);
        m_menuClienti->addAction(actClientiRichiami);
        m_menuClienti->addSeparator();
        m_menuClienti->addAction(actClientiImpostazioni);
        m_menuFornitori->addAction(actFornitoriFattureAperte);
        m_menuFornitori->addAction(actFornitoriFattureApertePerScadenza);
        m_menuFornitori->addAction(actFornitoriEstratto);
        m_menuFornitori->addSeparator();
        m_menuFornitori->addAction(actFornitoriImpostazioni);
    }
    m_menuConta1->addSeparator();
    m_menuConta1->addAction(actImporta);

    m_menuConta2->addAction(actOrdinaMovimenti);
    m_menuConta2->addAction(actScadenze);
    m_menuConta2->addAction(actMovimentiRicorrenti);
    m_menuLinks->addAction(actLinkAdd);
    m_menuLinks->addAction(actLinkOpen);
    m_menuLinks->addAction(actLinkRemove);
    m_menuConta2->addMenu(m_menuLinks);
    m_menuConta2->addSeparator();
    m_menuBlocco->addAction(actBlocca);
    m_menuBlocco->addAction(actSblocca);
    m_menuBlocco->addAction(actBloccoInfo);
    m_menuConta2->addMenu(m_menuBlocco);
    // The action itself exists in every window, and only its place in the menu depends on the
    // flag. The code that sets texts and enabled state therefore need not test for it.
    if (conta && conta->GetDatiBaseConta().MultiDivisa) {
        m_menuConta2->addSeparator();
        m_menuConta2->addAction(actDifferenzeCambio);
    }
    m_menuConta2->addSeparator();
    m_menuConta2->addAction(actNuovoAnno);
    m_menuConta2->addAction(actSaldiApertura);

    // The export menu belongs to the document window and may be absent; the XBRL command then
    // appears in no menu, though its action still exists.
    if (m_menuExport)
        m_menuExport->addAction(actEsportaXbrl);

    m_applicationMenus << m_menuConta1 << m_menuConta2;
}

void ContaBaseWindow::retranslateUi()
{
    ZelDataWindow::retranslateUi();
    // CreateMenus runs after CreateActions and creates all its menus before anything else, so once
    // this pointer is set, the actions and the other menus used below exist as well. Before that
    // only the base texts are set.
    if (!m_menuConta1)
        return;
    m_menuConta1->setTitle(tr("Account&1"));
    m_menuConta2->setTitle(tr("Account&2"));
    m_menuIvaCH->setTitle(tr("&Swiss VAT reports"));
    m_menuLinks->setTitle(tr("&Links"));
    m_menuBlocco->setTitle(tr("L&ock transactions"));
    m_menuClienti->setTitle(tr("C&ustomers"));
    m_menuFornitori->setTitle(tr("Su&ppliers"));
    // Customers and suppliers use the same accelerator letters, which works because each group has
    // its own submenu. Within one submenu the letters must differ: here O, D, S, P and T.
    actClientiFattureAperte->setText(tr("&Open invoices"));
    actClientiFattureApertePerScadenza->setText(tr("Open invoices by &due date"));
    actClientiEstratto->setText(tr("&Statement..."));
    actClientiRichiami->setText(tr("&Payment reminders..."));
    actClientiImpostazioni->setText(tr("Se&ttings..."));
    actFornitoriFattureAperte->setText(tr("&Open invoices"));
    actFornitoriFattureApertePerScadenza->setText(tr("Open invoices by &due date"));
    actFornitoriEstratto->setText(tr("&Statement..."));
    actFornitoriImpostazioni->setText(tr("Se&ttings..."));
    const ContBase *conta = GetContaBase();
    // The kind is asked at every call, and a window without an accounting gets the plain "Account
    // cards" text.
    actSchedaConto->setText(conta && conta->IsCassaOSemplice() ? tr("Account/Category &cards...")
                                                                : tr("Account &cards..."));
    actGiornale->setText(tr("&Journal by period..."));
    actRicalcolaTotali->setText(tr("Recalculate &group totals"));
    actRicontrolla->setText(tr("&Recheck accounting"));
    actTrovaDifferenze->setText(tr("Search for transaction &difference"));
    actBilancio->setText(tr("&Enhanced balance sheet..."));
    actBilancioGruppi->setText(tr("En&hanced balance sheet with groups..."));
    actResoconto->setText(tr("&Accounting reports..."));
    actRiassuntoIva->setText(tr("&VAT/Sales tax report..."));
    actIvaCHEffettivo->setText(tr("Effective method..."));
    actIvaCHSaldo->setText(tr("Flat tax rate method..."));
    actImporta->setText(tr("&Import to accounting..."));
    actOrdinaMovimenti->setText(tr("&Sort transactions by date"));
    actScadenze->setText(tr("S&how expiry dates"));
    actMovimentiRicorrenti->setText(tr("Re&curring transactions"));
    actLinkAdd->setText(tr("&Add link..."));
    actLinkOpen->setText(tr("&Open link"));
    actLinkRemove->setText(tr("&Remove link"));
    actBlocca->setText(tr("&Lock transactions..."));
    actBloccoInfo->setText(tr("S&how lock info"));
    actSblocca->setText(tr("&Unlock transactions..."));
    actDifferenzeCambio->setText(tr("Create &transaction for exchange rate variation..."));
    actNuovoAnno->setText(tr("Create &New Year..."));
    actSaldiApertura->setText(tr("Updat&e opening balances..."));
    // The sentence comes from the shared application texts with "Xbrl" as its argument; the dots
    // are added here because the command asks for settings first.
    actEsportaXbrl->setText(AppText(AppText::ARCHIVIA_TO).addArg(QStringLiteral("Xbrl")).translate()
                            + QStringLiteral("..."));
}

// ---- enabling ---------------------------------------------------------------

void ContaBaseWindow::AggiornaActions()
{
    const bool idle = !contaLongTaskRunning();
    // Whole menus are switched here, the inherited export menus and the composition menus alike,
    // so their single entries need no handling.
    for (QMenu *menu : m_exportMenus)
        menu->setEnabled(idle);
    for (IMenuPreferiti *menu : m_menusPreferiti)
        menu->setEnabled(idle);
    // The search is recursive and finds the actions owned by the two menus and their submenus,
    // such as separators. The commands themselves are children of the window and are not found
    // this way, which is why the list below names them.
    for (QMenu *menu : {m_menuConta1, m_menuConta2})
        if (menu)
            for (QAction *a : menu->findChildren<QAction *>())
                a->setEnabled(idle);
    // A new command must be added to this list, or it stays usable during a long task. The three
    // link actions are absent on purpose of their own rule: they also depend on the current row,
    // and AggiornaViewActions sets them.
    for (QAction *a : {actSchedaConto, actGiornale, actRicalcolaTotali, actRicontrolla, actTrovaDifferenze,
                       actBilancio, actBilancioGruppi, actResoconto, actRiassuntoIva, actIvaCHEffettivo,
                       actIvaCHSaldo, actImporta, actOrdinaMovimenti, actScadenze, actMovimentiRicorrenti, actBlocca,
                       actBloccoInfo, actSblocca, actDifferenzeCambio, actNuovoAnno, actSaldiApertura, actEsportaXbrl,
                       actClientiFattureAperte, actClientiFattureApertePerScadenza, actClientiEstratto,
                       actClientiRichiami, actClientiImpostazioni, actFornitoriFattureAperte, actFornitoriFattureApertePerScadenza,
                       actFornitoriEstratto, actFornitoriImpostazioni})
        if (a)
            a->setEnabled(idle);
    // Sets the link actions, which the loops above do not decide. The base class follows, so its
    // own rules have the last word on whatever it manages.
    AggiornaViewActions();
    ZelDataWindow::AggiornaActions();
}

void ContaBaseWindow::AggiornaViewActions()
{
    // The current table tab says which link commands its row offers.
    const bool idle = !contaLongTaskRunning();
    // Null when no table tab is current; the three link commands are then disabled. The idle state
    // is read again above because this method can also be called on its own.
    TabDatiView *view = CurrentZelDataView();
    if (actLinkAdd)
        actLinkAdd->setEnabled(idle && view && view->LinkAddEnabled());
    if (actLinkOpen)
        actLinkOpen->setEnabled(idle && view && view->LinkOpenEnabled());
    if (actLinkRemove)
        actLinkRemove->setEnabled(idle && view && view->LinkRemoveEnabled());
    ZelDataWindow::AggiornaViewActions();
}

// ---- command pattern --------------------------------------------------------

ContBase *ContaBaseWindow::contaPerComando(bool recomputes)
{
    // A null answer means the command has nothing to work on, and the caller ends without a
    // message, as AggiungiFunzioni does.
    if (!GetZelCartella())
        return nullptr;
    ContBase *conta = GetContaBase();
    if (!conta)
        return nullptr;
    // A value still being typed in a cell is not yet in the table. Committing it before the
    // accounting is handed back lets the recalculation see it. Commands that only read or ask pass
    // false and leave the editor open.
    if (recomputes)
        if (TabDatiView *view = CurrentZelDataView())
            view->CloseAndCommitEditor();
    return conta;
}

// ---- compositions -----------------------------------------------------------

bool ContaBaseWindow::PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags)
{
    // The two arguments select the composition form of RiassuntoIvaVisualizza, not the one that
    // takes a VAT code, a column and a row.
    if (id == QLatin1String("RiassuntoIva"))
        return RiassuntoIvaVisualizza(name, flags);
    // The name is not used: the cards have one set of stored options, and the flags alone say
    // whether the dialog comes first.
    if (id == QLatin1String("SchedaConto"))
        return SchedaContoVisualizza(flags);
    // These ids are answered with false here and are not passed to the base class. A window that
    // can show these reports has to handle them before it falls back on this method.
    if (id == QLatin1String("ReportEnhancedSemplice") || id == QLatin1String("ReportEnhancedGruppiJC")
        || id == QLatin1String("ReportEnhancedSempliceGruppiJC") || id == QLatin1String("AccountingReport"))
        return false;
    return ZelDataWindow::PreferitiVisualizza(id, name, flags);
}

IParametriEditor *ContaBaseWindow::PreferitiGetEditor(const QString &id)
{
    ContBase *conta = GetContaBase();
    ZelCartella *document = GetZelCartella();
    // The editors below need both the accounting and, for the exports, the document. If either is
    // missing, the base class answers for every id.
    if (!conta || !document)
        return ZelDataWindow::PreferitiGetEditor(id);
    // Each call makes a new editor, and the caller owns it.
    if (id == QLatin1String("RiassuntoIva"))
        return new ContaBaseRiassuntoIvaEditor(conta);
    if (id == QLatin1String("ArchiviaExcel"))
        return new CovertToExcelEditor(conta, document);
    if (id == QLatin1String("ArchiviaHtml"))
        return new CovertToHtmlEditor(conta, document);
    if (id == QLatin1String("ArchiviaPdf"))
        return new CovertToPdfEditor(conta, document);
    if (id == QLatin1String("ArchiviaXml"))
        return new CovertToXmlEditor(conta, document);
    return ZelDataWindow::PreferitiGetEditor(id);
}

// ---- optional features ------------------------------------------------------

void ContaBaseWindow::AggiungiFunzioni()
{
    // Nothing is recomputed at this point, so an open cell editor is left alone.
    ContBase *conta = contaPerComando(false);
    if (!conta)
        return;
    // Pairs of key and displayed text. Only features the accounting does not have yet are offered,
    // so with the address columns already present the list is empty.
    QList<QPair<QString, QString>> choices;
    if (!conta->GetDatiBaseConta().ConIndirizziInTabConti)
        choices.append(qMakePair(QStringLiteral("1"), ContaText(ContaText::TXT_ADD_INDIRIZZIINTABCONTI).translate()));
    // The answer is matched against the keys given above; any other key, an empty one included,
    // changes nothing. A further feature needs its own key in both places.
    const QString key = ChiediFunzione(choices);
    if (key == QLatin1String("1"))
        conta->AggiungiNuoveFunzionalita_ListaIndirizziInTabConti();
}

// The form without arguments, for menus and other callers that have no flags: it asks for the
// cards dialog first (flag 1) and drops the result.
void ContaBaseWindow::SchedaContoVisualizza() { SchedaContoVisualizza(VisualizzaFlags(1)); }
void ContaBaseWindow::SchedaFatturaVisualizza(int, int, int, const QString &) {}

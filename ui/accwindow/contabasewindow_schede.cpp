// The account cards, the card of a cell, the journal by period, the VAT
// report, the expiry dates, the recurring transactions and the link
// commands of the accounting window. Each fills its options (through a
// dialog when asked), lets the accounting compute a table and shows it in
// a tab of the window.
#include "ui/accwindow/contabasewindow.h"

#include "base/common/waittool.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tipodefcampo.h"
#include "base/document/appextention.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/contcampo.h"
#include "ui/accexports/contbaseeditori.h"
#include "ui/cards/dlggiornaleperperiodo.h"
#include "ui/cards/dlgschedaconto.h"
#include "ui/tableview/tabdatiview.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/riassuntoiva_parametri.h"
#include "zelapp/accounting/schedaconto_parametri.h"
#include "zelapp/texts/contatext.h"

#include <QAction>

namespace {

// These numbers are compared with what GetTipoContenutoCampoDati returns for a column, so they
// must agree with it. A changed value would send cells to the wrong report.
enum TipoCella { CellaConto = 1, CellaCC1 = 2, CellaCC2 = 3, CellaCC3 = 4, CellaCodiceIva = 5, CellaIva = 6,
                 CellaLink = 7 };

// Names the composition that a VAT report for a single code reads and overwrites.
const QString kDefault = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);

// The account of a cell: brackets of a contra account removed ("[*]" and
// several accounts give nothing), then cut at the segment separator.
QString contoDaCella(const ContBase *conta, const QString &text)
{
    // The brackets go first, so that the cut works on the plain account: "[1000]" becomes "1000",
    // and part 0 is what stands before the first separator.
    const QString account = ContBase::ContoDiversi_Ritrasforma(text);
    return conta->GetCampoConParti().GetPartByIndex(account, 0);
}

// A cost centre of a cell with the prefix of its level (an empty text
// stays empty).
QString centroDiCostoDaCella(const QString &text, int tipo)
{
    QString account = ContBase::ContoDiversi_Ritrasforma(text);
    // The first level takes a point, the second a comma, and anything else a semicolon, so callers
    // must pass one of the three cost centre kinds. P1 at the second level becomes ,P1.
    const QChar prefix = tipo == CellaCC1 ? QLatin1Char('.') : tipo == CellaCC2 ? QLatin1Char(',') : QLatin1Char(';');
    AppExtention::ContabilitaTrasformaInCC(account, prefix);
    return account;
}

// Stores the account-card options the dialog accepted; only options that
// differ in their stored form mark the document modified, so that cards
// merely looked at do not ask for the books to be saved.
void memorizzaSchedaConto(ZelCartella *document, SchedaConto_Parametri &stored, const SchedaConto_Parametri &param)
{
    // Both versions are converted before the assignment below; afterwards the old options would be
    // gone and no difference could be found.
    ContCampo before;
    ContCampo after;
    stored.ConvertTo_ContCampo(before, 0);
    param.ConvertTo_ContCampo(after, 0);
    stored = param;
    if (document && !before.ContentIsSame(after))
        document->SetModified(true);
}

} // namespace

// ---- account cards ------------------------------------------------------------

bool ContaBaseWindow::ChiediSchedaConto(SchedaConto_Parametri &param)
{
    // Callers hand in a working copy and store it only when this returns true, so a cancelled
    // dialog leaves the stored options alone.
    DlgSchedaConto dialog(GetContaBase(), param, this);
    return dialog.exec() == QDialog::Accepted;
}

// Collects the accounts and cost centres of the selected cells and offers them in the dialog
// before the cards are computed.
bool ContaBaseWindow::SchedaContoSelezioneVisualizza()
{
    ContBase *conta = contaPerComando(false);
    TabDatiView *view = CurrentZelDataView();
    ZelCartella *doc = GetZelCartella();
    if (!conta || !view || !view->GetTabDati())
        return false;
    ZDTabDati *table = view->GetTabDati();
    const qint32 dataId = qint32(table->GetTipoDataUnit());
    // The kind of a column is asked for by table id, so the shown table must be the one the
    // document holds under that id. Otherwise the columns could be taken for those of another
    // table.
    if (doc->GetTabDati(quint32(dataId)) != table)
        return false;

    SchedaConto_Parametri param = conta->GetDatiBaseConta().SchedaContoTutte;
    // The other stored options are kept as a starting point, but the accounts of the last run are
    // dropped so that only the selection counts.
    param.listaConti.VuotaLista();
    for (const auto &cell : view->GetTabDatiSelectionList()) {
        QString text;
        table->CampoDatiGet(cell.first, cell.second, text);
        // The column decides what a cell means. Cells of other columns are passed over, so a
        // selection across whole rows still gives just accounts and cost centres.
        const int tipo = conta->GetTipoContenutoCampoDati(dataId, cell.second);
        if (tipo == CellaConto) {
            const QString account = contoDaCella(conta, text);
            // A contra account standing for several accounts comes back empty and names no card.
            if (!account.isEmpty())
                param.listaConti.AddConto(account);
        } else if (tipo == CellaCC1 || tipo == CellaCC2 || tipo == CellaCC3) {
            param.listaConti.AddConto(centroDiCostoDaCella(text, tipo));
        }
    }
    if (!ChiediSchedaConto(param))
        return false;
    memorizzaSchedaConto(doc, conta->GetDatiBaseConta().SchedaContoTutte, param);
    return SchedaContoVisualizza(param, -1) != nullptr;
}

// The last step shared by all the ways to a card: it computes the table and shows it, but does not
// store the options. Returns null when there is no accounting or no table.
TabDatiView *ContaBaseWindow::SchedaContoVisualizza(SchedaConto_Parametri &param, qint64 linkedRow)
{
    ContBase *conta = contaPerComando(true);
    if (!conta)
        return nullptr;
    ZDTabDati *table = nullptr;
    {
        // The inner block ends the wait display before the tab is shown. Success is reported only
        // when a table was really computed.
        WaitToolAccess wait(testoProgresso(actSchedaConto), 1);
        table = conta->SchedaContoVisualizza_CreaSchede(param);
        if (table)
            wait.Riuscito();
    }
    if (!table)
        return nullptr;
    table->SetPreferiti(QStringLiteral("SchedaConto"), QString());
    TabDatiView *view = ShowZelDataUnit(table, -1);
    // A negative row means the card was not asked for from a certain row, and the view keeps its
    // own position.
    if (view && linkedRow >= 0)
        view->setIndexAllaRigaCollegata(linkedRow, 0);
    return view;
}

// Shows the card of one account without asking. An empty account, such as that of a contra cell
// with several accounts, leads to the selection and its dialog instead, and the linked row is then
// not used.
bool ContaBaseWindow::SchedaContoVisualizza(const QString &account, qint64 linkedRow)
{
    ContBase *conta = contaPerComando(false);
    if (!conta)
        return false;
    if (account.isEmpty())
        return SchedaContoSelezioneVisualizza();
    SchedaConto_Parametri &stored = conta->GetDatiBaseConta().SchedaContoTutte;
    // The copy is what gets computed, so changes made to it during the computation do not reach
    // the stored options.
    SchedaConto_Parametri param = stored;
    param.listaConti.VuotaLista();
    param.listaConti.AddConto(account);
    // The account replaces the stored list, so the next dialog starts with it. The document is not
    // marked modified here.
    stored = param;
    return SchedaContoVisualizza(param, linkedRow) != nullptr;
}

bool ContaBaseWindow::SchedaContoVisualizza(VisualizzaFlags flags)
{
    ContBase *conta = contaPerComando(false);
    if (!conta)
        return false;
    SchedaConto_Parametri param = conta->GetDatiBaseConta().SchedaContoTutte;
    // Without this flag the cards are computed at once from the options stored last.
    if (flags & VisualizzaModificaImpostazioni) {
        if (!ChiediSchedaConto(param))
            return false;
        memorizzaSchedaConto(GetZelCartella(), conta->GetDatiBaseConta().SchedaContoTutte, param);
    }
    TabDatiView *view = SchedaContoVisualizza(param, -1);
    if (view && (flags & VisualizzaAggiorna))
        view->SysKey_SetVaribiliConValoriSysKey();
    return view != nullptr;
}

// Sends a cell to the card or report that fits its column. Without an accounting, or for a column
// of no known kind, the base window handles it.
void ContaBaseWindow::SchedaVisualizza(int dataId, int row, int ncd, const QString &text)
{
    ContBase *conta = contaPerComando(false);
    if (!conta) {
        ZelDataWindow::SchedaVisualizza(dataId, row, ncd, text);
        return;
    }
    qint64 linkedRow = row;
    if (row >= 0)
        if (ZDTabDati *table = GetZelCartella()->GetTabDati(quint32(dataId))) {
            TipoRiga source;
            // A row of a computed table may point to the row it was made from, and the new card
            // should stand on that one. If row 4 carries a base row of 120, 120 is passed on;
            // without a base row it stays 4.
            if (table->RigaGet(row, source) && source.rigaBase >= 0)
                linkedRow = source.rigaBase;
        }
    const int tipo = conta->GetTipoContenutoCampoDati(dataId, ncd);
    switch (tipo) {
    case CellaConto:
        SchedaContoVisualizza(contoDaCella(conta, text), linkedRow);
        break;
    case CellaCC1:
    case CellaCC2:
    case CellaCC3:
        SchedaContoVisualizza(centroDiCostoDaCella(text, tipo), linkedRow);
        break;
    case CellaCodiceIva: {
        QString code = text;
        // Works on a copy and passes a null character, as a VAT code has no prefix of a cost
        // centre level.
        AppExtention::ContabilitaTrasformaInCC(code, QChar());
        RiassuntoIvaVisualizza(code, -1, -1);
        break;
    }
    case CellaIva:
        // An empty code makes the report open its settings dialog instead of filtering by one
        // code.
        RiassuntoIvaVisualizza(QString(), -1, -1);
        break;
    case CellaLink:
        if (TabDatiView *view = CurrentZelDataView()) {
            // One command serves both cases: a cell with a link opens it, and a blank one lets the
            // user add a link.
            if (!text.trimmed().isEmpty())
                view->LinkOpen(text);
            else
                view->LinkAdd();
        }
        break;
    default:
        ZelDataWindow::SchedaVisualizza(dataId, row, ncd, text);
        break;
    }
}

// ---- VAT report ---------------------------------------------------------------------

TabDatiView *ContaBaseWindow::RiassuntoIvaVisualizza(const RiassuntoIva_Parametri &param, const QString &name,
                                                     int ncd, qint64 linkedRow)
{
    ContBase *conta = contaPerComando(true);
    if (!conta)
        return nullptr;
    ZDTabDati *table = conta->FaiRiassuntoIva(param);
    if (!table)
        return nullptr;
    table->SetPreferiti(QStringLiteral("RiassuntoIva"), name);
    // A computed report: neither the table nor any of its rows is edited.
    table->SetTabProtetta(true);
    for (qint64 r = 0; r < table->count(); ++r) {
        TipoRiga row;
        // Rows that already carry a protection keep their own value; only unprotected ones are set
        // to 1.
        if (table->RigaGet(r, row) && !row.protezione) {
            row.protezione = 1;
            table->RigaSet(r, row);
        }
    }
    TabDatiView *view = ShowZelDataUnit(table, -1);
    if (view)
        view->setIndexAllaRigaCollegata(linkedRow, ncd);
    return view;
}

bool ContaBaseWindow::RiassuntoIvaVisualizza(const QString &name, VisualizzaFlags flags)
{
    ContBase *conta = contaPerComando(false);
    if (!conta)
        return false;
    IPreferiti list = conta->FaiRiassuntoIva_Preferiti();
    RiassuntoIva_Parametri param;
    // The editor may change the name, for example when the user picks another composition, so
    // everything after it uses this copy and not the argument.
    QString chosen = name;
    list.GetParametriPreferito(chosen, param);
    if (flags & VisualizzaModificaImpostazioni) {
        std::unique_ptr<IParametriEditor> editor(PreferitiGetEditor(QStringLiteral("RiassuntoIva")));
        if (!editor || !editor->ModificaPreferito(list, chosen, this))
            return false;
        // Starts again from fresh parameters, so that no value read before the dialog can remain
        // when the chosen composition is loaded.
        param = RiassuntoIva_Parametri();
        list.GetParametriPreferito(chosen, param);
    }
    // Done only after the dialog was accepted, so a cancelled report does not change which
    // composition counts as in use.
    list.SetPreferitoInUso(chosen);
    list.Salva(true);
    TabDatiView *view = RiassuntoIvaVisualizza(param, chosen, -1, -1);
    if (view && (flags & VisualizzaAggiorna))
        view->SysKey_SetVaribiliConValoriSysKey();
    return view != nullptr;
}

// The two numbers are not used; they tell this overload apart from the one that takes a
// composition name and flags.
bool ContaBaseWindow::RiassuntoIvaVisualizza(const QString &codiceIva, int, int)
{
    ContBase *conta = contaPerComando(false);
    if (!conta)
        return false;
    if (codiceIva.isEmpty())
        return RiassuntoIvaVisualizza(kDefault, VisualizzaFlags(VisualizzaModificaImpostazioni));
    IPreferiti list = conta->FaiRiassuntoIva_Preferiti();
    RiassuntoIva_Parametri param;
    list.GetParametriPreferito(kDefault, param);
    param.csSingoloCodice = codiceIva;
    // Code and switch are set together and saved in the default composition, so the filter is
    // still there when that composition is next loaded.
    param.singoloCodice = true;
    list.SetLastPageIndex(0);
    list.SetParametriPreferito(kDefault, param);
    list.Salva(true);
    return RiassuntoIvaVisualizza(param, kDefault, -1, -1) != nullptr;
}

// ---- journal, expiry dates, recurring transactions -------------------------------------

bool ContaBaseWindow::ChiediGiornale(DatiSelezionaPeriodo &periodo)
{
    DlgGiornalePerPeriodo dialog(GetContaBase(), periodo, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    periodo = dialog.getDatiPeriodo();
    // The sort field is kept apart in the dialog. It must be set after the line above, which
    // replaces the whole structure and would wipe it out. Text that is not a number gives 0.
    periodo.ncdCampoPerSort = dialog.getSortField().toInt();
    return true;
}

void ContaBaseWindow::GiornaleVisualizza()
{
    ContBase *conta = contaPerComando(true);
    if (!conta)
        return;
    DatiSelezionaPeriodo &stored = conta->GetDatiBaseConta().Giornale;
    DatiSelezionaPeriodo periodo = stored;
    if (!ChiediGiornale(periodo))
        return;
    // Compared before the assignment, while the stored period still holds the old values; an
    // unchanged period does not mark the document modified.
    if (periodo != stored)
        GetZelCartella()->SetModified(true);
    // The calculation below gets no period as an argument, so the accepted one is stored first.
    stored = periodo;
    if (ZDTabDati *table = conta->GiornaleCalcola(true))
        ShowZelDataUnit(table, -1);
}

void ContaBaseWindow::ScadenzeVisualizza()
{
    ContBase *conta = contaPerComando(true);
    // The result is only tested here, so the table is then opened by its number and not by a
    // pointer.
    if (!conta || !conta->VisualizzaScadenze())
        return;
    if (TabDatiView *view = ShowZelDataUnit(1000, -1))
        view->ShowVista(12);
}

void ContaBaseWindow::MovimentiRicorrentiVisualizza()
{
    ZelCartella *doc = GetZelCartella();
    if (!doc)
        return;
    // Works on the document alone and asks for no accounting, unlike the other commands here.
    ZDTabDati *table = doc->CreateTabDatiEsempi(ContBase::TAB_MOVIMENTI);
    if (!table)
        return;
    // The title is built in the current language of the document and set before the tab is shown.
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::MOVRICORRENTI_NOMETAB), doc->LangCurrent()));
    ShowZelDataUnit(table, -1);
}

// ---- links ------------------------------------------------------------------------------

bool ContaBaseWindow::LinkAdd()
{
    // Without an accounting the view counts as missing, so one test covers both cases. False tells
    // the caller that nothing was done.
    TabDatiView *view = contaPerComando(false) ? CurrentZelDataView() : nullptr;
    if (!view || !view->LinkAddEnabled())
        return false;
    view->LinkAdd();
    return true;
}

bool ContaBaseWindow::LinkOpen()
{
    TabDatiView *view = contaPerComando(false) ? CurrentZelDataView() : nullptr;
    // The view decides whether the current cell has something to open; this check keeps the
    // command from running when it has not.
    if (!view || !view->LinkOpenEnabled())
        return false;
    view->LinkOpen();
    return true;
}

bool ContaBaseWindow::LinkRemove()
{
    TabDatiView *view = contaPerComando(false) ? CurrentZelDataView() : nullptr;
    if (!view || !view->LinkRemoveEnabled())
        return false;
    // True means that the command was passed to the view, not that a link was really removed.
    view->LinkRemove();
    return true;
}

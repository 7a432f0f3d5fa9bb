/*
 * Runs the reports and the year-change commands of the cash accounting window. PreferitiVisualizza
 * and PreferitiGetEditor route the same composition ids, one to a preview or table, the other to
 * an editor. The report commands share one sequence: get the accounting object, call
 * contaPerComando, check the period, then choose a composition and show the result. CreaNuovoAnno
 * derives a new document from the open one, and AggiornaSaldiApertura reads last year's document
 * to renew the openings. Both give back the document reference they obtained once they are done
 * with it.
 */
#include "ui/zelapp/zelcassa/cassabasewindow.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "base/settings/appcommonfiletypes.h"
#include "system/tipofile.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zelapp/zelcassa/contcassaprospettoeditor.h"
#include "ui/zelapp/zelcassa/reportsemplicecreatordlg.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/zelcassa/accountingreportcassa.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QAction>
#include <QFileInfo>

CassaBaseWindow::CassaBaseWindow(ZelCartella *document, QWidget *parent, Qt::WindowFlags flags)
    : ContaBaseWindow(document, parent, flags)
{
    // A virtual call made while the base constructor runs does not reach this class, so the two
    // statement texts are set here.
    CassaBaseWindow::retranslateUi();
}

CassaBaseWindow::~CassaBaseWindow() = default;

ContCassa *CassaBaseWindow::GetContaCassa() const
{
    return ContCassa::GetContCassa(GetContaBase());
}

void CassaBaseWindow::retranslateUi()
{
    ContaBaseWindow::retranslateUi();
    if (actBilancio)
        actBilancio->setText(tr("&Enhanced statement..."));
    if (actBilancioGruppi)
        actBilancioGruppi->setText(tr("E&nhanced statement with groups..."));
}

bool CassaBaseWindow::PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags)
{
    // The ids are compared exactly and must stay equal to those in PreferitiGetEditor, or a
    // composition could be shown but not edited. Unknown ids go to the base class.
    if (id == QLatin1String("ReportEnhancedSemplice"))
        return BilancioVisualizza(name, flags);
    if (id == QLatin1String("ReportEnhancedSempliceGruppiJC"))
        return BilancioConGruppiVisualizzaJC(name, flags);
    if (id == QLatin1String("AccountingReport"))
        return ResocontoVisualizza(name, flags);
    return ContaBaseWindow::PreferitiVisualizza(id, name, flags);
}

IParametriEditor *CassaBaseWindow::PreferitiGetEditor(const QString &id)
{
    // The three editors below are built on the cash accounting object, so without one the base
    // class answers for every id.
    ContCassa *conta = GetContaCassa();
    if (!conta)
        return ContaBaseWindow::PreferitiGetEditor(id);
    if (id == QLatin1String("AccountingReport"))
        return new ContCassaProspettoEditor(conta);
    if (id == QLatin1String("ReportEnhancedSemplice"))
        return new ReportSempliceCreatorDlg(conta, GetZelCartella());
    if (id == QLatin1String("ReportEnhancedSempliceGruppiJC"))
        return new ReportSempliceGruppiCreatorDlg(conta);
    return ContaBaseWindow::PreferitiGetEditor(id);
}

bool CassaBaseWindow::BilancioVisualizza(const QString &nome, VisualizzaFlags flags)
{
    ContCassa *conta = GetContaCassa();
    ZelCartella *document = GetZelCartella();
    if (!conta || !document)
        return false;
    // The statement is computed from the tables: a value being typed counts.
    contaPerComando(true);
    // Checked after contaPerComando, so that the check also sees a value that was still being
    // typed.
    if (!ControllaPeriodo())
        return false;
    QString name = nome;
    IPreferiti list = conta->EnhancedReport_Preferiti();
    ReportSempliceCreatorDlg creator(conta, document);
    return AnteprimaPreferito(creator, list, name, flags);
}

bool CassaBaseWindow::BilancioConGruppiVisualizzaJC(const QString &nome, VisualizzaFlags flags)
{
    ContCassa *conta = GetContaCassa();
    if (!conta || !GetZelCartella())
        return false;
    contaPerComando(true);
    if (!ControllaPeriodo())
        return false;
    // One question for both tables: the accounts get their Section column
    // only together with the categories.
    bool chiedi = true;
    // A false result leaves the accounts table alone, and the preview goes ahead in both cases.
    // After true the flag is cleared, so the second call does its work without asking again.
    if (conta->EnhancedReportGruppi_InizializzaColSezioni(conta->GetTabCategorie(), chiedi)) {
        chiedi = false;
        conta->EnhancedReportGruppi_InizializzaColSezioni(conta->GetTabConti(), chiedi);
    }
    QString name = nome;
    IPreferiti list = conta->EnhancedReportGruppi_Preferiti();
    ReportSempliceGruppiCreatorDlg creator(conta);
    return AnteprimaPreferito(creator, list, name, flags);
}

bool CassaBaseWindow::ResocontoVisualizza(const QString &nome, VisualizzaFlags flags)
{
    ContCassa *conta = GetContaCassa();
    if (!conta)
        return false;
    contaPerComando(true);
    if (!ControllaPeriodo())
        return false;
    ProspettoParam param;
    IPreferiti list = conta->Resoconto_Preferiti();
    QString name = nome;
    ContCassaProspettoEditor editor(conta);
    // The choice of composition comes before any computing: param is handed over to be filled, and
    // a refusal leaves the period tables as they were.
    if (!ScegliResoconto(editor, list, name, param, flags))
        return false;

    // A report that failed (its own messages say why) leaves no table to
    // show, even when a period table was built before the failure.
    AccountingReportCassa report(conta, param);
    // Esegui has to run first, because TabellaVisibile only picks one of the tables it computed. A
    // visible table id other than 100 or 101 gives null even after a good run, and MostraResoconto
    // then receives null just as after a failure.
    ZDTabDati *table = report.Esegui() ? ContCassaProspettoEditor::TabellaVisibile(report, param) : nullptr;
    return MostraResoconto(table, list.Id(), name, flags);
}

ZelCartella *CassaBaseWindow::CreaNuovoAnno()
{
    ContCassa *conta = GetContaCassa();
    ZelCartella *document = GetZelCartella();
    if (!conta || !document)
        return nullptr;
    contaPerComando(true);
    // The new books are made in one task, before their properties dialog:
    // it ends done only with the books whole (a recalculation of them that
    // stops fails it from its own step).
    WaitToolAccess task(testoProgresso(actNuovoAnno), 1);
    ZelCartella *next = document->CreateNuovaZelCartellaUguale();
    // Leaving here or in the next test skips Riuscito, so the task does not end as done.
    if (!next)
        return nullptr;
    auto *nuova = ContCassa::GetContCassa(next->GetZelAction());
    if (!nuova) {
        // The copy exists but is no cash accounting document; its reference is given back, since
        // the caller gets null and could not release it.
        if (ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaZelCartella(next, false);
        return nullptr;
    }
    // The base data is read, changed and written back whole, so everything but the password stays
    // as the copy made it.
    DatiBaseCartella datiBase = next->GetDatiBase();
    datiBase.password = document->GetDatiBase().password;
    next->SetDatiBase(datiBase, nullptr);
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(nuova);
    if (ZDTabDati *mov = nuova->GetTabMov()) {
        // SetRighe puts this list in place of the copied transactions, leaving one empty row in
        // the table.
        RigaList one;
        one.AddRiga(TipoRiga(), true);
        mov->SetRighe(one);
    }
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(nuova);
    // The balances are carried over before RicalcolaTutto: a recalculation over the emptied
    // transactions would replace last year's closing balances before they were read. The flag
    // tells the two cases apart, false for the previous-year column of the categories and true for
    // the openings of the accounts.
    nuova->RiportaSaldiApertura(nuova->GetTabCategorie(), false);
    nuova->RiportaSaldiApertura(nuova->GetTabConti(), true);
    // The full file name is stored here, as the new document gets its default folder only further
    // down.
    nuova->GetDatiBaseConta().NomeFileAnnoPrecedente = TipoFile::GetNomeFileCompleto(document->GetNomeFile());
    nuova->GetDatiBaseConta().RiprendiDesMovAnnoPrec = true;
    nuova->RicalcolaTutto();
    nuova->CambiaValoriPerNuovoAnno();
    task.Riuscito();
    // The task object lives until the method returns, so it is stopped by hand before the window
    // and the properties dialog open.
    task.Stop();

    // The folder is known before the window shows the document; the
    // creation's reference goes last, once the window holds its own.
    next->PathCartella_SetDefault(document->PathCartella());
    MostraNuovoDocumento(next);
    ProprietaFileModifica(nuova);
    if (ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaZelCartella(next, false);
    // The creation's reference is already given back, so the pointer holds only as long as another
    // owner, such as the new window, keeps the document.
    return next;
}

void CassaBaseWindow::MostraNuovoDocumento(ZelCartella *document)
{
    // Without an active window manager nothing is shown, and no window takes a reference to the
    // document.
    if (ZDWindowMangager *manager = ZDWindowMangager::Attivo())
        manager->showZelWindow(document);
}

bool CassaBaseWindow::ChiediFileAnnoPrecedente(QString &fileName)
{
    const AppCommonFileTypes documents(AppCommonFileTypes::ZelmarFileOpen);
    const QString filter = documents.FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    const ZelCartella *document = GetZelCartella();
    return InputDialog::InputFile(tr("File from previous year"), fileName, filter,
                                  document ? document->PathCartella() : QString(), this);
}

void CassaBaseWindow::AggiornaSaldiApertura()
{
    ContCassa *conta = GetContaCassa();
    ZelCartella *document = GetZelCartella();
    if (!conta || !document || !ToolMgr::cartMgr)
        return;
    contaPerComando(true);
    // The stored name is only the proposal in the question; it is replaced further down, once the
    // chosen file has proved usable.
    QString fileName = conta->GetDatiBaseConta().NomeFileAnnoPrecedente;
    if (!ChiediFileAnnoPrecedente(fileName))
        return;
    // The name is first completed with this document's folder. Only when no file exists there does
    // PathCartella_Cambia supply another path, and if that one cannot be read either, LeggiDaFile
    // ends the command with null.
    QString path = TipoFile::AggiungiPath(fileName, document->PathCartella());
    if (!QFileInfo::exists(path))
        path = document->PathCartella_Cambia(path);
    MsgMgr *msg = ToolMgr::GetMsgMgr();
    if (msg) {
        // The list is cleared before the file is read, so that messages from the reading remain
        // visible and older ones do not mix with them.
        msg->ClearList(document);
        msg->SetMsgDisplay(true);
    }
    ZelCartella *previous = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
    if (!previous)
        return;
    auto *old = ContCassa::GetContCassa(previous->GetZelAction());
    // Reading the document's own file can hand back the open document itself. That case is told
    // apart first, and even then the reference obtained by the reading is given back.
    if (previous == document || !old) {
        if (msg) {
            if (previous == document)
                msg->Aggiungi(TipoMessaggio(ContaMsg(ContaMsg::RIPRENDIPREC_UGUALECORRENTE), QString(), document,
                                            nullptr, -1, 0));
            else
                msg->Aggiungi(TipoMessaggio(AppMsg(AppMsg::ERR_ZELAPPDIVERSE), QString(), document, nullptr, -1,
                                            0));
        }
        ToolMgr::cartMgr->RilasciaZelCartella(previous, false);
        return;
    }
    // Written only after both checks, so a refused file does not displace the stored name.
    // PathCartella_Rimuovi is the counterpart of the path completion above.
    conta->GetDatiBaseConta().NomeFileAnnoPrecedente = document->PathCartella_Rimuovi(path);
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(conta);
    // Both tables take their openings while the old document is still held, because old belongs to
    // it. The totals follow once both are filled, and the checks follow the totals.
    conta->AggiornaSaldiApertura(old, ContBase::TAB_CONTI);
    conta->AggiornaSaldiApertura(old, ContBase::TAB_CATEGORIE);
    conta->RicalcolaTotaliCat(conta->GetTabCategorie());
    conta->RicalcolaTotaliCat(conta->GetTabConti());
    conta->RicontrollaCat(conta->GetTabCategorie(), true);
    conta->RicontrollaCat(conta->GetTabConti(), true);
    // From here on old must not be used any more.
    ToolMgr::cartMgr->RilasciaZelCartella(previous, false);
    document->SetModified(true);
    // Announced last, so that whoever listens reads the finished balances.
    emit currentChanged();
}

void CassaBaseWindow::ConvertiFile_Tipi(ListaContCampo &list) const
{
    const CartellaAppDes types[] = {{130, 100, 100}, {130, 110, 100}, {110, 100, 100}, {110, 110, 100},
                                    {100, 100, 100}, {100, 110, 100}, {100, 120, 100}, {100, 130, 100}};
    for (const CartellaAppDes &type : types)
        GruppiApplicazioni::AddToListaCC(list, type);
}

QString CassaBaseWindow::helpTopic() const
{
    // A table counts only when a data view is current. A table with the XML name Accounts gives
    // "incomeexpense::Accounts"; otherwise the topic ends after the colons.
    const ZDTabDati *table = CurrentZelDataView() ? CurrentZelDataTable() : nullptr;
    return QStringLiteral("incomeexpense::") + (table ? table->GetNameXML() : QString());
}

bool CassaBaseWindow::OpenHelp()
{
    if (!GetContaCassa())
        return ContaBaseWindow::OpenHelp();
    return MostraAiutoConta(helpTopic());
}

// The year-end commands of the double-entry window: the next year's file,
// the opening balances taken again from the previous year's file, the
// exchange-rate difference transactions, and the conversion into a new file
// of another accounting type.
#include "ui/zelapp/doppiaba/doppiabasewindow.h"

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "base/settings/appcommonfiletypes.h"
#include "system/cdate.h"
#include "system/tipofile.h"
#include "ui/dialogs/dlginputbox.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/zelapp/doppiaba/dlgdoppiariportasaldi.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/doppiaba/cd_riportasaldi_parametri.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/texts/doppiamsg.h"

#include <QFileInfo>

namespace {
// These numbers must agree with the table definitions: the first and second place the cursor on
// the new transactions, the third is the accounts column compared with the base currency.
constexpr int kAnnoTabMov = 103;
constexpr qint32 kAnnoNcdData = 1010;
constexpr qint32 kAnnoNcdDivisa = 1050;

// Two records in one section keep the choices of the year's end apart from those for retaking the
// opening balances. Books already saved hold these texts as keys, so changing one would lose the
// choices stored under it.
const QString kSezione = QStringLiteral("CONTA");
const QString kRiporta = QStringLiteral("RIPORTASALDI");
const QString kRiprendi = QStringLiteral("RIPRENDISALDI");
} // namespace

// date goes in as the proposed answer and comes back as the one entered.
bool DoppiaBaseWindow::ChiediData(const QString &label, QString &date)
{
    return InputDialog::InputDate(label, date, this);
}

bool DoppiaBaseWindow::ChiediFile(const QString &label, QString &fileName, const QString &filter,
                                  const QString &baseDir)
{
    return InputDialog::InputFile(label, fileName, filter, baseDir, this);
}

// The amount travels beside param, not in it: both callers put it into totaleDaAssegnare only
// after comparing the choices with the stored ones.
bool DoppiaBaseWindow::EseguiRiportaSaldi(CD_RiportaSaldi_Parametri &param, const QString &amount, ContDoppia *conta)
{
    DlgDoppiaRiportaSaldi dialog(param, amount, conta, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    param = dialog.Parametri();
    return true;
}

// The window comes first, then the dialog on the books passed in. Without a window manager only
// the dialog opens.
void DoppiaBaseWindow::MostraFinestra(ZelCartella *document, ContBase *conta)
{
    if (ZDWindowMangager *manager = ZDWindowMangager::Attivo())
        manager->showZelWindow(document);
    ProprietaFileModifica(conta);
}

ZelCartella *DoppiaBaseWindow::CreaNuovoAnno()
{
    ContDoppia *conta = GetContDoppia();
    ZelCartella *document = GetZelCartella();
    if (!conta || !document)
        return nullptr;
    contaPerComando(true);
    // Each question appears only when its check finds something, and a refusal ends the command
    // before any record is written.
    if (conta->Verifica_CiSonoDifferenzeCambio() && !ChiediConferma(DoppiaMsg(DoppiaMsg::CHIUSURA_WRNDIFFCAMBI)))
        return nullptr;
    if (conta->Verifica_CiSonoSbilanci() && !ChiediConferma(DoppiaMsg(DoppiaMsg::CHIUSURA_CISONOSBILANCI)))
        return nullptr;
    // The result is assigned with the opposite sign: 1500.00 from the balance sheet becomes
    // -1500.00.
    CStringW amount = conta->UtileDaBilancio();
    amount.ImportoInvertiSegno();

    CD_RiportaSaldi_Parametri loaded;
    const bool hadRecord = loaded.SysKey_GetValue(document, kSezione, kRiporta);
    // loaded stays as read, to tell afterwards whether the dialog changed anything.
    CD_RiportaSaldi_Parametri param = loaded;
    if (!EseguiRiportaSaldi(param, amount, conta))
        return nullptr;
    if (param != loaded) {
        // The choices stay in these books as the defaults of the next
        // year's end: a change of this document, so the person sees it in
        // Edit and can take it back. Books without the record yet get the
        // defaults they were read with, for undoing to put back.
        if (!hadRecord)
            loaded.SysKey_SetValue(document, kSezione, kRiporta);
        // This must come before the new record is written below, while the document still holds
        // the value that undoing brings back.
        document->Undo_AggiungiSysKey(AppText(AppText::UNDO_MODIFICA_PARAM).addArg(DlgDoppiaRiportaSaldi::Titolo()),
                                      kSezione, kRiporta, QString());
        document->SetModified(true);
    }
    // Set after the comparison, so a different result alone makes no undo step. The record is
    // stored before the new books are made and therefore stays even if making them fails.
    param.totaleDaAssegnare = amount;
    param.SysKey_SetValue(document, kSezione, kRiporta);

    // Declared outside the block because the result must outlive the task, which ends before the
    // window opens.
    ContDoppia *nuova = nullptr;
    {
        // The new books are made in one task, after the dialog and before
        // their properties dialog: it ends done only with the books whole
        // (a recalculation of them that stops fails it from its own step).
        WaitToolAccess task(testoProgresso(actNuovoAnno), 1);
        nuova = conta->CreaNuovoAnno(param);
        task.Riuscito(nuova != nullptr);
    }
    ZelCartella *created = nuova ? nuova->GetZelCartella() : nullptr;
    if (!created)
        return nullptr;
    // Its first save proposes this document's folder, also from the
    // properties dialog that opens on it.
    created->PathCartella_SetDefault(document->PathCartella());
    MostraFinestra(created, nuova);
    // The window holds its own reference; the creation's goes last.
    ToolMgr::cartMgr->RilasciaZelCartella(created, true);
    // The creation's reference has just been given back, so the caller receives none with this
    // pointer and must not release it.
    return created;
}

// Finds and opens the file, then leaves the checks and the update to AggiornaSaldiApertura_Da.
// With the release kept here, that method can return at any check without cleaning up.
void DoppiaBaseWindow::AggiornaSaldiApertura()
{
    ContDoppia *conta = GetContDoppia();
    ZelCartella *document = GetZelCartella();
    if (!conta || !document || !ToolMgr::cartMgr)
        return;
    contaPerComando(true);
    QString name = conta->GetDatiBaseConta().NomeFileAnnoPrecedente;
    const QString filter = AppCommonFileTypes(AppCommonFileTypes::ZelmarFileOpen)
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    if (!ChiediFile(tr("File from previous year"), name, filter, document->PathCartella()))
        return;
    // A name kept relative is completed with this document's folder: prev in /books becomes
    // /books/prev. If nothing exists there, PathCartella_Cambia supplies another path, and the
    // reading decides whether it serves.
    QString path = TipoFile::AggiungiPath(name, document->PathCartella());
    if (!QFileInfo::exists(path))
        path = document->PathCartella_Cambia(path);

    MsgMgr *msg = ToolMgr::GetMsgMgr();
    // The display is switched on before the file is read, so that it covers messages from the
    // reading as well as from the checks that follow.
    if (msg) {
        msg->ClearList(document, false);
        msg->SetMsgDisplay(true);
    }
    ZelCartella *previous = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
    if (!previous)
        return;
    AggiornaSaldiApertura_Da(previous, conta, document);
    // Whatever happened above, the previous year's document is given back.
    ToolMgr::cartMgr->RilasciaZelCartella(previous, true);
}

// All checks come before the dialog and before any change, so a refused file or a cancelled dialog
// leaves this document's records as they were. previous is only borrowed.
void DoppiaBaseWindow::AggiornaSaldiApertura_Da(ZelCartella *previous, ContDoppia *conta, ZelCartella *document)
{
    MsgMgr *msg = ToolMgr::GetMsgMgr();
    // The cast selects the overload that takes a document; the message belongs to none.
    const auto avvisa = [msg](const TextDef &text) {
        if (msg)
            msg->Aggiungi(text, static_cast<ZelCartella *>(nullptr));
    };
    // Compared by pointer: this catches the current file being chosen when the manager hands back
    // the document already open.
    if (previous == document) {
        avvisa(ContaMsg(ContaMsg::RIPRENDIPREC_UGUALECORRENTE));
        return;
    }
    auto *before = ContDoppia::GetContDoppia(previous->GetZelAction());
    if (!before) {
        avvisa(DoppiaMsg(DoppiaMsg::NON_DOPPIA));
        return;
    }
    // The two years must agree in both directions: plain books refuse a multi-currency year, and
    // the reverse.
    if (before->GetDatiBaseConta().MultiDivisa != conta->GetDatiBaseConta().MultiDivisa) {
        avvisa(DoppiaMsg(DoppiaMsg::RIPRENDISALDICONMULTI));
        return;
    }
    // The result comes from the previous year's books, while the choices below are read from and
    // kept in the current document.
    CStringW amount = before->UtileDaBilancio();
    amount.ImportoInvertiSegno();
    CD_RiportaSaldi_Parametri loaded;
    loaded.SysKey_GetValue(document, kSezione, kRiprendi);
    CD_RiportaSaldi_Parametri param = loaded;
    if (!EseguiRiportaSaldi(param, amount, conta))
        return;
    if (param != loaded)
        document->SetModified(true);
    param.totaleDaAssegnare = amount;
    param.SysKey_SetValue(document, kSezione, kRiprendi);
    // Relative when the file lies in this document's folder, so that the
    // two years can move together.
    conta->GetDatiBaseConta().NomeFileAnnoPrecedente = document->PathCartella_Rimuovi(previous->GetNomeFile());
    // Comes last, when param holds both the choices and the amount. It works on the previous
    // books, which the caller releases only after this returns.
    conta->AggiornaSaldiApertura(before, param);
}

void DoppiaBaseWindow::CreaMovimentiDifferenzeCambio()
{
    ContDoppia *conta = GetContDoppia();
    if (!conta || !GetZelCartella())
        return;
    contaPerComando(true);
    const DatiBaseConta &dati = conta->GetDatiBaseConta();
    // Books with a single currency and books without differences get the same message, and nothing
    // is created.
    if (!dati.MultiDivisa || !conta->Verifica_CiSonoDifferenzeCambio()) {
        Informa(DoppiaMsg(DoppiaMsg::CAMBI_NESSUNADIFFERENZA));
        return;
    }
    if (conta->Verifica_CiSonoSbilanci() && !ChiediConferma(DoppiaMsg(DoppiaMsg::CAMBI_CISONOSBILANCI)))
        return;
    if ((dati.ContoUtiliDiCambio.isEmpty() || dati.ContoPerditeDiCambio.isEmpty())
        && !ChiediConferma(DoppiaMsg(DoppiaMsg::CAMBI_MANCANOCONTIUTILI)))
        return;
    ZDTabDati *accounts = conta->GetTabConti();
    // Accounts left empty were accepted by the question above and are skipped, as are those not
    // found in the chart. The first one not kept in the base currency ends the command, with a
    // message pointing at its currency cell.
    for (const QString &id : {dati.ContoUtiliDiCambio, dati.ContoPerditeDiCambio}) {
        qint64 row = -1;
        if (id.isEmpty() || !accounts || !conta->TrovaContoTabConti1(id, row) || row < 0)
            continue;
        QString currency;
        accounts->CampoDatiGet(row, kAnnoNcdDivisa, currency);
        if (currency != dati.DivisaBase) {
            if (MsgMgr *msg = ToolMgr::GetMsgMgr())
                msg->Aggiungi(DoppiaMsg(DoppiaMsg::CTDIFFCNONDIVBASE), accounts, row, kAnnoNcdDivisa);
            return;
        }
    }
    // Proposes today, or the end of the period if that is earlier: a period that ended two months
    // ago gives its end, one ending in two months gives today. The dates are compared as text, so
    // their format must sort in order of time.
    QString date = CDate::DataOggi();
    if (!dati.DataFine.isEmpty() && QString(dati.DataFine) < date)
        date = dati.DataFine;
    if (!ChiediData(DoppiaMsg(DoppiaMsg::CAMBI_INSERIREDATA).translate(), date))
        return;
    ZDTabDati *mov = conta->GetTabMov();
    // Counted before the transactions are created: rows start at 0, so with 120 rows present the
    // first one appended has index 120, where the cursor then goes.
    const qint64 first = mov ? mov->count() : 0;
    conta->CreaRegistrazioni_DiffCambio(CStringW(date));
    ShowZelDataUnit(kAnnoTabMov, int(first), kAnnoNcdData);
}

// Adds to the caller's list without clearing it, and the order of adding is the order given below.
void DoppiaBaseWindow::ConvertiFile_Tipi(ListaContCampo &list) const
{
    // Income and expense (plain, VAT), then double-entry (plain, VAT,
    // multi-currency, multi-currency with VAT).
    for (qint32 subType : {100, 110})
        GruppiApplicazioni::AddToListaCC(list, CartellaAppDes(110, subType, 100));
    for (qint32 subType : {100, 110, 120, 130})
        GruppiApplicazioni::AddToListaCC(list, CartellaAppDes(100, subType, 100));
}

ZelCartella *DoppiaBaseWindow::ConvertiFile()
{
    ContDoppia *conta = GetContDoppia();
    ZelCartella *document = GetZelCartella();
    if (!conta || !document)
        return ZelDataWindow::ConvertiFile();
    contaPerComando(true);
    // Must be read before converting, to tell an imbalance the books already had from one that
    // appears in the new file.
    const bool unbalancedBefore = conta->Verifica_CiSonoSbilanci_Apertura();
    const CartellaAppDes own = document->GetAppDes();
    ListaContCampo types;
    ConvertiFile_Tipi(types);
    DlgInputBoxLista dialog(AppMsg(AppMsg::CONVERTINUOVA).translate(),
                            GruppiApplicazioni::GetAppDescrizione(own, document->LangCurrent()),
                            QStringLiteral("DlgConvertiFile"), this);
    // Only a type from the list can be chosen, starting from the document's own; its key is turned
    // back into a type for the conversion.
    dialog.SetConTestoInput(false);
    dialog.SetListaValori(types);
    dialog.SetChiaveScelta(own.GetSelectionValue());
    dialog.SetTestoScelto(own.GetSelectionValue());
    dialog.resize(420, 320);
    if (dialog.exec() != QDialog::Accepted || dialog.ChiaveScelta().isEmpty()) {
        // Null is also the answer to a failed conversion, so a choice given up is reported to the
        // running task as a cancellation.
        WaitTool::AnnullaInCorso();
        return nullptr;
    }
    const QString key = dialog.ChiaveScelta();
    ZelCartella *created = conta->ConvertiInNuova(CartellaAppDes(key));
    if (!created)
        return nullptr;
    auto *nuova = ContDoppia::GetContDoppia(created->GetZelAction());
    // Warns only if the opening balances were in balance before, the rounding differs and the new
    // ones are not. A new file without a double-entry accounting gives null and skips the check.
    if (!unbalancedBefore && nuova && created->GetArrotonda() != document->GetArrotonda()
        && nuova->Verifica_CiSonoSbilanci_Apertura())
        Informa(DoppiaMsg(DoppiaMsg::APERTURA_WRNDIFFCAMBI_ARROT));
    created->PathCartella_SetDefault(document->PathCartella());
    // Unlike CreaNuovoAnno, this returns the new document without showing it or giving back its
    // reference.
    return created;
}

// Posting of a signed amount on an account row, the user columns whose
// totals follow the accounts, and the messages of the checks every
// transaction row shares, with the lines of the information pane that
// every accounting builds the same way.
#include "zelapp/accounting/contbase.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/common/zelkeysequence.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/appextention.h"
#include "base/document/strucalcolalivelli.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "base/messages/infomessages.h"
#include "base/messages/msgmgr.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tiporiga.h"
#include "zelapp/rows/tipocontibase.h"
#include "zelapp/rows/tipomovbase.h"
#include "zelapp/rows/tiporigacodiva.h"

#include <map>
#include <memory>

namespace {

// Columns of an account row. In a transaction row the same numbers mean something else: 1025 there
// takes the description of the third cost center, as RiprendiDesIvaCCInMov shows.
enum {
    NCDP_SALDO = 1025,
    NCDP_DARE = 1026,
    NCDP_AVERE = 1027,
    NCDP_INIZIOPERIODO = 1030,
    NCDP_DAREPERIODO = 1031,
    NCDP_AVEREPERIODO = 1032
};

} // namespace

// Lets the sign choose the side: -50 is posted as 50 on the credit side, while 50 and zero go to
// the debit side. The amount columns thus receive a value without its minus.
bool ContBase::RegistraMovPositivoNegativo(const CStringW &amount, qint32 tableId, qint64 row, bool add,
                                           qint32 kind)
{
    if (amount.ImportoGetSign() < 0) {
        CStringW positive = amount;
        positive.ImportoSetSegnoPositivo();
        return RegistraMovNegativo(positive, tableId, row, add, kind);
    }
    return RegistraMovPositivo(amount, tableId, row, add, kind);
}

// Posts one amount on the debit (credit == false) or the credit side of a
// row: the movement column of its side and the balance, which a credit
// lowers; the opening of the period, which a credit lowers too; or the
// period column of its side.
bool ContBase::registraMovLato(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind,
                               bool credit)
{
    // A missing table is the one case reported as false; a posting with nothing to do, just below,
    // counts as done.
    ZDTabDati *table = GetTabConto(tableId);
    if (!table)
        return false;
    // A row of -1 stands for an account that was not found, so callers may post without checking
    // first.
    if (amount.isEmpty() || kind == REGISTRA_NESSUNO || row < 0 || row >= table->count())
        return true;
    // Without an open document the rounding of the base currency stands in, so that amounts are
    // still rounded.
    const CArrotonda rounding = m_cartella ? m_cartella->GetArrotonda() : m_datiBaseConta.ArrotondaDivisaBase;
    const qint32 mode = add ? TIPOSCRIVI_AGGIUNGI : TIPOSCRIVI_SOTTRAI;
    const qint32 opposite = add ? TIPOSCRIVI_SOTTRAI : TIPOSCRIVI_AGGIUNGI;
    // The balance is debit minus credit, so a credit moves it the other way. Posting 100 in credit
    // adds 100 to column 1027 and takes 100 from 1025; the same call with add false does the
    // reverse and cancels it exactly.
    const qint32 balanceMode = credit ? opposite : mode;
    CStringW value = amount;
    switch (kind) {
    case REGISTRA_MOVIMENTO:
        table->CampoDatiSetNumber(row, credit ? NCDP_AVERE : NCDP_DARE, value, rounding, mode);
        // Loaded afresh, so that the balance gets the amount posted whatever the first write has
        // left in value.
        value = amount;
        table->CampoDatiSetNumber(row, NCDP_SALDO, value, rounding, balanceMode);
        break;
    case REGISTRA_INIZIOPERIODO:
        // The opening has one column for both sides, so it follows the balance: a credit opening
        // of 100 is written as -100.
        table->CampoDatiSetNumber(row, NCDP_INIZIOPERIODO, value, rounding, balanceMode);
        break;
    case REGISTRA_PERIODO:
        table->CampoDatiSetNumber(row, credit ? NCDP_AVEREPERIODO : NCDP_DAREPERIODO, value, rounding, mode);
        break;
    // An unknown kind writes nothing and still returns true.
    default:
        break;
    }
    return true;
}

bool ContBase::RegistraMovPositivo(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind)
{
    return registraMovLato(amount, tableId, row, add, kind, false);
}

bool ContBase::RegistraMovNegativo(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind)
{
    return registraMovLato(amount, tableId, row, add, kind, true);
}

// Copies the description of an account into column ncd of the transaction row and tells whether
// the text changed. With no valid account the description stays null, which clears a text left by
// an earlier account.
bool ContBase::RiprendiDesContoInMov(qint64 rowConto, qint32 tableId, TipoRiga &rowMov, qint32 ncd) const
{
    // The description is compared in place: a recalculation refreshes it on
    // every transaction row, and it rarely changes.
    QStringView des;
    if ((tableId == TAB_CONTI || tableId == TAB_CATEGORIE) && rowConto >= 0) {
        const ZDTabDati *table = GetTabConto(tableId);
        // The view points into the text of the account row and does not own it, so that row must
        // not change before the comparison below.
        if (table && rowConto < table->count())
            des = table->GetRigaList()->at(rowConto).Valori().FindText(1012).value_or(QStringView());
    }
    return rowMov.CampoDatiSetIfDifferent(ncd, des);
}

// Refreshes four descriptions, those of the VAT account and of the three cost centers. The results
// are joined with |= and not with ||, which would skip the remaining columns once one had changed.
bool ContBase::RiprendiDesIvaCCInMov(const TipoMovBase &r, TipoRiga &rowMov) const
{
    // A VAT account table of 0 means that none was set, and the accounts table is taken.
    bool changed = RiprendiDesContoInMov(r.contoIvaRiga, r.contoIvaTabella ? r.contoIvaTabella : qint32(TAB_CONTI),
                                         rowMov, 1120);
    changed |= RiprendiDesContoInMov(r.cc[0].riga, r.cc[0].tabella, rowMov, 1028);
    changed |= RiprendiDesContoInMov(r.cc[1].riga, r.cc[1].tabella, rowMov, 1029);
    changed |= RiprendiDesContoInMov(r.cc[2].riga, r.cc[2].tabella, rowMov, 1025);
    return changed;
}

bool ContBase::TipoMovBase_VisualizzaErrori(ZDTabDati *table, const TipoMovBase &record)
{
    return TipoMov_VisualizzaErrori(table, record);
}

// Registers the system columns of an account table that are added up into groups. It just fills
// the list; the adding takes place in RicalcolaTotaliTabConti.
void ContBase::GetCampiTotaleConti(StruCalcolaLivelli &livelli) const
{
    const CArrotonda rounding = m_cartella ? m_cartella->GetArrotonda() : m_datiBaseConta.ArrotondaDivisaBase;
    static const qint32 campi[] = {1024, NCDP_DARE, NCDP_AVERE, NCDP_SALDO, 1035, 1036, 1037, 1038,
                                   NCDP_INIZIOPERIODO, NCDP_DAREPERIODO, NCDP_AVEREPERIODO, 1033, 1034};
    for (qint32 ncd : campi)
        livelli.AddCampoTotale(ncd, rounding);
}

// Completes the list of columns, totals the table and then tells the views. The caller fills
// livelli beforehand, for instance with GetCampiTotaleConti; extra can add the columns of another
// list, and the user's amount columns are added here.
void ContBase::RicalcolaTotaliTabConti(ZDTabDati *table, StruCalcolaLivelli &livelli,
                                       const StruCalcolaLivelli *extra)
{
    if (!table)
        return;
    const CArrotonda rounding = m_cartella ? m_cartella->GetArrotonda() : m_datiBaseConta.ArrotondaDivisaBase;
    // The totals follow the group id in 1010 and the group a row is summed in, held in 1014.
    livelli.ncdGruppo = 1010;
    livelli.ncdGr = 1014;
    if (extra) {
        for (qint32 ncd : extra->GetListaCampiTotale())
            livelli.AddCampoTotale(ncd, rounding);
    }
    // Every column has to be in the list before RicalcolaTotali runs; one added later would not be
    // totalled in this pass.
    for (qint32 ncd : ColonneUtenteDaTotalizzare(qint32(table->GetTipoDataUnit())))
        livelli.AddCampoTotale(ncd, rounding);
    livelli.RicalcolaTotali(table);
    // The comparisons start from the balance, so they must wait until the totals above have
    // brought the group rows up to date.
    AppExtention::AggiornaConfrontoImporti(table, NCDP_SALDO, 1035, 1036, rounding);
    AppExtention::AggiornaConfrontoImporti(table, NCDP_SALDO, 1037, 1038, rounding);
    table->SetModified(true, false);
    for (qint32 ncd : livelli.GetListaCampiTotale())
        table->NotifyViewColumnDataChanged(ncd);
    // Columns 1036 and 1038 belong to the comparisons and are announced here even when the caller
    // has not put them among the totals.
    table->NotifyViewColumnDataChanged(1036);
    table->NotifyViewColumnDataChanged(1038);
    if (table->count() > 0)
        table->NotifyViewHeaderDataChanged(Qt::Vertical, 0, table->count());
}

// Decodes every row again and brings its error mark up to date. The marks are refreshed even with
// messaggi false, which leaves out just the messages.
void ContBase::RicontrollaTabConti(ZDTabDati *table, bool messaggi)
{
    // One record serves all rows and is freed on return, so each decoding has to overwrite what
    // the previous row left in it.
    const std::unique_ptr<TipoContiBase> r(CreaTipoConti());
    if (!table || !r)
        return;
    const RigaList *rows = table->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        // The decoding takes the row by reference but only reads it.
        TipoContiBase_RiempiTipoConti(table, long(i), const_cast<TipoRiga &>(rows->at(i)), r.get());
        if (messaggi)
            TipoContiBase_VisualizzaErrori(table, *r);
        // A mark that is already right is not written again, which spares the views a repaint for
        // every row.
        if (r->stato != table->GetTipoErroreRiga(i)) {
            table->SetTipoErroreRiga(i, r->stato);
            table->NotifyViewHeaderDataChanged(Qt::Vertical, i);
        }
    }
}

// Closes the handling of a changed transaction row: messages, error mark, refreshed texts, then
// one write to the table. The row is the caller's working copy, so what is changed in it reaches
// the table here and only if something differs. The refresh request has no effect unless after is
// set too.
void ContBase::ChangeNotifyMovDopo(ZDTabDati *table, qint64 nrRiga, TipoRiga &row, const TipoMovBase &record,
                                   bool after, bool refresh, bool changed)
{
    bool erroreCambiato = false;
    if (after) {
        TipoMovBase_VisualizzaErrori(table, record);
        // The mark is set in the copy, before RigaSet, so it goes into the table together with the
        // values.
        if (record.livelloErrore != row.tipoErrore) {
            row.SetTipoErroreRiga(record.livelloErrore);
            changed = erroreCambiato = true;
        }
        if (refresh)
            changed |= ChangeNotifyMov_Riprendi(row, record);
    }
    if (!changed)
        return;
    // Stored first and announced afterwards, because a view may read the row again as soon as it
    // is told.
    table->GetRigaList()->RigaSet(nrRiga, row);
    ChangeNotifyMov_Modificata(table);
    table->NotifyViewRowsDataChanged(nrRiga, 1);
    // The row header is repainted just when the error mark has changed.
    if (erroreCambiato)
        table->NotifyViewHeaderDataChanged(Qt::Vertical, nrRiga);
}

void ContBase::ChangeNotifyMov_Modificata(ZDTabDati *table)
{
    table->SetModified(true, false);
}

// Recalculates row by row from the top. False means that the user stopped the wait dialog or that
// a row failed; the rows before it are already recalculated and stay so. A missing table counts as
// finished.
bool ContBase::RicalcolaTutto_Righe(qint32 tableId, ZDTabDati *table)
{
    if (!table)
        return true;
    WaitTool *wait = ToolMgr::GetWaitTool();
    for (qint64 i = 0; i < table->count(); ++i) {
        if (wait && !wait->Step())
            return false;
        // Column -1 asks for the whole row and not for one edited cell.
        if (!ChangeNotifyRigaAfter(tableId, i, -1))
            return false;
    }
    return true;
}

// A user column is totalled when its number starts at NcdUtenteFirst or above and its type is an
// amount; user columns with text, dates or plain numbers stay out.
bool ContBase::ColonnaUtenteDaTotalizzare(qint32 tableId, qint32 ncd) const
{
    if (ncd < TipoRiga::NcdUtenteFirst || !m_cartella)
        return false;
    const ZDTabDati *table = m_cartella->GetTabDati(quint32(tableId));
    TipoDefCampo def;
    return table && table->NcdGetDefCampo(ncd, def) && def.tipoValore == TVC_Importo;
}

// Gives the numbers in the order of the table's columns. Without a document or table the list is
// empty, and RicalcolaTotaliTabConti then adds nothing.
QList<qint32> ContBase::ColonneUtenteDaTotalizzare(qint32 tableId) const
{
    QList<qint32> out;
    const ZDTabDati *table = m_cartella ? m_cartella->GetTabDati(quint32(tableId)) : nullptr;
    if (!table)
        return out;
    const ColonnaList &columns = table->GetColonnaList();
    for (int i = 0; i < columns.count(); ++i) {
        const qint32 ncd = columns.at(i).nrCampoDati;
        if (ColonnaUtenteDaTotalizzare(tableId, ncd))
            out << ncd;
    }
    return out;
}

// Fixes the table and the row once, so that the checks pass just the text, its detail and the
// column. The message manager is taken at this moment and is not owned.
ContBase::MessaggiRiga::MessaggiRiga(ZDTabDati *table, qint64 row)
    : m_msg(ToolMgr::msgMgr), m_table(table), m_row(row)
{
}

// Has to run before the first message of a check, since it drops what the list holds for this row.
void ContBase::MessaggiRiga::azzera(ZelCartella *cartella) const
{
    if (attivo())
        m_msg->ClearList(cartella, m_table, m_row);
}

// Errors and warnings both pass through here, so the test for an active message list is made in
// one place and the checks need not repeat it.
void ContBase::MessaggiRiga::aggiungi(bool errore, const TextDef &text, const QString &extra, qint32 column) const
{
    if (attivo())
        m_msg->AggiungiVerifica(errore ? TipoMessaggio::Errore : TipoMessaggio::Avviso, text, extra, m_table, m_row,
                                column);
}

void ContBase::MessaggiRiga::errore(ContaMsg::TextId id, const QString &extra, qint32 column) const
{
    aggiungi(true, ContaMsg(id), extra, column);
}

void ContBase::MessaggiRiga::avviso(ContaMsg::TextId id, const QString &extra, qint32 column) const
{
    aggiungi(false, ContaMsg(id), extra, column);
}

// Turns the flags found while decoding a transaction into messages, each tied to the column to
// correct. It checks nothing itself, so the record must be filled first. The result is true even
// with errors or with no message list.
bool ContBase::TipoMov_VisualizzaErrori(ZDTabDati *table, const TipoMovBase &r)
{
    const MessaggiRiga messaggi(table, r.riga);
    if (!messaggi.attivo())
        return true;
    // Without this a row checked twice would show its old messages beside the new ones.
    messaggi.azzera(m_cartella);
    // The date in display form is only needed by the period messages.
    auto dataVisualizzata = [&r]() {
        CStringW date = r.data;
        date.ConvSNumToIntDate_YearThousand();
        return date.toString();
    };
    if (r.senzaData)
        messaggi.errore(ContaMsg::errNessunaDataRegistrazione, QString(), 1010);
    if (r.inPeriodoBloccato)
        messaggi.errore(ContaMsg::errDataInferioreDataBloccoConta, QString(), 1010);
    if (r.codIvaNonTrovato)
        messaggi.errore(ContaMsg::errCodiceIvaNonTrovato, r.codIvaScritto, 1111);
    if (r.percCCNonUsata)
        messaggi.avviso(ContaMsg::wrnPercCCNonUsata, QString(), 1113);
    if (r.datiIvaDiversi)
        messaggi.errore(ContaMsg::errDatiIvaDiversiDaRigaCodice, r.codIvaScritto, 1111);
    // The errors of the VAT account lead to column 1111, the VAT code, as do the other VAT errors
    // here.
    if (r.contoIvaNonTrovato)
        messaggi.errore(ContaMsg::errContoIvaNonTrovato, r.contoIva, 1111);
    if (r.contoIvaNonInDivisaBase)
        messaggi.errore(ContaMsg::errContoIvaNonInDivisaBase, r.contoIva, 1111);
    if (r.ivaMaggioreImporto)
        messaggi.errore(ContaMsg::errIvaMaggioreImportoReg, QString(), 1111);
    if (r.contoIvaSegmentoMancante)
        messaggi.errore(ContaMsg::errRipartizioneContoIvaNonTrovata, r.segmentiMancanti.join(QLatin1Char(' ')), 1111);
    static const ContaMsg::TextId nonInDivisa[3] = {ContaMsg::errCC1NonInDivisaReg, ContaMsg::errCC2NonInDivisaReg,
                                                    ContaMsg::errCC3NonInDivisaReg};
    static const ContaMsg::TextId nonTrovato[3] = {ContaMsg::errCC1NonTrovato, ContaMsg::errCC2NonTrovato,
                                                   ContaMsg::errCC3NonTrovato};
    // The two lists and r.cc share the index, and the column follows from it: i = 2 gives the
    // third cost center and column 1022. The order of the entries must therefore not change.
    for (int i = 0; i < 3; ++i) {
        if (r.cc[i].nonInDivisaReg)
            messaggi.errore(nonInDivisa[i], r.cc[i].scritto, 1020 + i);
        if (r.cc[i].nonTrovato)
            messaggi.errore(nonTrovato[i], r.cc[i].scritto, 1020 + i);
    }
    if (r.ivaRecuperabileDubbia)
        messaggi.avviso(ContaMsg::wrnPossibileErrRegIvaRecuperabile, QString(), 1115);
    if (r.ivaDovutaDubbia)
        messaggi.avviso(ContaMsg::wrnPossibileErrRegIvaDovuta, QString(), 1115);
    // Column 0 is passed where the warning concerns the row as a whole and not one cell.
    if (r.contoIvaUsatoNellaReg)
        messaggi.avviso(ContaMsg::wrnContoIvaUsatoAncheNellaReg, QString(), 0);
    if (r.percCCData)
        messaggi.avviso(ContaMsg::wrnPercCCFunzioneDefunta, QString(), 1113);
    if (r.ccSegnoMenoNonUsato)
        messaggi.avviso(ContaMsg::wrnCCSegnoMenoNonUsato, QString(), 0);
    if (r.primaDataInizio)
        messaggi.errore(ContaMsg::errDataInferioreDataInizioConta, dataVisualizzata(), 1010);
    if (r.dopoDataFine)
        messaggi.errore(ContaMsg::errDataSuperioreDataFineConta, dataVisualizzata(), 1010);
    return true;
}

// Shows the same record in the information pane, with the value that caused each problem. A new
// flag has to be added both here and in TipoMov_VisualizzaErrori to appear in the pane and in the
// message list.
void ContBase::RecuperaInfoMov_Errori(InfoMessages &info, const TipoMovBase &r)
{
    CStringW date = r.data;
    date.ConvSNumToIntDate_YearThousand();
    const QString data = date.toString();
    auto errore = [&](ContaMsg::TextId id, const QString &value) { info.AddValueError(value, ContaMsg(id)); };
    auto avviso = [&](ContaMsg::TextId id, const QString &value) { info.AddValueWarning(value, ContaMsg(id)); };
    // With no date there is no value to show, hence AddError in place of the helper.
    if (r.senzaData)
        info.AddError(ContaMsg(ContaMsg::errNessunaDataRegistrazione), QString());
    if (r.inPeriodoBloccato)
        errore(ContaMsg::errDataInferioreDataBloccoConta, data);
    if (r.codIvaNonTrovato)
        errore(ContaMsg::errCodiceIvaNonTrovato, r.codIvaScritto);
    if (r.datiIvaDiversi)
        errore(ContaMsg::errDatiIvaDiversiDaRigaCodice, r.codIvaScritto);
    if (r.contoIvaNonTrovato)
        errore(ContaMsg::errContoIvaNonTrovato, r.contoIva);
    if (r.contoIvaNonInDivisaBase)
        errore(ContaMsg::errContoIvaNonInDivisaBase, r.contoIva);
    if (r.ivaMaggioreImporto)
        errore(ContaMsg::errIvaMaggioreImportoReg, r.contoIva);
    if (r.contoIvaSegmentoMancante)
        errore(ContaMsg::errRipartizioneContoIvaNonTrovata, r.segmentiMancanti.join(QLatin1Char(' ')));
    // This group of errors, about a cost center not in base currency on a row with VAT, is given
    // in the pane and not by TipoMov_VisualizzaErrori.
    static const ContaMsg::TextId conIva[3] = {ContaMsg::errCC1RegConIvaNonScomponibile,
                                               ContaMsg::errCC2RegConIvaNonScomponibile,
                                               ContaMsg::errCC3RegConIvaNonScomponibile};
    static const ContaMsg::TextId nonInDivisa[3] = {ContaMsg::errCC1NonInDivisaReg, ContaMsg::errCC2NonInDivisaReg,
                                                    ContaMsg::errCC3NonInDivisaReg};
    static const ContaMsg::TextId nonTrovato[3] = {ContaMsg::errCC1NonTrovato, ContaMsg::errCC2NonTrovato,
                                                   ContaMsg::errCC3NonTrovato};
    for (int i = 0; i < 3; ++i) {
        if (r.cc[i].nonInDivisaBaseConIva)
            errore(conIva[i], r.cc[i].scritto);
        if (r.cc[i].nonInDivisaReg)
            errore(nonInDivisa[i], r.cc[i].scritto);
        if (r.cc[i].nonTrovato)
            errore(nonTrovato[i], r.cc[i].scritto);
    }
    if (r.ivaRecuperabileDubbia)
        info.AddWarning(ContaMsg(ContaMsg::wrnPossibileErrRegIvaRecuperabile), QString());
    if (r.ivaDovutaDubbia)
        info.AddWarning(ContaMsg(ContaMsg::wrnPossibileErrRegIvaDovuta), QString());
    if (r.contoIvaUsatoNellaReg)
        avviso(ContaMsg::wrnContoIvaUsatoAncheNellaReg, r.contoIva);
    if (r.percCCNonUsata)
        avviso(ContaMsg::wrnPercCCNonUsata, QString());
    if (r.percCCData)
        avviso(ContaMsg::wrnPercCCFunzioneDefunta, QString());
    if (r.ccSegnoMenoNonUsato)
        avviso(ContaMsg::wrnCCSegnoMenoNonUsato, QString());
    // Warnings here, though the message list posts them as errors.
    if (r.primaDataInizio)
        avviso(ContaMsg::errDataInferioreDataInizioConta, data);
    if (r.dopoDataFine)
        avviso(ContaMsg::errDataSuperioreDataFineConta, data);
}

// Lists the segments used by the accounts of a row, each once, with their descriptions. An account
// with the parts 1000, A and B gives the keys "1.A" and "2.B", looked up as ":A" and "::B".
void ContBase::RecuperaInfoMov_Segmenti(InfoMessages &info, const QStringList &accounts)
{
    const TipoCampoConParti parti = GetCampoConParti();
    // Key "level.part" to segment id; equal keys collapse, ordered as text.
    std::map<QString, QString> segments;
    for (const QString &account : accounts) {
        const int n = parti.GetPartCount(account);
        // Part 0 is the account itself, so the segments start from 1, which is also their level
        // and the number of colons in the id.
        for (int i = 1; i < n; ++i) {
            const QString part = parti.GetPartByIndex(account, i);
            // A level left empty has nothing to look up, but it still counts: with the parts 1000,
            // empty and B, the last one stays at level 2.
            if (part.isEmpty())
                continue;
            segments.emplace(QString::number(i) + QLatin1Char('.') + part, QString(i, QLatin1Char(':')) + part);
        }
    }
    for (const auto &entry : segments) {
        qint32 tableId = 0;
        qint64 row = -1;
        // A segment that is not in the table is left out here; for the VAT account
        // RecuperaInfoMov_Errori reports the missing ones.
        if (!TrovaContoTabContoID(entry.second, tableId, row))
            continue;
        QString description;
        CampoDatiGetTabConto(tableId, row, 1012, description);
        info.AddValueInfo(entry.first, description);
    }
}

// Passes each cost center found to the conto callback, with its amount in base currency and in its
// own, then adds the VAT code and the segments. The callback lets each accounting type write the
// account lines in its own way.
void ContBase::RecuperaInfoMov_CCIvaSegmenti(
    InfoMessages &info, const TipoMovBase &r, const QStringList &accounts,
    const std::function<void(const QString &id, qint32 table, const CStringW &amount,
                             const CStringW &amountCurrency)> &conto)
{
    CStringW importo;
    CStringW valuta;
    for (int i = 0; i < 3; ++i) {
        // A cost center that is empty or was not found has no row, and so no line and no amount.
        if (r.cc[i].riga < 0)
            continue;
        if (i == 0)
            r.GetImportoRegistraCC1(importo, valuta);
        else if (i == 1)
            r.GetImportoRegistraCC2(importo, valuta);
        else
            r.GetImportoRegistraCC3(importo, valuta);
        conto(r.cc[i].id, r.cc[i].tabella, importo, valuta);
    }
    // All three conditions matter: the accounting may have no VAT, the table may be absent, and a
    // code that was not found has a row of -1.
    if (m_datiBaseConta.ConIva && m_tabIvaCod && r.codIvaRiga >= 0) {
        QString description;
        m_tabIvaCod->CampoDatiGet(r.codIvaRiga, 1012, description);
        info.AddValueInfo(r.codIva, description);
    }
    RecuperaInfoMov_Segmenti(info, accounts);
}

// Explains in one sentence where a row is summed. The account comes first, so a row with both an
// account and a group is explained as an account; a row with neither adds nothing. The order of
// the arguments must match the placeholders of the text.
void ContBase::RecuperaInfoConti_SpiegaGr(InfoMessages &info, const TipoContiBase &r)
{
    if (!m_cartella)
        return;
    if (!r.conto.isEmpty()) {
        ContaText sentence(ContaText::TXT_CONTISPIEGACONTO);
        sentence.addArg(r.conto);
        sentence.addArg(r.gr);
        info.AddInfo(m_cartella->GetResString(sentence));
    } else if (!r.gruppo.isEmpty()) {
        ContaText sentence(ContaText::TXT_CONTISPIEGAGRUPPO);
        sentence.addArg(r.gruppo);
        sentence.addArg(r.gr);
        info.AddInfo(m_cartella->GetResString(sentence));
    }
}

// Does for a row of VAT codes what TipoMov_VisualizzaErrori does for a transaction: it clears the
// old messages of the row and posts one for each flag in the record.
bool ContBase::TipoIva_VisualizzaErrori(const TipoRigaCodIva &r)
{
    const MessaggiRiga messaggi(m_tabIvaCod, r.riga);
    if (!messaggi.attivo())
        return true;
    messaggi.azzera(m_cartella);
    if (r.codiceDoppio)
        messaggi.errore(ContaMsg::CODIVADOPPIO, r.codice, 1011);
    if (r.contoNonTrovato)
        messaggi.errore(ContaMsg::errContoIvaNonTrovato, r.contoId, 1017);
    if (r.contoNonInDivisaBase)
        messaggi.errore(ContaMsg::errContoIvaNonInDivisaBase, r.contoId, 1017);
    if (r.gruppoECodice)
        messaggi.errore(ContaMsg::errCodIvaENomeGruppo, r.codice, 1011);
    if (r.grNonTrovato)
        messaggi.errore(ContaMsg::errGruppoNonTrovato, r.gr, 1013);
    // The text shows the gr, but the message leads to the group column 1010, the other half of the
    // clash.
    if (r.grUgualeGruppo)
        messaggi.errore(ContaMsg::errGruppoEGrUguale, r.gr, 1010);
    if (r.gruppoDoppio)
        messaggi.errore(ContaMsg::errGruppoDoppio, r.gruppo, 1010);
    return true;
}

// Decodes a copy of the row anew, so the pane shows its present state and not the messages posted
// earlier. The errors come first, then the help for column 1018, then the descriptions of the
// account and the group.
void ContBase::RecuperaInfoIvaCod(InfoMessages &info, qint64 row, qint32 column)
{
    if (!m_tabIvaCod)
        return;
    TipoRiga riga;
    if (row < 0 || !m_tabIvaCod->GetRigaList()->RigaGet(row, riga))
        return;
    TipoRigaCodIva r;
    TipoIva_RiempiTipoIva(long(row), riga, r);
    // ChangeNotifyTabIva raises this flag; while it is set, the pane asks for a full recheck and
    // names the shortcut for it.
    if (m_datiBaseConta.DeveRicalcolareTutto) {
        ContaMsg recheck(ContaMsg::DEVERICALCOLARETUTTO);
        recheck.addArg(zelKeySequence::get(zelKeySequence::keyRecheckAll).toString(QKeySequence::PortableText));
        info.AddError(recheck, QString());
    }
    auto errore = [&](ContaMsg::TextId id, const QString &value) { info.AddValueError(value, ContaMsg(id)); };
    if (r.codiceDoppio)
        errore(ContaMsg::CODIVADOPPIO, r.codice);
    if (r.contoNonTrovato)
        errore(ContaMsg::errContoIvaNonTrovato, r.contoId);
    if (r.gruppoECodice)
        errore(ContaMsg::errCodIvaENomeGruppo, r.codice);
    if (r.grNonTrovato)
        errore(ContaMsg::errGruppoNonTrovato, r.gr);
    if (r.grUgualeGruppo)
        errore(ContaMsg::errGruppoEGrUguale, r.gr);
    if (r.gruppoDoppio)
        errore(ContaMsg::errGruppoDoppio, r.gruppo);
    if (r.contoNonInDivisaBase)
        errore(ContaMsg::errContoIvaNonInDivisaBase, r.contoId);
    if (column == 1018) {
        info.AddInfo(ContaText(ContaText::TXT_IVACOD_SPIEGA_IMPORTOBASEIS));
        bool ok = false;
        int kind = riga.CampoDatiGet(1018).trimmed().toInt(&ok);
        // An empty cell or one that is not a number is explained like a 0, which is why the text
        // for case 0 speaks of zero or null.
        if (!ok)
            kind = 0;
        const QString line = QStringLiteral("%1 = %2");
        switch (kind) {
        case 0:
            info.AddInfo(line.arg(ContaText(ContaText::TXT_ZERO_OR_NULL).translate(),
                                  ContaText(ContaText::TXT_IVACOD_IMPORTOBASEIS_0).translate()));
            break;
        case 1:
            info.AddInfo(line.arg(QStringLiteral("1"), ContaText(ContaText::TXT_IVACOD_IMPORTOBASEIS_1).translate()));
            break;
        case 2:
            info.AddInfo(line.arg(QStringLiteral("2"), ContaText(ContaText::TXT_IVACOD_IMPORTOBASEIS_2).translate()));
            break;
        // Another number, such as 3, gets the general explanation alone.
        default:
            break;
        }
    }
    // A row of -1 means that the account was not found, and there is no description to read.
    if (r.contoRiga >= 0) {
        QString description;
        CampoDatiGetTabConto(r.contoTabella, r.contoRiga, 1012, description);
        info.AddValueInfo(r.contoId, description);
    }
    if (r.grRiga >= 0) {
        QString description;
        m_tabIvaCod->CampoDatiGet(r.grRiga, 1012, description);
        info.AddValueInfo(r.gr, description);
    }
}

// Checks a changed VAT code row and decides whether the transactions have become outdated. It does
// not recalculate them: it raises DeveRicalcolareTutto and never lowers it, so a later harmless
// edit can't cancel the request.
void ContBase::ChangeNotifyTabIva(bool changed, qint64 row, qint32 column)
{
    if (!changed || !m_tabIvaCod)
        return;
    TipoRiga riga;
    // A row outside the table ends the method here, before anything is decoded or marked.
    if (!m_tabIvaCod->GetRigaList()->RigaGet(row, riga))
        return;
    TipoRigaCodIva record;
    TipoIva_RiempiTipoIva(long(row), riga, record);
    if (record.livelloErrore != riga.tipoErrore)
        m_tabIvaCod->SetTipoErroreRiga(row, record.livelloErrore);
    if (record.livelloErrore == 2)
        TipoIva_VisualizzaErrori(record);
    // A change of the code counts in any case, even when the cell is now empty, because
    // transactions may still use the old code. Column -2 is treated in the same way.
    const bool codeChanges = column == 1011 || column == -2;
    // These are the columns whose values the transactions depend on, among them the percentage in
    // 1016 and the account in 1017. An edit of the description in 1012 asks for no recalculation.
    const bool valueChanges = (column >= 1015 && column <= 1019) || column == 1021;
    // On a row without a code a new value changes nothing elsewhere, as no transaction can refer
    // to it: a percentage typed in a group row leaves the flag alone.
    if (codeChanges || (valueChanges && !record.codice.isEmpty()))
        m_datiBaseConta.DeveRicalcolareTutto = true;
}

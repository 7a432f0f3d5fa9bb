// The information pane of an income-expense or cash-book cell: the row is
// decoded again with the record of the checks, so the pane shows what the
// checks computed, and the lines go into the caller's list. Nothing here
// writes to the document: a cursor move must leave it as it was.
#include "zelapp/zelcassa/contcassa.h"

#include "base/common/zelkeysequence.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "base/messages/infomessages.h"
#include "system/cstringw.h"
#include "zelapp/rows/tipoconticassa.h"
#include "zelapp/rows/tipomovcassa.h"
#include "zelapp/texts/cassamsg.h"
#include "zelapp/texts/contatext.h"

#include <QKeySequence>

namespace {

// Builds the lines of the pane from a freshly decoded row. RecuperaInfo picks the handler by
// table; the handlers for accounts and transactions read the row into a local record, list the
// errors first and then add value lines for the groups or accounts involved. State of the whole
// document, taken from m_datiBaseConta, is reported ahead of the errors of the row itself. A row
// that cannot be read adds nothing.
enum {
    NCDI_GRUPPO = 1010,
    NCDI_CONTO = 1011,
    NCDI_DES = 1012,
    NCDI_GR = 1014,
    NCDI_SALDO = 1025,
    NCDI_MOV_CATEGORIA = 1350,
    TAB_GIORNALE = 160
};

QString shortcut(int which)
{
    // NativeText writes the keys the way the platform shows them, so the message names the
    // shortcut as the user knows it.
    return zelKeySequence::get(zelKeySequence::sequences(which)).toString(QKeySequence::NativeText);
}

// Whether some row of the table has a text in one of the columns; stops at
// the first.
bool qualcheRigaCon(const ZDTabDati *table, std::initializer_list<qint32> columns)
{
    // A missing table counts as one without texts, because callers pass their table members
    // unchecked.
    if (!table)
        return false;
    const RigaList &rows = *table->GetRigaList();
    const qint64 count = rows.count();
    // A field that is absent and one that is empty are treated alike. The table is read to its end
    // only when nothing is found, which matters because this runs for a single pane request.
    for (qint64 i = 0; i < count; ++i)
        for (qint32 ncd : columns)
            if (!rows.at(i).Valori().FindText(ncd).value_or(QStringView()).isEmpty())
                return true;
    return false;
}

} // namespace

void ContCassa::RecuperaInfo(InfoMessages &info, qint32 table, qint64 row, qint32 column)
{
    // Rows of the VAT summary, the account card and the journal are decoded like transactions, so
    // they share one handler.
    switch (table) {
    case TAB_MOVIMENTI:
    case TAB_RIASSUNTOIVA:
    case TAB_SCHEDACONTO:
    case TAB_GIORNALE: RecuperaInfoMov(info, table, row, column); return;
    case TAB_CONTI:
    case TAB_CATEGORIE: RecuperaInfoConti(info, table, row, column); return;
    case TAB_IVACOD: RecuperaInfoIvaCod(info, row, column); return;
    default:
        // Templates are recognised by a function and not by one constant, hence the test outside
        // the case labels. Other tables leave the list untouched.
        if (IsTabExempiMov(table))
            RecuperaInfoMov(info, table, row, column);
        return;
    }
}

// Shows the errors of an account or category row, then the group it is totalled in. The errors
// come before the group lookup, so a row without a group still reports them.
void ContCassa::RecuperaInfoConti(InfoMessages &info, qint32 table, qint64 row, qint32 column)
{
    Q_UNUSED(column)
    ZDTabDati *data = GetTabConto(table);
    TipoRiga riga;
    if (!data || !m_cartella || row < 0 || !data->RigaGet(row, riga))
        return;
    TipoContiCassa r;
    // Sets the flags and ids that the error listing and the group lines below read.
    TipoConti_RiempiTipoConti(data, long(row), riga, r);
    RecuperaInfoConti_Errori(info, data, r);

    qint64 found = -1;
    // The Gr of this row is searched in the group column: a row with Gr 10 shows the description
    // of the row whose group is 10. With an empty Gr no search runs and found stays -1, unused.
    const bool grTrovato = !r.gr.isEmpty() && TrovaPrimaRiga(data, NCDI_GRUPPO, r.gr, found);
    if (!grTrovato)
        return;
    QString description;
    data->CampoDatiGet(found, NCDI_DES, description);
    info.AddValueInfo(r.gr, description);
    RecuperaInfoConti_SpiegaGr(info, r);
}

void ContCassa::RecuperaInfoConti_Errori(InfoMessages &info, ZDTabDati *table, const TipoContiBase &r)
{
    const DatiBaseConta &d = m_datiBaseConta;
    // At most one of these three document messages appears, the most far-reaching first: a pending
    // full recheck hides table errors, and those hide pending totals.
    if (d.DeveRicalcolareTutto) {
        ContaMsg text(ContaMsg::DEVERICALCOLARETUTTO);
        text.addArg(shortcut(zelKeySequence::keyRecheckAll));
        info.AddError(text, QString());
    } else if (table && table->ContieneRigheConErrori()) {
        ContaMsg text(ContaMsg::TABCONERRORIRICALCOLARE);
        text.addArg(shortcut(zelKeySequence::keyRecheckAll));
        info.AddError(text, QString());
    } else if (d.DeveRicalcolareTotali
               && (qualcheRigaCon(m_tabCategorie, {NCDI_GRUPPO, NCDI_GR})
                   || qualcheRigaCon(m_tabConti, {NCDI_GRUPPO, NCDI_GR}))) {
        // Pending totals are shown, not cleared: with no group in either
        // table there is nothing to total, but the flag may still stand
        // for the running balance, which this request must not hide.
        ContaMsg text(ContaMsg::TOTALINONAGG_RICALC);
        // Pending totals name the recalculation key, while the two cases above name the key of the
        // full recheck.
        text.addArg(shortcut(zelKeySequence::keyRecalculate));
        info.AddWarning(text, QString());
    }
    // Where no transaction has a category, the difference is simply all that was posted to
    // accounts: an income of 100 alone leaves 100. The scan keeps that from being shown as an
    // error.
    if (!d.DifferenzaMovimenti.isEmpty() && qualcheRigaCon(m_tabMov, {NCDI_MOV_CATEGORIA}))
        info.AddError(CassaMsg(CassaMsg::DIFFREGISTRSUCONTO), d.DifferenzaMovimenti.toString());

    auto conta = [&](ContaMsg::TextId id, const QString &label) { info.AddValueError(label, ContaMsg(id)); };
    // A duplicate account hides the clash with a group name; the checks that follow are
    // independent, so several can appear for one row.
    if (r.contoDoppio)
        conta(ContaMsg::errContoDoppio, r.conto);
    else if (r.gruppoEConto)
        info.AddError(ContaMsg(ContaMsg::errContoENomeGruppo), QString());
    if (r.gruppoDoppio)
        conta(ContaMsg::errGruppoDoppio, r.gruppo);
    if (r.grUgualeGruppo)
        conta(ContaMsg::errGruppoEGrUguale, r.gr);
    if (r.grNonTrovato)
        conta(ContaMsg::errGruppoNonTrovato, r.gr);
    // This row has no account id to serve as label, so the message stands alone.
    if (r.aperturaSenzaConto)
        info.AddError(ContaMsg(ContaMsg::errAperturaSenzaConto), QString());
    if (r.menoNelConto)
        conta(ContaMsg::errSegnoMenoNelConto, r.conto);
}

// Lists the errors of a transaction, then a line for its account, its category, its VAT account
// and the segments, each with the amount it receives from this row.
void ContCassa::RecuperaInfoMov(InfoMessages &info, qint32 table, qint64 row, qint32 column)
{
    Q_UNUSED(column)
    ZDTabDati *data = m_cartella ? m_cartella->GetTabDati(quint32(table)) : nullptr;
    TipoRiga riga;
    if (!data || row < 0 || !data->RigaGet(row, riga))
        return;
    TipoMovCassa r;
    TipoMov_RiempiTipoMov(long(row), riga, r);
    // Done on the local record, before it goes to the error listing.
    if (IsTabExempiMov(table)) {
        // A template gets its date and VAT values on the day it is used.
        r.senzaData = false;
        r.inPeriodoBloccato = false;
        r.primaDataInizio = false;
        r.datiIvaDiversi = false;
    }
    RecuperaInfoMov_Errori(info, r);

    CStringW importo;
    CStringW valuta;
    // An index below 0 means the id was not found. Unlike the posting methods, this ignores the
    // result of the amount call, so an account that was found gets its line in either case.
    if (r.NrRigaConto >= 0) {
        r.GetImportoRegistraConto(importo);
        RecuperaInfoMov_Conto(info, TAB_CONTI, r.Conto, importo);
    }
    if (r.NrRigaCategoria >= 0) {
        r.GetImportoRegistraCategoria(importo);
        // The category may stand in either table, so the table found during decoding goes along.
        RecuperaInfoMov_Conto(info, r.TabCategoria, r.Categoria, importo);
    }
    if (r.contoIvaRiga >= 0) {
        // The currency amount is required by the call but not shown.
        r.GetImportoRegistraContoIva(importo, valuta);
        RecuperaInfoMov_Conto(info, r.contoIvaTabella, r.contoIva, importo);
    }
    RecuperaInfoMov_CCIvaSegmenti(info, r, {r.ContoSenzaCommento, r.CategoriaSenzaCommento, r.contoIvaScritto},
                                  [&](const QString &id, qint32 tabella, const CStringW &amount, const CStringW &) {
                                      // The callback gets the id before the table, the reverse of
                                      // the order this method takes.
                                      RecuperaInfoMov_Conto(info, tabella, id, amount);
                                  });
}

void ContCassa::RecuperaInfoMov_Conto(InfoMessages &info, qint32 table, const QString &account,
                                      const CStringW &amount)
{
    ZDTabDati *data = GetTabConto(table);
    qint64 row = -1;
    // An id without a row adds no line here; the error listing reports accounts and categories
    // that were not found.
    if (!data || account.isEmpty() || !TrovaPrimaRiga(data, NCDI_CONTO, account, row))
        return;
    QString description, balance;
    data->CampoDatiGet(row, NCDI_DES, description);
    // The balance is read as it stands in the table, not computed, so it is as current as the last
    // recalculation.
    data->CampoDatiGet(row, NCDI_SALDO, balance);
    info.AddValueInfo(account, description, amount.toString(), balance);
}

void ContCassa::RecuperaInfoMov_Errori(InfoMessages &info, const TipoMovCassa &r)
{
    const DatiBaseConta &d = m_datiBaseConta;
    // Independent of the tests below, so a pending recheck does not hide the errors of the row.
    if (d.DeveRicalcolareTutto) {
        ContaMsg recheck(ContaMsg::DEVERICALCOLARETUTTO);
        recheck.addArg(shortcut(zelKeySequence::keyRecheckAll));
        info.AddError(recheck, QString());
    }
    if (!d.DifferenzaMovimenti.isEmpty() && qualcheRigaCon(m_tabMov, {NCDI_MOV_CATEGORIA}))
        info.AddError(CassaMsg(CassaMsg::DIFFREGISTRSUCONTO), d.DifferenzaMovimenti.toString());

    // The common errors come before those specific to income and expenses.
    ContBase::RecuperaInfoMov_Errori(info, r);

    auto cassa = [&](CassaMsg::TextId id, const QString &label) { info.AddValueError(label, CassaMsg(id)); };
    if (r.SaldoNonZero)
        info.AddError(CassaMsg(CassaMsg::errSaldoOperazioneCassaNonZero), r.ImportoDifferenza.toString());
    if (r.ContoNonTrovato)
        cassa(CassaMsg::errContoNonTrovato, r.Conto);
    // Missing segments share one line, separated by blanks: A and B appear as "A B".
    if (r.SegmentiContoMancanti)
        cassa(CassaMsg::errRipartizioneContoNonTrovata, r.ListaSegmentiConto.join(QLatin1Char(' ')));
    if (r.CategoriaNonTrovata)
        cassa(CassaMsg::errCategoriaNonTrovata, r.Categoria);
    if (r.SegmentiCategoriaMancanti)
        cassa(CassaMsg::errRipartizioneCategoriaNonTrovata, r.ListaSegmentiCategoria.join(QLatin1Char(' ')));
}

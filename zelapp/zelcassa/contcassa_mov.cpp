// Decoding, posting and messages of the transaction rows of income-expense
// documents and cash books: income raises the account and the category,
// expenses lower them, and an account used as category moves opposite to
// the row's account.
#include "zelapp/zelcassa/contcassa.h"

#include "base/common/waittool.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/vatcalc/tipomovcalciva.h"
#include "zelapp/texts/cassamsg.h"
#include "zelapp/rows/tipomovcassa.h"

namespace {

// Turns a transaction row into a TipoMovCassa and posts from that record. When a row is edited,
// ChangeNotifyTabMov_CalcolaImportiIva writes the amounts for account and category;
// TipoMov_RiempiTipoMov later reads them, looks up the ids and sets signs and error flags. The
// posting methods take their signed amounts from the record, and those for account, category and
// VAT account also keep DifferenzaMovimenti up to date. Decoding must therefore come before
// posting or showing messages, and the amount columns must be current before decoding.
enum {
    NCDM_IVADOVUTA = 1130,
    NCDM_LORDO = 1121,
    NCDM_LORDOMENOIVA = 1122,
    NCDM_CONTROPARTITA = 1123,
    NCDM_CATEGORIA = 1350,
    NCDM_ENTRATE = 1351,
    NCDM_USCITE = 1352,
    NCDM_IMPORTOCONTO = 1354,
    NCDM_IMPORTOCATEGORIA = 1355,
    NCDM_CONTO = 1357,
    NCDM_IMPORTOMOV = 1359,
    NCDM_IMPORTODIVISA2 = 1360
};

// The absolute value of an amount text; true when it was negative.
bool assolutoCassa(CStringW &amount)
{
    // The amount is changed in place and the sign survives only in the result: -25 becomes 25 and
    // true.
    const bool negative = amount.ImportoGetSign() < 0;
    if (negative)
        amount.ImportoSetSegnoPositivo();
    return negative;
}

} // namespace

TipoMovBase *ContCassa::CreaTipoMov()
{
    // Ownership passes to the caller. This type is what makes the cast in
    // TipoMovBase_RiempiTipoMov succeed.
    return new TipoMovCassa;
}

bool ContCassa::TipoMovBase_RiempiTipoMov(long row, TipoRiga &riga, TipoMovBase *record)
{
    // A record of another type, or a null one, fails the cast and goes to ContBase.
    if (auto *cassa = dynamic_cast<TipoMovCassa *>(record))
        return TipoMov_RiempiTipoMov(row, riga, *cassa);
    return ContBase::TipoMovBase_RiempiTipoMov(row, riga, record);
}

// Fills the record in a fixed order: amounts, ids, lookups, signs, cost centres, then the balance
// of the row and the flags. Later steps rely on earlier ones, above all on the table in which the
// category was found.
bool ContCassa::TipoMov_RiempiTipoMov(long nrRiga, const TipoRiga &rigaIn, TipoMovCassa &r)
{
    // The common part takes the row by reference but only reads it.
    TipoRiga &riga = const_cast<TipoRiga &>(rigaIn);
    const DatiBaseConta &d = m_datiBaseConta;
    const CArrotonda arrotonda = m_cartella ? m_cartella->GetArrotonda() : d.ArrotondaDivisaBase;
    // Callers may reuse one record for many rows, as CampiExtraMov_Riempi does, so values of the
    // previous row must go first.
    r.AzzeraValori(nrRiga);
    r.Riempi_Inizio(riga, this);
    // Such a row keeps just the reset values and what Riempi_Inizio sets; no amount or account is
    // read, so none is posted from it.
    if (riga.tipoRiga == 2)
        return true;

    r.Entrate = riga.CampoDatiGet(NCDM_ENTRATE);
    r.Uscite = riga.CampoDatiGet(NCDM_USCITE);
    r.ImportoMov = riga.CampoDatiGet(NCDM_IMPORTOMOV);
    r.ImportoConto = riga.CampoDatiGet(NCDM_IMPORTOCONTO);
    // From here on amount and sign are kept apart, and ConSegno joins them again. A stored -25 is
    // held as 25 with the negative flag set.
    r.ImportoContoNegativo = assolutoCassa(r.ImportoConto);
    r.ImportoCategoria = riga.CampoDatiGet(NCDM_IMPORTOCATEGORIA);
    r.ImportoCategoriaNegativo = assolutoCassa(r.ImportoCategoria);

    const TipoCampoConParti parti = GetCampoConParti();
    r.CategoriaScritta = riga.CampoDatiGet(NCDM_CATEGORIA);
    // Three forms are kept: as written, without the comment, and the id alone. The comment has to
    // go before the text is split, or it could end up in a part.
    r.CategoriaSenzaCommento = ContoCommentato_Rimuovi(r.CategoriaScritta);
    r.Categoria = ContoDiversi_ResetIfDiversi(parti.GetPartByIndex(r.CategoriaSenzaCommento, 0));
    r.ContoScritto = riga.CampoDatiGet(NCDM_CONTO);
    r.ContoSenzaCommento = ContoCommentato_Rimuovi(r.ContoScritto);
    r.Conto = ContoDiversi_ResetIfDiversi(parti.GetPartByIndex(r.ContoSenzaCommento, 0));
    // A cash book has one account for all its rows, so the cell is overruled. Empty rows are left
    // out, otherwise they would seem to use the account.
    if (IsCassa() && !riga.IsRigaVuota())
        r.Conto = GetContoCassa_ID();

    // The second currency of a cash book: the amount is kept and converted,
    // but nothing compares them (no message would say why a row differs).
    if (IsCassa() && !d.Divisa2.isEmpty()) {
        r.ImportoDivisa2 = riga.CampoDatiGet(NCDM_IMPORTODIVISA2);
        Cambio_CambiaInDivisa2(r.ImportoConto, r.ImportoDivisa2Calcolato);
    }

    // An empty account is no error: neither flag is set and the row index shows nothing found.
    if (!r.Conto.isEmpty()) {
        r.ContoTrovato = TrovaContoTabConti1(r.Conto, r.NrRigaConto);
        r.ContoNonTrovato = !r.ContoTrovato;
    }
    r.SegmentiContoMancanti = TipoMovBase_ControllaEsistenzaSegmenti(r.ContoSenzaCommento, r.ListaSegmentiConto);

    if (!r.Categoria.isEmpty()) {
        if (!TrovaContoTabContoID(r.Categoria, r.TabCategoria, r.NrRigaCategoria)) {
            r.CategoriaNonTrovata = true;
        } else if (r.TabCategoria == TAB_CONTI && IsCassa()) {
            // In a cash book an account cannot serve as category. Table and row are reset as well,
            // because the information pane goes by the row index and would otherwise show the
            // account.
            r.CategoriaNonTrovata = true;
            r.TabCategoria = 0;
            r.NrRigaCategoria = -1;
        } else {
            r.CategoriaTrovata = true;
        }
    }
    // A transfer takes from one account what it gives to the other. With an income of 100 on the
    // row's account and a second account as category, the stored 100 turns into -100 for that
    // second account.
    if (r.CategoriaTrovata && r.TabCategoria == TAB_CONTI)
        r.ImportoCategoriaNegativo = !r.ImportoCategoriaNegativo;
    r.SegmentiCategoriaMancanti =
        TipoMovBase_ControllaEsistenzaSegmenti(r.CategoriaSenzaCommento, r.ListaSegmentiCategoria);

    // The order must match r.cc, as one index serves both arrays.
    const qint32 usaImporto[3] = {d.CC1_RegIva_usaImporto, d.CC2_RegIva_usaImporto, d.CC3_RegIva_usaImporto};
    for (int i = 0; i < 3; ++i) {
        TipoMovBase::CentroCosto &c = r.cc[i];
        if (c.riga < 0)
            continue;
        // Only sets the minus, never clears it: a centre already marked negative stays so, and the
        // two signs do not cancel out.
        if (d.segnoCCisSegnoImporto && r.ImportoContoNegativo)
            c.meno = true;
        const bool conIva = d.ConIva && !r.ivaRegistrata.isEmpty();
        // With VAT registered, 1 takes the amount of column 1121 and 2 that of column 1122; any
        // other value, or a row without VAT, falls back to the amount of the row.
        if (conIva && usaImporto[i] == 1) {
            c.importo = riga.CampoDatiGet(NCDM_LORDO);
        } else if (conIva && usaImporto[i] == 2) {
            c.importo = riga.CampoDatiGet(NCDM_LORDOMENOIVA);
        } else {
            c.importo = r.ImportoMov;
            // Stored without sign, since the minus of the centre is kept in c.meno.
            c.importo.ImportoSetSegnoPositivo();
        }
    }

    r.Riempi_DovrebbeRegistrareConti(riga, m_datiBaseConta.ConIva);

    const bool ivaDaRegistrare = r.registraContoIva && !r.ivaRegistrata.isEmpty();
    if (d.ConIva && !r.codIvaSenzaAvviso && ivaDaRegistrare && (r.contoIva == r.Conto || r.contoIva == r.Categoria))
        r.contoIvaUsatoNellaReg = true;
    // In Categories the sign runs opposite to Accounts, so the VAT flag is reversed, just as the
    // category flag is for an account.
    if (ivaDaRegistrare && r.contoIvaTabella == TAB_CATEGORIE)
        r.ivaRegistrataNegativa = !r.ivaRegistrataNegativa;

    // Any text in column 1130 marks the VAT as due; without it the VAT counts as recoverable.
    const bool ivaDovuta = !riga.CampoDatiGet(NCDM_IVADOVUTA).isEmpty();
    CStringW diff;
    // What is left of account minus category, corrected by the VAT, should be nothing. Expense of
    // 110 with 10 recoverable VAT: -110 for the account, less -100 for the category, gives -10,
    // and adding the 10 gives 0. VAT due is subtracted instead: 110 - 100 - 10.
    if (r.ContoTrovato && !r.ImportoConto.isEmpty())
        diff = TipoMovCassa::ConSegno(r.ImportoConto, r.ImportoContoNegativo);
    if (r.CategoriaTrovata) {
        const CStringW categoria = TipoMovCassa::ConSegno(r.ImportoCategoria, r.ImportoCategoriaNegativo);
        AppExtention::ImportoAddiziona(diff, categoria, r.TabCategoria != TAB_CATEGORIE, arrotonda);
    }
    if (ivaDaRegistrare)
        AppExtention::ImportoAddiziona(diff, r.ivaRegistrata, !ivaDovuta, arrotonda);
    r.ImportoDifferenza = diff;
    // The difference is kept for all documents, but it counts as an error only in a cash book
    // whose row posts VAT.
    if (IsCassa() && ivaDaRegistrare && !r.ImportoDifferenza.isEmpty())
        r.SaldoNonZero = true;

    if (d.ConIva && !r.contoIva.isEmpty() && !r.ImportoCategoria.isEmpty() && !r.ivaRegistrata.isEmpty()
        && !r.codIvaSenzaAvviso) {
        // VAT due is expected with income and recoverable VAT with expenses; the opposite is
        // marked as doubtful. For an account used as category the test is reversed, because its
        // sign was turned above.
        const bool inCategorie = r.TabCategoria == TAB_CATEGORIE;
        const bool inConti = r.TabCategoria == TAB_CONTI;
        if (ivaDovuta) {
            if ((inCategorie && r.ImportoCategoriaNegativo) || (inConti && !r.ImportoCategoriaNegativo))
                r.ivaDovutaDubbia = true;
        } else if ((inCategorie && !r.ImportoCategoriaNegativo) || (inConti && r.ImportoCategoriaNegativo)) {
            r.ivaRecuperabileDubbia = true;
        }
    }

    if (!r.Categoria.isEmpty() || !r.contoIva.isEmpty() || !r.ImportoConto.isEmpty() || !r.ImportoDivisa2.isEmpty())
        r.haContenuto = true;
    // Doubtful VAT and missing segments do not raise the level here; these three flags do.
    if (r.SaldoNonZero || r.ContoNonTrovato || r.CategoriaNonTrovata)
        r.livelloErrore = 2;
    r.Riempi_Fine(riga, this);
    return true;
}

namespace {

// DifferenzaMovimenti follows the accounts minus the categories.
void differenzaMovimenti(ContCassa &cont, const CStringW &amount, qint32 tableId, bool add, qint32 kind)
{
    // Postings of other kinds leave the difference of the transactions alone.
    if (kind != ContBase::REGISTRA_MOVIMENTO)
        return;
    DatiBaseConta &d = cont.GetDatiBaseConta();
    const ZelCartella *doc = cont.GetZelCartella();
    const CArrotonda rounding = doc ? doc->GetArrotonda() : d.ArrotondaDivisaBase;
    // Adding 100 to an account and 100 to a category gives +100 and -100, so a balanced row leaves
    // 0. With add false both signs turn, and removing a row undoes exactly what posting it did.
    const bool somma = tableId == ContBase::TAB_CATEGORIE ? !add : add;
    AppExtention::ImportoAddiziona(d.DifferenzaMovimenti, amount, somma, rounding);
}

} // namespace

// Posts the signed amount to the row's account. When the record has nothing to post it returns
// false before the difference is touched, so difference and balances move together.
bool ContCassa::TipoMov_RegistraConto(const TipoMovCassa &r, bool add, qint32 kind)
{
    CStringW importo;
    if (!r.GetImportoRegistraConto(importo))
        return false;
    differenzaMovimenti(*this, importo, TAB_CONTI, add, kind);
    return RegistraMovPositivoNegativo(importo, TAB_CONTI, r.NrRigaConto, add, kind);
}

bool ContCassa::TipoMov_RegistraCategoria(const TipoMovCassa &r, bool add, qint32 kind)
{
    CStringW importo;
    if (!r.GetImportoRegistraCategoria(importo))
        return false;
    // The table found during decoding decides the sign: for a transfer, -100 is added to the
    // difference and offsets the +100 of the first account.
    differenzaMovimenti(*this, importo, r.TabCategoria, add, kind);
    return RegistraMovPositivoNegativo(importo, r.TabCategoria, r.NrRigaCategoria, add, kind);
}

bool ContCassa::TipoMov_RegistraContoIva(const TipoMovCassa &r, bool add, qint32 kind)
{
    CStringW importo, valuta;
    if (!r.GetImportoRegistraContoIva(importo, valuta))
        return false;
    // Without this part the VAT of each row would remain in the difference, since account and
    // category differ by that amount.
    differenzaMovimenti(*this, importo, r.contoIvaTabella, add, kind);
    return RegistraMovPositivoNegativo(importo, r.contoIvaTabella, r.contoIvaRiga, add, kind);
}

// Cost centres record the same money a second time, so none of the three methods touches the
// difference. If the record has no amount for the centre, nothing is posted and the result is
// false.
bool ContCassa::TipoMov_RegistraCC1(const TipoMovCassa &r, bool add, qint32 kind)
{
    CStringW importo, valuta;
    return r.GetImportoRegistraCC1(importo, valuta)
           && RegistraMovPositivoNegativo(importo, r.cc[0].tabella, r.cc[0].riga, add, kind);
}

bool ContCassa::TipoMov_RegistraCC2(const TipoMovCassa &r, bool add, qint32 kind)
{
    CStringW importo, valuta;
    return r.GetImportoRegistraCC2(importo, valuta)
           && RegistraMovPositivoNegativo(importo, r.cc[1].tabella, r.cc[1].riga, add, kind);
}

bool ContCassa::TipoMov_RegistraCC3(const TipoMovCassa &r, bool add, qint32 kind)
{
    CStringW importo, valuta;
    return r.GetImportoRegistraCC3(importo, valuta)
           && RegistraMovPositivoNegativo(importo, r.cc[2].tabella, r.cc[2].riga, add, kind);
}

bool ContCassa::TipoMov_VisualizzaErrori(ZDTabDati *table, const TipoMovCassa &r)
{
    // The common messages are added before the test below, so they do not depend on it.
    ContBase::TipoMov_VisualizzaErrori(table, r);
    const MessaggiRiga messaggi(table, r.riga);
    if (!messaggi.attivo())
        return true;
    auto errore = [&](CassaMsg::TextId id, const QString &extra) {
        messaggi.aggiungi(true, CassaMsg(id), extra, 0);
    };
    if (r.SaldoNonZero)
        errore(CassaMsg::errSaldoOperazioneCassaNonZero, r.ImportoDifferenza.toString());
    if (r.ContoNonTrovato)
        errore(CassaMsg::errContoNonTrovato, r.Conto);
    if (r.SegmentiContoMancanti)
        errore(CassaMsg::errRipartizioneContoNonTrovata, r.ListaSegmentiConto.join(QLatin1Char(' ')));
    if (r.CategoriaNonTrovata)
        errore(CassaMsg::errCategoriaNonTrovata, r.Categoria);
    if (r.SegmentiCategoriaMancanti)
        errore(CassaMsg::errRipartizioneCategoriaNonTrovata, r.ListaSegmentiCategoria.join(QLatin1Char(' ')));
    return true;
}

// Derives the amounts for account and category from income and expenses, and returns whether the
// row was changed.
bool ContCassa::ChangeNotifyTabMov_CalcolaImportiIva(TipoRiga &row, qint64)
{
    const CStringW importo = CalcolaImportoMov(row.CampoDatiGet(NCDM_ENTRATE), row.CampoDatiGet(NCDM_USCITE));
    const QString categoria = GetCampoConParti().GetPartByIndex(row.CampoDatiGet(NCDM_CATEGORIA), 0);
    // Without VAT, or when the calculation does not apply, both sides get the plain amount.
    CStringW conto = importo;
    CStringW cat = importo;
    bool modificata = false;
    if (m_datiBaseConta.ConIva) {
        TipoMovCalcIva calcolo(this);
        const bool applicata = calcolo.CalcolaImportiIva(row, importo);
        // The calculation may have changed other columns of the row, so its own flag counts even
        // if the four values below are the same.
        modificata = calcolo.RigaModificata;
        if (applicata) {
            const bool importoNegativo = importo.ImportoGetSign() < 0;
            const bool ivaNegativa = calcolo.IvaDeducibile.ImportoGetSign() < 0;
            const CStringW lordo = calcolo.ImportoLordoRegistrato;
            const CStringW senzaIva = calcolo.ImportoSenzaIvaDeducibile;
            // The side that includes the VAT depends on the signs. An expense of 110 with 10
            // recoverable VAT has opposite signs: -110 for the account, -100 for the category.
            // With equal signs, an income of 110 and 10 recoverable, the account gets 100 and the
            // category 110, and the 10 on the VAT account closes the gap.
            if (importoNegativo == ivaNegativa) {
                conto = senzaIva;
                cat = lordo;
            } else {
                conto = lordo;
                cat = senzaIva;
            }
            // The sign is removed first and then set from the row's amount, so the signs the
            // calculation returned do not matter.
            conto.ImportoSetSegnoPositivo();
            cat.ImportoSetSegnoPositivo();
            if (importoNegativo) {
                conto.ImportoSetSegnoNegativo();
                cat.ImportoSetSegnoNegativo();
            }
        }
    }
    // Comparing first keeps a row that is already right from being reported as changed.
    if (!modificata
        && (row.CampoDatiGet(NCDM_IMPORTOMOV) != importo.toString() || row.CampoDatiGet(NCDM_IMPORTOCONTO) != conto.toString()
            || row.CampoDatiGet(NCDM_IMPORTOCATEGORIA) != cat.toString()
            || row.CampoDatiGet(NCDM_CONTROPARTITA) != categoria))
        modificata = true;
    if (modificata) {
        row.CampoDatiSet(NCDM_IMPORTOMOV, importo.toString());
        row.CampoDatiSet(NCDM_IMPORTOCONTO, conto.toString());
        row.CampoDatiSet(NCDM_IMPORTOCATEGORIA, cat.toString());
        row.CampoDatiSet(NCDM_CONTROPARTITA, categoria);
    }
    return modificata;
}

// Writes into column 1200 of each row without an account the number of the last row above that has
// one. If the row at index 4 has an account and the next two have none, both get "5".
void ContCassa::CampiExtraMov_Riempi()
{
    if (!m_tabMov)
        return;
    RigaList &rows = *m_tabMov->GetRigaList();
    WaitToolStep progress(QString(), rows.count());
    QString ultimaConConto;
    // One record serves all rows, which works because decoding resets it.
    TipoMovCassa r;
    for (qint64 i = 0; i < rows.count(); ++i) {
        progress.Step();
        // Empty rows are passed over and do not interrupt the run: the rows after them still refer
        // to the same account row.
        if (rows.at(i).IsRigaVuota())
            continue;
        TipoMov_RiempiTipoMov(long(i), rows.at(i), r);
        // Numbers count from 1, while the index counts from 0. Rows above the first account get an
        // empty text.
        if (!r.Conto.isEmpty())
            ultimaConConto = QString::number(i + 1);
        else if (rows.at(i).CampoDatiGet(1200) != ultimaConConto)
            rows.CampoDatiSet(i, 1200, ultimaConConto);
    }
    progress.Riuscito();
}

bool ContCassa::Budget_CalcolaRiga(TipoRiga &row, qint64 pos)
{
    // The budget row gets the same amounts as a transaction. Whether it changed is not passed on:
    // the result is true either way.
    ChangeNotifyTabMov_CalcolaImportiIva(row, pos);
    return true;
}

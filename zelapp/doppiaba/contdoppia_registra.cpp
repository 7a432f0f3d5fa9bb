// Decoding, checks and posting of the transaction and account rows of a
// double-entry document: every balance of the Accounts and Totals tables
// comes from here, by the same rules in the live posting and in a full
// recalculation.
#include "zelapp/doppiaba/contdoppia.h"

#include "base/common/toolmgr.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/vatcalc/tipomovcalciva.h"
#include "zelapp/texts/doppiamsg.h"
#include "zelapp/rows/tipocontidoppia.h"
#include "zelapp/rows/tipomovdoppia.h"

namespace {

enum {
    // Accounts table.
    NCDR_GRUPPO = 1010,
    // The Accounts numbers also serve the cost centre tables, and the Totals table uses those for
    // group, opening and balance, so a change to one of them reaches several tables.
    NCDR_CONTO = 1011,
    NCDR_CLASSE = 1013,
    NCDR_GR = 1014,
    NCDR_APERTURA = 1024,
    NCDR_SALDO = 1025,
    NCDR_DARE = 1026,
    NCDR_AVERE = 1027,
    NCDR_BUDGET = 1035,
    NCDR_PRIOR = 1037,
    NCDR_DIVISA = 1050,
    NCDR_APERTURADIVISA = 1051,
    NCDR_SALDODIVISA = 1052,
    NCDR_DAREDIVISA = 1060,
    NCDR_AVEREDIVISA = 1061,
    // Transactions table.
    NCDR_MOV_CODIVA = 1111,
    NCDR_MOV_CONTROPARTITAIVA = 1123,
    NCDR_MOV_CD = 1350,
    NCDR_MOV_CA = 1351,
    NCDR_MOV_IMPORTO = 1352,
    NCDR_MOV_IMPORTOCD = 1353,
    NCDR_MOV_IMPORTOCA = 1354,
    NCDR_MOV_SIGLADIVISA = 1370,
    NCDR_MOV_IMPORTODIVISA = 1371,
    NCDR_MOV_CAMBIO = 1372,
    NCDR_MOV_MOLTIPLICATORE = 1373
};

// True when a stored amount is already what rounding to that many decimals
// writes: an optional minus, an integer part without leading zeros, a point
// and exactly that many decimals, not zero. Most amounts are, and need no
// decimal arithmetic.
bool importoArrotondato(const QString &text, int decimals)
{
    // Without decimals there is no point to test for, so the answer is false and the amount takes
    // the slower way. A false result costs time but not correctness: the caller then rounds the
    // amount itself.
    if (decimals <= 0)
        return false;
    const QChar *p = text.constData();
    const int n = text.size();
    int i = p && n > 0 && p[0] == QLatin1Char('-') ? 1 : 0;
    const int intStart = i;
    // The test on the code keeps to the ASCII digits, because isDigit also accepts the digits of
    // other scripts.
    while (i < n && p[i].isDigit() && p[i].unicode() < 128)
        ++i;
    const int intDigits = i - intStart;
    // "0.50" passes, while ".50", "00.50" and "012.50" do not.
    if (intDigits == 0 || (intDigits > 1 && p[intStart] == QLatin1Char('0')))
        return false;
    // With two decimals, "12.50" has its point at index 2 and 5 - 2 - 1 = 2 characters after it,
    // so it passes; "12.5" leaves 1 and fails.
    if (i >= n || p[i] != QLatin1Char('.') || n - i - 1 != decimals)
        return false;
    bool nonZero = p[intStart] != QLatin1Char('0');
    for (++i; i < n; ++i) {
        if (!(p[i].unicode() >= '0' && p[i].unicode() <= '9'))
            return false;
        nonZero = nonZero || p[i] != QLatin1Char('0');
    }
    // "0.00" is refused although it is well formed, since a zero amount is kept as a blank and the
    // decimal conversion has to produce that.
    return nonZero;
}

CArrotonda arrotondaRegistra(const ZelCartella *document, const DatiBaseConta &dati)
{
    // An accounting without a document falls back on the rounding of the base currency, so posting
    // and decoding still have a rule to follow.
    return document ? document->GetArrotonda() : dati.ArrotondaDivisaBase;
}

} // namespace

// ---- Records of the accounting, the cell-change hooks ----

TipoMovBase *ContDoppia::CreaTipoMov()
{
    // The common code holds records by their base type; TipoMovBase_RiempiTipoMov recognises this
    // one again by its dynamic type.
    return new TipoMovDoppia;
}

TipoContiBase *ContDoppia::CreaTipoConti()
{
    return new TipoContiDoppia;
}

bool ContDoppia::TipoMovBase_RiempiTipoMov(long row, TipoRiga &riga, TipoMovBase *record)
{
    // The cast gives null for a record of another kind, which then gets the common decoding alone.
    if (auto *doppia = dynamic_cast<TipoMovDoppia *>(record))
        return TipoMov_RiempiTipoMov(row, riga, *doppia);
    return ContBase::TipoMovBase_RiempiTipoMov(row, riga, record);
}

bool ContDoppia::TipoContiBase_RiempiTipoConti(ZDTabDati *table, long row, TipoRiga &riga, TipoContiBase *record)
{
    if (auto *doppia = dynamic_cast<TipoContiDoppia *>(record))
        return TipoConti_RiempiTipoConti(table, row, riga, *doppia);
    return ContBase::TipoContiBase_RiempiTipoConti(table, row, riga, record);
}

// Runs while the old value is still in the cell. The table's handler takes the row's amounts out
// of the balances, and ChangeNotifyCampoAfter puts the new ones in. The two calls form a pair: if
// one is left out, an amount stays counted twice or is lost.
bool ContDoppia::ChangeNotifyCampoBefore(qint32 table, qint64 row, qint32 column)
{
    if (!m_cartella || !m_cartella->GetTabDati(quint32(table)))
        return true;
    switch (table) {
    case TAB_CONTI: ChangeNotifyTabConti(false, row, column); break;
    case TAB_MOVIMENTI: ChangeNotifyTabMov(false, row, column); break;
    case TAB_CAMBI: ChangeNotifyTabCambi(false, row, column); break;
    case TAB_BUDGET: ChangeNotifyTabBudget(false, row, column); break;
    case TAB_IVACOD: ChangeNotifyTabIva(false, row, column); break;
    default: break;
    }
    return true;
}

bool ContDoppia::ChangeNotifyCampoAfter(qint32 table, qint64 row, qint32 column)
{
    if (!m_cartella || !m_cartella->GetTabDati(quint32(table)))
        return true;
    switch (table) {
    case TAB_CONTI: ChangeNotifyTabConti(true, row, column); break;
    case TAB_MOVIMENTI: ChangeNotifyTabMov(true, row, column); break;
    case TAB_CAMBI: ChangeNotifyTabCambi(true, row, column); break;
    case TAB_BUDGET: ChangeNotifyTabBudget(true, row, column); break;
    case TAB_IVACOD: ChangeNotifyTabIva(true, row, column); break;
    default:
        // These tables are recognised by a test and not by a fixed id, so they are handled outside
        // the cases, and just after the change.
        if (IsTabExempiMov(table))
            ChangeNotifyAfter_TabEsempi(table, row, column);
        break;
    }
    return true;
}

// ---- Transaction rows ----

bool ContDoppia::TipoMov_RiempiTipoMov(long nrRiga, const TipoRiga &rigaIn, TipoMovDoppia &r)
{
    // The common part takes the row by reference but only reads it.
    TipoRiga &riga = const_cast<TipoRiga &>(rigaIn);
    // Decoding fills the record and sets its flags, but posts nothing and shows nothing.
    // TipoMov_RegistraContoDare and its companions read the amounts from the record, and
    // TipoMov_VisualizzaErrori turns the flags into messages.
    const DatiBaseConta &d = m_datiBaseConta;
    const CArrotonda arrotonda = arrotondaRegistra(m_cartella, d);
    // The row's fields are found in one walk and read from there.
    const CampiRiga campi(rigaIn.Valori());
    // Callers reuse one record for many rows, as CampiExtraMov_Riempi does, so a flag left from
    // the row before would be taken for this one's.
    r.AzzeraValori(nrRiga);
    r.Riempi_Inizio(rigaIn, campi, this);
    // Rows of type 2 stop after the common part, so no debit or credit account is looked up for
    // them.
    if (riga.tipoRiga == 2)
        return true;

    // The VAT account's currency.
    if (d.ConIva && d.MultiDivisa && r.contoIvaRiga >= 0) {
        // A table id of zero stands for the Accounts table.
        CampoDatiGetTabConto(r.contoIvaTabella ? r.contoIvaTabella : TAB_CONTI, r.contoIvaRiga, NCDR_DIVISA,
                             r.DivisaContoIva);
        // For a VAT account in base currency both amounts are the same. For any other the currency
        // amount is not derived and the account is marked.
        if (r.DivisaContoIva == d.DivisaBase)
            r.ivaRegistrataValuta = r.ivaRegistrata;
        else
            r.contoIvaNonInDivisaBase = true;
    }

    r.Importo = campi.Testo(NCDR_MOV_IMPORTO);

    // The transaction's currency against the rate table.
    if (d.MultiDivisa) {
        r.Cambio = campi.Testo(NCDR_MOV_CAMBIO);
        r.CambioMolt = campi.Testo(NCDR_MOV_MOLTIPLICATORE);
        r.ImportoDivisa = campi.Testo(NCDR_MOV_IMPORTODIVISA);
        r.SiglaDivisa = campi.Testo(NCDR_MOV_SIGLADIVISA);
        // An empty currency is an error as soon as the row has an amount; a row with text alone
        // stays quiet.
        if (r.SiglaDivisa.isEmpty()) {
            if (!r.ImportoDivisa.isEmpty() || !r.Importo.isEmpty())
                r.DivisaNonTrovata = true;
        } else if (r.SiglaDivisa == d.DivisaBase) {
            // In base currency no conversion applies, so the two amounts must agree after
            // rounding: 100.00 beside 99.00 sets DueImportiDivisaBase.
            Cambio_ArrotondaInDivisaBase(r.ImportoDivisa, r.ImportoDivisaBaseCalcolato);
            if (!r.ImportoDivisa.isEmpty() && r.ImportoDivisaBaseCalcolato != r.Importo)
                r.DueImportiDivisaBase = true;
            // InteroClasse serves here just to read the rate as a whole number: a blank rate or 1
            // is accepted with the base currency, a 2 is not.
            if (!r.ImportoDivisa.isEmpty() && r.ImportoDivisa == r.ImportoDivisaBaseCalcolato && !r.Cambio.isEmpty()
                && TipoContiDoppia::InteroClasse(r.Cambio.toString()) != 1)
                r.CambioConDivisaBase = true;
        } else {
            TipoRiga tabella;
            // The rate is looked up for the date of the transaction, so the same currency can be
            // checked against different rates in the course of a year.
            if (!Cambio_Storico_TrovaRiga(r.SiglaDivisa, r.data, tabella)) {
                r.DivisaNonTrovata = true;
            } else {
                r.CambioFisso = tabella.CampoDatiGet(CambiConta::NCD_FISSO);
                r.CambioTabella = tabella.CampoDatiGet(CambiConta::NCD_CAMBIO);
                r.CambioMoltTabella = tabella.CampoDatiGet(CambiConta::NCD_MOLTIPLICATORE);
                r.CambioMinimo = tabella.CampoDatiGet(CambiConta::NCD_CAMBIOMIN);
                r.CambioMassimo = tabella.CampoDatiGet(CambiConta::NCD_CAMBIOMAX);
                if (r.CambioMoltTabella != r.CambioMolt)
                    r.MoltDiversoDaTabella = true;
                // The conversion functions take a row of the rate table. This stand-alone row
                // carries the rate and multiplier typed in the transaction, so the typed values
                // are checked and not the table's.
                TipoRiga digitato;
                digitato.CampoDatiSet(CambiConta::NCD_MOLTIPLICATORE, r.CambioMolt.toString());
                digitato.CampoDatiSet(CambiConta::NCD_CAMBIO, r.Cambio.toString());
                Cambio_CambiaInDivisaBase(digitato, r.ImportoDivisa, r.ImportoDivisaBaseCalcolato);
                Cambio_CambiaInDivisa(digitato, r.ImportoDivisaCalcolato, r.Importo);
                // The amounts are computed in both directions. The rate counts as exact when the
                // base amount is reproduced or, if CambioValidoDivisaBase allows it, when the
                // currency amount is. Rounding can make one direction fail by a cent while the
                // other agrees.
                if (r.ImportoDivisaBaseCalcolato != r.Importo
                    && !(d.CambioValidoDivisaBase && r.ImportoDivisaCalcolato == r.ImportoDivisa))
                    r.CambioInesatto = true;
                // The limits are compared as decimals, because as text "10.5" would come before
                // "9.8". A blank limit or a blank rate is not checked.
                if (!r.CambioMinimo.isEmpty() && !r.Cambio.isEmpty()
                    && r.Cambio.ConvToDecimal() < r.CambioMinimo.ConvToDecimal())
                    r.CambioSottoMinimo = true;
                if (!r.CambioMassimo.isEmpty() && !r.Cambio.isEmpty()
                    && r.CambioMassimo.ConvToDecimal() < r.Cambio.ConvToDecimal())
                    r.CambioSopraMassimo = true;
                // A rate other than the fixed one is flagged just when it leads to a different
                // base amount, so a deviation that rounding absorbs is tolerated.
                if (!r.CambioFisso.isEmpty() && r.CambioTabella.ConvToDecimal() != r.Cambio.ConvToDecimal()) {
                    TipoRiga fisso;
                    fisso.CampoDatiSet(CambiConta::NCD_MOLTIPLICATORE, r.CambioMolt.toString());
                    fisso.CampoDatiSet(CambiConta::NCD_CAMBIO, r.CambioTabella.toString());
                    CStringW base;
                    Cambio_CambiaInDivisaBase(fisso, r.ImportoDivisa, base);
                    if (base != r.ImportoDivisaBaseCalcolato)
                        r.NonCambioFisso = true;
                }
                TipoMovCalcIva calcolo(this);
                if (calcolo.LeggiValoriDaTabCodIva(riga) && calcolo.TipoImporto == 1)
                    r.IvaImponibileNonInDivisaBase = true;
            }
        }
    }

    const TipoCampoConParti parti = GetCampoConParti();
    // Positive VAT belongs to the debit side and negative VAT to the credit side. With blank VAT
    // both are false and neither side is checked for it.
    const bool ivaPositiva = d.ConIva && !r.ivaRegistrata.isEmpty() && !r.ivaRegistrataNegativa;
    const bool ivaNegativa = d.ConIva && !r.ivaRegistrata.isEmpty() && r.ivaRegistrataNegativa;

    // One side of the row: debit (1350, 1353) or credit (1351, 1354).
    struct Lato {
        // The pointers lead into the record being filled, so one loop writes both sides by the
        // same rules.
        QString *testo, *conSegmenti, *conto, *divisa;
        CStringW *importo, *importoDivisa;
        qint64 *nrRiga;
        int *classe;
        bool *nonTrovato, *ivaSenzaConto, *nonInDivisaReg, *ivaNonInDivisaBase, *segmentiMancanti;
        QStringList *segmenti;
        qint32 ncdConto, ncdImporto;
        bool conIva; // the VAT that makes this side's foreign account an error
    };
    // The values follow the order of the members of Lato. Many of them share a type, so two
    // swapped entries would still compile and fill the wrong field.
    const Lato lati[2] = {
        {&r.ContoDareTesto, &r.ContoDareConSegmenti, &r.ContoDare, &r.DivisaContoDare, &r.ImportoContoDare,
         &r.ImportoContoDareDivisa, &r.NrRigaContoDare, &r.ClasseContoDare, &r.ContoDareNonTrovato,
         &r.IvaInDareSenzaContoDare, &r.ContoDareNonInDivisaReg, &r.ContoDareIvaNonInDivisaBase,
         &r.SegmentiContoDareMancanti, &r.ListaSegmentiContoDare, NCDR_MOV_CD, NCDR_MOV_IMPORTOCD, ivaPositiva},
        {&r.ContoAvereTesto, &r.ContoAvereConSegmenti, &r.ContoAvere, &r.DivisaContoAvere, &r.ImportoContoAvere,
         &r.ImportoContoAvereDivisa, &r.NrRigaContoAvere, &r.ClasseContoAvere, &r.ContoAvereNonTrovato,
         &r.IvaInAvereSenzaContoAvere, &r.ContoAvereNonInDivisaReg, &r.ContoAvereIvaNonInDivisaBase,
         &r.SegmentiContoAvereMancanti, &r.ListaSegmentiContoAvere, NCDR_MOV_CA, NCDR_MOV_IMPORTOCA, ivaNegativa}};
    // For each side the comment is removed from the typed account, part 0 is taken as the account
    // id, and the text with the segments is kept for the check at the end of the loop.
    for (const Lato &l : lati) {
        *l.testo = campi.Testo(l.ncdConto);
        *l.conSegmenti = ContoCommentato_Rimuovi(*l.testo);
        *l.conto = parti.GetPartByIndex(*l.conSegmenti, 0);
        *l.importo = campi.Testo(l.ncdImporto);
        // A side may be empty, as in a transaction spread over several rows. It is flagged just
        // when it should carry the VAT and has an amount.
        if (l.conto->isEmpty()) {
            if (l.conIva && !r.contoIva.isEmpty() && !r.codIvaSenzaAvviso && !l.importo->isEmpty())
                *l.ivaSenzaConto = true;
        } else if (!TrovaContoTabConti1(*l.conto, *l.nrRiga)) {
            *l.nonTrovato = true;
        } else {
            QString classe;
            CampoDatiGetTabConto(TAB_CONTI, *l.nrRiga, NCDR_CLASSE, classe);
            *l.classe = TipoContiDoppia::InteroClasse(classe);
            // The currency amount follows the account's currency. An account in base currency
            // takes the base amount; a foreign one takes the row's currency amount, provided there
            // is no currency conflict and this side does not carry the VAT, which is computed in
            // base currency.
            if (d.MultiDivisa) {
                CampoDatiGetTabConto(TAB_CONTI, *l.nrRiga, NCDR_DIVISA, *l.divisa);
                if (*l.divisa == d.DivisaBase) {
                    *l.importoDivisa = *l.importo;
                } else {
                    // Both amounts must be there for a conflict, so a row with a base amount
                    // alone, such as an exchange rate correction, can reach an account in another
                    // currency. A currency already reported as not found is not reported a second
                    // time.
                    if (!r.ImportoDivisa.isEmpty() && !r.Importo.isEmpty() && *l.divisa != r.SiglaDivisa
                        && !r.DivisaNonTrovata)
                        *l.nonInDivisaReg = true;
                    if (l.conIva)
                        *l.ivaNonInDivisaBase = true;
                    if (!*l.nonInDivisaReg && !*l.ivaNonInDivisaBase)
                        *l.importoDivisa = r.ImportoDivisa;
                }
            }
        }
        *l.segmentiMancanti = TipoMovBase_ControllaEsistenzaSegmenti(*l.conSegmenti, *l.segmenti);
    }

    // Cost centres.
    const qint32 usaImporto[3] = {d.CC1_RegIva_usaImporto, d.CC2_RegIva_usaImporto, d.CC3_RegIva_usaImporto};
    // With VAT on the row the setting decides what the centre receives. For a gross amount of
    // 110.00 with 4.00 deductible, setting 1 gives 110.00 and setting 2 gives 106.00; other
    // settings, and rows without VAT, give the plain amount.
    for (int i = 0; i < 3; ++i) {
        TipoMovBase::CentroCosto &c = r.cc[i];
        // A negative row index means that no centre was found for this position.
        if (c.riga < 0)
            continue;
        const bool conIva = d.ConIva && !r.ivaRegistrata.isEmpty();
        if (conIva && usaImporto[i] == 1)
            c.importo = r.ivaLordo;
        else if (conIva && usaImporto[i] == 2)
            c.importo = r.ivaLordoMenoDeducibile;
        else
            c.importo = r.Importo;
        if (d.MultiDivisa) {
            CampoDatiGetTabConto(c.tabella, c.riga, NCDR_DIVISA, r.DivisaCC[i]);
            if (r.DivisaCC[i] == d.DivisaBase) {
                c.importoValuta = c.importo;
            } else if (r.DivisaCC[i] == r.SiglaDivisa) {
                // The row's currency amount corresponds to the plain amount alone. Once a VAT code
                // and a setting other than 0 alter the base amount, there is no matching currency
                // figure, so the centre is flagged and gets none.
                if (r.codIva.isEmpty() || usaImporto[i] == 0)
                    c.importoValuta = r.ImportoDivisa;
                else
                    c.nonInDivisaBaseConIva = true;
            } else if (!r.DivisaNonTrovata) {
                c.nonInDivisaReg = true;
            }
        }
    }

    // Whether the VAT was entered on the side its classes suggest.
    if (d.ConIva && !r.ivaRegistrata.isEmpty() && !r.contoIva.isEmpty() && !r.codIvaSenzaAvviso) {
        auto bilancio = [](int c) { return c == 1 || c == 2; };
        auto economico = [](int c) { return c == 3 || c == 4; };
        // Positive VAT with a debit in class 1 or 2 and a credit in class 3 or 4, say bank against
        // sales, has the shape of a revenue, where recoverable VAT is unlikely. The other branch
        // is the mirror case for a cost. Both just mark the row as doubtful.
        if (!r.ivaRegistrataNegativa) {
            if (bilancio(r.ClasseContoDare) && economico(r.ClasseContoAvere))
                r.ivaRecuperabileDubbia = true;
        } else if (bilancio(r.ClasseContoAvere) && economico(r.ClasseContoDare)) {
            r.ivaDovutaDubbia = true;
        }
    }

    // A side is posted when its account was found and its currency fits. These two flags also
    // decide below which amounts enter the difference, so the difference matches what is really
    // posted.
    if (r.NrRigaContoDare >= 0 && !r.ContoDareNonInDivisaReg && !r.ContoDareIvaNonInDivisaBase)
        r.ContoDareDaRegistrare = true;
    if (r.NrRigaContoAvere >= 0 && !r.ContoAvereNonInDivisaReg && !r.ContoAvereIvaNonInDivisaBase)
        r.ContoAvereDaRegistrare = true;
    // Class 0 means that no class was read. It is raised just for sides that will be posted, as
    // the others already have an error of their own.
    r.ContoDareSenzaClasse = r.ContoDareDaRegistrare && r.ClasseContoDare == 0;
    r.ContoAvereSenzaClasse = r.ContoAvereDaRegistrare && r.ClasseContoAvere == 0;

    if (!r.ContoDare.isEmpty() || !r.ContoAvere.isEmpty() || !r.contoIva.isEmpty() || !r.ImportoDivisa.isEmpty()
        || !r.Importo.isEmpty())
        r.haContenuto = true;

    r.Riempi_DovrebbeRegistrareConti(riga, m_datiBaseConta.ConIva);

    if (d.ConIva && !r.codIvaSenzaAvviso && r.registraContoIva
        && (r.contoIva == r.ContoDare || r.contoIva == r.ContoAvere))
        r.contoIvaUsatoNellaReg = true;

    // Equal texts are enough here, which spares the decimal arithmetic for the bulk of the rows.
    if (r.ContoDareDaRegistrare && r.ContoAvereDaRegistrare && !r.registraContoIva
        && r.ImportoContoDare == r.ImportoContoAvere) {
        // The usual transaction: the same amount on both sides.
        r.ImportoDifferenza.clear();
    } else if (r.ContoDareDaRegistrare || r.ContoAvereDaRegistrare || r.registraContoIva) {
        // The difference is debit minus credit plus the signed VAT. A purchase of 110.00 with
        // 10.00 of VAT has 100.00 in debit and 110.00 in credit: 100.00 - 110.00 + 10.00 is zero,
        // so the row balances.
        CStringW diff;
        if (r.ContoDareDaRegistrare)
            diff = r.ImportoContoDare;
        if (r.ContoAvereDaRegistrare)
            diff.ImportoSottrae(r.ImportoContoAvere, arrotonda);
        if (r.registraContoIva)
            AppExtention::ImportoAddiziona(diff, r.ivaRegistrata, !r.ivaRegistrataNegativa, arrotonda);
        // Adding a blank changes no value, but it passes a difference that was merely copied from
        // the debit through the rounding, so that it has the same form as the others.
        diff.ImportoAddiziona(CStringW(), arrotonda);
        r.ImportoDifferenza = diff;
    }

    if (r.IvaInDareSenzaContoDare || r.IvaImponibileNonInDivisaBase || r.IvaInAvereSenzaContoAvere
        || r.ContoDareSenzaClasse || r.ContoAvereSenzaClasse || r.NonCambioFisso || r.MoltDiversoDaTabella)
        r.livelloErrore = 1;
    // Level 2 is set after level 1 and overwrites it, so a row with a warning and an error counts
    // as an error. The order of the two tests matters.
    if (r.CambioSottoMinimo || r.CambioSopraMassimo || r.CambioInesatto || r.DivisaNonTrovata
        || r.DueImportiDivisaBase || r.CambioConDivisaBase || r.ContoDareNonTrovato || r.ContoDareNonInDivisaReg
        || r.ContoDareIvaNonInDivisaBase || r.ContoAvereNonTrovato || r.ContoAvereNonInDivisaReg
        || r.ContoAvereIvaNonInDivisaBase)
        r.livelloErrore = 2;

    r.Riempi_Fine(rigaIn, campi, this);
    return true;
}

// Turns the flags of a decoded record into messages, each tied to the column the user has to
// correct. No check is made here, so the record must come from the row as it now stands. The
// messages common to other accountings are added first.
bool ContDoppia::TipoMov_VisualizzaErrori(ZDTabDati *table, const TipoMovDoppia &r)
{
    ContBase::TipoMov_VisualizzaErrori(table, r);
    const MessaggiRiga messaggi(table, r.riga);
    if (!messaggi.attivo())
        return true;
    // Two helpers are needed because the common and the double-entry texts have separate id types.
    // The first argument tells an error from a warning.
    auto conta = [&](bool error, ContaMsg::TextId id, const QString &extra, qint32 column) {
        messaggi.aggiungi(error, ContaMsg(id), extra, column);
    };
    auto doppia = [&](bool error, DoppiaMsg::TextId id, const QString &extra, qint32 column) {
        messaggi.aggiungi(error, DoppiaMsg(id), extra, column);
    };
    const QString none;
    // Just one of the three rate messages is given. A rate that is inexact and also below the
    // minimum is reported as inexact.
    if (r.CambioInesatto)
        conta(true, ContaMsg::errCambioInesatto, none, NCDR_MOV_CAMBIO);
    else if (r.CambioSottoMinimo)
        conta(true, ContaMsg::errCambioInferioreAlMinimo, none, NCDR_MOV_CAMBIO);
    else if (r.CambioSopraMassimo)
        conta(true, ContaMsg::errCambioSuperioreAlMassimo, none, NCDR_MOV_CAMBIO);
    if (r.DivisaNonTrovata)
        conta(true, ContaMsg::errDivisaMovNonTrovata, r.SiglaDivisa, NCDR_MOV_SIGLADIVISA);
    if (r.DueImportiDivisaBase)
        conta(true, ContaMsg::errImportoDivisaBaseDiverso, none, NCDR_MOV_IMPORTODIVISA);
    if (r.CambioConDivisaBase)
        conta(true, ContaMsg::errCambioDivisaBase, none, NCDR_MOV_CAMBIO);
    if (r.ContoDareNonTrovato)
        doppia(true, DoppiaMsg::errContoDareNonTrovato, r.ContoDare, NCDR_MOV_CD);
    if (r.ContoDareSenzaClasse)
        doppia(false, DoppiaMsg::wrnContoDareSenzaClasse, r.ContoDare, NCDR_MOV_CD);
    if (r.ContoDareNonInDivisaReg)
        doppia(true, DoppiaMsg::errContoDareNonInDivisaReg, r.ContoDare, NCDR_MOV_CD);
    if (r.ContoDareIvaNonInDivisaBase)
        doppia(true, DoppiaMsg::errContoDareConIvaNonInDivisaBase, r.ContoDare, NCDR_MOV_CD);
    if (r.SegmentiContoDareMancanti)
        doppia(true, DoppiaMsg::errRipartizioneContoDareNonTrovata, r.ListaSegmentiContoDare.join(QLatin1Char(' ')),
               NCDR_MOV_CD);
    if (r.IvaImponibileNonInDivisaBase)
        doppia(false, DoppiaMsg::wrnIvaBaseImponibileConImportoNonInDivisaBase, none, NCDR_MOV_CODIVA);
    if (r.IvaInDareSenzaContoDare)
        doppia(false, DoppiaMsg::wrnIvaInDareSenzaContoDare, none, NCDR_MOV_CODIVA);
    if (r.ContoAvereNonTrovato)
        doppia(true, DoppiaMsg::errContoAvereNonTrovato, r.ContoAvere, NCDR_MOV_CA);
    if (r.ContoAvereSenzaClasse)
        doppia(false, DoppiaMsg::wrnContoAvereSenzaClasse, r.ContoAvere, NCDR_MOV_CA);
    if (r.ContoAvereNonInDivisaReg)
        doppia(true, DoppiaMsg::errContoAvereNonInDivisaReg, r.ContoAvere, NCDR_MOV_CA);
    if (r.ContoAvereIvaNonInDivisaBase)
        doppia(true, DoppiaMsg::errContoAvereConIvaNonInDivisaBase, r.ContoAvere, NCDR_MOV_CA);
    if (r.SegmentiContoAvereMancanti)
        doppia(true, DoppiaMsg::errRipartizioneContoAvereNonTrovata,
               r.ListaSegmentiContoAvere.join(QLatin1Char(' ')), NCDR_MOV_CA);
    if (r.IvaInAvereSenzaContoAvere)
        doppia(false, DoppiaMsg::wrnIvaInAvereSenzaContoAvere, none, NCDR_MOV_CODIVA);
    return true;
}

// ---- Posting ----

namespace {

// The basic and the currency amount of one account of a record.
struct ImportiConto {
    // The amounts are signed: a positive one goes to the debit column, a negative one to the
    // credit column.
    CStringW base;
    CStringW divisa;
};

} // namespace

// Posts one amount of a transaction to an account. Debit, credit and VAT all pass through here, so
// balance, class totals and the debit-credit difference move together. With add false the same
// steps run in reverse, which takes an earlier posting back.
static bool registraContoDoppia(ContDoppia &cont, const ImportiConto &a, qint64 row, int classe, bool add, qint32 kind)
{
    if (a.base.isEmpty() && a.divisa.isEmpty())
        return true;
    // When the accumulation accepts the amount, the tables are left alone, since writing them as
    // well would count it twice.
    if (cont.RegistraContoDoppia_Accumula(a.base, row, classe, add, kind))
        return true;
    cont.RegistraMovPositivoNegativo(a.base, ContBase::TAB_CONTI, row, add, kind);
    // Other kinds of posting stop after the base amounts: class totals, the difference and the
    // currency columns hold real transactions alone.
    if (kind == ContBase::REGISTRA_MOVIMENTO) {
        DatiBaseConta &d = cont.GetDatiBaseConta();
        cont.RegistraTabTotali_NrClasse(classe, a.base, add, false);
        const ZelCartella *doc = cont.GetZelCartella();
        // The signed amounts are summed over the whole books. A debit of 100.00 and a credit of
        // -100.00 cancel out, and what remains shows transactions that do not balance.
        AppExtention::ImportoAddiziona(d.DifferenzaDareAvere, a.base, add, arrotondaRegistra(doc, d));
        if (d.MultiDivisa)
            cont.RegistraMovDivisaPositivoNegativo(a.divisa, ContBase::TAB_CONTI, row, add, kind);
    }
    return true;
}

// To take a posting back, pass add as false with a record decoded from the row before it was
// changed; a record of the new row would subtract other amounts than were added. Having nothing to
// post counts as success.
bool ContDoppia::TipoMov_RegistraContoDare(const TipoMovDoppia &r, bool add, qint32 kind)
{
    ImportiConto a;
    if (!r.GetImportoRegistraContoDare(a.base, a.divisa))
        return true;
    return registraContoDoppia(*this, a, r.NrRigaContoDare, r.ClasseContoDare, add, kind);
}

bool ContDoppia::TipoMov_RegistraContoAvere(const TipoMovDoppia &r, bool add, qint32 kind)
{
    ImportiConto a;
    if (!r.GetImportoRegistraContoAvere(a.base, a.divisa))
        return true;
    return registraContoDoppia(*this, a, r.NrRigaContoAvere, r.ClasseContoAvere, add, kind);
}

// Unlike the debit and credit sides, the record does not bring along the class of the VAT account,
// so it is read from the chart here.
bool ContDoppia::TipoMov_RegistraContoIva(const TipoMovDoppia &r, bool add, qint32 kind)
{
    ImportiConto a;
    if (!r.GetImportoRegistraContoIva(a.base, a.divisa))
        return true;
    QString classe;
    CampoDatiGetTabConto(TAB_CONTI, r.contoIvaRiga, NCDR_CLASSE, classe);
    return registraContoDoppia(*this, a, r.contoIvaRiga, TipoContiDoppia::InteroClasse(classe), add, kind);
}

// Posts to a cost centre's own table. Class totals and the debit-credit difference are left out on
// purpose: the accounts of the same row have already fed them, and a centre would count the amount
// again.
static bool registraCCDoppia(ContDoppia &cont, const TipoMovBase::CentroCosto &c, const CStringW &base,
                       const CStringW &divisa, bool add, qint32 kind)
{
    if (!cont.GetTabConto(c.tabella))
        return false;
    cont.RegistraMovPositivoNegativo(base, c.tabella, c.riga, add, kind);
    if (cont.GetDatiBaseConta().MultiDivisa)
        cont.RegistraMovDivisaPositivoNegativo(divisa, c.tabella, c.riga, add, kind);
    return true;
}

// Returns false when there is no amount for the centre, whereas the account postings return true
// in that case. The same holds for the other two centres.
bool ContDoppia::TipoMov_RegistraCC1(const TipoMovDoppia &r, bool add, qint32 kind)
{
    ImportiConto a;
    return r.GetImportoRegistraCC1(a.base, a.divisa) && registraCCDoppia(*this, r.cc[0], a.base, a.divisa, add, kind);
}

bool ContDoppia::TipoMov_RegistraCC2(const TipoMovDoppia &r, bool add, qint32 kind)
{
    ImportiConto a;
    return r.GetImportoRegistraCC2(a.base, a.divisa) && registraCCDoppia(*this, r.cc[1], a.base, a.divisa, add, kind);
}

bool ContDoppia::TipoMov_RegistraCC3(const TipoMovDoppia &r, bool add, qint32 kind)
{
    ImportiConto a;
    return r.GetImportoRegistraCC3(a.base, a.divisa) && registraCCDoppia(*this, r.cc[2], a.base, a.divisa, add, kind);
}

// Chooses the column by the sign and passes on a positive amount. Adding -50.00 raises the credit
// by 50.00 and lowers the balance by 50.00.
bool ContDoppia::RegistraMovDivisaPositivoNegativo(const CStringW &amount, qint32 tableId, qint64 row, bool add,
                                                   qint32 kind)
{
    if (amount.ImportoGetSign() < 0) {
        CStringW positive = amount;
        positive.ImportoSetSegnoPositivo();
        return RegistraMovDivisaNegativo(positive, tableId, row, add, kind);
    }
    return RegistraMovDivisaPositivo(amount, tableId, row, add, kind);
}

// Debit and balance move in the same direction. The result is false just for a table that does not
// exist; a blank amount, a row out of range or another kind of posting is skipped and returns
// true.
bool ContDoppia::RegistraMovDivisaPositivo(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind)
{
    ZDTabDati *table = GetTabConto(tableId);
    if (!table)
        return false;
    if (kind != REGISTRA_MOVIMENTO || amount.isEmpty() || row < 0 || row >= table->count())
        return true;
    const qint32 mode = add ? TIPOSCRIVI_AGGIUNGI : TIPOSCRIVI_SOTTRAI;
    CStringW value = amount;
    table->CampoDatiSetNumber(row, NCDR_DAREDIVISA, value, arrotondaRegistra(m_cartella, m_datiBaseConta), mode);
    // The amount is copied afresh, so nothing the first write did to the variable reaches the
    // second, which also rounds by the base currency's rule instead of the document's.
    value = amount;
    table->CampoDatiSetNumber(row, NCDR_SALDODIVISA, value, m_datiBaseConta.ArrotondaDivisaBase, mode);
    return true;
}

// Credit and balance move in opposite directions, hence the two reversed modes. With a balance of
// 200.00, adding 50.00 gives a credit of 50.00 and a balance of 150.00; taking it back restores
// 200.00.
bool ContDoppia::RegistraMovDivisaNegativo(const CStringW &amount, qint32 tableId, qint64 row, bool add, qint32 kind)
{
    ZDTabDati *table = GetTabConto(tableId);
    if (!table)
        return false;
    if (kind != REGISTRA_MOVIMENTO || amount.isEmpty() || row < 0 || row >= table->count())
        return true;
    CStringW value = amount;
    table->CampoDatiSetNumber(row, NCDR_AVEREDIVISA, value, arrotondaRegistra(m_cartella, m_datiBaseConta),
                              add ? TIPOSCRIVI_AGGIUNGI : TIPOSCRIVI_SOTTRAI);
    value = amount;
    table->CampoDatiSetNumber(row, NCDR_SALDODIVISA, value, m_datiBaseConta.ArrotondaDivisaBase,
                              add ? TIPOSCRIVI_SOTTRAI : TIPOSCRIVI_AGGIUNGI);
    return true;
}

// Adds an amount to the totals that its class feeds, in the opening or the balance column. An
// amount of 80.00 in class 3 goes to the row of the class, to the sum of classes 3 and 4 and to
// the overall difference, so three rows grow by 80.00.
bool ContDoppia::RegistraTabTotali_NrClasse(int classe, const CStringW &amount, bool add, bool opening)
{
    if (amount.isEmpty() || !m_tabTotali)
        return true;
    // As with the accounts, an amount taken by the accumulation must not be written to the table
    // too.
    if (RegistraTabTotali_Accumula(classe, amount, add, opening))
        return true;
    QStringList gruppi;
    switch (classe) {
    case 1: gruppi << TOT_TEID1 << TOT_TEIDUT1 << TOT_TEIDDIFF; break;
    case 2: gruppi << TOT_TEID2 << TOT_TEIDUT1 << TOT_TEIDDIFF; break;
    case 3: gruppi << TOT_TEID3 << TOT_TEIDUT2 << TOT_TEIDDIFF; break;
    case 4: gruppi << TOT_TEID4 << TOT_TEIDUT2 << TOT_TEIDDIFF; break;
    // Classes 5 to 9 have a single row, named by the digit itself, and stay out of the overall
    // difference.
    case 5: case 6: case 7: case 8: case 9: gruppi << QString::number(classe); break;
    // Accounts without a usable class feed no total, which is not treated as a failure.
    default: return true;
    }
    const qint32 ncd = opening ? NCDR_APERTURA : NCDR_SALDO;
    const CArrotonda rounding = arrotondaRegistra(m_cartella, m_datiBaseConta);
    // The rows are found by their group, so a Totals table in another
    // order still gets each total in its own row.
    for (const QString &gruppo : gruppi) {
        qint64 pos = -1;
        // A Totals table lacking one of the rows loses that total alone; the remaining groups are
        // still updated.
        if (!m_tabTotali->GetNrRiga(NCDR_GRUPPO, gruppo, pos) || pos < 0)
            continue;
        CStringW value = amount;
        m_tabTotali->CampoDatiSetNumber(pos, ncd, value, rounding, add ? TIPOSCRIVI_AGGIUNGI : TIPOSCRIVI_SOTTRAI);
    }
    return true;
}

// Works out the debit amount, the credit amount and the VAT contra account from the typed amount.
// It changes just the row passed in and returns whether anything changed, so storing the row is up
// to the caller. Decoding reads these columns, so this has to run first.
bool ContDoppia::ChangeNotifyTabMov_CalcolaImportiIva(TipoRiga &row, qint64)
{
    const CArrotonda rounding = arrotondaRegistra(m_cartella, m_datiBaseConta);
    CStringW importo(row.CampoDatiGet(NCDR_MOV_IMPORTO));
    // An amount already in its rounded form is used as it is; "12.5" with two decimals is
    // converted to "12.50".
    if (!importoArrotondato(importo.toString(), rounding.GetDecimals()))
        importo.ConvFromNum(row.CampoDatiGetDecimal(NCDR_MOV_IMPORTO), rounding);
    // Without VAT, or when its calculation fails, both sides take the full amount.
    CStringW dare = importo;
    CStringW avere = importo;
    QString contropartita;
    bool modificata = false;
    if (m_datiBaseConta.ConIva) {
        TipoMovCalcIva calcolo(this);
        const bool ok = calcolo.CalcolaImportiIva(row, importo);
        // Read whether or not the calculation succeeded, because it works on the row itself and
        // may have changed VAT cells.
        modificata = calcolo.RigaModificata;
        if (ok) {
            // Both sides start from the gross amount, then the side that carries the VAT is
            // reduced. With 110.00 gross and 10.00 deductible, a purchase gives 100.00 in debit
            // and 110.00 in credit; negative VAT gives 110.00 in debit and 100.00 in credit.
            dare = avere = calcolo.ImportoLordoRegistrato;
            const TipoCampoConParti parti = GetCampoConParti();
            const QString contoDare = parti.GetPartByIndex(row.CampoDatiGet(NCDR_MOV_CD), 0);
            const QString contoAvere = parti.GetPartByIndex(row.CampoDatiGet(NCDR_MOV_CA), 0);
            if (!calcolo.RegistraNegativo) {
                contropartita = contoDare;
                dare = calcolo.ImportoSenzaIvaDeducibile;
            } else {
                contropartita = contoAvere;
                avere = calcolo.ImportoSenzaIvaDeducibile;
            }
            // When no VAT is deductible and the expected side has no account, the other side is
            // used. The debit account is tested last and so wins if both are there.
            if (calcolo.IvaDeducibile.isEmpty() && contropartita.isEmpty()) {
                if (!contoAvere.isEmpty())
                    contropartita = contoAvere;
                if (!contoDare.isEmpty())
                    contropartita = contoDare;
            }
        }
    }
    // Rewriting equal values would make an untouched row look changed, so the method compares
    // first and leaves early.
    if (!modificata && row.CampoDatiGet(NCDR_MOV_IMPORTOCD) == dare.toString()
        && row.CampoDatiGet(NCDR_MOV_IMPORTOCA) == avere.toString()
        && row.CampoDatiGet(NCDR_MOV_CONTROPARTITAIVA) == contropartita)
        return false;
    row.CampoDatiSet(NCDR_MOV_IMPORTOCD, dare.toString());
    row.CampoDatiSet(NCDR_MOV_IMPORTOCA, avere.toString());
    row.CampoDatiSet(NCDR_MOV_CONTROPARTITAIVA, contropartita);
    return true;
}

// ---- Account rows ----

bool ContDoppia::TipoConti_RiempiTipoConti(ZDTabDati *table, long nrRiga, const TipoRiga &rigaIn, TipoContiDoppia &r)
{
    TipoRiga &riga = const_cast<TipoRiga &>(rigaIn);
    const DatiBaseConta &d = m_datiBaseConta;
    // When the common part declines the row, the record is emptied, so that nothing from a row
    // decoded earlier stays in it.
    if (!TipoConti_RiempiTipoConti_Inizio(table, nrRiga, riga, r)) {
        r.AzzeraValori(nrRiga);
        return true;
    }
    r.Classe = riga.CampoDatiGet(NCDR_CLASSE);
    r.NrClasse = TipoContiDoppia::InteroClasse(r.Classe);
    // A missing class matters once the account has an opening or a balance; a fresh account does
    // not raise the warning.
    if (r.isConto && r.Classe.isEmpty() && (!r.saldo.isEmpty() || !r.apertura.isEmpty()))
        r.ContoNormaleSenzaClasse = true;

    if (d.MultiDivisa) {
        r.Divisa = riga.CampoDatiGet(NCDR_DIVISA);
        r.AperturaDivisa = riga.CampoDatiGet(NCDR_APERTURADIVISA);
        r.SaldoDivisa = riga.CampoDatiGet(NCDR_SALDODIVISA);
        TipoRiga cambio;
        if (r.Divisa.isEmpty()) {
            // An account without a currency is an error just when a currency opening was typed, as
            // there is then no way to convert it.
            if (!r.conto.isEmpty() && !r.AperturaDivisa.isEmpty())
                r.DivisaContoNonTrovata = true;
        } else if (r.Divisa == d.DivisaBase) {
            Cambio_ArrotondaInDivisaBase(r.AperturaDivisa, r.AperturaCalcolata);
            Cambio_ArrotondaInDivisaBase(r.SaldoDivisa, r.SaldoCalcolato);
        } else if (!Cambio_TrovaRiga(r.Divisa, cambio)) {
            if (!r.AperturaDivisa.isEmpty() || !r.conto.isEmpty())
                r.DivisaContoNonTrovata = true;
        } else {
            r.CambioMolt = cambio.CampoDatiGet(CambiConta::NCD_MOLTIPLICATORE);
            r.CambioCorrente = cambio.CampoDatiGet(CambiConta::NCD_CAMBIO);
            r.CambioApertura = cambio.CampoDatiGet(CambiConta::NCD_CAMBIOAPERTURA);
            r.CambioFisso = !cambio.CampoDatiGet(CambiConta::NCD_FISSO).isEmpty();
            // With a fixed rate the opening converts at the current rate. The rate is also put
            // into the local copy of the rate row, since the conversion below reads it from there;
            // the rate table itself is not touched.
            if (r.CambioFisso) {
                r.CambioApertura = r.CambioCorrente;
                cambio.CampoDatiSet(CambiConta::NCD_CAMBIOAPERTURA, r.CambioCorrente.toString());
            }
            // A missing opening rate is an error just when there is an opening to convert.
            if (r.CambioApertura.isEmpty() && !r.AperturaDivisa.isEmpty())
                r.CambioNonTrovato = true;
            else
                Cambio_CambiaInDivisaBaseAper(cambio, r.AperturaDivisa, r.AperturaCalcolata);
            if (r.CambioCorrente.isEmpty() && !r.SaldoDivisa.isEmpty()) {
                r.CambioNonTrovato = true;
            } else {
                Cambio_CambiaInDivisaBase(cambio, r.SaldoDivisa, r.SaldoCalcolato);
                // The exchange difference is the booked balance minus the currency balance at the
                // current rate. If 950.00 is booked and the currency balance is now worth 930.00,
                // the difference is 20.00.
                r.DifferenzaCambio = r.saldo;
                r.DifferenzaCambio.ImportoSottrae(r.SaldoCalcolato, arrotondaRegistra(m_cartella, d));
            }
            // Accounts of classes 3 and 4 are expected in base currency; a fixed rate is let
            // through because it produces no exchange differences.
            if ((r.NrClasse == 3 || r.NrClasse == 4) && !r.CambioFisso)
                r.ContoClasse34NonInDivisaBase = true;
        }
    }

    if (!r.gruppo.isEmpty() && !r.Classe.isEmpty())
        r.ClasseENomeGruppo = true;
    if ((r.isCC1 || r.isCC2 || r.isCC3) && !r.Classe.isEmpty())
        r.CCeClasse = true;
    if (!r.Classe.isEmpty()) {
        qint64 pos = -1;
        // The class is matched against the group column of the Totals table. ChangeNotifyTabConti
        // relies on the row found here: without it, the account's amounts are not added to the
        // class totals.
        if (m_tabTotali && m_tabTotali->GetNrRiga(NCDR_GRUPPO, r.Classe, pos) && pos >= 0)
            r.NrRigaTotali = pos;
        else
            r.ClasseNonTrovata = true;
    }

    if (r.ContoClasse34NonInDivisaBase || r.ContoNormaleSenzaClasse)
        r.stato = 1;
    // Tested after the warnings, so that an error replaces a warning in the row's state.
    if (r.DivisaContoNonTrovata || r.CambioNonTrovato || r.CCeClasse || r.ClasseENomeGruppo || r.ClasseNonTrovata)
        r.stato = 2;
    TipoConti_RiempiTipoConti_Fine(r);
    return true;
}

// Shows what TipoConti_RiempiTipoConti found. Unlike the transaction version it does not call the
// common one, so duplicated ids and group errors are listed here as well.
bool ContDoppia::TipoConti_VisualizzaErrori(ZDTabDati *table, const TipoContiDoppia &r)
{
    const MessaggiRiga messaggi(table, r.riga);
    if (!messaggi.attivo())
        return true;
    // Old messages of the row go first; otherwise a corrected error would stay listed and repeated
    // edits would pile up copies.
    messaggi.azzera(m_cartella);
    auto doppia = [&](DoppiaMsg::TextId id, const QString &extra, qint32 column) {
        messaggi.aggiungi(true, DoppiaMsg(id), extra, column);
    };
    if (r.DivisaContoNonTrovata)
        doppia(DoppiaMsg::errDivisaContoNonTrovata, r.Divisa, NCDR_DIVISA);
    if (r.CambioNonTrovato)
        doppia(DoppiaMsg::errCambioNonTrovato, r.Divisa, NCDR_DIVISA);
    if (r.CCeClasse)
        doppia(DoppiaMsg::errCCeClasse, QString(), NCDR_CLASSE);
    if (r.contoDoppio)
        messaggi.errore(ContaMsg::errContoDoppio, r.conto, NCDR_CONTO);
    if (r.gruppoDoppio)
        messaggi.errore(ContaMsg::errGruppoDoppio, r.gruppo, NCDR_GRUPPO);
    if (r.gruppoEConto)
        messaggi.errore(ContaMsg::errContoENomeGruppo, r.conto, NCDR_GRUPPO);
    if (r.ClasseENomeGruppo)
        doppia(DoppiaMsg::errClasseENomeGruppo, r.gruppo, NCDR_CLASSE);
    if (r.ClasseNonTrovata)
        doppia(DoppiaMsg::errClasseNonTrovata, r.Classe, NCDR_CLASSE);
    if (r.grUgualeGruppo)
        messaggi.errore(ContaMsg::errGruppoEGrUguale, r.gr, NCDR_GR);
    if (r.grNonTrovato)
        messaggi.errore(ContaMsg::errGruppoNonTrovato, r.gr, NCDR_GR);
    if (r.aperturaSenzaConto)
        messaggi.errore(ContaMsg::errAperturaSenzaConto, r.conto, NCDR_APERTURA);
    if (r.menoNelConto)
        messaggi.errore(ContaMsg::errSegnoMenoNelConto, QString(), NCDR_CONTO);
    if (r.ContoNormaleSenzaClasse)
        messaggi.aggiungi(false, DoppiaMsg(DoppiaMsg::wrnContoNormaleSenzaClasse), QString(), NCDR_CLASSE);
    return true;
}

// The DEBIT-CREDIT difference and the account balances hold what the
// transactions posted on the ids of the chart. A row whose id goes away
// (typed over, deleted, replaced) leaves them stale, and the difference
// search then finds nothing where the information shows a difference: the
// books ask for the recheck instead. A deleted row gets no call after.
void ContDoppia::changeNotifyContoConMovimenti(bool after, qint64 nrRiga, const TipoRiga &riga)
{
    DatiBaseConta &d = m_datiBaseConta;
    const QString id = riga.CampoDatiGet(NCDR_CONTO);
    if (!after) {
        m_contoInModifica = ContoInModifica();
        // An account without debit or credit has no postings that could go stale, so renaming it
        // asks for no recheck.
        const bool moved = !riga.CampoDatiGet(NCDR_DARE).isEmpty() || !riga.CampoDatiGet(NCDR_AVERE).isEmpty();
        if (id.isEmpty() || !moved)
            return;
        // The flag's former value is kept with the note, because the change may turn out to leave
        // the id as it was.
        m_contoInModifica = ContoInModifica{nrRiga, id, d.DeveRicalcolareTutto};
        d.DeveRicalcolareTutto = true;
        return;
    }
    // The same id is back in the same row, so nothing was lost and the flag returns to its former
    // value. Retyping 1000 over 1000 asks for no recheck, while 1001 over 1000 leaves it set.
    if (m_contoInModifica.riga == nrRiga && m_contoInModifica.conto == id)
        d.DeveRicalcolareTutto = m_contoInModifica.ricalcoloPrima;
    // The note is good for one change, so a later edit of the same row cannot restore an outdated
    // flag.
    m_contoInModifica.riga = -1;
}

// Called twice around a change of an account cell. With after false it takes the stored amounts
// out of the class totals and the opening difference; with after true it recomputes the balance
// and puts the new amounts in. An opening changed from 500.00 to 700.00 thus moves the totals by
// -500.00 and then +700.00.
void ContDoppia::ChangeNotifyTabConti(bool after, qint64 nrRiga, qint32 column)
{
    ZDTabDati *table = m_tabConti;
    DatiBaseConta &d = m_datiBaseConta;
    if (!table || nrRiga < 0 || nrRiga >= table->count())
        return;
    // Columns -1 and -2 stand for the whole row. An edit of another column drops the pending note,
    // so it cannot be matched with an unrelated change.
    if (column == -1 || column == -2 || column == NCDR_CONTO)
        changeNotifyContoConMovimenti(after, nrRiga, table->GetRigaList()->at(nrRiga));
    else
        m_contoInModifica.riga = -1;
    bool handled = false;
    switch (column) {
    case -1: case -2: case NCDR_GRUPPO: case NCDR_CONTO: case NCDR_CLASSE: case NCDR_GR: case NCDR_DIVISA:
        handled = true;
        break;
    // Just the opening column that is typed in counts: 1024 in single-currency books and 1051 in
    // multi-currency ones, where 1024 is a computed result.
    case NCDR_APERTURA: handled = !d.MultiDivisa; break;
    case NCDR_APERTURADIVISA: handled = d.MultiDivisa; break;
    // Budget and previous-year amounts take no part in balances, so it is enough to mark the
    // totals for recalculation.
    case NCDR_BUDGET: case NCDR_PRIOR:
        d.DeveRicalcolareTotali = true;
        break;
    default: break;
    }
    if (!handled) {
        if (ColonnaUtenteDaTotalizzare(TAB_CONTI, column))
            d.DeveRicalcolareTotali = true;
        return;
    }

    TipoRiga riga = table->GetRigaList()->at(nrRiga);
    TipoContiDoppia r;
    TipoConti_RiempiTipoConti(table, long(nrRiga), riga, r);
    d.DeveRicalcolareTotali = true;

    // A new account typed under another takes its class, group and currency.
    if (after && column == NCDR_CONTO && nrRiga > 0) {
        // The row is new if nothing is left once the account is removed from a copy of it. A row
        // with a description or another cell already filled is not touched.
        TipoRiga senzaConto = riga;
        senzaConto.CampoDatiVuota(NCDR_CONTO);
        if (senzaConto.IsRigaVuota()) {
            const RigaList *rows = table->GetRigaList();
            for (qint64 i = nrRiga - 1; i >= 0; --i) {
                const TipoRiga &sopra = rows->at(i);
                if (sopra.IsRigaVuota())
                    continue;
                // Just the nearest row above that is not blank is considered. It must have
                // account, class and group; a title or a total row there stops the search without
                // copying anything.
                if (!sopra.CampoDatiGet(NCDR_CONTO).isEmpty() && !sopra.CampoDatiGet(NCDR_CLASSE).isEmpty()
                    && !sopra.CampoDatiGet(NCDR_GR).isEmpty()) {
                    riga.CampoDatiSetCopy(NCDR_CLASSE, sopra);
                    riga.CampoDatiSetCopy(NCDR_GR, sopra);
                    riga.CampoDatiSetCopy(NCDR_DIVISA, sopra);
                    table->RigaSet(nrRiga, riga);
                    // The row is read and decoded again, because the record still describes it
                    // without class and group.
                    riga = table->GetRigaList()->at(nrRiga);
                    TipoConti_RiempiTipoConti(table, long(nrRiga), riga, r);
                }
                break;
            }
        }
    }

    const CArrotonda rounding = arrotondaRegistra(m_cartella, d);
    // In the before call these stay the stored values, which are exactly what was added earlier
    // and must now be taken out.
    CStringW apertura = r.apertura;
    CStringW saldo = r.saldo;
    CStringW saldoDivisa = r.SaldoDivisa;
    const bool rigaIntera = column == -1 || column == -2;
    // The balance is rebuilt from its parts and not adjusted: an opening of 500.00 with 200.00
    // debit and 50.00 credit gives 650.00.
    if (after && !d.MultiDivisa && (rigaIntera || column == NCDR_APERTURA)) {
        saldo = apertura;
        saldo.ImportoAddiziona(riga.CampoDatiGet(NCDR_DARE), rounding);
        saldo.ImportoSottrae(riga.CampoDatiGet(NCDR_AVERE), rounding);
        table->CampoDatiSet(nrRiga, NCDR_SALDO, saldo.toString());
    }
    // The base opening is first derived from the currency opening, then both balances are rebuilt
    // from their own debit and credit columns. If the currency is unknown, they start from blank
    // and hold the movements alone.
    if (after && d.MultiDivisa && (rigaIntera || column == NCDR_DIVISA || column == NCDR_APERTURADIVISA)) {
        apertura = r.AperturaCalcolata;
        saldo.clear();
        saldoDivisa.clear();
        if (!r.DivisaContoNonTrovata) {
            saldo = apertura;
            saldoDivisa = r.AperturaDivisa;
        }
        saldo.ImportoAddiziona(riga.CampoDatiGet(NCDR_DARE), rounding);
        saldo.ImportoSottrae(riga.CampoDatiGet(NCDR_AVERE), rounding);
        // The currency balance is rounded by the base currency's rule, the same one
        // RegistraMovDivisaPositivo uses, so live posting and this rebuild agree.
        saldoDivisa.ImportoAddiziona(riga.CampoDatiGet(NCDR_DAREDIVISA), d.ArrotondaDivisaBase);
        saldoDivisa.ImportoSottrae(riga.CampoDatiGet(NCDR_AVEREDIVISA), d.ArrotondaDivisaBase);
        table->CampoDatiSet(nrRiga, NCDR_APERTURA, apertura.toString());
        table->CampoDatiSet(nrRiga, NCDR_SALDO, saldo.toString());
        table->CampoDatiSet(nrRiga, NCDR_SALDODIVISA, saldoDivisa.toString());
    }

    // Group, account id and Gr do not alter an opening or a balance, so the totals by class need
    // no correction for them. The flag after is passed as the direction: subtract before the
    // change, add after it.
    if (column != NCDR_GRUPPO && column != NCDR_CONTO && column != NCDR_GR) {
        if (r.IsClasseSaldiApertura())
            AppExtention::ImportoAddiziona(d.DifferenzaSaldiIniziali, apertura, after, rounding);
        if (r.isConto && r.NrRigaTotali >= 0) {
            RegistraTabTotali_NrClasse(r.NrClasse, apertura, after, true);
            RegistraTabTotali_NrClasse(r.NrClasse, saldo, after, false);
        }
    }

    // Messages and the row's error state describe the new content, so the before call leaves them
    // alone.
    if (after) {
        TipoConti_VisualizzaErrori(table, r);
        if (r.stato != table->GetTipoErroreRiga(nrRiga))
            table->SetTipoErroreRiga(nrRiga, r.stato);
    }
}

// ---- Computed extra fields ----

void ContDoppia::CampiExtraMov_Riempi()
{
    // Finds which rows make up one transaction and writes to each the number of the group's first
    // row (1200) and its contra account (1201). A group lasts until its running balance is back to
    // blank or the date changes.
    if (!m_tabMov)
        return;
    RigaList &rows = *m_tabMov->GetRigaList();
    const CArrotonda arrotonda = arrotondaRegistra(m_cartella, m_datiBaseConta);
    // The group being followed: its first row, date, contra account and the
    // running balance of its rows (empty when zero).
    qint64 primaRiga = 0;
    QString dataGruppo;
    QString contropartita;
    CStringW saldo;
    bool aperto = false;
    TipoMovDoppia r;
    // New records are made a batch at a time before the old ones go (see
    // RigheRiscritte), each in one allocation.
    RigheRiscritte riscritte(rows);
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoMov_RiempiTipoMov(long(i), rows.at(i), r);
        const QString &data = r.data.toString();
        bool iniziaGruppo = false;
        if (!r.ContoDare.isEmpty() && !r.ContoAvere.isEmpty()) {
            // A complete transaction belongs to an open group only while
            // that group still waits for its balance on the same date.
            if (!(aperto && !saldo.isEmpty() && data == dataGruppo)) {
                // A row with both accounts normally stands for itself, so the pending group is
                // dropped and the row becomes its own first row.
                saldo.clear();
                dataGruppo.clear();
                contropartita.clear();
                primaRiga = i;
                aperto = false;
            }
        } else {
            const bool conConto = !r.ContoDare.isEmpty() || !r.ContoAvere.isEmpty() || !r.contoIva.isEmpty();
            // A group begins when nothing is pending and the row has an account, or when something
            // is pending but the date is different. A row without a date continues the pending
            // group.
            if ((saldo.isEmpty() && conConto) || (!saldo.isEmpty() && !data.isEmpty() && data != dataGruppo)) {
                iniziaGruppo = true;
                dataGruppo = data;
                primaRiga = i;
                // With a debit of 100.00 on row 5 and credits of 60.00 and 40.00 on rows 6 and 7,
                // the balance runs 100.00, 40.00, blank. All three rows get group 5, and the next
                // row with an account opens a new group.
                saldo = r.GetImportoDifferenza();
                contropartita = !r.ContoDare.isEmpty() ? r.ContoDare : r.ContoAvere;
            } else {
                saldo.ImportoAddiziona(r.GetImportoDifferenza(), arrotonda);
            }
            aperto = true;
        }
        const TipoRiga &row = rows.at(i);
        // A blank row is left unwritten, but after the tracking above, so it does not interrupt a
        // group that is still open.
        if (row.IsRigaVuota())
            continue;
        const QString gruppo = QString::number(primaRiga + 1);
        // The first row shows no contra account, since the account noted for the group is its own;
        // the rows after it show that account.
        const QString ctrp = iniziaGruppo ? QString() : contropartita;
        // Written only when they change, so that unchanged rows keep
        // sharing their storage.
        if (row.CampoDatiGet(1200) == gruppo && row.CampoDatiGet(1201) == ctrp)
            continue;
        TipoRiga nuova = row;
        // Both cells are written in one pass over the row's fields.
        ContCampo::Scrittura fields[2] = {{1200, gruppo}, {1201, ctrp}};
        nuova.Valori().CampiDatiSet(fields, 2);
        riscritte.Set(i, std::move(nuova));
    }
}

// Fills the debit and credit fields with the amounts the posting would use, so the columns agree
// with the balances. Returns true if a cell changed; the currency fields are skipped in
// single-currency books.
bool ContDoppia::CampiExtraMov_Riempi_RigaDoppia(TipoRiga &row, const TipoMovDoppia &record) const
{
    bool changed = CampiExtraMov_Riempi_RigaBase(row, record);
    const bool multi = m_datiBaseConta.MultiDivisa;
    CStringW importo;
    CStringW importoDivisa;
    record.GetImportoRegistraContoDare(importo, importoDivisa);
    // The |= operator evaluates its right side in every case, so a change found earlier does not
    // stop the later fields from being written.
    changed |= row.CampoDatiSetIfDifferent(1400, importo.toString());
    if (multi)
        changed |= row.CampoDatiSetIfDifferent(1401, importoDivisa.toString());
    record.GetImportoRegistraContoAvere(importo, importoDivisa);
    changed |= row.CampoDatiSetIfDifferent(1402, importo.toString());
    if (multi)
        changed |= row.CampoDatiSetIfDifferent(1403, importoDivisa.toString());
    return changed;
}

// Computes one budget row without posting it. The order is needed: the VAT step fills the side
// amounts 1353 and 1354, decoding reads them into the record, and the extra fields are taken from
// that record. The caller's row is changed in place, and the result is true even when nothing
// changed.
bool ContDoppia::Budget_CalcolaRiga(TipoRiga &row, qint64 pos)
{
    ChangeNotifyTabMov_CalcolaImportiIva(row, pos);
    TipoMovDoppia record;
    TipoMov_RiempiTipoMov(long(pos), row, record);
    CampiExtraMov_Riempi_RigaDoppia(row, record);
    return true;
}

// The account card of double-entry books: the rows of an ordinary account,
// a VAT account or a cost centre, their contra accounts, the running
// balances, the carried-forward and totals rows and the balance check.
//
// The transactions are decoded once per card, or once per run of cards
// (all cards of the archive): a compact record per transaction and, per
// account id, the transactions that post to it, so that the cards of all
// accounts together cost about one pass over the books.
#include "zelapp/doppiaba/contdoppia.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "zelapp/accounting/schedacontocomune.h"
#include "zelapp/rows/tipomovdoppia.h"

#include <QHash>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <memory>

namespace {

constexpr qint32 kCdNcdData = 1010;
constexpr qint32 kCdNcdDescrizione = 1012;
constexpr qint32 kCdNcdOpening = 1024;
// The balance column of the Accounts table. It is not kCdNcdSaldo, the running balance column of
// the card; the closing check in SchedaContoCalcola_TotaliRiporti compares the two.
constexpr qint32 kCdNcdSaldoConto = 1025;
constexpr qint32 kCdNcdDivisa = 1050;
constexpr qint32 kCdNcdOpeningDivisa = 1051;
constexpr qint32 kCdNcdSaldoContoDivisa = 1052;
constexpr qint32 kCdNcdCtrp = 1355;
constexpr qint32 kCdNcdCtrpDes = 1358;
constexpr qint32 kCdNcdDare = 1360;
constexpr qint32 kCdNcdAvere = 1361;
constexpr qint32 kCdNcdSaldo = 1362;
constexpr qint32 kCdNcdDareDivisa = 1375;
constexpr qint32 kCdNcdAvereDivisa = 1376;
constexpr qint32 kCdNcdSaldoDivisa = 1377;
constexpr qint32 kCdNcdDareDivisa2 = 1378;
constexpr qint32 kCdNcdAvereDivisa2 = 1379;
constexpr qint32 kCdNcdSaldoDivisa2 = 1380;
constexpr qint32 kCdNcdDataScheda = 1999;

// The card's own columns, emptied in each copy of a transaction.
const qint32 kCdColonneScheda[] = {kCdNcdCtrp,        kCdNcdCtrpDes,      kCdNcdDare,        kCdNcdAvere,
                                    kCdNcdSaldo,       kCdNcdDareDivisa,   kCdNcdAvereDivisa, kCdNcdSaldoDivisa,
                                    kCdNcdDareDivisa2, kCdNcdAvereDivisa2, kCdNcdSaldoDivisa2};

} // namespace

// What a card needs of one transaction row. Its parts are its own nested
// types: a member of a type with internal linkage would give the struct,
// which the class names, a subobject no other file could name.
struct ContDoppia::SchedaContoDati {
    // One posting of a transaction on one side.
    struct Importo {
        // Signed: a negative amount belongs to the credit side, and
        // SchedaContoCalcola_MettiMovimentiRiga splits it into the Debit and Credit columns.
        CStringW importo;
        CStringW divisa; // amount in the account's currency
        QString sigla;   // the account's currency
        bool errore = false;
    };
    struct Mov {
        // Compared directly with the account the card is made for. The texts in the next line are
        // what the card shows as contra account, so they keep any segments.
        QString dare, avere, iva;                 // account ids (no segments)
        QString dareTesto, avereTesto;            // the account texts as written
        QString gruppoCtrp;                       // contra text of a multi-row transaction
        bool primaDelGruppo = false;
        bool ignorata = false;
        // Chooses the contra account shown on a VAT account's card: the debit account when set,
        // otherwise the credit account.
        bool ivaNegativa = false;
        Importo impDare, impAvere, impIva;
        // The cost centres, only for a transaction that names one: most
        // name none, and every transaction is kept while the cards are made.
        struct CentriCosto {
            QString cc[3];
            Importo impCC[3];
        };
        // Null when the transaction names no cost centre, so readers must test it or go through
        // cc(), which then gives an empty text. Copies of a Mov share the same object, which is
        // constant for that reason.
        std::shared_ptr<const CentriCosto> centri;
        QString cc(int c) const { return centri ? centri->cc[c] : QString(); }
    };
    // Indexed by the row position in the Transactions table, the same numbers that perConto holds.
    QVector<Mov> mov;
    // Per account or cost-centre id, the transactions posting to it, in
    // table order, each once.
    QHash<QString, QVector<int>> perConto;
    // Account descriptions already looked up for the contra column, filled while cards are made.
    // An account that was not found is kept with an empty text, so it is not searched again.
    QHash<QString, QString> descrizioni;
};

// Builds the decoded transactions or takes them from m_schedaCache. The lambda carries the state
// of the open group from one row to the next, so the rows have to be decoded in table order,
// starting with the first.
std::shared_ptr<ContDoppia::SchedaContoDati> ContDoppia::schedaContoDati()
{
    const CArrotonda arrotonda = m_cartella ? m_cartella->GetArrotonda() : m_datiBaseConta.ArrotondaDivisaBase;
    // The group state that names the contra account of the rows of a
    // multi-row transaction.
    QString gruppoTesto;
    QString gruppoData;
    CStringW gruppoSaldo;
    TipoMovDoppia r;
    // One copy of each account text and currency, shared by the
    // transactions that name it: the books have few accounts and many
    // transactions, and all of them are kept while the cards are made.
    QSet<QString> testi;
    // Inserting a text that is already in the set returns the stored one, and since QString shares
    // its data, all records naming an account refer to a single buffer. Empty texts are not
    // stored.
    auto comune = [&testi](const QString &text) {
        return text.isEmpty() ? QString() : *testi.insert(text);
    };
    auto decodifica = [&](SchedaContoDati &dati, int i, const TipoRiga &riga) {
        TipoMov_RiempiTipoMov(long(i), riga, r);
        SchedaContoDati::Mov &m = dati.mov[i];
        m.dare = comune(r.ContoDare);
        m.avere = comune(r.ContoAvere);
        m.iva = comune(r.contoIva);
        m.dareTesto = comune(r.ContoDareTesto);
        m.avereTesto = comune(r.ContoAvereTesto);
        m.ignorata = r.ignorata;
        m.ivaNegativa = r.ivaRegistrataNegativa;
        r.GetImportoRegistraContoDare(m.impDare.importo, m.impDare.divisa);
        m.impDare.sigla = comune(r.DivisaContoDare);
        // Any reason that keeps the account from being posted properly marks the posting, and the
        // card shows its row as an error. The debit and credit sides are judged separately, so a
        // mistake on one account does not mark the other account's card.
        m.impDare.errore = r.ContoDareNonTrovato || r.ContoDareSenzaClasse || r.ContoDareNonInDivisaReg
                           || r.ContoDareIvaNonInDivisaBase || r.SegmentiContoDareMancanti;
        r.GetImportoRegistraContoAvere(m.impAvere.importo, m.impAvere.divisa);
        m.impAvere.sigla = comune(r.DivisaContoAvere);
        m.impAvere.errore = r.ContoAvereNonTrovato || r.ContoAvereSenzaClasse || r.ContoAvereNonInDivisaReg
                            || r.ContoAvereIvaNonInDivisaBase || r.SegmentiContoAvereMancanti;
        r.GetImportoRegistraContoIva(m.impIva.importo, m.impIva.divisa);
        m.impIva.sigla = comune(r.DivisaContoIva);
        // A missing VAT account is an error only when the transaction names one; a row without VAT
        // stays clean.
        m.impIva.errore = r.contoIvaErrore || (!r.contoIva.isEmpty() && r.contoIvaNonTrovato);
        // A record that is filled again must not keep the cost centres of its earlier content,
        // since the block below runs only when the row names one.
        m.centri.reset();
        if (!r.cc[0].id.isEmpty() || !r.cc[1].id.isEmpty() || !r.cc[2].id.isEmpty()) {
            auto centri = std::make_shared<SchedaContoDati::Mov::CentriCosto>();
            for (int c = 0; c < 3; ++c) {
                centri->cc[c] = comune(r.cc[c].id);
                centri->impCC[c].sigla = comune(r.DivisaCC[c]);
                centri->impCC[c].errore = r.cc[c].haErrore || r.cc[c].nonTrovato;
            }
            r.GetImportoRegistraCC1(centri->impCC[0].importo, centri->impCC[0].divisa);
            r.GetImportoRegistraCC2(centri->impCC[1].importo, centri->impCC[1].divisa);
            r.GetImportoRegistraCC3(centri->impCC[2].importo, centri->impCC[2].divisa);
            m.centri = std::move(centri);
        }

        const QString data = riga.CampoDatiGet(kCdNcdData);
        // A new date or a group that has come to zero ends the previous group. gruppoSaldo is
        // empty exactly while no group is open, and the conditions below rely on that.
        if (data != gruppoData || gruppoSaldo.isEmpty()) {
            gruppoTesto.clear();
            gruppoSaldo.clear();
        }
        bool primo = false;
        // A row with both accounts is complete in itself: each side is the other's contra account,
        // so it closes whatever group was open and starts none.
        if (!m.dare.isEmpty() && !m.avere.isEmpty()) {
            gruppoTesto.clear();
            gruppoSaldo.clear();
        } else if (!m.dare.isEmpty() && gruppoSaldo.isEmpty()) {
            gruppoTesto = ContoDiversi_CreateContropartita(m.dareTesto);
            gruppoData = data;
            primo = true;
        } else if (!m.avere.isEmpty() && gruppoSaldo.isEmpty()) {
            gruppoTesto = ContoDiversi_CreateContropartita(m.avereTesto);
            gruppoData = data;
            primo = true;
        }
        // Debit 300.00 on account A opens a group and leaves 300.00. Credits of 200.00 on B and
        // 100.00 on C with the same date bring the sum to 100.00 and then to nothing, so B and C
        // both get the text made from A and the next row starts a new group. VAT is included, as
        // the row balances only with it.
        gruppoSaldo.ImportoAddiziona(m.impDare.importo, arrotonda);
        gruppoSaldo.ImportoAddiziona(m.impAvere.importo, arrotonda);
        gruppoSaldo.ImportoAddiziona(m.impIva.importo, arrotonda);
        m.gruppoCtrp = gruppoTesto;
        m.primaDelGruppo = primo;

        // Accounts and cost centres share one index, so one lookup finds the rows of either kind
        // of card. An account that stands on two sides of a transaction is entered once for it.
        SchedaContoIndiceAggiungi(dati.perConto, {m.dare, m.avere, m.iva, m.cc(0), m.cc(1), m.cc(2)}, i);
    };
    return SchedaContoDecodifica(m_schedaCache, m_tabMov ? m_tabMov->GetRigaList() : nullptr, decodifica);
}

// Fills the card in a fixed order: headings and opening row, then the transactions, then balances
// and totals, which build on the rows already there. It returns null when the card cannot be
// opened, and the table is then not filled.
ZDTabDati *ContDoppia::SchedaContoCalcola(SchedaConto_Parametri &param, ZDTabDati *table)
{
    if (!SchedaContoApri(*this, param, table))
        return nullptr;
    if (m_datiBaseConta.MultiDivisa)
        Cambi_MettiCambioDivisa2();
    long rigaConto = -1;
    const QString &conto = param.csContoAttuale;
    // The first character of the account selects the kind of card: a full stop is the first cost
    // centre column, a comma the second, a semicolon the third. Anything else, an empty account
    // included, is treated as an ordinary account.
    const QChar primo = conto.isEmpty() ? QChar() : conto.at(0);
    SchedaContoPreparaTabella(param, table, rigaConto);
    if (primo == QLatin1Char(';'))
        SchedaContoCalcola_ContoCC(param, table, 1022);
    else if (primo == QLatin1Char('.'))
        SchedaContoCalcola_ContoCC(param, table, 1020);
    else if (primo == QLatin1Char(','))
        SchedaContoCalcola_ContoCC(param, table, 1021);
    else
        SchedaContoCalcola_ContoNormale(param, table);
    SchedaContoCalcola_TotaliRiporti(param, table, rigaConto);
    table->NotifyViewEndResetTable();
    return table;
}

void ContDoppia::SchedaConto_SetInfo(SchedaConto_Parametri &param, ZDTabDati *table)
{
    if (!table)
        return;
    ContBase::SchedaConto_SetInfo(param, table);
    // Stays empty for books without currencies or an unknown account. The empty text is still
    // written to the headings below, which removes the currency left by the previous account.
    QString divisa;
    qint64 row = -1;
    if (m_datiBaseConta.MultiDivisa && !param.csContoAttuale.isEmpty() && m_tabConti
        && TrovaConto(m_tabConti, param.csContoAttuale, row))
        m_tabConti->CampoDatiGet(row, kCdNcdDivisa, divisa);
    for (qint32 ncd : {kCdNcdDareDivisa, kCdNcdAvereDivisa, kCdNcdSaldoDivisa})
        table->VisteList().SetColonnaIntestazione2(ncd, divisa);
    table->NotifyViewHeaderDataChanged(Qt::Horizontal, 0, table->GetVisteList().ColonnaListGet(0).count());
}

void ContDoppia::SchedaContoPreparaTabella(SchedaConto_Parametri &param, ZDTabDati *table, long &rigaConto)
{
    SchedaConto_SetInfo(param, table);
    // Also a result: -1 tells SchedaContoCalcola_TotaliRiporti that there is no account row to
    // check the final balance against.
    rigaConto = -1;
    qint64 row = -1;
    if (!m_tabConti || param.csContoAttuale.isEmpty() || !TrovaConto(m_tabConti, param.csContoAttuale, row))
        return;
    rigaConto = long(row);
    QString opening, divisa, openingDivisa;
    m_tabConti->CampoDatiGet(row, kCdNcdOpening, opening);
    if (m_datiBaseConta.MultiDivisa) {
        m_tabConti->CampoDatiGet(row, kCdNcdDivisa, divisa);
        m_tabConti->CampoDatiGet(row, kCdNcdOpeningDivisa, openingDivisa);
    }
    // An account without an opening gets no opening row. With currencies either amount alone is
    // enough for one.
    if (opening.isEmpty() && openingDivisa.isEmpty())
        return;
    TipoRiga riga = SchedaContoCalcola_GetRigaSaldoIniziale(param);
    // The opening is put in the balance column, not in debit or credit. The running balance later
    // adds what it finds there, so the opening counts in the balance without entering the
    // turnover.
    riga.CampoDatiSet(kCdNcdSaldo, opening);
    if (m_datiBaseConta.MultiDivisa) {
        riga.CampoDatiSet(kCdNcdSaldoDivisa, openingDivisa);
        CStringW secondo;
        // When no conversion is possible the balance in second currency is left empty.
        if (Cambio_CambiaInDivisa2(divisa, CStringW(openingDivisa), CStringW(opening), secondo))
            riga.CampoDatiSet(kCdNcdSaldoDivisa2, secondo.toString());
    }
    table->GetRigaList()->AddRiga(riga, true);
}

// Splits a signed amount into the debit or credit columns: -80.00 becomes 80.00 in Credit. The
// sign of the basic amount decides the side for all currencies. The amounts are written with
// TIPOSCRIVI_AGGIUNGI because one card row can come here up to three times, for the debit, the
// credit and the VAT posting of the same account.
void ContDoppia::SchedaContoCalcola_MettiMovimentiRiga(TipoRiga &row, const CStringW &importo,
                                                       const CStringW &importoDivisa, const QString &divisa)
{
    const CArrotonda base = m_cartella ? m_cartella->GetArrotonda() : m_datiBaseConta.ArrotondaDivisaBase;
    const CArrotonda valuta = m_datiBaseConta.ArrotondaDivisaBase;
    CStringW a = importo;
    CStringW b = importoDivisa;
    const bool avere = a.ImportoGetSign() < 0;
    a.ImportoSetSegnoPositivo();
    b.ImportoSetSegnoPositivo();
    row.CampoDatiSetNumber(avere ? kCdNcdAvere : kCdNcdDare, a, base, TIPOSCRIVI_AGGIUNGI);
    if (!m_datiBaseConta.MultiDivisa)
        return;
    // Converted after the signs were removed, so the amount in second currency is positive like
    // the others and goes to the same side.
    CStringW secondo;
    Cambio_CambiaInDivisa2(divisa, b, a, secondo);
    row.CampoDatiSetNumber(avere ? kCdNcdAvereDivisa : kCdNcdDareDivisa, b, valuta, TIPOSCRIVI_AGGIUNGI);
    row.CampoDatiSetNumber(avere ? kCdNcdAvereDivisa2 : kCdNcdDareDivisa2, secondo, valuta, TIPOSCRIVI_AGGIUNGI);
}

namespace {

// Room, in 16-bit units, a card row is made with for what the card writes
// into it (amounts, contra account and its description, balances): written
// in place, each row is allocated once instead of once per column.
constexpr int kCdSpazioScheda = 128;

// A copy of the transaction row without the card's own columns.
TipoRiga cdCopia(const TipoRiga &source, qint64 pos)
{
    TipoRiga row = source;
    row.Valori().AssignWithRoom(source.Valori(), kCdSpazioScheda);
    for (qint32 ncd : kCdColonneScheda)
        row.CampoDatiVuota(ncd);
    // Keeps the position of the transaction the card row was copied from, which the card's own row
    // order no longer shows.
    row.rigaBase = pos;
    return row;
}

// Used for ignored transactions: the row stays visible on the card, but with all six amounts empty
// it does not move any balance.
void cdSvuotaImporti(TipoRiga &row)
{
    for (qint32 ncd : {kCdNcdDare, kCdNcdAvere, kCdNcdDareDivisa, kCdNcdAvereDivisa, kCdNcdDareDivisa2,
                       kCdNcdAvereDivisa2})
        row.CampoDatiVuota(ncd);
}

} // namespace

// Makes one card row per transaction that touches the account. Debit, credit and VAT are tested
// one after the other without else, because the same account can stand on more than one side, and
// their amounts then meet in a single row.
void ContDoppia::SchedaContoCalcola_ContoNormale(SchedaConto_Parametri &param, ZDTabDati *table)
{
    const std::shared_ptr<SchedaContoDati> dati = schedaContoDati();
    const QString conto = param.csContoAttuale;
    // An account without postings gives an empty list, so the card ends up with its opening and
    // totals rows only.
    const QVector<int> indici = dati->perConto.value(conto);
    const RigaList &movimenti = *m_tabMov->GetRigaList();
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const QString testoIva = ContaText(ContaText::TXT_TESTOIVASCHEDA).translate(lang);
    const TipoCampoConParti parti = GetCampoConParti();
    SchedaContoProgresso progress(AppMsg(AppMsg::PREPARADATI).translate(lang) + QStringLiteral(" : ") + conto,
                        indici.size());
    RigaList *out = table->GetRigaList();
    for (int i : indici) {
        progress.Step();
        const SchedaContoDati::Mov &m = dati->mov.at(i);
        TipoRiga row = cdCopia(movimenti.at(i), i);
        QString ctrp;
        bool errore = false;
        QString descrizioneIva;
        if (conto == m.dare) {
            ctrp = m.avereTesto;
            // Without a direct contra account the row belongs to a group. Its first row faces
            // several accounts and shows the general text; the others show the text made from that
            // first account.
            if (m.avere.isEmpty())
                ctrp = m.primaDelGruppo ? ContoDiversi_GetTestoCtrp() : m.gruppoCtrp;
            errore = m.impDare.errore;
            SchedaContoCalcola_MettiMovimentiRiga(row, m.impDare.importo, m.impDare.divisa, m.impDare.sigla);
        }
        // If the account is on both sides, the contra text set above is replaced here, while an
        // error found on the debit side is kept.
        if (conto == m.avere) {
            ctrp = m.dareTesto;
            if (m.dare.isEmpty())
                ctrp = m.primaDelGruppo ? ContoDiversi_GetTestoCtrp() : m.gruppoCtrp;
            errore = errore || m.impAvere.errore;
            SchedaContoCalcola_MettiMovimentiRiga(row, m.impAvere.importo, m.impAvere.divisa, m.impAvere.sigla);
        }
        if (conto == m.iva) {
            if (m.impIva.errore) {
                errore = true;
            } else {
                // The card of a VAT account shows the description with a prefix in the user's
                // language. The contra account is filled only if the debit or credit side did not
                // already set one.
                descrizioneIva = testoIva + movimenti.at(i).CampoDatiGet(kCdNcdDescrizione);
                if (ctrp.isEmpty())
                    ctrp = m.ivaNegativa ? m.dareTesto : m.avereTesto;
            }
            SchedaContoCalcola_MettiMovimentiRiga(row, m.impIva.importo, m.impIva.divisa, m.impIva.sigla);
        }
        // Has to follow all three postings, since any of them could write an amount into the row.
        if (m.ignorata)
            cdSvuotaImporti(row);
        // Asked once the amounts are in the row and before the contra account is looked up, so
        // that rows the card leaves out cost no search.
        if (!SchedaContoCalcola_RigaTieni(param, row))
            continue;
        row.CampoDatiSet(kCdNcdCtrp, ctrp);
        // The lookup needs the bare account: "[1000]" becomes "1000", and any segments after the
        // first part are cut off. The text written to the contra column above keeps its brackets.
        QString pulito = ctrp;
        while (pulito.startsWith(QLatin1Char('[')))
            pulito.remove(0, 1);
        while (pulito.endsWith(QLatin1Char(']')))
            pulito.chop(1);
        pulito = parti.GetPartByIndex(pulito, 0);
        QString des;
        if (!pulito.isEmpty()) {
            auto found = dati->descrizioni.constFind(pulito);
            if (found != dati->descrizioni.constEnd()) {
                des = found.value();
            } else {
                qint64 r = -1;
                if (m_tabConti && TrovaConto(m_tabConti, pulito, r))
                    m_tabConti->CampoDatiGet(r, kCdNcdDescrizione, des);
                // Stored even when the account was not found. A contra account that recurs in
                // thousands of rows is searched for once.
                dati->descrizioni.insert(pulito, des);
            }
        }
        row.CampoDatiSet(kCdNcdCtrpDes, des);
        if (!descrizioneIva.isEmpty())
            row.CampoDatiSet(kCdNcdDescrizione, descrizioneIva);
        if (errore)
            row.tipoErrore = TipoRiga::ErroreErrore;
        out->AddRiga(row, true);
    }
    progress.Riuscito();
}

// The card of a cost centre shows neither contra account nor VAT text. A posting in error keeps
// its row, marked as an error, but its amount is left out, so it does not enter the balance.
void ContDoppia::SchedaContoCalcola_ContoCC(SchedaConto_Parametri &param, ZDTabDati *table, int ncdCC)
{
    const std::shared_ptr<SchedaContoDati> dati = schedaContoDati();
    const QString conto = param.csContoAttuale;
    // Turns the column number of the cost centre into the index used by cc and impCC: 1020 gives
    // 0, 1021 gives 1 and the remaining one, 1022, gives 2.
    const int c = ncdCC == 1020 ? 0 : ncdCC == 1021 ? 1 : 2;
    const QVector<int> indici = dati->perConto.value(conto);
    const RigaList &movimenti = *m_tabMov->GetRigaList();
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    SchedaContoProgresso progress(AppMsg(AppMsg::PREPARADATI).translate(lang), indici.size());
    RigaList *out = table->GetRigaList();
    for (int i : indici) {
        progress.Step();
        const SchedaContoDati::Mov &m = dati->mov.at(i);
        // The index does not say in which column the id was found, so the row is taken only if it
        // stands in the column this card is for.
        if (!m.centri || m.centri->cc[c] != conto)
            continue;
        TipoRiga row = cdCopia(movimenti.at(i), i);
        const SchedaContoDati::Importo &imp = m.centri->impCC[c];
        if (!imp.errore)
            SchedaContoCalcola_MettiMovimentiRiga(row, imp.importo, imp.divisa, imp.sigla);
        if (m.ignorata)
            cdSvuotaImporti(row);
        if (!SchedaContoCalcola_RigaTieni(param, row))
            continue;
        if (imp.errore)
            row.tipoErrore = TipoRiga::ErroreErrore;
        out->AddRiga(row, true);
    }
    progress.Riuscito();
}

void ContDoppia::SchedaContoCalcola_TotaliRiporti(SchedaConto_Parametri &param, ZDTabDati *table, long rigaConto)
{
    const DatiSelezionaPeriodo &periodo = param.periodo;
    const bool multi = m_datiBaseConta.MultiDivisa;
    const CArrotonda base = m_cartella ? m_cartella->GetArrotonda() : m_datiBaseConta.ArrotondaDivisaBase;
    const CArrotonda valuta = m_datiBaseConta.ArrotondaDivisaBase;
    // The three running balances: basic currency, account currency, second
    // currency; each with its debit, credit and balance columns.
    struct Serie {
        qint32 dare, avere, saldo;
        CArrotonda arrotonda;
        CStringW saldoCorrente;
    };
    Serie serie[3] = {{kCdNcdDare, kCdNcdAvere, kCdNcdSaldo, base, CStringW()},
                      {kCdNcdDareDivisa, kCdNcdAvereDivisa, kCdNcdSaldoDivisa, valuta, CStringW()},
                      {kCdNcdDareDivisa2, kCdNcdAvereDivisa2, kCdNcdSaldoDivisa2, valuta, CStringW()}};
    // Without currencies only the first series is worked out, and the two others are neither read
    // nor written.
    const int nSerie = multi ? 3 : 1;

    SchedaContoSaldi saldi;
    saldi.aggiungiRiga = [&](TipoRiga &row, bool inPeriodo, TipoRiga &totali) {
        for (int s = 0; s < nSerie; ++s) {
            Serie &z = serie[s];
            // Starts from the balance already in the row, which the opening row has and a
            // transaction does not. An opening of 100.00, a debit of 50.00 and a credit of 30.00
            // give the balances 100.00, 150.00 and 120.00.
            CStringW saldo = row.CampoDatiGet(z.saldo);
            saldo.ImportoAddiziona(z.saldoCorrente, z.arrotonda);
            // The second currency moves with the account currency: its
            // debit or credit counts whenever the account-currency one is set.
            const qint32 dareGuida = s == 2 ? kCdNcdDareDivisa : z.dare;
            const qint32 avereGuida = s == 2 ? kCdNcdAvereDivisa : z.avere;
            const CStringW dare = row.CampoDatiGet(z.dare);
            if (!row.CampoDatiGet(dareGuida).isEmpty() || !dare.isEmpty()) {
                saldo.ImportoAddiziona(dare, z.arrotonda);
                // Rows outside the period still move the running balance, so that the amount
                // carried forward is right, but they do not enter the totals of the period.
                if (inPeriodo)
                    {
                    CStringW v = dare;
                    totali.CampoDatiSetNumber(z.dare, v, z.arrotonda, TIPOSCRIVI_AGGIUNGI);
                }
            }
            const CStringW avere = row.CampoDatiGet(z.avere);
            if (!row.CampoDatiGet(avereGuida).isEmpty() || !avere.isEmpty()) {
                saldo.ImportoSottrae(avere, z.arrotonda);
                if (inPeriodo)
                    {
                    CStringW v = avere;
                    totali.CampoDatiSetNumber(z.avere, v, z.arrotonda, TIPOSCRIVI_AGGIUNGI);
                }
            }
            row.CampoDatiSet(z.saldo, saldo.toString());
            z.saldoCorrente = saldo;
        }
    };
    // Writes the balances reached so far into a row that has no amounts of its own, without
    // advancing them.
    saldi.scrivi = [&](TipoRiga &row) {
        for (int s = 0; s < nSerie; ++s)
            row.CampoDatiSet(serie[s].saldo, serie[s].saldoCorrente.toString());
    };
    // The two functions work on serie by reference, so after this call it holds the final balances
    // that the check below reads.
    SchedaContoTotaliRiporti(*this, param, table, base, saldi, m_tabMov ? m_tabMov->count() : 0);

    // The comparison makes sense only for a card over the whole of the books. With a period chosen
    // the account's balance need not match, and a card without an account row has nothing to
    // compare with.
    if (rigaConto < 0 || periodo.periodoSpecificato || !m_tabConti)
        return;
    // The card's final balance must be the account's balance; when not, the
    // balances are stale and the books must be recalculated.
    auto controlla = [&](qint32 ncdConto, const CStringW &saldoScheda) {
        QString saldoConto;
        m_tabConti->CampoDatiGet(rigaConto, ncdConto, saldoConto);
        // Compared as text, so both balances must have been written with the same decimals; an
        // empty balance matches only an empty one. On a difference nothing is corrected: the books
        // are marked for a full recalculation and a message is put on the account's row.
        if (saldoConto == saldoScheda.toString())
            return;
        m_datiBaseConta.DeveRicalcolareTutto = true;
        MessaggiRiga(m_tabConti, rigaConto).aggiungi(false, SchedaContoMsgSaldoDiverso(), param.csContoAttuale, 0);
    };
    controlla(kCdNcdSaldoConto, serie[0].saldoCorrente);
    if (multi)
        controlla(kCdNcdSaldoContoDivisa, serie[1].saldoCorrente);
}

// Gives the account behind a contra text: "[1000]" becomes "1000". The general text for several
// accounts names no single account and gives an empty result; it is tested first because the
// comparison needs the text with any brackets still in place.
QString ContDoppia::SchedaContoPulisciContoCtrp(const QString &text)
{
    if (text.isEmpty())
        return text;
    if (text == ContoDiversi_GetTestoCtrp())
        return QString();
    QString out = text;
    out.remove(QLatin1Char('['));
    out.remove(QLatin1Char(']'));
    return out;
}

// The account card of income-expense documents and cash books: the rows of
// an account, a category, a VAT account or a cost centre, with the amount
// each moves it by as income or expenses, the running balance, the
// opening, carried-forward and totals rows, and the check against the
// account's balance.
//
// The transactions are read through the same record as the posting, so a
// card agrees with what the recalculation posts. They are decoded once per
// card, or once per run of cards (all cards of the archive): a compact
// record per transaction and, per id, the transactions that concern it.
#include "zelapp/zelcassa/contcassa.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/schedacontocomune.h"
#include "zelapp/rows/tipomovcassa.h"
#include "zelapp/texts/contatext.h"

#include <QHash>
#include <QVector>

#include <algorithm>
#include <memory>

namespace {

// The first two ids belong to account and category rows and are read to open and to check a card.
// The transaction ids after them are also the columns of the card, whose rows are copies of
// transaction rows.
constexpr qint32 kScOpening = 1024;
constexpr qint32 kScSaldoConto = 1025;
constexpr qint32 kScDescrizione = 1012;
constexpr qint32 kScCategoria = 1350;
constexpr qint32 kScEntrate = 1351;
constexpr qint32 kScUscite = 1352;
constexpr qint32 kScSaldo = 1353;
constexpr qint32 kScConto = 1357;
constexpr qint32 kScImportoDivisa2 = 1360;
constexpr qint32 kScSaldoDivisa2 = 1361;
constexpr qint32 kScDataScheda = 1999;

} // namespace

// What a card needs of one transaction row.
struct ContCassa::SchedaContoDati {
    // Holds values taken out of the decoded record, so that filling further cards needs no new
    // decoding of the transactions.
    struct Mov {
        QString conto, categoria, contoIva;
        // Positions 0, 1 and 2 answer to the id prefixes full stop, comma and semicolon, and run
        // parallel to impCC.
        QString cc[3];
        // The amounts the row posts, each with whether it posts one.
        CStringW impConto, impCategoria, impIva, impCC[3];
        bool haImpConto = false, haImpCategoria = false, haImpIva = false;
        bool contoTrovato = false, categoriaTrovata = false, ivaSuConto = false;
        bool ignorata = false;
        // Account amount without category and VAT account: "[*]".
        bool senzaCtrp = false;
        // The contra text carried to the category rows after an account
        // posted without category, as it stands before this row.
        QString ctrpRiportata;
    };
    // The position in this vector is the row number in the transactions table, and perConto stores
    // the same numbers. Inserting or removing a transaction makes both invalid.
    QVector<Mov> mov;
    QHash<QString, QVector<int>> perConto;
};

std::shared_ptr<ContCassa::SchedaContoDati> ContCassa::schedaContoDati()
{
    // Carries state from one row to the next, so the rows have to be decoded from the first to the
    // last in table order; decoding a single row by itself would give it the wrong contra text.
    QString ctrp;
    TipoMovCassa r;
    CStringW valuta;
    auto decodifica = [&](SchedaContoDati &dati, int i, const TipoRiga &riga) {
        TipoMov_RiempiTipoMov(long(i), riga, r);
        SchedaContoDati::Mov &m = dati.mov[i];
        m.conto = r.Conto;
        m.categoria = r.Categoria;
        m.contoIva = r.contoIva;
        m.contoTrovato = r.ContoTrovato;
        m.categoriaTrovata = r.CategoriaTrovata;
        m.ivaSuConto = r.registraContoIva;
        m.ignorata = r.ignorata;
        m.haImpConto = r.GetImportoRegistraConto(m.impConto);
        m.haImpCategoria = r.GetImportoRegistraCategoria(m.impCategoria);
        m.haImpIva = r.GetImportoRegistraContoIva(m.impIva, valuta);
        r.GetImportoRegistraCC1(m.impCC[0], valuta);
        r.GetImportoRegistraCC2(m.impCC[1], valuta);
        r.GetImportoRegistraCC3(m.impCC[2], valuta);
        for (int c = 0; c < 3; ++c)
            m.cc[c] = r.cc[c].id;
        m.senzaCtrp = m.haImpConto && r.Categoria.isEmpty() && r.contoIva.isEmpty();
        // Stored before the update below, so a row sees what the rows above left. Account 1000
        // without category in row 1 sets the text; rows 2 and 3 with only a category both receive
        // it; an account with a category in row 4 clears it for the rows after.
        m.ctrpRiportata = ctrp;
        if (!r.Conto.isEmpty())
            ctrp = r.Categoria.isEmpty() ? ContoDiversi_CreateContropartita(r.Conto) : QString();

        // A transaction is listed under the ids it names, so a payment from account 1000 to
        // category 3000 is found by both cards.
        SchedaContoIndiceAggiungi(dati.perConto, {m.conto, m.categoria, m.contoIva, m.cc[0], m.cc[1], m.cc[2]}, i);
    };
    return SchedaContoDecodifica(m_schedaCache, m_tabMov ? m_tabMov->GetRigaList() : nullptr, decodifica);
}

ZDTabDati *ContCassa::SchedaContoCalcola(SchedaConto_Parametri &param, ZDTabDati *table)
{
    if (!SchedaContoApri(*this, param, table))
        return nullptr;
    qint32 tabella = 0;
    long rigaConto = -1;
    SchedaContoPreparaTabella(param, table, tabella, rigaConto);

    const QString conto = param.csContoAttuale;
    const QChar primo = conto.isEmpty() ? QChar() : conto.at(0);
    // The first character tells a cost centre from an account, category or VAT account: ".P1"
    // gives 0, ",P1" gives 1, ";P1" gives 2 and "1000" gives -1. An empty id also gives -1.
    const int cc = primo == QLatin1Char('.') ? 0 : primo == QLatin1Char(',') ? 1 : primo == QLatin1Char(';') ? 2 : -1;

    // The local shared pointer keeps the decoded data alive for the whole loop, whatever happens
    // to the cache meanwhile.
    const std::shared_ptr<SchedaContoDati> dati = schedaContoDati();
    const QVector<int> indici = conto.isEmpty() ? QVector<int>() : dati->perConto.value(conto);
    const RigaList &movimenti = *m_tabMov->GetRigaList();
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const QString testoIva = ContaText(ContaText::TXT_TESTOIVASCHEDA).translate(lang);
    SchedaContoProgresso progresso(AppMsg(AppMsg::PREPARADATI).translate(lang) + QStringLiteral(" : ") + conto,
                          indici.size());
    RigaList *out = table->GetRigaList();
    for (int i : indici) {
        progresso.Step();
        const SchedaContoDati::Mov &m = dati->mov.at(i);
        TipoRiga row = movimenti.at(i);
        // The amounts are added to the fields later, so the transaction's own figures have to go
        // first or they would be counted on the card.
        for (qint32 ncd : {kScEntrate, kScUscite, kScSaldo, kScImportoDivisa2, kScSaldoDivisa2})
            row.CampoDatiVuota(ncd);
        // Links the card row to the transaction it was copied from; the two numbers differ as soon
        // as a row is left out.
        row.rigaBase = i;
        bool riguarda = false;
        if (cc >= 0 && conto == m.cc[cc]) {
            SchedaContoCalcola_MettiMovimentiRiga(row, m.impCC[cc]);
            riguarda = true;
        }
        // The tests are not alternatives, because one transaction can move the same id in several
        // roles. If the account is also its own category, 50 as account and -50 as category appear
        // as income 50 and expenses 50 in one row, and the balance does not move.
        if (conto == m.conto && m.contoTrovato) {
            if (m.haImpConto)
                SchedaContoCalcola_MettiMovimentiRiga(row, m.impConto);
            if (m.senzaCtrp)
                row.CampoDatiSet(kScCategoria, ContoDiversi_GetTestoCtrp());
            riguarda = true;
        }
        if (conto == m.categoria && m.categoriaTrovata) {
            if (m.haImpCategoria)
                SchedaContoCalcola_MettiMovimentiRiga(row, m.impCategoria);
            if (m.conto.isEmpty() && !m.ctrpRiportata.isEmpty())
                row.CampoDatiSet(kScConto, m.ctrpRiportata);
            riguarda = true;
        }
        if (conto == m.contoIva && m.ivaSuConto) {
            row.CampoDatiSet(kScDescrizione, testoIva + row.CampoDatiGet(kScDescrizione));
            if (m.haImpIva)
                SchedaContoCalcola_MettiMovimentiRiga(row, m.impIva);
            riguarda = true;
        }
        // The index goes by the id written in the row. An id that was not found in the tables when
        // the row was decoded posts nothing, and the row is then left off the card.
        if (!riguarda)
            continue;
        // An ignored row stays visible on the card but without amounts, so it does not move the
        // running balance, in keeping with the posting, which skips it too.
        if (m.ignorata) {
            for (qint32 ncd : {kScEntrate, kScUscite, kScImportoDivisa2})
                row.CampoDatiVuota(ncd);
        }
        if (SchedaContoCalcola_RigaTieni(param, row))
            out->AddRiga(row, true);
    }
    progresso.Riuscito();
    SchedaContoCalcolaTotali_e_Riporti(param, table, tabella, rigaConto);
    table->NotifyViewEndResetTable();
    return table;
}

void ContCassa::SchedaContoPreparaTabella(SchedaConto_Parametri &param, ZDTabDati *table, qint32 &tabella,
                                          long &rigaConto)
{
    SchedaConto_SetInfo(param, table);
    table->SetCopiaDi(TAB_MOVIMENTI);
    if (table->count() > 0)
        table->GetRigaList()->clear();
    // Done before the account is looked up by its id just below.
    RiordinaChiavi(false);
    tabella = 0;
    rigaConto = -1;
    qint64 row = -1;
    if (param.csContoAttuale.isEmpty() || !TrovaContoTabContoID(param.csContoAttuale, tabella, row)) {
        // Table 0 and row -1 mean that there is no account to compare with; the card is still
        // filled, but gets no opening row and no check of the final balance.
        tabella = 0;
        return;
    }
    rigaConto = long(row);
    ZDTabDati *conti = tabella == TAB_CATEGORIE ? m_tabCategorie : m_tabConti;
    QString opening;
    if (!conti || !conti->CampoDatiGet(row, kScOpening, opening) || opening.isEmpty())
        return;
    TipoRiga riga = SchedaContoCalcola_GetRigaSaldoIniziale(param);
    // The opening goes into the balance column, not into income or expenses. The running balance
    // takes it up from there, and it stays out of the totals of the movements.
    riga.CampoDatiSet(kScSaldo, opening);
    if (!m_datiBaseConta.Divisa2.isEmpty()) {
        CStringW secondo;
        Cambio_CambiaInDivisa2(CStringW(opening), secondo);
        riga.CampoDatiSet(kScImportoDivisa2, secondo.toString());
    }
    table->GetRigaList()->AddRiga(riga, true);
}

void ContCassa::SchedaContoCalcola_MettiMovimentiRiga(TipoRiga &row, CStringW importo)
{
    const CArrotonda base = m_cartella ? m_cartella->GetArrotonda() : m_datiBaseConta.ArrotondaDivisaBase;
    CStringW secondo;
    const bool divisa2 = !m_datiBaseConta.Divisa2.isEmpty();
    // Converted before the sign is removed below: the second currency has a single amount column
    // and needs the sign, while the base currency shows it by the choice of column.
    if (divisa2)
        Cambio_CambiaInDivisa2(importo, secondo);
    // A positive amount is income and a negative one is turned positive and added to expenses: -80
    // adds 80 there. An empty amount writes nothing, so callers may pass a cost centre amount
    // without testing it.
    if (importo.ImportoGetSign() > 0) {
        row.CampoDatiSetNumber(kScEntrate, importo, base, TIPOSCRIVI_AGGIUNGI);
    } else if (!importo.isEmpty()) {
        importo.ImportoSetSegnoPositivo();
        row.CampoDatiSetNumber(kScUscite, importo, base, TIPOSCRIVI_AGGIUNGI);
    }
    if (divisa2 && !secondo.isEmpty())
        row.CampoDatiSetNumber(kScImportoDivisa2, secondo, m_datiBaseConta.ArrotondaDivisa2, TIPOSCRIVI_AGGIUNGI);
}

void ContCassa::SchedaContoCalcolaTotali_e_Riporti(SchedaConto_Parametri &param, ZDTabDati *table, qint32 tabella,
                                                   long rigaConto)
{
    const DatiSelezionaPeriodo &periodo = param.periodo;
    const bool divisa2 = !m_datiBaseConta.Divisa2.isEmpty();
    const CArrotonda base = m_cartella ? m_cartella->GetArrotonda() : m_datiBaseConta.ArrotondaDivisaBase;
    const CArrotonda arrDivisa2 = m_datiBaseConta.ArrotondaDivisa2;

    // Both functions below capture these by reference and share them, so they must outlive the
    // call to SchedaContoTotaliRiporti.
    CStringW saldoCorrente;
    CStringW saldoDivisa2;
    SchedaContoSaldi saldi;
    // Moves the balance by one row: the row's own balance, filled in the opening row, plus the
    // running balance, plus income, less expenses. Opening 100, income 50 and expenses 30 give
    // 100, 150 and 120. Rows outside the period move the balance as well but stay out of the
    // totals, which is how the carried-forward amount comes about.
    saldi.aggiungiRiga = [&](TipoRiga &row, bool inPeriodo, TipoRiga &totali) {
        CStringW saldo = row.CampoDatiGet(kScSaldo);
        saldo.ImportoAddiziona(saldoCorrente, base);
        CStringW entrate = row.CampoDatiGet(kScEntrate);
        if (!entrate.isEmpty()) {
            saldo.ImportoAddiziona(entrate, base);
            if (inPeriodo)
                totali.CampoDatiSetNumber(kScEntrate, entrate, base, TIPOSCRIVI_AGGIUNGI);
        }
        CStringW uscite = row.CampoDatiGet(kScUscite);
        if (!uscite.isEmpty()) {
            saldo.ImportoSottrae(uscite, base);
            if (inPeriodo)
                totali.CampoDatiSetNumber(kScUscite, uscite, base, TIPOSCRIVI_AGGIUNGI);
        }
        row.CampoDatiSet(kScSaldo, saldo.toString());
        if (divisa2) {
            CStringW s2 = saldoDivisa2;
            s2.ImportoAddiziona(CStringW(row.CampoDatiGet(kScImportoDivisa2)), arrDivisa2);
            row.CampoDatiSet(kScSaldoDivisa2, s2.toString());
            saldoDivisa2 = s2;
        }
        saldoCorrente = saldo;
    };
    // Writes the balance reached so far without moving it, for rows that report a balance rather
    // than a movement.
    saldi.scrivi = [&](TipoRiga &row) {
        row.CampoDatiSet(kScSaldo, saldoCorrente.toString());
        if (divisa2)
            row.CampoDatiSet(kScSaldoDivisa2, saldoDivisa2.toString());
    };
    SchedaContoTotaliRiporti(*this, param, table, base, saldi);

    // A card limited to a period may end before the last transaction, so its final balance cannot
    // be held against that of the account.
    if (periodo.periodoSpecificato || rigaConto < 0 || tabella == 0)
        return;
    ZDTabDati *conti = tabella == TAB_CATEGORIE ? m_tabCategorie : m_tabConti;
    QString saldoConto;
    if (!conti || !conti->CampoDatiGet(rigaConto, kScSaldoConto, saldoConto))
        return;
    // Compared as numbers, so that 100 and 100.00 count as equal.
    if (CStringW(saldoConto).ConvToDecimal() == saldoCorrente.ConvToDecimal())
        return;
    // The card reads the transactions as they are now; a different balance
    // means the accounts' totals are stale.
    m_datiBaseConta.DeveRicalcolareTutto = true;
    if (MsgMgr *msg = ToolMgr::msgMgr) {
        msg->AggiungiAvviso(SchedaContoMsgSaldoDiverso(), param.csContoAttuale, m_tabCategorie ? m_tabCategorie : conti, -1, 0);
    }
}

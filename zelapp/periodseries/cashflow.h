// A cash-flow table built from the journal of an accounting document: for
// every account and every value series, the opening amount, the money that
// came in and went out, the total movement and the balance at the end, with
// the accounts grouped as cash accounts ("1") and cash-flow changes ("2").
//
// Not offered to users yet: Esegui runs on fixed data (the cash accounts
// 1000, 1010, 1020, 1021, the counter accounts 100.A and 100.B, the whole
// year, January and February 2012) until accounts and periods can be
// chosen; ParametriCashFlow is the record that will carry that choice.
#pragma once

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "system/cdecimal.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"

#include <QMap>
#include <QString>

#include <set>

class ContBase;
class ZDTabDati;

class ParametriCashFlow
{
public:
    DatiSelezionaPeriodo periodo;
    std::set<QString> contiCassa;
    std::set<QString> contiContropartita;
    qint32 opzione = 0;
};

class CashFlow
{
public:
    enum { TAB_CASHFLOW = 151, NCD_PRIMA_SERIE = 16000, NCD_PER_SERIE = 10 };
    // Offsets of the five columns of a series from its first column.
    enum { COL_APERTURA = 0, COL_ENTRATE = 1, COL_USCITE = 2, COL_FINE = 3, COL_MOVIMENTO = 4 };

    explicit CashFlow(ContBase *conta);

    // Builds the table (151, a copy of the accounts table's structure);
    // false, creating nothing, without an accounts table.
    bool Esegui();
    // The table made by Esegui, which belongs to the document; null before.
    ZDTabDati *GetTabCashFlow() const { return m_tabella; }
    // Gives the series the next block of column numbers and id; the id.
    int AggiungiSerie(ParametriCalcoloSerie serie);

    bool CreaTabella();
    void CreaRaggruppamentoConti();
    void CreaListaConti(const RigaList &rows);
    void CalcolaSerieValori();
    void CalcolaSerieValori_AggiungiColonna(const ParametriCalcoloSerie &serie);
    void CalcolaSerieValori_PassaMovimenti(const ParametriCalcoloSerie &serie);
    // Posts an amount on the work row of the account: with opening on the
    // balance at the end (and for an opening also the opening column); a
    // movement (kind 3) on the period total and on In or Out by its sign.
    // An account without a work row is reported and not posted.
    void CalcolaSerieValori_PassaMovimenti_RegistraMov(qint32 base, bool opening, bool invert,
                                                        const QString &account, const CDecimal &amount,
                                                        qint32 kind);
    // The output rows of the accounts: a cash account once with both In and
    // Out; any other account with In as one row and with Out as another,
    // so that each amount is counted once in the group totals.
    void CopiaContiCashFlow();
    void CalcolaTotali();
    void CreaVisteBase();

    const RigaList &GetRigheLavoro() const { return m_righeLavoro; }
    std::set<QString> &ContiCassa() { return m_contiCassa; }
    std::set<QString> &ContiContropartita() { return m_contiContropartita; }

private:
    enum { KIND_APERTURA = 2, KIND_MOVIMENTO = 3 };

    ContBase *m_conta;
    ZDTabDati *m_tabella = nullptr;
    RigaList m_righeLavoro;
    RigaList m_righeOutput;
    QMap<qint32, CArrotonda> m_colonneTotale;
    QString m_gruppoCassa = QStringLiteral("1");
    QString m_gruppoVariazioni = QStringLiteral("2");
    JournalTransactions m_giornale;
    QMap<int, ParametriCalcoloSerie> m_serie;
    qint32 m_prossimaColonna = NCD_PRIMA_SERIE;
    std::set<QString> m_contiCassa;
    std::set<QString> m_contiContropartita;
    bool m_regolaCashFlow = false;
    ColonnaList m_colonne;
    // The work row of each account, by account id.
    QMap<QString, qint64> m_indiceConti;
};

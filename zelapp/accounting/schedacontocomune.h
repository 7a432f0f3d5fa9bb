// What the account cards of every book type share, whatever their
// columns: the progress of a card, the index from an account id to the
// transactions that post to it, the card's rows in date order, the frame of
// a card's computation and its totals and carried-forward pass.
#pragma once

#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "zelapp/accounting/schedacontocache.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <memory>

class ContaMsg;
class ContBase;
class SchedaConto_Parametri;
class ZDTabDati;

// A progress that also works where the program has no progress tool
// (batch helpers, tests): it then never cancels.
using SchedaContoProgresso = WaitToolStep;

// Adds transaction `riga` to the list of the id (none for an empty id);
// the rows of one transaction are read in table order, so each stands once.
void SchedaContoIndiceAggiungi(QHash<QString, QVector<int>> &perConto, const QString &id, int riga);
// The same for each id the transaction posts to (account, contra account or
// category, VAT account, the three cost centres).
void SchedaContoIndiceAggiungi(QHash<QString, QVector<int>> &perConto, std::initializer_list<QString> ids, int riga);

// What the cards of a book type decoded of its transactions (`righe`, null
// without a transactions table): a `Dati` with one record per transaction
// in `mov` (sized here) and, in `perConto`, the transactions per id. Each
// row is decoded in table order by decodifica(dati, i, riga), which fills
// dati.mov[i] and indexes the ids. Kept by cache while a run of cards
// lasts, else decoded afresh.
template <class Dati, class Decodifica>
std::shared_ptr<Dati> SchedaContoDecodifica(SchedaContoCache<Dati> &cache, const RigaList *righe,
                                            Decodifica decodifica)
{
    return cache.Get([&] {
        auto dati = std::make_shared<Dati>();
        if (!righe)
            return dati;
        const qint64 n = righe->count();
        dati->mov.resize(int(n));
        for (qint64 i = 0; i < n; ++i)
            decodifica(*dati, int(i), righe->at(i));
        return dati;
    });
}

// The card's rows, by their card date (column 1999, stable) when `perData`,
// else as they stand.
QVector<TipoRiga> SchedaContoRigheOrdinate(const RigaList &righe, bool perData);

// Opens the computation of a card into table: the views are told the table
// is reset, the card is prepared (ContBase::SchedaContoCalcola_Prepara) and
// emptied. False, with nothing done, without a table or without the
// transactions table.
bool SchedaContoApri(ContBase &conta, SchedaConto_Parametri &param, ZDTabDati *table);

// The running balances of a book type's card, as the totals pass walks its
// rows.
struct SchedaContoSaldi {
    // Adds the moves of row (in card-date order) to the running balances and
    // writes them into row; with inPeriodo, also adds its moves to totali.
    std::function<void(TipoRiga &row, bool inPeriodo, TipoRiga &totali)> aggiungiRiga;
    // Writes the running balances as they stand into a carried-forward or
    // totals row.
    std::function<void(TipoRiga &row)> scrivi;
};

// The totals and carried-forward pass of a card: the card's rows in their
// card-date order (when the period has a sort column), each with its
// running balances; the rows within the period are kept and summed (the
// type's moves and the user's columns to total of the card table, in the
// book's rounding `arrotonda`) into a totals row at the end, and the
// balances after the last row before the period go into a carried-forward
// row at the start. param.contoConRighe tells whether a row lies within the
// period. `progressoMassimo` (-1: the card's rows) scales the progress.
void SchedaContoTotaliRiporti(ContBase &conta, SchedaConto_Parametri &param, ZDTabDati *table,
                              const CArrotonda &arrotonda, const SchedaContoSaldi &saldi,
                              qint64 progressoMassimo = -1);

// The warning that a card's final balance differs from the account's (the
// balances are stale), naming the key that recalculates the books.
ContaMsg SchedaContoMsgSaldoDiverso();

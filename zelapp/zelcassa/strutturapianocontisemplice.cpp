/*
 * Checks the grouping of an accounts or categories table and finds the totals its accounts share.
 * For each account row it follows the chain of groups the row adds up to, merges the chains into
 * their common part and collects their last codes. More than one such code means the table does
 * not end in a single total, and a warning is added for each. The findings stay in the object
 * until the next reading clears them.
 */
#include "zelapp/zelcassa/strutturapianocontisemplice.h"

#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/texts/cassamsg.h"

StrutturaPianoContiSemplice::StrutturaPianoContiSemplice(qint32 ncdGruppo, qint32 ncdGr, qint32 ncdConto)
    : StrutturaPianoContiComune(ncdGruppo, ncdGr, ncdConto)
{
}

// An account field of 0 means the account column is not read; LeggiRighe then takes an empty code
// for every row.
StrutturaPianoContiSemplice::StrutturaPianoContiSemplice()
    : StrutturaPianoContiSemplice(1010, 1014, 0)
{
}

StrutturaPianoContiSemplice::~StrutturaPianoContiSemplice() = default;

bool StrutturaPianoContiSemplice::LeggiRighe(const RigaList &rows)
{
    // Each reading starts from nothing: no row of an earlier reading stays
    // in the list.
    azzera();
    m_utile.clear();
    if (!StrutturaGruppi::LeggiRighe(rows, m_ncdGruppo, m_ncdGr))
        return false;
    creaMapGruppi(rows);
    // A table without groups prints as a plain list: nothing to check.
    if (m_mapGruppi.isEmpty())
        return true;

    bool primaRiga = true;
    QStringList comune;
    QSet<QString> tops;
    const qint64 n = rows.count();
    WaitToolAccess progress(n);
    for (qint64 i = 0; i < n; ++i) {
        const TipoRiga &row = rows.at(i);
        const QString conto = m_ncdConto > 0 ? row.CampoDatiGet(m_ncdConto) : QString();
        if (ContBase::GetTipoConto(conto) == ContBase::TIPOCONTO_CONTO) {
            if (m_codiceDiffZero.isEmpty())
                FindRigaZero(rows, i);
            const QStringList sum = GetSommatoria(rows, i);
            // The first account supplies the starting chain; later ones are merged into it.
            // Starting from an empty list would leave nothing to tell "no account yet" from
            // "nothing in common".
            if (primaRiga) {
                primaRiga = false;
                comune = sum;
            } else {
                comune = MergeSommatorie(comune, sum);
            }
            // Chains ending in the same code add one entry: ends "00", "00" and "01" give two
            // tops, enough for the split-total warning below.
            if (!sum.isEmpty())
                tops.insert(sum.last());
            if (row.CampoDatiGet(m_ncdGr).isEmpty())
                aggiungi(CassaMsg(CassaMsg::REP_MESS_WARNING_CONTOSENZAGR), QString(), i, m_ncdGr);
        }
        if (WaitTool *wait = progress.GetWaitTool())
            wait->Step(1);
    }
    m_utile = righeDeiCodici(comune);
    impostaDiffZero(comune);
    if (tops.size() >= 2)
        InserisciErroriSommatoriaSpezzata(tops);
    // Read whole: what is wrong is in the errors, for the caller to tell.
    progress.Riuscito();
    // Success needs both a known zero-difference code and no errors, so a table read to its end
    // can still return false.
    return !m_codiceDiffZero.isEmpty() && !Errori();
}

void StrutturaPianoContiSemplice::InserisciErroriSommatoriaSpezzata(const QSet<QString> &tops)
{
    // The codes are sorted because a QSet has no fixed order; the warnings thus come out in the
    // same sequence each time, each placed on its group's row.
    for (const QString &code : ordinati(tops))
        aggiungi(CassaMsg(CassaMsg::REP_MESS_WARNING_GRUPPOSENZAGR), QString(), FindRiga(code), m_ncdGr);
}

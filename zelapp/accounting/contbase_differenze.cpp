// Two diagnostics for books that do not add up: the search for the rows
// where the transactions stop balancing, and the comparison of the account
// balances of two documents (after a conversion no balance may change).
// Both only post messages; no amount changes.
#include "zelapp/accounting/contbase.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "system/cdecimal.h"
#include "zelapp/rows/tipomovbase.h"

#include <memory>

namespace {

constexpr qint32 DIF_NCD_CONTO = 1011;
constexpr qint32 DIF_NCD_SALDO = 1025;
constexpr qint32 DIF_NCD_DARE = 1026;
constexpr qint32 DIF_NCD_AVERE = 1027;

} // namespace

QString ContBase::TrovaDifferenzaRegistrazioni_GetMessage(qint64 fromRow, qint64 toRow)
{
    return ContaMsg(ContaMsg::POSSIBILEDIFF).addArg(fromRow + 1).addArg(toRow + 1).translate();
}

qint64 ContBase::TrovaDifferenzaRegistrazioni()
{
    ZDTabDati *table = m_tabMov;
    MsgMgr *msg = ToolMgr::msgMgr;
    if (msg && m_cartella)
        msg->ClearList(m_cartella);
    // What the search finds is told in the pop-up too, even when the user
    // switched it off: the pane lists only the current document's messages,
    // and the window's "not found" belongs to no document.
    if (msg)
        msg->SetMsgDisplay(true);
    std::unique_ptr<TipoMovBase> record(CreaTipoMov());
    if (!table || !record)
        return -1;
    RigaList *rows = table->GetRigaList();
    const qint64 n = rows->count();

    // First pass: where the final unbalanced stretch begins.
    CDecimal total;
    qint64 start = -1;
    for (qint64 i = 0; i < n; ++i) {
        TipoRiga row = rows->at(i);
        TipoMovBase_RiempiTipoMov(long(i), row, record.get());
        const CStringW difference = record->GetImportoDifferenza();
        if (difference.isEmpty())
            continue;
        total += difference.ConvToDecimal();
        if (total.IsZero())
            start = -1;
        else if (start < 0)
            start = i;
    }
    if (!total.IsZero()) {
        if (IsDoppia() && !(total == m_datiBaseConta.DifferenzaDareAvere.ConvToDecimal()))
            m_datiBaseConta.DeveRicalcolareTutto = true;
        if (msg)
            msg->Aggiungi(ContaMsg(ContaMsg::DIFFSTARTATLINE), table, start, 0);
    }

    // Second pass: the runs of equal dates that do not balance.
    const CArrotonda rounding = m_cartella ? m_cartella->GetArrotonda() : CArrotonda();
    auto post = [&](qint64 from, qint64 to, const CDecimal &amount) {
        if (!msg)
            return;
        msg->Aggiungi(ContaMsg(ContaMsg::POSSIBILEDIFF).addArg(from + 1).addArg(to + 1),
                      amount.Arrotonda(rounding).GetAsQString(rounding, true), table, from, 0);
    };
    total = CDecimal();
    CDecimal groupSum;
    qint64 groupStart = -1;
    QString previousDate;
    for (qint64 i = 0; i < n; ++i) {
        TipoRiga row = rows->at(i);
        TipoMovBase_RiempiTipoMov(long(i), row, record.get());
        if (record->livelloErrore != row.tipoErrore) {
            table->SetTipoErroreRiga(i, record->livelloErrore);
            table->NotifyViewHeaderDataChanged(Qt::Vertical, i);
        }
        const QString date = record->data.toString();
        if (i == 0 || date != previousDate) {
            if (!groupSum.IsZero() && start >= 0 && groupStart >= 0 && start < i - 1)
                post(groupStart, i - 1, groupSum);
            groupSum = CDecimal();
            groupStart = -1;
        }
        previousDate = date;
        const CStringW difference = record->GetImportoDifferenza();
        if (difference.isEmpty())
            continue;
        if (groupStart < 0)
            groupStart = i;
        const CDecimal value = difference.ConvToDecimal();
        total += value;
        groupSum += value;
        if (groupSum.IsZero())
            groupStart = -1;
    }
    if (groupStart >= 0)
        post(groupStart, n - 1, total);

    if (m_cartella)
        m_cartella->ChangeNotifyAfterCommand(true);
    return start;
}

bool ContBase::Verifica_SaldiContiUguali(ContBase *first, ContBase *second, bool alsoDebitCredit)
{
    if (!first || !second || !first->GetZelCartella() || !second->GetZelCartella())
        return false;

    // The account ids of the first document, Accounts first, each once.
    QStringList ids;
    for (ZDTabDati *table : {first->m_tabConti, first->m_tabCategorie}) {
        if (!table)
            continue;
        for (qint64 i = 0; i < table->count(); ++i) {
            QString id;
            table->CampoDatiGet(i, DIF_NCD_CONTO, id);
            if (!id.isEmpty() && GetTipoConto(id) != TIPOCONTO_SEGMENTO && GetTipoConto(id) != TIPOCONTO_SOLODUEPUNTI
                && !ids.contains(id))
                ids << id;
        }
    }

    const CArrotonda a = first->GetZelCartella()->GetArrotonda();
    const CArrotonda b = second->GetZelCartella()->GetArrotonda();
    const CArrotonda rounding(std::max(a.GetDecimals(), b.GetDecimals()), CArrotonda().GetRoundingType());
    auto value = [&rounding](ZDTabDati *table, qint64 row, qint32 ncd) {
        QString text;
        table->CampoDatiGet(row, ncd, text);
        return CDecimal(text).Arrotonda(rounding);
    };
    auto find = [](ContBase *conta, const QString &id, ZDTabDati *&table, qint64 &row) {
        for (ZDTabDati *t : {conta->m_tabCategorie, conta->m_tabConti}) {
            if (t && TrovaPrimaRiga(t, DIF_NCD_CONTO, id, row)) {
                table = t;
                return true;
            }
        }
        return false;
    };

    bool equal = true;
    for (const QString &id : ids) {
        ZDTabDati *t1 = nullptr;
        ZDTabDati *t2 = nullptr;
        qint64 r1 = -1;
        qint64 r2 = -1;
        if (!find(first, id, t1, r1) || !find(second, id, t2, r2))
            continue;
        CDecimal balance = value(t1, r1, DIF_NCD_SALDO);
        CDecimal debit = value(t1, r1, DIF_NCD_DARE);
        CDecimal credit = value(t1, r1, DIF_NCD_AVERE);
        // An account in one document is a category in the other: income is
        // the debit side, expenses the credit side, and the sign turns.
        const bool otherKind = (t1->GetTipoDataUnit() == TAB_CATEGORIE) != (t2->GetTipoDataUnit() == TAB_CATEGORIE);
        if (!IsContoCentroDiCosto(id) && otherKind) {
            balance = CDecimal() - balance;
            std::swap(debit, credit);
        }
        bool differs = !(balance == value(t2, r2, DIF_NCD_SALDO));
        if (alsoDebitCredit && !differs)
            differs = !(debit == value(t2, r2, DIF_NCD_DARE)) || !(credit == value(t2, r2, DIF_NCD_AVERE));
        if (!differs)
            continue;
        equal = false;
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->AggiungiErrore(ContaMsg(ContaMsg::CONVERSIONE_SALDODIVERSO), id, t1, r1, DIF_NCD_CONTO);
    }
    return equal;
}

#include "zelapp/accounting/schedacontocomune.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/common/zelkeysequence.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/schedaconto_parametri.h"

#include <algorithm>
#include <vector>

namespace {
constexpr qint32 kSccNcdDataScheda = 1999;
}

void SchedaContoIndiceAggiungi(QHash<QString, QVector<int>> &perConto, const QString &id, int riga)
{
    if (id.isEmpty())
        return;
    QVector<int> &lista = perConto[id];
    if (lista.isEmpty() || lista.constLast() != riga)
        lista.append(riga);
}

void SchedaContoIndiceAggiungi(QHash<QString, QVector<int>> &perConto, std::initializer_list<QString> ids, int riga)
{
    for (const QString &id : ids)
        SchedaContoIndiceAggiungi(perConto, id, riga);
}

QVector<TipoRiga> SchedaContoRigheOrdinate(const RigaList &righe, bool perData)
{
    QVector<TipoRiga> ordinate;
    ordinate.reserve(int(righe.count()));
    if (!perData) {
        for (qint64 i = 0; i < righe.count(); ++i)
            ordinate.append(righe.at(i));
        return ordinate;
    }
    // By date, the rows of one date in table order. The dates are compared
    // where they are stored and only the keys are moved while sorting: each
    // row is then copied once, in its place, with no copy of a date per
    // comparison and no sorting buffer of rows.
    struct Chiave
    {
        QStringView data;
        qint64 pos;
    };
    std::vector<Chiave> chiavi;
    chiavi.reserve(size_t(righe.count()));
    for (qint64 i = 0; i < righe.count(); ++i)
        chiavi.push_back({righe.at(i).Valori().FindText(kSccNcdDataScheda).value_or(QStringView()), i});
    std::sort(chiavi.begin(), chiavi.end(), [](const Chiave &a, const Chiave &b) {
        const int c = a.data.compare(b.data);
        return c < 0 || (c == 0 && a.pos < b.pos);
    });
    for (const Chiave &k : chiavi)
        ordinate.append(righe.at(k.pos));
    return ordinate;
}

bool SchedaContoApri(ContBase &conta, SchedaConto_Parametri &param, ZDTabDati *table)
{
    if (!table || !conta.GetTabMov())
        return false;
    table->NotifyViewBeginResetTable();
    conta.SchedaContoCalcola_Prepara(param, table);
    if (table->count() > 0)
        table->GetRigaList()->clear();
    return true;
}

void SchedaContoTotaliRiporti(ContBase &conta, SchedaConto_Parametri &param, ZDTabDati *table,
                              const CArrotonda &arrotonda, const SchedaContoSaldi &saldi, qint64 progressoMassimo)
{
    const DatiSelezionaPeriodo &periodo = param.periodo;
    QVector<TipoRiga> ordinate = SchedaContoRigheOrdinate(*table->GetRigaList(), periodo.ncdCampoPerSort > 0);
    param.contoConRighe = false;
    TipoRiga totali = conta.SchedaContoCalcola_GetRigaTotali(param);
    TipoRiga riporto = conta.SchedaContoCalcola_GetRigaRiporto(param);
    // The table lets go of its rows, which it gets back below: the sorted
    // rows are then the only holders of their records and take the balances
    // in place (in the room the card's rows were made with), instead of
    // each record being copied once more while the table still holds the
    // old one, the whole card twice in memory.
    table->GetRigaList()->clear();
    bool conRiporto = false;
    const QList<qint32> colonneUtente = conta.ColonneUtenteDaTotalizzare(ContBase::TAB_SCHEDACONTO);
    const ZelCartella *cartella = conta.GetZelCartella();
    const LangModule *lang = cartella ? cartella->LangCurrent() : nullptr;
    SchedaContoProgresso progresso(AppMsg(AppMsg::PREPARADATI).translate(lang),
                                   progressoMassimo < 0 ? ordinate.size() : progressoMassimo);

    RigaList risultato;
    risultato.reserve(ordinate.size() + 2);
    for (TipoRiga &row : ordinate) {
        progresso.Step();
        const QString data = row.CampoDatiGet(kSccNcdDataScheda);
        const bool inPeriodo = periodo.DataEntro_Periodo(data);
        saldi.aggiungiRiga(row, inPeriodo, totali);
        if (inPeriodo) {
            for (qint32 ncd : colonneUtente) {
                CStringW v = row.CampoDatiGet(ncd);
                if (!v.isEmpty())
                    totali.CampoDatiSetNumber(ncd, v, arrotonda, TIPOSCRIVI_AGGIUNGI);
            }
        }
        if (periodo.DataPrima_Periodo(data)) {
            saldi.scrivi(riporto);
            conRiporto = true;
        }
        if (!inPeriodo)
            continue;
        param.contoConRighe = true;
        risultato.AddRiga(row, true);
    }
    saldi.scrivi(totali);
    risultato.AddRiga(totali, true);
    if (conRiporto)
        risultato.InsertRigaAt(0, riporto, true);
    table->SetRighe(risultato);
    progresso.Riuscito();
}

ContaMsg SchedaContoMsgSaldoDiverso()
{
    ContaMsg msg(ContaMsg::SALCOSCHEDADIVERSO);
    msg.addArg(zelKeySequence::get(zelKeySequence::keyRecheckAll).toString(QKeySequence::PortableText));
    return msg;
}

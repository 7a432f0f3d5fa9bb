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

namespace {
constexpr qint32 kSccNcdDataScheda = 1999;
}

SchedaContoProgresso::SchedaContoProgresso(const QString &text, qint64 maximum)
{
    if (ToolMgr::GetWaitTool())
        m_access.reset(new WaitToolAccess(text, maximum));
}

SchedaContoProgresso::~SchedaContoProgresso() = default;

bool SchedaContoProgresso::Step()
{
    return !m_access || (*m_access)->Step();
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
    for (qint64 i = 0; i < righe.count(); ++i)
        ordinate.append(righe.at(i));
    if (perData) {
        std::stable_sort(ordinate.begin(), ordinate.end(), [](const TipoRiga &a, const TipoRiga &b) {
            return a.CampoDatiGet(kSccNcdDataScheda) < b.CampoDatiGet(kSccNcdDataScheda);
        });
    }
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
}

ContaMsg SchedaContoMsgSaldoDiverso()
{
    ContaMsg msg(ContaMsg::SALCOSCHEDADIVERSO);
    msg.addArg(zelKeySequence::get(zelKeySequence::keyRecheckAll).toString(QKeySequence::PortableText));
    return msg;
}

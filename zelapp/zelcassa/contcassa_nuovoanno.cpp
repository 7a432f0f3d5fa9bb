// The year end of income-expense documents and cash books: the balances
// carried into the next year's Opening and Prior columns, taken over again
// from a corrected previous year's file, and the year moved on in the
// stored compositions of the enhanced statement.
#include "zelapp/zelcassa/contcassa.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "system/cdate.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/rows/tipoconticassa.h"
#include "zelapp/periodseries/preferitinuovoanno.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"

#include <QHash>

namespace {

constexpr qint32 kNaConto = 1011;
constexpr qint32 kNaApertura = 1024;
constexpr qint32 kNaSaldo = 1025;
constexpr qint32 kNaPrecedente = 1037;

} // namespace

void ContCassa::RiportaSaldiApertura(ZDTabDati *table, bool conOpening)
{
    if (!table)
        return;
    RigaList *rows = table->GetRigaList();
    TipoContiCassa record;
    for (qint64 i = 0; i < rows->count(); ++i) {
        TipoConti_RiempiTipoConti(table, long(i), rows->at(i), record);
        const QString saldo = rows->at(i).CampoDatiGet(kNaSaldo);
        for (qint32 ncd : {kNaSaldo, kNaApertura, kNaPrecedente})
            rows->CampoDatiVuota(i, ncd);
        if (rows->at(i).CampoDatiGet(kNaConto).isEmpty())
            continue;
        rows->CampoDatiSet(i, kNaPrecedente, saldo);
        if (conOpening)
            rows->CampoDatiSet(i, kNaApertura, saldo);
    }
    table->ChiaviDaRicostruire();
    table->SetModified(true, false);
    table->NotifyViewRowsDataChanged(0, rows->count());
}

void ContCassa::AggiornaSaldiApertura(ContCassa *previous, qint32 tableId)
{
    if (!previous)
        return;
    const bool conti = tableId == TAB_CONTI;
    ZDTabDati *table = conti ? m_tabConti : m_tabCategorie;
    ZDTabDati *prevTable = conti ? previous->GetTabConti() : previous->GetTabCategorie();
    if (!table || !prevTable)
        return;
    RigaList *rows = table->GetRigaList();
    rows->CampoDatiVuotaTutti(kNaPrecedente);
    if (conti)
        rows->CampoDatiVuotaTutti(kNaApertura);
    // Where each id stands here; the first row of an id wins, as a lookup
    // by id finds it.
    QHash<QString, qint64> posizioni;
    for (qint64 i = rows->count() - 1; i >= 0; --i) {
        const QString id = rows->at(i).CampoDatiGet(kNaConto);
        if (!id.isEmpty())
            posizioni.insert(id, i);
    }
    const RigaList &prev = *prevTable->GetRigaList();
    for (qint64 i = 0; i < prev.count(); ++i) {
        const QString id = prev.at(i).CampoDatiGet(kNaConto);
        const QString saldo = prev.at(i).CampoDatiGet(kNaSaldo);
        if (id.isEmpty() || saldo.isEmpty())
            continue;
        const auto found = posizioni.constFind(id);
        if (found == posizioni.constEnd()) {
            if (MsgMgr *msg = ToolMgr::msgMgr)
                msg->Aggiungi(ContaMsg(ContaMsg::CONTONONTR), id, table, -1, 0);
            continue;
        }
        rows->CampoDatiSet(found.value(), kNaPrecedente, saldo);
        if (conti)
            rows->CampoDatiSet(found.value(), kNaApertura, saldo);
    }
    table->SetModified(true, false);
    table->NotifyViewRowsDataChanged(0, rows->count());
}

void ContCassa::CambiaValoriPerNuovoAnno()
{
    // Without a valid closing date there is no year to replace: the year 0
    // would turn the first "0" of every heading into "1". The periods are
    // reset all the same.
    const QString closing = m_datiBaseConta.DataFine.toString();
    const bool validClosing = closing.size() == 8 && CDate::ToQDate(closing).isValid();
    const QString oldYear = validClosing ? closing.left(4) : QString();
    const QString newYear = validClosing ? QString::number(oldYear.toInt() + 1) : QString();
    if (m_cartella) {
        ReportSempliceOpzioni record(m_cartella);
        NuovoAnno_AggiornaPreferiti(EnhancedReport_Preferiti(), record, [&](ReportSempliceOpzioni &r) {
            r.periodo.InitValues();
            for (QString *t : {&r.csIntestazione1, &r.csIntestazione2, &r.csIntestazione3, &r.csIntestazione4,
                               &r.csInt_Conti_Importo1, &r.csInt_Conti_Importo2, &r.csInt_Conti_Importo1Periodo,
                               &r.csInt_Conti_Importo2Periodo, &r.csInt_Cat_Prec})
                NuovoAnno_SostituisciAnno(*t, oldYear, newYear);
        });
        // The statement with groups keeps compositions of its own; left in
        // the old year they would print the old period and headings in
        // the new year's books.
        NuovoAnno_AggiornaPreferitiPerGruppi(EnhancedReportGruppi_Preferiti(), this, oldYear, newYear);
    }
    ContBase::CambiaValoriPerNuovoAnno();
}

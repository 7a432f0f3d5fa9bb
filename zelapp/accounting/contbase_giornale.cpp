// The journal table (a computed copy of the transactions of the journal
// period) and the dates of period codes counted from the opening date.
#include "zelapp/accounting/contbase.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/document/ipreferiti.h"
#include "system/cdate.h"
#include "system/contcampo.h"

#include <memory>

namespace {

// The kind (display order) of the computed report tables: the journal
// table, the single-entry journal, the VAT registers.
constexpr qint32 kGcOrdineReport = 97;
constexpr quint32 kGcTabCopia = 160;

// A progress that also works where the program has no progress tool
// (tools, batch helpers, tests): it then never cancels.
using GcProgress = WaitToolStep;

} // namespace

ZDTabDati *ContBase::GiornaleCalcola(bool ricalcolaCassa)
{
    Q_UNUSED(ricalcolaCassa) // the income-expense type recomputes its balances first
    if (!m_cartella || !m_tabMov)
        return nullptr;
    const LangModule *lang = m_cartella->LangCurrent();
    GcProgress progress(AppMsg(AppMsg::RICALCOLOINCORSO), 3);
    if (!progress.Step())
        return nullptr;

    ZDTabDati *table = m_cartella->CreateTabDatiCopia(kGcTabCopia, TAB_MOVIMENTI);
    if (!table)
        return nullptr;
    table->SetCopiaDi(TAB_MOVIMENTI);
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::CAPTION_GIORNALE), lang));

    const DatiSelezionaPeriodo &periodo = m_datiBaseConta.Giornale;
    const RigaList &source = *m_tabMov->GetRigaList();
    RigaList rows;
    for (qint64 i = 0; i < source.count(); ++i) {
        const TipoRiga &row = source.at(i);
        if (!periodo.DataEntro_Periodo(row.CampoDatiGet(1010)))
            continue;
        TipoRiga copy = row;
        copy.rigaBase = i;
        rows.AddRiga(copy, true);
    }
    if (!progress.Step())
        return nullptr;

    if (rows.count() == 0)
        rows.AddRiga(TipoRiga(), true);
    table->NotifyViewBeginResetTable();
    table->SetRighe(rows);
    if (periodo.ncdCampoPerSort > 0) {
        StruCampiChiaviSort keys;
        keys.SetKey(0, periodo.ncdCampoPerSort);
        table->RigheSort(keys);
    }
    table->NotifyViewEndResetTable();
    if (!progress.Step())
        return nullptr;

    table->SetHeader(table->GetName());
    Scheda_SetInfoPeriodo(periodo, table, false);
    table->SetOrdine(kGcOrdineReport);
    progress.Riuscito();
    return table;
}

void ContBase::GiornaleCalcola_SetInfoPeriodo(const DatiSelezionaPeriodo &periodo, ZDTabDati *table) const
{
    periodo.SetAttributePeriodTabDati(table);
    if (!periodo.periodoSpecificato) {
        table->SetAttribute(17, QString());
        return;
    }
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    QString longName = periodo.CreaString_PeriodoEsatto(false, lang);
    QString shortName = periodo.CreaString_PeriodoEsatto(true, lang);
    if (longName.isEmpty())
        longName = shortName = periodo.CreaString_Periodo();
    table->SetHeader(table->GetHeader() + QStringLiteral(" [") + shortName + QLatin1Char(']'));
    table->SetAttribute(17, longName);
}

QString ContBase::StartPeriod(const QString &code) const
{
    const QString opening = m_datiBaseConta.DataInizio.toString();
    return code.isEmpty() ? opening : CDate::StartPeriod(opening, code);
}

QString ContBase::EndPeriod(const QString &code) const
{
    if (code.isEmpty())
        return m_datiBaseConta.DataFine.toString();
    return CDate::EndPeriod(m_datiBaseConta.DataInizio.toString(), code);
}

#include "zelapp/accounting/contbase_compatibilityoldversions.h"

#include "base/data/rigalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/datiselezionaperiodo.h"

namespace {

const qint32 kCbcovColonnePeriodo[] = {1030, 1031, 1032, 1033, 1034};
const int kCbcovAttributiPeriodo[] = {101, 103, 104, 105};

} // namespace

void ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(ContBase *conta)
{
    if (!conta)
        return;
    const DatiSelezionaPeriodo periodo;
    ZDTabDati *const tables[] = {conta->GetTabConti(), conta->GetTabCategorie()};
    for (ZDTabDati *table : tables) {
        if (!table)
            continue;
        for (qint32 ncd : kCbcovColonnePeriodo)
            table->GetRigaList()->CampoDatiVuotaTutti(ncd);
        periodo.SetAttributePeriodTabDati(table);
        table->SetModified(true, false);
    }
    for (ZDTabDati *table : tables)
        TabContiVistaPeriodo_SetIntestazioneColSegmento(table, QString());
}

void ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_SetIntestazioneColSegmento(ZDTabDati *table,
                                                                                      const QString &text)
{
    if (!table)
        return;
    TipoVisteList &viste = table->VisteList();
    for (qint32 ncd : kCbcovColonnePeriodo)
        viste.SetColonnaIntestazione2(ncd, text);
    for (qint32 ncd : kCbcovColonnePeriodo)
        for (int code : kCbcovAttributiPeriodo)
            viste.SetColonnaParametro(ncd, code, text);
}

void ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(ContBase *conta)
{
    if (!conta)
        return;
    const qint32 vistaPeriodo = 15;
    for (ZDTabDati *table : {conta->GetTabConti(), conta->GetTabCategorie()}) {
        if (!table || !table->VisteList().VistaExist(vistaPeriodo))
            continue;
        table->VisteList().ColonneListCancella(vistaPeriodo);
        table->SetModified(true, false);
    }
}

// Emptying the data that a new kind of file has no place for.
#include "zelapp/accounting/contbase.h"

#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"

namespace {

void cbcdVuotaCampi(ZDTabDati *table, std::initializer_list<qint32> fields)
{
    if (!table)
        return;
    RigaList *rows = table->GetRigaList();
    for (qint32 ncd : fields)
        rows->CampoDatiVuotaTutti(ncd);
    table->SetModified(true, false);
}

} // namespace

void ContBase::Cancella_DatiColonneSezioni()
{
    cbcdVuotaCampi(m_tabConti, {4});
    cbcdVuotaCampi(m_tabCategorie, {4});
}

void ContBase::Cancella_DatiIndirizziTabConti()
{
    // 1103 has no column, but an old file may still hold values under it.
    cbcdVuotaCampi(m_tabConti, {1100, 1101, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1117, 1118, 1111, 1113,
                                1112, 1114, 1115, 1123, 1124, 1125, 1126, 1127, 1130, 1131, 1132});
}

void ContBase::Cancella_DatiColonneIva()
{
    DatiBaseConta &d = m_datiBaseConta;
    d.ContoIva.clear();
    d.RoundingIva.clear();
    d.CC1_RegIva_usaImporto = 0;
    d.CC2_RegIva_usaImporto = 0;
    d.CC3_RegIva_usaImporto = 0;
    cbcdVuotaCampi(m_tabConti, {1042, 1017});
    cbcdVuotaCampi(m_tabCategorie, {1042, 1017});
    // The VAT columns, the credit-card columns (1113, 1142), the VAT part of
    // the extra transaction fields (1205) and numbers older files used.
    for (ZDTabDati *table : {m_tabMov, m_tabBudget})
        cbcdVuotaCampi(table, {1111, 1110, 1113, 1142, 1115, 1100, 1112, 1119, 1124, 1125, 1114, 1116, 1126, 1117,
                               1118, 1130, 1131, 1141, 1121, 1122, 1205, 1206});
}

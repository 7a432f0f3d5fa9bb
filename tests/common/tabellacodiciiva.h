// The accounting's VAT codes table with the columns the net-tax-rate VAT
// form reads (Gr1, rate, amount type, rate on gross), built from rows in a
// document of its own.
#pragma once

#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"

#include <QList>
#include <QString>

namespace ZelTest {

struct CodiceTabella
{
    QString gr1;
    QString rate;
    QString amountType;
    QString onGross;
};

struct TabellaCodici
{
    explicit TabellaCodici(const QList<CodiceTabella> &rows)
        : doc(OpzioniCreaCartella())
    {
        table = new ZDTabDati(&doc, 100);
        doc.AddZelDataUnit(table);
        for (const CodiceTabella &c : rows) {
            TipoRiga r;
            r.CampoDatiSet(1022, c.gr1);
            r.CampoDatiSet(1016, c.rate);
            r.CampoDatiSet(1018, c.amountType);
            r.CampoDatiSet(1019, c.onGross);
            table->GetRigaList()->AddRiga(r, true);
        }
    }
    ZelCartella doc;
    ZDTabDati *table = nullptr;
};

} // namespace ZelTest

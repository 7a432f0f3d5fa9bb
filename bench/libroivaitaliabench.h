// The books of the Italian VAT benches: generated double-entry VAT books
// of one year (BooksGen's defaults: 500 accounts), every account a party
// with an eleven-digit VAT number (every seventh in San Marino),
// transactions alternately sales and purchases at 22%, recalculated.
#pragma once

#include "booksgen.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"

#include <QString>

#include <memory>
#include <utility>

// Double-entry VAT books filled by gen, their accounting period gen's
// first year; the VAT codes and parties are each bench's own.
inline std::unique_ptr<ZelCartella> libroIvaAnnuo(const BooksGen &gen)
{
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100, 110);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    gen.fillDocument(conta);
    DatiBaseConta &d = conta->GetDatiBaseConta();
    const QString year = QString::number(gen.options().firstYear);
    d.DataInizio = year + QStringLiteral("0101");
    d.DataFine = year + QStringLiteral("1231");
    return doc;
}

inline std::unique_ptr<ZelCartella> libroIva(qint64 transactions)
{
    BooksGenOptions options;
    options.transactions = transactions;
    options.years = 1;
    const BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = libroIvaAnnuo(gen);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());

    RigaList &conti = *doc->GetTabDati(quint32(ContBase::TAB_CONTI))->GetRigaList();
    QString contoIva;
    for (qint64 i = 0; i < conti.count(); ++i) {
        const QString id = conti.at(i).CampoDatiGet(1011);
        if (id.isEmpty())
            continue;
        if (contoIva.isEmpty())
            contoIva = id;
        conti.CampoDatiSet(i, 1040, QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
        conti.CampoDatiSet(i, 1117, i % 7 == 0 ? QStringLiteral("037") : QStringLiteral("086"));
    }
    RigaList &codici = *conta->GetTabIvaCod()->GetRigaList();
    for (const auto &c : {std::make_pair("V22", "V-IM"), std::make_pair("A22", "A-IM")}) {
        TipoRiga r;
        r.CampoDatiSet(1011, QLatin1String(c.first));
        r.CampoDatiSet(1013, QLatin1String(c.second));
        r.CampoDatiSet(1015, c.second[0] == 'V' ? QStringLiteral("1") : QString());
        r.CampoDatiSet(1016, QStringLiteral("22"));
        r.CampoDatiSet(1017, contoIva);
        codici.AddRiga(r, true);
    }
    RigaList &movimenti = *conta->GetTabMov()->GetRigaList();
    for (qint64 i = 0; i < movimenti.count(); ++i)
        movimenti.CampoDatiSet(i, 1111, i % 2 ? QStringLiteral("A22") : QStringLiteral("V22"));
    conta->RicalcolaTutto();
    return doc;
}

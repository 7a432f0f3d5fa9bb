// The books of the customer benches: generated double-entry books of one
// year (BooksGen's defaults: 500 accounts), every transaction carrying one
// of 20,000 invoice numbers so that each invoice gathers several lines,
// recalculated; the customers are the accounts of the first top group,
// whose id is returned in `customers`.
#pragma once

#include "booksgen.h"

#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"

#include <QString>

#include <memory>

inline std::unique_ptr<ZelCartella> libroClientiBench(qint64 transactions, QString &customers)
{
    BooksGenOptions options;
    options.transactions = transactions;
    options.years = 1;
    const BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    gen.fillDocument(conta);
    DatiBaseConta &d = conta->GetDatiBaseConta();
    d.DataInizio = QString::number(options.firstYear) + QStringLiteral("0101");
    d.DataFine = QString::number(options.firstYear) + QStringLiteral("1231");
    RigaList &rows = *conta->GetTabMov()->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i)
        rows.CampoDatiSet(i, 1031, QStringLiteral("F") + QString::number(i % 20000));
    conta->RicalcolaTutto();
    customers.clear();
    for (const BooksGen::Group &g : gen.groups())
        if (g.gr.isEmpty()) {
            customers = g.id;
            break;
        }
    return doc;
}

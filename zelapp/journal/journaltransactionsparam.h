// The options of one journal build: which kinds of lines the builder makes,
// which accounts it keeps, the period that undated and generated lines take
// their dates from, and how many previous years it goes back. Every journal
// embeds one; its owner sets the fields before the build and the line
// builders read them.
//
// The XML form carries only the keyed options and the period (see ToXml);
// the account filter, the VAT information, the budget openings and the
// balance-check options are not stored and keep their values on reading.
#pragma once

#include "base/document/parametridlg.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QString>

#include <set>

class JournalTransactionsParam : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "JournalTransactionsParam"

    // The defaults below and a reset period.
    JournalTransactionsParam();

    // The same defaults again, the base record's included, and a reset
    // period; the account filter is left as it is.
    void InitValues() override;
    // Reads the node's first child "JournalTransactionsParam", or the node
    // itself; a missing key leaves its field unchanged. Nothing for a null
    // node.
    void FromXml(const QDomNode &node) override;
    // An element "JournalTransactionsParam" (in a document of that type
    // name) with the eight keyed options, "periodoComplessivo" holding the
    // period's element, and the base record's element.
    QDomNode ToXml() const override;

    // The whole period of the journal: when specified, generated lines take
    // their dates from it.
    DatiSelezionaPeriodo periodoComplessivo;
    // The accounts to keep; empty keeps every account. Not stored.
    std::set<QString> filtroConti;
    bool addOpeningAmounts = false;
    bool addTransactions = false;
    // Write the VAT columns of transactions with a VAT code. Not stored.
    bool addInfoIva = false;
    bool addSegmenti = false;
    bool addSeparateLineForCostCenters = false;
    bool addBudget = false;
    // With a budget from the Budget table, repeat the opening balances as
    // budget lines. Not stored.
    bool addBudgetAperture = true;
    bool addAccountInfo = false;
    // Compare the balances of each year with the tables and add the closing
    // entries. Not stored.
    bool controlloSaldi = false;
    bool includiAnnoPrecedente = false;
    qint32 maxNrAnniPrecedenti = 1;
    // Keep of each line only what sums per account and period read (a
    // JournalImporto in JournalLinee::importi) instead of the whole line:
    // the same lines in the same order, without their rows' fields or the
    // journal columns. Ignored with the balance check, which writes into
    // whole lines. Not stored.
    bool soloImporti = false;

private:
    void setDefaults();
};

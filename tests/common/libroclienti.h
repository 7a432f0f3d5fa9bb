// Books with customers and suppliers for the tests of their lists and
// commands: a chart with customers in group "10" (Keller AG 1100 with an
// opening of 500.00, Muster GmbH 1101), a bank in group "100" and a
// supplier in group "20" (Rossi Supplies 2000), and invoices and payments
// dated around today, so that the ageing is that of the day the suite runs:
//   M1 300.00 of 1101, due 95 days ago;   K1 1000.00 of 1100, 75 days old,
//   400.00 of it paid;                    M2 150.00 of 1101, paid;
//   R1 250.00 from the supplier;          K2 200.00 of 1100, 10 days old;
//   a cash sale without invoice.
// libroClienti() makes the file with zelmar-example (kind 100.100, period
// from 200 days ago to 100 days ahead) and the batch "import".
// With richiami, reminders recorded before are imported too: 16.1 for M1
// 20 days ago (a second reminder is due), 16.1 and 16.2 for K1 30 and 15
// days ago (a third one is due).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "base/document/zdtabdati.h"
#include "zelapp/journal/journaltransactions.h"

#include "common/libriesempio.h"

namespace LibroClienti {

inline QString giorno(int offset)
{
    return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}

inline QByteArray contiTesto()
{
    return "Section\tGroup\tAccount\tDescription\tBClass\tGr\tOpening\n"
           "*\t\t\tBalance sheet\t\t\t\n"
           "1\t\t\tAssets\t\t\t\n"
           "\t\t1000\tBank\t1\t100\t10000.00\n"
           "\t\t1100\tKeller AG\t1\t10\t500.00\n"
           "\t\t1101\tMuster GmbH\t1\t10\t\n"
           "\t10\t\tCustomers\t\t1\t\n"
           "\t100\t\tLiquidity\t\t1\t\n"
           "\t1\t\tTotal assets\t\t00\t\n"
           "2\t\t\tLiabilities and equity\t\t\t\n"
           "\t\t2000\tRossi Supplies\t2\t20\t\n"
           "\t\t2800\tOwner's equity\t2\t29\t-10500.00\n"
           "\t20\t\tSuppliers\t\t2\t\n"
           "\t29\t\tEquity\t\t2\t\n"
           "\t02\t\tLoss (+) or profit (-) for the year\t\t2\t\n"
           "\t2\t\tTotal liabilities and equity\t\t00\t\n"
           "\t00\t\tDifference should be = 0 (or empty)\t\t\t\n"
           "*\t\t\tProfit and loss statement\t\t\t\n"
           "4\t\t\tRevenue\t\t\t\n"
           "\t\t3000\tSales\t4\t40\t\n"
           "\t40\t\tRevenue\t\t4\t\n"
           "\t4\t\tTotal revenue\t\t02\t\n"
           "3\t\t\tExpenses\t\t\t\n"
           "\t\t4000\tPurchases\t3\t30\t\n"
           "\t30\t\tExpenses\t\t3\t\n"
           "\t3\t\tTotal expenses\t\t02\t\n";
}

inline QByteArray registrazioniTesto(bool richiami = false)
{
    QStringList lines{"Date\tDoc\tDocInvoice\tDateExpiration\tDescription\tAccountDebit\tAccountCredit\tAmount"
                      "\tDocType"};
    auto add = [&](int day, const char *doc, const char *invoice, const QString &expiration, const char *des,
                   const char *debit, const char *credit, const char *amount, const char *docType = "") {
        lines << QStringList{giorno(day), doc, invoice, expiration, des, debit, credit, amount, docType}.join('\t');
    };
    add(-100, "1", "M1", giorno(-95), "Invoice M1", "1101", "3000", "300.00");
    add(-75, "2", "K1", QString(), "Invoice K1", "1100", "3000", "1000.00");
    add(-50, "3", "M2", QString(), "Invoice M2", "1101", "3000", "150.00");
    add(-40, "4", "M2", QString(), "Payment M2", "1000", "1101", "150.00");
    add(-40, "5", "R1", QString(), "Rossi invoice R1", "4000", "2000", "250.00");
    add(-20, "6", "K1", QString(), "Part payment K1", "1000", "1100", "400.00");
    add(-10, "7", "K2", QString(), "Invoice K2", "1100", "3000", "200.00");
    add(-5, "8", "", QString(), "Cash sale", "1000", "3000", "80.00");
    if (richiami) {
        add(-30, "9", "K1", QString(), "1. Richiamo", "1100", "", "", "16.1");
        add(-20, "10", "M1", QString(), "1. Richiamo", "1101", "", "", "16.1");
        add(-15, "11", "K1", QString(), "2. Richiamo", "1100", "", "", "16.2");
    }
    return lines.join('\n').toUtf8() + '\n';
}

// The rows of an invoices table as the tests read them: description,
// account, invoice, debit, credit, balance and "B" for a bold row, "|"
// between.
inline QStringList righe(ZDTabDati *table)
{
    using JB = JournalBase;
    QStringList out;
    for (qint64 i = 0; table && i < table->count(); ++i) {
        QStringList cells;
        for (qint32 ncd : {qint32(1012), qint32(JB::JCAccountID), qint32(1031), qint32(JB::JCDebit),
                           qint32(JB::JCCredit), qint32(JB::JCBalance)}) {
            QString text;
            table->CampoDatiGet(i, ncd, text);
            cells << text;
        }
        cells << (table->GetRigaList()->at(i).stile == 1024 ? QStringLiteral("B") : QString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The books file in folder; empty when a step failed.
// kind: "100.120" makes the same books multi-currency (all in the basic
// currency).
inline QString file(const QString &folder, const QString &name, bool richiami = false,
                    const QString &kind = QStringLiteral("100.100"))
{
    return LibriEsempio(kind)
        .periodo(giorno(-200), giorno(100))
        .importa(QStringLiteral("Accounts"), QStringLiteral("conti.txt"), contiTesto())
        .importa(QStringLiteral("Transactions"), QStringLiteral("mov.txt"), registrazioniTesto(richiami))
        .fileConProgrammi(folder, name);
}

} // namespace LibroClienti

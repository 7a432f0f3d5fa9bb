// Times the exchange-rate lookups that every decoded multi-currency
// transaction makes: a rate table of 10 currencies with a year of daily
// rates (3,660 rows; 5 currencies quoted against the basic currency CHF, 5
// against the euro only, so that they are found through it) answers
// 100,000 lookups valid at a date, half direct and half indirect, through
// the index per currency pair. The same lookups by a scan of the rows are
// timed on a sample and compared answer by answer.
//
//     bench_storicocambi [lookups]
#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/messages/msgmgr.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/accounting/datibaseconta.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

namespace {

using S = CambiConta;

void report(const char *what, qint64 count, qint64 ns)
{
    std::printf("%-52s %9lld  %10.1f ms  %9.0f ns each\n", what, static_cast<long long>(count), ns / 1e6,
                count ? double(ns) / double(count) : 0.0);
}

TipoRiga cambio(const QString &currency, const QString &reference, const QString &date, const QString &rate)
{
    TipoRiga r;
    r.CampoDatiSet(S::NCD_DIVISA, currency);
    r.CampoDatiSet(S::NCD_DIVISARIF, reference);
    r.CampoDatiSet(S::NCD_DATA, date);
    r.CampoDatiSet(S::NCD_MOLTIPLICATORE, QStringLiteral("-1"));
    r.CampoDatiSet(S::NCD_CAMBIO, rate);
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 lookups = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;

    const QStringList direct = {"EUR", "USD", "GBP", "JPY", "SEK"};
    const QStringList throughEuro = {"NOK", "DKK", "PLN", "CZK", "HUF"};
    ZDTabDati table(nullptr, S::TAB_CAMBI);
    RigaList rows;
    QRandomGenerator rng(105);
    const QDate first(2025, 1, 1);
    for (const QString &c : direct + throughEuro) {
        const QString reference = direct.contains(c) ? QStringLiteral("CHF") : QStringLiteral("EUR");
        rows.AddRiga(cambio(c, reference, QString(), QStringLiteral("1.1")), true);
        for (int d = 0; d < 365; ++d) {
            const QString rate = QString::number(0.5 + rng.bounded(100000) / 100000.0, 'f', 6);
            rows.AddRiga(cambio(c, reference, first.addDays(d).toString(QStringLiteral("yyyyMMdd")), rate), true);
        }
    }
    table.SetRighe(rows);

    DatiBaseConta dati{OpzioniCreaCartella()};
    dati.MultiDivisa = true;
    dati.DivisaBase = QStringLiteral("CHF");
    dati.ArrotondaDivisaBase = CArrotonda(2, 3);

    // The lookups: a date of the year (or a few days before it) and a
    // currency, half of them found through the euro.
    QVector<QString> dates;
    QVector<QString> currencies;
    for (qint64 i = 0; i < lookups; ++i) {
        dates.append(first.addDays(int(rng.bounded(372)) - 7).toString(QStringLiteral("yyyyMMdd")));
        currencies.append(i % 2 ? throughEuro.at(int(rng.bounded(5))) : direct.at(int(rng.bounded(5))));
    }
    std::printf("rate table: %lld rows, %lld lookups\n", static_cast<long long>(table.count()),
                static_cast<long long>(lookups));

    QElapsedTimer t;
    TipoRiga out;
    S::SetIndiceCambiAttivo(true);
    t.start();
    S::Cambio_Storico_TrovaRiga(dati, &table, CStringW(dates.at(0)), currencies.at(0), out);
    report("first lookup (builds the index)", 1, t.nsecsElapsed());

    qint64 found = 0;
    t.restart();
    for (qint64 i = 0; i < lookups; i += 2)
        found += S::Cambio_Storico_TrovaRiga(dati, &table, CStringW(dates.at(i)), currencies.at(i), out) ? 1 : 0;
    report("indexed lookups, direct", (lookups + 1) / 2, t.nsecsElapsed());
    t.restart();
    for (qint64 i = 1; i < lookups; i += 2)
        found += S::Cambio_Storico_TrovaRiga(dati, &table, CStringW(dates.at(i)), currencies.at(i), out) ? 1 : 0;
    report("indexed lookups, indirect (through EUR)", lookups / 2, t.nsecsElapsed());
    std::printf("found: %lld of %lld\n", static_cast<long long>(found), static_cast<long long>(lookups));

    // After an edit of the table the next lookup builds a new index.
    table.GetRigaList()->CampoDatiSet(5, S::NCD_CAMBIO, QStringLiteral("1.2345"));
    t.restart();
    S::Cambio_Storico_TrovaRiga(dati, &table, CStringW(dates.at(0)), currencies.at(0), out);
    report("first lookup after an edit (rebuilds)", 1, t.nsecsElapsed());

    // The same lookups by scanning, on a sample, answer by answer.
    const qint64 sample = qMin<qint64>(lookups, 1000);
    QVector<QString> indexed;
    for (qint64 i = 0; i < sample; ++i) {
        S::Cambio_Storico_TrovaRiga(dati, &table, CStringW(dates.at(i)), currencies.at(i), out);
        indexed.append(out.Valori().toString());
    }
    S::SetIndiceCambiAttivo(false);
    qint64 differences = 0;
    t.restart();
    for (qint64 i = 0; i < sample; ++i) {
        S::Cambio_Storico_TrovaRiga(dati, &table, CStringW(dates.at(i)), currencies.at(i), out);
        if (out.Valori().toString() != indexed.at(i))
            ++differences;
    }
    const qint64 scanNs = t.nsecsElapsed();
    report("scanned lookups (sample, half indirect)", sample, scanNs);
    std::printf("%-52s %9lld\n", "answers differing from the index", static_cast<long long>(differences));
    std::printf("%-52s %12.1f ms\n", "scan extrapolated to all lookups", double(scanNs) / double(sample) * lookups / 1e6);
    ToolMgr::msgMgr = nullptr;
    return differences == 0 ? 0 : 1;
}

// Times the proposals of an address book of 100,000 addresses while a
// person types in its last row: towns (3,000 names), last names (20,000)
// and companies (50,000 different ones, half the rows), typed letter by
// letter, 200 keystrokes each, and 200 dates typed into a Birth cell.
// Prints the median and the worst time per keystroke and the size of the
// last list.
#include "benchavvio.h"
#include "base/app/toolmgrstart.h"
#include "base/common/zelpairmodel.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 kRighe = 100000;
// parola indexes this array with n % 12 and divides by 12, so a change in the number of syllables
// here has to be made there too.
const char *const kSillabe[] = {"ba", "ri", "lo", "zen", "mar", "tu", "ge", "vo", "sel", "chi", "an", "dor"};

// A name-like word from a number: a few syllables, capitalised.
QString parola(qint64 n, int syllables)
{
    QString w;
    // Reads n as a base-12 number, lowest digit first: 13 with three syllables gives digits 1, 1,
    // 0 and so "Ririba". Numbers below 12^syllables give different words; n must not be negative,
    // or the index would be too.
    for (int i = 0; i < syllables; ++i) {
        w += QString::fromLatin1(kSillabe[n % 12]);
        n /= 12;
    }
    w[0] = w[0].toUpper();
    return w;
}

struct Misura
{
    std::vector<qint64> ns;
    qint64 entries = 0;
    void print(const char *what)
    {
        // Sorting loses the keystroke order but puts the worst time last. For 200 keys the median
        // is element 100, the upper of the two middle ones. At least one time must have been
        // taken.
        std::sort(ns.begin(), ns.end());
        std::printf("%-34s %4zu keys  median %7.2f ms  worst %7.2f ms  (last list %lld entries)\n", what, ns.size(),
                    ns[ns.size() / 2] / 1e6, ns.back() / 1e6, static_cast<long long>(entries));
    }
};

Misura digita(ZelRubrica *type, qint32 column, qint64 row, const QStringList &typed)
{
    Misura m;
    for (const QString &text : typed) {
        // A fresh model for each keystroke keeps earlier proposals out; it is built before the
        // clock starts, so its construction is not counted.
        ZelPairModel model;
        QElapsedTimer t;
        t.start();
        type->GetSmartFills(ZelRubrica::TABELLA, row, column, text, uint(text.size()), true, model);
        m.ns.push_back(t.nsecsElapsed());
        // Read after the time is taken and overwritten at each keystroke, so the list of the last
        // text remains.
        m.entries = model.rowCount();
    }
    return m;
}

// 200 keystrokes: words of the column typed one letter after the other.
QStringList lettere(qint64 seed, int syllables)
{
    QStringList typed;
    for (qint64 i = 0; typed.size() < 200; ++i) {
        // With seed 3 and three syllables the first number is 23757, digits 9, 11, 8, hence
        // "Chidorsel": nine keystrokes from "C" to the whole word. The last word is cut off where
        // the 200 are reached.
        const QString word = parola(seed * (i + 1) * 7919, syllables);
        for (int n = 1; n <= word.size() && typed.size() < 200; ++n)
            typed << word.left(n);
    }
    return typed;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchAvvio::Programma programma;
    {
        OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        // A document that was not created and one of another type both end as null here.
        auto *type = doc ? dynamic_cast<ZelRubrica *>(doc->GetZelAction()) : nullptr;
        if (!type) {
            std::printf("no address book\n");
            return 1;
        }
        RigaList *rows = doc->GetTabDati(ZelRubrica::TABELLA)->GetRigaList();
        rows->clear();
        rows->reserve(kRighe);
        for (qint64 i = 0; i < kRighe; ++i) {
            TipoRiga row;
            row.CampoDatiSet(1018, parola(i % 3000, 3));
            // 31 and 20,000 share no factor, so the numbers run through all 20,000 values before
            // repeating, and each last name occurs five times, scattered over the rows.
            row.CampoDatiSet(1009, parola((i * 31) % 20000, 4));
            if (i % 2)
                row.CampoDatiSet(1012, parola(i, 5) + QStringLiteral(" Ltd"));
            // Row 37 gets "19870210". Days stop at 28, so each date exists in every month.
            row.CampoDatiSet(1027, QStringLiteral("19%1%2%3")
                                       .arg(50 + i % 50)
                                       .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                       .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            rows->AddRiga(row, true);
        }
        const qint64 last = rows->count() - 1;
        std::printf("address book: %lld addresses\n", static_cast<long long>(rows->count()));
        digita(type, 1018, last, lettere(3, 3)).print("towns");
        digita(type, 1009, last, lettere(5, 4)).print("last names");
        digita(type, 1012, last, lettere(7, 5)).print("companies");
        QStringList dates;
        for (int i = 0; i < 200; ++i) {
            const QString d = QStringLiteral("%1.%2.19%3").arg(1 + i % 28).arg(1 + i % 12).arg(50 + i % 50);
            // Cuts each date to a length that cycles with i: "1.1.1950" becomes "1" at i = 0,
            // while "8.8.1957" stays whole at i = 7.
            dates << d.left(1 + i % d.size());
        }
        digita(type, 1027, last, dates).print("birth dates");
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
    // Runs after the document is released and the block's options are gone.
    ToolMgr::Stop();
    return 0;
}

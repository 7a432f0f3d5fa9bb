// Times the description proposals while a person types in the last row of
// large double-entry books: 100,000 transactions this year and a
// 100,000-row previous year's file, descriptions drawn from 2,000 texts as
// in real books (a shop, a customer, a month). 200 keystrokes (the
// descriptions typed letter by letter); prints the median and the worst
// list time, with no limit and with "LimitSmartFill" 200; also the account
// list on a debit account cell. The previous year's file is read ahead, on
// idle after the window opens (timed on its own line), then the first move
// onto the description cell and its first keystroke are timed as every
// other one.
#include "benchavvio.h"
#include "booksgen.h"

#include "base/common/toolmgr.h"
#include "base/common/zelpairmodel.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *const kWords[] = {"Rent",   "Invoice", "Payment", "Salary", "Fuel",    "Office",
                              "Travel", "Repair",  "Bank",    "Refund", "Insurance", "Phone"};
constexpr int kTexts = 2000;

QString testo(qint64 i)
{
    const int n = int(i % kTexts);
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(kWords[n % 12])).arg(n / 12).arg(n % 7);
}

void descrizioni(ZDTabDati *mov, qint64 offset)
{
    RigaList *rows = mov->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i)
        rows->CampoDatiSet(i, 1012, testo(i * 7 + offset));
}

struct Misura
{
    std::vector<qint64> ns;
    qint64 entries = 0;
    void print(const char *what)
    {
        std::sort(ns.begin(), ns.end());
        std::printf("%-46s %4zu keys  median %7.2f ms  worst %7.2f ms  (last list %lld entries)  %s\n", what,
                    ns.size(), ns[ns.size() / 2] / 1e6, ns.back() / 1e6, static_cast<long long>(entries),
                    ns.back() <= 20000000 ? "ok" : "SLOW");
    }
};

Misura digita(ContBase *conta, qint32 column, qint64 row, const QStringList &typed)
{
    Misura m;
    for (const QString &text : typed) {
        ZelPairModel model;
        QElapsedTimer t;
        t.start();
        conta->GetSmartFills(ContBase::TAB_MOVIMENTI, row, column, text, uint(text.size()), true, model);
        m.ns.push_back(t.nsecsElapsed());
        m.entries = model.rowCount();
    }
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchAvvio::Programma programma;
    QTemporaryDir dir;
    const QString previous = dir.filePath(QStringLiteral("previous.ac2"));
    {
        BooksGen books;
        std::unique_ptr<ZelCartella> old = booksGenDocument(100);
        books.fillDocument(dynamic_cast<ContBase *>(old->GetZelAction()));
        descrizioni(old->GetTabDati(ContBase::TAB_MOVIMENTI), 3);
        if (!old->SalvaInFile(previous, false, false)) {
            std::printf("previous year's file not written\n");
            return 1;
        }
    }
    BooksGen books;
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    books.fillDocument(conta);
    ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
    descrizioni(mov, 0);
    const qint64 last = mov->count() - 1;
    std::printf("books: %lld transactions, previous year's file beside\n", static_cast<long long>(mov->count()));

    // 200 keystrokes: descriptions typed one letter after the other.
    QStringList typed;
    for (int i = 0; typed.size() < 200; ++i) {
        const QString word = testo(i * 131);
        for (int n = 1; n <= word.size() && typed.size() < 200; ++n)
            typed << word.left(n);
    }
    ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    DatiBaseConta &d = conta->GetDatiBaseConta();
    d.NomeFileAnnoPrecedente = previous;
    d.RiprendiDesMovAnnoPrec = true;
    {
        // The previous year's file is read ahead, when the window that
        // shows the table is idle after opening, as the table view asks.
        QElapsedTimer t;
        t.start();
        conta->PreparaSmartFillAnticipo(ContBase::TAB_MOVIMENTI);
        std::printf("%-46s %7.1f ms  (%lld previous-year rows)\n", "read ahead on idle (one piece)",
                    t.nsecsElapsed() / 1e6, static_cast<long long>(conta->GetListaMovAnnoPrec().count()));
        // Then the description cell becomes current.
        t.restart();
        conta->PreparaSmartFill(ContBase::TAB_MOVIMENTI, last, 1012);
        std::printf("%-46s %7.2f ms  %s\n", "first move onto the description cell", t.nsecsElapsed() / 1e6,
                    t.nsecsElapsed() <= 20000000 ? "ok" : "SLOW");
        ZelPairModel model;
        t.restart();
        conta->GetSmartFills(ContBase::TAB_MOVIMENTI, last, 1012, QStringLiteral("R"), 1, true, model);
        std::printf("%-46s %7.2f ms  %s\n", "first keystroke", t.nsecsElapsed() / 1e6,
                    t.nsecsElapsed() <= 20000000 ? "ok" : "SLOW");
    }
    settings->limitSmartFill = 0;
    digita(conta, 1012, last, typed).print("descriptions, with previous year, no limit");
    settings->limitSmartFill = 200;
    digita(conta, 1012, last, typed).print("descriptions, with previous year, limit 200");
    d.RiprendiDesMovAnnoPrec = false;
    settings->limitSmartFill = 0;
    digita(conta, 1012, last, typed).print("descriptions, this year only, no limit");

    QStringList accounts;
    for (int i = 0; i < 200; ++i)
        accounts << QString::number((1 + i % 4) * 10000 + 1 + (i * 37) % 125).left(1 + i % 5);
    digita(conta, 1350, last, accounts).print("debit accounts");
    return 0;
}

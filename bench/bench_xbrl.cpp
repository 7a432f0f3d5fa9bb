// Times the XBRL instance of generated double-entry books: a taxonomy of
// 3,000 elements and 2,000 calculation arcs (written to a temporary
// folder), 500 accounts mapped to its elements (one in five by two names),
// 100,000 transactions. The figure is the time of CreateInstance against
// the time of the journal build alone, the larger part of it; each is the
// median of the runs.
//
//     bench_xbrl [transactions] [accounts] [runs]
#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "booksgen.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/xbrl/xbrldocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The two counts depend on each other: arcs lead to the elements from 1000 on, so 1000 plus kArcs
// may not exceed kElements. Here the last arc ends at E2999, the last element.
const int kElements = 3000;
const int kArcs = 2000;
// Number of the added accounts column; the column's definition and the writing of the names must
// use the same one.
const int kXbrl = 4100;

// For an even number of runs this is the upper middle value, so of two runs the slower one; no
// runs give 0.
double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// Elements E0..E2999: the first thousand parents of two children each
// (E1000..E2999); debit and credit, instant and duration in turn.
bool writeTaxonomy(const QString &folder)
{
    // The schema names calc.xml without a folder, and calc.xml names schema.xsd the same way, so
    // both files have to lie side by side.
    QByteArray schema = "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""
                        " xmlns:xbrli=\"http://www.xbrl.org/2003/instance\" xmlns:link=\"http://www.xbrl.org/2003/linkbase\""
                        " xmlns:xlink=\"http://www.w3.org/1999/xlink\" targetNamespace=\"http://example.com/bench\">\n"
                        "<xs:annotation><xs:appinfo><link:linkbaseRef xlink:type=\"simple\" xlink:href=\"calc.xml\""
                        " xlink:role=\"http://www.xbrl.org/2003/role/calculationLinkbaseRef\"/></xs:appinfo></xs:annotation>\n";
    // Balance follows i modulo 2 and period i modulo 3, so the combinations mix: E6 is debit and
    // duration, E7 credit and instant. The ids start with "b_", which the locators below repeat.
    for (int i = 0; i < kElements; ++i)
        schema += QStringLiteral("<xs:element id=\"b_E%1\" name=\"E%1\" type=\"xbrli:monetaryItemType\""
                                 " substitutionGroup=\"xbrli:item\" balance=\"%2\" periodType=\"%3\"/>\n")
                      .arg(i)
                      .arg(i % 2 ? "credit" : "debit")
                      .arg(i % 3 ? "instant" : "duration")
                      .toUtf8();
    schema += "</xs:schema>\n";
    QByteArray calc = "<?xml version=\"1.0\"?>\n<link:linkbase xmlns:link=\"http://www.xbrl.org/2003/linkbase\""
                      " xmlns:xlink=\"http://www.w3.org/1999/xlink\"><link:calculationLink xlink:type=\"extended\">\n";
    // Arcs join labels and not elements, so each element gets a locator, whose label L7 stands for
    // E7.
    for (int i = 0; i < kElements; ++i)
        calc += QStringLiteral("<link:loc xlink:type=\"locator\" xlink:href=\"schema.xsd#b_E%1\" xlink:label=\"L%1\"/>\n")
                    .arg(i)
                    .toUtf8();
    // Integer division gives each parent two arcs in a row: k = 6 and k = 7 both start at L3 and
    // lead to L1006 and L1007. Every fourth arc subtracts, here the one to L1007.
    for (int k = 0; k < kArcs; ++k)
        calc += QStringLiteral("<link:calculationArc xlink:type=\"arc\" xlink:from=\"L%1\" xlink:to=\"L%2\" order=\"1\""
                               " weight=\"%3\"/>\n")
                    .arg(k / 2)
                    .arg(1000 + k)
                    .arg(k % 4 == 3 ? "-1" : "1")
                    .toUtf8();
    calc += "</link:calculationLink></link:linkbase>\n";
    QFile s(folder + QStringLiteral("/schema.xsd"));
    QFile c(folder + QStringLiteral("/calc.xml"));
    // A write shorter than its text counts as failure too. Both files are closed when the function
    // returns, before the schema is used.
    return s.open(QIODevice::WriteOnly) && s.write(schema) == schema.size() && c.open(QIODevice::WriteOnly)
        && c.write(calc) == calc.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BooksGenOptions options;
    options.transactions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    options.accounts = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    const int runs = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;
    // The single year generated has to agree with the start and end dates set on the books below.
    options.years = 1;
    options.firstYear = 2026;
    const BooksGen gen(options);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();

    QTemporaryDir dir;
    if (!dir.isValid() || !writeTaxonomy(dir.path())) {
        std::fprintf(stderr, "cannot write the taxonomy\n");
        return 1;
    }

    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    auto *cont = dynamic_cast<ContBase *>(doc->GetZelAction());
    ColonnaList xbrl;
    xbrl.ColonnaInsertAt(TipoColonna(QStringLiteral("XbrlName"), kXbrl, TipoDefCampo(TVC_Testo), 100), 0);
    // The accounts table gets the new column before the loop below writes into it.
    doc->GetTabDati(100)->VisteNotifyDatiCampoChange(xbrl);
    gen.fillDocument(cont);
    cont->GetDatiBaseConta().DataInizio = QStringLiteral("20260101");
    cont->GetDatiBaseConta().DataFine = QStringLiteral("20261231");
    ZDTabDati *accounts = doc->GetTabDati(100);
    int mapped = 0;
    for (qint64 row = 0; row < accounts->count(); ++row) {
        QString id;
        // Rows without an account id get no name and are not counted, so the sequence of elements
        // has no gaps.
        accounts->CampoDatiGet(row, 1011, id);
        if (id.isEmpty())
            continue;
        // Leaves and parents alike; every fifth account by two names.
        const int e = (mapped * 7) % kElements;
        // The fifth mapped account has mapped = 4, so e is 28 and its text is "E28;E29". As 7 and
        // 3,000 share no factor, the first 3,000 mapped accounts start at different elements; the
        // remainder keeps both numbers within the taxonomy, so E2999 would be followed by E0.
        const QString names = mapped % 5 == 4 ? QStringLiteral("E%1;E%2").arg(e).arg((e + 1) % kElements)
                                              : QStringLiteral("E%1").arg(e);
        accounts->CampoDatiSet(row, kXbrl, names);
        ++mapped;
    }
    cont->RicalcolaTutto();

    XbrlDocumentParam param;
    // Prefix and namespace repeat what writeTaxonomy put into the ids and the target namespace;
    // the prefix is also what the facts are counted by.
    param.schema_path = dir.filePath(QStringLiteral("schema.xsd"));
    param.schema_prefix = QStringLiteral("b");
    param.schema_namespace = QStringLiteral("http://example.com/bench");

    QVector<double> journalTimes;
    QVector<double> instanceTimes;
    int facts = 0;
    qint64 bytes = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        {
            // The journal lives in a block of its own, so its destruction is part of the measured
            // time and its memory is released before the instance is made.
            JournalTransactions journal(cont);
            JournalTransactionsParam &jp = journal.GetParam();
            // A reference to the journal's own parameters, so these settings are in place when
            // Start runs.
            jp.addOpeningAmounts = true;
            jp.addTransactions = true;
            jp.addSegmenti = true;
            jp.addSeparateLineForCostCenters = true;
            jp.addBudget = true;
            jp.addAccountInfo = true;
            jp.maxNrAnniPrecedenti = 1;
            JTransactionsCrea(cont, journal).Start();
        }
        journalTimes << timer.nsecsElapsed() / 1e9;

        // A new writer for each run, so nothing it holds carries over from the run before. It is
        // constructed before the timer restarts and is not part of the figure.
        XbrlDocument writer(cont, param);
        QString text;
        QTextStream out(&text);
        timer.restart();
        if (!writer.CreateInstance(out)) {
            std::fprintf(stderr, "CreateInstance failed\n");
            return 1;
        }
        // What the stream still buffers has to reach the text before it is searched and measured;
        // the time includes it.
        out.flush();
        instanceTimes << timer.nsecsElapsed() / 1e9;
        // Closing tags begin with "</b:" and do not match, so each element with the prefix counts
        // once. Facts and bytes are those of the last run.
        facts = text.count(QStringLiteral("<b:"));
        bytes = text.toUtf8().size();
    }
    const double j = median(journalTimes);
    const double x = median(instanceTimes);
    std::printf("accounts %d (mapped %d), transactions %lld, elements %d, arcs %d\n", options.accounts, mapped,
                static_cast<long long>(options.transactions), kElements, kArcs);
    std::printf("journal build alone  %8.3f s\n", j);
    std::printf("CreateInstance       %8.3f s  (%d facts, %lld bytes)\n", x, facts, static_cast<long long>(bytes));
    // With 0.5 s for the journal and 0.8 s for the instance this prints 1.60. A journal time of 0,
    // as with no runs, prints 0 instead of dividing. The goal is only printed: the exit code is 0
    // whatever the ratio.
    std::printf("ratio                %8.2f  (goal: at most 2)\n", j > 0 ? x / j : 0.0);
    return 0;
}

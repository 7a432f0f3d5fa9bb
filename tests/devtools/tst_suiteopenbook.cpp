// The built-in suites that change their book in memory refuse a book the
// document manager already holds: run with the user's copy open and
// edited, they fail, and the open document keeps its content, its unsaved
// state and its references.
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "devtools/preferiti_test.h"
#include "devtools/testsuite.h"
#include "devtools/zeltablemodel_test.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace zt_suiteopenbook {

// What the suites may change in their books: the Excel archive list and
// the transactions.
QString impronta(ZelCartella *doc)
{
    QStringList parts;
    QString list;
    doc->SysKey_GetValue(list, QStringLiteral("PREFERITI"), QStringLiteral("ArchiviaExcel"), QString());
    parts << list;
    if (const ZDTabDati *mov = doc->GetTabDati(103)) {
        const RigaList &rows = *mov->GetRigaList();
        parts << QString::number(rows.count());
        const ColonnaList &columns = mov->GetVisteList().GetDefinizioneColonne();
        for (qint64 r = 0; r < rows.count(); ++r) {
            parts << QString::number(rows.at(r).protezione);
            for (int c = 0; c < columns.count(); ++c)
                parts << rows.at(r).CampoDatiGet(columns.at(c).nrCampoDati);
        }
    }
    return parts.join(QLatin1Char('\x1f'));
}

// "--suite-open-book <data folder> <suite> <book>": opens the book as the
// user would, edits it, runs the suite on the data folder (QtTest inside a
// running QtTest class would take over its state, hence the child), then
// prints how many functions failed and whether the document stayed as it
// was.
int suiteOnOpenBookChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 5)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString suiteName = QString::fromLocal8Bit(argv[3]);
    RegistraTipiApplicazione();
    CStart start;
    if (!ToolMgr::Start())
        return 3;
    ToolMgr::msgMgr->SetTestMode(true);

    ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(folder + QString::fromLocal8Bit(argv[4]), QString(), false);
    if (!doc)
        return 4;
    doc->SetModified(true);
    const QString before = impronta(doc);
    const int references = doc->ReferenceCount();

    // Run on the folder itself: the runner's execTests would hand the suite
    // a copy, which no user has open.
    TestSuite::getInstance()->setTestBaseDir(folder);
    std::unique_ptr<QObject> suite;
    if (suiteName == QLatin1String("TestPreferiti"))
        suite.reset(new TestPreferiti);
    else if (suiteName == QLatin1String("TestZelTableModel"))
        suite.reset(new TestZelTableModel);
    else
        return 5;
    const int failed = QTest::qExec(suite.get(), QStringList{QStringLiteral("suite"), QStringLiteral("-silent")});

    QTextStream out(stdout);
    out << "report failed " << failed << "\n";
    out << "report open " << (ToolMgr::cartMgr->isCartellaValid(doc) ? "yes" : "no") << "\n";
    if (ToolMgr::cartMgr->isCartellaValid(doc)) {
        out << "report modified " << (doc->IsModified() ? "yes" : "no") << "\n";
        out << "report references " << (doc->ReferenceCount() == references ? "kept" : "changed") << "\n";
        out << "report content " << (impronta(doc) == before ? "kept" : "changed") << "\n";
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
    ToolMgr::Stop();
    return 0;
}

class TestSuiteOpenBook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The books as the build's data folder gets them.
        QProcess make;
        make.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-testdata"), {m_dir.path()});
        QVERIFY(make.waitForFinished(-1));
        QCOMPARE(make.exitStatus(), QProcess::NormalExit);
        QCOMPARE(make.exitCode(), 0);
    }

    void refusesTheOpenBook_data()
    {
        QTest::addColumn<QString>("suite");
        QTest::addColumn<QString>("book");
        QTest::newRow("compositions") << "TestPreferiti" << "unittest/test_preferiti.qv3";
        QTest::newRow("compositions of release 6") << "TestPreferiti" << "unittest/test_preferiti_da_zelmar6.qv3";
        QTest::newRow("clipboard") << "TestZelTableModel" << "unittest/test_sbilanci_arrotondamento.qv3";
    }
    void refusesTheOpenBook()
    {
        QFETCH(QString, suite);
        QFETCH(QString, book);
        QVERIFY(QFile::exists(m_dir.filePath(book)));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--suite-open-book"), m_dir.path() + QLatin1Char('/'), suite, book});
        QVERIFY(child.waitForFinished(-1));
        QCOMPARE(child.exitCode(), 0);
        // The child's report follows QtTest's own lines.
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        QStringList report;
        for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (line.startsWith(QLatin1String("report ")))
                report << line.mid(7);
        QVERIFY2(report.size() == 5 && report.first() != QLatin1String("failed 0"), qPrintable(output));
        QCOMPARE(report.mid(1), (QStringList{"open yes", "modified yes", "references kept", "content kept"}));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace zt_suiteopenbook

using zt_suiteopenbook::TestSuiteOpenBook;
using zt_suiteopenbook::suiteOnOpenBookChild;

ZEL_TEST_GUILESS(TestSuiteOpenBook)
ZEL_TEST_CHILD("--suite-open-book", suiteOnOpenBookChild)
#include "tst_suiteopenbook.moc"

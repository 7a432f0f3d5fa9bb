// The accounting window's properties and copy commands on books the
// program made and saved: the changed properties survive a save and a new
// read, and a copy opens with the source's folder as its default folder.
#include "common/avviodocumenti.h"
#include "common/infofilexml.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/datibaseconta.h"
#include "system/cstringw.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

using namespace ZelTestUi;

namespace zt_contaproprietafile {

class TestContaProprietaFile : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    // New example books of the type, made by the program; empty on failure.
    QString esempio(const QString &name, const QStringList &typeAndPeriod)
    {
        LibriEsempio books(typeAndPeriod.value(0));
        if (typeAndPeriod.size() > 1)
            books.periodo(typeAndPeriod.value(1), typeAndPeriod.value(2));
        return books.fileConProgrammi(m_avvio.path(QString()), name);
    }

    QString zelmar(const QStringList &args)
    {
        QProcess p;
        p.setWorkingDirectory(m_avvio.path(QString()));
        p.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args + QStringList{"-cmd_exit=1"});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return QStringLiteral("failed: ") + QString::fromLocal8Bit(p.readAll());
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void propertiesSurviveSaveAndRead()
    {
        const QString file = esempio(QStringLiteral("books.qv3"), {"100.100"});
        QVERIFY(!file.isEmpty());
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        m_avvio.tieni(doc);
        {
            DoppiaBaseWindow window(doc);
            // The dates typed as the locale shows them.
            auto shown = [](const char *stored) {
                CStringW date{QString::fromLatin1(stored)};
                date.ConvSNumToIntDate_YearThousand();
                return date.toString();
            };
            whenModal([&shown](QWidget *w) {
                w->findChild<QLineEdit *>("openingDateLineEdit")->setText(shown("20260101"));
                w->findChild<QLineEdit *>("closingDateLineEdit")->setText(shown("20261231"));
                w->findChild<QLineEdit *>("stateLineEdit")->setText("Ticino");
                w->findChild<QLineEdit *>("countryLineEdit")->setText("Switzerland");
                w->findChild<QCheckBox *>("minusAsSegmentSeparatorCheckBox")->setChecked(false);
                qobject_cast<QDialog *>(w)->accept();
            });
            window.ProprietaFileModifica();
        }
        QVERIFY(doc->SalvaInFile(file, true, true));
        m_avvio.rilascia(doc);

        ZelCartella *read = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(read);
        m_avvio.tieni(read);
        const DatiBaseConta &d = dynamic_cast<ContBase *>(read->GetZelAction())->GetDatiBaseConta();
        QCOMPARE(QString(d.DataInizio), QStringLiteral("20260101"));
        QCOMPARE(QString(d.DataFine), QStringLiteral("20261231"));
        QCOMPARE(d.csAddressCountry, QStringLiteral("Ticino"));
        QCOMPARE(d.csAddressRegion, QStringLiteral("Switzerland"));
        QVERIFY(!d.usaSegnoMenoComeSeparatoreSegmenti);
        m_avvio.rilascia(read);

        // The batch program reports the same in the file information of its
        // document XML archive.
        const QString xml = m_avvio.path(QStringLiteral("books.xml"));
        const QString batch = zelmar({"-cmd=export", "-cmd_file=" + file, "-cmd_p1=" + xml, "-cmd_p2=xml"});
        QVERIFY2(!batch.startsWith(QLatin1String("failed")), qPrintable(batch));
        const QList<ZelTestInfoFile::Line> lines = ZelTestInfoFile::fileInfo(xml);
        auto xmlValue = [&lines](const char *id) {
            return ZelTestInfoFile::line(lines, "AccountingDataBase", id).valueXml;
        };
        QCOMPARE(xmlValue("OpeningDate"), QStringLiteral("2026-01-01"));
        QCOMPARE(xmlValue("ClosureDate"), QStringLiteral("2026-12-31"));
        // The file information names the lines by property; the dialog's
        // State / Country row is crosswise on purpose (its State field
        // keeps the country property), so each text comes back under the
        // other heading.
        QCOMPARE(xmlValue("State"), QStringLiteral("Switzerland"));
        QCOMPARE(xmlValue("Country"), QStringLiteral("Ticino"));
    }

    // The window's recheck of damaged totals gives what the batch program
    // computes, on the books and on the file saved afterwards.
    void recheckAgreesWithBatch()
    {
        const QString file = libriEsempio2026(m_avvio.path(QString()), QStringLiteral("imported.qv3"));
        QVERIFY(!file.isEmpty());
        const QStringList cell{"-cmd=get_cell", "-cmd_file=" + file, "-cmd_table=Accounts", "-cmd_row=Account=1020",
                               "-cmd_column=Balance"};
        const QString batch = zelmar(cell);
        QVERIFY2(!batch.isEmpty() && !batch.startsWith("failed"), qPrintable(batch));

        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        m_avvio.tieni(doc);
        ZDTabDati *accounts = doc->GetTabDati(100);
        qint32 balance = -1;
        for (qint32 ncd = 1000; ncd < 1200 && balance < 0; ++ncd)
            if (accounts->NcdGetNomeCampo(ncd) == QLatin1String("Balance"))
                balance = ncd;
        QVERIFY(balance > 0);
        // The bank account's row, wherever the chart's titles put it.
        qint64 bank = -1;
        for (qint64 row = 0; row < accounts->count() && bank < 0; ++row) {
            QString account;
            accounts->CampoDatiGet(row, 1011, account);
            if (account == QLatin1String("1020"))
                bank = row;
        }
        QVERIFY(bank >= 0);
        QVERIFY(accounts->CampoDatiSet(bank, balance, QStringLiteral("999.99")));
        {
            DoppiaBaseWindow window(doc);
            window.RicontrollaContabilita();
        }
        QString shown;
        accounts->CampoDatiGet(bank, balance, shown);
        QCOMPARE(shown, batch);
        QVERIFY(doc->SalvaInFile(file, true, true));
        QCOMPARE(zelmar(cell), batch);
    }

    // Books saved computed but for a stored request to recheck: the batch
    // "calc_all" clears the request and saves it, though it changes no
    // figure, so that the books open without asking again.
    void batchRecheckSavesTheClearedRequest_data()
    {
        QTest::addColumn<QString>("example");
        QTest::newRow("company books with VAT") << "double-entry-vat.qv3";
        QTest::newRow("household") << "income-expense.qv3";
    }
    void batchRecheckSavesTheClearedRequest()
    {
        QFETCH(QString, example);
        const QString file = m_avvio.path(QStringLiteral("recheck-") + example);
        QFile::remove(file);
        QVERIFY(QFile::copy(QStringLiteral(ZEL_TEST_BIN_DIR "/Examples/") + example, file));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        auto recheck = [](ZelCartella *doc) -> bool & {
            return dynamic_cast<ContBase *>(doc->GetZelAction())->GetDatiBaseConta().DeveRicalcolareTutto;
        };
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        m_avvio.tieni(doc);
        doc->GetZelAction()->RicalcolaTutto();
        recheck(doc) = true;
        QVERIFY(doc->SalvaInFile(file, false, false));
        m_avvio.rilascia(doc);

        const QString batch = zelmar({"-cmd=calc_all", "-cmd_file=" + file});
        QVERIFY2(batch.isEmpty(), qPrintable(batch));
        ZelCartella *read = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(read);
        m_avvio.tieni(read);
        QVERIFY(!recheck(read));
        m_avvio.rilascia(read);
    }

    void copyOpensWithSourceFolder()
    {
        const QString file = esempio(QStringLiteral("source.qv3"), {"100.100", "2026-01-01", "2026-12-31"});
        QVERIFY(!file.isEmpty());
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        m_avvio.tieni(doc);
        DoppiaBaseWindow window(doc);
        bool unchecked = true;
        whenModal([&](QWidget *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Accounting copy options"));
            for (QCheckBox *box : w->findChildren<QCheckBox *>())
                unchecked = unchecked && !box->isChecked();
            qobject_cast<QDialog *>(w)->accept();
        });
        ZelCartella *copy = window.CreaCopiaFile();
        QVERIFY(copy);
        m_avvio.tieni(copy);
        QVERIFY(unchecked);
        QVERIFY(copy != doc);
        QVERIFY(copy->GetNomeFile().isEmpty());
        QCOMPARE(QDir(copy->PathCartella()).canonicalPath(), QFileInfo(file).absoluteDir().canonicalPath());
        // The copy keeps the period of its source.
        QCOMPARE(QString(dynamic_cast<ContBase *>(copy->GetZelAction())->GetDatiBaseConta().DataInizio),
                 QStringLiteral("20260101"));

        whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        QVERIFY(!window.CreaCopiaFile());
    }
};

} // namespace zt_contaproprietafile

using zt_contaproprietafile::TestContaProprietaFile;
ZEL_TEST(TestContaProprietaFile)
#include "tst_contaproprietafile.moc"

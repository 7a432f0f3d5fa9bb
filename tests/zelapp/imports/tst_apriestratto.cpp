// A bank statement opened as a document, as a user does it from a shell:
// the batch program exports or saves the statement file, and the rows and
// balances are read back from the exported XML and with get_cell. A damaged
// statement gives a non-zero code and leaves an existing output untouched.
#include "common/avviodocumenti.h"
#include "common/testfiles.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/data/colonnalist.h"
#include "base/app/ccmdexecute.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cdecimal.h"
#include "system/documentlock.h"
#include "zelapp/accounting/contbase.h"

#include <QDateTime>
#include <QDomDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

namespace zt_apriestratto {

const QByteArray kSta = ":20:STARTUMSE\r\n"
                        ":25:10020030/1234567\r\n"
                        ":28C:00001/001\r\n"
                        ":60F:C140101EUR1000,00\r\n"
                        ":61:1402030203CR1234,5NTRF//REF1\r\n"
                        ":86:GUTSCHRIFT MUSTER\r\n"
                        ":61:1402040204DR34,505NMSC\r\n"
                        ":86:LASTSCHRIFT MIETE\r\n"
                        ":61:1402050205D0,99NMSC\r\n"
                        ":62F:C140205EUR2199,00"; // no final line break: still read

const QByteArray kCamt =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt>"
    "<GrpHdr><MsgId>M1</MsgId></GrpHdr><Stmt>"
    "<Acct><Id><IBAN>CH9300762011623852957</IBAN></Id><Ccy>CHF</Ccy><Ownr><Nm>Muster Hans</Nm></Ownr></Acct>"
    "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"CHF\">500.00</Amt>"
    "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2014-02-28</Dt></Dt></Bal>"
    "<Ntry><Amt Ccy=\"CHF\">200.05</Amt><CdtDbtInd>CRDT</CdtDbtInd><BookgDt><Dt>2014-02-03</Dt></BookgDt>"
    "<AddtlNtryInf>IN</AddtlNtryInf></Ntry>"
    "<Ntry><Amt Ccy=\"CHF\">80.10</Amt><CdtDbtInd>DBIT</CdtDbtInd><BookgDt><Dt>2014-02-04</Dt></BookgDt>"
    "<AddtlNtryInf>OUT</AddtlNtryInf><NtryDtls><Btch><MsgId>B-1</MsgId></Btch><TxDtls/><TxDtls/></NtryDtls></Ntry>"
    "</Stmt></BkToCstmrStmt></Document>";

class tst_ApriEstratto : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;
    int m_n = 0;

    // The MT940 statement of the tests, written whole at path.
    static bool writeStatement(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(kSta) == kSta.size() && f.flush();
    }
    // A new folder of the test, and the books opened from a statement
    // written there as statement.sta.
    ZelCartella *booksFromStatementIn(const QString &prefix, QDir &folder)
    {
        folder.setPath(m_dir.filePath(prefix + QString::number(++m_n)));
        if (!folder.mkpath(QStringLiteral("sub")) || !writeStatement(folder.filePath("statement.sta")))
            return nullptr;
        return ToolMgr::cartMgr->LeggiDaFile(folder.filePath("statement.sta"), QString(), false);
    }

    int run(QStringList args, QByteArray *out = nullptr, QString *log = nullptr)
    {
        const QString logFile = m_dir.filePath(QStringLiteral("log%1.txt").arg(++m_n));
        if (log)
            args << "-log_file=" + logFile;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args);
        if (!process.waitForFinished(-1))
            return -1;
        if (out)
            *out = process.readAllStandardOutput();
        if (log) {
            QFile f(logFile);
            *log = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    QString scrivi(const QByteArray &bytes, const QString &suffix)
    {
        const QString path = m_dir.filePath(QStringLiteral("statement%1.%2").arg(++m_n).arg(suffix));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // The rows of a table of the XML export as "Field=value" lists.
    static QList<QMap<QString, QString>> righe(const QString &xmlFile, const QString &table)
    {
        QList<QMap<QString, QString>> out;
        QFile f(xmlFile);
        QDomDocument dom;
        if (!f.open(QIODevice::ReadOnly) || !dom.setContent(&f))
            return out;
        for (QDomElement t = dom.documentElement().firstChildElement(QStringLiteral("Table")); !t.isNull();
             t = t.nextSiblingElement(QStringLiteral("Table"))) {
            if (t.attribute(QStringLiteral("ID")) != table)
                continue;
            const QDomElement list = t.firstChildElement(QStringLiteral("RowList"));
            for (QDomElement r = list.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
                QMap<QString, QString> row;
                for (QDomElement c = r.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                    row.insert(c.tagName(), c.text());
                if (row.contains(QStringLiteral("Date")) || row.contains(QStringLiteral("Account")))
                    out << row;
            }
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_avvio.avvia());
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // The statement's rows, the cash account's opening and the balances to
    // the cent, read back from the export and with get_cell.
    void apertoComeLibro_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QStringList>("amounts");
        QTest::newRow("mt940") << kSta << "sta"
                               << QStringList{"2014-02-03|1234.50||Gutschrift Muster",
                                              "2014-02-04||34.51|Lastschrift Miete", "2014-02-05||0.99|"}
                               << "1000.00" << QStringList{"1234.50", "-34.51", "-0.99"};
        // No opening balance: the closing balance less the movements.
        QTest::newRow("camt.053") << kCamt << "xml"
                                  << QStringList{"2014-02-03|200.05||In", "2014-02-04||80.10|Out / B-1"}
                                  << "380.05" << QStringList{"200.05", "-80.10"};
    }
    void apertoComeLibro()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, suffix);
        QFETCH(QStringList, rows);
        QFETCH(QString, opening);
        QFETCH(QStringList, amounts);
        const QString statement = scrivi(bytes, suffix);
        const QString xml = m_dir.filePath(QStringLiteral("out%1.xml").arg(++m_n));
        QCOMPARE(run({"-cmd=export", "-cmd_file=" + statement, "-cmd_p1=" + xml, "-cmd_p2=xml", "-cmd_exit=1"}), 0);
        QStringList got;
        for (const auto &r : righe(xml, QStringLiteral("Transactions")))
            got << QStringList{r.value("Date"), r.value("Income"), r.value("Expenses"), r.value("Description")}
                       .join(QLatin1Char('|'));
        QCOMPARE(got, rows);
        const auto accounts = righe(xml, QStringLiteral("Accounts"));
        QCOMPARE(accounts.size(), 1);
        QCOMPARE(accounts.first().value("Opening"), opening);

        // The balance after calc_all equals opening plus the movements,
        // summed here to the cent.
        CDecimal expected(opening);
        for (const QString &a : amounts)
            expected += CDecimal(a);
        const QString book = m_dir.filePath(QStringLiteral("book%1.qv3").arg(++m_n));
        QCOMPARE(run({"-cmd=file_saveas", "-cmd_file=" + statement, "-cmd_p1=" + book, "-cmd_exit=1"}), 0);
        QCOMPARE(run({"-cmd=calc_all", "-cmd_file=" + book, "-cmd_exit=1"}), 0);
        QByteArray out;
        QCOMPARE(run({"-cmd=get_cell", "-cmd_file=" + book, "-cmd_table=Accounts",
                      "-cmd_row=Account=" + accounts.first().value("Account"), "-cmd_column=Balance",
                      "-cmd_exit=1"},
                     &out),
                 0);
        QCOMPARE(QString::fromUtf8(out), expected.GetAsQString(CArrotonda(2, 3), true));
    }

    // Headings, base currency and the hidden own-account columns of the
    // document made from a camt statement.
    void intestazioniEDivisa()
    {
        const QString statement = scrivi(kCamt, QStringLiteral("xml"));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(statement, QString(), false);
        QVERIFY(doc);
        ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        QCOMPARE(doc->GetAppDes().gruppo, 130);
        QVERIFY(doc->GetNomeFile().isEmpty());
        QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Muster Hans"));
        QCOMPARE(doc->GetDatiBase().intestazione2, QStringLiteral("CH9300762011623852957"));
        QCOMPARE(conta->GetDatiBaseConta().DivisaBase, QStringLiteral("CHF"));
        const ColonnaList view = conta->GetTabMov()->GetVisteList().ColonnaListGet(1);
        for (qint32 ncd : {1350, 1356}) {
            const TipoColonna *c = view.NcdFindColonna(ncd);
            QVERIFY(!c || !c->visibile);
        }
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }

    // Damaged or foreign files: code 5, no output, an existing output byte
    // for byte as before; a statement that cannot be read as written names
    // its line and field in the log.
    void rifiutato_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("logged");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("cut mt940") << kSta.left(60) << QString();
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\x10:61", 8) << QString();
        QTest::newRow("cut camt") << kCamt.left(300) << QString();
        QTest::newRow("other root") << QByteArray("<Document xmlns=\"urn:example\"><Stmt/></Document>") << QString();
        QTest::newRow("camt without statement")
            << QByteArray("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt>"
                          "<GrpHdr><MsgId>M</MsgId></GrpHdr></BkToCstmrStmt></Document>")
            << QString();
        QByteArray minus = kSta;
        minus.replace(":61:1402050205D0,99NMSC", ":61:1402050205D-0,99NMSC");
        QTest::newRow("minus after the mark") << minus << "Line 9, field :61: (";
        QTest::newRow("cut in a description") << kSta.left(kSta.indexOf("MIETE")) << "Line 8, field :62F: (";
        QByteArray nul = kSta;
        nul.replace("GUTSCHRIFT MUSTER", QByteArray("GUTSCHRIFT\0MUSTER", 17));
        QTest::newRow("NUL in a description") << nul << "Line 6, field :86: (";
        QByteArray signedDebit = kCamt;
        signedDebit.replace("80.10", "-80.10");
        QTest::newRow("signed camt debit") << signedDebit << "Line 2, field Ntry/Amt (";
    }
    void rifiutato()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, logged);
        const QString statement = scrivi(bytes, QStringLiteral("sta"));
        const QString fresh = m_dir.filePath(QStringLiteral("none%1.xml").arg(++m_n));
        QString log;
        QCOMPARE(run({"-cmd=export", "-cmd_file=" + statement, "-cmd_p1=" + fresh, "-cmd_p2=xml", "-cmd_exit=1"},
                     nullptr, &log),
                 5);
        QVERIFY2(log.contains(logged), qPrintable(log));
        QVERIFY(!QFileInfo::exists(fresh));
        const QString existing = scrivi("<keep/>", QStringLiteral("xml"));
        QVERIFY(run({"-cmd=file_saveas", "-cmd_file=" + statement, "-cmd_p1=" + existing, "-cmd_exit=1"}) != 0);
        QFile f(existing);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("<keep/>"));
    }

    // A statement opens as a new book; saving that book under the
    // statement's own name (or a link to it) would leave the bank's file
    // only in a backup the next save overwrites: code 11, nothing written.
    void salvaConNomeSulloStesso_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("link");
        QTest::newRow("camt") << kCamt << "xml" << false;
        QTest::newRow("mt940") << kSta << "sta" << false;
        QTest::newRow("camt through a link") << kCamt << "xml" << true;
    }
    void salvaConNomeSulloStesso()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, suffix);
        QFETCH(bool, link);
        const QString statement = scrivi(bytes, suffix);
        QString target = statement;
        if (link) {
            target = m_dir.filePath(QStringLiteral("link%1.%2").arg(++m_n).arg(suffix));
            QVERIFY(QFile::link(statement, target));
        }
        QString log;
        QCOMPARE(run({"-cmd=file_saveas", "-cmd_file=" + statement, "-cmd_p1=" + target, "-cmd_exit=1"}, nullptr,
                     &log),
                 11);
        QVERIFY2(log.contains(QFileInfo(target).fileName()), qPrintable(log));
        QFile f(statement);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        QVERIFY(!QFileInfo::exists(statement + ".bak"));
        QVERIFY(!link || QFileInfo(target).isSymLink());
        // A plain save of the book made from the statement would land on
        // the statement too.
        QCOMPARE(run({"-cmd=file_save", "-cmd_file=" + target, "-cmd_exit=1"}, nullptr, &log), 11);
        QVERIFY2(log.contains(QFileInfo(target).fileName()), qPrintable(log));
        QVERIFY(f.seek(0));
        QCOMPARE(f.readAll(), bytes);
        QVERIFY(!QFileInfo::exists(statement + ".bak"));
    }

    // What writes the books made from a statement, in a window as in the
    // batch: a save, a copy of the file, the check of an output (exports,
    // reports). None of them replaces the statement under any name of it,
    // also after the books were saved as a file of their own; another name
    // is written.
    void estrattoMaiSostituito_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("refused");
        QTest::newRow("its own name") << "real/statement.sta" << true;
        QTest::newRow("a link to the file") << "real/link.sta" << true;
        QTest::newRow("a linked folder") << "alias/statement.sta" << true;
        QTest::newRow("a hard link") << "real/hard.sta" << true;
        QTest::newRow("up from a linked folder") << "other/up/../statement.sta" << true;
        QTest::newRow("another name beside it") << "real/books.qv3" << false;
    }
    void estrattoMaiSostituito()
    {
        QFETCH(QString, target);
        QFETCH(bool, refused);
        const QDir folder(m_dir.filePath(QStringLiteral("names%1").arg(++m_n)));
        QVERIFY(folder.mkpath(QStringLiteral("real/sub")));
        QVERIFY(folder.mkpath(QStringLiteral("other")));
        QVERIFY(QFile::link(folder.filePath("real"), folder.filePath("alias")));
        QVERIFY(QFile::link(folder.filePath("real/sub"), folder.filePath("other/up")));
        const QString statement = folder.filePath("real/statement.sta");
        QVERIFY(writeStatement(statement));
        QVERIFY(QFile::link(statement, folder.filePath("real/link.sta")));
        QCOMPARE(::link(QFile::encodeName(statement).constData(),
                        QFile::encodeName(folder.filePath("real/hard.sta")).constData()),
                 0);
        const auto unchanged = [&]() {
            QFile f(statement);
            return f.open(QIODevice::ReadOnly) && f.readAll() == kSta
                && QFileInfo(folder.filePath("real/link.sta")).isSymLink()
                && !QFileInfo::exists(statement + QStringLiteral(".bak"));
        };
        const QString path = folder.filePath(target);

        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(statement, QString(), false);
        QVERIFY(doc);
        QCOMPARE(CCmdExecute::UscitaAccettabile(path, doc), !refused);
        // An output of another window (another document's, or none's).
        QCOMPARE(CCmdExecute::UscitaAccettabile(path, nullptr), !refused);
        QCOMPARE(doc->SalvaCopiaFile(path, true, true, true), !refused);
        QVERIFY(unchanged());
        QCOMPARE(doc->SalvaInFile(path, false, false), !refused);
        QVERIFY(unchanged());
        QCOMPARE(doc->GetNomeFile().isEmpty(), refused);
        if (!refused) {
            QCOMPARE(doc->GetNomeFile(), path);
            QVERIFY(doc->SalvaInFile(path, false, false));
        }
        // Saved elsewhere, the books still never go onto the statement, nor
        // does another open document.
        const QString elsewhere = folder.filePath("elsewhere.qv3");
        QVERIFY(doc->SalvaInFile(elsewhere, false, false));
        OpzioniCreaCartella options;
        options.appDes = CartellaAppDes(130, 100, 100);
        ZelCartella *another = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, false);
        QVERIFY(another);
        for (const char *name : {"real/statement.sta", "alias/statement.sta", "real/hard.sta", "real/link.sta"}) {
            const QString other = folder.filePath(QLatin1String(name));
            QVERIFY2(!another->SalvaInFile(other, false, false), name);
            QVERIFY2(another->GetNomeFile().isEmpty(), name);
            QVERIFY2(!CCmdExecute::UscitaAccettabile(other, doc), name);
            QVERIFY2(!CCmdExecute::UscitaAccettabile(other, nullptr), name);
            QVERIFY2(!doc->SalvaCopiaFile(other, true, true, true), name);
            QVERIFY2(!doc->SalvaInFile(other, false, false), name);
            QCOMPARE(doc->GetNomeFile(), elsewhere);
            QVERIFY2(unchanged(), name);
        }
        // Nor is the books' own file, its backup or lock an output of
        // another window.
        for (const QString &kept : {elsewhere, elsewhere + QStringLiteral(".bak"), DocumentLock::GetNomeFileLock(elsewhere)})
            QVERIFY2(!CCmdExecute::UscitaAccettabile(kept, nullptr), qPrintable(kept));
        ToolMgr::cartMgr->RilasciaZelCartella(another, false);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }

    // The statement renamed (or moved within its disk) while its books are
    // open is still the statement: its new name is refused as its old one
    // was, a hard link made afterwards too. Moved to another disk (copied
    // with its times kept, then removed) or touched and renamed, it is a
    // file the books never knew: no save and no copy of them replaces it
    // all the same, as none replaces a file that is no document. (An output
    // may replace a text; only the statement's memory, which such a move
    // defeats, keeps outputs off it.)
    void estrattoRinominatoResta_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("moveTo");
        QTest::addColumn<QString>("target");
        QTest::newRow("renamed") << "rename" << "renamed.sta" << "renamed.sta";
        QTest::newRow("moved to a sub-folder") << "rename" << "sub/statement.sta" << "sub/statement.sta";
        QTest::newRow("renamed, then hard-linked") << "rename" << "renamed.sta" << "later.sta";
        QTest::newRow("moved to another disk") << "disk" << "sub/statement.sta" << "sub/statement.sta";
        QTest::newRow("copied with its times kept, then removed") << "disk" << "copied.sta" << "copied.sta";
        QTest::newRow("touched and renamed") << "touch" << "renamed.sta" << "renamed.sta";
    }
    void estrattoRinominatoResta()
    {
        QFETCH(QString, how);
        QFETCH(QString, moveTo);
        QFETCH(QString, target);
        QDir folder;
        ZelCartella *doc = booksFromStatementIn(QStringLiteral("moved"), folder);
        QVERIFY(doc);
        const QString statement = folder.filePath("statement.sta");
        const QString moved = folder.filePath(moveTo);
        QVERIFY(ZelTest::moveAsAnotherProgram(how, statement, moved));
        if (target != moveTo)
            QCOMPARE(::link(QFile::encodeName(moved).constData(), QFile::encodeName(folder.filePath(target)).constData()),
                     0);
        const QString path = folder.filePath(target);
        if (how == QLatin1String("rename"))
            QVERIFY(!CCmdExecute::UscitaAccettabile(path, doc));
        QVERIFY(!doc->SalvaCopiaFile(path, true, true, true));
        QVERIFY(!doc->SalvaInFile(path, false, false));
        QVERIFY(doc->GetNomeFile().isEmpty());
        QFile f(moved);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kSta);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bak")));
        // Another name is written.
        QVERIFY(doc->SalvaInFile(folder.filePath("books.qv3"), false, false));
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
    // A statement deleted while its books are open frees its inode, and the
    // file system gives it to the next file made: often the books' own new
    // file. Such a file is not the statement, and the books are never
    // refused their own saves for it. Here the statement's inode is kept
    // under another name and given the bytes of the books (a document, as
    // their new file is) and another time of change and size, as a new file
    // in its place would have.
    void fileTakingTheStatementsInodeIsNotTheStatement_data()
    {
        QTest::addColumn<bool>("otherTime");
        QTest::addColumn<bool>("otherSize");
        QTest::newRow("another time") << true << false;
        QTest::newRow("another size") << false << true;
    }
    void fileTakingTheStatementsInodeIsNotTheStatement()
    {
        QFETCH(bool, otherTime);
        QFETCH(bool, otherSize);
        QDir folder;
        ZelCartella *doc = booksFromStatementIn(QStringLiteral("reused"), folder);
        QVERIFY(doc);
        const QString statement = folder.filePath("statement.sta");
        const QString books = folder.filePath("books.qv3");
        QVERIFY(QFile::rename(statement, books));
        {
            const QString saved = folder.filePath("saved.qv3");
            QVERIFY(StorageType::ScriviCartella(*doc, saved));
            QFile in(saved);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QFile f(books);
            QVERIFY(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
            QVERIFY(f.write(in.readAll()) > 0);
        }
        if (otherSize) {
            QFile f(books);
            QVERIFY(f.open(QIODevice::Append));
            QCOMPARE(f.write("\n"), qint64(1));
        }
        if (otherTime) {
            QFile f(books);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000), QFileDevice::FileModificationTime));
        }
        QVERIFY(doc->SalvaInFile(books, false, false));
        QCOMPARE(doc->GetNomeFile(), books);
        QVERIFY(doc->SalvaInFile(books, false, false));
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
};

} // namespace zt_apriestratto

using zt_apriestratto::tst_ApriEstratto;
ZEL_TEST(tst_ApriEstratto)
#include "tst_apriestratto.moc"

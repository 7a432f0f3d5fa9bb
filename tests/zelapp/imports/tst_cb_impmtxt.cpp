// Transactions from text: the books are made as a user makes them from a
// shell (the example tool writes a new document, the batch import brings
// the rows), the text import runs in the program with the dialog answered
// by the test, and the Transactions table is read back; balances are
// recalculated and compared with sums made here.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/app/ccmdexecute.h"
#include "base/app/tipofileimporta.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/parametridlg.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdecimal.h"
#include "system/cstart.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impmov.h"

#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace zt_cb_impmtxt {

using Tabelle = QList<QPair<QString, QByteArray>>;

// Nine tab-separated columns, so a data row below needs eight tabs even where its trailing fields
// are empty; with one missing, the values after it would fall under the wrong header.
const QByteArray kTestaEU = "Date\tDescription\tIncome\tExpenses\tAccount\tContraAccount\tDetailAmount\tIsDetail\tDoc\n";

// The tests share one started application, one temporary folder, the installed dialog and the
// message list. Each test opens its own freshly made book through libro() and apri(), so rows,
// undo steps and stored options don't pass from one test to the next; cleanup() resets the dialog
// and the messages.
class tst_CD_ImportaMovimentiTesto : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    // Holds the books, the import texts and the child programs' configuration; Qt deletes the
    // folder with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    // One counter serves both file() and libro(), so a name is not used twice in the folder. The
    // import stores its options by file name, and a repeated name could bring back the options of
    // an earlier text.
    int m_n = 0;

    // Environment for the child programs: the system's own, with the configuration folder moved
    // into the temporary one, so that the user's settings neither influence the tests nor get
    // changed, and with a fixed locale, so that output doesn't depend on the machine.
    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }
    // Runs a program from the test binaries' folder and waits for it without a time limit. Gives
    // its exit code, -1 if it could not be started or waited for, -2 if it crashed; a caller that
    // expects 0 therefore catches the three kinds of failure alike.
    int run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
    {
        QProcess process;
        process.setProcessEnvironment(env());
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/") + program, args);
        if (!process.waitForFinished(-1))
            return -1;
        // Standard output alone is handed back; on the -1 path above, the caller's array stays as
        // it was.
        if (out)
            *out = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }

    // Writes the bytes to a new numbered file and returns its path, or an empty string if opening
    // fails or fewer bytes than given are written.
    QString file(const QByteArray &bytes)
    {
        // The counter goes up before use, so a call that fails still uses up its number.
        const QString path = m_dir.filePath(QStringLiteral("movements%1.txt").arg(++m_n));
        QFile f(path);
        // Opened without text mode: tabs, line ends and deliberately invalid UTF-8 reach the
        // import exactly as the test spells them. The file is closed when f goes out of scope,
        // before the caller can open the path.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // A new document of the type with the tables' rows imported in batch.
    QString libro(const QString &type, const Tabelle &tables = {})
    {
        // The book takes a number first and each table text takes the next one: a first call with
        // two tables makes book1.qv3, movements2.txt and movements3.txt.
        const QString name = QStringLiteral("book%1.qv3").arg(++m_n);
        LibriEsempio ricetta(type);
        ricetta.ambiente(env());
        for (const auto &t : tables)
            ricetta.importa(t.first, QStringLiteral("movements%1.txt").arg(++m_n), t.second);
        // The path goes straight into apri(), which treats an empty one as a failure.
        return ricetta.fileConProgrammi(m_dir.path(), name);
    }

    // An open book together with its row count before the import. It owns doc and gives it back in
    // the destructor, also when a failed check leaves the test early. Pass it by reference only: a
    // copy would release the same document a second time.
    struct Libro
    {
        ZelCartella *doc = nullptr;
        // Belongs to doc and is not released here; it must not be used after the book is gone.
        ContBase *conta = nullptr;
        // Row count of the Transactions table at opening, taken by apri(). It is the zero point
        // for nuove() and cella(), so rows the new document may already hold don't disturb the
        // tests.
        qint64 prima = 0;
        ~Libro()
        {
            if (doc)
                ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        }
        // Needs a conta that is not null, which apri() has checked when it returns true.
        ZDTabDati *mov() const { return conta->GetTabMov(); }
        // Rows added since opening; it falls back to 0 when an undo removes them.
        qint64 nuove() const { return mov()->count() - prima; }
        // Reads field ncd of the i-th imported row, counted from 0: with 5 rows at opening,
        // cella(1, ncd) reads table row 6. This relies on the import adding its rows at the end of
        // the table.
        QString cella(qint64 i, qint32 ncd) const
        {
            QString out;
            mov()->CampoDatiGet(prima + i, ncd, out);
            return out;
        }
    };
    // Loads the book and fills b; false if the path is empty, the document doesn't load, it is not
    // an accounting document or it has no Transactions table. When loading worked but a later
    // check fails, b.doc stays set, so the destructor of Libro still releases it.
    bool apri(const QString &file, Libro &b)
    {
        if (file.isEmpty())
            return false;
        b.doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        // The cast gives null both for a missing action and for one that isn't accounting, so the
        // next check covers the two cases.
        b.conta = b.doc ? dynamic_cast<ContBase *>(b.doc->GetZelAction()) : nullptr;
        if (!b.conta || !b.conta->GetTabMov())
            return false;
        // Must come before an import runs, as later counts are differences from this value.
        b.prima = b.mov()->count();
        return true;
    }

    // Installs a dialog that lets the test change the proposed options and then answers OK. An
    // empty function accepts the proposal unchanged. The dialog stays installed for later imports
    // until it is replaced or cleanup() removes it.
    static void rispondi(std::function<void(ImportaMov_Parametri &)> edit)
    {
        // edit is captured by value because the dialog is called later, during the import, when
        // the parameter of rispondi() no longer exists.
        CD_ImportaMovimenti::SetDialogo([edit](ImportaMov_Parametri &o, bool, bool) {
            if (edit)
                edit(o);
            return true;
        });
    }

    // Brings an amount to two decimals, so that a comparison doesn't depend on how the cell writes
    // it: "25.5" and "25.50" both give "25.50". Empty text stays empty, which lets a test tell a
    // cell without amount from one holding zero.
    static QString importo(const QString &text)
    {
        return text.isEmpty() ? QString() : CDecimal(text).GetAsQString(CArrotonda(2, 3), true);
    }

    // Counts the messages whose text begins with the given words; the prefix is enough because a
    // message may go on with details. cleanup() empties the list after each test and data row, so
    // older messages are not counted.
    static int messaggi(const QString &text)
    {
        int n = 0;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            if (ToolMgr::msgMgr->GetMessaggio(id).testo.startsWith(text))
                ++n;
        return n;
    }

    // Reads the destination account stored in the document for an options key. "none" means that
    // nothing is stored, which differs from stored options with an empty account, where the result
    // is an empty string.
    static QString opzioniSalvate(ZelCartella *doc, const QString &key)
    {
        ImportaMov_Parametri o;
        // The section name must be the one the import stores under; otherwise the checks for
        // "none" would pass without proving anything. opzioni() guards this by also reading back a
        // stored "1020".
        if (!o.SysKey_GetValue(doc, QStringLiteral("IMPORTACONTA_MOV"), key))
            return QStringLiteral("none");
        return o.contoDestinazione;
    }

private slots:
    // Runs once before the tests; if a check fails here, Qt Test doesn't run the test functions at
    // all, as they need both the folder and the started application.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_avvio.avvia());
    }
    void cleanupTestCase()
    {
        // The dialog is removed while the application still runs, then the application is closed.
        CD_ImportaMovimenti::SetDialogo(nullptr);
        m_avvio.chiudi();
    }
    // Qt Test calls this after each test function and each data row, also after a failed one. Some
    // dialogs hold references to local variables of the test that installed them, so they must not
    // remain installed once that test has returned.
    void cleanup()
    {
        CD_ImportaMovimenti::SetDialogo(nullptr);
        ToolMgr::msgMgr->ClearList(true);
    }

    // Movements posted into a double-entry book: money received debits the
    // own account, money paid credits it; a detail posts the contra side
    // only.
    void doppia_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        // The field to read the amount from depends on the book type: 1352 in the plain
        // double-entry book, 1371 in the multi-currency one.
        QTest::addColumn<qint32>("amountField");
        QTest::addColumn<QString>("amount");
        QTest::newRow("received") << "100.100" << QByteArray("20240105\tSale\t100\t\t1020\t3000\t\t\t\n") << ""
                                  << "1020" << "3000" << 1352 << "100.00";
        QTest::newRow("paid") << "100.100" << QByteArray("20240105\tRent\t\t40\t1020\t3000\t\t\t\n") << ""
                              << "3000" << "1020" << 1352 << "40.00";
        // The row names no own account, so the one chosen in the dialog takes its place on the
        // debit side.
        QTest::newRow("destination account") << "100.100" << QByteArray("20240105\tSale\t100\t\t\t3000\t\t\t\n")
                                             << "1020" << "1020" << "3000" << 1352 << "100.00";
        // 1010 in the row is kept although the dialog says 1020: the dialog's account only fills a
        // gap.
        QTest::newRow("own account wins") << "100.100" << QByteArray("20240105\tSale\t100\t\t1010\t3000\t\t\t\n")
                                          << "1020" << "1010" << "3000" << 1352 << "100.00";
        // DetailAmount replaces the income: 30.00 is posted, not 100.00, and the debit side stays
        // empty because a detail posts the contra account alone.
        QTest::newRow("detail amount") << "100.100" << QByteArray("20240105\tPart\t100\t\t1020\t3000\t30\t\t\n")
                                       << "" << "" << "3000" << 1352 << "30.00";
        // Marked as a detail without an amount of its own, the row uses income less expenses: 100
        // - 40 = 60.00, credited to 3000.
        QTest::newRow("is detail") << "100.100" << QByteArray("20240105\tPart\t100\t40\t1020\t3000\t\tx\t\n")
                                   << "" << "" << "3000" << 1352 << "60.00";
        // A net payment turns the side instead of the sign: the contra account 6000 is debited
        // with a positive 25.50.
        QTest::newRow("is detail, money paid") << "100.100"
                                               << QByteArray("20240105\tPart\t\t25.5\t1020\t6000\t\tx\t\n") << ""
                                               << "6000" << "" << 1352 << "25.50";
        // A comma before a group of three digits is accepted as a group separator; rifiuto_data()
        // has the counterpart, "12,5", which is refused.
        QTest::newRow("locale group separator") << "100.100"
                                                << QByteArray("20240105\tBig\t1,234.50\t\t1020\t3000\t\t\t\n") << ""
                                                << "1020" << "3000" << 1352 << "1234.50";
        QTest::newRow("multi-currency") << "100.120" << QByteArray("20240105\tSale\t100\t\t1020\t3000\t\t\t\n")
                                        << "" << "1020" << "3000" << 1371 << "100.00";
    }
    void doppia()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, line);
        QFETCH(QString, destination);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(qint32, amountField);
        QFETCH(QString, amount);
        Libro b;
        QVERIFY(apri(libro(type), b));
        // The dialog must be installed before the import runs, since the import asks for its
        // options while running.
        rispondi([destination](ImportaMov_Parametri &o) { o.contoDestinazione = destination; });
        CD_ImportaMovimenti imp(b.conta, file(kTestaEU + line), false);
        // A true result alone would not show what was posted, so the row count is checked next and
        // only then the cells; reading cell 0 makes sense only if there is exactly one new row.
        QVERIFY(imp.TxtEntrateUscite_Importa());
        QCOMPARE(b.nuove(), qint64(1));
        QCOMPARE(b.cella(0, 1350), debit);
        QCOMPARE(b.cella(0, 1351), credit);
        QCOMPARE(importo(b.cella(0, amountField)), amount);
        QCOMPARE(b.cella(0, 1010), QStringLiteral("20240105"));
        // The working fields never reach the document.
        for (qint32 ncd = 203; ncd <= 208; ++ncd)
            QVERIFY(b.cella(0, ncd).isEmpty());
    }

    // Each statement of a bank account comes in a file of its own name: the
    // account chosen for one statement is proposed for the next statement
    // of the same IBAN, and not for another bank account's.
    void camtProposesTheAccountOfItsIban()
    {
        // Builds a minimal camt.053 statement with a single booked credit of 10.00 CHF. Only the
        // IBAN and the day vary between calls. The text starts from a QByteArray because the plus
        // sign cannot join two plain C strings.
        auto camt = [](const char *iban, const char *day) {
            return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:"
                              "tech:xsd:camt.053.001.02\"><BkToCstmrStmt><GrpHdr><MsgId>M</MsgId></GrpHdr><Stmt>"
                              "<Acct><Id><IBAN>")
                + iban
                + "</IBAN></Id><Ccy>CHF</Ccy></Acct><Ntry><Amt Ccy=\"CHF\">10.00</Amt><CdtDbtInd>CRDT</CdtDbtInd>"
                  "<BookgDt><Dt>2024-01-"
                + day + "</Dt></BookgDt><AddtlNtryInf>Payment</AddtlNtryInf></Ntry></Stmt></BkToCstmrStmt></Document>";
        };
        Libro b;
        QVERIFY(apri(libro(QStringLiteral("100.100")), b));
        QString proposed;
        // Imports one statement and answers the dialog with the given account, after noting what
        // was proposed. Each call writes a file with a new name, so a proposal that returns can't
        // come from the file name; the IBAN is what connects the statements.
        auto importa = [&](const QByteArray &bytes, const QString &choose) {
            // proposed is held by reference to carry the value out of the dialog, choose by value.
            // The first flag tells whether an account is offered; "not offered" matches none of
            // the expected values, so a missing offer fails the test instead of passing as an
            // empty proposal.
            CD_ImportaMovimenti::SetDialogo([&proposed, choose](ImportaMov_Parametri &o, bool offered, bool) {
                proposed = offered ? o.contoDestinazione : QStringLiteral("not offered");
                o.contoDestinazione = choose;
                return true;
            });
            CD_ImportaMovimenti imp(b.conta, file(bytes), false);
            return imp.Iso20022_Importa(false);
        };
        // Nothing is stored for this IBAN yet, so the proposal is empty. The entry is a credit,
        // money received, hence the chosen account lands on the debit side.
        QVERIFY(importa(camt("CH9300762011623852957", "05"), QStringLiteral("1020")));
        QCOMPARE(proposed, QString());
        QCOMPARE(b.cella(0, 1350), QStringLiteral("1020"));
        // Same IBAN, another day and another file: the account chosen before is proposed.
        QVERIFY(importa(camt("CH9300762011623852957", "12"), QStringLiteral("1020")));
        QCOMPARE(proposed, QStringLiteral("1020"));
        // Another IBAN must start from an empty proposal and not from the account used last.
        QVERIFY(importa(camt("CH5604835012345678009", "19"), QString()));
        QCOMPARE(proposed, QString());
        // The last statement was confirmed without an account and still adds its row.
        QCOMPARE(b.nuove(), qint64(3));
    }

    // Movements into an income and expense book and a cash book; document
    // numbers continue from the initial one, a row's own stays and does
    // not advance the counter.
    void cassa_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("docs");
        // The second row brings its own X1 and uses up no number, so the third row gets 8 and not
        // 9.
        QTest::newRow("income-expense, 7") << "110.100" << "7" << "1020" << QStringList{"7", "X1", "8", "9"};
        // The letter and the width of the number are kept: after A009 comes A010, not A10.
        QTest::newRow("income-expense, A009") << "110.100" << "A009" << "1020"
                                              << QStringList{"A009", "X1", "A010", "A011"};
        // Without an initial number the rows stay unnumbered, apart from the one with its own X1.
        // The expected account is empty too, although the text names 1020 in its Account column.
        QTest::newRow("cash book") << "130.100" << "" << "" << QStringList{"", "X1", "", ""};
        // Numbering works the same way in double entry; the checks on amounts further down don't
        // apply to this row.
        QTest::newRow("double entry, A009") << "100.100" << "A009" << "1020"
                                            << QStringList{"A009", "X1", "A010", "A011"};
    }
    void cassa()
    {
        QFETCH(QString, type);
        QFETCH(QString, initial);
        QFETCH(QString, account);
        QFETCH(QStringList, docs);
        Libro b;
        QVERIFY(apri(libro(type), b));
        rispondi([initial](ImportaMov_Parametri &o) { o.numeroDocumentoIniziale = initial; });
        // The four rows cover money received, money paid with a document number of its own, both
        // amounts in one row, and no amount at all.
        const QByteArray text = kTestaEU + "20240105\tSale\t100\t\t1020\t3000\t\t\t\n"
                                           "20240106\tRent\t\t80.50\t1020\t6000\t\t\tX1\n"
                                           "20240107\tFee\t5\t7.25\t1020\t6800\t\t\t\n"
                                           "20240108\tZero\t\t\t1020\t3000\t\t\t\n";
        CD_ImportaMovimenti imp(b.conta, file(text), false);
        QVERIFY(imp.TxtEntrateUscite_Importa());
        QCOMPARE(b.nuove(), qint64(4));
        QStringList got;
        for (int i = 0; i < 4; ++i)
            got << b.cella(i, 1011);
        QCOMPARE(got, docs);
        // Field numbers change meaning with the book type. In double entry 1350 and 1351 hold the
        // debit and credit accounts and 1352 the amount; in the single-entry books 1350 holds the
        // contra account, 1351 the income and 1352 the expenses. The checks below fit only the
        // latter.
        if (b.conta->IsDoppia())
            return;
        QCOMPARE(b.cella(0, 1357), account);
        QCOMPARE(b.cella(0, 1350), QStringLiteral("3000"));
        QCOMPARE(importo(b.cella(0, 1351)), QStringLiteral("100.00"));
        // The unused side must be really empty, not 0.00.
        QVERIFY(b.cella(0, 1352).isEmpty());
        QCOMPARE(importo(b.cella(1, 1352)), QStringLiteral("80.50"));
        QVERIFY(b.cella(1, 1351).isEmpty());
        // 5 received and 7.25 paid are 2.25 paid.
        QCOMPARE(importo(b.cella(2, 1352)), QStringLiteral("2.25"));
        // A movement without amounts is still added as a row, with both amount cells empty.
        QVERIFY(b.cella(3, 1351).isEmpty() && b.cella(3, 1352).isEmpty());
    }

    // A Transactions table with only an Expenses column: money received
    // becomes a negative expense.
    void soloUscite()
    {
        Libro b;
        QVERIFY(apri(libro("110.100"), b));
        // The list is reachable only as const, and it has to be the table's own list and not a
        // copy, because the import looks at the columns of the table itself.
        auto &columns = const_cast<ColonnaList &>(b.mov()->GetColonnaList());
        // Takes the Income column away before the import object is made, leaving 1352 as the only
        // place for the amount.
        QVERIFY(columns.NcdColDelete(1351));
        rispondi(nullptr);
        CD_ImportaMovimenti imp(b.conta, file(kTestaEU + "20240105\tSale\t50\t\t1020\t3000\t\t\t\n"), false);
        QVERIFY(imp.TxtEntrateUscite_Importa());
        QCOMPARE(b.nuove(), qint64(1));
        QCOMPARE(importo(b.cella(0, 1352)), QStringLiteral("-50.00"));
    }

    // Only the rows of the chosen period are added, both ends kept; one
    // undo step takes them all back.
    void periodoEUndo()
    {
        Libro b;
        QVERIFY(apri(libro("100.100"), b));
        // The checks in this function see the proposal before it is changed. A failing QCOMPARE
        // leaves only this function, not the test: the failure is recorded, the period remains the
        // proposed one and the import goes on.
        rispondi([](ImportaMov_Parametri &o) {
            // The proposal runs from the earliest to the latest date of the text and counts its
            // four rows.
            QCOMPARE(o.dataInizio, QStringLiteral("20240131"));
            QCOMPARE(o.dataFine, QStringLiteral("20240301"));
            QCOMPARE(o.numeroRighe, qint64(4));
            o.dataInizio = QStringLiteral("20240201");
            o.dataFine = QStringLiteral("20240228");
        });
        // Two rows lie exactly on the ends of the chosen period and two lie outside it, so a
        // comparison that drops an end would give fewer than two new rows.
        const QByteArray text = kTestaEU + "20240131\tJan\t1\t\t1020\t3000\t\t\t\n"
                                           "20240201\tFeb1\t2\t\t1020\t3000\t\t\t\n"
                                           "20240228\tFeb28\t3\t\t1020\t3000\t\t\t\n"
                                           "20240301\tMar\t4\t\t1020\t3000\t\t\t\n";
        CD_ImportaMovimenti imp(b.conta, file(text), false);
        QVERIFY(imp.TxtEntrateUscite_Importa());
        QCOMPARE(b.nuove(), qint64(2));
        QCOMPARE(b.cella(0, 1012), QStringLiteral("Feb1"));
        QCOMPARE(b.cella(1, 1012), QStringLiteral("Feb28"));
        // The name is checked first, so that the undo below is known to take back the import and
        // not some other step.
        QCOMPARE(b.doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Import transactions"));
        // One call has to remove both rows; an undo step per row would leave one behind.
        QVERIFY(b.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(b.nuove(), qint64(0));
    }

    // Grouping by invoice: one row per key in first-seen order with the
    // first row's other fields; the amounts summed.
    void raggruppa_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<qint32>("amountField");
        QTest::addColumn<QStringList>("result"); // Description|Amount
        // Header for the double-entry cases. Cc1 is there because the cost centre is part of the
        // grouping key, together with date, invoice and accounts, as the cases below show one by
        // one.
        const QByteArray head = "Date\tDescription\tDocInvoice\tAccountDebit\tAccountCredit\tCc1\tAmount\n";
        // 10.00 + 20.00 + 5.50 = 35.50, under the description of the first row.
        QTest::newRow("one invoice") << "100.100"
                                     << head + "20240105\tFirst\tR-17\t1100\t3000\t\t10.00\n"
                                               "20240105\tSecond\tR-17\t1100\t3000\t\t20.00\n"
                                               "20240105\tThird\tR-17\t1100\t3000\t\t5.50\n"
                                     << 1352 << QStringList{"First|35.50"};
        QTest::newRow("another date stays apart") << "100.100"
                                                  << head + "20240105\tA\tR-17\t1100\t3000\t\t10.00\n"
                                                            "20240106\tB\tR-17\t1100\t3000\t\t20.00\n"
                                                  << 1352 << QStringList{"A|10.00", "B|20.00"};
        QTest::newRow("another cost centre stays apart")
            << "100.100"
            << head + "20240105\tA\tR-17\t1100\t3000\tP1\t10.00\n"
                      "20240105\tB\tR-17\t1100\t3000\tP2\t20.00\n"
            << 1352 << QStringList{"A|10.00", "B|20.00"};
        // A difference on the credit side alone (3000 against 3100) is enough to keep the rows
        // apart.
        QTest::newRow("another account stays apart")
            << "100.100"
            << head + "20240105\tA\tR-17\t1100\t3000\t\t10.00\n"
                      "20240105\tB\tR-17\t1100\t3100\t\t20.00\n"
            << 1352 << QStringList{"A|10.00", "B|20.00"};
        // The R-2 rows meet at the place of A: 1.00 + 3.00 = 4.00, although B stands between them.
        // Rows without an invoice number share the empty key and are summed as well: 4.00 + 5.00 =
        // 9.00 at the place of D.
        QTest::newRow("first-seen order") << "100.100"
                                          << head + "20240105\tA\tR-2\t1100\t3000\t\t1.00\n"
                                                    "20240105\tB\tR-1\t1100\t3000\t\t2.00\n"
                                                    "20240105\tC\tR-2\t1100\t3000\t\t3.00\n"
                                                    "20240105\tD\t\t1100\t3000\t\t4.00\n"
                                                    "20240105\tE\t\t1100\t3000\t\t5.00\n"
                                          << 1352 << QStringList{"A|4.00", "B|2.00", "D|9.00"};
        // 10.00 - 10.00 leaves a row with an empty amount; the row itself is not dropped. 0.10 +
        // 0.20 must give 0.30.
        QTest::newRow("income-expense zero sum")
            << "110.100"
            << QByteArray("Date\tDescription\tDocInvoice\tAccount\tCategory\tIncome\n"
                          "20240105\tA\tR-9\t1020\t3000\t10.00\n"
                          "20240105\tB\tR-9\t1020\t3000\t-10.00\n"
                          "20240105\tC\tR-8\t1020\t3000\t0.10\n"
                          "20240105\tD\tR-8\t1020\t3000\t0.20\n")
            << 1351 << QStringList{"A|", "C|0.30"};
    }
    void raggruppa()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, rows);
        QFETCH(qint32, amountField);
        QFETCH(QStringList, result);
        Libro b;
        QVERIFY(apri(libro(type), b));
        // Starts as false, so the test also fails if the dialog is not called at all.
        bool offered = false;
        // The third argument tells the dialog whether grouping can be offered, which is expected
        // for this kind of text. The option is switched on here for each case.
        CD_ImportaMovimenti::SetDialogo([&offered](ImportaMov_Parametri &o, bool, bool grouping) {
            offered = grouping;
            o.raggruppaDocInvoice = true;
            return true;
        });
        CD_ImportaMovimenti imp(b.conta, file(rows), false);
        QVERIFY(imp.ImportaTxtColHeader(true));
        QVERIFY(offered);
        QStringList got;
        // The loop runs over the rows really added, so a missing or extra row shows up as a
        // difference between the lists.
        for (qint64 i = 0; i < b.nuove(); ++i)
            got << b.cella(i, 1012) + QLatin1Char('|') + importo(b.cella(i, amountField));
        QCOMPARE(got, result);
    }

    // With an account for balance differences, each unbalanced invoice and
    // day gets one "Rounding difference" row after its rows, and the rows
    // come sorted by date and invoice.
    void righeDifferenza()
    {
        Libro b;
        // The Accounts table holds the accounts the movements use and also 6999, which receives
        // the differences.
        QVERIFY(apri(libro("100.100", {{"Accounts", "Account\tDescription\tBClass\n1100\tClients\t1\n"
                                                    "3000\tSales\t4\n6999\tDifferences\t3\n"}}),
                     b));
        rispondi([](ImportaMov_Parametri &o) {
            o.raggruppaDocInvoice = true;
            o.contoDifferenze = QStringLiteral("6999");
        });
        // The later date comes first in the text, so the expected order can only result from
        // sorting. R-1 has 100.00 in debit and 99.95 in credit: the missing 0.05 goes to the
        // credit of 6999. R-2 balances within its single row and gets no extra row.
        const QByteArray text = "Date\tDescription\tDocInvoice\tAccountDebit\tAccountCredit\tAmount\n"
                                "20240106\tBalanced\tR-2\t1100\t3000\t50.00\n"
                                "20240105\tDebit\tR-1\t1100\t\t100.00\n"
                                "20240105\tCredit\tR-1\t\t3000\t99.95\n";
        CD_ImportaMovimenti imp(b.conta, file(text), false);
        QVERIFY(imp.ImportaTxtColHeader(true));
        QStringList got;
        // Each row becomes one line of date, invoice, description, debit, credit and amount, so a
        // failure shows the whole row and its place.
        for (qint64 i = 0; i < b.nuove(); ++i)
            got << QStringList{b.cella(i, 1010), b.cella(i, 1031), b.cella(i, 1012), b.cella(i, 1350),
                               b.cella(i, 1351), importo(b.cella(i, 1352))}
                       .join(QLatin1Char('|'));
        // The inner parentheses are needed: the preprocessor would otherwise take the commas
        // inside the braces as separators of macro arguments.
        QCOMPARE(got, (QStringList{"20240105|R-1|Debit|1100||100.00", "20240105|R-1|Credit||3000|99.95",
                                   "20240105|R-1|Rounding difference||6999|0.05",
                                   "20240106|R-2|Balanced|1100|3000|50.00"}));
    }

    // The final step in a book with VAT whose user chooses the VAT amount
    // type per transaction: a VatAmountType column of movements keeps the
    // file's value, else the VAT code's (text in the table's terms always
    // takes the code's); the completion, which comes after, takes the VAT
    // code of the account when the text gives none.
    void iva_data()
    {
        // Chooses the import method: true for text in terms of movements (income, own account,
        // contra account), false for text whose headers are the table's own columns.
        QTest::addColumn<bool>("movements");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("autocomplete");
        QTest::addColumn<QString>("vatCode");
        QTest::addColumn<QString>("amountType");
        QTest::newRow("type from the code")
            << false << QByteArray("Date\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\n"
                          "20240105\tSale\t1020\t3000\t108.10\tV1\n")
            << true << "V1" << "1";
        // The text says 2, but the result is 1, the type of code V1: in the table's terms the
        // file's value is replaced.
        QTest::newRow("table's terms: type from the code")
            << false
            << QByteArray("Date\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\tVatAmountType\n"
                          "20240105\tSale\t1020\t3000\t108.10\tV1\t2\n")
            << true << "V1" << "1";
        // The same 2 given with a movement is kept.
        QTest::newRow("movements: type from the text")
            << true
            << QByteArray("Date\tDescription\tIncome\tAccount\tContraAccount\tVatCode\tVatAmountType\n"
                          "20240105\tSale\t108.10\t1020\t3000\tV1\t2\n")
            << true << "V1" << "2";
        QTest::newRow("movements: type from the code")
            << true
            << QByteArray("Date\tDescription\tIncome\tAccount\tContraAccount\tVatCode\n"
                          "20240105\tSale\t108.10\t1020\t3000\tV1\n")
            << true << "V1" << "1";
        // Account 3000 carries V1, so the completion fills in the code. The amount type stays
        // empty because the step that takes it from the code has already run by then.
        QTest::newRow("code from the account")
            << false << QByteArray("Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                          "20240105\tSale\t1020\t3000\t108.10\n")
            << true << "V1" << "";
        // With the completion switched off, the account's code is not taken over and both fields
        // stay empty.
        QTest::newRow("no completion")
            << false << QByteArray("Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                          "20240105\tSale\t1020\t3000\t108.10\n")
            << false << "" << "";
    }
    void iva()
    {
        QFETCH(bool, movements);
        QFETCH(QByteArray, text);
        QFETCH(bool, autocomplete);
        QFETCH(QString, vatCode);
        QFETCH(QString, amountType);
        Libro b;
        // V1 has amount type 1, the value expected wherever the type comes from the code. Of the
        // two accounts only 3000 carries a VAT code, so a completed code can come from nowhere
        // else.
        QVERIFY(apri(libro("100.110",
                           {{"VatCodes", "VatCode\tDescription\tAmountType\tVatRate\nV1\tStandard\t1\t8.1\n"},
                            {"Accounts", "Account\tDescription\tBClass\tVatCode\n1020\tBank\t1\t\n"
                                         "3000\tSales\t4\tV1\n"}}),
                     b));
        // The per-transaction amount type, as the book's properties set it:
        // the option and its column.
        b.conta->GetDatiBaseConta().utenteModificaIvaImportoBaseIs = true;
        auto &columns = const_cast<ColonnaList &>(b.mov()->GetColonnaList());
        // Inserted only when the book doesn't have it yet, so that field 1131 isn't in the list
        // twice. It must exist before the import, which needs a column to write the type into.
        if (!columns.NcdFindColonna(1131))
            QVERIFY(columns.ColonnaInsertAt(TipoColonna(QStringLiteral("VatAmountType"), 1131,
                                                        TipoDefCampo(TVC_Numero), 100),
                                            columns.colonne.size()));
        rispondi([autocomplete](ImportaMov_Parametri &o) { o.autocompletaValori = autocomplete; });
        CD_ImportaMovimenti imp(b.conta, file(text), false);
        // Both methods return the same kind of result, so the checks that follow apply to either
        // kind of text.
        QVERIFY(movements ? imp.TxtEntrateUscite_Importa() : imp.ImportaTxtColHeader(true));
        QCOMPARE(b.nuove(), qint64(1));
        QCOMPARE(b.cella(0, 1350), QStringLiteral("1020"));
        QCOMPARE(b.cella(0, 1351), QStringLiteral("3000"));
        QCOMPARE(b.cella(0, 1111), vatCode);
        // An empty expected value means that no type was written at all.
        QCOMPARE(b.cella(0, 1131), amountType);
    }

    // Header synonyms and names that match no column.
    void sinonimi_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("userColumn"); // a user column named "AcctDebit"
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QStringList>("notFound");
        // Of a synonym standing twice, one is taken; the other is unknown.
        QTest::newRow("double entry") << "100.100" << false << "1000" << QStringList{"AcctCredit"};
        // In this book type the three double-entry names match no column. AcctCredit stands twice
        // in the text but is expected once, since an unknown name is reported once and not per
        // occurrence.
        QTest::newRow("income-expense") << "110.100" << false << ""
                                        << QStringList{"AcctDebit", "AcctCredit", "Amount"};
        // The user's own column has precedence over the synonym: the value goes into it and the
        // debit account stays empty.
        QTest::newRow("user column AcctDebit") << "100.100" << true << "" << QStringList{"AcctCredit"};
    }
    void sinonimi()
    {
        QFETCH(QString, type);
        QFETCH(bool, userColumn);
        QFETCH(QString, debit);
        QFETCH(QStringList, notFound);
        Libro b;
        QVERIFY(apri(libro(type), b));
        // The column is added before the import, since the names of the header are matched against
        // the columns the table has at that moment.
        if (userColumn) {
            TipoColonna column;
            column.nrCampoDati = 4097;
            column.nomeCampo = QStringLiteral("AcctDebit");
            column.nomeCampoXML = QStringLiteral("AcctDebit");
            auto &columns = const_cast<ColonnaList &>(b.mov()->GetColonnaList());
            QVERIFY(columns.ColonnaInsertAt(column, columns.colonne.size()));
        }
        // AcctCredit appears twice on purpose. The two data rows show that messages come per name
        // and not per row: with one message per row, the count of 1 below would fail.
        const QByteArray text = "Date\tDescription\tAcctDebit\tAcctCredit\tAmount\tAcctCredit\n"
                                "20240105\tSale\t1000\t3000\t12.00\t3000\n"
                                "20240106\tMore\t1000\t3000\t13.00\t3000\n";
        CD_ImportaMovimenti imp(b.conta, file(text), false);
        // false imports without asking for options; no dialog is installed at this point, and a
        // call with true would therefore return false.
        QVERIFY(imp.ImportaTxtColHeader(false));
        QCOMPARE(b.nuove(), qint64(2));
        QCOMPARE(b.cella(0, 1350), debit);
        // The credit account is checked only where the synonyms were understood, which a non-empty
        // expected debit indicates.
        if (userColumn)
            QCOMPARE(b.cella(0, 4097), QStringLiteral("1000"));
        else if (!debit.isEmpty())
            QCOMPARE(b.cella(0, 1351), QStringLiteral("3000"));
        int total = 0;
        // Each expected name must be reported exactly once. Together with the comparison of the
        // totals after the loop, this also excludes messages about names that are not in the list.
        for (const QString &name : notFound) {
            int n = 0;
            for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
                const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
                if (m.testo.startsWith(QStringLiteral("Column not found")) && m.testoAggiuntivo == name)
                    ++n;
            }
            QVERIFY2(n == 1, qPrintable(name));
            total += 1;
        }
        QCOMPARE(messaggi(QStringLiteral("Column not found")), total);
    }

    // The date form is decided by the first record that decides.
    void formatoData_data()
    {
        QTest::addColumn<QString>("shortDate");
        // The first value stands for the header record; it must neither decide the form nor be
        // changed by the conversion.
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("stored");
        // The empty value decides nothing, 20240105 does: the dates are already in the stored form
        // and the result is an empty format. Nothing is converted, so the later 2024-01-06 stays
        // as it is.
        QTest::newRow("stored form") << "MM/dd/yy" << QStringList{"Date", "", "20240105", "2024-01-06"} << ""
                                     << QStringList{"Date", "", "20240105", "2024-01-06"};
        // A year in front decides against the locale's day-first form. Single digits are filled
        // up: 2024-1-6 becomes 20240106.
        QTest::newRow("year first, dashes") << "dd.MM.yy" << QStringList{"Date", "2024-01-05", "2024-1-6"}
                                            << "yyyy-mm-dd" << QStringList{"Date", "20240105", "20240106"};
        // Slashes give the same format name as dashes, so the conversion can't insist on the
        // separator shown in the name.
        QTest::newRow("year first, slashes") << "MM/dd/yy" << QStringList{"Date", "2024/01/05"} << "yyyy-mm-dd"
                                             << QStringList{"Date", "20240105"};
        // The first date fits the locale's form and decides. A day that doesn't exist
        // (31.02.2024), a plain word and a date without a year become empty instead of stopping
        // the conversion.
        QTest::newRow("locale, day first") << "dd.MM.yyyy" << QStringList{"Date", "05.01.2024", "31.02.2024", "x", "05.01"}
                                           << "dd.mm.yyyy" << QStringList{"Date", "20240105", "", "", ""};
        // Five leading digits are not a year, so the locale's form is used. The odd value itself
        // ends up empty, while 01/05/2024 is read month first as 5 January.
        QTest::newRow("five digits first") << "MM/dd/yyyy" << QStringList{"Date", "20240-01-5", "01/05/2024"}
                                           << "mm/dd/yyyy" << QStringList{"Date", "", "20240105"};
    }
    void formatoData()
    {
        QFETCH(QString, shortDate);
        QFETCH(QStringList, values);
        QFETCH(QString, format);
        QFETCH(QStringList, stored);
        // The short date format is a setting of the whole program, so it is kept here and put back
        // before the first comparison. A failing QCOMPARE returns at once and would otherwise
        // leave the changed format to the tests that follow.
        const QString saved = CStart::setupInt->shortDateFormat;
        CStart::setupInt->shortDateFormat = shortDate;
        ListaContCampo records;
        for (const QString &v : values) {
            ContCampo r;
            // A second field that is not a date, checked at the end, shows that the conversion
            // touches only the field it is given.
            r.CampoDatiSet(1, QStringLiteral("x"));
            r.CampoDatiSet(2, v);
            records.append(r);
        }
        const QString got = CD_ImportaMovimenti::CampoDataGetFormato(records, 2);
        // An empty format means there is nothing to convert, so the conversion is skipped.
        if (!got.isEmpty())
            CD_ImportaMovimenti::CampoDataConvertiToSNum(records, 2, got, false);
        CStart::setupInt->shortDateFormat = saved;
        QCOMPARE(got, format);
        QStringList after;
        for (const ContCampo &r : records)
            after << r.CampoDatiGet(2);
        QCOMPARE(after, stored);
        QCOMPARE(records.at(0).CampoDatiGet(1), QStringLiteral("x"));
    }

    // Income-expense text without "Date" in line 1: the seven default
    // columns, and line 1 is a movement.
    void senzaTestata()
    {
        Libro b;
        QVERIFY(apri(libro("110.100"), b));
        rispondi(nullptr);
        // Separated by semicolons instead of tabs, with seven fields per line. The dates have
        // dashes, so the check on 20240105 below also covers the conversion of a first line that
        // is data.
        CD_ImportaMovimenti imp(b.conta, file("2024-01-05;Sale;100.00;;orig;2024-01-06;REF1\n"
                                               "2024-01-07;Rent;;30.00;orig;;REF2\n"),
                                false);
        QVERIFY(imp.TxtEntrateUscite_Importa());
        QCOMPARE(b.nuove(), qint64(2));
        QCOMPARE(b.cella(0, 1010), QStringLiteral("20240105"));
        QCOMPARE(b.cella(0, 1012), QStringLiteral("Sale"));
        QCOMPARE(importo(b.cella(0, 1351)), QStringLiteral("100.00"));
        QCOMPARE(importo(b.cella(1, 1352)), QStringLiteral("30.00"));
    }

    // The options are stored under the file's name only after OK; Cancel
    // changes nothing; without accounting nothing runs.
    void opzioni()
    {
        Libro b;
        QVERIFY(apri(libro("100.100"), b));
        // The row leaves the own account empty, so the destination account chosen in the dialog
        // becomes visible in the debit field.
        const QString path = file(kTestaEU + "20240105\tSale\t100\t\t\t3000\t\t\t\n");
        const QString key = CD_Importa::ChiaveOpzioni(path);
        // Only the beginning is compared, because the number in the file name depends on how many
        // files were made before.
        QVERIFY(key.startsWith(QStringLiteral("FILENAME_movements")));
        // Changes an option and then cancels. Account 1999 must appear neither in the table nor in
        // the stored options.
        CD_ImportaMovimenti::SetDialogo([](ImportaMov_Parametri &o, bool, bool) {
            o.contoDestinazione = QStringLiteral("1999");
            return false;
        });
        {
            // The inner block ends the life of this import object before the next one is made for
            // the same file.
            CD_ImportaMovimenti imp(b.conta, path, false);
            QVERIFY(!imp.TxtEntrateUscite_Importa());
        }
        QCOMPARE(b.nuove(), qint64(0));
        QCOMPARE(opzioniSalvate(b.doc, key), QStringLiteral("none"));
        rispondi([](ImportaMov_Parametri &o) { o.contoDestinazione = QStringLiteral("1020"); });
        {
            CD_ImportaMovimenti imp(b.conta, path, false);
            QVERIFY(imp.TxtEntrateUscite_Importa());
        }
        // The same key that gave "none" after Cancel now gives the account, so it was OK that
        // stored it.
        QCOMPARE(opzioniSalvate(b.doc, key), QStringLiteral("1020"));
        QCOMPARE(b.cella(0, 1350), QStringLiteral("1020"));
        // The next import of the file offers them again.
        QString offered;
        // Reads the proposal and cancels, so that this third run adds no row and the count at the
        // end stays at 1.
        CD_ImportaMovimenti::SetDialogo([&offered](ImportaMov_Parametri &o, bool, bool) {
            offered = o.contoDestinazione;
            return false;
        });
        CD_ImportaMovimenti again(b.conta, path, false);
        QVERIFY(!again.TxtEntrateUscite_Importa());
        QCOMPARE(offered, QStringLiteral("1020"));
        // No dialog installed: a dialog flag set gives false.
        CD_ImportaMovimenti::SetDialogo(nullptr);
        CD_ImportaMovimenti none(b.conta, path, false);
        QVERIFY(!none.TxtEntrateUscite_Importa());
        // Without accounting.
        rispondi(nullptr);
        // A dialog that answers OK is installed again just before, so a false result here comes
        // from the missing accounting and not from a missing dialog. The five calls cover the
        // entry points one by one, including those that normally run within an import.
        CD_ImportaMovimenti nothing(nullptr, path, false);
        QVERIFY(!nothing.TxtEntrateUscite_Importa());
        QVERIFY(!nothing.ImportaTxtColHeader(false));
        QVERIFY(!nothing.RigaListEntrateUscite_ConvertiRegistra(false));
        QVERIFY(!nothing.DialogMov_Esegui(true));
        QVERIFY(!nothing.AggiungiRighe_TabMov());
        // Of the runs above only the one confirmed with OK added its row.
        QCOMPARE(b.nuove(), qint64(1));
    }

    // Texts that cannot be imported: a clear message, false, the table and
    // the stored options unchanged.
    void rifiuto_data()
    {
        QTest::addColumn<int>("kind"); // 0 income-expense text, 1 text with headers, 2 folder
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("not UTF-8") << 0 << (kTestaEU + "20240105\tZ\xFCrich\t1\t\t1020\t3000\t\t\t\n")
                                   << "Line 2: the text is not valid UTF-8";
        QTest::newRow("folder") << 2 << QByteArray() << "File cannot be read";
        QTest::newRow("empty file") << 0 << QByteArray() << "The text holds no data";
        // A header without rows counts as no data, just like an empty file.
        QTest::newRow("header only") << 1 << QByteArray("Date\tAmount\n") << "The text holds no data";
        QTest::newRow("unknown names") << 1 << QByteArray("Foo\tBar\n1\t2\n") << "Column not found";
        // The first data row is good and the second is not: the check for no new rows shows that
        // the good one isn't added either. With a single digit behind it, the comma is no group
        // separator.
        QTest::newRow("decimal comma") << 0 << (kTestaEU + "20240105\tA\t1\t\t1020\t3000\t\t\t\n"
                                                           "20240106\tB\t12,5\t\t1020\t3000\t\t\t\n")
                                       << "Line 3, column Income: \"12,5\" is not a number";
        QTest::newRow("amount in header text") << 1
                                               << QByteArray("Date\tAmount\tAccountDebit\n20240105\t1,2,3\t1000\n")
                                               << "Line 2, column Amount: \"1,2,3\" is not a number";
    }
    void rifiuto()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Libro b;
        QVERIFY(apri(libro("100.100"), b));
        // The dialog would answer OK, so a false result comes from the text and not from a missing
        // or cancelled dialog.
        rispondi(nullptr);
        // The folder case passes the temporary folder itself, a path that exists but cannot be
        // read as a file.
        const QString path = kind == 2 ? m_dir.path() : file(bytes);
        CD_ImportaMovimenti imp(b.conta, path, false);
        QVERIFY(!(kind == 1 ? imp.ImportaTxtColHeader(true) : imp.TxtEntrateUscite_Importa()));
        QVERIFY2(messaggi(message) > 0, qPrintable(message));
        QCOMPARE(b.nuove(), qint64(0));
        // The key is made from the refused path; "none" shows that a failed import leaves no
        // options behind under it.
        QCOMPARE(opzioniSalvate(b.doc, CD_Importa::ChiaveOpzioni(path)), QStringLiteral("none"));
    }

    // The balances after recalculation equal the sums of the movements made
    // here, to the cent; the saved book reads the same from the command line.
    void saldi()
    {
        Libro b;
        QVERIFY(apri(libro("100.100", {{"Accounts", "Account\tDescription\tBClass\n1020\tBank\t1\n"
                                                    "3000\tSales\t4\n6000\tRent\t3\n"}}),
                     b));
        // The rows below have an empty Account column, so each of them posts its own side to 1020.
        rispondi([](ImportaMov_Parametri &o) { o.contoDestinazione = QStringLiteral("1020"); });
        struct M
        {
            const char *income, *expenses, *contra;
        };
        // Amounts picked to show rounding and sign errors. Worked out, the bank is 100.10 - 33.33
        // + 0.01 + 12.00 - 1000 + 250.05 = -671.17, sales are -362.16 and rent is 1033.33;
        // together they give zero, as double entry requires.
        const M moves[] = {{"100.10", "", "3000"}, {"", "33.33", "6000"}, {"0.01", "", "3000"},
                           {"12.5", "0.5", "3000"}, {"", "1000", "6000"}, {"250.05", "", "3000"}};
        QByteArray text = kTestaEU;
        CDecimal bank, sales, rent;
        int day = 1;
        for (const M &m : moves) {
            // The days run from 20240201 to 20240206; the padding turns 1 into 01, without which
            // the date would have seven digits.
            text += QByteArray("202402") + QByteArray::number(day++).rightJustified(2, '0') + "\tMove\t" + m.income
                + "\t" + m.expenses + "\t\t" + m.contra + "\t\t\t\n";
            // Income less expenses, where an empty text must count as nothing: the fourth movement
            // gives 12.5 - 0.5 = 12.00.
            CDecimal net;
            net.ImportoAddiziona(QString::fromLatin1(m.income));
            net.ImportoSottrai(QString::fromLatin1(m.expenses));
            // The net amount goes to the bank with its sign and to the contra account with the
            // opposite one, so the three sums cancel out after each movement.
            bank += net;
            (QByteArray(m.contra) == "3000" ? sales : rent) -= net;
        }
        CD_ImportaMovimenti imp(b.conta, file(text), false);
        QVERIFY(imp.TxtEntrateUscite_Importa());
        CCmdExecute runner;
        CmdExecute_param param(b.doc, nullptr);
        // The balances are read only after this full recalculation, and the result code is checked
        // first, so that old balances are not compared by mistake.
        param.command = QStringLiteral("calc_all");
        runner.Execute(param);
        QCOMPARE(param.resultCode, 0);
        ZDTabDati *accounts = b.conta->GetTabConti();
        QVERIFY(accounts);
        qint32 balance = 0;
        // The field numbers are looked up by column name, so the test doesn't depend on the
        // numbers used in the Accounts table.
        QVERIFY(accounts->GetColonnaList().NomeCampoXMLGetNcd(QStringLiteral("Balance"), balance, true));
        qint32 account = 0;
        QVERIFY(accounts->GetColonnaList().NomeCampoXMLGetNcd(QStringLiteral("Account"), account, true));
        QMap<QString, QString> got;
        for (qint64 i = 0; i < accounts->count(); ++i) {
            QString code, value;
            accounts->CampoDatiGet(i, account, code);
            accounts->CampoDatiGet(i, balance, value);
            // Rows without an account number, such as titles or totals, would share one empty key
            // and are left out.
            if (!code.isEmpty())
                got.insert(code, importo(value));
        }
        // Same rounding and form as importo(), so the sums and the cells can be compared as text.
        auto two = [](const CDecimal &d) { return d.GetAsQString(CArrotonda(2, 3), true); };
        QCOMPARE(got.value("1020"), two(bank));
        QCOMPARE(got.value("3000"), two(sales));
        QCOMPARE(got.value("6000"), two(rent));
        // Needed before the next step: the command line program is a separate process and reads
        // the file on disk, not the document open here.
        QVERIFY(b.doc->Salva());
        QByteArray out;
        // The six movements share the description Move, and the cell expected is that of the first
        // one, 100.10. The exit code must be 0 as well, so an answer printed by a failed command
        // isn't accepted.
        QCOMPARE(run(QStringLiteral("zelmar"), {"-cmd=get_cell", "-cmd_file=" + b.doc->GetNomeFile(),
                                                "-cmd_table=Transactions", "-cmd_row=Description=Move",
                                                "-cmd_column=Amount", "-cmd_exit=1"},
                     &out),
                 0);
        // Compared byte for byte, so a line end after the value would fail too.
        QCOMPARE(out, QByteArray("100.10"));
    }
};

} // namespace zt_cb_impmtxt

using zt_cb_impmtxt::tst_CD_ImportaMovimentiTesto;

// The macro takes the plain class name, made available by the using line above. The moc file has
// to be included in this source because the class with Q_OBJECT is defined here and not in a
// header.
ZEL_TEST_GUILESS(tst_CD_ImportaMovimentiTesto)
#include "tst_cb_impmtxt.moc"

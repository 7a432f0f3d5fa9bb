// The transaction lock on a cash book: numbering in table order, the two
// digests, continuing a lock, verification after changes made outside the
// program, refusals, unlocking, the lock password and undo.
#include "common/zeltest.h"
#include "common/avviodocumenti.h"
#include "common/messagetexts.h"

#include "base/common/toolmgr.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_contbase_blocco {

// Date, description, income, expenses.
const char *const kRows[][4] = {{"20240105", "Rent", "100.00", ""},
                                {"", "No date", "1.00", ""},
                                {"20240103", "Paper", "", "30.00"},
                                {"20240301", "Later", "5.00", ""},
                                {"20231231", "Earlier", "7.00", ""}};

// Hashes the text as UTF-16 code units, low byte first, with no byte order mark or terminator, and
// returns lowercase hex. The letter A, for example, goes in as the bytes 41 00 in hex. The
// expected digests in the tests depend on this layout, so another encoding or byte order would no
// longer match the stored ones.
QString digest(const QString &text, QCryptographicHash::Algorithm algorithm)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex());
}

// Puts dots after the 8th, 16th and 24th digit. Inserting from the back keeps the smaller offsets
// valid. The 32 digits of MD5 become 35 characters in four groups of 8; the 40 digits of SHA-1
// become 43, with 16 digits in the last group.
QString dotted(QString text)
{
    for (int at : {24, 16, 8})
        text.insert(at, QLatin1Char('.'));
    return text;
}

// Each test works on a fresh cash book holding the rows of kRows: init builds it and cleanup
// releases it. Locking stamps a row with a number (1050), a chained digest (1051), a cumulative
// amount (1052) and a digest of the content alone (1053), and sets its protection to 2. The tests
// read these fields back and compare them with values worked out here. The accessors go through
// m_doc at each call, so they follow a document that a test has reopened.
class TestContBaseBlocco : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    ZelCartella *m_doc = nullptr;

    ContBase *conta() const { return dynamic_cast<ContBase *>(m_doc->GetZelAction()); }
    ZDTabDati *mov() const { return m_doc->GetTabDati(ContBase::TAB_MOVIMENTI); }
    const TipoRiga &row(qint64 i) const { return mov()->GetRigaList()->at(i); }
    // True needs both a successful call and a lock found valid. The result is handed to the caller
    // before that is decided, so a test can still read the last good number when the check fails.
    bool verify(DatiVerificaBlocco *out = nullptr)
    {
        DatiVerificaBlocco result;
        const bool ok = conta()->Blocco_VerificaBlocco(result);
        if (out)
            *out = result;
        return ok && result.BloccoValido;
    }
    // Changes a row as another tool would: no notices, no protection check.
    void cambiaFuori(qint64 i, qint32 ncd, const QString &value)
    {
        // The change is made on a copy that goes straight back into the row list, with no new
        // digests computed. That is how content and stamps come to disagree.
        TipoRiga r = row(i);
        r.CampoDatiSet(ncd, value);
        mov()->GetRigaList()->RigaSet(i, r);
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void init()
    {
        OpzioniCreaCartella o{CartellaAppDes(130, 100, 100)};
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        m_doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(o);
        QVERIFY(m_doc);
        RigaList rows;
        for (const auto &values : kRows) {
            TipoRiga r;
            const qint32 fields[] = {1010, 1012, 1351, 1352};
            // Empty texts are skipped, which leaves the field unset. The second row therefore has
            // no date, and that keeps it out of the locks below.
            for (int i = 0; i < 4; ++i)
                if (*values[i])
                    r.CampoDatiSet(fields[i], QString::fromLatin1(values[i]));
            rows.AddRiga(r, true);
        }
        mov()->SetRighe(rows);
        // Drops what the setup may have reported, because the tests compare the message list as a
        // whole or by its first entry.
        ToolMgr::msgMgr->ClearList(true);
    }
    void cleanup()
    {
        ToolMgr::cartMgr->RilasciaZelCartella(m_doc, false);
        m_doc = nullptr;
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // Rows dated up to 31 January 2024 get 1, 2 and 3 as they stand in the table, although their
    // dates run 5 January, 3 January, 31 December. The undated row and the one of 1 March are
    // passed over. The lock amount accumulates income less expenses: 100, then 100 - 30 = 70, then
    // 70 + 7 = 77.
    void numbersDatedRowsInTableOrder()
    {
        QVERIFY(verify()); // nothing locked yet
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QString()));
        QCOMPARE(conta()->GetDatiBaseConta().BloccoRegistrazioni_ActualDate.toString(), QStringLiteral("20240131"));
        const char *numbers[] = {"1", "", "2", "", "3"};
        const char *amounts[] = {"100", "", "70", "", "77"};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(row(i).CampoDatiGet(1050), QString::fromLatin1(numbers[i]));
            QCOMPARE(row(i).protezione, *numbers[i] ? 2 : 0);
            // Amounts are compared as decimals, so trailing zeros in the stored text do not
            // matter. A row outside the lock must hold no text at all, not a zero.
            if (*amounts[i])
                QCOMPARE(row(i).CampoDatiGetDecimal(1052), CDecimal(QString::fromLatin1(amounts[i])));
            else
                QCOMPARE(row(i).CampoDatiGet(1052), QString());
        }
        DatiVerificaBlocco result;
        QVERIFY(verify(&result));
        QVERIFY(result.BloccoAttivo);
        QCOMPARE(result.UltimoNumeroBlocco, qint64(3));
        // This is the date of the row with the highest lock number, not the latest date among the
        // locked rows, which would be 5 January.
        QCOMPARE(result.UltimaData.toString(), QStringLiteral("20231231"));
        QCOMPARE(result.UltimoImporto.ConvToDecimal(), CDecimal(77));
        QCOMPARE(result.DataBlocco.toString(), QStringLiteral("20240131"));
    }

    void digests_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("length");
        QTest::newRow("MD5") << 0 << 35;
        QTest::newRow("SHA-1") << 2 << 43;
    }
    void digests()
    {
        QFETCH(int, method);
        QFETCH(int, length);
        // The method has to be in place before the lock, since the digests are computed while
        // locking: 0 gives MD5 and 2 gives SHA-1.
        m_doc->DatiBase().hashMethod = method;
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QString()));
        const auto algorithm = method == 2 ? QCryptographicHash::Sha1 : QCryptographicHash::Md5;
        // The stored values in field order, then number, amount and the
        // previous row's progressive (none for the first).
        const QString content = row(0).CampoDatiGet(1010) + row(0).CampoDatiGet(1012) + row(0).CampoDatiGet(1351);
        // The content digest leaves out number, amount and predecessor, and keeps just the first
        // eight hex digits, without dots.
        QCOMPARE(row(0).CampoDatiGet(1053), digest(content, algorithm).left(8));
        const QString first = dotted(digest(content + "1" + row(0).CampoDatiGet(1052), algorithm));
        QCOMPARE(row(0).CampoDatiGet(1051), first);
        QCOMPARE(first.size(), length);
        const QString second = row(2).CampoDatiGet(1010) + row(2).CampoDatiGet(1012) + row(2).CampoDatiGet(1352);
        // The previous digest enters the hash with its dots, exactly as stored. Row 0 is the
        // predecessor of row 2 because the undated row between them has no number.
        QCOMPARE(row(2).CampoDatiGet(1051), dotted(digest(second + "2" + row(2).CampoDatiGet(1052) + first, algorithm)));
        QVERIFY(verify());
    }

    // The second lock goes on from the stamps already there. The row of 1 March gets number 4 and
    // the amount 77 + 5 = 82, although it stands above number 3 in the table, so from here on the
    // chain follows the lock numbers and not the row positions.
    void laterDateContinues()
    {
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QString()));
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240331"), QString()));
        QCOMPARE(row(3).CampoDatiGet(1050), QStringLiteral("4"));
        QCOMPARE(row(3).CampoDatiGetDecimal(1052), CDecimal(82));
        QCOMPARE(row(1).CampoDatiGet(1050), QString());
        DatiVerificaBlocco result;
        QVERIFY(verify(&result));
        QCOMPARE(result.UltimoNumeroBlocco, qint64(4));
        // The same date again without a password: nothing to do.
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240331"), QString()));
    }

    void changedOutsideTheProgram_data()
    {
        QTest::addColumn<int>("rowIndex");
        QTest::addColumn<int>("ncd");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("lastGood");
        QTest::newRow("description of no. 2") << 2 << 1012 << false << 1;
        QTest::newRow("amount of no. 1") << 0 << 1351 << false << -1;
        QTest::newRow("lock amount of no. 3") << 4 << 1052 << false << 2;
        QTest::newRow("running balance") << 0 << 1353 << true << 3;
        QTest::newRow("unlocked row") << 3 << 1012 << true << 3;
    }
    // Verification reports the last number up to which the chain holds. A change in number 2
    // leaves 1, and a change in number 1 leaves none, given as -1. The running balance (1353) is
    // not part of the digests and row 3 is not locked, so changing either keeps the lock valid up
    // to 3.
    void changedOutsideTheProgram()
    {
        QFETCH(int, rowIndex);
        QFETCH(int, ncd);
        QFETCH(bool, valid);
        QFETCH(int, lastGood);
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QString()));
        cambiaFuori(rowIndex, ncd, QStringLiteral("999.00"));
        DatiVerificaBlocco result;
        QCOMPARE(verify(&result), valid);
        QCOMPARE(result.UltimoNumeroBlocco, qint64(lastGood));
        if (!valid) {
            // A broken chain refuses a new lock.
            ToolMgr::msgMgr->ClearList(true);
            QVERIFY(!conta()->Blocco_BloccaConta(QStringLiteral("20240331"), QString()));
            QCOMPARE(messageTexts(), QStringList({"Last lock not valid: Impossible to lock"}));
            // Row 3 falls within the refused date, so its empty number shows that nothing was
            // stamped.
            QCOMPARE(row(3).CampoDatiGet(1050), QString());
        }
    }

    // Taking out number 2 leaves 1 and 3. The gap is reported as -2, not as a last good number of
    // 1, and differs from the -1 of a chain whose first row was altered.
    void deletedLockedRow()
    {
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QString()));
        mov()->GetRigaList()->DeleteRiga(2);
        DatiVerificaBlocco result;
        QVERIFY(!verify(&result));
        QCOMPARE(result.UltimoNumeroBlocco, qint64(-2));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("hash method 1") << 1 << "20240131"
                                       << "Hash algorithm not supported: Impossible to lock or to verify the lock";
        QTest::newRow("earlier date") << 0 << "20231130" << "Invalid date: Impossible to lock";
    }
    // A refused lock must leave the lock date as it was. The earlier date needs something to be
    // earlier than, so that case first locks up to 31 December 2023 and then tries 30 November.
    // For the unsupported method no lock exists and the date stays empty.
    void refusals()
    {
        QFETCH(int, method);
        QFETCH(QString, date);
        QFETCH(QString, message);
        if (method == 0)
            QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20231231"), QString()));
        ToolMgr::msgMgr->ClearList(true);
        m_doc->DatiBase().hashMethod = method;
        const QString before = conta()->GetDatiBaseConta().BloccoRegistrazioni_ActualDate;
        QVERIFY(!conta()->Blocco_BloccaConta(date, QString()));
        QCOMPARE(messageTexts().value(0), message);
        QCOMPARE(conta()->GetDatiBaseConta().BloccoRegistrazioni_ActualDate.toString(), before);
        // Row 0 is dated 5 January 2024, after that first lock, so it must be unprotected in both
        // cases.
        QCOMPARE(row(0).protezione, 0);
    }

    // Besides the four stamps and the protection of the rows, unlocking has to clear the lock date
    // and the stored password. The loop includes the rows that had no number.
    void unlockRemovesEverything()
    {
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QStringLiteral("secret")));
        QVERIFY(conta()->Blocco_SbloccaConta(QStringLiteral("secret")));
        for (qint64 i = 0; i < mov()->count(); ++i) {
            QCOMPARE(row(i).protezione, 0);
            for (qint32 ncd : {1050, 1051, 1052, 1053})
                QCOMPARE(row(i).CampoDatiGet(ncd), QString());
        }
        QVERIFY(conta()->GetDatiBaseConta().BloccoRegistrazioni_ActualDate.isEmpty());
        QVERIFY(conta()->GetDatiBaseConta().BloccoRegistrazioni_Pw.isEmpty());
        // Nothing left to unlock.
        QVERIFY(!conta()->Blocco_SbloccaConta_Rimuovi(true));
    }

    // The lock password guards unlocking and relocking; a wrong one changes
    // nothing, and no step of a protected lock can be undone.
    void passwordGuardsTheLock()
    {
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QStringLiteral("secret")));
        const int undoBefore = 0;
        QCOMPARE(m_doc->GetStoriaUndo()->UndoCount(), undoBefore);
        QVERIFY(!conta()->GetDatiBaseConta().BloccoRegistrazioni_Pw.contains(QStringLiteral("secret")));

        QVERIFY(!conta()->Blocco_SbloccaConta(QStringLiteral("wrong")));
        QCOMPARE(messageTexts(), QStringList({"Invalid password"}));
        QCOMPARE(row(0).protezione, 2);
        QVERIFY(!conta()->Blocco_SbloccaConta());
        // The second argument is the password to set, the third the current one. With a wrong
        // current password neither a later date nor a new password for the same date is accepted.
        QVERIFY(!conta()->Blocco_BloccaConta(QStringLiteral("20240331"), QString(), QStringLiteral("wrong")));
        QVERIFY(!conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QStringLiteral("other"), QStringLiteral("wrong")));
        QCOMPARE(row(3).CampoDatiGet(1050), QString());
        QCOMPARE(conta()->GetDatiBaseConta().BloccoRegistrazioni_ActualDate.toString(), QStringLiteral("20240131"));
        QVERIFY(conta()->GetDatiBaseConta().BloccoRegistrazioni_TestaPassword(QStringLiteral("secret")));

        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240331"), QStringLiteral("secret"), QStringLiteral("secret")));
        QCOMPARE(row(3).CampoDatiGet(1050), QStringLiteral("4"));
        // The password check ignores case: a lock set with lower-case letters opens with capitals.
        QVERIFY(conta()->Blocco_SbloccaConta(QStringLiteral("SECRET")));
        QCOMPARE(m_doc->GetStoriaUndo()->UndoCount(), undoBefore);
        QCOMPARE(row(0).protezione, 0);
    }

    // Steps taken before a password was set cannot be undone past it.
    void passwordEndsTheUndoHistory()
    {
        // This date takes in row 4 alone and leaves one undo step. The second lock brings the
        // password and empties the history, so the first lock cannot be taken back either.
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20231231"), QString()));
        QCOMPARE(m_doc->GetStoriaUndo()->UndoCount(), 1);
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QStringLiteral("secret")));
        QCOMPARE(m_doc->GetStoriaUndo()->UndoCount(), 0);
        QVERIFY(!m_doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(row(4).protezione, 2);
        QVERIFY(!conta()->GetDatiBaseConta().BloccoRegistrazioni_Pw.isEmpty());
    }

    void undoWithoutPassword()
    {
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QString()));
        QCOMPARE(m_doc->GetStoriaUndo()->UndoCount(), 1);
        QVERIFY(m_doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(row(0).protezione, 0);
        QCOMPARE(row(0).CampoDatiGet(1050), QString());
        QVERIFY(conta()->GetDatiBaseConta().BloccoRegistrazioni_ActualDate.isEmpty());
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QString()));
        QVERIFY(conta()->Blocco_SbloccaConta());
        // The undone lock no longer counts, so the two steps are the new lock and the unlocking. A
        // single undo brings back protection, date and stamps together, otherwise the verification
        // at the end would fail.
        QCOMPARE(m_doc->GetStoriaUndo()->UndoCount(), 2);
        QVERIFY(m_doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(row(0).protezione, 2);
        QCOMPARE(conta()->GetDatiBaseConta().BloccoRegistrazioni_ActualDate.toString(), QStringLiteral("20240131"));
        QVERIFY(verify());
    }

    // The handler's return value tells whether it altered the row. A row with protection 2 is left
    // alone, while a copy with protection 0 that still carries stamps loses 1050 to 1053 and keeps
    // its own data, because a number and its digest belong to one place in the chain.
    void copiedLockedRowLosesItsStamps()
    {
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QString()));
        TipoRiga locked = row(0);
        QVERIFY(!conta()->ChangeNotifyTabMov_ModificaBlocco(locked));
        TipoRiga copy = row(0);
        copy.protezione = 0;
        QVERIFY(conta()->ChangeNotifyTabMov_ModificaBlocco(copy));
        for (qint32 ncd : {1050, 1051, 1052, 1053})
            QCOMPARE(copy.CampoDatiGet(ncd), QString());
        QCOMPARE(copy.CampoDatiGet(1012), QStringLiteral("Rent"));
    }

    void lockSurvivesSaving()
    {
        QVERIFY(conta()->Blocco_BloccaConta(QStringLiteral("20240131"), QStringLiteral("secret")));
        const QString file = m_avvio.path(QStringLiteral("locked.qv3"));
        QVERIFY(m_doc->SalvaInFile(file, false, false));
        // Releasing the document first means the checks run on what the file gives back. The
        // reopened document takes its place in m_doc, where cleanup releases it.
        ToolMgr::cartMgr->RilasciaZelCartella(m_doc, false);
        m_doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(m_doc);
        QCOMPARE(row(0).protezione, 2);
        DatiVerificaBlocco result;
        QVERIFY(verify(&result));
        QCOMPARE(result.UltimoNumeroBlocco, qint64(3));
        QVERIFY(!conta()->Blocco_SbloccaConta(QStringLiteral("wrong")));
        QVERIFY(conta()->Blocco_SbloccaConta(QStringLiteral("secret")));
    }
};

} // namespace zt_contbase_blocco

using zt_contbase_blocco::TestContBaseBlocco;

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ZEL_TEST_GUILESS(TestContBaseBlocco)
#include "tst_contbase_blocco.moc"

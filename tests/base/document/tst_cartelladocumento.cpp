// The open document beyond its units: type families, the password kept as
// a salted hash, base data copied and replaced, and the values brought up
// to date after reading.
#include "common/zeltest.h"
#include "base/messages/apptext.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/messages/msgmgr.h"
#include "base/document/passwordcartella.h"
#include "base/document/storagetype.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"

#include "common/messagetexts.h"
#include "common/readableaction.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_cartelladocumento {

namespace {

// Every document of these tests starts from 2 decimals, rounding type 3 and the en_US locale.
// Tests that expect other figures, or that figures stay as they were, count on exactly these
// values, so a change here shifts their results.
OpzioniCreaCartella options(const CartellaAppDes &des = CartellaAppDes(100, 100, 100))
{
    OpzioniCreaCartella o;
    o.appDes = des;
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    o.decimaliImporto = 2;
    o.tipoArrotondamento = 3;
    return o;
}

// Builds a document that has an action and its data units, for tests that save, use the system key
// table or add tables. Tests that only touch the base data construct ZelCartella directly from
// options().
std::unique_ptr<ZelCartella> newDocument(const CartellaAppDes &des = CartellaAppDes(100, 100, 100))
{
    std::unique_ptr<ZelCartella> doc(new ZelCartella(options(des)));
    doc->SetZelAction(new ReadableAction(doc.get(), options(des)));
    doc->CreateAllDataUnits();
    return doc;
}

// Answers the password question from a list, counting the questions.
class ScriptedPassword : public IInputPassword
{
public:
    // The question is counted before the list is looked at, so a cancelled question counts too. An
    // empty list returns false, which stands for the user cancelling.
    bool InputPassword(const QString &, QString &answer) override
    {
        ++asked;
        if (answers.isEmpty())
            return false;
        answer = answers.takeFirst();
        return true;
    }
    QStringList answers;
    int asked = 0;
};

// Reads the password from the system key table, not from the base data structure. The document
// holds both, and a test has to look at each to see that they agree.
QString storedSysKeyPassword(const ZelCartella &doc)
{
    QString value;
    doc.SysKey_GetValue(value, QStringLiteral("CARTELLA"), QStringLiteral("DATIBASECARTELLA"), QStringLiteral("PW"));
    return value;
}

} // namespace

// The message manager, the password prompt and the registered constructor are global, so tests
// share them. initTestCase and cleanupTestCase set them up and take them down; init puts the
// settings that tests change back before the next one runs.
class TestCartellaDocumento : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Sends the standard paths to test locations, so a run does not touch the user's own
        // settings and data.
        QStandardPaths::setTestModeEnabled(true);
        ToolMgr::msgMgr = new MsgMgr;
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, &creaReadable);
        // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs
        // without a directory to write in.
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase()
    {
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, nullptr);
        ZelCartella::SetInputPassword(nullptr);
        delete ToolMgr::msgMgr;
        ToolMgr::msgMgr = nullptr;
    }
    // Qt Test calls this before each test function and each data row, so a row starts with an
    // empty message list. passwordPromptOutsideBatch leaves test mode off and command mode on, and
    // both are put back here.
    void init()
    {
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::msgMgr->SetCmdMode(false);
        // The prompts are local variables of the tests while the registered pointer is static, so
        // it has to be cleared before another test can open a document.
        ZelCartella::SetInputPassword(nullptr);
    }

    // Each descriptor is three numbers joined by dots. The rows show which of them decide: the
    // first must agree, the second may differ within a family, and the third may differ, as in
    // 600.100.1 against 600.100.2.
    void sameType_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("cash book family") << "130.100.1" << "130.110.9" << true;
        QTest::newRow("double entry family") << "100.130.100" << "100.100.100" << true;
        // Differs from the row above only in the second number: 130 belongs with 100 in group 100,
        // 140 does not.
        QTest::newRow("double entry outside family") << "100.140.100" << "100.100.100" << false;
        QTest::newRow("group 110") << "110.110.100" << "110.100.100" << true;
        QTest::newRow("group 400 any") << "400.1.100" << "400.7.100" << true;
        QTest::newRow("same sub-type") << "600.100.1" << "600.100.2" << true;
        QTest::newRow("other group") << "130.100.100" << "100.100.100" << false;
    }
    // Compares in both directions, because the answer must not depend on which document is asked.
    // A null document is of no type and gives false.
    void sameType()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        ZelCartella da(options(CartellaAppDes(a)));
        ZelCartella db(options(CartellaAppDes(b)));
        QCOMPARE(da.IsSameType(&db), same);
        QCOMPARE(db.IsSameType(&da), same);
        QVERIFY(!da.IsSameType(nullptr));
    }

    void descriptorEqualityIgnoresFamily()
    {
        // These two differ only in the second number. IsSameType puts 130.100 and 130.110 in one
        // family, yet the descriptors themselves must stay unequal.
        QVERIFY(CartellaAppDes(130, 100, 1) != CartellaAppDes(130, 110, 1));
        QCOMPARE(CartellaAppDes(QStringLiteral("130.100.100")).GetSelectionValue(), QStringLiteral("130.100.100"));
    }

    // Stored values made by another PBKDF2-HMAC-SHA-256 implementation
    // (Python's hashlib): documents protected by any earlier version of the
    // program keep opening with their password, and with no other.
    void passwordOfOtherWriters_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entry");
        // A stored value has four parts separated by $: the scheme, the number of rounds, then the
        // salt and the derived key in base64. The rows fix this layout as well as the calculation.
        QTest::newRow("1 round") << QStringLiteral("pbkdf2-sha256$1$c2FsdC1vZi0xNi1ieXRlcw==$eY5AR+QvvRhlVu5P1fuCRub0rgUmTSYot8E0O5SYuzE=")
                                 << QStringLiteral("secret");
        QTest::newRow("2 rounds") << QStringLiteral("pbkdf2-sha256$2$c2FsdC1vZi0xNi1ieXRlcw==$9k8bmH2IK5O6LY1nb51D5nRFl5PpbhvcpXx18vTRYT0=")
                                  << QStringLiteral("Secret");
        QTest::newRow("4096 rounds") << QStringLiteral("pbkdf2-sha256$4096$c2FsdA==$VFZfa/jFwIUOLQpE02HxNC79xhZkhLE+NOGMD+TOJcs=")
                                     << QStringLiteral("password");
        // The 60000 rounds must be taken from the stored value, not from a current default, or
        // documents saved with another count would stop opening. The entry is spelled as UTF-8
        // bytes, so the encoding of the source file does not matter.
        QTest::newRow("stored rounds, non-ASCII")
            << QStringLiteral("pbkdf2-sha256$60000$AAEC/w==$FDnHJW61xSBs6uHtKs3Io2WPxaVy8V7+HOdendz1u8w=")
            << QString::fromUtf8("\xc3\xa4\xc3\xb6 pass");
    }
    void passwordOfOtherWriters()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        QVERIFY(PasswordCartella::Verifica(stored, entry));
        // One extra character must be enough to fail, which rules out a check that accepts
        // everything or compares only the beginning.
        QVERIFY(!PasswordCartella::Verifica(stored, entry + QLatin1Char('x')));
    }

    void passwordHash()
    {
        const QString stored = PasswordCartella::Hash(QStringLiteral("Secret"));
        QVERIFY(stored.startsWith(QLatin1String(PasswordCartella::kPrefisso)));
        QVERIFY(!stored.contains(QStringLiteral("SECRET"), Qt::CaseInsensitive));
        // Upper and lower case count as the same, as they did with clear-text passwords, so a
        // password hashed from "Secret" opens with either spelling.
        QVERIFY(PasswordCartella::Verifica(stored, QStringLiteral("secret")));
        QVERIFY(PasswordCartella::Verifica(stored, QStringLiteral("SECRET")));
        // Blanks are part of the password: the entry is not trimmed before it is hashed.
        QVERIFY(!PasswordCartella::Verifica(stored, QStringLiteral("secret ")));
        QVERIFY(!PasswordCartella::Verifica(stored, QString()));
        // Salted: the same password gives another stored value.
        QVERIFY(PasswordCartella::Hash(QStringLiteral("Secret")) != stored);
        // A damaged hash opens nothing.
        QVERIFY(!PasswordCartella::Verifica(stored.left(stored.size() - 4), QStringLiteral("secret")));
        // An absurd round count must give false. The check ends quickly only if the count is
        // refused before any hashing starts.
        QVERIFY(!PasswordCartella::Verifica(QStringLiteral("pbkdf2-sha256$999999999$AA==$AA=="), QStringLiteral("x")));
        // Legacy clear text: the entry is upper-cased and compared.
        QVERIFY(PasswordCartella::Verifica(QStringLiteral("SECRET"), QStringLiteral("secret")));
    }

    void testaPassword_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("messages");
        const QStringList invalid{QStringLiteral("Invalid password")};
        QTest::newRow("no password, empty entry") << QString() << QString() << true << QStringList();
        // A document without a password still refuses an entry that is not empty; only the empty
        // entry opens it.
        QTest::newRow("no password, an entry") << QString() << "x" << false << invalid;
        QTest::newRow("legacy, lower-case entry") << "SECRET" << "secret" << true << QStringList();
        QTest::newRow("legacy, wrong") << "SECRET" << "other" << false << invalid;
        QTest::newRow("hash, right") << PasswordCartella::Hash("secret") << "Secret" << true << QStringList();
        QTest::newRow("hash, wrong") << PasswordCartella::Hash("secret") << "secrets" << false << invalid;
        // Nobody can be asked in a test run: the open fails with its message.
        QTest::newRow("hash, empty entry") << PasswordCartella::Hash("secret") << QString() << false << invalid;
    }
    void testaPassword()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        QFETCH(bool, opens);
        QFETCH(QStringList, messages);
        ScriptedPassword prompt;
        // The prompt holds the right password on purpose: if it were asked, the row with an empty
        // entry would open the document and the test would fail.
        prompt.answers << QStringLiteral("secret");
        ZelCartella::SetInputPassword(&prompt);
        ZelCartella doc(options());
        // Written straight into the base data, so the stored form is tested as it stands, without
        // the hashing that SetDatiBase does.
        doc.DatiBase().password = stored;
        QCOMPARE(doc.TestaPassword(entry), opens);
        QCOMPARE(messageTexts(), messages);
        QCOMPARE(prompt.asked, 0);
    }

    void passwordPromptOutsideBatch()
    {
        // With test mode on, the document would fail without asking, as the last row of
        // testaPassword shows.
        ToolMgr::msgMgr->SetTestMode(false);
        ScriptedPassword prompt;
        ZelCartella::SetInputPassword(&prompt);
        ZelCartella doc(options());
        doc.DatiBase().password = PasswordCartella::Hash(QStringLiteral("secret"));

        // The empty entry starts the questions and adds no message itself. "a" is wrong and gives
        // the single message, then "secret" opens the document at the second question.
        prompt.answers = QStringList{QStringLiteral("a"), QStringLiteral("secret")};
        QVERIFY(doc.TestaPassword(QString()));
        QCOMPARE(prompt.asked, 2);
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("Invalid password")});

        ToolMgr::msgMgr->ClearList(true);
        prompt.asked = 0;
        // Three questions are the limit. The fourth answer would be right but must never be
        // reached, so asked stays at 3 and the call fails.
        prompt.answers = QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("secret")};
        QVERIFY(!doc.TestaPassword(QString()));
        QCOMPARE(prompt.asked, 3);
        QCOMPARE(messageTexts().last(),
                 QStringLiteral("Maximum number of attempts to introduce password has been reached"));

        prompt.asked = 0;
        // Cancelling ends the questions after the first one; it is not treated as a wrong answer
        // that allows another try.
        prompt.answers.clear(); // cancelled at once
        QVERIFY(!doc.TestaPassword(QString()));
        QCOMPARE(prompt.asked, 1);

        // A batch command never asks.
        ToolMgr::msgMgr->SetCmdMode(true);
        prompt.asked = 0;
        prompt.answers = QStringList{QStringLiteral("secret")};
        QVERIFY(!doc.TestaPassword(QString()));
        QCOMPARE(prompt.asked, 0);
    }

    void legacyPasswordIsHashedAtNextSave()
    {
        auto doc = newDocument();
        doc->DatiBase().password = QStringLiteral("SECRET");
        // Copies the base data into the system key table, so the next check can show that the
        // password is still clear text there before saving.
        doc->SysKey_SetSysKeyConValoriVariabili();
        QCOMPARE(storedSysKeyPassword(*doc), QStringLiteral("SECRET"));
        const QString path = m_dir.filePath("password.qv3");
        QVERIFY(StorageType::ScriviCartella(*doc, path));
        // Saving also replaces the password in the open document, not just in the file.
        QVERIFY(PasswordCartella::IsHash(doc->GetDatiBase().password));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Payloads are stored complemented 16-bit units: look for that form.
        QByteArray clear;
        for (QChar c : QStringLiteral("SECRET")) {
            // The complement is computed as int, so it is cut back to 16 bits, then written low
            // byte first. "S" is 0x0053, its complement 0xFFAC, and the bytes searched for are AC
            // FF.
            const quint16 u = quint16(~c.unicode());
            clear.append(char(u & 0xFF)).append(char(u >> 8));
        }
        QVERIFY(!bytes.contains(clear));

        QVERIFY(!StorageType::LeggiCartella(path, QStringLiteral("wrong")));
        // The caller owns the document that is read, and a wrong password gives null. The password
        // was "SECRET" in clear text; the hash made at saving must still accept "secret".
        std::unique_ptr<ZelCartella> read(StorageType::LeggiCartella(path, QStringLiteral("secret")));
        QVERIFY(read);
        QVERIFY(PasswordCartella::IsHash(read->GetDatiBase().password));
        QVERIFY(PasswordCartella::IsHash(storedSysKeyPassword(*read)));
    }

    void setDatiBaseRecordsAndHashes()
    {
        auto doc = newDocument();
        // Building the document may leave it marked as modified, so the mark is cleared for the
        // later check to mean something.
        doc->SetModified(false);
        QSignalSpy modified(doc.get(), &ZelCartella::CartellaModified);
        DatiBaseCartella d = doc->GetDatiBase();
        d.intestazione1 = QStringLiteral("New heading");
        d.password = QStringLiteral("pw");
        ContenitoreUndo step(doc.get(), AppText(AppText::UNDO_MODIFICADATIBASE));
        // SetDatiBase does four things checked below: it records the undo step, hashes the
        // password, updates the system key table and reports the change.
        doc->SetDatiBase(d, &step);
        QCOMPARE(step.count(), 1);
        QCOMPARE(step.at(0)->tipo, qint32(UNDO_OTHER));
        QVERIFY(step.at(0)->sysKeySalvate);
        // The copy holds the base data as they were before the change.
        QString before;
        QVERIFY(step.at(0)->sysKeySalvate->SysKey_GetValue(before, QStringLiteral("CARTELLA"),
                                                           QStringLiteral("DATIBASECARTELLA"),
                                                           QStringLiteral("Intestazione1")));
        QVERIFY(before.isEmpty());
        // The undo copy is limited to what the change touches; keys of another chapter are not
        // carried along.
        QVERIFY(!step.at(0)->sysKeySalvate->SysKey_IsKeySet(QStringLiteral("PREFERITI"), QString(), QString()));
        QVERIFY(doc->IsModified());
        // Two fields change, but the document reports a single modification.
        QCOMPARE(modified.count(), 1);
        QVERIFY(PasswordCartella::IsHash(doc->GetDatiBase().password));
        QVERIFY(doc->TestaPassword(QStringLiteral("PW")));
        QString heading;
        doc->SysKey_GetValue(heading, QStringLiteral("CARTELLA"), QStringLiteral("DATIBASECARTELLA"),
                             QStringLiteral("Intestazione1"));
        QCOMPARE(heading, QStringLiteral("New heading"));
    }

    void copiaDatiBase()
    {
        ZelCartella source(options());
        source.DatiBase().intestazione1 = QStringLiteral("Source");
        source.DatiBase().nazione = 41;
        source.DatiBase().hashMethod = 2;
        // Differs from the target's 2 and 3 in both numbers, so the checks below show that the
        // target keeps its own rounding. The password is likewise not copied.
        source.DatiBase().arrotonda = CArrotonda(4, 1);
        source.DatiBase().password = QStringLiteral("X");
        source.DatiBase().varLibereChiave.CampoDatiSet(1, QStringLiteral("shared"));
        source.DatiBase().varLibereValore.CampoDatiSet(1, QStringLiteral("source value"));
        source.DatiBase().varLibereChiave.CampoDatiSet(3, QStringLiteral("only source"));
        source.DatiBase().varLibereValore.CampoDatiSet(3, QStringLiteral("three"));

        ZelCartella target(options());
        // The same key text sits at position 1 in the source and at 2 here. Keys are matched by
        // text, so the target keeps its position and its value, and only the key at 3 is added,
        // which makes two in use.
        target.DatiBase().varLibereChiave.CampoDatiSet(2, QStringLiteral("shared"));
        target.DatiBase().varLibereValore.CampoDatiSet(2, QStringLiteral("target value"));
        target.CopiaDatiBase(&source, 0);
        const DatiBaseCartella &t = target.GetDatiBase();
        QCOMPARE(t.intestazione1, QStringLiteral("Source"));
        QCOMPARE(t.nazione, 41);
        QCOMPARE(t.hashMethod, 2);
        QCOMPARE(t.arrotonda.GetDecimals(), 2);
        QCOMPARE(t.arrotonda.GetRoundingType(), 3);
        QVERIFY(t.password.isEmpty());
        QCOMPARE(t.varLibereChiave.CountNcdUsed(), 2);
        QCOMPARE(t.varLibereValore.CampoDatiGet(2), QStringLiteral("target value"));
        QCOMPARE(t.varLibereChiave.CampoDatiGet(3), QStringLiteral("only source"));
        QCOMPARE(t.varLibereValore.CampoDatiGet(3), QStringLiteral("three"));
    }

    void valuesUpdatedAfterReading()
    {
        auto doc = newDocument();
        auto *table = new ZDTabDati(doc.get(), 100);
        TipoVisteList views;
        ColonnaList view;
        view.nrVista = 1;
        view.ColonnaInsertAt(TipoColonna(QStringLiteral("One"), 1, TipoDefCampo(TVC_Testo), 100), 0);
        view.ColonnaInsertAt(TipoColonna(QStringLiteral("Two"), 2, TipoDefCampo(TVC_Testo), 100), 1);
        view.ColonnaInsertAt(TipoColonna(QStringLiteral("Three"), 3, TipoDefCampo(TVC_Testo), 100), 2);
        views.ColonnaListSet(view);
        table->SetVisteList(views);
        doc->AddZelDataUnit(table);
        // Gives the value column a length limit of 256, as a document read from a file could have;
        // the update must bring it back to 0.
        doc->GetSysKeyTable()->VisteList().SetColonnaParametro(RigaList::NCD_SYSKEY_VALUE,
                                                               TipoColonna::ColLunghezzaMax, QStringLiteral("256"));
        QVERIFY(doc->VerifyLettoTuttoDaFile());
        // Adds column 4 to the table's view and to its column definitions, and resets the limit
        // set above.
        doc->VerifyLettoTutto_AggiornaValori();

        const ColonnaList after = table->GetVisteList().ColonnaListGet(1);
        int position = -1;
        QVERIFY(after.NcdGetNCol(4, position));
        // In the numbering used for the inserts above, the new column comes right after "Two",
        // where "Three" was before.
        QCOMPARE(position, 2);
        TipoColonna section;
        QVERIFY(after.NcdGetColonna(4, section));
        QCOMPARE(section.largUnit, qint64(130));
        QVERIFY(table->GetVisteList().GetDefinizioneColonne().NcdColExist(4));
        TipoDefCampo value;
        QVERIFY(doc->GetSysKeyTable()->NcdGetDefCampo(RigaList::NCD_SYSKEY_VALUE, value));
        QCOMPARE(value.maxLunghezza, 0);
    }

    void followingTablesGetChangedColumns()
    {
        auto doc = newDocument();
        auto *follower = new ZDTabDati(doc.get(), 1000);
        // Links this table to the type 100 that is notified below. The second table has no such
        // link and must stay unchanged.
        follower->SetColonneSeguono(100);
        doc->AddZelDataUnit(follower);
        auto *other = new ZDTabDati(doc.get(), 101);
        doc->AddZelDataUnit(other);
        // Set up after the table has been added, so only resets from then on are counted.
        QSignalSpy reset(follower, &ZDTabDati::ResetTable);
        ColonnaList changed;
        changed.ColonnaInsertAt(TipoColonna(QStringLiteral("Added"), 4200, TipoDefCampo(TVC_Testo), 100), 0);
        doc->VisteNotifyDatiCampoChange(100, changed);
        QVERIFY(follower->GetVisteList().GetDefinizioneColonne().NcdColExist(4200));
        QVERIFY(!other->GetVisteList().GetDefinizioneColonne().NcdColExist(4200));
        // At least one reset is required; the exact number is left open.
        QVERIFY(reset.count() >= 1);
    }

    void closingForgetsMessagesAndTemporaryCopy()
    {
        const QString temp = m_dir.filePath("auto_backup.qv3");
        {
            // The inner block closes the file before the document goes, since some systems do not
            // delete a file that is still open.
            QFile f(temp);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        auto doc = newDocument();
        doc->SetNomeFileTemp(temp);
        ToolMgr::msgMgr->Aggiungi(QStringLiteral("about the document"), doc.get());
        // The cast gives the null a type, so the call takes the version for documents. This
        // message belongs to no document and must survive.
        ToolMgr::msgMgr->Aggiungi(QStringLiteral("about nothing"), static_cast<ZelCartella *>(nullptr));
        // Destroying the document is what removes its messages and the temporary file, so both
        // checks have to come after it.
        doc.reset();
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("about nothing")});
        QVERIFY(!QFile::exists(temp));
    }

    void creationOptionsFromDocument()
    {
        ZelCartella doc(options(CartellaAppDes(130, 110, 100)));
        // Chosen to differ from the 2 and 3 of options(), so the result must come from the
        // document's present base data and not from the values it was created with.
        doc.DatiBase().arrotonda = CArrotonda(3, 1);
        doc.DatiBase().nazione = 39;
        OpzioniCreaCartella o;
        doc.GetOpzioniCreazione(o);
        QCOMPARE(o.appDes.GetSelectionValue(), QStringLiteral("130.110.100"));
        QCOMPARE(o.decimaliImporto, 3);
        // One number of decimals is set in the document, and it fills both fields.
        QCOMPARE(o.decimaliImportoValuta, 3);
        QCOMPARE(o.tipoArrotondamento, 1);
        QCOMPARE(o.nazione, 39);
        QCOMPARE(o.locale.name(), QStringLiteral("en_US"));
    }

private:
    // Lives as long as the test object and is removed with its files when that is destroyed. Tests
    // share it, so each needs its own file names.
    QTemporaryDir m_dir;
};

} // namespace zt_cartelladocumento

using zt_cartelladocumento::TestCartellaDocumento;

// The macro is given the bare class name, which the using declaration above makes visible here.
// The moc file has to be included because a class with Q_OBJECT is defined in this source file.
ZEL_TEST_GUILESS(TestCartellaDocumento)
#include "tst_cartelladocumento.moc"

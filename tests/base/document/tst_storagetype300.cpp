// Documents of format version 300: the 8-byte record headers and 8-bit
// payloads (with the complement switch), the older values (style codes,
// column numbers, row lists by position), the conversion into a new
// document with the conversion message, and damaged streams refused.
#include "common/zeltest.h"
#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/stileriga.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/inuovacartella.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/tipofileparsec.h"

#include "common/messagetexts.h"
#include "common/readableaction.h"
#include "common/scrittore300.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_storagetype300 {

namespace {

using Righe = QVector<std::pair<QByteArray, QByteArray>>;

// A document of the readable test type: one data table 200 (examples, then
// rows), one table 210 with a single row list, and a placement.
bool scriviDocumento(const QString &path, qint64 version = 300, bool complement = false)
{
    // The version goes into the writer's constructor, while the records that follow are the same
    // whatever it is. That lets opensConvertedWithMessage run a single set of checks on versions
    // 300 and 0.
    Scrittore300 w(path, 100, 100, version);
    w.inizioDocumento(200);
    w.apri(StorageType::ID_DATIBASE);
    // Values looked up again after conversion: 10 and 11 become the two headings, 20 the number of
    // decimals (3), and 40 the PosLeft of the main window (11). A change here must be matched in
    // opensConvertedWithMessage.
    w.record(1, {{10, "Header one"}, {11, "Header two"}, {20, "3"}, {40, "11"}, {44, "1"}});
    w.record(10, {{10, "20240101"}});
    w.chiudi();
    // The application part of that release, with a child: skipped.
    w.apri(StorageType::ID_ZELACTION);
    w.record(1, {{1, "x"}});
    w.apri(StorageType::ID_TABDATI);
    w.chiudi();
    w.chiudi();
    // Switched on only here, after plain records, and off again before table 210, so the reader
    // has to follow the change in the middle of the stream and not decide once per file.
    if (complement)
        w.complemento(true);
    w.inizioTabella(200, "Data");
    // Column 130 and view number 5 are chosen because conversion changes both: the column ends up
    // as 4098 and the view as 15.
    w.vista({{"Date", 10}, {"Text", 11}, {"High", 130}}, 5);
    // Each row is a pair: first the payload of the row's own record, then the payload of its
    // cells. The first list written becomes the examples, so "example" is expected in
    // GetRigaListEsempi and not among the rows.
    w.righe({{Scrittore300::payload({{5, "1"}}), Scrittore300::payload({{11, "example"}})}});
    // In the row records field 5 is the old style code (7 and 11 here) and field 3 is a value that
    // must not come through as protection. Cells are keyed by the column numbers of the view
    // above.
    w.righe({{Scrittore300::payload({{3, "2"}, {5, "7"}, {6, "999"}}),
              Scrittore300::payload({{10, "20240102"}, {130, "high"}})},
             {Scrittore300::payload({{5, "11"}}), Scrittore300::payload({{11, "second"}})}});
    // A third list is walked and dropped.
    w.righe({{QByteArray(), Scrittore300::payload({{11, "dropped"}})}});
    w.chiudi();
    if (complement)
        w.complemento(false);
    // Table 210 gets one list only, the case singleRowListIsExamples relies on.
    w.inizioTabella(210, "Single");
    w.vista({{"Text", 11}});
    w.righe({{QByteArray(), Scrittore300::payload({{11, "only list"}})}});
    w.chiudi();
    return w.fine();
}

QByteArray leggiBytes(const QString &path)
{
    // A file that can't be opened gives an empty array, the same as an empty file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool scriviBytes(const QString &path, const QByteArray &bytes)
{
    // A short write counts as failure. Truncate matters because damaged.ac is rewritten for each
    // data row with different lengths, and a longer earlier content must not leave its tail
    // behind.
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The windows' language question: answers as told and notes the call.
class Lingua : public INuovaCartella
{
public:
    bool ScegliNuovaCartella(const ListaContCampo &, CartellaAppDes &, QString &, QLocale &) override
    {
        return false;
    }
    // Copies what it needs out of the options during the call, so the test can look at the values
    // after loading has ended.
    bool ImpostazioniNuovaCartella(OpzioniCreaCartella &options, bool soloLingua) override
    {
        ++asked;
        onlyLanguage = soloLingua;
        rounding = options.tipoArrotondamento;
        type = options.appDes.sottoTipo;
        return answer;
    }
    bool answer = true;
    int asked = 0;
    bool onlyLanguage = false;
    // Starts at -1, so a call that never came can't be mistaken for the expected rounding of 1.
    int rounding = -1;
    qint64 type = 0;
};

} // namespace

// The document at m_path is written once in initTestCase and shared. Tests only read it; those
// that save, damage or vary a document use another file name in the same directory, so their order
// doesn't matter.
class TestStorageType300 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The expected messages are compared as English text, so the locale must not depend on the
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Sends the standard paths to test locations, away from the user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        ToolMgr::msgMgr = new MsgMgr;
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::cartMgr = new ZelCartMgr;
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, &creaReadable);
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath("old.ac");
        QVERIFY(scriviDocumento(m_path));
    }
    void cleanupTestCase()
    {
        // Undoes the registration and resets both global pointers, so that nothing later in the
        // process finds this test's creator or a deleted manager.
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, nullptr);
        delete ToolMgr::cartMgr;
        ToolMgr::cartMgr = nullptr;
        delete ToolMgr::msgMgr;
        ToolMgr::msgMgr = nullptr;
    }
    // Qt Test calls this before every test function and every data row, so a message found by a
    // check comes from that row and not from an earlier load.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    void payloadFields_data()
    {
        QTest::addColumn<bool>("complement");
        QTest::newRow("plain") << false;
        QTest::newRow("after a 900 record") << true;
    }
    void payloadFields()
    {
        QFETCH(bool, complement);
        const QString path = m_dir.filePath("payload.ac");
        {
            // The inner block destroys the writer before the file is read back below.
            Scrittore300 w(path, 100, 100);
            if (complement)
                w.complemento(true);
            // Field codes are not the field numbers: 0x0B (11) reads back as field 10, and 0x81
            // (129) as field 512. The literal is split after \x0B because a hex escape takes every
            // hex digit that follows and would swallow "abc"; the 8 is the exact byte count.
            w.recordBytes(1, QByteArray("\x01\x0B" "abc" "\x01\x81" "x", 8));
            if (complement)
                w.complemento(false);
            // Written after the switch is off, so reading "y" as field 1 (code 2) shows that the
            // reader has gone back to plain bytes.
            w.recordBytes(2, QByteArray("\x01\x02" "y", 3));
            QVERIFY(w.chiudiFile());
        }
        if (complement) {
            // Stored complemented: the plain bytes are not in the file.
            QVERIFY(!leggiBytes(path).contains("abc"));
        }
        TipoFileParsec file(path);
        QVERIFY(file.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        StruFileHeader header;
        // The header has to be consumed first: it gives the version, and the records start right
        // behind it. SetVersione then comes before the first ReadNextStru so that the records are
        // read in the old layout.
        QVERIFY(StorageType::ReadStuctFileHeader(file, header));
        QCOMPARE(header.versione, qint64(300));
        file.SetVersione(300);
        QVERIFY(file.ReadNextStru());
        QCOMPARE(int(file.CurrentId()), 1);
        QCOMPARE(file.CurrentRecord().CampoDatiGet(10), QStringLiteral("abc"));
        QCOMPARE(file.CurrentRecord().CampoDatiGet(512), QStringLiteral("x"));
        // 901 switched the complement off again.
        QVERIFY(file.ReadNextStru());
        QCOMPARE(int(file.CurrentId()), 2);
        QCOMPARE(file.CurrentRecord().CampoDatiGet(1), QStringLiteral("y"));
    }

    void opensConvertedWithMessage_data()
    {
        QTest::addColumn<qint64>("version");
        QTest::addColumn<bool>("complement");
        QTest::newRow("300") << qint64(300) << false;
        QTest::newRow("300 complemented") << qint64(300) << true;
        QTest::newRow("0") << qint64(0) << false;
    }
    void opensConvertedWithMessage()
    {
        QFETCH(qint64, version);
        QFETCH(bool, complement);
        // One file per data row, for example v300-1.ac for the complemented one.
        const QString path = m_dir.filePath(QStringLiteral("v%1-%2.ac").arg(version).arg(complement));
        QVERIFY(scriviDocumento(path, version, complement));
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QString()));
        // On failure the collected messages are printed, which tells why the load was refused.
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        QVERIFY(doc->IsConvertita());
        // A converted document counts as modified at once, although nobody has edited it.
        QVERIFY(doc->IsModified());
        QVERIFY(messageTexts().contains(QStringLiteral("File conversion from version: 3.00")));
        QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Header one"));
        QCOMPARE(doc->GetDatiBase().intestazione2, QStringLiteral("Header two"));
        QCOMPARE(doc->GetDatiBase().arrotonda.GetDecimals(), 3);
        // The document keeps the name of the old file, so a plain save goes over it;
        // savingKeepsTheOldFileAsBackup covers that case.
        QCOMPARE(doc->GetNomeFile(), TipoFile::GetNomeFileCompleto(path));
        ZDTabDati *data = doc->GetTabDati(200);
        QVERIFY(data);
        // Two rows, not three: the third list, with "dropped", must not be added to the second.
        QCOMPARE(data->GetRigaList()->count(), qint64(2));
        // Column 11 of the old file is found as 1011 after conversion.
        QCOMPARE(data->GetRigaList()->at(1).CampoDatiGet(1011), QStringLiteral("second"));
        QCOMPARE(data->GetRigaListEsempi()->count(), qint64(1));
        QCOMPARE(data->GetRigaListEsempi()->at(0).CampoDatiGet(1011), QStringLiteral("example"));
        // The placement went to the new system keys.
        QString left;
        QVERIFY(doc->SysKey_GetValue(left, QStringLiteral("MAINWINDOW"), QStringLiteral("PLACEMENT"),
                                     QStringLiteral("PosLeft")));
        QCOMPARE(left, QStringLiteral("11"));
    }

    // A table of that release whose group holds rows while its flag of
    // kept rows is off keeps them through the save of the converted
    // document.
    void rowsOfATableWithItsFlagOffAreSaved()
    {
        const QString path = m_dir.filePath("flag-off-300.ac");
        Scrittore300 w(path, 100, 100);
        w.inizioDocumento(200);
        // The group is built record by record here, since this test needs its own value for the
        // flag.
        w.apri(StorageType::ID_TABDATI);
        w.apri(StorageType::ID_DATAUNIT);
        w.record(1, {{1, "200"}, {2, "Data"}, {11, "1"}});
        w.chiudi();
        // Field 1 of this record is the flag of kept rows, set to off. It belongs to the table
        // group, so it is written after the inner unit has been closed.
        w.record(1, {{1, "0"}});
        w.vista({{"Text", 11}});
        w.righe({{QByteArray(), Scrittore300::payload({{11, "example"}})}});
        w.righe({{QByteArray(), Scrittore300::payload({{11, "first"}})},
                 {QByteArray(), Scrittore300::payload({{11, "second"}})}});
        w.chiudi();
        QVERIFY(w.fine());
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QString()));
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        // Checked before the save as well, so a failure shows whether the rows were lost in the
        // conversion or in the saving.
        QCOMPARE(doc->GetTabDati(200)->GetRigaList()->count(), qint64(2));
        const QString saved = m_dir.filePath("flag-off-300-saved.ac");
        QVERIFY(doc->SalvaInFile(saved, false, false));
        // Reads the file just saved, in the current format. The flag must have been settled by
        // then, or the rows would be missing from this second load.
        std::unique_ptr<ZelCartella> back(StorageType::LeggiCartella(saved, QString()));
        QVERIFY(back);
        QVERIFY(back->GetTabDati(200));
        QCOMPARE(back->GetTabDati(200)->GetRigaList()->count(), qint64(2));
        QCOMPARE(back->GetTabDati(200)->GetRigaListEsempi()->count(), qint64(1));
    }

    // A column stored with number 130 (its values coded 131 in the 8-bit
    // payload, read as field 514): the reader raises it to 514, and the
    // renumbering of user fields then moves it to 4098 with its values.
    void highColumnNumberRenumbered()
    {
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(m_path, QString()));
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        ZDTabDati *data = doc->GetTabDati(200);
        QVERIFY(data);
        const ColonnaList &defs = data->GetVisteList().GetDefinizioneColonne();
        // The path of the number is 130, then 514, then 4098. Only the last may remain: a leftover
        // 130 or 514 would mean that one of the two steps was skipped.
        QVERIFY(defs.NcdFindColonna(4098));
        QVERIFY(!defs.NcdFindColonna(130));
        QVERIFY(!defs.NcdFindColonna(514));
        // The cell value has to move together with its column definition, otherwise the column
        // would show empty.
        QCOMPARE(data->GetRigaList()->at(0).CampoDatiGet(4098), QStringLiteral("high"));
        // View 5 is raised by 10.
        QCOMPARE(data->GetVisteList().ColonnaListGet(15).nrVista, 15);
    }

    void rowRecord()
    {
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(m_path, QString()));
        QVERIFY(doc);
        const RigaList &rows = *doc->GetTabDati(200)->GetRigaList();
        QCOMPARE(rows.at(0).protezione, 0); // 2 meant something else then
        // Old code 7: 7 / 3 = 2 selects size 140, and 7 % 3 = 1 means bold.
        QCOMPARE(rows.at(0).stile, StileRiga::StileNrCreate(140, true, false));
        // Old code 11: 11 / 3 = 3 selects size 80, and 11 % 3 = 2 means italic.
        QCOMPARE(rows.at(1).stile, StileRiga::StileNrCreate(80, false, true));
        QCOMPARE(doc->GetTabDati(200)->GetRigaListEsempi()->at(0).stile, StileRiga::StileNrCreate(0, true, false));
    }

    void styleCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // Codes 0 to 11 are four sizes by three variants (plain, bold, italic), with the variant
        // changing fastest. Code 5 is therefore size 120 in italic.
        const int sizes[] = {0, 120, 140, 80};
        for (int i = 0; i < 12; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i << sizes[i / 3] << (i % 3 == 1) << (i % 3 == 2);
        // One past the last code and one below the first: both give the plain style of size 0 and
        // must not index beyond the sizes.
        QTest::newRow("12") << 12 << 0 << false << false;
        QTest::newRow("-1") << -1 << 0 << false << false;
    }
    void styleCodes()
    {
        QFETCH(int, code);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QCOMPARE(StorageType::StileVersione300(code), StileRiga::StileNrCreate(size, bold, italic));
    }

    void singleRowListIsExamples()
    {
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(m_path, QString()));
        QVERIFY(doc);
        ZDTabDati *single = doc->GetTabDati(210);
        QVERIFY(single);
        // With a single list there are no rows at all: the list counts as examples, the same
        // position rule that makes "example" the example of table 200.
        QCOMPARE(single->GetRigaList()->count(), qint64(0));
        QCOMPARE(single->GetRigaListEsempi()->count(), qint64(1));
        QCOMPARE(single->GetRigaListEsempi()->at(0).CampoDatiGet(1011), QStringLiteral("only list"));
    }

    void savingKeepsTheOldFileAsBackup()
    {
        // Uses its own copy, because the save replaces the file and m_path must stay in the old
        // format for the other tests.
        const QString path = m_dir.filePath("tosave.ac");
        QVERIFY(scriviDocumento(path));
        // Taken before loading and saving, so the .bak is compared byte for byte with what was
        // there at the start.
        const QByteArray old = leggiBytes(path);
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QString()));
        QVERIFY(doc);
        QVERIFY(doc->SalvaInFile(path, false, false));
        QCOMPARE(leggiBytes(path + QStringLiteral(".bak")), old);
        std::unique_ptr<ZelCartella> again(StorageType::LeggiCartella(path, QString()));
        QVERIFY(again);
        // The saved file is in the current format, so a second load converts nothing. Column 4098
        // must also stay where it is and not be renumbered again.
        QVERIFY(!again->IsConvertita());
        QCOMPARE(again->GetTabDati(200)->GetRigaList()->at(0).CampoDatiGet(4098), QStringLiteral("high"));
    }

    // Only the windows ask the language (never a test run or a command);
    // a cancelled question reads nothing.
    void languageAsked_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("cmdMode");
        QTest::addColumn<int>("asked");
        QTest::newRow("accepted") << true << false << 1;
        QTest::newRow("cancelled") << false << false << 1;
        QTest::newRow("command mode") << false << true << 0;
    }
    void languageAsked()
    {
        QFETCH(bool, answer);
        QFETCH(bool, cmdMode);
        QFETCH(int, asked);
        Lingua lingua;
        lingua.answer = answer;
        ZelCartMgr::SetDialoghiNuovaCartella(&lingua);
        // Test mode would suppress the question, so it is off just for this load.
        ToolMgr::msgMgr->SetTestMode(false);
        ToolMgr::msgMgr->SetCmdMode(cmdMode);
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(m_path, QString(), false));
        // The global state is put back before the first check: a failing QCOMPARE returns from the
        // function at once, and the manager would be left pointing to the local lingua.
        ToolMgr::msgMgr->SetCmdMode(false);
        ToolMgr::msgMgr->SetTestMode(true);
        ZelCartMgr::SetDialoghiNuovaCartella(nullptr);
        QCOMPARE(lingua.asked, asked);
        // Only a cancelled question gives no document. In command mode the answer is never
        // requested, so the load succeeds even with answer set to false.
        QCOMPARE(bool(doc), answer || cmdMode);
        // In command mode the recorder still holds its starting values, so there is nothing to
        // compare.
        if (asked) {
            // Asked on the old document's type, with the rounding of that
            // release.
            QVERIFY(lingua.onlyLanguage);
            QCOMPARE(lingua.rounding, 1);
            QCOMPARE(lingua.type, qint64(100));
        }
    }

    // The password of the old file protects the converted document.
    void passwordKept_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << QStringLiteral("SECRET") << true;
        QTest::newRow("wrong") << QStringLiteral("other") << false;
        QTest::newRow("none") << QString() << false;
    }
    void passwordKept()
    {
        QFETCH(QString, entry);
        QFETCH(bool, opens);
        const QString path = m_dir.filePath("protected.ac");
        {
            Scrittore300 w(path, 100, 100);
            w.inizioDocumento(200);
            w.apri(StorageType::ID_DATIBASE);
            // Field 21 of the base data holds the password in the old format.
            w.record(1, {{10, "Locked"}, {21, "SECRET"}});
            w.chiudi();
            QVERIFY(w.fine());
        }
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, entry));
        // A wrong entry and a missing one are treated alike: no document is returned.
        QCOMPARE(bool(doc), opens);
    }

    void damagedStreamIsRefused_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("hugeLength");
        // Data functions run after initTestCase, so the intact file already exists and its real
        // size can be used.
        const int size = int(leggiBytes(m_path).size());
        // The cuts fall early in the file, in the middle and around the last eight bytes, the
        // length of one record header. Even a loss of a single byte at the end must be refused,
        // not read as a shorter document.
        for (int cut : {101, 108, 120, size / 2, size - 9, size - 8, size - 1})
            QTest::newRow(qPrintable(QStringLiteral("cut at %1").arg(cut))) << cut << false;
        QTest::newRow("huge payload length") << 0 << true;
    }
    void damagedStreamIsRefused()
    {
        QFETCH(int, cut);
        QFETCH(bool, hugeLength);
        QByteArray bytes = leggiBytes(m_path);
        // Keeps the fixed cuts meaningful: on a file shorter than 120 bytes, truncate would change
        // nothing and the load would rightly succeed.
        QVERIFY(bytes.size() > 200);
        // Offsets 4 and 5 are counted from the start of the first record header, where its payload
        // length is stored. The rest of the file stays intact, so only the length can cause the
        // refusal.
        if (hugeLength) {
            // The first record after the header: a length far past the end.
            bytes[StruFileHeader::kSize + 4] = char(0xFF);
            bytes[StruFileHeader::kSize + 5] = char(0x7F);
        } else {
            bytes.truncate(cut);
        }
        const QString path = m_dir.filePath("damaged.ac");
        QVERIFY(scriviBytes(path, bytes));
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QString()));
        // Refusal has two parts: no partly filled document is returned, and the user gets a
        // message.
        QVERIFY(!doc);
        QVERIFY(messageTexts().join('\n').contains(QStringLiteral("Invalid file format")));
    }

private:
    // Removes the directory with all the test files when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace zt_storagetype300

using zt_storagetype300::TestStorageType300;

// The test class is declared in a .cpp file, so the moc output has to be included below for its
// Q_OBJECT code to be built.
ZEL_TEST_GUILESS(TestStorageType300)
#include "tst_storagetype300.moc"

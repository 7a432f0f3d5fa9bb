// Documents of format version 400: their record stream read into a
// document, the values stored in the older form turned into current ones,
// the common migrations (field numbers, settings kept as system keys), the
// conversion message, and damaged streams refused without a document.
#include "common/zeltest.h"
#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/tipofileparsec.h"

#include "common/messagetexts.h"
#include "common/readableaction.h"
#include "common/scrittore400.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_storagetype400 {

namespace {

using Riga = Scrittore400::Riga;
using Vista = Scrittore400::Vista;

// A document of a plain type (the readable test type) with one data table
// 200 whose views and rows show the older forms, and a system-key table.
bool scriviDocumento(const QString &path, qint64 counter = 500)
{
    Scrittore400 w(path, 100, 100);
    w.inizioDocumento(200);
    w.datiBase({{10, "Header one"}, {20, "2"}, {21, "SECRET"}, {25, "3"}},
               {{12, Scrittore400::campi({{1, "twelve"}})}, {25, Scrittore400::campi({{1, "skipped"}})}});
    // The application-type part of that release, with children: skipped.
    w.apri(StorageType::ID_ZELACTION);
    w.record(1, {{1, "x"}});
    w.apri(StorageType::ID_TABDATI);
    w.record(1, {{1, "7"}});
    w.chiudi();
    w.chiudi();
    const QVector<Scrittore400::Colonna> cols = {Scrittore400::colonna("Date", 13), Scrittore400::colonna("Doc", 12),
                                                  Scrittore400::colonna("User", 600),
                                                  Scrittore400::colonna("Amount", 55),
                                                  Scrittore400::colonna("Other", 3000)};
    QVector<Vista> views;
    for (const char *nr : {"0", "1", "5", "30"})
        views.append({Scrittore400::campi({{1, QStringLiteral("View %1").arg(nr)}, {2, nr}}), cols});
    views.append({Scrittore400::campi({{1, "Hidden"}, {2, "2"}, {3, "1"}}), cols});
    views.append({Scrittore400::campi({{1, "Shown"}, {2, "29"}, {3, "0"}}), cols});
    QVector<Riga> rows = {Scrittore400::riga({{13, "20240101"}, {600, "user"}, {55, "1.50"}, {3, "section"}}, 2),
                          Scrittore400::riga({{12, "D2"}}, 1), Scrittore400::riga({{3000, "kept"}})};
    w.tabella(200, "Data", views, rows, counter, {{12, "0"}, {24, "4"}});
    // The system keys of that release.
    const QVector<Scrittore400::Colonna> keyCols = {
        Scrittore400::colonna("Key1", 10), Scrittore400::colonna("Key2", 11), Scrittore400::colonna("Key3", 12),
        Scrittore400::colonna("Key4", 13), Scrittore400::colonna("Value", 20)};
    w.tabella(50, "SysKey", keyCols,
              {Scrittore400::riga({{10, "CARTELLA"}, {11, "DATIBASECARTELLA"}, {12, "Intestazione2"},
                                   {20, "Second header"}}),
               Scrittore400::riga({{10, "MAINWINDOW"}, {11, "PLACEMENT"}, {12, "Left"}, {20, "17"}}),
               Scrittore400::riga({{10, "OLD"}, {11, "GONE"}, {12, "x"}, {20, "1"}})});
    return w.fine();
}

QByteArray leggiBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool scriviBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

class TestStorageType400 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QStandardPaths::setTestModeEnabled(true);
        ToolMgr::msgMgr = new MsgMgr;
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::cartMgr = new ZelCartMgr;
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, &creaReadable);
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath("old.qv3");
        QVERIFY(scriviDocumento(m_path));
    }
    void cleanupTestCase()
    {
        GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, nullptr);
        delete ToolMgr::cartMgr;
        ToolMgr::cartMgr = nullptr;
        delete ToolMgr::msgMgr;
        ToolMgr::msgMgr = nullptr;
    }
    void init() { ToolMgr::msgMgr->ClearList(true); }

    void opensConvertedWithMessage()
    {
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(m_path, QStringLiteral("secret")));
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        QVERIFY(doc->IsConvertita());
        QVERIFY(doc->IsModified());
        QVERIFY(messageTexts().contains(QStringLiteral("File conversion from version: 4.00")));
        QCOMPARE(doc->GetStartTable(), 200);
        QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Header one"));
        QCOMPARE(doc->GetDatiBase().stileDefault, 3);
        // The application-type part was skipped, with its children: the
        // tables after it are all there.
        QVERIFY(doc->GetTabDati(200));
        QVERIFY(doc->GetTabDati(50));
    }

    void viewNumbersAndHiddenFlag_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("read");
        QTest::addColumn<bool>("visible");
        QTest::newRow("0 stays") << 0 << 0 << true;
        QTest::newRow("1 stays") << 1 << 1 << true;
        QTest::newRow("5 raised") << 5 << 15 << true;
        QTest::newRow("30 stays") << 30 << 30 << true;
        QTest::newRow("2 raised, field 3 = 1 hidden") << 2 << 12 << false;
        QTest::newRow("29 raised, field 3 = 0 shown") << 29 << 39 << true;
    }
    void viewNumbersAndHiddenFlag()
    {
        QFETCH(int, stored);
        QFETCH(int, read);
        QFETCH(bool, visible);
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(m_path, QStringLiteral("secret")));
        QVERIFY(doc);
        const TipoVisteList &views = doc->GetTabDati(200)->GetVisteList();
        QCOMPARE(views.count(), 6);
        bool found = false;
        for (const ColonnaList &v : views.viste) {
            if (v.nomeVista != QStringLiteral("View %1").arg(stored) && !(stored == 2 && v.nomeVista == "Hidden")
                && !(stored == 29 && v.nomeVista == "Shown"))
                continue;
            found = true;
            QCOMPARE(v.nrVista, read);
            QCOMPARE(v.visibile, visible);
        }
        QVERIFY(found);
    }

    void rowsProtectionAndNumbers()
    {
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(m_path, QStringLiteral("secret")));
        QVERIFY(doc);
        const ZDTabDati *t = doc->GetTabDati(200);
        const RigaList &rows = *t->GetRigaList();
        QCOMPARE(rows.count(), qint64(3));
        QCOMPARE(rows.at(0).protezione, 0); // stored 2
        QCOMPARE(rows.at(1).protezione, 1);
        QCOMPARE(rows.at(0).nrUnico, qint64(501));
        QCOMPARE(rows.at(1).nrUnico, qint64(502));
        QCOMPARE(rows.at(2).nrUnico, qint64(503));
        QCOMPARE(rows.GetNrUnicoCounter(), qint64(503));
        // Field 12 of the unit is not read: the third flag follows field 10.
        QVERIFY(t->IsSaveData());
        QVERIFY(t->IsVisible());
        QCOMPARE(t->GetOrdine(), 4);
    }

    void fieldNumbersMoved_data()
    {
        QTest::addColumn<int>("oldNcd");
        QTest::addColumn<int>("newNcd");
        QTest::addColumn<QString>("value");
        QTest::newRow("13 to 1013") << 13 << 1013 << "20240101";
        QTest::newRow("600 to 4184") << 600 << 4184 << "user";
        QTest::newRow("55 to 1355") << 55 << 1355 << "1.50";
        QTest::newRow("3000 stays") << 3000 << 3000 << QString();
    }
    void fieldNumbersMoved()
    {
        QFETCH(int, oldNcd);
        QFETCH(int, newNcd);
        QFETCH(QString, value);
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(m_path, QStringLiteral("secret")));
        QVERIFY(doc);
        const ZDTabDati *t = doc->GetTabDati(200);
        const ColonnaList &defs = t->GetVisteList().GetDefinizioneColonne();
        QVERIFY(defs.NcdColExist(newNcd));
        if (oldNcd != newNcd)
            QVERIFY(!defs.NcdColExist(oldNcd));
        if (!value.isEmpty())
            QCOMPARE(t->GetRigaList()->at(0).CampoDatiGet(newNcd), value);
        // Field 3 (now the section) is emptied in every row.
        QVERIFY(t->GetRigaList()->at(0).CampoDatiGet(3).isEmpty());
    }

    void systemKeysMigrated()
    {
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(m_path, QStringLiteral("secret")));
        QVERIFY(doc);
        const ZDTabDati *keys = doc->GetSysKeyTable();
        QVERIFY(keys);
        const ColonnaList &defs = keys->GetVisteList().GetDefinizioneColonne();
        for (int n : {32010, 32011, 32012, 32020})
            QVERIFY2(defs.NcdColExist(n), qPrintable(QString::number(n)));
        QCOMPARE(doc->GetDatiBase().intestazione2, QStringLiteral("Second header"));
        QCOMPARE(doc->GetVersioneCreazione(), QStringLiteral("40000"));
        QString value;
        QVERIFY(doc->SysKey_GetValue(value, "MAINWINDOW", "PLACEMENT", "Left"));
        QCOMPARE(value, QStringLiteral("17"));
        // Keys of that release that mean nothing now are not carried over.
        QVERIFY(!keys->GetRigaList()->SysKey_IsKeySet("OLD", "GONE", "x"));
        QCOMPARE(keys->GetOrdine(), 900);
    }

    void passwordIsTheClearValue()
    {
        // The old clear password (stored upper-cased) opens the document; a wrong one does not.
        std::unique_ptr<ZelCartella> wrong(StorageType::LeggiCartella(m_path, QStringLiteral("other")));
        QVERIFY(!wrong);
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(m_path, QStringLiteral("secret")));
        QVERIFY(doc);
        // Saved, it is kept only as its hash.
        const QString saved = m_dir.filePath("saved.qv3");
        QVERIFY(StorageType::ScriviCartella(*doc, saved));
        QVERIFY(!leggiBytes(saved).contains(QByteArray("S\0E\0C\0R\0E\0T\0", 12)));
        std::unique_ptr<ZelCartella> again(StorageType::LeggiCartella(saved, QStringLiteral("secret")));
        QVERIFY(again);
        QVERIFY(!again->IsConvertita());
    }

    void savingKeepsTheOldFileAsBackup_data()
    {
        QTest::addColumn<bool>("converted");
        QTest::newRow("converted document") << true;
        QTest::newRow("current document") << false;
    }
    void savingKeepsTheOldFileAsBackup()
    {
        // Whatever the backup setting (here: no settings, no backup asked),
        // a converted document keeps its old file as ".bak" when saved over
        // it; a current one does not.
        QFETCH(bool, converted);
        const QString path = m_dir.filePath(converted ? "keep.qv3" : "current.qv3");
        QFile::remove(path + ".bak");
        QVERIFY(scriviDocumento(path));
        if (!converted) {
            std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QStringLiteral("secret")));
            QVERIFY(doc);
            QVERIFY(StorageType::ScriviCartella(*doc, path));
        }
        const QByteArray before = leggiBytes(path);
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QStringLiteral("secret")));
        QVERIFY(doc);
        QCOMPARE(doc->IsConvertita(), converted);
        QVERIFY(doc->SalvaInFile(path, false, false));
        QCOMPARE(QFile::exists(path + ".bak"), converted);
        if (converted) {
            QCOMPARE(leggiBytes(path + ".bak"), before);
            QCOMPARE(int(uchar(leggiBytes(path).at(12))) | (int(uchar(leggiBytes(path).at(13))) << 8), 500);
            QVERIFY(!doc->IsConvertita());
        }
    }

    // The old file is the converted document's own under every name that
    // leads to it: saved over it through a linked folder, or by ".." after
    // a linked folder, or under the name another program renamed or moved
    // it to while the document was open, the old file is kept as ".bak"
    // all the same.
    void savingOverTheOldFileUnderAnotherNameKeepsIt_data()
    {
        QTest::addColumn<QString>("openAs");
        QTest::addColumn<QString>("movedTo");
        QTest::addColumn<QString>("saveAs");
        QTest::newRow("opened through a linked folder") << "alias/old.qv3" << "" << "real/old.qv3";
        QTest::newRow("saved through a linked folder") << "real/old.qv3" << "" << "alias/old.qv3";
        QTest::newRow("up from a linked folder") << "real/old.qv3" << "" << "other/up/../old.qv3";
        QTest::newRow("renamed meanwhile") << "real/old.qv3" << "real/renamed.qv3" << "real/renamed.qv3";
        QTest::newRow("moved meanwhile") << "real/old.qv3" << "other/old.qv3" << "other/old.qv3";
    }
    void savingOverTheOldFileUnderAnotherNameKeepsIt()
    {
        QFETCH(QString, openAs);
        QFETCH(QString, movedTo);
        QFETCH(QString, saveAs);
        static int n = 0;
        const QDir folder(m_dir.filePath(QStringLiteral("names-%1").arg(++n)));
        QVERIFY(folder.mkpath(QStringLiteral("real/sub")));
        QVERIFY(folder.mkpath(QStringLiteral("other")));
        QVERIFY(QFile::link(folder.filePath("real"), folder.filePath("alias")));
        QVERIFY(QFile::link(folder.filePath("real/sub"), folder.filePath("other/up")));
        const QString path = folder.filePath("real/old.qv3");
        QVERIFY(scriviDocumento(path));
        const QByteArray before = leggiBytes(path);
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(folder.filePath(openAs), QStringLiteral("secret")));
        QVERIFY(doc);
        QVERIFY(doc->IsConvertita());
        QString old = path;
        if (!movedTo.isEmpty()) {
            old = folder.filePath(movedTo);
            QVERIFY(QFile::rename(path, old));
        }
        QVERIFY(doc->SalvaInFile(folder.filePath(saveAs), false, false));
        QCOMPARE(leggiBytes(old + ".bak"), before);
        QVERIFY(leggiBytes(old) != before);
    }

    void baseDataSlotsKeptWhole()
    {
        TipoFileParsec file(m_path);
        QVERIFY(file.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        StruFileHeader header;
        QVERIFY(StorageType::ReadStuctFileHeader(file, header));
        QCOMPARE(header.versione, qint64(400));
        OpzioniCreaCartella o;
        o.appDes = header.GetCartellaAppDes();
        ZelCartella doc(o);
        doc.SetZelAction(new ReadableAction(&doc, o));
        StorageType reader(file, &doc);
        file.SetVersione(400);
        QVERIFY(file.ReadNextStru());
        QVERIFY(reader.DatiReadVersion400());
        QCOMPARE(reader.GetSlotVersion400(12).CampoDatiGet(1), QStringLiteral("twelve"));
        for (int id = 10; id <= 19; ++id)
            if (id != 12)
                QVERIFY(reader.GetSlotVersion400(id).IsEmpty());
    }

    void hugeCounterStaysInRange()
    {
        // A counter near the top of the range: the rows are numbered after
        // it without overflowing into negative numbers.
        const QString path = m_dir.filePath("counter.qv3");
        QVERIFY(scriviDocumento(path, std::numeric_limits<qint64>::max() - 1));
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QStringLiteral("secret")));
        QVERIFY(doc);
        const RigaList &rows = *doc->GetTabDati(200)->GetRigaList();
        QCOMPARE(rows.count(), qint64(3));
        QVERIFY(rows.at(0).nrUnico > 0);
        QVERIFY(rows.at(1).nrUnico > rows.at(0).nrUnico);
        QVERIFY(rows.at(2).nrUnico > rows.at(1).nrUnico);
    }

    // The table's rows under a list of no kind are the table's rows; under
    // a list of another kind they have no place, and the file is refused
    // rather than opened (and saved) without them.
    void rowListKinds_data()
    {
        QTest::addColumn<int>("listType");
        QTest::addColumn<bool>("opens");
        QTest::newRow("rows") << 1 << true;
        QTest::newRow("no kind") << 0 << true;
        QTest::newRow("another kind") << 7 << false;
    }
    void rowListKinds()
    {
        QFETCH(int, listType);
        QFETCH(bool, opens);
        const QString path = m_dir.filePath("kinds.qv3");
        Scrittore400 w(path, 100, 100);
        w.inizioDocumento(200);
        w.datiBase({{10, "Header one"}, {20, "2"}});
        w.tabella(200, "Data",
                  QVector<Vista>{{Scrittore400::campi({{1, "Base"}, {2, "1"}}), {Scrittore400::colonna("Other", 3000)}}},
                  {Scrittore400::riga({{3000, "D1"}}), Scrittore400::riga({{3000, "D2"}})}, 40, {}, listType);
        w.tabella(50, "SysKey", {Scrittore400::colonna("Key1", 10), Scrittore400::colonna("Value", 20)}, {});
        QVERIFY(w.fine());
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QString()));
        QCOMPARE(bool(doc), opens);
        if (!opens) {
            QVERIFY(messageTexts().join('\n').contains(QStringLiteral("Invalid file format")));
            return;
        }
        const RigaList &rows = *doc->GetTabDati(200)->GetRigaList();
        QCOMPARE(rows.count(), qint64(2));
        QCOMPARE(rows.at(1).CampoDatiGet(3000), QStringLiteral("D2"));
    }

    // Known records where the current writer puts none are damage only in
    // a current file: a file of that release holding them (a row in a
    // views list, a second views list, an end marker inside a table, a
    // view below a table's record) opens as it always did, with its rows.
    void knownRecordsOutOfPlaceAreReadAsBefore()
    {
        const QString path = m_dir.filePath("out-of-place.qv3");
        Scrittore400 w(path, 100, 100);
        w.inizioDocumento(200);
        w.datiBase({{10, "Header one"}, {20, "2"}});
        w.apri(StorageType::ID_TABDATI);
        w.apri(StorageType::ID_DATAUNIT);
        w.record(1, {{1, "200"}, {2, "Data"}, {10, "1"}, {11, "1"}});
        w.chiudi();
        w.record(1, {{1, "0"}});
        w.apri(StorageType::ID_VISTELIST);
        w.record(1, {{1, "1"}});
        w.apri(StorageType::ID_RIGA);
        w.record(2, {{3000, "in the views"}});
        w.chiudi();
        w.chiudi();
        w.record(StorageType::ID_FINE, ContCampo());
        w.apri(1200);
        w.apri(StorageType::ID_VISTA);
        w.record(1, {{1, "Below"}, {2, "40"}});
        w.chiudi();
        w.chiudi();
        w.apri(StorageType::ID_VISTELIST);
        w.record(1, {{1, "1"}});
        w.vista({Scrittore400::campi({{1, "Base"}, {2, "1"}}), {Scrittore400::colonna("Other", 3000)}});
        w.chiudi();
        w.righe(1, 40, {Scrittore400::riga({{3000, "D1"}}), Scrittore400::riga({{3000, "D2"}})});
        w.chiudi();
        w.tabella(50, "SysKey", {Scrittore400::colonna("Key1", 10), Scrittore400::colonna("Value", 20)}, {});
        QVERIFY(w.fine());
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QString()));
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        const ZDTabDati *t = doc->GetTabDati(200);
        QVERIFY(t);
        QCOMPARE(t->GetRigaList()->count(), qint64(2));
        QCOMPARE(t->GetRigaList()->at(1).CampoDatiGet(3000), QStringLiteral("D2"));
        QVERIFY(t->GetVisteList().VistaExist(1));
    }

    // A table of that release whose group holds rows while its flag of
    // kept rows is off keeps them through the next save, as in a current
    // file: the converted document is written with every row it read.
    void rowsOfATableWithItsFlagOffAreSaved()
    {
        const QString path = m_dir.filePath("flag-off-400.qv3");
        Scrittore400 w(path, 100, 100);
        w.inizioDocumento(200);
        w.datiBase({{10, "Header one"}, {20, "2"}});
        w.apri(StorageType::ID_TABDATI);
        w.apri(StorageType::ID_DATAUNIT);
        w.record(1, {{1, "200"}, {2, "Data"}, {11, "1"}});
        w.chiudi();
        w.record(1, {{1, "0"}});
        w.apri(StorageType::ID_VISTELIST);
        w.record(1, {{1, "1"}});
        w.vista({Scrittore400::campi({{1, "Base"}, {2, "1"}}), {Scrittore400::colonna("Other", 3000)}});
        w.chiudi();
        w.righe(1, 40, {Scrittore400::riga({{3000, "D1"}}), Scrittore400::riga({{3000, "D2"}})});
        w.chiudi();
        w.tabella(50, "SysKey", {Scrittore400::colonna("Key1", 10), Scrittore400::colonna("Value", 20)}, {});
        QVERIFY(w.fine());
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QString()));
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        QCOMPARE(doc->GetTabDati(200)->GetRigaList()->count(), qint64(2));
        const QString saved = m_dir.filePath("flag-off-400-saved.qv3");
        QVERIFY(doc->SalvaInFile(saved, false, false));
        std::unique_ptr<ZelCartella> back(StorageType::LeggiCartella(saved, QString()));
        QVERIFY(back);
        QVERIFY(back->GetTabDati(200));
        QCOMPARE(back->GetTabDati(200)->GetRigaList()->count(), qint64(2));
        QVERIFY(back->GetTabDati(200)->IsSaveData());
    }

    void damagedStreamIsRefused_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("flip");
        const int size = leggiBytes(m_path).size();
        for (int cut : {110, 200, 400, size / 2, size - 30, size - 1})
            QTest::addRow("cut at %d", cut) << cut << -1;
        // A record header's length made huge, its reserved word non-zero,
        // and a level byte changed.
        QTest::newRow("length") << -1 << 104;
        QTest::newRow("reserved") << -1 << 108;
        QTest::newRow("first table's length") << -1 << 0;
    }
    void damagedStreamIsRefused()
    {
        QFETCH(int, cut);
        QFETCH(int, flip);
        QByteArray bytes = leggiBytes(m_path);
        if (cut >= 0)
            bytes.truncate(cut);
        if (flip > 0) {
            bytes[flip] = char(0xFF);
            bytes[flip + 1] = char(0x7F);
        } else if (flip == 0) {
            // The length of the record after the first table's opener.
            const int at = bytes.indexOf(QByteArray("\x57\x04", 2), 200);
            QVERIFY(at > 0);
            bytes[at + 4] = char(0xFF);
            bytes[at + 5] = char(0xFF);
            bytes[at + 6] = char(0xFF);
            bytes[at + 7] = char(0x7F);
        }
        const QString path = m_dir.filePath("damaged.qv3");
        QVERIFY(scriviBytes(path, bytes));
        std::unique_ptr<ZelCartella> doc(StorageType::LeggiCartella(path, QStringLiteral("secret")));
        QVERIFY(!doc);
        QVERIFY(messageTexts().join('\n').contains(QStringLiteral("Invalid file format")));
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace zt_storagetype400

using zt_storagetype400::TestStorageType400;

ZEL_TEST_GUILESS(TestStorageType400)
#include "tst_storagetype400.moc"

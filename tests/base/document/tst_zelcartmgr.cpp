// The document manager and saving: opening a file once per process,
// references, locks and read-only documents, missing and invalid files,
// saving with its backup copy and its failures, and the automatic-save copy.
#include "common/zeltest.h"
#include "common/messagetexts.h"
#include "common/testfiles.h"
#include "base/data/guardiarighe.h"
#include "base/document/cartellaappdes.h"
#include "base/app/ccmdexecute.h"
#include "base/common/domandautente.h"
#include "base/document/passwordcartella.h"
#include "base/settings/impostazionibase.h"
#include "base/messages/msgmgr.h"
#include "base/app/toolmgrstart.h"
#include "base/common/waittool.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "qtrelated/tipolockfile.h"
#include "system/cstart.h"
#include "system/tipofile.h"
#include "system/zelclock.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zt_zelcartmgr {

class TestZelCartMgr : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    CStart *m_start = nullptr;

    ZelCartMgr *mgr() const { return ToolMgr::cartMgr; }

    // Whether some holder keeps the file locked.
    static bool held(const QString &path)
    {
        TipoLockFile probe(path);
        const bool free = probe.Lock();
        probe.UnLock();
        return !free;
    }

    // A new address book with `rows` rows (the first one the empty row a
    // new book starts with), listed, one reference.
    ZelCartella *newBook(int rows = 2)
    {
        OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *doc = mgr()->CreaZelCartella_ConTabelle(options);
        if (!doc)
            return nullptr;
        ZDTabDati *table = doc->GetTabDati(ZelRubrica::TABELLA);
        if (!table->IsAppendRighe())
            return nullptr;
        if (table->GetRigaList()->count() != 1)
            return nullptr;
        for (int i = 0; i < rows; ++i) {
            TipoRiga row = i == 0 ? table->GetRigaList()->at(0) : TipoRiga();
            row.CampoDatiSet(1009, QStringLiteral("Name %1").arg(i + 1));
            if (i == 0)
                table->GetRigaList()->RigaSet(0, row);
            else
                table->GetRigaList()->AddRiga(row, true);
        }
        return doc;
    }

    // Writes an address book to path and closes it again.
    bool writeBook(const QString &path, int rows = 2)
    {
        ZelCartella *doc = newBook(rows);
        const bool ok = doc && doc->SalvaInFile(path, false, false);
        mgr()->RilasciaZelCartella(doc, false);
        return ok;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath("settings"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        m_start = new CStart;
        QVERIFY(ToolMgr::Start());
        ToolMgr::msgMgr->SetTestMode(true);
    }

    void cleanupTestCase()
    {
        ToolMgr::Stop();
        delete m_start;
        ZelClock::reset();
    }

    void init()
    {
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::impostazioniBase->createBackup = true;
        ToolMgr::impostazioniBase->saveAutomatically = false;
        ToolMgr::impostazioniBase->saveInterval = 0;
    }

    void cleanup() { mgr()->DeleteAllZelCartella(false); }

    void openingTwiceGivesTheSameDocument()
    {
        const QString path = m_dir.filePath("twice.qv3");
        QVERIFY(writeBook(path, 3));
        ZelCartella *first = mgr()->LeggiDaFile(path, QString(), true);
        QVERIFY(first);
        QCOMPARE(first->GetTabDati(ZelRubrica::TABELLA)->GetRigaList()->count(), qint64(3));
        // The append-rows flag is not in the file: the address book sets it
        // again after reading.
        QVERIFY(first->GetTabDati(ZelRubrica::TABELLA)->IsAppendRighe());
        QVERIFY(!first->IsModified());
        QVERIFY(!first->IsReadOnly());
        // The same file under another spelling of its path.
        ZelCartella *second = mgr()->LeggiDaFile(m_dir.path() + "/./twice.qv3", QString(), true);
        QCOMPARE(second, first);
        QCOMPARE(first->ReferenceCount(), 2);
        QCOMPARE(mgr()->GetZelCartellaCount(), 1);
        QVERIFY(held(path));

        QVERIFY(mgr()->RilasciaZelCartella(first, false));
        QVERIFY(mgr()->isCartellaValid(first));
        QVERIFY(mgr()->RilasciaZelCartella(second, false));
        QVERIFY(!mgr()->isCartellaValid(first));
        QCOMPARE(mgr()->GetZelCartellaCount(), 0);
        QVERIFY(!held(path));
    }

    void fileLockedElsewhereOpensReadOnly()
    {
        const QString path = m_dir.filePath("locked.qv3");
        QVERIFY(writeBook(path));
        TipoLockFile other(path);
        QVERIFY(other.Lock());
        ZelCartella *doc = mgr()->LeggiDaFile(path, QString(), true);
        QVERIFY(doc);
        QVERIFY(doc->IsReadOnly());
        QStringList extras;
        QCOMPARE(messageTexts(&extras), QStringList{"File is opened in read only mode"});
        QCOMPARE(extras, QStringList{QFileInfo(path).absoluteFilePath()});

        // Saving over the other holder's file is refused and changes nothing.
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        doc->SetModified(true);
        QVERIFY(!doc->SalvaInFile(path, true, true));
        QVERIFY(doc->IsModified());
        QVERIFY(doc->IsReadOnly());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QVERIFY(!QFile::exists(path + ".bak"));

        // Under a name of its own the read-only document can be saved.
        const QString copy = m_dir.filePath("locked-copy.qv3");
        QVERIFY(doc->SalvaInFile(copy, true, true));
        QVERIFY(!doc->IsReadOnly());
        QCOMPARE(doc->GetNomeFile(), copy);
        other.UnLock();
    }

    // A reader that only reads: no lock taken, read-only, no notice.
    void readOnlyWithoutLock()
    {
        const QString path = m_dir.filePath("reader.qv3");
        QVERIFY(writeBook(path));
        ZelCartella *doc = mgr()->LeggiDaFile(path, QString(), true, true, false, false, true, true);
        QVERIFY(doc);
        QVERIFY(doc->IsReadOnly());
        QVERIFY(!held(path));
        QVERIFY(messageTexts().isEmpty());
        QVERIFY(mgr()->RilasciaZelCartella(doc, false));
    }

    // The document's own file is known by what it is: renamed or moved by
    // another program while the document is open, it is still the file a
    // read-only document may not be saved over, and the file that no copy
    // of the document and no output of its windows replaces (the document
    // unchanged, closing it would not ask to save it: what it holds would
    // be nowhere). Opened without its lock, as a run that only reads it,
    // the document has nothing else to guard its file. Moved to another
    // disk (copied with its times kept, then removed) or touched and
    // renamed, the file is a new one to any memory, but still a document:
    // no output replaces it.
    void ownFileRenamedIsStillItsOwn_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("how");
        QTest::newRow("saved over it") << QStringLiteral("save") << QStringLiteral("rename");
        QTest::newRow("copy saved over it") << QStringLiteral("copy") << QStringLiteral("rename");
        QTest::newRow("output written over it") << QStringLiteral("output") << QStringLiteral("rename");
        QTest::newRow("output over the file it was saved as") << QStringLiteral("saved as") << QStringLiteral("rename");
        QTest::newRow("output written over it, moved to another disk")
            << QStringLiteral("output") << QStringLiteral("disk");
        QTest::newRow("output over the file it was saved as, moved to another disk")
            << QStringLiteral("saved as") << QStringLiteral("disk");
        QTest::newRow("output written over it, touched and renamed")
            << QStringLiteral("output") << QStringLiteral("touch");
    }
    void ownFileRenamedIsStillItsOwn()
    {
        QFETCH(QString, action);
        QFETCH(QString, how);
        const QString path = m_dir.filePath(QStringLiteral("own-%1-%2.qv3").arg(action, how));
        const QString renamed = m_dir.filePath(QStringLiteral("own-%1-%2-renamed.qv3").arg(action, how));
        QVERIFY(writeBook(path));
        ZelCartella *doc = mgr()->LeggiDaFile(path, QString(), true, true, false, false, true, true);
        QVERIFY(doc);
        QVERIFY(doc->IsReadOnly());
        QVERIFY(!held(path));
        if (action == QLatin1String("copy")) {
            // Elsewhere, the copy is saved.
            const QString elsewhere = m_dir.filePath("own-copy-elsewhere.qv3");
            QVERIFY(doc->SalvaCopiaFile(elsewhere, false, false, false));
            QFile::remove(elsewhere);
        }
        QString own = path;
        if (action == QLatin1String("saved as")) {
            own = m_dir.filePath(QStringLiteral("own-saved-as-%1.qv3").arg(how));
            QVERIFY(doc->SalvaInFile(own, true, false));
        }
        QVERIFY(ZelTest::moveAsAnotherProgram(how, own, renamed));
        const QByteArray before = ZelTest::fileBytes(renamed);
        if (action == QLatin1String("save"))
            QVERIFY2(!doc->SalvaInFile(renamed, true, false), "a read-only document saved over its own file");
        else if (action == QLatin1String("copy"))
            QVERIFY2(!doc->SalvaCopiaFile(renamed, false, false, false), "a copy saved over the document's file");
        else
            QVERIFY2(!CCmdExecute::UscitaAccettabile(renamed, doc), "an output over the document's file");
        QCOMPARE(ZelTest::fileBytes(renamed), before);
        QVERIFY(mgr()->RilasciaZelCartella(doc, false));
        QFile::remove(renamed);
    }

    void openFailures_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        // What the name is when it is not a regular file: a pipe nobody
        // writes to (opened the plain way it waits for ever), a folder.
        QTest::addColumn<QString>("special");
        QTest::newRow("missing") << QByteArray() << false << "File not found" << QString();
        QTest::newRow("text file") << QByteArray("Date;Amount\n2026-01-01;10\n") << true << "Invalid file format"
                                   << QString();
        QTest::newRow("empty file") << QByteArray() << true << "Invalid file format" << QString();
        QTest::newRow("pipe") << QByteArray() << true << "Invalid file format" << "pipe";
        QTest::newRow("folder") << QByteArray() << true << "Invalid file format" << "folder";
    }

    void openFailures()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        QFETCH(QString, special);
        const QString path = m_dir.filePath(QStringLiteral("fail-%1.qv3").arg(QTest::currentDataTag()).replace(' ', '_'));
        if (special == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (special == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (exists) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(0, path);
        // An open that waits on the pipe is released by a writer after a
        // generous wait, and the test fails.
        std::atomic<bool> done{false};
        std::atomic<bool> released{false};
        std::thread guard([&]() {
            for (int i = 0; i < 600 && !done.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            while (!done.load()) {
                released = true;
                const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        const bool opened = mgr()->LeggiDaFile(path, QString(), true) != nullptr;
        done = true;
        guard.join();
        QVERIFY2(!released, "the open waited on the file");
        QVERIFY(!opened);
        QStringList extras;
        QCOMPARE(messageTexts(&extras), QStringList{message});
        QCOMPARE(extras, QStringList{QFileInfo(path).absoluteFilePath()});
        QCOMPARE(mgr()->GetZelCartellaCount(), 0);
        if (!exists)
            QVERIFY(!ToolMgr::impostazioniBase->ListaFileUltimiUsati_Get(0).contains(path));
    }

    void lookups()
    {
        ZelCartella *a = newBook();
        ZelCartella *b = newBook();
        QVERIFY(a->SalvaInFile(m_dir.filePath("Books 2014.qv3"), false, false));
        QVERIFY(b->SalvaInFile(m_dir.filePath("Books 2015.qv3"), false, false));
        QCOMPARE(mgr()->GetZelCartellaInSequenza(0), b);
        QCOMPARE(mgr()->GetZelCartellaInSequenza(1), a);
        QVERIFY(!mgr()->GetZelCartellaInSequenza(2));

        // Exact names are case-sensitive paths.
        QVERIFY(!mgr()->TrovaCartellaDaNomeFile(m_dir.filePath("books 2014.qv3"), false));
        // A part of a name finds the one document that has it.
        QCOMPARE(mgr()->TrovaCartellaDaNomeFile(QStringLiteral("books 2014"), true), a);
        QCOMPARE(a->ReferenceCount(), 2);
        // A part shared by two documents finds none.
        QVERIFY(!mgr()->TrovaCartellaDaNomeFile(QStringLiteral("Books 20"), true));
        QVERIFY(mgr()->IsModified() == (a->IsModified() || b->IsModified()));
    }

    // An open document is found under every name of its file, and opening
    // it again under another name gives that document, not a second copy
    // (which would find the file locked and could not be saved).
    void documentIsFoundUnderAnyNameOfItsFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("same");
        QTest::newRow("another spelling") << "real/./sub/../named.qv3" << true;
        QTest::newRow("a linked folder") << "alias/named.qv3" << true;
        QTest::newRow("a hard link") << "real/hard.qv3" << true;
        QTest::newRow("a copy") << "real/copy.qv3" << false;
    }
    void documentIsFoundUnderAnyNameOfItsFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, same);
        static int n = 0;
        const QDir folder(m_dir.filePath(QStringLiteral("names-%1").arg(++n)));
        QVERIFY(folder.mkpath(QStringLiteral("real/sub")));
        QVERIFY(QFile::link(folder.filePath("real"), folder.filePath("alias")));
        const QString path = folder.filePath("real/named.qv3");
        QVERIFY(writeBook(path));
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(folder.filePath("real/hard.qv3")).constData())
                == 0);
        QVERIFY(QFile::copy(path, folder.filePath("real/copy.qv3")));
        ZelCartella *doc = mgr()->LeggiDaFile(path, QString(), true);
        QVERIFY(doc);
        ZelCartella *found = mgr()->TrovaCartellaDaNomeFile(folder.filePath(name), false);
        QCOMPARE(found == doc, same);
        if (found)
            mgr()->RilasciaZelCartella(found, false);
        ZelCartella *opened = mgr()->LeggiDaFile(folder.filePath(name), QString(), true);
        QVERIFY(opened);
        QCOMPARE(opened == doc, same);
        QCOMPARE(opened->IsReadOnly(), false);
    }

    void savingMakesBackupAndKeepsOldFileOnFailure()
    {
        const QString path = m_dir.filePath("backup.qv3");
        QVERIFY(writeBook(path, 1));
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray oldBytes = original.readAll();
        original.close();

        ZelCartella *doc = mgr()->LeggiDaFile(path, QString(), true);
        QVERIFY(doc);
        TipoRiga row;
        row.CampoDatiSet(1009, QStringLiteral("Added"));
        doc->GetTabDati(ZelRubrica::TABELLA)->GetRigaList()->AddRiga(row, true);
        doc->SetModified(true);
        QVERIFY(doc->Salva());
        QVERIFY(!doc->IsModified());
        QFile bak(path + ".bak");
        QVERIFY(bak.open(QIODevice::ReadOnly));
        QCOMPARE(bak.readAll(), oldBytes);
        QVERIFY(held(path));
        QVERIFY(messageTexts().isEmpty());

        // A folder that does not exist: the old name, the modified flag and
        // the lock stay, and the failure is told, with why.
        doc->SetModified(true);
        QVERIFY(!doc->SalvaInFile(m_dir.filePath("no/such/folder/x.qv3"), true, true));
        QCOMPARE(doc->GetNomeFile(), path);
        QVERIFY(doc->IsModified());
        QVERIFY(held(path));
        QCOMPARE(messageTexts(), (QStringList{"Error: saving to disk not possible", "The folder does not exist."}));
    }

    // The new file replaces the old one only when it reads back with every
    // row the document held when the save began. Here a row leaves the
    // document while the writer runs: the file, sound in itself, holds one
    // row fewer, and the save is refused; the file and its backup stay as
    // they were and no temporary file is left. Without that edit the same
    // save succeeds. (An edit let through while the save shows its progress
    // is refused by the document the save holds; the row goes here past
    // that guard, as by a fault that slipped by it.)
    void saveReadingBackShortIsRefused_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("a table's rows") << "rows";
        QTest::newRow("a table's example rows") << "examples";
        QTest::newRow("a list of the document's own") << "own";
    }
    void saveReadingBackShortIsRefused()
    {
        QFETCH(QString, list);
        QDir folder(m_dir.filePath("short-" + list));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString path = folder.filePath("short.qv3");
        QVERIFY(writeBook(path, 3));
        ZelCartella *doc = mgr()->LeggiDaFile(path, QString(), true);
        QVERIFY(doc);
        ZDTabDati *table = doc->GetTabDati(ZelRubrica::TABELLA);
        RigaList *rows = table->GetRigaList();
        if (list == QLatin1String("examples"))
            rows = table->GetRigaListEsempi();
        else if (list == QLatin1String("own"))
            rows = doc->GetRigaListRiservata(ZelCartella::kRigheRiservate);
        for (int i = 0; i < 2; ++i) {
            TipoRiga row;
            row.CampoDatiSet(1009, QStringLiteral("Kept %1").arg(i));
            rows->AddRiga(row, true);
        }
        const qint64 held = rows->count();
        // Saved once as it is: the old file becomes the backup.
        QVERIFY(doc->Salva());
        const QByteArray file = ZelTest::fileBytes(path);
        const QByteArray backup = ZelTest::fileBytes(path + ".bak");
        QVERIFY(!file.isEmpty() && !backup.isEmpty());

        // Every step of the save's progress is shown; the first inside the
        // writer takes the last row of the list, which the writer reaches
        // only later.
        WaitTool *progress = ToolMgr::waitTool;
        QVERIFY(progress);
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        bool taken = false;
        const QMetaObject::Connection edit
            = connect(progress, &WaitTool::stateChanged, [&](const QString &, int) {
                  if (!taken && progress->StepCount() >= 2) {
                      taken = true;
                      const GuardiaRighe *guard = rows->GetGuardia();
                      rows->SetGuardia(nullptr);
                      rows->DeleteRiga(rows->count() - 1);
                      rows->SetGuardia(guard);
                  }
              });
        const auto restore = qScopeGuard([&] {
            disconnect(edit);
            WaitTool::STEP_UPDATE_INTERVAL = interval;
        });
        ToolMgr::msgMgr->ClearList(true);
        QVERIFY(!doc->Salva());
        QVERIFY(taken);
        QCOMPARE(rows->count(), held - 1);
        QVERIFY(ZelTest::fileBytes(path) == file);
        QVERIFY(ZelTest::fileBytes(path + ".bak") == backup);
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("short.qv3"), QStringLiteral("short.qv3.bak")}));
        QVERIFY(messageTexts().contains(QStringLiteral("Error: saving to disk not possible")));

        // What the document now holds saves, with its row fewer.
        QVERIFY(doc->Salva());
        mgr()->RilasciaZelCartella(doc, false);
        ZelCartella *back = mgr()->LeggiDaFile(path, QString(), true);
        QVERIFY(back);
        ZDTabDati *read = back->GetTabDati(ZelRubrica::TABELLA);
        const RigaList *again = list == QLatin1String("rows")       ? read->GetRigaList()
                                : list == QLatin1String("examples") ? read->GetRigaListEsempi()
                                                                    : back->GetRigaListRiservata(ZelCartella::kRigheRiservate);
        QCOMPARE(again->count(), held - 1);
    }

    void noBackupWhenSwitchedOff()
    {
        ToolMgr::impostazioniBase->createBackup = false;
        const QString path = m_dir.filePath("nobak.qv3");
        QVERIFY(writeBook(path));
        ZelCartella *doc = mgr()->LeggiDaFile(path, QString(), true);
        QVERIFY(doc->Salva());
        QVERIFY(!QFile::exists(path + ".bak"));
    }

    void saveAsMovesRecentList()
    {
        const QString path = m_dir.filePath("recent-old.qv3");
        const QString other = m_dir.filePath("recent-new.qv3");
        QVERIFY(writeBook(path));
        ZelCartella *doc = mgr()->LeggiDaFile(path, QString(), true);
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(0, other);
        QVERIFY(doc->SalvaInFile(other, true, true));
        const QStringList recent = ToolMgr::impostazioniBase->ListaFileUltimiUsati_Get(0);
        QVERIFY(!recent.contains(other));
        QVERIFY(recent.contains(path));
        // The old file is free, the new one is held.
        QVERIFY(!held(path));
        QVERIFY(held(other));
    }

    void autoSaveCopyNames()
    {
        const QString path = m_dir.filePath("Books.qv3");
        QVERIFY(writeBook(path));
        ZelCartella *doc = mgr()->LeggiDaFile(path, QString(), true);
        // Copies left by earlier runs are kept: the next free number is taken.
        QFile first(m_dir.filePath("auto_backupBooks.qv3"));
        QVERIFY(first.open(QIODevice::WriteOnly));
        first.close();
        QVERIFY(doc->SalvaInFileTemp());
        QCOMPARE(doc->GetNomeFileTemp(), m_dir.filePath("auto_backup(2) Books.qv3"));
        QVERIFY(QFile::exists(doc->GetNomeFileTemp()));
        QVERIFY(ToolMgr::impostazioniBase->ListaFileUltimiUsati_Get(1).contains(doc->GetNomeFileTemp()));
        const QString copy = doc->GetNomeFileTemp();
        // The copy is readable as a document.
        QVERIFY(TipoFile::GetFileSize(copy) > 100);
        // A successful save removes it.
        QVERIFY(doc->Salva());
        QVERIFY(!QFile::exists(copy));
        QVERIFY(doc->GetNomeFileTemp().isEmpty());
        QVERIFY(!ToolMgr::impostazioniBase->ListaFileUltimiUsati_Get(1).contains(copy));
        QFile::remove(first.fileName());
    }

    // The automatic-save copy is removed only while it is the copy this
    // document wrote: moved away by another program and its name taken by
    // another file meanwhile, that file is not the copy and stays.
    void autoSaveRemovesOnlyItsOwnCopy()
    {
        const QString path = m_dir.filePath("Owned.qv3");
        QVERIFY(writeBook(path));
        ZelCartella *doc = mgr()->LeggiDaFile(path, QString(), true);
        QVERIFY(doc->SalvaInFileTemp());
        const QString copy = doc->GetNomeFileTemp();
        QVERIFY(QFile::exists(copy));
        const QString kept = m_dir.filePath("kept by hand.qv3");
        QVERIFY(QFile::rename(copy, kept));
        QFile other(copy);
        QVERIFY(other.open(QIODevice::WriteOnly));
        QCOMPARE(other.write("another program's file"), qint64(22));
        other.close();
        QVERIFY(doc->Salva());
        QVERIFY2(QFile::exists(copy), "removed a file that is not the automatic-save copy");
        QCOMPARE(ZelTest::fileBytes(copy), QByteArray("another program's file"));
        QVERIFY(QFile::exists(kept));
        QVERIFY(doc->GetNomeFileTemp().isEmpty());
        QVERIFY(!ToolMgr::impostazioniBase->ListaFileUltimiUsati_Get(1).contains(copy));
        QFile::remove(copy);
        QFile::remove(kept);
    }

    void autoSaveOfUnnamedDocumentIsPrivate()
    {
        ZelCartella *doc = newBook();
        QVERIFY(doc->SalvaInFileTemp());
        const QString copy = doc->GetNomeFileTemp();
        QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("auto_backup.qv3"));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(copy).path()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        QVERIFY(doc->GetNomeFile().isEmpty());
        mgr()->RilasciaZelCartella(doc, false);
        QVERIFY(!QFile::exists(copy));
    }

    void automaticSaveTiming_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("minutesLater");
        QTest::addColumn<bool>("written");
        QTest::newRow("off by default") << false << 0 << 30 << false;
        QTest::newRow("interval 0 means 10, too early") << true << 0 << 9 << false;
        QTest::newRow("interval 0 means 10") << true << 0 << 10 << true;
        QTest::newRow("interval 3") << true << 3 << 3 << true;
    }

    void automaticSaveTiming()
    {
        QFETCH(bool, on);
        QFETCH(int, interval);
        QFETCH(int, minutesLater);
        QFETCH(bool, written);
        ToolMgr::impostazioniBase->saveAutomatically = on;
        ToolMgr::impostazioniBase->saveInterval = interval;
        const QString path = m_dir.filePath(QStringLiteral("timing%1.qv3").arg(QTest::currentDataTag()).remove(' ').remove(','));
        QVERIFY(writeBook(path));
        ZelCartella *doc = mgr()->LeggiDaFile(path, QString(), true);
        const QDateTime start = ToolMgr::startTime;
        ZelClock::setFixed(start.addSecs(60));
        doc->SetModified(true); // changed in minute 1
        ZelClock::setFixed(start.addSecs(60 * (1 + minutesLater)));
        mgr()->SalvaAutomatico();
        QCOMPARE(!doc->GetNomeFileTemp().isEmpty(), written);
        // The document itself is untouched.
        QVERIFY(doc->IsModified());
        QCOMPARE(doc->GetNomeFile(), path);
        ZelClock::reset();
    }

    void batchPasswordFromEnvironment_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        const QString invalid = QStringLiteral("005: COMMAND ERROR:Invalid password");
        QTest::newRow("environment") << QString() << QByteArray("Secret-42") << 0 << QString();
        QTest::newRow("option wins") << "Secret-42" << QByteArray("wrong") << 0 << QString();
        QTest::newRow("option with a trailing blank") << "Secret-42 " << QByteArray() << 0 << QString();
        // The file is there: a wrong or missing password is no "File not found".
        QTest::newRow("wrong") << QString() << QByteArray("wrong") << 5 << invalid;
        QTest::newRow("wrong option") << "wrong" << QByteArray() << 5 << invalid;
        QTest::newRow("wrong option, right environment") << "wrong" << QByteArray("Secret-42") << 5 << invalid;
        QTest::newRow("none") << QString() << QByteArray() << 5 << invalid;
        // A password left in the environment does not lock out documents
        // that have none.
        QTest::newRow("unprotected, environment set") << QString("-") << QByteArray("Secret-42") << 0 << QString();
    }

    void batchPasswordFromEnvironment()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, environment);
        QFETCH(int, code);
        QFETCH(QString, error);
        const QString path = m_dir.filePath("protected.qv3");
        ZelCartella *doc = newBook(1);
        const bool unprotected = option == QLatin1String("-");
        if (unprotected)
            option.clear();
        else
            doc->DatiBase().password = PasswordCartella::Hash(QStringLiteral("Secret-42"));
        QVERIFY(doc->SalvaInFile(path, false, false));
        mgr()->RilasciaZelCartella(doc, false);

        if (environment.isEmpty())
            qunsetenv("ZELMAR_PASSWORD");
        else
            qputenv("ZELMAR_PASSWORD", environment);
        const QString log = m_dir.filePath("protected.log");
        CmdExecute_param param;
        QStringList args{"-cmd=get_tableinfo", "-cmd_file=" + path, "-cmd_table=Addresses", "-cmd_exit=1",
                         "-log_file=" + log};
        if (!option.isEmpty())
            args << "-cmd_pw=" + option;
        param.ExtractParameters_FromRunArg(args);
        param.openIfNeeded = true;
        CCmdExecute runner;
        runner.Execute(param);
        qunsetenv("ZELMAR_PASSWORD");
        QCOMPARE(param.resultCode, code);
        QCOMPARE(param.errorText, error);
        QCOMPARE(param.output.startsWith(QStringLiteral("LineCount\t1\r\n")), code == 0);
        QCOMPARE(mgr()->GetZelCartellaCount(), 0); // the batch closed what it opened
        // No password reaches the log or the remembered request.
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray logged = f.readAll();
        QCOMPARE(logged.startsWith(error.toUtf8() + "\r\n"), !error.isEmpty());
        QVERIFY(!logged.contains("File not found"));
        QVERIFY(!logged.contains("Secret-42"));
        QVERIFY(!logged.contains("wrong"));
        QVERIFY(runner.LastParameters().password.isEmpty());
        QVERIFY(!runner.LastParameters().options.contains(QStringLiteral("cmd_pw")));
        QVERIFY(!runner.LastParameters().valuesAsGiven.contains(QStringLiteral("cmd_pw")));
    }

    void newerFileFormatAsks()
    {
        const QString path = m_dir.filePath("newer.qv3");
        ZelCartella *doc = newBook(1);
        doc->SetVersioni(doc->GetVersioneCreazione(), doc->GetVersioneUltimoSalvataggio(), QStringLiteral("9.0.0"),
                         QStringLiteral("9.0.0"));
        QVERIFY(doc->SalvaInFile(path, false, false));
        mgr()->RilasciaZelCartella(doc, false);

        DomandaUtente::VuotaRisposte();
        DomandaUtente::AccodaRisposta(false);
        QVERIFY(!mgr()->LeggiDaFile(path, QString(), true));
        QCOMPARE(DomandaUtente::DomandeFatte(), 1);
        QCOMPARE(mgr()->GetZelCartellaCount(), 0);
        DomandaUtente::AccodaRisposta(true);
        QVERIFY(mgr()->LeggiDaFile(path, QString(), true));
        QCOMPARE(DomandaUtente::DomandeFatte(), 2);
        mgr()->DeleteAllZelCartella(false);

        // Nobody to answer (a batch run): Cancel is the default, nothing opens.
        QVERIFY(!mgr()->LeggiDaFile(path, QString(), true));
        QCOMPARE(DomandaUtente::DomandeFatte(), 3);
        QCOMPARE(mgr()->GetZelCartellaCount(), 0);

        // A file of this program's own format asks nothing.
        DomandaUtente::VuotaRisposte();
        const QString plain = m_dir.filePath("plain.qv3");
        QVERIFY(writeBook(plain));
        QVERIFY(mgr()->LeggiDaFile(plain, QString(), true));
        QCOMPARE(DomandaUtente::DomandeFatte(), 0);
    }
};

} // namespace zt_zelcartmgr

using zt_zelcartmgr::TestZelCartMgr;

ZEL_TEST(TestZelCartMgr)
#include "tst_zelcartmgr.moc"

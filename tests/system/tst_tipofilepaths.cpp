/*
 * Checks the static helpers of TipoFile against fixed expectations, first as plain text work on
 * paths and then on a real disk. The text cases are tables: a slot ending in _data fills the rows,
 * and the slot of the same name runs once for each row. The disk slots work in one temporary
 * folder that lives as long as the test object, each under names of its own, so what one leaves
 * behind does not disturb the next. The folder's rights are set up before the other slots run,
 * because one of them acts as an unprivileged user.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/contcampo.h"
#include "system/tipofile.h"
#include "common/unprivileged.h"

#include <QtCore/QTemporaryDir>

namespace zt_tipofilepaths {

class tst_TipoFilePaths : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives a full path inside the temporary folder. It creates nothing, so a slot can also use it
    // to name files that must not exist.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Truncate makes a second call on the same name replace the content, which the backup slot
    // relies on. A failed check in here records the failure but returns only from this helper, not
    // from the calling slot.
    static void putBytes(const QString &p, const QByteArray &bytes)
    {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), qint64(bytes.size()));
    }
    // The marker text keeps a file that cannot be opened apart from one that is empty, so a
    // comparison with the expected bytes fails visibly.
    static QByteArray fileBytes(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    // Qt Test runs this before the other slots and skips them all if a check in it fails, so they
    // may take the folder for granted.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_dir.isValid());
        // Reachable by the unprivileged user of the rights checks.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                         | QFileDevice::ReadOther | QFileDevice::ExeOther
                                                         | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    }

    // Folder and name put together give the path back, as the folder keeps its closing slash. Base
    // and extension do not always do so: the base ends at the last dot of the name, the extension
    // starts after the first, so "a.tar.gz" yields "a.tar" and "tar.gz".
    void split_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("extension");
        QTest::newRow("empty") << "" << "" << "" << "" << "";
        QTest::newRow("bare name") << "temp.qv3" << "" << "temp.qv3" << "temp" << "qv3";
        QTest::newRow("folder with blank") << "/Temp x1/temp.qv3" << "/Temp x1/" << "temp.qv3" << "temp" << "qv3";
        QTest::newRow("double extension") << "/a/a.tar.gz" << "/a/" << "a.tar.gz" << "a.tar" << "tar.gz";
        // The dot in the folder "d.1" does not count: the extension is looked for in the name
        // alone.
        QTest::newRow("no extension") << "/d.1/readme" << "/d.1/" << "readme" << "readme" << "";
        QTest::newRow("root") << "/x.qv3" << "/" << "x.qv3" << "x" << "qv3";
        QTest::newRow("relative folder") << "sub/x.qv3" << "sub/" << "x.qv3" << "x" << "qv3";
    }
    void split()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, base);
        QFETCH(QString, extension);
        QCOMPARE(TipoFile::EstraiPath(path), folder);
        QCOMPARE(TipoFile::EstraiFileName(path), name);
        QCOMPARE(TipoFile::EstraiFileName(path, true), base);
        QCOMPARE(TipoFile::EstraiEstensione(path), extension);
    }

    // The meaning of a and b follows op. For "add" and "change" they are a file and a folder, for
    // "remove" a path and the base to take off, and for "relative" and "complete" a reference file
    // and the file to express against it.
    void join_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("result");
        QTest::newRow("add to folder") << "add" << "temp.qv3" << "/Temp/" << "/Temp/temp.qv3";
        // With no name to append, the folder comes back without its closing slash.
        QTest::newRow("add empty name") << "add" << "" << "/Temp/" << "/Temp";
        QTest::newRow("add no folder") << "add" << "test.qv3" << "" << "test.qv3";
        QTest::newRow("change folder") << "change" << "/Temp/temp.qv3" << "/Test" << "/Test/temp.qv3";
        QTest::newRow("change to empty") << "change" << "/Temp/temp.qv3" << "" << "/Temp/temp.qv3";
        QTest::newRow("remove base") << "remove" << "/Temp/temp.qv3" << "/Temp" << "temp.qv3";
        QTest::newRow("remove other base") << "remove" << "/Temp/temp.qv3" << "/Test" << "/Temp/temp.qv3";
        QTest::newRow("remove empty base") << "remove" << "temp.qv3" << "" << "temp.qv3";
        // A base differing only in case is not taken off, yet the leading slash goes, unlike the
        // row with an unrelated base, where the path stays whole.
        QTest::newRow("remove base other case") << "remove" << "/temp/sub/x.qv3" << "/Temp" << "temp/sub/x.qv3";
        // Taking "/Temp" off leaves "/sub/", and the slashes at both ends go too, giving "sub".
        QTest::newRow("remove strips slashes") << "remove" << "/Temp/sub/" << "/Temp" << "sub";
        QTest::newRow("relative inside") << "relative" << "/docs/main.qv3" << "/docs/sub/x.qv3" << "sub/x.qv3";
        QTest::newRow("relative same folder") << "relative" << "/docs/main.qv3" << "/docs/x.qv3" << "x.qv3";
        // A file outside the reference's folder keeps its full path; no ".." steps are built.
        QTest::newRow("relative outside") << "relative" << "/docs/main.qv3" << "/other/x.qv3" << "/other/x.qv3";
        QTest::newRow("relative no reference folder") << "relative" << "main.qv3" << "/docs/x.qv3" << "/docs/x.qv3";
        // The blanks around the name are trimmed before the reference's folder is put in front.
        QTest::newRow("complete bare name") << "complete" << "/docs/main.qv3" << " x.qv3 " << "/docs/x.qv3";
        QTest::newRow("complete relative") << "complete" << "/docs/main.qv3" << "sub/x.qv3" << "/docs/sub/x.qv3";
        // A drive letter marks the path as complete even though the reference is written with
        // slashes only.
        QTest::newRow("complete drive") << "complete" << "/docs/main.qv3" << "c:/a/x.qv3" << "c:/a/x.qv3";
        QTest::newRow("complete absolute") << "complete" << "/docs/main.qv3" << "/data/x.qv3" << "/data/x.qv3";
        QTest::newRow("complete no reference") << "complete" << "main.qv3" << "x.qv3" << "x.qv3";
    }
    void join()
    {
        QFETCH(QString, op);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, result);
        // The last branch takes "complete" and any other text, so a new op needs a branch of its
        // own before it.
        if (op == QLatin1String("add"))
            QCOMPARE(TipoFile::AggiungiPath(a, b), result);
        else if (op == QLatin1String("change"))
            QCOMPARE(TipoFile::CambiaPath(a, b), result);
        else if (op == QLatin1String("remove"))
            QCOMPARE(TipoFile::RimuoviPath(a, b), result);
        else if (op == QLatin1String("relative"))
            QCOMPARE(TipoFile::GetNomeFileRelativo(a, b), result);
        else
            QCOMPARE(TipoFile::GetNomeFileCompleto(a, b), result);
    }

    void changeExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("result");
        QTest::newRow("replace") << "report.txt" << true << "report.xml";
        QTest::newRow("add") << "report" << true << "report.xml";
        QTest::newRow("dot in folder") << "/data.2014/report" << true << "/data.2014/report.xml";
        // Only the part after the last dot is replaced here, although EstraiEstensione reports
        // "tar.gz" for such a name.
        QTest::newRow("last extension only") << "/d/a.tar.gz" << true << "/d/a.tar.xml";
        QTest::newRow("empty") << "" << false << "";
    }
    void changeExtension()
    {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QFETCH(QString, result);
        // The new extension is passed without a dot. The call changes name in place and returns
        // whether it could, so the next line checks the text it left behind.
        QCOMPARE(TipoFile::CambiaEstensione(name, QStringLiteral("xml")), ok);
        QCOMPARE(name, result);
    }

    // Characters are swapped one for one, so the length stays the same: a slash becomes a dash, a
    // double quote a single one, and the others in these rows, the backslash included, a blank.
    void cleanForFileName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("slash colon star") << "a/b:c*d" << "a-b c d";
        QTest::newRow("quote") << "say \"hi\"" << "say 'hi'";
        QTest::newRow("the rest") << "a\\b?c<d>e|f" << "a b c d e f";
        QTest::newRow("unchanged") << "Bilancio 2024.qv3" << "Bilancio 2024.qv3";
    }
    void cleanForFileName()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(TipoFile::PulisciPerFileName(text), result);
    }

    void shortenForDisplay()
    {
        const QString outside = QStringLiteral("/zz") + QString(57, QLatin1Char('x'));
        QCOMPARE(outside.size(), 60);
        // The home folder is cut out of displayed names, so this sample must not contain it or the
        // lengths below would not hold.
        QVERIFY(!outside.contains(QDir::homePath()));
        // The limit counts the dots: 3 leading characters, 3 dots and the last 24 make 30. With
        // the limit of 20 used below, the tail is 14.
        QCOMPARE(TipoFile::AccorciaFileName(outside, 30), outside.left(3) + QLatin1String("...") + outside.right(24));
        QCOMPARE(TipoFile::AccorciaFileName(outside, 30).size(), 30);
        // 1 to 9 means 20; 0 or less means no limit.
        QCOMPARE(TipoFile::AccorciaFileName(outside, 5), outside.left(3) + QLatin1String("...") + outside.right(14));
        QCOMPARE(TipoFile::AccorciaFileName(outside, 0), outside);
        QCOMPARE(TipoFile::AccorciaFileName(outside, -3), outside);
        // Backslash-separated folders drop whole while too long.
        const QString windows = QStringLiteral("C:\\Users\\someone\\Documents\\Accounts\\2024\\book.qv3");
        // Keeping "Accounts\2024\book.qv3" gives 3 + 3 + 22 = 28 characters, within 30. Keeping
        // "Documents\" as well would make 38.
        QCOMPARE(TipoFile::AccorciaFileName(windows, 30), QStringLiteral("C:\\...Accounts\\2024\\book.qv3"));
        // The home folder is left out.
        const QString home = QDir::homePath();
        QCOMPARE(TipoFile::AccorciaFileName(home + QLatin1String("/b.qv3"), 0), QStringLiteral("/b.qv3"));
    }

    void fileSystem()
    {
        const QString p = path("fs.qv3");
        QVERIFY(!TipoFile::Exists(QString()));
        QVERIFY(!TipoFile::Exists(p));
        // A missing file reports size 0, the same as an empty one, so only Exists tells them
        // apart.
        QCOMPARE(TipoFile::GetFileSize(p), qint64(0));
        QVERIFY(TipoFile::GetFileTime(p).isEmpty());
        QVERIFY(TipoFile::Remove(p)); // nothing there
        putBytes(p, QByteArray("12345"));
        QVERIFY(TipoFile::Exists(p));
        TipoFile own(p);
        QVERIFY(own.Exists());
        QCOMPARE(own.GetNomeFileCompleto(), p);
        QCOMPARE(TipoFile::GetFileSize(p), qint64(5));
        const QDateTime stamp(QDate(2024, 3, 5), QTime(14, 7, 9));
        {
            QFile f(p);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Qt sets a file time only on an open file, hence the block, which closes it again
            // before the time is read.
            QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        // Year, month, day, hour, minute and second follow each other without separators, each
        // padded with zeros: 5 March, 14:07:09 gives 0305140709 after the year.
        QCOMPARE(TipoFile::GetFileTime(p), QStringLiteral("20240305140709"));
        QVERIFY(TipoFile::Exists(m_dir.path())); // folders count

        const QString q = path("fs2.qv3");
        putBytes(q, QByteArray("other"));
        QVERIFY(!TipoFile::Rename(p, q)); // target exists
        QVERIFY(TipoFile::Delete(q));
        QVERIFY(TipoFile::Rename(p, q));
        QVERIFY(!TipoFile::Exists(p));
        // The bytes show that the first file was really moved, since the second one held "other"
        // until it was deleted.
        QCOMPARE(fileBytes(q), QByteArray("12345"));
        QVERIFY(TipoFile::Remove(q));
        QVERIFY(!TipoFile::Exists(q));
    }

    void folders()
    {
        QVERIFY(!TipoFile::CreateDir(QString()));
        const QString one = path("one");
        QVERIFY(TipoFile::CreateDir(one));
        QVERIFY(TipoFile::CreateDir(one)); // already there
        QVERIFY(!TipoFile::CreateDir(path("two/three"))); // one level only
        QVERIFY(!TipoFile::CreateDirTree(QString()));
        // "/" separates the levels of a tree: each level is made inside the
        // one before it, and nothing else appears beside them.
        const QString cwd = TipoFile::GetCwd();
        // The tree below is named by a relative path, so the current folder is switched to the
        // temporary one. It belongs to the whole process and is put back at the end of the slot.
        QVERIFY(TipoFile::ChDir(m_dir.path()));
        // Both sides are made canonical because the temporary folder may be reached through a
        // link, and then the two spellings differ.
        QCOMPARE(QDir(TipoFile::GetCwd()).canonicalPath(), QDir(m_dir.path()).canonicalPath());
        // Folders from this and other slots may already be here, such as "one". Taking this list
        // off the later one leaves only what CreateDirTree made.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QVERIFY(TipoFile::CreateDirTree(QStringLiteral("t1/t2/t3")));
        QStringList added = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QString &old : before)
            added.removeAll(old);
        QCOMPARE(added, QStringList{QStringLiteral("t1")});
        QCOMPARE(QDir(path("t1")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"t2"});
        QCOMPARE(QDir(path("t1/t2")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"t3"});
        QVERIFY(QFileInfo(path("t1/t2/t3")).isDir());
        QVERIFY(TipoFile::CreateDirTree(QStringLiteral("t1/t2/t3"))); // already there
        // An absolute path with a trailing separator adds only the missing levels.
        QVERIFY(TipoFile::CreateDirTree(path("t1/t4/t5/")));
        QCOMPARE(QDir(path("t1")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), (QStringList{"t2", "t4"}));
        QVERIFY(QFileInfo(path("t1/t4/t5")).isDir());
        // A file in the way of a level fails.
        putBytes(path("t1/file"), QByteArray("x"));
        QVERIFY(!TipoFile::CreateDirTree(QStringLiteral("t1/file/t6")));
        QVERIFY(!QFileInfo::exists(path("t1/file/t6")));
        QVERIFY(TipoFile::ChDir(cwd));
        QVERIFY(!TipoFile::ChDir(QString()));
        QVERIFY(!TipoFile::GetTempPath().isEmpty());
    }

    void backupCopy()
    {
        const QString doc = path("book.qv3");
        // Having nothing to copy counts as success, so a true result does not prove that a backup
        // exists.
        QVERIFY(TipoFile::CreaCopiaBackup(doc)); // no file: nothing to do
        QVERIFY(!TipoFile::Exists(doc + QLatin1String(".bak")));
        putBytes(doc, QByteArray("version 1"));
        QVERIFY(TipoFile::CreaCopiaBackup(doc));
        QCOMPARE(fileBytes(path("book.qv3.bak")), QByteArray("version 1"));
        putBytes(doc, QByteArray("version 2"));
        QVERIFY(TipoFile::CreaCopiaBackup(doc)); // the older copy is replaced
        QCOMPARE(fileBytes(path("book.qv3.bak")), QByteArray("version 2"));
    }

    void backupOfReadOnlyFile()
    {
        const QString doc = path("readonly.qv3");
        putBytes(doc, QByteArray("kept"));
        // Everyone may read the file and nobody may write it, so a refusal comes from the missing
        // write right and not from an unreadable file.
        QVERIFY(QFile::setPermissions(doc, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // File rights do not bind root, so the checks run as an ordinary user. All three must
        // hold: the file counts as protected, the copy is refused and no backup file appears.
        QVERIFY(runUnprivileged([doc] {
            return TipoFile::IsProtected(doc) && !TipoFile::CreaCopiaBackup(doc)
                && !TipoFile::Exists(doc + QLatin1String(".bak"));
        }));
    }

    void fileLists()
    {
        const QString root = path("lists");
        QVERIFY(QDir().mkpath(root + "/sub/deeper"));
        QVERIFY(QDir().mkpath(root + "/.hidden"));
        QVERIFY(QDir().mkpath(root + "/other.dir"));
        putBytes(root + "/a.qv3", "a");
        putBytes(root + "/b.txt", "b");
        putBytes(root + "/.c.qv3", "c");
        putBytes(root + "/sub/d.qv3", "d");
        putBytes(root + "/sub/deeper/e.qv3", "e");
        putBytes(root + "/.hidden/f.qv3", "f");

        // Collects the fields from the given number up to the highest one used, and sorts them so
        // that the order in which the disk lists its entries does not matter.
        const auto values = [](const ContCampo &list, int from) {
            QStringList out;
            for (int n = from; n <= list.QueryMaxNcdUsed(); ++n) {
                QString text;
                list.CampoDatiGet(n, text);
                out.append(text);
            }
            out.sort();
            return out;
        };

        ContCampo list;
        // A field set beforehand shows that results are appended after the highest number in use
        // and overwrite nothing.
        list.CampoDatiSet(3, QStringLiteral("kept"));
        QVERIFY(TipoFile::GetFileList(root, QStringLiteral("*.qv3"), list, false));
        QCOMPARE(values(list, 4), QStringList { root + "/a.qv3" });
        QVERIFY(TipoFile::GetFileList(root, QStringLiteral("*.qv3"), list, true));
        // The first search put its one file in field 4, so this one fills 5 to 7. With field 3
        // that makes the 5 used fields checked next. The hidden file and the file in the hidden
        // folder are missing from both searches.
        QCOMPARE(values(list, 5), (QStringList { root + "/a.qv3", root + "/sub/d.qv3", root + "/sub/deeper/e.qv3" }));
        QCOMPARE(list.CountNcdUsed(), 5);
        QString first;
        list.CampoDatiGet(3, first);
        QCOMPARE(first, QStringLiteral("kept"));

        ContCampo dirs;
        QVERIFY(TipoFile::GetDirList(root, QString(), dirs));
        // An empty mask takes every visible folder, but of the first level only: "sub/deeper" and
        // ".hidden" are not listed.
        QCOMPARE(values(dirs, 1), (QStringList { root + "/other.dir", root + "/sub" }));
        ContCampo filtered;
        QVERIFY(TipoFile::GetDirList(root, QStringLiteral("*.dir"), filtered));
        QCOMPARE(values(filtered, 1), QStringList { root + "/other.dir" });
    }

    void temporaryNames()
    {
        const QString a = TipoFile::getTempFileName(m_dir.path());
        const QString b = TipoFile::getTempFileName(m_dir.path());
        QVERIFY(!a.isEmpty());
        QVERIFY(a != b);
        QVERIFY(TipoFile::EstraiFileName(a).startsWith(QLatin1String("zeltemp")));
        // EstraiPath keeps the closing slash, which m_dir.path() lacks, so it is added for the
        // comparison.
        QCOMPARE(TipoFile::EstraiPath(a), m_dir.path() + QLatin1Char('/'));
        // The name is taken: the file exists, empty, and stays until removed.
        QVERIFY(QFileInfo(a).isFile());
        QCOMPARE(QFileInfo(a).size(), qint64(0));
        // The second argument replaces the default start of the name, "zeltemp".
        const QString c = TipoFile::getTempFileName(m_dir.path(), QStringLiteral("export"));
        QVERIFY(TipoFile::EstraiFileName(c).startsWith(QLatin1String("export")));
        // Where the file cannot be created the name comes back empty, so callers must test for
        // that before using it.
        QVERIFY(TipoFile::getTempFileName(path("no/such/folder")).isEmpty());
        QVERIFY(TipoFile::Remove(a) && TipoFile::Remove(b) && TipoFile::Remove(c));
    }
};

} // namespace zt_tipofilepaths

using zt_tipofilepaths::tst_TipoFilePaths;

// The class is declared with Q_OBJECT in a source file and not in a header, so the moc output has
// to be included after it.
ZEL_TEST_GUILESS(tst_TipoFilePaths)
#include "tst_tipofilepaths.moc"

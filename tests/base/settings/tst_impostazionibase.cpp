// Program settings and their file lists, against a settings store in a
// temporary folder.
#include "common/filesizelimit.h"
#include "common/zeltest.h"
#include "base/settings/impostazionibase.h"
#include "system/zelclock.h"

#include <QFont>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_impostazionibase {

// The tests share two things outside their own objects: the QSettings store and the clock behind
// ZelClock. init() empties the store before each test function and data row, and cleanup()
// releases the clock afterwards, so the tests do not depend on their order. What the settings
// class writes is checked through a second ImpostazioniBase or directly through QSettings, not
// through the object that wrote it.
class TestImpostazioniBase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QSettings store() const { return QSettings(); }
    // Gives "7.0/General" in this program, as groupNames() confirms. Tests append "/MainWindow" or
    // "/Workplace" to it to plant a raw value that the settings class then has to read.
    QString general() const { return ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyGeneral); }
    // Runs before each test through init(). The sync() writes the emptied state out at once
    // instead of leaving that to the destructor.
    void clearStore()
    {
        QSettings s;
        s.clear();
        s.sync();
    }
    // Opens a fresh QSettings, which also sees what other QSettings objects in this process have
    // written. The keys are sorted so that a test can compare them with a literal list, whatever
    // order the store returns.
    QStringList generalKeys() const
    {
        QSettings s;
        s.beginGroup(general());
        QStringList keys = s.childKeys();
        keys.sort();
        return keys;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Fixes the default locale so that nothing built on QLocale() varies with the machine
        // running the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_dir.isValid());
        // setPath() affects only QSettings objects created afterwards, so it has to come before
        // the first one. That first one is created by clearStore(), called from init() right after
        // this function.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        // A default-constructed QSettings takes its file name from the organization and
        // application names. They must be set before any test opens the store.
        QCoreApplication::setOrganizationName(QStringLiteral("ZelTest"));
        QCoreApplication::setApplicationName(QStringLiteral("SettingsTest"));
        QCoreApplication::setApplicationVersion(QStringLiteral("7.0"));
    }
    void init() { clearStore(); }
    // QtTest calls this after a failed test too, so a time fixed by one test cannot carry over
    // into the next.
    void cleanup() { ZelClock::reset(); }

    // clearStore() wipes whatever store a default QSettings opens. This test proves that the
    // redirection in initTestCase() took effect and that the store is the one in the temporary
    // folder.
    void storeIsInTheTemporaryFolder()
    {
        QSettings s;
        QVERIFY2(s.fileName().startsWith(m_dir.path()), qPrintable(s.fileName()));
    }

    void groupNames_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("group");
        QTest::newRow("general") << 1 << "7.0/General";
        QTest::newRow("autobackup") << 2 << "7.0/Autobackup";
        QTest::newRow("recent") << 3 << "7.0/RecentFileList";
        QTest::newRow("data") << 4 << "7.0/Data";
        QTest::newRow("favorites") << 5 << "7.0/FavoriteFileList";
        QTest::newRow("filters") << 6 << "7.0/EnabledFilterList";
        QTest::newRow("test") << 7 << "7.0/Test";
        // A number without a group name of its own still yields the version prefix and its slash,
        // not an empty string.
        QTest::newRow("other") << 9 << "7.0/";
    }
    void groupNames()
    {
        QFETCH(int, key);
        QFETCH(QString, group);
        QCOMPARE(ImpostazioniBase::GetSettingsGroup(key), group);
    }

    void emptyStoreGivesDefaults()
    {
        ImpostazioniBase s;
        s.ReadImpostazioniFromProfile();
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(s.openFileLastDirectory, documents);
        QCOMPARE(s.scriptExecutedLast, documents);
        QCOMPARE(s.startPageSettings, QString());
        QCOMPARE(s.fontName, QStringLiteral("Helvetica"));
        QCOMPARE(s.zoom, 120);
        QCOMPARE(s.maxUndo, 20);
        QCOMPARE(s.decimalAmount, 2);
        QCOMPARE(s.round05Up, 3);
        QVERIFY(s.newFilesWithCostCenters);
        QVERIFY(!s.saveAutomatically);
        QCOMPARE(s.secureFileExt, QStringLiteral("html pdf txt bmp gif jpg png"));
        QCOMPARE(s.mainWindow.ToString(), QStringLiteral("0 100 100 899 649"));
        // The workplace has no fixed default: with nothing stored, the read produces a new
        // reference. Only its length and validity can be checked.
        QCOMPARE(s.workplace.size(), 16);
        QVERIFY(ImpostazioniBase::WorkplaceRefValid(s.workplace));
    }

    void firstWriteStoresOnlyAlwaysWrittenAndChangedKeys()
    {
        // DateLastRun is compared as text below, so the day must not depend on when the test runs:
        // 5 March 2026 is stored as 20260305.
        ZelClock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        ImpostazioniBase s;
        s.ReadImpostazioniFromProfile();
        s.WriteImpostazioniToProfile();
        // The whole key list is compared, so a value still at its default, such as Zoom at 120,
        // must leave no key behind. The eight keys named here are written even though the test
        // changed nothing.
        QCOMPARE(generalKeys(),
                 QStringList({"DateLastRun", "MainWindow", "OpenFileLastDirectory", "PreviewWindow",
                              "ProgramVersionStarted", "SecureFileExt", "TextViewerWindow", "Workplace"}));
        QSettings st;
        st.beginGroup(general());
        QCOMPARE(st.value("MainWindow").toString(), QStringLiteral("0 100 100 899 649"));
        QCOMPARE(st.value("DateLastRun").toString(), QStringLiteral("20260305"));
        QCOMPARE(st.value("ProgramVersionStarted").toString(), QStringLiteral("7.0.6"));
    }

    // A key exists in the store only while its value differs from the default, apart from those
    // that are written regardless. The test follows Zoom from 120 to 150 and back, and uses
    // LangNewFile as the key that has to stay.
    void valueBackToDefaultDisappears()
    {
        ImpostazioniBase s;
        s.ReadImpostazioniFromProfile();
        s.zoom = 150;
        s.langNewFile = QLocale(QLocale::German, QLocale::Switzerland);
        // Larger than 4294967295, the highest unsigned 32-bit number, so the comparison after
        // reading fails if the value passes through a 32-bit integer on its way to or from the
        // store.
        s.limitSmartFill = 5000000000LL;
        s.WriteImpostazioniToProfile();
        QVERIFY(generalKeys().contains("Zoom"));
        QVERIFY(generalKeys().contains("LangNewFile"));

        // A second object starts from its own defaults, so the values compared below can only have
        // come from the store.
        ImpostazioniBase r;
        r.ReadImpostazioniFromProfile();
        QCOMPARE(r.zoom, 150);
        QCOMPARE(r.langNewFile, QLocale(QLocale::German, QLocale::Switzerland));
        QCOMPARE(r.limitSmartFill, 5000000000LL);
        QCOMPARE(r.workplace, s.workplace);

        // 120 is the default, so this write has to remove the stored 150 rather than just skip the
        // key. The language was read into r and still differs from its default, so its key
        // remains.
        r.zoom = 120;
        r.WriteImpostazioniToProfile();
        QVERIFY(!generalKeys().contains("Zoom"));
        QVERIFY(generalKeys().contains("LangNewFile"));
    }

    // The text holds the maximized flag, then top, left, bottom and right, then two splitter
    // sizes. In "1 10 20 310 420 200 300" the 10 is the top and the 20 the left, hence QPoint(20,
    // 10). The corners of a QRect are inclusive, so this one is 420 - 20 + 1 = 401 wide and 301
    // high.
    void mainWindowText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QList<int>>("splitter");
        QTest::newRow("full") << "1 10 20 310 420 200 300" << true << QRect(QPoint(20, 10), QPoint(420, 310))
                              << QList<int>({200, 300});
        QTest::newRow("no splitter") << "0 10 20 310 420" << false << QRect(QPoint(20, 10), QPoint(420, 310))
                                     << QList<int>({0, 0});
        // Numbers missing from the end count as 0. "1 10" supplies the flag and the top only, so
        // left, bottom and right are 0, and the resulting rectangle is kept as it is although its
        // bottom lies above its top.
        QTest::newRow("short text") << "1 10" << true << QRect(QPoint(0, 10), QPoint(0, 0)) << QList<int>({0, 0});
    }
    void mainWindowText()
    {
        QFETCH(QString, text);
        QFETCH(bool, maximized);
        QFETCH(QRect, geometry);
        QFETCH(QList<int>, splitter);
        {
            // The text is put into the store directly, so the reader also meets forms such as the
            // short one that do not come from a complete window state.
            QSettings st;
            st.setValue(general() + "/MainWindow", text);
        }
        ImpostazioniBase s;
        s.ReadImpostazioniFromProfile();
        QCOMPARE(s.mainWindow.maximized, maximized);
        QCOMPARE(s.mainWindow.normalGeometry, geometry);
        QCOMPARE(s.mainWindow.splitterSizes, splitter);
    }

    // A reference has 16 characters: ten that depend on the time and six that do not. Two moments
    // 100 milliseconds apart must change the first part and leave the second alone.
    void workplaceReference()
    {
        ZelClock::setFixed(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 100)));
        const QString a = ImpostazioniBase::GetNewWorkplaceRef();
        ZelClock::setFixed(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 200)));
        const QString b = ImpostazioniBase::GetNewWorkplaceRef();
        QCOMPARE(a.size(), 16);
        QVERIFY(a.left(10) != b.left(10));
        QCOMPARE(a.mid(10), b.mid(10));
        QVERIFY(ImpostazioniBase::WorkplaceRefValid(a));
        QVERIFY(ImpostazioniBase::WorkplaceRefValid(b));
        // Fails on two counts: nine characters instead of sixteen, and a "0", which is not in the
        // alphabet checked below.
        QVERIFY(!ImpostazioniBase::WorkplaceRefValid(a.left(8) + "0"));
        QVERIFY(!ImpostazioniBase::WorkplaceRefValid(QString()));
        const QRegularExpression alphabet(QStringLiteral("^[A-Z2-7]{16}$"));
        QVERIFY(alphabet.match(a).hasMatch());
    }

    void workplaceReferenceBitOrder()
    {
        // The time part is the least-significant-bit-first base 32 of the MD5
        // of "yyyyMMddhhmmsszzz"; computed independently here.
        const QDateTime moment(QDate(2026, 1, 2), QTime(3, 4, 5, 6));
        // The 6 milliseconds show up as "006" in the text hashed below, so the test also covers
        // the zero padding of that field.
        ZelClock::setFixed(moment);
        const QByteArray digest = QCryptographicHash::hash(QByteArray("20260102030405006"), QCryptographicHash::Md5);
        QString expected;
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
        // Counts through the digest from the lowest bit of its first byte and is not reset between
        // characters. Character 0 takes bits 0 to 4; character 1 takes bits 5 to 7 of byte 0 and
        // bits 0 and 1 of byte 1. Within a character the first bit found becomes the lowest bit of
        // v. Ten characters use 50 bits, ending in byte 6.
        int bit = 0;
        for (int c = 0; c < 10; ++c) {
            int v = 0;
            for (int k = 0; k < 5; ++k, ++bit)
                if (quint8(digest.at(bit / 8)) & (1 << (bit % 8)))
                    v |= 1 << k;
            expected += QLatin1Char(alphabet[v]);
        }
        QCOMPARE(ImpostazioniBase::GetNewWorkplaceRef().left(10), expected);
    }

    // The planted text has 16 characters, all from the reference alphabet, so its form alone gives
    // no ground for rejecting it. The read must still recognise it as invalid and put a valid
    // reference in its place.
    void storedInvalidWorkplaceIsReplaced()
    {
        {
            QSettings st;
            st.setValue(general() + "/Workplace", "ABCDEFGHIJKLMNOP");
        }
        ImpostazioniBase s;
        s.ReadImpostazioniFromProfile();
        QVERIFY(s.workplace != QStringLiteral("ABCDEFGHIJKLMNOP"));
        QVERIFY(ImpostazioniBase::WorkplaceRefValid(s.workplace));
    }

    // The zoomed size is cut to a whole number, not rounded: 13 points at 150% is 19.5 and becomes
    // 19, and 15 pixels is 22.5 and becomes 22. A -1 marks the unit a row does not use.
    void zoomAppliedToFont_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("expectedPoints");
        QTest::addColumn<int>("expectedPixels");
        QTest::newRow("150% of 13pt") << 150 << 13 << -1 << 19 << -1;
        QTest::newRow("100% unchanged") << 100 << 13 << -1 << 13 << -1;
        QTest::newRow("pixel font") << 150 << -1 << 15 << -1 << 22;
    }
    void zoomAppliedToFont()
    {
        QFETCH(int, zoom);
        QFETCH(int, points);
        QFETCH(int, pixels);
        QFETCH(int, expectedPoints);
        QFETCH(int, expectedPixels);
        ImpostazioniBase s;
        s.zoom = zoom;
        QFont f;
        // A QFont holds its size either in points or in pixels, and setting one unit discards the
        // other. Only the unit of the row is set, and the same unit is read back after zooming, so
        // a zoom that switched units would fail.
        if (points > 0)
            f.setPointSize(points);
        else
            f.setPixelSize(pixels);
        s.PercZoomApplyToFont(f);
        if (expectedPoints > 0)
            QCOMPARE(f.pointSize(), expectedPoints);
        else
            QCOMPARE(f.pixelSize(), expectedPixels);
        // A new object has the default zoom of 120, which as a factor is 1.2.
        QCOMPARE(ImpostazioniBase().PercZoomF(), 1.2);
    }

    // An extension counts by the part after its last dot, compared as a whole word and without
    // regard to case. So "tar.pdf" passes, while "pdf.exe" does not, and "xpdf" fails although it
    // contains a listed word.
    void secureExtensions_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("secure");
        const QString def = QStringLiteral("html pdf txt bmp gif jpg png");
        QTest::newRow("upper case") << def << ".PDF" << true;
        QTest::newRow("no dot") << def << "png" << true;
        QTest::newRow("not listed") << def << "exe" << false;
        QTest::newRow("merely ends with a listed one") << def << "xpdf" << false;
        QTest::newRow("double extension, last listed") << def << "tar.pdf" << true;
        QTest::newRow("double extension, last not listed") << def << "pdf.exe" << false;
        QTest::newRow("empty") << def << "" << false;
        QTest::newRow("list in mixed case") << "Pdf" << "pdf" << true;
        // Two spaces in a row leave an empty piece between the words. It must neither hide the
        // words after it nor, as the next row checks, make an unlisted extension match.
        QTest::newRow("two spaces") << "pdf  txt" << "txt" << true;
        QTest::newRow("two spaces, other") << "pdf  txt" << "html" << false;
    }
    void secureExtensions()
    {
        QFETCH(QString, list);
        QFETCH(QString, ext);
        QFETCH(bool, secure);
        ImpostazioniBase s;
        s.secureFileExt = list;
        QCOMPARE(s.IsSecureFileExt(ext), secure);
    }

    // Restoring defaults is selective. The last directory and the workplace survive, while zoom,
    // the network agreement version and the window state go back to their initial values.
    void restoreDefaultsKeepsPersonalKeys()
    {
        ImpostazioniBase s;
        s.zoom = 90;
        s.openFileLastDirectory = "/data";
        s.workplace = "KEEP";
        s.networkAgreementVersion = "3";
        s.mainWindow.maximized = true;
        s.RestoreDefaults();
        QCOMPARE(s.zoom, 120);
        QCOMPARE(s.openFileLastDirectory, QStringLiteral("/data"));
        QCOMPARE(s.workplace, QStringLiteral("KEEP"));
        QVERIFY(s.networkAgreementVersion.isEmpty());
        QVERIFY(!s.mainWindow.maximized);
    }

    // --- file lists -------------------------------------------------------

    void addSameFileTwiceKeepsNewestCaseOnTop()
    {
        ImpostazioniBase s;
        QSignalSpy changed(&s, &ImpostazioniBase::ListaUltimiFilesChanged);
        QVERIFY(s.ListaFileUltimiUsati_Add(0, "/data/a.qv3"));
        QVERIFY(s.ListaFileUltimiUsati_Add(0, "/data/B.qv3"));
        // Differs from the first path only in case. It counts as the same file, so the older entry
        // goes and the new spelling takes the top place.
        QVERIFY(s.ListaFileUltimiUsati_Add(0, "/DATA/A.QV3"));
        QCOMPARE(s.ListaFileUltimiUsati_Get(0), QStringList({"/DATA/A.QV3", "/data/B.qv3"}));
        QVERIFY(!s.ListaFileUltimiUsati_Add(0, QString()));
        // Four calls to Add give four signals in total, although the last one, with an empty path,
        // returns false.
        QCOMPARE(changed.count(), 4);
    }

    void seventeenthFileDropsOldest()
    {
        ImpostazioniBase s;
        // New files go to the front and a list holds 16. The 17th call therefore pushes out
        // "/f/1.qv3", leaving 17 at the front and 2 at the end.
        for (int i = 1; i <= 17; ++i)
            s.ListaFileUltimiUsati_Add(2, QStringLiteral("/f/%1.qv3").arg(i));
        const QStringList list = s.ListaFileUltimiUsati_Get(2);
        QCOMPARE(list.size(), 16);
        QCOMPARE(list.first(), QStringLiteral("/f/17.qv3"));
        QCOMPARE(list.last(), QStringLiteral("/f/2.qv3"));
    }

    void setKeepsFirstSixteenAndDuplicates()
    {
        ImpostazioniBase s;
        QStringList paths;
        for (int i = 1; i <= 20; ++i)
            paths << (i == 3 ? QString() : QStringLiteral("/f/%1").arg(i));
        s.ListaFileUltimiUsati_Set(1, paths);
        // The cut to 16 comes before empty paths are dropped: the first 16 entries include the
        // empty third one, which leaves 15. Dropping it first would have let entry 17 in and given
        // 16.
        QCOMPARE(s.ListaFileUltimiUsati_Get(1).size(), 15);
        // Unlike Add, Set takes the list as given and does not merge equal paths.
        s.ListaFileUltimiUsati_Set(1, QStringList({"/x", "/x"}));
        QCOMPARE(s.ListaFileUltimiUsati_Get(1), QStringList({"/x", "/x"}));
    }

    void removeIsCaseInsensitive()
    {
        ImpostazioniBase s;
        s.ListaFileUltimiUsati_Set(0, QStringList({"/a", "/B", "/b", "/c"}));
        // Removes both "/B" and "/b". Set keeps entries that differ only in case, so Remove cannot
        // stop at the first match.
        s.ListaFileUltimiUsati_Remove(0, "/b");
        QCOMPARE(s.ListaFileUltimiUsati_Get(0), QStringList({"/a", "/c"}));
        s.ListaFileUltimiUsati_Clear(0);
        QVERIFY(s.ListaFileUltimiUsati_Get(0).isEmpty());
    }

    // The lists are numbered 0 to 3. With 4 or -1, the changing calls must do nothing and send no
    // signal, and Get must return an empty list.
    void listNumberOutOfRangeDoesNothing()
    {
        ImpostazioniBase s;
        QSignalSpy changed(&s, &ImpostazioniBase::ListaUltimiFilesChanged);
        QVERIFY(!s.ListaFileUltimiUsati_Add(4, "/a"));
        s.ListaFileUltimiUsati_Remove(4, "/a");
        s.ListaFileUltimiUsati_Clear(4);
        s.ListaFileUltimiUsati_Set(4, QStringList({"/a"}));
        s.ListaFileUltimiUsati_Set(-1, QStringList({"/a"}));
        QVERIFY(s.ListaFileUltimiUsati_Get(4).isEmpty());
        QCOMPARE(changed.count(), 0);
    }

    void filterListReadsUntilGapAndRemovesFollowingKeys()
    {
        {
            QSettings st;
            const QString g = ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyEnabledFilterList);
            st.setValue(g + "/Filter1", "/f/one.js");
            st.setValue(g + "/Filter2", "/f/two.js");
            st.setValue(g + "/Filter4", "/f/four.js");
        }
        ImpostazioniBase s;
        s.ReadImpostazioniFromProfile();
        // Reading counts upwards from Filter1 and stops at the first missing number. Filter3 is
        // absent, so Filter4 is not reached.
        QCOMPARE(s.ListaFileUltimiUsati_Get(3), QStringList({"/f/one.js", "/f/two.js"}));
        s.ListaFileUltimiUsati_Set(3, QStringList({"/f/only.js"}));
        s.WriteImpostazioniToProfile();
        QSettings st;
        st.beginGroup(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyEnabledFilterList));
        QStringList keys = st.childKeys();
        keys.sort();
        // The write stores the one remaining path as Filter1, then removes the numbers that follow
        // until it meets a gap. Filter2 goes, Filter3 does not exist, and so Filter4 stays in the
        // store.
        QCOMPARE(keys, QStringList({"Filter1", "Filter4"}));
        QCOMPARE(st.value("Filter1").toString(), QStringLiteral("/f/only.js"));
    }

    void recentFilesNotWrittenWhenSwitchedOff()
    {
        ImpostazioniBase s;
        s.ListaFileUltimiUsati_Add(0, "/a.qv3");
        s.ListaFileUltimiUsati_Add(1, "/tmp/auto.qv3");
        s.WriteImpostazioniToProfile();
        {
            ImpostazioniBase r;
            r.ReadImpostazioniFromProfile();
            QCOMPARE(r.ListaFileUltimiUsati_Get(0), QStringList({"/a.qv3"}));
            QCOMPARE(r.ListaFileUltimiUsati_Get(1), QStringList({"/tmp/auto.qv3"}));
        }
        // Switching the list off affects the store, not the memory: the next write must remove the
        // stored group, while list 0 keeps its entry in the object. The autobackup list does not
        // depend on this switch.
        s.recentUsedFileList = false;
        s.WriteImpostazioniToProfile();
        QSettings st;
        // Makes sure the store holds something, so that the missing group below cannot be
        // explained by an empty store. QSettings reports a group only while it contains keys, so
        // its absence means that its keys are gone.
        QVERIFY(!st.childGroups().isEmpty());
        st.beginGroup("7.0");
        QVERIFY(!st.childGroups().contains("RecentFileList"));
        QVERIFY(st.childGroups().contains("Autobackup"));
        QCOMPARE(s.ListaFileUltimiUsati_Get(0), QStringList({"/a.qv3"}));
    }

    // Settings written onto a disk whose room runs out halfway through the
    // new file, or one byte before its end: the write reports the failure
    // and the previous settings file stays byte for byte, and is read as it
    // was.
    void fullDiskKeepsTheOldSettings_data()
    {
        QTest::addColumn<bool>("oneByteShort");
        QTest::newRow("halfway") << false;
        QTest::newRow("one byte short") << true;
    }
    void fullDiskKeepsTheOldSettings()
    {
        QFETCH(bool, oneByteShort);
        // The files are compared byte for byte and contain the date of the last run, so a test
        // running across midnight would otherwise see a difference.
        ZelClock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        const QString path = QSettings().fileName();
        ImpostazioniBase s;
        s.ReadImpostazioniFromProfile();
        s.zoom = 150;
        QVERIFY(s.WriteImpostazioniToProfile());
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QByteArray before = old.readAll();
        old.close();

        // A long value, larger than any write buffer, so that the new
        // file's size is known before the disk is made full.
        s.zoom = 200;
        s.startPageSettings = QString(40000, QLatin1Char('p'));
        QVERIFY(s.WriteImpostazioniToProfile());
        const qint64 newSize = QFileInfo(path).size();
        QVERIFY(newSize > 40000);
        // Going back to the first values must reproduce the first file exactly. This shows that
        // equal settings give equal bytes, without which the comparison after the failed write
        // would prove nothing.
        s.zoom = 150;
        s.startPageSettings.clear();
        QVERIFY(s.WriteImpostazioniToProfile());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), before);
        old.close();

        // The same values as in the measured write, so the file would again need newSize bytes and
        // the limit falls where the row wants it.
        s.zoom = 200;
        s.startPageSettings = QString(40000, QLatin1Char('p'));
        bool written = true;
        {
            // The limit is held in a block of its own, around the one write under test. The result
            // is kept in a variable declared outside and judged after the block.
            ZelTest::FileSizeLimit limit(oneByteShort ? newSize - 1 : newSize / 2);
            QVERIFY(limit.ok());
            written = s.WriteImpostazioniToProfile();
        }
        QVERIFY(!written);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), before);
        old.close();
        // QSettings objects in one process share what they know of a file. A new reader getting
        // 150 shows that the 200 from the failed write is not lingering in memory either.
        ImpostazioniBase r;
        r.ReadImpostazioniFromProfile();
        QCOMPARE(r.zoom, 150);
        QCOMPARE(r.startPageSettings, QString());
        // Hidden files are listed too, so a temporary or lock file left behind by the failed write
        // would be noticed.
        const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList(QFileInfo(path).fileName()));
    }
};

} // namespace zt_impostazionibase

using zt_impostazionibase::TestImpostazioniBase;

ZEL_TEST(TestImpostazioniBase)
#include "tst_impostazionibase.moc"

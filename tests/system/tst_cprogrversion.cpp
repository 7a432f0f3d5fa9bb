/*
 * Checks how a version text is split into four numbers, written back, ordered and packed into one
 * integer, and what the program reports about itself: version, names, file patterns and window
 * captions. CProgrVersionNum carries the parsed numbers; CProgrVersion answers through static
 * calls, two of which return the higher of a given version and a fixed one. The expected texts
 * repeat the current version 7.0.6, so a new version number means changing the constants and the
 * versionMax rows together. Captions go through Qt's translators, which belong to the whole
 * application, so the test that installs one also takes it out again.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/cprogrversion.h"

namespace zt_cprogrversion {

class tst_CProgrVersion : public QObject
{
    Q_OBJECT
private slots:
    // Parts are read by position, and a part that is empty, missing or no number counts as 0
    // without shifting those after it: 7..0.5 has an empty sub and still has 5 as its build.
    // Writing back drops leading zeros, always shows three parts and adds the build only when it
    // is not 0.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("sub");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("shown");
        QTest::newRow("four parts") << "4.90.07.122" << 4 << 90 << 7 << 122 << "4.90.7.122";
        QTest::newRow("leading zero") << "7.0.02" << 7 << 0 << 2 << 0 << "7.0.2";
        QTest::newRow("empty") << "" << 0 << 0 << 0 << 0 << "";
        QTest::newRow("zero build hidden") << "1.2.3.0" << 1 << 2 << 3 << 0 << "1.2.3";
        QTest::newRow("blanks and empty part") << " 7..0.5 " << 7 << 0 << 5 << 0 << "7.0.5";
        QTest::newRow("not a number") << "7.x.1" << 7 << 0 << 1 << 0 << "7.0.1";
        QTest::newRow("extra parts ignored") << "1.2.3.4.5" << 1 << 2 << 3 << 4 << "1.2.3.4";
        QTest::newRow("two parts") << "8.0" << 8 << 0 << 0 << 0 << "8.0.0";
        // With a major of 0 the version is not valid and is written as an empty text, not as
        // 0.0.0.
        QTest::newRow("no numbers") << "abc" << 0 << 0 << 0 << 0 << "";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(int, major);
        QFETCH(int, sub);
        QFETCH(int, minor);
        QFETCH(int, build);
        QFETCH(QString, shown);
        const CProgrVersionNum v(text);
        QCOMPARE(v.major, major);
        QCOMPARE(v.sub, sub);
        QCOMPARE(v.minor, minor);
        QCOMPARE(v.build, build);
        QCOMPARE(v.GetVersionString(), shown);
        QCOMPARE(v.IsValid(), major != 0);
    }

    // One object may be parsed again. The short text 7 names only the major, so the old 90, 7 and
    // 122 must be cleared first or they would show up in the result.
    void reparseAfterReset()
    {
        CProgrVersionNum v("4.90.7.122");
        v.CreateFromString("7");
        QCOMPARE(v.GetVersionString(), QStringLiteral("7.0.0"));   // nothing left from before
        v.ResetValues();
        QVERIFY(!v.IsValid());
    }

    // Parts are compared from left to right as numbers, and the first difference decides: 7.1 is
    // above 7.0.99. A missing build equals a build of 0.
    void order()
    {
        const CProgrVersionNum old("4.90.7.122"), cur("7.0.2"), curBuild0("7.0.2.0"), withBuild("7.0.2.1");
        QVERIFY(old < cur);
        QVERIFY(cur > old);
        QVERIFY(!(cur < old));
        QCOMPARE(old.Compare(cur), -1);
        QCOMPARE(cur.Compare(old), 1);
        QVERIFY(cur == cur);
        QVERIFY(cur == curBuild0);
        QCOMPARE(cur.Compare(curBuild0), 0);
        QVERIFY(withBuild > cur);          // the build counts in the order
        QVERIFY(cur >= curBuild0);
        QVERIFY(CProgrVersionNum("7.1") > CProgrVersionNum("7.0.99"));
    }

    // The integer is major * 10000 + sub * 100 + minor: 4 * 10000 + 90 * 100 + 7 = 49007. The
    // build is left out, so versions that differ only there share one integer and need Compare to
    // be told apart.
    void versionInt()
    {
        QCOMPARE(CProgrVersionNum("7.0.6").GetVersionInt(), 70006);
        QCOMPARE(CProgrVersionNum("4.90.7.122").GetVersionInt(), 49007);
    }

    void constants()
    {
        QCOMPARE(CProgrVersion::GetCurrentVersionString(), QStringLiteral("7.0.6"));
        QCOMPARE(CProgrVersion::GetCurrentVersionDisplay(), QStringLiteral("7.0.6"));
        QCOMPARE(CProgrVersion::GetCurrentVersionInt(), 70006);
        QCOMPARE(CProgrVersion::GetFileVersion(QStringLiteral("anything")), QStringLiteral("7.0.6"));
        QCOMPARE(CProgrVersion::GetVersionFileChanged().GetVersionString(), QStringLiteral("5.0.11"));
        QCOMPARE(CProgrVersion::GetFileExtention(), QStringLiteral("qv3"));
        QCOMPARE(CProgrVersion::GetFileAutoBackup(), QStringLiteral("auto_backup"));
        QCOMPARE(CProgrVersion::GetLangFileFilter(), QStringLiteral("zel7000*.qm"));
        QCOMPARE(CProgrVersion::GetAppName(), QStringLiteral("Zelmar"));
        QCOMPARE(CProgrVersion::GetAppFullName(), QStringLiteral("Zelmar70"));
        QCOMPARE(CProgrVersion::GetAppMainVersion(), QStringLiteral("7.0"));
        QVERIFY(!CProgrVersion::IsBeta() && !CProgrVersion::IsTestVersion());
        QVERIFY(!CProgrVersion::GetOrganizationName().isEmpty());
        QVERIFY(!CProgrVersion::GetOrganizationDomain().isEmpty());
    }

    // Without a translator Qt hands back the source text, so these are the English texts from the
    // code.
    void captionsUntranslated()
    {
        QCOMPARE(CProgrVersion::GetCaptionName(), QStringLiteral("Zelmar"));
        QCOMPARE(CProgrVersion::GetCaptionNameStampa(), QStringLiteral("Zelmar"));
        QCOMPARE(CProgrVersion::GetAppLocalisedName(), QStringLiteral("Zelmar Accounting"));
        QCOMPARE(CProgrVersion::GetAppLocalisedFullName(), QStringLiteral("Zelmar Accounting 7.0"));
    }

    void captionsTranslated()
    {
        // The two captions share their English text; the comment tells
        // them apart for translators.
        struct Translator : QTranslator
        {
            // A QTranslator with no file loaded calls itself empty, and installTranslator returns
            // false for an empty one; this one has its texts in code and must say otherwise.
            bool isEmpty() const override { return false; }
            QString translate(const char *context, const char *source, const char *comment, int) const override
            {
                // A null QString tells Qt that there is no translation here, and it goes on to
                // other translators and then to the source text. qstrcmp is used because it
                // accepts null pointers, which comment is for texts without one.
                if (qstrcmp(context, "SystemText") != 0)
                    return QString();
                if (qstrcmp(comment, "Main windows caption") == 0)
                    return QStringLiteral("Zelmar DE");
                if (qstrcmp(comment, "Print preview caption") == 0)
                    return QStringLiteral("Zelmar Druck");
                // The main version is no part of the translated text: it is added afterwards,
                // which is how the full name below ends in 7.0.
                if (qstrcmp(source, "Zelmar Accounting") == 0)
                    return QStringLiteral("Zelmar Buchhaltung");
                return QString();
            }
        } german;
        QCoreApplication::installTranslator(&german);
        QCOMPARE(CProgrVersion::GetCaptionName(), QStringLiteral("Zelmar DE"));
        QCOMPARE(CProgrVersion::GetCaptionNameStampa(), QStringLiteral("Zelmar Druck"));
        QCOMPARE(CProgrVersion::GetAppLocalisedFullName(), QStringLiteral("Zelmar Buchhaltung 7.0"));
        // After removal the English caption must return, which shows that the caption is looked up
        // at each call and not kept from an earlier one.
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(CProgrVersion::GetCaptionName(), QStringLiteral("Zelmar"));
    }

    // The given text comes back untouched when it is equal or higher, so 8.0 does not become 8.0.0
    // and 7.0.06 keeps its zero. Otherwise the current version is returned.
    void versionMax_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("newer kept as given") << "8.0" << "8.0";
        QTest::newRow("older") << "7.0.5" << "7.0.6";
        // Read as a plain major number, 5010 would beat every dotted version. Such undotted texts
        // must count as older than the current one.
        QTest::newRow("old undotted form") << "5010" << "7.0.6";
        QTest::newRow("undotted threshold") << "4901" << "7.0.6";
        QTest::newRow("empty") << "" << "7.0.6";
        QTest::newRow("same with build") << "7.0.6.3" << "7.0.6.3";
        QTest::newRow("equal kept") << "7.0.06" << "7.0.06";
    }
    void versionMax()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(CProgrVersion::GetVersionMax(text), expected);
    }

    // The same choice against another fixed version, 5.0.11, the one GetVersionFileChanged
    // reports. 5.0.2 is lower because 2 and 11 are compared as numbers; as text it would sort
    // higher.
    void versionMaxFileChanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("older") << "5.0.2" << "5.0.11";
        QTest::newRow("newer") << "6.0" << "6.0";
        QTest::newRow("equal") << "5.0.11" << "5.0.11";
        QTest::newRow("empty") << "" << "5.0.11";
    }
    void versionMaxFileChanged()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(CProgrVersion::GetVersionMaxFileChanged(text), expected);
    }
};

} // namespace zt_cprogrversion

using zt_cprogrversion::tst_CProgrVersion;

ZEL_TEST(tst_CProgrVersion)
#include "tst_cprogrversion.moc"

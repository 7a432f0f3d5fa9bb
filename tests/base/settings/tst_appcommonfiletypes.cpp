/*
 * Checks a class that maps a file kind to a description, a list of extensions and a filter string
 * for file dialogs, together with its static helpers that test and replace the suffix of a file
 * name. The table tests hold the kind as an int and cast it to FileType. What a number stands for
 * can be read from knownKinds_data, which makes that table the key to the others.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/settings/appcommonfiletypes.h"
#include "system/cprogrversion.h"

namespace zt_appcommonfiletypes {

class TestAppCommonFileTypes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the others. The fixed locale keeps that of the machine out of
    // the results, and test mode makes QStandardPaths return separate locations, away from the
    // user's own files.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QStandardPaths::setTestModeEnabled(true);
    }

    void knownKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("extensions");
        const QString caption = CProgrVersion::GetCaptionName();
        const QString doc = CProgrVersion::GetFileExtention();
        // The numbers pin the values of FileType: a kind inserted in the middle would shift the
        // rows after it, here and in the other tables.
        QTest::newRow("0") << 0 << "All files" << QStringList{"*"};
        QTest::newRow("1") << 1 << caption << QStringList{doc, "vkx"};
        QTest::newRow("2") << 2 << caption << QStringList{doc};
        QTest::newRow("3") << 3 << "Text" << QStringList{"txt"};
        QTest::newRow("4") << 4 << "Ascii" << QStringList{"txt", "csv"};
        QTest::newRow("5") << 5 << "Csv" << QStringList{"csv", "txt"};
        QTest::newRow("6") << 6 << "Html" << QStringList{"html"};
        QTest::newRow("7") << 7 << "Xml" << QStringList{"xml"};
        QTest::newRow("8") << 8 << "Css" << QStringList{"css"};
        QTest::newRow("9") << 9 << "Xslt" << QStringList{"xslt", "xsl"};
        QTest::newRow("10") << 10 << "Pdf" << QStringList{"pdf"};
        QTest::newRow("11") << 11 << "Excel" << QStringList{"xls"};
        QTest::newRow("12") << 12 << "Odf" << QStringList{"odf"};
        QTest::newRow("13") << 13 << "JavaScript" << QStringList{"js"};
        QTest::newRow("14") << 14 << "Tar" << QStringList{"tar", "tar.gz", "tgz"};
        QTest::newRow("15") << 15 << "Zip" << QStringList{"zip"};
        QTest::newRow("16") << 16 << "MT940" << QStringList{"*"};
        QTest::newRow("17") << 17 << "ISO 20022" << QStringList{"xml", "tar", "tar.gz", "tgz"};
        QTest::newRow("18") << 18 << "JavaScript" << QStringList{"js", "rcc"};
        QTest::newRow("19") << 19 << "Archive" << QStringList{"tar", "tar.gz", "tgz", "zip"};
        QTest::newRow("20 secure (settings' default)") << 20 << "Files with secure extention"
                                                       << QStringList{"html", "pdf", "txt", "bmp", "gif", "jpg", "png"};
        // Numbers outside the known range, 21 above and -1 below, give the same result as kind 0.
        QTest::newRow("21") << 21 << "All files" << QStringList{"*"};
        QTest::newRow("-1") << -1 << "All files" << QStringList{"*"};
    }
    void knownKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, description);
        QFETCH(QStringList, extensions);
        const AppCommonFileTypes t(static_cast<AppCommonFileTypes::FileType>(kind));
        QCOMPARE(t.Description(), description);
        QCOMPARE(t.Extentions(), extensions);
        // The first entry serves as the default extension, so the order within a list matters.
        QCOMPARE(t.Extention(), extensions.first());
    }

    void filters_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("filter");
        QTest::newRow("text") << 3 << 0 << "Text (*.txt )";
        QTest::newRow("ascii") << 4 << 0 << "Ascii (*.txt *.csv )";
        QTest::newRow("tar") << 14 << 0 << "Tar (*.tar *.tar.gz *.tgz )";
        // Flag value 1 appends the filter for all files after ";;", which separates filters in Qt
        // file dialogs. The extension "*" turns into "*.*", and a space follows each pattern, even
        // the last.
        QTest::newRow("tar with all files") << 14 << 1 << "Tar (*.tar *.tar.gz *.tgz );;All files (*.* )";
        QTest::newRow("all files") << 0 << 0 << "All files (*.* )";
        QTest::newRow("other flag bits ignored") << 10 << 2 << "Pdf (*.pdf )";
    }
    void filters()
    {
        QFETCH(int, kind);
        QFETCH(int, flags);
        QFETCH(QString, filter);
        QCOMPARE(AppCommonFileTypes(static_cast<AppCommonFileTypes::FileType>(kind)).FileFilterString(flags), filter);
    }

    void ownKinds()
    {
        // The text is split at spaces and empty parts are dropped, so the double space still
        // yields two extensions, both in lower case. The description keeps the spacing and has a
        // capital only at its start.
        const AppCommonFileTypes fromText(QStringLiteral("PDF  Txt"));
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma
        // into separate macro arguments.
        QCOMPARE(fromText.Extentions(), (QStringList{"pdf", "txt"}));
        QCOMPARE(fromText.Description(), QStringLiteral("Pdf  txt"));
        QCOMPARE(fromText.NameFilter(), QStringLiteral("*.pdf *.txt "));

        const AppCommonFileTypes fromList(QStringList{"CSV", "Tsv"}, QStringLiteral("Tables"));
        QCOMPARE(fromList.Extentions(), (QStringList{"csv", "tsv"}));
        QCOMPARE(fromList.Description(), QStringLiteral("Tables"));
        QCOMPARE(fromList.Extention(), QStringLiteral("csv"));

        // An empty list is allowed: the default extension is then empty, and the filter keeps its
        // parentheses with nothing between them.
        const AppCommonFileTypes empty(QStringList(), QStringLiteral("Description"));
        QVERIFY(empty.Extention().isEmpty());
        QVERIFY(empty.NameFilter().isEmpty());
        QCOMPARE(empty.FileFilterString(), QStringLiteral("Description ()"));

        const AppCommonFileTypes blank(QStringLiteral("   "));
        QVERIFY(blank.Extentions().isEmpty());
    }

    void isFileType_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("expected");
        QTest::newRow("archive upper case") << "backup.TAR.GZ" << 19 << true;
        QTest::newRow("archive in a folder") << "/tmp/x.y/backup.zip" << 19 << true;
        // The "*" of kind 16 does not act as a wildcard here, so an ordinary name such as "a.txt"
        // does not belong to it.
        QTest::newRow("no suffix ends with *") << "a.txt" << 16 << false;
        QTest::newRow("tgz is tar") << "data.tgz" << 14 << true;
        // Kind 14 lists "tar.gz" but not "gz", so the whole compound suffix has to match.
        QTest::newRow("gz alone is not tar") << "data.gz" << 14 << false;
        QTest::newRow("csv is ascii") << "export.CSV" << 4 << true;
        QTest::newRow("no suffix") << "README" << 3 << false;
        // "vkx" cannot match this name, so the row depends on CProgrVersion::GetFileExtention
        // giving "qv3".
        QTest::newRow("document") << "books 2014.qv3" << 1 << true;
        QTest::newRow("old document") << "books.vkx" << 1 << true;
        QTest::newRow("old document not saved") << "books.vkx" << 2 << false;
        QTest::newRow("dot in folder only") << "/home/a.b/file" << 3 << false;
    }
    void isFileType()
    {
        QFETCH(QString, fileName);
        QFETCH(int, kind);
        QFETCH(bool, expected);
        QCOMPARE(AppCommonFileTypes::IsFileType(fileName, static_cast<AppCommonFileTypes::FileType>(kind)), expected);
    }

    void setSuffix_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no suffix") << "Balance 2014" << 10 << "Balance 2014.pdf";
        // Only the part after the last dot is replaced, so "report.old" stays. The new suffix is
        // the first extension of the kind, which is why the archive row below ends in "tar".
        QTest::newRow("last suffix replaced") << "report.old.html" << 11 << "report.old.xls";
        // The result is the bare file name; a caller that needs the folder has to put it back.
        QTest::newRow("folder dropped") << "/home/user/docs/report.html" << 3 << "report.txt";
        QTest::newRow("archive") << "backup.txt" << 19 << "backup.tar";
    }
    void setSuffix()
    {
        QFETCH(QString, fileName);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QCOMPARE(AppCommonFileTypes::SetSuffix(fileName, static_cast<AppCommonFileTypes::FileType>(kind)), expected);
    }
};

} // namespace zt_appcommonfiletypes

using zt_appcommonfiletypes::TestAppCommonFileTypes;

ZEL_TEST_GUILESS(TestAppCommonFileTypes)
#include "tst_appcommonfiletypes.moc"

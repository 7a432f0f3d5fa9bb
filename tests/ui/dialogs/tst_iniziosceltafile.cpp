// Where the program's open-file dialogs start: where something is, never at
// a path that is gone (the file dialog would propose it as the file name).
#include "common/testfiles.h"
#include "common/zeltest.h"
#include "ui/dialogs/iniziosceltafile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace zt_iniziosceltafile {

class TestInizioSceltaFile : public QObject
{
    Q_OBJECT

private slots:
    void startsWhereSomethingIs_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("documentFolder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file there") << "scripts/run.js" << "books" << "scripts/run.js";
        QTest::newRow("file gone, folder there") << "scripts/gone.js" << "books" << "scripts";
        QTest::newRow("folder there") << "scripts" << "books" << "scripts";
        QTest::newRow("folder gone") << "missing/Documents" << "books" << "books";
        QTest::newRow("never used") << "" << "books" << "books";
        QTest::newRow("no document") << "missing/Documents" << "" << "<home>";
        // Nor does the home, where the Documents folder a new setting names
        // leads in a home that lacks it: the document's folder says more.
        QTest::newRow("gone from the home") << "<~>zelmar-no-such-Documents" << "books" << "books";
        QTest::newRow("gone from the home, no document") << "<~>zelmar-no-such-Documents" << "" << "<home>";
        QTest::newRow("document folder gone") << "" << "missing" << "<home>";
        // The root says nothing about the user: a name gone from it is no
        // reason to start there.
        QTest::newRow("gone from the root") << "</>zelmar-no-such-folder" << "" << "<home>";
    }
    void startsWhereSomethingIs()
    {
        QFETCH(QString, last);
        QFETCH(QString, documentFolder);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("scripts")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("books")));
        QVERIFY(ZelTest::writeFile(dir.filePath(QStringLiteral("scripts/run.js")), "// script\n"));
        auto at = [&dir](const QString &relative) {
            if (relative.startsWith(QLatin1String("</>")))
                return QLatin1Char('/') + relative.mid(3);
            if (relative.startsWith(QLatin1String("<~>")))
                return QDir::home().filePath(relative.mid(3));
            return relative.isEmpty() ? relative : dir.filePath(relative);
        };
        const QString start = InizioSceltaFile::Per(at(last), at(documentFolder));
        QCOMPARE(start, expected == QLatin1String("<home>") ? QDir::homePath() : at(expected));
    }
};

} // namespace zt_iniziosceltafile

using zt_iniziosceltafile::TestInizioSceltaFile;
ZEL_TEST(TestInizioSceltaFile)
#include "tst_iniziosceltafile.moc"

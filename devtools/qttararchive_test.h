/*
 * Opens sample archives through QtTarArchive and compares entry counts, names, contents and an
 * error text with fixed values. Apart from the folder path set in initTestCase the slots share
 * nothing, since each builds its own archive objects, so they can run alone or in another order.
 * Entry contents pass through decoded() before they are compared as text.
 */
#pragma once
// Regression suite of the tar reader on the generated archives of the test
// data folder (unittest/tarfiles/): opening plain and gzip archives with
// accented names and doubled slashes, refusing folders, missing files and
// text files, listing entries, and reading entries from two archives open
// at once.

#include "devtools/testsuite.h"
#include "qtrelated/qttararchive.h"

#include <QtCore/QObject>
#include <QtCore/QTextCodec>
#include <QtTest/QtTest>

#include <memory>

class TestQtTarArchive : public QObject
{
    Q_OBJECT

    QString tarFilesDir;

    QString path(const char *utf8Name) const { return tarFilesDir + QString::fromUtf8(utf8Name); }

    // A Unicode codec is chosen only when the data begins with a byte order mark; other data is
    // read as ISO 8859-1, one character per byte.
    static QString decoded(const QByteArray &data)
    {
        return QTextCodec::codecForUtfText(data, QTextCodec::codecForName("ISO 8859-1"))->toUnicode(data);
    }

private slots:
    void initTestCase() { tarFilesDir = TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/tarfiles/"); }

    void testOpen()
    {
        static const char *const archives[] = {
            "TarFile1.tar",
            "TarFile2-l'\xc3\xa8\xc3\xbc\xc3\xa9.tar",
            "Folder-l'\xc3\xa9\xc3\xb6\xc3\xbc\xc3\xa8//TarFile2-l'\xc3\xa8\xc3\xbc\xc3\xa9.tar",
            "Folder \xc3\xbc\xc3\xb6\xc3\xa4//TarFile \xc3\xbc\xc3\xb6\xc3\xa4.tar",
        };
        for (const char *name : archives) {
            QtTarArchive tarFile(path(name));
            QVERIFY2(tarFile.Open(), qPrintable(path(name)));
        }
        // The empty name makes path() return the folder itself, which covers the refusal of a
        // folder; the other two are a missing file and a text file.
        static const char *const noArchives[] = { "", "file inesistente", "InvalidArchive.txt" };
        for (const char *name : noArchives) {
            QtTarArchive tarFile(path(name));
            QVERIFY2(!tarFile.Open(), qPrintable(path(name)));
        }
    }

    void testEntryCount()
    {
        QtTarArchive tarFile(path("TarFile1.tar"));
        tarFile.Open();
        // QCOMPARE needs both sides to have the same type, hence the cast to match 1UL.
        QCOMPARE((unsigned long)tarFile.EntryCount(), 1UL);
        QtTarArchive tarFile2(path("TarFile3.tar"));
        tarFile2.Open();
        QCOMPARE((unsigned long)tarFile2.EntryCount(), 4UL);
        QtTarArchive tarFile3(path("TgzFile1.tgz"));
        tarFile3.Open();
        QCOMPARE((unsigned long)tarFile3.EntryCount(), 10UL);
    }

    void testGetEntryList()
    {
        QtTarArchive tarFile(path("TarFile1.tar"));
        tarFile.Open();
        QStringList entryList = tarFile.GetEntryList();
        QCOMPARE(entryList.size(), 1);
        QCOMPARE(entryList.at(0), QStringLiteral("Esempio.txt"));
        QtTarArchive tarFile2(path("TarFile3.tar"));
        tarFile2.Open();
        entryList = tarFile2.GetEntryList();
        QCOMPARE(entryList.size(), 4);
        // The order of entries is left open here: four different names found in a list of four
        // prove the exact content.
        QVERIFY(entryList.contains(QStringLiteral("Esempio.txt")));
        QVERIFY(entryList.contains(QString::fromUtf8("Esempio-\xc3\xa8\xc3\xbc\xc3\xa9.txt")));
        QVERIFY(entryList.contains(QStringLiteral("Un'altro esempio.txt")));
        QVERIFY(entryList.contains(QStringLiteral("Folder/Esempio in cartella.txt")));
    }

    void testReadEntry()
    {
        QByteArray data;
        QtTarArchive tarFile(path("TarFile1.tar"));
        tarFile.Open();
        QVERIFY(tarFile.ReadEntry(QStringLiteral("Esempio.txt"), data));
        QCOMPARE(decoded(data), QStringLiteral("Ma che bella l'estate!"));
        // Opened while tarFile is still open, and held by pointer so that it can be closed before
        // the slot ends.
        std::unique_ptr<QtTarArchive> tarFile2(new QtTarArchive(path("TarFile3.tar")));
        tarFile2->Open();
        QVERIFY(tarFile2->ReadEntry(QString::fromUtf8("Esempio-\xc3\xa8\xc3\xbc\xc3\xa9.txt"), data));
        QCOMPARE(decoded(data), QString::fromUtf8("Questo esempio contiene caratteri accentati \xc3\xa8\xc3\xbc\xc3\xa9."));
        QVERIFY(tarFile2->ReadEntry(QStringLiteral("Folder/Esempio in cartella.txt"), data));
        QCOMPARE(decoded(data), QStringLiteral("Questo esempio si trova in una cartella."));
        // A backslash is accepted as folder separator and must reach the same entry as the slash
        // above.
        QVERIFY(tarFile2->ReadEntry(QStringLiteral("Folder\\Esempio in cartella.txt"), data));
        QCOMPARE(decoded(data), QStringLiteral("Questo esempio si trova in una cartella."));
        // The first archive stays readable while the second is open.
        QVERIFY(!tarFile.ReadEntry(QString(), data));
        QVERIFY(!tarFile.ReadEntry(QStringLiteral("entry inesistente"), data));
        // Both lookups above fail, so the text must name the later one; its exact wording is part
        // of the check.
        QCOMPARE(tarFile.GetLastError(), QStringLiteral("entry 'entry inesistente' not found in archive"));
        tarFile2.reset();
    }
};

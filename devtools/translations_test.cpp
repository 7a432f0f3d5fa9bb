/*
 * Locates the zel7000*.ts files, parses them one after the other and hands their messages to a
 * visitor, which does the judging or collecting. The walk itself applies no text rules: checkFiles
 * runs it with a check visitor and turns the findings into report lines plus one verdict, and the
 * test slot prints those lines before it asserts the verdict. The methods are static and share no
 * state, so the folder is searched anew whenever the file list is asked for.
 */
#include "devtools/translations_test.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

// Climbs one folder at a time: from /a/b/c it tries /a/b/c, /a/b, /a and /. The result does not
// tell a hit from a miss, because when cdUp fails at the root, dir still stands there and its path
// is returned; translationsFilesIn then lists the root itself.
QString TestTranslations::findTranslationsFolder(const QString &startFolder)
{
    QDir dir(startFolder);
    const QString sub = QStringLiteral("zel70/translations");
    for (;;) {
        if (QFileInfo(dir.filePath(sub)).isDir()) {
            dir.cd(sub);
            break;
        }
        if (!dir.cdUp())
            break;
    }
    return dir.absolutePath();
}

QString TestTranslations::getTranslationsFolder()
{
    return findTranslationsFolder(QCoreApplication::applicationDirPath());
}

QStringList TestTranslations::translationsFilesIn(const QString &folder)
{
    const QDir dir(folder);
    QStringList files;
    // This order is the order of the walk, and so also fixes the columns of the side-by-side
    // model, where a file gets its column at its first accepted message.
    for (const QString &name :
         dir.entryList({QStringLiteral("zel7000*.ts")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        files.append(dir.filePath(name));
    return files;
}

QStringList TestTranslations::getTanslationsFiles()
{
    return translationsFilesIn(getTranslationsFolder());
}

void TestTranslations::visitTranslations(TranslationVisitor &visitor, QStringList *unreadable)
{
    visitFiles(getTanslationsFiles(), visitor, unreadable);
}

void TestTranslations::visitFiles(const QStringList &files, TranslationVisitor &visitor, QStringList *unreadable)
{
    for (const QString &path : files) {
        QDomDocument doc(QStringLiteral("TS"));
        QFile file(path);
        QString error;
        int line = 0;
        if (!file.open(QIODevice::ReadOnly)) {
            if (unreadable)
                unreadable->append(QStringLiteral("%1: %2").arg(path, file.errorString()));
            continue;
        }
        const bool parsed = doc.setContent(&file, false, &error, &line);
        file.close();
        // A text that parses but has no root element is reported apart, since it has no error line
        // or message to show.
        if (!parsed || doc.documentElement().isNull()) {
            if (unreadable)
                unreadable->append(parsed ? QStringLiteral("%1: empty document").arg(path)
                                          : QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(error));
            continue;
        }
        const QString fileName = QFileInfo(path).fileName();
        const QDomElement root = doc.documentElement();
        for (QDomElement ctx = root.firstChildElement(QStringLiteral("context")); !ctx.isNull();
             ctx = ctx.nextSiblingElement(QStringLiteral("context"))) {
            const QString contextName = ctx.firstChildElement(QStringLiteral("name")).text();
            for (QDomElement msg = ctx.firstChildElement(QStringLiteral("message")); !msg.isNull();
                 msg = msg.nextSiblingElement(QStringLiteral("message")))
                visitor.Accept(msg, contextName, fileName);
        }
    }
}

bool TestTranslations::checkFiles(const QStringList &files, QStringList &lines)
{
    TranslationCheckVisitor visitor;
    QStringList unreadable;
    visitFiles(files, visitor, &unreadable);
    bool errors = false;
    for (const TranslationCheckVisitor::TransMsg &m : visitor.msgs) {
        // Tested before the skip below. Kind 1 is added with severity 0, so leaving it out of the
        // report hides no error; kind 2 is also severity 0 but does get a line, so lines can grow
        // while the result stays false.
        if (m.severity == 1)
            errors = true;
        if (m.kind == 1)
            continue;
        lines.append(m.msgDescr() + QLatin1Char(',') + m.file + QLatin1Char(',') + m.context + QLatin1Char(',')
                     + m.source + QLatin1Char(',') + m.translation);
    }
    // A file that could not be checked is no pass: its errors would go
    // unseen.
    for (const QString &u : unreadable)
        lines.append(QStringLiteral("Traduzione non leggibile,") + u);
    return errors || !unreadable.isEmpty();
}

void TestTranslations::testTranslations()
{
    const QStringList files = getTanslationsFiles();
    // Without this skip an empty list would yield no findings, and the test would pass with
    // nothing checked.
    if (files.isEmpty())
        QSKIP(qPrintable(QStringLiteral("No translation file zel7000*.ts found in %1").arg(getTranslationsFolder())));
    QStringList lines;
    const bool transErrorsFound = checkFiles(files, lines);
    // Printed first because a failed QVERIFY returns from the slot at once.
    for (const QString &line : lines)
        QTest::qWarn(line.toUtf8().constData());
    QVERIFY(!transErrorsFound);
}

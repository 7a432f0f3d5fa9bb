// LibreOffice Calc as the client of a written file: the file is opened
// headless with the import filter named (or the one Calc picks) and its
// first sheet converted to CSV (comma, double quote, UTF-8), read back as
// rows of cells. Calc starts with a profile of its own in the folder given,
// so tests never share or touch a person's profile.
#pragma once

#include "common/childprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ZelTest {

inline bool haveCalc()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

// One CSV line as cells; the cells read here hold no line breaks.
inline QStringList splitCsvLine(const QString &line)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                cell += c, ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                cell += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
        } else if (c != QLatin1Char('\r')) {
            cell += c;
        }
    }
    cells << cell;
    return cells;
}

// The first sheet of the file as Calc reads it; empty with *error set when
// Calc did not convert it.
inline QList<QStringList> readWithCalc(const QString &file, const QString &inFilter, const QString &workDir,
                                       QString *error)
{
    QList<QStringList> rows;
    const QString outDir = QDir(workDir).filePath(QStringLiteral("calc-out"));
    QStringList args{QStringLiteral("-env:UserInstallation=") +
                         QUrl::fromLocalFile(QDir(workDir).filePath(QStringLiteral("calc-profile"))).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--norestore")};
    if (!inFilter.isEmpty())
        args << QStringLiteral("--infilter=") + inFilter;
    args << QStringLiteral("--convert-to") << QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1")
         << QStringLiteral("--outdir") << outDir << file;
    const ProgramResult r = runProgram(QStringLiteral("soffice"), args);
    QFile csv(QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".csv")));
    if (r.code != 0 || !csv.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("soffice exit %1: %2").arg(r.code).arg(QString::fromUtf8(r.out));
        return rows;
    }
    QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : lines)
        rows << splitCsvLine(line);
    return rows;
}

} // namespace ZelTest

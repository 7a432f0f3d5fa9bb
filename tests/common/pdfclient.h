// The outputs' real clients, run by the tests: poppler's pdfinfo and
// pdftotext read the PDFs the program writes, xmllint its XHTML.
#pragma once

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtTest/QtTest>

namespace ZelTest {

// Runs a client program and returns its standard output; a missing client
// fails the test.
inline QString RunClient(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        QTest::qFail(qPrintable(program + QStringLiteral(" is not installed (scripts/setup.sh installs it)")),
                     __FILE__, __LINE__);
        return QString();
    }
    QProcess process;
    process.start(path, args);
    // However long a loaded machine takes: the bound is the test's CTest TIMEOUT.
    process.waitForFinished(-1);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The value of a "Key:   value" line of pdfinfo's answer.
inline QString InfoLine(const QString &info, const QString &key)
{
    for (const QString &line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    }
    return QString();
}

// The text of one page of a PDF, its blanks simplified.
inline QString PageText(const QString &file, int page)
{
    const QString n = QString::number(page);
    return RunClient(QStringLiteral("pdftotext"),
                     {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-layout"), file,
                      QStringLiteral("-")})
        .simplified();
}

// One word of a PDF page as poppler places it, in points from the page's
// top left corner.
struct PdfWord
{
    QString text;
    QRectF box;
};

// The words of one page with their boxes (pdftotext -bbox), and the page's
// size in points.
inline QList<PdfWord> PageWords(const QString &file, int page, QSizeF *pageSize = nullptr)
{
    const QString n = QString::number(page);
    const QString html = RunClient(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-bbox"), file,
                                    QStringLiteral("-")});
    const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const QRegularExpressionMatch p = pageTag.match(html);
    if (pageSize)
        *pageSize = p.hasMatch() ? QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble()) : QSizeF();
    const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = wordTag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words << PdfWord{text, QRectF(topLeft, bottomRight)};
    }
    return words;
}

// The result of an XPath expression on an XML file by xmllint, trimmed;
// "<xmllint N>" when it exits with N.
inline QString XPath(const QString &file, const QString &expr)
{
    int code = -1;
    const QString out = RunClient(QStringLiteral("xmllint"), {"--nonet", "--xpath", expr, file}, &code);
    return code == 0 ? out.trimmed() : QStringLiteral("<xmllint %1>").arg(code);
}

// The text of the report cell marked with the test id in an XHTML file.
inline QString XhtmlCell(const QString &file, const QString &id)
{
    return XPath(file, QStringLiteral("string(//*[@data-test-node='%1'])").arg(id));
}

} // namespace ZelTest

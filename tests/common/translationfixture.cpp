/*
 * Builds a loadable .qm in three steps: message makes the elements, which the caller concatenates
 * per context, document wraps them into one .ts text, and compile writes that text and runs
 * lrelease on it. The first two only build strings; compile alone touches the disk, starts a
 * process and can report failure.
 */
#include "translationfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace TranslationFixture {

QString message(const QString &source, const QString &translation, const QString &comment,
                const QStringList &numerusForms)
{
    QString xml = numerusForms.isEmpty() ? QStringLiteral("<message>") : QStringLiteral("<message numerus=\"yes\">");
    // Each text is escaped and put into a fresh literal, so a "%1" in it, as in "Page %1", stays
    // text.
    xml += QStringLiteral("<source>%1</source>").arg(source.toHtmlEscaped());
    if (!comment.isEmpty())
        xml += QStringLiteral("<comment>%1</comment>").arg(comment.toHtmlEscaped());
    // With plural forms the translation argument is ignored, and the forms are written in list
    // order.
    if (numerusForms.isEmpty()) {
        xml += QStringLiteral("<translation>%1</translation>").arg(translation.toHtmlEscaped());
    } else {
        xml += QStringLiteral("<translation>");
        for (const QString &form : numerusForms)
            xml += QStringLiteral("<numerusform>%1</numerusform>").arg(form.toHtmlEscaped());
        xml += QStringLiteral("</translation>");
    }
    xml += QStringLiteral("</message>\n");
    return xml;
}

QString document(const QString &language, const QList<QPair<QString, QString>> &contexts)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                 "<TS version=\"2.1\" language=\"%1\" sourcelanguage=\"en_US\">\n")
                      .arg(language);
    // Names and elements go in unescaped; the two-argument arg() replaces both in one pass, so a
    // "%2" inside a name stays text.
    for (const auto &context : contexts)
        xml += QStringLiteral("<context><name>%1</name>\n%2</context>\n").arg(context.first, context.second);
    xml += QStringLiteral("</TS>\n");
    return xml;
}

QString compile(const QString &folder, const QString &baseName, const QString &ts, QString *error)
{
    const QString tsPath = folder + QLatin1Char('/') + baseName + QStringLiteral(".ts");
    const QString qmPath = folder + QLatin1Char('/') + baseName + QStringLiteral(".qm");
    QFile file(tsPath);
    // The flush brings a late write error out here, before lrelease reads the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(ts.toUtf8()) < 0 || !file.flush()) {
        if (error)
            *error = QStringLiteral("cannot write ") + tsPath;
        return QString();
    }
    file.close();

    QString lrelease = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
    if (!QFileInfo(lrelease).isExecutable())
        lrelease = QStandardPaths::findExecutable(QStringLiteral("lrelease"));
    QProcess process;
    process.start(lrelease, {QStringLiteral("-silent"), tsPath, QStringLiteral("-qm"), qmPath});
    // Waits without a time limit; when lrelease could not be started, waitForFinished() returns
    // false and the same branch reports it.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || !QFileInfo::exists(qmPath)) {
        if (error)
            *error = QStringLiteral("lrelease failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return QString();
    }
    return qmPath;
}

} // namespace TranslationFixture

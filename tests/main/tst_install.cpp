// The install as a desktop user gets it: cmake --install of this build into
// a fresh prefix gives the programs with their translator files, a desktop
// entry that desktop-file-validate accepts, a document type for ".qv3" that
// shared-mime-info compiles, the icons both name, and an installed zelmar
// that runs the README's books road from the prefix alone.
#include "common/childprocess.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace zt_install {

using Result = ZelTest::ProgramResult;

Result run(const QString &program, const QStringList &args, const QString &workDir = QString(),
           const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    return ZelTest::runProgram(program, args, workDir, env);
}

// The path of a tool, or a skip (a failure under CI, where .ci/run installs it).
#define ZEL_REQUIRE_TOOL(var, name, package)                                                                  \
    const QString var = QStandardPaths::findExecutable(QStringLiteral(name));                               \
    if (var.isEmpty()) {                                                                                    \
        if (qEnvironmentVariableIsSet("CI"))                                                                \
            QFAIL(name " missing");                                                                         \
        QSKIP(name " missing (install " package ")");                                                       \
    }

class TestInstall : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_prefix;
    Result m_install;

    QString at(const QString &relative) const { return m_prefix + QLatin1Char('/') + relative; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_prefix = m_dir.filePath(QStringLiteral("prefix"));
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        QVERIFY2(!cmake.isEmpty(), "cmake not found");
        // The build folder: the one above the programs' bin/.
        const QString build = QDir(QStringLiteral(ZEL_TEST_BIN_DIR "/..")).absolutePath();
        QVERIFY(QFileInfo::exists(build + QStringLiteral("/cmake_install.cmake")));
        // As a user installs (its manifest, install_manifest.txt, goes into
        // the build folder; no test reads it).
        m_install = run(cmake, {QStringLiteral("--install"), build, QStringLiteral("--prefix"), m_prefix},
                        m_dir.path());
        QVERIFY2(m_install.code == 0, m_install.out.constData());
    }

    void filesInPlace_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *p : {"bin/zelmar", "bin/zelmar-desktop", "lib/zelmar/zelmar", "lib/zelmar/zelmar-desktop",
                              "lib/zelmar/zelmar-example", "lib/zelmar/zelmar-exchange",
                              "lib/zelmar/Lang/zel7000de.qm", "lib/zelmar/Examples/examples.cfg",
                              "share/applications/zelmar.desktop", "share/mime/packages/zelmar.xml",
                              "share/icons/hicolor/scalable/apps/zelmar.svg",
                              "share/icons/hicolor/scalable/mimetypes/application-x-zelmar.svg"})
            QTest::newRow(p) << QString::fromLatin1(p);
        for (int size : {16, 24, 32, 64, 128, 256, 512}) {
            const QString dir = QStringLiteral("share/icons/hicolor/%1x%1/").arg(size);
            QTest::newRow(qPrintable(dir + "apps")) << dir + QStringLiteral("apps/zelmar.png");
            QTest::newRow(qPrintable(dir + "mimetypes")) << dir + QStringLiteral("mimetypes/application-x-zelmar.png");
        }
    }
    void filesInPlace()
    {
        QFETCH(QString, path);
        const QFileInfo info(at(path));
        QVERIFY2(info.exists(), qPrintable(path));
        QVERIFY(info.size() > 0);
        if (path.startsWith(QLatin1String("share/icons/")) && path.endsWith(QLatin1String(".png"))) {
            const QString size = path.section(QLatin1Char('/'), 3, 3);
            const QImage image(info.filePath());
            QCOMPARE(QStringLiteral("%1x%2").arg(image.width()).arg(image.height()), size);
        }
        if (path.startsWith(QLatin1String("bin/"))) {
            // A link into the program folder, so that the program finds its
            // folders beside its real path.
            QVERIFY(info.isSymLink());
            QCOMPARE(QFileInfo(info.canonicalFilePath()).canonicalPath(),
                     QFileInfo(at(QStringLiteral("lib/zelmar"))).canonicalFilePath());
            QVERIFY(QFileInfo(info.canonicalFilePath()).isExecutable());
        }
    }

    void desktopEntryValid()
    {
        ZEL_REQUIRE_TOOL(validate, "desktop-file-validate", "desktop-file-utils");
        const QString entry = at(QStringLiteral("share/applications/zelmar.desktop"));
        const Result r = run(validate, {entry});
        QVERIFY2(r.code == 0, r.out.constData());
        QCOMPARE(r.out, QByteArray());
        // Its keys as the desktop reads them (QSettings would take ';' for a
        // comment).
        QMap<QString, QString> desktop;
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QByteArray &line : file.readAll().split('\n')) {
            const int eq = line.indexOf('=');
            if (eq > 0)
                desktop.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
        }
        // It opens documents of the installed type with the installed program.
        QCOMPARE(desktop.value(QStringLiteral("MimeType")), QStringLiteral("application/x-zelmar;"));
        QCOMPARE(desktop.value(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0), QStringLiteral("zelmar"));
        QVERIFY(QFileInfo::exists(at(QStringLiteral("bin/zelmar"))));
        const QString icon = desktop.value(QStringLiteral("Icon"));
        QVERIFY(QFileInfo::exists(at(QStringLiteral("share/icons/hicolor/64x64/apps/") + icon + ".png"))
                || QFileInfo::exists(at(QStringLiteral("share/icons/hicolor/scalable/apps/") + icon + ".svg")));
    }

    void mimeTypeValid()
    {
        ZEL_REQUIRE_TOOL(xmllint, "xmllint", "libxml2-utils");
        const QString xml = at(QStringLiteral("share/mime/packages/zelmar.xml"));
        const Result wellFormed = run(xmllint, {QStringLiteral("--noout"), xml});
        QVERIFY2(wellFormed.code == 0, wellFormed.out.constData());
        QCOMPARE(wellFormed.out, QByteArray());
        auto xpath = [&](const char *expr) {
            return run(xmllint, {QStringLiteral("--xpath"), QString::fromLatin1(expr), xml}).out.trimmed();
        };
        QCOMPARE(xpath("namespace-uri(/*)"), QByteArray("http://www.freedesktop.org/standards/shared-mime-info"));
        QCOMPARE(xpath("string(/*[local-name()='mime-info']/*[local-name()='mime-type']/@type)"),
                 QByteArray("application/x-zelmar"));
        QCOMPARE(xpath("string(//*[local-name()='mime-type']/*[local-name()='glob']/@pattern)"), QByteArray("*.qv3"));
        const QByteArray icon = xpath("string(//*[local-name()='mime-type']/*[local-name()='icon']/@name)");
        QCOMPARE(icon, QByteArray("application-x-zelmar"));
        QVERIFY(QFileInfo::exists(at(QStringLiteral("share/icons/hicolor/32x32/mimetypes/")
                                     + QString::fromLatin1(icon) + ".png")));

        // shared-mime-info itself reads the type: its database of the
        // prefix gets the type and maps the extension to it.
        ZEL_REQUIRE_TOOL(update, "update-mime-database", "shared-mime-info");
        const QString mime = at(QStringLiteral("share/mime"));
        const Result r = run(update, {mime});
        QVERIFY2(r.code == 0, r.out.constData());
        QVERIFY(QFileInfo::exists(mime + QStringLiteral("/application/x-zelmar.xml")));
        QFile globs(mime + QStringLiteral("/globs2"));
        QVERIFY(globs.open(QIODevice::ReadOnly));
        QVERIFY(globs.readAll().contains(":application/x-zelmar:*.qv3"));
    }

    // The README's books road with the installed programs alone: the
    // environment names no build folder.
    void installedProgramRunsTheBooks()
    {
        const QString work = m_dir.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(work));
        for (const char *name : {"accounts.txt", "transactions.txt"})
            QVERIFY(QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/resources/examples/") + name,
                                work + QLatin1Char('/') + name));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("ZEL_BIN_DIR"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        const QString zelmar = at(QStringLiteral("bin/zelmar"));
        const QString example = at(QStringLiteral("lib/zelmar/zelmar-example"));
        Result r = run(example, {QStringLiteral("books.qv3"), QStringLiteral("100.100"), QStringLiteral("2026-01-01"),
                                 QStringLiteral("2026-12-31")},
                       work, env);
        QVERIFY2(r.code == 0, r.out.constData());
        const QStringList tableInfo = {QStringLiteral("-cmd=get_tableinfo"), QStringLiteral("-cmd_file=books.qv3"),
                                       QStringLiteral("-cmd_table=Transactions"), QStringLiteral("-cmd_exit=1")};
        // The new books' own lines, which the import adds to.
        r = run(zelmar, tableInfo, work, env);
        QVERIFY2(r.code == 0, r.out.constData());
        const QByteArray countLine = r.out.left(r.out.indexOf("\r\n"));
        QVERIFY2(countLine.startsWith("LineCount\t"), r.out.constData());
        bool number = false;
        const int before = countLine.mid(int(qstrlen("LineCount\t"))).toInt(&number);
        QVERIFY2(number, r.out.constData());
        for (const char *table : {"Accounts", "Transactions"}) {
            const QString text = QString::fromLatin1(table).toLower() + QStringLiteral(".txt");
            r = run(zelmar, {QStringLiteral("-cmd=import"), QStringLiteral("-cmd_file=books.qv3"),
                             QStringLiteral("-cmd_table=") + table, QStringLiteral("-cmd_p1=") + text,
                             QStringLiteral("-cmd_exit=1")},
                    work, env);
            QVERIFY2(r.code == 0, r.out.constData());
        }
        r = run(zelmar, tableInfo, work, env);
        QVERIFY2(r.code == 0, r.out.constData());
        // The import added one line per transaction of the example file (a
        // line each after the header).
        QFile transactions(work + QStringLiteral("/transactions.txt"));
        QVERIFY(transactions.open(QIODevice::ReadOnly | QIODevice::Text));
        const QList<QByteArray> lines = transactions.readAll().trimmed().split('\n');
        const QByteArray lineCount = QByteArray::number(before + lines.size() - 1);
        QVERIFY2(r.out.startsWith("LineCount\t" + lineCount + "\r\nFieldCount\t"), r.out.constData());
        QVERIFY2(r.out.contains("\r\nTableNameXml\tTransactions\r\n"), r.out.constData());
        r = run(zelmar, {QStringLiteral("-cmd=export"), QStringLiteral("-cmd_file=books.qv3"),
                         QStringLiteral("-cmd_p1=books.pdf"), QStringLiteral("-cmd_p2=pdf"), QStringLiteral("-cmd_exit=1")},
                work, env);
        QVERIFY2(r.code == 0, r.out.constData());
        QFile pdf(work + QStringLiteral("/books.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }
};

} // namespace zt_install

using zt_install::TestInstall;
// ZEL_TEST_TIMEOUT(TestInstall, 900)
ZEL_TEST_GUILESS(TestInstall)
#include "tst_install.moc"

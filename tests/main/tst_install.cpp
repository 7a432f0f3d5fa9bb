// The install as a desktop user gets it: cmake --install of this build into
// a fresh prefix gives the programs with their translator files, a desktop
// entry that desktop-file-validate accepts, that starts the installed
// program by its full path and names the window class the program really
// has, a document type for ".qv3" that shared-mime-info compiles, the icons
// both name with the licences of their themes, and an installed zelmar
// that runs the README's books road from the prefix alone.
#include "common/childprocess.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QDir>
#include <QElapsedTimer>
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

// The keys of a desktop entry as the desktop reads them (QSettings would
// take ';' for a comment).
QMap<QString, QString> desktopKeys(const QString &entry)
{
    QMap<QString, QString> keys;
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            keys.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    return keys;
}

// The program an Exec value starts, as the desktop reads it: the first
// argument, in double quotes when it holds a space or another reserved
// character (a backslash then escapes the next one).
QString execProgram(const QString &exec)
{
    QString value = exec;
    // The escapes of a string value first.
    value.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    if (!value.startsWith(QLatin1Char('"')))
        return value.section(QLatin1Char(' '), 0, 0);
    QString program;
    for (int i = 1; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size())
            program += value.at(++i);
        else if (value.at(i) == QLatin1Char('"'))
            return program;
        else
            program += value.at(i);
    }
    return QString(); // no closing quote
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
                              "share/icons/hicolor/scalable/mimetypes/application-x-zelmar.svg",
                              "share/doc/zelmar/icons/COPYING.adwaita", "share/doc/zelmar/icons/COPYING.tango"})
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
        const QMap<QString, QString> desktop = desktopKeys(entry);
        // It opens documents of the installed type with the installed
        // program, named by its full path: the prefix's bin/ need not be
        // on anybody's PATH.
        QCOMPARE(desktop.value(QStringLiteral("MimeType")), QStringLiteral("application/x-zelmar;"));
        const QString exec = desktop.value(QStringLiteral("Exec"));
        QCOMPARE(execProgram(exec), at(QStringLiteral("bin/zelmar")));
        QVERIFY2(exec.endsWith(QLatin1String(" %F")), qPrintable(exec));
        QVERIFY(QFileInfo(execProgram(exec)).isExecutable());
        const QString icon = desktop.value(QStringLiteral("Icon"));
        QVERIFY(QFileInfo::exists(at(QStringLiteral("share/icons/hicolor/64x64/apps/") + icon + ".png"))
                || QFileInfo::exists(at(QStringLiteral("share/icons/hicolor/scalable/apps/") + icon + ".svg")));
    }

    // Installed into a staging folder (DESTDIR, as a package build does) for
    // a prefix with a space in it: the entry names the program where it
    // will be once the package is installed, quoted as the desktop reads it.
    void stagedInstallNamesTheFinalPath()
    {
        ZEL_REQUIRE_TOOL(validate, "desktop-file-validate", "desktop-file-utils");
        const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
        const QString build = QDir(QStringLiteral(ZEL_TEST_BIN_DIR "/..")).absolutePath();
        const QString stage = m_dir.filePath(QStringLiteral("stage"));
        const QString prefix = QStringLiteral("/opt/zelmar books");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), stage);
        const Result r = run(cmake, {QStringLiteral("--install"), build, QStringLiteral("--prefix"), prefix},
                             m_dir.path(), env);
        QVERIFY2(r.code == 0, r.out.constData());
        QVERIFY(!QFileInfo::exists(prefix));
        const QString entry = stage + prefix + QStringLiteral("/share/applications/zelmar.desktop");
        const Result valid = run(validate, {entry});
        QVERIFY2(valid.code == 0, valid.out.constData());
        QCOMPARE(valid.out, QByteArray());
        const QString exec = desktopKeys(entry).value(QStringLiteral("Exec"));
        QVERIFY2(exec.startsWith(QLatin1Char('"')), qPrintable(exec));
        QCOMPARE(execProgram(exec), prefix + QStringLiteral("/bin/zelmar"));
        QVERIFY(QFileInfo(stage + prefix + QStringLiteral("/bin/zelmar")).isSymLink());
    }

    // The entry's StartupWMClass is the class the program's window has
    // (WM_CLASS), so that a dock shows the running program under the
    // entry's icon instead of a second one. The installed program is started
    // as the entry starts it, on an X server of the test's own.
    void startupClassIsTheWindowClass()
    {
        QStringList missing;
        for (const char *tool : {"Xvfb", "xdotool", "xprop"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                missing << QLatin1String(tool);
        if (!missing.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(qPrintable("missing: " + missing.join(", ")));
            QSKIP(qPrintable("missing (install xvfb xdotool x11-utils): " + missing.join(", ")));
        }
        const QString startupClass
            = desktopKeys(at(QStringLiteral("share/applications/zelmar.desktop"))).value(QStringLiteral("StartupWMClass"));
        QVERIFY(!startupClass.isEmpty());

        ZelTest::VirtualDisplay display(QStringLiteral("1024x768x24"));
        QVERIFY2(display.start(), qPrintable(display.error()));

        const QString home = m_dir.filePath(QStringLiteral("windowhome"));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/runtime")));
        QFile::setPermissions(home + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = display.environment();
        env.remove(QStringLiteral("ZEL_BIN_DIR"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(at(QStringLiteral("bin/zelmar")), {QStringLiteral("-nonetwork")});
        QVERIFY(program.waitForStarted(-1));

        // The first window of the program that shows, however long a
        // loaded machine takes (the bound is the test's time-out).
        QString windowClass;
        for (;;) {
            QProcess search;
            search.setProcessEnvironment(env);
            search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                     QStringLiteral("--pid"), QString::number(program.processId())});
            search.waitForFinished(-1);
            const QString window = QString::fromLatin1(search.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
            if (!window.isEmpty()) {
                QProcess prop;
                prop.setProcessEnvironment(env);
                prop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_CLASS")});
                prop.waitForFinished(-1);
                // WM_CLASS(STRING) = "instance", "Class"
                const QStringList quoted = QString::fromLatin1(prop.readAllStandardOutput()).split(QLatin1Char('"'));
                if (quoted.size() >= 4)
                    windowClass = quoted.at(3);
                break;
            }
            if (program.state() != QProcess::Running || program.waitForFinished(200))
                break;
        }
        program.kill();
        program.waitForFinished(-1);
        display.stop();
        QVERIFY2(!windowClass.isEmpty(), "the program showed no window");
        QCOMPARE(startupClass, windowClass);
    }

    // The licences of the icon themes whose pictures the programs carry go
    // with them, as they came with the themes.
    void iconLicencesInstalled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("names");
        QTest::newRow("Adwaita") << "COPYING.adwaita" << "Attribution-ShareAlike 3.0";
        QTest::newRow("Tango") << "COPYING.tango" << "Public Domain";
    }
    void iconLicencesInstalled()
    {
        QFETCH(QString, name);
        QFETCH(QString, names);
        QFile installed(at(QStringLiteral("share/doc/zelmar/icons/") + name));
        QVERIFY2(installed.open(QIODevice::ReadOnly), qPrintable(installed.fileName()));
        QFile source(QStringLiteral(ZEL_SOURCE_DIR "/resources/icons/") + name);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = installed.readAll();
        QCOMPARE(bytes, source.readAll());
        QVERIFY(bytes.contains(names.toUtf8()));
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
// ZEL_TEST_STARTS(TestInstall, xvfb)
ZEL_TEST_GUILESS(TestInstall)
#include "tst_install.moc"

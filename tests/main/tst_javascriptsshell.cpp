// The JavaScripts menu in the real program on a virtual X display, driven
// from outside with the keyboard: a command script attached to the example
// address book shows what it counted (the picture a person looks at), an
// import-rows script adds two rows, and the batch program counts them in
// the saved file.
#include "common/avviodocumenti.h"
#include "common/desktopsession.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "zelapp/filtri/filterlibrary.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <cstdio>
#include <functional>

namespace zt_javascriptsshell {

using ZelTest::DesktopSession;
using ZelTest::runTool;

// Inside the virtual X server: opens the book, runs the first script of the
// JavaScripts menu (Alt+T for Tools, Right to the next menu, Return),
// confirms the document's script, takes the picture of what it shows and
// closes it; runs the second script the same way and answers its question
// with its default (Yes); saves with Ctrl+S and quits.
// Arguments: the program, the book, the settings folder, the picture.
int javaScriptsSession(int argc, char **argv)
{
    ZelTest::DesktopChild child(argc, argv, "javascripts");
    if (const int code = child.start())
        return code;
    DesktopSession &s = child.session();
    const QString &book = child.file();
    const QString &picture = child.picture();
    const auto windowNamed = &DesktopSession::windowNamed;
    // The program's message boxes carry its bare caption.
    const QString boxTitle = QStringLiteral("^Zelmar$");

    const QString window = s.mainWindow("^Zelmar - ", 1100, 700);
    if (window.isEmpty())
        return s.failWait(4, "the program's window did not show");

    // Opens the JavaScripts menu from Tools and chooses the entry below the
    // first (down presses), until the question about the document's script
    // shows; then confirms it.
    auto runEntry = [&](int down) {
        QString box;
        for (int attempt = 0; attempt < 3 && box.isEmpty(); ++attempt) {
            runTool("xdotool", {"windowfocus", "--sync", window});
            runTool("xdotool", {"key", "Escape", "Escape"});
            // The keys once the Tools menu shows: Right then swaps it for
            // the next menu of the bar (one menu shows still), and the keys
            // after it go to that menu in their order.
            if (!s.atRest() || !s.keyOpensWindow("alt+t"))
                continue;
            runTool("xdotool", {"key", "Right"});
            for (int i = 0; i < down; ++i)
                runTool("xdotool", {"key", "Down"});
            runTool("xdotool", {"key", "Return"});
            s.waitUntil([&]() { return !(box = windowNamed(boxTitle)).isEmpty(); }, 60000);
        }
        if (box.isEmpty())
            return QString();
        runTool("xdotool", {"windowfocus", "--sync", box});
        runTool("xdotool", {"key", "alt+y"});
        return box;
    };

    s.step("the command script");
    if (runEntry(0).isEmpty())
        return s.failWait(5, "the first script of the menu asked nothing");
    QString shown;
    if (!s.waitUntil([&]() { return !(shown = windowNamed("^Rows counted$")).isEmpty(); }))
        return s.failWait(6, "the command script showed nothing");
    s.step("taking the picture");
    if (!s.settled("root", picture))
        return s.fail(7, "no picture");
    runTool("xdotool", {"windowfocus", "--sync", shown});
    runTool("xdotool", {"key", "Return"});
    if (!s.waitUntil([&]() { return windowNamed("^Rows counted$").isEmpty(); }))
        return s.failWait(8, "the script's box did not close");

    s.step("the import script");
    const QString confirm = runEntry(1);
    if (confirm.isEmpty())
        return s.failWait(9, "the second script of the menu asked nothing");
    QString question;
    if (!s.waitUntil([&]() {
            question = windowNamed(boxTitle);
            return !question.isEmpty() && question != confirm;
        }))
        return s.failWait(10, "no question before the rows are imported");
    runTool("xdotool", {"windowfocus", "--sync", question});
    runTool("xdotool", {"key", "Return"});
    if (!s.waitUntil([&]() { return windowNamed(boxTitle).isEmpty(); }))
        return s.failWait(11, "the question did not close");
    // The script goes on importing once its question is answered: saved
    // when it is over and the window has settled.
    if (!s.settled(window))
        return s.failWait(14, "the window did not settle after the import");

    s.step("saving");
    const QDateTime before = QFileInfo(book).lastModified();
    runTool("xdotool", {"windowfocus", "--sync", window});
    runTool("xdotool", {"key", "ctrl+s"});
    if (!s.waitUntil([&]() { return QFileInfo(book).lastModified() != before; }))
        return s.failWait(12, "the book was not saved");
    return s.quit(window, 13);
}

class TestJavaScriptsShell : public QObject
{
    Q_OBJECT
private slots:
    void attachedScriptsFromTheMenu()
    {
        ZEL_REQUIRE_DESKTOP_TOOLS();
        const QString bin = QStringLiteral(ZEL_TEST_BIN_DIR);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString book = dir.filePath("addresses.qv3");
        QCOMPARE(runTool(bin + "/zelmar-example", {book}).isNull(), false);

        // The two scripts beside the book, attached to it and saved.
        QString tableName;
        qint64 rows = 0;
        {
            AvvioDocumenti avvio;
            QVERIFY(avvio.avvia());
            ZelCartella *doc = avvio.apri(book);
            QVERIFY(doc);
            ZDTabDati *table = doc->GetTabDati(100);
            tableName = table->GetNameXML();
            rows = table->count();
            const QString count = dir.filePath("count.js");
            const QString add = dir.filePath("add.js");
            QFile c(count);
            QVERIFY(c.open(QIODevice::WriteOnly));
            c.write(QStringLiteral("// @description = A: Count the rows\n// @task = app.command\n"
                                   "// @inputdatasource = none\n// @timeout = -1\n"
                                   "function exec(s) {\n  var t = Zelmar.document.table('%1');\n"
                                   "  Zelmar.Ui.showInformation('Rows counted', 'The address table has ' + t.rowCount"
                                   " + ' rows, counted by a script attached to the document.');\n  return '';\n}\n")
                        .arg(tableName)
                        .toUtf8());
            c.close();
            QFile a(add);
            QVERIFY(a.open(QIODevice::WriteOnly));
            a.write("// @description = B: Add two rows\n// @task = import.rows\n// @inputdatasource = none\n"
                    "function exec(s) { return 'FirstName\\tTown\\nAnna\\tBern\\nBruno\\tBasel\\n'; }\n");
            a.close();
            CartFilterLibrary library(doc);
            QVERIFY(library.AddFilter(count));
            QVERIFY(library.AddFilter(add));
            library.SaveFilters();
            QVERIFY(doc->SalvaInFile(book, false, false));
            avvio.rilascia();
            avvio.chiudi();
        }

        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = QDir(shots).absoluteFilePath("javascripts-menu.png");
        QFile::remove(picture);

        QByteArray log;
        QVERIFY2(ZelTest::runUnderXvfb("--javascripts-session", {bin + "/zelmar", book, dir.filePath("home"), picture},
                                       log),
                 log.constData());

        const QImage image(picture);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 200 && image.height() > 200);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.filePath("home/config"));
        env.insert("XDG_DATA_HOME", dir.filePath("home/data"));
        int code = -1;
        const QString info = runTool(
            bin + "/zelmar", {"-cmd=get_tableinfo", "-cmd_file=" + book, "-cmd_table=" + tableName, "-cmd_exit=1"},
            env, true, &code);
        QCOMPARE(code, 0);
        QVERIFY2(info.contains(QStringLiteral("LineCount\t%1\r\n").arg(rows + 2)), qPrintable(info));
    }
};

} // namespace zt_javascriptsshell

using zt_javascriptsshell::TestJavaScriptsShell;
using zt_javascriptsshell::javaScriptsSession;
// ZEL_TEST_STARTS(TestJavaScriptsShell, xvfb)
ZEL_TEST_GUILESS(TestJavaScriptsShell)
ZEL_TEST_CHILD("--javascripts-session", javaScriptsSession)
#include "tst_javascriptsshell.moc"

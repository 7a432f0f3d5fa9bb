// A payroll document in the real program on a virtual X display, driven
// from outside with the keyboard as a person would: an empty payroll made
// by the example tool, its formula lines and transactions imported by the
// batch program, the document opened, "Recalculate Movimenti" chosen from
// the menu "P&1", Ctrl+9 pressed, the menu shown open for the picture a
// person looks at, Ctrl+S; then the batch program reads the totals of the
// recalculated lines from the saved file.
#include "common/desktopsession.h"
#include "common/zeltest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_payrollshell {

using ZelTest::DesktopSession;
using ZelTest::runTool;

// Inside the virtual X server. Arguments: the program, the payroll, the
// settings folder, the picture.
int payrollSession(int argc, char **argv)
{
    ZelTest::DesktopChild child(argc, argv, "payroll");
    if (const int code = child.start())
        return code;
    DesktopSession &s = child.session();
    const QString &payroll = child.file();
    const QString &picture = child.picture();
    const QString window = s.mainWindow("^Zelmar - ", 1200, 750);
    if (window.isEmpty())
        return s.failWait(4, "the program's window did not show");
    auto focus = [&]() { runTool("xdotool", {"windowfocus", "--sync", window}); };
    auto key = [&](const QString &name) { runTool("xdotool", {"key", name}); };

    // The menu opened by its mnemonic shows its first command selected:
    // the second one is one step down. Each key goes once the window it
    // needs shows; a command's work is over once the window settles (keys
    // sent meanwhile would wait in the queue behind it anyway).
    s.step("Recalculate Movimenti from the menu P&1");
    focus();
    if (!s.keyOpensWindow("alt+1"))
        return s.failWait(8, "Alt+1 opened no menu");
    key("Down");
    key("Return");
    if (!s.atRest() || !s.settled(window))
        return s.failWait(9, "the menu did not close after its command");
    s.step("Ctrl+9");
    focus();
    key("ctrl+9");
    if (!s.settled(window))
        return s.failWait(10, "the window did not settle after Ctrl+9");

    s.step("the menu open for the picture");
    focus();
    if (!s.keyOpensWindow("alt+1"))
        return s.failWait(8, "Alt+1 opened no menu");
    if (!s.settled("root", picture))
        return s.fail(5, "no picture");
    // One Escape: the menu closes and the keys go to the window again.
    key("Escape");
    if (!s.atRest())
        return s.failWait(11, "Escape did not close the menu");

    s.step("saving");
    const QDateTime before = QFileInfo(payroll).lastModified();
    focus();
    key("ctrl+s");
    if (!s.waitUntil([&]() { return QFileInfo(payroll).lastModified() != before; }, 60000))
        return s.failWait(6, "the payroll was not saved");
    return s.quit(window, 7);
}

class TestPayrollShell : public QObject
{
    Q_OBJECT

    QString m_bin = QStringLiteral(ZEL_TEST_BIN_DIR);

    // The program's batch run on the payroll; its output, or "failed: ...".
    QString zelmar(const QString &payroll, const QStringList &args, const QProcessEnvironment &env)
    {
        int code = -1;
        const QString out = runTool(m_bin + "/zelmar", QStringList{"-cmd_file=" + payroll, "-cmd_exit=1"} + args,
                                    env, true, &code);
        return code == 0 ? out.trimmed() : QStringLiteral("failed: %1").arg(out);
    }

private slots:
    void recalculatedFromTheWindow()
    {
        ZEL_REQUIRE_DESKTOP_TOOLS();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString payroll = dir.filePath("pay.qv3");
        QVERIFY(!runTool(m_bin + "/zelmar-example", {payroll, "400.200"}).isNull());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.filePath("home/config"));
        env.insert("XDG_DATA_HOME", dir.filePath("home/data"));

        // The example lines of the run script. The net pay sums the social
        // security line that follows it: it is calculated in the second pass.
        for (const char *name : {"payroll-formula.txt", "payroll-transactions.txt"})
            QVERIFY(QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/resources/examples/") + QLatin1String(name),
                                dir.filePath(QLatin1String(name))));
        for (const auto &import : {qMakePair(QStringLiteral("Formula"), QStringLiteral("payroll-formula.txt")),
                                   qMakePair(QStringLiteral("Transactions"), QStringLiteral("payroll-transactions.txt"))}) {
            const QString out = zelmar(payroll, {"-cmd=import", "-cmd_table=" + import.first, "-cmd_p1=" + dir.filePath(import.second)}, env);
            QVERIFY2(!out.startsWith("failed"), qPrintable(out));
        }

        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = QDir(shots).absoluteFilePath("payroll-recalculated-menu.png");
        QFile::remove(picture);
        QByteArray log;
        QVERIFY2(ZelTest::runUnderXvfb("--payroll-session", {m_bin + "/zelmar", payroll, dir.filePath("home"), picture},
                                       log),
                 log.constData());
        const QImage image(picture);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 200 && image.height() > 200);

        // Table CalcComplete: ANNA/1, ANNA/2, MARC/1, each the empty first
        // line and the four formula lines.
        auto cell = [&](const QString &table, int row, const char *column) {
            return zelmar(payroll, {"-cmd=get_cell", "-cmd_table=" + table, "-cmd_row=" + QString::number(row),
                                    "-cmd_column=" + QLatin1String(column)},
                          env);
        };
        const QString info = zelmar(payroll, {"-cmd=get_tableinfo", "-cmd_table=CalcComplete"}, env);
        QVERIFY2(info.contains("LineCount\t15"), qPrintable(info));
        const struct {
            int row;
            const char *group, *id, *total, *pass;
        } expected[] = {
            {2, "ANNA", "SALARY", "5000.00", "1"}, {3, "ANNA", "BONUS", "500.00", "1"},
            {4, "ANNA", "NET", "5208.50", "2"},    {5, "ANNA", "AHV", "-291.50", "1"},
            {8, "ANNA", "BONUS", "800.00", "1"},   {9, "ANNA", "NET", "5492.60", "2"},
            {12, "MARC", "SALARY", "4000.00", "1"}, {14, "MARC", "NET", "4261.50", "2"},
        };
        for (const auto &e : expected) {
            QCOMPARE(cell("CalcComplete", e.row, "GroupId"), QLatin1String(e.group));
            QCOMPARE(cell("CalcComplete", e.row, "IDBase"), QLatin1String(e.id));
            QCOMPARE(cell("CalcComplete", e.row, "TotalAmount"), QLatin1String(e.total));
            QCOMPARE(cell("CalcComplete", e.row, "CalcPassaggio"), QLatin1String(e.pass));
        }
        // Ctrl+9: the formula lines have their totals too.
        QCOMPARE(cell("Formula", 2, "TotalAmount"), QStringLiteral("5000.00"));
        QCOMPARE(cell("Formula", 3, "CalcPassaggio"), QStringLiteral("1"));
    }
};

} // namespace zt_payrollshell

using zt_payrollshell::TestPayrollShell;
using zt_payrollshell::payrollSession;
// ZEL_TEST_STARTS(TestPayrollShell, xvfb)
ZEL_TEST_GUILESS(TestPayrollShell)
ZEL_TEST_CHILD("--payroll-session", payrollSession)
#include "tst_payrollshell.moc"

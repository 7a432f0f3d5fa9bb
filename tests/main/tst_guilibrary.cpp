#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/app/ccmdexecute.h"
#include "main/guilibrary.h"

#include <vector>

namespace zt_guilibrary {

// The batch program starts without the GUI library only for a run the
// command line's parser makes a batch run of a lean command (or no batch
// run at all): whatever the loader reads from the arguments must agree.
class TestGuiLibrary : public QObject {
    Q_OBJECT
private slots:
    void readsTheArgumentsAsTheParser_data();
    void readsTheArgumentsAsTheParser();
};

void TestGuiLibrary::readsTheArgumentsAsTheParser_data()
{
    QTest::addColumn<QStringList>("args");

    QTest::newRow("cell") << QStringList{"-cmd=get_cell", "-cmd_file=a.qv3", "-cmd_exit=1"};
    QTest::newRow("import") << QStringList{"-cmd_exit=1", "-cmd=import", "-cmd_p1=rows.txt"};
    QTest::newRow("line and info") << QStringList{"-cmd=get_line", "-cmd_exit=1", "-cmd=get_tableinfo"};
    QTest::newRow("export") << QStringList{"-cmd=export", "-cmd_exit=1"};
    QTest::newRow("lean, then export") << QStringList{"-cmd=get_cell", "-cmd_exit=1", "-cmd=export"};
    QTest::newRow("export, then lean") << QStringList{"-cmd=export", "-cmd_exit=1", "-cmd=get_cell"};
    QTest::newRow("names in capitals") << QStringList{"-CMD=import", "-Cmd_Exit=1"};
    QTest::newRow("command in capitals") << QStringList{"-cmd=GET_CELL", "-cmd_exit=1"};
    QTest::newRow("trailing blanks") << QStringList{"-cmd=get_cell \t", "-cmd_exit=1  "};
    QTest::newRow("blank before the value") << QStringList{"-cmd= get_cell", "-cmd_exit=1"};
    QTest::newRow("blank in the name") << QStringList{"-cmd =export", "-cmd_exit=1"};
    QTest::newRow("two dashes") << QStringList{"--cmd=export", "-cmd_exit=1"};
    QTest::newRow("exit not 1") << QStringList{"-cmd=export", "-cmd_exit=01"};
    QTest::newRow("exit withdrawn") << QStringList{"-cmd=export", "-cmd_exit=1", "-cmd_exit=0"};
    QTest::newRow("exit without dash") << QStringList{"-cmd=export", "cmd_exit=1"};
    QTest::newRow("no command") << QStringList{"-cmd_exit=1"};
    QTest::newRow("empty command") << QStringList{"-cmd=", "-cmd_exit=1"};
    QTest::newRow("window run") << QStringList{"-cmd=export"};
    QTest::newRow("nothing") << QStringList{};
    // Arguments the loader does not read itself: it loads the library.
    QTest::newRow("no-break space after the command")
        << QStringList{QStringLiteral("-cmd=get_cell\u00a0"), "-cmd_exit=1"};
    QTest::newRow("no-break space after exit") << QStringList{"-cmd=export", QStringLiteral("-cmd_exit=1\u00a0")};
    QTest::newRow("dotted capital I in exit") << QStringList{"-cmd=export", QStringLiteral("-CMD_EX\u0130T=1")};
    QTest::newRow("non-ASCII file") << QStringList{"-cmd=get_cell", "-cmd_exit=1",
                                                   QStringLiteral("-cmd_file=\u00e9.qv3")};
}

void TestGuiLibrary::readsTheArgumentsAsTheParser()
{
    QFETCH(QStringList, args);
    CmdExecute_param param;
    param.ExtractParameters_FromRunArg(args);
    const QStringList lean{"get_cell", "get_line", "get_tableinfo", "import"};
    const bool withoutLibrary = !param.exitAfterCommand || lean.contains(param.command);

    std::vector<QByteArray> bytes{QByteArray("zelmar")};
    for (const QString &arg : args)
        bytes.push_back(arg.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const bool starts = GuiLibrary::StartsWithout(int(bytes.size()), argv.data());

    // Never without the library where the run may need it.
    if (!withoutLibrary)
        QVERIFY(!starts);
    // Where the loader reads every argument itself, exactly as the parser.
    bool ascii = true;
    for (const QByteArray &b : bytes)
        for (const char c : b)
            ascii = ascii && uchar(c) < 0x80;
    if (ascii)
        QCOMPARE(starts, withoutLibrary);
}

} // namespace zt_guilibrary

using zt_guilibrary::TestGuiLibrary;
ZEL_TEST_GUILESS(TestGuiLibrary)
#include "tst_guilibrary.moc"

// The main function of every test executable: runs one registered test
// class (its name is the first argument), or lists them with --list.
#include "common/zeltest.h"

#include "base/app/zelcoreapplication.h"
#include "base/reportdom/nodearena.h"
#include "ui/program/zelapplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

struct Entry
{
    ZelTest::AppKind kind;
    ZelTest::Factory factory;
};

// Function-local so that registration from any file's static data finds
// the maps constructed, whatever the order of initialisation.
std::map<std::string, Entry> &classes()
{
    static std::map<std::string, Entry> map;
    return map;
}

std::map<std::string, ZelTest::ChildMain> &children()
{
    static std::map<std::string, ZelTest::ChildMain> map;
    return map;
}

// Set when a report run ended with a node or view of its arena alive.
std::atomic<bool> arenaRunLeftBlocks{false};

// A run that leaves a block alive is a fault in any test, whatever the
// build: the test function that ran it fails, and so does the process.
void failOnLiveArenaBlocks(std::size_t blocks)
{
    arenaRunLeftBlocks = true;
    const QByteArray text = QByteArray("a node arena run ended with ") + QByteArray::number(quint64(blocks))
        + " blocks alive";
    if (QTest::currentTestFunction())
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    else
        std::fprintf(stderr, "FAIL: %s\n", text.constData());
}

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s <TestClass> [QtTest options]\n       %s --list\n", program, program);
    return 2;
}

} // namespace

bool ZelTest::registerClass(const char *name, AppKind kind, Factory factory)
{
    const bool fresh = classes().emplace(name, Entry{ kind, factory }).second;
    if (!fresh) {
        // Two classes of one name in one executable would share symbols.
        std::fprintf(stderr, "test class %s registered twice\n", name);
        std::abort();
    }
    return true;
}

bool ZelTest::registerChild(const char *flag, ChildMain entry)
{
    children()[flag] = entry;
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage(argv[0]);
    const auto child = children().find(argv[1]);
    if (child != children().end())
        return child->second(argc, argv);
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const auto &entry : classes())
            std::printf("%s\n", entry.first.c_str());
        return 0;
    }
    const auto found = classes().find(argv[1]);
    if (found == classes().end()) {
        std::fprintf(stderr, "no test class %s in %s\n", argv[1], argv[0]);
        return usage(argv[0]);
    }
    // Every test process keeps its settings and data in a home of its own,
    // made empty here and removed at its end: CTest runs many test
    // processes at once, and settings, caches and user folders shared
    // between them (the user's home, which QStandardPaths' test mode also
    // uses, or one XDG folder for all) let one test read or remove what
    // another wrote a moment before. The programs a test starts inherit
    // its home, so they share what the test made and nothing else.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zeltest-home-XXXXXX"));
    if (!home.isValid()) {
        std::fprintf(stderr, "no private home folder: %s\n", qPrintable(home.errorString()));
        return 2;
    }
    const QByteArray homePath = QFile::encodeName(home.path());
    qputenv("HOME", homePath);
    qputenv("XDG_CONFIG_HOME", homePath + "/.config");
    qputenv("XDG_DATA_HOME", homePath + "/.local/share");
    qputenv("XDG_CACHE_HOME", homePath + "/.cache");

    // QtTest sees the program name followed by its own options.
    QVector<char *> args;
    args.append(argv[0]);
    for (int i = 2; i < argc; ++i)
        args.append(argv[i]);
    int qtArgc = args.size();
    args.append(nullptr);

    // The program's own application classes, which count the event
    // deliveries (what a task's held document asks) and, with windows, keep
    // the person's input from the windows of a held document.
    std::unique_ptr<QCoreApplication> app;
    if (found->second.kind == ZelTest::AppKind::Widgets) {
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);
        app.reset(new ZelApplication(qtArgc, args.data()));
    } else {
        app.reset(new ZelCoreApplication(qtArgc, args.data()));
    }
    Report::NodeArena::SetLiveBlocksHandler(&failOnLiveArenaBlocks);
    std::unique_ptr<QObject> suite(found->second.factory());
    const int result = QTest::qExec(suite.get(), qtArgc, args.data());
    suite.reset();
    return result != 0 ? result : int(arenaRunLeftBlocks);
}

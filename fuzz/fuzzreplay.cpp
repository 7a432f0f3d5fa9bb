// Runs every input of a seed corpus once through its harness's entry point:
//   fuzz_replay <topic> <corpus folder>
// A reader fault shows as a crash or a non-zero exit. The inputs are run in
// name order and each one's name is printed first, so a failure names it.
// A corpus folder without inputs fails, so a wrong path cannot pass.
#include "fuzz/fuzzreplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_replay <topic> <corpus folder>\n");
        return 2;
    }
    const FuzzHarness *harness = nullptr;
    for (const FuzzHarness *h = kFuzzHarnesses; h->topic; ++h)
        if (std::strcmp(h->topic, argv[1]) == 0)
            harness = h;
    if (!harness) {
        std::fprintf(stderr, "no harness for the topic %s\n", argv[1]);
        return 2;
    }
    // The harness's own set-up may make the application object; otherwise
    // one is made here, for the Qt classes the readers use.
    if (harness->initialize)
        harness->initialize(&argc, &argv);
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app.reset(new QCoreApplication(argc, argv));

    const QDir corpus(QString::fromLocal8Bit(argv[2]));
    const QStringList inputs = corpus.entryList(QDir::Files, QDir::Name);
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "no inputs in %s\n", argv[2]);
        return 1;
    }
    for (const QString &name : inputs) {
        QFile file(corpus.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::printf("%s/%s (%d bytes)\n", argv[1], qPrintable(name), bytes.size());
        std::fflush(stdout);
        // A copy of its own, as the fuzzer gives: a read past the end shows
        // under the sanitizers.
        std::vector<uint8_t> data(bytes.begin(), bytes.end());
        const int rc = harness->testOneInput(data.data(), data.size());
        if (rc != 0) {
            std::fprintf(stderr, "%s: the harness answered %d\n", qPrintable(name), rc);
            return 1;
        }
    }
    std::printf("%d inputs\n", int(inputs.size()));
    return 0;
}

// Fuzzes the tar archive reader: listing, reading every entry, and the safe
// name check, on plain and gzip-compressed input.
#include "qtrelated/qttararchive.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTemporaryFile>

#include <cstdlib>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryFile *file = [] {
        auto *f = new QTemporaryFile;
        f->open();
        return f;
    }();
    file->resize(0);
    file->seek(0);
    file->write(reinterpret_cast<const char *>(data), qint64(size));
    file->flush();

    QtTarArchive tar(file->fileName());
    if (!tar.Open())
        return 0;
    static QTemporaryDir *target = new QTemporaryDir;
    const QString root = QDir(target->path()).canonicalPath();
    tar.SetMaxEntrySize(1024 * 1024);
    const QStringList names = tar.GetEntryList();
    int read = 0;
    for (const QString &name : names) {
        QtTarArchive::SafeEntryName(name);
        QByteArray bytes;
        tar.ReadEntry(name, bytes);
        // An extracted entry never lands outside the target folder.
        QString written;
        if (read < 2 && tar.ExtractEntry(name, root, &written)) {
            if (!written.startsWith(root + QLatin1Char('/')))
                std::abort();
            QFile::remove(written);
        }
        if (++read == 8)
            break;
    }
    QByteArray none;
    tar.ReadEntry(QStringLiteral("no/such\\entry"), none);
    tar.Close();
    return 0;
}

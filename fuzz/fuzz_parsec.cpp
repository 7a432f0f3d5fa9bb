// Fuzzes the record reader of document files. The first byte chooses the
// file version (odd: a legacy file of version 300, even: the current form);
// the rest is the stream of records, read to its end or first failure.
#include "system/tipofileparsec.h"

#include <QtCore/QTemporaryFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static QTemporaryFile *file = [] {
        auto *f = new QTemporaryFile;
        f->open();
        return f;
    }();
    file->resize(0);
    file->seek(0);
    file->write(reinterpret_cast<const char *>(data) + 1, qint64(size - 1));
    file->flush();

    TipoFileParsec records(file->fileName());
    if (!records.Open(TipoFile::ModeRead, TipoFile::AccessBinary))
        return 0;
    records.SetVersione((data[0] & 1) ? 300 : 500);
    // Every record consumes at least one header, so the loop ends; the
    // bound only guards against a reader that stops advancing.
    for (size_t i = 0; i <= size; ++i) {
        if (!records.ReadNextStru())
            break;
        if (records.CurrentId() == 0 && records.CurrentLevel() == 0 && records.CurrentRecord().CountNcdUsed() == 0
            && records.EndOfFile())
            break;
    }
    records.Close();
    return 0;
}

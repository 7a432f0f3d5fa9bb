// Fuzzes the opening of a headerless file of the program's second
// generation: the record stream, the reader of its sections and the
// conversion into a new document of the current schema. The input is the
// whole file. A document that opens must be writable again.
#include "fuzz/documentfuzz.h"

// The set-up is an older version's: the conversion needs the same types.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return initOldDocumentFuzz(argc, argv);
}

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

    ZelCartella *document = StorageType::DatiReadVersion200_Start(file->fileName());
    if (document) {
        QTemporaryFile out;
        if (out.open())
            StorageType::ScriviCartella(*document, out.fileName());
        ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    }
    ToolMgr::msgMgr->ClearList(true);
    return 0;
}

// Fuzzes the opening of a document file of format version 400: the header,
// the version-400 record stream read into a document, the migrations to the
// current schema and the checks after reading. With a valid header, bit 1
// of the first byte makes it a double-entry document with VAT, else a plain
// one. A document that opens must be writable again.
#include "fuzz/documentfuzz.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return initOldDocumentFuzz(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzOldDocument(data, size, 400, 110);
}

// Fuzzes the opening of a document file of format version 300: the header,
// the version-300 record stream read into a document, its conversion into a
// new document of the current schema and the checks after reading. With a
// valid header, bit 1 of the first byte makes it a multi-currency
// double-entry document, else a plain one. A document that opens must be
// writable again.
#include "fuzz/documentfuzz.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return initOldDocumentFuzz(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzOldDocument(data, size, 300, 120);
}

// Writes a document's file with the record writer alone, without the save's
// check that the new file reads back: how a test makes a file that the
// reader must refuse (a save of such a document is refused and writes
// nothing).
#pragma once

#include "base/document/storagetype.h"
#include "base/document/zelcartella.h"
#include "system/tipofileparsec.h"

#include <QString>

inline bool scriviDocumentoDiretto(ZelCartella &doc, const QString &path)
{
    TipoFileParsec file(path);
    if (!file.Open(TipoFile::ModeWrite, TipoFile::AccessBinary))
        return false;
    StorageType writer(file, &doc);
    const bool ok = writer.StartWrite();
    return file.Close() && ok;
}

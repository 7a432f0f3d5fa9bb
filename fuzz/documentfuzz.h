// What the fuzzers of document files share: a valid file header of a given
// format version, the input laid into the file the reader opens, and the
// whole round of an older version's file (open it, write it again). The
// first byte of an input chooses the form of the rest: odd, the rest is the
// whole file (header included); even, the rest is the record stream after a
// valid header, so that the stream itself is reached.
//
// Each harness includes this once; the replay program builds them all into
// one executable, so everything here stays local to the harness's own file.
#pragma once

#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storagetype.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

[[maybe_unused]] QByteArray documentHeader(qint64 version, qint64 subType, qint64 subVersion)
{
    StruFileHeader h;
    h.gruppo = 100;
    h.sottoTipo = subType;
    h.variante = 100;
    h.versione = version;
    h.sottoVersione = subVersion;
    h.checksum = h.CalcolaThisCRC();
    QByteArray b(StruFileHeader::kSize, '\0');
    auto put = [&](int offset, qint64 v) {
        for (int i = 0; i < 4; ++i)
            b[offset + i] = char((quint64(v) >> (8 * i)) & 0xFF);
    };
    const qint64 numbers[7] = {h.gruppo, h.sottoTipo, h.variante, h.versione, h.sottoVersione, h.versioneSistema,
                               h.lingua};
    for (int i = 0; i < 7; ++i)
        put(4 * i, numbers[i]);
    put(76, h.checksum);
    return b;
}

// The file the reader opens, holding the input (after the header given,
// when the first byte is even). Size must be at least 1.
[[maybe_unused]] QTemporaryFile &documentInputFile(const uint8_t *data, size_t size, const QByteArray &header)
{
    static QTemporaryFile *file = [] {
        auto *f = new QTemporaryFile;
        f->open();
        return f;
    }();
    QByteArray bytes;
    if (!(data[0] & 1))
        bytes = header;
    bytes.append(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    file->resize(0);
    file->seek(0);
    file->write(bytes);
    file->flush();
    return *file;
}

// A document that opened must be writable again.
[[maybe_unused]] void writeDocumentAgain(ZelCartella *document)
{
    if (!document)
        return;
    QTemporaryFile out;
    if (out.open())
        StorageType::ScriviCartella(*document, out.fileName());
}

// The application object of a harness, made once and never destroyed. As a
// function-local static it was destroyed at exit after the default locale
// set below had already been freed by Qt's own exit handler; its destructor
// then made and released that locale once more, a double free that ended
// every run in a crash hiding any real one.
[[maybe_unused]] void makeFuzzApplication(int *argc, char ***argv)
{
    if (!QCoreApplication::instance())
        new QCoreApplication(*argc, *argv);
}

// The set-up of an older version's fuzzer: reading such a file converts it
// into a document of its current type, so the types are registered.
[[maybe_unused]] int initOldDocumentFuzz(int *argc, char ***argv)
{
    makeFuzzApplication(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (!ToolMgr::msgMgr)
        ToolMgr::msgMgr = new MsgMgr;
    ToolMgr::msgMgr->SetTestMode(true);
    if (!ToolMgr::cartMgr)
        ToolMgr::cartMgr = new ZelCartMgr;
    RegistraTipiApplicazione();
    return 0;
}

// One input for an older version: bit 1 of the first byte picks the
// sub-type of the valid header (subTypeBit1 when set, a plain document's
// 100 when not).
[[maybe_unused]] int fuzzOldDocument(const uint8_t *data, size_t size, qint64 version, qint64 subTypeBit1)
{
    if (size < 1)
        return 0;
    QTemporaryFile &file =
        documentInputFile(data, size, documentHeader(version, (data[0] & 2) ? subTypeBit1 : 100, 0));
    std::unique_ptr<ZelCartella> document(StorageType::LeggiCartella(file.fileName(), QString()));
    writeDocumentAgain(document.get());
    ToolMgr::msgMgr->ClearList(true);
    return 0;
}

} // namespace

// Fuzzes the opening of a document file of format version 300: the header,
// the version-300 record stream read into a document, its conversion into a
// new document of the current schema and the checks after reading. The first byte chooses the
// form of the rest: odd, the rest is the whole file (header included);
// even, the rest is the record stream after a valid header of version 300
// (bit 1: a multi-currency double-entry document, else a plain one), so
// that the stream itself is reached. A document that opens must be writable again.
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

QByteArray header300(qint64 subType)
{
    StruFileHeader h;
    h.gruppo = 100;
    h.sottoTipo = subType;
    h.variante = 100;
    h.versione = 300;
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static QTemporaryFile *file = [] {
        auto *f = new QTemporaryFile;
        f->open();
        return f;
    }();
    QByteArray bytes;
    if (!(data[0] & 1))
        bytes = header300((data[0] & 2) ? 120 : 100);
    bytes.append(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    file->resize(0);
    file->seek(0);
    file->write(bytes);
    file->flush();

    std::unique_ptr<ZelCartella> document(StorageType::LeggiCartella(file->fileName(), QString()));
    if (document) {
        QTemporaryFile out;
        if (out.open())
            StorageType::ScriviCartella(*document, out.fileName());
    }
    ToolMgr::msgMgr->ClearList(true);
    return 0;
}

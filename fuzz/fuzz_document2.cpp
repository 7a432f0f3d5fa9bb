// Fuzzes the opening of a headerless file of the program's second
// generation: the record stream, the reader of its sections and the
// conversion into a new document of the current schema. The input is the
// whole file. A document that opens must be writable again.
#include "base/common/toolmgr.h"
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

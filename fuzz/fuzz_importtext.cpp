// Fuzzes the text read of a transactions import: the bytes read as a file
// (any encoding, zero bytes, odd quotes, huge fields), split with the
// guessed separator, the dates of the first field guessed and converted,
// and the records turned into movement rows. The first byte chooses the
// options: bit 0 UTF-8 or 8-bit, bit 1 the date field 1 or 3.
#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "zelapp/imports/cb_impmov.h"

#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    static MsgMgr *messages = [] {
        auto *m = new MsgMgr;
        m->SetTestMode(true);
        ToolMgr::msgMgr = m;
        return m;
    }();
    static QTemporaryFile *file = [] {
        auto *f = new QTemporaryFile;
        f->open();
        return f;
    }();
    const uint8_t options = data[0];
    file->resize(0);
    file->seek(0);
    file->write(reinterpret_cast<const char *>(data) + 1, qint64(size - 1));
    file->flush();

    CD_ImportaMovimenti imp(nullptr, file->fileName(), false);
    imp.SetUtf8Default((options & 1) != 0);
    ListaContCampo records;
    if (imp.ReadDataInListaCC(records) && !records.isEmpty()) {
        const int field = (options & 2) ? 3 : 1;
        const QString format = CD_ImportaMovimenti::CampoDataGetFormato(records, field);
        if (!format.isEmpty())
            CD_ImportaMovimenti::CampoDataConvertiToSNum(records, field, format, false);
        imp.ConvertiListaCC_TxtColHeader_InRigaList_EntrateUscite(records);
    }
    messages->ClearList(true);
    return 0;
}

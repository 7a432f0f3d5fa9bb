// Fuzzes the bank statement readers: the first byte chooses the reader
// (bit 0: ISO 20022 camt XML, else MT940 text read as Latin-1), the rest is
// the statement. Neither may crash, hang or read out of bounds, whatever
// the tags, cuts, field lengths, nesting or entities.
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "zelapp/imports/cb_impmov.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 256 * 1024)
        return 0;
    static MsgMgr *messages = [] {
        auto *m = new MsgMgr;
        m->SetTestMode(true);
        ToolMgr::msgMgr = m;
        return m;
    }();
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    CD_ImportaMovimenti imp(nullptr, QString(), false);
    if (data[0] & 1)
        imp.Iso20022_LeggiDati(bytes, true);
    else
        imp.MT940_LeggiDati(QString::fromLatin1(bytes), true);
    messages->ClearList(true);
    return 0;
}

// Fuzzes the opening of a whole document file: header check, version
// dispatch, the version-500 record stream read into a document, and the
// checks after reading. The first byte chooses the form of the rest: odd,
// the rest is the whole file (header included); even, the rest is the
// record stream after a valid header of a double-entry document of version
// 500 (bit 1 sets a newer sub-version), so that the stream itself is reached.
// The file is read from its mapping; with bit 2 set, the rows of the data
// tables are left in the mapping, counted and searched there (bit 3: the
// text searched is noted while reading), and then read from it: what the
// walk counted and found must be what the rows hold.
#include "fuzz/documentfuzz.h"

#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/messages/msgmgr.h"
#include "base/document/storagetype.h"
#include "base/common/toolmgr.h"
#include "base/document/zelaction.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"

#include <QCoreApplication>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

class FuzzAction : public ZelAction
{
public:
    FuzzAction(ZelCartella *doc, const OpzioniCreaCartella &opt)
        : ZelAction(doc, opt)
    {
    }
    bool VerifyLettoTuttoDaFile() override { return true; }
};

ZelAction *crea(ZelCartella *doc, const OpzioniCreaCartella &opt)
{
    return new FuzzAction(doc, opt);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    makeFuzzApplication(argc, argv);
    ToolMgr::msgMgr = new MsgMgr;
    ToolMgr::msgMgr->SetTestMode(true);
    GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, &crea);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QTemporaryFile &file = documentInputFile(
        data, size, documentHeader(StruFileHeader::kVersioneCorrente, 100, (data[0] & 2) ? 3 : 0));

    const bool rowsInFile = (data[0] & 4) != 0;
    const QString text = QStringLiteral("a");
    OpzioniLettura lettura;
    lettura.righeNelFile = rowsInFile;
    lettura.cercato = rowsInFile && (data[0] & 8) ? text : QString();
    std::unique_ptr<ZelCartella> document(StorageType::LeggiCartella(file.fileName(), QString(), true, lettura));
    if (document && rowsInFile) {
        for (int i = 0; i < document->GetZelDataUnitCount(); ++i) {
            auto *table = qobject_cast<ZDTabDati *>(document->GetZelDataUnitAt(i));
            if (!table)
                continue;
            const qint64 counted = table->count();
            qint64 found = -1;
            TipoRiga row;
            if (!table->TrovaRiga(1, text, found, &row))
                __builtin_trap();
            qint64 expected = -1;
            table->GetRigaList()->GetNrRiga(1, text, expected);
            if (table->GetRigaList()->count() != counted || found != expected
                || (found >= 0
                    && (table->GetRigaList()->at(found).Valori().toString() != row.Valori().toString()
                        || table->GetRigaList()->at(found).nrUnico != row.nrUnico)))
                __builtin_trap();
        }
    }
    writeDocumentAgain(document.get());
    ToolMgr::msgMgr->ClearList(true);
    return 0;
}

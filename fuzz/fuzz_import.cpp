// Fuzzes the delimited text import: the bytes read as a text (zero bytes,
// bytes that are no UTF-8, byte-order marks), split into records, the header
// line mapped to columns, and every value checked against a table with a
// column of each kind. The first byte chooses the options: bit 0 UTF-8 or
// 8-bit, bits 1-2 the value form, bit 3 ';' instead of tab, bit 4 two
// decimals on the amount column. The import's one pass over the text
// (TestoImporta) must give the same rows, messages and answer as the steps.
#include "base/document/defstrutdatiexport.h"
#include "base/app/tipofileimporta.h"
#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"

#include <QTemporaryFile>

#include <cstddef>
#include <cstdlib>
#include <cstdint>

namespace {

ZDTabDati *makeTable(ZelCartella &doc, int decimals)
{
    auto *table = new ZDTabDati(&doc, 100);
    table->SetNameXML(QStringLiteral("Rows"));
    table->SetSaveData(true);
    doc.AddZelDataUnit(table);
    ColonnaList fields = table->GetColonnaList();
    const struct {
        const char *name;
        qint32 ncd;
        qint32 kind;
    } columns[] = {{"Text", 10, TVC_Testo},  {"Number", 11, TVC_Numero}, {"Amount", 12, TVC_Importo},
                   {"Date", 13, TVC_Data},   {"Time", 14, TVC_Ora},      {"Flag", 15, TVC_Bool}};
    for (const auto &c : columns) {
        TipoDefCampo def(c.kind);
        if (c.kind == TVC_Testo)
            def.maxLunghezza = 8;
        if (c.kind == TVC_Importo)
            def.arrotonda.SetDecimals(decimals);
        fields.ColonnaInsertAt(TipoColonna(QString::fromLatin1(c.name), c.ncd, def, 100), -1);
    }
    table->VisteList().ColonnaListSet(fields);
    return table;
}

// Each row as its cells' compact form and its row number.
QStringList rowTexts(const RigaList &rows)
{
    QStringList texts;
    for (qint64 i = 0; i < rows.count(); ++i)
        texts << rows.at(i).Valori().toString() + QLatin1Char('#') + QString::number(rows.at(i).nrUnico);
    return texts;
}

QStringList messageTexts(const MsgMgr &messages)
{
    QStringList texts;
    for (quint64 id : messages.GetListaMessaggi()) {
        const TipoMessaggio m = messages.GetMessaggio(id);
        texts << m.id + QLatin1Char('|') + m.testo + QLatin1Char('|') + m.testoAggiuntivo;
    }
    return texts;
}

} // namespace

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

    DefStrutDatiExport param;
    param.fileName = file->fileName();
    param.utf8 = (options & 1) != 0;
    param.separator = (options & 8) ? QLatin1Char(';') : QLatin1Char('\t');
    const int valueForm = (options >> 1) & 3;
    ListaContCampo records;
    const bool read = TipoFileImporta::FileReadInListaCC(param, records);
    QStringList stepMessages;
    QStringList stepRows;
    bool stepAccepted = true;
    if (read) {
        ZelCartella doc{OpzioniCreaCartella()};
        ZDTabDati *table = makeTable(doc, (options & 16) ? 2 : 0);
        ContCampo map;
        TipoFileImporta::ListaCC_CreaNdcField(table, records, map);
        RigaList rows;
        TipoFileImporta::ListaCC_ConvertiInRigaList(table, records, map, rows);
        stepAccepted = TipoFileImporta::RigaList_VerificaDati(table, valueForm, rows, false, 2);
        stepRows = rowTexts(rows);
    }
    stepMessages = messageTexts(*messages);
    messages->ClearList(true);

    // The import's one pass over the text gives the same rows, messages and
    // answer as the steps above.
    TestoImporta text;
    const bool opened = text.Apri(param);
    QStringList passRows;
    bool passAccepted = true;
    if (opened) {
        ZelCartella doc{OpzioniCreaCartella()};
        ZDTabDati *table = makeTable(doc, (options & 16) ? 2 : 0);
        ListaContCampo header;
        if (!text.IsEmpty())
            header.append(text.TakeFirst());
        ContCampo map;
        TipoFileImporta::ListaCC_CreaNdcField(table, header, map);
        RigaList rows;
        passAccepted = text.CreaRighe(table, map, valueForm, 2, rows);
        passRows = rowTexts(rows);
    }
    const QStringList passMessages = messageTexts(*messages);
    messages->ClearList(true);
    if (opened != read || passRows != stepRows || passMessages != stepMessages || passAccepted != stepAccepted)
        std::abort();
    return 0;
}

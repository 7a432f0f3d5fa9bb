#include "zelapp/rubrica/zelrubrica.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"

ZelRubrica::ZelRubrica(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
    , m_tipo(options.appDes)
{
}

ZelRubrica::~ZelRubrica() = default;

bool ZelRubrica::CreateAllDataUnits()
{
    ZelCartella *document = GetZelCartella();
    if (!document)
        return false;
    if (document->GetTabDati(TABELLA))
        return true;
    auto *table = new ZDTabDati(document, TABELLA);
    table->SetName(QStringLiteral("Addresses"));
    table->SetNameXML(QStringLiteral("Addresses"));
    table->SetSaveData(true);
    table->SetSaveStructure(true);
    // Addresses are added at the end of the table.
    table->SetAppendRighe(true);
    table->SetOrdine(100);
    // The book's one table is shown in its window.
    table->SetVisible(true);
    const struct {
        const char *xml;
        const char *header;
        qint32 ncd;
        qint32 kind;
        int width;
    } columns[] = {{"FirstName", "First name", 1011, TVC_Testo, 250}, {"LastName", "Last name", 1009, TVC_Testo, 250},
                   {"Company", "Company", 1012, TVC_Testo, 450},      {"Town", "Town", 1018, TVC_Testo, 250},
                   {"Email", "Email", 1026, TVC_Testo, 250},          {"DateOfBirth", "Birth", 1027, TVC_Data, 250},
                   {"CreditLimit", "Limit", 1035, TVC_Importo, 250}};
    ColonnaList fields = table->GetColonnaList();
    for (const auto &c : columns) {
        TipoColonna column(QString::fromLatin1(c.xml), c.ncd, TipoDefCampo(c.kind), c.width);
        column.intestazione1 = QString::fromLatin1(c.header);
        fields.ColonnaInsertAt(column, fields.count());
    }
    table->VisteList().ColonnaListSet(fields);
    table->NrCampoChiaveSet(1009);
    document->AddZelDataUnit(table);
    document->SetStartTable(TABELLA);
    return true;
}

bool ZelRubrica::VerifyLettoTuttoDaFile()
{
    ZDTabDati *table = GetZelCartella() ? GetZelCartella()->GetTabDati(TABELLA) : nullptr;
    if (!table)
        return false;
    // The flag is not kept in the file.
    table->SetAppendRighe(true);
    return true;
}

// The gatherings of the customer and supplier totals (per account, and per
// document when asked) and of the VAT-rate summary (per heading, account
// and VAT code), and the summary's heading row of an account.
#include "zelapp/reportivaitalia/clientifornitoriitalia.h"

#include "base/data/tiporiga.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "zelapp/reportivaitalia/listeclientifornitori.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

namespace {
namespace RCF = ListeClientiFornitori;
using ERI = ElencoRegistrazioniIvaItalia;
using JB = JournalBase;
} // namespace

// Groups the entries of one kind, then gives the subtotals the texts that identify them. Level 0
// marks a detail row, the other levels follow the order of livelli: 1 kind, 2 account, 3 document.
// The loop relies on each subtotal coming after its details, because it copies from the last level
// 0 row it has seen.
void ClientiFornitoriItalia_Totali::AggiornaDati(QString tipologia)
{
    // Emptied before the test, so that an empty kind leaves no rows of an earlier gathering
    // behind.
    listaRighe.clear();
    if (tipologia.isEmpty())
        return;

    QList<int> livelli{ERI::CD_ACCOUNTCUSTOMERTYPE, ERI::CD_ACCOUNTCUSTOMER};
    if (dettaglioDocumenti)
        livelli << RCF::NCD_DOC;
    QList<int> totali{RCF::NCD_VATAMOUNT};
    // Takes every column number between the two ends, so the enum values must stay contiguous: a
    // column inserted among them would be summed too.
    for (int ncd = ERI::CD_AMOUNTLORDO; ncd <= ERI::CD_NVAP_AMOUNTNONESPOSTO; ++ncd)
        totali << ncd;
    listaRighe = RCF::Raggruppa(elencoRegistrazioni, tipologia, parametri.periodo, livelli, totali);

    QString partitaIva, codiceFiscale, doc, descrizione;
    for (qint64 i = 0; i < listaRighe.count(); ++i) {
        const TipoRiga &letta = listaRighe.at(i);
        const int livello = RCF::Livello(letta);
        if (livello == 0) {
            partitaIva = letta.CampoDatiGet(RCF::NCD_VATNUMBER);
            codiceFiscale = letta.CampoDatiGet(ERI::CD_FISCALNUMBER);
            doc = letta.CampoDatiGet(RCF::NCD_DOC);
            descrizione = letta.CampoDatiGet(RCF::NCD_DESCRIPTION);
            continue;
        }
        // The change is made on a copy and put back at the same index, so the loop neither adds
        // nor removes rows.
        TipoRiga riga = letta;
        if (livello == 3) {
            riga.CampoDatiSet(RCF::NCD_DOC, doc);
            riga.CampoDatiSet(RCF::NCD_DESCRIPTION, descrizione);
        } else if (livello == 2) {
            riga.CampoDatiSet(RCF::NCD_VATNUMBER, partitaIva);
            riga.CampoDatiSet(ERI::CD_FISCALNUMBER, codiceFiscale);
        } else {
            continue;
        }
        listaRighe.RigaSet(i, riga);
    }
}

void ClientiFornitoriItalia_Dettaglio::AggiornaDati()
{
    intestazioni.clear();
    listaRighe.clear();
    if (tipologia.isEmpty())
        return;

    listaRighe = RCF::Raggruppa(
        elencoRegistrazioni, tipologia, parametri.periodo,
        {ERI::CD_ACCOUNTCUSTOMERTYPE, ERI::CD_CUSTOMERHEADER, ERI::CD_ACCOUNTCUSTOMER, JB::JCVatCodWithoutSign},
        {RCF::NCD_VATAMOUNT, ERI::CD_AMOUNTIMPONIBILE, ERI::CD_AMOUNTNONIMPONIBILE, ERI::CD_AMOUNTESENTE,
         ERI::CD_AMOUNTNONESPOSTO});

    // Texts of the last detail row, waiting for the subtotals below it. With levels 0, 0, 4, 0, 4,
    // 3 the first 4 takes the VAT code text of the second row, the next 4 that of the fourth row,
    // and the 3 the heading of that same fourth row.
    QString codiceIva, intestazione, conto;
    for (qint64 i = 0; i < listaRighe.count(); ++i) {
        const TipoRiga &letta = listaRighe.at(i);
        const int livello = RCF::Livello(letta);
        if (livello == 0) {
            codiceIva = letta.CampoDatiGet(JB::JCVatCodDescription);
            intestazione = letta.CampoDatiGet(ERI::CD_CUSTOMERHEADER);
            conto = letta.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMER);
            continue;
        }
        TipoRiga riga = letta;
        if (livello == 4)
            riga.CampoDatiSet(JB::JCVatCodDescription, codiceIva);
        else if (livello == 2 || livello == 3)
            riga.CampoDatiSet(ERI::CD_CUSTOMERHEADER, intestazione);
        listaRighe.RigaSet(i, riga);
        // A later subtotal of the same account replaces the heading stored before. Entries without
        // an account get no record, and StampaRigaApertura skips them as well.
        if (!conto.isEmpty())
            intestazioni.insert(conto, intestazione);
    }
}

void ClientiFornitoriItalia_Dettaglio::StampaRigaApertura(Report::TableNode *table, QString conto)
{
    if (!table || conto.isEmpty())
        return;
    const auto trovata = intestazioni.constFind(conto);
    if (trovata == intestazioni.constEnd())
        return;
    // Operations whose party had no heading are gathered under one.
    const QString testo =
        *trovata == RCF::ValoreVuoto(ERI::CD_CUSTOMERHEADER) ? QStringLiteral("DIVERSI") : *trovata;
    // The one cell spans all four columns of the summary table.
    table->AddRow()->AddCell(testo, QStringLiteral("name description"), 4);
}

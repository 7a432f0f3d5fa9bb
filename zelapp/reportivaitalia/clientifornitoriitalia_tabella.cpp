// The prints of the customer and supplier totals and of the VAT-rate
// summary: the customers' table, a page break, the suppliers' table.
#include "zelapp/reportivaitalia/clientifornitoriitalia.h"

#include "base/data/tiporiga.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "system/cstringw.h"
#include "zelapp/reportivaitalia/listeclientifornitori.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

namespace {

namespace RCF = ListeClientiFornitori;
using ERI = ElencoRegistrazioniIvaItalia;

// The title of a kind's table; empty for a kind that is neither.
QString titolo(const QString &tipologia, const char *clienti, const char *fornitori)
{
    if (tipologia == QLatin1String(ReportIvaItalia::TIPOLOGIA_CLIENTE))
        return QLatin1String(clienti);
    if (tipologia == QLatin1String(ReportIvaItalia::TIPOLOGIA_FORNITORE))
        return QLatin1String(fornitori);
    return QString();
}

// The body of both reports: the customers' table, a page break, the
// suppliers' table.
template<class Lista>
void clientiEFornitori(Lista &report, Report::DocumentNode &document)
{
    // Both calls refill the report's single listaRighe, so the customers' table must be finished
    // before the suppliers' rows are gathered.
    report.StampaTabellaClienti(document);
    document.AddPageBreak(QString());
    report.StampaTabellaFornitori(document);
}

} // namespace

bool ClientiFornitoriItalia_Totali::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet,
                                           const QMarginsF &margini)
{
    // Created before IniziaStampa and alive until the return, so the opening and both tables run
    // within its lifetime. It needs its name although nothing reads it: an unnamed temporary would
    // end at the semicolon.
    const RCF::PeriodoDiStampa periodo(parametri.periodo, conta);
    if (!IniziaStampa(document, sheet, margini))
        return false;
    clientiEFornitori(*this, document);
    return true;
}

void ClientiFornitoriItalia_Totali::StampaTabellaClienti(Report::DocumentNode &document)
{
    StampaTabella(document, QLatin1String(TIPOLOGIA_CLIENTE));
}

void ClientiFornitoriItalia_Totali::StampaTabellaFornitori(Report::DocumentNode &document)
{
    StampaTabella(document, QLatin1String(TIPOLOGIA_FORNITORE));
}

void ClientiFornitoriItalia_Totali::StampaTabella(Report::DocumentNode &document, const QString &tipologia)
{
    // A kind that is neither customers nor suppliers has no title and adds no table.
    const QString nome = titolo(tipologia, "ELENCO CLIENTI", "ELENCO FORNITORI");
    if (nome.isEmpty())
        return;
    const bool inverti = tipologia == QLatin1String(TIPOLOGIA_CLIENTE);
    const QString periodo = RCF::TestoPeriodo(parametri.periodo);
    // Replaces listaRighe with the rows of this kind, so it has to run before the loop below.
    AggiornaDati(tipologia);

    // Three identifying columns and ten amounts, the same number as the titles below. Each branch
    // of the loop fills exactly the first three columns, with three cells or with one cell of span
    // 3, and leaves the amounts to StampaImporti.
    const int colonne = 13;
    Report::TableNode *tabella = RCF::NuovaTabella(QStringLiteral("tableCFTotali"), colonne, nome, periodo);
    const QString testata = QStringLiteral("thead-row");
    Report::TableRowNode *intestazione = tabella->AddHeaderRow(testata);
    for (const char *t : {"N.progr.", "Partita IVA", "Codice fiscale", "Imponibile", "Imposta", "Non Imponibile",
                          "Esente", "Non Esposta", "NVAP Imponibile", "NVAP Imposta", "NVAP Non Imponibile",
                          "NVAP Esente", "NVAP Non Esposta"})
        intestazione->AddCell(QLatin1String(t), testata, 1);

    const QString numero = QStringLiteral("number");
    // Counts the account rows only, and starts again at 1 in each table.
    int progressivo = 1;
    for (qint64 i = 0; i < listaRighe.count(); ++i) {
        const TipoRiga &riga = listaRighe.at(i);
        const int livello = RCF::Livello(riga);
        if (livello == 0)
            continue;
        Report::TableRowNode *row = tabella->AddRow();
        // The index counts the skipped detail rows too, so the numbers have gaps: with details at
        // 0 and 1, the subtotal at 2 gets "2ELENCO CLIENTI".
        row->SetAttrTestSection(QString::number(i) + nome);
        // Level 2 is one customer or supplier. Its VAT number and fiscal code were copied from a
        // detail row by AggiornaDati.
        if (livello == 2) {
            row->AddCell(QString::number(progressivo++), numero, 1)->SetAttrTestNode(QStringLiteral("nProgr"));
            row->AddCell(riga.CampoDatiGet(RCF::NCD_VATNUMBER), numero, 1)
                ->SetAttrTestNode(QStringLiteral("CD_MOV_IVA_PARTITA_FISCALE"));
            row->AddCell(riga.CampoDatiGet(ERI::CD_FISCALNUMBER), numero, 1)
                ->SetAttrTestNode(QStringLiteral("COL_FISCALNUMBER"));
        } else if (livello == 3) {
            // A document's subtotal, when the totals are asked per document.
            row->AddCell(QStringLiteral("Doc: ") + riga.CampoDatiGet(RCF::NCD_DOC) + QLatin1Char('-')
                             + riga.CampoDatiGet(RCF::NCD_DESCRIPTION).left(30),
                         QStringLiteral("description"), 3)
                ->SetAttrTestNode(QStringLiteral("DOC"));
        } else {
            // What is left is the total of the whole kind, which has nothing to identify: three
            // empty cells keep its amounts under their titles.
            for (int c = 0; c < 3; ++c)
                row->AddCell(QString(), numero, 1);
            row->AddClass(QStringLiteral("L1"));
        }
        RCF::StampaImporti(*this, *row, riga, inverti);
    }
    // Added even when nothing was gathered; the table then has its headings and no amounts.
    document.AddChild(tabella);
}

bool ClientiFornitoriItalia_Dettaglio::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet,
                                              const QMarginsF &margini)
{
    // Held for the whole print, as in the totals.
    const RCF::PeriodoDiStampa periodo(parametri.periodo, conta);
    if (!IniziaStampa(document, sheet, margini))
        return false;
    clientiEFornitori(*this, document);
    return true;
}

void ClientiFornitoriItalia_Dettaglio::StampaTabellaClienti(Report::DocumentNode &document)
{
    // Has to be set before StampaTabella, which takes the title, the inversion and the gathered
    // rows from this member. It keeps its value afterwards: once both tables are printed it stands
    // at the suppliers' kind.
    tipologia = QLatin1String(TIPOLOGIA_CLIENTE);
    StampaTabella(document);
}

void ClientiFornitoriItalia_Dettaglio::StampaTabellaFornitori(Report::DocumentNode &document)
{
    tipologia = QLatin1String(TIPOLOGIA_FORNITORE);
    StampaTabella(document);
}

void ClientiFornitoriItalia_Dettaglio::StampaTabella(Report::DocumentNode &document)
{
    // The rounding of the sums below is taken from the accounting object.
    if (!conta)
        return;
    const QString nome = titolo(tipologia, "Riepilogo Aliquote Iva Clienti", "Riepilogo Aliquote Iva Fornitori");
    if (nome.isEmpty())
        return;
    const bool inverti = tipologia == QLatin1String(TIPOLOGIA_CLIENTE);
    const QString periodo = RCF::TestoPeriodo(parametri.periodo);
    // Fills both listaRighe and intestazioni for the current kind; the opening rows below are
    // looked up in the latter.
    AggiornaDati();

    Report::TableNode *tabella = RCF::NuovaTabella(QStringLiteral("tableCFDettaglio"), 4, nome, periodo);
    Report::TableRowNode *intestazione = tabella->AddHeaderRow(QStringLiteral("thead-row"));
    const QString stile = QStringLiteral("thead-row titlerowstyle1 ");
    // Spans the indent cell and the text cell of the rows below: 2 + 1 + 1 makes the four columns
    // of the table.
    intestazione->AddCell(QStringLiteral("Nominativo"), stile + QStringLiteral("description"), 2);
    intestazione->AddCell(QStringLiteral("Imponibile"), stile + QStringLiteral("amount"), 1);
    intestazione->AddCell(QStringLiteral("Imposta"), stile + QStringLiteral("amount"), 1);

    const CArrotonda arrotonda = RCF::Arrotondamento(conta);
    const QString descrizione = QStringLiteral("description");
    // The account of the last subtotal seen; empty at the start, so the first account always opens
    // its own block.
    QString precedente;
    for (qint64 i = 0; i < listaRighe.count(); ++i) {
        const TipoRiga &riga = listaRighe.at(i);
        const int livello = RCF::Livello(riga);
        if (livello == 0)
            continue;
        const QString conto = riga.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMER);
        // Subtotals follow their details, so the first one of an account opens its block. The test
        // stands before the level filter: heading and kind totals change precedente too, and when
        // such a row has no account StampaRigaApertura adds nothing.
        if (conto != precedente) {
            StampaRigaApertura(tabella, conto);
            precedente = conto;
        }
        // The heading's and the kind's totals are not printed.
        if (livello != 3 && livello != 4)
            continue;
        Report::TableRowNode *row = tabella->AddRow();
        row->SetAttrTestSection(QString::number(i) + nome);
        row->AddCell(QString(), QStringLiteral("indent_level"), 1);
        // Level 4 is one VAT code of the account, level 3 the account's total over its codes.
        if (livello == 4) {
            row->AddCell(riga.CampoDatiGet(JournalBase::JCVatCodDescription), descrizione, 1)
                ->SetAttrTestNode(QStringLiteral("CODICE IVA"));
            row->AddClass(QStringLiteral("L4"));
        } else {
            row->AddCell(QStringLiteral("Totale"), descrizione, 1)->SetAttrTestNode(QStringLiteral("TOTALE"));
            row->AddClass(QStringLiteral("total L3"));
        }
        // The summary has one taxable column, so the four kinds of base are added into it, each
        // addition with the document's rounding. A taxable 100.00 and an exempt 20.00, with the
        // other two empty, give 120.00. Empty amounts are left out of the addition.
        CStringW imponibile(riga.CampoDatiGet(ERI::CD_AMOUNTIMPONIBILE));
        for (int ncd : {int(ERI::CD_AMOUNTNONIMPONIBILE), int(ERI::CD_AMOUNTESENTE), int(ERI::CD_AMOUNTNONESPOSTO)}) {
            const QString importo = riga.CampoDatiGet(ncd);
            if (!importo.isEmpty())
                imponibile.ImportoAddiziona(CStringW(importo), arrotonda);
        }
        const QString imposta = riga.CampoDatiGet(RCF::NCD_VATAMOUNT);
        // Base and tax are inverted together, for customers only, so the two columns of a row keep
        // the same convention.
        StampaImporto(*row, inverti ? RCF::Invertito(imponibile.toString()) : imponibile.toString())
            ->SetAttrTestNode(QStringLiteral("COL_AMOUNTIMPONIBILE"));
        StampaImporto(*row, inverti ? RCF::Invertito(imposta) : imposta)
            ->SetAttrTestNode(QStringLiteral("CD_MOV_IVA_IMPORTO"));
    }
    document.AddChild(tabella);
}

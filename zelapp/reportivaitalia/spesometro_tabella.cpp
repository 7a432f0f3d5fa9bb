// The print of the communication list: one table of the customers and then
// the suppliers, an opening row, the operations and a total per account,
// then the legend of the operation and payment codes.
#include "zelapp/reportivaitalia/spesometro.h"

#include "base/data/tiporiga.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "system/cstringconversione.h"
#include "system/cstringw.h"
#include "zelapp/reportivaitalia/listeclientifornitori.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

namespace {

namespace RCF = ListeClientiFornitori;
using ERI = ElencoRegistrazioniIvaItalia;
using JB = JournalBase;

// The cell spans of a row have to add up to this number: 1+4+2+8 in the account rows, and five
// text columns plus ten amounts in the operation rows.
const int COLONNE = 15;

// The payment code printed for the payment mode of VatExtraInfo.
QString codicePagamento(const QString &modalita)
{
    // These codes are explained in the legend that Stampa prints, so a change here needs one there
    // too.
    static const struct
    {
        const char *modalita;
        const char *codice;
    } codici[] = {
        {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_FRAZIONATO, "F"},
        {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_CORRISPETTIVOPERIODICO, "CP"},
        {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_AUTOFATTURA, "AU"},
        {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_REVERSECHARGE, "RC"},
        {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_RIEPILOGATIVO, "RI"},
        {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_A, "NA"},
        {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_B, "NB"},
        {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_C, "NC"},
        {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_D, "ND"},
        {ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_E, "NE"},
    };
    for (const auto &c : codici) {
        if (modalita == QLatin1String(c.modalita))
            return QLatin1String(c.codice);
    }
    // A mode that matches no entry, compared exactly and with case, is printed as not split, so an
    // unknown mode does not show up as an error.
    return QStringLiteral("NF");
}

QString data(const QString &stored)
{
    // The conversion works in place, so it runs on a local copy and the stored text stays as it
    // was.
    CStringW testo(stored);
    testo.ConvSNumToIntDate_YearThousand();
    return testo.toString();
}

} // namespace

bool Spesometro::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet, const QMarginsF &margini)
{
    // Named so that it lives until the method returns, the early return included; a temporary
    // would already be gone when the table is printed.
    const RCF::PeriodoDiStampa periodo(parametri.periodo, conta);
    if (!IniziaStampa(document, sheet, margini))
        return false;
    StampaTabella(document);

    auto *legenda = new Report::ParagraphNode(QString(), QStringLiteral("legend"));
    // A line break follows each entry, so the two entries with a lone space leave a blank line
    // above and below the codes.
    for (const QString &riga :
         {QStringLiteral(" "),
          QStringLiteral("* Tipologia operazione: V=cessione o prestazione resa, A=acquisto o prestazione ricevuta"),
          QStringLiteral("** Modalità di pagamento: F=pagamento frazionato, NF=pagamento non frazionato, "
                         "CP=corrispettivo periodico"),
          QStringLiteral("AU=autofattura, RC=reverse charge, RI=operazione riepilogativa, Nx=noleggio/leasing x"),
          QStringLiteral(" ")}) {
        legenda->AddText(riga);
        legenda->AddLineBreak();
    }
    document.AddChild(legenda);
    return true;
}

void Spesometro::StampaTabella(Report::DocumentNode &document)
{
    Report::TableNode *tabella = RCF::NuovaTabella(
        QStringLiteral("tableSpesometro"), COLONNE,
        QStringLiteral("Dati per comunicazione operazioni rilevanti ai fini Iva (spesometro)"),
        RCF::TestoPeriodo(parametri.periodo));

    const QString testata = QStringLiteral("thead-row");
    // The trailing space keeps the class appended below apart: the result is "thead-row
    // titlerowstyle1 description" and not one fused name.
    const QString stileTitolo = QStringLiteral("thead-row titlerowstyle1 ");
    const QString descrizione = QStringLiteral("description");
    Report::TableRowNode *seconda = tabella->AddHeaderRow(testata);
    seconda->AddCell(QStringLiteral("Soggetto"), stileTitolo + descrizione, 1);
    seconda->AddCell(QStringLiteral("Descrizione"), stileTitolo + descrizione, 4);
    seconda->AddCell(QStringLiteral("Partita Iva"), stileTitolo + descrizione, 2);
    seconda->AddCell(QStringLiteral("Codice fiscale"), stileTitolo + descrizione, 8);

    Report::TableRowNode *terza = tabella->AddHeaderRow(testata);
    // Together with the ten amount titles these five fill the row, and they stand in the order in
    // which StampaDati adds its cells.
    for (const char *titolo : {"Doc", "Data Doc", "Op.*", "Pag.**", "Descrizione"})
        terza->AddCell(QLatin1String(titolo), stileTitolo + descrizione, 1);
    for (const char *titolo : {"Imponibile", "Imposta", "Non Impon.", "Esente", "Non Esposta", "NVAP Impon.",
                               "NVAP Imposta", "NVAP Non Impon.", "NVAP Esente", "NVAP Non Esposta"})
        terza->AddCell(QLatin1String(titolo), stileTitolo + QStringLiteral("amount"), 1);

    // StampaDati and StampaRigaApertura read the kind from this member, so it has to be set before
    // each pass; customers come first.
    tipologia = QLatin1String(TIPOLOGIA_CLIENTE);
    StampaDati(tabella);
    tipologia = QLatin1String(TIPOLOGIA_FORNITORE);
    StampaDati(tabella);
    document.AddChild(tabella);
}

void Spesometro::StampaDati(Report::TableNode *table)
{
    if (!table || tipologia.isEmpty())
        return;
    AggiornaDati();
    const bool inverti = tipologia == QLatin1String(TIPOLOGIA_CLIENTE);
    const QString descrizione = QStringLiteral("description");

    // Last account seen. It starts empty, so the first row with an account opens a block, while
    // leading rows without one open nothing.
    QString precedente;
    for (qint64 i = 0; i < listaRighe.count(); ++i) {
        const TipoRiga &riga = listaRighe.at(i);
        const int livello = RCF::Livello(riga);
        // The date and document totals are not printed.
        if (livello >= 3)
            continue;
        const QString conto = riga.CampoDatiGet(ERI::CD_ACCOUNTCUSTOMER);
        // Rows have to arrive grouped by account: with the accounts A, A, B, A the block of A
        // would be opened twice.
        if (conto != precedente) {
            StampaRigaApertura(table, conto);
            precedente = conto;
        }
        // The kind's total is not printed.
        if (livello == 1)
            continue;

        Report::TableRowNode *row = table->AddRow(livello == 2 ? QStringLiteral("total") : QString());
        // Uses the index in listaRighe, so skipped rows leave gaps in the numbering; the kind
        // keeps the marks of the two passes apart, as the index restarts at 0.
        row->SetAttrTestSection(CStringConversione::fromInt(i, false) + tipologia);
        if (livello == 2) {
            // Spans the five text columns so that the amounts of the total stand under the same
            // titles as those of the operations.
            row->AddCell(QStringLiteral("TOTALE"), QStringLiteral("descriptionRight"), 5);
        } else {
            const QString doc = riga.CampoDatiGet(RCF::NCD_DOC);
            QString giorno = riga.CampoDatiGet(RCF::NCD_DATEDOCUMENT);
            // Without a document date the row's NCD_DATE is printed instead.
            if (giorno.isEmpty())
                giorno = riga.CampoDatiGet(RCF::NCD_DATE);
            // Follows the register and not the kind of the pass: a row outside the purchase
            // register gives V, even among the suppliers.
            const QString operazione =
                riga.CampoDatiGet(ERI::CD_REGISTRO) == QLatin1String(REGISTRO_ACQUISTI) ? QStringLiteral("A")
                                                                                          : QStringLiteral("V");
            const struct
            {
                QString testo;
                const char *nodo;
            } celle[] = {
                {RCF::IsValoreVuoto(doc) ? QString() : doc, "CD_MOV_DOC"},
                {data(giorno), "CD_MOV_DATA_DOC"},
                {operazione, "COL_REGISTRO"},
                {codicePagamento(riga.CampoDatiGet(RCF::NCD_VATEXTRAINFO)), "CD_MOV_IVA_EXTRAINFO"},
                {riga.CampoDatiGet(RCF::NCD_DESCRIPTION), "CD_MOV_DES"},
            };
            for (const auto &c : celle)
                row->AddCell(c.testo, descrizione, 1)->SetAttrTestNode(QLatin1String(c.nodo));
        }
        RCF::StampaImporti(*this, *row, riga, inverti);
    }
}

void Spesometro::StampaRigaApertura(Report::TableNode *table, QString conto)
{
    if (!table || conto.isEmpty())
        return;
    // No tax data means no opening row. The caller notes the account all the same, so its
    // operations then follow without a heading.
    const auto fiscali = datiFiscali.constFind(conto);
    if (fiscali == datiFiscali.constEnd())
        return;
    const QString soggetto =
        tipologia == QLatin1String(TIPOLOGIA_CLIENTE) ? QStringLiteral("cliente") : QStringLiteral("fornitore");
    // An account without an entry here gets an empty name cell; the row is printed nevertheless.
    const QString nome = nominativi.value(conto).first;

    Report::TableRowNode *row = table->AddRow(QStringLiteral("customerHeader"));
    const QString classi = QStringLiteral("description name");
    row->AddCell(soggetto, classi, 1)->SetAttrTestNode(QStringLiteral("SOGGETTO") + conto);
    row->AddCell(nome, classi, 4)->SetAttrTestNode(QStringLiteral("NOMINATIVO") + conto);
    row->AddCell(fiscali->first, classi, 2)->SetAttrTestNode(QStringLiteral("PARTITA IVA") + conto);
    row->AddCell(fiscali->second, classi, 8)->SetAttrTestNode(QStringLiteral("CODICE FISCALE") + conto);
}

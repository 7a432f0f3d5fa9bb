/*
 * Builds the parts that the VAT reports have in common, from the style sheet to the page header,
 * footer and amount cells. IniziaStampa opens a print: it empties the working rows, computes the
 * journal and, if that succeeds, lets StampaCornice apply the style and add header and footer to
 * the document. The options are read through a reference at the moment of printing, so an edit
 * made between two prints shows in the next one. Nodes created here with new are handed over to
 * the document or to the table row.
 */
#include "zelapp/reportivaitalia/reportivaitalia.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportstyle/cssdefaultstyles.h"
#include "system/cdate.h"
#include "system/cstringw.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"
#include "zelapp/reportivaitalia/reportivaitalia_stile.h"
#include "zelapp/reportlayout/reportpagina.h"
#include "zelapp/reportlayout/stilireport.h"

// These are C strings, so == between two of them compares addresses; wrap one in QLatin1String or
// QString to compare the text.
const char *const ReportIvaItalia::TIPOLOGIA_CLIENTE = "C";
const char *const ReportIvaItalia::TIPOLOGIA_FORNITORE = "F";
// This text is also the default of registroRichiesto and is written to XML with it, so
// compositions already stored keep the old wording if it changes.
const char *const ReportIvaItalia::REGISTRO_UNICO = "Registro IVA unico";
const char *const ReportIvaItalia::REGISTRO_VENDITE = "Vendite";
const char *const ReportIvaItalia::REGISTRO_ACQUISTI = "Acquisti";
const char *const ReportIvaItalia::REGISTRO_CORRISPETTIVI = "Corrispettivi";
const char *const ReportIvaItalia::REGISTRO_LIQUIDAZIONI = "Liquidazioni";
const char *const ReportIvaItalia::SPESOMETRO_CODICENAZIONE_ITALIA = "086";
const char *const ReportIvaItalia::SPESOMETRO_CODICENAZIONE_SANMARINO = "037";
const char *const ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_ESCLUSO = "ESCL";
// Same text as SPESOMETRO_MODALITAPAGAMENTO_ESCLUSO but a separate constant: changing one leaves
// the other as it is.
const char *const ReportIvaItalia::SPESOMETRO_ESCLUDI_CODICEIVA = "ESCL";
const char *const ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_FRAZIONATO = "FRAZ";
const char *const ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_CORRISPETTIVOPERIODICO = "PER";
const char *const ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_AUTOFATTURA = "AUT";
const char *const ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_REVERSECHARGE = "REV";
const char *const ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_RIEPILOGATIVO = "RIEP";
const char *const ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_A = "NOLEG-A";
const char *const ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_B = "NOLEG-B";
const char *const ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_C = "NOLEG-C";
const char *const ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_D = "NOLEG-D";
const char *const ReportIvaItalia::SPESOMETRO_MODALITAPAGAMENTO_NOLEGGIO_E = "NOLEG-E";

// The journal is built from the constructor's arguments and not from other members, so it does not
// depend on their order. The body must not read parametri, which may not be constructed yet.
ReportIvaItalia::ReportIvaItalia(ContBase *conta, const DatiContribuente &datiContribuente,
                                 ReportIvaItalia_Parametri &parametri)
    : conta(conta)
    , datiContribuente(datiContribuente)
    , elencoRegistrazioni(conta, datiContribuente)
    , parametri(parametri)
{
}

ReportIvaItalia::~ReportIvaItalia() = default;

void ReportIvaItalia::AggiornaDati()
{
}

void ReportIvaItalia::ApplicaStile(Report::CssStyleSheet &sheet, const MarginiStampa &margini)
{
    // The style object ends with this call; its effect is what it writes into sheet, margins
    // first.
    ReportIvaItalia_Stile stile;
    stile.ApplyMargins(sheet, margini);
    stile.ApplyStyle(sheet);
}

void ReportIvaItalia::StampaIntestazionePagina(Report::DocumentNode &document)
{
    // Local copies, because the conversion to a year works in place and the options must keep
    // their full dates.
    CStringW inizio = parametri.periodo.csPeriodo_DataInizio;
    CStringW fine = parametri.periodo.csPeriodo_DataFine;
    inizio.ConvSNumToIntDate(QStringLiteral("yyyy"));
    fine.ConvSNumToIntDate(QStringLiteral("yyyy"));
    QString anno = inizio.toString();
    // A period inside 2024 gives "pag. 2024 / "; one from 2023 to 2024 gives "pag. 2023-2024 / ".
    // With a longer period just the first and last year appear.
    if (inizio.toString() != fine.toString())
        anno += QLatin1Char('-') + fine.toString();

    // The page number is a field node placed after the text, since no page number is known while
    // the header is being built.
    auto *numerazione = new Report::ParagraphNode(QStringLiteral("pag. ") + anno + QStringLiteral(" / "));
    numerazione->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR));
    numerazione->SetAttrTestNode(QStringLiteral("page_header_numerazionepagine"));
    document.AddHeaderChild(numerazione);

    auto *contribuente = new Report::ParagraphNode(QString(), QStringLiteral("customerHeader"));
    // A line break follows each line, the last one included; with no lines the paragraph is still
    // added, without text.
    for (const QString &riga : datiContribuente.GetIntestazione()) {
        contribuente->AddText(riga);
        contribuente->AddLineBreak();
    }
    contribuente->SetAttrTestNode(QStringLiteral("page_header_daticontribuente"));
    document.AddHeaderChild(contribuente);
}

void ReportIvaItalia::StampaPiePagina(Report::DocumentNode &document)
{
    // Without the option the footer gets no node at all, not an empty paragraph.
    if (!parametri.visualizzaDataOra)
        return;
    // The values are those of the moment of printing and have nothing to do with the report's
    // period.
    CStringW data(CDate::DataOggi());
    data.ConvSNumToIntDate_YearThousand();
    CStringW ora(CTime::OraAdesso());
    ora.ConvSNumToIntTime(QString());
    document.AddFooterChild(
        new Report::ParagraphNode(QStringLiteral("Data: ") + data.toString() + QStringLiteral(" Ora: ") + ora.toString(),
                                  QLatin1String(StiliReport::CLASS_PFOOT_DATETIME)));
}

void ReportIvaItalia::StampaWatermark(Report::DocumentNode &)
{
}

bool ReportIvaItalia::Stampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet)
{
    // The call is virtual, so a report that overrides only the three-argument form prints its own
    // content from here too.
    return Stampa(document, sheet, QMarginsF(0, 0, 0, 0));
}

bool ReportIvaItalia::Stampa(Report::DocumentNode &, Report::CssStyleSheet &, const QMarginsF &)
{
    return false;
}

// The returned cell already belongs to the row: the caller may refine it but must not delete it.
Report::TableCellNode *ReportIvaItalia::StampaImporto(Report::TableRowNode &row, const CStringW &importo)
{
    auto *cell = new Report::TableCellNode(1);
    cell->AddClass(Report::CssDefaultStyles::CLASS_AMOUNT);
    // Only an empty text counts as an empty amount. A stored zero with text takes the other branch
    // and does not get the zero class.
    if (importo.toString().isEmpty()) {
        cell->SetText(parametri.TestoImportoVuoto());
        cell->AddClass(Report::CssDefaultStyles::CLASS_AMOUNT_ZERO);
    } else {
        // The copy is converted for display while importo keeps its stored form, from which the
        // sign is read below.
        CStringW testo = importo;
        testo.ConvSNumToIntImporto();
        cell->SetText(testo.toString());
        if (importo.ImportoGetSign() < 0)
            cell->AddClass(QLatin1String(StiliReport::CLASS_NEGATIVE));
    }
    row.AddChild(cell);
    return cell;
}

void ReportIvaItalia::StampaCornice(Report::DocumentNode &document, Report::CssStyleSheet &sheet,
                                    const QMarginsF &margini)
{
    // The three steps are virtual, so a report can replace its style, header or footer and keep
    // the rest of the frame.
    ApplicaStile(sheet, ReportPagina::MarginiAdattati(parametri.ccMargini, margini));
    StampaIntestazionePagina(document);
    StampaPiePagina(document);
}

bool ReportIvaItalia::IniziaStampa(Report::DocumentNode &document, Report::CssStyleSheet &sheet,
                                   const QMarginsF &margini)
{
    // Every print gathers its list again after the journal: the last
    // print's list, kept through the journal's rebuild, would only add to
    // its highest point.
    listaRighe.clear();
    // Stopping here leaves document and sheet as they were, although listaRighe has already been
    // emptied.
    if (!elencoRegistrazioni.Calcola())
        return false;
    StampaCornice(document, sheet, margini);
    return true;
}

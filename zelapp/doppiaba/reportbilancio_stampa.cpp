// ReportBilancio: writing the computed statement into a report document:
// the style sheet, page header and footer, cover page and one table per
// printed class. Nothing here changes the computed results.
#include "zelapp/doppiaba/reportbilancio.h"

#include "base/common/waittool.h"
#include "base/data/marginistampa.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/textnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"
#include "zelapp/reportlayout/reportpagina.h"
#include "zelapp/reportlayout/stilireport.h"
#include "zelapp/reportlayout/stylebuilder.h"
#include "zelapp/reportlayout/styletable.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"
#include "zelapp/rows/tipocontidoppia.h"

#include <QtGlobal>

namespace {

// Fields of the accounts rows the statement prints.
enum {
    // The numbers are field numbers of the account rows; the previous-year field is also read from
    // the total and result records. Debit and credit are read only to tell whether the account
    // moved. The currency balance is only tested for being filled, while the currency amount that
    // gets printed comes from the currency series.
    RBS_NCD_CONTO = 1011,
    RBS_NCD_DESCRIZIONE = 1012,
    RBS_NCD_DARE = 1026,
    RBS_NCD_AVERE = 1027,
    RBS_NCD_PRECEDENTE = 1037,
    RBS_NCD_DIVISA = 1050,
    RBS_NCD_SALDODIVISA = 1052
};

// Offset of the end balance in a series' block of columns.
const int kRbsIncrSaldo = 3;
// Offset of the movement of the period.
const int kRbsIncrMovimento = 4;
// Indices of the texts of ccTesti.
enum {
    // Text numbers in ccTesti start at 1 and follow the order in which
    // ReportBilancioOpzioni::InitValues fills them. The text for a zero amount stands in for each
    // empty amount printed by StampaImporto.
    RBS_TXT_UTILE = 9,
    RBS_TXT_PERDITA = 10,
    RBS_TXT_UTILEPERDITA = 11,
    RBS_TXT_IMPORTOZERO = 12
};

// Title and total texts per class 1 to 6.
const int kRbsTestoTitolo[7] = {0, 1, 3, 5, 7, 14, 16};
// Both arrays are indexed by class, with an unused entry 0, so that class 5 takes title 14 and
// total 15. A caller must keep the class between 1 and 6 before indexing.
const int kRbsTestoTotale[7] = {0, 2, 4, 6, 8, 15, 17};

// Reads one amount from a series' block of columns: with a first column of 1100, offset 3 gives
// field 1103. The guard matters because GetNcdPrimoCampo returns -1 when there is no series, and
// -1 + 3 would read the unrelated field 2.
QString rbsCampo(int primoCampo, int incr, const TipoRiga &riga)
{
    return primoCampo < 0 ? QString() : riga.CampoDatiGet(primoCampo + incr);
}

// Same lookup for the total and result records, whose field numbers are the column numbers of the
// rows, so one first column serves both overloads.
QString rbsCampo(int primoCampo, int incr, const ContCampo &record)
{
    return primoCampo < 0 ? QString() : record.CampoDatiGet(primoCampo + incr);
}

// Callers compare the result with zero and with the sign of another amount; it must be given the
// stored amount, not the text formatted for display.
int rbsSegno(const QString &importo)
{
    return CStringW(importo).ImportoGetSign();
}

} // namespace

// ---- Whole statement

bool ReportBilancio::Stampa(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet,
                            const QMarginsF &printerMargins)
{
    // The options keep their own margins: only the copy is adapted.
    const MarginiStampa margini = ReportPagina::MarginiAdattati(opzioni.ccMargini, printerMargins);
    // Style sheet and document are independent: either may be null, and the other is still
    // written.
    if (styleSheet)
        ApplicaStile(styleSheet, margini);
    // The cover page, when wanted, must be added before the class tables, because body nodes
    // appear in the order in which they are appended.
    if (doc) {
        StampaIntestazionePagina(doc);
        StampaPiePagina(doc);
        if (opzioni.conPaginaIniziale)
            StampaPaginaIniziale(doc);
        StampaClassi(doc);
    }
    // Must stay after StampaClassi, when the tables have taken their amounts. It also runs when
    // both the document and the style sheet are null.
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(documento);
    return true;
}

// For output without printer margins: zero margins go through the same adaptation as real ones.
bool ReportBilancio::Stampa(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet)
{
    return Stampa(doc, styleSheet, QMarginsF(0, 0, 0, 0));
}

// Turns the options into rules of the style sheet. Columns the user does not want are hidden here
// rather than left out of the tables, so the table code can write the same five columns whatever
// the options say.
void ReportBilancio::ApplicaStile(Report::CssStyleSheet *styleSheet, const MarginiStampa &margini)
{
    if (!styleSheet)
        return;
    const DatiStileReport &stile = opzioni.parametriStile;
    // A selected style without a builder gives no base style, margins or hidden columns; the row
    // styles of the accounts table further down are still applied.
    if (StyleBuilder *builder = stile.buildersList.value(stile.stileSelezionato, nullptr)) {
        builder->ApplyMargins(*styleSheet, margini);
        builder->ApplyStyle(*styleSheet);
        // Runs after ApplyStyle so that the chosen orientation has the last word. Any value other
        // than these two leaves the orientation as the style set it.
        if (stile.csOrientamento == QLatin1String("landscape"))
            builder->SetPageLandscape(*styleSheet);
        else if (stile.csOrientamento == QLatin1String("portrait"))
            builder->SetPagePortrait(*styleSheet);
        builder->SetZoom(*styleSheet, stile.nZoom);
        if (opzioni.csIntestazione1.isEmpty() && opzioni.csIntestazione2.isEmpty()
            && opzioni.csIntestazione3.isEmpty() && opzioni.csIntestazione4.isEmpty())
            builder->HideHeader(*styleSheet);
        if (!opzioni.conData && !opzioni.conNumeriPagina)
            builder->HideFooter(*styleSheet);
        // Hiding goes by the class name, so the name given here must be the one
        // StampaClasse_IntestazColonne gives to the column.
        if (!opzioni.conNumeriConto)
            builder->HideColumn(*styleSheet, QLatin1String(StiliReport::CLASS_ACCOUNTNR));
        if (!opzioni.conPercentuali)
            builder->HideColumn(*styleSheet, QStringLiteral("percentage"));
        if (!opzioni.StampaColonnaPrecedente())
            builder->HideColumn(*styleSheet, QLatin1String(StiliReport::CLASS_PREVIOUS));
    }
    // Applies the row styles of the accounts table on top of the chosen style, unless the options
    // ask to drop the basic formatting. Without a document or accounts table there is nothing to
    // take them from.
    ZDTabDati *conti = documento ? documento->GetTabConti() : nullptr;
    if (!stile.rimuoviFormattazioneBase && conti) {
        StyleTable righeStile(conti);
        righeStile.ApplyStyle(*styleSheet);
    }
}

// ---- Page header, footer and cover page

namespace {

// The fourth header line: its period variant when a period is chosen.
QString rbsIntestazione4(const ReportBilancioOpzioni &opzioni)
{
    return opzioni.StampaDatiPeriodo() ? opzioni.csIntestazione4Periodo : opzioni.csIntestazione4;
}

} // namespace

void ReportBilancio::StampaIntestazionePagina(Report::DocumentNode *doc)
{
    const QString righe[4] = {opzioni.csIntestazione1, opzioni.csIntestazione2, opzioni.csIntestazione3,
                              rbsIntestazione4(opzioni)};
    // The class number follows the position of the line and not the count of printed lines: if
    // only the third line is filled, it still gets header3 and keeps its own style.
    for (int i = 0; i < 4; ++i) {
        if (!righe[i].isEmpty())
            doc->AddHeaderChild(new Report::ParagraphNode(righe[i], QStringLiteral("header%1").arg(i + 1)));
    }
}

void ReportBilancio::StampaPiePagina(Report::DocumentNode *doc)
{
    ReportPagina::PiePagina(*doc, opzioni.conData, opzioni.conNumeriPagina);
}

void ReportBilancio::StampaPaginaIniziale(Report::DocumentNode *doc)
{
    // Unlike the page header, the cover receives the four lines with the empty ones included, each
    // at its fixed position.
    const QString righe[4] = {opzioni.csIntestazione1, opzioni.csIntestazione2, opzioni.csIntestazione3,
                              rbsIntestazione4(opzioni)};
    ReportPagina::Copertina(*doc, righe, true);
}

// ---- Class tables

void ReportBilancio::StampaClassi(Report::DocumentNode *doc)
{
    // Indexed by class, hence the unused entry 0. The order must match the class numbers used in
    // the switch below.
    const bool scelte[7] = {false,
                            opzioni.stampaAttivi,
                            opzioni.stampaPassivi,
                            opzioni.stampaCosti,
                            opzioni.stampaRicavi,
                            opzioni.stampaFuoriBilancioAttivi,
                            opzioni.stampaFuoriBilancioPassivi};
    // Last class printed, 0 while there is none. It keeps a page break from coming before the
    // first table, whichever class that is.
    int ultima = 0;
    for (int classe = 1; classe <= 6; ++classe) {
        if (!scelte[classe])
            continue;
        // With two classes a page and classes 1 to 4 chosen, the only break falls before 3. With 1
        // and 4 chosen, 4 is even but the last class is 1 and not 3, so it starts a new page.
        if (ultima != 0) {
            // With two classes a page, the second of a pair follows its first
            // on the same page.
            const bool coppia = opzioni.dueClassiPerPagina && classe % 2 == 0 && ultima == classe - 1;
            if (!coppia)
                doc->AddPageBreak();
        }
        switch (classe) {
        case 1: StampaClasse_Attivi(doc); break;
        case 2: StampaClasse_Passivi(doc); break;
        case 3: StampaClasse_Costi(doc); break;
        case 4: StampaClasse_Ricavi(doc); break;
        case 5: StampaClasse_FuoriBilancioAttivi(doc); break;
        default: StampaClasse_FuoriBilancioPassivi(doc); break;
        }
        // Set only for classes really printed; skipped ones must not count, or a class could be
        // taken for the second of a pair whose first is absent.
        ultima = classe;
    }
}

// The tables differ only in their class, their table class and which
// result row they carry: the balance-sheet result before the assets and
// liabilities totals, the profit-and-loss result after the revenue total.
void ReportBilancio::stampaTabellaClasse(Report::DocumentNode *doc, int classe)
{
    // Off-balance classes 5 and 6 share the table class of assets and liabilities; only expenses
    // and revenue get the profit-and-loss one.
    const bool bilancio = classe != 3 && classe != 4;
    auto *table = new Report::TableNode(
        QLatin1String(bilancio ? StiliReport::CLASS_SECTION_BALANCE : StiliReport::CLASS_SECTION_PROFITLOSS));
    // The pieces append their rows to the table as they are called, so the order of these calls is
    // the order of the rows on paper.
    StampaClasse_IntestazColonne(classe, table);
    StampaClasse_SingoliConti(classe, table);
    if (classe == 1 || classe == 2)
        StampaClasse_UtileBilancio(classe, table);
    StampaClasse_Totali(classe, table);
    if (classe == 4)
        StampaClasse_UtileEconomico(table);
    doc->AddChild(table);
}

void ReportBilancio::StampaClasse_Attivi(Report::DocumentNode *doc) { stampaTabellaClasse(doc, 1); }
void ReportBilancio::StampaClasse_Passivi(Report::DocumentNode *doc) { stampaTabellaClasse(doc, 2); }
void ReportBilancio::StampaClasse_Costi(Report::DocumentNode *doc) { stampaTabellaClasse(doc, 3); }
void ReportBilancio::StampaClasse_Ricavi(Report::DocumentNode *doc) { stampaTabellaClasse(doc, 4); }
void ReportBilancio::StampaClasse_FuoriBilancioAttivi(Report::DocumentNode *doc) { stampaTabellaClasse(doc, 5); }
void ReportBilancio::StampaClasse_FuoriBilancioPassivi(Report::DocumentNode *doc) { stampaTabellaClasse(doc, 6); }

// ---- Pieces of a class table

void ReportBilancio::StampaClasse_IntestazColonne(int classe, Report::TableNode *table)
{
    const QString amount = QStringLiteral("amount ");
    // Declares the five columns in the order in which each row must add its cells. Balance and
    // previous year also carry the amount class, which gives both the look of amounts.
    table->AddColumn(QLatin1String(StiliReport::CLASS_ACCOUNTNR));
    table->AddColumn(QLatin1String(StiliReport::CLASS_DESCRIPTION));
    table->AddColumn(amount + QLatin1String(StiliReport::CLASS_BALANCE));
    table->AddColumn(QStringLiteral("percentage"));
    table->AddColumn(amount + QLatin1String(StiliReport::CLASS_PREVIOUS));

    // A chosen period changes the caption of the current column only; the previous-year caption
    // has no period variant.
    const bool periodo = opzioni.StampaDatiPeriodo();
    QString corrente;
    QString precedente;
    if (classe == 3 || classe == 4) {
        corrente = periodo ? opzioni.csInt_CurrentCEPeriodo.toString() : opzioni.csInt_CurrentCE.toString();
        precedente = opzioni.csInt_PrecCE.toString();
    } else {
        corrente = periodo ? opzioni.csInt_CurrentBilPeriodo.toString() : opzioni.csInt_CurrentBil.toString();
        precedente = opzioni.csInt_PrecBil.toString();
    }
    // The range check protects the seven-entry array; a class outside 1 to 6 gets an empty title.
    const QString titolo =
        classe >= 1 && classe <= 6 ? opzioni.ccTesti.CampoDatiGet(kRbsTestoTitolo[classe]) : QString();

    Report::TableRowNode *row = table->AddHeaderRow(QString());
    // The title spans the account number and description columns, so 2 + 1 + 1 + 1 cells cover the
    // five columns declared above.
    row->AddCell(titolo, QLatin1String(StiliReport::CLASS_DESCRIPTION), 2);
    row->AddCell(corrente, QLatin1String(StiliReport::CLASS_BALANCE), 1);
    row->AddCell(QStringLiteral("%"), QStringLiteral("percentage"), 1);
    row->AddCell(precedente, QLatin1String(StiliReport::CLASS_PREVIOUS), 1);
}

// Goes through the rows of all classes and writes those of the requested one, in the order of
// righe. It is called once per table, so each printed class means one full pass over the rows.
void ReportBilancio::StampaClasse_SingoliConti(int classe, Report::TableNode *table)
{
    // Fixed for the whole pass, so they are looked up once. If a series does not exist its first
    // column is -1 and rbsCampo yields empty amounts.
    const int primo = GetNcdPrimoCampo(idSerieCorrente);
    const int primoDivisa = GetNcdPrimoCampo(idSerieDivisa);
    const int incr = GetNcdIncr(classe);
    const bool conPrecedente = opzioni.StampaColonnaPrecedente();
    const QString divisaBase = documento ? documento->GetDatiBaseConta().DivisaBase : QString();

    // Progress only: the statement is short and is not cut off half way.
    WaitToolStep progress(QString(), righe.size());
    for (qint64 i = 0; i < righe.size(); ++i) {
        // Counts each row, including those of other classes, because the step total was set to the
        // size of righe; it must therefore come before any continue.
        progress.Step();
        const TipoRiga &riga = righe.at(i);
        TipoContiDoppia record;
        if (documento)
            decodificaRiga(i, record);
        if (record.NrClasse != classe)
            continue;

        const QString importo = rbsCampo(primo, incr, riga);
        const QString importoDivisa = rbsCampo(primoDivisa, incr, riga);
        const QString precedente = riga.CampoDatiGet(RBS_NCD_PRECEDENTE);
        // A row without an amount is kept for any one of three reasons: zero balances are wanted,
        // the previous-year column is shown and filled, or accounts with movements are wanted and
        // this one has some. An account with 100 in debit and 100 in credit but an empty amount
        // stays only thanks to the last reason, if it has no previous balance and zero balances
        // are off.
        if (importo.isEmpty()) {
            const bool conMovimento =
                !riga.CampoDatiGet(RBS_NCD_DARE).isEmpty() || !riga.CampoDatiGet(RBS_NCD_AVERE).isEmpty();
            if (!opzioni.conSaldiAZero && !(conPrecedente && !precedente.isEmpty())
                && !(opzioni.conMovimentoConto && conMovimento))
                continue;
        }

        // Created only after the last continue, so a skipped account leaves no row node behind
        // without a table.
        auto *row = new Report::TableRowNode(QLatin1String(StiliReport::CLASS_ACCOUNT));
        // Style 0 means that the row has no style of its own; style 12 would add the class rs12.
        if (riga.stile != 0)
            row->AddClass(QStringLiteral("rs") + QString::number(riga.stile));
        row->AddCell(riga.CampoDatiGet(RBS_NCD_CONTO), QLatin1String(StiliReport::CLASS_ACCOUNTNR), 1);
        Report::TableCellNode *descrizione =
            row->AddCell(riga.CampoDatiGet(RBS_NCD_DESCRIZIONE), QLatin1String(StiliReport::CLASS_DESCRIPTION), 1);
        const QString divisa = riga.CampoDatiGet(RBS_NCD_DIVISA);
        // The foreign amount is shown only for an account whose currency differs from the base
        // currency and whose currency balance is filled. It goes inside the description cell as a
        // section of its own, so it needs no extra column.
        if (opzioni.conImportiInDivisa && divisa != divisaBase && !riga.CampoDatiGet(RBS_NCD_SALDODIVISA).isEmpty()) {
            // Converted on a copy, since the stored number format differs from the one shown to
            // the reader.
            CStringW mostra(importoDivisa);
            mostra.ConvSNumToIntImporto();
            auto *estero = new Report::SectionNode(QLatin1String(StiliReport::CLASS_FOREIGN));
            estero->AddChild(new Report::TextNode(divisa + QLatin1Char(' ') + mostra.toString()));
            descrizione->AddChild(estero);
        }
        StampaImporto(row, importo)->AddClass(QLatin1String(StiliReport::CLASS_BALANCE));
        StampaImportoPercentuale(row, riga.CampoDatiGet(NCD_PERCENTUALE));
        // Written even when the previous-year column is off, to keep five cells in each row;
        // ApplicaStile hides the column.
        StampaImporto(row, precedente)->AddClass(QLatin1String(StiliReport::CLASS_PREVIOUS));
        table->AddChild(row);
    }
    progress.Riuscito();
}

// Writes the total row of a class. StampaClasse_UtileEconomico also calls it with class 3 on the
// revenue table, so the table passed in need not be the one of the class.
void ReportBilancio::StampaClasse_Totali(int classe, Report::TableNode *table)
{
    // Keeps the text array and the class totals within range; any other class adds no row.
    if (classe < 1 || classe > 6)
        return;
    // Assets and liabilities both print the balance sheet total, so the two tables close on the
    // same figure. The other classes print their own class total.
    const ContCampo &record = classe == 1 || classe == 2 ? totaleBilancio : totaliClassi[classe];
    const int primo = GetNcdPrimoCampo(idSerieCorrente);
    auto *row = new Report::TableRowNode(QLatin1String(StiliReport::CLASS_GROUP) + QLatin1Char(' ')
                                 + QLatin1String(StiliReport::CLASS_TOTAL_LEVEL));
    row->AddCell(opzioni.ccTesti.CampoDatiGet(kRbsTestoTotale[classe]), QLatin1String(StiliReport::CLASS_DESCRIPTION),
                 2);
    StampaImporto(row, rbsCampo(primo, GetNcdIncr(classe), record))
        ->AddClass(QLatin1String(StiliReport::CLASS_BALANCE));
    // The total has no percentage, but the empty cell is needed to keep the previous-year amount
    // in the fifth column.
    row->AddCell(QString(), QStringLiteral("percentage"), 1);
    const QString precedente = opzioni.StampaColonnaPrecedente() ? record.CampoDatiGet(RBS_NCD_PRECEDENTE) : QString();
    StampaImporto(row, precedente)->AddClass(QLatin1String(StiliReport::CLASS_PREVIOUS));
    table->AddChild(row);
}

namespace {

// " [<period>]" after a result title when a period is chosen: the period's
// own name (a month, a quarter...) or else its dates.
QString rbsPeriodoTitolo(const ReportBilancioOpzioni &opzioni, const ContDoppia *documento)
{
    if (!opzioni.StampaDatiPeriodo())
        return QString();
    // The language belongs to the document's file; without a document or file the null pointer is
    // passed on to the period.
    const LangModule *lang =
        documento && documento->GetZelCartella() ? documento->GetZelCartella()->LangCurrent() : nullptr;
    // The exact name comes back empty when the dates do not match a named period, and only then
    // are the dates written out.
    QString nome = opzioni.periodo.CreaString_PeriodoEsatto(false, lang);
    if (nome.isEmpty())
        nome = opzioni.periodo.CreaString_Periodo();
    return QStringLiteral(" [") + nome + QLatin1Char(']');
}

} // namespace

// Adds the result row of the balance sheet: the loss record in the assets table, the profit record
// in the liabilities table. Normally one of them has nothing to show, and the check for empty
// amounts then leaves out its row.
void ReportBilancio::StampaClasse_UtileBilancio(int classe, Report::TableNode *table)
{
    const ContCampo &record = classe == 1 ? perditaBilancio : utileBilancio;
    const QString importo = rbsCampo(GetNcdPrimoCampo(idSerieCorrente), kRbsIncrSaldo, record);
    const QString precedente = record.CampoDatiGet(RBS_NCD_PRECEDENTE);
    const bool conPrecedente = opzioni.StampaColonnaPrecedente();
    if (importo.isEmpty() && !(conPrecedente && !precedente.isEmpty()))
        return;

    // In the assets the text is always the loss. In the liabilities it follows the sign, except
    // that the combined text is used when losses may stand there, the previous year is shown and
    // the two signs differ: 500 now and -200 before gives text 11.
    int testo = RBS_TXT_PERDITA;
    if (classe != 1) {
        if (opzioni.perditaNeiPassivi && conPrecedente && rbsSegno(importo) != rbsSegno(precedente))
            testo = RBS_TXT_UTILEPERDITA;
        else
            testo = rbsSegno(importo) < 0 ? RBS_TXT_PERDITA : RBS_TXT_UTILE;
    }
    const QString titolo = opzioni.ccTesti.CampoDatiGet(testo) + rbsPeriodoTitolo(opzioni, documento);

    auto *row = new Report::TableRowNode(QLatin1String(StiliReport::CLASS_GROUP) + QLatin1Char(' ')
                                 + QLatin1String(StiliReport::CLASS_GROUP_PROFITLOSS));
    row->AddCell(titolo, QLatin1String(StiliReport::CLASS_DESCRIPTION), 2);
    StampaImporto(row, importo)->AddClass(QLatin1String(StiliReport::CLASS_BALANCE));
    StampaImportoPercentuale(row, record.CampoDatiGet(NCD_PERCENTUALE));
    StampaImporto(row, precedente)->AddClass(QLatin1String(StiliReport::CLASS_PREVIOUS));
    table->AddChild(row);
}

// Adds the profit-and-loss result below the revenue total. It reads the movement of the period,
// the same offset the expenses and revenue rows use, where the balance sheet result reads the end
// balance.
void ReportBilancio::StampaClasse_UtileEconomico(Report::TableNode *table)
{
    const ContCampo &record = risultatoCE;
    const QString importo = rbsCampo(GetNcdPrimoCampo(idSerieCorrente), kRbsIncrMovimento, record);
    const QString precedente = record.CampoDatiGet(RBS_NCD_PRECEDENTE);
    const bool conPrecedente = opzioni.StampaColonnaPrecedente();
    if (importo.isEmpty() && !(conPrecedente && !precedente.isEmpty()))
        return;

    const int segno = rbsSegno(importo);
    // A previous year that is not shown counts as 0, so a hidden amount cannot influence the
    // title.
    const int segnoPrecedente = conPrecedente ? rbsSegno(precedente) : 0;
    const bool negativo = segno < 0 || segnoPrecedente < 0;
    const bool positivo = segno > 0 || segnoPrecedente > 0;

    // Repeats the expenses total under the revenue total, so that both figures behind the result
    // stand together when expenses are on another page. It comes after the early return: without a
    // result row the repeated total is not written either.
    if (!opzioni.dueClassiPerPagina)
        StampaClasse_Totali(3, table);

    // Both amounts decide the title: 300 now and -100 before gives the combined text 11, -300 and
    // -100 gives the loss, and no negative amount at all gives the profit.
    int testo = RBS_TXT_UTILE;
    if (negativo && positivo)
        testo = RBS_TXT_UTILEPERDITA;
    else if (negativo)
        testo = RBS_TXT_PERDITA;
    const QString titolo = opzioni.ccTesti.CampoDatiGet(testo) + rbsPeriodoTitolo(opzioni, documento);

    auto *row = new Report::TableRowNode(QLatin1String(StiliReport::CLASS_GROUP) + QLatin1Char(' ')
                                 + QLatin1String(StiliReport::CLASS_GROUP_PROFITLOSS));
    row->AddCell(titolo, QLatin1String(StiliReport::CLASS_DESCRIPTION), 2);
    StampaImporto(row, importo)->AddClass(QLatin1String(StiliReport::CLASS_BALANCE));
    StampaImportoPercentuale(row, record.CampoDatiGet(NCD_PERCENTUALE));
    StampaImporto(row, precedente)->AddClass(QLatin1String(StiliReport::CLASS_PREVIOUS));
    table->AddChild(row);
}

// ---- Cells

Report::TableCellNode *ReportBilancio::StampaImporto(Report::TableRowNode *row, const QString &importo)
{
    QString classi = QStringLiteral("amount");
    QString testo;
    if (importo.isEmpty()) {
        testo = opzioni.ccTesti.CampoDatiGet(RBS_TXT_IMPORTOZERO);
        classi += QStringLiteral(" zero");
    } else {
        CStringW mostra(importo);
        mostra.ConvSNumToIntImporto();
        testo = mostra.toString();
        // The sign is read from the stored amount, because the conversion for display has already
        // changed the copy.
        if (CStringW(importo).ImportoGetSign() < 0)
            classi += QLatin1Char(' ') + QLatin1String(StiliReport::CLASS_NEGATIVE);
    }
    return row->AddCell(testo, classi, 1);
}

// Works like StampaImporto with two differences: the percentage class is already set here, and an
// empty value leaves the cell blank, without a percent sign or zero text.
Report::TableCellNode *ReportBilancio::StampaImportoPercentuale(Report::TableRowNode *row, const QString &percentuale)
{
    QString classi = QStringLiteral("percentage");
    QString testo;
    if (percentuale.isEmpty()) {
        classi += QStringLiteral(" zero");
    } else {
        CStringW mostra(percentuale);
        mostra.ConvSNumToIntNum();
        testo = mostra.toString() + QLatin1Char('%');
        if (CStringW(percentuale).ImportoGetSign() < 0)
            classi += QLatin1Char(' ') + QLatin1String(StiliReport::CLASS_NEGATIVE);
    }
    return row->AddCell(testo, classi, 1);
}

// ReportSemplice: writing the computed statement into a report document:
// the style sheet, page header and footer, cover page and the two tables
// (accounts, categories). Nothing here changes the computed results.
#include "zelapp/zelcassa/reportsemplice.h"

#include "base/common/waittool.h"
#include "base/data/marginistampa.h"
#include "base/document/zelcartella.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportstyle/csspagesize.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/reportlayout/reportpagina.h"
#include "zelapp/reportlayout/stilireport.h"
#include "zelapp/reportlayout/stylebuilder.h"
#include "zelapp/reportlayout/styletable.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"
#include "zelapp/zelcassa/reportsemplicetext.h"

#include <QtGlobal>

namespace {

// The kinds of table row whose cells stampaCelle writes.
enum { RSS_INTESTAZIONE = 0, RSS_CONTO = 1, RSS_TOTALE = 2 };

// The fourth heading row has two variants, and the period one replaces the ordinary one whenever
// period data are printed. Page header and cover page both take the text from here, so they cannot
// show different variants.
QString rssIntestazione4(const ReportSempliceOpzioni &opzioni)
{
    return opzioni.StampaDatiPeriodo() ? opzioni.csIntestazione4Periodo : opzioni.csIntestazione4;
}

} // namespace

// ---- Whole statement

bool ReportSemplice::Stampa(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet,
                            const QMarginsF &printerMargins)
{
    // Everything below reads the rows and totals that Calcola leaves behind, so it must run first.
    // A declined computation returns before the style sheet or the document is touched.
    if (!Calcola())
        return false;
    // Only the copy of the options' margins is adapted to the printer.
    const MarginiStampa margini = ReportPagina::MarginiAdattati(opzioni.ccMargini, printerMargins);
    // Style sheet and document are each optional: without a document the call still computes and
    // styles, and true then means only that the computation was accepted.
    if (styleSheet)
        ApplicaStile(styleSheet, margini);
    if (!doc)
        return true;
    Stampa_IntestazionePagina(doc);
    Stampa_PiePagina(doc);
    if (opzioni.conPaginaIniziale)
        Stampa_PaginaIniziale(doc);
    Stampa_Tabelle(doc);
    return true;
}

// Zero printer margins stand for a caller that has no printer limits to pass on.
bool ReportSemplice::Stampa(Report::DocumentNode *doc, Report::CssStyleSheet *styleSheet)
{
    return Stampa(doc, styleSheet, QMarginsF(0, 0, 0, 0));
}

// Turns the options into style rules. The table writers add the cells of optional columns whatever
// the options say, so account numbers, percentages, budget and previous year disappear only
// through the hiding done here. A new optional column needs both its class on the cells and a
// matching rule in this method.
void ReportSemplice::ApplicaStile(Report::CssStyleSheet *styleSheet, const MarginiStampa &margini)
{
    if (!styleSheet)
        return;
    const DatiStileReport &stile = opzioni.parametriStile;
    // Without a builder for the selected style this whole block is skipped, hiding of columns
    // included; the row styles further down are still applied.
    if (StyleBuilder *builder = stile.GetStile(stile.stileSelezionato)) {
        builder->ApplyMargins(*styleSheet, margini);
        builder->ApplyStyle(*styleSheet);
        if (stile.csOrientamento == Report::CssPageSize::STR_LANSCAPE)
            builder->SetPageLandscape(*styleSheet);
        else
            builder->SetPagePortrait(*styleSheet);
        builder->SetZoom(*styleSheet, stile.nZoom);
        // One filled heading row is enough to keep the header; it is hidden when all the rows
        // tested are empty.
        if (opzioni.csIntestazione1.isEmpty() && opzioni.csIntestazione2.isEmpty()
            && opzioni.csIntestazione3.isEmpty() && opzioni.csIntestazione4.isEmpty())
            builder->HideHeader(*styleSheet);
        // The footer stays as long as either the date or the page numbers are wanted.
        if (!opzioni.conData && !opzioni.conNumeriPagina)
            builder->HideFooter(*styleSheet);
        if (!opzioni.conNumeriConto)
            builder->HideColumn(*styleSheet, QLatin1String(StiliReport::CLASS_ACCOUNTNR));
        if (!opzioni.conPercentuali)
            builder->HideColumn(*styleSheet, QStringLiteral("percentage"));
        // Budget and previous year refer to the whole statement, so printing period data hides
        // both columns even when their own options are on.
        if (!opzioni.conBudget || opzioni.StampaDatiPeriodo())
            builder->HideColumn(*styleSheet, QLatin1String(StiliReport::CLASS_BUDGET));
        if (!opzioni.conSaldoPrecedente || opzioni.StampaDatiPeriodo())
            builder->HideColumn(*styleSheet, QLatin1String(StiliReport::CLASS_PREVIOUS));
    }
    // The row styles come from the document's accounts and categories tables. With no accounting
    // object there is no document, and this step is left out, as it is when the options ask to
    // drop the base formatting.
    const ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    if (!stile.rimuoviFormattazioneBase && doc) {
        for (quint32 numero : {quint32(ContBase::TAB_CONTI), quint32(ContBase::TAB_CATEGORIE)}) {
            if (ZDTabDati *tabella = doc->GetTabDati(numero)) {
                StyleTable righeStile(tabella);
                righeStile.ApplyStyle(*styleSheet);
            }
        }
    }
}

// ---- Page header, footer and cover page

void ReportSemplice::Stampa_IntestazionePagina(Report::DocumentNode *doc)
{
    const QString testi[4] = {opzioni.csIntestazione1, opzioni.csIntestazione2, opzioni.csIntestazione3,
                              rssIntestazione4(opzioni)};
    // An empty text is skipped but keeps its number: with only rows 1 and 3 filled, the paragraphs
    // get the classes header1 and header3, so each text keeps the style of its own row.
    for (int i = 0; i < 4; ++i) {
        if (testi[i].isEmpty())
            continue;
        auto *p = new Report::ParagraphNode(testi[i], QStringLiteral("header%1").arg(i + 1));
        p->SetAttrTestNode(QStringLiteral("page_header%1").arg(i + 1));
        doc->AddHeaderChild(p);
    }
}

void ReportSemplice::Stampa_PiePagina(Report::DocumentNode *doc)
{
    ReportPagina::PiePagina(*doc, opzioni.conData, opzioni.conNumeriPagina);
}

void ReportSemplice::Stampa_PaginaIniziale(Report::DocumentNode *doc)
{
    // This local array hides the member of the same name: here righe holds the four heading texts,
    // not the statement rows. Empty texts are passed on too, each in its own position.
    const QString righe[4] = {opzioni.csIntestazione1, opzioni.csIntestazione2, opzioni.csIntestazione3,
                              rssIntestazione4(opzioni)};
    ReportPagina::Copertina(*doc, righe, true);
}

// ---- Tables

void ReportSemplice::Stampa_Tabelle(Report::DocumentNode *doc)
{
    if (opzioni.stampaConti)
        Stampa_Tabella_Conti(doc);
    if (opzioni.stampaCategorie) {
        // The break is only a separator between the two tables, so it needs both of them; with
        // categories alone it would put a break before the first table.
        if (opzioni.stampaConti && opzioni.finePaginaDopoConti)
            doc->AddPageBreak(QString());
        Stampa_Tabella_Categorie(doc);
    }
}

void ReportSemplice::Stampa_Tabella_Conti(Report::DocumentNode *doc)
{
    // Column headings, account rows and totals are appended in this order, which is the order on
    // paper. The table joins the document even when no row matched.
    auto *table = new Report::TableNode(QString());
    table->SetAttrTestSection(QStringLiteral("accounts"));
    Stampa_Righe_IntestazColonne(1, table);
    Stampa_Righe(1, table);
    Stampa_Righe_Totali(1, table);
    doc->AddChild(table);
}

void ReportSemplice::Stampa_Tabella_Categorie(Report::DocumentNode *doc)
{
    auto *table = new Report::TableNode(QString());
    table->SetAttrTestSection(QStringLiteral("categories"));
    Stampa_Righe_IntestazColonne(2, table);
    Stampa_Righe(2, table);
    Stampa_Righe_Totali(2, table);
    doc->AddChild(table);
}

// Writes one row's cells for all three kinds of row. The spans must add up to the columns declared
// in Stampa_Righe_IntestazColonne: an account fills 1 + 1 + 4 = 6, a heading or total 2 + 4 = 6,
// and part 2 adds two more, making 8.
void ReportSemplice::stampaCelle(Report::TableRowNode *row, const TipoRiga &riga, int parte, int genere)
{
    const QString zero = opzioni.ccTesti.CampoDatiGet(ReportSempliceOpzioni::TESTO_IMPORTOZERO);
    auto cella = [row](const QString &testo, const QString &classi, int span, const char *nome) {
        Report::TableCellNode *c = row->AddCell(testo, classi, quint16(span));
        c->SetAttrTestNode(QLatin1String(nome));
    };
    // Header texts go in as they are; amounts in display form, or the zero
    // text when empty.
    auto importo = [&](int ncd) {
        const QString testo = riga.CampoDatiGet(ncd);
        if (genere == RSS_INTESTAZIONE)
            return testo;
        // Only an empty field becomes the zero text; any stored value goes through the conversion.
        // Percentages bypass this function, so an empty percentage stays blank.
        if (testo.isEmpty())
            return zero;
        CStringW mostra(testo);
        mostra.ConvSNumToIntImporto();
        return mostra.toString();
    };
    // Every variant contains the class "percentage", the one ApplicaStile hides. Headings and
    // totals also say which amount the percentage belongs to, so they can be styled apart from
    // account rows.
    const QString percOpening = genere == RSS_CONTO ? QStringLiteral("percentage") : QStringLiteral("percentage opening");
    const QString percBalance = genere == RSS_CONTO ? QStringLiteral("percentage") : QStringLiteral("percentage balance");

    if (genere == RSS_CONTO) {
        cella(riga.CampoDatiGet(NCD_ID), QLatin1String(StiliReport::CLASS_ACCOUNTNR), 1, "nr");
        cella(riga.CampoDatiGet(NCD_DESCRIZIONE), QLatin1String(StiliReport::CLASS_DESCRIPTION), 1, "descr");
    } else {
        // Headings and totals have no account number, so their text spans the number and
        // description columns.
        cella(riga.CampoDatiGet(NCD_DESCRIZIONE), QLatin1String(StiliReport::CLASS_DESCRIPTION), 2,
              genere == RSS_INTESTAZIONE ? "title" : "descr");
    }
    cella(importo(NCD_IMPORTO1), QStringLiteral("amount opening"), 1, "amount1");
    cella(riga.CampoDatiGet(NCD_PERC1), percOpening, 1, "perc1");
    cella(importo(NCD_IMPORTO2), QStringLiteral("amount balance"), 1, "amount2");
    cella(riga.CampoDatiGet(NCD_PERC2), percBalance, 1, "perc2");
    if (parte == 2) {
        cella(importo(NCD_BUDGET), QStringLiteral("amount budget"), 1, "budget");
        cella(importo(NCD_PRECEDENTE), QStringLiteral("amount previous"), 1, "previous");
    }
}

void ReportSemplice::Stampa_Righe_IntestazColonne(int parte, Report::TableNode *table)
{
    if (!table || righe.count() == 0)
        return;
    // Stays -1 until a title row of the wanted part turns up; the loop stops at the first one.
    // Without a title the table gets neither columns nor heading.
    qint64 titolo = -1;
    {
        WaitToolStep progress(QString(), righe.count());
        for (qint64 i = 0; i < righe.count() && titolo < 0; ++i) {
            progress.Step();
            const TipoRiga &riga = righe.at(i);
            if (riga.CampoDatiGet(NCD_PARTE).toInt() == parte && riga.CampoDatiGet(NCD_TIPO).toInt() == TIPO_TITOLO)
                titolo = i;
        }
        progress.Riuscito();
    }
    if (titolo < 0)
        return;
    // Declared in the order in which stampaCelle writes the cells; change both together.
    table->AddColumn(QLatin1String(StiliReport::CLASS_ACCOUNTNR));
    table->AddColumn(QLatin1String(StiliReport::CLASS_DESCRIPTION));
    table->AddColumn(QStringLiteral("amount opening"));
    table->AddColumn(QStringLiteral("percentage opening"));
    table->AddColumn(QStringLiteral("amount balance"));
    table->AddColumn(QStringLiteral("percentage balance"));
    if (parte == 2) {
        table->AddColumn(QStringLiteral("amount budget"));
        table->AddColumn(QStringLiteral("amount previous"));
    }
    auto *row = new Report::TableRowNode(QString());
    row->SetAttrTestNode(QStringLiteral("header"));
    stampaCelle(row, righe.at(titolo), parte, RSS_INTESTAZIONE);
    table->AddHeaderRow(row);
}

void ReportSemplice::Stampa_Righe(int parte, Report::TableNode *table)
{
    if (!table)
        return;
    // The progress counts all rows of both parts, so Step comes before the filter; otherwise
    // skipped rows would leave the count short.
    WaitToolStep progress(QString(), righe.count());
    for (qint64 i = 0; i < righe.count(); ++i) {
        progress.Step();
        const TipoRiga &riga = righe.at(i);
        if (riga.CampoDatiGet(NCD_PARTE).toInt() != parte || riga.CampoDatiGet(NCD_TIPO).toInt() != TIPO_CONTO)
            continue;
        auto *row = new Report::TableRowNode(QLatin1String(StiliReport::CLASS_ACCOUNT));
        // Style number 0 means no style of its own; number 3, for instance, adds the class rs3
        // next to the account class.
        if (riga.stile != 0)
            row->AddClass(QStringLiteral("rs") + QString::number(riga.stile));
        row->SetAttrTestNode(QStringLiteral("acc_") + riga.CampoDatiGet(NCD_ID));
        stampaCelle(row, riga, parte, RSS_CONTO);
        table->AddChild(row);
    }
    progress.Riuscito();
}

// Takes a second pass over the same list, so totals, results and the difference follow all the
// account rows while keeping their list order among themselves.
void ReportSemplice::Stampa_Righe_Totali(int parte, Report::TableNode *table)
{
    if (!table)
        return;
    WaitToolStep progress(QString(), righe.count());
    for (qint64 i = 0; i < righe.count(); ++i) {
        progress.Step();
        const TipoRiga &riga = righe.at(i);
        if (riga.CampoDatiGet(NCD_PARTE).toInt() != parte)
            continue;
        const int tipo = riga.CampoDatiGet(NCD_TIPO).toInt();
        QString classe;
        if (tipo == TIPO_TOTALE)
            classe = QLatin1String(StiliReport::CLASS_TOTAL_LEVEL);
        else if (tipo == TIPO_RISULTATO)
            classe = QLatin1String(StiliReport::CLASS_GROUP_PROFITLOSS);
        else if (tipo == TIPO_DIFFERENZA && !riga.CampoDatiGet(NCD_IMPORTO2).isEmpty())
            classe = QLatin1String(StiliReport::CLASS_GROUP_DIFF_SHOULD_BE_ZERO);
        // The empty class doubles as the filter: titles and accounts, already written by the other
        // two methods, drop out here.
        if (classe.isEmpty())
            continue;
        auto *row = new Report::TableRowNode(QLatin1String(StiliReport::CLASS_GROUP) + QLatin1Char(' ') + classe);
        // The name carries the row type, not the group, so all totals of a table share tot_3,
        // while a result is tot_4 and a difference tot_5.
        row->SetAttrTestNode(QStringLiteral("tot_") + QString::number(tipo));
        stampaCelle(row, riga, parte, RSS_TOTALE);
        table->AddChild(row);
    }
    progress.Riuscito();
}

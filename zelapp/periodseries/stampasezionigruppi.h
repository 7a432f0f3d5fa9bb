// The page parts that the statements per groups of both accounting types
// print the same way from their shared options record: the margins adapted
// to the printer, the chosen style's margins, rules, zoom and hidden header
// or footer, the page header with the four page texts and the period title,
// the footer boxes (date, page number) and the cover page. Each statement
// adds its own rules around these (colours, orientation, hidden rows).
#pragma once

#include "base/data/marginistampa.h"

#include <QMarginsF>
#include <QString>

class ReportBilancioPerGruppi_Parametri;
class StyleBuilder;

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report

namespace StampaSezioniGruppi {

// A copy of the stored margins; when the options ask to adapt them, each
// margin becomes the larger of the stored one (mm) and the printer's (in
// points). The options are not changed.
MarginiStampa MarginiAdattati(const ReportBilancioPerGruppi_Parametri &opzioni, const QMarginsF &printer);

// The builder's margins, then its rules.
void ApplicaMarginiEStile(StyleBuilder &builder, Report::CssStyleSheet &sheet, const MarginiStampa &margini);

// The zoom, and the page header (no page text and no period title) and
// footer (neither date nor page numbers) hidden when they would be empty.
void ApplicaZoomEParti(StyleBuilder &builder, Report::CssStyleSheet &sheet,
                       const ReportBilancioPerGruppi_Parametri &opzioni);

// The page texts that are not empty ("header1" to "header4"), then the
// period title ("header4") when asked for and not empty.
void StampaIntestazionePagina(Report::DocumentNode &document, const ReportBilancioPerGruppi_Parametri &opzioni,
                              const QString &titoloPeriodo);

// Three footer boxes: left (empty), date (today when asked for), page
// number ("-N-" when asked for).
void StampaPiePagina(Report::DocumentNode &document, const ReportBilancioPerGruppi_Parametri &opzioni);

// A "title cover-page" section with the page texts and the period title,
// then a page break. primeDueSempre: the first two page texts are printed
// even when empty (the income and expense statement keeps their places).
void StampaPaginaIniziale(Report::DocumentNode &document, const ReportBilancioPerGruppi_Parametri &opzioni,
                          const QString &titoloPeriodo, bool primeDueSempre);

} // namespace StampaSezioniGruppi

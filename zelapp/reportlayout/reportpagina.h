// ReportPagina: the page parts every accounting statement writes the same
// way, whatever its tables: the printable margins, the page footer and the
// cover page. The balance sheet by class, the income and expense
// statement and the statements by groups all write them through here.
#pragma once

#include "base/data/marginistampa.h"

#include <QMarginsF>
#include <QString>

namespace Report {
class DocumentNode;
}

namespace ReportPagina {

// The stored margins, each raised to the printer's unprintable margin
// (given in points) when the margins are to be adapted; else as stored.
MarginiStampa MarginiAdattati(const MarginiStampa &salvati, const QMarginsF &printer);

// Three footer boxes: left (empty), date (today when conData), page
// number ("-N-" when conNumeriPagina).
void PiePagina(Report::DocumentNode &document, bool conData, bool conNumeriPagina);

// A "title cover-page" section with the page texts that are not empty
// ("header1" to "header4"; with primeDueSempre the first two even when
// empty), then `titoloPeriodo` as "header4" when not empty, then a page
// break.
void Copertina(Report::DocumentNode &document, const QString (&righe)[4], bool primeDueSempre,
               const QString &titoloPeriodo = QString());

} // namespace ReportPagina

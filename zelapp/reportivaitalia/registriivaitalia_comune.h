// What the register tables and the settlement of RegistriIvaItalia share:
// the level of a grouped total row, amount texts turned or read as
// decimals, the row index as a test section, the title row of a table
// and the rounding of the file's base currency.
#pragma once

#include "system/cdecimal.h"

#include <QString>

class ContBase;
class TipoRiga;

namespace Report {
class TableNode;
class TableRowNode;
} // namespace Report

namespace registriiva {

// The level of a total row, as the grouping wrote it at the start of its
// key ("_L<level>_<value>" then the parent's key); 0 for a detail row.
// Only the leading part is read: the values that follow are account ids,
// dates and VAT codes, which may themselves hold "L2" or "L3".
int livelloTotale(const TipoRiga &row);

// The amount text with its sign turned when inverti (an empty text stays
// empty).
QString invertito(const QString &amount, bool inverti);

// The amount text as a decimal; the empty text is zero.
CDecimal decimale(const QString &amount);

// The row index as a test section: empty for 0.
QString testoIndice(qint64 i);

// A header row of the class holding one cell "thead-firstrow" over the
// columns with the title as a paragraph.
Report::TableRowNode *rigaIntestazioneTitolo(Report::TableNode *table, const QString &rowClass, int columns,
                                             const QString &title);

// The rounding of the file's base currency.
CArrotonda arrotondamentoValutaBase(const ContBase *conta);

} // namespace registriiva

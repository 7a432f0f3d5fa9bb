// What the register tables and the settlement of RegistriIvaItalia share:
// the transaction columns they read, the level of a grouped total row,
// amount texts turned or read as decimals, the row index as a test
// section, the title row of a table and the rounding of the file's base
// currency.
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

// Transaction columns the registers and the settlement read.
enum {
    NCD_DATA = 1010,
    NCD_DOC = 1011,
    NCD_DES = 1012,
    NCD_DATA_DOC = 1015,
    NCD_DOC_PROT = 1019,
    NCD_IVA_IMP_CONTAB = 1117,
    NCD_IVA_IMPORTO_NONDED = 1126,
    NCD_GRUPPO_MOV = 1200
};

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

// What the customer and supplier lists of the Italian VAT journal share:
// the journal rows of one kind of party (customers "C", suppliers "F") in
// a period, grouped level by level into total rows; the level of a row as
// the grouping gave it; the period a print uses when the options leave it
// open; and the pieces of their tables (the title row with the period
// line, the ten amounts of a party).
//
// A grouping column that was empty holds "_void_" and its column number;
// a total row's key (JCGroup) is "_L", its level, "_", its value, then
// the key of its parent (JCGr). Levels are read from the key's own prefix,
// never searched inside keys, which hold account ids and headings.
#pragma once

#include "base/data/rigalist.h"
#include "system/cdecimal.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QList>
#include <QString>

class ContBase;
class ElencoRegistrazioniIvaItalia;
class ReportIvaItalia;
class TipoRiga;

namespace Report {
class TableNode;
class TableRowNode;
} // namespace Report

namespace ListeClientiFornitori {

// The transaction columns of the journal rows these lists read.
enum Colonna {
    NCD_DATE = 1010,
    NCD_DOC = 1011,
    NCD_DESCRIPTION = 1012,
    NCD_DATEDOCUMENT = 1015,
    NCD_VATEXTRAINFO = 1110,
    NCD_VATAMOUNT = 1115,
    NCD_VATNUMBER = 1118
};

// The amount rounding of the document's amounts (two decimals, half up,
// without a document).
CArrotonda Arrotondamento(const ContBase *conta);

// The rows of the journal table whose AccountCustomerType equals tipologia
// and whose journal date lies in periodo (when specified), grouped by
// livelli (level 1 first) with totals of totali, each total row after its
// members; copies, the table untouched. Empty for an empty tipologia or
// without the journal's table.
RigaList Raggruppa(ElencoRegistrazioniIvaItalia &elenco, const QString &tipologia, const DatiSelezionaPeriodo &periodo,
                   const QList<int> &livelli, const QList<int> &totali);

// 0 for an operation row, else the level of its total row (1 the kind).
int Livello(const TipoRiga &riga);

// The value a grouping left in an empty column ncd.
QString ValoreVuoto(int ncd);
bool IsValoreVuoto(const QString &valore);

// "Periodo dal <start> al <end>", the dates in the short form with a
// four-digit year; empty dates for a period that is not specified.
QString TestoPeriodo(const DatiSelezionaPeriodo &periodo);

// For the length of a print: an open period becomes the accounting
// period of the document, and is given back open afterwards.
class PeriodoDiStampa
{
public:
    PeriodoDiStampa(DatiSelezionaPeriodo &periodo, const ContBase *conta);
    ~PeriodoDiStampa();
    PeriodoDiStampa(const PeriodoDiStampa &) = delete;
    PeriodoDiStampa &operator=(const PeriodoDiStampa &) = delete;

private:
    DatiSelezionaPeriodo &m_periodo;
    DatiSelezionaPeriodo m_originale;
};

// A new table of the classes with colonne columns and its first header
// row "thead-firstrow": one cell across the columns holding the title and
// the period line, each a paragraph. The caller appends it to the
// document.
Report::TableNode *NuovaTabella(const QString &classi, int colonne, const QString &titolo, const QString &periodo);

// The ten amount cells of a party's row, signs reversed when inverti (the
// customers): taxable, VAT, non-taxable, exempt, not shown, then the NVAP
// taxable, VAT (the NVAP gross column), non-taxable, exempt and not shown.
void StampaImporti(ReportIvaItalia &report, Report::TableRowNode &row, const TipoRiga &riga, bool inverti);

// An amount text with its sign reversed.
QString Invertito(const QString &importo);

} // namespace ListeClientiFornitori

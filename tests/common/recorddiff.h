// Field-by-field comparison of the option records that dialogs edit: the
// names of the fields in which two records differ, so that a test can say
// "exactly these fields changed" and a failure names them.
#pragma once

#include "base/data/defstrutabstampa.h"
#include "base/document/convertto_parametri.h"
#include "base/document/defstrutdatiexport.h"

#include <QStringList>

namespace ZelTestRecords {

// Compares two records of the same type field by field and collects the names of the unequal
// fields, with one overload for each of three record types. The macro does a single comparison and
// turns its argument into the reported name, so that name cannot drift from the member compared.
// It relies on locals called a, b and out in the function using it, and is undefined again at the
// end of the header. An empty result means that the listed fields are equal; a field missing from
// a list goes unnoticed.
#define ZEL_DIFF_FIELD(f)                                                                                            \
    if (!(a.f == b.f))                                                                                             \
        out << QStringLiteral(#f);

// A member added to the record has to be added here as well, or tests will not see it change.
// Names come out in the order of this list: if primaRiga and ultimaRiga differ, the result is
// "primaRiga", "ultimaRiga", whichever was changed first.
inline QStringList differences(const ConvertTo_Parametri &a, const ConvertTo_Parametri &b)
{
    QStringList out;
    // The macro brings its own semicolon, so the uses stand side by side without one. Each is a
    // separate if, so one difference does not stop the later comparisons.
    ZEL_DIFF_FIELD(lastPage) ZEL_DIFF_FIELD(csDescrizioneParametri) ZEL_DIFF_FIELD(apriDialogoImpostazioni)
    ZEL_DIFF_FIELD(soloLettura) ZEL_DIFF_FIELD(tipo) ZEL_DIFF_FIELD(conCharsetUtf8) ZEL_DIFF_FIELD(csFileName)
    ZEL_DIFF_FIELD(lingua) ZEL_DIFF_FIELD(soloSelezione) ZEL_DIFF_FIELD(selezioneColonne) ZEL_DIFF_FIELD(primaRiga)
    ZEL_DIFF_FIELD(primaColonna) ZEL_DIFF_FIELD(ultimaRiga) ZEL_DIFF_FIELD(ultimaColonna) ZEL_DIFF_FIELD(conTableBorder)
    ZEL_DIFF_FIELD(conTitoliColonne) ZEL_DIFF_FIELD(intestazioniScritte) ZEL_DIFF_FIELD(conSaltoPagina)
    ZEL_DIFF_FIELD(conIndiceTabelle) ZEL_DIFF_FIELD(shellExecute) ZEL_DIFF_FIELD(titolo) ZEL_DIFF_FIELD(csIntestazione1)
    ZEL_DIFF_FIELD(csIntestazione2) ZEL_DIFF_FIELD(csIntestazione3) ZEL_DIFF_FIELD(useStyleSheet)
    ZEL_DIFF_FIELD(useInternalStyleSheet) ZEL_DIFF_FIELD(embedStyleSheet) ZEL_DIFF_FIELD(csFileNameStyleSheet)
    ZEL_DIFF_FIELD(maxNrPeriodi) ZEL_DIFF_FIELD(includiFieldList) ZEL_DIFF_FIELD(includiViewList)
    ZEL_DIFF_FIELD(senzaDefinizioni) ZEL_DIFF_FIELD(includiFileInfo) ZEL_DIFF_FIELD(includiStyleList)
    ZEL_DIFF_FIELD(soloColonneVisibili) ZEL_DIFF_FIELD(esportaComeDati) ZEL_DIFF_FIELD(creaNomiCelle)
    ZEL_DIFF_FIELD(creaNomiTabelle) ZEL_DIFF_FIELD(usaNomiXML) ZEL_DIFF_FIELD(proteggiTabelle)
    ZEL_DIFF_FIELD(formatoPagina) ZEL_DIFF_FIELD(numerazionePagineProgressiva) ZEL_DIFF_FIELD(conNumeroPagina)
    ZEL_DIFF_FIELD(conData) ZEL_DIFF_FIELD(conCopertina) ZEL_DIFF_FIELD(conSegnalibri) ZEL_DIFF_FIELD(uscitaReport)
    ZEL_DIFF_FIELD(includiStat) ZEL_DIFF_FIELD(ricalcolaTutto)
    return out;
}

// With zoom 100 in one record and 90 in the other, and all else equal, the result is the single
// entry "zoom". Swapping the two records gives the same list, as only equality is tested.
inline QStringList differences(const DefStruTabStampa &a, const DefStruTabStampa &b)
{
    QStringList out;
    ZEL_DIFF_FIELD(larghezza) ZEL_DIFF_FIELD(altezza) ZEL_DIFF_FIELD(impostazionePagina1) ZEL_DIFF_FIELD(orizzontale)
    ZEL_DIFF_FIELD(zoom) ZEL_DIFF_FIELD(impostazionePagina2) ZEL_DIFF_FIELD(margineSin) ZEL_DIFF_FIELD(margineDes)
    ZEL_DIFF_FIELD(margineAlto) ZEL_DIFF_FIELD(margineBasso) ZEL_DIFF_FIELD(adattaAreaStampabile)
    ZEL_DIFF_FIELD(stIntApp) ZEL_DIFF_FIELD(stIntTab) ZEL_DIFF_FIELD(stIntTestoTab) ZEL_DIFF_FIELD(stIntCol)
    ZEL_DIFF_FIELD(stIntNumPagina) ZEL_DIFF_FIELD(stIntOra) ZEL_DIFF_FIELD(stIntData) ZEL_DIFF_FIELD(stNumRiga)
    ZEL_DIFF_FIELD(stGriglia) ZEL_DIFF_FIELD(largeFont) ZEL_DIFF_FIELD(pageBreak) ZEL_DIFF_FIELD(stAsScreen)
    ZEL_DIFF_FIELD(intestTab1) ZEL_DIFF_FIELD(intestTab2) ZEL_DIFF_FIELD(intestCartella1)
    ZEL_DIFF_FIELD(intestCartella2) ZEL_DIFF_FIELD(testoProgr1) ZEL_DIFF_FIELD(testoProgr2)
    ZEL_DIFF_FIELD(testoUlteriore)
    return out;
}

inline QStringList differences(const DefStrutDatiExport &a, const DefStrutDatiExport &b)
{
    QStringList out;
    // The field map follows outside the macro because it is compared through its toString() text,
    // so maps with the same text count as equal. Its name is written by hand there and must be
    // kept in step with the member.
    ZEL_DIFF_FIELD(lastPage) ZEL_DIFF_FIELD(fileName) ZEL_DIFF_FIELD(fileKind) ZEL_DIFF_FIELD(fromClipboard)
    ZEL_DIFF_FIELD(utf8) ZEL_DIFF_FIELD(selectionOnly) ZEL_DIFF_FIELD(visibleColumnsOnly) ZEL_DIFF_FIELD(headerLine)
    ZEL_DIFF_FIELD(completeRows) ZEL_DIFF_FIELD(separator) ZEL_DIFF_FIELD(openAfterExport)
    if (a.fieldMap.toString() != b.fieldMap.toString())
        out << QStringLiteral("fieldMap");
    return out;
}

#undef ZEL_DIFF_FIELD

} // namespace ZelTestRecords

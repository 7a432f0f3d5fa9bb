// The settings of a label print: sheet margins, the grid of labels on a
// sheet, the inner margins of a label, alignment and font sizing, the page
// orientation, the label text built from table columns, and the choices of
// one print run (start position, copies, selected rows only).
//
// A parameter record like every dialog's: it is kept as a named
// composition ("RubricaStampaEtichette") in XML form, and the address book
// keeps two older slots of it in field-record form. Neither form carries
// the run-only members, which every print sets anew. Margins are in tenths
// of a millimetre.
//
// The label text: "<n>" stands for the value of column n of the row, a
// backslash makes the next "<", ">" or backslash a plain character, a line
// feed ends a label line. The older form of the text is a list of column
// numbers and codes (1300 a blank, 1310 and 1320 a line feed) in the fields
// 1, 2, 3 ... of campiLabel.
#pragma once

#include "base/document/parametridlg.h"
#include "system/contcampo.h"

#include <QString>

class ListaContCampo;
class ZDTabDati;

class StruStampaEtichette : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "StruStampaEtichette"
    // The codes of the older composition.
    enum { CODICE_SPAZIO = 1300, CODICE_FINERIGA = 1310, CODICE_RIGAVUOTA = 1320 };
    // Fields of a label record built from a row: the row's index, the
    // error text, the first line of the label.
    enum { NCD_RIGA = 1, NCD_ERRORE = 2, NCD_BEGIN_TEXT = 10 };
    // The column of a label-printing table that receives the error texts.
    enum { NCD_ERRORI = 1050 };

    StruStampaEtichette();

    // Every member back to its default and the older composition emptied;
    // the label text and the base members stay.
    void InitValues() override;
    void FromXml(const QDomNode &node) override;
    QDomNode ToXml() const override;
    // The fields base+10 to base+30 (see the .cpp); without the direction,
    // the label text, the older composition and the run-only members.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    // The labels of a full sheet, and those of the first sheet after the
    // start position.
    qint32 GetEtichettePerPagina() const;
    qint32 GetEtichettePrimaPagina() const;

    // The older composition: append an entry after the highest field used,
    // empty the highest field used, empty the whole list.
    void AggiungiCampiLabel(qint32 entry);
    void EliminaUltimoCampoLabel();
    void EliminaTuttiCampiLabel();
    // The older composition turned into the label text (which is emptied
    // when the result is empty).
    void ConvertiCampiLabelInQString();

    // One label record per non-empty row of the table (of the selected range
    // with soloRigheSelezionate), nrCopie times each, appended to the list.
    // False, with the message "Selection fields area ... is blank", when
    // the label text is empty.
    bool CreaListaEtichette(ZDTabDati *table, ListaContCampo &labels) const;
    // The label text composed on one row into the record (emptied first):
    // "<n>" the display form of column n, the lines from NCD_BEGIN_TEXT. A
    // reference that names no column prints as written and, while warn is
    // set, posts "Field not found: %1"; warn is cleared after a row that
    // had such references. Always true.
    bool CreaListaEtichette_TrasformaRigaInCCTestoEtichetta(ZDTabDati *table, qint64 row, ContCampo &label,
                                                           bool &warn) const;

    // For every label record of the list whose error field holds a text,
    // writes "Too wide" into the Errors column of its row of the table,
    // through the table's checked cell write.
    static void RiportaErroriInTabDati(ZDTabDati *table, const ListaContCampo &labels);

    bool isCenterTextOriz = true;
    bool isCenterTextVert = true;
    bool isCorpoAuto = true;
    qint32 defaultFontSize = 12;
    qint32 minFontSize = 8;
    bool isLandscape = false;
    qint32 nrLabelOriz = 3;
    qint32 nrLabelVert = 8;
    // Run only.
    qint32 rigaInizio = 0;
    qint32 colonnaInizio = 0;
    qint64 nrCopie = 1;
    bool soloRigheSelezionate = false;
    qint64 primaRigaSelezionata = -1;
    qint64 ultimaRigaSelezionata = -1;
    // Stored again.
    bool warnError = true;
    qint32 direzioneDiStampa = 0; // 0 left to right, 1 right to left
    double margineFoglioDx = 0;
    double margineFoglioSx = 0;
    double margineFoglioAlto = 0;
    double margineFoglioBasso = 0;
    double margineLabelDx = 10;
    double margineLabelSx = 10;
    double margineLabelAlto = 10;
    double margineLabelBasso = 10;
    ContCampo campiLabel;
    QString testoLabel;
    bool preservaLineFeeds = false;

private:
    void initMembri();
};

#pragma once
// The print layout of a view: page orientation, font size, margins, which
// headings and extras a printout of the view includes, and the header texts.
// Every view carries one; the page setup dialog edits it, the table printout
// uses it, and the document file keeps it with the view.
//
// Lengths are kept as integers in tenths of a millimetre and given and taken
// as millimetres (QMarginsF: left, top, right, bottom).

#include <QtCore/QMarginsF>
#include <QtCore/QString>
#include <QtXml/QDomElement>

class DefStruTabStampa
{
public:
    DefStruTabStampa() = default;

    // Left, top, right and bottom margin in millimetres.
    QMarginsF GetMargins() const;
    // Stores the margins in tenths of a millimetre, rounded up.
    void SetMargins(const QMarginsF &margins);

    // The members that differ from the reference, as an element
    // "defStruTabStampa" with the groups "pagina", "stampa" and "testi";
    // without children when nothing differs; a null element without a
    // reference. The element outlives the document it was made in: append
    // or import it where it belongs, never ask it for its owner document.
    QDomElement DiffToXml(const DefStruTabStampa *reference) const;
    // Differences are written, never read back.
    void FromXml(const QDomNode &node);

    qint64 larghezza = 0;            // page width
    qint64 altezza = 0;              // page height
    qint32 impostazionePagina1 = 0;  // kept in the document file only
    bool orizzontale = false;        // landscape
    // Font size in percent; negative: shrunk to the page width, with the
    // absolute value as the font size (-100 is 100 % fitted to the width).
    qint32 zoom = -100;
    qint32 impostazionePagina2 = 0;  // kept in the document file only
    qint64 margineSin = 100;         // margins, tenths of a millimetre
    qint64 margineDes = 100;
    qint64 margineAlto = 100;
    qint64 margineBasso = 100;
    bool adattaAreaStampabile = true; // shrink to the printable area; not stored
    bool stIntApp = true;            // file headers
    bool stIntTab = true;            // page headers (left and right texts)
    bool stIntTestoTab = true;       // table name
    bool stIntCol = true;            // column headers
    bool stIntNumPagina = true;      // page numbers
    bool stIntOra = false;           // time of printing
    bool stIntData = false;          // date of printing
    bool stNumRiga = false;          // row numbers
    bool stGriglia = false;          // grid lines
    bool largeFont = false;
    bool pageBreak = true;           // honour page breaks
    bool stAsScreen = false;         // print as the view looks on screen
    QString intestTab1;              // left page header
    QString intestTab2;              // right page header
    QString intestCartella1;         // document header line 1
    QString intestCartella2;         // document header line 2; not in the XML
    QString testoProgr1;             // title of the printout
    QString testoProgr2;             // second title text
    QString testoUlteriore;          // a further text, kept in the document file only
};

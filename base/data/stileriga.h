#pragma once
// Row and column styles.
//
// A style number is a small integer carried by rows and columns that says in
// which font size (8, 10, 12 or 14 points) and whether bold and italic the
// text is shown and printed:
//   - the size code is the number with bits 10 and 11 cleared: 80, 100, 120
//     or 140; any other value (0 in particular) means the default size, 10
//     points;
//   - bit 10 (0x400) is bold, bit 11 (0x800) is italic.
// 0 is the default style. Every operation that changes a style returns a
// normalised number: a valid size code or 0, plus the two bits.
//
// StileRiga holds the class-wide operations on style numbers; StileModifica
// records a change that a command applies to many rows or columns.

#include <QtCore/QString>
#include <QtGui/QFont>

class ListaContCampo;
class QObject;

class StileRiga
{
public:
    enum : int {
        StileBold = 0x400,
        StileItalic = 0x800,
        StileBoldItalic = StileBold | StileItalic
    };

    // The size code when it is 80, 100, 120 or 140, else 0; plus the bits.
    static int StileNrCreate(int tipo, bool bold, bool italic);
    static bool IsStileNrBold(int n) { return (n & StileBold) != 0; }
    static bool IsStileNrItalic(int n) { return (n & StileItalic) != 0; }
    // The default size in bold.
    static int StileNrGetDefaultBold() { return StileBold; }
    // The size code of n (80, 100, 120, 140) or 0 when n has no valid one.
    static int StileNrGetTipoStile(int n);
    // 8, 12 or 14 for the codes 80, 120, 140; 10 for every other number.
    static int StileGetPointSize(int n);
    // Keeps only the valid size code and the bold and italic bits.
    static int StileNrRettificaNumeroStile(int n);
    static int StileSetBold(int n, bool bold);
    static int StileSetItalic(int n, bool italic);
    static int StileSetTipo(int n, int tipo);
    // Combines a column style (a) with a row style (b): the size of a when
    // it has one, else that of b; bold or italic when either has it.
    static int AbbinaStili(int a, int b);
    // The font of a style at a zoom percentage, in the program's font family.
    static QFont GetFont(int n, int percent);
    // The style-class name used by the report engine ("s10", "s14bi", ...);
    // empty for a style with neither a valid size nor bold nor italic.
    static QString StileGetTipoStile(int n);
    // The choices of the style dialog: field 1 the style number, field 3
    // the label; 16 entries, 17 with the leading "Default style".
    static ListaContCampo CreaListaSceltaStili(bool withDefault);
    // Line height in pixels of the font of a widget (any object with a
    // "font" property), or of the default font when none is given.
    static int GetAltPx(const QObject *widget = nullptr);

private:
    static bool IsTipoValido(int tipo);
};

// A change of style requested by a command (set bold, set italic, set a
// size, or set a whole style), applied to each style number in turn.
class StileModifica
{
public:
    StileModifica() = default;

    void SetBold(bool bold) { boldRichiesto = true; boldValore = bold; }
    void SetItalic(bool italic) { italicRichiesto = true; italicValore = italic; }
    void SetTipo(int tipo) { tipoRichiesto = true; tipoStile = tipo; }
    // A whole style number; 0 requests nothing.
    void SetStileNr(int n) { stileNr = n; }

    // The style number that results from applying the recorded changes to n.
    int Applica(int n) const;

    bool boldRichiesto = false;
    bool boldValore = false;
    bool italicRichiesto = false;
    bool italicValore = false;
    bool tipoRichiesto = false;
    int tipoStile = 0;
    int stileNr = 0;
};

#pragma once
// Margins of reports and statements that are not table printouts: page
// margins, header and footer distances, a binding margin, and whether the
// margins are adapted to the printer. Held as one field record (so that
// option dialogs and parameter records can keep it as such) with integer
// fields in tenths of a millimetre:
//   1 top, 2 bottom, 3 left, 4 right (set rounded up),
//   7 header distance, 8 footer distance, 9 binding (set toward zero),
//   11 adapt the margins to the printer (1 or 0).
// Lengths are given and taken in millimetres.

#include "system/contcampo.h"

#include <QtCore/QMarginsF>

class MarginiStampa : public ContCampo
{
public:
    enum Campo : int {
        CampoMarginTop = 1,
        CampoMarginBottom = 2,
        CampoMarginLeft = 3,
        CampoMarginRight = 4,
        CampoIntestazione = 7,
        CampoPieDiPagina = 8,
        CampoRilegatura = 9,
        CampoAdattaMargini = 11
    };

    // Top and left 25 mm, bottom and right 20 mm, header and footer 10 mm,
    // no binding, adapted to the printer.
    MarginiStampa();
    // Margins and binding in millimetres; header and footer 10 mm; not
    // adapted to the printer.
    MarginiStampa(float left, float top, float right, float bottom, float binding);
    MarginiStampa(const QMarginsF &margins, float binding);

    void MarginTop(float mm);
    void MarginBottom(float mm);
    void MarginLeft(float mm);
    void MarginRight(float mm);
    void Intestazione(float mm);
    void PieDiPagina(float mm);
    void Rilegatura(float mm);
    void AdattaMargini(bool adatta);

    float MarginTop() const { return leggiMm(CampoMarginTop); }
    float MarginBottom() const { return leggiMm(CampoMarginBottom); }
    float MarginLeft() const { return leggiMm(CampoMarginLeft); }
    float MarginRight() const { return leggiMm(CampoMarginRight); }
    float Intestazione() const { return leggiMm(CampoIntestazione); }
    float PieDiPagina() const { return leggiMm(CampoPieDiPagina); }
    float Rilegatura() const { return leggiMm(CampoRilegatura); }
    bool AdattaMargini() const;

    // Left, top, right and bottom in millimetres.
    QMarginsF GetMargins() const;
    void SetMargins(const QMarginsF &margins);

private:
    float leggiMm(int campo) const;
    void setArrotondaSu(int campo, float mm);
    void setTronca(int campo, float mm);
};

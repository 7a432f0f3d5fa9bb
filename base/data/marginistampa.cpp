/*
 * Keeps page margins and the header, footer and binding distances as whole tenths of a millimetre
 * in the fields of a ContCampo record. The setters turn millimetres into tenths through one of two
 * rounding helpers and the getters divide by ten again, so a length can read back slightly
 * different from the one given.
 */
#include "base/data/marginistampa.h"

#include <cmath>

MarginiStampa::MarginiStampa()
{
    // These constants are already tenths, so they go straight into the fields, past the rounding
    // setters.
    CampoDatiSetli(CampoMarginTop, 250);
    CampoDatiSetli(CampoMarginBottom, 200);
    CampoDatiSetli(CampoMarginLeft, 250);
    CampoDatiSetli(CampoMarginRight, 200);
    CampoDatiSetli(CampoIntestazione, 100);
    CampoDatiSetli(CampoPieDiPagina, 100);
    CampoDatiSetli(CampoAdattaMargini, 1);
}

MarginiStampa::MarginiStampa(float left, float top, float right, float bottom, float binding)
{
    MarginLeft(left);
    MarginTop(top);
    MarginRight(right);
    MarginBottom(bottom);
    CampoDatiSetli(CampoIntestazione, 100);
    CampoDatiSetli(CampoPieDiPagina, 100);
    Rilegatura(binding);
}

MarginiStampa::MarginiStampa(const QMarginsF &margins, float binding)
{
    SetMargins(margins);
    CampoDatiSetli(CampoIntestazione, 100);
    CampoDatiSetli(CampoPieDiPagina, 100);
    Rilegatura(binding);
}

// Rounds toward positive infinity: 12.34 mm gives 123.4 and is stored as 124, which reads back as
// 12.4. A negative length moves toward zero, so -1.25 mm is stored as -12.
void MarginiStampa::setArrotondaSu(int campo, float mm)
{
    const float decimi = mm * 10.0f;
    CampoDatiSetli(campo, qint64(std::ceil(decimi)));
}

// Drops the fraction: 12.39 mm gives 123.9 and is stored as 123.
void MarginiStampa::setTronca(int campo, float mm)
{
    const float decimi = mm * 10.0f;
    CampoDatiSetli(campo, qint64(std::trunc(decimi)));
}

float MarginiStampa::leggiMm(int campo) const
{
    return float(CampoDatiGetli(campo)) / 10.0f;
}

void MarginiStampa::MarginTop(float mm) { setArrotondaSu(CampoMarginTop, mm); }
void MarginiStampa::MarginBottom(float mm) { setArrotondaSu(CampoMarginBottom, mm); }
void MarginiStampa::MarginLeft(float mm) { setArrotondaSu(CampoMarginLeft, mm); }
void MarginiStampa::MarginRight(float mm) { setArrotondaSu(CampoMarginRight, mm); }
void MarginiStampa::Intestazione(float mm) { setTronca(CampoIntestazione, mm); }
void MarginiStampa::PieDiPagina(float mm) { setTronca(CampoPieDiPagina, mm); }
void MarginiStampa::Rilegatura(float mm) { setTronca(CampoRilegatura, mm); }

void MarginiStampa::AdattaMargini(bool adatta)
{
    CampoDatiSetli(CampoAdattaMargini, adatta ? 1 : 0);
}

bool MarginiStampa::AdattaMargini() const
{
    return CampoDatiGetli(CampoAdattaMargini) != 0;
}

QMarginsF MarginiStampa::GetMargins() const
{
    // QMarginsF takes left, top, right, bottom, while the fields are numbered top, bottom, left,
    // right.
    return QMarginsF(MarginLeft(), MarginTop(), MarginRight(), MarginBottom());
}

void MarginiStampa::SetMargins(const QMarginsF &margins)
{
    MarginLeft(float(margins.left()));
    MarginTop(float(margins.top()));
    MarginRight(float(margins.right()));
    MarginBottom(float(margins.bottom()));
}

/*
 * Gives a table row its cell access by passing calls on to two records, one of values and one of
 * formulas, that share the same field numbers. Plain reads and writes touch one record only.
 * Emptying a cell, renumbering it and testing its use go to both, so a formula stays with its
 * value.
 */
#include "base/data/tiporiga.h"

#include "system/cstringw.h"

TipoRiga::TipoRiga(const TipoRiga *other)
{
    if (other)
        *this = *other;
}

void TipoRiga::clear()
{
    // Only the four records and rigaBase are reset; nrUnico, protezione, tipoErrore, stile and the
    // other members keep their values.
    ccValori = ContCampo();
    ccFormule = ContCampo();
    cc3 = ContCampo();
    cc4 = ContCampo();
    rigaBase = -1;
}

bool TipoRiga::IsRigaVuota() const
{
    // A row holding just a formula is not empty; cc3 and cc4 do not count.
    return ccValori.CountNcdUsed() == 0 && ccFormule.CountNcdUsed() == 0;
}

bool TipoRiga::SetTipoErroreRiga(qint32 type)
{
    // False means nothing changed, so a caller can skip follow-up work.
    if (tipoErrore == type)
        return false;
    tipoErrore = type;
    return true;
}

bool TipoRiga::CampoDatiGet(qint32 ncd, QString &out) const
{
    ccValori.CampoDatiGet(ncd, out);
    return true;
}

QString TipoRiga::CampoDatiGet(qint32 ncd) const
{
    QString out;
    ccValori.CampoDatiGet(ncd, out);
    return out;
}

qint64 TipoRiga::CampoDatiGetli(qint32 ncd) const
{
    return ccValori.CampoDatiGetli(ncd);
}

CDecimal TipoRiga::CampoDatiGetDecimal(qint32 ncd) const
{
    return ccValori.CampoDatiGetDecimal(ncd);
}

bool TipoRiga::AssertValue(qint32 ncd, const QString &text) const
{
    return ccValori.AssertValue(ncd, text);
}

ErrCDSet TipoRiga::CampoDatiSet(qint32 ncd, const QString &text)
{
    return ccValori.CampoDatiSet(ncd, text);
}

void TipoRiga::CampoDatiSetli(qint32 ncd, qint64 number)
{
    ccValori.CampoDatiSetli(ncd, number);
}

bool TipoRiga::CampoDatiSetIfDifferent(qint32 ncd, const QString &text)
{
    return ccValori.CampoDatiSetIfDifferent(ncd, text);
}

bool TipoRiga::CampoDatiSetCopy(qint32 ncd, const TipoRiga &other)
{
    return ccValori.CampoDatiSetCopy(ncd, other.ccValori);
}

void TipoRiga::CampoDatiSetNumber(qint32 ncd, CStringW &number, const CArrotonda &rounding, qint32 mode)
{
    // The formula goes first, so the number never stands beside an old one; CampoDatiSet leaves
    // the formula alone.
    ccFormule.CampoDatiVuota(ncd);
    ccValori.CampoDatiSetNumber(ncd, number, rounding, mode);
}

bool TipoRiga::FormulaGet(qint32 ncd, QString &out) const
{
    ccFormule.CampoDatiGet(ncd, out);
    return true;
}

ErrCDSet TipoRiga::FormulaSet(qint32 ncd, const QString &text)
{
    ccFormule.CampoDatiSet(ncd, text);
    return ERRCDSET_OK;
}

void TipoRiga::FormulaVuota(qint32 ncd)
{
    ccFormule.CampoDatiVuota(ncd);
}

void TipoRiga::CampoDatiVuota(qint32 ncd)
{
    ccFormule.CampoDatiVuota(ncd);
    ccValori.CampoDatiVuota(ncd);
}

void TipoRiga::CampoDatiCambiaNcd(qint32 from, qint32 to)
{
    ccValori.CampoDatiCambiaNcd(from, to);
    ccFormule.CampoDatiCambiaNcd(from, to);
}

bool TipoRiga::IsCampoDatiUsed(qint32 a, qint32 b, qint32 c) const
{
    return ccValori.IsCampoDatiUsed(a, b, c) || ccFormule.IsCampoDatiUsed(a, b, c);
}

QList<qint32> TipoRiga::GetNcdUtenteUsed() const
{
    QList<qint32> used;
    // Both bounds are included, and a column that holds only a formula is not listed.
    for (const ContCampo::FieldRef f : ccValori.Fields())
        if (f.ncd >= NcdUtenteFirst && f.ncd <= NcdUtenteLast)
            used.append(f.ncd);
    return used;
}

// What the VAT calculator reads of the accounting it computes for: the
// document's amount rounding, the VAT codes table and three settings of the
// file's base data. The calculator sits below the accounting object, so
// the accounting object answers these itself (ContBase implements them).
// The rule of a commented-out account is the row records' own
// (IContaMovBase::ContoCommentato_Rimuovi).
#pragma once

#include "system/cstringw.h"
#include "zelapp/rows/icontamovbase.h"

#include <QString>

class CArrotonda;
class ZDTabDati;

class IContaCalcIva
{
public:
    virtual ~IContaCalcIva() = default;

    // The document's amount rounding into rounding; false (rounding left as
    // it is) when the accounting has no document.
    virtual bool CalcIva_Arrotonda(CArrotonda &rounding) const = 0;
    // The VAT codes table; null without one.
    virtual ZDTabDati *CalcIva_TabCodici() const = 0;
    // The file's default VAT account, used for a code without its own.
    virtual QString CalcIva_ContoIva() const = 0;
    // The file's VAT rounding, used for a code without its own minimum.
    virtual CStringW CalcIva_RoundingIva() const = 0;
    // Whether each transaction carries its own amount type (the file
    // option), instead of taking the code's.
    virtual bool CalcIva_TipoImportoInRiga() const = 0;

protected:
    IContaCalcIva() = default;
    IContaCalcIva(const IContaCalcIva &) = default;
    IContaCalcIva &operator=(const IContaCalcIva &) = default;
};

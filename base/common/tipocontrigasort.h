#pragma once
// TipoContRigaSort: one sort key of a row, either a number or a text.
//
// A number key stores its value negated when the key sorts descending, so
// "greater" always means "sorts later". A text key stores its text and, in
// the number, its direction (1 ascending, 0 descending).

#include "system/cdecimal.h"

#include <QtCore/QString>

class TipoContRigaSort
{
public:
    enum Tipo { TipoTesto = 0, TipoNumero = 1 };

    TipoContRigaSort() = default;
    // A number key.
    TipoContRigaSort(const CDecimal &value, bool ascending);
    // A text key; alphaNumeric chooses the natural comparison for equality.
    TipoContRigaSort(const QString &text, bool ascending, bool alphaNumeric);

    // Sorts after other: numbers by their stored value; texts by the
    // natural, case-sensitive comparison in the key's direction.
    bool operator>(const TipoContRigaSort &other) const;
    // Number keys: equal stored values. Text keys: the natural comparison
    // when alphaNumeric, else the plain one, both case-sensitive.
    bool operator==(const TipoContRigaSort &other) const;
    bool operator!=(const TipoContRigaSort &other) const { return !(*this == other); }

    Tipo tipo = TipoTesto;
    CDecimal valore;
    QString testo;
    bool alfaNumerico = false;

private:
    bool ascending() const { return !valore.IsZero(); }
};

/*
 * Direction is built into the key when it is constructed, so callers compare ascending and
 * descending keys with the same operators. Descending 5 and 3 are stored as -5 and -3, and since
 * -3 > -5, the 3 sorts later.
 */
#include "base/common/tipocontrigasort.h"

#include "system/cstringtesto.h"

TipoContRigaSort::TipoContRigaSort(const CDecimal &value, bool ascending)
    : tipo(TipoNumero), valore(ascending ? value : value.GetInvertSign())
{
}

TipoContRigaSort::TipoContRigaSort(const QString &text, bool ascending, bool alphaNumeric)
    : tipo(TipoTesto), testo(text), alfaNumerico(alphaNumeric)
{
    // A descending text key keeps the default number, which ascending() reads as zero.
    if (ascending)
        valore.SetToOne();
}

bool TipoContRigaSort::operator>(const TipoContRigaSort &other) const
{
    // The left key's kind and direction decide for both, so the keys compared must agree in them.
    if (tipo == TipoNumero)
        return valore > other.valore;
    const int cmp = CStringTesto::compareStringAlphaNumeric(testo, other.testo, true);
    return ascending() ? cmp > 0 : cmp < 0;
}

bool TipoContRigaSort::operator==(const TipoContRigaSort &other) const
{
    if (tipo == TipoNumero)
        return valore == other.valore;
    const int cmp = alfaNumerico ? CStringTesto::compareStringAlphaNumeric(testo, other.testo, true)
                                 : CStringTesto::compareString(testo, other.testo, true);
    return cmp == 0;
}

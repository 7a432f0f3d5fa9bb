/*
 * One cell text is tested against the stored value, either as decimal numbers or as text, and the
 * outcome is inverted last. The numeric switch decides the path except for the two "contains"
 * comparisons, which work on text in both cases. The remaining functions turn the comparison and
 * operator codes into translated labels for display.
 */
#include "base/common/strurigheestrai.h"

#include "system/cdecimal.h"
#include "system/cstringtesto.h"
#include "system/cstringw.h"

#include <QtCore/QCoreApplication>

namespace {
const char *const kContext = "StruRigheEstrai";

bool containsValue(const StruRigheEstrai &c, const QString &cell)
{
    // The option says "ignore case" while the search takes "match case", hence the negation. The
    // whole-word option takes effect only here, for both "contains" and "does not contain".
    return CStringTesto::FindText(cell, c.valore, !c.ignoraMaiuscole, c.parolaIntera);
}
}

bool StruRigheEstrai::CondizioneVera(const QString &cell) const
{
    bool result = false;
    // "Contains" has no meaning for numbers, so a numeric condition of that kind falls through to
    // the text branch: 12 contains "2" by its digits.
    if (numerico && tipoConfronto != confrontoContiene && tipoConfronto != confrontoNonContiene) {
        const CDecimal c = CStringW(cell).ConvToDecimal();
        const CDecimal v = CStringW(valore).ConvToDecimal();
        switch (tipoConfronto) {
        case confrontoUguale: result = c == v; break;
        case confrontoDiverso: result = c != v; break;
        case confrontoMaggiore: result = c > v; break;
        case confrontoMinore: result = c < v; break;
        // Written with "less than" alone: not less is greater or equal, and the next case swaps
        // the operands for less or equal.
        case confrontoMaggioreUguale: result = !(c < v); break;
        case confrontoMinoreUguale: result = !(v < c); break;
        // For numbers, blank means zero, so a cell holding "0" counts as blank here but not in the
        // text branch.
        case confrontoVuoto: result = c.IsZero(); break;
        case confrontoNonVuoto: result = !c.IsZero(); break;
        default: result = false; break;
        }
    } else {
        // A lambda, so that the comparison runs only for the cases that need its sign; the
        // contains and blank tests never call it.
        const auto cmp = [&] {
            return CStringTesto::compareStringAlphaNumeric(cell, valore, !ignoraMaiuscole);
        };
        switch (tipoConfronto) {
        case confrontoUguale: result = cmp() == 0; break;
        case confrontoDiverso: result = cmp() != 0; break;
        case confrontoMaggiore: result = cmp() > 0; break;
        case confrontoMinore: result = cmp() < 0; break;
        case confrontoMaggioreUguale: result = cmp() >= 0; break;
        case confrontoMinoreUguale: result = cmp() <= 0; break;
        case confrontoContiene: result = containsValue(*this, cell); break;
        case confrontoNonContiene: result = !containsValue(*this, cell); break;
        case confrontoVuoto: result = cell.isEmpty(); break;
        case confrontoNonVuoto: result = !cell.isEmpty(); break;
        default: result = false; break;
        }
    }
    // Applies to every outcome, the default one included: with no comparison chosen, an inverted
    // condition is true for every cell.
    return inverti ? !result : result;
}

QString StruRigheEstrai::GetTipoConfronto(int tipo)
{
    // Indexed directly by the comparison code, so the order must follow tipiConfronto; the empty
    // first place stands for code 0. A new comparison needs an entry here and a higher limit in
    // the check below.
    static const char *const names[] = {
        nullptr,
        QT_TRANSLATE_NOOP("StruRigheEstrai", "= Equal"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "<> Different"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "> Greater"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "< Less"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", ">= Greater or equal"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "<= Less or equal"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "Contains text"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "Does not contain the text"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "Blank"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "Not blank"),
    };
    if (tipo < 1 || tipo > 10)
        return QString();
    // The table only marks its texts for translation; the lookup happens on each call and so
    // follows the translator installed at that moment.
    return QCoreApplication::translate(kContext, names[tipo]);
}

QString StruRigheEstrai::GetTipoOperatore(int tipo)
{
    switch (tipo) {
    case operatoreAnd:
        // The third argument is part of the lookup key as well as a hint to translators, so
        // changing it loses the existing translation.
        return QCoreApplication::translate("StruRigheEstrai", "And", "Both conditions are true");
    case operatoreOr:
        return QCoreApplication::translate("StruRigheEstrai", "Or", "At least one condition is true");
    case operatoreNot:
        return QCoreApplication::translate("StruRigheEstrai", "Not", "Invert result");
    default:
        return QString();
    }
}

/*
 * Turns a numeric text id into a filled TextDef for the names, column headers, menu texts and
 * messages of the payroll type. Two constant tables hold the English source text and a symbolic
 * key for each id. A constructor first builds its TextDef base with -1, then looks the id up
 * through voce, which checks the bounds, and hands the row found to set. The enumerators in the
 * header and the rows here form one contract: an enumerator's number is the position of its row,
 * so both must be changed together.
 */
#include "zelapp/payroll/payrolltext.h"

#include <QtGlobal>

namespace {

// A row only points at string literals, which live as long as the program. Nothing here is owned
// or freed, and the pointers passed on to set stay valid.
struct PayrollEntry
{
    // QT_TRANSLATE_NOOP leaves the bare English text in the row and marks it for lupdate under the
    // context in its first argument. No translation takes place while the tables are initialised,
    // so they do not depend on a translator being installed.
    const char *source;
    // Spelled like the enumerator of the same number, which lets a misplaced row be spotted
    // against the header: row 24 carries CD_FORMULA_BASE_AMOUNT, whose value is 24. The compiler
    // does not check this match.
    const char *key;
};

// Indexed by id.
const PayrollEntry kPayrollText[] = {
    {QT_TRANSLATE_NOOP("PayrollText", "Payroll"), "APP_NOME"}, // 0
    {QT_TRANSLATE_NOOP("PayrollText", "Data;Data"), "NIENTE_NOMETAB"}, // 1
    {QT_TRANSLATE_NOOP("PayrollText", "GroupId;Group Id;Group Id"), "CD_BASE_GROUP_ID"}, // 2
    {QT_TRANSLATE_NOOP("PayrollText", "ProgressiveId;Progr.Id;Progressive Id"), "CD_BASE_PROGRESSIVE_ID"}, // 3
    {QT_TRANSLATE_NOOP("PayrollText", "Date;Date"), "CD_BASE_DATE"}, // 4
    {QT_TRANSLATE_NOOP("PayrollText", "DateBegin;Date begin"), "CD_BASE_DATE_BEGIN"}, // 5
    {QT_TRANSLATE_NOOP("PayrollText", "DateEnd;Date end"), "CD_BASE_DATE_END"}, // 6
    {QT_TRANSLATE_NOOP("PayrollText", "IDBase;IDBase"), "CD_BASE_ID"}, // 7
    {QT_TRANSLATE_NOOP("PayrollText", "ColumnName;Column"), "CD_BASE_COLUMN"}, // 8
    {QT_TRANSLATE_NOOP("PayrollText", "XMLName;XML Name"), "CD_BASE_XML_NAME"}, // 9
    {QT_TRANSLATE_NOOP("PayrollText", "VariableScript;Var.Script;Variable script"), "CD_BASE_VARIABLE_SCRIPT"}, // 10
    {QT_TRANSLATE_NOOP("PayrollText", "VariablelValue;Var.Value;Variable value"), "CD_BASE_VARIABLE_VALUE"}, // 11
    {QT_TRANSLATE_NOOP("PayrollText", "VariableType;Var.Type;Variable type"), "CD_BASE_VARIABLE_TYPE"}, // 12
    {QT_TRANSLATE_NOOP("PayrollText", "Command;Command;Command"), "CD_BASE_COMMAND"}, // 13
    {QT_TRANSLATE_NOOP("PayrollText", "Permanent;Perm.;Permanent"), "CD_BASE_COMMAND_PERMANENT"}, // 14
    {QT_TRANSLATE_NOOP("PayrollText", "VariableValidValues;Var.Valid Values;Variable valid values"), "CD_BASE_VARIABLE_VALIDVALUES"}, // 15
    {QT_TRANSLATE_NOOP("PayrollText", "VariableCleanScript;Var.Clean S.;Variablle clean script"), "CD_BASE_VARIABLE_CLEANSCRIPT"}, // 16
    {QT_TRANSLATE_NOOP("PayrollText", "VariableVerifyScript;Var.Verify S.;Variablle verify script"), "CD_BASE_VARIABLE_VERIFYSCRIPT"}, // 17
    {QT_TRANSLATE_NOOP("PayrollText", "Description;Description"), "CD_BASE_DESCRIPTION"}, // 18
    {QT_TRANSLATE_NOOP("PayrollText", "Formula;Formula"), "FORMULA_NOMETAB"}, // 19
    {QT_TRANSLATE_NOOP("PayrollText", "Select;Select"), "VISTA_SELEZIONI"}, // 20
    {QT_TRANSLATE_NOOP("PayrollText", "LineType;Line T.;Line Type"), "CD_FORMULA_LINETYPE"}, // 21
    {QT_TRANSLATE_NOOP("PayrollText", "IncludeLineScript;Inc.Script;Include line script"), "CD_FORMULA_INCLUDELINE_SCRIPT"}, // 22
    {QT_TRANSLATE_NOOP("PayrollText", "IncludeLineBool;Include;Include line boolean"), "CD_FORMULA_INCLUDELINE_BOOL"}, // 23
    {QT_TRANSLATE_NOOP("PayrollText", "BaseAmount;B.Amount;Base mount"), "CD_FORMULA_BASE_AMOUNT"}, // 24
    {QT_TRANSLATE_NOOP("PayrollText", "BaseScript;B.Script;Base script"), "CD_FORMULA_BASE_SCRIPT"}, // 25
    {QT_TRANSLATE_NOOP("PayrollText", "QuantityOperator;Qt.Op.;Quantity operator"), "CD_FORMULA_QUANTITY_OPERATOR"}, // 26
    {QT_TRANSLATE_NOOP("PayrollText", "QuantityNumber;Qt;Quantity number"), "CD_FORMULA_QUANTITY_NUMBER"}, // 27
    {QT_TRANSLATE_NOOP("PayrollText", "QuantityScript;Qt.Script;Quantity script"), "CD_FORMULA_QUANTITY_SCRIPT"}, // 28
    {QT_TRANSLATE_NOOP("PayrollText", "FactorOperator;F.Oper.;Factor operator"), "CD_FORMULA_FACTOR_OPERATOR"}, // 29
    {QT_TRANSLATE_NOOP("PayrollText", "FactorNumber;Factor;Factor number"), "CD_FORMULA_FACTOR_NUMBER"}, // 30
    {QT_TRANSLATE_NOOP("PayrollText", "FactorScript;F.Script;Factor script"), "CD_FORMULA_FACTOR_SCRIPT"}, // 31
    {QT_TRANSLATE_NOOP("PayrollText", "TotalAmount;Total"), "CD_FORMULA_TOTAL_AMOUNT"}, // 32
    {QT_TRANSLATE_NOOP("PayrollText", "PreviousAmount;Prev.Amt.;Previous amount"), "CD_FORMULA_TOTAL_AMOUNT_PREV"}, // 33
    {QT_TRANSLATE_NOOP("PayrollText", "PreviousDifference;Prev.Diff.;Previous difference"), "CD_FORMULA_TOTAL_DIFF_PREV"}, // 34
    {QT_TRANSLATE_NOOP("PayrollText", "TagFix;Tag F.;Tag fix"), "CD_FORMULA_TAGFIX"}, // 35
    {QT_TRANSLATE_NOOP("PayrollText", "TagVariable;Tag V.;Tag variable"), "CD_FORMULA_TAGVARIABLE"}, // 36
    {QT_TRANSLATE_NOOP("PayrollText", "Group3;Group3"), "CD_FORMULA_CATEGORY3"}, // 37
    {QT_TRANSLATE_NOOP("PayrollText", "CalcPassaggio;CalcP;Calc passaggio"), "CD_FORMULA_CALCPASSAGGIO"}, // 38
    {QT_TRANSLATE_NOOP("PayrollText", "CalcInclude;Include;Include"), "CD_FORMULA_INCLUDE"}, // 39
    {QT_TRANSLATE_NOOP("PayrollText", "Script;Script"), "VISTA_FORMULA_SCRIPT"}, // 40
    {QT_TRANSLATE_NOOP("PayrollText", "Results;Results"), "VISTA_FORMULA_RESULTS"}, // 41
    {QT_TRANSLATE_NOOP("PayrollText", "Groups;Groups"), "VISTA_FORMULA_GROUP"}, // 42
    {QT_TRANSLATE_NOOP("PayrollText", "Variables;Variables"), "VISTA_FORMULA_VARIABLE"}, // 43
    {QT_TRANSLATE_NOOP("PayrollText", "Complete;Complete"), "VISTA_FORMULA_COMPLETA"}, // 44
    {QT_TRANSLATE_NOOP("PayrollText", "CalcCurrent;Calc corrente"), "CALC_CORRENTE_NOMETAB"}, // 45
    // Its own XML name: the table is saved beside CalcCurrent.
    {QT_TRANSLATE_NOOP("PayrollText", "CalcComplete;Calc completo"), "CALC_COMPLETO_NOMETAB"}, // 46
    {QT_TRANSLATE_NOOP("PayrollText", "Base;Base"), "TAB_VARIABLE_BASE_NOMETAB"}, // 47
    {QT_TRANSLATE_NOOP("PayrollText", "Company;Company"), "TAB_VARIABLE_COMPANY_NOMETAB"}, // 48
    {QT_TRANSLATE_NOOP("PayrollText", "Employee;Employee"), "TAB_VARIABLE_EMPLOYEE_NOMETAB"}, // 49
    {QT_TRANSLATE_NOOP("PayrollText", "Transactions;Transactions"), "MOV_NOMETAB"}, // 50
    {QT_TRANSLATE_NOOP("PayrollText", "P&1"), "MENU1"}, // 51
    {QT_TRANSLATE_NOOP("PayrollText", "P1"), "MENUITEM"}, // 52
};

// Numbering starts again at 0, so 3 means ERRORE_SCRIPT here but CD_BASE_PROGRESSIVE_ID in
// kPayrollText. Add a message at the end, with its enumerator: a row put in between would shift
// the ids after it. The %1 and %2 markers belong to the source text, so changing them also
// concerns the code that fills them and the translations.
const PayrollEntry kPayrollMsg[] = {
    {QT_TRANSLATE_NOOP("PayrollMsg", "Number of horizontal or vertical labels incorrectly inserted"), "NONRLABEL"}, // 0
    {QT_TRANSLATE_NOOP("PayrollMsg", "Value exceeding the number of existing labels"), "NOVALINIZIOLABEL"}, // 1
    {QT_TRANSLATE_NOOP("PayrollMsg", "Line %1 refers to itself: the recalculation of this table stopped"), "AUTORIFERIMENTO"}, // 2
    {QT_TRANSLATE_NOOP("PayrollMsg", "Script error in line %1: %2"), "ERRORE_SCRIPT"}, // 3
    {QT_TRANSLATE_NOOP("PayrollMsg", "The document has no transactions table: nothing to recalculate"), "MANCA_MOVIMENTI"}, // 4
    {QT_TRANSLATE_NOOP("PayrollMsg", "The progressive number %1 is out of range: it must lie between -%2 and %2, bounds excluded"), "PROGRESSIVO_FUORI_LIMITE"}, // 5
};

// Taking the array by reference lets the compiler deduce N from the table itself, so the limit
// follows when a row is added. A plain pointer would not compile here, which keeps a table from
// being passed without its size.
template <size_t N>
const PayrollEntry *voce(const PayrollEntry (&table)[N], int id)
{
    // The bounds are tested before the address is formed. With the 6 rows of kPayrollMsg, ids 0 to
    // 5 give a row, while -1 and 6 give nullptr. N is cast to int so that the comparison with id
    // stays signed.
    return id >= 0 && id < int(N) ? &table[id] : nullptr;
}

} // namespace

// The name given to TextDef is the same string as the translation context of the rows in
// kPayrollText; keep the two spelled alike.
PayrollText::PayrollText(TextId id)
    : TextDef("PayrollText", -1)
{
    // TextId is an unscoped enum, so it converts to the int that voce expects, and a number cast
    // to TextId can still miss the table. For such an id set is not called.
    if (const PayrollEntry *e = voce(kPayrollText, id))
        set(e->source, nullptr, e->key);
}

// Works like PayrollText but on the message table. Each class has its own TextId type, so an
// enumerator of one cannot be passed to the other by mistake.
PayrollMsg::PayrollMsg(TextId id)
    : TextDef("PayrollMsg", -1)
{
    if (const PayrollEntry *e = voce(kPayrollMsg, id))
        set(e->source, nullptr, e->key);
}

// The text tables of the payroll type: PayrollText names its tables, views
// and columns ("XmlName;Header;Description", the XML name always taken from
// the English source); PayrollMsg holds the messages its recalculation
// posts.
#pragma once

#include "system/textdef.h"

class PayrollText : public TextDef
{
public:
    enum TextId {
        APP_NOME = 0,
        NIENTE_NOMETAB = 1,
        CD_BASE_GROUP_ID = 2,
        CD_BASE_PROGRESSIVE_ID = 3,
        CD_BASE_DATE = 4,
        CD_BASE_DATE_BEGIN = 5,
        CD_BASE_DATE_END = 6,
        CD_BASE_ID = 7,
        CD_BASE_COLUMN = 8,
        CD_BASE_XML_NAME = 9,
        CD_BASE_VARIABLE_SCRIPT = 10,
        CD_BASE_VARIABLE_VALUE = 11,
        CD_BASE_VARIABLE_TYPE = 12,
        CD_BASE_COMMAND = 13,
        CD_BASE_COMMAND_PERMANENT = 14,
        CD_BASE_VARIABLE_VALIDVALUES = 15,
        CD_BASE_VARIABLE_CLEANSCRIPT = 16,
        CD_BASE_VARIABLE_VERIFYSCRIPT = 17,
        CD_BASE_DESCRIPTION = 18,
        FORMULA_NOMETAB = 19,
        VISTA_SELEZIONI = 20,
        CD_FORMULA_LINETYPE = 21,
        CD_FORMULA_INCLUDELINE_SCRIPT = 22,
        CD_FORMULA_INCLUDELINE_BOOL = 23,
        CD_FORMULA_BASE_AMOUNT = 24,
        CD_FORMULA_BASE_SCRIPT = 25,
        CD_FORMULA_QUANTITY_OPERATOR = 26,
        CD_FORMULA_QUANTITY_NUMBER = 27,
        CD_FORMULA_QUANTITY_SCRIPT = 28,
        CD_FORMULA_FACTOR_OPERATOR = 29,
        CD_FORMULA_FACTOR_NUMBER = 30,
        CD_FORMULA_FACTOR_SCRIPT = 31,
        CD_FORMULA_TOTAL_AMOUNT = 32,
        CD_FORMULA_TOTAL_AMOUNT_PREV = 33,
        CD_FORMULA_TOTAL_DIFF_PREV = 34,
        CD_FORMULA_TAGFIX = 35,
        CD_FORMULA_TAGVARIABLE = 36,
        CD_FORMULA_CATEGORY3 = 37,
        CD_FORMULA_CALCPASSAGGIO = 38,
        CD_FORMULA_INCLUDE = 39,
        VISTA_FORMULA_SCRIPT = 40,
        VISTA_FORMULA_RESULTS = 41,
        VISTA_FORMULA_GROUP = 42,
        VISTA_FORMULA_VARIABLE = 43,
        VISTA_FORMULA_COMPLETA = 44,
        CALC_CORRENTE_NOMETAB = 45,
        CALC_COMPLETO_NOMETAB = 46,
        TAB_VARIABLE_BASE_NOMETAB = 47,
        TAB_VARIABLE_COMPANY_NOMETAB = 48,
        TAB_VARIABLE_EMPLOYEE_NOMETAB = 49,
        MOV_NOMETAB = 50,
        MENU1 = 51,
        MENUITEM = 52,
    };
    // An id outside the table gives an empty definition.
    explicit PayrollText(TextId id);
};

class PayrollMsg : public TextDef
{
public:
    enum TextId {
        NONRLABEL = 0,
        NOVALINIZIOLABEL = 1,
        // Posted by the recalculation: a line that reads itself, a script
        // that failed (%1 the line id, %2 the script's error), a document
        // without its transactions table.
        AUTORIFERIMENTO = 2,
        ERRORE_SCRIPT = 3,
        MANCA_MOVIMENTI = 4,
        // A progressive number too large to tell its period (%1 the number,
        // %2 the bound).
        PROGRESSIVO_FUORI_LIMITE = 5,
    };
    explicit PayrollMsg(TextId id);
};

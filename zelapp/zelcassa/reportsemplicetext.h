// The text table of the income and expense statement: the titles, column
// headers, totals and results it prints, and the text of an empty amount.
// The options of the statement take their default texts from it.
#pragma once

#include "system/textdef.h"

class ReportSempliceText : public TextDef
{
public:
    enum TextId {
        REP_NCD_TXT_CAT_TIT = 0,
        REP_NCD_TXT_CAT_TIT_IMPORTO1 = 1,
        REP_NCD_TXT_CAT_TIT_IMPORTO2 = 2,
        REP_NCD_TXT_CAT_TOT = 3,
        REP_NCD_TXT_CAT_UTILE = 4,
        REP_NCD_TXT_CAT_PERDITA = 5,
        REP_NCD_TXT_PERC_TIT = 6,
        REP_NCD_TXT_CONTI_TIT = 7,
        REP_NCD_TXT_CONTI_TOT = 8,
        REP_NCD_TXT_CONTI_UTILE = 9,
        REP_NCD_TXT_CONTI_PERDITA = 10,
        REP_NCD_TXT_DIFFERENZA = 11,
        REP_NCD_TXT_BUDGET = 12,
        REP_NCD_TXT_IMPORTOZERO = 13
    };
    // The entry of id with plural count count (-1: none); an id outside
    // 0..13 keeps only the context and the count.
    ReportSempliceText(TextId id, int count = -1);
};

// Resets of the period columns of the account tables. The period columns
// (1030 PeriodBegin to 1034 PeriodTotal of Accounts and Categories) show
// the balances of a chosen period; whenever the year's balances are rebuilt
// they no longer match the period they claim, so they are emptied and their
// period texts and attributes cleared. These operations change the tables
// directly: no undo step, no message.
#pragma once

#include <QString>

class ContBase;
class ZDTabDati;

class ContBase_CompatibilityOldVersions
{
public:
    // Empties the period columns of Accounts and Categories (when present),
    // writes the default period selection onto both tables and clears the
    // columns' second headers and period attributes. Nothing for null.
    static void TabContiVistaPeriodo_VuotaColonne(ContBase *conta);
    // Sets the second header and the period attributes (101, 103, 104, 105)
    // of the five period columns, in the definitions and every view, to the
    // text. Nothing for a null table.
    static void TabContiVistaPeriodo_SetIntestazioneColSegmento(ZDTabDati *table, const QString &text);
    // Files of version 7 kept the balances of a period in a view of their
    // own (number 15) of Accounts and Categories; a new year's file drops
    // it. A table without that view is left as it is. Nothing for null.
    static void ConversioneVersione7_TabContiEliminaVistaPeriodo(ContBase *conta);
};

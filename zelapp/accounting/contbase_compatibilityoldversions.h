// What accounting documents saved by older releases need to read as current
// ones: the conversions of versions 5, 6 and 7 (each step guarded by the
// version texts and by the state of the tables, so that a current document
// is left as it is), the check of exchange rates of multi-currency files,
// the credit-card columns of the VAT block, and the resets of the period
// columns of the account tables.
//
// Resets of the period columns of the account tables. The period columns
// (1030 PeriodBegin to 1034 PeriodTotal of Accounts and Categories) show
// the balances of a chosen period; whenever the year's balances are rebuilt
// they no longer match the period they claim, so they are emptied and their
// period texts and attributes cleared. These operations change the tables
// directly: no undo step, no message.
#pragma once

#include <QString>

class ContBase;
class CProgrVersionNum;
class TipoColonna;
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

    // The conversions, run in this order once per read file. Each is
    // skipped whole when both the highest and the last-saved version are
    // above 5.9.0, 6.9.0 and 7.9.0 respectively.
    static void ConversioneVersione5(ContBase *conta);
    static void ConversioneVersione6(ContBase *conta);
    static void ConversioneVersione7(ContBase *conta);
    // A new document built like the given one (type, options, decimals,
    // language), whose columns and names are copied; null when none could
    // be made. The caller releases its document through the manager.
    static ContBase *CreaContBaseNuova(ContBase *conta);
    // Inserts the column into the column definitions and every view after
    // column ncd (at the end when there is none), unless the table already
    // has it. Nothing for a null table.
    static void ColonnaInsertAfterNcd(ZDTabDati *table, const TipoColonna &colonna, qint32 ncd);
    // Multi-currency double entry of highest version 7.0.0 or lower:
    // exchange rates whose multiplier worked differently then, when a
    // currency amount uses them, are reported, the document made read-only
    // and a full recheck asked for. Always true.
    static bool ConversioneVersione7_CambiMultimoneta(ContBase *conta);
    // The credit-card columns 1113 and 1142 of the VAT block: added to the
    // transactions, VAT summary and account card when the transactions lack
    // them; removed from all three when no transaction uses them.
    static void ConversioneVersione7_TabMovCreaColonneCartaCredito(ContBase *conta);
    static void ConversioneVersione7_TabMovEliminaColonneCartaCredito(ContBase *conta);
    // Files before version 400 kept exchange-rate multipliers with the other
    // sign: in every rate row using field 1010, 1014 or 1015, the multiplier
    // (1013) is negated, or "-1" when it is empty or not a number; with
    // clear1019 field 1019 of that row is emptied too.
    static void InvertiMoltCambi(ZDTabDati *rates, bool clear1019);
    // The amount with the other sign ("" stays "", a text that is not a
    // number is kept as it is).
    static QString ImportoNegativo(const QString &amount);

    // The version texts compared: both above the bound skips a conversion.
    static bool Salta(const CProgrVersionNum &highest, const CProgrVersionNum &lastSaved,
                      const CProgrVersionNum &bound);
};

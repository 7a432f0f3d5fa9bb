// The options of carrying the balances of one year into the next: which
// account classes and cost centres take their closing balance as opening
// balance, and up to three accounts that receive the year's result (the
// total to allocate, the balance sheet's profit with its sign inverted).
// Kept in the old year's file under "CONTA"/"RIPORTASALDI" (the defaults of
// the next carry-forward) and in the new one under "CONTA"/"RIPRENDISALDI"
// (the defaults of a later update of the opening balances).
#pragma once

#include "base/document/parametridlg.h"

#include <QString>

class CD_RiportaSaldi_Parametri : public ParametriDlgCC
{
public:
    CD_RiportaSaldi_Parametri() = default;

    // The carry flags and the total are fields base + 1001 to base + 1007;
    // the allocation accounts and amounts are always fields 1100, 1101,
    // 1110, 1111, 1120 and 1121, whatever the base. A field the record
    // lacks keeps the current value; any flag other than 0 reads as true.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    // Differs in the choices the user makes: the flags and the allocation
    // accounts. The amounts and the total follow the books, not the user.
    bool operator!=(const CD_RiportaSaldi_Parametri &other) const;
    bool operator==(const CD_RiportaSaldi_Parametri &other) const { return !(*this != other); }

    // Not stored: the dialog sets it exactly when the balance sheet is
    // carried and the profit and loss statement is not.
    bool assegnaUtile = true;
    // The accounts that receive the result and the amounts they receive.
    QString contoAssegnazione[3];
    QString importoAssegnazione[3];
    QString totaleDaAssegnare;
    // BClass 1 and 2.
    bool riportaBilancio = true;
    // BClass 3 and 4: only Prior is filled when off.
    bool riportaContoEconomico = false;
    // BClass 5 to 9.
    bool riportaFuoriBilancio = true;
    // Cost centres ".", "," and ";".
    bool riportaCC1 = false;
    bool riportaCC2 = false;
    bool riportaCC3 = true;
};

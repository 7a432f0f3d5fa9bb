// A row of the Accounts table of a double-entry document decoded for
// checking and posting: the common account record with the BClass, the
// Totals row of that class and, in multi-currency documents, the account's
// currency, its amounts in that currency converted back to the basic
// currency, and the exchange difference. Built per call and discarded.
#pragma once

#include "zelapp/rows/tipocontibase.h"

class TipoRiga;

class TipoContiDoppia : public TipoContiBase
{
public:
    TipoContiDoppia() = default;
    ~TipoContiDoppia() override;
    void AzzeraValori(long row) override;

    // The integer an account class or a rate starts with ("01" is 1, "1.25"
    // is 1, an empty text 0).
    static int InteroClasse(const QString &text);

    // Balance-sheet and off-balance classes (1, 2, 5, 6).
    static bool IsClasseBilancio_e_FB(int classe) { return classe == 1 || classe == 2 || classe == 5 || classe == 6; }
    bool IsContoBilancio_e_FB() const { return isConto && IsClasseBilancio_e_FB(NrClasse); }
    // The classes that carry opening balances (1 to 4).
    bool IsClasseSaldiApertura() const;
    bool IsConSaldo() const { return !saldo.isEmpty() || !SaldoDivisa.isEmpty(); }
    bool IsConMovimento(const TipoRiga &row) const;

    QString Classe;
    int NrClasse = 0;
    qint64 NrRigaTotali = -1;
    QString Divisa;
    CStringW AperturaDivisa;
    CStringW SaldoDivisa;
    CStringW AperturaCalcolata;
    CStringW SaldoCalcolato;
    CStringW DifferenzaCambio;
    CStringW CambioCorrente;
    CStringW CambioApertura;
    CStringW CambioMolt;
    bool CambioFisso = false;

    bool DivisaContoNonTrovata = false;
    bool CambioNonTrovato = false;
    bool CCeClasse = false;
    bool ClasseENomeGruppo = false;
    bool ClasseNonTrovata = false;
    bool ContoClasse34NonInDivisaBase = false;
    bool ContoNormaleSenzaClasse = false;
};

// An income-expense or cash-book transaction (or budget) row decoded for
// checking and posting: the account and the category it touches, the
// amounts and signs each receives, and the problems found. A category found
// in the Accounts table makes the row a transfer between two accounts,
// which moves the other account the opposite way. ContCassa fills the
// record (TipoMov_RiempiTipoMov) and posts its messages
// (TipoMov_VisualizzaErrori).
#pragma once

#include "zelapp/rows/tipomovbase.h"

class TipoMovCassa : public TipoMovBase
{
public:
    TipoMovCassa() = default;
    ~TipoMovCassa() override;
    void AzzeraValori(long row) override;
    CStringW GetImportoDifferenza() const override { return ImportoDifferenza; }

    // The signed amount to post on the account / on the category; false
    // with an empty amount when nothing is to be posted.
    bool GetImportoRegistraConto(CStringW &importo) const;
    bool GetImportoRegistraCategoria(CStringW &importo) const;
    // An amount with the sign of its side: negated when negative is true.
    static CStringW ConSegno(const CStringW &amount, bool negative);

    CStringW Entrate;              // Income 1351
    CStringW Uscite;               // Expenses 1352
    CStringW ImportoMov;           // field 1359
    CStringW ImportoConto;         // |field 1354|
    bool ImportoContoNegativo = false;
    CStringW ImportoDivisa2;       // AmountCurrency2 1360
    CStringW ImportoDivisa2Calcolato;
    CStringW ImportoDifferenza;

    QString ContoScritto;          // Account 1357 as typed
    QString ContoSenzaCommento;
    QString Conto;
    qint64 NrRigaConto = -1;
    bool ContoTrovato = false;
    bool ContoNonTrovato = false;
    bool SegmentiContoMancanti = false;
    QStringList ListaSegmentiConto;

    QString CategoriaScritta;      // Category 1350 as typed
    QString CategoriaSenzaCommento;
    QString Categoria;
    CStringW ImportoCategoria;     // |field 1355|
    bool ImportoCategoriaNegativo = false;
    qint32 TabCategoria = 0;       // 101, 100, or 0 when none
    qint64 NrRigaCategoria = -1;
    bool CategoriaTrovata = false;
    bool CategoriaNonTrovata = false;
    bool SegmentiCategoriaMancanti = false;
    QStringList ListaSegmentiCategoria;

    bool SaldoNonZero = false;
};

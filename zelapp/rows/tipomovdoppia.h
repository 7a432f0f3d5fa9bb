// A double-entry transaction (or budget) row decoded for checking and
// posting: the debit and credit accounts with the amounts each receives, in
// the basic currency and in the account's own currency, the exchange data of
// the row compared with the rate table, and one flag per problem found. A
// record is built for one row, used and thrown away; ContDoppia fills it
// (TipoMov_RiempiTipoMov) and turns its flags into messages
// (TipoMov_VisualizzaErrori).
#pragma once

#include "zelapp/rows/tipomovbase.h"

class TipoMovDoppia : public TipoMovBase
{
public:
    TipoMovDoppia() = default;
    ~TipoMovDoppia() override;
    void AzzeraValori(long row) override;
    CStringW GetImportoDifferenza() const override { return ImportoDifferenza; }

    // The amounts to post on the debit account, in basic currency and in
    // the account's currency; false (both empty) when nothing is posted.
    bool GetImportoRegistraContoDare(CStringW &importo, CStringW &importoDivisa) const;
    // The same for the credit account, both negative.
    bool GetImportoRegistraContoAvere(CStringW &importo, CStringW &importoDivisa) const;

    // Amounts and exchange data of the row.
    CStringW Importo;
    CStringW ImportoDivisa;
    QString SiglaDivisa;
    CStringW Cambio;
    CStringW CambioMolt;
    CStringW ImportoDivisaBaseCalcolato;
    CStringW ImportoDivisaCalcolato;
    CStringW CambioTabella;
    CStringW CambioMoltTabella;
    CStringW CambioMinimo;
    CStringW CambioMassimo;
    QString CambioFisso;
    CStringW ImportoDifferenza;

    // Debit and credit accounts.
    QString ContoDareTesto;
    QString ContoAvereTesto;
    QString ContoDareConSegmenti;
    QString ContoAvereConSegmenti;
    QString ContoDare;
    QString ContoAvere;
    qint64 NrRigaContoDare = -1;
    qint64 NrRigaContoAvere = -1;
    int ClasseContoDare = 0;
    int ClasseContoAvere = 0;
    QString DivisaContoDare;
    QString DivisaContoAvere;
    QString DivisaContoIva;
    QString DivisaCC[3];
    CStringW ImportoContoDare;
    CStringW ImportoContoAvere;
    CStringW ImportoContoDareDivisa;
    CStringW ImportoContoAvereDivisa;
    bool ContoDareDaRegistrare = false;
    bool ContoAvereDaRegistrare = false;
    bool SegmentiContoDareMancanti = false;
    bool SegmentiContoAvereMancanti = false;
    QStringList ListaSegmentiContoDare;
    QStringList ListaSegmentiContoAvere;

    // Check flags.
    bool CambioInesatto = false;
    bool CambioSottoMinimo = false;
    bool CambioSopraMassimo = false;
    bool DivisaNonTrovata = false;
    bool DueImportiDivisaBase = false;
    bool CambioConDivisaBase = false;
    bool NonCambioFisso = false;
    bool MoltDiversoDaTabella = false;
    bool IvaImponibileNonInDivisaBase = false;
    bool ContoDareNonTrovato = false;
    bool ContoDareSenzaClasse = false;
    bool ContoDareNonInDivisaReg = false;
    bool ContoDareIvaNonInDivisaBase = false;
    bool IvaInDareSenzaContoDare = false;
    bool ContoAvereNonTrovato = false;
    bool ContoAvereSenzaClasse = false;
    bool ContoAvereNonInDivisaReg = false;
    bool ContoAvereIvaNonInDivisaBase = false;
    bool IvaInAvereSenzaContoAvere = false;
};

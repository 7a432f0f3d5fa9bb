// The part of a decoded transaction row that both accounting types share:
// the date, the VAT code checked against the VAT codes table, the VAT
// account, the three cost centres, and the outcome of the row's checks as
// flags and an error level. Each accounting type derives its own record,
// which adds the accounts, amounts and currency, and decodes a row in this
// order: AzzeraValori, Riempi_Inizio, its own fields,
// Riempi_DovrebbeRegistrareConti, its own errors, Riempi_Fine.
// The record owns its texts and refers to no table or row after decoding.
#pragma once

#include "system/contcampo.h"
#include "system/cstringw.h"
#include "zelapp/rows/icontamovbase.h"

#include <QString>
#include <QStringList>
#include <QVarLengthArray>

class TipoRiga;

// The fields of a row's record found in one walk over it, so that a
// decoding that reads a dozen fields does not walk the record a dozen
// times. The texts are views of the record: the row must stay alive and
// unchanged while they are read.
class CampiRiga
{
public:
    explicit CampiRiga(const ContCampo &valori);
    // The field's text; empty when unset.
    QStringView Vista(qint32 ncd) const;
    // The same as a string, as TipoRiga::CampoDatiGet gives it.
    QString Testo(qint32 ncd) const;

private:
    // In ascending number, as the record keeps them.
    QVarLengthArray<ContCampo::FieldRef, 64> m_campi;
};

class TipoMovBase
{
public:
    // One cost centre of the row (prefix "." for CC1, "," for CC2, ";" CC3).
    struct CentroCosto {
        QString id;           // as used: prefix in front, brackets removed
        QString scritto;      // the column as written
        QString testoTipo;    // kept for the accounting type
        CStringW importo;
        CStringW importoValuta;
        bool meno = false;    // written with a leading minus
        qint64 riga = -1;
        qint32 tabella = 0;   // 101 categories, 100 accounts
        bool registra = false;
        bool nonTrovato = false;
        bool nonInDivisaReg = false;
        bool nonInDivisaBaseConIva = false;
        bool haErrore = false;
    };

    TipoMovBase() = default;
    virtual ~TipoMovBase();
    // Every field to its reset value, the row to the given position.
    virtual void AzzeraValori(long row);
    // The difference of the transaction; each accounting type gives its own.
    virtual CStringW GetImportoDifferenza() const = 0;

    // The three steps that read the accounting object, through
    // IContaMovBase (tipomovbase_conta.cpp).
    // The shared decoding: date, system code, VAT code, VAT account, cost
    // centres. Always true.
    bool Riempi_Inizio(TipoRiga &row, const IContaMovBase *conta);
    // The same from the row's fields read once (campi made from row).
    bool Riempi_Inizio(const TipoRiga &row, const CampiRiga &campi, const IContaMovBase *conta);
    // Which of the VAT account and the cost centres get a journal line;
    // conIva: the file has VAT columns.
    bool Riempi_DovrebbeRegistrareConti(TipoRiga &row, bool conIva);
    // The date checks and the error level.
    bool Riempi_Fine(TipoRiga &row, const IContaMovBase *conta);
    bool Riempi_Fine(const TipoRiga &row, const CampiRiga &campi, const IContaMovBase *conta);

    // The amount and the amount in currency to post on a cost centre or on
    // the VAT account; false (both empty) when nothing is to be posted.
    bool GetImportoRegistraCC1(CStringW &importo, CStringW &importoValuta) const;
    bool GetImportoRegistraCC2(CStringW &importo, CStringW &importoValuta) const;
    bool GetImportoRegistraCC3(CStringW &importo, CStringW &importoValuta) const;
    bool GetImportoRegistraContoIva(CStringW &importo, CStringW &importoValuta) const;

    // Row and date.
    qint32 livelloErrore = 0;
    qint64 riga = -1;
    bool ignorata = false;
    QString sysCod;
    CStringW data;
    bool haContenuto = false;

    // VAT code.
    QString codIva;
    QString codIvaScritto;
    qint64 codIvaRiga = -1;
    bool codIvaSenzaAvviso = false;
    bool codIvaNonTrovato = false;
    bool datiIvaDiversi = false;

    // VAT account.
    QString contoIva;
    QString contoIvaScritto;
    QString contoIvaUsato;
    QString contoIvaTestoTipo;
    CStringW ivaRegistrata;
    CStringW ivaRegistrataValuta;
    CStringW ivaLordo;
    CStringW ivaLordoMenoDeducibile;
    QString contoIvaContropartita;
    qint64 contoIvaRiga = -1;
    qint32 contoIvaTabella = 0;
    bool registraContoIva = false;
    bool ivaRegistrataNegativa = false;
    bool ivaCalcolataNegativa = false;
    bool contoIvaNonTrovato = false;
    bool contoIvaNonInDivisaBase = false;
    bool contoIvaSegmentoMancante = false;
    QStringList segmentiMancanti;

    // VAT warnings.
    bool ivaMaggioreImporto = false;
    bool ivaRecuperabileDubbia = false;
    bool ivaDovutaDubbia = false;
    bool contoIvaUsatoNellaReg = false;
    bool contoIvaErrore = false;
    bool percCCNonUsata = false;
    bool percCCData = false;

    CentroCosto cc[3];

    // Final checks.
    bool ccSegnoMenoNonUsato = false;
    bool primaDataInizio = false;
    bool dopoDataFine = false;
    bool senzaData = false;
    bool inPeriodoBloccato = false;

private:
    bool importoRegistra(const CStringW &a, const CStringW &b, bool registra, bool meno, CStringW &importo,
                         CStringW &importoValuta) const;
};

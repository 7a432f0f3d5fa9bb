// What the shared decoding of a transaction row (TipoMovBase::Riempi_Inizio,
// Riempi_Fine) reads of the accounting it decodes for: a few settings of
// the file's base data, the VAT codes table and the lookups of an account.
// The row records sit below the accounting object, so the accounting object
// answers these itself (ContBase implements them).
#pragma once

#include "system/cstringw.h"

#include <QString>

class QStringList;
class ZDTabDati;

class IContaMovBase
{
public:
    // The settings of the base data the decoding reads, as plain values.
    struct DatiBase {
        bool conIva = false;                 // the file has VAT columns
        QString contoIva;                    // default VAT account
        CStringW roundingIva;                // default VAT minimum rounding
        bool tipoImportoInRiga = false;      // each transaction its amount type
        bool segnoCCisSegnoImporto = false;  // a cost centre's minus is the amount's
        CStringW dataInizio;                 // accounting period
        CStringW dataFine;
        CStringW dataBlocco;                 // transactions locked up to
        bool dataObbligatoria = false;       // a transaction needs a date
    };

    virtual ~IContaMovBase() = default;

    virtual DatiBase MovBase_DatiBase() const = 0;
    // The VAT codes table; null without one.
    virtual ZDTabDati *MovBase_TabCodiciIva() const = 0;
    // The first row of the table whose column holds the text; false and -1
    // when none.
    virtual bool MovBase_TrovaPrimaRiga(ZDTabDati *table, qint32 ncd, const QString &text,
                                        qint64 &row) const = 0;
    // The account part of an account text (its segments left out).
    virtual QString MovBase_Conto(const QString &text) const = 0;
    // The account in the Categories, then in the Accounts (table 101 or
    // 100, else 0); false and row -1 when absent.
    virtual bool MovBase_TrovaConto(const QString &id, qint32 &tableId, qint64 &row) const = 0;
    // Appends the segments of the account text that no table has; true
    // when one was appended.
    virtual bool MovBase_SegmentiMancanti(const QString &account, QStringList &missing) const = 0;

    // An account or code commented out by a leading "[" reads as empty;
    // any other text is returned unchanged.
    static QString ContoCommentato_Rimuovi(const QString &text)
    {
        return text.startsWith(QLatin1Char('[')) ? QString() : text;
    }

protected:
    IContaMovBase() = default;
    IContaMovBase(const IContaMovBase &) = default;
    IContaMovBase &operator=(const IContaMovBase &) = default;
};

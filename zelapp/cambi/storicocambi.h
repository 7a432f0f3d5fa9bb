// The exchange-rate history (application type 100.200): a document with one
// table, the exchange rates (105), where a user keeps the rates of several
// currencies over time. Undated rows hold the current rates, dated rows the
// rates valid from their date.
//
// The exchange-rate lookups and conversions every multi-currency document
// shares are the static members of its base CambiConta, so that a
// StoricoCambi::Cambio_TrovaRiga reads as it always did here, while the
// accounting types reach them without naming this type.
#pragma once

#include "base/document/zelaction.h"
#include "system/cstringw.h"
#include "zelapp/exchangerates/cambiconta.h"

#include <QString>
#include <QStringList>

class DatiBaseConta;
class ListaContCampo;
class RigaList;
class TipoRiga;
class ZDTabDati;

class StoricoCambi : public ZelAction, public CambiConta
{
public:
    // The document's main table becomes the rate table; no table yet.
    StoricoCambi(ZelCartella *document, const OpzioniCreaCartella &options);
    ~StoricoCambi() override;

    // Creates the rate table, keeps it and adds it to the document.
    bool CreateAllDataUnits() override;
    // A new rate table (one empty row, views 1 and 12, no key column) for
    // the caller to add.
    ZDTabDati *CreateUnitCambi() const;
    // Takes the document's table 105; false when the file has none.
    bool VerifyLettoTuttoDaFile() override;
    // Files before version 400 kept the multipliers with the other sign.
    bool V3Converti_InvertiMoltCambi() override;
    // Values typed into the rate table lose their outer blanks.
    void ChangeNotifyTestValore_Pulisci(qint32 table, qint32 column, QString &value) override;
    void RecuperaInfo(InfoMessages &info, qint32 table, qint64 row, qint32 column) override {}

    ZDTabDati *GetTabCambi() const { return m_tabCambi; }

    // Appends a dated copy of every undated rate, after an empty row and a
    // bold title row; one undo step. Nothing for a table without undated
    // rates.
    void CreaNuovaSerieCambi(const CStringW &date);
    // Sorts by reference currency, currency, date / by date, reference
    // currency, currency; each records an undo step "Sort rows" first.
    void OrdinaPerDivisa();
    void OrdinaPerData();
    // The rows of the standard currency list the program installs: one
    // undated row per ISO 4217 currency with its name and decimals, no rate.
    static void CreaRigheDiviseStandard(RigaList &out);

private:
    void ordina(qint32 key1, qint32 key2, qint32 key3);

    ZDTabDati *m_tabCambi = nullptr;
};

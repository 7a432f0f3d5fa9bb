// The currency conversions of a double-entry document: the exchange-rate
// lookups of CambiConta bound to the document's accounting properties,
// rate table and roundings, and the stored rate of the second currency.
#include "zelapp/doppiaba/contdoppia.h"

#include "base/common/strurigheestrai.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "system/cdecimal.h"

#include <QCoreApplication>

namespace {

// The document's amount rounding (amounts in the basic currency).
CArrotonda arrotondaDocumento(const ZelCartella *document)
{
    return document ? document->GetArrotonda() : CArrotonda();
}

} // namespace

bool ContDoppia::Cambio_TrovaRiga(const QString &currency, TipoRiga &out) const
{
    return CambiConta::Cambio_TrovaRiga(m_datiBaseConta, m_tabCambi, currency, out);
}

bool ContDoppia::Cambio_Storico_TrovaRiga(const QString &currency, const CStringW &date, TipoRiga &out) const
{
    return CambiConta::Cambio_Storico_TrovaRiga(m_datiBaseConta, m_tabCambi, date, currency, out);
}

bool ContDoppia::Cambio_CambiaInDivisaBase(const TipoRiga &row, const CStringW &amount, CStringW &out) const
{
    return CambiConta::Cambio_CambiaInDivisaBase(arrotondaDocumento(m_cartella), row, amount, out);
}

bool ContDoppia::Cambio_CambiaInDivisaBaseAper(const TipoRiga &row, const CStringW &amount, CStringW &out) const
{
    // The opening rate goes into a copy: written into the caller's row, a
    // later conversion with that row would silently use the opening rate.
    TipoRiga opening = row;
    opening.CampoDatiSet(CambiConta::NCD_CAMBIO, row.CampoDatiGet(CambiConta::NCD_CAMBIOAPERTURA));
    return CambiConta::Cambio_CambiaInDivisaBase(arrotondaDocumento(m_cartella), opening, amount, out);
}

bool ContDoppia::Cambio_CambiaInDivisa(const TipoRiga &row, CStringW &out, const CStringW &basicAmount) const
{
    return CambiConta::Cambio_CambiaInDivisa(m_datiBaseConta.ArrotondaDivisaBase, row, out, basicAmount);
}

bool ContDoppia::Cambio_TrovaIlCambio(const CStringW &multiplier, CStringW &out, const CStringW &amountCurrency,
                                      const CStringW &basicAmount) const
{
    return CambiConta::Cambio_TrovaIlCambio(arrotondaDocumento(m_cartella), multiplier, out, amountCurrency,
                                              basicAmount);
}

bool ContDoppia::Cambio_ArrotondaInDivisaBase(const CStringW &in, CStringW &out) const
{
    out = in;
    const CArrotonda document = arrotondaDocumento(m_cartella);
    if (document.GetDecimals() != m_datiBaseConta.ArrotondaDivisaBase.GetDecimals())
        out.ConvFromNum(in.ConvToDecimal(), document);
    return true;
}

void ContDoppia::Cambi_RimuoviCambiStorico()
{
    if (!m_tabCambi)
        return;
    StruRigheEstrai undated;
    undated.ncd = CambiConta::NCD_DATA;
    undated.tipoConfronto = StruRigheEstrai::confrontoVuoto;
    m_tabCambi->RigheEstrai(undated);
}

void ContDoppia::Cambi_MettiCambioDivisa2()
{
    DatiBaseConta &d = m_datiBaseConta;
    if (!d.MultiDivisa)
        return;
    m_cambioDivisa2Pronto = false;
    d.Divisa2_Molt.clear();
    d.Divisa2_Cambio.clear();
    if (d.DivisaBase == d.Divisa2) {
        m_cambioDivisa2Pronto = true;
        return;
    }
    TipoRiga row;
    if (Cambio_TrovaRiga(d.Divisa2, row)) {
        d.Divisa2_Molt = row.CampoDatiGet(CambiConta::NCD_MOLTIPLICATORE);
        d.Divisa2_Cambio = row.CampoDatiGet(CambiConta::NCD_CAMBIO);
    }
    m_cambioDivisa2Pronto = true;
}

bool ContDoppia::Cambio_CambiaInDivisa2(const QString &currency, const CStringW &amountCurrency,
                                        const CStringW &basicAmount, CStringW &out) const
{
    out.clear();
    if (!m_cambioDivisa2Pronto)
        return false;
    const DatiBaseConta &d = m_datiBaseConta;
    if (d.Divisa2.isEmpty() || currency.isEmpty() || amountCurrency.isEmpty())
        return true;
    CStringW value;
    if (currency == d.Divisa2) {
        value = amountCurrency;
    } else if (d.DivisaBase == d.Divisa2) {
        value = basicAmount;
    } else {
        TipoRiga rate;
        rate.CampoDatiSet(CambiConta::NCD_MOLTIPLICATORE, d.Divisa2_Molt);
        rate.CampoDatiSet(CambiConta::NCD_CAMBIO, d.Divisa2_Cambio);
        CambiConta::Cambio_CambiaInDivisa(d.ArrotondaDivisa2, rate, value, basicAmount);
    }
    out.ConvFromNum(value.ConvToDecimal(), d.ArrotondaDivisa2);
    return true;
}

// ---- Imported openings of a multi-currency book ----

ZelAction::ValoreCalcolato ContDoppia::ImportaValoreCalcolato(qint32 table, qint32 column, const QString &value,
                                                              TipoRiga &row, QString &reason)
{
    constexpr qint32 kApertura = 1024;
    constexpr qint32 kDivisaConto = 1050;
    constexpr qint32 kAperturaDivisa = 1051;
    const DatiBaseConta &d = m_datiBaseConta;
    if (table != TAB_CONTI || column != kApertura || !d.MultiDivisa)
        return ValoreTralasciato;
    const QString base = d.DivisaBase;
    const QString divisa = row.CampoDatiGet(kDivisaConto).trimmed();
    if (base.isEmpty()) {
        reason = QCoreApplication::translate("ContDoppia", "the books have no basic currency");
        return ValoreRifiutato;
    }
    // Given with OpeningCurrency, the opening is the figure the book
    // computes from it: stored when it is the same amount, else left out
    // (the import names it) in favour of the account's own currency.
    const QString inDivisa = row.CampoDatiGet(kAperturaDivisa).trimmed();
    if (!inDivisa.isEmpty()) {
        const CDecimal a(inDivisa);
        const CDecimal b(value);
        const bool same = inDivisa == value || (a.IsFinite() && b.IsFinite() && a == b);
        if (!same || (!divisa.isEmpty() && divisa != base))
            return ValoreTralasciato;
    } else if (!divisa.isEmpty() && divisa != base) {
        // Only the exchange rate of the opening could tell the amount in
        // the account's currency.
        reason = QCoreApplication::translate("ContDoppia",
                                             "the opening of an account in %1 is given in OpeningCurrency")
                     .arg(divisa);
        return ValoreRifiutato;
    } else {
        row.CampoDatiSet(kAperturaDivisa, value);
    }
    if (divisa.isEmpty())
        row.CampoDatiSet(kDivisaConto, base);
    return ValoreSpostato;
}

// The columns of the exchange-rate tables: the Exchange rates table of a
// multi-currency accounting and the exchange-rate history document.
#include "zelapp/accounting/contbase.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/appextention.h"
#include "base/messages/apptext.h"
#include "system/languagedll.h"
#include "zelapp/accounting/colonneconta.h"

namespace {

using ColonneConta::testo;

// Exchange rates: 12 decimals rounded half up, never negative, shown with six.
TipoDefCampo cambio()
{
    TipoDefCampo def(TVC_Numero);
    def.arrotonda = CArrotonda(12, 3);
    def.valMin = QStringLiteral("0");
    return def;
}

} // namespace

// Takes the base columns first and then appends the rate columns, so the order of the add calls is
// the column order. The list is made as system view number 1. With history set, the date 1019 is
// visible and the opening rate 1015 is left out; otherwise 1019 is present but hidden.
ColonnaList ContBase::CreateCampiCambi(const LangModule *lang, bool history)
{
    ColonnaList list(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    list.nrVista = 1;
    list.vistaSistema = true;
    AppExtention::CreateCampiBase(list, lang);
    // A negative align keeps the alignment the column was constructed with, since 0 is a real
    // value here: the date passes 0, the rates pass -1. A null format likewise leaves the column's
    // own.
    auto add = [&](ContaText::TextId text, qint32 ncd, const TipoDefCampo &def, double width, int align,
                   bool visible, const char *format) {
        TipoColonna column(TipoNomeCampoCrea(ContaText(text), lang), ncd, def, width);
        column.colonnaSistema = true;
        if (align >= 0)
            column.allineamento = align;
        column.visibile = visible;
        if (format)
            column.formato = QString::fromLatin1(format);
        list.ColonnaInsertAt(column, list.count());
    };
    const char *rate = "0.000000";
    add(ContaText::CD_CAMBI_DATA, 1019, TipoDefCampo(TVC_Data), 200, 0, history, nullptr);
    add(ContaText::CD_CAMBI_DIVISARIF, 1018, testo(true), 200, 2, true, nullptr);
    add(ContaText::CD_CAMBI_ID_SIGLA_DIVISA, 1010, testo(true), 200, 2, true, nullptr);
    add(ContaText::CD_CAMBI_DES, 1011, testo(false), 500, -1, true, nullptr);
    add(ContaText::CD_CAMBI_FISSO, 1020, TipoDefCampo(TVC_Bool), 100, 2, false, nullptr);
    add(ContaText::CD_CAMBI_ARROT, 1012, cambio(), 200, -1, false, rate);
    // The multiplier may be negative (an inverted quotation).
    TipoDefCampo multiplier(TVC_Numero);
    multiplier.arrotonda = CArrotonda(12, 3);
    // The type rounds to twelve decimals but the format has two, so 1.2345 is kept in full and
    // shown as 1.23.
    add(ContaText::CD_CAMBI_MOLT, 1013, multiplier, 200, -1, true, "0.00");
    add(ContaText::CD_CAMBI_CAMBIO, 1014, cambio(), 200, -1, true, rate);
    if (!history)
        add(ContaText::CD_CAMBI_APER, 1015, cambio(), 200, -1, true, rate);
    add(ContaText::CD_CAMBI_MIN, 1016, cambio(), 200, -1, false, rate);
    add(ContaText::CD_CAMBI_MAX, 1017, cambio(), 200, -1, false, rate);
    TipoDefCampo count(TVC_Numero);
    count.valMin = QStringLiteral("0");
    add(ContaText::CD_CAMBI_DECIMALI, 1022, count, 200, -1, false, nullptr);
    add(ContaText::CD_CAMBI_NAZIONE, 1021, count, 200, -1, false, nullptr);
    return list;
}

// Resolves the language id to a locale and that to a language module, then hands over to the
// overload above, so both forms give the same columns.
ColonnaList ContBase::CreateCampiCambi(quint32 langId, bool history)
{
    const QLocale locale = LanguageDll::LocaleFromLangId(int(langId));
    return CreateCampiCambi(LanguageDll::GetInstance()->GetLanguage(locale), history);
}

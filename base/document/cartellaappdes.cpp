/*
 * Converts a document type of three numbers to and from text, and carries the options for creating
 * a document. The options start from the base settings, an existing document may then override
 * them, and SetValoriInImpostazioniBase stores them as the defaults for later files.
 * DatiBaseCartella is filled from these options and keeps the module of the current language in
 * step with its locale.
 */
#include "base/document/cartellaappdes.h"

#include "base/settings/impostazionibase.h"
#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "system/languagedll.h"

#include <QStringList>

CartellaAppDes::CartellaAppDes(const QString &text)
{
    // A missing part reads as an empty string and text that is no number fails toInt, so both give
    // 0: "10.x" becomes 10, 0, 0. Parts after the third are ignored.
    const QStringList parts = text.split(QLatin1Char('.'));
    gruppo = parts.value(0).trimmed().toInt();
    sottoTipo = parts.value(1).trimmed().toInt();
    variante = parts.value(2).trimmed().toInt();
}

QString CartellaAppDes::GetSelectionValue() const
{
    return QStringLiteral("%1.%2.%3").arg(gruppo).arg(sottoTipo).arg(variante);
}

// ---------------------------------------------------------------------------

OpzioniCreaCartella::OpzioniCreaCartella(const CartellaAppDes &des)
    : appDes(des)
{
    InizializzaDaImpostazioniBase();
}

OpzioniCreaCartella::OpzioniCreaCartella(const ZelCartella *document, int flags)
{
    // The settings come first, so that the options hold usable values even when document is null.
    InizializzaDaImpostazioniBase();
    if (document)
        document->GetOpzioniCreazione(*this);
    // Unless bit 0 of flags is set, the rounding type taken over is reduced to its normal form.
    if (!(flags & 1))
        tipoArrotondamento = CArrotonda::ToRoundTypeNormale(tipoArrotondamento);
}

void OpzioniCreaCartella::InizializzaDaImpostazioniBase()
{
    // Stands in while no settings are loaded; it has to live as long as the reference bound to it
    // below.
    const ImpostazioniBase defaults(nullptr);
    const ImpostazioniBase &settings = ToolMgr::impostazioniBase ? *ToolMgr::impostazioniBase : defaults;
    decimaliImporto = settings.decimalAmount;
    decimaliImportoValuta = settings.decimalAmountCurrency;
    const LangModule *module = LanguageDll::GetInstance()->GetLanguage(settings.langNewFile);
    // A module found for the language replaces the locale with its own; without one the locale of
    // the settings stays.
    locale = module ? QLocale(module->LocaleName()) : settings.langNewFile;
    nazione = settings.countryNewFile;
    tipoArrotondamento = settings.round05Up;
    conIndirizziInTabConti = settings.newFilesWithAddressInTabAccounts;
    conCentriCosto = settings.newFilesWithCostCenters;
    conValuta2 = settings.newFilesWithCurrency2;
    // These two have no counterpart read from the settings, so they start off and are not written
    // back either.
    conColonneDatev = false;
    conBudget = false;
}

void OpzioniCreaCartella::SetValoriInImpostazioniBase() const
{
    ImpostazioniBase *settings = ToolMgr::impostazioniBase;
    if (!settings)
        return;
    settings->decimalAmount = decimaliImporto;
    settings->decimalAmountCurrency = decimaliImportoValuta;
    settings->langNewFile = locale;
    settings->countryNewFile = nazione;
    settings->round05Up = CArrotonda::ToRoundTypeNormale(tipoArrotondamento);
    settings->newFilesWithAddressInTabAccounts = conIndirizziInTabConti;
    settings->newFilesWithCostCenters = conCentriCosto;
    settings->newFilesWithCurrency2 = conValuta2;
}

// ---------------------------------------------------------------------------

DatiBaseCartella::DatiBaseCartella(const OpzioniCreaCartella &options)
    : arrotonda(options.decimaliImporto, options.tipoArrotondamento)
    , nazione(options.nazione)
    , langCurrent(options.locale)
    , langCreation(options.locale)
    , langCreationDesiderata(options.locale)
{
    // Needs langCurrent, which the initializer list has already set.
    langModuleCurrent = LanguageDll::GetInstance()->GetLanguage(langCurrent);
}

int DatiBaseCartella::LangIdCurrent() const
{
    return LanguageDll::LocaleToLangId(langCurrent);
}

int DatiBaseCartella::LangIdCreation() const
{
    return LanguageDll::LocaleToLangId(langCreation);
}

int DatiBaseCartella::LangIdCreationDesiderata() const
{
    return LanguageDll::LocaleToLangId(langCreationDesiderata);
}

void DatiBaseCartella::SetLangCurrent(const QLocale &locale)
{
    langCurrent = locale;
    // The module belongs to the locale just stored; changing langCurrent without this lookup would
    // leave the old language's module in use.
    langModuleCurrent = LanguageDll::GetInstance()->GetLanguage(langCurrent);
}

void DatiBaseCartella::SetLangCurrent(int langId)
{
    // Goes through the overload so that the module is renewed too.
    SetLangCurrent(LanguageDll::LocaleFromLangId(langId));
}

void DatiBaseCartella::SetLangCreation(int langId)
{
    langCreation = LanguageDll::LocaleFromLangId(langId);
}

void DatiBaseCartella::SetLangCreationDesiderata(int langId)
{
    langCreationDesiderata = LanguageDll::LocaleFromLangId(langId);
}

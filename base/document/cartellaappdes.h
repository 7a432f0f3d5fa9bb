// The application type of a document (CartellaAppDes: group, sub-type,
// variant, written as in 100.110.100), the options with which a document is
// created (OpzioniCreaCartella) and the document's base data
// (DatiBaseCartella: headings, password, decimals and rounding of amounts,
// languages, free variables). Plain values.
#pragma once

#include "system/cdecimal.h"
#include "system/contcampo.h"

#include <QLocale>
#include <QString>

class LangModule;
class ZelCartella;

class CartellaAppDes
{
public:
    CartellaAppDes() = default;
    CartellaAppDes(qint32 group, qint32 subType, qint32 variant)
        : gruppo(group)
        , sottoTipo(subType)
        , variante(variant)
    {
    }
    // Reads the dotted form; a missing or non-numeric part gives 0.
    explicit CartellaAppDes(const QString &text);

    // Group and sub-type decide the type; the variant is not compared.
    bool operator==(const CartellaAppDes &other) const
    {
        return gruppo == other.gruppo && sottoTipo == other.sottoTipo;
    }
    bool operator!=(const CartellaAppDes &other) const { return !(*this == other); }

    QString GetSelectionValue() const;

    qint32 gruppo = 0;
    qint32 sottoTipo = 0;
    qint32 variante = 0;
};

class OpzioniCreaCartella
{
public:
    OpzioniCreaCartella() = default;
    // The descriptor, then every other option from the program settings.
    explicit OpzioniCreaCartella(const CartellaAppDes &appDes);
    // The options of an existing document: the settings first, then the
    // document's type, decimals, rounding, country and current language,
    // then what its application type adds. Unless bit 0 of flags is set the
    // rounding type becomes the current form of the older types.
    OpzioniCreaCartella(const ZelCartella *document, int flags);

    // Fills every option but the descriptor from the program settings
    // (defaults when the settings do not exist).
    void InizializzaDaImpostazioniBase();
    // Writes the same options back into the program settings.
    void SetValoriInImpostazioniBase() const;

    CartellaAppDes appDes;
    qint32 decimaliImporto = 2;
    qint32 decimaliImportoValuta = 2;
    QLocale locale;
    qint32 nazione = 0;
    qint32 tipoArrotondamento = 3;
    bool conIndirizziInTabConti = false;
    bool conCentriCosto = false;
    bool conColonneDatev = false;
    bool conValuta2 = false;
    bool conBudget = false;
};

class DatiBaseCartella
{
public:
    DatiBaseCartella() = default;
    explicit DatiBaseCartella(const OpzioniCreaCartella &options);

    QLocale LangCurrent() const { return langCurrent; }
    QLocale LangCreation() const { return langCreation; }
    QLocale LangCreationDesiderata() const { return langCreationDesiderata; }
    int LangIdCurrent() const;
    int LangIdCreation() const;
    int LangIdCreationDesiderata() const;
    const LangModule *LangModuleCurrent() const { return langModuleCurrent; }
    void SetLangCurrent(const QLocale &locale);
    void SetLangCurrent(int langId);
    void SetLangCreation(const QLocale &locale) { langCreation = locale; }
    void SetLangCreation(int langId);
    void SetLangCreationDesiderata(const QLocale &locale) { langCreationDesiderata = locale; }
    void SetLangCreationDesiderata(int langId);

    CArrotonda GetArrotonda() const { return arrotonda; }

    CartellaAppDes appDes;
    qint32 lastPage = 0;
    qint32 nrDocumento = 0;
    QString password;
    QString intestazione1;
    QString intestazione2;
    qint32 stileDefault = 0;
    CArrotonda arrotonda = CArrotonda(2, 3); // decimals and rounding type of amounts
    qint32 nazione = 0;
    qint32 hashMethod = 0;
    ContCampo varLibereChiave;
    ContCampo varLibereValore;
    ContCampo prefVisualizza;
    QLocale langCurrent;
    QLocale langCreation;
    QLocale langCreationDesiderata;
    const LangModule *langModuleCurrent = nullptr; // not owned
};

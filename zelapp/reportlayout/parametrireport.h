// ParametriReport: the report options of one row of an accounts or
// categories table: its flag text (VariabileFlags, read from the options
// column) and its section marker ("*", "**", "***", "#", "#X" or any other
// text, read from the section column). Every option reads as a three-state
// value: set by the row's own flags, otherwise inherited from the default
// options (a second ParametriReport owned by this one), otherwise not set.
// Setters write a flag only where the wanted value differs from what would
// be inherited, so the stored text stays short.
//
// The section tree, the row printers, the statements and the option
// dialogs read and write row options only through this class.
#pragma once

#include "zelapp/reportlayout/tristate.h"
#include "zelapp/reportlayout/variabileflags.h"

#include <QObject>

class ListaContCampo;

class IElementiReport
{
public:
    virtual ~IElementiReport() = default;
    // Records with field 1 the kind or id, field 2 the code, field 3 the text.
    virtual ListaContCampo GetSezioni() const = 0;
    virtual ListaContCampo GetVisualizzazioni() const = 0;
    virtual ListaContCampo GetColonne() const = 0;
};

class ParametriReport : public QObject, public IElementiReport
{
    Q_OBJECT
public:
    // Section markers.
    static const char *const FLAG_SEC_H;   // "*"
    static const char *const FLAG_SEC_H2;  // "**"
    static const char *const FLAG_SEC_H3;  // "***"
    static const char *const FLAG_SEC_X;   // "#X"
    static const char *const FLAG_SEC_N;   // "#"

    // Option flags.
    static const char *const FLAG_NOXL;
    static const char *const FLAG_XFORMAT;
    static const char *const FLAG_NOBASE;
    static const char *const FLAG_DES;
    static const char *const FLAG_G;
    static const char *const FLAG_T;
    static const char *const FLAG_PERC;
    static const char *const FLAG_LINVERT;
    static const char *const FLAG_LNINVERT;
    static const char *const FLAG_GA;
    static const char *const FLAG_SINVERT;
    static const char *const FLAG_SBALANCE;
    static const char *const FLAG_SINCOME;
    static const char *const FLAG_SNOTES;
    static const char *const FLAG_SHEADER;
    static const char *const FLAG_SFIRSTP;
    static const char *const FLAG_PB;
    static const char *const FLAG_PN;
    static const char *const FLAG_PA;
    static const char *const FLAG_XM0;
    static const char *const FLAG_ZM0;
    static const char *const FLAG_XD0;
    static const char *const FLAG_ZD0;
    static const char *const FLAG_XB0;
    static const char *const FLAG_ZB0;
    static const char *const FLAG_XG;
    static const char *const FLAG_ZG;
    static const char *const FLAG_SNOLIST;
    static const char *const FLAG_XS;
    static const char *const FLAG_ZS;
    static const char *const FLAG_XC;
    static const char *const FLAG_ZC;
    static const char *const FLAG_XE;
    static const char *const FLAG_ZE;
    static const char *const FLAG_XL;
    static const char *const FLAG_ZL;
    static const char *const FLAG_XA;
    static const char *const FLAG_ZA;
    // Group kinds 1, 2, 3 of the double-entry statements' options.
    static const char *const FLAG_GPB;
    static const char *const FLAG_GPI;
    static const char *const FLAG_GPE;
    // Reserved: no effect, kept in the text unchanged.
    static const char *const FLAG_XACCOUNT;
    static const char *const FLAG_XT;
    static const char *const FLAG_ZT;
    static const char *const FLAG_CV;
    static const char *const FLAG_VV;
    static const char *const FLAG_CACC;
    static const char *const FLAG_CDES;
    static const char *const FLAG_COPENING;
    static const char *const FLAG_COPENINGCUR;
    static const char *const FLAG_CBALANCECUR;
    static const char *const FLAG_CBALANCE;
    static const char *const FLAG_CINCOME;
    static const char *const FLAG_CPERC;
    static const char *const FLAG_CBALANCE_P;
    static const char *const FLAG_CINCOME_P;
    static const char *const FLAG_CBUDGET;
    static const char *const FLAG_CBUDGET_D;
    static const char *const FLAG_CX;
    static const char *const FLAG_XCACC;
    static const char *const FLAG_XCDES;
    static const char *const FLAG_XCOPENING;
    static const char *const FLAG_XCOPENINGCUR;
    static const char *const FLAG_XCBALANCECUR;
    static const char *const FLAG_XCBALANCE;
    static const char *const FLAG_XCINCOME;
    static const char *const FLAG_XCPERC;
    static const char *const FLAG_XCBALANCE_P;
    static const char *const FLAG_XCINCOME_P;
    static const char *const FLAG_XCBUDGET;
    static const char *const FLAG_XCBUDGET_D;
    static const char *const FLAG_ORDER;

    // Section kinds (Sezione).
    enum TipoSezione {
        SEZ_NESSUNA = 0,
        SEZ_PERSONALE = 1,
        SEZ_NASCOSTA = 2,
        SEZ_NOTE = 3,
        SEZ_TITOLO = 4,
        SEZ_TITOLO2 = 5,
        SEZ_TITOLO3 = 6
    };

    ParametriReport();
    explicit ParametriReport(const QString &flags);
    ParametriReport(const QString &flags, const QString &marker);
    // A null pointer gives empty, modified options.
    explicit ParametriReport(const ParametriReport *other);
    // The default is rebuilt from the other default's flag text only.
    ParametriReport(const ParametriReport &other);
    ParametriReport &operator=(const ParametriReport &other);
    ~ParametriReport() override;

    // A new object with a deep copy of the default.
    virtual ParametriReport *Copy() const;
    ListaContCampo GetSezioni() const override;
    ListaContCampo GetVisualizzazioni() const override;
    ListaContCampo GetColonne() const override;
    // The default, created empty when missing.
    virtual ParametriReport *Default();
    virtual TriStateBool IncludiContiSaldoZero() const;
    virtual void IncludiContiSaldoZero(const TriStateBool &value);
    virtual TriStateBool IncludiGruppiSaldoZero() const;
    virtual void IncludiGruppiSaldoZero(const TriStateBool &value);
    virtual TriStateBool IncludiContiConMovimenti() const;
    virtual void IncludiContiConMovimenti(const TriStateBool &value);
    // Never not set: defined false when nothing says otherwise.
    virtual TriStateBool PageBreakAfter() const;
    virtual TriStateBool PageBreakBefore() const;
    virtual TriStateInt Gruppo() const;
    virtual void Gruppo(const TriStateInt &value);
    virtual bool InizioSezione() const;
    virtual TriStateBool InvertiRiga() const;
    virtual void InvertiRiga(const TriStateBool &value);
    virtual bool InvertiSezione() const;
    virtual void InvertiSezione(bool value);
    virtual TriStateVisualizzazione Visualizzazione() const;
    virtual void Visualizzazione(const TriStateVisualizzazione &value);
    virtual TriStateInt Sezione() const;
    virtual void Sezione(const TriStateInt &value);
    virtual void SezioneElimina();

    // The default or none.
    const ParametriReport *Default() const { return m_default; }

    void SetVariabile(const QString &flags);
    void SetVariabile(const QString &flags, const QString &defaultFlags);
    QString GetVariabile() const { return m_flags.Get(); }
    QString GetStruttura() const { return m_struttura; }
    // True when the flags changed since the last call.
    bool Modificato();
    VariabileFlags &Flags() { return m_flags; }
    const VariabileFlags &Flags() const { return m_flags; }

    // 1, 2, 3 for the three heading kinds, 2147483647 otherwise.
    int LivelloSezione() const;

    TriStateBool EscludiSezione() const;
    void EscludiSezione(const TriStateBool &value);
    TriStateBool EscludiGruppi() const;
    TriStateBool EscludiFigli() const;
    void EscludiFigli(const TriStateBool &value);
    TriStateBool EscludiRigheVuote() const;
    void EscludiRigheVuote(const TriStateBool &value);
    TriStateBool EscludiRiga() const;
    void EscludiRiga(const TriStateBool &value);
    TriStateBool EscludiConti() const;
    void EscludiConti(const TriStateBool &value);
    TriStateBool GruppoParificatoAConto() const;
    void GruppoParificatoAConto(const TriStateBool &value);
    TriStateBool UsaComeRiferimentoPerc() const;
    TriStateBool EscludiSezioneDallaLista() const;
    TriStateInt LivelloGruppo() const;
    void LivelloGruppo(const TriStateInt &value);
    TriStateInt LivelloTitolo() const;
    void LivelloTitolo(const TriStateInt &value);
    TriStateInt EscludiLivello() const;
    void EscludiLivello(const TriStateInt &value);
    TriStateQString Descrizione() const;
    void Descrizione(const TriStateQString &value);
    TriStateQString RiferimentoPercSezione() const;
    void RiferimentoPercSezione(const TriStateQString &value);
    void PageBreakBefore(const TriStateBool &value);
    void PageBreakAfter(const TriStateBool &value);

    bool IgnoraEsclusioniRigaGruppo() const;
    void IgnoraEsclusioniRigaGruppo(bool value);
    bool UsaFormattazioneUtente() const;
    void UsaFormattazioneUtente(bool value);
    bool UsaValoriBase() const;
    void UsaValoriBase(bool value);

signals:
    void DataChanged();

protected:
    // For derived options: replace the owned default (deleting the old one)
    // and write the section code without any signal.
    void setDefault(ParametriReport *other);
    void setStruttura(const QString &code) { m_struttura = code; }

private:
    enum ModoScrittura { ScriviSempreValore, ScriviSeImpostato, ScriviSempre };
    using GetterBool = TriStateBool (ParametriReport::*)() const;

    // The first hit of the two flags, else the default's getter, else not set.
    TriStateBool leggiDueFlag(const char *flagTrue, const char *flagFalse, GetterBool getter,
                              bool falseFirst = false) const;
    void scriviDueFlag(const char *flagTrue, const char *flagFalse, GetterBool getter, const TriStateBool &value,
                       ModoScrittura mode);

    VariabileFlags m_flags;
    QString m_struttura;
    ParametriReport *m_default = nullptr;
};

// The value type of a table column: what a cell's text may contain, how it
// is checked when a user or an import writes it, and how it is turned into
// the text shown in the grid, the text offered in an editor and the text of
// the XML export. Every cell holds text in its stored form; this type is the
// only place that knows which stored form a column uses.
//
// TipoNomeCampoCrea is the name record from which new columns, views and
// data units take their name, XML name, header and description, read from
// one translatable text "name;header;description".
#pragma once

#include "system/cdecimal.h"
#include "system/errcdset.h"
#include "base/messages/apptext.h"

#include <QString>

class LangModule;
class TextDef;

enum TipoValoreCampo : qint32 {
    TVC_Testo = 0,
    TVC_Numero = 1,
    TVC_Importo = 2,
    TVC_Data = 3,
    TVC_Ora = 4,
    TVC_Bool = 5
};

class TipoDefCampo
{
public:
    explicit TipoDefCampo(qint32 kind = TVC_Testo);

    qint32 tipoValore;      // TipoValoreCampo, kept as a number (files hold any value)
    qint32 maxLunghezza;    // Text is cut to this many characters; 0 means no limit
    qint32 minLunghezza;    // shorter Text is accepted without the remaining checks
    CArrotonda arrotonda;   // decimals and rounding type of Number and Amount
    bool maiuscolo = false; // Text is turned to upper case
    QString valMin;         // stored form; empty means no lower bound
    QString valMax;         // stored form; empty means no upper bound

    bool IsNumeric() const { return tipoValore != TVC_Testo; }
    // The length to which TestaTesto cuts a text; negative for none.
    int LimiteLunghezza() const;
    void SetValMin(const QString &text) { valMin = text; }
    void SetValMax(const QString &text) { valMax = text; }

    // Checks (may normalise the text in place).
    ErrCDSet TestaValore(QString &text) const;
    ErrCDSet TestaTesto(QString &text) const;
    ErrCDSet TestaNumero(QString &text) const;
    ErrCDSet TestaData(QString &text) const;
    ErrCDSet TestaOra(QString &text) const;
    ErrCDSet TestaBool(QString &text) const;

    // Display form (grid, reports, printouts).
    QString ConvertiPerOutput(const QString &stored, const QString &format, const LangModule *lang) const;
    // Edit form (cell editor, text exports).
    QString ConvertiPerInputDati(const QString &stored, const LangModule *lang) const;
    // Stored form of a typed or pasted text.
    QString ConvertiFromInputDati(const QString &typed, const LangModule *lang) const;
    // Form of the document's XML export, and back.
    QString ConvertiPerOutputXML(const QString &stored, const LangModule *lang) const;
    QString ConvertiFromXML(const QString &text) const;
    // Cleans a text that should already be in stored form.
    QString ConvertiFromInternal(const QString &text) const;

    QString ConvertiPerOutputTesto(const QString &s, const QString &format, const LangModule *lang) const;
    QString ConvertiPerOutputNumero(const QString &s, const QString &format, const LangModule *lang) const;
    QString ConvertiPerOutputImporto(const QString &s, const QString &format, const LangModule *lang) const;
    QString ConvertiPerOutputData(const QString &s, const QString &format, const LangModule *lang) const;
    QString ConvertiPerOutputOra(const QString &s, const QString &format, const LangModule *lang) const;
    QString ConvertiPerOutputBool(const QString &s, const QString &format, const LangModule *lang) const;

    QString ConvertiPerInputDatiTesto(const QString &s, const LangModule *lang) const;
    QString ConvertiPerInputDatiNumero(const QString &s, const LangModule *lang) const;
    QString ConvertiPerInputDatiData(const QString &s, const LangModule *lang) const;
    QString ConvertiPerInputDatiOra(const QString &s, const LangModule *lang) const;
    QString ConvertiPerInputDatiBool(const QString &s, const LangModule *lang) const;

    QString ConvertiFromInputDatiTesto(const QString &t, const LangModule *lang) const;
    QString ConvertiFromInputDatiNumero(const QString &t, const LangModule *lang) const;
    QString ConvertiFromInputDatiData(const QString &t, const LangModule *lang) const;
    QString ConvertiFromInputDatiOra(const QString &t, const LangModule *lang) const;
    QString ConvertiFromInputDatiBool(const QString &t, const LangModule *lang) const;

    static QString GetDescrizione(qint32 kind);
    static QString GetTestoBool(bool value, const LangModule *lang = nullptr);
    static AppMsg GetResourceMessErr(ErrCDSet code);

    static const char *const testoBoolYes;
    static const char *const testoBoolNo;
};

class TipoNomeCampoCrea
{
public:
    TipoNomeCampoCrea() = default;
    TipoNomeCampoCrea(const TextDef &text, const LangModule *lang = nullptr);

    QString nome;
    QString nomeXml;
    QString header;
    QString descrizione;
};

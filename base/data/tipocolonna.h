#pragma once
// A column: one field of a table's rows as shown in one view. It says which
// field it shows (its column number), its names and headers, its value type,
// its width, its display settings and its protection. A table has a list of
// column definitions and one column list per view; the same column number
// occurs in several of them, each with settings of its own.
//
// Column numbers: the application types number their own columns below
// 4096; 4096..8191 are given to columns the user adds; 203..206 are
// temporary working columns. 0 or below is not a column.

#include "base/data/tipodefcampo.h"
#include "system/contcampo.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtXml/QDomElement>

class TipoColonna
{
public:
    // Codes of SetColonnaParametro.
    enum colParam : int {
        ColIntestazione1 = 1,
        ColIntestazione2 = 2,
        ColDescrizione = 3,
        ColNomeCampo = 4,
        ColNomeCampoXML = 5,
        ColVisibile = 6,
        ColLargPx = 7,
        ColSuPiuRighe = 8,
        ColStileNr = 9,
        ColProtezioneSistema = 11,
        ColValMin = 13,
        ColValMax = 14,
        ColExcludeFromPrint = 15,
        ColLunghezzaMin = 16,
        ColLunghezzaMax = 17,
        ColFormato = 18,
        ColLargUnit = 19,
        ColAttributoPrimo = 101   // 101 and above: the attribute with that id
    };

    TipoColonna();
    // With placeholder true: the column that lookups return for a missing
    // one (hidden, protected by the user, system column, system protected).
    explicit TipoColonna(bool placeholder);
    // A column of the given number and value type; name and XML name are the
    // name made a valid field name, header 1 and description the name as
    // given; unit width the width truncated; right-aligned unless Text.
    TipoColonna(const QString &nome, qint32 ncd, const TipoDefCampo &defCampo, double larghezza);
    // As above, with the four texts of a name record taken as they are.
    TipoColonna(const TipoNomeCampoCrea &nomi, qint32 ncd, const TipoDefCampo &defCampo, double larghezza);

    // Resets the display and identity settings; names, headers,
    // description, format, value type and attributes stay.
    void InizializzaVariabili();

    QString GetNomeCampo() const { return nomeCampo; }
    QString GetNomeCampoXML() const { return nomeCampoXML; }
    // Name = the text made a valid field name; with alsoXml the XML name too.
    void SetNomeCampo(const QString &nome, bool alsoXml = false);
    void SetNomeCampoXML(const QString &nome);

    void SetAttribute(int id, const QString &testo);
    QString GetAttribute(int id) const;
    const ContCampo &GetAttributes() const { return attributi; }

    bool IsProtetta() const { return userProtetto || protezioneSistema; }

    // Sets one parameter from a text (see colParam); unknown codes change
    // nothing. Note that the visibility, multi-line and exclude flags are
    // true for any non-empty text, "0" included.
    void SetColonnaParametro(int code, const QString &testo);
    // Copies the display settings of another column: headers, description,
    // format, style, attributes, alignment, widths, width percentage, user
    // protection, and the visibility when asked.
    void SetValoriVisualizzazione(const TipoColonna &other, bool alsoVisibility);

    // The display settings that differ from the reference, as an element
    // "tipoColonna" with the attribute "nrCampoDati"; a null element
    // without a reference.
    // The element outlives the document it was made in: append or import
    // it where it belongs, never ask it for its owner document.
    QDomElement DiffToXml(const TipoColonna *reference) const;
    // Differences are written, never read back.
    void FromXml(const QDomNode &node);

    // Members, in the order the program has always kept them.
    QString nomeCampo;               // set through SetNomeCampo
    QString nomeCampoXML;            // set through SetNomeCampoXML
    QString intestazione1;
    QString intestazione2;
    QString descrizione;
    QString formato;                 // display format of the value type
    qint32 allineamento = 0;         // 0 left, 1 right, 2 centred
    bool cancellata = false;         // only in lists of changed columns
    TipoDefCampo defCampo;           // Text, maximum length 256
    bool colonnaSistema = false;     // managed by an application type
    bool protezioneSistema = false;  // protected by the program
    qint32 largPx = 0;               // width on screen in pixels
    qint64 largUnit = 0;             // width in tenths of a length unit
    qint32 nrCampoDati = 0;          // the column number
    bool userProtetto = false;
    bool visibile = true;
    bool suPiuRighe = false;         // text wraps on several lines
    qint32 stileNr = 0;              // style number, 0 the default style
    bool excludeFromPrint = false;
    double largPercentuale = 0;      // share of the view's unit width; not stored
    ContCampo attributi;             // ids 101 and above

private:
    // The parts both named constructors share: number, value type, unit
    // width and the alignment that follows from the value type.
    TipoColonna(qint32 ncd, const TipoDefCampo &defCampo, double larghezza);
};

Q_DECLARE_METATYPE(TipoColonna)

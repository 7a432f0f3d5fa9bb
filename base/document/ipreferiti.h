// Compositions: named, stored sets of values of one parameter record of a
// dialog, a report or an export, recalled by name. The compositions of one
// kind form a list identified by a text id ("AccountingReport",
// "ArchiviaPdf", ...); the whole list is one XML text in the system-key row
// ("PREFERITI", id, ""), so it travels with the document.
//
// ClasseListaPreferiti holds one list in memory as an XML tree and does
// every operation on it. IPreferiti binds a list to its document, id and
// description, remembers whether it changed and writes it back only in
// Salva. Failures show as false, null or empty results; nothing is
// reported to the user, except a stored list that cannot be read: reading
// it from its document posts a warning, and its stored text is kept (never
// written over) until the user changes the list, so that the compositions
// it held are not lost to an empty or default list.
//
// Stored form: the declaration <?xml version="1.0" ?>, then "listaPreferiti"
// holding one "preferito" per composition (creation order; "nomePreferito"
// the name, "parametri" the record's element), then "ultimoSelezionato",
// "nomeDiSistema", "nomePredefinito" (only when set) and "lastPageIndex"
// (only above 0), re-appended at every write. The UTF-8 bytes stand in the
// row one character per byte, so readers of old files keep working.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

class ListaContCampo;
class ParametriDlgXML;
class TextDef;
class ZelCartella;

class ClasseListaPreferiti
{
public:
    enum eNuovoNome { NuovoNome_Nuovo = 0, NuovoNome_UltimoUsato = 1, NuovoNome_DiSistema = 2 };
    enum eOggettoRinomina { Rinomina_Sezione = 0, Rinomina_Parametro2 = 1, Rinomina_Parametro1 = 2 };

    // The system-key section of every list.
    static const char *const SEZIONE_SYSKEY; // "PREFERITI"

    ClasseListaPreferiti() = default;
    // Copies own their tree (a QDomDocument copy would share it).
    ClasseListaPreferiti(const ClasseListaPreferiti &other);
    ClasseListaPreferiti &operator=(const ClasseListaPreferiti &other);
    // Reads the row of the id; an empty list without a document.
    ClasseListaPreferiti(const ZelCartella *document, const QString &id);

    // Replaces the list by the one in the stored text; a text that does not
    // parse or lacks "listaPreferiti" gives an empty list, marked unreadable.
    void FromString(const QString &text);
    // Whether the last text read was not empty but gave no list; cleared by
    // the changes of the user (saving, renaming, deleting a composition).
    bool TestoIlleggibile() const { return m_testoIlleggibile; }
    // The stored text; re-appends the name elements and the page first.
    QString ToString();
    // Writes the text into the row when it differs; the document is then
    // marked modified. False without a document, when equal, or while the
    // list read is unreadable and unchanged.
    bool SalvaInSyskey(ZelCartella *document, const QString &id);
    // The same, recording an undo step named undoText first.
    bool SalvaInSyskey_ConUndo(ZelCartella *document, const QString &id, const TextDef &undoText);
    // Read the list of the id, then use its default / system composition.
    void Inizializza_ConPredefinito(ZelCartella *document, ParametriDlgXML &record, const QString &id);
    void Inizializza_ConDiSistema(ZelCartella *document, ParametriDlgXML &record, const QString &id);

    // Copies the row of one list (an empty source row deletes the target's
    // rows of that id, whatever their third key), or of every list, into
    // another document directly: no undo, the target not marked modified.
    static void CopiaListaPreferiti(const ZelCartella *source, ZelCartella *target, const QString &id);
    static void CopiaListaPreferiti(const ZelCartella *source, ZelCartella *target);

    // The "preferito" of exactly that name (no trimming, case counts).
    QDomElement GetPreferito(const QString &name) const;
    // The name trimmed; false for an empty name.
    bool EsistePreferito(const QString &name) const;
    // The names in stored order.
    QList<QString> GetListaPreferitiContenuti() const;
    // Appends one choice per composition (name in fields 1, 3 and 4), then
    // sorts the whole list by field 4.
    void ConvertToContCampoList(ListaContCampo &list, bool flag) const;
    // A name no composition has: the proposal, else the proposal with 2, 3,
    // ... appended. An empty proposal becomes the translated "Composition".
    QString GetNomeNuovoPreferito(const QString &proposal) const;
    QString GetNomeNuovoPreferito(eNuovoNome kind) const;
    // The element held in the composition's "parametri", or null.
    QDomElement GetParametriDelPreferito(const QString &name) const;
    // Values of a fresh record loaded from the composition.
    QString GetDescrizionePreferito(const QString &name) const;
    bool GetApriDialogoPreferito(const QString &name) const;
    bool GetSoloLetturaPreferito(const QString &name) const;

    // Stores an element (the record's ToXml) under the trimmed name,
    // creating the composition when needed; the trimmed name, empty when
    // nothing was stored.
    QString SalvaFavorito(const QString &name, const QDomNode &element);
    QString SalvaFavorito(const QString &name, const ParametriDlgXML &record);
    QString SalvaFavorito_InUso(const ParametriDlgXML &record);
    QString SalvaFavorito_DiSistema(const ParametriDlgXML &record);
    // Loads the composition into the record; false, record untouched, when
    // there is none or its "parametri" is empty.
    bool ImpostaFavorito(const QString &name, ParametriDlgXML &record) const;
    // Loads an existing composition, else stores the record under a free
    // form of the name; either way the name becomes the one in use.
    void UtilizzaPreferito(QString &name, ParametriDlgXML &record);
    void UtilizzaUltimoUsato(ParametriDlgXML &record);
    void UtilizzaDiSistema(ParametriDlgXML &record);
    void UtilizzaPredefinito(ParametriDlgXML &record);
    // Returns the name the composition bears afterwards.
    QString RinominaFavorito(const QString &oldName, const QString &newName);
    // Set the name when a composition of exactly that name exists; return
    // the field's value afterwards.
    QString SetUltimoSelezionato(const QString &name);
    QString SetPredefinito(const QString &name);
    QString SetDiSistema(const QString &name);
    bool EliminaPreferito(const QString &name);
    // Renames a referenced value ("sezione", "parametro2", "parametro1")
    // anywhere in the stored compositions; true when one changed.
    bool RinominaElemento(const QString &oldText, const QString &newText, eOggettoRinomina kind);

    int NumeroDiPreferiti() const { return m_numero; }
    QString GetUltimoSelezionato() const { return m_ultimoSelezionato; }
    QString GetNomeDiSistema() const { return m_nomeDiSistema; }
    QString GetNomePredefinito() const { return m_nomePredefinito; }
    qint32 GetLastPageIndex() const { return m_lastPageIndex; }
    void SetLastPageIndex(qint32 index) { m_lastPageIndex = index; }

private:
    QString primoNome() const;
    // Reads the row of the id; an unreadable text posts a warning.
    void leggiDaCartella(const ZelCartella *document, const QString &id);

    QString m_ultimoSelezionato;
    QString m_nomeDiSistema;
    QString m_nomePredefinito;
    qint32 m_lastPageIndex = 0;
    QDomDocument m_doc;
    QDomElement m_root;
    int m_numero = 0;
    bool m_testoIlleggibile = false;
};

class IPreferiti
{
public:
    // The composition an export or dialog uses when none is chosen.
    static const char *const ID_PREFERITO_DEFAULT; // "__default__"

    IPreferiti() = default;
    // Reads the list of the id from the document (none: an empty list).
    IPreferiti(ZelCartella *document, const QString &id, const QString &description);
    virtual ~IPreferiti() = default;
    IPreferiti(const IPreferiti &) = default;
    IPreferiti &operator=(const IPreferiti &) = default;

    QString Id() const { return m_id; }
    ZelCartella *GetZelCartella() const { return m_cartella; }
    ClasseListaPreferiti &Lista() { return m_lista; }
    const ClasseListaPreferiti &Lista() const { return m_lista; }

    virtual QString Descrizione() const { return m_descrizione; }
    // Sets the modified flag even when nothing is deleted.
    virtual bool EliminaPreferito(const QString &name);
    virtual bool EsistePreferito(const QString &name) const;
    virtual bool GetApriDialogoImpostazioni(const QString &name) const;
    virtual qint32 GetLastPageIndex() const { return m_lista.GetLastPageIndex(); }
    // A free name from the proposal, or from the description when the
    // proposal is empty or the translated "Default".
    virtual QString GetNomeNuovoPreferito(const QString &proposal) const;
    // Every name, sorted by UTF-16 code units (capitals first).
    virtual QStringList GetNomiPreferiti() const;
    virtual bool GetParametriPreferito(ParametriDlgXML &record) const;
    virtual bool GetParametriPreferito(const QString &name, ParametriDlgXML &record) const;
    virtual QString GetPreferitoInUso() const { return m_lista.GetUltimoSelezionato(); }
    virtual bool Modificato() const { return m_modificato; }
    // Writes the list into the document (withUndo: as an undoable step
    // "Edit parameters <description>"); false without a document or when
    // the stored text was already equal. Only a written change marks the
    // document modified; the modified flag is cleared either way.
    virtual bool Salva(bool withUndo);
    virtual bool SetPreferitoInUso(const QString &name);
    virtual void SetLastPageIndex(qint32 index) { m_lista.SetLastPageIndex(index); }
    virtual bool SetParametriPreferito(const ParametriDlgXML &record);
    virtual bool SetParametriPreferito(const QString &name, const ParametriDlgXML &record);

private:
    ZelCartella *m_cartella = nullptr;
    QString m_id;
    QString m_descrizione;
    ClasseListaPreferiti m_lista;
    bool m_modificato = false;
};

// One open document: a set of books kept in one file. It owns its data
// units (tables), its undo history, its base data, its attribute record,
// its system-key table (the table of unit type 50 whose rows keep the
// document's properties and saved settings) and its application-type
// object (ZelAction), which turns the generic document into a set of books
// of a given kind.
#pragma once

#include "base/document/cartellaappdes.h"
#include "base/data/guardiarighe.h"
#include "base/data/rigalist.h"
#include "base/document/storiaundo.h"
#include "base/messages/imsgluogo.h"
#include "system/contcampo.h"
#include "system/fileidentity.h"
#include "system/tipofileparsec.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>


class ColonnaList;
class StructFaiStatistica;
class TextDef;
class TipoVisteList;
class WriteRefusal;
class ZDTabDati;
class ZelAction;
class ZelDataUnit;

// Asks the user for the password of a protected document. The user
// interface installs one; without it (and in command or test mode) no
// question is ever asked.
class IInputPassword
{
public:
    virtual ~IInputPassword() = default;
    // False when the user cancelled; the answer is the typed text.
    virtual bool InputPassword(const QString &fileName, QString &answer) = 0;
};

// A document is a place of messages (IMsgCartella): the message manager
// names it through it. It guards the row lists of its tables
// (GuardiaRighe): see CambioPermesso.
class ZelCartella : public IMsgCartella, public GuardiaRighe
{
    Q_OBJECT
public:
    explicit ZelCartella(const OpzioniCreaCartella &options);
    ~ZelCartella() override;

    // As a place of messages: the name as saved, and whether the document
    // manager (when there is one) still lists it.
    QString MsgNomeCartella() const override;
    bool MsgIsAperta() const override;

    // The document's reserved row lists (list types 1 to 5), kept in the file.
    static constexpr int kRigheRiservate = 5;

    // Application type and base data.
    CartellaAppDes GetAppDes() const { return m_datiBase.appDes; }
    // Same group and sub-type, or both of one family of types.
    bool IsSameType(const ZelCartella *other) const;
    const DatiBaseCartella &GetDatiBase() const { return m_datiBase; }
    DatiBaseCartella &DatiBase() { return m_datiBase; }
    CArrotonda GetArrotonda() const { return m_datiBase.arrotonda; }
    void SetRoundingType(qint32 roundingType) { m_datiBase.arrotonda.SetRoundingType(roundingType); }
    const LangModule *LangCurrent() const { return m_datiBase.langModuleCurrent; }
    const LangModule *LangCreation() const;
    QString GetResString(const TextDef &text) const;

    // Identity kept in the file.
    int GetStartTable() const { return m_startTable; }
    void SetStartTable(int type) { m_startTable = type; }
    int GetNrDocumentoUlteriore() const { return m_nrDocumentoUlteriore; }
    void SetNrDocumentoUlteriore(int n) { m_nrDocumentoUlteriore = n; }
    QString GetVersioneCreazione() const { return m_versioneCreazione; }
    QString GetVersioneUltimoSalvataggio() const { return m_versioneUltimoSalvataggio; }
    QString GetVersioneMax() const { return m_versioneMax; }
    QString GetVersioneMaxFile() const { return m_versioneMaxFile; }
    void SetVersioni(const QString &creation, const QString &lastSaved, const QString &highest,
                     const QString &highestFormat);
    RigaList *GetRigaListRiservata(int listType);
    const RigaList *GetRigaListRiservata(int listType) const;
    int GetIdCartella() const { return m_id; }
    void SetIdCartella(int id) { m_id = id; }

    // Password. The base data hold a salted hash of the upper-cased
    // password; a clear text read from an older file is compared as it is
    // and replaced by its hash at the next save. Never logged or shown.
    bool TestaPassword(const QString &entry);
    static void SetInputPassword(IInputPassword *prompt);
    // The installed prompt; null when none.
    static IInputPassword *GetInputPassword();
    // Called by the writer: a clear-text password becomes its hash.
    void PasswordPreparaPerSalvataggio();

    // File, paths and captions.
    QString PathCartella_Rimuovi(const QString &path) const;
    QString PathCartella_Cambia(const QString &path) const;
    QString PathCartella_Aggiungi(const QString &name) const;
    // Takes the file the path names now as the automatic-save copy: that
    // file, and no other that takes its name later, is removed with it.
    void SetNomeFileTemp(const QString &path)
    {
        m_nomeFileTemp = path;
        m_identitaFileTemp = FileIdentity::Of(path);
    }

    // The application-type object; the document owns it.
    ZelAction *GetZelAction() const { return m_action; }
    void SetZelAction(ZelAction *action);

    // While a task walks or writes the document, nothing else changes it.
    // The task holds the document (TenutaCartella) for as long as it works
    // on it. What the handling of an event delivered after the hold was
    // taken makes, by whichever loop delivered it (the task's progress, a
    // script engine's event round, a box's own loop: a key, a menu, a drop,
    // a timer, a script), is not the task's, and changes nothing while the
    // task holds the document: every change of its tables (a cell, rows
    // inserted, pasted or deleted, undo and redo, an import, a script) asks
    // here first, through its row lists or its table, and is refused with a
    // beep (once for each event so delivered). The document tells the two
    // apart by the depth of the event deliveries (ConsegnaEventi): the
    // task's own changes, made at the depth at which it took the hold or in
    // the handling of the person's answer to one of its boxes, pass (a
    // recalculation writes its results, a save its file's information, a
    // script's form what the person asked of it), and so does every change
    // when no task holds the document.
    bool IsTenuta() const { return m_tenute > 0; }
    // Whether any task holds any document now: the input door asks no
    // window what it shows while none does.
    static bool QualcheTenuta() { return s_tenuteInCorso > 0; }
    // Whether a change may be made now; a refusal beeps.
    bool CambioPermesso() const override;
    // The same question, silent: for what only follows a change (the mark
    // of a change, its undo step), whose refusal was heard already.
    bool CambioPermessoMuto() const;

    // References and flags.
    void ReferenceAdd() { ++m_references; }
    void ReferenceRemove() { --m_references; }
    int ReferenceCount() const { return m_references; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified);
    int GetMinuteLastChange() const { return m_minuteLastChange; }
    // Counts every change of the document's saved data (each SetModified
    // true, from a unit or the document), never reset, not even by saving:
    // what a cache computed from the data compares to know it is stale.
    quint64 GetChangeCount() const { return m_changeCount; }
    int GetMinuteLastSaved() const { return m_minuteLastSaved; }
    void SetMinuteLastSaved();
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly();
    void ChangeNotifyAfterCommand(bool flag);
    void NotifyDefaultFontChange() { emit DefaultFontChanged(); }
    void NotifyAllDataUnitReset();
    // Hands changed column definitions to every table that follows the
    // columns of the table of that type.
    void VisteNotifyDatiCampoChange(quint32 type, const ColonnaList &columns);

    // Units.
    bool AddZelDataUnit(ZelDataUnit *unit);
    ZelDataUnit *GetZelDataUnit(quint32 type) const;
    ZDTabDati *GetTabDati(quint32 type) const;
    ZelDataUnit *GetZelDataUnitFromName(const QString &name, Qt::CaseSensitivity cs) const;
    ZelDataUnit *GetZelDataUnitFromNameXml(const QString &name, Qt::CaseSensitivity cs) const;
    int GetZelDataUnitCount() const { return m_units.size(); }
    int GetZelDataUnitVisibiliCount() const;
    ZelDataUnit *GetZelDataUnitAt(int i) const { return m_units.value(i); }
    bool isZelDataUnitValid(const ZelDataUnit *unit) const;
    // The unit after the given one in display sequence: the first for
    // null, null after the last or for a unit not in the document. The
    // sequence is put together once and kept until a unit is added or
    // deleted or one's display order or type changes, so that a walk over
    // all units costs in proportion to their number, whatever a file holds,
    // and each step sees the units as they are at that step.
    ZelDataUnit *GetNextZelDataUnit(const ZelDataUnit *unit) const;
    // How many times this document has put its units in display sequence.
    quint64 GetDisplaySequenceBuilds() const { return m_displaySequenceBuilds; }
    ZelDataUnit *GetPrevZelDataUnit(const ZelDataUnit *unit) const;
    bool DeleteZelDataUnit(ZelDataUnit *unit);
    bool DeleteZelDataUnit(quint32 type);
    bool DeleteAllZelDataUnit();

    // The file's path name; empty for a new document.
    QString GetNomeFile() const { return m_file.GetNomeFile(); }
    // Also takes the file the path names now as the document's own.
    void SetNomeFile(const QString &path)
    {
        m_file.SetNomeFile(path);
        m_identitaFile = FileIdentity::Of(path);
    }
    // Whether a path names the document's own file: by its name, or as the
    // file it was read from or last saved as, wherever another program has
    // renamed or moved it since within its disk. (A move to another disk, or
    // a copy in its place, makes a new file that no memory knows; what
    // depends on the file's content looks at the file instead.)
    bool IsFileProprio(const QString &path) const;
    // The file name (without its extension unless asked) when there is one,
    // else the application type's description (followed by " - " and the
    // document number of a new document, and by "." and the document
    // extension when asked), cleaned into a valid file name.
    QString GetNomePerSalvataggio(bool withExtension) const;

    // Attributes.
    void SetAttribute(qint32 n, const QString &text) { m_attributi.CampoDatiSet(n, text); }
    QString GetAttribute(qint32 n) const;
    ContCampo &Attributes() { return m_attributi; }
    const ContCampo &Attributes() const { return m_attributi; }

    // System keys (the document must have its system-key table).
    bool HasSysKeyTable() const { return m_sysKey != nullptr; }
    ZDTabDati *GetSysKeyTable() const { return m_sysKey; }
    bool SysKey_SetValue(const QString &value, const QString &section, const QString &key, const QString &subKey);
    bool SysKey_SetValue(qint64 value, const QString &section, const QString &key, const QString &subKey);
    bool SysKey_GetValue(QString &out, const QString &section, const QString &key, const QString &subKey) const;
    bool SysKey_GetValue(bool &out, const QString &section, const QString &key, const QString &subKey) const;
    bool SysKey_GetValue(qint32 &out, const QString &section, const QString &key, const QString &subKey) const;
    bool SysKey_GetValue(qint64 &out, const QString &section, const QString &key, const QString &subKey) const;
    void SysKey_CreateUnit();
    // The single view of the system-key table: Key1, Key2, Key3 and Value.
    static TipoVisteList SysKey_CreateUnit_CreateCampi(const LangModule *lang);
    void SysKey_SetSysKeyConValoriVariabili();
    void SysKey_SetVaribiliConValoriSysKey();

    // File, folder, names and caption.
    TipoFileParsec &GetFile() { return m_file; }
    QString PathCartella() const;
    bool PathCartella_SetDefault(const QString &folder);
    bool IsConvertita() const { return m_convertita; }
    void SetConvertita(bool converted) { m_convertita = converted; }
    // The version ("500.1") of a file of a newer sub-version whose records
    // after the document's end were left unread; empty when nothing was.
    // (No save replaces such a file, whatever its name: the save looks at
    // the file it would replace when it writes, see SalvaInFile.)
    QString GetVersioneNonLetta() const { return m_versioneNonLetta; }
    void SetVersioneNonLetta(const QString &version) { m_versioneNonLetta = version; }
    // The bank statement the document was read from when it opened as new
    // books made from it (the document then has no file name). No save
    // replaces it, as no save replaces a file that is no document; the
    // statement is remembered for the outputs (exports, reports), which may
    // replace a file that is no document but not the one the books came
    // from, under any name it has.
    QString GetFileEstratto() const { return m_fileEstratto; }
    // Records the statement by its path and as the file itself
    // (FileIdentity), which stays the statement when it is renamed or moved
    // within its disk (a move to another disk makes a new file, which no
    // memory can know).
    void SetFileEstratto(const QString &path);
    // Whether a path names that statement, under any name of it.
    bool IsFileEstratto(const QString &path) const;
    // Makes the document a new unsaved one with the next document number.
    int SetNuovoNome();
    QString GetTestoCaption() const;

    // Base data.
    // The creation options as this document has them (type, decimals,
    // rounding, country, current language, then the application type's own).
    void GetOpzioniCreazione(OpzioniCreaCartella &options) const;
    // Replaces the whole base data; with a container the previous system
    // keys of the base data are recorded for undo first.
    virtual void SetDatiBase(const DatiBaseCartella &datiBase, ContenitoreUndo *undo);
    // Headings, country, default style, hash method and the free variables
    // that this document lacks, from another document.
    void CopiaDatiBase(const ZelCartella *other, int flags);

    // Saving. SalvaInFile writes the document under a name: the old file
    // is replaced only once the new one is completely written, a ".bak"
    // copy is made first when asked (and "CreateBackup" is on), and a
    // failure leaves name, lock, modified flag and automatic-save copy as
    // they were. A read-only document is not written over its own file, nor
    // is a file that another process holds locked. The file under the name,
    // looked at when the new one is about to replace it, must be none, an
    // empty one or a document this program writes or converts (a converted
    // one is always kept as ".bak"); a document of a newer sub-version, a
    // file that is no document or a converted one whose ".bak" cannot be
    // made is refused. A refusal for what the file holds says why ("File of
    // a more recent version", "File is not a document of this program",
    // "File of a previous version") before "Error: saving to disk not
    // possible" (with messages on), and refusal, when given, receives it
    // (no reason when the save failed for another cause, or succeeded).
    bool SalvaInFile(const QString &fileName, bool messages, bool backup, WriteRefusal *refusal = nullptr);
    bool Salva();
    // What every writer of the document needs first.
    void SalvaInFile_PreparaDati();
    // Writes the automatic-save copy beside the file ("auto_backup" and the
    // file name, up to nine copies), or in a private folder of the user for
    // a document without file name. The document itself is untouched.
    bool SalvaInFileTemp();
    // Deletes the automatic-save copy.
    bool RemoveFileTemp();
    QString GetNomeFileTemp() const { return m_nomeFileTemp; }
    // The private folder (mode 0700) of the automatic-save copies of
    // documents without file name; empty when it cannot be made safely.
    static QString GetAutoSaveFolder();

    // Undo history.
    StoriaUndo *GetStoriaUndo() { return &m_storiaUndo; }

    // Lifecycle.
    bool CreateAllDataUnits();
    bool VerifyLettoTuttoDaFile();
    // After reading: every table gets the section column (field 4), the
    // system-key values lose their length limit, and the application type
    // takes the rounding type and brings its own values up to date.
    void VerifyLettoTutto_AggiornaValori();

    // Undo-aware edits: each records what it changes in the undo history,
    // tells the application type and the table's views.
    bool TabDatiSalvaRigaConUndoEConNotify(ZDTabDati *table, qint64 row, const TipoRiga &newRow);
    bool TabDatiRigheDeleteConUndoEConNotify(ZDTabDati *table, qint64 first, qint64 count, bool undo);
    bool TabDatiInsertRigheConUndoEConNotify(ZDTabDati *table, qint64 position, const RigaList &rows, bool undo,
                                             const TextDef &undoText);
    // The same, taking the rows: into an empty table they go without a
    // copy of the list (a large import holds its rows once, not twice).
    bool TabDatiInsertRigheConUndoEConNotify(ZDTabDati *table, qint64 position, RigaList &&rows, bool undo,
                                             const TextDef &undoText);
    bool TabDatiAggiungiRigheConUndoEConNotify(ZDTabDati *table, const RigaList &rows, bool undo,
                                               const TextDef &undoText);
    bool Undo_AggiungiSysKey(const TextDef &text, const QString &section, const QString &key,
                             const QString &subKey);
    ContenitoreUndo *Undo_AggiungiNoNotify(ContenitoreUndo *undo, ZDTabDati *table, bool withSysKeys,
                                           bool withExamples);
    ContenitoreUndo *Undo_AggiungiAllTabelle(const TextDef &text, bool flag);

    // File information: the document's rows, the application type's own
    // (ZelAction::FaiStatistica), then the table of unit type 1000 built
    // from them, protected. The second form returns that table.
    void FaiStatistica(StructFaiStatistica &stat);
    ZDTabDati *FaiStatistica();
    // The rows of one table; columns holds in its fields 1, 2 ... the field
    // numbers whose values enter the digests (empty: no digests).
    void FaiStatistica_Tabella(StructFaiStatistica &stat, ZDTabDati *table, const ContCampo &columns);
    void FaiStatistica_CreaTabdDati(StructFaiStatistica &stat);
    ZDTabDati *CreateTabDatiStatistics(StructFaiStatistica &stat);
    // Replaces the views of the table by "Base" and "Complete".
    static void CreateTabDatiStatistics_CreaCampi(ZDTabDati *table);

    // Derived tables. CreateTabDatiCopia empties (or creates) the table of
    // the given type and gives it the views and key fields of the first
    // table of the source type; null when there is no such table.
    // CreateWindowSelezione makes the extract table (type 1000) of a source
    // table: protected copies of all its rows, each remembering its row in
    // the source, headed "Extract (" and the source's header ")". Asked for
    // the extract table itself, it returns that table unchanged so that the
    // caller narrows it further.
    ZDTabDati *CreateTabDatiCopia(quint32 type, quint32 sourceType);
    ZDTabDati *CreateWindowSelezione(quint32 sourceType);
    // Stores the memorized-text table (the first table of type 1001), when
    // the user changed it, back as the example rows of the table it was
    // made from, and clears its modified flag. Whoever reads example rows
    // (saves, merges, copies, document-number proposals) calls it first, so
    // that an edit still open in that table is not missed.
    void SalvaRigheEsempi();

    // Joins another document of the same family into this one: its tables
    // (rows too when asked), its base data, then a recalculation when asked,
    // all as one undo step "Merge files". Refused (false, nothing changed)
    // for this document itself, another kind of document, or a question
    // answered no; headers asks whether the other's headings come along.
    bool ZelAppMerge(ZelCartella *other, bool rows, bool headers, int baseDataFlags, bool recalculate);
    // The table part: every table but the protected ones and the system
    // keys takes the first table of its type in the other document.
    bool ZelAppMerge_MergeDataUnits(ZelCartella *other, bool rows);
    // The memorized-text table (type 1001) in which the user edits the
    // example rows of a table; null for a derived table or none.
    ZDTabDati *CreateTabDatiEsempi(quint32 sourceType);
    // The emptied differences table (type 1000) with its one view.
    ZDTabDati *CreateTabDatiDifferenze();
    // Records the compared file and returns the differences table; null,
    // with a message, for this document or another kind. The other
    // document (one reference of the caller's) is released in every case.
    ZDTabDati *VisualizzaDifferenze(ZelCartella *other);
    // A new document of the same kind (listed by the document manager,
    // one reference for the caller, no file name) with this document's
    // structure, base data and rows.
    ZelCartella *CreateNuovaZelCartellaUguale();
    // The same, then the application type removes the data kinds not kept.
    ZelCartella *CreaCopiaFile(bool keepA, bool keepB, bool keepC);
    // Writes such a copy to a file through the document's save: never over
    // this document's own file or its backup; a failed write leaves the
    // target as it was. The copy is released afterwards.
    bool SalvaCopiaFile(const QString &fileName, bool keepA, bool keepB, bool keepC);

signals:
    void CartellaModified(bool isModified);
    void CartellaDeleted();
    void DefaultFontChanged();

private:
    // A unit of this document tells it that its display order or its type
    // changed: what was derived from them is put together anew when next
    // needed.
    friend class ZelDataUnit;
    friend class TenutaCartella;
    static int s_tenuteInCorso; // the holds of every document, for QualcheTenuta
    void UnitOrderChanged() { m_sequenceValid = false; }
    void UnitTypeChanged()
    {
        m_sequenceValid = false;
        m_firstOfTypeValid = false;
    }

    RigaList *sysKeyRows() const;
    // SalvaInFile's work, inside its progress step.
    bool salvaInFile(const QString &fileName, bool messages, bool backup, WriteRefusal *refusal);
    // Undo_AggiungiNoNotify without writing the variables into the system
    // keys first.
    void undoAggiungiTabella(ContenitoreUndo *undo, ZDTabDati *table, bool withSysKeys, bool withExamples);
    void buildDisplaySequence() const;
    // Takes the unit at index i out of the list and deletes it.
    void deleteUnitAt(int i);

    QList<ZelDataUnit *> m_units;
    // The same units, for isZelDataUnitValid: every message about a unit
    // asks it, so a run of many messages on many tables stays linear.
    QSet<const ZelDataUnit *> m_unitSet;
    // Derived from m_units, their display orders and types, when first
    // needed: the units in display sequence with each one's place in it,
    // and the first unit (in list order) of each type.
    mutable QVector<ZelDataUnit *> m_sequence;
    mutable QHash<const ZelDataUnit *, int> m_placeInSequence;
    mutable bool m_sequenceValid = false;
    mutable quint64 m_displaySequenceBuilds = 0;
    mutable QHash<quint32, ZelDataUnit *> m_firstOfType;
    mutable bool m_firstOfTypeValid = false;
    bool m_readOnly = false;
    int m_minuteLastSaved = 0;
    int m_minuteLastChange = 0;
    quint64 m_changeCount = 0;
    bool m_modified = false;
    TipoFileParsec m_file;
    FileIdentity m_identitaFile; // the file as it was read or last saved
    QString m_nomeFileTemp;
    FileIdentity m_identitaFileTemp; // the copy as it was written
    QString m_defaultFolder;
    StoriaUndo m_storiaUndo;
    int m_references = 0;
    QString m_versioneCreazione;
    QString m_versioneUltimoSalvataggio;
    QString m_versioneMax;
    QString m_versioneMaxFile;
    bool m_convertita = false;
    QString m_versioneNonLetta;
    QString m_fileEstratto;
    FileIdentity m_estrattoIdentita;
    DatiBaseCartella m_datiBase;
    int m_startTable = 0;
    int m_nrDocumentoUlteriore = 0;
    ContCampo m_attributi;
    RigaList m_righeRiservate[kRigheRiservate];
    ZDTabDati *m_sysKey = nullptr;
    ZelAction *m_action = nullptr;
    int m_id = 0;
    // The holds of tasks (TenutaCartella), and the depth of the event
    // deliveries at which the first was taken: what runs deeper is not the
    // holding task.
    int m_tenute = 0;
    int m_livelloTenuta = 0;
    // The delivery whose changes were last refused with a beep.
    mutable quint64 m_rifiutoSuonato = 0;
};

// A task's hold of the document it walks or writes, for the hold's
// lifetime (see ZelCartella::CambioPermesso). Holds nest; the document
// answers to the outermost. A document that goes before the hold is
// simply no longer held.
class TenutaCartella
{
public:
    explicit TenutaCartella(ZelCartella *document);
    ~TenutaCartella();
    TenutaCartella(const TenutaCartella &) = delete;
    TenutaCartella &operator=(const TenutaCartella &) = delete;

private:
    QPointer<ZelCartella> m_cartella;
};

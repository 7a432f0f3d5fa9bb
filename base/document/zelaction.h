// The base of the logic of every application type. Each open document owns
// exactly one ZelAction, chosen by its application group and sub-type. The
// document, its tables, its windows and the batch runner hold no
// application logic: at fixed moments they call these hooks, and the base
// class answers each with a neutral default, so an application type only
// replaces what it needs.
#pragma once

#include <functional>

#include <QObject>
#include <QString>

class CartellaAppDes;
class CmdExecute_param;
class ContCampo;
class IArchiviaTo;
class InfoMessages;
class IPreferiti;
class OpzioniCreaCartella;
class RigaList;
class StructFaiStatistica;
class TipoRiga;
class ZDTabDati;
class ZelCartella;
class ZelPairModel;

// The table view that runs a macro, as the macro sees it: the view in the
// user interface implements it, so that an application type can write only
// where the user sees.
class IVistaMacro
{
public:
    virtual ~IVistaMacro() = default;
    // Whether the view shows a column (ncd).
    virtual bool CampoVisibile(qint32 ncd) const = 0;
};

// One macro call from a table window to ZelAction::EseguiMacro, and the
// cursor position it leaves behind.
class StruEseguiMacro
{
public:
    // 1 a macro on the current cell of a table view; 2 add a transaction
    // equal to an earlier one.
    qint32 tipo = 0;
    // The table's unit type number, the row index and the column (ncd).
    qint32 tabDati = 0;
    qint64 riga = -1;
    qint32 ncd = 0;
    // The macro's name or the value the user typed.
    QString testo;
    // The calling view (always set by the caller of a kind 1 macro).
    IVistaMacro *view = nullptr;
    // After the call: a row of 0 or more and a column above 0 move the cursor.
    qint64 nuovaRiga = -1;
    qint64 nuovaColonna = 0;
    // Set by the macro that appends a transaction equal to an earlier one.
    bool rigaAggiunta = false;
    // Set when the window is to start editing the cell it moves to.
    bool edit = false;
};

class ZelAction : public QObject
{
public:
    ZelAction(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ZelAction() override;

    ZelCartella *GetZelCartella() const { return m_cartella; }

    // Virtual hooks in their fixed order.
    virtual void AggiungiNuoveFunzionalita() {}
    virtual bool AggiungiNuoveFunzionalita_EnableCmd() { return false; }
    // The export of the whole document by command options ("export" without
    // a table); false for an export type word that names no export, and for
    // a failed export (its result code and messages are in param).
    virtual bool ArchiviaParam(CmdExecute_param &param);
    // The command-line export with a driver made for the type: no opening
    // of the result, the proposed name, the stored default composition only
    // with "export_use_param", the command options, then ArchiviaSuFile.
    static bool ArchiviaParam_ConDriver(IArchiviaTo &driver, CmdExecute_param &param, ZelCartella *document);
    // Writes an export whose options are set to the file the options name,
    // through a save file: the file is replaced only by a complete export,
    // so a refused, failed or cancelled export leaves an existing file as it
    // was and creates none. In command mode the file is cmd_p1, else the
    // proposed name, and the desktop is never opened. Sets the result code
    // (11 the file cannot be written, 17 the export failed) in param.
    static bool ArchiviaSuFile(IArchiviaTo &driver, CmdExecute_param &param, ZelCartella *document,
                               const QString &proposedName);
    virtual void CompletaRigaList(qint32 table, RigaList &rows);
    virtual void CompletaRiga(qint32 table, TipoRiga &row) {}
    virtual void CopiaDatiBase(ZelCartella *source, int flags) {}
    virtual bool CreateAllDataUnits() { return false; }
    virtual void ChangeNotifyAfterCommand(bool flag) {}
    // False from the after-hook makes the write report failure (the value
    // stays written); false from the before-hook refuses the write.
    virtual bool ChangeNotifyCampoAfter(qint32 table, qint64 row, qint32 column) { return true; }
    virtual bool ChangeNotifyCampoBefore(qint32 table, qint64 row, qint32 column) { return true; }
    virtual void ChangeNotifyListaFattureAperte(bool flag, qint32 table, qint64 row, qint32 column) {}
    virtual bool ChangeNotifyRigaBefore(qint32 table, qint64 row, qint32 column);
    virtual bool ChangeNotifyRigaAfter(qint32 table, qint64 row, qint32 column);
    virtual void ChangeNotifyTestValore_Pulisci(qint32 table, qint32 column, QString &value) {}
    virtual bool ChangeNotifyTestValore_Verifica(qint32 table, qint32 column, QString &value) { return true; }
    virtual void CmdExecute(CmdExecute_param &param) {}
    // A new document of the target type holding this document's base data
    // and tables (the target's own tables take the rows of the same tables
    // here); this document is not changed. One reference for the caller
    // through the document manager; null when none was made.
    virtual ZelCartella *ConvertiInNuova(const CartellaAppDes &target);
    virtual bool CancellaDati(bool a, bool b, bool c) { return true; }
    virtual void FaiStatistica(StructFaiStatistica &statistics) {}
    virtual void RecuperaInfo(InfoMessages &info, qint32 table, qint64 row, qint32 column) {}
    virtual bool EseguiMacro(StruEseguiMacro &macro) { return false; }
    virtual bool EseguiMacroEnabled(QString &text, qint32 table, qint64 row, qint32 column) { return false; }
    virtual void GetOpzioniCreazione(OpzioniCreaCartella &options) const {}
    virtual qint32 GetTipoContenutoCampoDati(qint32 table, qint32 column) { return 0; }
    virtual bool HasSmartFill(qint32 table, qint64 row, qint32 column) { return false; }
    // Makes ready what the proposals of the cell will read (lists of other
    // files), when the cell becomes current, so that no keystroke waits
    // for it; nothing here.
    virtual void PreparaSmartFill(qint32 table, qint64 row, qint32 column) {}
    // The same, ahead of any cell of the table: called once the window
    // that shows the table is idle, so that the first move onto a cell with
    // proposals finds them ready. It asks nothing and reports nothing: what
    // it cannot make ready is left to the cell, which asks and reports as
    // before. Nothing here.
    virtual void PreparaSmartFillAnticipo(qint32 table) {}
    virtual bool IsCampoConParti(qint32 table, qint32 column) { return false; }
    virtual void GetSmartFills(qint32 table, qint64 row, qint32 column, const QString &typed, uint cursor,
                               bool editorFlag, ZelPairModel &model)
    {
    }
    // The yes/no list: keys only, the document language's "Yes" then "No".
    virtual void GetSmartFills_Bool(ZelPairModel &model);
    virtual void InsertSmartFillText(qint32 table, qint64 row, qint32 column, QString &cellText, uint &cursor,
                                     const QString &chosen);
    virtual bool IsTextSeparatorChar(qint32 table, qint64 row, qint32 column, QChar c) { return false; }
    virtual bool IsSmartFillSeparatorMinus() { return false; }
    // The index text of a row (field 1); the base builds it for the
    // file-information table only.
    virtual bool IndexGet(ZDTabDati *table, TipoRiga &row, const QString &key, QString &index);
    // The tip shown while the vertical scroll bar of a table is dragged:
    // lines appended to text for the row at the thumb; false when the type
    // adds nothing for that table.
    virtual bool NotifyVScrollThumbTrack(qint32 table, qint64 row, QString &text) const { return false; }
    virtual bool MergeDatiAddRiga(ZDTabDati &table, TipoRiga &row) { return true; }
    virtual bool MergeDatiNotifyEndMerge(ZelCartella *source) { return true; }
    // The stored compositions of a dialog, report or export of this
    // document by their list id; an empty list (no document) for an id the
    // application type does not know.
    virtual IPreferiti PreferitiGetParam(const QString &id);
    virtual void BilReport1() {}
    virtual void BilReportSezioniDoppia() {}
    virtual ZDTabDati *GiornaleCalcola(bool flag) { return nullptr; }
    virtual bool Importa_ScegliFile() { return false; }
    // Whether this application type recalculates its document: the commands
    // "calc_simple" and "calc_all" are refused as not available for a type
    // that answers false. A type that overrides the two recalculations below
    // answers true.
    virtual bool IsRicalcoloDisponibile() const { return false; }
    virtual void RicalcolaSemplice() {}
    virtual void RicalcolaTutto() {}
    virtual bool SchedaContoVisualizza(QString account, qint64 flags) { return false; }
    virtual bool Rinomina_IsAvailable(qint32 table, qint64 row, qint32 column) { return false; }
    virtual bool Rinomina(qint32 table, qint64 row, qint32 column, const QString &newValue) { return false; }
    virtual void SetAttributeIfVersionProtetto() {}
    virtual void SetRoundingType(qint32 roundingType);
    virtual void SysKey_SetVaribiliConValoriSysKey() {}
    virtual void SysKey_SetSysKeyConValoriVariabili() {}
    virtual bool VerifyCompatibility(bool flag) { return true; }
    virtual bool VerifyLettoTuttoDaFile() { return false; }
    virtual void VerifyLettoTutto_AggiornaValori() {}

    // The parts of the conversion of a version-400 document that only the
    // application type knows; the defaults do nothing.
    // 1 double entry, 2 income-expense or cash book, 0 not an accounting.
    virtual qint32 GetTipoContabilita() const { return 0; }
    // Renumbers the type's own fields, after the common renumbering.
    virtual void AggiornaVersion400_CampoDatiCambiaNcd() {}
    // The type's settings from the old system keys (oldKeys, read by
    // section, key and subkey) and the base-data records 10 to 19 (record400).
    virtual void AggiornaVersion400_SysKey(const RigaList &oldKeys, const ContCampo *record400) {}
    // Before the template: the tables of the file that the current schema
    // keeps under other numbers.
    virtual void AggiornaVersion400_Tabelle() {}
    // After the names: the columns and values of the current schema, taken
    // from the template (a new document of the type with its tables).
    // False when a table the type needs is missing.
    virtual bool AggiornaVersion400_Colonne(ZelCartella *modello) { return true; }

    // The parts of the conversion of a version-300 document that only the
    // application type knows. On the old document, before its data move:
    // the lock columns of transactions (false when the transactions are
    // missing), the sign of the exchange-rate multipliers, the simple
    // income-expense columns. On the new document: its settings from the
    // old one (record300: the base-data records 10 to 19 of the file), and the
    // steps after the old data were merged in.
    virtual bool V3Converti_MovTogliBlocchi() { return true; }
    virtual bool V3Converti_InvertiMoltCambi() { return true; }
    virtual void V3Converti_Semplice() {}
    virtual void V3Converti_ValoriDaVecchia(ZelCartella *vecchia, const ContCampo *record300) {}
    virtual void V3Converti_DopoUnione() {}
    // The conversion of version-2 files: whether the type is the simple
    // income-expense book, and the settings from the file's application
    // record.
    virtual bool IsContaSemplice() const { return false; }
    virtual void V2Converti_Impostazioni(const ContCampo &applicazione) {}

    // What an import does with a value it reads for a column the program
    // computes itself (protected by the program). The type may write the
    // value into the row where it keeps that figure (a column the import
    // then checks as any other) and answer ValoreSpostato; refuse it with
    // the reason when storing it would change the books; or leave it out
    // (the import names it in its messages). row is the imported row, its
    // values as the text gives them.
    enum ValoreCalcolato { ValoreTralasciato, ValoreSpostato, ValoreRifiutato };
    virtual ValoreCalcolato ImportaValoreCalcolato(qint32 table, qint32 column, const QString &value, TipoRiga &row,
                                                   QString &reason)
    {
        return ValoreTralasciato;
    }

    // The memorized-rows table (type 1001) shows the example rows of the
    // given table again after that table's columns or data were merged.
    void ChangeNotifyWindowBaseEsempi(qint32 table);

protected:
    ZelCartella *m_cartella = nullptr;

private:
    // ArchiviaSuFile's work, inside its progress step.
    static bool archiviaSuFile(IArchiviaTo &driver, CmdExecute_param &param, ZelCartella *document,
                               const QString &proposedName);
};

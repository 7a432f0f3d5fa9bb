// Batch commands: the parameters of one request (CmdExecute_param) and the
// runner (CCmdExecute).
//
// The command line names a command, the document and the command's
// parameters as options ("-name=value"); the application object turns its
// arguments into a CmdExecute_param, runs it through CCmdExecute::Execute
// and, with cmd_exit=1, ends the process with the request's result code.
// Failures never stop the runner: SetError records a code and a text, and
// "get_lasterror" answers them on the next request. Every failure gives a
// code other than 0 (the codes from 11 on are listed in the README).
//
// Nothing waits for a user: in command mode the message manager shows no
// popup and every question takes its default.
#pragma once

#include "base/document/cmdexecute_param.h"
#include "system/textdef.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class ContCampo;
class DefStrutDatiExport;
class IMsgCartella;
class TipoRiga;
class WriteRefusal;
class ZDTabDati;
class ZelCartella;
class ZelDataUnit;

class CCmdExecute : public CmdExecuteCodici
{
public:
    CCmdExecute() = default;
    virtual ~CCmdExecute() = default;

    // Runs the request; the parameters carry the results out.
    void Execute(CmdExecute_param &param);
    void Execute_Cartella(CmdExecute_param &param);
    void Execute_ZelDataUnit(CmdExecute_param &param);
    void Execute_TabDati(CmdExecute_param &param);
    void Execute_TabDati_GetData(CmdExecute_param &param);
    void Execute_TabDati_GetLine(CmdExecute_param &param);
    void Execute_TabDati_GetTableInfo(CmdExecute_param &param);
    // A row number from 1, 0 for the header row, -1 after an error.
    // The row number (1-based; 0 the header) the command names; -1 with the
    // error set when none. Given a row, a number of 1 or more fills it.
    qint64 Execute_TabDati_TrovaNumRiga(CmdExecute_param &param, TipoRiga *foundRow = nullptr);
    void Execute_CmdDeleteLines(CmdExecute_param &param);
    // Also called directly by the table view's import and the script
    // filters, with their own import options.
    static void Execute_CmdImport(CmdExecute_param &param, DefStrutDatiExport &options);
    // The import of a window's command: Execute_CmdImport, its error posted
    // to the messages (shown), and the document told the command ended.
    static void Execute_CmdImportFinestra(CmdExecute_param &param, DefStrutDatiExport &options);
    // "get_lasterror": the previous request's code, error text and extra
    // text, each followed by a tab.
    void Execute_GetLastError(CmdExecute_param &param);

    // Every command the runner knows.
    static bool IsKnownCommand(const QString &command);
    // Whether a file that a command of a window is about to write may be
    // written: new or a regular file in a folder that exists and is
    // writable, and neither the document, its ".bak", its lock file nor the
    // bank statement it was made from, whatever name (link or hard link) it
    // is given under. Every other document the program has open is held to
    // the same: the document may be null for a window that does not know
    // which document its output was made from. why, when given, receives
    // why the file is refused (what it holds, a document of this program;
    // or what the name is: a folder, a pipe, in a folder that does not
    // exist, the document's backup copy, ...); the window tells it with
    // WriteRefusal::Post.
    static bool UscitaAccettabile(const QString &path, const ZelCartella *document, WriteRefusal *why = nullptr);
    // UscitaAccettabile for the output a window is about to write, the
    // person told when it is not (why, when what the file holds is why,
    // then "Error: saving to disk not possible", then why the name takes no
    // file, as messages of place; null: of the program): an answer to what
    // the person just did.
    static bool VerificaUscita(const QString &path, const ZelCartella *document, IMsgCartella *place);
    // Whether rows may be imported into the table: one that holds its own
    // rows (not computed from others, such as the open invoices), is not
    // protected and is no system table. The batch import, a window's
    // Import rows and a script's row import all ask here.
    static bool TabellaAccettaRighe(const ZDTabDati *table);
    // What a window says when the table takes no rows.
    static QString RigheNonImportabili(const ZDTabDati *table);

    const CmdExecute_param &LastParameters() const { return m_last; }
    // The documents the last request left open for a window; rebuilt by
    // every Execute.
    const QList<ZelCartella *> &GetCartelleDaMostrare() const { return m_daMostrare; }

    // The first file the request would write that it must not, empty when
    // every one may be written: each must be new or a regular file in a
    // folder that exists and is writable, and none may be the document, its
    // ".bak", its lock file, the import text or another output of the run,
    // whatever name (link or hard link) it is given under.
    // why, when given, receives why that file is refused.
    static QString refusedOutput(const CmdExecute_param &param, WriteRefusal *why = nullptr);

    // Whether the last request's log file was refused: no log tells its
    // error then, and the batch puts it on standard error.
    bool IsLogRifiutato() const { return m_logRefused; }

    // What the log of the request says so far: its error and its messages,
    // each line ended by CR LF.
    static QString logText(const CmdExecute_param &param);

private:
    void writeLog(CmdExecute_param &param);
    // The end of every Execute: command mode off, the parameters kept.
    void finishExecute(CmdExecute_param &param);
    // Whether the log file may be written (see refusedOutput).
    static bool logFileAccepted(const CmdExecute_param &param, WriteRefusal *why = nullptr);
    static void importaTesto(CmdExecute_param &param, DefStrutDatiExport &options);
    static qint32 trovaColonna(const CmdExecute_param &param, ZDTabDati *table, const QString &name);
    void salvaSeUscita(CmdExecute_param &param);
    bool salva(CmdExecute_param &param, const QString &fileName);
    void mostra(ZelCartella *document);

    CmdExecute_param m_last;
    QList<ZelCartella *> m_daMostrare;
    // Set by a save that wrote the request's log with it (or found that it
    // cannot be written), and by any save of the document; both cleared by
    // every Execute.
    bool m_logWritten = false;
    bool m_documentSaved = false;
    // Set when the request's log file is refused; cleared by every Execute.
    bool m_logRefused = false;
};

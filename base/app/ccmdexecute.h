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

#include "system/textdef.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class ContCampo;
class DefStrutDatiExport;
class ZDTabDati;
class ZelCartella;
class ZelDataUnit;

class CmdExecute_param
{
public:
    CmdExecute_param() = default;
    // For the table view's import and the script filters: document and
    // table given, command mode off.
    CmdExecute_param(ZelCartella *document, ZelDataUnit *table);
    virtual ~CmdExecute_param() = default;
    CmdExecute_param(const CmdExecute_param &) = default;
    CmdExecute_param &operator=(const CmdExecute_param &) = default;

    // The program's arguments without the program path: arguments starting
    // with '-' are options, every other non-empty argument a file name.
    void ExtractParameters_FromRunArg(const QStringList &args);
    // Options given as numbered fields "-name=value" in order: trimmed, one
    // leading '-' removed, split at the first '=', the name lower-cased; a
    // later equal name replaces an earlier one. Then SetVariable.
    void ExtractParameters_FromContCampo(const ContCampo &record);
    void ExtractParameters_FromOptionTexts(const QStringList &options);
    // One text of options separated by blanks (tabs and line ends count as
    // blanks).
    void ExtractParameters_FromString(const QString &text);
    // Copies the known options into their fields.
    void ExtractParameters_SetVariable();

    bool HasCommands() const { return !command.isEmpty(); }

    // The upper-case letter in text sets flag true, then the lower-case
    // letter sets it false; neither leaves it unchanged (case-sensitive).
    static void SetBoolFromOptions(const QString &text, QChar letter, bool &flag);
    // 1 when the upper-case letter occurs, else 0 when the lower-case one
    // does, else -1 (undefined).
    static int GetBoolFromOptions(const QString &text, QChar letter);

    // Records an error: the code, and the text "NNN: COMMAND ERROR:" followed
    // by the code's description with the two arguments filled in.
    void SetError(int code, const QString &arg1 = QString(), const QString &arg2 = QString());

    // The table when it is a data table, else null.
    ZDTabDati *GetTabDati() const;

    QMap<QString, QString> options;
    ZelCartella *document = nullptr;
    ZelDataUnit *table = nullptr;
    QString extraText;
    QString file;
    QString tableName;
    QString columnName;
    QString row;
    QString password;
    QString param1;
    QString param2;
    QString param3;
    QString logFile;
    QString command;
    QString optionLetters;
    QString output;
    bool namesAreXmlNames = true;
    int resultCode = 0;
    QString errorText;
    bool commandMode = true;
    bool openIfNeeded = false;
    bool exitAfterCommand = false;
    bool importUndo = true;
    bool done = false;
    QStringList files;
};

class CCmdExecute
{
public:
    // Result codes beyond the original ones (1 to 10).
    enum {
        ERR_PARAM = 2,
        ERR_PARAM_SAVEAS = 4,
        ERR_FILE = 5,
        ERR_TABLE = 6,
        ERR_COLUMN = 7,
        ERR_ROW = 8,
        ERR_COMPARECOLUMN = 9,
        ERR_COMPAREVALUE = 10,
        ERR_WRITE = 11,
        ERR_EXPORTTYPE = 12,
        ERR_TABLENOTWRITABLE = 13,
        ERR_COMMAND = 14,
        ERR_NOTAVAILABLE = 15
    };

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
    qint64 Execute_TabDati_TrovaNumRiga(CmdExecute_param &param);
    void Execute_CmdDeleteLines(CmdExecute_param &param);
    // Also called directly by the table view's import and the script
    // filters, with their own import options.
    static void Execute_CmdImport(CmdExecute_param &param, DefStrutDatiExport &options);
    // "get_lasterror": the previous request's code, error text and extra
    // text, each followed by a tab.
    void Execute_GetLastError(CmdExecute_param &param);

    // The description of an error code (empty for unknown codes).
    static TextDef GetErrorDescr(int code);
    // Every command the runner knows.
    static bool IsKnownCommand(const QString &command);

    const CmdExecute_param &LastParameters() const { return m_last; }
    // The documents the last request left open for a window; rebuilt by
    // every Execute.
    const QList<ZelCartella *> &GetCartelleDaMostrare() const { return m_daMostrare; }

private:
    void writeLog(CmdExecute_param &param);
    // The end of every Execute: command mode off, the parameters kept.
    void finishExecute(CmdExecute_param &param);
    // Whether the log file may be written: a new or regular file that is not
    // the document the command works on.
    static bool logFileAccepted(const CmdExecute_param &param);
    static qint32 trovaColonna(const CmdExecute_param &param, ZDTabDati *table, const QString &name);
    void salvaSeUscita(CmdExecute_param &param);
    bool salva(CmdExecute_param &param, const QString &fileName);
    void mostra(ZelCartella *document);

    CmdExecute_param m_last;
    QList<ZelCartella *> m_daMostrare;
};

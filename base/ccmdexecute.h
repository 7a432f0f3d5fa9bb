// Batch commands: the parameters of one request (CmdExecute_param) and the
// runner (CCmdExecute).
//
// The command line names a command, the document and the command's
// parameters as options ("-name=value"); the application object turns its
// arguments into a CmdExecute_param, runs it through CCmdExecute::Execute
// and, with cmd_exit=1, ends the process with the request's result code.
// Failures never stop the runner: SetError records a code and a text, and
// "get_lasterror" answers them on the next request.
//
// The commands on documents arrive with the document manager; until then a
// request that names a document finds none and fails with code 5.
#pragma once

#include "system/textdef.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class ZelCartella;

class CmdExecute_param
{
public:
    CmdExecute_param() = default;
    virtual ~CmdExecute_param() = default;
    CmdExecute_param(const CmdExecute_param &) = default;
    CmdExecute_param &operator=(const CmdExecute_param &) = default;

    // The program's arguments without the program path: arguments starting
    // with '-' are options, every other non-empty argument a file name.
    void ExtractParameters_FromRunArg(const QStringList &args);
    // Options given as texts "-name=value" in order: trimmed, one leading
    // '-' removed, split at the first '=', the name lower-cased; a later
    // equal name replaces an earlier one. Then ExtractParameters_SetVariable.
    void ExtractParameters_FromOptionTexts(const QStringList &options);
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

    QMap<QString, QString> options;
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
    CCmdExecute() = default;
    virtual ~CCmdExecute() = default;

    // Runs the request; the parameters carry the results out.
    void Execute(CmdExecute_param &param);
    // "get_lasterror": the previous request's code, error text and extra
    // text, each followed by a tab.
    void Execute_GetLastError(CmdExecute_param &param);

    // The description of an error code (empty for unknown codes).
    static TextDef GetErrorDescr(int code);

    const CmdExecute_param &LastParameters() const { return m_last; }
    // The documents the last request left open for a window; rebuilt by
    // every Execute.
    const QList<ZelCartella *> &GetCartelleDaMostrare() const { return m_daMostrare; }

private:
    void writeLog(const CmdExecute_param &param);

    CmdExecute_param m_last;
    QList<ZelCartella *> m_daMostrare;
};

// The parameters of one batch request (CmdExecute_param) and the result
// codes with their descriptions (CmdExecuteCodici). The runner of the
// requests is CCmdExecute in base/app; the record lives here because the
// application types receive it through their ZelAction hooks (a command an
// application type runs itself, the parameters of an export).
#pragma once

#include "system/textdef.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class ContCampo;
class ZDTabDati;
class ZelCartella;
class ZelDataUnit;
class WriteRefusal;

class CmdExecuteCodici
{
public:
    // Result codes; those beyond the original ones (1 to 10).
    enum {
        ERR_NONE = 0,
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
        ERR_NOTAVAILABLE = 15,
        ERR_NOROWS = 16,
        ERR_EXPORT = 17
    };

    // The description of an error code (empty for unknown codes).
    static TextDef GetErrorDescr(int code);
};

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
    // The same with a description of its own for a code that has several
    // causes (code 5: a file that is not there, or one that cannot be read).
    void SetError(int code, const TextDef &description, const QString &arg1, const QString &arg2 = QString());
    // Code 11 for a file not written: the code's text with the file's name,
    // preceded by why when what the file holds is why, followed by why when
    // the place is why (see WriteRefusal).
    void SetWriteError(const QString &path, const WriteRefusal &why);

    // The table when it is a data table, else null.
    ZDTabDati *GetTabDati() const;

    QMap<QString, QString> options;
    // The values that lost blanks to the trimming of their option, as they
    // were given, by option name: a value that must match exactly (the
    // export kind) is compared as the user wrote it, not as it was trimmed.
    QMap<QString, QString> valuesAsGiven;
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

private:
    // The code and its error text: "NNN: COMMAND ERROR:", the reason when
    // there is one, the description with its arguments, then " - " and the
    // cause when there is one.
    void setError(int code, const TextDef &reason, const TextDef &description, const QString &arg1,
                  const QString &arg2, const TextDef &cause = TextDef());
};


/*
 * Turns the option texts of a batch request into named fields and builds the error text of a
 * request that fails. The entry points feed one another: a single text is cut into a ContCampo
 * record, a record or the program's arguments become a list of texts, and
 * ExtractParameters_FromOptionTexts parses that list into the options map, from which
 * ExtractParameters_SetVariable refreshes the fields. Errors converge in the same way: the public
 * setters choose the description and the private setError writes resultCode and errorText, so a
 * later error replaces an earlier one.
 */
#include "base/document/cmdexecute_param.h"

#include "base/messages/apptext.h"
#include "base/document/writerefusal.h"
#include "base/document/zdtabdati.h"
#include "system/contcampo.h"

namespace {

// The descriptions of the result codes added after the original ten.
class CmdMsg : public TextDef
{
public:
    enum TextId { WRITE, EXPORTTYPE, TABLENOTWRITABLE, NOTAVAILABLE, NOROWS, EXPORTFAILED };
    explicit CmdMsg(TextId id)
        : TextDef("CmdMsg", -1)
    {
        // A new id needs its own case here, or its text is never set. The context passed to
        // TextDef must stay equal to the one in the QT_TRANSLATE_NOOP marks, which only mark a
        // text for extraction and do not translate it.
        switch (id) {
        case WRITE:
            set(QT_TRANSLATE_NOOP("CmdMsg", "Error: saving to disk not possible: %1"), nullptr, "ERR_CMDSCRITTURA");
            break;
        case EXPORTTYPE:
            set(QT_TRANSLATE_NOOP("CmdMsg", "Export type not valid: %1"), nullptr, "ERR_CMDTIPOEXPORT");
            break;
        case TABLENOTWRITABLE:
            set(QT_TRANSLATE_NOOP("CmdMsg", "Table not writable: %1"), nullptr, "ERR_CMDTABNONSCRIVIBILE");
            break;
        case NOTAVAILABLE:
            set(QT_TRANSLATE_NOOP("CmdMsg", "Command not available in this version: %1"), nullptr,
                "ERR_CMDNONDISPONIBILE");
            break;
        case NOROWS:
            set(QT_TRANSLATE_NOOP("CmdMsg", "No rows imported: %1"), nullptr, "ERR_CMDNESSUNARIGA");
            break;
        case EXPORTFAILED:
            set(QT_TRANSLATE_NOOP("CmdMsg", "Export failed: %1"), nullptr, "ERR_CMDEXPORTFALLITO");
            break;
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------
// CmdExecute_param

CmdExecute_param::CmdExecute_param(ZelCartella *doc, ZelDataUnit *unit)
    : document(doc)
    , table(unit)
    , commandMode(false)
{
}

void CmdExecute_param::ExtractParameters_FromRunArg(const QStringList &args)
{
    // Only the file names start afresh; options from earlier calls stay in the map until an equal
    // name replaces them.
    files.clear();
    QStringList optionTexts;
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1Char('-')))
            optionTexts.append(arg);
        else if (!arg.isEmpty())
            files.append(arg);
    }
    ExtractParameters_FromOptionTexts(optionTexts);
}

void CmdExecute_param::ExtractParameters_FromContCampo(const ContCampo &record)
{
    QStringList texts;
    // Field numbers start at 1 and may have gaps; the ascending order matters because it decides
    // which of two equal names wins.
    const int last = record.QueryMaxNcdUsed();
    for (int n = 1; n <= last; ++n)
        if (record.IsCampoDatiUsed(n))
            texts.append(record.CampoDatiGet(n));
    ExtractParameters_FromOptionTexts(texts);
}

void CmdExecute_param::ExtractParameters_FromOptionTexts(const QStringList &optionTexts)
{
    for (const QString &raw : optionTexts) {
        // With a blank at each end, " -CMD_P1=a=b " gives the name "cmd_p1" and the value "a=b";
        // valuesAsGiven then keeps "a=b " with its final blank.
        QString text = raw.trimmed();
        if (text.startsWith(QLatin1Char('-')))
            text.remove(0, 1);
        const int eq = text.indexOf(QLatin1Char('='));
        // Lower case is needed because the lookups use lower-case keys. A text without '=' still
        // enters the map, with an empty value.
        const QString name = (eq < 0 ? text : text.left(eq)).toLower();
        const QString value = eq < 0 ? QString() : text.mid(eq + 1);
        options.insert(name, value);
        // The value as it was typed, when the trimming took blanks from it.
        const int rawEq = raw.indexOf(QLatin1Char('='));
        // Trimming can only shorten the value at its end, so the two differ by trailing blanks
        // alone. The remove below keeps the blanks of an earlier equal name from outliving its
        // replacement.
        const QString given = rawEq < 0 ? QString() : raw.mid(rawEq + 1);
        if (given != value)
            valuesAsGiven.insert(name, given);
        else
            valuesAsGiven.remove(name);
    }
    // Runs once after the whole list, when the last of equal names has already won.
    ExtractParameters_SetVariable();
}

void CmdExecute_param::ExtractParameters_FromString(const QString &text)
{
    // The record is split at a single separator character, so the other kinds of blank are turned
    // into it first.
    QString blanks = text;
    blanks.replace(QLatin1Char('\t'), QLatin1Char(' '));
    blanks.replace(QLatin1Char('\r'), QLatin1Char(' '));
    blanks.replace(QLatin1Char('\n'), QLatin1Char(' '));
    ContCampo record;
    record.ConvFromString(blanks, QLatin1Char(' '), true);
    ExtractParameters_FromContCampo(record);
}

void CmdExecute_param::ExtractParameters_SetVariable()
{
    // A missing option yields an empty string, so its field is cleared even if it was filled
    // before.
    command = options.value(QStringLiteral("cmd"));
    file = options.value(QStringLiteral("cmd_file"));
    password = options.value(QStringLiteral("cmd_pw"));
    tableName = options.value(QStringLiteral("cmd_table"));
    columnName = options.value(QStringLiteral("cmd_column"));
    row = options.value(QStringLiteral("cmd_row"));
    param1 = options.value(QStringLiteral("cmd_p1"));
    param2 = options.value(QStringLiteral("cmd_p2"));
    param3 = options.value(QStringLiteral("cmd_p3"));
    logFile = options.value(QStringLiteral("log_file"));
    optionLetters = options.value(QStringLiteral("cmd_op"));
    // Only the exact value "1" switches this on; "true" or an empty value gives false.
    exitAfterCommand = options.value(QStringLiteral("cmd_exit")) == QLatin1String("1");
    // Unlike the fields above, this flag keeps its present value when neither letter is given.
    SetBoolFromOptions(options.value(QStringLiteral("cmd_names")), QLatin1Char('A'), namesAreXmlNames);
}

void CmdExecute_param::SetBoolFromOptions(const QString &text, QChar letter, bool &flag)
{
    if (text.contains(letter.toUpper()))
        flag = true;
    // Not an else: the text "Aa" ends as false here, while GetBoolFromOptions returns 1 for it.
    if (text.contains(letter.toLower()))
        flag = false;
}

int CmdExecute_param::GetBoolFromOptions(const QString &text, QChar letter)
{
    if (text.contains(letter.toUpper()))
        return 1;
    if (text.contains(letter.toLower()))
        return 0;
    return -1;
}

void CmdExecute_param::SetError(int code, const QString &arg1, const QString &arg2)
{
    // A code without a description still produces an error text with its number and the general
    // wording.
    SetError(code, CmdExecuteCodici::GetErrorDescr(code), arg1, arg2);
}

void CmdExecute_param::SetError(int code, const TextDef &description, const QString &arg1, const QString &arg2)
{
    setError(code, TextDef(), description, arg1, arg2);
}

void CmdExecute_param::SetWriteError(const QString &path, const WriteRefusal &why)
{
    // Reason and cause travel separately because setError places one before the description and
    // the other after it.
    setError(CmdExecuteCodici::ERR_WRITE, why.Reason(), CmdExecuteCodici::GetErrorDescr(CmdExecuteCodici::ERR_WRITE),
             path, QString(), why.Cause());
}

void CmdExecute_param::setError(int code, const TextDef &reason, const TextDef &description, const QString &arg1,
                                const QString &arg2, const TextDef &cause)
{
    resultCode = code;
    // The arguments are added to a copy, as the caller's description is const. The code is padded
    // to three digits, so 5 starts the text as "005: ".
    TextDef descr = description;
    descr.addArg(arg1).addArg(arg2);
    // The text callers match comes first, unchanged: the code, the reason
    // that was told before it when these refusals came, the description.
    errorText = QStringLiteral("%1: ").arg(code, 3, 10, QLatin1Char('0')) + AppMsg(AppMsg::ERR_CMDERROR, -1).translate()
        + (reason.isEmpty() ? QString() : reason.translate() + QLatin1Char(' ')) + descr.translate()
        + (cause.isEmpty() ? QString() : QStringLiteral(" - ") + cause.translate());
}

ZDTabDati *CmdExecute_param::GetTabDati() const
{
    // The cast gives null both for an unset table and for a unit of another class, so one test by
    // the caller covers both.
    return qobject_cast<ZDTabDati *>(table);
}

// ---------------------------------------------------------------------------
// Result codes

TextDef CmdExecuteCodici::GetErrorDescr(int code)
{
    // Codes 2 and 4 share one text. ERR_NONE has no case and, like an unknown code, ends in the
    // default with an empty description.
    switch (code) {
    case ERR_PARAM:
    case ERR_PARAM_SAVEAS:
        return AppMsg(AppMsg::ERR_CMDPARAMNONVALIDO, -1);
    case ERR_FILE:
        return AppMsg(AppMsg::ERR_CMDFILENONTROVATO, -1);
    case ERR_TABLE:
        return AppMsg(AppMsg::ERR_CMDTABNONTROVATA, -1);
    case ERR_COLUMN:
        return AppMsg(AppMsg::ERR_CMDCOLNONTROVATA, -1);
    case ERR_ROW:
        return AppMsg(AppMsg::ERR_CMDRIGANONTROVATA, -1);
    case ERR_COMPARECOLUMN:
        return AppMsg(AppMsg::ERR_CMDCOLCONFRNONTROVATA, -1);
    case ERR_COMPAREVALUE:
        return AppMsg(AppMsg::ERR_CMDVALORECONFRNONTROVATO, -1);
    case ERR_WRITE:
        return CmdMsg(CmdMsg::WRITE);
    case ERR_EXPORTTYPE:
        return CmdMsg(CmdMsg::EXPORTTYPE);
    case ERR_TABLENOTWRITABLE:
        return CmdMsg(CmdMsg::TABLENOTWRITABLE);
    case ERR_COMMAND:
        return AppMsg(AppMsg::ERR_CMDCOMANDONONVALIDO, -1);
    case ERR_NOTAVAILABLE:
        return CmdMsg(CmdMsg::NOTAVAILABLE);
    case ERR_NOROWS:
        return CmdMsg(CmdMsg::NOROWS);
    case ERR_EXPORT:
        return CmdMsg(CmdMsg::EXPORTFAILED);
    default:
        return TextDef();
    }
}


/*
 * Turns command-line arguments into a request and runs it. Arguments are sorted into files and
 * option texts, the texts go into the option map, and the known options are copied from there into
 * fields. Execute acts on those fields, records a failure through SetError, writes the log if one
 * is named and keeps a copy of the request, which a following get_lasterror reads.
 */
#include "base/ccmdexecute.h"

#include "base/apptext.h"
#include "system/languagedll.h"

#include <QSaveFile>
#include <cstdio>

// ---------------------------------------------------------------------------
// CmdExecute_param

void CmdExecute_param::ExtractParameters_FromRunArg(const QStringList &args)
{
    // Only the file list starts afresh; options from an earlier call stay until the same name
    // comes again.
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

void CmdExecute_param::ExtractParameters_FromOptionTexts(const QStringList &optionTexts)
{
    for (const QString &raw : optionTexts) {
        QString text = raw.trimmed();
        if (text.startsWith(QLatin1Char('-')))
            text.remove(0, 1);
        // Only the first '=' splits: "-cmd_p1=a=b" gives cmd_p1 the value "a=b", and "-cmd_p1"
        // alone gives it an empty value.
        const int eq = text.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? text : text.left(eq)).toLower();
        const QString value = eq < 0 ? QString() : text.mid(eq + 1);
        options.insert(name, value);
    }
    ExtractParameters_SetVariable();
}

void CmdExecute_param::ExtractParameters_SetVariable()
{
    // An option that was not given yields an empty string, so these fields are overwritten on each
    // call, while namesAreXmlNames keeps its value when cmd_names holds neither letter.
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
    exitAfterCommand = options.value(QStringLiteral("cmd_exit")) == QLatin1String("1");
    SetBoolFromOptions(options.value(QStringLiteral("cmd_names")), QLatin1Char('A'), namesAreXmlNames);
}

void CmdExecute_param::SetBoolFromOptions(const QString &text, QChar letter, bool &flag)
{
    if (text.contains(letter.toUpper()))
        flag = true;
    // Tested second, so the lower-case letter wins: "Aa" gives false here but 1 in
    // GetBoolFromOptions.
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
    resultCode = code;
    TextDef descr = CCmdExecute::GetErrorDescr(code);
    descr.addArg(arg1).addArg(arg2);
    // The code is padded to three digits, so 5 starts the text with "005: ".
    errorText = QStringLiteral("%1: ").arg(code, 3, 10, QLatin1Char('0'))
        + AppMsg(AppMsg::ERR_CMDERROR, -1).translate() + descr.translate();
}

// ---------------------------------------------------------------------------
// CCmdExecute

TextDef CCmdExecute::GetErrorDescr(int code)
{
    switch (code) {
    case 2:
    case 4:
        return AppMsg(AppMsg::ERR_CMDPARAMNONVALIDO, -1);
    case 5:
        return AppMsg(AppMsg::ERR_CMDFILENONTROVATO, -1);
    case 6:
        return AppMsg(AppMsg::ERR_CMDTABNONTROVATA, -1);
    case 7:
        return AppMsg(AppMsg::ERR_CMDCOLNONTROVATA, -1);
    case 8:
        return AppMsg(AppMsg::ERR_CMDRIGANONTROVATA, -1);
    case 9:
        return AppMsg(AppMsg::ERR_CMDCOLCONFRNONTROVATA, -1);
    case 10:
        return AppMsg(AppMsg::ERR_CMDVALORECONFRNONTROVATO, -1);
    default:
        return TextDef();
    }
}

void CCmdExecute::Execute(CmdExecute_param &param)
{
    m_daMostrare.clear();
    // Answered before m_last is replaced, so asking again returns the same error.
    if (param.command == QLatin1String("get_lasterror")) {
        Execute_GetLastError(param);
        return;
    }
    if (param.command == QLatin1String("set_language"))
        LanguageDll::GetInstance()->SetActiveLanguage(param.param1);

    // No document can be found or opened yet: a request that names one
    // fails as a document that cannot be found.
    if (!param.file.isEmpty())
        param.SetError(5, param.file);

    // Comes after SetError so that the log holds this request's error; a request without one
    // leaves an empty log.
    if (!param.logFile.isEmpty())
        writeLog(param);
    m_last = param;
}

void CCmdExecute::Execute_GetLastError(CmdExecute_param &param)
{
    const QChar tab(QLatin1Char('\t'));
    param.output = QString::number(m_last.resultCode) + tab + m_last.errorText + tab + m_last.extraText + tab;
    param.done = true;
}

void CCmdExecute::writeLog(const CmdExecute_param &param)
{
    QString text;
    if (!param.errorText.isEmpty())
        text += param.errorText + QStringLiteral("\r\n");
    // QSaveFile replaces the target only at commit, so a failed write leaves an earlier log as it
    // was. The failure goes to stderr and does not change the result code.
    QSaveFile out(param.logFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit())
        std::fprintf(stderr, "Cannot write the log file %s: %s\n", qPrintable(param.logFile),
                     qPrintable(out.errorString()));
}

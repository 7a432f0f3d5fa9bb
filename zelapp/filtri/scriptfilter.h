// A filter written in JavaScript: read from a ".js" file, from a compiled
// resource package (".rcc" with a "main.js") or from a text.
//
// Everything known about the script before it runs comes from its header
// lines, "// @key = value", searched in the whole text on every request
// (the first matching line wins). A run (Esegui) has its own engine, a time
// limit, and a cancel from the progress notice; its failure is reported as
// a message, never as a crash.
#pragma once

#include "qtrelated/qtscriptbounds.h"
#include "zelapp/filtri/ifilter.h"

#include <QScriptValue>
#include <QStringList>

#include <functional>

class QScriptContext;
class QObject;
class QFile;
class QScriptEngine;
namespace ScriptObjects {
class TimeLimit;
}

class ScriptFilter : public IFilter
{
public:
    explicit ScriptFilter(const QString &path);
    ScriptFilter(const QString &scriptText, const QString &folder);
    ~ScriptFilter() override;
    ScriptFilter(const ScriptFilter &) = delete;
    ScriptFilter &operator=(const ScriptFilter &) = delete;

    void EnableDebugging(bool on) override { m_debugging = on; }
    bool Esegui(FilterContext &context) override;
    QByteArray Codifica(const QString &text) override;
    QString Decodifica(const QByteArray *bytes) override;
    QString GetErrorMsg() const override;
    QString GetId() const override;
    QString GetDescrizione() const override;
    QStringList GetDettagli() const override;
    QString GetExportFileName() const override;
    QString GetExportFileType() const override;
    QString GetFilterPath() const override { return m_path; }
    InputDataSource GetInputDataSource() const override;
    InputFormat GetInputFormat() const override;
    QString GetInputFileFilter() const override;
    QString GetInputFilePath() const override;
    OutputFormat GetOutputFormat() const override;
    Task GetTask() const override;
    virtual void SetPath(const QString &path) { m_path = path; }

    QString GetEncoding() const;
    // Milliseconds; 2000 when absent; negative: no limit.
    int GetTimeOut() const;

    QString GetParamValue(const QString &key) const;
    QStringList GetParamValues(const QString &key) const;
    // The value of "key.xx" for the active language xx, else of "key".
    QString GetParamLocaleValue(const QString &key) const;

    QString GetScriptText() const { return m_script; }
    QString GetFolder() const { return m_folder; }
    QStringList GetErrorBacktrace() const { return m_backtrace; }
    int GetErrorLine() const { return m_errorLine; }

    // Evaluates one script file in the engine; false with the error recorded.
    bool LoadJsLibrary(QScriptEngine *engine, const QString &path);
    static QScriptValue qDebugScript(QScriptContext *context, QScriptEngine *engine);

    // The maker of "Zelmar.Ui" for one run: the script's folder (a package's
    // mount point for a package), the folder its dialogs propose for saving
    // and the run's engine in; an object parented to the engine out.
    // Installed by the windows; without it (batch runs) "Zelmar.Ui" is a
    // plain object.
    using UiMaker = std::function<QObject *(const QString &scriptFolder, const QString &outputFolder,
                                            QScriptEngine *engine)>;
    static void SetUiMaker(UiMaker maker);

    // False when the file at path lies outside folder once its links are
    // followed; else true, and path becomes the real path to read (a file
    // that does not exist, or a resource, is left as it is).
    static bool RealPathInside(const QString &folder, QString &path);

    // The most a script reads from one file it names: an included script,
    // a style sheet, a document.
    static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
    // The longest text a run hands back (its result, its error). A text
    // made of shared pieces costs up to some 70 ns a character to copy out,
    // and that copy runs after the limited evaluation: this bound keeps it
    // to about half a second, the engine's own event interval. The same
    // bound holds for the text one built-in call may make.
    static constexpr int kMaxTextChars = QtScriptBounds::kMaxTextChars;
    // Empty when a script may read the file at path: a regular file (links
    // followed) of at most kMaxFileBytes, or nothing at all (the read then
    // names it as not found). Else the error text: a pipe, a device or a
    // folder would block the read or never end it.
    // The text names the file as shown, or as path when shown is empty.
    static QString FileNonLeggibile(const QString &path, const QString &shown = QString());
    // Opens path for reading into file when FileNonLeggibile would accept
    // it, judged on the opened file itself (nothing can be swapped in
    // between) and without waiting on a pipe. Else the error text: the one
    // of FileNonLeggibile, or "File not found" naming the file.
    static QString ApriLeggibile(const QString &path, QFile &file, const QString &shown = QString());

    // The mount point of a package: ":/scripts/" and the MD5 of its path.
    static QString MountPoint(const QString &path);

private:
    static bool isPackage(const QString &path);
    // False, with the error recorded, when the include at path really lies
    // outside the filter's folder (through a link); else path becomes the
    // real path to read.
    bool insideFolder(QString &path);
    // Records an uncaught exception, a pending cancel or an abort; false
    // when the evaluation failed.
    bool checkEvaluation(QScriptEngine &engine, const QScriptValue &result);
    // Records the uncaught exception: its text, backtrace and line.
    void recordException(QScriptEngine &engine);
    // The text of an abort: the user's cancel or the time limit.
    QString abortText() const;
    // Evaluates code under the run's time limit; an invalid value (as for
    // an abort) when the limit ran out before.
    QScriptValue evaluateLimited(QScriptEngine &engine, const QString &code, const QString &fileName);
    // A value as text. An object's conversion is its own script code
    // (toString, valueOf), so it is evaluated under the run's limit too.
    // A text longer than kMaxTextChars is refused (TroppoLungo, the error
    // text in text): copying a text the script built by doubling a piece
    // runs no script code, so no limit could stop it.
    enum class Testo { Ok, Eccezione, Interrotto, TroppoLungo };
    Testo textOf(QScriptEngine &engine, const QScriptValue &value, QString &text);

    QString m_script;
    QString m_path;
    QString m_folder;
    bool m_debugging = false;
    QString m_error;
    QStringList m_backtrace;
    int m_errorLine = -1;
    // While a run lasts: its time limit, and the text conversion made
    // before any script code ran (a script cannot replace it).
    const ScriptObjects::TimeLimit *m_limit = nullptr;
    QScriptValue m_toText;
    bool m_registered = false;
};

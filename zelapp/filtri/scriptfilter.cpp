#include "zelapp/filtri/scriptfilter.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zelcartella.h"
#include "base/document/zelscript.h"
#include "qtrelated/qtscriptagent.h"
#include "qtrelated/qtscriptbounds.h"
#include "qtrelated/qtscripttimeout.h"
#include "system/languagedll.h"
#include "system/regularfile.h"
#include "system/zelclock.h"
#include "zelapp/filtri/script_text.h"
#include "zelapp/filtri/scriptdataconv.h"
#include "zelapp/filtri/scriptobjects.h"
#include "zelapp/filtri/scriptreport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QResource>
#include <QScriptContext>
#include <QScriptEngine>
#include <QStandardPaths>
#include <QTextCodec>

#include <memory>

// The converter library is compiled into this module's static library: a
// program links it only when the resource is named from code.
static void initConverterResource()
{
    Q_INIT_RESOURCE(scriptdataconv);
}

namespace {

constexpr int kDefaultTimeOutMs = 2000;
const char kConverterScript[] = ":/zel70/zelapp/filtri/scriptdataconv.js";

// Script files are UTF-8 unless they carry a byte-order mark.
QString decodeScript(const QByteArray &bytes)
{
    QTextCodec *codec = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-8"));
    QString text = codec->toUnicode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

ScriptFilter::UiMaker &uiMaker()
{
    static ScriptFilter::UiMaker maker;
    return maker;
}

// The folder a script's dialogs propose for saving: the target document's,
// else the user's documents.
QString outputFolder(const ZelCartella *target)
{
    if (target) {
        const QString folder = QFileInfo(target->PathCartella()).path();
        if (!target->PathCartella().isEmpty() && !folder.isEmpty())
            return folder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

void ScriptFilter::SetUiMaker(UiMaker maker)
{
    uiMaker() = std::move(maker);
}

QString ScriptFilter::MountPoint(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral(":/scripts/");
    QByteArray utf16;
    for (QChar c : path) {
        utf16.append(char(c.unicode() & 0xff));
        utf16.append(char(c.unicode() >> 8));
    }
    return QStringLiteral(":/scripts/")
           + QString::fromLatin1(QCryptographicHash::hash(utf16, QCryptographicHash::Md5).toHex());
}

bool ScriptFilter::isPackage(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && path.mid(dot + 1) == QLatin1String("rcc");
}

ScriptFilter::ScriptFilter(const QString &path)
    : m_path(path)
{
    const int sep = path.lastIndexOf(QLatin1Char('/'));
    m_folder = sep < 0 ? QStringLiteral(".") : path.left(sep);
    QString file = path;
    if (isPackage(path)) {
        m_folder = MountPoint(path);
        file = m_folder + QStringLiteral("/main.js");
        m_registered = QResource::registerResource(path, m_folder.mid(1));
    }
    QFile in(file);
    if (in.open(QIODevice::ReadOnly))
        m_script = decodeScript(in.readAll());
}

ScriptFilter::ScriptFilter(const QString &scriptText, const QString &folder)
    : m_script(scriptText)
    , m_folder(folder)
{
}

ScriptFilter::~ScriptFilter()
{
    if (m_registered)
        QResource::unregisterResource(m_path, MountPoint(m_path).mid(1));
}

// ---------------------------------------------------------------- attributes

QString ScriptFilter::GetParamValue(const QString &key) const
{
    if (key.isEmpty())
        return QString();
    // The key goes into the pattern as it is: callers pass fixed keys.
    const QRegularExpression re(QStringLiteral("// *@%1[ =]+([^\\n\\r]*)").arg(key));
    const QRegularExpressionMatch m = re.match(m_script);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QStringList ScriptFilter::GetParamValues(const QString &key) const
{
    QStringList values;
    if (key.isEmpty())
        return values;
    const QRegularExpression re(QStringLiteral("// *@%1[ =]+([^\\n\\r]*)").arg(key));
    QRegularExpressionMatchIterator it = re.globalMatch(m_script);
    while (it.hasNext())
        values << it.next().captured(1).trimmed();
    return values;
}

QString ScriptFilter::GetParamLocaleValue(const QString &key) const
{
    const LangModule *active = LanguageDll::GetInstance()->GetActiveLanguageModule();
    const QString locale = active ? active->LocaleName() : QLocale().name();
    const QString value = GetParamValue(key + QLatin1Char('.') + locale.left(2));
    return value.isEmpty() ? GetParamValue(key) : value;
}

QString ScriptFilter::GetId() const
{
    return GetParamValue(QStringLiteral("id"));
}

QString ScriptFilter::GetDescrizione() const
{
    return GetParamLocaleValue(QStringLiteral("description"));
}

IFilter::Task ScriptFilter::GetTask() const
{
    const QString task = GetParamValue(QStringLiteral("task"));
    if (task.isEmpty())
        return TASK_IMPORT_TRANSACTIONS;
    static const struct
    {
        const char *text;
        Task task;
    } kTasks[] = {
        {"import.rows", TASK_IMPORT_ROWS},
        {"import.accounts", TASK_IMPORT_ACCOUNTS},
        {"import.categories", TASK_IMPORT_CATEGORIES},
        {"import.transactions", TASK_IMPORT_TRANSACTIONS},
        {"import.exhangerates", TASK_IMPORT_EXCHANGERATES},
        {"import.vatcodes", TASK_IMPORT_VATCODES},
        {"export.file", TASK_EXPORT_FILE},
        {"export.rows", TASK_EXPORT_ROWS},
        {"export.transactions", TASK_EXPORT_TRANSACTIONS},
        {"app.command", TASK_APP_COMMAND},
        {"extract", TASK_APP_COMMAND},
    };
    for (const auto &t : kTasks) {
        if (task == QLatin1String(t.text))
            return t.task;
    }
    return TASK_UNDEFINED;
}

IFilter::InputDataSource ScriptFilter::GetInputDataSource() const
{
    const QString source = GetParamValue(QStringLiteral("inputdatasource"));
    if (source.isEmpty() || source == QLatin1String("openfiledialog"))
        return INPUT_SOURCE_OPEN_FILE_DIALOG;
    if (source == QLatin1String("fixedfilepath"))
        return INPUT_SOURCE_FIXED_FILE_PATH;
    return INPUT_SOURCE_NONE;
}

QString ScriptFilter::GetInputFileFilter() const
{
    return GetParamLocaleValue(QStringLiteral("inputfilefilter"));
}

QString ScriptFilter::GetInputFilePath() const
{
    return GetParamValue(QStringLiteral("inputfilepath"));
}

IFilter::InputFormat ScriptFilter::GetInputFormat() const
{
    return GetParamValue(QStringLiteral("inputformat")) == QLatin1String("qv3") ? INPUT_FORMAT_DOCUMENT
                                                                                : INPUT_FORMAT_TEXT;
}

IFilter::OutputFormat ScriptFilter::GetOutputFormat() const
{
    const QString format = GetParamValue(QStringLiteral("outputformat"));
    if (format.isEmpty() || format == QLatin1String("tablewithheaders"))
        return OUTPUT_FORMAT_TABLE_HEADERS;
    if (format == QLatin1String("transactions.simple"))
        return OUTPUT_FORMAT_TRANSACTION_SIMPLE;
    return OUTPUT_FORMAT_UNDEFINED;
}

QString ScriptFilter::GetEncoding() const
{
    return GetParamLocaleValue(QStringLiteral("encoding"));
}

QString ScriptFilter::GetExportFileName() const
{
    QString name = GetParamValue(QStringLiteral("exportfilename"));
    if (name.contains(QLatin1String("<Date>")))
        name.replace(QLatin1String("<Date>"),
                     ZelClock::now().toString(QStringLiteral("yyyyMMdd-hhmm")));
    return name;
}

QString ScriptFilter::GetExportFileType() const
{
    return GetParamValue(QStringLiteral("exportfiletype"));
}

int ScriptFilter::GetTimeOut() const
{
    const QString value = GetParamValue(QStringLiteral("timeout"));
    if (value.isEmpty())
        return kDefaultTimeOutMs;
    bool ok = false;
    const int ms = value.toInt(&ok, 10);
    return ok ? ms : 0;
}

QStringList ScriptFilter::GetDettagli() const
{
    const QDate date = QDate::fromString(GetParamValue(QStringLiteral("pubdate")), QStringLiteral("yyyy-MM-dd"));
    const QString shown = date.isValid() ? QLocale::system().toString(date, QLocale::ShortFormat) : QString();
    return QStringList{QStringLiteral("Version: %1").arg(GetParamValue(QStringLiteral("version"))),
                       QStringLiteral("Publication date: %1").arg(shown)};
}

QByteArray ScriptFilter::Codifica(const QString &text)
{
    return codifica(text, GetEncoding().toLocal8Bit());
}

QString ScriptFilter::Decodifica(const QByteArray *bytes)
{
    if (!bytes)
        return QString();
    const QString name = GetEncoding();
    if (!name.isEmpty()) {
        if (QTextCodec *codec = QTextCodec::codecForName(name.toLocal8Bit()))
            return codec->toUnicode(*bytes);
    }
    return IFilter::Decodifica(bytes);
}

// ---------------------------------------------------------------- execution

QString ScriptFilter::GetErrorMsg() const
{
    QString msg = m_error;
    if (!msg.isEmpty() && m_errorLine >= 0) {
        if (!msg.endsWith(QLatin1Char('.')) && !msg.endsWith(QLatin1Char(';')))
            msg += QLatin1Char(';');
        msg += QLatin1Char(' ') + ScriptText(ScriptText::LINE_NUMBER).addArg(m_errorLine).translate();
    }
    return msg;
}

QScriptValue ScriptFilter::qDebugScript(QScriptContext *context, QScriptEngine *engine)
{
    if (context->argumentCount() > 0)
        qDebug() << context->argument(0).toString();
    return engine->undefinedValue();
}

void ScriptFilter::recordException(QScriptEngine &engine)
{
    const QScriptValue exception = engine.uncaughtException();
    // The engine keeps no backtrace once it has an agent, nor the line of
    // a thrown value that is no error: its agent does.
    const QStringList backtrace = QtScriptAgent::Backtrace(engine);
    const int line = QtScriptAgent::Riga(engine);
    engine.clearExceptions();
    QString text;
    Testo got = textOf(engine, exception, text);
    if (got == Testo::Eccezione) {
        // Its conversion threw in turn: the text of what that threw, once.
        const QScriptValue second = engine.uncaughtException();
        engine.clearExceptions();
        got = textOf(engine, second, text);
        if (got == Testo::Eccezione) {
            engine.clearExceptions();
            text = QStringLiteral("[object Object]");
            got = Testo::Ok;
        }
    }
    if (got == Testo::Interrotto) {
        m_error = abortText();
        m_backtrace.clear();
        m_errorLine = -1;
        return;
    }
    m_error = text;
    m_backtrace = backtrace;
    m_errorLine = line;
    // A call refused by the bounds of the built-ins is the script's error,
    // on the script's line.
    QtScriptBounds::NascondiInvolucri(m_backtrace, m_errorLine);
}

QString ScriptFilter::abortText() const
{
    if (ToolMgr::GetWaitTool() && ToolMgr::GetWaitTool()->CancelPending())
        return ScriptMsg(ScriptMsg::SCRIPT_ABORTED_BY_USER).translate();
    return ScriptMsg(ScriptMsg::SCRIPT_ABORTED_BY_TIMEOUT).translate();
}

QScriptValue ScriptFilter::evaluateLimited(QScriptEngine &engine, const QString &code, const QString &fileName)
{
    if (m_limit && m_limit->Expired())
        return QScriptValue();
    return QtScriptBounds::Valuta(engine, code, fileName);
}

namespace {

// A text's length is kept with it, however it was built: reading it copies
// nothing, unlike the conversion to a QString.
bool tooLong(QScriptEngine &engine, const QScriptValue &value)
{
    return value.isString()
        && engine.toObject(value).property(QStringLiteral("length")).toNumber() > ScriptFilter::kMaxTextChars;
}

QString tooLongText()
{
    return ScriptMsg(ScriptMsg::ERROR_SCRIPT_TEXT_TOO_LONG).addArg(QString::number(ScriptFilter::kMaxTextChars)).translate();
}

} // namespace

ScriptFilter::Testo ScriptFilter::textOf(QScriptEngine &engine, const QScriptValue &value, QString &text)
{
    text.clear();
    // Texts, numbers, booleans, null and undefined run no script code.
    if (!value.isObject()) {
        if (tooLong(engine, value)) {
            text = tooLongText();
            return Testo::TroppoLungo;
        }
        text = value.toString();
        return Testo::Ok;
    }
    QScriptValue toText = m_toText;
    if (!toText.isFunction() || toText.engine() != &engine)
        toText = QtScriptBounds::Valuta(engine, QStringLiteral("(function (v) { return String(v); })"));
    if (m_limit && m_limit->Expired())
        return Testo::Interrotto;
    QScriptContext *context = engine.pushContext();
    QScriptValue scope = context->activationObject();
    scope.setProperty(QStringLiteral("t"), toText);
    scope.setProperty(QStringLiteral("v"), value);
    const QScriptValue result = QtScriptBounds::Valuta(engine, QStringLiteral("t(v)"));
    engine.popContext();
    if (engine.hasUncaughtException())
        return Testo::Eccezione;
    if (!result.isValid())
        return Testo::Interrotto;
    if (tooLong(engine, result)) {
        text = tooLongText();
        return Testo::TroppoLungo;
    }
    text = result.toString();
    return Testo::Ok;
}

bool ScriptFilter::RealPathInside(const QString &folder, QString &path)
{
    // A package's files are resources, which hold no links.
    if (folder.startsWith(QLatin1Char(':')))
        return true;
    // A name without ".." can still leave the folder through a symbolic
    // link: what counts is where the file really is. The real path is the
    // one read afterwards, so that the link cannot be turned elsewhere
    // between the check and the read. A file that does not exist is left
    // to the read, which names it as not found.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return true;
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty() || !real.startsWith(canonicalFolder + QLatin1Char('/')))
        return false;
    path = real;
    return true;
}

namespace {

QString notRegularText(const QString &shown)
{
    return ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_REGULAR)
        .addArg(shown)
        .addArg(QString::number(ScriptFilter::kMaxFileBytes))
        .translate();
}

} // namespace

QString ScriptFilter::FileNonLeggibile(const QString &path, const QString &shown)
{
    if (path.startsWith(QLatin1Char(':')))
        return QString();
    const RegularFile::Esito result = RegularFile::Verifica(path, kMaxFileBytes);
    if (result != RegularFile::NonRegolare && result != RegularFile::TroppoGrande)
        return QString();
    return notRegularText(shown.isEmpty() ? path : shown);
}

QString ScriptFilter::ApriLeggibile(const QString &path, QFile &file, const QString &shown)
{
    // A package's files are resources: no pipe nor device among them.
    if (path.startsWith(QLatin1Char(':'))) {
        file.setFileName(path);
        if (file.open(QIODevice::ReadOnly))
            return QString();
        return ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(shown.isEmpty() ? path : shown).translate();
    }
    switch (RegularFile::Apri(path, kMaxFileBytes, file)) {
    case RegularFile::Aperto:
        return QString();
    case RegularFile::NonRegolare:
    case RegularFile::TroppoGrande:
        return notRegularText(shown.isEmpty() ? path : shown);
    case RegularFile::NonTrovato:
    case RegularFile::NonLeggibile:
        break;
    }
    return ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(shown.isEmpty() ? path : shown).translate();
}

bool ScriptFilter::insideFolder(QString &path)
{
    // A name with ".." is refused by the load, with its own message.
    if (path.contains(QLatin1String("..")) || RealPathInside(m_folder, path))
        return true;
    m_error = ScriptMsg(ScriptMsg::SECURITY_ERROR_PATH_OUTSIDE_FOLDER).addArg(path).translate();
    return false;
}

bool ScriptFilter::LoadJsLibrary(QScriptEngine *engine, const QString &path)
{
    if (!engine)
        return false;
    if (path.contains(QLatin1String(".."))) {
        m_error = ScriptMsg(ScriptMsg::SECURITY_ERROR_PATH_WITH_PARENT_FOLDER).translate();
        return false;
    }
    QFile file;
    const QString unreadable = ApriLeggibile(path, file);
    if (!unreadable.isEmpty()) {
        m_error = unreadable;
        return false;
    }
    const QScriptValue result = evaluateLimited(*engine, decodeScript(file.readAll()), path);
    if (engine->hasUncaughtException()) {
        recordException(*engine);
        return false;
    }
    if (!result.isValid()) {
        m_error = abortText();
        return false;
    }
    return true;
}

bool ScriptFilter::checkEvaluation(QScriptEngine &engine, const QScriptValue &result)
{
    if (engine.hasUncaughtException()) {
        recordException(engine);
        return false;
    }
    if (ToolMgr::GetWaitTool() && ToolMgr::GetWaitTool()->CancelPending()) {
        m_error = ScriptMsg(ScriptMsg::SCRIPT_ABORTED_BY_USER).translate();
        return false;
    }
    if (!result.isValid()) {
        m_error = abortText();
        return false;
    }
    return true;
}

bool ScriptFilter::Esegui(FilterContext &context)
{
    m_error.clear();
    m_errorLine = -1;
    m_backtrace.clear();
    context.outData.clear();

    const int limit = m_debugging ? -1 : GetTimeOut();
    // A script reads and writes its document as a task of its own, however
    // it was started (the JavaScripts menu, an import's filter): what the
    // events its engine's rounds let in would change meanwhile, the
    // document refuses.
    const TenutaCartella hold(context.target);
    // The engine of a document: while it runs the document cannot be
    // closed, and a document that goes away anyway aborts the script.
    // The engine has the bounds of the built-in calls from its making; one
    // that could not be given them runs nothing.
    ZelScript engine(context.target);
    if (!engine.HasLimiti()) {
        m_error = ScriptMsg(ScriptMsg::ERROR_SCRIPT_ENGINE_WITHOUT_BOUNDS).translate();
        return false;
    }
    ZelScript::Esecuzione running(engine);
    InterrompiScriptEngine interrupter(engine, -1);
    // The limit's timer fires at the engine's event rounds, the first one
    // half a second into the run; the engine's agent ends the run at the
    // first statement past the limit, but not before that first round: a
    // limit of 0 (or of letters) still lets a script that ends within it run.
    ScriptObjects::TimeLimit timeLimit(interrupter, limit, QtScriptBounds::kGiroEventiMs);
    // The text of the result and of an exception is made by the script's
    // own code (toString, valueOf): made inside the limit, with the String
    // of the fresh engine, which no script has replaced yet.
    m_limit = &timeLimit;
    m_toText = QtScriptBounds::Valuta(
        engine, QStringLiteral("(function (S) { return function (v) { return S(v); }; })(String)"));
    struct RunEnd
    {
        ScriptFilter &filter;
        ~RunEnd()
        {
            filter.m_limit = nullptr;
            filter.m_toText = QScriptValue();
        }
    } runEnd{*this};

    // The task is named as the person knows the script, also when it has
    // no description: its end says "'report.js' failed.", never "'' failed.".
    WaitToolAccess progress(GetNomeMostrato(), 1);
    QMetaObject::Connection cancel;
    if (WaitTool *tool = ToolMgr::GetWaitTool())
        cancel = QObject::connect(tool, &WaitTool::canceled, &interrupter,
                                  QOverload<>::of(&InterrompiScriptEngine::InterrompiRitardato));

    bool ok = [&]() {
        QScriptValue global = engine.globalObject();
        global.setProperty(QStringLiteral("qDebug"), engine.newFunction(&ScriptFilter::qDebugScript, 1));
        QScriptValue zelmar = engine.newObject();
        global.setProperty(QStringLiteral("Zelmar"), zelmar);

        ZelCartella *target = context.target;
        auto *application = new ScriptObjects::Application(GetId(), target ? target->PathCartella() : QString(),
                                                            &engine);
        zelmar.setProperty(QStringLiteral("application"),
                           engine.newQObject(application, QScriptEngine::QtOwnership));
        // The native converter first; its script library then adds the text
        // and table functions to the same object.
        initConverterResource();
        zelmar.setProperty(QStringLiteral("Converter"),
                           engine.newQObject(new ScriptObjects::ScriptDataConvertionFunctions(&engine),
                                             QScriptEngine::QtOwnership));
        if (QFile::exists(QString::fromLatin1(kConverterScript))
            && !LoadJsLibrary(&engine, QString::fromLatin1(kConverterScript)))
            return false;

        ScriptObjects::Document *document = application->createDocument(target);
        document->setCursor(context.tableName, context.row, context.columnName);
        document->setSelection(context.selectionTop, context.selectionBottom);
        zelmar.setProperty(QStringLiteral("document"), engine.newQObject(document, QScriptEngine::QtOwnership));
        // The dialogs come from the windows; a batch run has none and gets a
        // plain object.
        QObject *ui = uiMaker() ? uiMaker()(m_folder, outputFolder(target), &engine) : nullptr;
        zelmar.setProperty(QStringLiteral("Ui"), ui ? engine.newQObject(ui, QScriptEngine::QtOwnership)
                                                    : engine.newObject());
        // The report factory, with the same two folders; it owns the reports
        // and style sheets it makes until the engine goes.
        zelmar.setProperty(QStringLiteral("Report"),
                           engine.newQObject(new ScriptObjects::ReportEngine(m_folder, outputFolder(target), &engine),
                                             QScriptEngine::QtOwnership));

        for (const QString &include : GetParamValues(QStringLiteral("includejs"))) {
            if (include.isEmpty())
                continue;
            QString path = m_folder + QLatin1Char('/') + include;
            if (!insideFolder(path))
                return false;
            if (!LoadJsLibrary(&engine, path))
                return false;
        }

        QScriptValue result = evaluateLimited(engine, m_script, m_path);
        if (!checkEvaluation(engine, result))
            return false;

        if (!global.property(QStringLiteral("exec")).isFunction()) {
            m_error = ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND).translate();
            return false;
        }
        if (GetInputFormat() == INPUT_FORMAT_DOCUMENT)
            global.setProperty(QStringLiteral("inData"),
                               engine.newQObject(application->createDocument(context.inDocument),
                                                 QScriptEngine::ScriptOwnership));
        else
            global.setProperty(QStringLiteral("inData"), QScriptValue(context.inData));

        result = evaluateLimited(engine, QStringLiteral("exec(inData)"), m_path);
        if (!checkEvaluation(engine, result))
            return false;
        // A conversion that throws fails the run as the script's exception.
        QString output;
        const Testo got = textOf(engine, result, output);
        if (got == Testo::Eccezione) {
            recordException(engine);
            return false;
        }
        if (got == Testo::Interrotto) {
            m_error = abortText();
            return false;
        }
        if (got == Testo::TroppoLungo) {
            m_error = output;
            return false;
        }
        context.outData = output;
        if (context.outData.startsWith(QLatin1String("@Error:"))) {
            const QString message = context.outData.mid(7).trimmed();
            m_error = QCoreApplication::translate("ScriptFilter", message.toUtf8().constData());
            m_backtrace.clear();
            m_errorLine = -1;
            return false;
        }
        return true;
    }();

    if (cancel)
        QObject::disconnect(cancel);
    // A script ended by the time limit, by the person or by its own
    // exception did not do what it was asked: its step fails with it.
    return progress.Riuscito(ok);
}

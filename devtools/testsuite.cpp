/*
 * Keeps a process-wide list of test suites, runs the selected ones through QtTest, and turns each
 * XML report into a list of results. execTests picks suites by wildcard, points the base folder at
 * a temporary copy of the test data, and calls runOne for each name; runOne creates the suite,
 * runs it, restores the language and locale settings, and parses the report. While a suite runs,
 * an adapter passes the values it signals on to the caller's logger. Result lists can also be
 * saved as escaped text lines, read back and compared by verdict. The base folder and the options
 * have to be set before execTests.
 */
#include "devtools/testsuite.h"

#include "system/checkedsavefile.h"
#include "system/cstart.h"
#include "system/languagedll.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRegExp>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QtTest>

#include <memory>

// The registration lines of the built-in suites (devtools/selftests.cpp).
void registerBuiltinSelfTests();

namespace {

struct Registered
{
    QString name;
    TestSuite::Kind kind;
    TestSuite::Factory factory;
};

QList<Registered> &registry()
{
    // Created on first use, so a registration made during static initialisation in another source
    // file finds a constructed list.
    static QList<Registered> list;
    static bool builtins = false;
    if (!builtins) {
        // Set before the call: registerTest comes back into this function, and with the flag still
        // false it would start the built-in registration again without end.
        builtins = true;
        registerBuiltinSelfTests();
    }
    return list;
}

// Reports trouble outside a test function as a failed result, so that a run that could not start
// does not look like one without failures.
TestResult failure(const QString &testClass, const QString &function, const QString &message)
{
    TestResult r;
    r.testClass = testClass;
    r.function = function;
    r.verdict = TestResult::Fail;
    r.message = message;
    return r;
}

// Copies a folder tree; false when a file cannot be copied.
bool copyTree(const QString &from, const QString &to, QString *error)
{
    const QDir source(from);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // The path below the source is kept: with from "/data", the file "/data/a/b.txt" lands in
        // "a/b.txt" below the target.
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        // A link to a folder fails this test and the isFile test below, so it is left out of the
        // copy; a link to a file is copied as the content it points to.
        if (info.isDir() && !info.isSymLink()) {
            if (!QDir().mkpath(target)) {
                *error = QStringLiteral("cannot create %1").arg(target);
                return false;
            }
        } else if (info.isFile()) {
            // A scratch copy needs no sync to the disk: QFile::copy syncs
            // every file, which made the copy of a folder of documents take
            // seconds.
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile in(path);
            QFile out(target);
            // NewOnly makes the open fail when the target exists, so nothing is overwritten.
            bool copied = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::NewOnly);
            while (copied && !in.atEnd()) {
                const QByteArray chunk = in.read(1 << 16);
                // An empty chunk before the end of the file means a read error; counting it as a
                // failure also keeps the loop from spinning.
                copied = !chunk.isEmpty() && out.write(chunk) == chunk.size();
            }
            // Buffered data may fail to reach the file only here, for example on a full disk, and
            // the destructor of QFile would not report it.
            copied = copied && out.flush();
            if (!copied) {
                *error = QStringLiteral("cannot copy %1").arg(path);
                return false;
            }
        }
    }
    return true;
}

// The results of one run of QtTest as its XML report gives them: one per
// test function, initTestCase and cleanupTestCase only when they did not pass.
TestResultList parseReport(const QString &testClass, QIODevice *device, QString *error)
{
    TestResultList results;
    QXmlStreamReader xml(device);
    TestResult current;
    bool inFunction = false;
    // The three flags gather over all incidents of one function, because a data-driven function
    // reports one or more for each row.
    bool sawPass = false;
    bool sawSkip = false;
    bool sawFail = false;
    QString dataTag;
    QString file;
    int line = 0;
    auto note = [&](const QString &type, const QString &description) {
        // An expected failure (xfail) counts as a pass and an unexpected pass (xpass) as a
        // failure; the blacklisted types, with a leading b, are sorted like their plain forms.
        // Other types, such as debug messages, change no flag.
        const bool fail = type == QLatin1String("fail") || type == QLatin1String("xpass")
            || type == QLatin1String("bfail") || type == QLatin1String("bxpass");
        const bool skip = type == QLatin1String("skip");
        const bool pass = type == QLatin1String("pass") || type == QLatin1String("xfail")
            || type == QLatin1String("bpass") || type == QLatin1String("bxfail");
        // The first failure names the place; a skip only while nothing failed.
        if ((fail && !sawFail) || (skip && !sawFail && current.message.isEmpty())) {
            // The data tag tells which row it was: tag "empty" with the text "wrong size" becomes
            // "[empty] wrong size".
            current.message = dataTag.isEmpty() ? description
                                                : QStringLiteral("[%1] %2").arg(dataTag, description);
            current.file = file;
            current.line = line;
        }
        // Updated after the message is chosen, since the test above has to see whether an earlier
        // incident failed, not this one.
        sawFail = sawFail || fail;
        sawSkip = sawSkip || skip;
        sawPass = sawPass || pass;
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("TestFunction")) {
                current = TestResult();
                current.testClass = testClass;
                current.function = xml.attributes().value(QLatin1String("name")).toString();
                inFunction = true;
                sawPass = sawSkip = sawFail = false;
            } else if (inFunction && (name == QLatin1String("Incident") || name == QLatin1String("Message"))) {
                const QString incidentType = xml.attributes().value(QLatin1String("type")).toString();
                file = xml.attributes().value(QLatin1String("file")).toString();
                if (!file.isEmpty())
                    file = QDir::cleanPath(file);
                line = xml.attributes().value(QLatin1String("line")).toInt();
                // Cleared for each incident; otherwise one without a tag would be reported under
                // the row of the one before.
                dataTag.clear();
                QString description;
                // A copy, because name refers to the reader's own buffer, which the next readNext
                // may change.
                const QString element = name.toString();
                // Reads on to the matching end tag, so that note sees the tag and the description
                // together, whatever their order in the report.
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isEndElement() && xml.name() == element)
                        break;
                    if (xml.isStartElement() && xml.name() == QLatin1String("DataTag"))
                        dataTag = xml.readElementText();
                    else if (xml.isStartElement() && xml.name() == QLatin1String("Description"))
                        description = xml.readElementText();
                }
                note(incidentType, description);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("TestFunction") && inFunction) {
            inFunction = false;
            // One failure outweighs everything. Skips decide only when nothing passed: a row that
            // passed and a row that was skipped give Pass, two skipped rows give Skip.
            if (sawFail)
                current.verdict = TestResult::Fail;
            else if (sawSkip && !sawPass)
                current.verdict = TestResult::Skip;
            else
                current.verdict = TestResult::Pass; // a skipped row keeps its text

            const bool frame = current.function == QLatin1String("initTestCase")
                || current.function == QLatin1String("cleanupTestCase");
            if (!frame || current.verdict != TestResult::Pass)
                results.append(current);
        }
    }
    // The results read before the error are still returned; runOne compares their failures with
    // QtTest's own count to notice lost ones.
    if (xml.hasError() && error)
        *error = xml.errorString();
    return results;
}

// After this a field holds no raw tab or line break, so TestResultFile::read can split lines and
// fields without looking at quoting.
QString escapeField(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

QString unescapeField(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has no partner and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        // The index moves past both characters, so an escaped backslash followed by t gives a
        // backslash and a t, not a tab. The last branch yields the character itself, which also
        // handles the doubled backslash.
        const QChar n = text.at(++i);
        out += n == QLatin1Char('t') ? QChar('\t') : n == QLatin1Char('n') ? QChar('\n')
            : n == QLatin1Char('r') ? QChar('\r') : n;
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// Results

QString TestResult::verdictText(Verdict verdict)
{
    switch (verdict) {
    case Pass: return QStringLiteral("pass");
    case Fail: return QStringLiteral("fail");
    case Skip: return QStringLiteral("skip");
    }
    return QString();
}

int TestResult::verdictFromText(const QString &text)
{
    // Searches through verdictText, so the two directions cannot drift apart. The result is an int
    // because -1, for an unknown text, is not a verdict.
    for (Verdict v : { Pass, Fail, Skip })
        if (text == verdictText(v))
            return v;
    return -1;
}

bool TestResult::operator==(const TestResult &o) const
{
    return testClass == o.testClass && function == o.function && verdict == o.verdict && message == o.message
        && file == o.file && line == o.line;
}

bool TestResultFile::write(const QString &path, const TestResultList &results, QString *error)
{
    CheckedSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    QByteArray bytes;
    for (const TestResult &r : results) {
        // The order of the fields is the file format: read picks them by position and expects
        // exactly six. The verdict and the line number need no escaping.
        const QStringList fields{ escapeField(r.testClass), escapeField(r.function),
                                  TestResult::verdictText(r.verdict), escapeField(r.file),
                                  QString::number(r.line), escapeField(r.message) };
        bytes += fields.join(QLatin1Char('\t')).toUtf8();
        bytes += '\n';
    }
    if (out.write(bytes) != bytes.size() || !out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

bool TestResultFile::read(const QString &path, TestResultList *results, QString *error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    // Gathered locally, so that one bad line leaves the caller's list as it was.
    TestResultList list;
    int number = 0;
    while (!in.atEnd()) {
        // Counted before blank lines are skipped, so the number in the error is the real line in
        // the file.
        ++number;
        QString text = QString::fromUtf8(in.readLine());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        if (text.isEmpty())
            continue;
        const QStringList fields = text.split(QLatin1Char('\t'));
        bool lineOk = false;
        TestResult r;
        // The size is checked first, since fields.at(2) on a shorter list would be out of range.
        const int verdict = fields.size() == 6 ? TestResult::verdictFromText(fields.at(2)) : -1;
        if (verdict >= 0)
            r.line = fields.at(4).toInt(&lineOk);
        // lineOk is still false after a wrong number of fields or an unknown verdict as well as
        // after a bad line number, so this one test covers all three.
        if (!lineOk) {
            if (error)
                *error = QStringLiteral("%1: line %2 is not a test result").arg(path).arg(number);
            return false;
        }
        r.testClass = unescapeField(fields.at(0));
        r.function = unescapeField(fields.at(1));
        r.verdict = TestResult::Verdict(verdict);
        r.file = unescapeField(fields.at(3));
        r.message = unescapeField(fields.at(5));
        list.append(r);
    }
    *results = list;
    return true;
}

QStringList TestResultFile::compare(const TestResultList &before, const TestResultList &after)
{
    auto key = [](const TestResult &r) { return r.testClass + QLatin1String("::") + r.function; };
    // Only verdicts are kept for the comparison: a new message or source line under the same
    // verdict is not reported. Of several earlier results with one key, the last counts.
    QHash<QString, TestResult::Verdict> old;
    for (const TestResult &r : before)
        old.insert(key(r), r.verdict);
    QStringList differences;
    QSet<QString> seen;
    for (const TestResult &r : after) {
        const QString k = key(r);
        seen.insert(k);
        const auto it = old.constFind(k);
        // The three forms of output are "A::f: new (pass)", "A::f: pass -> fail" and, from the
        // loop below, "A::f: missing (was pass)".
        if (it == old.constEnd())
            differences << QStringLiteral("%1: new (%2)").arg(k, TestResult::verdictText(r.verdict));
        else if (*it != r.verdict)
            differences << QStringLiteral("%1: %2 -> %3")
                               .arg(k, TestResult::verdictText(*it), TestResult::verdictText(r.verdict));
    }
    // Goes through the list and not the hash, whose order is not fixed, so the missing ones come
    // out in the order of the earlier run.
    for (const TestResult &r : before)
        if (!seen.contains(key(r)))
            differences << QStringLiteral("%1: missing (was %2)").arg(key(r), TestResult::verdictText(r.verdict));
    return differences;
}

// ---------------------------------------------------------------------------
// Runner

TestSuite *TestSuite::s_unit = nullptr;
TestSuite *TestSuite::s_ui = nullptr;

TestSuite::TestSuite(Kind kind)
    : m_kind(kind)
{
}

TestSuite::~TestSuite() = default;

// Created on first use and kept until releaseInstance. The unit and the UI instance have their own
// folder and options but share one registry.
TestSuite *TestSuite::getInstance()
{
    if (!s_unit)
        s_unit = new TestSuite(Unit);
    return s_unit;
}

TestSuite *TestSuite::getInstanceUi()
{
    if (!s_ui)
        s_ui = new TestSuite(Ui);
    return s_ui;
}

void TestSuite::releaseInstance()
{
    // Pointers handed out earlier are dangling after this. The next getInstance makes a new object
    // without the old settings; the registered suites stay, as they do not belong to the
    // instances.
    delete s_unit;
    s_unit = nullptr;
    delete s_ui;
    s_ui = nullptr;
}

void TestSuite::setTestBaseDir(const QString &folder)
{
    m_baseDir = folder;
    // The trailing slash lets a file name be appended directly. An empty folder stays empty,
    // because a lone slash would mean the root.
    if (!m_baseDir.isEmpty() && !m_baseDir.endsWith(QLatin1Char('/')))
        m_baseDir += QLatin1Char('/');
}

QString TestSuite::getTestOption(const QString &name, const QString &defaultValue) const
{
    QString value = defaultValue;
    // The "=" is part of the prefix, so asking for "lang" does not find "language=de".
    const QString prefix = name + QLatin1Char('=');
    for (const QString &code : m_options.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (code.trimmed().startsWith(prefix))
            value = code.trimmed().mid(prefix.size());
    return value;
}

bool TestSuite::registerTest(const QString &className, Kind kind, const Factory &factory)
{
    QList<Registered> &list = registry();
    // Names are unique across both kinds, because execTests looks up the factory by name alone. A
    // second registration is refused and the first one stays.
    for (const Registered &r : list)
        if (r.name == className)
            return false;
    list.append(Registered{ className, kind, factory });
    return true;
}

bool TestSuite::unregisterTest(const QString &className)
{
    QList<Registered> &list = registry();
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).name == className) {
            list.removeAt(i);
            return true;
        }
    return false;
}

QStringList TestSuite::registeredTests() const
{
    QStringList names;
    for (const Registered &r : registry())
        if (r.kind == m_kind)
            names << r.name;
    return names;
}

QStringList TestSuite::selectTests(const QString &testId) const
{
    QList<QRegExp> include;
    QList<QRegExp> exclude;
    for (QString part : testId.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        // "Date*;!DateUi" selects the names that begin with Date, except DateUi.
        const bool out = part.startsWith(QLatin1Char('!'));
        if (out)
            part.remove(0, 1);
        if (part.isEmpty())
            continue;
        (out ? exclude : include).append(QRegExp(part, Qt::CaseSensitive, QRegExp::Wildcard));
    }
    // Only exclusions (or nothing) given: everything else is selected.
    const bool all = include.isEmpty();
    QStringList selected;
    for (const QString &name : registeredTests()) {
        // Exclusions are applied after all inclusions, so they win wherever they stand in the
        // text. exactMatch needs the whole name: "Date" alone does not select "DateTest".
        bool in = all;
        for (const QRegExp &re : include)
            in = in || re.exactMatch(name);
        for (const QRegExp &re : exclude)
            in = in && !re.exactMatch(name);
        if (in)
            selected << name;
    }
    return selected;
}

TestResultList TestSuite::execTests(ITestLogger *logger)
{
    return execTests(QStringLiteral("*"), logger);
}

TestResultList TestSuite::execTests(const QString &testId, ITestLogger *logger)
{
    // QtTest keeps one set of global state: a run started from inside a
    // running suite would take it over and corrupt the outer report.
    static bool running = false;
    // Returns before the guard below exists, so the refused inner run does not clear the flag of
    // the outer one.
    if (running)
        return { failure(QString(), QString(), QStringLiteral("a test run is already going on")) };
    // Clears the flag on each way out, including the early returns below; a flag left set would
    // refuse all later runs.
    struct Running
    {
        bool &flag;
        explicit Running(bool &f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } guard(running);

    const QStringList selected = selectTests(testId);
    if (selected.isEmpty())
        return { failure(QString(), QString(), QStringLiteral("no test matched '%1'").arg(testId)) };

    // The suites read and may write below the data folder: they get a copy,
    // so that the stored fixtures stay as they are.
    const QString storedDir = m_baseDir;
    std::unique_ptr<QTemporaryDir> copy;
    // The copy is deleted when this function returns, so it lasts for all selected suites, and
    // what one of them changes there the next one sees. Without an existing data folder nothing is
    // copied and the base folder stays as set.
    if (!storedDir.isEmpty() && QFileInfo(storedDir).isDir()) {
        copy.reset(new QTemporaryDir);
        QString error;
        if (!copy->isValid())
            return { failure(QString(), QString(), QStringLiteral("cannot make a copy of the test data: %1")
                                                        .arg(copy->errorString())) };
        if (!copyTree(QFileInfo(storedDir).absoluteFilePath(), copy->path(), &error))
            return { failure(QString(), QString(), QStringLiteral("cannot make a copy of the test data: %1").arg(error)) };
        setTestBaseDir(copy->path());
    }

    TestResultList results;
    for (const QString &name : selected) {
        // Looked at between suites only. Each suite not run still gets a result, so the list
        // accounts for all selected names.
        if (m_stop) {
            TestResult r;
            r.testClass = name;
            r.verdict = TestResult::Skip;
            r.message = QStringLiteral("not run: the run was stopped");
            results.append(r);
            continue;
        }
        // Stays empty when the suite was unregistered during the run; runOne then reports that it
        // could not be created.
        Factory factory;
        for (const Registered &r : registry())
            if (r.name == name)
                factory = r.factory;
        results += runOne(name, factory, logger);
    }
    // The early returns above come before the base folder is changed, so this is the one place
    // that has to put it back.
    m_baseDir = storedDir;
    return results;
}

TestResultList TestSuite::runOne(const QString &className, const Factory &factory, ITestLogger *logger)
{
    std::unique_ptr<QObject> test(factory ? factory() : nullptr);
    if (!test)
        return { failure(className, QString(), QStringLiteral("the suite could not be created")) };

    // A new folder for each suite, so that a suite that writes no report is not given the results
    // of the one before. It goes away with the function, after the report was read.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return { failure(className, QString(), QStringLiteral("no folder for the report: %1").arg(scratch.errorString())) };
    const QString report = scratch.filePath(QStringLiteral("report.xml"));

    // The suites set a fixed test locale and reload the system's afterwards,
    // which is not the user's setting: both are put back after the suite.
    std::unique_ptr<SetupInternazionale> savedSetup;
    if (CStart::setupInt)
        savedSetup.reset(new SetupInternazionale(*CStart::setupInt));
    LanguageDll *languages = LanguageDll::GetInstance();
    const LangModule *savedLanguage = languages->GetActiveLanguageModule();
    // A default-constructed QLocale is a copy of the default locale in force now, before the suite
    // can change it.
    const QLocale savedLocale;

    int failed = 0;
    {
        // Connected before the run so that no signal is missed; the block ends its life before the
        // suite object is deleted.
        TestSuiteAddResultLogger adapter(className, test.get(), logger);
        // QtTest takes the first argument as the program name. With several -o options it writes
        // each output, so the echo to the console comes on top of the XML report.
        QStringList args{ QStringLiteral("zelmar-selftest"), QStringLiteral("-o"), report + QStringLiteral(",xml") };
        if (m_echo)
            args << QStringLiteral("-o") << QStringLiteral("-,txt");
        failed = QTest::qExec(test.get(), args);
    }
    // Deleted before the settings are restored, so that changes made by the suite's destructor are
    // undone too.
    test.reset();

    if (CStart::setupInt && savedSetup)
        *CStart::setupInt = *savedSetup;
    // The suite may have replaced the language manager; a module that is
    // gone cannot be restored.
    LanguageDll *now = LanguageDll::GetInstance();
    // The saved module is looked up in the list by its pointer before it is used, and only when
    // the manager is still the same object.
    if (now == languages && savedLanguage && now->LanguagesList().contains(const_cast<LangModule *>(savedLanguage)))
        now->SetActiveLanguage(savedLanguage);
    QLocale::setDefault(savedLocale);

    QFile in(report);
    TestResultList results;
    QString error;
    if (in.open(QIODevice::ReadOnly))
        results = parseReport(className, &in, &error);
    else
        error = in.errorString();
    // With 2 failures counted by QtTest and 1 in the report, one more failed result is added
    // below.
    int failures = 0;
    for (const TestResult &r : results)
        failures += r.verdict == TestResult::Fail;
    // QtTest's own count decides when the report says less: a failure must
    // never read as a pass.
    if (failed > failures)
        results.append(failure(className, QString(),
                               QStringLiteral("QtTest counted %1 failures, the report shows %2%3")
                                   .arg(failed).arg(failures)
                                   .arg(error.isEmpty() ? QString() : QStringLiteral(" (") + error + QLatin1Char(')'))));
    // Also reached when only initTestCase and cleanupTestCase ran and passed, because parseReport
    // leaves those out.
    if (results.isEmpty())
        results.append(failure(className, QString(), QStringLiteral("no test function ran")));
    return results;
}

// ---------------------------------------------------------------------------
// Result adapter

TestSuiteAddResultLogger::TestSuiteAddResultLogger(const QString &testName, QObject *source, ITestLogger *logger)
    : m_testName(testName)
    , m_source(source)
    , m_logger(logger)
{
    // A missing source or a suite without the addResult signal is allowed; the adapter then stays
    // unconnected and passes nothing on.
    if (!source)
        return;
    // indexOfSignal compares normalised text, in which const and the reference signs are gone:
    // "addResult(QString,QString,QString)".
    const QByteArray signature = QMetaObject::normalizedSignature("addResult(const QString&,const QString&,const QString&)");
    const int index = source->metaObject()->indexOfSignal(signature.constData());
    if (index < 0)
        return;
    // The suite is known here only as a QObject, so signal and slot are joined through their
    // meta-methods at run time. A signal sent from the same thread calls the slot directly, while
    // the test function is still running.
    const QMetaMethod signal = source->metaObject()->method(index);
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("onAddResult(QString,QString,QString)"));
    m_connected = bool(connect(source, signal, this, slot, Qt::AutoConnection));
}

TestSuiteAddResultLogger::~TestSuiteAddResultLogger()
{
    // Cuts only the connections to this adapter; others on the suite's signals remain.
    if (m_source)
        disconnect(m_source.data(), nullptr, this, nullptr);
}

void TestSuiteAddResultLogger::onAddResult(const QString &value, const QString &key2, const QString &key3)
{
    // The signal does not carry the suite's name, so it is added here as the first key. Without a
    // logger the value is dropped.
    if (m_logger)
        m_logger->addResult(value, m_testName, key2, key3);
}

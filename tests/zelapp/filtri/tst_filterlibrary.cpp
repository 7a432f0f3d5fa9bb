// The filter libraries: program-wide filters from the three folders and
// their enabled list, the scripts stored in a document, and the scripts of a
// resource folder.
#include "common/avviodocumenti.h"
#include "common/scriptpackage.h"
#include "common/testfiles.h"
#include "common/zeltest.h"

#include "base/settings/cartelleprogramma.h"
#include "base/settings/impostazionibase.h"
#include "zelapp/filtri/filterlibrary.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_filterlibrary {

// Builds the smallest script the tests need. An empty id leaves the "@id" line out altogether,
// which is how the tests get a script with no id. With id "zel.a" and description "X" the text has
// the two header lines "@id = zel.a" and "@description = X", then the task line and an exec()
// returning 'ran X'. The description also lands inside a single-quoted script string, so it must
// not contain a single quote.
QString header(const QString &id, const QString &description, const QString &task = QStringLiteral("app.command"))
{
    QString text;
    if (!id.isEmpty())
        text += QStringLiteral("// @id = %1\n").arg(id);
    // The two-argument arg() fills both places in one pass, so a description that itself contains
    // "%2" is not replaced by the task.
    text += QStringLiteral("// @description = %1\n// @task = %2\n").arg(description, task);
    return text + QStringLiteral("function exec(s) { return 'ran ' + '%1'; }\n").arg(description);
}

// Writes a script, making its folders.
bool writeFile(const QString &path, const QString &text)
{
    // mkpath() also succeeds when the folder already exists, so several scripts can share one. The
    // text is written as UTF-8, which matters for the accented description in the document test.
    return QDir().mkpath(QFileInfo(path).path()) && ZelTest::writeFile(path, text.toUtf8());
}

// Keeps the library's order, so comparing the result checks the load order as well as the content.
QStringList descriptions(const QList<IFilter *> &filters)
{
    QStringList list;
    for (const IFilter *f : filters)
        list << f->GetDescrizione();
    return list;
}

// The tests share the two filter folders and the program settings. QtTest calls init() before each
// test and before each data row, so a test starts with both folders gone and cannot rely on files
// an earlier one wrote. Settings are not reset there: a test that depends on them clears them
// itself.
class TestFilterLibrary : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    // Holds the program folder, the document folders and the resource package; the whole tree is
    // deleted with the fixture.
    QTemporaryDir m_dir;

    // The paths end in a slash, so a file name can be appended directly. The folder at index 1 is
    // not used by these tests.
    QString installed() const { return SystemFilterLibrary::Folders().at(0); }
    QString user() const { return SystemFilterLibrary::Folders().at(2); }
    void clearFolders()
    {
        // Removes the folder itself too, and succeeds if it does not exist; writeFile() creates it
        // again when needed.
        QDir(installed()).removeRecursively();
        QDir(user()).removeRecursively();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        QVERIFY(m_dir.isValid());
        // Has to come before the first call of installed(), because the installed filter folder is
        // derived from this one. init() already makes that call through clearFolders().
        CartelleProgramma::SetResourceFolder(m_dir.filePath(QStringLiteral("program")));
    }
    void cleanupTestCase()
    {
        // init() only cleans before a test, so the last test's files are still here. They go
        // first, while the environment started by m_avvio is still up.
        clearFolders();
        m_avvio.rilascia();
        m_avvio.chiudi();
    }
    void init() { clearFolders(); }

    void folders()
    {
        QCOMPARE(installed(), QDir(m_dir.filePath(QStringLiteral("program"))).absolutePath() + "/Filters/");
        QVERIFY(user().endsWith(QLatin1String("/Filters/")));
        QVERIFY(user() != installed());
    }

    void installedIdWinsOverUsersCopy()
    {
        // Five files give two filters. The script in "sub" drops out because an installed script
        // needs an id, the .txt because of its suffix, and copy.js because the installed a.js
        // already has "zel.same".
        QVERIFY(writeFile(installed() + "a.js", header("zel.same", "Installed")));
        QVERIFY(writeFile(installed() + "sub/noid.js", header(QString(), "Installed without id")));
        QVERIFY(writeFile(installed() + "notascript.txt", header("zel.txt", "Not a script")));
        QVERIFY(writeFile(user() + "copy.js", header("zel.same", "Users copy")));
        QVERIFY(writeFile(user() + "mine.js", header("zel.mine", "Mine")));

        SystemFilterLibrary library;
        QCOMPARE(library.GetFilters().size(), 2);
        QCOMPARE(library.GetFilterById("zel.same")->GetDescrizione(), QString("Installed"));
        QCOMPARE(library.GetFilterById("zel.mine")->GetFilterPath(), user() + "mine.js");
        // Ids are matched with their case, and an empty id finds nothing.
        QVERIFY(!library.GetFilterById("zel.Same"));
        QVERIFY(!library.GetFilterById(QString()));

        // Only the user's file goes; the installed one stays and is listed.
        QVERIFY(library.RemoveFilter("zel.same"));
        QVERIFY(!QFile::exists(user() + "copy.js"));
        QVERIFY(QFile::exists(installed() + "a.js"));
        // With copy.js gone, no user file has this id any more, so the call fails even though the
        // installed script still carries it.
        QVERIFY(!library.RemoveFilter("zel.same"));
        QVERIFY(!library.RemoveFilter(QString()));
        // The reload reads the folders afresh, which shows that the installed script survives the
        // removal on disk.
        library.LoadFilters();
        QCOMPARE(library.GetFilterById("zel.same")->GetFilterPath(), installed() + "a.js");
    }

    void usersScriptWithoutIdOnlyFirst()
    {
        QVERIFY(writeFile(user() + "one.js", header(QString(), "First without id")));
        QVERIFY(writeFile(user() + "sub/two.js", header(QString(), "Second without id")));
        SystemFilterLibrary library;
        // Two user scripts without an id count as duplicates of the same empty id, so one is kept.
        // An installed script without an id is not listed at all.
        QCOMPARE(library.GetFilters().size(), 1);
        QVERIFY(library.GetFilters().first()->GetId().isEmpty());
    }

    void byTask()
    {
        QVERIFY(writeFile(installed() + "a.js", header("zel.a", "Export A", "export.file")));
        QVERIFY(writeFile(installed() + "b.js", header("zel.b", "Command", "app.command")));
        QVERIFY(writeFile(installed() + "c/c.js", header("zel.c", "Export C", "export.file")));
        SystemFilterLibrary library;
        // Task 0 means no selection: the full list comes back in the same order.
        QCOMPARE(library.GetFiltersByTask(0), library.GetFilters());
        QCOMPARE(library.GetFiltersByTask(0).size(), 3);
        // Task 7 selects the two scripts whose header says "export.file".
        const QList<IFilter *> exports = library.GetFiltersByTask(7);
        QCOMPARE(exports.size(), 2);
        // Load order: the folder's own files before its subfolders'.
        QCOMPARE(exports.last()->GetDescrizione(), QString("Export C"));
        QVERIFY(library.GetFiltersByTask(1).isEmpty());
    }

    void fileNameFromId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "zelmarapp.filter.import.x" << "zelmarapp.filter.import.x.js";
        // Slashes go first in effect, leaving "a..b", then the double dot goes, leaving "ab".
        // Single dots stay, as the "plain" row shows.
        QTest::newRow("parent") << "a/../b" << "ab.js";
        // The id is ..\..\etc\x once the C++ escapes are read; backslashes are dropped like
        // slashes.
        QTest::newRow("backslash") << "..\\..\\etc\\x" << "etcx.js";
    }
    void fileNameFromId()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QCOMPARE(SystemFilterLibrary::GetFileNameFromId(id), name);
    }

    // Only scripts and script packages are filters: bytes under any other
    // suffix (a program, a page) are refused and nothing is written.
    void addFilterWritesIntoUsersFolder_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("written");
        QTest::newRow("script") << "js" << "zeladded.js";
        QTest::newRow("script package") << "rcc" << "zeladded.rcc";
        QTest::newRow("program") << "exe" << "";
        QTest::newRow("page") << "html" << "";
        QTest::newRow("no suffix") << "" << "";
        // The suffix is compared as a whole, so one that merely starts with "js" is refused.
        QTest::newRow("script and more") << "js.sh" << "";
    }
    void addFilterWritesIntoUsersFolder()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, written);
        SystemFilterLibrary library;
        // Every row passes the same bytes, so the suffix alone decides. The package row is
        // accepted although its content is plain script text.
        const QByteArray bytes = header("zel/../added", "Added").toUtf8();
        QCOMPARE(library.AddFilter("zel/../added", bytes, suffix), !written.isEmpty());
        // Folders and hidden files are listed too, so a stray subfolder made from the slashes in
        // the id would fail the comparison. A folder that was never created gives an empty list,
        // as the refused rows expect.
        const QStringList files =
            QDir(user()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList(written));
        if (written.isEmpty())
            return;
        QFile file(user() + written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        QVERIFY(library.GetFilters().isEmpty()); // not reloaded
    }

    void enabledList()
    {
        ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
        QVERIFY(settings);
        // The list lives in the program settings, which outlast a single library object, so
        // entries left from before would upset the counts below.
        settings->ListaFileUltimiUsati_Clear(ImpostazioniBase::ListEnabledFilters);
        // One more than the list holds. New entries go to the front, so after f17 the list runs
        // from f17 down to f2 and f1 has fallen off the end.
        for (int i = 1; i <= 17; ++i)
            SystemFilterLibrary::EnableFilter(QStringLiteral("f%1").arg(i), true);
        QStringList list = settings->ListaFileUltimiUsati_Get(ImpostazioniBase::ListEnabledFilters);
        QCOMPARE(list.size(), 16);
        QCOMPARE(list.first(), QString("f17"));
        QVERIFY(!SystemFilterLibrary::IsFilterEnabled("f1"));
        QVERIFY(SystemFilterLibrary::IsFilterEnabled("f2"));

        // Enabling an id already in the list moves it to the front: the size stays 16 and nothing
        // is pushed out.
        SystemFilterLibrary::EnableFilter("f5", true);
        list = settings->ListaFileUltimiUsati_Get(ImpostazioniBase::ListEnabledFilters);
        QCOMPARE(list.size(), 16);
        QCOMPARE(list.first(), QString("f5"));
        QCOMPARE(list.count("f5"), 1);

        // Adding ignores case when looking for an existing entry, so "A.b" replaces "a.B" and the
        // latest spelling is kept. IsFilterEnabled() does respect case, which is why "a.b" is not
        // found.
        SystemFilterLibrary::EnableFilter("a.B", true);
        SystemFilterLibrary::EnableFilter("A.b", true);
        list = settings->ListaFileUltimiUsati_Get(ImpostazioniBase::ListEnabledFilters);
        QVERIFY(!list.contains("a.B"));
        QCOMPARE(list.first(), QString("A.b"));
        QVERIFY(SystemFilterLibrary::IsFilterEnabled("A.b"));
        QVERIFY(!SystemFilterLibrary::IsFilterEnabled("a.b"));

        // Disabling ignores case, like adding: "a.b" removes the stored "A.b".
        SystemFilterLibrary::EnableFilter("a.b", false);
        QVERIFY(!SystemFilterLibrary::IsFilterEnabled("A.b"));
        SystemFilterLibrary::EnableFilter(QString(), true);
        QVERIFY(!settings->ListaFileUltimiUsati_Get(ImpostazioniBase::ListEnabledFilters).contains(QString()));
    }

    // ------------------------------------------------------------ document

    void documentScriptsStoredAsXml()
    {
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("100.100"));
        QVERIFY(doc);
        const QString folder = m_dir.filePath("doc1") + "/";
        QVERIFY(writeFile(folder + "beside.js", header("zel.b", QString::fromUtf8("Caf\xc3\xa9 <&>"))));
        const QString elsewhere = m_dir.filePath("elsewhere/other.js");
        QVERIFY(writeFile(elsewhere, header("zel.o", "Other")));
        QVERIFY(doc->PathCartella_SetDefault(folder));
        // Clears the flag set by the preparation, so that the checks below show which call
        // modifies the document.
        doc->SetModified(false);

        CartFilterLibrary library(doc);
        QVERIFY(library.GetFilters().isEmpty());
        // A file that does not exist is refused and leaves no entry; the stored XML below has only
        // the two scripts added after it.
        QVERIFY(!library.AddFilter(folder + "missing.js"));
        QVERIFY(library.AddFilter(folder + "beside.js"));
        QVERIFY(library.AddFilter(elsewhere));
        QVERIFY(library.IsFilterEnabled(elsewhere));
        // A newly added script starts enabled, so this one is switched off to store both states.
        // Enabling a path that is not in the library adds nothing.
        library.EnableFilter(elsewhere, false);
        library.EnableFilter(folder + "nothing.js", true);
        QVERIFY(!library.IsFilterEnabled(folder + "nothing.js"));
        // Adding and enabling change the library in memory only; the document is touched by
        // SaveFilters().
        QVERIFY(!doc->IsModified());
        library.SaveFilters();
        QVERIFY(doc->IsModified());

        QString stored;
        QVERIFY(doc->SysKey_GetValue(stored, "CARTELLA", "SCRIPTS", QString()));
        // A script in the document's folder is stored by name, one elsewhere by its full path, and
        // a disabled one has an empty "enabled" element. Each UTF-8 byte of the description
        // becomes one character, so é (C3 A9) is stored as the two characters U+00C3 and U+00A9.
        // "<" and "&" are escaped but ">" is not.
        const QString expected = QStringLiteral("<?xml version=\"1.0\" ?>\n<!DOCTYPE scripts>\n<scripts>\n <script>\n"
                                                "  <description>Caf\u00c3\u00a9 &lt;&amp;></description>\n"
                                                "  <path>beside.js</path>\n  <enabled>1</enabled>\n </script>\n"
                                                " <script>\n  <description>Other</description>\n"
                                                "  <path>%1</path>\n  <enabled></enabled>\n </script>\n</scripts>\n")
                                     .arg(elsewhere);
        QCOMPARE(stored, expected);

        CartFilterLibrary again(doc);
        QCOMPARE(descriptions(again.GetFilters()),
                 (QStringList{QString::fromUtf8("Caf\xc3\xa9 <&>"), QStringLiteral("Other")}));
        QCOMPARE(again.GetFilters().first()->GetFilterPath(), folder + "beside.js");
        QVERIFY(again.IsFilterEnabled(folder + "beside.js"));
        QVERIFY(!again.IsFilterEnabled(elsewhere));

        // The document and its script copied to another folder keep the link.
        const QString copy = m_dir.filePath("copy") + "/";
        // The different description proves that the script in the new folder is read, not the
        // description stored in the document.
        QVERIFY(writeFile(copy + "beside.js", header("zel.b2", "The copy")));
        QVERIFY(doc->PathCartella_SetDefault(copy));
        CartFilterLibrary copied(doc);
        QCOMPARE(copied.GetFilters().first()->GetFilterPath(), copy + "beside.js");
        QCOMPARE(copied.GetFilters().first()->GetDescrizione(), QString("The copy"));
    }

    void storedListRead_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<QStringList>("shown");
        // Any text in "enabled" switches the script on, even the word "false"; only an empty or
        // missing element means off.
        QTest::newRow("enabled with any text")
            << "<scripts><script><description>D</description><path>/x/a.js</path><enabled>false</enabled></script>"
               "</scripts>"
            << QStringList{"/x/a.js"} << QList<bool>{true} << QStringList{"D"};
        // Missing children read as empty text and as disabled. An element with a name other than
        // "script" still makes an entry.
        QTest::newRow("missing children")
            << "<scripts><script><path>/x/a.js</path></script><other><description>E</description></other></scripts>"
            << QStringList{"/x/a.js", ""} << QList<bool>{false, false} << QStringList{"", "E"};
        QTest::newRow("not well-formed") << "<scripts><script>" << QStringList() << QList<bool>() << QStringList();
        QTest::newRow("empty") << "" << QStringList() << QList<bool>() << QStringList();
        // fromLatin1() makes one character of each byte, the form SaveFilters() stores; reading
        // joins the pairs back into "été".
        QTest::newRow("utf-8 bytes per character")
            << QString::fromLatin1("<scripts><script><description>\xc3\xa9t\xc3\xa9</description></script></scripts>")
            << QStringList{""} << QList<bool>{false} << QStringList{QString::fromUtf8("\xc3\xa9t\xc3\xa9")};
    }
    void storedListRead()
    {
        QFETCH(QString, xml);
        QFETCH(QStringList, paths);
        QFETCH(QList<bool>, enabled);
        QFETCH(QStringList, shown);
        const QList<CartFilterLibrary::Voce> entries = CartFilterLibrary::LeggiXml(xml);
        // Checked first so that the indexes below stay within the expected lists, which must all
        // have the same length in a row.
        QCOMPARE(entries.size(), paths.size());
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries.at(i).path, paths.at(i));
            QCOMPARE(entries.at(i).abilitato, enabled.at(i));
            QCOMPARE(entries.at(i).descrizione, shown.at(i));
        }
    }

    void missingScriptStaysListedAndFailsWhenRun_data()
    {
        QTest::addColumn<QString>("storedPath");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("gone") << "gone.js" << "doc2/gone.js";
        QTest::newRow("climbs out") << "../outside.js" << "doc2/../outside.js";
    }
    void missingScriptStaysListedAndFailsWhenRun()
    {
        QFETCH(QString, storedPath);
        QFETCH(QString, resolved);
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("100.100"));
        QVERIFY(doc);
        const QString folder = m_dir.filePath("doc2") + "/";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(doc->PathCartella_SetDefault(folder));
        // A file really there above the folder is still not read.
        QVERIFY(writeFile(m_dir.filePath("outside.js"), header("zel.out", "Outside")));
        const QString xml = QStringLiteral("<scripts><script><description>Kept</description><path>%1</path>"
                                           "<enabled>1</enabled></script></scripts>")
                                .arg(storedPath);
        // Writes the list straight into the document, since AddFilter() would refuse a file that
        // does not exist.
        QVERIFY(doc->SysKey_SetValue(xml, "CARTELLA", "SCRIPTS", QString()));

        CartFilterLibrary library(doc);
        QCOMPARE(library.GetFilters().size(), 1);
        IFilter *filter = library.GetFilters().first();
        // The entry is kept by another kind of filter, which holds the stored description, path
        // and flag but has no script to run.
        QVERIFY(!dynamic_cast<ScriptFilter *>(filter));
        QCOMPARE(filter->GetDescrizione(), QString("Kept"));
        QVERIFY(library.IsFilterEnabled(filter->GetFilterPath()));
        FilterContext context(doc, QString(), -1, QString());
        QVERIFY(!filter->Esegui(context));
        // The failure appears only on running. The message shows the path as joined, with ".."
        // left in: "../outside.js" gives "doc2/../outside.js".
        QCOMPARE(filter->GetErrorMsg(),
                 QStringLiteral("File not found: %1").arg(m_dir.filePath(resolved)));

        // Saved again with its description and flag.
        library.SaveFilters();
        // Saving must not lose an entry whose file is missing; a fresh library reads it back from
        // the document.
        CartFilterLibrary again(doc);
        QCOMPARE(again.GetFilters().first()->GetDescrizione(), QString("Kept"));
        QVERIFY(again.IsFilterEnabled(again.GetFilters().first()->GetFilterPath()));
    }

    void samePathTwiceAndRemove()
    {
        const QString path = m_dir.filePath("twice/t.js");
        QVERIFY(writeFile(path, header("zel.t", "Twice")));
        // The library also works without a document, as long as scripts are given by full path.
        CartFilterLibrary library(nullptr);
        QVERIFY(library.AddFilter(path));
        // Adding the same path again makes a second, separate filter; paths are not checked for
        // duplicates.
        IFilter *second = library.AddFilter(path);
        QVERIFY(second);
        QCOMPARE(library.GetFilters().size(), 2);
        QVERIFY(library.GetFilterByPath(path) != second);
        QVERIFY(library.RemoveFilter(path));
        // Each removal takes the first match only, so the pointer to the second filter is still
        // valid here. The third removal finds nothing and fails.
        QCOMPARE(library.GetFilters(), QList<IFilter *>{second});
        QVERIFY(library.RemoveFilter(path));
        QVERIFY(!library.RemoveFilter(path));
        // Removing from a document's list leaves the script on disk, unlike SystemFilterLibrary,
        // which deletes the user's file.
        QVERIFY(QFile::exists(path));
        library.SaveFilters(); // without a document: nothing, no crash
    }

    void resourceFolder()
    {
        const QString src = m_dir.filePath("rsrc");
        QVERIFY(writeFile(src + "/b.js", header("zel.r1", "Second")));
        QVERIFY(writeFile(src + "/a.js", header("zel.r1", "Duplicate id")));
        QVERIFY(writeFile(src + "/n1.js", header(QString(), "No id 1")));
        QVERIFY(writeFile(src + "/n2.js", header(QString(), "No id 2")));
        const QString rcc = m_dir.filePath("lib.rcc");
        // An empty string means the package was built; otherwise the comparison prints the error
        // text.
        QCOMPARE(ZelTest::buildScriptPackage(src, {"b.js", "a.js", "n1.js", "n2.js"}, rcc), QString());
        // Must come before the library is created, because its constructor reads the folder. The
        // root "/testfilters" is then reached as ":/testfilters".
        QVERIFY(QResource::registerResource(rcc, "/testfilters"));
        ResourceFilterLibrary library(":/testfilters");
        // Four scripts give three filters: the two with id "zel.r1" count once, while both scripts
        // without an id are kept. The test does not fix which of the two duplicates wins.
        QCOMPARE(library.GetFilters().size(), 3);
        QCOMPARE(library.GetFiltersByTask(0).count(), 3);
        QVERIFY(library.GetFilterById("zel.r1"));
        QVERIFY(library.GetFilterById("zel.r1")->GetFilterPath().startsWith(":/testfilters/"));
        // Needs the same file and root as the registration, and has to run before the temporary
        // folder holding the package is deleted.
        QVERIFY(QResource::unregisterResource(rcc, "/testfilters"));
    }
};

} // namespace zt_filterlibrary

using zt_filterlibrary::TestFilterLibrary;
// The class is declared in a .cpp file, so its generated .moc has to be included here, after the
// declaration.
ZEL_TEST_GUILESS(TestFilterLibrary)
#include "tst_filterlibrary.moc"

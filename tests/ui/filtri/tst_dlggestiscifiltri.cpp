// "Manage filters" over the program-wide filters: the title, the list of a
// task with its checked states and tooltips, enabling and disabling stored
// at once, deleting (only the user's filters), importing scripts and
// packages into the user's folder, and the update of the published filters
// from a portal served over https on 127.0.0.1.
#include "common/avviodocumenti.h"
#include "common/filedialogstart.h"
#include "common/localhttpserver.h"
#include "common/scriptedurlopener.h"
#include "common/scriptpackage.h"
#include "common/testfiles.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "base/portal/addonsupdater.h"
#include "base/settings/cartelleprogramma.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/filtri/dlggestiscifiltri.h"
#include "zelapp/filtri/filterlibrary.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSslConfiguration>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace zt_dlggestiscifiltri {

// Builds the smallest script the tests need: three tag lines and an exec() that hands its argument
// back. The three-argument arg() fills all places in one pass, so a percent sign followed by a
// digit inside a description is not taken for another place.
QString header(const QString &id, const QString &description, const QString &task)
{
    return QStringLiteral("// @id = %1\n// @description = %2\n// @task = %3\nfunction exec(s) { return s; }\n")
        .arg(id, description, task);
}

// Makes the parent folders first, because init() and update() remove whole folders and the next
// write has to bring them back. If the folder cannot be made, the && skips the write and the
// result is false.
bool writeFile(const QString &path, const QString &text)
{
    return QDir().mkpath(QFileInfo(path).path()) && ZelTest::writeFile(path, text.toUtf8());
}

// A file that cannot be opened gives a marker text, so it can be told from a file that is there
// but empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The dialog with the file chooser answered and the message boxes recorded.
class Dialog : public DlgGestisciFiltri
{
public:
    using DlgGestisciFiltri::DlgGestisciFiltri;
    // What ChiediFile() returns in place of a real chooser. Left empty, it plays the part of a
    // cancelled choice, as in the first click of importCancelled().
    QString answer;
    // One entry for each Avvisa() call, in order, with the severity as a prefix, so a single
    // comparison covers severity, text and number of messages.
    QStringList messages;
    // Filled on each ApriFile() call, whether or not the call then goes on to the base class.
    QStringList opened;
    bool openOnTheDesktop = false; // hand the filter to the desktop as well

protected:
    QString ChiediFile() override { return answer; }
    // Records first and passes the call on only on request, so by default clicking Modify starts
    // nothing on the desktop running the tests.
    void ApriFile(const QString &path) override
    {
        opened << path;
        if (openOnTheDesktop)
            DlgGestisciFiltri::ApriFile(path);
    }
    void Avvisa(bool critical, const QString &text) override
    {
        // The + binds tighter than <<, so prefix and text go into the list as one entry.
        messages << (critical ? QStringLiteral("critical: ") : QStringLiteral("info: ")) + text;
    }
};

// The items of the list: text and check state ("+" checked).
QStringList items(const QListWidget *list)
{
    QStringList out;
    // Only Qt::Checked counts as "+"; a partially checked item would show as "-".
    for (int i = 0; i < list->count(); ++i)
        out << (list->item(i)->checkState() == Qt::Checked ? "+" : "-") + list->item(i)->text();
    return out;
}

// QtTest runs initTestCase() once, then init() before each test function and before each row of
// its _data() table, so a row cannot rely on what an earlier one left in the filter folders. The
// server is shared by all of them and init() does not touch it: a test that starts an update first
// sets what the feed address answers.
class TestDlgGestisciFiltri : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    // Holds the program folder, the key and certificate, and the scripts and packages to import;
    // it is deleted with its contents when the test object goes.
    QTemporaryDir m_dir;
    // Null until initTestCase() has made the certificate. If that fails, QtTest runs no test
    // function, so the tests use the pointer unchecked.
    LocalHttpServer *m_server = nullptr;

    // The tests append file names directly to this and to user(), so both must end with a
    // separator. The folder is asked for at each call, so no value from before initTestCase() is
    // kept.
    QString installed() const { return SystemFilterLibrary::Folders().at(0); }
    QString user() const { return SystemFilterLibrary::Folders().at(2); }
    // The task's description as the program gives it, used to build the expected window title and
    // the refusal message of import().
    QString importTask() const { return IFilter::GetTaskDescription(IFilter::TASK_IMPORT_TRANSACTIONS); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        QVERIFY(m_dir.isValid());
        // Set before init() first runs, because init() deletes and refills the folders that
        // SystemFilterLibrary::Folders() names.
        CartelleProgramma::SetResourceFolder(m_dir.filePath(QStringLiteral("program")));
        // The portal over https on 127.0.0.1, with a certificate made here
        // and trusted by this process only.
        const QString key = m_dir.filePath("key.pem"), cert = m_dir.filePath("cert.pem");
        QProcess openssl;
        // -nodes leaves the key without a passphrase, so QSslKey can read it unattended, and -subj
        // answers the questions openssl would otherwise ask. The subjectAltName entry carries the
        // IP address because the client connects by address, not by host name, and checks the
        // certificate against it.
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                                  "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        // A program that is missing or does not end within a minute makes waitForFinished() return
        // false; the exit code is looked at only after a real end.
        QVERIFY(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
        QFile certFile(cert), keyFile(key);
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        const QSslCertificate certificate(&certFile, QSsl::Pem);
        const QSslKey privateKey(&keyFile, QSsl::Rsa, QSsl::Pem);
        // Neither constructor reports an error: unreadable PEM data just gives a null object,
        // which would otherwise show up much later as a failed connection.
        QVERIFY(!certificate.isNull() && !privateKey.isNull());
        // Works on a copy of the default configuration, so the authorities already in it stay. It
        // has to be set back before the first request, since connections take the default as it is
        // when they are made.
        QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
        trust.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trust);
        m_server = new LocalHttpsServer(certificate, privateKey, this);
        QVERIFY(m_server->isListening());
        // The server must be listening by now: base() supplies the address the dialog's update
        // will use.
        Ru2App::SetPortalHome(m_server->base());
    }
    // QtTest calls this even when initTestCase() has failed, so it leaves m_server alone, which
    // may still be null.
    void cleanupTestCase()
    {
        Ru2App::SetPortalHome(QString());
        m_avvio.rilascia();
        m_avvio.chiudi();
    }
    void init()
    {
        QDir(installed()).removeRecursively();
        QDir(user()).removeRecursively();
        // The enabled state is kept by filter id, apart from the script files, so removing the
        // folders does not reset it. The id my.new is not here: import() switches it off itself.
        for (const char *id : {"zel.bank", "zel.post", "zel.cmd", "my.csv", "my.pkg", "dl.one", "dl.two"})
            SystemFilterLibrary::EnableFilter(id, false);
        // Several tests pick filters by row, and the rows follow the descriptions: for the import
        // task, 0 is "Bank statement", 1 "Card CSV" and 2 "Postal account". Another import filter,
        // or a changed description, would shift them. The file names differ from the ids, so a
        // mix-up of the two shows.
        QVERIFY(writeFile(installed() + "bank.js", header("zel.bank", "Bank statement", "import.transactions")));
        QVERIFY(writeFile(installed() + "post.js", header("zel.post", "Postal account", "import.transactions")));
        QVERIFY(writeFile(installed() + "cmd.js", header("zel.cmd", "A command", "app.command")));
        QVERIFY(writeFile(user() + "csv.js", header("my.csv", "Card CSV", "import.transactions")));
        // One filter starts enabled, so the list has both check states to show and Disable has
        // something it could change.
        SystemFilterLibrary::EnableFilter("zel.post", true);
    }

    void titleAndList()
    {
        Dialog task(IFilter::TASK_IMPORT_TRANSACTIONS);
        QVERIFY(!importTask().isEmpty());
        QCOMPARE(task.windowTitle(), "Manage filters (" + importTask() + ")");
        QCOMPARE(task.size(), QSize(445, 341));
        // "Card CSV" comes from the user's folder yet stands between two installed filters: the
        // order is by description, not by folder. The app.command filter is left out.
        QCOMPARE(items(task.findChild<QListWidget *>("filtersListWidget")),
                 QStringList({"-Bank statement", "-Card CSV", "+Postal account"}));
        QListWidgetItem *bank = task.findChild<QListWidget *>("filtersListWidget")->item(0);
        // The id travels in the item's UserRole; commandsNeedASelectedFilter() relies on it to be
        // sure of its row.
        QCOMPARE(bank->data(Qt::UserRole).toString(), QString("zel.bank"));
        QVERIFY(bank->flags() & Qt::ItemIsUserCheckable);
        const QStringList tip = bank->toolTip().split('\n');
        // Only the first two lines are compared word for word; of the rest, the test asks only
        // that there is some.
        QCOMPARE(tip.mid(0, 2), QStringList({"Id: zel.bank", "Path: " + installed() + "bank.js"}));
        QVERIFY(tip.size() > 2);
        // Without a task the title has no parenthesis and the command filter is listed too: 3
        // import filters + 1 command = 4.
        Dialog all;
        QCOMPARE(all.windowTitle(), QString("Manage filters"));
        QCOMPARE(all.findChild<QListWidget *>("filtersListWidget")->count(), 4);
        QCOMPARE(all.findChild<QPushButton *>("updateAllFiltersButton")->text(), QString("&Update filters"));
    }

    void enableDisable()
    {
        Dialog d(IFilter::TASK_IMPORT_TRANSACTIONS);
        QListWidget *list = d.findChild<QListWidget *>("filtersListWidget");
        // Without a current row nothing changes.
        d.findChild<QPushButton *>("enableFilterButton")->click();
        // One filter is off and one is on, so a button acting on some row by mistake could be
        // noticed: Enable could turn zel.bank on, Disable could turn zel.post off.
        d.findChild<QPushButton *>("disableFilterButton")->click();
        QVERIFY(!SystemFilterLibrary::IsFilterEnabled("zel.bank"));
        QVERIFY(SystemFilterLibrary::IsFilterEnabled("zel.post"));
        list->setCurrentRow(0);
        d.findChild<QPushButton *>("enableFilterButton")->click();
        QVERIFY(SystemFilterLibrary::IsFilterEnabled("zel.bank"));
        // The check box itself stores too.
        list->item(2)->setCheckState(Qt::Unchecked);
        QVERIFY(!SystemFilterLibrary::IsFilterEnabled("zel.post"));
        list->setCurrentRow(0);
        d.findChild<QPushButton *>("disableFilterButton")->click();
        QVERIFY(!SystemFilterLibrary::IsFilterEnabled("zel.bank"));
        // The import dialog's source lists what is enabled now.
        list->item(1)->setCheckState(Qt::Checked);
        // Reads the stored state through a static function, not through this dialog. zel.bank and
        // zel.post were both switched off above and my.csv has just been checked, so exactly one
        // filter is left.
        const QList<std::shared_ptr<IFilter>> enabled = DlgGestisciFiltri::FiltriAbilitati(IFilter::TASK_IMPORT_TRANSACTIONS);
        QCOMPARE(enabled.size(), 1);
        QCOMPARE(enabled.at(0)->GetId(), QString("my.csv"));
        list->setCurrentRow(1);
        d.findChild<QPushButton *>("modifyFilterButton")->click();
        // Modify hands over the path of the script, not its id. openOnTheDesktop is false here, so
        // the call is only recorded.
        QCOMPARE(d.opened, QStringList{user() + "csv.js"});
    }

    // Modify on a desktop where no file manager can be asked and no program
    // can show the filter's folder says so, with the folder's place; when
    // the folder opens, nothing is said.
    void modifyNobodyCanShowIsTold_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("no program") << false;
        QTest::newRow("opens") << true;
    }
    void modifyNobodyCanShowIsTold()
    {
        QFETCH(bool, opens);
        Dialog d(IFilter::TASK_IMPORT_TRANSACTIONS);
        d.show();
        d.openOnTheDesktop = true;
        d.findChild<QListWidget *>("filtersListWidget")->setCurrentRow(1);
        // With PATH pointing nowhere, no helper program can be found by name. The old value is put
        // back right after the click, before any check, because a failing check returns at once
        // and would leave the later tests without a usable PATH.
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        // Made before the click and kept to the end of the function, since the folder may reach it
        // only while the event loop runs in the wait below.
        ZelTestUi::ScriptedUrlOpener opener(opens);
        d.findChild<QPushButton *>("modifyFilterButton")->click();
        qputenv("PATH", oldPath);
        // The file manager cannot be asked; the folder goes to the desktop
        // once that is known.
        QTRY_COMPARE(DesktopTool::RunningCount(), 0);
        QCOMPARE(d.opened, QStringList{user() + "csv.js"});
        // cleanPath() drops the trailing separator of user(), which the address handed to the
        // desktop does not carry.
        const QString folder = QDir::cleanPath(user());
        QCOMPARE(opener.asked(), QList<QUrl>{QUrl::fromLocalFile(folder)});
        const QStringList pages = ZelTestUi::takeNotOpenedPages();
        QCOMPARE(pages.size(), opens ? 0 : 1);
        // first() needs a list that is not empty, so the text is looked at only in the row that
        // expects one page.
        if (!opens)
            QVERIFY2(pages.first().contains(QDir::toNativeSeparators(folder)), qPrintable(pages.first()));
    }

    // Enable, Disable, Modify and Delete act on the selected filter: with
    // none (an empty list, nothing chosen yet, the choice cleared) they are
    // not offered. A running update takes Delete away, not the others.
    void commandsNeedASelectedFilter_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("deleteOffered");
        // init() writes no filter for this task, so the list is empty from the start.
        QTest::newRow("empty list") << int(IFilter::TASK_IMPORT_VATCODES) << "" << false << false;
        QTest::newRow("nothing selected") << int(IFilter::TASK_IMPORT_TRANSACTIONS) << "" << false << false;
        QTest::newRow("a filter selected") << int(IFilter::TASK_IMPORT_TRANSACTIONS) << "select" << true << true;
        QTest::newRow("selection cleared") << int(IFilter::TASK_IMPORT_TRANSACTIONS) << "clear" << false << false;
        // The list chooses the next filter in its place.
        QTest::newRow("selected filter deleted") << int(IFilter::TASK_IMPORT_TRANSACTIONS) << "delete" << true << true;
        QTest::newRow("selected, update running") << int(IFilter::TASK_IMPORT_TRANSACTIONS) << "update" << true
                                                  << false;
    }
    void commandsNeedASelectedFilter()
    {
        QFETCH(int, task);
        QFETCH(QString, step);
        QFETCH(bool, offered);
        QFETCH(bool, deleteOffered);
        Dialog d(task);
        QListWidget *list = d.findChild<QListWidget *>("filtersListWidget");
        if (!step.isEmpty()) {
            // The user's own filter, the one that can be deleted.
            list->setCurrentRow(1);
            QCOMPARE(list->currentItem()->data(Qt::UserRole).toString(), QString("my.csv"));
        }
        // clearSelection() deselects but leaves the current item where it was, so this row fails
        // if the buttons follow the current item instead of the selection.
        if (step == "clear")
            list->clearSelection();
        if (step == "delete") {
            d.findChild<QPushButton *>("deleteFilterButton")->click();
            QCOMPARE(list->count(), 2);
            QVERIFY(d.messages.isEmpty());
            QVERIFY(list->currentItem() && list->currentItem()->isSelected());
        }
        if (step == "update") {
            // The server gives no answer to the feed request, which keeps the update running while
            // the buttons are checked.
            m_server->setSilent("/portal/addons/filters");
            d.findChild<QPushButton *>("updateAllFiltersButton")->click();
            QVERIFY(d.Updater());
        }
        // The button's name is passed as the message, so a failure inside the loop tells which of
        // the three was wrong.
        for (const char *button : {"enableFilterButton", "disableFilterButton", "modifyFilterButton"})
            QVERIFY2(d.findChild<QPushButton *>(button)->isEnabled() == offered, button);
        QCOMPARE(d.findChild<QPushButton *>("deleteFilterButton")->isEnabled(), deleteOffered);
        // Import and update need no selection.
        QCOMPARE(d.findChild<QPushButton *>("importFilterButton")->isEnabled(), step != "update");
        // This one stays enabled during an update as well, because the same button then aborts it.
        QVERIFY(d.findChild<QPushButton *>("updateAllFiltersButton")->isEnabled());
        // Ends the pending update before the dialog goes out of scope.
        if (step == "update")
            d.findChild<QPushButton *>("updateAllFiltersButton")->click();
    }

    void deleteOnlyUsers()
    {
        Dialog d(IFilter::TASK_IMPORT_TRANSACTIONS);
        QListWidget *list = d.findChild<QListWidget *>("filtersListWidget");
        // Row 0 is an installed filter: the click must leave list and file as they are and give
        // just the one message.
        list->setCurrentRow(0);
        d.findChild<QPushButton *>("deleteFilterButton")->click();
        QCOMPARE(d.messages, QStringList{"info: Cannot delete the filter. Only user's filters can be deleted."});
        QCOMPARE(list->count(), 3);
        QVERIFY(QFile::exists(installed() + "bank.js"));
        // The user's filter is enabled before it is deleted; otherwise the last check, that it is
        // no longer enabled, would hold without Delete having done anything.
        list->item(1)->setCheckState(Qt::Checked);
        list->setCurrentRow(1);
        d.findChild<QPushButton *>("deleteFilterButton")->click();
        // Still the one message from the refusal: the successful deletion adds none.
        QCOMPARE(d.messages.size(), 1);
        QCOMPARE(items(list), QStringList({"-Bank statement", "+Postal account"}));
        QVERIFY(!QFile::exists(user() + "csv.js"));
        QVERIFY(!SystemFilterLibrary::IsFilterEnabled("my.csv"));
    }

    void import_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("fileTask");
        QTest::addColumn<QString>("message");
        QTest::newRow("same task") << int(IFilter::TASK_IMPORT_TRANSACTIONS) << "import.transactions" << "";
        // Task 0 lists every filter, so a script for any task is accepted.
        QTest::newRow("any task") << 0 << "app.command" << "";
        QTest::newRow("other task") << int(IFilter::TASK_IMPORT_TRANSACTIONS) << "app.command"
                                    << "info: Cannot import the filter. The filter can't be used to '%1'.";
    }
    void import()
    {
        QFETCH(int, task);
        QFETCH(QString, fileTask);
        QFETCH(QString, message);
        // The file is called new.js but its id is my.new: the imported copy is named after the id,
        // hence my.new.js below.
        const QString source = m_dir.filePath("elsewhere/new.js");
        QVERIFY(writeFile(source, header("my.new", "New import", fileTask)));
        Dialog d(task);
        d.answer = source;
        d.findChild<QPushButton *>("importFilterButton")->click();
        if (!message.isEmpty()) {
            QCOMPARE(d.messages, QStringList{message.arg(importTask())});
            // The refusal must come before anything is done: no copy in the user's folder and
            // nothing enabled.
            QVERIFY(!QFile::exists(user() + "my.new.js"));
            QVERIFY(!SystemFilterLibrary::IsFilterEnabled("my.new"));
            return;
        }
        QVERIFY(d.messages.isEmpty());
        QCOMPARE(readAll(user() + "my.new.js"), readAll(source));
        QVERIFY(SystemFilterLibrary::IsFilterEnabled("my.new"));
        // After an import the new filter is the current one and already checked, unlike filters
        // that arrive by an update.
        QListWidgetItem *current = d.findChild<QListWidget *>("filtersListWidget")->currentItem();
        QVERIFY(current);
        QCOMPARE(current->text(), QString("New import"));
        QCOMPARE(current->checkState(), Qt::Checked);
        // init() does not reset this id, and the refused row, which comes after, expects it to be
        // off.
        SystemFilterLibrary::EnableFilter("my.new", false);
    }

    void importCancelled()
    {
        Dialog d(IFilter::TASK_IMPORT_TRANSACTIONS);
        // The first click has no file chosen, the second names a file that does not exist; both
        // must end without a message and with the three filters of init() unchanged.
        d.findChild<QPushButton *>("importFilterButton")->click();
        d.answer = m_dir.filePath("missing.js");
        d.findChild<QPushButton *>("importFilterButton")->click();
        QVERIFY(d.messages.isEmpty());
        QCOMPARE(d.findChild<QListWidget *>("filtersListWidget")->count(), 3);
    }

    // A package keeps its suffix, and the library lists it.
    void importPackage()
    {
        const QString folder = m_dir.filePath("pkg");
        QVERIFY(writeFile(folder + "/main.js", header("my.pkg", "Packaged import", "import.transactions")));
        const QString package = m_dir.filePath("filter.rcc");
        // The helper returns an error text, empty on success; comparing it with an empty string
        // prints the reason when packing fails.
        QCOMPARE(ZelTest::buildScriptPackage(folder, {"main.js"}, package), QString());
        Dialog d(IFilter::TASK_IMPORT_TRANSACTIONS);
        d.answer = package;
        d.findChild<QPushButton *>("importFilterButton")->click();
        QVERIFY(d.messages.isEmpty());
        // The name is the id found in the packed main.js plus the suffix of the package, neither
        // filter.rcc nor main.js.
        QVERIFY(QFile::exists(user() + "my.pkg.rcc"));
        QVERIFY(!QFile::exists(user() + "my.pkg.js"));
        QVERIFY(d.findChild<QListWidget *>("filtersListWidget")->currentItem());
        QCOMPARE(d.findChild<QListWidget *>("filtersListWidget")->currentItem()->text(), QString("Packaged import"));
        SystemFilterLibrary::EnableFilter("my.pkg", false);
    }

    void update_data()
    {
        QTest::addColumn<bool>("listOk");
        QTest::addColumn<bool>("unsavable");
        QTest::addColumn<QString>("message");
        QTest::newRow("downloaded") << true << false << "info: The upgrade was successful.";
        QTest::newRow("no list") << false << false
                                 << "critical: Update failed. Unable to connect to the update server, check the "
                                    "internet connection and retry later.";
        QTest::newRow("an item not saved")
            << true << true << "critical: Update failed. Unable to save filters to '%1', check the access rights "
                               "to the folder.";
    }
    void update()
    {
        QFETCH(bool, listOk);
        QFETCH(bool, unsavable);
        QFETCH(QString, message);
        const QString base = m_server->base() + "/portal/";
        // In each item the guid is the file name to save under and the link is where the script is
        // fetched. The third row adds an item called "..", which names a folder and so cannot be
        // written as a file. Its link is that of the first item, so the download works and only
        // the saving fails.
        const QByteArray list = QStringLiteral("<rss version=\"2.0\"><channel><title>t</title>"
                                               "<item><guid>dl.one.js</guid><link>%1item/one</link></item>"
                                               "<item><guid>dl.two.js</guid><link>%1item/two</link></item>"
                                               "%2</channel></rss>")
                                    .arg(base, unsavable ? QStringLiteral("<item><guid>..</guid><link>") + base
                                                               + QStringLiteral("item/one</link></item>")
                                                         : QString())
                                    .toUtf8();
        m_server->setRoute("/portal/addons/filters", listOk ? 200 : 404, list);
        m_server->setRoute("/portal/item/one", 200, header("dl.one", "Downloaded one", "import.transactions").toUtf8());
        m_server->setRoute("/portal/item/two", 200, header("dl.two", "Downloaded two", "app.command").toUtf8());
        // An empty list before the first update: still nothing is enabled.
        QDir(installed()).removeRecursively();
        // Drops the filters init() has just written. The user's folder itself is gone too, so the
        // update has to create it before it can save.
        QDir(user()).removeRecursively();
        Dialog d(IFilter::TASK_IMPORT_TRANSACTIONS);
        QCOMPARE(d.findChild<QListWidget *>("filtersListWidget")->count(), 0);
        d.findChild<QPushButton *>("updateAllFiltersButton")->click();
        QVERIFY(d.Updater());
        QCOMPARE(d.findChild<QPushButton *>("updateAllFiltersButton")->text(), QString("A&bort update"));
        // Closing, deleting and importing are all barred while the update runs; only the abort is
        // left.
        QVERIFY(!d.findChild<QDialogButtonBox *>("buttonBox")->isEnabled());
        QVERIFY(!d.findChild<QPushButton *>("deleteFilterButton")->isEnabled());
        QVERIFY(!d.findChild<QPushButton *>("importFilterButton")->isEnabled());
        // Enable follows the choice of a filter, not the update: the list
        // is empty.
        QVERIFY(!d.findChild<QPushButton *>("enableFilterButton")->isEnabled());
        // Connecting after the click is early enough: the answers arrive through the event loop,
        // which does not run again until wait(). The spy needs the live updater, as Updater() is
        // null once the update is over.
        QSignalSpy finished(d.Updater(), &AddOnsUpdater::finished);
        QVERIFY(finished.wait(60000));
        // Only the saving error has a place for the folder; calling arg() on the other texts would
        // make Qt warn about a missing place.
        QCOMPARE(d.messages, QStringList{message.contains("%1") ? message.arg(QDir::toNativeSeparators(user()))
                                                                : message});
        QVERIFY(!d.Updater());
        QCOMPARE(d.findChild<QPushButton *>("updateAllFiltersButton")->text(), QString("&Update filters"));
        QVERIFY(d.findChild<QDialogButtonBox *>("buttonBox")->isEnabled() && d.findChild<QPushButton *>("importFilterButton")->isEnabled());
        if (listOk) {
            // Listed, never enabled by the program.
            QCOMPARE(items(d.findChild<QListWidget *>("filtersListWidget")), QStringList{"-Downloaded one"});
            QVERIFY(!SystemFilterLibrary::IsFilterEnabled("dl.one"));
        }
    }

    void abortUpdate()
    {
        m_server->setSilent("/portal/addons/filters");
        Dialog d(IFilter::TASK_IMPORT_TRANSACTIONS);
        d.findChild<QPushButton *>("updateAllFiltersButton")->click();
        QVERIFY(d.Updater());
        // The same button, now in its abort role. The updater must be gone as soon as click()
        // returns, without waiting for the event loop.
        d.findChild<QPushButton *>("updateAllFiltersButton")->click();
        QVERIFY(!d.Updater());
        QVERIFY(d.messages.isEmpty());
        QCOMPARE(d.findChild<QPushButton *>("updateAllFiltersButton")->text(), QString("&Update filters"));
        QVERIFY(d.findChild<QDialogButtonBox *>("buttonBox")->isEnabled());
        // Lets the event loop run for a moment, so a late signal from the aborted update would
        // show itself as a message.
        QTest::qWait(50);
        QVERIFY(d.messages.isEmpty());
    }

    // Import... in a home without a documents folder opens over the dialog
    // on a folder that is there, proposing no file name: the folder of the
    // document it was opened for, else the home.
    void importOpensWhereSomethingIs_data()
    {
        QTest::addColumn<QString>("documentFolder"); // "<books>": a folder that is there
        QTest::addColumn<QString>("expected");       // "<home>" or "<books>"
        QTest::newRow("no document") << "" << "<home>";
        QTest::newRow("document") << "<books>" << "<books>";
        QTest::newRow("document's folder gone") << "<gone>" << "<home>";
    }
    void importOpensWhereSomethingIs()
    {
        QFETCH(QString, documentFolder);
        QFETCH(QString, expected);
        ZelTestUi::HomeWithoutDocuments home;
        QVERIFY(home.isValid());
        QTemporaryDir books;
        QVERIFY(books.isValid());
        // The temporary path may lead through a symbolic link; the folders are compared as text,
        // so the resolved form is used throughout.
        const QString booksFolder = QFileInfo(books.path()).canonicalFilePath();
        // The plain class, not Dialog: Dialog answers ChiediFile() itself, and the real chooser
        // would not open.
        DlgGestisciFiltri dialog(0);
        if (documentFolder == QLatin1String("<books>"))
            dialog.SetCartellaDocumento(booksFolder);
        else if (documentFolder == QLatin1String("<gone>"))
            dialog.SetCartellaDocumento(booksFolder + QStringLiteral("/gone"));
        dialog.show();
        // Has to be armed before ImportaFiltro(), since it deals with the next file dialog to
        // appear.
        const auto seen = ZelTestUi::cancelNextFileDialog();
        dialog.ImportaFiltro();
        // Checked first, because the parent, folder and proposed name mean something only if a
        // chooser was shown.
        QVERIFY(seen->shown);
        QCOMPARE(seen->parent.data(), static_cast<QWidget *>(&dialog));
        QCOMPARE(seen->folder, expected == QLatin1String("<home>") ? home.path() : booksFolder);
        QCOMPARE(seen->proposedName, QString());
    }
};

} // namespace zt_dlggestiscifiltri

using zt_dlggestiscifiltri::TestDlgGestisciFiltri;
// The macro gets the bare class name, hence the using line before it. The .moc include has to
// follow because a class with Q_OBJECT is defined in this .cpp itself.
ZEL_TEST(TestDlgGestisciFiltri)
#include "tst_dlggestiscifiltri.moc"

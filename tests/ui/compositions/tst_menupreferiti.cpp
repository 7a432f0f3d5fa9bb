/*
 * Checks the popup menu of stored compositions: the entries it shows, the signals they send and
 * the calls a connected receiver gets. Documento holds a document whose AzioneLista answers a list
 * on request, and store() puts names into that document. entries() sends aboutToShow so that the
 * menu fills itself, and entry() then finds an action by its shown text. A test therefore stores
 * its names, calls entries() and triggers an entry after that.
 */
#include "common/zeltest.h"

#include "base/document/cartellaappdes.h"
#include "base/document/ipreferiti.h"
#include "base/document/parametridlg.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "ui/compositions/menupreferiti.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

namespace zt_menupreferiti {

// The application type answers the stored list of "ArchiviaPdf".
class AzioneLista : public ZelAction
{
public:
    using ZelAction::ZelAction;
    // Builds a new list object on the action's own document, so a name saved after the menu was
    // made is found at the next request. The id is noted to prove that the menu asked with its
    // own.
    IPreferiti PreferitiGetParam(const QString &id) override
    {
        asked << id;
        return IPreferiti(GetZelCartella(), id, QStringLiteral("Pdf"));
    }
    QStringList asked;
};

struct Documento
{
    Documento()
    {
        doc.SysKey_CreateUnit();
        action = new AzioneLista(&doc, OpzioniCreaCartella());
        doc.SetZelAction(action);
    }
    // Saves one composition by way of a short-lived list object, so the menu learns of it through
    // the document. The flag decides the shown text: Budget stored with true appears as
    // "Budget...", Annual stored with false as "Annual".
    void store(const QString &name, bool opensSettings)
    {
        IPreferiti list(&doc, QStringLiteral("ArchiviaPdf"), QStringLiteral("Pdf"));
        ParametriDlgXML r;
        r.apriDialogoImpostazioni = opensSettings;
        list.SetParametriPreferito(name, r);
        list.Salva(false);
    }
    ZelCartella doc{OpzioniCreaCartella()};
    AzioneLista *action = nullptr;
};

// The entries as a person reads them: separators as "--".
QStringList entries(QMenu &menu)
{
    // Sent by hand in place of opening the popup: the menu fills on this signal, so no window is
    // needed.
    emit menu.aboutToShow();
    QStringList out;
    for (QAction *a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("--") : a->text());
    return out;
}

// Compares the text as the action holds it, so the composition R&D has to be asked for as "R&&D".
// Gives null when no action matches.
QAction *entry(QMenu &menu, const QString &text)
{
    for (QAction *a : menu.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Stands for a document window: the slots IMenuPreferiti::Connect names.
class Ricevente : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    bool PreferitiVisualizza(const QString &id, const QString &name)
    {
        calls << id + QLatin1Char('/') + name;
        return true;
    }
    bool PreferitiGestisci(const QString &id)
    {
        calls << QStringLiteral("manage ") + id;
        return true;
    }
};

class TestMenuPreferiti : public QObject
{
    Q_OBJECT

private slots:
    // The names are stored as Budget, Annual, R&D and shown as Annual, Budget, R&D, so the order
    // isn't that of the calls. "__default__" is stored too, but it has its fixed entry at the top
    // and isn't repeated in the middle. The ampersand is doubled because a single one in a QAction
    // text marks a shortcut letter.
    void listsTheStoredNamesBetweenDefaultAndManage()
    {
        Documento d;
        d.store(QStringLiteral("__default__"), true);
        d.store(QStringLiteral("Budget"), true);
        d.store(QStringLiteral("Annual"), false);
        d.store(QStringLiteral("R&D"), false);
        MenuPreferitiApp menu(d.action, QStringLiteral("ArchiviaPdf"));
        QCOMPARE(entries(menu), (QStringList{"Default...", "--", "Annual", "Budget...", "R&&D", "--",
                                             "Manage compositions..."}));
        // value(0) yields an empty string if the action was not asked, so the comparison fails
        // instead of reading past the end.
        QCOMPARE(d.action->asked.value(0), QStringLiteral("ArchiviaPdf"));
    }

    void choicesEmitTheIdAndName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("default") << QStringLiteral("Default...") << QStringLiteral("__default__");
        QTest::newRow("plain") << QStringLiteral("Annual") << QStringLiteral("Annual");
        QTest::newRow("opens settings") << QStringLiteral("Budget...") << QStringLiteral("Budget");
        QTest::newRow("ampersand") << QStringLiteral("R&&D") << QStringLiteral("R&D");
    }

    // What is sent is the stored name, without the dots or the doubled ampersand: "Budget..."
    // sends "Budget". Nothing is stored as "__default__" here, and its entry still sends that
    // name.
    void choicesEmitTheIdAndName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        Documento d;
        d.store(QStringLiteral("Budget"), true);
        d.store(QStringLiteral("Annual"), false);
        d.store(QStringLiteral("R&D"), false);
        MenuPreferitiApp menu(d.action, QStringLiteral("ArchiviaPdf"));
        QSignalSpy chosen(&menu, &IMenuPreferiti::PreferitoClicked);
        QSignalSpy managed(&menu, &IMenuPreferiti::GestisciClicked);
        entries(menu);
        QAction *a = entry(menu, text);
        QVERIFY(a);
        a->trigger();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("ArchiviaPdf"));
        QCOMPARE(chosen.at(0).at(1).toString(), name);
        QCOMPARE(managed.count(), 0);
        entry(menu, QStringLiteral("Manage compositions..."))->trigger();
        QCOMPARE(managed.count(), 1);
        QCOMPARE(managed.at(0).at(0).toString(), QStringLiteral("ArchiviaPdf"));
    }

    void refilledAtEveryShowing()
    {
        Documento d;
        MenuPreferitiApp menu(d.action, QStringLiteral("ArchiviaPdf"));
        QCOMPARE(entries(menu), (QStringList{"Default...", "--", "--", "Manage compositions..."}));
        d.store(QStringLiteral("Quarter 1"), false);
        // The same menu is filled again and the fixed entries appear once, so the old ones have to
        // go before a refill.
        QCOMPARE(entries(menu), (QStringList{"Default...", "--", "Quarter 1", "--", "Manage compositions..."}));
    }

    // A menu without a source of names still offers its two fixed entries. The id differs: the
    // plain menu sends an empty one, while MenuPreferitiApp sends the id it was made with even
    // though its action is null.
    void withoutListOrApplicationObject()
    {
        MenuPreferiti plain;
        QSignalSpy chosen(&plain, &IMenuPreferiti::PreferitoClicked);
        QCOMPARE(entries(plain), (QStringList{"Default...", "--", "--", "Manage compositions..."}));
        entry(plain, QStringLiteral("Default..."))->trigger();
        QCOMPARE(chosen.at(0).at(0).toString(), QString());

        MenuPreferitiApp app(nullptr, QStringLiteral("ArchiviaXml"));
        QSignalSpy managed(&app, &IMenuPreferiti::GestisciClicked);
        QCOMPARE(entries(app), (QStringList{"Default...", "--", "--", "Manage compositions..."}));
        entry(app, QStringLiteral("Manage compositions..."))->trigger();
        QCOMPARE(managed.at(0).at(0).toString(), QStringLiteral("ArchiviaXml"));
    }

    void menuOfAHeldList()
    {
        Documento d;
        IPreferiti list(&d.doc, QStringLiteral("Report"), QString());
        list.SetParametriPreferito(QStringLiteral("Zeta"), ParametriDlgXML());
        MenuPreferiti menu(&list);
        QCOMPARE(entries(menu), (QStringList{"Default...", "--", "Zeta...", "--", "Manage compositions..."}));
        QCOMPARE(menu.GetIdPreferiti(), QStringLiteral("Report"));
    }

    void connectedReceiverActsAfterTheMenu()
    {
        Documento d;
        d.store(QStringLiteral("Annual"), false);
        MenuPreferitiApp menu(d.action, QStringLiteral("ArchiviaPdf"));
        Ricevente receiver;
        menu.Connect(nullptr);
        menu.Connect(&receiver);
        entries(menu);
        entry(menu, QStringLiteral("Annual"))->trigger();
        entry(menu, QStringLiteral("Manage compositions..."))->trigger();
        // Queued: nothing yet while the menu's own signal runs.
        QVERIFY(receiver.calls.isEmpty());
        // Runs the event loop until the queued calls have come in, in the order of the two
        // triggers.
        QTRY_COMPARE(receiver.calls, (QStringList{"ArchiviaPdf/Annual", "manage ArchiviaPdf"}));
    }
};

} // namespace zt_menupreferiti

using zt_menupreferiti::TestMenuPreferiti;

ZEL_TEST(TestMenuPreferiti)
#include "tst_menupreferiti.moc"

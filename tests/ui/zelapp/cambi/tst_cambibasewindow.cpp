// The exchange-rate history window on real documents: its one application
// menu, a new rate series with the date asked through the date box (OK and
// Cancel), the two sorts and their one undo step, the help topics, and
// commands that do nothing on a document of another type.
#include "common/urlcatcher.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/infomessages.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "system/zelclock.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/zelapp/cambi/cambibasewindow.h"
#include "ui/tableview/tabdatiview.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/texts/cambimsg.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QUrl>
#include <QtTest/QtTest>

#include <memory>

namespace zt_cambibasewindow {

using S = StoricoCambi;

// The locale is fixed to US English so that what the new document takes from it does not depend on
// the machine the test runs on.
OpzioniCreaCartella opzioni(int group, int subType, int variant)
{
    OpzioniCreaCartella o(CartellaAppDes(group, subType, variant));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return o;
}

// A new document held by the document manager, given back at the end.
struct Documento
{
    ZelCartella *doc = nullptr;
    Documento(int group, int subType, int variant)
        : doc(ToolMgr::cartMgr->CreaZelCartella_ConTabelle(opzioni(group, subType, variant)))
    {
    }
    // The tests declare the Documento before their window, so by C++ destruction order the window
    // is gone before the document is released here. A document the manager no longer counts as
    // valid is skipped.
    ~Documento()
    {
        if (ToolMgr::cartMgr->isCartellaValid(doc))
            ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
};

// Fields are stored as text: the date as yyyymmdd, such as "20250101", with an empty string for an
// undated (current) rate.
TipoRiga cambio(const char *currency, const char *reference, const char *date, const char *rate)
{
    TipoRiga r;
    r.CampoDatiSet(S::NCD_DIVISA, QString::fromLatin1(currency));
    r.CampoDatiSet(S::NCD_DIVISARIF, QString::fromLatin1(reference));
    r.CampoDatiSet(S::NCD_DATA, QString::fromLatin1(date));
    r.CampoDatiSet(S::NCD_CAMBIO, QString::fromLatin1(rate));
    return r;
}

void riempi(ZDTabDati *table, const QList<TipoRiga> &rows)
{
    RigaList list;
    for (const TipoRiga &r : rows)
        list.AddRiga(r, true);
    table->SetRighe(list);
    // Filling the table must not count as a change: newSeries() later reads IsModified() to prove
    // that a command left the table alone.
    table->SetModified(false);
}

// Gives one column as text in row order, so a single comparison checks both the contents and the
// order of the rows.
QStringList colonna(const ZDTabDati *table, qint32 ncd)
{
    QStringList out;
    for (qint64 i = 0; i < table->count(); ++i)
        out << table->GetRigaList()->at(i).CampoDatiGet(ncd);
    return out;
}

QStringList voci(const QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Looks the action up by object name among the window's children; the result is null when no child
// has that name, and the callers trigger it directly.
QAction *azione(const CambiBaseWindow &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

// Answers the date boxes that come up until stopped: OK with the date given
// (a null date cancels); records each box's label and proposed date, and
// the class of any other modal window, which it closes.
class RispostaData
{
public:
    // Has to be created before the action is triggered: trigger() returns after the box is closed,
    // so the answer must already be waiting in the event queue.
    explicit RispostaData(const QDate &answer) : m_state(std::make_shared<State>())
    {
        m_state->answer = answer;
        poll(m_state);
    }
    // A timer may still be pending here. Its callback holds its own reference to the state, so it
    // can run after this object is gone, see the flag and end the chain.
    ~RispostaData() { m_state->stopped = true; }
    QStringList seen() const { return m_state->seen; }

private:
    struct State
    {
        QDate answer;
        QStringList seen;
        bool stopped = false;
    };
    // Each round handles at most one modal window and then queues the next round. The zero timer
    // also fires inside the event loop of a modal box, which is how the box gets answered while
    // trigger() is still waiting.
    static void poll(std::shared_ptr<State> state)
    {
        QTimer::singleShot(0, [state] {
            if (state->stopped)
                return;
            if (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *box = qobject_cast<InputDateDialog *>(modal)) {
                    // Recorded before the date is set, since setDate() would overwrite the
                    // proposed one. An entry reads like "Insert date=2026-03-15".
                    state->seen << box->textLabel->text() + QLatin1Char('=') + box->dateValue().toString(Qt::ISODate);
                    if (state->answer.isValid()) {
                        box->dateEdit->setDate(state->answer);
                        box->accept();
                    } else {
                        box->reject();
                    }
                } else {
                    // The class name makes the caller's comparison of seen() fail with a useful
                    // text, and closing the window keeps the test from hanging in it.
                    state->seen << QString::fromLatin1(modal->metaObject()->className());
                    modal->close();
                }
            }
            // Goes on after an answer too, so a second box would add a second entry; a list of one
            // entry therefore shows that the date was asked once.
            poll(state);
        });
    }
    std::shared_ptr<State> m_state;
};

// A history whose rate table gives a cell message, which the table tab
// answers the help with.
class StoricoConMessaggio : public StoricoCambi
{
public:
    using StoricoCambi::StoricoCambi;
    // The position arguments are ignored, so the warning is given wherever the help is asked;
    // help() expects its topic, cambimsg::wrncambiodoppio.
    void RecuperaInfo(InfoMessages &info, qint32, qint64, qint32) override
    {
        info.AddWarning(CambiMsg(CambiMsg::wrnCambioDoppio));
    }
};

class TestCambiBaseWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<CStart> m_start;
    // Declared after m_start, so it is also destroyed before it if cleanupTestCase() has not
    // already reset both.
    std::unique_ptr<Ru2App> m_app;

private slots:
    void initTestCase()
    {
        // Comes first, so that standard paths already point to Qt's test locations when the
        // application objects are built.
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        m_start.reset(new CStart);
        m_app.reset(new Ru2App);
        ImpostazioniBase::SetNetworkOffForRun(true);
        // The date box proposes today, and newSeries() compares that with the literal 2026-03-15,
        // so the clock must stand still.
        ZelClock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    }
    // Undoes initTestCase() in reverse: the clock and network setting are put back while the
    // application objects still exist.
    void cleanupTestCase()
    {
        ZelClock::reset();
        ImpostazioniBase::SetNetworkOffForRun(false);
        m_app.reset();
        m_start.reset();
    }
    // The date box shows only outside test mode.
    void init() { ToolMgr::msgMgr->SetTestMode(false); }
    // Qt Test calls this after a failed test function too, so test mode is back on whatever the
    // outcome.
    void cleanup() { ToolMgr::msgMgr->SetTestMode(true); }

    void oneApplicationMenu()
    {
        Documento d(100, 200, 0);
        CambiBaseWindow w(d.doc);
        QVERIFY(w.GetStoricoCambi());
        const QList<QMenu *> menus = w.GetApplicationMenus();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first()->title(), QStringLiteral("Exchange&1"));
        QCOMPARE(voci(menus.first()), QStringList({"&Create new exchange rate series", "-", "&Sort by date",
                                                   "Sort by c&urrency"}));
        // The rate table is the tab shown.
        QVERIFY(w.CurrentZelDataTable());
        QCOMPARE(w.CurrentZelDataTable()->GetTipoDataUnit(), quint32(S::TAB_CAMBI));
    }

    void newSeries_data()
    {
        QTest::addColumn<QDate>("answer");
        QTest::addColumn<bool>("undated");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QStringList>("currencies");
        // One entry per row that newSeries() fills in: EUR undated, EUR of 2025, the note, USD
        // undated. The note has neither date nor currency.
        const QStringList before = {"", "20250101", "", ""};
        const QStringList currencies = {"EUR", "EUR", "", "USD"};
        // Four rows are added: an empty one, the title with the new date but no currency, then
        // copies of the undated EUR and USD rates. The dated EUR rate and the note are not copied,
        // although the note has no date either.
        QTest::newRow("OK") << QDate(2026, 6, 30) << true
                            << before + QStringList({"", "20260630", "20260630", "20260630"})
                            << currencies + QStringList({"", "", "EUR", "USD"});
        // The null date makes RispostaData reject the box, so the rows must stay as they were.
        QTest::newRow("cancelled") << QDate() << true << before << currencies;
        // The box is accepted here, but with no undated rate to copy not even the empty row and
        // the title are added.
        QTest::newRow("no undated rates") << QDate(2026, 6, 30) << false << QStringList({"20250101", "20250101"})
                                          << QStringList({"EUR", "USD"});
    }
    void newSeries()
    {
        QFETCH(QDate, answer);
        QFETCH(bool, undated);
        QFETCH(QStringList, dates);
        QFETCH(QStringList, currencies);
        Documento d(100, 200, 0);
        ZDTabDati *table = d.doc->GetTabDati(S::TAB_CAMBI);
        if (undated) {
            TipoRiga note;
            note.CampoDatiSet(S::NCD_DESCRIZIONE, QStringLiteral("a note"));
            riempi(table, {cambio("EUR", "CHF", "", "1.05"), cambio("EUR", "CHF", "20250101", "1.02"), note,
                           cambio("USD", "CHF", "", "0.9")});
        } else {
            riempi(table, {cambio("EUR", "CHF", "20250101", "1.02"), cambio("USD", "CHF", "20250101", "0.9")});
        }
        StoriaUndo *undo = d.doc->GetStoriaUndo();
        // Read after riempi(), so whatever the filling does to the undo history is not counted as
        // the command's.
        const int steps = undo->UndoCount();
        CambiBaseWindow w(d.doc);
        w.show();
        {
            RispostaData box(answer);
            azione(w, "actNuovaSerie")->trigger();
            // Asked once, with today proposed.
            QCOMPARE(box.seen(), QStringList({"Insert date=2026-03-15"}));
        }
        QCOMPARE(colonna(table, S::NCD_DATA), dates);
        QCOMPARE(colonna(table, S::NCD_DIVISA), currencies);
        if (answer.isValid() && undated) {
            // The four original rows are 0 to 3 and the empty row is 4, which puts the title at
            // index 5.
            QCOMPARE(table->GetRigaList()->at(5).CampoDatiGet(S::NCD_DESCRIZIONE),
                     QStringLiteral("New exchange rate series"));
            QCOMPARE(table->GetRigaList()->at(5).stile, 0x400);
            QCOMPARE(undo->UndoCount(), steps + 1);
            QVERIFY2(undo->GetStringUndo().contains(QLatin1String("Insert/Add rows")), qPrintable(undo->GetStringUndo()));
            // One undo takes the four rows away.
            w.Undo();
            QCOMPARE(table->count(), qint64(4));
            QCOMPARE(undo->UndoCount(), steps);
        } else {
            // Reached when the box was cancelled and when there was nothing to copy: neither may
            // leave an undo step or mark the table as modified.
            QCOMPARE(undo->UndoCount(), steps);
            QVERIFY(!table->IsModified());
        }
    }

    void sorts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("rates");
        // By date: undated first, then by reference currency and currency;
        // rows equal in all three keys keep their order (0.4 before 0.5).
        QTest::newRow("by date") << "actOrdinaPerData"
                                 << QStringList({"0.1", "0.3", "0.6", "0.2", "0.4", "0.5", "0.0"});
        // The keys are reference currency, currency, then date with undated first. CHF/EUR gives
        // 0.1, 0.2, 0.4, 0.5 and CHF/USD gives 0.3, 0.0; 0.6 comes last because its reference is
        // EUR, though its own currency is CHF.
        QTest::newRow("by currency") << "actOrdinaPerDivisa"
                                     << QStringList({"0.1", "0.2", "0.4", "0.5", "0.3", "0.0", "0.6"});
    }
    void sorts()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, rates);
        Documento d(100, 200, 0);
        ZDTabDati *table = d.doc->GetTabDati(S::TAB_CAMBI);
        // The rates number the rows 0.0 to 0.6 in their starting order, so the rate column alone
        // tells where each row went.
        riempi(table, {cambio("USD", "CHF", "20250101", "0.0"), cambio("EUR", "CHF", "", "0.1"),
                       cambio("EUR", "CHF", "20240101", "0.2"), cambio("USD", "CHF", "", "0.3"),
                       cambio("EUR", "CHF", "20250101", "0.4"), cambio("EUR", "CHF", "20250101", "0.5"),
                       cambio("CHF", "EUR", "", "0.6")});
        const QStringList before = colonna(table, S::NCD_CAMBIO);
        StoriaUndo *undo = d.doc->GetStoriaUndo();
        const int steps = undo->UndoCount();
        CambiBaseWindow w(d.doc);
        w.show();
        azione(w, action.toLatin1().constData())->trigger();
        QCOMPARE(colonna(table, S::NCD_CAMBIO), rates);
        QCOMPARE(undo->UndoCount(), steps + 1);
        QVERIFY2(undo->GetStringUndo().contains(QLatin1String("Sort rows")), qPrintable(undo->GetStringUndo()));
        // A single undo must restore the starting order, including the two rows with equal keys.
        w.Undo();
        QCOMPARE(colonna(table, S::NCD_CAMBIO), before);
    }

    void help()
    {
        Documento d(100, 200, 0);
        UrlCatcher urls;
        {
            // The inner scope destroys this window before the document's history object is
            // replaced below.
            CambiBaseWindow w(d.doc);
            QVERIFY(w.OpenHelp());
            QCOMPARE(urls.topics, QStringList({"exchangerates::exchangerates"}));
        }
        // A tab with a topic of its own answers first.
        urls.topics.clear();
        OpzioniCreaCartella o;
        // The replacement is built with the document's own creation options, so it differs from
        // the first history in its cell message.
        d.doc->GetOpzioniCreazione(o);
        auto *history = new StoricoConMessaggio(d.doc, o);
        d.doc->SetZelAction(history);
        QVERIFY(history->VerifyLettoTuttoDaFile());
        CambiBaseWindow w(d.doc);
        QVERIFY(w.OpenHelp());
        QCOMPARE(urls.topics, QStringList({"cambimsg::wrncambiodoppio"}));
    }

    // Another type's document: the commands ask nothing and change nothing.
    void nothingWithoutAHistory()
    {
        Documento d(400, 120, 100);
        CambiBaseWindow w(d.doc);
        w.show();
        QVERIFY(!w.GetStoricoCambi());
        ZDTabDati *table = w.CurrentZelDataTable();
        QVERIFY(table);
        const qint64 rows = table->count();
        const int steps = d.doc->GetStoriaUndo()->UndoCount();
        // A valid date is given on purpose: a box that did come up would be accepted, and would
        // show both in seen() and possibly in the row count.
        RispostaData box(QDate(2026, 6, 30));
        for (const char *name : {"actNuovaSerie", "actOrdinaPerData", "actOrdinaPerDivisa"})
            azione(w, name)->trigger();
        // Lets queued events run, so that a box opened late would be noticed before seen() is
        // read.
        QCoreApplication::processEvents();
        QCOMPARE(box.seen(), QStringList());
        QCOMPARE(table->count(), rows);
        QCOMPARE(d.doc->GetStoriaUndo()->UndoCount(), steps);
    }
};

} // namespace zt_cambibasewindow

using zt_cambibasewindow::TestCambiBaseWindow;
ZEL_TEST(TestCambiBaseWindow)
#include "tst_cambibasewindow.moc"

/*
 * Checks the row filter, the grouping, the text helpers and the clipboard formats of the
 * data-analysis dialog, then the dialog itself, on tables built in memory. The first tests call
 * the proxy model and the dialog's functions directly, some of them over rows of data. The later
 * ones select cells in the view, invoke the dialog's slots by name as its buttons would, and
 * compare three things that must agree: the list of operations, its readable lines and the rows
 * the view still shows. Actions for a menu or an input dialog are prepared before the slot that
 * opens it, because that slot returns only after the window has closed.
 */
#include "common/whenmodal.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "devtools/dlganalizzadati.h"

#include <QtCore/QMimeData>
#include <QtCore/QFile>
#include <QtGui/QClipboard>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <sys/resource.h>

#include <new>

using ZelTestUi::whenModal;

// Runs the action on the open popup (a menu shown with exec) once it is up.
static void whenPopup(std::function<void(QWidget *)> action)
{
    // The timer fires inside the menu's own event loop while the caller is blocked in it. If no
    // popup is up yet, the function schedules itself again 10 ms later, so call it before opening
    // the menu.
    QTimer::singleShot(10, [action] {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup) {
            whenPopup(action);
            return;
        }
        action(popup);
    });
}

// Lets the filter list travel through QVariant, which the data table of filter() needs.
Q_DECLARE_METATYPE(QList<OperazioneFiltroDati>)

// The data-analysis filter, its grouping and text functions, and the dialog
// over a small table.
class tst_AnalizzaDati : public QObject
{
    Q_OBJECT

    // Columns "A", "B", "C"; one row per entry, cells separated by "|".
    static std::unique_ptr<QStandardItemModel> table(const QStringList &rows)
    {
        // The headers fix three columns. Empty cells are kept by split, so "1||x" still fills all
        // three, and the model owns the items appended to it.
        auto model = std::make_unique<QStandardItemModel>();
        model->setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        for (const QString &r : rows) {
            QList<QStandardItem *> items;
            for (const QString &cell : r.split(QLatin1Char('|')))
                items.append(new QStandardItem(cell));
            model->appendRow(items);
        }
        return model;
    }

    // As the tests use it, tipo 2 shows and 1 hides the matching rows; confronto 0 is equal, 3
    // begins with and 4 contains; colonna counts from 0, and -1 stands for all columns.
    static OperazioneFiltroDati op(int tipo, int confronto, const QStringList &valori, int colonna)
    {
        OperazioneFiltroDati o;
        o.tipo = tipo;
        o.confronto = confronto;
        o.valori = valori;
        o.colonna = colonna;
        return o;
    }

    // Reads the displayed texts in the row order of the given model, so on a proxy it gives only
    // the rows that passed the filter, as sorted there.
    static QStringList column(const QAbstractItemModel &m, int c)
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out.append(m.index(r, c).data().toString());
        return out;
    }

    static QStringList lines(QStandardItemModel *m) { return column(*m, 0); }

    // The cells are row and column in the model the view shows now: after a filter, row 0 is the
    // first row left. The list must not be empty, since its last cell becomes the current one.
    static void select(QTableView *view, const QList<QPair<int, int>> &cells)
    {
        view->selectionModel()->clearSelection();
        for (const auto &c : cells)
            view->selectionModel()->select(view->model()->index(c.first, c.second), QItemSelectionModel::Select);
        const auto last = cells.last();
        // NoUpdate moves the current cell without touching the selection just made.
        view->selectionModel()->setCurrentIndex(view->model()->index(last.first, last.second),
                                                QItemSelectionModel::NoUpdate);
    }

private slots:
    // QtTest runs these slots in the order declared; one whose name ends in _data fills the rows
    // for the slot named before the suffix.
    void filter_data();
    void filter();
    void grouping();
    void commonBeginning_data();
    void commonBeginning();
    void commonPart_data();
    void commonPart();
    void commonPartOfLongTexts();
    void clipboardForms();
    void dialogForm();
    void searchTextReplacesItsOperation();
    void showEqualFromSelection();
    void beginsWithProposal();
    void groupAndRemove();
    void copyTable();
};

// The expected rows refer to the six-row table in filter(), where column A numbers the rows. Texts
// match whatever their case: "ABE" finds "Abete" in row 3, and "ABC" equals both "abc" and "Abc".
void tst_AnalizzaDati::filter_data()
{
    QTest::addColumn<QList<OperazioneFiltroDati>>("filtro");
    QTest::addColumn<QStringList>("rows");   // column A of the rows left
    using O = OperazioneFiltroDati;
    QTest::newRow("empty") << QList<O>{} << QStringList{"1", "2", "3", "4", "5", "6"};
    QTest::newRow("show contains empty, all columns") << QList<O>{op(2, 4, {""}, -1)}
                                                      << QStringList{"1", "2", "3", "4", "5", "6"};
    QTest::newRow("show contains, all columns") << QList<O>{op(2, 4, {"ABE"}, -1)} << QStringList{"3"};
    QTest::newRow("show equal ABC or x") << QList<O>{op(2, 0, {"ABC", "x"}, 2)} << QStringList{"1", "2", "4"};
    QTest::newRow("hide begins with ab") << QList<O>{op(1, 3, {"ab"}, 1)} << QStringList{"1", "2", "4", "5", "6"};
    QTest::newRow("show begins with, no column") << QList<O>{op(2, 3, {""}, -1)}
                                                 << QStringList{"1", "2", "3", "4", "5", "6"};
    // A comparison the filter does not know matches no row: showing then leaves none, and hiding,
    // in the next entry, removes none.
    QTest::newRow("show, unknown comparison") << QList<O>{op(2, 1, {"x"}, 0)} << QStringList{};
    QTest::newRow("hide, unknown comparison") << QList<O>{op(1, 2, {"x"}, 0)}
                                              << QStringList{"1", "2", "3", "4", "5", "6"};
    // An operation of an unknown kind is passed over and every row stays.
    QTest::newRow("unknown kind") << QList<O>{op(7, 0, {"x"}, 0)} << QStringList{"1", "2", "3", "4", "5", "6"};
    // Operations combine: B equal to "x" leaves rows 2, 4, 5 and 6, then hiding C with a "y" in it
    // drops row 6 for its "Yes".
    QTest::newRow("two operations") << QList<O>{op(2, 0, {"x"}, 1), op(1, 4, {"y"}, 2)} << QStringList{"2", "4", "5"};
    QTest::newRow("hide equal") << QList<O>{op(1, 0, {"abc", "X"}, 2)} << QStringList{"3", "5", "6"};
}

void tst_AnalizzaDati::filter()
{
    QFETCH(QList<OperazioneFiltroDati>, filtro);
    QFETCH(QStringList, rows);
    const auto model =
        table({"1|Cab|abc", "2|x|Abc", "3|Abete|abd", "4|X|X", "5|X|zz", "6|x|Yes"});
    // Declared after the model, so the proxy is destroyed first and never outlives its source.
    AnalizzaDatiProxyModel proxy(nullptr);
    proxy.setSourceModel(model.get());
    proxy.SetFiltroDati(filtro);
    QCOMPARE(column(proxy, 0), rows);
}

// Grouping keeps one row for each distinct text of the grouped column, in order of first
// appearance, and puts "*" in the other columns: b, a, b, c gives b, a, c.
void tst_AnalizzaDati::grouping()
{
    const auto model = table({"b|1|p", "a|2|q", "b|3|p", "c|4|r"});
    DlgAnalizzaDati dlg(*model);
    dlg.RaggruppaDati(model.get(), {0});
    // This pointer is read again after each later call, so the test also relies on the dialog
    // refilling one model rather than making a new one.
    QStandardItemModel *g = dlg.ModelloRaggruppamento();
    QCOMPARE(g->columnCount(), 3);
    QCOMPARE(g->headerData(2, Qt::Horizontal).toString(), QStringLiteral("C"));
    QCOMPARE(column(*g, 0), (QStringList{"b", "a", "c"}));
    QCOMPARE(column(*g, 1), (QStringList{"*", "*", "*"}));
    QCOMPARE(column(*g, 2), (QStringList{"*", "*", "*"}));
    // A column outside the model leaves the rows as they are.
    dlg.RaggruppaDati(model.get(), {3});
    QCOMPARE(g->rowCount(), 3);
    // Two grouped columns: every distinct text of each gets its own row.
    dlg.RaggruppaDati(model.get(), {0, 2});
    // The rows are walked one by one: the first gives b and p, the second a and q, the third
    // nothing new, the fourth c and r. Each new text is written in both grouped columns.
    QCOMPARE(column(*g, 0), (QStringList{"b", "p", "a", "q", "c", "r"}));
    QCOMPARE(column(*g, 2), (QStringList{"b", "p", "a", "q", "c", "r"}));
    QCOMPARE(column(*g, 1), (QStringList{"*", "*", "*", "*", "*", "*"}));
}

// Unlike the filter, this comparison heeds case: "Abc" and "abc" already differ at the first
// letter. "Conto" and "Contabile" part at the fifth, which leaves "Cont".
void tst_AnalizzaDati::commonBeginning_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Conto") << "Conto" << "Contabile" << "Cont";
    QTest::newRow("empty") << "Conto" << "" << "";
    QTest::newRow("differs") << "abcd" << "abxy" << "ab";
    QTest::newRow("prefix") << "abc" << "abcdef" << "abc";
    QTest::newRow("longer first") << "abcdef" << "abc" << "abc";
    QTest::newRow("nothing") << "x" << "y" << "";
    QTest::newRow("case") << "Abc" << "abc" << "";
}

void tst_AnalizzaDati::commonBeginning()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    QCOMPARE(DlgAnalizzaDati::TrovaMassimaStringaInizio(a, b), expected);
}

// The longest run of characters found in both texts, with case heeded. On a tie the run that comes
// first in the first text wins: "ab" and "ba" share "a" and "b", and "a" is expected. Spaces
// count, as in " conto".
void tst_AnalizzaDati::commonPart_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    QTest::newRow("middle") << "xabcy" << "zzabcq" << "abc";
    QTest::newRow("bc") << "abcd" << "xbcy" << "bc";
    QTest::newRow("first wins") << "ab" << "ba" << "a";
    QTest::newRow("empty") << "" << "abc" << "";
    QTest::newRow("none") << "abc" << "xyz" << "";
    QTest::newRow("case") << "ABC" << "abc" << "";
    QTest::newRow("whole") << "Conto" << "Conto" << "Conto";
    QTest::newRow("end") << "Importo del conto" << "saldo conto" << " conto";
}

void tst_AnalizzaDati::commonPart()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    QCOMPARE(DlgAnalizzaDati::TrovaMassimaStringaComune(a, b), expected);
}

void tst_AnalizzaDati::commonPartOfLongTexts()
{
    // Two long cells: the common part is found without a table of the
    // product of the lengths (it would take 1.6 GB here).
    QString a(20000, QLatin1Char('a'));
    QString b(20000, QLatin1Char('b'));
    // One text is otherwise all "a" and the other all "b", so "Conto" is the only thing they
    // share. It sits at different positions, far apart, so comparing equal offsets would not find
    // it.
    a.replace(15000, 5, QStringLiteral("Conto"));
    b.replace(3, 5, QStringLiteral("Conto"));
    // The address space is capped at what the process has plus 512 MB for
    // the call.
    qint64 vmKb = 0;
    {
        QFile status(QStringLiteral("/proc/self/status"));
        QVERIFY(status.open(QIODevice::ReadOnly));
        // The line reads like "VmSize: 300000 kB": the label's seven characters are cut off and
        // the first word left is the size in kB.
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:"))
                vmKb = line.mid(7).trimmed().split(' ').first().toLongLong();
        }
    }
    // Without a size the cap would be 512 MB alone, which the process may already exceed.
    QVERIFY(vmKb > 0);
    struct rlimit old;
    QCOMPARE(getrlimit(RLIMIT_AS, &old), 0);
    // Only the soft limit is lowered; the hard one stays, so the old value can be put back without
    // privileges.
    struct rlimit capped = old;
    // Both terms are in kB and the limit is in bytes: 300000 kB gives (300000 + 524288) * 1024 =
    // 844070912.
    capped.rlim_cur = rlim_t(vmKb + 512 * 1024) * 1024;
    QCOMPARE(setrlimit(RLIMIT_AS, &capped), 0);
    QString common;
    bool outOfMemory = false;
    // The exception is caught and only noted, so that the limit is lifted before any check can
    // leave the function.
    try {
        common = DlgAnalizzaDati::TrovaMassimaStringaComune(a, b);
    } catch (const std::bad_alloc &) {
        outOfMemory = true;
    }
    // Restored before the result is judged, or the remaining tests of this process would run under
    // the cap.
    QCOMPARE(setrlimit(RLIMIT_AS, &old), 0);
    QVERIFY(!outOfMemory);
    QCOMPARE(common, QStringLiteral("Conto"));
}

// Each format has its own escaping. The last case is U+FF0D, 65293 as a number, which is written
// as 65293 - 65536 = -243.
void tst_AnalizzaDati::clipboardForms()
{
    const QList<QStringList> lines{{"H1", "H2"}, {"a\"b", "two\nlines"}, {"x\\y {z}", QString::fromUtf8("€ ok")}};
    // Tabs part the cells and newlines the rows, with none after the last. Only a cell holding a
    // newline is quoted; a quote mark alone, as in a"b, is left as it is.
    QCOMPARE(DlgAnalizzaDati::TestoTabella(lines),
             QStringLiteral("H1\tH2\na\"b\t\"two\nlines\"\nx\\y {z}\t€ ok"));
    // Inside a quoted cell each quote mark is doubled, so the end of the cell stays recognisable.
    QCOMPARE(DlgAnalizzaDati::TestoTabella({{"q\"x\ny"}}), QStringLiteral("\"q\"\"x\ny\""));
    QCOMPARE(DlgAnalizzaDati::HtmlTabella({{"<a&b>", "two\nlines"}}),
             QStringLiteral("<html><body><table><tr><td>&lt;a&amp;b&gt;</td><td>two\nlines</td></tr>"
                            "</table></body></html>"));
    // Backslash and braces are RTF syntax and get a backslash. The euro sign is U+20AC, 8364, and
    // the "?" after it is what a reader without Unicode shows. An empty cell still writes its
    // \cell, or the columns would shift.
    QCOMPARE(DlgAnalizzaDati::RtfTabella({{"x\\y {z}", QString::fromUtf8("€"), ""}}),
             QByteArray("{\\rtf1 \\ansi \\trowd \n\\intbl x\\\\y \\{z\\} \\cell \n\\intbl \\u8364? \\cell \n"
                        "\\intbl \\cell \n\\row \n}"));
    // Units above 32767 are written as negative numbers, as RTF readers
    // read \u as a signed 16-bit value.
    QCOMPARE(DlgAnalizzaDati::RtfTabella({{QString(QChar(0xFF0D))}}),
             QByteArray("{\\rtf1 \\ansi \\trowd \n\\intbl \\u-243? \\cell \n\\row \n}"));
}

void tst_AnalizzaDati::dialogForm()
{
    const auto model = table({"1|a|b"});
    DlgAnalizzaDati dlg(*model);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Verifica traduzioni"));
    QStringList entries;
    // Separators become "-", so the comparison below covers the division into groups as well as
    // the texts.
    for (QAction *a : dlg.MenuAggiungi()->actions())
        entries.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(entries, (QStringList{"Visualizza uguali", "Visualizza contengono...", "Visualizza iniziano per...", "-",
                                   "Nascondi uguali", "Nascondi contengono...", "Nascondi iniziano per...", "-",
                                   "Raggruppa", "Espandi", "Espandi tutti"}));
    // The button must carry the very menu checked above, not another with the same entries.
    QCOMPARE(dlg.findChild<QToolButton *>("btnAggiungi")->menu(), dlg.MenuAggiungi());

    // The context menu adds "Copia", which copies the selected cells.
    auto *view = dlg.findChild<QTableView *>("tableView");
    dlg.show();
    select(view, {{0, 1}, {0, 2}});
    QStringList contextEntries;
    // Prepared before the slot is invoked, since the slot stays inside the menu until it closes.
    // The texts are gathered outside the lambda, to be compared afterwards.
    whenPopup([&](QWidget *w) {
        auto *menu = qobject_cast<QMenu *>(w);
        // A failure here leaves only the lambda; the list then stays empty and the size check
        // below fails too.
        QVERIFY(menu);
        for (QAction *a : menu->actions())
            contextEntries.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        // Triggers the last entry, the copy, then closes the menu so that the slot can return.
        menu->actions().last()->trigger();
        menu->close();
    });
    QMetaObject::invokeMethod(&dlg, "on_tableView_customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5)));
    // The eleven entries of the add menu, then a separator and the copy.
    QCOMPARE(contextEntries.size(), 13);
    QCOMPARE(contextEntries.mid(11), (QStringList{"-", "Copia"}));
    // The copied cells come one to a line, although both lie in the same row.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\nb"));
}

void tst_AnalizzaDati::searchTextReplacesItsOperation()
{
    const auto model = table({"1|abc|p", "2|abd|q", "3|xabcx|r"});
    DlgAnalizzaDati dlg(*model);
    auto *edit = dlg.findChild<QLineEdit *>("lineEditTestoFiltro");
    auto *view = dlg.findChild<QTableView *>("tableView");
    // The search is applied only after a pause in the typing, so its operation has to be waited
    // for.
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTRY_COMPARE(dlg.Filtro().size(), 1);
    QTest::keyClicks(edit, QStringLiteral("c"));
    // Not yet: 500 ms after the last key. Read at once, since a loaded
    // machine may let any wait here run past the 500 ms.
    QCOMPARE(dlg.Filtro().first().valori, QStringList{"ab"});
    // The longer text replaces the values of the operation already there, and the count stays 1.
    // first() needs a non-empty list, which the earlier wait ensured.
    QTRY_COMPARE(dlg.Filtro().first().valori, QStringList{"abc"});
    QCOMPARE(dlg.Filtro().size(), 1);
    QCOMPARE(lines(dlg.ModelloFiltri()), QStringList{"Visualizza '*' contiene 'abc'"});
    // "abc" is found in row 1 and inside "xabcx" in row 3, while "abd" in row 2 drops out.
    QCOMPARE(column(*view->model(), 0), (QStringList{"1", "3"}));

    // Once another operation follows, a new search adds its own.
    select(view, {{0, 2}});
    // Hides the rows whose column C equals the selected "p", which is row 1, and becomes the last
    // operation of the list.
    QMetaObject::invokeMethod(&dlg, "on_btnNascondi_clicked");
    edit->setText(QStringLiteral("x"));
    // The earlier search is no longer the last operation, so it stays and the new one is appended:
    // three in all.
    QTRY_COMPARE(dlg.Filtro().size(), 3);
    QCOMPARE(lines(dlg.ModelloFiltri()), (QStringList{"Visualizza '*' contiene 'abc'", "Nascondi 'C' 'p'",
                                                       "Visualizza '*' contiene 'x'"}));
    // Row 3 passes all three: "xabcx" contains both searched texts and its column C is "r".
    QCOMPARE(column(*view->model(), 0), (QStringList{"3"}));
}

void tst_AnalizzaDati::showEqualFromSelection()
{
    const auto model = table({"1|a|x", "2|b|y", "3|c|x", "4|d|z"});
    DlgAnalizzaDati dlg(*model);
    auto *view = dlg.findChild<QTableView *>("tableView");
    // Nothing without a current cell.
    QMetaObject::invokeMethod(&dlg, "on_btnVisualizza_clicked");
    QVERIFY(dlg.Filtro().isEmpty());

    // Three cells of column C, the last of them current: the operation takes its column from here,
    // and undoing it comes back to this cell.
    select(view, {{0, 2}, {1, 2}, {2, 2}});
    QMetaObject::invokeMethod(&dlg, "on_btnVisualizza_clicked");
    QCOMPARE(dlg.Filtro().size(), 1);
    // One value for each selected cell, in order of selection; the second "x" is kept, and shows
    // up in the readable line as well.
    QCOMPARE(dlg.Filtro().first().valori, (QStringList{"x", "y", "x"}));
    QCOMPARE(dlg.Filtro().first().colonna, 2);
    QCOMPARE(lines(dlg.ModelloFiltri()), QStringList{"Visualizza 'C' 'x' o 'y' o 'x'"});
    QCOMPARE(column(*view->model(), 0), (QStringList{"1", "2", "3"}));

    // Remove last takes the operation away and goes back to its cell.
    view->setCurrentIndex(view->model()->index(0, 0));
    // The current cell was moved to (0, 0) first, so finding it at row 2, column 2 afterwards
    // proves that the undo put it back.
    QMetaObject::invokeMethod(&dlg, "on_btnAnnulla_clicked");
    QVERIFY(dlg.Filtro().isEmpty());
    QCOMPARE(view->currentIndex().row(), 2);
    QCOMPARE(view->currentIndex().column(), 2);

    // A predefined filter is applied by a double click on its line.
    dlg.AddFiltroPredefinito(QStringLiteral("Only d"), {op(2, 0, {"D"}, 1)});
    auto *pre = dlg.findChild<QListView *>("listViewFiltriPredefiniti");
    QCOMPARE(pre->model()->index(0, 0).data().toString(), QStringLiteral("Only d"));
    // The operation asks for "D" in column B and finds the "d" of row 4, as equality ignores case
    // here too.
    QMetaObject::invokeMethod(&dlg, "on_listViewFiltriPredefiniti_doubleClicked",
                              Q_ARG(QModelIndex, pre->model()->index(0, 0)));
    QCOMPARE(column(*view->model(), 0), QStringList{"4"});
}

void tst_AnalizzaDati::beginsWithProposal()
{
    const auto model = table({"1|Contabile|p", "2|Conto|q", "3|Fattura|r"});
    DlgAnalizzaDati dlg(*model);
    auto *view = dlg.findChild<QTableView *>("tableView");
    dlg.show();

    // "Contabile" and "Conto" are selected, so the field should open with their common beginning,
    // "Cont".
    select(view, {{0, 1}, {1, 1}});
    QString proposed;
    QString label;
    // Set up before the slot runs; the proposal and the label are copied out because the input
    // dialog is gone once the slot returns.
    whenModal([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        proposed = d->textValue();
        label = d->labelText();
        // Typing over the proposal shows that the filter uses the accepted text, not the proposed
        // one; in lower case it still matches both rows.
        d->setTextValue(QStringLiteral("con"));
        d->accept();
    });
    QMetaObject::invokeMethod(&dlg, "on_btnVisualizzaInizianoPer_clicked");
    QCOMPARE(proposed, QStringLiteral("Cont"));
    QCOMPARE(label, QStringLiteral("Visualizze stringhe che iniziano per:"));
    QCOMPARE(lines(dlg.ModelloFiltri()), QStringList{"Visualizza 'B' inizia per 'con'"});
    QCOMPARE(column(*view->model(), 0), (QStringList{"1", "2"}));
    QVERIFY(ZelTestUi::saveScreenshot(ZelTestUi::withTitleBar(&dlg), QStringLiteral("dlganalizzadati.png")));

    // No common beginning: the field starts empty; a cancel changes nothing.
    QMetaObject::invokeMethod(&dlg, "on_btnRipristina_clicked");
    // The reset has brought back all three rows. Under the filter only two were left, and the cell
    // at row 2 would not exist.
    select(view, {{1, 1}, {2, 1}});
    whenModal([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        proposed = d->textValue();
        d->reject();
    });
    QMetaObject::invokeMethod(&dlg, "on_btnNascondiInizianoPer_clicked");
    // "Conto" and "Fattura" differ at the first letter. The variable still held "Cont", so the
    // slot must have opened a new dialog to empty it.
    QCOMPARE(proposed, QString());
    QVERIFY(dlg.Filtro().isEmpty());

    // Contains proposes the longest common part.
    select(view, {{0, 1}, {1, 1}});
    whenModal([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        proposed = d->textValue();
        // Accepted unchanged, so the proposal itself becomes the value of the operation.
        d->accept();
    });
    QMetaObject::invokeMethod(&dlg, "on_btnNascondiContengono_clicked");
    QCOMPARE(proposed, QStringLiteral("Cont"));
    QCOMPARE(lines(dlg.ModelloFiltri()), QStringList{"Nascondi 'B' contiene 'Cont'"});
    // Both texts with "Cont" in column B are hidden, which leaves "Fattura".
    QCOMPARE(column(*view->model(), 0), QStringList{"3"});
}

void tst_AnalizzaDati::groupAndRemove()
{
    const auto model = table({"1|b|p", "2|a|q", "3|b|r", "4|c|s"});
    DlgAnalizzaDati dlg(*model);
    auto *view = dlg.findChild<QTableView *>("tableView");
    // The cell at row 3, column 0, with the text "4"; its position is expected again further down,
    // after the reset.
    select(view, {{3, 3 - 3}});
    QMetaObject::invokeMethod(&dlg, "on_btnNascondi_clicked");   // hides row 4
    select(view, {{0, 1}});
    QMetaObject::invokeMethod(&dlg, "on_btnRaggruppa_clicked");
    // Grouping swaps the model of the view for the grouped one. It works on the rows left by the
    // filter: "c" of the hidden row 4 is missing from the groups.
    QVERIFY(dlg.IsRaggruppato());
    QCOMPARE(view->model(), dlg.ModelloRaggruppamento());
    QCOMPARE(column(*view->model(), 1), (QStringList{"a", "b"}));   // sorted by the grouped column
    // The grouped state has a line of its own in this list but is no operation of the filter,
    // whose size is still 1 below.
    QCOMPARE(lines(dlg.ModelloFiltri()), (QStringList{"Nascondi 'A' '4'", "Raggruppato"}));

    // Remove last while grouped only leaves the grouped view.
    QMetaObject::invokeMethod(&dlg, "on_btnAnnulla_clicked");
    QVERIFY(!dlg.IsRaggruppato());
    QCOMPARE(view->model(), static_cast<QAbstractItemModel *>(dlg.Proxy()));
    // The hide operation outlives this first undo; only the grouping is taken back.
    QCOMPARE(dlg.Filtro().size(), 1);
    QCOMPARE(lines(dlg.ModelloFiltri()), QStringList{"Nascondi 'A' '4'"});

    // Remove all keeps the recorded positions.
    QMetaObject::invokeMethod(&dlg, "on_btnRipristina_clicked");
    QVERIFY(dlg.Filtro().isEmpty());
    QCOMPARE(dlg.ModelloFiltri()->rowCount(), 0);
    dlg.SetFiltro({op(2, 4, {""}, -1)});
    view->setCurrentIndex(view->model()->index(0, 2));
    QMetaObject::invokeMethod(&dlg, "on_btnAnnulla_clicked");
    // Back at the cell that was current when row 4 was hidden, although that operation was removed
    // by the reset and this filter was set without a click. The current cell had been moved to (0,
    // 2) beforehand.
    QCOMPARE(view->currentIndex().row(), 3);
    QCOMPARE(view->currentIndex().column(), 0);

    // Expand leaves the grouped view too.
    select(view, {{0, 1}});
    QMetaObject::invokeMethod(&dlg, "on_btnRaggruppa_clicked");
    QVERIFY(dlg.IsRaggruppato());
    // This is another way out than the undo: the view must show the filter's proxy again and no
    // longer the grouped model.
    QMetaObject::invokeMethod(&dlg, "on_btnEspandiTutti_clicked");
    QVERIFY(!dlg.IsRaggruppato());
    QCOMPARE(view->model(), static_cast<QAbstractItemModel *>(dlg.Proxy()));
}

// Copying puts the header and the rows left by the filter on the clipboard, in several formats at
// once.
void tst_AnalizzaDati::copyTable()
{
    // Built by hand, because table() fixes three columns and their names while this test wants
    // two.
    const auto model = std::make_unique<QStandardItemModel>();
    model->setHorizontalHeaderLabels({QStringLiteral("H1"), QStringLiteral("H2")});
    model->appendRow({new QStandardItem("a"), new QStandardItem("b")});
    model->appendRow({new QStandardItem("c"), new QStandardItem("d")});
    DlgAnalizzaDati dlg(*model);
    // "A" equals the "a" of the first row, so the second row must be missing from the copy.
    dlg.SetFiltro({op(2, 0, {"A"}, 0)});
    QMetaObject::invokeMethod(&dlg, "on_btnCopyToClipboard_clicked");
    // The clipboard owns this object, and the pointer holds only until the next copy; the last
    // check therefore fetches it anew.
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    QVERIFY(mime);
    const QStringList formats = mime->formats();
    // Three formats of the program's own and three common ones; on failure the message lists what
    // was found.
    QVERIFY2(formats.size() >= 6, qPrintable(formats.join(',')));
    // The program's own formats must come first, in this order; the common ones may follow in any.
    QCOMPARE(formats.mid(0, 3), (QStringList{"zelAppName", "zelAppPid", "zelTableId"}));
    QVERIFY(formats.contains("text/plain"));
    QVERIFY(formats.contains("text/html"));
    QVERIFY(formats.contains("text/rtf"));
    QCOMPARE(mime->data("zelAppPid"), QByteArray::number(QCoreApplication::applicationPid()));
    QCOMPARE(mime->data("zelAppName"), QCoreApplication::applicationName().toLatin1());
    // An id of the dialog, not its address.
    QVERIFY(mime->data("zelTableId") != QByteArray::number(qlonglong(quintptr(&dlg))));
    // The header line and the one matching row, parted by tabs as in the text form tested above.
    QCOMPARE(mime->text(), QStringLiteral("H1\tH2\na\tb"));
    QVERIFY(mime->html().contains(QStringLiteral("<tr><td>a</td><td>b</td></tr>")));

    // No rows left: the header line still goes.
    dlg.SetFiltro({op(2, 0, {"none"}, 0)});
    QMetaObject::invokeMethod(&dlg, "on_btnCopyToClipboard_clicked");
    QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral("H1\tH2"));
}

// Registers the class with the widgets application, which the dialogs, the menu and the clipboard
// need.
ZEL_TEST(tst_AnalizzaDati)
#include "tst_analizzadati.moc"

// The read side of the table model: roles, the bottom line, refusals, cell
// and header data, change notices and navigation.
#include "common/zeltest.h"
#include "modelfixture.h"

#include "base/data/stileriga.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace zt_zeltablemodel {

// The row changers below are passed by name to ModelFixture::setRow. Each one touches a single
// field, so the effect a test sees can come only from that field.
void protectRow(TipoRiga &r) { r.protezione = 1; }
// Error type 1 is the warning level: errorBackgrounds expects a yellow pattern in the row's cells
// and a magenta row number. Type 2, set by errorRow, turns these into red and dark red.
void warnRow(TipoRiga &r) { r.tipoErrore = 1; }
void errorRow(TipoRiga &r) { r.tipoErrore = 2; }
// A row that has a rigaBase is recognised by the underlined number in its vertical header, as
// headerFontIsCappedBeforeZoom checks.
void extractedRow(TipoRiga &r) { r.rigaBase = 7; }
// With more than one line the row's cells align to the top instead of the middle, and
// HeaderLinesRole of its vertical header answers 3.
void tallRow(TipoRiga &r) { r.nrLinee = 3; }
void pageRow(TipoRiga &r) { r.nuovaPagina = true; }

// Stands in for the program's icon lookup. The colour shows which name the model asked for: blue
// for "no_print", green for any other name, so a wrong name shows up in the pixel that
// horizontalHeader reads.
QIcon testIcon(const QString &name)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(name == QLatin1String("no_print") ? Qt::blue : Qt::green);
    return QIcon(pixmap);
}

// Each test that needs a filled table builds its own ModelFixture, changes f.table or f.doc, and
// reads the result back through f.model. The environment and ToolMgr::impostazioniBase are shared
// by all tests. Several tests change the zoom or the red-number setting and leave it changed,
// while others expect unzoomed sizes, so the state must be put back between tests.
class TestZelTableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy can record an argument only if its type is known to the meta-type system. The
        // first argument of headerDataChanged is a Qt::Orientation, which notices() reads back
        // from the spy, so the type is registered before the first spy is made.
        qRegisterMetaType<Qt::Orientation>();
        ModelEnvironment::start();
    }
    void cleanupTestCase() { ModelEnvironment::stop(); }
    // Qt Test calls this before each test function, and for data-driven tests before each data
    // row, so a setting changed for one row does not reach the next.
    void init() { ModelEnvironment::reset(); }

    // Pins the eight roles to Qt::UserRole + 1 up to + 8. A role added in the middle of the enum
    // would shift the ones after it and fail here; a new one belongs at the end. userRoles uses +
    // 9 as a role the model does not know, so that check has to move too.
    void rolesHaveTheirNumbers()
    {
        QCOMPARE(int(ZelTableModel::ColumnRole), int(Qt::UserRole) + 1);
        QCOMPARE(int(ZelTableModel::TableTypeRole), int(Qt::UserRole) + 2);
        QCOMPARE(int(ZelTableModel::ActionRole), int(Qt::UserRole) + 3);
        QCOMPARE(int(ZelTableModel::RowStyleRole), int(Qt::UserRole) + 4);
        QCOMPARE(int(ZelTableModel::NewPageRole), int(Qt::UserRole) + 5);
        QCOMPARE(int(ZelTableModel::EditRefusalRole), int(Qt::UserRole) + 6);
        QCOMPARE(int(ZelTableModel::HeaderLinesRole), int(Qt::UserRole) + 7);
        QCOMPARE(int(ZelTableModel::ChangeHeldRole), int(Qt::UserRole) + 8);
    }

    // A null table is a permitted state. Every question must get a neutral answer: counts are 0,
    // last positions are -1, header data is an invalid variant, and changes of view or data are
    // refused.
    void modelWithoutTable()
    {
        ZelTableModel model(nullptr);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
        QVERIFY(!model.setVistaAttuale(1));
        QCOMPARE(model.getNrVistaAttuale(), 0);
        // With no rows and no columns there is no cell (0, 0), so this also covers a write through
        // an index that names nothing.
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x")));
        QCOMPARE(model.getLastVisibleRow(), -1);
        QCOMPARE(model.getLastVisibleColumn(), -1);
    }

    // The rows spell out one rule: the bottom line is shown when the append flag is set or the
    // type is 1001, and in both cases only while the table is not protected. Protection wins over
    // either reason, as the third and the last row show.
    void bottomLine_data()
    {
        QTest::addColumn<bool>("appendFlag");
        QTest::addColumn<int>("unitType");
        QTest::addColumn<bool>("protectedTable");
        QTest::addColumn<bool>("shown");
        QTest::newRow("flag set") << true << 100 << false << true;
        QTest::newRow("flag clear") << false << 100 << false << false;
        QTest::newRow("protected with flag") << true << 100 << true << false;
        QTest::newRow("type 1001 without flag") << false << 1001 << false << true;
        QTest::newRow("type 1001 protected") << false << 1001 << true << false;
    }
    void bottomLine()
    {
        QFETCH(bool, appendFlag);
        QFETCH(int, unitType);
        QFETCH(bool, protectedTable);
        QFETCH(bool, shown);
        ModelFixture f(2, appendFlag);
        // Type and protection are changed after the fixture has built its model, so rowCount() has
        // to follow the table's present state. With 2 stored rows it answers 3 when the line is
        // shown and 2 when it is not.
        f.table->SetTipoDataUnit(quint32(unitType));
        f.table->SetTabProtetta(protectedTable);
        QCOMPARE(f.model->rowCount(), shown ? 3 : 2);
        QCOMPARE(f.model->getLastVisibleRow(), shown ? 2 : 1);
        // True for row 2 in every data row, even when the line is hidden. The method compares with
        // the number of stored rows and says nothing about visibility, so a caller must still look
        // at rowCount().
        QVERIFY(f.model->isEmptyBottomLine(2));
        if (!shown)
            return;
        QCOMPARE(f.model->headerData(2, Qt::Vertical).toString(), QStringLiteral("*"));
        // 0x84 is Qt::AlignVCenter (0x80) together with Qt::AlignHCenter (0x04), compared as a
        // number because the role delivers an int.
        QCOMPARE(f.model->headerData(2, Qt::Vertical, Qt::TextAlignmentRole).toInt(), 0x84);
        QVERIFY(!f.model->headerData(2, Qt::Vertical, Qt::FontRole).isValid());
        // The line shows no text but is editable, because typing into it is how a new row starts:
        // testerFindsNoFault writes to it with setData and the table grows by one row.
        QCOMPARE(f.display(2, ModelFixture::COL_CONTO), QString());
        QVERIFY(f.model->flags(f.model->index(2, ModelFixture::COL_CONTO)).testFlag(Qt::ItemIsEditable));
    }

    // The last visible row counts the bottom line. An empty table therefore answers 0 when the
    // line is shown and -1 when it is not, and -1 must not be used as a row.
    void lastVisibleRowOfEmptyTable()
    {
        ModelFixture shown(0, true);
        QCOMPARE(shown.model->getLastVisibleRow(), 0);
        ModelFixture hidden(0, false);
        QCOMPARE(hidden.model->getLastVisibleRow(), -1);
    }

    // The refusal text doubles as the answer to whether a cell can be edited: an empty string
    // means yes. The last row fixes the order of the checks, since a cell refused for both reasons
    // names only the row.
    void refusals_data()
    {
        QTest::addColumn<bool>("rowProtected");
        QTest::addColumn<bool>("columnProtected");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("editable") << false << false << QString();
        QTest::newRow("row") << true << false << QStringLiteral("Edit is not allowed\nThe row is protected");
        QTest::newRow("column") << false << true << QStringLiteral("Edit is not allowed\nThe column is protected");
        QTest::newRow("row wins") << true << true << QStringLiteral("Edit is not allowed\nThe row is protected");
    }
    void refusals()
    {
        QFETCH(bool, rowProtected);
        QFETCH(bool, columnProtected);
        QFETCH(QString, refusal);
        ModelFixture f;
        if (rowProtected)
            f.setRow(1, protectRow);
        if (columnProtected)
            f.protectColumn(ModelFixture::NCD_DESCR);
        // Row 1 and the description column are the meeting point of both protections, so one cell
        // serves all four data rows.
        const QModelIndex cell = f.model->index(1, ModelFixture::COL_DESCR);
        QCOMPARE(f.model->data(cell, ZelTableModel::EditRefusalRole).toString(), refusal);
        if (refusal.isEmpty()) {
            QVERIFY(f.model->flags(cell).testFlag(Qt::ItemIsEditable));
            QVERIFY(f.model->isIndexEditable(cell));
        } else {
            // 37 is selectable (1), drag enabled (4) and enabled (32). The editable bit (2) is
            // missing, so a refused cell can still be selected and copied.
            QCOMPARE(int(f.model->flags(cell)), 37);
            QVERIFY(!f.model->isIndexEditable(cell));
        }
        // A protected table alone does not refuse a cell.
        f.table->SetTabProtetta(true);
        // The answer stays the same in all four cases. A protected table acts elsewhere: it hides
        // the bottom line and makes pasteFromClipboard answer protectedTable.
        QCOMPARE(f.model->data(cell, ZelTableModel::EditRefusalRole).toString(), refusal);
    }

    // One stored value has two forms. The display form is for reading and carries the thousands
    // separator, -1,234.50; the edit form stays as stored, -1234.50, so that an editor gets back
    // text the column accepts.
    void displayAndEditForms()
    {
        ModelFixture f;
        f.setCell(0, TabDatiFixture::NCD_IMPORTO, QStringLiteral("-1234.50"));
        f.setCell(0, TabDatiFixture::NCD_DATA, QStringLiteral("20240131"));
        QCOMPARE(f.display(0, ModelFixture::COL_IMPORTO), QStringLiteral("-1,234.50"));
        // Only the day is looked for, which leaves the order and the separators of the displayed
        // date open.
        QVERIFY(f.display(0, ModelFixture::COL_DATA).contains(QStringLiteral("31")));
        QCOMPARE(f.model->data(f.model->index(0, ModelFixture::COL_IMPORTO), Qt::EditRole).toString(),
                 QStringLiteral("-1234.50"));
        // An amount that was never filled shows as empty text and not as 0.00.
        QCOMPARE(f.display(1, ModelFixture::COL_IMPORTO), QString());
        // The edit-bar cell shows the edit-bar text verbatim, even when it
        // is no valid value of the column.
        f.model->setEditBarIndex(f.model->index(0, ModelFixture::COL_IMPORTO));
        f.model->setEditBarText(QStringLiteral("12abc"));
        QCOMPARE(f.display(0, ModelFixture::COL_IMPORTO), QStringLiteral("12abc"));
        // The same column one row further down stays untouched, so the edit-bar text belongs to a
        // single cell and not to its column.
        QCOMPARE(f.display(1, ModelFixture::COL_IMPORTO), QString());
    }

    // Red needs three things at once: the setting, a numeric column and a negative value. The last
    // three rows each take one of them away; "-5" in the text column is text that merely looks
    // negative.
    void negativeInRed_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("red");
        // The column enumerators are cast because Qt Test insists that a streamed value has
        // exactly the type given to addColumn. The string literals need no cast, as Qt Test turns
        // them into QString itself.
        QTest::newRow("amount negative") << true << int(ModelFixture::COL_IMPORTO) << "-5.00" << true;
        QTest::newRow("number negative") << true << int(ModelFixture::COL_NUMERO) << "-1" << true;
        QTest::newRow("amount positive") << true << int(ModelFixture::COL_IMPORTO) << "5.00" << false;
        QTest::newRow("setting off") << false << int(ModelFixture::COL_IMPORTO) << "-5.00" << false;
        QTest::newRow("text column") << true << int(ModelFixture::COL_DESCR) << "-5" << false;
    }
    void negativeInRed()
    {
        QFETCH(bool, setting);
        QFETCH(int, column);
        QFETCH(QString, stored);
        QFETCH(bool, red);
        ModelFixture f;
        ToolMgr::impostazioniBase->showNegativeNumbersInRed = setting;
        // The data rows give a position in the view, while setCell works with field numbers. The
        // column's own description translates one into the other.
        const qint32 ncd = f.model->retrieveColonna(column).nrCampoDati;
        f.setCell(0, ncd, stored);
        const QVariant brush = f.model->data(f.model->index(0, column), Qt::ForegroundRole);
        // Without red the role must answer an invalid variant and not a black brush, so that the
        // view goes on using its own text colour.
        QCOMPARE(brush.isValid(), red);
        if (red)
            QCOMPARE(brush.value<QBrush>(), QBrush(Qt::red));
    }

    // Row 0 gets a warning, row 1 an error and row 2 stays plain for comparison. The level is
    // readable in two places, the background pattern of the cells and the colour of the row number
    // in the vertical header.
    void errorBackgrounds()
    {
        ModelFixture f;
        f.setRow(0, warnRow);
        f.setRow(1, errorRow);
        const QBrush warning = f.model->data(f.model->index(0, 0), Qt::BackgroundRole).value<QBrush>();
        QCOMPARE(warning.color(), QColor(Qt::yellow));
        QCOMPARE(warning.style(), Qt::Dense7Pattern);
        const QBrush error = f.model->data(f.model->index(1, 0), Qt::BackgroundRole).value<QBrush>();
        QCOMPARE(error.color(), QColor(Qt::red));
        QCOMPARE(error.style(), Qt::Dense7Pattern);
        QVERIFY(!f.model->data(f.model->index(2, 0), Qt::BackgroundRole).isValid());
        QCOMPARE(f.model->headerData(0, Qt::Vertical, Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::magenta));
        QCOMPARE(f.model->headerData(1, Qt::Vertical, Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::darkRed));
        // Bold type marks the number of the row in error. The plain row is asked for the same role
        // to show that the bold comes from the row and not from the header's general font.
        QVERIFY(f.model->headerData(1, Qt::Vertical, Qt::FontRole).value<QFont>().bold());
        QVERIFY(!f.model->headerData(2, Qt::Vertical, Qt::FontRole).value<QFont>().bold());
    }

    // Covers the roles that hand a delegate or view more than text: the column description, the
    // table type, the action, and the row's page break and height.
    void userRoles()
    {
        ModelFixture f;
        f.setRow(1, pageRow);
        f.setRow(2, tallRow);
        const QModelIndex cell = f.model->index(1, ModelFixture::COL_IMPORTO);
        QCOMPARE(f.model->data(cell, ZelTableModel::ColumnRole).value<TipoColonna>().nrCampoDati,
                 qint32(TabDatiFixture::NCD_IMPORTO));
        QCOMPARE(f.model->data(cell, ZelTableModel::TableTypeRole).toInt(), 100);
        // The action travels through the variant as a plain void pointer, so both sides are
        // compared as void * and a receiver has to cast it back itself.
        QCOMPARE(f.model->data(cell, ZelTableModel::ActionRole).value<void *>(),
                 static_cast<void *>(f.action));
        // The page break belongs to the row: it is read here through the amount column, though
        // pageRow names no column at all.
        QVERIFY(f.model->data(cell, ZelTableModel::NewPageRole).toBool());
        QVERIFY(!f.model->data(f.model->index(0, 0), ZelTableModel::NewPageRole).toBool());
        QCOMPARE(f.model->headerData(2, Qt::Vertical, ZelTableModel::HeaderLinesRole).toInt(), 3);
        // Row 2 has three lines, so its text starts at the top. The one-line row 0 below is
        // centred vertically; left or right depends on the column, with amounts on the right.
        QCOMPARE(f.model->data(f.model->index(2, 0), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignTop | Qt::AlignLeft));
        QCOMPARE(f.model->data(f.model->index(0, ModelFixture::COL_IMPORTO), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignVCenter | Qt::AlignRight));
        QVERIFY(!f.model->data(cell, Qt::ToolTipRole).isValid());
        // Books no task holds take a change.
        QCOMPARE(f.model->data(cell, ZelTableModel::ChangeHeldRole), QVariant(false));
        // The number after the last defined role must give an invalid variant and not the value of
        // some default case.
        QVERIFY(!f.model->data(cell, Qt::UserRole + 9).isValid());
    }

    // A cell's font is put together from three sources: the row's own style, the document's
    // default where the row has no size of its own, and the column's style added on top. The zoom
    // is applied at the end.
    void fontCombinesRowDefaultAndColumnStyles()
    {
        ModelFixture f;
        // The first argument is a size in tenths of a point: 120 is read back as 12 points and 80
        // as 8.
        f.doc.DatiBase().stileDefault = StileRiga::StileNrCreate(120, false, false);
        f.table->VisteList().SetColonnaParametro(TabDatiFixture::NCD_DESCR, TipoColonna::ColStileNr,
                                                 QString::number(StileRiga::StileItalic));
        // Choosing the view again makes the model show the parameter that was just changed in the
        // table's view list. horizontalHeaderChange takes the other way and sends a notice.
        f.model->setVistaAttuale(0);
        f.setRow(1, [](TipoRiga &r) { r.stile = StileRiga::StileNrCreate(80, true, false); });
        // Row 0: default size, so the document's 12 points; the column adds italic.
        const QFont plain = f.model->data(f.model->index(0, ModelFixture::COL_DESCR), Qt::FontRole).value<QFont>();
        QCOMPARE(plain.pointSize(), 12);
        QVERIFY(plain.italic());
        // Row 1 has its own size: the document default does not apply.
        const QFont own = f.model->data(f.model->index(1, ModelFixture::COL_DESCR), Qt::FontRole).value<QFont>();
        QCOMPARE(own.pointSize(), 8);
        QVERIFY(own.bold());
        ToolMgr::impostazioniBase->zoom = 150;
        // Row 1 has its own 8 points, and 8 * 150 / 100 gives 12. The match with the document's 12
        // points is a coincidence: the default size would have been zoomed to 18.
        QCOMPARE(f.model->data(f.model->index(1, 0), Qt::FontRole).value<QFont>().pointSize(), 12);
    }

    // The amount column gets two heading lines. The date column gets one, with the same first
    // line, and is also left out of printing. The differences between the two show which setting
    // reaches which answer.
    void horizontalHeader()
    {
        ModelFixture f;
        ColonnaList fields = f.table->GetColonnaList();
        f.table->VisteList().SetColonnaParametro(TabDatiFixture::NCD_IMPORTO, TipoColonna::ColIntestazione1,
                                                 QStringLiteral("Balance"));
        f.table->VisteList().SetColonnaParametro(TabDatiFixture::NCD_IMPORTO, TipoColonna::ColIntestazione2,
                                                 QStringLiteral("2024"));
        f.table->VisteList().SetColonnaParametro(TabDatiFixture::NCD_DATA, TipoColonna::ColIntestazione1,
                                                 QStringLiteral("Balance"));
        f.table->VisteList().SetColonnaParametro(TabDatiFixture::NCD_DATA, TipoColonna::ColExcludeFromPrint,
                                                 QStringLiteral("1"));
        f.table->VisteList().SetNrRigheAltTitCol(3);
        f.model->setVistaAttuale(0);
        QCOMPARE(f.model->headerData(ModelFixture::COL_IMPORTO, Qt::Horizontal).toString(),
                 QStringLiteral("Balance 2024"));
        // Two headings count as two lines even though the view asks for three. The date column
        // below, with a single heading, takes the view's number and answers 3.
        QCOMPARE(f.model->headerData(ModelFixture::COL_IMPORTO, Qt::Horizontal, ZelTableModel::HeaderLinesRole)
                     .toInt(),
                 2);
        QCOMPARE(f.model->headerData(ModelFixture::COL_DATA, Qt::Horizontal).toString(), QStringLiteral("Balance"));
        QCOMPARE(f.model->headerData(ModelFixture::COL_DATA, Qt::Horizontal, ZelTableModel::HeaderLinesRole).toInt(),
                 3);
        // 0x1084 adds Qt::TextWordWrap (0x1000) to the centred alignment 0x84 of the row numbers,
        // so a long heading can break into several lines.
        QCOMPARE(f.model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x1084);
        // The fixture has five columns, so section 9 lies beyond the last one and must give an
        // invalid variant.
        QVERIFY(!f.model->headerData(9, Qt::Horizontal).isValid());

        // The "no_print" icon comes from the program's action icons.
        QVERIFY(!f.model->headerData(ModelFixture::COL_DATA, Qt::Horizontal, Qt::DecorationRole).isValid());
        // The provider is a plain function pointer set on the class, not on one model. It is set
        // only after the check that an excluded column has no icon while no provider exists.
        ZelTableModel::SetActionIconProvider(&testIcon);
        const QIcon icon = f.model->headerData(ModelFixture::COL_DATA, Qt::Horizontal, Qt::DecorationRole)
                               .value<QIcon>();
        // A blue pixel proves that the icon was asked for under the name "no_print"; testIcon
        // paints any other name green.
        QCOMPARE(icon.pixmap(4, 4).toImage().pixelColor(0, 0), QColor(Qt::blue));
        QVERIFY(!f.model->headerData(ModelFixture::COL_IMPORTO, Qt::Horizontal, Qt::DecorationRole).isValid());
        // The pointer is shared by all models of the process, so it is cleared again to keep later
        // tests from getting test icons.
        ZelTableModel::SetActionIconProvider(nullptr);
    }

    // The header font starts from the application font, is cut to at most 10 points and is zoomed
    // only then. With 13 points and a zoom of 150 this gives 10 and then 15; zooming first and
    // cutting afterwards would give 10.
    void headerFontIsCappedBeforeZoom()
    {
        ModelFixture f;
        f.protectColumn(TabDatiFixture::NCD_DESCR);
        f.setRow(0, protectRow);
        f.setRow(1, extractedRow);
        // The application font is global to the process, so it is kept here and put back at the
        // end of the test.
        const QFont saved = QApplication::font();
        QFont big = saved;
        big.setPointSize(13);
        QApplication::setFont(big);
        QCOMPARE(f.model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().pointSize(), 10);
        // Italic stands for protection in both headers, for the column title and for the row
        // number. Underlining is used for the row with a rigaBase, so the two marks can appear
        // together.
        QVERIFY(f.model->headerData(ModelFixture::COL_DESCR, Qt::Horizontal, Qt::FontRole).value<QFont>().italic());
        QVERIFY(!f.model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().italic());
        QVERIFY(f.model->headerData(0, Qt::Vertical, Qt::FontRole).value<QFont>().italic());
        QVERIFY(f.model->headerData(1, Qt::Vertical, Qt::FontRole).value<QFont>().underline());
        QVERIFY(!f.model->headerData(2, Qt::Vertical, Qt::FontRole).value<QFont>().underline());
        ToolMgr::impostazioniBase->zoom = 150;
        QCOMPARE(f.model->headerData(0, Qt::Vertical, Qt::FontRole).value<QFont>().pointSize(), 15);
        QApplication::setFont(saved);
    }

    // The fixture has rows 0 to 3 plus the bottom line as row 4, and columns 0 to 4 with column 1
    // hidden. Steps must skip what is hidden and stay where they are when there is nothing further
    // in that direction.
    void navigation()
    {
        ModelFixture f(4);
        f.table->VisteList().SetColonnaParametro(TabDatiFixture::NCD_DESCR, TipoColonna::ColVisibile, QString());
        f.model->setVistaAttuale(0);
        QCOMPARE(f.model->getNextVisibleColumnIndexInVista(0), 2);
        QCOMPARE(f.model->getPreviousVisibleColumnIndexInVista(2), 0);
        // -1 means a position before the first column, so a search for the first visible one can
        // start from it. The row methods accept it in the same way.
        QCOMPARE(f.model->getNextVisibleColumnIndexInVista(-1), 0);
        QCOMPARE(f.model->getNextVisibleColumnIndexInVista(4), 4);
        QCOMPARE(f.model->getPreviousVisibleColumnIndexInVista(0), 0);
        QCOMPARE(f.model->getLastVisibleColumn(), 4);
        QCOMPARE(f.model->getNextVisibleRowIndexInVista(-1), 0);
        // Row 4 exists as the bottom line, yet the step from row 3 stays at 3: moving forward
        // never lands on the bottom line. Moving back from it to row 3 works.
        QCOMPARE(f.model->getNextVisibleRowIndexInVista(3), 3);
        QCOMPARE(f.model->getPreviousVisibleRowIndexInVista(0), 0);
        QCOMPARE(f.model->getPreviousVisibleRowIndexInVista(4), 3);

        QCOMPARE(f.model->indexNcd(2, TabDatiFixture::NCD_IMPORTO), f.model->index(2, ModelFixture::COL_IMPORTO));
        // A row outside the stored ones falls back to row 0, and the bottom line, row 4, counts as
        // outside. Only an unknown field number gives an invalid index.
        QCOMPARE(f.model->indexNcd(-5, TabDatiFixture::NCD_IMPORTO), f.model->index(0, ModelFixture::COL_IMPORTO));
        QCOMPARE(f.model->indexNcd(4, TabDatiFixture::NCD_IMPORTO), f.model->index(0, ModelFixture::COL_IMPORTO));
        QVERIFY(!f.model->indexNcd(1, 999).isValid());

        QCOMPARE(f.model->retrieveRiga(1).CampoDatiGet(TabDatiFixture::NCD_CONTO), QStringLiteral("A1"));
        QVERIFY(f.model->retrieveRiga(9).IsRigaVuota());
        const TipoColonna placeholder = f.model->retrieveColonna(9);
        QVERIFY(!placeholder.visibile);
        QVERIFY(placeholder.IsProtetta());
        // Starts with some text to prove that a failed call empties the output and does not leave
        // the old value behind.
        QString out = QStringLiteral("x");
        QVERIFY(!f.model->getCampoDati(0, 9, out));
        QVERIFY(out.isEmpty());
        QVERIFY(f.model->getCampoDati(0, 0, out));
        QCOMPARE(out, QStringLiteral("A0"));
    }

    // The second view is a copy of the first with another number and only two columns, so
    // columnCount() alone tells which view is in use.
    void viewChoice()
    {
        ModelFixture f;
        ColonnaList second = f.table->GetColonnaList();
        second.nrVista = 12;
        second.colonne.resize(2);
        // The view goes straight into the list, without a notice from the table. The model
        // therefore has to look views up when one is chosen.
        f.table->VisteList().viste.append(second);
        QVERIFY(f.model->setVistaAttuale(12));
        QCOMPARE(f.model->getNrVistaAttuale(), 12);
        QCOMPARE(f.model->columnCount(), 2);
        // Choosing a view also reaches the table, which remembers the number as its default view.
        QCOMPARE(f.table->GetVisteList().GetDefaultNrVista(), 12);
        // An unknown view shows the first one and answers false.
        QVERIFY(!f.model->setVistaAttuale(77));
        // Five columns are those of the first view. The false answer therefore does not mean that
        // nothing changed: the model has left view 12.
        QCOMPARE(f.model->columnCount(), 5);
    }

    // Translates each kind of table notice into the smallest range the model may announce: one
    // cell, one row, one column or everything. The spies are made after the fixture is filled, so
    // their counts start at zero.
    void notices()
    {
        ModelFixture f(3);
        QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy header(f.model.get(), &QAbstractItemModel::headerDataChanged);
        f.table->CampoDatiSet(1, TabDatiFixture::NCD_IMPORTO, QStringLiteral("3.00"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), f.model->index(1, ModelFixture::COL_IMPORTO));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), f.model->index(1, ModelFixture::COL_IMPORTO));
        changed.clear();
        // A field that no column of the view shows cannot be narrowed to a cell, so the change
        // covers the whole row, columns 0 to 4.
        f.model->zdtFieldDataChanged(2, 999);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), f.model->index(2, 0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), f.model->index(2, 4));
        changed.clear();
        f.table->NotifyViewColumnDataChanged(TabDatiFixture::NCD_DATA);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), f.model->index(0, ModelFixture::COL_DATA));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), f.model->index(2, ModelFixture::COL_DATA));
        changed.clear();
        f.table->NotifyViewAllDataChanged();
        // The bottom line is not part of an all-data change.
        QCOMPARE(changed.at(0).at(1).toModelIndex(), f.model->index(2, 4));
        // The header spy has not been cleared since the start, so a count of 1 also proves that
        // the cell, row and column changes above announced nothing for a header. The last section
        // is 2, again without the bottom line.
        QCOMPARE(header.count(), 1);
        QCOMPARE(header.at(0).at(2).toInt(), 2);
        header.clear();
        // An error type changes the colour of the row number, so the vertical header must hear of
        // it, and for row 1 alone.
        f.table->SetTipoErroreRiga(1, 2);
        QCOMPARE(header.count(), 1);
        QCOMPARE(header.at(0).at(0).value<Qt::Orientation>(), Qt::Vertical);
        QCOMPARE(header.at(0).at(1).toInt(), 1);
        QCOMPARE(header.at(0).at(2).toInt(), 1);
    }

    // The notice carries a field number, which the model turns into a section: the date field
    // becomes the date column as both first and last. Field 0 stands for all columns, so the last
    // section is then 4.
    void horizontalHeaderChange()
    {
        ModelFixture f;
        QSignalSpy header(f.model.get(), &QAbstractItemModel::headerDataChanged);
        QSignalSpy reset(f.model.get(), &QAbstractItemModel::modelReset);
        f.table->VisteList().SetColonnaParametro(TabDatiFixture::NCD_DATA, TipoColonna::ColIntestazione1,
                                                 QStringLiteral("When"));
        f.table->NotifyViewHeaderDataChanged(Qt::Horizontal, TabDatiFixture::NCD_DATA, 1);
        QCOMPARE(header.count(), 1);
        QCOMPARE(header.at(0).at(1).toInt(), int(ModelFixture::COL_DATA));
        QCOMPARE(header.at(0).at(2).toInt(), int(ModelFixture::COL_DATA));
        QCOMPARE(f.model->headerData(ModelFixture::COL_DATA, Qt::Horizontal).toString(), QStringLiteral("When"));
        f.table->NotifyViewHeaderDataChanged(Qt::Horizontal, 0, 1);
        QCOMPARE(header.at(1).at(2).toInt(), 4);
        QCOMPARE(reset.count(), 0);
        // A different number of columns resets the model.
        ColonnaList fewer = f.table->GetColonnaList();
        // headerDataChanged can only say that titles differ, not that columns are gone. The model
        // must compare the column counts and reset itself when 5 become 3.
        fewer.colonne.resize(3);
        f.table->VisteList().ColonnaListSet(fewer);
        f.table->NotifyViewHeaderDataChanged(Qt::Horizontal, 0, 1);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(f.model->columnCount(), 3);
    }

    // The tester listens to the model's signals and checks after each change that they fit the
    // counts and indexes it sees. The row counts in between include the bottom line: 5 stored rows
    // and 3 inserted give 9, and deleting 2 leaves 7.
    void testerFindsNoFault()
    {
        ModelFixture f(5);
        QAbstractItemModelTester tester(f.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.table->RigheInsert(2, 3);
        QCOMPARE(f.model->rowCount(), 9);
        f.table->RigheDelete(0, 2);
        QCOMPARE(f.model->rowCount(), 7);
        f.table->CampoDatiSet(1, TabDatiFixture::NCD_DESCR, QStringLiteral("x"));
        f.table->RigaAppend();
        RigaList rows;
        rows.AddRiga(TipoRiga(), true);
        f.table->SetRighe(rows);
        QCOMPARE(f.model->rowCount(), 2);
        f.table->NotifyViewResetTable();
        f.table->NotifyViewBeginResetTable();
        // The row is added directly to the list, which bypasses the table's own notices. The begin
        // and end calls around it are what tells the model; without them its row count would
        // change unannounced.
        f.table->GetRigaList()->AddRiga(TipoRiga(), true);
        f.table->NotifyViewEndResetTable();
        QCOMPARE(f.model->rowCount(), 3);
        // Row 2 is the bottom line, as 2 rows are stored. Writing to it creates a stored row and a
        // new bottom line below it, so the count goes from 3 to 4; one undo takes back both the
        // row and its text.
        QVERIFY(f.model->setData(f.model->index(2, 0), QStringLiteral("new")));
        QCOMPARE(f.model->rowCount(), 4);
        QVERIFY(f.doc.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.model->rowCount(), 3);
        f.model->insertRowsConUndo(0, 2, f.model->index(0, 0));
        f.model->removeRows(0, 1);
        QCOMPARE(f.model->rowCount(), 4);
    }

    // The model does not own its table and can outlive it. After the delete it must answer like a
    // model without a table and no longer use the old pointer.
    void deletedTableLeavesEmptyModel()
    {
        ModelFixture f;
        auto *other = new ZDTabDati(&f.doc, 200);
        ZelTableModel model(other, nullptr);
        QCOMPARE(model.columnCount(), 0);
        delete other;
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.data(model.index(0, 0)).isValid());
    }

    // A copy writes the id to the clipboard as zelTableId, where it can outlast the model. If a
    // later model got the same id, a paste would take a stranger's cells for its own and apply the
    // rules for the same table.
    void tableIdsAreNeverReused()
    {
        quint64 first = 0;
        {
            // The first model is destroyed before the next is made, so an id derived from the
            // object's address could come back here. The ids must grow instead.
            ZelTableModel a(nullptr);
            first = a.getTableId();
        }
        ZelTableModel b(nullptr);
        ZelTableModel c(nullptr);
        QVERIFY(b.getTableId() > first);
        QVERIFY(c.getTableId() != b.getTableId());
    }
};

} // namespace zt_zeltablemodel

using zt_zeltablemodel::TestZelTableModel;

ZEL_TEST(TestZelTableModel)
#include "tst_zeltablemodel.moc"

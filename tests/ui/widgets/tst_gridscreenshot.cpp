#include "common/zeltest.h"
#include "gridfixture.h"

#include "base/itemmodels/smartlistmodel.h"
#include "ui/widgets/uistylezelmar.h"
#include "ui/widgets/zelcompleter.h"

#include <QDir>

namespace zt_gridscreenshot {

// Writes build/screenshots/grid.png for a person to look at: a styled grid
// with the bottom line, a negative amount in red, a protected row (italic
// header), a copied 3 x 2 block framed by a dashed line, a page break, and
// an open cell editor with a completion list of three candidates. The
// test also checks the parts it can read back from the pixels.
class TestGridScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GridEnvironment::start(); }
    void cleanupTestCase() { GridEnvironment::stop(); }

    void grid()
    {
        ToolMgr::impostazioniBase->showNegativeNumbersInRed = true;
        GridFixture f(8, true);
        f.action->smartColumns << GridFixture::NCD_CONTO;
        f.action->candidates = { { QStringLiteral("1000"), QStringLiteral("Cash"), 0 },
                                 { QStringLiteral("1020"), QStringLiteral("Bank <b>account</b>"), 0 },
                                 { QStringLiteral("1090"), QStringLiteral("Transfers"), 0 } };
        const char *amounts[] = { "1250.00", "-310.40", "89.90", "4000.00", "-12.00", "77.25", "500.00", "3.10" };
        for (int i = 0; i < 8; ++i) {
            TipoRiga row;
            f.table->GetRigaList()->RigaGet(i, row);
            row.CampoDatiSet(GridFixture::NCD_CONTO, QStringLiteral("10%1").arg(i * 10, 2, 10, QLatin1Char('0')));
            row.CampoDatiSet(GridFixture::NCD_IMPORTO, QLatin1String(amounts[i]));
            row.CampoDatiSet(GridFixture::NCD_DATA, QStringLiteral("202401%1").arg(10 + i));
            if (i == 2)
                row.protezione = 1;
            if (i == 5)
                row.nuovaPagina = true;
            f.table->GetRigaList()->RigaSet(i, row);
        }
        f.model->zdtAllDataChanged();
        uiStyleZelmar::instance()->setZelStyle(f.view.get(), QStringLiteral("tableView.qss"));
        f.view->resize(560, 330);
        f.delegate->setCopiedCells(1, 3, 3, 4);
        f.show();

        // What the picture must show, as the model gives it.
        QCOMPARE(f.model->rowCount(), 9);
        QCOMPARE(f.model->headerData(8, Qt::Vertical).toString(), QStringLiteral("*"));
        QCOMPARE(qvariant_cast<QBrush>(f.model->data(f.model->index(1, GridFixture::COL_IMPORTO), Qt::ForegroundRole)).color(),
                 QColor(Qt::red));
        QVERIFY(qvariant_cast<QFont>(f.model->headerData(2, Qt::Vertical, Qt::FontRole)).italic());

        // An editor with its completion list in the account cell of row 6.
        f.view->setCurrentIndex(f.model->index(6, GridFixture::COL_CONTO));
        QTest::keyClicks(f.view.get(), QStringLiteral("1"));
        ZelLineEdit *editor = f.editor();
        QVERIFY(editor && editor->zelCompleter());
        ZelCompleter *completer = editor->zelCompleter();
        QTRY_VERIFY(completer->isPopupVisible());
        QCOMPARE(completer->listModel()->rowCount(), 3);
        QCOMPARE(editor->text(), QStringLiteral("1000"));

        QApplication::processEvents();
        const QImage image = f.view->window()->grab().toImage();
        const QString folder = QStringLiteral(ZEL_TEST_BIN_DIR "/../screenshots");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(image.save(folder + QStringLiteral("/grid.png")));

        // Red pixels where the negative amount is drawn.
        const QRect negative = f.view->visualRect(f.model->index(1, GridFixture::COL_IMPORTO))
                                   .translated(f.view->viewport()->mapTo(f.view.get(), QPoint(0, 0)));
        int red = 0;
        for (int y = negative.top(); y <= negative.bottom(); ++y)
            for (int x = negative.left(); x <= negative.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
            }
        QVERIFY2(red > 5, qPrintable(QString::number(red)));
    }
};

} // namespace zt_gridscreenshot

using zt_gridscreenshot::TestGridScreenshot;

ZEL_TEST(TestGridScreenshot)
#include "tst_gridscreenshot.moc"

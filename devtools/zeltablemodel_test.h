#pragma once
// Regression suite of copy and paste through the table model, on the
// transactions of the double-entry book "unittest/test_sbilanci_arrotondamento.qv3"
// held in memory only: a block copied, its rows emptied and pasted back
// gives the same clipboard again; a paste at the bottom line appends rows;
// one cell keeps its display text under other locale settings and another
// column format; a paste reaching a protected row is refused; a whole
// column pasted into another fills it without new rows. The project's own
// tests of the model (tests/base/itemmodels/) keep their namespace, so this
// suite keeps its plain name.

#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/itemmodels/zelclipboard.h"
#include "base/itemmodels/zeltablemodel.h"
#include "devtools/scopedcartella.h"
#include "devtools/testsuite.h"
#include "devtools/zelapp/librotest.h"
#include "system/cstart.h"
#include "ui/widgets/zeltableview.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QtCore/QMimeData>
#include <QtCore/QObject>
#include <QtTest/QtTest>

#include <memory>

class TestZelTableModel : public QObject
{
    Q_OBJECT

private:
    // The format of column 1027 in the table's definitions and every view.
    static void formatoColonna1027(ZDTabDati *table, const QString &format)
    {
        TipoVisteList views = table->GetVisteList();
        views.SetColonnaParametro(1027, TipoColonna::ColFormato, format);
        table->SetVisteList(views);
    }
    static void proteggiRiga(ZDTabDati *table, qint64 row, bool protect)
    {
        TipoRiga riga;
        if (table->GetRigaList()->RigaGet(row, riga)) {
            riga.protezione = protect ? 1 : 0;
            table->GetRigaList()->RigaSet(row, riga);
        }
    }
    static QString clipboardFormat(const char *format)
    {
        const QMimeData *mime = ZelClipboard::mimeData();
        // The bytes up to the first zero byte, one character each.
        return mime ? QString::fromLatin1(mime->data(QLatin1String(format)).constData()) : QString();
    }
    static QString display(const QModelIndex &index) { return index.data(Qt::DisplayRole).toString(); }

private slots:
    void TestClipboard()
    {
        const QString fileName = TestSuite::getInstance()->getTestBaseDir()
            + QStringLiteral("unittest/test_sbilanci_arrotondamento.qv3");
        QVERIFY2(!ScopedCartella::GiaAperta(fileName), qPrintable(fileName));
        ScopedCartella scoped;
        ZelCartella *zelCartella = scoped.LeggiDaFile(fileName, QString(), false);
        QVERIFY(zelCartella);
        ContDoppia *contDoppia = contDoppiaDi(zelCartella);
        QVERIFY(contDoppia);
        ZDTabDati *mov = contDoppia->GetTabMov();
        QVERIFY(mov);
        std::unique_ptr<ZelTableModel> bt(new ZelTableModel(mov, nullptr));
        std::unique_ptr<ZelTableView> view(new ZelTableView);
        view->setModel(bt.get());
        QItemSelectionModel *selectionModel = view->selectionModel();
        const int colFirst = bt->getNextVisibleColumnIndexInVista(0);
        const int colDoc = bt->getNextVisibleColumnIndexInVista(colFirst);
        const int colThird = bt->getNextVisibleColumnIndexInVista(colDoc);
        int colChf = colThird;
        for (int i = 0; i < 6; ++i)
            colChf = bt->getNextVisibleColumnIndexInVista(colChf);

        QModelIndex curIndex;
        QModelIndex finalIndex;
        QModelIndex spareIndex;
        QItemSelection selection;
        const auto selectBlock = [&](const QModelIndex &from, const QModelIndex &to) {
            selection.select(from, to);
            selectionModel->select(selection, QItemSelectionModel::Select);
        };
        const auto copy = [&]() { bt->copyToClipboard(TabViewSelection(selectionModel)); };
        const auto paste = [&](const QModelIndex &at, QModelIndex &written) {
            return bt->pasteFromClipboard(at, TabViewSelection(selectionModel), written, false);
        };

        // A block copied, its rows emptied and pasted back. Each pasted cell
        // completes its row as typing would; the EUR row comes back with its
        // own rate only because its amounts agree with that rate and the
        // multiplier of the EUR rate row (the book's data sees to that).
        curIndex = bt->index(2, colFirst);
        selectBlock(curIndex, bt->index(4, colChf));
        copy();
        QVERIFY(ZelClipboard::mimeData());
        const QString clipText = ZelClipboard::mimeData()->text();
        const QString clipHtml = ZelClipboard::mimeData()->html();
        const QString clipIntern = clipboardFormat("zelmarInternal");
        QVERIFY(!clipIntern.isEmpty());
        selectionModel->clearSelection();
        selection.clear();
        bt->removeRows(2, 3);
        bt->insertRows(2, 3);
        paste(curIndex, finalIndex);
        QCOMPARE(finalIndex, bt->index(4, colChf));
        selectBlock(curIndex, bt->index(4, colChf));
        copy();
        QCOMPARE(ZelClipboard::mimeData()->text(), clipText);
        QCOMPARE(ZelClipboard::mimeData()->html(), clipHtml);
        QCOMPARE(clipboardFormat("zelmarInternal"), clipIntern);

        // The three rows pasted at the bottom line are appended.
        int lastRow = bt->getLastVisibleRow();
        curIndex = bt->index(lastRow, colFirst);
        selectionModel->clearSelection();
        selection.clear();
        view->setCurrentIndex(curIndex);
        paste(curIndex, finalIndex);
        QCOMPARE(bt->getLastVisibleRow(), lastRow + 3);

        // One cell copied into the row below under other display settings.
        selectionModel->clearSelection();
        const struct
        {
            const char *name;
            QLocale locale;
            const char *format1027;
        } settings[] = {{"de_CH", QLocale(QLocale::German, QLocale::Switzerland), nullptr},
                        {"af_ZA", QLocale(QLocale::Afrikaans, QLocale::SouthAfrica), nullptr},
                        {"system, column 1027 \"yyyy dd mmmm \"", QLocale::system(), "yyyy dd mmmm "}};
        for (const auto &setting : settings) {
            if (setting.format1027) {
                CStart::setupInt->AggiornaDati();
                formatoColonna1027(mov, QLatin1String(setting.format1027));
            } else {
                CStart::setupInt->AggiornaDati(setting.locale);
            }
            curIndex = bt->index(2, colFirst);
            finalIndex = bt->index(3, colFirst);
            spareIndex = QModelIndex();
            bt->setCampoDati(3, colFirst, QString(), false);
            view->setCurrentIndex(curIndex);
            copy();
            view->setCurrentIndex(finalIndex);
            paste(finalIndex, spareIndex);
            QVERIFY2(display(curIndex) == display(finalIndex),
                     qPrintable(QStringLiteral("%1: \"%2\" pasted as \"%3\"")
                                    .arg(QLatin1String(setting.name), display(curIndex), display(finalIndex))));
        }

        // A paste whose rows reach the protected row 6 is refused.
        formatoColonna1027(mov, QString());
        proteggiRiga(mov, 6, true);
        QVERIFY(bt->isRigaProtetta(6));
        curIndex = bt->index(2, colFirst);
        selectionModel->clearSelection();
        selection.clear();
        selectBlock(curIndex, bt->index(4, colChf));
        copy();
        const struct
        {
            int row;
            int selectedTo; // last row of the block selected, -1 for none
            ZelTableModel::PasteResult expected;
        } pastes[] = {{4, -1, ZelTableModel::protectedRow},
                      {4, 5, ZelTableModel::protectedRow},
                      {4, 8, ZelTableModel::protectedRow},
                      {6, -1, ZelTableModel::protectedRow},
                      {7, -1, ZelTableModel::pasteOk}};
        for (const auto &p : pastes) {
            curIndex = bt->index(p.row, colFirst);
            selectionModel->clearSelection();
            view->setCurrentIndex(curIndex);
            if (p.selectedTo >= 0) {
                selection.clear();
                selectBlock(curIndex, bt->index(p.selectedTo, colChf));
            }
            const ZelTableModel::PasteResult pasteCtrl = paste(curIndex, finalIndex);
            QVERIFY2(pasteCtrl == p.expected, qPrintable(QStringLiteral("at row %1, selection to %2: %3")
                                                             .arg(p.row)
                                                             .arg(p.selectedTo)
                                                             .arg(int(pasteCtrl))));
        }

        // A whole column pasted into another.
        proteggiRiga(mov, 6, false);
        curIndex = bt->index(0, colThird);
        lastRow = bt->getLastVisibleRow();
        spareIndex = bt->index(lastRow, colThird);
        selectionModel->clearSelection();
        selection.clear();
        selectBlock(curIndex, spareIndex);
        copy();
        QVERIFY(!clipboardFormat("FullColumns").isEmpty());
        selection.clear();
        selectionModel->clearSelection();
        curIndex = bt->index(0, colDoc);
        view->setCurrentIndex(curIndex);
        const ZelTableModel::PasteResult pasteCtrl = paste(curIndex, finalIndex);
        QVERIFY(pasteCtrl == ZelTableModel::pasteOk);
        QCOMPARE(bt->getLastVisibleRow(), lastRow);
        QCOMPARE(finalIndex, bt->index(lastRow - 1, colDoc));
        curIndex = bt->index(6, colDoc);
        finalIndex = bt->index(6, colThird);
        QCOMPARE(display(curIndex), display(finalIndex));
        QVERIFY(!display(curIndex).isEmpty());
    }
    // The locale set-up back from the system locale, after a pass or a failure.
    void cleanup() { CStart::setupInt->AggiornaDati(); }
};

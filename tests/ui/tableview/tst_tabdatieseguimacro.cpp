// The cell command key (Ctrl+6) of the transactions tab of double-entry
// books, as a person uses it: the menu text of the current cell, a text
// typed in the edit bar and the key pressed, the cell read back with the
// undo text; a locked transaction refuses it.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/document/storiaundo.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/tipomessaggio.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"

#include <QAction>
#include <QVBoxLayout>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_tabdatieseguimacro {

constexpr qint32 TRANSACTIONS = 103;
constexpr qint32 DATE = 1010;
constexpr qint32 DES = 1012;
constexpr qint32 DEBIT = 1350;
constexpr qint32 CREDIT = 1351;
constexpr qint32 AMOUNT = 1352;

struct Libro : LibroConta
{
    Libro()
        : LibroConta(100, 100)
    {
        set(100, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}}),
                  rigaConta({{1011, "2000"}, {1012, "Bank"}, {1013, "1"}}),
                  rigaConta({{1011, "3000"}, {1012, "Rent"}, {1013, "3"}})});
        set(TRANSACTIONS, {rigaConta({{DATE, "20131231"}, {DES, "Rent office"}, {DEBIT, "3000"}, {CREDIT, "1000"},
                                      {AMOUNT, "900.00"}}),
                           rigaConta({{DES, "rental car"}, {DEBIT, "1000"}, {CREDIT, "2000"}, {AMOUNT, "10.00"}}),
                           rigaConta({{DES, "new"}})});
        ricalcolaTutto(false);
        doc->ReferenceAdd();
        window.reset(new QWidget);
        auto *layout = new QVBoxLayout(window.get());
        editBar = new ZelLineEdit(window.get());
        layout->addWidget(editBar);
        docWindow = new ZelDataWindow(doc.get(), window.get());
        layout->addWidget(docWindow);
        tab = docWindow->ShowZelDataUnit(doc->GetTabDati(TRANSACTIONS));
        // The main window shows the command in its menu bar (menu Data),
        // where its application-wide shortcut is live.
        window->addAction(tab->action(QStringLiteral("actEseguiMacro")));
        window->resize(900, 420);
    }
    bool show()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        tab->editBarSetEdit(editBar);
        tab->editBarUpdate();
        view()->setFocus();
        return true;
    }
    ZelTableView *view() const { return tab->GetTableView(); }
    void vaiA(int row, qint32 ncd) { view()->setCurrentIndex(tab->GetModel()->indexNcd(row, ncd)); }
    // Types text in the edit bar of the current cell, then the key.
    bool digitaEComando(const QString &text)
    {
        if (!text.isEmpty()) {
            QTest::mouseClick(editBar, Qt::LeftButton);
            if (!QTest::qWaitFor([this]() { return editBar->hasFocus(); }))
                return false;
            editBar->selectAll();
            QTest::keyClicks(editBar, text);
            QTest::keyClick(editBar, Qt::Key_6, Qt::ControlModifier);
        } else {
            QTest::keyClick(view(), Qt::Key_6, Qt::ControlModifier);
        }
        return true;
    }
    QString undo() const { return doc->GetStoriaUndo()->GetStringUndo(); }
    std::unique_ptr<QWidget> window;
    ZelLineEdit *editBar = nullptr;
    ZelDataWindow *docWindow = nullptr;
    TabDatiView *tab = nullptr;
};

class TestTabDatiEseguiMacro : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanupTestCase() { m_avvio.chiudi(); }
    void init() { ToolMgr::msgMgr->ClearList(true); }

    void keyOnCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("after"); // date, description, debit, credit, amount
        QTest::newRow("date of the row above plus a day")
            << 1 << DATE << "" << "Ctrl+6 Key = increase date by a day"
            << QStringList{"20140101", "rental car", "1000", "2000", "10.00"};
        QTest::newRow("accounts swapped") << 1 << DEBIT << "" << "Ctrl+6 key = swap debit and credit accounts"
                                          << QStringList{"", "rental car", "2000", "1000", "10.00"};
        // The edit bar's smart fill completes the typed text first (the
        // newest matching description): "rent " can only be "Rent office".
        QTest::newRow("description completed")
            << 2 << DES << "rent " << "Ctrl+6 Key = import row values with similar text"
                                               << QStringList{"", "Rent office", "3000", "1000", "900.00"};
    }
    void keyOnCell()
    {
        QFETCH(int, row);
        QFETCH(qint32, column);
        QFETCH(QString, typed);
        QFETCH(QString, menu);
        QFETCH(QStringList, after);
        Libro b;
        QVERIFY(b.show());
        b.vaiA(row, column);
        QString text;
        QVERIFY(b.tab->EseguiMacroEnabled(text));
        QCOMPARE(text, menu);
        QVERIFY(b.digitaEComando(typed));
        QTRY_COMPARE((QStringList{b.cella(TRANSACTIONS, row, DATE), b.cella(TRANSACTIONS, row, DES),
                                  b.cella(TRANSACTIONS, row, DEBIT), b.cella(TRANSACTIONS, row, CREDIT),
                                  b.cella(TRANSACTIONS, row, AMOUNT)}),
                      after);
        QCOMPARE(b.undo(), QStringLiteral("Edit"));
        QVERIFY(b.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(b.cella(TRANSACTIONS, row, DEBIT), row == 1 ? QStringLiteral("1000") : QString());
    }

    // Nothing this year matches: with the setting on, the previous year's
    // file (saved by the program, named in the properties) supplies the
    // row; its transactions are read once.
    void descriptionFromPreviousYear()
    {
        const QString previous = m_avvio.path(QStringLiteral("books-2025.ac2"));
        {
            LibroConta old(100, 100);
            old.set(TRANSACTIONS, {rigaConta({{DATE, "20250101"}, {DES, "Insurance yearly"}, {DEBIT, "3000"},
                                              {CREDIT, "2000"}, {AMOUNT, "480.00"}})});
            QVERIFY(old.doc->SalvaInFile(previous, false, false));
        }
        Libro b;
        DatiBaseConta &d = b.conta->GetDatiBaseConta();
        d.NomeFileAnnoPrecedente = previous;
        QVERIFY(b.show());
        // Without the setting the previous year is not looked at.
        b.vaiA(2, DES);
        QVERIFY(b.digitaEComando(QStringLiteral("insu")));
        QCoreApplication::processEvents();
        QCOMPARE(b.cella(TRANSACTIONS, 2, DES), QStringLiteral("new"));
        QVERIFY(b.conta->GetListaMovAnnoPrec().isEmpty());

        d.RiprendiDesMovAnnoPrec = true;
        b.vaiA(2, DES);
        QVERIFY(b.digitaEComando(QStringLiteral("insu")));
        QTRY_COMPARE(b.cella(TRANSACTIONS, 2, DES), QStringLiteral("Insurance yearly"));
        QCOMPARE(b.cella(TRANSACTIONS, 2, DEBIT), QStringLiteral("3000"));
        QCOMPARE(b.cella(TRANSACTIONS, 2, AMOUNT), QStringLiteral("480.00"));
        QCOMPARE(b.conta->GetListaMovAnnoPrec().count(), qint64(1));
        QVERIFY(d.RiprendiDesMovAnnoPrec);
    }

    // A locked transaction: the key is refused with the message, the row,
    // its digest and the undo history stay.
    void lockedRowRefuses()
    {
        Libro b;
        ZDTabDati *mov = b.doc->GetTabDati(TRANSACTIONS);
        TipoRiga locked = mov->GetRigaList()->at(1);
        locked.protezione = ContBase::PROTEZIONE_BLOCCO;
        locked.CampoDatiSet(1051, QStringLiteral("digest"));
        mov->GetRigaList()->RigaSet(1, locked);
        QVERIFY(b.show());
        b.vaiA(1, DEBIT);
        QVERIFY(b.digitaEComando(QString()));
        QCoreApplication::processEvents();
        QCOMPARE(b.cella(TRANSACTIONS, 1, DEBIT), QStringLiteral("1000"));
        QCOMPARE(b.cella(TRANSACTIONS, 1, 1051), QStringLiteral("digest"));
        QCOMPARE(b.doc->GetStoriaUndo()->UndoCount(), 0);
        QStringList texts;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
        QVERIFY2(texts.contains(QStringLiteral("Protected rows: cannot delete or edit")), qPrintable(texts.join('|')));
    }

private:
    AvvioDocumenti m_avvio;
};

} // namespace zt_tabdatieseguimacro

using zt_tabdatieseguimacro::TestTabDatiEseguiMacro;

ZEL_TEST(TestTabDatiEseguiMacro)
#include "tst_tabdatieseguimacro.moc"

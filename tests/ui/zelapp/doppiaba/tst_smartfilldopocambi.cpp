// The descriptions a person is offered while typing into the Description
// of the transactions come from an index of the column that the books keep
// up to date as their rows change: whatever way the rows changed (a value
// typed over another, a new row typed at the bottom, rows copied and
// pasted, deleted, sorted, imported, brought in by a script, and each of
// those undone), the next description typed is offered exactly what the
// rows hold, in the order of the latest rows first, both in the bottom
// line and in an existing row (whose own text is left out).
#include "common/avviodocumenti.h"
#include "common/digitacella.h"
#include "common/libroinfinestra.h"
#include "common/messagetexts.h"
#include "common/riferimentosmartfill.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/document/copiarighebuffer.h"
#include "base/document/zdtabdati.h"
#include "base/itemmodels/zeltablemodel.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/imports/cb_impmov.h"
#include "zelapp/imports/importatesto.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_smartfilldopocambi {

constexpr qint32 TRANSACTIONS = 103;
constexpr qint32 DATE = 1010;
constexpr qint32 DES = 1012;
constexpr qint32 DEBIT = 1350;
constexpr qint32 CREDIT = 1351;
constexpr qint32 AMOUNT = 1352;

struct Libro : LibroInFinestra
{
    Libro()
        : LibroInFinestra(100, 100)
    {
        set(100, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}}),
                  rigaConta({{1011, "6000"}, {1012, "Rent"}, {1013, "3"}})});
        const char *const texts[] = {"Rent March", "Salary Keller", "rent", "Rent April", "Fuel Shell",
                                     "Rental car", "Rent March", "Keller refund", "Insurance", "Rent May"};
        QList<TipoRiga> rows;
        int day = 1;
        for (const char *text : texts)
            rows << rigaConta({{DATE, qPrintable(QStringLiteral("202601%1").arg(day++, 2, 10, QLatin1Char('0')))},
                               {DES, text},
                               {DEBIT, "6000"},
                               {CREDIT, "1000"},
                               {AMOUNT, "10.00"}});
        set(TRANSACTIONS, rows);
        ricalcolaTutto(false);
        inFinestra({TRANSACTIONS});
    }
    ZDTabDati *table() const { return doc->GetTabDati(TRANSACTIONS); }
    ZelTableModel *model() const { return tab->GetModel(); }
    int bottom() const { return model()->rowCount() - 1; }
    // The Description cell of the row, the empty bottom line included.
    QModelIndex cellaDes(int row) const { return model()->index(row, model()->indexNcd(0, DES).column()); }
    QStringList descrizioni() const
    {
        QStringList out;
        for (qint64 r = 0; r < table()->count(); ++r)
            out << cella(TRANSACTIONS, r, DES);
        return out;
    }
    void selectRows(int top, int last)
    {
        view()->setCurrentIndex(model()->indexNcd(top, DATE));
        view()->selectionModel()->select(QItemSelection(model()->index(top, 0),
                                                        model()->index(last, model()->columnCount() - 1)),
                                         QItemSelectionModel::ClearAndSelect);
    }
    // The description typed into the row, key after key, and taken with
    // Return (or left with Escape).
    void digita(int row, const QString &keys, bool take)
    {
        ZelLineEdit *editor = apri(row, keys.left(1));
        QVERIFY(editor);
        QTest::keyClicks(editor, keys.mid(1));
        QTest::keyClick(editor, take ? Qt::Key_Return : Qt::Key_Escape);
        if (!take)
            QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What the completer lists after each key typed into the row's
    // Description, against what the rows hold, as the scan of the rows
    // offers it; empty when all agree.
    QString confronta(int row, const QString &keys)
    {
        ZelLineEdit *editor = apri(row, keys.left(1));
        if (!editor)
            return QStringLiteral("no editor");
        QString differences;
        for (int n = 1; n <= keys.size(); ++n) {
            if (n > 1)
                QTest::keyClick(editor, keys.at(n - 1).toLatin1());
            RiferimentoSmartFill::Domanda d;
            d.digitato = keys.left(n);
            d.ordinati = false;
            const QStringList want = RiferimentoSmartFill::chiavi(
                RiferimentoSmartFill::riferimento({RiferimentoSmartFill::Passo{descrizioni(), row, true}}, d));
            const QStringList got = DigitaCella::proposte(editor);
            if (got != want)
                differences += QStringLiteral("row %1, \"%2\": got [%3], want [%4]\n")
                                   .arg(row)
                                   .arg(keys.left(n), got.join(QStringLiteral(" | ")), want.join(QStringLiteral(" | ")));
        }
        QTest::keyClick(editor, Qt::Key_Escape);
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return differences;
    }
    // The editor the first key opens on the row's Description.
    ZelLineEdit *apri(int row, const QString &key)
    {
        view()->setCurrentIndex(cellaDes(row));
        if (view()->currentIndex() != cellaDes(row))
            return nullptr;
        QTest::keyClicks(view(), key);
        for (ZelLineEdit *e : view()->viewport()->findChildren<ZelLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
};

class TestSmartFillDopoCambi : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;

    // A text of transactions for the import, with its column headers.
    QString testo(const QStringList &descriptions)
    {
        QString out = QStringLiteral("Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n");
        for (const QString &d : descriptions)
            out += QStringLiteral("2026-02-01\t%1\t6000\t1000\t5.00\n").arg(d);
        return out;
    }
    QString file(const QString &name, const QString &text)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase() { m_avvio.chiudi(); }
    void init()
    {
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::copyRigheBuffer->clear();
        // The import's options are taken as the dialog proposes them.
        CD_ImportaMovimenti::SetDialogo([](ImportaMov_Parametri &, bool, bool) { return true; });
    }
    void cleanup() { CD_ImportaMovimenti::SetDialogo(nullptr); }

    void dopoIlCambio_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::newRow("a description typed over another") << "typed";
        QTest::newRow("a new row typed at the bottom") << "new row";
        QTest::newRow("rows copied and pasted") << "paste";
        QTest::newRow("rows deleted") << "delete";
        QTest::newRow("a deletion undone") << "delete, undo";
        QTest::newRow("a typed description undone") << "typed, undo";
        QTest::newRow("a paste undone") << "paste, undo";
        QTest::newRow("rows sorted") << "sort";
        QTest::newRow("a sort undone") << "sort, undo";
        QTest::newRow("a text imported") << "import";
        QTest::newRow("an import undone") << "import, undo";
        QTest::newRow("rows a script gave imported") << "script";
    }
    void dopoIlCambio()
    {
        QFETCH(QString, cambio);
        Libro b;
        QVERIFY(b.show());
        // The index is made and searched before the change, as in a
        // session: the change must bring it along.
        QCOMPARE(b.confronta(b.bottom(), QStringLiteral("re")), QString());
        QCOMPARE(b.confronta(3, QStringLiteral("r")), QString());
        const qint64 rows = b.table()->count();

        for (const QString &step : cambio.split(QStringLiteral(", "))) {
            if (step == QLatin1String("typed")) {
                b.digita(3, QStringLiteral("Rebate Keller"), true);
                QCOMPARE(b.cella(TRANSACTIONS, 3, DES), QStringLiteral("Rebate Keller"));
            } else if (step == QLatin1String("new row")) {
                b.digita(b.bottom(), QStringLiteral("Refund bank"), true);
                QCOMPARE(b.table()->count(), rows + 1);
            } else if (step == QLatin1String("paste")) {
                b.selectRows(0, 2);
                b.tab->action(QStringLiteral("actRigheCopy"))->trigger();
                b.selectRows(5, 5);
                b.tab->action(QStringLiteral("actRighePaste"))->trigger();
                QCOMPARE(b.table()->count(), rows + 3);
            } else if (step == QLatin1String("delete")) {
                b.selectRows(2, 4);
                b.tab->action(QStringLiteral("actRigheDelete"))->trigger();
                QCOMPARE(b.table()->count(), rows - 3);
            } else if (step == QLatin1String("sort")) {
                StruCampiChiaviSort keys;
                keys.SetKey(0, DES, false, 0, false);
                b.tab->RigheSort(keys);
                QCOMPARE(b.cella(TRANSACTIONS, 0, DES), QStringLiteral("rent"));
            } else if (step == QLatin1String("import")) {
                const QString path = file(QStringLiteral("import.txt"), testo({"Repair roof", "Rent March", "rent"}));
                QVERIFY(ImportaTesto::Esegui(b.conta, ImportaTesto::Movimenti, false, path, false, true));
                QVERIFY2(b.table()->count() == rows + 3, qPrintable(messageTexts().join(QLatin1Char('|'))));
            } else if (step == QLatin1String("script")) {
                // A filter's rows are imported as the script filters' runner
                // imports them: its text handed to the import of its kind.
                ScriptFilter filter(QStringLiteral("// @task = import.transactions\n"
                                                   "function exec(s) { return '%1'; }")
                                        .arg(testo({"Restaurant Rossi", "Rent April"}).replace(
                                            QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\t'),
                                                                                              QStringLiteral("\\t"))),
                                    m_dir.path());
                FilterContext context(b.doc.get(), QStringLiteral("Transactions"), -1, QString());
                QVERIFY(filter.Esegui(context));
                const QString path = file(QStringLiteral("script.txt"), context.outData);
                QVERIFY(ImportaTesto::Esegui(b.conta, ImportaTesto::Movimenti, false, path, false, true, nullptr,
                                             path));
                QCOMPARE(b.table()->count(), rows + 2);
            } else if (step == QLatin1String("undo")) {
                b.tab->Undo();
                QCOMPARE(b.table()->count(), rows);
            }
        }
        const QStringList after = b.descrizioni();
        QCOMPARE(b.confronta(b.bottom(), QStringLiteral("rent")), QString());
        QCOMPARE(b.confronta(b.bottom(), QStringLiteral("ke")), QString());
        QCOMPARE(b.confronta(1, QStringLiteral("re")), QString());
        QCOMPARE(b.confronta(0, QStringLiteral("r")), QString());
        // Looking changed nothing.
        QCOMPARE(b.descrizioni(), after);
    }
};

} // namespace zt_smartfilldopocambi

using zt_smartfilldopocambi::TestSmartFillDopoCambi;

ZEL_TEST(TestSmartFillDopoCambi)
#include "tst_smartfilldopocambi.moc"

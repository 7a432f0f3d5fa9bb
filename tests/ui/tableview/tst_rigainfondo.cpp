// Typing a new row into the bottom line of a table, as a person does it in
// the program's main window: the keys go to the window that has the
// keyboard, one at a time, each once the program has done with the one
// before. A whole transaction (or account, or address) typed into the
// empty line at the end, cell after cell, must make one new row holding
// every value: the first value turns the bottom line into a row, and the
// cursor goes on from the cell typed into, not from the new bottom line
// below it. No message comes, no list of proposals is left open, and each
// value is one "Edit" step of the undo history, the first one taking the
// row away again.
//
// The rows of the table: the cell's own editor or the edit bar; each value
// closed by Tab, Backtab (typed from the right), Return or a click on the
// next cell; a first value whose list of proposals is open or not; the
// tables with a bottom line of each kind of document (double-entry,
// income and expense, cash book, address book; the payroll's tables have
// none).
//
// What the books complete in a typed transaction: in every kind of books
// the New dialog makes (double-entry plain, with VAT, in several
// currencies, with both; income and expense and cash book with and
// without VAT) the row and the balances come out as the batch import
// completes the same values, and in books in several currencies the
// currency comes from the accounts where the row has none.
#include "common/finestratabella.h"
#include "common/libriesempio.h"
#include "common/shellenv.h"
#include "common/messagetexts.h"
#include "common/zeltest.h"

#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/apptext.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zel70.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_rigainfondo {

using ZelTest::ShellEnv;

// One value of the row: the column's XML name, the keys typed and the
// stored text expected.
struct Valore
{
    QString colonna;
    QString tasti;
    QString salvato;
};

QList<Valore> valori(const QStringList &list)
{
    QList<Valore> out;
    for (const QString &item : list) {
        const QStringList parts = item.split(QLatin1Char('='));
        out << Valore{parts.value(0), parts.value(1), parts.value(2)};
    }
    return out;
}

using ZelTest::listeDiProposteAperte;

QStringList finestreModali()
{
    QStringList out;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && (qobject_cast<QDialog *>(top) || top->isModal()))
            out << top->windowTitle();
    return out;
}

// Every field of a row as "number=text", with its error type: two rows
// that hold the same show the same list.
QStringList campi(const TipoRiga &row)
{
    QStringList out;
    for (const ContCampo::FieldRef field : row.Valori().Fields())
        out << QStringLiteral("%1=%2").arg(field.ncd).arg(field.text.toString());
    out << QStringLiteral("error=%1").arg(row.tipoErrore);
    return out;
}

// The main window on the table, with what these tests read of it and the
// row typed as a person types it.
struct Finestra : ZelTest::FinestraTabella
{
    QString mostrato(int row, const QString &column) const
    {
        return model()->data(cella(row, column), Qt::DisplayRole).toString();
    }
    StoriaUndo *storia() const { return dw->GetZelCartella()->GetStoriaUndo(); }
    // Cells as "row:column" (row from 1 as the row header shows it, the
    // column's XML name), sorted.
    QString descrivi(const QModelIndexList &cells) const
    {
        QStringList out;
        for (const QModelIndex &cell : cells)
            out << (cell.isValid() ? QStringLiteral("%1:%2")
                                         .arg(cell.row() + 1)
                                         .arg(model()->retrieveColonna(cell.column()).nomeCampoXML)
                                   : QStringLiteral("none"));
        out.sort();
        return out.join(QStringLiteral(", "));
    }

    // The row typed into the bottom line (row n) as a person does: a click
    // on the first value's cell, then each value closed by Tab, Backtab,
    // Return or a click on the next value's cell (C); after each value the
    // cursor is on the next one's cell. Check QTest::currentTestFailed()
    // after the call.
    void digita(int n, const QList<Valore> &values, const QString &closings)
    {
        cliccaCella(cella(n, values.first().colonna));
        for (int i = 0; i < values.size(); ++i) {
            const bool last = i + 1 == values.size();
            const QModelIndex next = last ? QModelIndex() : cella(n, values.at(i + 1).colonna);
            scrivi(values.at(i).tasti);
            const QChar closing = closings.at(i);
            if (closing == QLatin1Char('T'))
                tasto(Qt::Key_Tab);
            else if (closing == QLatin1Char('B'))
                tasto(Qt::Key_Backtab, Qt::ShiftModifier);
            else if (closing == QLatin1Char('R'))
                tasto(Qt::Key_Return);
            else
                cliccaCella(last ? model()->index(0, cella(n, values.at(i).colonna).column()) : next);
            if (!last)
                QVERIFY2(view()->currentIndex() == next,
                         qPrintable(QStringLiteral("after %1 the cursor is on row %2, column %3, not on row %4's %5")
                                        .arg(values.at(i).colonna)
                                        .arg(view()->currentIndex().row())
                                        .arg(model()->retrieveColonna(view()->currentIndex().column()).nomeCampoXML)
                                        .arg(n)
                                        .arg(values.at(i + 1).colonna)));
        }
    }
    void clicca(QWidget *widget, const QPoint &at)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        ZelTest::alRiposo();
    }
};

// Where the values are typed: the cell's own editor or the edit bar.
enum Modo { inCella, inBarra };

class TestRigaInFondo : public QObject
{
    Q_OBJECT
    ShellEnv m_env;
    QTemporaryDir m_dir;
    QHash<QString, QString> m_files;
    int m_copies = 0;

    // A document of the kind saved in the test's folder, as the program
    // makes it (the README's books for "books").
    QString crea(const QString &kind)
    {
        if (kind == QLatin1String("books"))
            return libriEsempio2026(m_dir.path(), QStringLiteral("books.ac2"));
        const QStringList parts = kind.split(QLatin1Char('.'));
        OpzioniCreaCartella options(CartellaAppDes(parts.value(0).toInt(), parts.value(1).toInt(), parts.value(2).toInt()));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *doc = parts.value(0).toInt() < 400
                               ? LibriEsempio(kind).periodo(QStringLiteral("20260101"), QStringLiteral("20261231")).nelGestore()
                               : ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        if (!doc)
            return QString();
        const QString path = m_dir.filePath(kind + QStringLiteral(".ac2"));
        const bool saved = doc->SalvaInFile(path, false, false);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        return saved ? path : QString();
    }

    // Books of each kind the New dialog makes, as a person sets them up
    // before typing transactions: made by the program's tools, with their
    // accounts (in several currencies: in the basic currency USD, in EUR
    // and GBP with a rate row each, in JPY without one, and two without any
    // currency),
    // categories, and VAT codes where the kind has VAT (a sale's code on
    // the sales account or category).
    QString libri(const QString &kind)
    {
        const QString key = QStringLiteral("set up ") + kind;
        if (m_files.contains(key))
            return m_files.value(key);
        const bool doppia = kind.startsWith(QLatin1String("100."));
        const bool iva = kind.endsWith(QLatin1String(".110")) || kind.endsWith(QLatin1String(".130"));
        const bool divise = kind == QLatin1String("100.120") || kind == QLatin1String("100.130");
        LibriEsempio ricetta(kind);
        ricetta.periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
        if (doppia) {
            const QByteArray vat = iva ? "\tVatCode" : "";
            QByteArray accounts = "Account\tDescription\tBClass" + QByteArray(divise ? "\tCurrency" : "") + vat + "\n";
            const char *const rows[][4] = {{"1000", "Cash", "1", "USD"},         {"1030", "Bank in euro", "1", "EUR"},
                                           {"1040", "Bank in pounds", "1", "GBP"}, {"1050", "Box", "1", ""},
                                           {"1060", "Bank in yen", "1", "JPY"},
                                           {"2200", "VAT", "2", "USD"},          {"2800", "Equity", "2", "USD"},
                                           {"3000", "Sales", "4", "USD"},        {"6000", "Expenses", "3", "USD"},
                                           {"6900", "Sundry", "3", ""},
                                           {"6950", "Exchange differences", "3", "USD"}};
            for (const auto &row : rows) {
                accounts += QByteArray(row[0]) + '\t' + row[1] + '\t' + row[2];
                if (divise)
                    accounts += QByteArray("\t") + row[3];
                if (iva)
                    accounts += QByteArray("\t") + (qstrcmp(row[0], "3000") == 0 ? "V10" : "");
                accounts += '\n';
            }
            ricetta.importa(QStringLiteral("Accounts"), QStringLiteral("accounts-%1.txt").arg(kind), accounts);
            if (iva)
                ricetta.importa(QStringLiteral("VatCodes"), QStringLiteral("vat-%1.txt").arg(kind),
                                "VatCode\tDescription\tIsDue\tVatRate\tVatAccount\n"
                                "V10\tSales 10%\t1\t10\t2200\nP10\tPurchases 10%\t\t10\t2200\n");
            // A euro is worth 1/1.1 dollars, a pound 1.25; a rate other than
            // the table's books its difference on the exchange account the
            // properties name.
            if (divise) {
                ricetta.primaDegliImport([](const QString &file) {
                    ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
                    auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
                    if (conta) {
                        conta->GetDatiBaseConta().ContoUtiliDiCambio = QStringLiteral("6950");
                        conta->GetDatiBaseConta().ContoPerditeDiCambio = QStringLiteral("6950");
                    }
                    const bool saved = conta && doc->SalvaInFile(file, false, false);
                    if (doc)
                        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
                    return saved;
                });
                ricetta.importa(QStringLiteral("ExchangeRates"), QStringLiteral("rates-%1.txt").arg(kind),
                                "Currency\tMultiplier\tRate\nEUR\t1\t1.1\nGBP\t-1\t1.25\n");
            }
        } else {
            if (kind.startsWith(QLatin1String("110.")))
                ricetta.importa(QStringLiteral("Accounts"), QStringLiteral("accounts-%1.txt").arg(kind),
                                "Account\tDescription\nBANK\tBank\n");
            ricetta.importa(QStringLiteral("Categories"), QStringLiteral("categories-%1.txt").arg(kind),
                            QByteArray("Category\tDescription") + (iva ? "\tVatCode" : "")
                                + "\nSAL\tSalary\nFOOD\tFood" + (iva ? "\tP10\nVAT\tVAT\t" : "") + "\n");
            if (iva)
                ricetta.importa(QStringLiteral("VatCodes"), QStringLiteral("vat-%1.txt").arg(kind),
                                "VatCode\tDescription\tIsDue\tVatRate\tVatAccount\n"
                                "V10\tSales 10%\t1\t10\tVAT\nP10\tPurchases 10%\t\t10\tVAT\n");
        }
        const QString path = ricetta.fileConProgrammi(m_dir.path(), QStringLiteral("set-up-%1.ac2").arg(kind));
        if (!path.isEmpty())
            m_files.insert(key, path);
        return path;
    }

    // A copy of the books of its own for one case.
    QString copia(const QString &books)
    {
        const QString path = m_dir.filePath(QStringLiteral("copy%1-").arg(++m_copies) + QFileInfo(books).fileName());
        return QFile::copy(books, path) ? path : QString();
    }

    // The same values imported into a copy of the books by the batch
    // command "import" of the real program, completing the rows (-cmd_op=A):
    // the copy's path, empty when the run fails.
    QString importato(const QString &books, const QList<Valore> &values)
    {
        const QString path = copia(books);
        QStringList names, texts;
        for (const Valore &v : values) {
            names << v.colonna;
            texts << v.salvato;
        }
        const QString text = QStringLiteral("row%1.txt").arg(m_copies);
        QFile out(m_dir.filePath(text));
        const QByteArray bytes = (names.join(QLatin1Char('\t')) + QLatin1Char('\n') + texts.join(QLatin1Char('\t'))
                                  + QLatin1Char('\n'))
                                     .toUtf8();
        if (path.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return QString();
        out.close();
        const QString run = zelmarNellaCartella(
            m_dir.path(), {"-cmd=import", "-cmd_file=" + path, "-cmd_table=Transactions", "-cmd_p1=" + text, "-cmd_op=A"});
        return run.startsWith(QLatin1String("failed")) ? QString() : path;
    }

    // The row typed into the bottom line of the transactions of a copy of
    // the books, with no message left from before: one new row holding
    // every value, n the row it makes. Check QTest::currentTestFailed()
    // after the call.
    void rigaDigitata(Finestra &f, const QString &books, const QList<Valore> &values, const QString &closings, int &n)
    {
        QVERIFY(f.apri(copia(books), 103));
        n = int(f.table->count());
        ToolMgr::msgMgr->ClearList(true);

        f.digita(n, values, closings);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(f.table->count()), n + 1);
        for (const Valore &v : values)
            QCOMPARE(f.salvato(n, v.colonna), v.salvato);
    }

    // The row the window made from the keys (row n of the Transactions) and
    // every row of the accounts and categories (their balances) are those
    // of the batch import of the same values.
    void comeImportato(Finestra &f, const QString &books, int n, const QList<Valore> &values)
    {
        const QString batch = importato(books, values);
        QVERIFY(!batch.isEmpty());
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(batch, QString(), false);
        QVERIFY(doc);
        ZelCartella *window = f.dw->GetZelCartella();
        const auto rows = [](ZelCartella *d, quint32 table) {
            QStringList out;
            if (const ZDTabDati *t = d->GetTabDati(table))
                for (qint64 i = 0; i < t->GetRigaList()->count(); ++i)
                    out << QString::number(i + 1) + QLatin1String(": ")
                               + campi(t->GetRigaList()->at(i)).join(QLatin1Char(' '));
            return out;
        };
        const QStringList typed = rows(window, 103), imported = rows(doc, 103);
        const QStringList accountsTyped = rows(window, 100), accountsImported = rows(doc, 100);
        const QStringList categoriesTyped = rows(window, 101), categoriesImported = rows(doc, 101);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        QCOMPARE(typed.value(n), imported.value(n));
        QCOMPARE(typed.size(), imported.size());
        QCOMPARE(accountsTyped, accountsImported);
        QCOMPARE(categoriesTyped, categoriesImported);
    }

private slots:
    void initTestCase()
    {
        m_env.up();
        QVERIFY(m_dir.isValid());
        for (const char *kind : {"books", "110.100", "130.100", "400.120"}) {
            const QString path = crea(QString::fromLatin1(kind));
            QVERIFY2(!path.isEmpty(), kind);
            m_files.insert(QString::fromLatin1(kind), path);
        }
    }
    void cleanupTestCase() { m_env.down(); }


    void aWholeRowTypedIntoTheBottomLineIsOneRow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tableId");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QStringList>("row");
        // How each value is left: T Tab, B Backtab, R Return, C a click on
        // the next value's cell (on another row for the last value).
        QTest::addColumn<QString>("closings");
        QTest::addColumn<bool>("firstWithProposals");

        // The transaction of the README's books. Proposals are open when
        // the date, number, description and accounts are left, not the
        // amount. Typed from the right, the amount would come before the
        // date, and the books rightly say what a transaction without a
        // date is: Backtab is the key that leaves the number, the first
        // value, for the date.
        const QString date = QStringLiteral("Date=1/10/26=20260110");
        const QString doc = QStringLiteral("Doc=16=16");
        const QString description = QStringLiteral("Description=Bank charge=Bank charge");
        const QString debit = QStringLiteral("AccountDebit=6500=6500");
        const QString credit = QStringLiteral("AccountCredit=1020=1020");
        const QString amount = QStringLiteral("Amount=10=10.00");
        const QStringList leftToRight{date, doc, description, debit, credit, amount};
        const QStringList fromTheNumber{doc, date, description, debit, credit, amount};
        const QStringList fromDescription{description, doc, date, debit, credit, amount};
        for (const int modo : {int(inCella), int(inBarra)}) {
            const QString way = modo == inCella ? QStringLiteral("cell") : QStringLiteral("edit bar");
            const auto name = [&way](const char *text) { return qPrintable(QString::fromLatin1(text).arg(way)); };
            QTest::newRow(name("transaction, %1, Tab")) << "books" << 103 << modo << leftToRight << "TTTTTT" << true;
            QTest::newRow(name("transaction, %1, Return")) << "books" << 103 << modo << leftToRight << "RRRRRR" << true;
            QTest::newRow(name("transaction, %1, click")) << "books" << 103 << modo << leftToRight << "CCCCCC" << true;
            QTest::newRow(name("transaction, %1, Backtab")) << "books" << 103 << modo << fromTheNumber << "BCTTTR"
                                                            << true;
            // Begun in the Description column, going back for the number
            // and the date.
            QTest::newRow(name("transaction from its description, %1, Backtab"))
                << "books" << 103 << modo << fromDescription << "BBCTTR" << true;
        }

        // An account: no proposals for a new number or description. Begun
        // in its description, Backtab goes back for the number; an opening
        // balance before the number would rightly be reported.
        const QStringList account{"Account=1030=1030", "Description=Savings account=Savings account", "BClass=1=1",
                                  "Gr=10=10", "Opening=500=500.00"};
        const QStringList accountFromItsDescription{account.at(1), account.at(0), account.at(2), account.at(3), account.at(4)};
        QTest::newRow("account, cell, Tab") << "books" << 100 << int(inCella) << account << "TTTTT" << false;
        QTest::newRow("account, cell, Return") << "books" << 100 << int(inCella) << account << "RRRRR" << false;
        QTest::newRow("account, cell, click") << "books" << 100 << int(inCella) << account << "CCCCC" << false;
        QTest::newRow("account, cell, Backtab") << "books" << 100 << int(inCella) << accountFromItsDescription << "BCTTR"
                                                << false;
        QTest::newRow("account, edit bar, Tab") << "books" << 100 << int(inBarra) << account << "TTTTT" << false;
        QTest::newRow("account, edit bar, Backtab") << "books" << 100 << int(inBarra) << accountFromItsDescription
                                                    << "BCTTR" << false;

        const QStringList income{"Date=1/12/26=20260112", "Doc=3=3", "Description=Lesson fee=Lesson fee",
                                 "Income=80=80.00"};
        QTest::newRow("income and expense, cell, Tab") << "110.100" << 103 << int(inCella) << income << "TTTT" << true;
        QTest::newRow("income and expense, edit bar, click")
            << "110.100" << 103 << int(inBarra) << income << "CCCC" << true;
        const QStringList incomeAccount{"Account=1030=1030", "Description=Savings=Savings"};
        QTest::newRow("income and expense accounts, cell, Return")
            << "110.100" << 100 << int(inCella) << incomeAccount << "RR" << false;
        QTest::newRow("cash book, cell, Return") << "130.100" << 103 << int(inCella) << income << "RRRR" << true;
        QTest::newRow("cash book, edit bar, Tab") << "130.100" << 103 << int(inBarra) << income << "TTTT" << true;
        const QStringList category{"Category=SAL=SAL", "Description=Salary=Salary"};
        QTest::newRow("cash book categories, cell, click")
            << "130.100" << 101 << int(inCella) << category << "CC" << false;

        // Books in several currencies: the amount in currency completes
        // the currency, rate and amount in the basic currency within its
        // own step.
        const QStringList currency{"Date=3/1/26=20260301", "Doc=1=1", "Description=Capital=Capital",
                                   "AccountDebit=1030=1030", "AccountCredit=2800=2800", "AmountCurrency=500=500.00"};
        QTest::newRow("several currencies, cell, Tab") << "100.120" << 103 << int(inCella) << currency << "TTTTTT"
                                                       << true;
        QTest::newRow("several currencies with VAT, edit bar, click")
            << "100.130" << 103 << int(inBarra) << currency << "CCCCCC" << true;

        // Every name of the address book has proposals.
        const QStringList address{"FirstName=Anna=Anna", "LastName=Keller=Keller", "Company=Keller AG=Keller AG",
                                  "Address1=Hauptstrasse 1=Hauptstrasse 1"};
        QTest::newRow("address book, cell, Tab") << "400.120" << 100 << int(inCella) << address << "TTTT" << true;
        QTest::newRow("address book, cell, Backtab")
            << "400.120" << 100 << int(inCella)
            << QStringList{address.at(3), address.at(2), address.at(1), address.at(0)} << "BBBB" << true;
        QTest::newRow("address book, edit bar, click") << "400.120" << 100 << int(inBarra) << address << "CCCC"
                                                       << true;
    }

    void aWholeRowTypedIntoTheBottomLineIsOneRow()
    {
        QFETCH(QString, kind);
        QFETCH(int, tableId);
        QFETCH(int, modo);
        QFETCH(QStringList, row);
        QFETCH(QString, closings);
        QFETCH(bool, firstWithProposals);
        const QList<Valore> values = valori(row);
        QCOMPARE(closings.size(), values.size());

        // Each case on its own copy of the document (the books set up for
        // the kind where the test made none at its start).
        const QString source = m_files.contains(kind) ? m_files.value(kind) : libri(kind);
        QVERIFY(!source.isEmpty());
        const QString path = copia(source);
        QVERIFY(!path.isEmpty());
        Finestra f;
        QVERIFY(f.apri(path, quint32(tableId)));
        for (const Valore &v : values)
            QVERIFY2(f.cella(0, v.colonna).isValid() && !f.view()->isColumnHidden(f.cella(0, v.colonna).column()),
                     qPrintable(v.colonna));
        const int n = int(f.table->count());
        QCOMPARE(f.model()->rowCount(), n + 1);
        const int undoBefore = f.storia()->UndoCount();
        ToolMgr::msgMgr->ClearList(true);

        // The person clicks the first cell of the bottom line.
        f.cliccaCella(f.model()->index(n, f.cella(0, values.first().colonna).column()));
        QCOMPARE(f.view()->currentIndex(), f.model()->index(n, f.cella(0, values.first().colonna).column()));
        QList<bool> proposals;
        // The row as it was before each value (with all the books completed
        // in it): what undoing the value's step gives back.
        QList<QStringList> before;
        for (int i = 0; i < values.size(); ++i) {
            const Valore &v = values.at(i);
            before << (f.table->count() > n ? campi(f.table->GetRigaList()->at(n)) : QStringList());
            const QModelIndex here = f.cella(n, v.colonna);
            const bool last = i == values.size() - 1;
            const QModelIndex next = last ? QModelIndex() : f.cella(n, values.at(i + 1).colonna);
            QVERIFY2(f.view()->currentIndex() == here,
                     qPrintable(QStringLiteral("before %1 the cursor is on row %2, column %3")
                                    .arg(v.colonna)
                                    .arg(f.view()->currentIndex().row())
                                    .arg(f.model()->retrieveColonna(f.view()->currentIndex().column()).nomeCampoXML)));
            if (modo == inBarra) {
                ZelLineEdit *bar = f.w.cellEditor();
                f.clicca(bar, QPoint(bar->width() / 4, bar->height() / 2));
                QTRY_VERIFY(bar->hasFocus());
            }
            f.scrivi(v.tasti);
            proposals << (listeDiProposteAperte() > 0);
            const QChar closing = closings.at(i);
            if (closing == QLatin1Char('T')) {
                f.tasto(Qt::Key_Tab);
            } else if (closing == QLatin1Char('B')) {
                f.tasto(Qt::Key_Backtab, Qt::ShiftModifier);
            } else if (closing == QLatin1Char('R')) {
                f.tasto(Qt::Key_Return);
            } else {
                // Where the next cell stands on the screen; the last value
                // is left by a click on another row.
                f.cliccaCella(last ? f.model()->index(0, here.column()) : next);
            }
            if (modo == inBarra && closing == QLatin1Char('R')) {
                // Return in the edit bar stores the value and stays on its
                // cell; the person clicks the next one.
                QCOMPARE(f.view()->currentIndex(), here);
                if (!last)
                    f.cliccaCella(next);
            }
            if (!last)
                QVERIFY2(f.view()->currentIndex() == next,
                         qPrintable(QStringLiteral("after %1 the cursor is on row %2, column %3, not on row %4's %5")
                                        .arg(v.colonna)
                                        .arg(f.view()->currentIndex().row())
                                        .arg(f.model()->retrieveColonna(f.view()->currentIndex().column()).nomeCampoXML)
                                        .arg(n)
                                        .arg(values.at(i + 1).colonna)));
        }
        QCOMPARE(proposals.first(), firstWithProposals);

        // One new row with every value.
        QCOMPARE(int(f.table->count()), n + 1);
        for (const Valore &v : values)
            QCOMPARE(f.salvato(n, v.colonna), v.salvato);
        QCOMPARE(messageTexts(), QStringList());
        QCOMPARE(finestreModali(), QStringList());
        QCOMPARE(listeDiProposteAperte(), 0);

        // One "Edit" step per value; undone from the last, the first one
        // takes the row away.
        const QString edit = AppText(AppText::UNDO_MODIFICA).translate();
        QCOMPARE(f.storia()->UndoCount() - undoBefore, values.size());
        QAction *undo = f.w.findAction(QStringLiteral("Undo"));
        QVERIFY(undo);
        for (int i = values.size() - 1; i >= 0; --i) {
            QCOMPARE(f.storia()->GetStringUndo(), edit);
            QTRY_VERIFY(undo->isEnabled());
            undo->trigger();
            ZelTest::alRiposo();
            if (i > 0) {
                QCOMPARE(int(f.table->count()), n + 1);
                QCOMPARE(f.salvato(n, values.at(i).colonna), QString());
                QCOMPARE(f.salvato(n, values.at(i - 1).colonna), values.at(i - 1).salvato);
                QCOMPARE(campi(f.table->GetRigaList()->at(n)), before.at(i));
            }
        }
        QCOMPARE(int(f.table->count()), n);
        QCOMPARE(f.storia()->UndoCount(), undoBefore);
    }

    // In books in several currencies a transaction typed with its amount in
    // currency takes the currency of its own column, else of its debit
    // account, else (also where its own is the basic currency) of its
    // credit account, with that currency's rate and the amount in the
    // basic currency: what the batch import completes from the same row.
    // A currency without a rate row is written all the same, with no rate
    // and no amount in the basic currency, and reported. Only a row without
    // any currency (its own and both accounts') keeps the amount in the
    // basic currency as typed, and is rightly reported.
    void aRowInSeveralCurrenciesTakesTheCurrencyOfItsAccounts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("closings");
        // The currency, rate and amount in the basic currency as shown.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("messages");
        // Whether the batch import of the values completes the row alike.
        QTest::addColumn<bool>("likeTheImport");

        const QStringList start{"Date=3/1/26=20260301", "Doc=1=1", "Description=Capital=Capital"};
        const auto accounts = [&start](const char *debit, const char *credit) {
            return start + QStringList{QStringLiteral("AccountDebit=%1=%1").arg(QLatin1String(debit)),
                                       QStringLiteral("AccountCredit=%1=%1").arg(QLatin1String(credit))};
        };
        for (const char *kind : {"100.120", "100.130"}) {
            const auto name = [kind](const char *text) { return qPrintable(QStringLiteral("%1, %2").arg(kind, text)); };
            QTest::newRow(name("accounts in the basic currency"))
                << kind << accounts("1000", "2800") + QStringList{"AmountCurrency=1000=1000.00"} << "TTTTTR"
                << QStringList{"USD", "1.000000", "1,000.00"} << QStringList() << true;
            QTest::newRow(name("debit in euro, credit in the basic currency"))
                << kind << accounts("1030", "2800") + QStringList{"AmountCurrency=500=500.00"} << "TTTTTR"
                << QStringList{"EUR", "1.100000", "454.55"} << QStringList() << true;
            QTest::newRow(name("debit in the basic currency, credit in pounds"))
                << kind << accounts("1000", "1040") + QStringList{"AmountCurrency=100=100.00"} << "TTTTTR"
                << QStringList{"GBP", "1.250000", "125.00"} << QStringList() << true;
            // The basic currency typed first gives the row the rate 1; the
            // credit account's pounds replace it once the amount comes, and
            // with them the rate of the pounds.
            QTest::newRow(name("own basic currency, credit in pounds"))
                << kind << accounts("1000", "1040") + QStringList{"ExchangeCurrency=USD=GBP", "AmountCurrency=100=100.00"}
                << "TTTTCBR" << QStringList{"GBP", "1.250000", "125.00"} << QStringList() << true;
            // The yen have no rate row: the row takes them, as the import
            // writes them, and nothing can be converted.
            QTest::newRow(name("debit in yen, which have no rate"))
                << kind << accounts("1060", "2800") + QStringList{"AmountCurrency=500=500.00"} << "TTTTTR"
                << QStringList{"JPY", "", ""} << QStringList{"Currency symbol not found"} << true;
            QTest::newRow(name("own basic currency, credit in yen, which have no rate"))
                << kind << accounts("1000", "1060") + QStringList{"ExchangeCurrency=USD=JPY", "AmountCurrency=100=100.00"}
                << "TTTTCBR" << QStringList{"JPY", "", ""} << QStringList{"Currency symbol not found"} << true;
            // The amount in the basic currency typed before the amount in
            // currency stays.
            QTest::newRow(name("no currency anywhere"))
                << kind << accounts("6900", "1050") + QStringList{"Amount=100=100.00", "AmountCurrency=100=100.00"}
                << "TTTTCCR" << QStringList{"", "", "100.00"} << QStringList{"Currency symbol not found"} << false;
        }
    }

    void aRowInSeveralCurrenciesTakesTheCurrencyOfItsAccounts()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, row);
        QFETCH(QString, closings);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, messages);
        QFETCH(bool, likeTheImport);
        const QList<Valore> values = valori(row);
        const QString books = libri(kind);
        QVERIFY(!books.isEmpty());
        Finestra f;
        int n = 0;
        rigaDigitata(f, books, values, closings, n);
        if (QTest::currentTestFailed())
            return;
        QStringList completed;
        for (const char *column : {"ExchangeCurrency", "ExchangeRate", "Amount"})
            completed << f.mostrato(n, QLatin1String(column));
        QCOMPARE(completed, shown);
        QStringList texts = messageTexts();
        texts.removeDuplicates();
        QCOMPARE(texts.join(QStringLiteral(" | ")), messages.join(QStringLiteral(" | ")));
        QCOMPARE(finestreModali(), QStringList());
        if (likeTheImport)
            comeImportato(f, books, n, values);
    }

    // A transaction typed into each kind of books the New dialog makes,
    // with the columns of the kind (VAT code, amount in currency, income or
    // expense, account, category), is completed in the window as the batch
    // import completes the same values (-cmd_op=A): the row (VAT amounts,
    // currency, rate, amount in the basic currency, running balance) and
    // the balances of the accounts and categories. No message comes.
    void everyKindCompletesATypedRowAsTheImport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("closings");

        const QStringList sale{"Date=3/2/26=20260302", "Doc=7=7", "Description=Sale=Sale"};
        const QStringList purchase{"Date=3/3/26=20260303", "Doc=8=8", "Description=Purchase=Purchase"};
        const QStringList cash{"AccountDebit=1000=1000", "AccountCredit=3000=3000"};
        const QStringList fromEuro{"AccountDebit=6000=6000", "AccountCredit=1030=1030"};
        QTest::newRow("double-entry") << "100.100" << sale + cash + QStringList{"Amount=250=250.00"} << "TTTTTR";
        QTest::newRow("double-entry with VAT, the sales account's code")
            << "100.110" << sale + cash + QStringList{"Amount=110=110.00"} << "TTTTTR";
        QTest::newRow("double-entry with VAT, a code typed")
            << "100.110"
            << purchase
                   + QStringList{"AccountDebit=6000=6000", "AccountCredit=1000=1000", "Amount=55=55.00", "VatCode=P10=P10"}
            << "TTTTTTR";
        QTest::newRow("several currencies, basic currency")
            << "100.120" << sale + cash + QStringList{"AmountCurrency=250=250.00"} << "TTTTTR";
        QTest::newRow("several currencies, euro")
            << "100.120" << purchase + fromEuro + QStringList{"AmountCurrency=55=55.00"} << "TTTTTR";
        // The rate, or the amount in the basic currency, typed after the
        // amount in currency.
        QTest::newRow("several currencies, euro, a rate typed")
            << "100.120"
            << purchase + fromEuro + QStringList{"AmountCurrency=100=100.00", "ExchangeRate=1.25=1.250000000000"}
            << "TTTTTCR";
        QTest::newRow("several currencies, euro, the amount in the basic currency typed")
            << "100.120" << purchase + fromEuro + QStringList{"AmountCurrency=100=100.00", "Amount=95=95.00"} << "TTTTTCR";
        QTest::newRow("several currencies with VAT, the sales account's code")
            << "100.130" << sale + cash + QStringList{"AmountCurrency=110=110.00"} << "TTTTTR";
        QTest::newRow("several currencies with VAT, euro, a code typed")
            << "100.130" << purchase + fromEuro + QStringList{"AmountCurrency=55=55.00", "VatCode=P10=P10"} << "TTTTTCR";
        QTest::newRow("income and expense, income")
            << "110.100" << sale + QStringList{"Income=80=80.00", "Account=BANK=BANK", "Category=SAL=SAL"} << "TTTCTR";
        QTest::newRow("income and expense with VAT, the category's code")
            << "110.110" << purchase + QStringList{"Expenses=55=55.00", "Account=BANK=BANK", "Category=FOOD=FOOD"}
            << "TTCTTR";
        QTest::newRow("income and expense with VAT, a code typed")
            << "110.110"
            << sale + QStringList{"Income=110=110.00", "Account=BANK=BANK", "Category=SAL=SAL", "VatCode=V10=V10"}
            << "TTTCTTR";
        QTest::newRow("cash book, income")
            << "130.100" << sale + QStringList{"Income=80=80.00", "Category=SAL=SAL"} << "TTTCR";
        QTest::newRow("cash book with VAT, the category's code")
            << "130.110" << purchase + QStringList{"Expenses=55=55.00", "Category=FOOD=FOOD"} << "TTCTR";
        QTest::newRow("cash book with VAT, a code typed")
            << "130.110" << sale + QStringList{"Income=110=110.00", "Category=SAL=SAL", "VatCode=V10=V10"} << "TTTCCR";
    }

    void everyKindCompletesATypedRowAsTheImport()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, row);
        QFETCH(QString, closings);
        const QList<Valore> values = valori(row);
        const QString books = libri(kind);
        QVERIFY(!books.isEmpty());
        Finestra f;
        int n = 0;
        rigaDigitata(f, books, values, closings, n);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(messageTexts().join(QStringLiteral(" | ")), QString());
        QCOMPARE(finestreModali(), QStringList());
        QCOMPARE(listeDiProposteAperte(), 0);
        comeImportato(f, books, n, values);
    }

    // The typed row undone step by step and redone again, by the keys or by
    // the Edit menu: each step puts the cursor on the cell it changed, and
    // that cell is all that is selected. A cell highlighted by an earlier
    // step, or a row that the undone row's removal left under the cursor,
    // would be taken by the next copy, clear or sum of the selection. The
    // keys matter: the shortcut's Ctrl is still held while the cursor
    // moves.
    void undoAndRedoSelectOnlyTheCellTheyChanged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tableId");
        QTest::addColumn<QStringList>("row");
        // By the keys of Undo and Redo, or by the Edit menu.
        QTest::addColumn<bool>("byKeys");

        const QStringList transaction{"Date=1/10/26=20260110", "Doc=16=16", "Description=Bank charge=Bank charge",
                                      "AccountDebit=6500=6500", "AccountCredit=1020=1020", "Amount=10=10.00"};
        QTest::newRow("transaction, keys") << "books" << 103 << transaction << true;
        QTest::newRow("transaction, Edit menu") << "books" << 103 << transaction << false;
        const QStringList account{"Account=1030=1030", "Description=Savings account=Savings account", "BClass=1=1",
                                  "Gr=10=10"};
        QTest::newRow("account, keys") << "books" << 100 << account << true;
        const QStringList address{"FirstName=Anna=Anna", "LastName=Keller=Keller", "Company=Keller AG=Keller AG"};
        QTest::newRow("address book, keys") << "400.120" << 100 << address << true;
    }

    void undoAndRedoSelectOnlyTheCellTheyChanged()
    {
        QFETCH(QString, kind);
        QFETCH(int, tableId);
        QFETCH(QStringList, row);
        QFETCH(bool, byKeys);
        const QList<Valore> values = valori(row);

        // The key of each command: the first the platform binds to it, the
        // one its action answers to.
        const auto binding = [](QKeySequence::StandardKey key) {
            const QKeySequence sequence(key);
            return sequence.isEmpty() ? 0 : sequence[0];
        };
        const int undoKey = binding(QKeySequence::Undo);
        const int redoKey = binding(QKeySequence::Redo);
        if (byKeys && (!undoKey || !redoKey))
            QSKIP("the platform binds no key to Undo or Redo");

        const QString path =
            m_dir.filePath(QStringLiteral("copy%1-").arg(++m_copies) + QFileInfo(m_files.value(kind)).fileName());
        QVERIFY(QFile::copy(m_files.value(kind), path));
        Finestra f;
        QVERIFY(f.apri(path, quint32(tableId)));
        const int n = int(f.table->count());
        QVERIFY(n > 0);

        // Typed as a person does: Tab after each value, Return after the
        // last.
        f.cliccaCella(f.cella(n, values.first().colonna));
        for (int i = 0; i < values.size(); ++i) {
            f.scrivi(values.at(i).tasti);
            f.tasto(i + 1 < values.size() ? Qt::Key_Tab : Qt::Key_Return);
        }
        QCOMPARE(int(f.table->count()), n + 1);
        for (const Valore &v : values)
            QCOMPARE(f.salvato(n, v.colonna), v.salvato);

        QAction *undo = f.w.findAction(QStringLiteral("Undo"));
        QAction *redo = f.w.findAction(QStringLiteral("Redo"));
        QVERIFY(undo && redo);
        const auto command = [&f, byKeys](QAction *action, int combined) {
            QTRY_VERIFY(action->isEnabled());
            if (byKeys) {
                f.tasto(Qt::Key(combined & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
            } else {
                action->trigger();
                ZelTest::alRiposo();
            }
        };
        // The cursor on row n's cell of the column, and nothing else
        // selected.
        const auto onlyOn = [&f](int at, const QString &column) {
            const QModelIndex expected = f.cella(at, column);
            QVERIFY(expected.isValid());
            QCOMPARE(f.descrivi({f.view()->currentIndex()}), f.descrivi({expected}));
            QCOMPARE(f.descrivi(f.view()->selectionModel()->selectedIndexes()), f.descrivi({expected}));
        };

        for (int i = values.size() - 1; i >= 0; --i) {
            command(undo, undoKey);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(f.salvato(n, values.at(i).colonna), QString());
            // The first step undone last takes the row away: the cursor
            // stays on the bottom line, now at row n, in the first value's
            // column.
            QCOMPARE(int(f.table->count()), i > 0 ? n + 1 : n);
            onlyOn(n, values.at(i).colonna);
            if (QTest::currentTestFailed())
                return;
        }
        for (int i = 0; i < values.size(); ++i) {
            command(redo, redoKey);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(int(f.table->count()), n + 1);
            QCOMPARE(f.salvato(n, values.at(i).colonna), values.at(i).salvato);
            onlyOn(n, values.at(i).colonna);
            if (QTest::currentTestFailed())
                return;
        }
        // The row is back whole.
        for (const Valore &v : values)
            QCOMPARE(f.salvato(n, v.colonna), v.salvato);
        QCOMPARE(messageTexts(), QStringList());
        QCOMPARE(finestreModali(), QStringList());
    }
};

} // namespace zt_rigainfondo

using zt_rigainfondo::TestRigaInFondo;
// Alone it takes about 80 s (20 s of processor time: the books of each
// kind are made, and typed into key after key); on a tenth of a
// processor it took 295 s, at the edge of an ordinary test's 300.
// ZEL_TEST_TIMEOUT(TestRigaInFondo, 900)
ZEL_TEST(TestRigaInFondo)
#include "tst_rigainfondo.moc"

// Accounts and categories merged into open books: where new rows go, what
// matched rows take, the undo step and the options kept per file, rows from
// another document, and sources that cannot be taken. Books are made in the
// program (or, for another document, by the example tool and the batch
// import, as a user makes them); the merged table is read back row by row,
// and once through the batch program after a save.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/common/waittool.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/imports/cb_impconti.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace zt_cb_impconti {

// Runs CD_ImportaConti on books made in memory or loaded from disk and compares the merged table
// as a list of row keys. The usual path is libro() for the books, testo() and file() for the
// source, dialogo() for the answer, then the import and chiavi() for the result. The dialog stub
// passes data both ways: m_scelta holds what it confirms, m_visto what it was offered. The dialog
// hook and the wait tool's update interval are static, so a test that changes them must put them
// back; cleanup() does so for the hook.
enum : qint32 { kGruppo = 1010, kConto = 1011, kDescrizione = 1012, kApertura = 1024, kAperturaDivisa = 1051 };

// A row of the accounts table from "Group|Account|Description|Opening".
TipoRiga riga(const QString &text)
{
    // Parts are taken by position and missing ones stay unset: "|1000|Cash" sets the account and
    // the description, "10||Assets" the group and the description.
    const QStringList parts = text.split(QLatin1Char('|'));
    TipoRiga row;
    // The opening balance in currency is not in this list, so rows made here start without one;
    // matchedRow() reads that field directly from the table.
    const qint32 ncd[] = {kGruppo, kConto, kDescrizione, kApertura};
    for (int i = 0; i < parts.size() && i < 4; ++i)
        if (!parts.at(i).isEmpty())
            row.CampoDatiSet(ncd[i], parts.at(i));
    return row;
}

// Each row of the table as "Account" or "g:Group" ("-" for a blank row).
QStringList chiavi(ZDTabDati *table)
{
    QStringList out;
    for (qint64 i = 0; i < table->count(); ++i) {
        const TipoRiga &row = table->GetRigaList()->at(i);
        const QString group = row.CampoDatiGet(kGruppo);
        const QString account = row.CampoDatiGet(kConto);
        // The group takes precedence over the account, so a row with both, such as
        // "20|1000|Liabilities", shows as "g:20" and its account does not appear in the list.
        out << (!group.isEmpty() ? QStringLiteral("g:") + group : account.isEmpty() ? QStringLiteral("-") : account);
    }
    return out;
}

// The text of rows "Group|Account|Description|Opening" under a header of
// those four columns.
QByteArray testo(const QStringList &rows)
{
    QByteArray text = "Group\tAccount\tDescription\tOpening\n";
    for (const QString &r : rows) {
        QStringList parts = r.split(QLatin1Char('|'));
        // Short rows are filled up to four cells: "|1000" becomes an empty group, 1000 and two
        // more empty cells. The Description and Opening columns are thus present but empty, and
        // with the default options a matched row has its description emptied. Tests that use such
        // rows compare keys only.
        while (parts.size() < 4)
            parts << QString();
        text += parts.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return text;
}

// Double-entry books that note which rows the row hook was called on (the
// Account of the row at the position it was given).
class ContaConGancio : public ContDoppia
{
public:
    using ContDoppia::ContDoppia;
    bool ChangeNotifyRigaAfter(qint32 table, qint64 row, qint32 column) override
    {
        // Only calls for a whole row of the accounts table are noted; those have -1 as column.
        if (table == TAB_CONTI && column == -1) {
            QString account;
            // The account is read from the table at the position given, not passed in, so a call
            // with an outdated position notes the account of a different row.
            GetTabConti()->CampoDatiGet(row, kConto, account);
            completate << account;
        }
        // The call always goes on to the base class, so noting the rows does not change how the
        // books behave.
        return ContDoppia::ChangeNotifyRigaAfter(table, row, column);
    }
    // The accounts in the order of the calls, which hookOnInsertedRows() compares along with the
    // names.
    QStringList completate;
};

class tst_CD_ImportaConti : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;
    // Raised before each use and not reset, so each source gets its own path. Options are kept by
    // path, and a reused name in the same books would bring back earlier choices.
    int m_n = 0;
    int m_dialoghi = 0;
    ImportaConti_Parametri m_visto;  // the options the dialog was shown
    ImportaConti_Parametri m_scelta; // the options the dialog confirms
    bool m_ok = true;
    // The second argument of the dialog, by which the tests see that SetCategorie() reaches it.
    bool m_categorieVisto = false;

    QString file(const QByteArray &bytes, const QString &name = QString())
    {
        const QString path = m_dir.filePath(name.isEmpty() ? QStringLiteral("accounts%1.txt").arg(++m_n) : name);
        QFile f(path);
        // An empty path tells of a failed or short write. Empty content passes, since 0 bytes
        // written equals a size of 0; the "empty" source of refusedSource() needs this.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    // Makes books of the given type with the rows in the table named, the accounts by default.
    // Returns null when no document was made or it is no accounting, which each caller checks
    // before going on.
    ContBase *libro(const QString &type, const QStringList &rows, qint32 table = ContBase::TAB_CONTI)
    {
        QList<TipoRiga> list;
        for (const QString &r : rows)
            list << riga(r);
        ZelCartella *doc =
            m_avvio.nuovo(LibriEsempio(type).daImpostazioni().divisaBase(QStringLiteral("CHF")).righe(table, list));
        auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
        if (!conta)
            return nullptr;
        // Making the books may leave undo steps and messages. Both are cleared so that
        // refusedSource() can demand an empty undo history and find only messages of the import.
        doc->GetStoriaUndo()->VuotaUndo();
        ToolMgr::msgMgr->ClearList(true);
        return conta;
    }
    void dialogo(bool accept, const ImportaConti_Parametri &choice)
    {
        m_ok = accept;
        // The choice is copied, so changing the caller's variable afterwards has no effect until
        // dialogo() is called again, as undoAndOptions() does.
        m_scelta = choice;
        CD_ImportaConti::SetDialogo([this](ImportaConti_Parametri &o, bool categories) {
            ++m_dialoghi;
            // Taken before the stub changes anything, so m_visto holds the options as offered:
            // defaults for a new file, kept ones for a file confirmed earlier.
            m_visto = o;
            m_categorieVisto = categories;
            if (m_ok) {
                // The four choices are copied one by one. Assigning m_scelta as a whole would also
                // overwrite nomeFile, which the importer has filled in.
                o.sostituisciDescrizione = m_scelta.sostituisciDescrizione;
                o.sostituisciApertura = m_scelta.sostituisciApertura;
                o.aggiungiNuoviConti = m_scelta.aggiungiNuoviConti;
                o.includiCentriCosto = m_scelta.includiCentriCosto;
            }
            return m_ok;
        });
    }
    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Moves the settings directory of the started programs into the temporary directory, away
        // from the settings of the user running the tests.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        return env;
    }
    // Gives the exit code, -1 when the program could not be started or waited for, and -2 after a
    // crash. In the -1 case out is left untouched.
    int run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
    {
        QProcess process;
        process.setProcessEnvironment(env());
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/") + program, args);
        if (!process.waitForFinished(-1))
            return -1;
        if (out)
            *out = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }
    static bool messaggio(const QString &text, QString *extra = nullptr)
    {
        // The first message with exactly this text counts; its additional text is where the tests
        // look for the file name.
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
            const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
            if (m.testo == text) {
                if (extra)
                    *extra = m.testoAggiuntivo;
                return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_avvio.avvia());
    }
    void cleanupTestCase()
    {
        CD_ImportaConti::SetDialogo(nullptr);
        m_avvio.chiudi();
    }
    void init()
    {
        m_dialoghi = 0;
        // Each test, and each data row, starts with a dialog that confirms the default options;
        // tests needing others call dialogo() again.
        dialogo(true, ImportaConti_Parametri());
    }
    void cleanup()
    {
        CD_ImportaConti::SetDialogo(nullptr);
        ToolMgr::msgMgr->ClearList(true);
        m_avvio.rilascia();
    }

    // Where rows go: a new row after the row the previous imported row
    // matched or was inserted as; before any match at its own place in the
    // imported list (at most the end); a blank row places what follows.
    void placement_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QStringList>("imported");
        QTest::addColumn<bool>("addNew");
        QTest::addColumn<bool>("costCentres");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        // With no row to match, 3000 goes to index 0 and each following row after the one just
        // inserted, so the accounts are not sorted by number.
        QTest::newRow("empty table keeps the source order")
            << none << QStringList{"|3000", "|1000", "|2000"} << true << true
            << QStringList{"3000", "1000", "2000"};
        // 1000 is matched at row 0, so 1010 is inserted at index 1, ahead of 1020.
        QTest::newRow("after the matched row")
            << QStringList{"|1000", "|1020", "|2000"} << QStringList{"|1000", "|1010"} << true << true
            << QStringList{"1000", "1010", "1020", "2000"};
        // 1010 goes to index 1 and becomes the new reference, so 1011 follows at index 2 instead
        // of landing right after 1000.
        QTest::newRow("after the row inserted before")
            << QStringList{"|1000", "|2000"} << QStringList{"|1000", "|1010", "|1011"} << true << true
            << QStringList{"1000", "1010", "1011", "2000"};
        // B is matched at row 1, so X goes to index 2. Its own index in the source is 1, which
        // would have put it before B: a match takes precedence over the own index.
        QTest::newRow("before any match at its own place")
            << QStringList{"|A", "|B", "|C"} << QStringList{"|B", "|X"} << true << true
            << QStringList{"A", "B", "X", "C"};
        // P has no match before it and goes to its own index 0, Q follows it at 1, and C is then
        // found where it stands.
        QTest::newRow("first new row at its index")
            << QStringList{"|A", "|B", "|C"} << QStringList{"|P", "|Q", "|C"} << true << true
            << QStringList{"P", "Q", "A", "B", "C"};
        // X has index 2 in the source but the table holds one row, so it goes to the end, index 1.
        // The two blank rows are not added themselves.
        QTest::newRow("own index past the end is the end")
            << QStringList{"|A"} << QStringList{"", "", "|X"} << true << true << QStringList{"A", "X"};
        // A is matched at row 0, the blank row moves the place on to row 1, and X goes after it to
        // index 2, between B and C.
        QTest::newRow("blank row places the next")
            << QStringList{"|A", "|B", "|C", "|D"} << QStringList{"|A", "", "|X"} << true << true
            << QStringList{"A", "B", "X", "C", "D"};
        // The source row has group 20 and account 1000. The group is missing, so the row is added
        // at index 0 although account 1000 exists.
        QTest::newRow("group matched by its group only")
            << QStringList{"|1000", "10||Assets"} << QStringList{"20|1000|Liabilities"} << true << true
            << QStringList{"g:20", "1000", "g:10"};
        // Group 10 is found at row 1 in spite of the account 9999, which is not taken for a new
        // row; 1001 then follows at index 2.
        QTest::newRow("group found although the account differs")
            << QStringList{"|1000", "10||Assets"} << QStringList{"10|9999|Assets", "|1001"} << true << true
            << QStringList{"1000", "g:10", "1001"};
        // A stands at rows 0 and 2. X follows the first of them, at index 1, and not the last.
        QTest::newRow("first of two equal accounts")
            << QStringList{"|A", "|B", "|A"} << QStringList{"|A", "|X"} << true << true
            << QStringList{"A", "X", "B", "A"};
        // The second X finds the row inserted for the first, so it is not added twice, and Y goes
        // after it.
        QTest::newRow("a row inserted is found again")
            << QStringList{"|A"} << QStringList{"|A", "|X", "|X", "|Y"} << true << true
            << QStringList{"A", "X", "Y"};
        QTest::newRow("no new accounts")
            << QStringList{"|1000"} << QStringList{"|1000", "|1010"} << false << true << QStringList{"1000"};
        // The existing .CC1 at row 1 is still found and places 1010 at index 2. The cost centres
        // ;CC2 and ,CC3 are new and are left out because the option is off.
        QTest::newRow("cost centres left out still place the rows")
            << QStringList{"|1000", "|.CC1", "|2000"} << QStringList{"|.CC1", "|1010", "|;CC2", "|,CC3"} << true
            << false << QStringList{"1000", ".CC1", "1010", "2000"};
        QTest::newRow("cost centres included")
            << QStringList{"|1000"} << QStringList{"|1000", "|.CC1", "|;CC2"} << true << true
            << QStringList{"1000", ".CC1", ";CC2"};
    }
    void placement()
    {
        QFETCH(QStringList, table);
        QFETCH(QStringList, imported);
        QFETCH(bool, addNew);
        QFETCH(bool, costCentres);
        QFETCH(QStringList, expected);
        ContBase *conta = libro(QStringLiteral("100.100"), table);
        QVERIFY(conta);
        // Only two options come from the data row; the others keep their defaults.
        ImportaConti_Parametri choice;
        choice.aggiungiNuoviConti = addNew;
        choice.includiCentriCosto = costCentres;
        dialogo(true, choice);
        CD_ImportaConti imp(conta, file(testo(imported)), false);
        QVERIFY(imp.ImportaTxtColHeader(conta->GetTabConti()));
        QCOMPARE(m_dialoghi, 1);
        QCOMPARE(chiavi(conta->GetTabConti()), expected);
    }

    // What a matched row takes: the description and the opening balance
    // (OpeningCurrency in multi-currency books), each by its option; never
    // an opening balance of a category; an empty imported text empties the
    // cell, a column the text lacks changes nothing.
    void matchedRow_data()
    {
        // Each data row starts from one table row with account 1000, description "Cash" and
        // opening 10.00. An expected opening of "*" means it is not compared.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("tableId");
        QTest::addColumn<bool>("categories");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("description");
        QTest::addColumn<bool>("opening");
        QTest::addColumn<QString>("expDescription");
        QTest::addColumn<QString>("expOpening");
        QTest::addColumn<QString>("expOpeningCurrency");
        const int accounts = ContBase::TAB_CONTI;
        // The two balances differ from each other and from the 10.00 in the table, so the result
        // shows which column was taken and whether it was taken at all.
        const QByteArray full = "Account\tDescription\tOpening\tOpeningCurrency\n1000\tCash box\t50.00\t60.00\n";
        // These books have a single currency, so 50.00 is taken from Opening and the 60.00 of
        // OpeningCurrency is ignored.
        QTest::newRow("both") << "100.100" << accounts << false << full << true << true << "Cash box" << "50.00"
                              << "";
        QTest::newRow("description only") << "100.100" << accounts << false << full << true << false << "Cash box"
                                          << "10.00" << "";
        QTest::newRow("opening only") << "100.100" << accounts << false << full << false << true << "Cash"
                                      << "50.00" << "";
        // The opening balance in basic currency follows from the
        // currency's, by the books' own rules: not compared here.
        QTest::newRow("multi-currency") << "100.120" << accounts << false << full << true << true << "Cash box"
                                        << "*" << "60.00";
        // The accounts table is used with the categories setting on. The opening stays at 10.00
        // although its option is on, so here the setting decides and not the table.
        QTest::newRow("categories never opening") << "110.100" << accounts << true << full << true << true
                                                  << "Cash box" << "10.00" << "";
        QTest::newRow("categories table")
            << "110.100" << int(ContBase::TAB_CATEGORIE) << true
            << QByteArray("Category\tDescription\n1000\tSales\n") << true << true << "Sales" << "*" << "";
        // The Description column is present with an empty cell, so "Cash" is replaced by nothing.
        // In the next data row the column is absent and "Cash" stays.
        QTest::newRow("empty description empties")
            << "100.100" << accounts << false << QByteArray("Account\tDescription\tOpening\n1000\t\t50.00\n") << true
            << true << "" << "50.00" << "";
        QTest::newRow("column left out changes nothing")
            << "100.100" << accounts << false << QByteArray("Account\tOpening\n1000\t50.00\n") << true << true
            << "Cash" << "50.00" << "";
    }
    void matchedRow()
    {
        QFETCH(QString, type);
        QFETCH(int, tableId);
        QFETCH(bool, categories);
        QFETCH(QByteArray, text);
        QFETCH(bool, description);
        QFETCH(bool, opening);
        QFETCH(QString, expDescription);
        QFETCH(QString, expOpening);
        QFETCH(QString, expOpeningCurrency);
        ContBase *conta = libro(type, {"|1000|Cash|10.00"}, tableId);
        QVERIFY(conta);
        // Fetched by number because the data rows use two different tables.
        ZDTabDati *table = conta->GetZelCartella()->GetTabDati(quint32(tableId));
        QVERIFY(table);
        ImportaConti_Parametri choice;
        choice.sostituisciDescrizione = description;
        choice.sostituisciApertura = opening;
        dialogo(true, choice);
        CD_ImportaConti imp(conta, file(text), false);
        // Must come before the import, since the dialog is told about it while the import runs.
        imp.SetCategorie(categories);
        QVERIFY(imp.ImportaTxtColHeader(table));
        QCOMPARE(m_categorieVisto, categories);
        // Still one row: 1000 was matched and not added a second time.
        QCOMPARE(table->count(), qint64(1));
        QString value;
        table->CampoDatiGet(0, kDescrizione, value);
        QCOMPARE(value, expDescription);
        if (expOpening != QLatin1String("*")) {
            table->CampoDatiGet(0, kApertura, value);
            QCOMPARE(value, expOpening);
        }
        // Cleared first, so that the opening read just before cannot be mistaken for the one in
        // currency.
        value.clear();
        table->CampoDatiGet(0, kAperturaDivisa, value);
        QCOMPARE(value, expOpeningCurrency);
    }

    // One undo step "Import accounts" with the rows of before; the options
    // confirmed are offered again for the same file (not for another), and
    // kept only after OK.
    void undoAndOptions()
    {
        ContBase *conta = libro(QStringLiteral("100.100"), {"|1000|Cash", "|2000|Bank"});
        QVERIFY(conta);
        ZDTabDati *table = conta->GetTabConti();
        const QString path = file(testo({"|1000|Cash box", "|1010|Post"}));
        ImportaConti_Parametri choice;
        // Two of the four options are switched off, so kept options can be told from the defaults,
        // which are on.
        choice.includiCentriCosto = false;
        choice.sostituisciApertura = false;
        dialogo(true, choice);
        {
            CD_ImportaConti imp(conta, path, false);
            QVERIFY(imp.ImportaTxtColHeader(table));
        }
        // At the first import the dialog is still offered the defaults; the choice made in it
        // shows only the next time.
        QVERIFY(m_visto.includiCentriCosto && m_visto.sostituisciApertura);
        QCOMPARE(chiavi(table), (QStringList{"1000", "1010", "2000"}));
        StoriaUndo *history = conta->GetZelCartella()->GetStoriaUndo();
        QVERIFY(history->GetStringUndo().contains(QStringLiteral("Import accounts")));
        // A single step must take back both the changed description of 1000 and the inserted 1010,
        // as the two checks after it show.
        QVERIFY(history->UndoOperazione());
        QCOMPARE(chiavi(table), (QStringList{"1000", "2000"}));
        QCOMPARE(table->GetRigaList()->at(0).CampoDatiGet(kDescrizione), QStringLiteral("Cash"));

        // The same file again: the dialog shows the confirmed options; a
        // cancel changes nothing and keeps nothing.
        choice.includiCentriCosto = true;
        dialogo(false, choice);
        {
            CD_ImportaConti imp(conta, path, false);
            QVERIFY(!imp.ImportaTxtColHeader(table));
        }
        // The dialog is offered what was confirmed at the first import, although undoing that
        // import has put the rows back.
        QVERIFY(!m_visto.includiCentriCosto && !m_visto.sostituisciApertura);
        QVERIFY(m_visto.sostituisciDescrizione && m_visto.aggiungiNuoviConti);
        QCOMPARE(m_visto.nomeFile, path);
        QCOMPARE(chiavi(table), (QStringList{"1000", "2000"}));
        QVERIFY(!history->GetStringUndo().contains(QStringLiteral("Import accounts")));
        {
            CD_ImportaConti imp(conta, path, false);
            // The cancelled dialog has not replaced the kept options.
            QVERIFY(!imp.Opzioni().includiCentriCosto);
        }
        // Another file starts from the defaults.
        {
            CD_ImportaConti imp(conta, file(testo({"|1000"})), false);
            QVERIFY(imp.Opzioni().includiCentriCosto && imp.Opzioni().sostituisciApertura);
        }
        // Kept in the system keys as fields 1000 to 1004.
        ImportaConti_Parametri kept;
        // Set to true beforehand, so the false found below can only come from what was stored.
        kept.includiCentriCosto = true;
        QVERIFY(CD_Importa::LeggiOpzioni(kept, conta->GetZelCartella(), QStringLiteral("IMPORTACONTA_CONTI"), path));
        QVERIFY(!kept.includiCentriCosto);
    }

    // An importer given its options asks nothing and keeps nothing.
    void givenOptions()
    {
        ContBase *conta = libro(QStringLiteral("100.100"), {"|1000|Cash"});
        QVERIFY(conta);
        ImportaConti_Parametri options;
        options.sostituisciDescrizione = false;
        const QString path = file(testo({"|1000|Cash box", "|1010|Post"}));
        // This constructor takes the options directly, so the dialog installed by init() must not
        // be called.
        CD_ImportaConti imp(conta, path, options, false);
        QVERIFY(imp.ImportaTxtColHeader(conta->GetTabConti()));
        QCOMPARE(m_dialoghi, 0);
        QCOMPARE(chiavi(conta->GetTabConti()), (QStringList{"1000", "1010"}));
        // The source says "Cash box", but replacing descriptions is off in the options given, so
        // only 1010 is added.
        QCOMPARE(conta->GetTabConti()->GetRigaList()->at(0).CampoDatiGet(kDescrizione), QStringLiteral("Cash"));
        ImportaConti_Parametri kept;
        // False means that nothing is stored for this path.
        QVERIFY(!CD_Importa::LeggiOpzioni(kept, conta->GetZelCartella(), QStringLiteral("IMPORTACONTA_CONTI"), path));
        // Without any dialog installed an importer that asks is cancelled.
        CD_ImportaConti::SetDialogo(nullptr);
        CD_ImportaConti asking(conta, path, false);
        QVERIFY(!asking.ImportaTxtColHeader(conta->GetTabConti()));
    }

    // A source that cannot be taken ends before the dialog, with a message,
    // the table as it was and no undo step.
    void refusedSource_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QByteArray() << true << "File not found";
        QTest::newRow("invalid UTF-8") << QByteArray("Account\tDescription\n1000\tCa\xff\xfesh\n") << false
                                       << "Line 2: the text is not valid UTF-8";
        // The same empty bytes as for the missing file, but here an empty file is really written,
        // so the reading succeeds and the message differs.
        QTest::newRow("empty") << QByteArray() << false << "The text holds no data; nothing was imported";
        QTest::newRow("header only") << QByteArray("Account\tDescription\n") << false
                                     << "The text holds no data; nothing was imported";
        QTest::newRow("no known name")
            << QByteArray("Konto\tText\n1000\tCash\n") << false
            << "The first line of the text names no column of the table; nothing was imported";
        // The empty first line is taken as the header although a row of data follows, so the
        // complaint is about the column names and not about missing data.
        QTest::newRow("empty header")
            << QByteArray("\n1000\tCash\n") << false
            << "The first line of the text names no column of the table; nothing was imported";
    }
    void refusedSource()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, missing);
        QFETCH(QString, message);
        ContBase *conta = libro(QStringLiteral("100.100"), {"|1000|Cash", "|2000|Bank"});
        QVERIFY(conta);
        const QString path = missing ? m_dir.filePath(QStringLiteral("none.txt")) : file(bytes);
        CD_ImportaConti imp(conta, path, false);
        QVERIFY(!imp.ImportaTxtColHeader(conta->GetTabConti()));
        QCOMPARE(m_dialoghi, 0);
        // The expected message is printed when it is not found, which tells which refusal failed.
        QVERIFY2(messaggio(message), qPrintable(message));
        QCOMPARE(chiavi(conta->GetTabConti()), (QStringList{"1000", "2000"}));
        QVERIFY(conta->GetZelCartella()->GetStoriaUndo()->GetStringUndo().isEmpty());
    }

    // A cancel in the middle keeps the rows merged so far, with their undo
    // step; the rest is not merged.
    void cancelInTheMiddle()
    {
        ContBase *conta = libro(QStringLiteral("100.100"), {"|0999"});
        QVERIFY(conta);
        QStringList rows;
        // Twenty accounts, 1000 to 1019, none of them in the table, which gives the merge enough
        // steps to be stopped on the way.
        for (int i = 0; i < 20; ++i)
            rows << QStringLiteral("|%1").arg(1000 + i);
        const QString path = file(testo(rows));
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        // With no interval between updates the wait tool's signals are not held back, so the
        // eighth arrives while the merge is still running even on a fast machine.
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        int steps = 0;
        const auto connection = connect(ToolMgr::waitTool, &WaitTool::stateChanged, this, [&steps]() {
            // Compared for equality, so Cancel() is called once even if further signals follow it.
            if (++steps == 8)
                ToolMgr::waitTool->Cancel();
        });
        bool ok;
        {
            CD_ImportaConti imp(conta, path, false);
            ok = imp.ImportaTxtColHeader(conta->GetTabConti());
        }
        // The connection refers to the local counter and must end before the test does. The
        // interval is put back before the first check too, since a failing check returns at once
        // and would leave it at 0 for later tests.
        disconnect(connection);
        WaitTool::STEP_UPDATE_INTERVAL = interval;
        // The import still reports success, because the rows merged up to then stay.
        QVERIFY(ok);
        const qint64 count = conta->GetTabConti()->count();
        // The table began with one row and would end with 21, so a count from 2 to 20 proves that
        // some rows came in but not all.
        QVERIFY2(count > 1 && count < 21, qPrintable(QString::number(count)));
        QVERIFY(conta->GetZelCartella()->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(chiavi(conta->GetTabConti()), QStringList{"0999"});
    }

    // The row hook runs on the inserted rows where they stand after the
    // whole merge, also when a later insert above moved them.
    void hookOnInsertedRows()
    {
        QList<TipoRiga> list;
        for (const char *a : {"A", "B", "C", "D"})
            list << riga(QStringLiteral("|") + QLatin1String(a));
        const LibroConta books = LibriEsempio(100, 100)
                                     .daImpostazioni()
                                     .azione([](ZelCartella *doc, const OpzioniCreaCartella &o) -> ContBase * {
                                         // Puts the noting books in the place of the usual ones
                                         // when the document is made, so the importer calls the
                                         // overridden hook.
                                         return new ContaConGancio(doc, o);
                                     })
                                     .conti(list)
                                     .libro();
        auto *conta = dynamic_cast<ContaConGancio *>(books.conta);
        QVERIFY(conta);
        {
            // D is matched at row 3 and X goes to index 4. A is matched at row 0 and Y goes to
            // index 1, which moves X on to index 5.
            CD_ImportaConti imp(conta, file(testo({"|D", "|X", "|A", "|Y"})), false);
            QVERIFY(imp.ImportaTxtColHeader(conta->GetTabConti()));
        }
        QCOMPARE(chiavi(conta->GetTabConti()), (QStringList{"A", "Y", "B", "C", "D", "X"}));
        // Had the hook been given the index 4 at which X was first inserted, it would have noted
        // D, since D stands there after Y came in.
        QCOMPARE(conta->completate, (QStringList{"X", "Y"}));
    }

    // Accounts and categories of another document: its accounts table, its
    // categories table, or its accounts when it has no categories; a
    // document that is no accounting is refused by name.
    void otherDocument()
    {
        const QString source = LibriEsempio(QStringLiteral("100.100"))
                                   .ambiente(env())
                                   .importa(QStringLiteral("Accounts"), QStringLiteral("source-accounts.txt"),
                                            testo({"|1000|Cash", "|1010|Post office", "1||Assets"}))
                                   .fileConProgrammi(m_dir.path(), QStringLiteral("source.qv3"));
        QVERIFY(!source.isEmpty());

        ContBase *conta = libro(QStringLiteral("100.100"), {"|1000|Old"});
        QVERIFY(conta);
        {
            CD_ImportaConti imp(conta, source, false);
            QVERIFY(imp.Importa_QV3(conta->GetTabConti()));
        }
        QCOMPARE(chiavi(conta->GetTabConti()), (QStringList{"1000", "1010", "g:1"}));
        // The description comes from the other document and replaces "Old", as it would from a
        // text.
        QCOMPARE(conta->GetTabConti()->GetRigaList()->at(0).CampoDatiGet(kDescrizione), QStringLiteral("Cash"));

        // Categories from double-entry books, which have none: their accounts.
        ContBase *semplice = libro(QStringLiteral("110.100"), {}, ContBase::TAB_CATEGORIE);
        QVERIFY(semplice);
        {
            CD_ImportaConti imp(semplice, source, false);
            imp.SetCategorie(true);
            QVERIFY(imp.Importa_QV3(semplice->GetTabCategorie()));
        }
        QVERIFY(m_categorieVisto);
        // Only the presence of 1010 is checked here, not the complete list.
        QVERIFY(chiavi(semplice->GetTabCategorie()).contains(QStringLiteral("1010")));

        const QString addresses = m_dir.filePath(QStringLiteral("addresses.qv3"));
        QCOMPARE(run(QStringLiteral("zelmar-example"), {addresses}), 0);
        // The two imports above have already asked, so the count must restart to show that this
        // file is refused before the dialog.
        m_dialoghi = 0;
        {
            CD_ImportaConti imp(conta, addresses, false);
            QVERIFY(!imp.Importa_QV3(conta->GetTabConti()));
        }
        QCOMPARE(m_dialoghi, 0);
        QString extra;
        QVERIFY(messaggio(QStringLiteral("This file is not a double-entry accounting"), &extra));
        // Only the end is compared, because the path before it is that of a temporary directory.
        QVERIFY(extra.endsWith(QStringLiteral("addresses.qv3")));
    }

    // Books made by the example tool, merged in the program and saved,
    // read back by the batch program.
    void readBackByBatch()
    {
        const QString books = LibriEsempio(QStringLiteral("100.110"))
                                  .ambiente(env())
                                  .importa(QStringLiteral("Accounts"), QStringLiteral("vat-accounts.txt"),
                                           testo({"|1000|Cash|5.00", "|2000|Bank"}))
                                  .fileConProgrammi(m_dir.path(), QStringLiteral("vat.qv3"));
        QVERIFY(!books.isEmpty());
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        {
            CD_ImportaConti imp(conta, file(testo({"|1000|Cash box|7.50", "|1010|Post"})), false);
            QVERIFY(imp.ImportaTxtColHeader(conta->GetTabConti()));
        }
        // Stored and checked only after the release, so that a failed save does not leave the
        // document open.
        const bool saved = doc->SalvaInFile(books, false, false);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        QVERIFY(saved);
        // Starts the batch program once for each cell and trims the line break from its output.
        // The exit code is not looked at: a failed call yields no matching value, and the
        // comparison fails.
        const auto cell = [&](const QString &row, const QString &column) {
            QByteArray out;
            run(QStringLiteral("zelmar"), {"-cmd=get_cell", "-cmd_file=" + books, "-cmd_table=Accounts",
                                           "-cmd_row=" + row, "-cmd_column=" + column, "-cmd_exit=1"},
                &out);
            return QString::fromUtf8(out).trimmed();
        };
        QCOMPARE(cell(QStringLiteral("Account=1000"), QStringLiteral("Description")), QStringLiteral("Cash box"));
        QCOMPARE(cell(QStringLiteral("Account=1000"), QStringLiteral("Opening")), QStringLiteral("7.50"));
        QCOMPARE(cell(QStringLiteral("Account=1010"), QStringLiteral("Description")), QStringLiteral("Post"));
        // The new account stands between the two it was imported between
        // (row 1 is the example's blank row, rows count from 1).
        QByteArray out;
        // With the blank row as row 1 and 1000 as row 2, the inserted 1010 must be row 3, ahead of
        // 2000.
        QCOMPARE(run(QStringLiteral("zelmar"), {"-cmd=get_cell", "-cmd_file=" + books, "-cmd_table=Accounts",
                                                "-cmd_row=3", "-cmd_column=Account", "-cmd_exit=1"},
                     &out),
                 0);
        QCOMPARE(QString::fromUtf8(out).trimmed(), QStringLiteral("1010"));
    }
};

} // namespace zt_cb_impconti

using zt_cb_impconti::tst_CD_ImportaConti;

// Needs the class name without its namespace, which the using line provides; the moc file below
// belongs to the Q_OBJECT class declared in this .cpp file.
ZEL_TEST_GUILESS(tst_CD_ImportaConti)
#include "tst_cb_impconti.moc"

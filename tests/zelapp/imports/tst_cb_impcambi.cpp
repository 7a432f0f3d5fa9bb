// Exchange rates taken into multi-currency books: the dates offered, the
// undated rates replaced from the chosen date (inverse pairs turned round,
// a different multiplier warned about), missing pairs added, dated rows
// never touched, the undo step only when something changed, the options
// kept per file, rates of another document, and a source that cannot be
// read.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impcambi.h"

#include <QProcess>
#include <QTemporaryDir>

namespace zt_cb_impcambi {

// Column numbers of the exchange rate table, as CampoDatiSet and CampoDatiGet take them. The fixed
// qint32 type lets them be compared with the ncd values in righe without a cast.
enum : qint32 {
    kDivisa = 1010,
    kMolt = 1013,
    kCambio = 1014,
    kMin = 1016,
    kMax = 1017,
    kRif = 1018,
    kData = 1019
};
// The order of the cells in the "|" texts, which is not the numeric order: reference comes second
// and the limits last. rigaCambio writes by this order, righe reads back by it, and the heading
// line in testoCambi repeats it, so the three have to change together.
const qint32 kCampi[] = {kDivisa, kRif, kMolt, kCambio, kData, kMin, kMax};

// A rate row from "Currency|Reference|Multiplier|Rate|Date|RateMin|RateMax".
TipoRiga rigaCambio(const QString &text)
{
    // Empty parts are kept by the split, so in "USD||1|0.8" the multiplier is still part 2 and the
    // reference is simply left unset.
    const QStringList parts = text.split(QLatin1Char('|'));
    TipoRiga row;
    // A short text leaves its last cells unset. The limit of 7 keeps the index inside kCampi when
    // a text has more parts.
    for (int i = 0; i < parts.size() && i < 7; ++i)
        if (!parts.at(i).isEmpty())
            row.CampoDatiSet(kCampi[i], parts.at(i));
    return row;
}

// A number as written in the row texts of these tests ("0.9" for
// "0.900000000000"); other texts as they are.
QString numero(const QString &text)
{
    const CDecimal d(text);
    if (text.isEmpty() || !d.IsFinite())
        return text;
    // Twelve decimals are written first and the zeros cut afterwards, so "0.9" and
    // "0.900000000000" both give "0.9" and rows can be compared as text.
    QString out = d.GetAsQString(CArrotonda(12, 3), false);
    // Zeros are cut only behind a decimal point, otherwise a multiplier of 100 would shrink to 1.
    if (out.contains(QLatin1Char('.'))) {
        while (out.endsWith(QLatin1Char('0')))
            out.chop(1);
        // A whole number loses its decimals first and then the point left over: "100.000" becomes
        // "100." and then "100".
        if (out.endsWith(QLatin1Char('.')))
            out.chop(1);
    }
    return out;
}

// Each row back in the form of rigaCambio, without the trailing empties.
QStringList righe(ZDTabDati *table)
{
    QStringList out;
    for (qint64 i = 0; i < table->count(); ++i) {
        const TipoRiga &row = table->GetRigaList()->at(i);
        QStringList parts;
        // Only the four numeric columns go through numero. Currency, reference and date are
        // compared exactly as the table holds them.
        for (qint32 ncd : kCampi)
            parts << (ncd == kMolt || ncd == kCambio || ncd == kMin || ncd == kMax ? numero(row.CampoDatiGet(ncd))
                                                                                 : row.CampoDatiGet(ncd));
        // Only empties at the end go. One in the middle keeps its place: a row with just an upper
        // limit reads "USD|CHF|1|0.9|||0.95".
        while (!parts.isEmpty() && parts.last().isEmpty())
            parts.removeLast();
        out << parts.join(QLatin1Char('|'));
    }
    return out;
}

// The import text for rows in the form of rigaCambio: a heading line naming the columns, then a
// line per row, with tabs between the cells.
QByteArray testoCambi(const QStringList &rows)
{
    QByteArray text = "Currency\tCurrencyReference\tMultiplier\tRate\tDate\tRateMin\tRateMax\n";
    for (const QString &r : rows) {
        QStringList parts = r.split(QLatin1Char('|'));
        // Rows are filled up to the seven columns of the heading. "USD|CHF|1|0.9" has four parts
        // and gets three empty ones, so its date and limits arrive as empty cells.
        while (parts.size() < 7)
            parts << QString();
        text += parts.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return text;
}

// Each test follows the same path: libro makes books with known rates, file(testoCambi(...))
// writes the source, dialogo sets the answer of the options dialog, and the importer runs. The
// outcome is then read with righe, avvisi, messaggio and passoUndo. The dialog hook and the
// message list are shared by the whole process, so init and cleanup set them back around each
// test.
class tst_CD_ImportaCambi : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;
    int m_n = 0;
    // How often the dialog was asked. Zero shows that an import ended before it; m_date holds the
    // dates of the last call.
    int m_dialoghi = 0;
    bool m_sostituisci = true;
    bool m_aggiungi = false;
    QString m_data;
    ListaContCampo m_date;

    // Writes bytes to a new file and returns its path, or an empty string when it cannot be
    // written in full. The counter gives each call its own name, as the folder is shared by all
    // tests. f closes on return, so the content is on file before the importer opens it.
    QString file(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("rates%1.txt").arg(++m_n));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    // New books with CHF as basic currency and the given rate rows, or null when they have no
    // accounting part or no rates table. Callers check the result before using it.
    ContBase *libro(const QStringList &rows)
    {
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("100.120"));
        auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
        if (!conta || !conta->GetTabCambi())
            return nullptr;
        conta->GetDatiBaseConta().DivisaBase = QStringLiteral("CHF");
        RigaList list;
        for (const QString &r : rows)
            list.AddRiga(rigaCambio(r), true);
        conta->GetTabCambi()->SetRighe(list);
        // Undo steps and messages are emptied after the rows are set, so that what passoUndo and
        // avvisi find later comes from the import and not from this preparation.
        doc->GetStoriaUndo()->VuotaUndo();
        ToolMgr::msgMgr->ClearList(true);
        return conta;
    }
    // Replaces the options dialog with a fixed answer. The function keeps a pointer to this test
    // object, which is why cleanup takes it out again. It returns true, as when the user confirms,
    // and records the dates it was offered.
    void dialogo(bool substitute, bool add, const QString &date)
    {
        m_sostituisci = substitute;
        m_aggiungi = add;
        m_data = date;
        CD_ImportaCambi::SetDialogo([this](ImportaCambi_Parametri &o, const ListaContCampo &dates) {
            ++m_dialoghi;
            m_date = dates;
            o.sostituisciCambi = m_sostituisci;
            o.aggiungiRighe = m_aggiungi;
            o.data = m_data;
            return true;
        });
    }
    QProcessEnvironment env() const
    {
        // The programs started here get a settings folder inside the temporary one, so the user's
        // own settings neither influence the result nor get changed.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        return env;
    }
    // Runs one of the built programs and gives its exit code. -1 means that it could not be
    // started or waited for, -2 that it crashed. There is no time limit on the wait.
    int run(const QString &program, const QStringList &args)
    {
        QProcess process;
        process.setProcessEnvironment(env());
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/") + program, args);
        if (!process.waitForFinished(-1))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }
    // The warnings "Currency not found in the exchange rate history file"
    // as "row:column:currency".
    static QStringList avvisi(ZDTabDati *table)
    {
        QStringList out;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
            const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
            // Both the text and the table must match, so messages about other data are left out.
            // "0:0:GBP" means row 0, column 0 and GBP as the additional text.
            if (m.testo == QLatin1String("Currency not found in the exchange rate history file") && m.IsDataUnit(table))
                out << QStringLiteral("%1:%2:%3").arg(m.nrRiga).arg(m.ncd).arg(m.testoAggiuntivo);
        }
        return out;
    }
    // Looks for the first message with exactly this text and copies its additional text to extra.
    // Without a match, extra stays as it was.
    static bool messaggio(const QString &text, QString *extra)
    {
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
            const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
            if (m.testo == text) {
                *extra = m.testoAggiuntivo;
                return true;
            }
        }
        return false;
    }
    static bool passoUndo(ContBase *conta)
    {
        return conta->GetZelCartella()->GetStoriaUndo()->GetStringUndo().contains(
            QStringLiteral("Update exchange rates"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_avvio.avvia());
    }
    void cleanupTestCase()
    {
        CD_ImportaCambi::SetDialogo(nullptr);
        m_avvio.chiudi();
    }
    // Runs before every test and every data row. The default answer replaces rates, adds no rows
    // and picks the undated rates; tests needing another answer call dialogo again.
    void init()
    {
        m_dialoghi = 0;
        dialogo(true, false, QString());
    }
    // Qt Test runs this after a failed check too, so a hook or message left by one row cannot
    // reach the next.
    void cleanup()
    {
        CD_ImportaCambi::SetDialogo(nullptr);
        ToolMgr::msgMgr->ClearList(true);
        m_avvio.rilascia();
    }

    // The dialog offers the distinct dates of the rows with a currency:
    // the undated rates first, then the newest date first.
    void datesOffered()
    {
        ContBase *conta = libro({"USD|CHF|1|0.8"});
        QVERIFY(conta);
        dialogo(true, false, QString());
        // The row without a currency has the newest date, 20991231, and would come right after the
        // empty entry if it were counted. 20240101 stands on two rows and must be offered once.
        CD_ImportaCambi imp(conta, file(testoCambi({"USD|CHF|1|0.85|20240101", "USD|CHF|1|0.9", "|CHF|1|1|20991231",
                                                    "GBP|CHF|1|1.1|20240301", "EUR|CHF|1|1|20240101"})),
                            false);
        QVERIFY(imp.ImportaTxtColHeader());
        QCOMPARE(m_dialoghi, 1);
        QStringList dates;
        for (const ContCampo &entry : m_date)
            dates << entry.CampoDatiGet(ListaContCampo::NcdReturnValue);
        QCOMPARE(dates, (QStringList{"", "20240301", "20240101"}));
        QCOMPARE(m_date.first().CampoDatiGet(ListaContCampo::NcdText), QStringLiteral("Most recent exchange rates"));
    }

    // The substitution and the addition, alone and together.
    void apply_data()
    {
        // table is the state before, imported the rows of the text, and warnings uses the form of
        // avvisi. result is both the return value of the import and whether an undo step is
        // expected.
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QStringList>("imported");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("substitute");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<bool>("result");
        const QStringList none;
        QTest::newRow("direct") << QStringList{"USD|CHF|1|0.8"} << QStringList{"USD|CHF|1|0.9"} << "" << true
                                << false << QStringList{"USD|CHF|1|0.9"} << none << true;
        QTest::newRow("no reference is the basic currency")
            << QStringList{"USD||1|0.8"} << QStringList{"USD|CHF|1|0.9"} << "" << true << false
            << QStringList{"USD||1|0.9"} << none << true;
        // Turning CHF|EUR into EUR|CHF changes the sign of the multiplier, 1 to -1, which then
        // equals the row's. The rate is taken as written, 1.1, and not as 1/1.1.
        QTest::newRow("inverse turned round")
            << QStringList{"EUR|CHF|-1|1.05"} << QStringList{"CHF|EUR|1|1.1"} << "" << true << false
            << QStringList{"EUR|CHF|-1|1.1"} << none << true;
        QTest::newRow("inverse without multiplier is -1")
            << QStringList{"EUR|CHF|-1|1.05"} << QStringList{"CHF|EUR||1.1"} << "" << true << false
            << QStringList{"EUR|CHF|-1|1.1"} << none << true;
        // Turned round, the imported multiplier is -1 while the row has 1. The row keeps 1.05 and
        // is warned about, and with nothing changed the import returns false.
        QTest::newRow("inverse of another multiplier")
            << QStringList{"EUR|CHF|1|1.05"} << QStringList{"CHF|EUR|1|1.1"} << "" << true << false
            << QStringList{"EUR|CHF|1|1.05"} << QStringList{"0:0:EUR"} << false;
        // 0.006 for 1 is the same rate as 0.6 for 100, yet nothing is converted: a different
        // multiplier leaves the row alone.
        QTest::newRow("another multiplier")
            << QStringList{"JPY|CHF|100|0.6"} << QStringList{"JPY|CHF|1|0.006"} << "" << true << false
            << QStringList{"JPY|CHF|100|0.6"} << QStringList{"0:0:JPY"} << false;
        QTest::newRow("same multiplier in another form")
            << QStringList{"JPY|CHF|100|0.6"} << QStringList{"JPY|CHF|100.00|0.61"} << "" << true << false
            << QStringList{"JPY|CHF|100|0.61"} << none << true;
        // The dated USD row is neither changed nor counted as holding its pair, so with both
        // options on USD is added beside it, like GBP, and both new rows have no date.
        QTest::newRow("dated rows never change")
            << QStringList{"USD|CHF|1|0.8|20240101"} << QStringList{"USD|CHF|1|0.9|20240101", "GBP|CHF|1|1.1|20240101"}
            << "20240101" << true << true
            << QStringList{"USD|CHF|1|0.8|20240101", "USD|CHF|1|0.9", "GBP|CHF|1|1.1"} << none << true;
        QTest::newRow("the chosen date")
            << QStringList{"USD|CHF|1|0.8"} << QStringList{"USD|CHF|1|0.85|20240101", "USD|CHF|1|0.9"} << "20240101"
            << true << false << QStringList{"USD|CHF|1|0.85"} << none << true;
        QTest::newRow("most recent rates")
            << QStringList{"USD|CHF|1|0.8"} << QStringList{"USD|CHF|1|0.85|20240101", "USD|CHF|1|0.9"} << "" << true
            << false << QStringList{"USD|CHF|1|0.9"} << none << true;
        QTest::newRow("a currency not imported warns, the rest goes on")
            << QStringList{"GBP|CHF|1|1.1", "USD|CHF|1|0.8"} << QStringList{"USD|CHF|1|0.9"} << "" << true << false
            << QStringList{"GBP|CHF|1|1.1", "USD|CHF|1|0.9"} << QStringList{"0:0:GBP"} << true;
        // The whole set of limits is replaced: the old minimum 0.7 is cleared because the source
        // has none, and the maximum goes from 0.9 to 0.95.
        QTest::newRow("limits taken, empty ones empty")
            << QStringList{"USD|CHF|1|0.8||0.7|0.9"} << QStringList{"USD|CHF|1|0.9|||0.95"} << "" << true << false
            << QStringList{"USD|CHF|1|0.9|||0.95"} << none << true;
        QTest::newRow("add: missing pairs undated, rates kept")
            << QStringList{"USD|CHF|1|0.8"} << QStringList{"USD|CHF|1|0.9|20240101", "GBP|CHF|1|1.1|20240101"}
            << "20240101" << false << true << QStringList{"USD|CHF|1|0.8", "GBP|CHF|1|1.1"} << none << true;
        QTest::newRow("add: inverse pair held")
            << QStringList{"CHF|EUR|1|0.95"} << QStringList{"EUR|CHF|1|1.05"} << "" << false << true
            << QStringList{"CHF|EUR|1|0.95"} << none << false;
        QTest::newRow("add: never a currency against itself")
            << QStringList{"USD|CHF|1|0.8"} << QStringList{"CHF|CHF|1|1"} << "" << false << true
            << QStringList{"USD|CHF|1|0.8"} << none << false;
        QTest::newRow("add: no reference in the table is the basic currency")
            << QStringList{"USD||1|0.8"} << QStringList{"USD|CHF|1|0.9", "CHF|USD|1|1.1"} << "" << false << true
            << QStringList{"USD||1|0.8"} << none << false;
        QTest::newRow("add: a dated row holds no pair")
            << QStringList{"USD|CHF|1|0.8|20240101"} << QStringList{"USD|CHF|1|0.9"} << "" << false << true
            << QStringList{"USD|CHF|1|0.8|20240101", "USD|CHF|1|0.9"} << none << true;
        // An empty date selects the undated rows and not simply the latest ones, so GBP of
        // 20240101 is not added.
        QTest::newRow("add: other dates left")
            << QStringList{"USD|CHF|1|0.8"} << QStringList{"GBP|CHF|1|1.1|20240101"} << "" << false << true
            << QStringList{"USD|CHF|1|0.8"} << none << false;
        // The first GBP row wins with 1.1. The second is a repeat, CHF|GBP is the same pair turned
        // round, and the last row has no currency.
        QTest::newRow("add: a pair once")
            << QStringList{} << QStringList{"GBP|CHF|1|1.1", "GBP|CHF|1|1.2", "CHF|GBP|1|0.9", "|CHF|1|1"} << ""
            << false << true << QStringList{"GBP|CHF|1|1.1"} << none << true;
        QTest::newRow("substitute, then add")
            << QStringList{"USD|CHF|1|0.8"} << QStringList{"USD|CHF|1|0.9", "GBP|CHF|1|1.1"} << "" << true << true
            << QStringList{"USD|CHF|1|0.9", "GBP|CHF|1|1.1"} << none << true;
    }
    void apply()
    {
        QFETCH(QStringList, table);
        QFETCH(QStringList, imported);
        QFETCH(QString, date);
        QFETCH(bool, substitute);
        QFETCH(bool, add);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, warnings);
        QFETCH(bool, result);
        ContBase *conta = libro(table);
        QVERIFY(conta);
        // Read back from the table instead of reusing the test's texts, so the comparison after
        // the undo is between two states written the same way.
        const QStringList before = righe(conta->GetTabCambi());
        dialogo(substitute, add, date);
        {
            CD_ImportaCambi imp(conta, file(testoCambi(imported)), false);
            QCOMPARE(imp.ImportaTxtColHeader(), result);
        }
        QCOMPARE(righe(conta->GetTabCambi()), expected);
        QCOMPARE(avvisi(conta->GetTabCambi()), warnings);
        // One undo step when something changed, none otherwise.
        QCOMPARE(passoUndo(conta), result);
        if (result) {
            // A single undo must bring back all rows, replaced and added alike.
            QVERIFY(conta->GetZelCartella()->GetStoriaUndo()->UndoOperazione());
            QCOMPARE(righe(conta->GetTabCambi()), before);
        }
    }

    // The options are kept for the file after OK (fields 1000 and 1001),
    // the chosen date is not.
    void optionsKept()
    {
        ContBase *conta = libro({"USD|CHF|1|0.8"});
        QVERIFY(conta);
        const QString path = file(testoCambi({"USD|CHF|1|0.9|20240101"}));
        dialogo(false, true, QStringLiteral("20240101"));
        {
            CD_ImportaCambi imp(conta, path, false);
            // The USD pair is already in the table and replacing is off, so nothing changes and
            // the import returns false. The options must be kept even so.
            QVERIFY(!imp.ImportaTxtColHeader());
        }
        // A second importer for the same books and path has the options as soon as it is built,
        // before any import runs.
        CD_ImportaCambi again(conta, path, false);
        QVERIFY(!again.Opzioni().sostituisciCambi);
        QVERIFY(again.Opzioni().aggiungiRighe);
        QVERIFY(again.Opzioni().data.isEmpty());
        ContCampo stored;
        QVERIFY(conta->GetZelCartella()->GetSysKeyTable()->GetRigaList()->SysKey_ContCampoGet(
            stored, QStringLiteral("IMPORTACONTA_CAMBI"), CD_Importa::ChiaveOpzioni(path), QString()));
        QCOMPARE(stored.CampoDatiGet(1000), QStringLiteral("0"));
        QCOMPARE(stored.CampoDatiGet(1001), QStringLiteral("1"));
        // The later fields are searched one by one, so the date would be noticed wherever it had
        // been stored.
        for (int ncd = 1002; ncd <= stored.QueryMaxNcdUsed(); ++ncd)
            QVERIFY2(!stored.CampoDatiGet(ncd).contains(QStringLiteral("20240101")), qPrintable(QString::number(ncd)));
    }

    // The rates of an exchange-rate history made by the example tool and
    // filled by the batch import; books without rates are refused by name;
    // an unreadable text ends before the dialog.
    void otherDocument()
    {
        const QString history = m_dir.filePath(QStringLiteral("history.qv3"));
        QCOMPARE(run(QStringLiteral("zelmar-example"), {history, QStringLiteral("100.200")}), 0);
        const QString text = file(testoCambi({"USD|CHF|1|0.91|", "USD|CHF|1|0.88|20240101"}));
        QCOMPARE(run(QStringLiteral("zelmar"), {"-cmd=import", "-cmd_file=" + history, "-cmd_table=ExchangeRates",
                                                "-cmd_p1=" + text, "-cmd_exit=1"}),
                 0);
        ContBase *conta = libro({"USD|CHF|1|0.8"});
        QVERIFY(conta);
        {
            CD_ImportaCambi imp(conta, history, false);
            // The answer set by init picks the undated rates, so 0.91 is taken and not the 0.88 of
            // 20240101.
            QVERIFY(imp.Importa_Cambi_QV3());
        }
        QCOMPARE(righe(conta->GetTabCambi()), QStringList{"USD|CHF|1|0.91"});

        const QString plain = LibriEsempio(QStringLiteral("100.100"))
                                  .ambiente(env())
                                  .fileConProgrammi(m_dir.path(), QStringLiteral("plain.qv3"));
        QVERIFY(!plain.isEmpty());
        // Counted anew after the import from the history, so the zero checked at the end covers
        // both the books without rates and the file that does not exist.
        m_dialoghi = 0;
        {
            CD_ImportaCambi imp(conta, plain, false);
            QVERIFY(!imp.Importa_Cambi_QV3());
        }
        QString extra;
        QVERIFY(messaggio(QStringLiteral("The file contains no exchange rates"), &extra));
        QVERIFY(extra.endsWith(QStringLiteral("plain.qv3")));
        {
            CD_ImportaCambi imp(conta, m_dir.filePath(QStringLiteral("none.txt")), false);
            QVERIFY(!imp.ImportaTxtColHeader());
        }
        QCOMPARE(m_dialoghi, 0);
        // Neither failed import touched the table: it still holds the rate taken from the history.
        QCOMPARE(righe(conta->GetTabCambi()), QStringList{"USD|CHF|1|0.91"});
    }
};

} // namespace zt_cb_impcambi

using zt_cb_impcambi::tst_CD_ImportaCambi;

ZEL_TEST_GUILESS(tst_CD_ImportaCambi)
#include "tst_cb_impcambi.moc"

// VAT codes merged into open books with VAT: which rows are added and
// where, rows found never changed, all rows replaced, the recheck request
// and the undo step, rows from another document, and sources that cannot
// be taken (the table never emptied by a failed read).
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impcodiva.h"

#include <QProcess>
#include <QTemporaryDir>

namespace zt_cb_impcodiva {

// Checks CD_ImportaCodIva by running it on open books and comparing rows as plain strings. libro()
// makes the books with a clean undo history and message list, testoIva() and file() turn rows into
// a source file, and righe() reads the table back in the same "Group|VatCode|Description|Gr" form,
// so table, source and expected rows compare directly. The importer asks through a static dialog
// hook, which dialogo() fills with a stub answering from members of the test class. init()
// installs that stub before each test and cleanup() removes it again.
enum : qint32 { kGruppo = 1010, kCodice = 1011, kDescrizione = 1012, kGr = 1013 };

// A VAT codes row from "Group|VatCode|Description|Gr".
TipoRiga rigaIva(const QString &text)
{
    // The split keeps empty parts, so position alone decides the field: "|V1||1" gives "", "V1",
    // "", "1" and sets only VatCode and Gr. An empty string gives a row with no field set.
    const QStringList parts = text.split(QLatin1Char('|'));
    TipoRiga row;
    // The order of these field numbers is the order of the parts in the text; righe() and the
    // header in testoIva() must follow the same order.
    const qint32 ncd[] = {kGruppo, kCodice, kDescrizione, kGr};
    for (int i = 0; i < parts.size() && i < 4; ++i)
        if (!parts.at(i).isEmpty())
            row.CampoDatiSet(ncd[i], parts.at(i));
    return row;
}

// Each row back as "Group|VatCode|Description|Gr".
QStringList righe(ZDTabDati *table)
{
    QStringList out;
    for (qint64 i = 0; i < table->count(); ++i) {
        const TipoRiga &row = table->GetRigaList()->at(i);
        // A field that was not set reads back as an empty part, so a row made from
        // "|V1|Standard|1" returns as exactly that string.
        out << QStringList{row.CampoDatiGet(kGruppo), row.CampoDatiGet(kCodice), row.CampoDatiGet(kDescrizione),
                           row.CampoDatiGet(kGr)}
                   .join(QLatin1Char('|'));
    }
    return out;
}

// Writes the same row strings that rigaIva() takes as tab-separated text under a header of column
// names, so one notation serves for the table and for the source.
QByteArray testoIva(const QStringList &rows)
{
    QByteArray text = "Group\tVatCode\tDescription\tGr\n";
    for (const QString &r : rows) {
        QStringList parts = r.split(QLatin1Char('|'));
        // Short rows are filled up to four cells. The empty string becomes a line of three tabs,
        // so a blank row still takes its own line in the source.
        while (parts.size() < 4)
            parts << QString();
        text += parts.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return text;
}

class tst_CD_ImportaCodIva : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;
    // Raised before each use and not reset between tests, so each call of file() writes to a new
    // name. This matters because the importer keeps its options by file.
    int m_n = 0;
    // Counts calls of the dialog stub; a count of 0 shows that the importer gave up before asking.
    int m_dialoghi = 0;
    bool m_ok = true;
    bool m_aggiungi = true;
    bool m_sostituisci = false;
    ImportaCodIva_Parametri m_visto;

    QString file(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("vat%1.txt").arg(++m_n));
        QFile f(path);
        // A failed or short write returns an empty path. Empty content is no failure: 0 bytes
        // written equals a size of 0. The file is closed when f goes out of scope, so the content
        // is on disk before the importer opens it.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    // Returns null when the document cannot be made, is no accounting or has no VAT codes table.
    // Callers check this with QVERIFY, which cannot be used here because it returns without a
    // value.
    ContBase *libro(const QStringList &rows, const QString &type = QStringLiteral("100.110"))
    {
        ZelCartella *doc = m_avvio.nuovo(type);
        auto *conta = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
        if (!conta || !conta->GetTabIvaCod())
            return nullptr;
        RigaList list;
        for (const QString &r : rows)
            list.AddRiga(rigaIva(r), true);
        conta->GetTabIvaCod()->SetRighe(list);
        // The recheck request, the undo history and the messages are cleared after the rows are
        // set, so whatever a test finds there later comes from the import and not from this setup.
        conta->GetDatiBaseConta().DeveRicalcolareTutto = false;
        doc->GetStoriaUndo()->VuotaUndo();
        ToolMgr::msgMgr->ClearList(true);
        return conta;
    }
    void dialogo(bool accept, bool add, bool replace)
    {
        m_ok = accept;
        m_aggiungi = add;
        m_sostituisci = replace;
        // The stub captures this and reads the members when the dialog is asked for, not when it
        // is installed. It must therefore be removed before the test object goes away.
        CD_ImportaCodIva::SetDialogo([this](ImportaCodIva_Parametri &o) {
            ++m_dialoghi;
            m_visto = o;
            // The options are written even when the answer is a cancel. cancelled() relies on this
            // to show that the importer drops what a refused dialog has changed.
            o.aggiungiNuovi = m_aggiungi;
            o.sostituisciTutteRighe = m_sostituisci;
            return m_ok;
        });
    }
    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Programs started by the tests look for their settings in the temporary directory, so the
        // settings of the user running the tests neither influence them nor get changed.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        return env;
    }
    // Gives the exit code of the program, -1 when it could not be started or waited for, and -2
    // when it crashed, so a comparison with 0 fails in each of these cases.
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
    // Looks for a message with exactly this text and stops at the first one. The additional text
    // is handed out only on a match; otherwise extra stays as it was.
    static bool messaggio(const QString &text, QString *extra = nullptr)
    {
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
    static bool passoUndo(ContBase *conta)
    {
        return conta->GetZelCartella()->GetStoriaUndo()->GetStringUndo().contains(QStringLiteral("Import VAT Codes"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_avvio.avvia());
    }
    void cleanupTestCase()
    {
        CD_ImportaCodIva::SetDialogo(nullptr);
        m_avvio.chiudi();
    }
    void init()
    {
        // Qt Test calls init() before each data row too, so counts and answers do not carry over
        // from one row to the next.
        m_dialoghi = 0;
        dialogo(true, true, false);
    }
    void cleanup()
    {
        // Runs after failed tests as well. The hook is static and would otherwise stay installed
        // for importers made later.
        CD_ImportaCodIva::SetDialogo(nullptr);
        ToolMgr::msgMgr->ClearList(true);
        m_avvio.rilascia();
    }

    // Adding what the table lacks: matched by Group, else VatCode, else
    // Description; a row found is left as it is; a row with only a Gr is
    // always added; a blank row places the next new row.
    void addNew_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QStringList>("imported");
        QTest::addColumn<QStringList>("expected");
        // V1 is found at row 0 and keeps "Standard" although the source says "Other text". V2 is
        // missing and goes right after the row found, which puts it before V3.
        QTest::newRow("by code, found row unchanged")
            << QStringList{"|V1|Standard|1", "|V3|Zero|1"} << QStringList{"|V1|Other text|2", "|V2|Reduced|1"}
            << QStringList{"|V1|Standard|1", "|V2|Reduced|1", "|V3|Zero|1"};
        // "1|V9|Sales|" is found by Group 1 although its code differs. "2|V1|Purchases|" has a
        // Group the table lacks, so it is added even though V1 exists: once a Group is given, the
        // code is not looked at.
        QTest::newRow("by group alone")
            << QStringList{"1||Sales|", "|V1|Standard|1"} << QStringList{"1|V9|Sales|", "2|V1|Purchases|"}
            << QStringList{"1||Sales|", "2|V1|Purchases|", "|V1|Standard|1"};
        QTest::newRow("by description")
            << QStringList{"||Note|", "|V1|Standard|1"} << QStringList{"||Note|", "||Other|"}
            << QStringList{"||Note|", "||Other|", "|V1|Standard|1"};
        // "|||1" has nothing to be matched by and comes first in the source, so it lands at index
        // 0; "|V1||" is then found and adds nothing.
        QTest::newRow("only a gr is always added")
            << QStringList{"|V1|Standard|1"} << QStringList{"|||1", "|V1||"}
            << QStringList{"|||1", "|V1|Standard|1"};
        // A is found at row 0, the blank row moves the place on by one to row 1, and X is inserted
        // after that, at index 2. The blank row itself is not added.
        QTest::newRow("blank row places the next")
            << QStringList{"|A||", "|B||", "|C||"} << QStringList{"|A||", "", "|X||"}
            << QStringList{"|A||", "|B||", "|X||", "|C||"};
        QTest::newRow("twice the same: nothing")
            << QStringList{"|V1|Standard|1", "|V2|Reduced|1"} << QStringList{"|V1|Standard|1", "|V2|Reduced|1"}
            << QStringList{"|V1|Standard|1", "|V2|Reduced|1"};
    }
    void addNew()
    {
        QFETCH(QStringList, table);
        QFETCH(QStringList, imported);
        QFETCH(QStringList, expected);
        ContBase *conta = libro(table);
        QVERIFY(conta);
        CD_ImportaCodIva imp(conta, file(testoIva(imported)), false);
        // The import also returns true when the source held nothing new, as in the last data row.
        QVERIFY(imp.ImportaTxtColHeader());
        QCOMPARE(m_dialoghi, 1);
        QCOMPARE(righe(conta->GetTabIvaCod()), expected);
        // Asked for a recheck and undoable, also when nothing was added.
        QVERIFY(conta->GetDatiBaseConta().DeveRicalcolareTutto);
        QVERIFY(passoUndo(conta));
        QVERIFY(conta->GetZelCartella()->GetStoriaUndo()->UndoOperazione());
        // One undo must bring back the starting rows exactly; libro() emptied the history, so the
        // step undone is the one of the import.
        QCOMPARE(righe(conta->GetTabIvaCod()), table);
    }

    // "Replace all rows": exactly the imported rows, in their order, also
    // with adding on; both off: false and nothing changes.
    void replaceAll_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<bool>("result");
        QTest::newRow("replace") << false << true << true;
        QTest::newRow("add and replace") << true << true << true;
        QTest::newRow("neither") << false << false << false;
    }
    void replaceAll()
    {
        QFETCH(bool, add);
        QFETCH(bool, replace);
        QFETCH(bool, result);
        // V1 is in both lists with different texts, so replacing and merging can be told apart. A
        // merge would keep "|V1|Standard|1" and V3; a replacement leaves only the two imported
        // rows, with "New text".
        const QStringList before{"|V1|Standard|1", "|V3|Zero|1"};
        const QStringList imported{"|V2|Reduced|1", "|V1|New text|2"};
        ContBase *conta = libro(before);
        QVERIFY(conta);
        dialogo(true, add, replace);
        const QString path = file(testoIva(imported));
        {
            CD_ImportaCodIva imp(conta, path, false);
            QCOMPARE(imp.ImportaTxtColHeader(), result);
        }
        QCOMPARE(righe(conta->GetTabIvaCod()), result ? imported : before);
        QCOMPARE(conta->GetDatiBaseConta().DeveRicalcolareTutto, result);
        QCOMPARE(passoUndo(conta), result);
        // The choice is kept for the file (fields 1000 and 1001).
        CD_ImportaCodIva again(conta, path, false);
        // This holds for the "neither" row too: a dialog confirmed with both choices off imports
        // nothing, but its options are still kept, unlike those of a cancelled one.
        QCOMPARE(again.Opzioni().aggiungiNuovi, add);
        QCOMPARE(again.Opzioni().sostituisciTutteRighe, replace);
        // New rows get numbers the table never gave.
        if (result) {
            QSet<qint64> numbers;
            for (qint64 i = 0; i < conta->GetTabIvaCod()->count(); ++i)
                numbers.insert(conta->GetTabIvaCod()->GetRigaList()->at(i).nrUnico);
            QCOMPARE(numbers.size(), int(conta->GetTabIvaCod()->count()));
            // The table held two rows before, so a number above 2 shows that the replacing rows
            // did not take over the numbers of the rows they replaced.
            QVERIFY(conta->GetTabIvaCod()->GetRigaList()->at(0).nrUnico > 2);
        }
    }

    // A source that cannot be read ends before the dialog: with "Replace
    // all rows" chosen the table would be emptied otherwise.
    void unreadableKeepsRows_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("missing");
        QTest::newRow("missing file") << QByteArray() << true;
        // The byte C3 opens a two-byte UTF-8 sequence and needs a second byte from 80 to BF; 28 is
        // a plain "(", so the sequence is broken.
        QTest::newRow("invalid UTF-8") << QByteArray("VatCode\tDescription\nV2\tRe\xc3\x28\n") << false;
        QTest::newRow("header only") << QByteArray("VatCode\tDescription\n") << false;
        QTest::newRow("no known name") << QByteArray("Code\tText\nV2\tReduced\n") << false;
    }
    void unreadableKeepsRows()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, missing);
        ContBase *conta = libro({"|V1|Standard|1"});
        QVERIFY(conta);
        // Replacing is chosen with adding off, the one setting in which a failed read taken for an
        // empty list would cost the existing row.
        dialogo(true, false, true);
        CD_ImportaCodIva imp(conta, missing ? m_dir.filePath(QStringLiteral("none.txt")) : file(bytes), false);
        QVERIFY(!imp.ImportaTxtColHeader());
        QCOMPARE(m_dialoghi, 0);
        QCOMPARE(righe(conta->GetTabIvaCod()), QStringList{"|V1|Standard|1"});
        QVERIFY(!ToolMgr::msgMgr->GetListaMessaggi().isEmpty());
        QVERIFY(!passoUndo(conta));
    }

    // Books made by the example tool, their VAT codes replaced in the
    // program and saved: the batch program's XML export, read by xmllint,
    // holds exactly the imported codes in their order.
    void replacedReadBackByXml()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
            // On a machine where CI is set, even to an empty value, a missing xmllint is a
            // failure, so the check cannot drop out unnoticed there; elsewhere it is skipped.
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("xmllint is not installed");
            QSKIP("xmllint is not installed");
        }
        const QString books = LibriEsempio(QStringLiteral("100.110"))
                                  .ambiente(env())
                                  .importa(QStringLiteral("VatCodes"), QStringLiteral("replaced-vatcodes.txt"),
                                           testoIva({"|V1|Standard|1", "|V9|Old|1"}))
                                  .fileConProgrammi(m_dir.path(), QStringLiteral("replaced.qv3"));
        QVERIFY(!books.isEmpty());
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        dialogo(true, true, true);
        {
            // The source lacks V9 and lists V1 second, so the result V2, V1 proves both the
            // removal and the order.
            CD_ImportaCodIva imp(conta, file(testoIva({"|V2|Reduced|1", "|V1|Standard|1"})), false);
            QVERIFY(imp.ImportaTxtColHeader());
        }
        // The result is only stored here and checked after the release, because a failing QVERIFY
        // returns at once and would leave the document open.
        const bool saved = doc->SalvaInFile(books, false, false);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        QVERIFY(saved);
        const QString xml = m_dir.filePath(QStringLiteral("replaced.xml"));
        QCOMPARE(run(QStringLiteral("zelmar"), {"-cmd=export", "-cmd_file=" + books, "-cmd_table=VatCodes",
                                                "-cmd_p1=" + xml, "-cmd_p2=xml", "-cmd_exit=1"}),
                 0);
        QProcess lint;
        lint.start(QStringLiteral("xmllint"),
                   {QStringLiteral("--xpath"), QStringLiteral("//Table[@ID=\"VatCodes\"]//VatCode/text()"), xml});
        QVERIFY(lint.waitForFinished(-1));
        QCOMPARE(lint.exitCode(), 0);
        // The text nodes are expected one per line; skipping empty parts drops the end after the
        // last line break.
        QCOMPARE(QString::fromUtf8(lint.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"V2", "V1"}));
    }

    // A cancelled dialog changes nothing and keeps nothing.
    void cancelled()
    {
        ContBase *conta = libro({"|V1|Standard|1"});
        QVERIFY(conta);
        dialogo(false, false, true);
        const QString path = file(testoIva({"|V2|Reduced|1"}));
        {
            CD_ImportaCodIva imp(conta, path, false);
            QVERIFY(!imp.ImportaTxtColHeader());
        }
        QCOMPARE(righe(conta->GetTabIvaCod()), QStringList{"|V1|Standard|1"});
        CD_ImportaCodIva again(conta, path, false);
        // These are the defaults, the opposite of what the cancelled dialog wrote into its
        // options.
        QVERIFY(again.Opzioni().aggiungiNuovi && !again.Opzioni().sostituisciTutteRighe);
    }

    // The VAT codes of other books; books without a VAT codes table are
    // refused by name; books without one cannot receive.
    void otherDocument()
    {
        const QString source = LibriEsempio(QStringLiteral("100.110"))
                                  .ambiente(env())
                                  .importa(QStringLiteral("VatCodes"), QStringLiteral("source-vatcodes.txt"),
                                           testoIva({"|V1|Standard|1", "|V2|Reduced|1"}))
                                  .fileConProgrammi(m_dir.path(), QStringLiteral("source.qv3"));
        QVERIFY(!source.isEmpty());
        ContBase *conta = libro({"|V1|Mine|1"});
        QVERIFY(conta);
        {
            // V1 exists in both books and keeps the receiver's "Mine"; only V2 is taken over.
            CD_ImportaCodIva imp(conta, source, false);
            QVERIFY(imp.Importa_CodIva_QV3());
        }
        const QStringList rows = righe(conta->GetTabIvaCod());
        QVERIFY(rows.contains(QStringLiteral("|V1|Mine|1")));
        QVERIFY(rows.contains(QStringLiteral("|V2|Reduced|1")));
        QVERIFY(!rows.contains(QStringLiteral("|V1|Standard|1")));

        const QString plain = LibriEsempio(QStringLiteral("100.100"))
                                  .ambiente(env())
                                  .fileConProgrammi(m_dir.path(), QStringLiteral("plain.qv3"));
        QVERIFY(!plain.isEmpty());
        // The import above has already asked once, and init() does not run within a test, so the
        // count must start again here.
        m_dialoghi = 0;
        {
            CD_ImportaCodIva imp(conta, plain, false);
            QVERIFY(!imp.Importa_CodIva_QV3());
        }
        QCOMPARE(m_dialoghi, 0);
        QString extra;
        QVERIFY(messaggio(QStringLiteral("The file doesn't have a VAT codes table"), &extra));
        QVERIFY(extra.endsWith(QStringLiteral("plain.qv3")));

        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("100.100"));
        auto *without = doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
        QVERIFY(without && !without->GetTabIvaCod());
        CD_ImportaCodIva none(without, source, false);
        QVERIFY(!none.Importa_CodIva_QV3());
        // Both ways of importing must refuse books without the table. The count below covers the
        // two calls together.
        QVERIFY(!none.ImportaTxtColHeader());
        QCOMPARE(m_dialoghi, 0);
    }
};

} // namespace zt_cb_impcodiva

using zt_cb_impcodiva::tst_CD_ImportaCodIva;

// The macro takes the class name without its namespace, hence the using line before it. The moc
// file is included below because a class with Q_OBJECT is declared in a .cpp file.
ZEL_TEST_GUILESS(tst_CD_ImportaCodIva)
#include "tst_cb_impcodiva.moc"

// The accounting report of double-entry books: which rows of the chart stay
// in the normal layout under each option, the keep marks, the layout by
// BClass over the Totals table and the layout of an external definition
// document, with its errors.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/contamsg.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/doppiaba/accountingreportdoppia.h"
#include "zelapp/texts/doppiamsg.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_accountingreportdoppia {

// One transaction: date, debit, credit, amount.
TipoRiga movimento(const char *date, const char *debit, const char *credit, const char *amount)
{
    return rigaConta({{1010, date}, {1012, "Entry"}, {1350, debit}, {1351, credit}, {1352, amount}});
}

// Double-entry books of 2026 whose chart holds a row of every kind:
//  0 empty (leading)        9 group L
//  1 section "*"            10 account 3000, nothing
//  2 title "Assets"         11 group E (only 3000)
//  3 1000 opening 1000      12 group T (A, L, E)
//  4 1010 moves cancelling  13 empty
//  5 1020 nothing           14 segment :N, moves cancelling
//  6 empty                  15 account 4000, nothing
//  7 group A                16 empty (trailing)
//  8 2000 opening -1000
struct LibroProsp : LibroConta
{
    LibroProsp()
        : LibroConta(LibriEsempio::condivisi(100, 100)
                         .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                         .conti({TipoRiga(),
                                 rigaConta({{4, "*"}, {1012, "Balance"}}),
                                 rigaConta({{1012, "Assets"}}),
                                 rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "A"}, {1024, "1000.00"}}),
                                 rigaConta({{1011, "1010"}, {1012, "Bank"}, {1013, "1"}, {1014, "A"}}),
                                 rigaConta({{1011, "1020"}, {1012, "Idle"}, {1013, "1"}, {1014, "A"}}),
                                 TipoRiga(),
                                 rigaConta({{1010, "A"}, {1012, "Total assets"}, {1014, "T"}}),
                                 rigaConta({{1011, "2000"}, {1012, "Capital"}, {1013, "2"}, {1014, "L"}, {1024, "-1000.00"}}),
                                 rigaConta({{1010, "L"}, {1012, "Total liabilities"}, {1014, "T"}}),
                                 rigaConta({{1011, "3000"}, {1012, "Unused"}, {1013, "3"}, {1014, "E"}}),
                                 rigaConta({{1010, "E"}, {1012, "Empty group"}, {1014, "T"}}),
                                 rigaConta({{1010, "T"}, {1012, "Total"}}),
                                 TipoRiga(),
                                 rigaConta({{1011, ":N"}, {1012, "North"}}),
                                 rigaConta({{1011, "4000"}, {1012, "Other"}, {1013, "4"}}),
                                 TipoRiga()})
                         .registrazioni({movimento("20260105", "1010:N", "1000", "100.00"),
                                         movimento("20260110", "1000", "1010:N", "100.00")}))
    {
        conta->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = false;
        ricalcolo = ricalcolaTutto(true);
    }
    int ricalcolo = -1;
};

// The key of a report row: its account, group, description or "-" for an
// empty row.
QStringList chiavi(ZDTabDati *t)
{
    QStringList out;
    for (qint64 i = 0; t && i < t->count(); ++i) {
        const TipoRiga &r = t->GetRigaList()->at(i);
        for (qint32 ncd : {1011, 1010, 1012}) {
            if (!r.CampoDatiGet(ncd).isEmpty()) {
                out << r.CampoDatiGet(ncd);
                break;
            }
        }
        if (out.size() == i)
            out << QStringLiteral("-");
    }
    return out;
}

// The messages of the list whose text is the given one, as "extra|row|column".
QStringList messaggi(const TextDef &text)
{
    QStringList out;
    const QString t = text.translate();
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        if (m.testo == t)
            out << QStringLiteral("%1|%2|%3").arg(m.testoAggiuntivo).arg(m.nrRiga).arg(m.ncd);
    }
    return out;
}

class TestAccountingReportDoppia : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A report-definition document saved under the name in the test's
    // folder, with the given rows; its path.
    QString salvaDefinizione(const QString &name, const QList<TipoRiga> &rows)
    {
        OpzioniCreaCartella o(CartellaAppDes(100, 500, 0));
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *def = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(o);
        if (!def)
            return QString();
        RigaList list;
        for (const TipoRiga &r : rows)
            list.AddRiga(r, true);
        def->GetTabDati(100)->SetRighe(list);
        const QString path = m_dir.filePath(name);
        const bool ok = def->SalvaInFile(path, false, false);
        ToolMgr::cartMgr->RilasciaZelCartella(def, false);
        return ok ? path : QString();
    }

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        if (!ToolMgr::cartMgr)
            ToolMgr::cartMgr = new ZelCartMgr;
        QVERIFY(m_dir.isValid());
    }
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // Normal layout: the rows that remain under each option.
    void normale_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("rows");
        // Leading empty row, section, title, group rows, accounts with an
        // opening or balance, the segment with movements; 1010 (moves
        // cancelling), 1020, 3000, 4000 go; the empty rows next to kept rows
        // stay, the trailing one after a dropped account goes.
        QTest::newRow("all off") << ""
                                 << QStringList{"-", "Balance", "Assets", "1000", "-", "A", "2000", "L", "E", "T",
                                                "-", ":N"};
        QTest::newRow("with movements") << "B"
                                        << QStringList{"-", "Balance", "Assets", "1000", "1010", "-", "A", "2000",
                                                       "L", "E", "T", "-", ":N"};
        QTest::newRow("zero balance") << "Z"
                                      << QStringList{"-",    "Balance", "Assets", "1000", "1010", "1020", "-",  "A",
                                                     "2000", "L",       "3000",   "E",    "T",    "-",    ":N", "4000",
                                                     "-"};
        // No account row, the segment included; groups and titles as
        // without the option.
        QTest::newRow("totals only") << "C" << QStringList{"-", "Balance", "Assets", "-", "A", "L", "E", "T", "-"};
        // Groups are not kept in advance: E (no amounts, no kept member)
        // goes; T has no amount of its own but its members are kept.
        QTest::newRow("exclude groups") << "E"
                                        << QStringList{"-", "Balance", "Assets", "1000", "-", "A", "2000", "L", "T",
                                                       "-", ":N"};
    }
    void normale()
    {
        QFETCH(QString, options);
        QFETCH(QStringList, rows);
        LibroProsp b;
        QCOMPARE(b.ricalcolo, 0);
        ProspettoParam p;
        p.opzioneConMovimento = options.contains('B');
        p.opzioneSaldoZero = options.contains('Z');
        p.opzioneSoloTotali = options.contains('C');
        p.opzioneEscludiGruppiSenzaConti = options.contains('E');
        AccountingReportDoppia r(b.conta, p);
        QVERIFY(r.Esegui());
        ZDTabDati *t = r.GetTabContiPeriodo();
        QVERIFY(t);
        QCOMPARE(chiavi(t).join(' '), rows.join(' '));
        // Every remaining row carries the keep mark.
        for (qint64 i = 0; i < t->count(); ++i)
            QCOMPARE(t->GetRigaList()->at(i).CampoDatiGet(1019), QStringLiteral("1"));
    }

    // A group whose row says "totals only" keeps no account through the
    // amount rules; one that says "with movements" keeps its accounts
    // whose movements cancel out. The group is found through the grouping
    // column.
    void gruppoSoloTotaliEConMovimenti_data()
    {
        QTest::addColumn<int>("ncd");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("totals only") << 1018
                                     << QStringList{"-", "Balance", "Assets", "-", "A", "2000", "L", "E", "T", "-",
                                                    ":N"};
        QTest::newRow("with movements") << 1020
                                        << QStringList{"-", "Balance", "Assets", "1000", "1010", "-", "A", "2000",
                                                       "L", "E", "T", "-", ":N"};
    }
    void gruppoSoloTotaliEConMovimenti()
    {
        QFETCH(int, ncd);
        QFETCH(QStringList, rows);
        LibroProsp b;
        b.doc->GetTabDati(100)->GetRigaList()->CampoDatiSet(7, ncd, QStringLiteral("1"));
        ProspettoParam p;
        p.ncdGRConti = 1014;
        AccountingReportDoppia r(b.conta, p);
        QVERIFY(r.Esegui());
        QCOMPARE(chiavi(r.GetTabContiPeriodo()).join(' '), rows.join(' '));
    }

    // The example books by quarter: account 2000 is credited 2,300.00 in
    // January and debited as much in February, so it ends every quarter
    // with no balance. Without "with transactions" it is left out like any
    // account whose movements cancel out; with it, it stays and the rows
    // of its group 20 add up to the group in every amount column.
    void esempioPerTrimestri_data()
    {
        QTest::addColumn<bool>("conMovimento");
        QTest::addColumn<QStringList>("gruppo20");
        QTest::newRow("all off") << false << QStringList{"2800"};
        QTest::newRow("with transactions") << true << QStringList{"2000", "2800"};
    }
    void esempioPerTrimestri()
    {
        QFETCH(bool, conMovimento);
        QFETCH(QStringList, gruppo20);
        const QString file = libriEsempio2026(m_dir.path(), QStringLiteral("quarters.ac2"));
        QVERIFY(!file.isEmpty());
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(doc);
        auto rilascia = qScopeGuard([doc] { ToolMgr::cartMgr->RilasciaZelCartella(doc, false); });
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        conta->RicalcolaTutto();
        ProspettoParam p;
        p.opzioneConMovimento = conMovimento;
        p.paramContiPeriodo.tipoSuddivisione = 1;
        p.paramContiPeriodo.contiPeriodiNrMesi = 3;
        AccountingReportDoppia r(conta, p);
        QVERIFY(r.Esegui());
        ZDTabDati *t = r.GetTabContiPeriodo();
        QVERIFY(t);
        const RigaList &righe = *t->GetRigaList();
        const auto membro = [&righe](qint64 i) {
            return righe.at(i).CampoDatiGet(1014) == QLatin1String("20") && !righe.at(i).CampoDatiGet(1011).isEmpty();
        };
        QStringList membri;
        qint64 gruppo = -1;
        for (qint64 i = 0; i < righe.count(); ++i) {
            if (membro(i))
                membri << righe.at(i).CampoDatiGet(1011);
            if (righe.at(i).CampoDatiGet(1010) == QLatin1String("20"))
                gruppo = i;
        }
        QCOMPARE(membri, gruppo20);
        QVERIFY(gruppo >= 0);
        // Four quarters and their total, each with its five amount columns.
        QList<int> colonne;
        for (int offset = AccountingReport::OFFSET_APERTURA; offset <= AccountingReport::OFFSET_MOVIMENTO; ++offset)
            colonne += r.GetCalcolaSerie().TestGetNcdColonne(offset);
        QCOMPARE(colonne.size(), 25);
        const int dareQ1 = r.GetCalcolaSerie().TestGetNcdColonne(AccountingReport::OFFSET_DARE).value(0);
        QCOMPARE(righe.at(gruppo).CampoDatiGet(dareQ1), QStringLiteral("2300.00"));
        if (!conMovimento)
            return;
        for (int ncd : colonne) {
            CDecimal somma(0);
            for (qint64 i = 0; i < righe.count(); ++i) {
                if (membro(i))
                    somma += righe.at(i).CampoDatiGetDecimal(ncd);
            }
            QCOMPARE(somma, righe.at(gruppo).CampoDatiGetDecimal(ncd));
        }
    }

    // A group row at index 0 takes no mark from its account directly, but
    // the spreading up the tree gives it one.
    void gruppoInTesta()
    {
        LibroConta b =
            LibriEsempio::condivisi(100, 100)
                .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                .conti({rigaConta({{1010, "G"}, {1012, "Top"}}),
                        rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "G"}, {1024, "5.00"}}),
                        rigaConta({{1011, "2000"}, {1012, "Capital"}, {1013, "2"}, {1014, "G"}, {1024, "-5.00"}})})
                .libro();
        QCOMPARE(b.ricalcolaTutto(true), 0);
        ProspettoParam p;
        p.ncdGRConti = 1014;
        p.opzioneEscludiGruppiSenzaConti = true;
        AccountingReportDoppia r(b.conta, p);
        QVERIFY(r.Esegui());
        QCOMPARE(chiavi(r.GetTabContiPeriodo()), (QStringList{"G", "1000", "2000"}));
    }

    // Esegui returns what the layout returned; an unknown kind computes
    // nothing.
    void eseguiRitornaIlRisultato_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("table");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("computed");
        QTest::newRow("normal") << 0 << 100 << true << true;
        QTest::newRow("normal, categories shown") << 0 << 101 << false << true;
        QTest::newRow("by class, categories shown") << 1 << 101 << false << true;
        QTest::newRow("external without file") << 2 << 100 << false << true;
        QTest::newRow("kind 3") << 3 << 100 << false << false;
        QTest::newRow("kind -1") << -1 << 100 << false << false;
    }
    void eseguiRitornaIlRisultato()
    {
        QFETCH(int, kind);
        QFETCH(int, table);
        QFETCH(bool, result);
        QFETCH(bool, computed);
        LibroProsp b;
        ProspettoParam p;
        p.tipoProspetto = kind;
        p.tabIdVisibile = table;
        AccountingReportDoppia r(b.conta, p);
        QCOMPARE(r.Esegui(), result);
        QCOMPARE(r.GetTabContiPeriodo() != nullptr, computed);
    }

    // By BClass: each account just before the Totals row of its class,
    // with Gr set to it; class 5 has no Totals row and is reported; a
    // "totals only" row shows without its accounts; a "keep" row always
    // remains; a Totals row with nothing goes.
    void perClassi()
    {
        LibroConta b =
            LibriEsempio::condivisi(100, 100)
                .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1024, "1000.00"}}),
                        rigaConta({{1011, "2000"}, {1012, "Capital"}, {1013, "2"}, {1024, "-1000.00"}}),
                        rigaConta({{1011, "3000"}, {1012, "Costs"}, {1013, "3"}}),
                        rigaConta({{1011, "4000"}, {1012, "Sales"}, {1013, "4"}}),
                        rigaConta({{1011, "5000"}, {1012, "Memo"}, {1013, "5"}}),
                        rigaConta({{1011, "1010"}, {1012, "Bank"}, {1013, "1"}})})
                .registrazioni({movimento("20260301", "3000", "4000", "50.00"),
                                movimento("20260302", "5000", "1000", "10.00")})
                .libro();
        QCOMPARE(b.ricalcolaTutto(true), 0);
        b.set(150, {rigaConta({{1010, "1"}, {1012, "Assets"}}), rigaConta({{1010, "2"}, {1012, "Liabilities"}}),
                    rigaConta({{1010, "3"}, {1012, "Costs"}, {1018, "1"}}),
                    rigaConta({{1010, "4"}, {1012, "Revenue"}}), rigaConta({{1010, "8"}, {1012, "Nothing"}}),
                    rigaConta({{1010, "9"}, {1012, "Kept"}, {1019, "1"}})});
        ProspettoParam p;
        p.tipoProspetto = ProspettoParam::PROSPETTO_PERCLASSI;
        p.opzioneSegnalaMancaRagr = false;
        AccountingReportDoppia r(b.conta, p);
        QVERIFY(r.Esegui());
        ZDTabDati *t = r.GetTabContiPeriodo();
        QCOMPARE(chiavi(t), (QStringList{"1000", "1", "2000", "2", "3", "4000", "4", "9"}));
        QCOMPARE(t->GetRigaList()->at(0).CampoDatiGet(1014), QStringLiteral("1"));
        QCOMPARE(t->GetRigaList()->at(5).CampoDatiGet(1014), QStringLiteral("4"));
        // The layout itself asks for the report of accounts without a group.
        QCOMPARE(r.GetParam().ncdGRConti, 1013);
        QCOMPARE(messaggi(DoppiaMsg(DoppiaMsg::CONTOSENZARAGR)), QStringList{"5000|4|1014"});
        // The group rows total the accounts placed under them.
        const int saldo = r.TestGetNcdColonneFineSaldo().value(0);
        QVERIFY(saldo >= 16000);
        QCOMPARE(t->GetRigaList()->at(1).CampoDatiGet(saldo), t->GetRigaList()->at(0).CampoDatiGet(saldo));
        QVERIFY(!t->GetRigaList()->at(1).CampoDatiGet(saldo).isEmpty());
        QVERIFY(!b.doc->GetTabDati(AccountingReportDoppia::TAB_PROSPETTO_TEMP));
    }

    // External definition: the accounts placed by the grouping column
    // (given by number, or by name through the command text), only the
    // definition rows when none is given.
    void esterno_data()
    {
        QTest::addColumn<int>("ncd");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("by number") << 1014 << QString()
                                   << QStringList{"1000", "1010", "A", "2000", "L", "Memo"};
        QTest::newRow("by XML name") << 0 << QStringLiteral("Gr")
                                     << QStringList{"1000", "1010", "A", "2000", "L", "Memo"};
        // No account placed: the groups have no amounts and go, the row
        // with its own keep mark stays.
        QTest::newRow("no grouping") << 0 << QString() << QStringList{"Memo"};
        QTest::newRow("unknown name") << 0 << QStringLiteral("NoSuchColumn") << QStringList{"Memo"};
    }
    void esterno()
    {
        QFETCH(int, ncd);
        QFETCH(QString, name);
        QFETCH(QStringList, rows);
        const QString def = salvaDefinizione(QStringLiteral("def.ac2"),
                                             {rigaConta({{1010, "A"}, {1012, "Assets"}}),
                                              rigaConta({{1010, "Z"}, {1012, "Nothing here"}}),
                                              rigaConta({{1010, "L"}, {1012, "Liabilities"}}),
                                              rigaConta({{1012, "Memo"}, {1019, "1"}})});
        QVERIFY(!def.isEmpty());
        LibroProsp b;
        ProspettoParam p;
        p.tipoProspetto = ProspettoParam::PROSPETTO_ESTERNO;
        p.csFileProsp = def;
        p.ncdGRConti = ncd;
        p.csCommandText = name;
        p.opzioneConMovimento = true;
        AccountingReportDoppia r(b.conta, p);
        QVERIFY(r.Esegui());
        // Group A totals 1000 and 1010 through their Gr; L keeps 2000; Z has
        // nothing; "Memo" keeps its own mark.
        QCOMPARE(chiavi(r.GetTabContiPeriodo()).join(' '), rows.join(' '));
        QVERIFY(!b.doc->GetTabDati(AccountingReportDoppia::TAB_PROSPETTO_TEMP));
        // Every account with an amount has a group of the definition (3000
        // of group E has none); without a grouping column none is reported.
        QCOMPARE(messaggi(DoppiaMsg(DoppiaMsg::CONTOSENZARAGR)), QStringList());
        QVERIFY(!ToolMgr::cartMgr->TrovaCartellaDaNomeFile(def, false));
    }

    // An account whose grouping value names no definition row is reported
    // on its Gr cell when it has an amount, and left out.
    void esternoSenzaRaggruppamento()
    {
        const QString def = salvaDefinizione(QStringLiteral("def-a.ac2"), {rigaConta({{1010, "A"}, {1012, "Assets"}})});
        LibroProsp b;
        ProspettoParam p;
        p.tipoProspetto = ProspettoParam::PROSPETTO_ESTERNO;
        p.csFileProsp = def;
        p.ncdGRConti = 1014;
        AccountingReportDoppia r(b.conta, p);
        QVERIFY(r.Esegui());
        QCOMPARE(chiavi(r.GetTabContiPeriodo()), (QStringList{"1000", "A"}));
        // 2000 (group L) has an opening; 3000 (group E) has nothing.
        QCOMPARE(messaggi(DoppiaMsg(DoppiaMsg::CONTOSENZARAGR)), QStringList{"2000|8|1014"});
    }

    // A relative name is looked for at that path, then next to the books.
    void esternoNomeRelativo()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString def = salvaDefinizione(QStringLiteral("rel.ac2"), {rigaConta({{1010, "A"}, {1012, "Assets"}})});
        QVERIFY(QFile::copy(def, dir.filePath("rel.ac2")));
        LibroProsp b;
        QVERIFY(b.doc->SalvaInFile(dir.filePath("books.ac2"), false, false));
        ProspettoParam p;
        p.tipoProspetto = ProspettoParam::PROSPETTO_ESTERNO;
        p.csFileProsp = QStringLiteral("rel.ac2");
        p.ncdGRConti = 1014;
        AccountingReportDoppia r(b.conta, p);
        QVERIFY(r.Esegui());
        QCOMPARE(chiavi(r.GetTabContiPeriodo()), (QStringList{"1000", "A"}));
    }

    // A missing file, a document of another type and a file that is no
    // document: the layout fails with its message, nothing is placed and
    // no temporary table stays.
    void esternoErrori_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("message");
        QTest::newRow("missing") << "missing" << int(DoppiaMsg::PROSPNONTROVATO);
        QTest::newRow("books") << "books" << int(DoppiaMsg::NON_PROSPETTO);
        QTest::newRow("text") << "text" << int(DoppiaMsg::NON_PROSPETTO);
    }
    void esternoErrori()
    {
        QFETCH(QString, kind);
        QFETCH(int, message);
        LibroProsp b;
        QString path = m_dir.filePath(QStringLiteral("absent-%1.ac2").arg(kind));
        QString extra = path;
        if (kind == QLatin1String("books")) {
            LibroProsp other;
            path = m_dir.filePath(QStringLiteral("other.ac2"));
            QVERIFY(other.doc->SalvaInFile(path, false, false));
            extra = QStringLiteral("other.ac2");
        } else if (kind == QLatin1String("text")) {
            path = m_dir.filePath(QStringLiteral("notes.txt"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Date\tDescription\n20260101\tnot a report\n");
            f.close();
            extra = QStringLiteral("notes.txt");
        }
        ToolMgr::msgMgr->ClearList(true);
        ProspettoParam p;
        p.tipoProspetto = ProspettoParam::PROSPETTO_ESTERNO;
        p.csFileProsp = path;
        AccountingReportDoppia r(b.conta, p);
        QVERIFY(!r.Esegui());
        QCOMPARE(messaggi(DoppiaMsg(DoppiaMsg::TextId(message))), QStringList{extra + "|-1|0"});
        QVERIFY(!b.doc->GetTabDati(AccountingReportDoppia::TAB_PROSPETTO_TEMP));
        // Nothing was opened for good: no document of that file stays.
        QVERIFY(!ToolMgr::cartMgr->TrovaCartellaDaNomeFile(path, false));
    }

    // Whether the definition lists accounts; read without messages and
    // without leaving its temporary table.
    void prospettoIsTipoConti_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("accounts");
        QTest::newRow("groups only") << "groups.ac2" << false;
        QTest::newRow("one account") << "accounts.ac2" << true;
        QTest::newRow("no file") << "" << false;
        QTest::newRow("missing file") << "missing.ac2" << false;
    }
    void prospettoIsTipoConti()
    {
        QFETCH(QString, file);
        QFETCH(bool, accounts);
        QString path;
        if (file == QLatin1String("groups.ac2"))
            path = salvaDefinizione(file, {rigaConta({{1010, "A"}, {1012, "Assets"}})});
        else if (file == QLatin1String("accounts.ac2"))
            path = salvaDefinizione(file, {rigaConta({{1010, "A"}, {1012, "Assets"}}),
                                           rigaConta({{1011, "1000"}, {1014, "A"}})});
        else if (!file.isEmpty())
            path = m_dir.filePath(file);
        LibroProsp b;
        ToolMgr::msgMgr->ClearList(true);
        ProspettoParam p;
        p.csFileProsp = path;
        AccountingReportDoppia r(b.conta, p);
        QCOMPARE(r.ProspettoIsTipoConti(), accounts);
        QVERIFY(!b.doc->GetTabDati(AccountingReportDoppia::TAB_PROSPETTO_TEMP));
        QVERIFY(ToolMgr::msgMgr->GetListaMessaggi().isEmpty());
    }

    // A definition that lists accounts: each listed account takes its row
    // with its amounts, the description and Gr of the definition; an
    // unknown account is reported and its row stays as defined.
    void prospettoApplicaConti()
    {
        LibroProsp b;
        ProspettoParam p;
        AccountingReportDoppia r(b.conta, p);
        QVERIFY(r.Calcola());
        ZDTabDati *def = b.doc->CreateTabDatiCopia(AccountingReportDoppia::TAB_PROSPETTO_TEMP, 100);
        QVERIFY(def);
        RigaList rows;
        rows.AddRiga(rigaConta({{1011, "2000"}, {1012, "Own capital"}, {1014, "K"}}), true);
        rows.AddRiga(rigaConta({{1011, "1000"}, {1012, "Money"}, {1014, "K"}, {1019, "1"}}), true);
        rows.AddRiga(rigaConta({{1011, "9999"}, {1012, "Unknown"}}), true);
        rows.AddRiga(rigaConta({{1010, "K"}, {1012, "Capital and money"}}), true);
        def->SetRighe(rows);
        r.ProspettoApplicaConti(def);
        ZDTabDati *t = r.GetTabContiPeriodo();
        QCOMPARE(chiavi(t), (QStringList{"2000", "1000", "9999", "K"}));
        const RigaList &out = *t->GetRigaList();
        QCOMPARE(out.at(0).CampoDatiGet(1012), QStringLiteral("Own capital"));
        QCOMPARE(out.at(1).CampoDatiGet(1019), QStringLiteral("1"));
        const int saldo = r.TestGetNcdColonneFineSaldo().value(0);
        QCOMPARE(out.at(1).CampoDatiGet(saldo), QStringLiteral("1000.00"));
        // The group totals its two accounts, which cancel out: a zero total
        // is left empty, as every zero amount of the report.
        QCOMPARE(out.at(0).CampoDatiGet(saldo), QStringLiteral("-1000.00"));
        QCOMPARE(out.at(3).CampoDatiGet(saldo), QString());
        QCOMPARE(messaggi(ContaMsg(ContaMsg::CONTONONTR)), QStringList{"9999|-1|0"});
        b.doc->DeleteZelDataUnit(def);
    }
};

} // namespace zt_accountingreportdoppia

using zt_accountingreportdoppia::TestAccountingReportDoppia;

ZEL_TEST_GUILESS(TestAccountingReportDoppia)
#include "tst_accountingreportdoppia.moc"

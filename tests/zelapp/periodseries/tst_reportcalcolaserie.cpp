// The series of the statements by groups: the journal built once and
// reused, the refusal of a second computation, the overall period written
// back, the totals' own columns, the segment the period series keep to,
// the segment headings and the warnings for year files with undated
// transactions.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/app/toolmgrstart.h"
#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/contamsg.h"
#include "base/messages/tipomessaggio.h"
#include "system/cstart.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/listacolonnereport.h"
#include "zelapp/periodseries/reportcalcolaserie.h"
#include "zelapp/reportlayout/parametrireport.h"
#include "zelapp/reportlayout/reportitembase.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_reportcalcolaserie {

// Builds one transaction row: 1010 takes the date, 1350 and 1351 the debit and credit accounts,
// 1352 the amount. An account may carry a segment after a colon, as in "1000:N". An empty date
// gives the undated transaction that undatedYears() needs.
TipoRiga rcsMov(const char *date, const char *debit, const char *credit, const char *amount)
{
    return rigaConta({{1010, date}, {1012, "Entry"}, {1350, debit}, {1351, credit}, {1352, amount}});
}

// Double-entry books over the accounting period given, three accounts and
// the segments :N and :S of level 1, with a few transactions; and the
// statement's parts the series read.
struct RcsLibro
{
    // The openings of 100.00 and -100.00 cancel out, so the books balance before any transaction.
    // The three transactions credit 4000 with 10.00, 20.00 and 40.00, hence the -70.00 expected at
    // the year's end. Two debit 1000 on :N (50.00) and one on :S (20.00), so a result shows by its
    // amount which segment was counted.
    RcsLibro(const char *start = "20260101", const char *end = "20261231")
        : libro(LibriEsempio::condivisi(100, 100)
                    .periodo(QString::fromLatin1(start), QString::fromLatin1(end))
                    .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1024, "100.00"}}),
                            rigaConta({{1011, "2000"}, {1012, "Capital"}, {1013, "2"}, {1024, "-100.00"}}),
                            rigaConta({{1011, "4000"}, {1012, "Sales"}, {1013, "4"}}),
                            rigaConta({{1011, ":N"}, {1012, "North"}}), rigaConta({{1011, ":S"}, {1012, "South"}})})
                    .registrazioni({rcsMov("20260415", "1000:N", "4000", "10.00"),
                                    rcsMov("20260515", "1000:S", "4000", "20.00"),
                                    rcsMov("20260815", "1000:N", "4000", "40.00")}))
    {
        // Set before the recalculation, so that the accounts are read with the colon form of the
        // segments from the start.
        libro.conta->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = false;
        libro.ricalcolaTutto(false);
        colonne = ListaColonneReport::CreaListaInizialeColonne(false, false, nullptr);
    }
    QString cella(const QString &conto, int ncd)
    {
        // The two markers returned on failure differ, so a failing comparison tells a missing
        // table from an account that the table does not hold.
        ZDTabDati *t = serie ? serie->GetCalcolaSerie().GetTabContiPeriodo() : nullptr;
        if (!t)
            return QStringLiteral("<no table>");
        // The first row with this account number wins. The search goes by the text in 1011, so
        // ":N" would find the segment row.
        for (qint64 i = 0; i < t->count(); ++i)
            if (t->GetRigaList()->at(i).CampoDatiGet(1011) == conto)
                return t->GetRigaList()->at(i).CampoDatiGet(ncd);
        return QStringLiteral("<none>");
    }
    ReportCalcolaSerie &crea()
    {
        // The parameters are handed over as they stand now, so a test changes sub and colonne
        // before it calls this. A second call destroys the previous object and leaves earlier
        // references to it dangling.
        serie.reset(new ReportCalcolaSerie(libro.conta, sub, colonne, filtro));
        return *serie;
    }
    // The last of these columns is the end balance of the last series, which is the total when the
    // period is subdivided. Call it only after crea() and a successful Ricalcola(): unlike cella()
    // it does not check serie, and last() needs a list that is not empty.
    int ultimoSaldo() { return serie->GetCalcolaSerie().TestGetNcdColonne(3).last(); }

    // The order of the members matters: serie comes last and is therefore destroyed first, while
    // the book, the parameters, the columns and the filter it was built from still exist.
    LibroConta libro;
    CreaListaSerie_Parametri sub;
    QList<ColonnaReport> colonne;
    StruRigheEstrai filtro;
    std::unique_ptr<ReportCalcolaSerie> serie;
};

class TestReportCalcolaSerie : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // Qt Test calls this before each test function and each of its data rows, so messages left by
    // one run cannot be counted in the next.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // Computed once; after Clear the series are made again on the journal of
    // the first run; CaricaJournalCalc reads the document again.
    void computedOnceJournalReused()
    {
        RcsLibro b;
        ReportCalcolaSerie &s = b.crea();
        QVERIFY(!s.IsJournalCaricato());
        QVERIFY(s.Ricalcola());
        QVERIFY(s.IsCalcolato());
        QVERIFY(s.IsJournalCaricato());
        QCOMPARE(b.cella(QStringLiteral("4000"), b.ultimoSaldo()), QStringLiteral("-70.00"));
        // A finished computation refuses to run again and answers false, until Clear() resets it.
        QVERIFY(!s.Ricalcola());

        // The rows are copied, extended and set back as a whole, and the book is recalculated.
        // From here the document holds 75.00 of sales while the journal of the series still holds
        // 70.00, and the two checks below tell them apart.
        RigaList rows = *b.libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->GetRigaList();
        rows.AddRiga(rcsMov("20260901", "1000", "4000", "5.00"), true);
        b.libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->SetRighe(rows);
        b.libro.ricalcolaTutto(false);

        // Clear() drops the result but not the journal: the new run succeeds and still gives
        // -70.00, without the 5.00 just added.
        s.Clear();
        QVERIFY(!s.IsCalcolato());
        QVERIFY(s.Ricalcola());
        QCOMPARE(b.cella(QStringLiteral("4000"), b.ultimoSaldo()), QStringLiteral("-70.00"));

        // Reading the journal again does not by itself allow a new computation, so Clear() is
        // still needed before Ricalcola(). Now the added row counts: -70.00 - 5.00 = -75.00.
        s.CaricaJournalCalc();
        s.Clear();
        QVERIFY(s.Ricalcola());
        QCOMPARE(b.cella(QStringLiteral("4000"), b.ultimoSaldo()), QStringLiteral("-75.00"));
    }

    // A cancellation does not stop the computation, but the journal it
    // cut short is not kept: the next run builds it again.
    void cancelledJournalBuiltAgain()
    {
        RcsLibro b;
        QVERIFY(ToolMgr::waitTool);
        // Sender and receiver are the same object, so Cancel runs directly inside the emission of
        // started: a wait is cancelled as soon as it begins.
        const QMetaObject::Connection c =
            QObject::connect(ToolMgr::waitTool, &WaitTool::started, ToolMgr::waitTool, &WaitTool::Cancel);
        ReportCalcolaSerie &s = b.crea();
        // The result is kept in a variable and checked only after the disconnect. A failing
        // QVERIFY returns from the function at once, and the connection on the shared wait tool
        // would then cancel the work of later tests as well.
        const bool done = s.Ricalcola();
        QObject::disconnect(c);
        QVERIFY(done);
        QVERIFY(s.IsCalcolato());
        QVERIFY(!s.IsJournalCaricato());
        // With the connection gone the same object recovers: the second run builds the complete
        // journal, keeps it and reaches the full -70.00.
        s.Clear();
        QVERIFY(s.Ricalcola());
        QVERIFY(s.IsJournalCaricato());
        QCOMPARE(b.cella(QStringLiteral("4000"), b.ultimoSaldo()), QStringLiteral("-70.00"));
    }

    void withoutAccounting()
    {
        // Without an accounting the computation answers false and leaves the list of errors empty,
        // so a caller has to look at the return value and not at Errori().
        CreaListaSerie_Parametri sub;
        QList<ColonnaReport> colonne;
        StruRigheEstrai filtro;
        ReportCalcolaSerie s(nullptr, sub, colonne, filtro);
        QVERIFY(!s.Ricalcola());
        QVERIFY(!s.IsJournalCaricato());
        QVERIFY(s.GetErrori().isEmpty());
        QVERIFY(!s.Errori());
    }

    // The overall period written back: whole years for periods when asked,
    // never for segments or a single period.
    void overallPeriod_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("counter");
        // The accounting period runs from April 2026 to March 2027 and touches two calendar years.
        // Widened to whole years it gives 2 x 4 quarters = 8 periods; the total series is not
        // counted.
        QTest::newRow("periods widen to whole years") << 1 << "20260101" << "20271231" << 8;
        QTest::newRow("segments keep the accounting period") << 2 << "20260401" << "20270331" << 0;
        QTest::newRow("single period keeps it") << 0 << "20260401" << "20270331" << 0;
    }
    void overallPeriod()
    {
        QFETCH(int, kind);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, counter);
        RcsLibro b("20260401", "20270331");
        b.sub.tipoSuddivisione = kind;
        // Switched on for all three rows, so that the segments and the single period show that
        // they ignore it.
        b.sub.periodiAnnoCompleto = true;
        ReportCalcolaSerie &s = b.crea();
        QVERIFY(s.Ricalcola());
        QCOMPARE(b.sub.periodoComplessivo.GetDataInizio().toString(), start);
        QCOMPARE(b.sub.periodoComplessivo.GetDataFine().toString(), end);
        QCOMPARE(b.sub.nrPeriodiCreati, counter);
        // The counter only grows.
        s.Clear();
        QVERIFY(s.Ricalcola());
        // The second run adds its periods to the first: 8 becomes 16, while a counter of 0 stays
        // at 0.
        QCOMPARE(b.sub.nrPeriodiCreati, counter * 2);
    }

    // A column printed in the totals only joins the total series alone.
    void totalSeriesTakeTheTotalsOnlyColumns_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("periods") << 1;
        QTest::newRow("segments") << 2;
    }
    void totalSeriesTakeTheTotalsOnlyColumns()
    {
        QFETCH(int, kind);
        RcsLibro b;
        b.sub.tipoSuddivisione = kind;
        ColonnaReport opening =
            ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_ACTUAL_OPENING), QStringLiteral("BALANCE"),
                                       nullptr, true);
        // The flag is set on the column before it joins the list, and the list is complete before
        // crea() takes it.
        opening.stampaSoloTotale = true;
        b.colonne << opening;
        ReportCalcolaSerie &s = b.crea();
        QVERIFY(s.Ricalcola());
        const QMap<qint32, ParametriCalcoloSerie> &all = qAsConst(s.GetCalcolaSerie()).GetSerie();
        // A QMap keeps its keys in ascending order, so lastKey() is the series with the highest
        // number, which is the total here.
        const qint32 total = all.lastKey();
        QVERIFY(all.value(total).periodo.GetDataFine().toString() == QLatin1String("20261231"));
        QList<qint32> ids;
        for (const ColonnaReport &c : s.GetCalcolaSerie().ColonneBalance())
            if (c.idColonna == QLatin1String(ColonnaReport::COL_ACTUAL_OPENING))
                ids << c.idSerie;
        // Compared as a list, so the opening column must appear exactly once: a second copy in a
        // quarter or a segment would fail as well.
        QCOMPARE(ids, QList<qint32>{total});
    }

    // The series of a subdivision by periods keep to the segment the
    // settings name (with its leading colons); a text without them names
    // none.
    void periodsKeepToTheirSegment_data()
    {
        QTest::addColumn<QString>("segmento");
        QTest::addColumn<int>("livello");
        QTest::addColumn<QStringList>("segmenti");
        QTest::addColumn<QString>("cassa");
        // Cash without a segment is the opening plus all debits: 100.00 + 10.00 + 20.00 + 40.00 =
        // 170.00. With :N only 10.00 + 40.00 = 50.00 remain and with :S 20.00, because the opening
        // belongs to no segment. "N" without its colon gives 170.00 again.
        QTest::newRow("none") << QString() << 0 << QStringList() << "170.00";
        QTest::newRow("segment N") << ":N" << 1 << QStringList{"N"} << "50.00";
        QTest::newRow("segment S") << ":S" << 1 << QStringList{"S"} << "20.00";
        QTest::newRow("no colon") << "N" << 0 << QStringList() << "170.00";
    }
    void periodsKeepToTheirSegment()
    {
        QFETCH(QString, segmento);
        QFETCH(int, livello);
        QFETCH(QStringList, segmenti);
        QFETCH(QString, cassa);
        RcsLibro b;
        b.sub.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
        b.sub.csSegmentoPeriodi = segmento;
        ReportCalcolaSerie &s = b.crea();
        QVERIFY(s.Ricalcola());
        const QMap<qint32, ParametriCalcoloSerie> &all = qAsConst(s.GetCalcolaSerie()).GetSerie();
        // Four quarters and their total.
        QCOMPARE(all.count(), 5);
        // The total is among these series too: it has to carry the same segment as the quarters,
        // or it would not be their sum.
        for (const ParametriCalcoloSerie &serie : all) {
            QCOMPARE(serie.nrLivelloSegmento, livello);
            QCOMPARE(serie.listaSegmenti, segmenti);
        }
        // Cash at the end of the total: its opening and every transaction,
        // or only the transactions of the segment.
        QCOMPARE(b.cella(QStringLiteral("1000"), b.ultimoSaldo()), cassa);
    }

    void segmentHeadings()
    {
        RcsLibro b;
        b.sub.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI;
        ReportCalcolaSerie &s = b.crea();
        QVERIFY(s.Ricalcola());
        ZDTabDati *t = s.GetCalcolaSerie().GetTabContiPeriodo();
        qint64 north = -1;
        // The item below refers to its segment by row number, so the row is looked up in the same
        // table that the headings are then updated from.
        QVERIFY(t->TrovaRiga(1011, QStringLiteral(":N"), north));
        ReportItemBase root;
        auto *options = new ParametriReport();
        options->Descrizione(TriStateQString(QStringLiteral("Northern shops")));
        // Only :N gets an item with a description of its own. That text becomes the alternate
        // heading of segment N, while S, which has no item, keeps an empty one.
        root.AddFiglio(new ReportItemBase(nullptr, int(north), options, &root));

        s.AggiornaIntestazioniSegmenti(&root, t);
        QStringList texts;
        for (const ColonnaReport &c : s.GetCalcolaSerie().ColonneBalance()) {
            // Columns without a segment code, such as the description, have no segment heading to
            // compare.
            if (c.intestazioneSegmentoCodice.isEmpty())
                continue;
            texts << c.intestazioneSegmentoCodice + QLatin1Char('|') + c.intestazioneSegmentoDescrizione
                         + QLatin1Char('|') + c.intestazioneSegmentoTestoAlt;
        }
        // The total keeps the headings the calculator gave it: no segment
        // row has its code.
        QCOMPARE(texts, (QStringList{"N|North|Northern shops", "S|South|", "Total|Total|"}));

        // Not for a subdivision by periods.
        RcsLibro p;
        // The item tree made for the segments is passed again on purpose: it does hold a
        // description, so headings that stay empty can only be due to the subdivision.
        p.sub.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
        ReportCalcolaSerie &ps = p.crea();
        QVERIFY(ps.Ricalcola());
        // A copy taken before the call, to show that no column is added or removed.
        const QList<ColonnaReport> before = ps.GetCalcolaSerie().ColonneBalance();
        ps.AggiornaIntestazioniSegmenti(&root, ps.GetCalcolaSerie().GetTabContiPeriodo());
        QCOMPARE(ps.GetCalcolaSerie().ColonneBalance().count(), before.count());
        for (int i = 0; i < before.count(); ++i)
            QVERIFY(ps.GetCalcolaSerie().ColonneBalance().at(i).intestazioneSegmentoDescrizione.isEmpty());
    }
};

// The warnings need a previous year's document opened through the document
// manager: a class of its own with the program's tools started.
class TestReportCalcolaSerieAnni : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    CStart *start = nullptr;

    // A saved book of 2025 with one undated transaction; its file name.
    QString salvaAnnoPrecedente(bool undated)
    {
        ZelCartella *doc = LibriEsempio(QStringLiteral("100.100"))
                               .daImpostazioni()
                               .decimali(2)
                               .periodo(QStringLiteral("20250101"), QStringLiteral("20251231"))
                               .conti({rigaConta({{1011, "1000"}, {1013, "1"}}),
                                       rigaConta({{1011, "4000"}, {1013, "4"}})})
                               .nelGestore();
        // An empty name stands for failure, both here and when saving fails; undatedYears() checks
        // for it before going on.
        if (!doc)
            return QString();
        auto *conta = dynamic_cast<ContDoppia *>(doc->GetZelAction());
        RigaList mov;
        TipoRiga r = rcsMov(undated ? "" : "20250505", "1000", "4000", "5.00");
        conta->ChangeNotifyTabMov_CalcolaImportiIva(r, 0);
        mov.AddRiga(r, true);
        doc->GetTabDati(ContBase::TAB_MOVIMENTI)->SetRighe(mov);
        // The two variants get different names, so one row of the data cannot pick up the file
        // saved by another.
        const QString file = dir.filePath(undated ? "undated 2025.qv3" : "dated 2025.qv3");
        const bool saved = doc->SalvaInFile(file, false, false);
        // The document is released whether or not it was saved. The result is taken before, and
        // the series later have to open the year from its file.
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        return saved ? file : QString();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Paths and locale are set before the tools start: setPath does not affect QSettings
        // objects that already exist, and the fixed locale keeps texts independent of the machine.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        start = new CStart;
        QVERIFY(ToolMgr::Start());
        ToolMgr::msgMgr->SetTestMode(true);
    }
    void cleanupTestCase()
    {
        // The reverse of the set-up: the tools stop while the start object still exists.
        ToolMgr::Stop();
        delete start;
    }

    void undatedYears_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("none") << false << false << QStringList();
        QTest::newRow("current year") << true << false << QStringList{"books 2026.qv3"};
        QTest::newRow("previous year") << false << true << QStringList{"undated 2025.qv3"};
        // The current year's file comes first and the previous one second, the same order as the
        // years "C" and "P1" in the journal.
        QTest::newRow("both") << true << true << QStringList{"books 2026.qv3", "undated 2025.qv3"};
    }
    void undatedYears()
    {
        QFETCH(bool, current);
        QFETCH(bool, previous);
        QFETCH(QStringList, files);
        // The 2025 book is saved in all four cases, dated or undated, so the journal always covers
        // two years and only the missing date makes the difference.
        const QString before = salvaAnnoPrecedente(previous);
        QVERIFY(!before.isEmpty());
        RcsLibro b;
        if (current) {
            RigaList rows = *b.libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->GetRigaList();
            rows.AddRiga(rcsMov("", "1000", "4000", "1.00"), true);
            b.libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->SetRighe(rows);
            b.libro.ricalcolaTutto(false);
        }
        // Saved into the same folder as the 2025 book, since that one is named below by its file
        // name alone, without a path.
        QVERIFY(b.libro.doc->SalvaInFile(dir.filePath("books 2026.qv3"), false, false));
        b.libro.conta->GetDatiBaseConta().NomeFileAnnoPrecedente = QFileInfo(before).fileName();
        // Cleared after the books are made and saved, so that the count at the end covers the
        // computation only.
        ToolMgr::msgMgr->ClearList(true);
        ReportCalcolaSerie &s = b.crea();
        QVERIFY(s.Ricalcola());
        QCOMPARE(s.GetCalcolaSerie().GetJournal().GetAnni().keys(), (QStringList{"C", "P1"}));
        QStringList got;
        for (const TipoMessaggio &m : s.GetErrori()) {
            QCOMPARE(m.id, QStringLiteral("ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa"));
            // Even a warning about the previous year belongs to the current document. Which file
            // it is about shows only in the additional text, and row -1 means that it points to no
            // single row.
            QVERIFY(m.IsCartella(b.libro.doc.get()));
            QCOMPARE(m.nrRiga, qint64(-1));
            got << QFileInfo(m.testoAggiuntivo).fileName();
        }
        QCOMPARE(got, files);
        // Errori() answers true for warnings as well, and only when the list holds some.
        QCOMPARE(s.Errori(), !files.isEmpty());
        // Nothing is posted: the statement decides what to show.
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
    }
};

} // namespace zt_reportcalcolaserie

using zt_reportcalcolaserie::TestReportCalcolaSerie;
using zt_reportcalcolaserie::TestReportCalcolaSerieAnni;

// The using declarations above let the macro name the classes without their namespace. Both are
// declared with Q_OBJECT in a .cpp, so the generated .moc has to be included at the end.
ZEL_TEST_GUILESS(TestReportCalcolaSerie)
ZEL_TEST_GUILESS(TestReportCalcolaSerieAnni)
#include "tst_reportcalcolaserie.moc"

// The accounting report by period: the series of one period, of
// sub-periods and of segments over double-entry books made in the test,
// with the period sums checked against sums made here from the
// transactions and against the balances of the recalculation.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/messages/contamsg.h"
#include "system/cdecimal.h"
#include "zelapp/periodseries/accountingreport.h"

#include <QMap>
#include <QtTest/QtTest>

#include <memory>

namespace zt_accountingreport {

// A report that computes when asked to run, as the reports of each
// accounting type do after choosing the kind.
class ProvaReport : public AccountingReport
{
public:
    using AccountingReport::AccountingReport;
    // Forwards to Calcola, so the tests may call either one with the same result.
    bool Esegui() override { return Calcola(); }
};

// Counts its destruction, to show that the derived part of a report
// deleted through the base is destroyed too.
class ReportContato : public AccountingReport
{
public:
    // The counter is kept by reference and raised in the destructor, so the caller's variable has
    // to outlive the report.
    ReportContato(ContBase *cont, const ProspettoParam &p, int &count) : AccountingReport(cont, p), m_count(count)
    {
    }
    ~ReportContato() override { ++m_count; }

private:
    int &m_count;
};

// The test's own record of a transaction, from which the expected sums are made. The accounts are
// kept without a segment, even where the booked debit carries one.
struct Mov
{
    // Written as yyyyMMdd, so comparing the texts in somme also compares the dates.
    QString date;
    QString debit;
    QString credit;
    CDecimal amount;
};

// Double-entry books of 2026 (accounting period 1 January to 31 December)
// with five accounts in two groups, openings on 1000 and 2000, and `n`
// transactions spread over the year with amounts in cents made by a fixed
// pseudo-random sequence; recalculated by the "calc_all" command.
struct ArLibro
{
    // The accounts go in first, then the transactions, and the recalculation comes last because it
    // needs both. Reports take libro.conta as a plain pointer, so the books must be declared
    // before the report and outlive it.
    explicit ArLibro(int n = 240, bool segments = false)
        : libro(LibriEsempio::condivisi(100, 100)
                    .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                    .conti(piano(segments)))
    {
        // The segments here are written with a colon, as in 1000:N, so the minus sign is not to
        // act as a separator.
        libro.conta->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = false;

        const char *const ids[] = {"1000", "1010", "2000", "3000", "4000"};
        const char *const segs[] = {"", ":N", ":S"};
        // The fixed seed gives the same books on each run. Unsigned arithmetic wraps at 32 bits by
        // definition; dropping the low 8 bits, the least random ones of such a generator, leaves
        // 24 bits, so the conversion to int cannot turn negative.
        quint32 seed = 20260;
        auto next = [&seed]() {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) & 0xffffff;
        };
        QList<TipoRiga> righe;
        // A transaction takes four draws in a fixed order: day, debit, offset of the credit,
        // cents. Segments take none, so books of the same size have equal dates, accounts and
        // amounts with or without them. Another draw or another order changes all the books.
        for (int i = 0; i < n; ++i) {
            // 0 to 364 days after 1 January stays within 2026, which is not a leap year.
            const int day = int(next() % 365);
            const QString date = QDate(2026, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd"));
            const int a = int(next() % 5);
            // The offset is 1 to 4 modulo 5, so the credit account differs from the debit account.
            // With a = 3 and a draw of 2, (3 + 1 + 2) % 5 gives 1.
            const int b = (a + 1 + int(next() % 4)) % 5;
            // 1 to 500000 cents, that is 0.01 to 5000.00; no transaction has a zero amount.
            const qint64 cents = 1 + qint64(next() % 500000);
            // The division is done in CDecimal and not in floating point, so the sums made later
            // carry no binary rounding error.
            Mov m{date, QString::fromLatin1(ids[a]), QString::fromLatin1(ids[b]),
                  CDecimal(QString::number(cents)) / CDecimal(100)};
            QString debit = m.debit;
            if (segments) {
                // The segments take turns by index: none, N, S, then none again. mid(1) drops the
                // colon, so ":N" is noted as "N". One entry per transaction keeps segmentoDare in
                // step with movimenti.
                const char *s = segs[i % 3];
                debit += QString::fromLatin1(s);
                segmentoDare << QString::fromLatin1(s).mid(1);
            }
            movimenti << m;
            CStringW text;
            text.ConvFromNum(m.amount, CArrotonda(2, 3));
            // Field 1010 takes the date, 1350 the debit account with its segment if there is one,
            // 1351 the credit account and 1352 the amount.
            righe << rigaConta({{1010, ""}, {1012, "Entry"}});
            righe.last().CampoDatiSet(1010, date);
            righe.last().CampoDatiSet(1350, debit);
            righe.last().CampoDatiSet(1351, m.credit);
            righe.last().CampoDatiSet(1352, text.toString());
        }
        libro.set(ContBase::TAB_MOVIMENTI, righe);
        // The result is kept for a test to check; 0 is what quartersAgreeWithTheTransactions
        // expects.
        ricalcolo = libro.ricalcolaTutto(true);
    }
    // The five accounts, their groups and (with segments) three segments.
    static QList<TipoRiga> piano(bool segments)
    {
        // Field 1011 holds an account, 1010 a group, 1014 the group an account belongs to and 1024
        // the opening balance. The openings 1500.25 and -1500.25 cancel out, so the books balance
        // before the first transaction.
        QList<TipoRiga> conti{rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "A"}, {1024, "1500.25"}}),
                              rigaConta({{1011, "1010"}, {1012, "Bank"}, {1013, "1"}, {1014, "A"}}),
                              rigaConta({{1011, "2000"}, {1012, "Capital"}, {1013, "2"}, {1014, "L"},
                                         {1024, "-1500.25"}}),
                              rigaConta({{1011, "3000"}, {1012, "Costs"}, {1013, "3"}, {1014, "R"}}),
                              rigaConta({{1011, "4000"}, {1012, "Sales"}, {1013, "4"}, {1014, "R"}}),
                              rigaConta({{1010, "A"}, {1012, "Assets"}}),
                              rigaConta({{1010, "L"}, {1012, "Liabilities"}}),
                              rigaConta({{1010, "R"}, {1012, "Result"}})};
        if (segments) {
            // No transaction is booked on W, which shows that a segment without movements still
            // gets its series.
            conti << rigaConta({{1011, ":N"}, {1012, "North"}}) << rigaConta({{1011, ":S"}, {1012, "South"}})
                  << rigaConta({{1011, ":W"}, {1012, "West"}});
        }
        return conti;
    }
    // Debit and credit of an account between two dates (inclusive), summed
    // here from the transactions; segment restricts the debit side.
    QPair<CDecimal, CDecimal> somme(const QString &conto, const QString &from, const QString &to,
                                    const QString &segment = QString()) const
    {
        CDecimal dare, avere;
        for (int i = 0; i < movimenti.count(); ++i) {
            const Mov &m = movimenti.at(i);
            // Both limits belong to the range, so the end of one quarter and the start of the next
            // neither overlap nor leave a gap.
            if (m.date < from || m.date > to)
                continue;
            // A null segment, the default, means no restriction. segmentoDare is empty in books
            // without segments; value(i) then returns a null string instead of reading past the
            // end.
            if (m.debit == conto && (segment.isNull() || segmentoDare.value(i) == segment))
                dare = dare + m.amount;
            // Credits are booked without a segment, so a sum for one segment leaves the credit
            // side at zero.
            if (m.credit == conto && segment.isNull())
                avere = avere + m.amount;
        }
        return qMakePair(dare, avere);
    }
    // Rows are found by the account in field 1011 and not by position, since a report table may
    // order them differently from the accounts table. Returns -1 if the account is missing.
    qint64 riga(ZDTabDati *t, const QString &conto) const
    {
        for (qint64 i = 0; i < t->count(); ++i)
            if (t->GetRigaList()->at(i).CampoDatiGet(1011) == conto)
                return i;
        return -1;
    }
    QString cella(ZDTabDati *t, const QString &conto, int ncd) const
    {
        const qint64 r = riga(t, conto);
        // A missing row gives a text that no amount can equal, so a comparison with an expected
        // sum fails visibly.
        return r < 0 ? QStringLiteral("<none>") : t->GetRigaList()->at(r).CampoDatiGet(ncd);
    }

    LibroConta libro;
    QList<Mov> movimenti;
    QStringList segmentoDare;
    // Stays -1 until the constructor has recalculated, so 0 can only come from the recalculation.
    int ricalcolo = -1;
};

// Uses the same rounding as the amounts written into the books, so expected sums can be compared
// with table cells as text.
QString testo(const CDecimal &v)
{
    CStringW t;
    t.ConvFromNum(v, CArrotonda(2, 3));
    return t.toString();
}

// Parameters for sub-periods of the given months, at most max of them, with or without a total.
// Tests that need another kind overwrite tipoSuddivisione afterwards.
ProspettoParam periodi(int months, int max, bool total)
{
    ProspettoParam p;
    p.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
    p.paramContiPeriodo.contiPeriodiNrMesi = months;
    p.paramContiPeriodo.maxNrPeriodi = max;
    p.paramContiPeriodo.colonnaTotalePeriodi = total;
    return p;
}

// Counts the messages whose text equals the translated warning. The tests compare this count and
// not the length of the list, so other messages do not disturb them.
int messaggi79()
{
    const QString key = ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa).translate();
    int n = 0;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
        if (ToolMgr::msgMgr->GetMessaggio(id).testo == key)
            ++n;
    return n;
}

class TestAccountingReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // Runs before each test and each of its data rows, so messages from an earlier one are not
    // counted.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // Each quarter's debit, credit and end balance of every account equal
    // the sums of the transactions; the total's end balance equals the
    // balance of the recalculation, and its opening the opening.
    void quartersAgreeWithTheTransactions()
    {
        ArLibro b;
        QCOMPARE(b.ricalcolo, 0);
        ProvaReport r(b.libro.conta, periodi(3, 36, true));
        QVERIFY(r.Esegui());
        ZDTabDati *t = r.GetTabContiPeriodo();
        QVERIFY(t);
        // Four quarters and the total make five series; each entry is the field number of a
        // series' end balance.
        const QList<int> saldi = r.TestGetNcdColonneFineSaldo();
        QCOMPARE(saldi.count(), 5);
        const QStringList from{"20260101", "20260401", "20260701", "20261001"};
        const QStringList to{"20260331", "20260630", "20260930", "20261231"};
        ZDTabDati *conti = b.libro.conta->GetTabConti();
        for (const char *id : {"1000", "1010", "2000", "3000", "4000"}) {
            const QString conto = QString::fromLatin1(id);
            // The running balance starts from the account's opening and is carried through the
            // quarters in the test itself.
            CDecimal saldo(b.cella(conti, conto, 1024));
            for (int q = 0; q < 4; ++q) {
                // A series has four fields in a row: opening, debit, credit, end balance. The end
                // balance is the known one, so the opening lies three fields before it.
                const int base = saldi.at(q) - 3;
                const auto s = b.somme(conto, from.at(q), to.at(q));
                // The opening of a quarter must equal the end balance of the one before, since
                // saldo is raised by the debit and lowered by the credit after each quarter.
                QCOMPARE(b.cella(t, conto, base), testo(saldo));
                QCOMPARE(b.cella(t, conto, base + 1), testo(s.first));
                QCOMPARE(b.cella(t, conto, base + 2), testo(s.second));
                saldo = saldo + s.first - s.second;
                QCOMPARE(b.cella(t, conto, base + 3), testo(saldo));
            }
            const int totale = saldi.at(4) - 3;
            // Field 1025 of the accounts table is the end balance from the recalculation, a result
            // reached without the report.
            QCOMPARE(b.cella(t, conto, totale + 3), b.cella(conti, conto, 1025));
            QCOMPARE(b.cella(t, conto, totale), b.cella(conti, conto, 1024));
        }
        QCOMPARE(r.TestGetNcdColonneApertura().count(), 5);
        QCOMPARE(r.TestGetNcdColonneFineMov().at(0), saldi.at(0) + 1);
        QVERIFY(!t->GetHeader().isEmpty());
    }

    // The year holds 12 / months sub-periods, and a total is added if there is more than one: 3
    // months give 4 + 1 = 5 series, 1 month gives 12 + 1 = 13. An empty totalEnd marks a row
    // without a total to check.
    void seriesOfASubdivision_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("total");
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("totalEnd");
        QTest::newRow("quarters and total") << 1 << 3 << 36 << true << 5 << "20261231";
        QTest::newRow("quarters without total") << 1 << 3 << 36 << false << 4 << "";
        // One sub-period covers the whole year, so a total would repeat it and is left out
        // although asked for.
        QTest::newRow("one sub-period: no total") << 1 << 12 << 36 << true << 1 << "";
        // Two quarters and their total make three series. The total covers the quarters made and
        // not the year, so it ends on 30 June.
        QTest::newRow("stops at the maximum") << 1 << 3 << 2 << true << 3 << "20260630";
        QTest::newRow("months") << 1 << 1 << 36 << true << 13 << "20261231";
        QTest::newRow("single period") << 0 << 3 << 36 << true << 1 << "";
        // An unknown kind is no failure: the computation succeeds and the table exists, with no
        // series in it.
        QTest::newRow("unknown kind: no series") << 7 << 3 << 36 << true << 0 << "";
    }
    void seriesOfASubdivision()
    {
        QFETCH(int, kind);
        QFETCH(int, months);
        QFETCH(int, max);
        QFETCH(bool, total);
        QFETCH(int, series);
        QFETCH(QString, totalEnd);
        ArLibro b(20);
        ProspettoParam p = periodi(months, max, total);
        p.paramContiPeriodo.tipoSuddivisione = kind;
        ProvaReport r(b.libro.conta, p);
        QVERIFY(r.Calcola());
        QCOMPARE(r.TestGetNcdColonneFineSaldo().count(), series);
        QVERIFY(r.GetTabContiPeriodo());
        if (!totalEnd.isEmpty()) {
            // The series are kept in a map sorted by number and the total is added last, so last()
            // is the total.
            const ParametriCalcoloSerie last = r.GetCalcolaSerie().GetSerie().last();
            QCOMPARE(last.periodo.GetDataInizio().toString(), QStringLiteral("20260101"));
            QCOMPARE(last.periodo.GetDataFine().toString(), totalEnd);
        }
        // The parameters are not touched by the run.
        QCOMPARE(r.GetParam().paramContiPeriodo.nrPeriodiCreati, 0);
    }

    // The rows spoil one requirement at a time. The limit on the number of periods holds for the
    // single period too, as the row with kind 0 and -1 shows.
    void failures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("withAccounting");
        QTest::newRow("segments of level 0") << 2 << 3 << 36 << 0 << true;
        QTest::newRow("periods of 0 months") << 1 << 0 << 36 << 1 << true;
        QTest::newRow("no periods") << 1 << 3 << 0 << 1 << true;
        QTest::newRow("single, no periods") << 0 << 3 << -1 << 1 << true;
        QTest::newRow("no current year file") << 1 << 3 << 36 << 1 << false;
    }
    void failures()
    {
        QFETCH(int, kind);
        QFETCH(int, months);
        QFETCH(int, max);
        QFETCH(int, level);
        QFETCH(bool, withAccounting);
        ArLibro b(5);
        ProspettoParam p = periodi(months, max, true);
        p.paramContiPeriodo.tipoSuddivisione = kind;
        p.paramContiPeriodo.nrLivelloSegmento = level;
        // A null accounting stands for the case without a current year file.
        ProvaReport r(withAccounting ? b.libro.conta : nullptr, p);
        QVERIFY(!r.Calcola());
        // A failed run leaves neither series nor table behind and adds no message; the caller
        // learns of it from the return value alone.
        QVERIFY(r.GetCalcolaSerie().GetSerie().isEmpty());
        QVERIFY(!r.GetTabContiPeriodo());
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
    }

    // Segments of level 1, one series each and one total; headed by the
    // segment's description when asked.
    void segments_data()
    {
        // The plan has three segments, so the total makes a fourth series.
        QTest::addColumn<bool>("total");
        QTest::addColumn<int>("heading");
        QTest::addColumn<int>("series");
        QTest::newRow("with total, by code") << true << 0 << 4;
        QTest::newRow("without total, by description") << false << 1 << 3;
    }
    void segments()
    {
        QFETCH(bool, total);
        QFETCH(int, heading);
        QFETCH(int, series);
        ArLibro b(120, true);
        ProspettoParam p;
        p.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI;
        p.paramContiPeriodo.nrLivelloSegmento = 1;
        p.paramContiPeriodo.colonnaTotaleSegmenti = total;
        p.paramContiPeriodo.intestazioneSegmenti = heading;
        ProvaReport r(b.libro.conta, p);
        QVERIFY(r.Calcola());
        const QMap<qint32, ParametriCalcoloSerie> &all = qAsConst(r.GetCalcolaSerie()).GetSerie();
        QCOMPARE(all.count(), series);
        const QStringList names{"N", "S", "W"};
        const QStringList descr{"North", "South", "West"};
        ZDTabDati *t = r.GetTabContiPeriodo();
        int i = 0;
        for (const ParametriCalcoloSerie &s : all) {
            // The map is sorted by number: N, S and W come first and the total, if there is one,
            // fourth.
            if (i < 3) {
                QCOMPARE(s.listaSegmenti, QStringList{names.at(i)});
                // The description is filled in just for heading 1; with heading 0 it stays empty.
                QCOMPARE(s.testoSegmentoDescrizione, heading == 1 ? descr.at(i) : QString());
                // The debit of 1000 in the segment equals the sum of its
                // transactions.
                const auto sums = b.somme(QStringLiteral("1000"), QStringLiteral("20260101"),
                                          QStringLiteral("20261231"), names.at(i));
                // The debit follows the opening, which is the first field of the series. For W,
                // which has no transactions, the cell must hold a zero written as testo writes it.
                QCOMPARE(b.cella(t, QStringLiteral("1000"), s.ncdIniziale + 1), testo(sums.first));
            } else {
                // The total covers the three segments together.
                QCOMPARE(s.listaSegmenti, names);
            }
            ++i;
        }
    }

    void oneSegmentHasNoTotal()
    {
        ArLibro b(10, true);
        ProspettoParam p;
        p.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI;
        // Selects S on level 1, the level given as text. The false entry for level 1 in the next
        // statement says that not all of its segments are wanted, so N and W get no series.
        p.paramContiPeriodo.listaSegmenti.insert(qMakePair(QStringLiteral("1"), QStringLiteral("S")));
        p.paramContiPeriodo.listaSelezionaTuttiSegmenti.insert(1, false);
        ProvaReport r(b.libro.conta, p);
        QVERIFY(r.Calcola());
        QCOMPARE(r.GetCalcolaSerie().GetSerie().count(), 1);
        QCOMPARE(r.GetCalcolaSerie().GetSerie().first().listaSegmenti, QStringList{"S"});
    }

    // Undated transactions are left out of the series and warned about
    // once per run.
    void undatedTransactionsWarnOncePerRun()
    {
        ArLibro b(6);
        // Works on a copy of the rows, which SetRighe then puts back into the document.
        RigaList rows = *b.libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->GetRigaList();
        // Two undated transactions, so that one warning per run can be told apart from one warning
        // per transaction.
        for (int i = 0; i < 2; ++i) {
            TipoRiga r = rigaConta({{1012, "No date"}, {1350, "1000"}, {1351, "4000"}, {1352, "99.00"}});
            rows.AddRiga(r, true);
        }
        b.libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->SetRighe(rows);
        ProvaReport r(b.libro.conta, periodi(3, 36, true));
        QVERIFY(r.Calcola());
        QCOMPARE(messaggi79(), 1);
        // The list is not cleared between the runs, so the second warning adds to the first.
        QVERIFY(r.Calcola());
        QCOMPARE(messaggi79(), 2);

        ArLibro clean(6);
        // Cleared after the new books are made, so that the two earlier warnings and whatever
        // their recalculation reported are gone.
        ToolMgr::msgMgr->ClearList(true);
        ProvaReport ok(clean.libro.conta, periodi(3, 36, true));
        QVERIFY(ok.Calcola());
        QCOMPARE(messaggi79(), 0);
    }

    void rowsWithBalancesAndMovements()
    {
        ArLibro b(0);
        // 1000 has only its opening; 1010 nothing; 3000 a movement.
        RigaList rows;
        rows.AddRiga(rigaConta({{1010, "20260505"}, {1350, "3000"}, {1351, "4000"}, {1352, "10.00"}}), true);
        b.libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->SetRighe(rows);
        // The rows were replaced after the constructor's recalculation, so the balances have to be
        // made again.
        b.libro.ricalcolaTutto(false);
        ProvaReport r(b.libro.conta, periodi(3, 36, true));
        QVERIFY(r.Calcola());
        ZDTabDati *t = r.GetTabContiPeriodo();
        const int opening = int(b.riga(t, QStringLiteral("1000")));
        const int empty = int(b.riga(t, QStringLiteral("1010")));
        const int moved = int(b.riga(t, QStringLiteral("3000")));
        QVERIFY(opening >= 0 && empty >= 0 && moved >= 0);
        QVERIFY(r.IsRigaConSaldi(t, opening));
        // An opening balance alone is enough for the row to count as having movements, even with
        // no transaction on the account.
        QVERIFY(r.IsRigaConMovimenti(t, opening));
        QVERIFY(!r.IsRigaConSaldi(t, empty));
        QVERIFY(!r.IsRigaConMovimenti(t, empty));
        QVERIFY(r.IsRigaConMovimenti(t, moved));
        // The debit of 10.00 on 3000 also leaves an end balance, so the row passes both checks.
        QVERIFY(r.IsRigaConSaldi(t, moved));
        // A null table or a row outside 0 to count - 1 gives false and is not read.
        QVERIFY(!r.IsRigaConSaldi(nullptr, 0));
        QVERIFY(!r.IsRigaConMovimenti(t, -1));
        QVERIFY(!r.IsRigaConMovimenti(t, int(t->count())));
    }

    void journalTableAndColumns()
    {
        ArLibro b(4);
        // The list of columns follows the setting of the books: with MultiDivisa on there are more
        // than the five basic columns. It is switched off again before the second report is made
        // on the same books.
        b.libro.conta->GetDatiBaseConta().MultiDivisa = true;
        ProvaReport multi(b.libro.conta, ProspettoParam());
        QVERIFY(multi.GetListaColonne().count() > 5);
        b.libro.conta->GetDatiBaseConta().MultiDivisa = false;
        ProvaReport r(b.libro.conta, ProspettoParam());
        QCOMPARE(r.GetListaColonne().count(), 5);
        QVERIFY(r.Calcola());
        // The journal table is a table of the document, made once.
        ZDTabDati *journal = r.GetTabJournal();
        QVERIFY(journal);
        // A second call must return the same table and not make another one.
        QCOMPARE(r.GetTabJournal(), journal);
        QCOMPARE(journal->count(), r.GetCalcolaSerie().GetJournal().GetRighe().count());
        // Four transactions with a debit and a credit side each give at least eight journal rows.
        QVERIFY(journal->count() >= 8);
        ProvaReport none(nullptr, ProspettoParam());
        QVERIFY(none.GetListaColonne().isEmpty());
        // Without an accounting there is no current year file.
        QVERIFY(!none.Esegui());
    }

    // A cancellation at the progress steps stops the computation before
    // the calculator runs.
    void cancelledByTheUser()
    {
        ArLibro b(10);
        // The tool must exist, since connecting to a null object would do nothing and the run
        // would not be cancelled.
        QVERIFY(ToolMgr::waitTool);
        // Cancels as soon as the tool reports its start, in place of a user.
        const QMetaObject::Connection c =
            QObject::connect(ToolMgr::waitTool, &WaitTool::started, ToolMgr::waitTool, &WaitTool::Cancel);
        ProvaReport r(b.libro.conta, periodi(3, 36, true));
        const bool done = r.Calcola();
        // Disconnected before the checks, because a failing QVERIFY leaves the function at once
        // and the connection would then cancel the runs of later tests.
        QObject::disconnect(c);
        QVERIFY(!done);
        QVERIFY(!r.GetTabContiPeriodo());
        // A cancelled report can be run again and then gives its table.
        QVERIFY(r.Calcola());
        QVERIFY(r.GetTabContiPeriodo());
    }

    void deletedThroughTheBase()
    {
        int destroyed = 0;
        AccountingReport *r = new ReportContato(nullptr, ProspettoParam(), destroyed);
        // The call goes through a base pointer, and without an accounting it returns false.
        QVERIFY(!r->Esegui());
        // Deleting through the base pointer reaches ~ReportContato, and so raises the counter,
        // just because the base destructor is virtual.
        delete r;
        QCOMPARE(destroyed, 1);
    }
};

} // namespace zt_accountingreport

using zt_accountingreport::TestAccountingReport;

ZEL_TEST_GUILESS(TestAccountingReport)
#include "tst_accountingreport.moc"

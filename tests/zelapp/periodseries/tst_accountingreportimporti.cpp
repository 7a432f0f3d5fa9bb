// The accounting report by period sums the amounts of a journal built for
// its amounts only, the series that read the same lines in one pass; the
// same series computed from the whole journal (every line with its row's
// fields), and each series from its own pass over the lines, give the very
// same tables. Books of both
// accounting forms with openings, groups, segments, a previous year (from
// its own document and from the Prior column), several currencies, and
// periods of months and of quarters with a total.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/document/zdtabdati.h"
#include "booksgen.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/periodseries/accountingreport.h"
#include "zelapp/periodseries/listacolonnereport.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_accountingreportimporti {

// A report that computes when asked, with every column of the catalogue
// (previous year, budget, differences, currency) when asked.
class ReportCompleto : public AccountingReport
{
public:
    ReportCompleto(ContBase *cont, const ProspettoParam &param, bool catalogo)
        : AccountingReport(cont, param)
    {
        if (catalogo)
            m_listaColonne = ListaColonneReport::CreaListaCompletaColonne(cont->GetDatiBaseConta().MultiDivisa,
                                                                        cont->GetZelCartella()->LangCurrent());
    }
    bool Esegui() override { return Calcola(); }
};

// The columns and every field of every row of a computed table.
QStringList testo(ZDTabDati *t)
{
    QStringList out;
    if (!t)
        return out;
    const ColonnaList &colonne = t->GetColonnaList();
    for (int c = 0; c < colonne.count(); ++c) {
        const TipoColonna &col = colonne.at(c);
        out << QStringLiteral("column %1|%2|%3|%4").arg(col.nrCampoDati).arg(col.nomeCampo, col.intestazione1,
                                                                           col.intestazione2);
    }
    for (qint64 r = 0; r < t->count(); ++r) {
        QString riga;
        for (const ContCampo::FieldRef &f : t->GetRigaList()->at(r).Valori().Fields())
            riga += QStringLiteral("[%1=%2]").arg(f.ncd).arg(f.text.toString());
        out << riga;
    }
    return out;
}

// How many cells of the series columns (16000 upwards) hold a value.
int celleSerie(ZDTabDati *t)
{
    int n = 0;
    for (qint64 r = 0; t && r < t->count(); ++r) {
        for (const ContCampo::FieldRef &f : t->GetRigaList()->at(r).Valori().Fields())
            n += f.ncd >= 16000 ? 1 : 0;
    }
    return n;
}

ProspettoParam periodi(int months, bool total)
{
    ProspettoParam p;
    p.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
    p.paramContiPeriodo.contiPeriodiNrMesi = months;
    p.paramContiPeriodo.colonnaTotalePeriodi = total;
    p.paramContiPeriodo.maxNrPeriodi = 36;
    return p;
}

// Double-entry books of 2026: accounts with openings in three groups, two
// segments, transactions over the year (some in a second currency when
// the books have several), and a year before.
QList<TipoRiga> pianoDoppia(bool divise, bool prior)
{
    QList<TipoRiga> conti{
        rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "A"}, {1024, "1500.25"}}),
        rigaConta({{1011, "1010"}, {1012, "Bank"}, {1013, "1"}, {1014, "A"}, {1024, "99.10"}}),
        rigaConta({{1011, "1020"}, {1012, "Savings"}, {1013, "1"}, {1014, "A"}, {1024, "250"}}),
        rigaConta({{1011, "2000"}, {1012, "Capital"}, {1013, "2"}, {1014, "L"}, {1024, "-1849.35"}}),
        rigaConta({{1011, "3000"}, {1012, "Costs"}, {1013, "3"}, {1014, "R"}}),
        rigaConta({{1011, "4000"}, {1012, "Sales"}, {1013, "4"}, {1014, "R"}}),
        rigaConta({{1011, ":N"}, {1012, "North"}}),
        rigaConta({{1011, ":S"}, {1012, "South"}}),
        rigaConta({{1010, "A"}, {1012, "Assets"}, {1014, "T"}}),
        rigaConta({{1010, "L"}, {1012, "Liabilities"}, {1014, "T"}}),
        rigaConta({{1010, "R"}, {1012, "Result"}, {1014, "T"}}),
        rigaConta({{1010, "T"}, {1012, "Total"}})};
    if (divise) {
        conti[1].CampoDatiSet(1050, QStringLiteral("EUR"));
        conti[1].CampoDatiSet(1051, QStringLiteral("92.00"));
    }
    if (prior) {
        conti[0].CampoDatiSet(1037, QStringLiteral("1200.50"));
        conti[4].CampoDatiSet(1037, QStringLiteral("310.05"));
        conti[5].CampoDatiSet(1037, QStringLiteral("-1510.55"));
    }
    return conti;
}

QList<TipoRiga> registrazioniDoppia(int anno, int n, bool divise)
{
    const char *const ids[] = {"1000", "1010", "2000", "3000", "4000"};
    const char *const segs[] = {"", ":N", ":S"};
    quint32 seed = 20260u + quint32(anno);
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xffffff;
    };
    QList<TipoRiga> righe;
    for (int i = 0; i < n; ++i) {
        const QString date =
            QDate(anno, 1, 1).addDays(int(next() % 365)).toString(QStringLiteral("yyyyMMdd"));
        const int a = int(next() % 5);
        const int b = (a + 1 + int(next() % 4)) % 5;
        const qint64 cents = 1 + qint64(next() % 500000);
        TipoRiga r = rigaConta({{1012, "Entry"}});
        // One transaction in ten without a date.
        if (i % 10 != 7)
            r.CampoDatiSet(1010, date);
        r.CampoDatiSet(1350, QString::fromLatin1(ids[a]) + QString::fromLatin1(segs[i % 3]));
        r.CampoDatiSet(1351, QString::fromLatin1(ids[b]));
        r.CampoDatiSet(1352, QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')));
        if (divise && (a == 1 || b == 1)) {
            r.CampoDatiSet(1370, QStringLiteral("EUR"));
            r.CampoDatiSet(1371, QStringLiteral("%1.%2").arg(cents / 110).arg(cents % 100, 2, 10, QLatin1Char('0')));
            r.CampoDatiSet(1372, QStringLiteral("1.1"));
        }
        righe << r;
    }
    // An account with an opening and one movement in March: the periods
    // after it have an opening and no movement.
    TipoRiga r = rigaConta({{1012, "Savings"}, {1350, "1020"}, {1351, "1000"}, {1352, "12.5"}});
    r.CampoDatiSet(1010, QString::number(anno) + QStringLiteral("0315"));
    righe << r;
    return righe;
}

class TestAccountingReportImporti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanupTestCase() { m_avvio.chiudi(); }
    void init() { ToolMgr::msgMgr->ClearList(true); }

    void sameTablesAsTheWholeJournal_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("prior");
        QTest::addColumn<bool>("fileBefore");
        QTest::newRow("double entry") << "100.100" << false << false;
        QTest::newRow("double entry, Prior column") << "100.100" << true << false;
        QTest::newRow("double entry, previous year's file") << "100.100" << false << true;
        QTest::newRow("several currencies, previous year's file") << "100.120" << false << true;
        QTest::newRow("several currencies and VAT, Prior column") << "100.130" << true << false;
        QTest::newRow("cash book") << "130.100" << false << false;
    }
    void sameTablesAsTheWholeJournal()
    {
        QFETCH(QString, kind);
        QFETCH(bool, prior);
        QFETCH(bool, fileBefore);
        const bool divise = kind == QLatin1String("100.120") || kind == QLatin1String("100.130");
        const bool cassa = kind.startsWith(QLatin1String("130"));
        auto ricetta = [&](int anno) {
            LibriEsempio r(kind);
            r.daImpostazioni().decimali(2, 2).arrotondamento(3).divisaBase(QStringLiteral("CHF"), 2, 3);
            r.periodo(QString::number(anno) + QStringLiteral("0101"), QString::number(anno) + QStringLiteral("1231"));
            if (!cassa)
                r.conti(pianoDoppia(divise, prior)).registrazioni(registrazioniDoppia(anno, 300, divise));
            return r;
        };
        auto riempiCassa = [&](LibroConta &b, int anno) {
            CashBookGenOptions o;
            o.rows = 400;
            o.years = 1;
            o.firstYear = anno;
            o.categories = 15;
            CashBookGen(o).fillDocument(b.conta);
        };
        QTemporaryDir dir;
        const QString precedente = dir.filePath(QStringLiteral("books-2025.ac2"));
        if (fileBefore) {
            LibroConta old = ricetta(2025).libro();
            old.ricalcolaTutto(false);
            QVERIFY(old.salva(precedente));
        }
        LibroConta b = ricetta(2026).libro();
        if (cassa)
            riempiCassa(b, 2026);
        if (fileBefore)
            b.conta->GetDatiBaseConta().NomeFileAnnoPrecedente = precedente;
        b.ricalcolaTutto(false);

        for (const ProspettoParam &param : {periodi(1, false), periodi(3, true)}) {
            for (const bool catalogo : {false, true}) {
                ReportCompleto report(b.conta, param, catalogo);
                QVERIFY(report.Esegui());
                CalcolaSeriePeriodi &calcolo = report.GetCalcolaSerie();
                JournalTransactions &journal = calcolo.GetJournal();
                // The report lets its lines of amounts go once posted; the
                // same journal again.
                QVERIFY(journal.GetLinee().importi.isEmpty());
                QCOMPARE(journal.GetLinee().count(), qint64(0));
                QVERIFY(journal.GetParam().soloImporti);
                journal.Clear();
                JTransactionsCrea(b.conta, journal).Start();
                QVERIFY(!journal.GetLinee().importi.isEmpty());
                QCOMPARE(journal.GetLinee().count(), qint64(0));
                int precedenti = 0;
                for (const JournalImporto &l : calcolo.GetJournal().GetLinee().importi)
                    precedenti += l.sigla == QLatin1String("P1") ? 1 : 0;
                QCOMPARE(precedenti > 0, prior || fileBefore);
                const QStringList conti = testo(report.GetTabContiPeriodo());
                const QStringList categorie = testo(report.GetTabCatPeriodo());
                QVERIFY(celleSerie(report.GetTabContiPeriodo()) > (cassa ? 0 : 40));
                if (cassa)
                    QVERIFY(celleSerie(report.GetTabCatPeriodo()) > 40);

                // The series summed together give the cells that each
                // series' own pass over every line gives.
                QVERIFY(calcolo.Prepara_CreaTabelle());
                calcolo.CalcolaSerieValori();
                const QStringList insieme = testo(report.GetTabContiPeriodo()) + testo(report.GetTabCatPeriodo());
                QVERIFY(calcolo.Prepara_CreaTabelle());
                for (ParametriCalcoloSerie &serie : calcolo.GetSerie()) {
                    if (serie.tipoSerie != ParametriCalcoloSerie::SerieValori)
                        continue;
                    calcolo.CalcolaSerieValori_AggiungiColonna(serie);
                    calcolo.CalcolaSerieValori_PassaMovimenti(serie);
                }
                QCOMPARE(testo(report.GetTabContiPeriodo()) + testo(report.GetTabCatPeriodo()), insieme);

                // The same series again from the whole journal.
                journal.GetParam().soloImporti = false;
                journal.Clear();
                JTransactionsCrea(b.conta, journal).Start();
                QVERIFY(journal.GetLinee().importi.isEmpty());
                QVERIFY(journal.GetLinee().count() > 300);
                calcolo.Esegui();
                QCOMPARE(testo(report.GetTabContiPeriodo()), conti);
                QCOMPARE(testo(report.GetTabCatPeriodo()), categorie);
            }
        }
    }

private:
    AvvioDocumenti m_avvio;
};

} // namespace zt_accountingreportimporti

using zt_accountingreportimporti::TestAccountingReportImporti;

ZEL_TEST_GUILESS(TestAccountingReportImporti)
#include "tst_accountingreportimporti.moc"

// The period selection record: exact periods and their names and
// abbreviations, sub-periods, whole periods, the XML form, command options
// and the whole period of an accounting document.
#include "common/zeltest.h"

#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_datiselezionaperiodo {

// Dates go in as yyyymmdd text. A null QString leaves that side open: periodo(QString(),
// "20100331") accepts 19000101 but not 20100401.
DatiSelezionaPeriodo periodo(const QString &start, const QString &end)
{
    DatiSelezionaPeriodo p;
    p.SetPeriodo(start, end);
    return p;
}

// A slot whose name ends in _data fills the table for the slot of the same name, which QtTest then
// runs once per row. QFETCH finds a column by its text, so names and types must agree with
// addColumn.
class TestDatiSelezionaPeriodo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The tables expect English texts such as "September 2010" and "Sep 2010". Fixing the
        // default locale keeps text formatted through a default QLocale from depending on the
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
    }

    // An abbreviation is the year, a letter for the kind and a two-digit number within the year.
    // July to December is the second half, hence 2010S02, while July to September is the third
    // quarter, hence 2010Q03.
    void exactPeriods_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::newRow("year") << "20100101" << "20101231" << "2010Y01" << "2010" << "2010";
        QTest::newRow("half year") << "20100701" << "20101231" << "2010S02" << "2. Semester 2010" << "2.Sem 2010";
        QTest::newRow("quarter") << "20100701" << "20100930" << "2010Q03" << "3. Quarter 2010" << "3.Quart 2010";
        QTest::newRow("month") << "20100901" << "20100930" << "2010M09" << "September 2010" << "Sep 2010";
        QTest::newRow("March") << "20100301" << "20100331" << "2010M03" << "March 2010" << "Mar 2010";
        // 2008 is a leap year, so the month is complete only with the 29th.
        QTest::newRow("leap February") << "20080201" << "20080229" << "2008M02" << "February 2008" << "Feb 2008";
        // The end is a month end, but the start is the 2nd, so the dates match no exact period.
        QTest::newRow("not from the first") << "20100302" << "20100331" << "" << "" << "";
        // December 2009 and January 2010 are two whole months, yet together they form no month,
        // quarter, half or year of one calendar year.
        QTest::newRow("two years") << "20091201" << "20100131" << "" << "" << "";
        QTest::newRow("not a date") << "2010" << "20101231" << "" << "" << "";
    }
    void exactPeriods()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, abbreviation);
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        const DatiSelezionaPeriodo p = periodo(start, end);
        QCOMPARE(p.AbbrevPeriodo_Get(), abbreviation);
        // The first argument picks the form: false gives the full name, true the short one. A null
        // second argument has to be accepted.
        QCOMPARE(p.CreaString_PeriodoEsatto(false, nullptr), name);
        QCOMPARE(p.CreaString_PeriodoEsatto(true, nullptr), shortName);
        // The copy keeps its dates and loses only the flag, so an empty abbreviation here is due
        // to the flag and not to the dates.
        DatiSelezionaPeriodo unspecified = p;
        unspecified.periodoSpecificato = false;
        QVERIFY(unspecified.AbbrevPeriodo_Get().isEmpty());
    }

    // The previous period lowers the number by one, and from 01 it wraps to the last number of
    // that kind in the year before: S01 gives S02, Q01 gives Q04, M01 gives M12. The previous year
    // keeps letter and number and lowers just the year.
    void previousAbbreviations_data()
    {
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QString>("previousPeriod");
        QTest::addColumn<QString>("previousYear");
        QTest::newRow("year") << "2010Y01" << "2009Y01" << "2009Y01";
        QTest::newRow("first half") << "2010S01" << "2009S02" << "2009S01";
        QTest::newRow("second half") << "2010S02" << "2010S01" << "2009S02";
        QTest::newRow("first quarter") << "2010Q01" << "2009Q04" << "2009Q01";
        QTest::newRow("last quarter") << "2010Q04" << "2010Q03" << "2009Q04";
        QTest::newRow("January") << "2010M01" << "2009M12" << "2009M01";
        QTest::newRow("June") << "2010M06" << "2010M05" << "2009M06";
        QTest::newRow("December") << "2010M12" << "2010M11" << "2009M12";
        // Going back a year needs no knowledge of the kind, so X passes through. Going back a
        // period would need to know how many of them a year holds, so there is no result.
        QTest::newRow("unknown kind") << "2010X01" << "" << "2009X01";
        // Six characters instead of seven: neither function may try to read a number from it.
        QTest::newRow("too short") << "2010M1" << "" << "";
    }
    void previousAbbreviations()
    {
        QFETCH(QString, abbreviation);
        QFETCH(QString, previousPeriod);
        QFETCH(QString, previousYear);
        QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod(abbreviation), previousPeriod);
        QCOMPARE(DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousYear(abbreviation), previousYear);
    }

    // A positive length counts months, a negative one days, and 0 stands for single days; numbers
    // start at 1. Lengths in months count from the start of the calendar block holding the date,
    // so 3 January with length 3 begins on 1 January. Lengths in days count from the date itself.
    void periodNumber_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("second month") << "20080103" << 1 << 2 << "20080201" << "20080229";
        QTest::newRow("first quarter") << "20080103" << 3 << 1 << "20080101" << "20080331";
        QTest::newRow("fourth quarter") << "20080103" << 3 << 4 << "20081001" << "20081231";
        // The number may run past the year: halves 1 and 2 lie in 2008, 3 and 4 in 2009, so the
        // fourth starts on 1 July 2009.
        QTest::newRow("fourth half year") << "20080103" << 6 << 4 << "20090701" << "20091231";
        QTest::newRow("year") << "20080103" << 12 << 1 << "20080101" << "20081231";
        // The June date first falls back to 1 January 2008; ten years later is 1 January 2018.
        QTest::newRow("eleventh year") << "20080603" << 12 << 11 << "20180101" << "20181231";
        QTest::newRow("one day") << "20080103" << 0 << 1 << "20080103" << "20080103";
        // 364 days after 3 January is day 367 counted from 1 January 2008. The leap year has 366,
        // which leaves 1 January 2009.
        QTest::newRow("365th day") << "20080103" << 0 << 365 << "20090101" << "20090101";
        // Nine weeks are 63 days: 3 January plus 63 is 6 March in a leap year, and the week ends
        // six days later.
        QTest::newRow("tenth week") << "20080103" << -7 << 10 << "20080306" << "20080312";
    }
    void periodNumber()
    {
        QFETCH(QString, date);
        QFETCH(int, length);
        QFETCH(int, number);
        QFETCH(QString, start);
        QFETCH(QString, end);
        DatiSelezionaPeriodo p;
        // The record starts out unset; the call itself must switch on periodoSpecificato, without
        // which the dates would not count as a chosen period.
        p.SetDateDaPeriodoNumero(date, length, number);
        QVERIFY(p.periodoSpecificato);
        QCOMPARE(p.GetDataInizio().toString(), start);
        QCOMPARE(p.GetDataFine().toString(), end);
        // The number is kept as text and the signed length as the frequency, also for lengths 0
        // and -7.
        QCOMPARE(p.GetPeriodID(), QString::number(number));
        QCOMPARE(p.intFrequency, length);
    }

    void periodNumberZero()
    {
        // The record already holds a period, so the test can tell a refused call from one that
        // clears the dates. Number -2 names no sub-period: the old start stays, and neither the
        // number nor the length 3 is stored.
        DatiSelezionaPeriodo p = periodo(QStringLiteral("20100101"), QStringLiteral("20100131"));
        p.SetDateDaPeriodoNumero(QStringLiteral("20080103"), 3, -2);
        QCOMPARE(p.GetDataInizio().toString(), QStringLiteral("20100101"));
        QVERIFY(p.GetPeriodID().isEmpty());
        QCOMPARE(p.intFrequency, 0);
    }

    // The span of the first sub-periods, cut short by the period's end.
    void wholePeriods()
    {
        DatiSelezionaPeriodo p = periodo(QStringLiteral("20100115"), QStringLiteral("20100520"));
        p.intFrequency = 3;
        // Twelve months from January would end on 31 December. The period ends on 20 May, so the
        // result stops at the end of that month, 31 May; the start moves back from the 15th to the
        // 1st.
        const DatiSelezionaPeriodo months = p.GetPeriodoComplessivo(1, 12);
        QCOMPARE(months.GetDataInizio().toString(), QStringLiteral("20100101"));
        QCOMPARE(months.GetDataFine().toString(), QStringLiteral("20100531"));
        QCOMPARE(months.intFrequency, 3);
        // January and February end before the period does, so here the count sets the end and
        // nothing is cut.
        const DatiSelezionaPeriodo two = p.GetPeriodoComplessivo(1, 2);
        QCOMPARE(two.GetDataFine().toString(), QStringLiteral("20100228"));
        // With a count of 0 the end is neither limited nor rounded to the month: 20 May stays.
        QCOMPARE(p.GetPeriodoComplessivo(1, 0).GetDataFine().toString(), QStringLiteral("20100520"));

        const DatiSelezionaPeriodo years = periodo(QStringLiteral("20090315"), QStringLiteral("20100520")).GetAnnoCompleto();
        QCOMPARE(years.GetDataInizio().toString(), QStringLiteral("20090101"));
        QCOMPARE(years.GetDataFine().toString(), QStringLiteral("20101231"));

        DatiSelezionaPeriodo none;
        // A source without dates, or with a start but no end, cannot be widened to whole years,
        // and the call reports this by returning false.
        QVERIFY(!none.SetPeriodoComplessivo(DatiSelezionaPeriodo(), true));
        QVERIFY(!none.SetPeriodoComplessivo(periodo(QStringLiteral("20100101"), QString()), true));
        DatiSelezionaPeriodo whole;
        QVERIFY(whole.SetPeriodoComplessivo(periodo(QStringLiteral("20100315"), QStringLiteral("20110420")), true));
        QCOMPARE(whole.GetDataInizio().toString(), QStringLiteral("20100101"));
        QCOMPARE(whole.GetDataFine().toString(), QStringLiteral("20111231"));
        // The record has dates of its own and the second argument is false. The call still returns
        // true, but February stays and is not replaced by the year 2010.
        DatiSelezionaPeriodo own = periodo(QStringLiteral("20100201"), QStringLiteral("20100228"));
        QVERIFY(own.SetPeriodoComplessivo(periodo(QStringLiteral("20100315"), QStringLiteral("20100420")), false));
        QCOMPARE(own.GetDataInizio().toString(), QStringLiteral("20100201"));
    }

    void queries()
    {
        // An unset period sets no limits: the extreme dates and an empty one are inside it, and so
        // neither before nor beyond it.
        const DatiSelezionaPeriodo none;
        for (const char *date : {"", "00010101", "20100101", "99991231"}) {
            QVERIFY(none.DataEntro_Periodo(QLatin1String(date)));
            QVERIFY(!none.DataPrima_Periodo(QLatin1String(date)));
            QVERIFY(!none.DataOltre_Periodo(QLatin1String(date)));
        }
        QVERIFY(none.GetDataInizio().isEmpty() && none.GetPeriodID().isEmpty() && none.CreaString_Periodo().isEmpty());

        // Only the end is set. A date far in the past is inside, the end day still belongs to the
        // period, and the next day is beyond it.
        const DatiSelezionaPeriodo upTo = periodo(QString(), QStringLiteral("20100331"));
        QVERIFY(upTo.DataEntro_Periodo(QStringLiteral("19000101")));
        QVERIFY(upTo.DataEntro_Periodo(QStringLiteral("20100331")));
        QVERIFY(!upTo.DataEntro_Periodo(QStringLiteral("20100401")));
        QVERIFY(upTo.DataOltre_Periodo(QStringLiteral("20100401")));
        // One open side is enough to make the period not valid, although the date queries above
        // still work with it.
        QVERIFY(!upTo.IsDatePeriodValid());

        const DatiSelezionaPeriodo q = periodo(QStringLiteral("20100101"), QStringLiteral("20100331"));
        QVERIFY(q.DataEntro_Periodo(QStringLiteral("20100101")));
        QVERIFY(!q.DataEntro_Periodo(QStringLiteral("20091231")));
        QVERIFY(q.DataPrima_Periodo(QStringLiteral("20091231")));
        QVERIFY(q == periodo(QStringLiteral("20100101"), QStringLiteral("20100331")));
        QVERIFY(q != upTo);

        // The sign of intFrequency picks the unit, months above zero and days below, and 0 gives
        // no text. GetFrequency writes number and letter, as in 3M or 7D. GetFrequencyEsatta uses
        // a word where there is one (3 Quarter, 12 Year, -7 Week) and otherwise count and unit, as
        // in "3 Days" for -3.
        DatiSelezionaPeriodo f;
        QVERIFY(f.GetFrequency().isEmpty() && f.GetFrequencyEsatta(nullptr).isEmpty());
        f.intFrequency = 3;
        QCOMPARE(f.GetFrequency(), QStringLiteral("3M"));
        QCOMPARE(f.GetFrequencyEsatta(nullptr), QStringLiteral("Quarter"));
        f.intFrequency = -7;
        QCOMPARE(f.GetFrequency(), QStringLiteral("7D"));
        QCOMPARE(f.GetFrequencyEsatta(nullptr), QStringLiteral("Week"));
        f.intFrequency = -3;
        QCOMPARE(f.GetFrequencyEsatta(nullptr), QStringLiteral("3 Days"));
        f.intFrequency = 2;
        QCOMPARE(f.GetFrequencyEsatta(nullptr), QStringLiteral("2 Months"));
        f.intFrequency = 12;
        QCOMPARE(f.GetFrequencyEsatta(nullptr), QStringLiteral("Year"));
    }

    void initValues()
    {
        DatiSelezionaPeriodo p = periodo(QStringLiteral("20100101"), QStringLiteral("20100331"));
        p.intFrequency = 3;
        p.csPeriodID = QStringLiteral("2");
        p.lastPage = 4;
        // InitValues clears the flag, the dates and the page counter but keeps the frequency and
        // the period number. Code that reuses a record must not expect those two to be reset.
        p.InitValues();
        QCOMPARE(p.intFrequency, 3);
        QCOMPARE(p.csPeriodID, QStringLiteral("2"));
        QVERIFY(!p.periodoSpecificato);
        QVERIFY(p.csPeriodo_DataInizio.isEmpty() && p.csPeriodo_DataFine.isEmpty());
        QCOMPARE(p.lastPage, 0);
    }

    void xml()
    {
        DatiSelezionaPeriodo p = periodo(QStringLiteral("20100401"), QStringLiteral("20100630"));
        p.intFrequency = -7;
        p.csPeriodID = QStringLiteral("3");
        p.ncdCampoPerSort = 1011;
        const QDomElement e = p.ToXml().toElement();
        QCOMPARE(e.tagName(), QStringLiteral("DatiSelezionaPeriodo"));
        QStringList tags;
        for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            tags << child.tagName() + QLatin1Char('=') + child.text();
        // The order of the children is part of the check, not just their values, so reordering the
        // writes in ToXml fails here.
        QCOMPARE(tags.mid(0, 6), (QStringList{"intFrequency=-7", "csPeriodID=3", "csPeriodo_DataFine=20100630",
                                              "csPeriodo_DataInizio=20100401", "ncdCampoPerSort=1011",
                                              "periodoSpecificato=1"}));
        // Just the tag is compared, since text() joins the texts of whatever is nested inside this
        // element.
        QVERIFY(tags.at(6).startsWith(QStringLiteral("ParametriDlgCC_default")));

        QDomDocument doc;
        QDomElement wrapper = doc.createElement(QStringLiteral("periodo"));
        // The element belongs to another document, so it has to be imported, with true to bring
        // its children along. FromXml is given the element around the record, not the record's own
        // element.
        wrapper.appendChild(doc.importNode(e, true));
        DatiSelezionaPeriodo back;
        back.FromXml(wrapper);
        QVERIFY(back == p);
        // Compared separately as well, so that the round trip of these two fields is tested
        // whichever fields operator== looks at.
        QCOMPARE(back.intFrequency, -7);
        QCOMPARE(back.csPeriodID, QStringLiteral("3"));

        DatiSelezionaPeriodo off;
        const QDomElement empty = off.ToXml().toElement();
        // hasChildNodes is false for a missing element and for an empty one, so either form
        // passes; a written text such as 0 would not.
        QVERIFY(!empty.firstChildElement(QStringLiteral("periodoSpecificato")).hasChildNodes());
        QVERIFY(!empty.firstChildElement(QStringLiteral("csPeriodID")).hasChildNodes());
        DatiSelezionaPeriodo unchanged = p;
        // A null node must leave the record as it was and not reset it.
        unchanged.FromXml(QDomNode());
        QVERIFY(unchanged == p);
    }

    // The options are name and value in turn. The record starts with the whole of 2010, so an
    // option replaces its own side and the other keeps the year's date. Values come with hyphens
    // and are stored without: 2010-04-01 becomes 20100401.
    void commandOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("specified");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("begin") << QStringList{"period_begin", "2010-04-01"} << true << "20100401" << "20101231";
        QTest::newRow("end") << QStringList{"period_end", "2010-06-30"} << true << "20100101" << "20100630";
        // period_all switches the flag off but leaves the dates in place.
        QTest::newRow("all") << QStringList{"period_all", ""} << false << "20100101" << "20101231";
        // A given begin wins over period_all: the flag stays on and the start moves to 1 February.
        QTest::newRow("all ignored with begin")
            << QStringList{"period_all", "", "period_begin", "2010-02-01"} << true << "20100201" << "20101231";
        QTest::newRow("empty begin") << QStringList{"period_begin", ""} << true << "20100101" << "20101231";
        QTest::newRow("none") << QStringList{"other", "x"} << true << "20100101" << "20101231";
    }
    void commandOptions()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, specified);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QMap<QString, QString> map;
        // Pairs are taken two at a time. QMap sorts by key, so ConvertFrom_Map cannot depend on
        // the order in which the row lists its options.
        for (int i = 0; i + 1 < options.size(); i += 2)
            map.insert(options.at(i), options.at(i + 1));
        DatiSelezionaPeriodo p = periodo(QStringLiteral("20100101"), QStringLiteral("20101231"));
        p.ConvertFrom_Map(map);
        QCOMPARE(p.periodoSpecificato, specified);
        // The fields are read directly, so the dates that remain under a switched-off flag are
        // compared too.
        QCOMPARE(p.csPeriodo_DataInizio.toString(), start);
        QCOMPARE(p.csPeriodo_DataFine.toString(), end);
    }

    void attributes()
    {
        DatiSelezionaPeriodo p;
        // Quarter 2 counted from 1 January 2010 runs from 1 April to 30 June; the attributes below
        // must show these dates, 3M and the number 2.
        p.SetDateDaPeriodoNumero(QStringLiteral("20100101"), 3, 2);
        ZDTabDati table(nullptr, 200);
        p.SetAttributePeriodTabDati(&table);
        // A null table must be accepted.
        p.SetAttributePeriodTabDati(nullptr);
        QCOMPARE(table.GetAttribute(4), QStringLiteral("20100401"));
        QCOMPARE(table.GetAttribute(5), QStringLiteral("20100630"));
        QCOMPARE(table.GetAttribute(6), QStringLiteral("3M"));
        QCOMPARE(table.GetAttribute(1), QStringLiteral("2"));
        QCOMPARE(table.GetAttribute(8), p.CreaString_Periodo());
        // Guards the comparison above, which two empty texts would also pass.
        QVERIFY(!p.CreaString_Periodo().isEmpty());
    }

    // The whole period of an accounting document from its properties and
    // its transactions.
    void accountingPeriod_data()
    {
        // In the dates column "-" stands for a transaction without a date and "own" for a row
        // holding just field 5. The document's own period is the year 2010 in each row.
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<bool>("clearStart");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Transactions outside 2010 widen the period on both sides, to the earliest and the latest
        // date.
        QTest::newRow("transactions beyond")
            << QStringList{"20100301", "20091215", "20110110"} << false << "20091215" << "20110110";
        // Dates inside 2010 leave the document's bounds alone, and since there are dated
        // transactions, clearStart does not empty the start.
        QTest::newRow("within") << QStringList{"20100301", "20100401"} << true << "20100101" << "20101231";
        // An undated transaction could lie anywhere, so the start falls back to the document's
        // 20100101 and not to 20091215. The end is still widened.
        QTest::newRow("undated row") << QStringList{"20091215", "-", "20110110"} << false << "20100101"
                                     << "20110110";
        // A row of the program's own fields only holds no transaction: its
        // missing date does not hide the first date.
        QTest::newRow("row of own fields only") << QStringList{"20091215", "own", "20100301"} << false << "20091215"
                                                << "20101231";
        // With no dated transaction clearStart leaves the start open, while the end stays the
        // document's.
        QTest::newRow("no dates, clear start") << QStringList{"-"} << true << "" << "20101231";
        QTest::newRow("no rows, clear start") << QStringList{} << true << "" << "20101231";
        QTest::newRow("no rows") << QStringList{} << false << "20100101" << "20101231";
    }
    void accountingPeriod()
    {
        QFETCH(QStringList, dates);
        QFETCH(bool, clearStart);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // doc keeps the document alive to the end of the test; c and rows point into it.
        std::unique_ptr<ZelCartella> doc =
            LibriEsempio(QStringLiteral("100.100.100")).periodo("20100101", "20101231").documento();
        auto *c = dynamic_cast<ContBase *>(doc->GetZelAction());
        RigaList *rows = c->GetTabMov()->GetRigaList();
        // Rows already in the table would add their own dates, so it is emptied before the rows of
        // the test go in.
        rows->DeleteRighe(0, rows->count());
        for (const QString &date : dates) {
            TipoRiga row;
            if (date == QLatin1String("own")) {
                row.CampoDatiSet(5, QStringLiteral("1"));
                rows->AddRiga(row, true);
                continue;
            }
            // The description makes the row a transaction even without a date, which sets "-"
            // apart from "own".
            row.CampoDatiSet(1012, QStringLiteral("transaction"));
            if (date != QLatin1String("-"))
                row.CampoDatiSet(1010, date);
            rows->AddRiga(row, true);
        }
        // An empty last row must not count as an undated transaction; otherwise "transactions
        // beyond" would start on 20100101 instead of 20091215.
        rows->AddRiga(TipoRiga(), true);
        const DatiSelezionaPeriodo p = DatiSelezionaPeriodo::GetPeriodoConta(c, clearStart);
        QVERIFY(p.periodoSpecificato);
        QCOMPARE(p.csPeriodo_DataInizio.toString(), start);
        QCOMPARE(p.csPeriodo_DataFine.toString(), end);

        // Without an accounting the result is an unset record.
        const DatiSelezionaPeriodo none = DatiSelezionaPeriodo::GetPeriodoConta(nullptr, false);
        QVERIFY(!none.periodoSpecificato && none.csPeriodo_DataFine.isEmpty());
    }
};

} // namespace zt_datiselezionaperiodo

using zt_datiselezionaperiodo::TestDatiSelezionaPeriodo;

ZEL_TEST(TestDatiSelezionaPeriodo)
#include "tst_datiselezionaperiodo.moc"

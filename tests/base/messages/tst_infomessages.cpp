/*
 * Checks how InfoMessages collects messages of different levels and turns them into an HTML table.
 * Page tests add entries through the Add methods and render the whole list; row tests build one
 * InfoMessage and render it alone, comparing the markup character by character. Amount cells also
 * depend on the settings object reached through ToolMgr::impostazioniBase, which is set up once
 * and whose red-number switch is put back before each test.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/messages/apptext.h"
#include "base/settings/impostazionibase.h"
#include "base/messages/infomessages.h"
#include "base/common/toolmgr.h"
#include "system/cstart.h"

namespace zt_infomessages {

class TestInfoMessages : public QObject
{
    Q_OBJECT

private:
    ImpostazioniBase *m_settings = nullptr;
    CStart *m_start = nullptr;

    // Builds the amount cell the row tests expect. The placeholders are filled by number, not by
    // position, so display goes into the cell and style into the attribute although %2 comes first
    // in the text.
    static QString amount(const QString &display, const QString &style = QString())
    {
        return QStringLiteral("<td class=\"amount\" style=\"%2\" align=\"right\" width=\"80\">%1</td>")
            .arg(display, style);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_start = new CStart();
        // The number format is set before the settings object is built and before a row is
        // rendered; the rows below expect US grouping, such as 1,234.5 for 1234.5.
        CStart::setupInt->AggiornaDati(QLocale(QLocale::English, QLocale::UnitedStates));
        m_settings = new ImpostazioniBase();
        ToolMgr::impostazioniBase = m_settings;
    }
    void cleanupTestCase()
    {
        // The global pointer is cleared before the object it points to is deleted, and the objects
        // go in the reverse order of their creation.
        ToolMgr::impostazioniBase = nullptr;
        delete m_settings;
        delete m_start;
    }
    // QtTest runs this before each test function and each of its data rows, so the row that
    // switches red numbers off cannot affect a later one.
    void init() { m_settings->showNegativeNumbersInRed = true; }

    void pageOrdersByLevel()
    {
        InfoMessages info;
        // The entries are added out of order on purpose: the page must show errors, then the
        // warning, then the information, with e1 before e2 as they were added.
        info.AddInfo(QStringLiteral("i"));
        info.AddError(QStringLiteral("e1"));
        info.AddWarning(QStringLiteral("w"));
        info.AddValueError(QStringLiteral("L"), QStringLiteral("e2"));
        const QString page = info.ToHtml();
        QVERIFY(page.startsWith(QLatin1String("<html><head></head><body><table><tr>")));
        QVERIFY(page.endsWith(QLatin1String("</tr></table></body></html>")));
        const int e1 = page.indexOf(QLatin1String(">e1<"));
        const int e2 = page.indexOf(QLatin1String(">e2<"));
        const int w = page.indexOf(QLatin1String(">w<"));
        const int i = page.indexOf(QLatin1String(">i<"));
        // indexOf() gives -1 for a missing text. Since e1 must be above 0 and each position above
        // the one before, the chain also proves that the four texts are present.
        QVERIFY(e1 > 0 && e1 < e2 && e2 < w && w < i);
        InfoMessages empty;
        QCOMPARE(empty.ToHtml(), QStringLiteral("<html><head></head><body><table></table></body></html>"));
    }

    void rows_data()
    {
        // Level 2 makes the label and text red, level 1 blue, and level 0 adds no colour.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values"); // amount1, amount2, currency, amount3, amount4
        QTest::addColumn<QString>("row");
        const QString red = QStringLiteral("color:red; text-decoration:none");
        const QString blue = QStringLiteral("color:blue; text-decoration:none");
        // A full row has seven columns: label, text, two amounts, currency and two more amounts.
        // With the five values empty, the text spans the six after the label.
        QTest::newRow("label, text only")
            << 2 << "1000" << "Missing" << QStringList({"", "", "", "", ""})
            << QString("<tr><td class=\"value\" style=\"%1\" width=\"80\">1000</td>"
                       "<td style=\"%1\" colspan=\"6\">Missing</td></tr>").arg(red);
        // One value, here the currency, is enough to switch from the spanning text to the seven
        // separate cells, the empty ones included.
        QTest::newRow("label and currency only")
            << 0 << "1000" << "Cash" << QStringList({"", "", "CHF", "", ""})
            << QString("<tr><td class=\"value\" style=\"\" width=\"80\">1000</td>"
                       "<td class=\"descr\" style=\"\" width=\"150\">Cash</td>")
                   + amount("") + amount("")
                   + "<td class=\"currency\" align=\"right\" style=\"padding-left:20\">CHF</td>" + amount("")
                   + amount("") + "</tr>";
        // The blue of the warning stops at label and text. Amounts have a style of their own, so
        // -10 is red and 1,234.5 and 0.25 have none.
        QTest::newRow("label, amounts")
            << 1 << "1000" << "Cash" << QStringList({"1234.5", "-10", "", "", "0.25"})
            << QString("<tr><td class=\"value\" style=\"%1\" width=\"80\">1000</td>"
                       "<td class=\"descr\" style=\"%1\" width=\"150\">Cash</td>").arg(blue)
                   + amount("1,234.5") + amount("-10", "color:red")
                   + "<td class=\"currency\" align=\"right\" style=\"padding-left:20\"></td>" + amount("")
                   + amount("0.25") + "</tr>";
        // Without a label the text spans two columns, and plain empty cells stand for the currency
        // and the last two amounts: 2 + 2 + 3 makes seven again.
        QTest::newRow("no label, amount 2 only")
            << 0 << "" << "Balance" << QStringList({"", "7", "", "", ""})
            << QString("<tr><td class=\"desr\" style=\";\" colspan=\"2\" width=\"150\">Balance</td>") + amount("")
                   + amount("7") + "<td></td><td></td><td></td></tr>";
        QTest::newRow("no label, text only")
            << 1 << "" << "Note" << QStringList({"", "", "", "", ""})
            << QString("<tr><td style=\"%1\" colspan=\"7\">Note</td></tr>").arg(blue);
        // With neither label nor text the row is dropped, even though two amounts are given.
        QTest::newRow("no label, no text, amounts") << 0 << "" << "" << QStringList({"5", "6", "", "", ""}) << "";
        QTest::newRow("escaped")
            << 0 << "<b>" << "A & B <i>" << QStringList({"", "", "", "", ""})
            << QString("<tr><td class=\"value\" style=\"\" width=\"80\">&lt;b&gt;</td>"
                       "<td style=\"\" colspan=\"6\">A &amp; B &lt;i&gt;</td></tr>");
        // The texts hold placeholders themselves, so a renderer that filled its template with one
        // arg() after another could replace them with later values. They must come out unchanged.
        QTest::newRow("placeholders in texts stay")
            << 0 << "%2" << "%1 %3" << QStringList({"", "", "", "", ""})
            << QString("<tr><td class=\"value\" style=\"\" width=\"80\">%2</td>"
                       "<td style=\"\" colspan=\"6\">%1 %3</td></tr>");
    }
    void rows()
    {
        QFETCH(int, level);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QFETCH(QString, row);
        const InfoMessage entry(level, label, text, values.at(0), values.at(1), values.at(2), values.at(3),
                                values.at(4));
        QCOMPARE(InfoMessages::ToHtml(&entry), row);
    }

    void nullEntry() { QVERIFY(InfoMessages::ToHtml(nullptr).isEmpty()); }

    void helpLinks()
    {
        InfoMessages info;
        const AppMsg text(AppMsg::ERR_MANCANOMEFILE);
        info.AddError(text, QString());
        QVERIFY(!text.id().isEmpty());
        // The message's id becomes the link target, and the level's colour is repeated on the link
        // inside the cell.
        const QString row = InfoMessages::ToHtml(info.GetMessages().at(0));
        QCOMPARE(row, QStringLiteral("<tr><td style=\"color:red; text-decoration:none\" colspan=\"7\">"
                                     "<a href=\"%1\"style=\"color:red; text-decoration:none; cursor:help\">%2</a>"
                                     "</td></tr>")
                          .arg(text.id().toHtmlEscaped(), text.translate().toHtmlEscaped()));

        InfoMessage quoted(0, QStringLiteral("t"), QString());
        // The quotes in this id would end the href attribute and start a new one if they were
        // written as they are; they must come out as &quot;.
        quoted.helpId = QStringLiteral("x\" onclick=\"y");
        QVERIFY(InfoMessages::ToHtml(&quoted).contains(QLatin1String("href=\"x&quot; onclick=&quot;y\"")));
    }

    void negativeAmountsInRed_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("style");
        QTest::newRow("on, negative") << true << "-0.5" << "color:red";
        QTest::newRow("on, positive") << true << "3" << "";
        QTest::newRow("on, empty") << true << "" << "";
        QTest::newRow("off, negative") << false << "-0.5" << "";
    }
    void negativeAmountsInRed()
    {
        QFETCH(bool, setting);
        QFETCH(QString, amount);
        QFETCH(QString, style);
        m_settings->showNegativeNumbersInRed = setting;
        QCOMPARE(InfoMessages::GetAmountStyle(amount), style);
        // The entry's level plays no part in amount cells.
        const InfoMessage entry(2, QStringLiteral("L"), QStringLiteral("t"), amount, QString(),
                                QStringLiteral("C"), QString(), QString());
        QVERIFY(InfoMessages::ToHtml(&entry).contains(
            QStringLiteral("<td class=\"amount\" style=\"%1\"").arg(style)));
    }

    void idFirstMessage()
    {
        const AppMsg errorText(AppMsg::ERR_MANCANOMEFILE);
        const AppMsg warningText(AppMsg::ERR_FILENONVALIDO);
        {
            InfoMessages info;
            QVERIFY(info.GetIdFirstMessage().isEmpty());
            info.AddWarning(warningText);
            // This error outranks the warning but has no id, so the warning's id is still the
            // answer. Once an error with an id is added, that one wins although it came later: the
            // level counts before the order of adding.
            info.AddError(QStringLiteral("no id"));
            QCOMPARE(info.GetIdFirstMessage(), warningText.id());
            info.AddValueError(QStringLiteral("L"), errorText);
            QCOMPARE(info.GetIdFirstMessage(), errorText.id());
        }
    }
};

} // namespace zt_infomessages

using zt_infomessages::TestInfoMessages;

ZEL_TEST(TestInfoMessages)
#include "tst_infomessages.moc"

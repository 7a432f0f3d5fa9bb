/*
 * Runs the XML export at two levels. Static helpers that escape and format single pieces write
 * into a string through written(), while whole exports go through convEsporta on a fixture table,
 * where the bytes are compared with expected text and mostly also given to xmllint. TestConverter
 * replaces the begin and end of a file with short markers, so the order and failure handling of
 * WriteAll show up directly in a QBuffer. initTestCase has to start the messages before the tests
 * run, because one test counts them.
 */
#include "common/zeltest.h"
#include "common/tabdatifixture.h"
#include "convfixture.h"
#include "base/common/toolmgr.h"
#include "base/converters/convtoxml.h"
#include "base/messages/msgmgr.h"
#include "system/cprogrversion.h"

#include <QBuffer>
#include <QRegularExpression>
#include <functional>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace zt_convtoxml {

// A base whose beginning can fail, to show nothing reaches the device.
class TestConverter : public ConvertTabellaTo
{
public:
    using ConvertTabellaTo::ConvertTabellaTo;
    // Read when Add_FileBegin runs, so a test can set it between two WriteAll calls on the same
    // object.
    bool failBegin = false;
    bool Add_FileBegin(QTextStream &out, const ZelCartella *) override
    {
        // The marker goes out before the failure is returned. A failing begin has therefore
        // already put text into the stream, and an empty device proves that this text was dropped
        // too.
        out << "B|";
        return !failBegin;
    }
    bool Add_FileEnd(QTextStream &out) override
    {
        out << "|E";
        return true;
    }
};

// Lets the callback write to a stream over a local string and returns the result, so the writers
// can be compared as plain text without a device.
QString written(const std::function<void(QTextStream &)> &write)
{
    QString text;
    QTextStream out(&text);
    write(out);
    out.flush();
    return text;
}

class TestConvToXml : public QObject, ConvTestMessaggi
{
    Q_OBJECT
private slots:
    // A skip raised here skips every test function of the class, including those that never start
    // xmllint.
    void initTestCase()
    {
        avviaMessaggi();
        if (!haveXmllint())
            QSKIP("xmllint is not installed");
    }
    void cleanupTestCase() { chiudiMessaggi(); }

    void textElement_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("writeEmpty");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "A" << "x" << false << "<A>x</A>\n";
        QTest::newRow("empty skipped") << "A" << "" << false << "";
        // With writeEmpty an empty value collapses to the self-closing form, not to an opening and
        // closing pair.
        QTest::newRow("empty written") << "A" << "" << true << "<A/>\n";
        // A missing name wins over everything else: nothing is written even though there is a
        // value and writeEmpty is true.
        QTest::newRow("no name") << "" << "x" << true << "";
        // Covers all five characters with a predefined XML entity in one value, including both
        // quotes, which are escaped in element text as well.
        QTest::newRow("escaped") << "A" << "a<b & 'c' \"d\" >" << false
                                 << "<A>a&lt;b &amp; &apos;c&apos; &quot;d&quot; &gt;</A>\n";
    }
    void textElement()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, writeEmpty);
        QFETCH(QString, expected);
        QCOMPARE(written([&](QTextStream &o) { ConvertTabellaTo::Add_Element(o, name, value, writeEmpty); }), expected);
    }

    void numberElement()
    {
        // Zero is the empty value of the numeric overload: writeEmpty decides whether it appears
        // as 0 or is left out. Other numbers, here -12, are written without the flag.
        QCOMPARE(written([](QTextStream &o) { ConvertTabellaTo::Add_Element(o, "N", qint64(0), true); }),
                 QStringLiteral("<N>0</N>\n"));
        QCOMPARE(written([](QTextStream &o) { ConvertTabellaTo::Add_Element(o, "N", qint64(0), false); }), QString());
        QCOMPARE(written([](QTextStream &o) { ConvertTabellaTo::Add_Element(o, "N", qint64(-12), false); }),
                 QStringLiteral("<N>-12</N>\n"));
    }

    void styleSheetReference_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drive") << "C:\\dir\\t.xsl" << "\"file:///C:/dir/t.xsl\"";
        QTest::newRow("url") << "http://x.org/t.xsl" << "\"http://x.org/t.xsl\"";
        QTest::newRow("relative") << "t.xsl" << "\"t.xsl\"";
        QTest::newRow("empty") << "" << "\"\"";
        // A quote inside the name would end the attribute early, so it is escaped like the
        // ampersand, while the outer quotes stay literal.
        QTest::newRow("quote and ampersand") << "a\"&b.xsl" << "\"a&quot;&amp;b.xsl\"";
    }
    void styleSheetReference()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ConvertTabellaTo::ConvFileName_Stylesheet(name), expected);
    }

    void writeAllOrderAndFailure()
    {
        TestConverter conv{ConvertTo_Parametri(2)};
        // The added strings must come out in the order they were added, between the two markers
        // and with no separator; the semicolons belong to the strings themselves.
        conv.AddToListaCStringTabelle(QStringLiteral("one;"));
        conv.AddToListaCStringTabelle(QString::fromUtf8("zwei-\xc3\xa4;"));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // No folder is needed here because TestConverter ignores the pointer handed to
        // Add_FileBegin.
        QVERIFY(conv.WriteAll(&buffer, nullptr));
        QCOMPARE(buffer.data(), QByteArray("B|one;zwei-\xc3\xa4;|E"));

        conv.failBegin = true;
        QBuffer second;
        second.open(QIODevice::WriteOnly);
        QVERIFY(!conv.WriteAll(&second, nullptr));
        QVERIFY(second.data().isEmpty());
    }

    // Long table texts reach the file as their UTF-8, whatever character
    // falls where the writing cuts them: pairs of surrogates at every
    // position, two- and three-byte characters, a lone half of a pair.
    void writeAllLongTextsAsUtf8()
    {
        QString long1;
        const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
        // The extra characters come every 997 and every 1013 letters. Neither step divides a power
        // of two, so they fall at shifting offsets against any block of such a size.
        for (int i = 0; i < 70000; ++i) {
            long1 += QLatin1Char('a' + i % 26);
            if (i % 997 == 0)
                long1 += pair;
            if (i % 1013 == 0)
                long1 += QString::fromUtf8("\xC3\xA4\xE2\x82\xAC");
        }
        // The first pair takes units 16383 and 16384, so a cut after 16384 units would split it.
        // If the writer keeps that pair whole and goes on from 16385, the next 16384 units end at
        // 32768, which is the middle of the second pair.
        QString long2 = QString(16383, QLatin1Char('x')) + pair + QString(16383, QLatin1Char('y')) + pair;
        TestConverter conv{ConvertTo_Parametri(2)};
        conv.AddToListaCStringTabelle(long1);
        conv.AddToListaCStringTabelle(long2);
        conv.AddToListaCStringTabelle(QStringLiteral("lone") + QChar(0xD800) + QStringLiteral("half"));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(conv.WriteAll(&buffer, nullptr));
        // The half pair has no UTF-8 form and is expected as a single question mark, with the text
        // on both sides intact.
        QCOMPARE(buffer.data(), "B|" + long1.toUtf8() + long2.toUtf8() + QByteArray("lone?half") + "|E");
    }

    void forbiddenCodePointsLeftOut()
    {
        TabDatiFixture f;
        // Two checks work together: xmllint must accept the bytes, and the permitted text must
        // still be there. Dropping the whole cell would pass the first check but not the second.
        f.fill({QStringLiteral("1000"), convTestoVietato()});
        ConvToXml conv{ConvertTo_Parametri(2)};
        const QByteArray bytes = convEsporta(conv, {f.table}, &f.doc);
        QCOMPARE(convXmllint(bytes), QString());
        QVERIFY(QString::fromUtf8(bytes).contains(convTestoAmmesso()));
    }

    void wholeFileDefaultOptions()
    {
        TabDatiFixture f;
        f.table->SetName(QStringLiteral("Accounts table"));
        // The date is stored as 20260101 and is expected as 2026-01-01 in PeriodBegin; the Date
        // cell set below is converted the same way.
        f.table->SetAttribute(4, QStringLiteral("20260101"));
        f.fill({QStringLiteral("1000"), QStringLiteral("A&B <x>")});
        TipoRiga r;
        // r is a separate row object, so the changed fields count only once RigaSet has put it
        // back at index 0.
        f.table->GetRigaList()->RigaGet(0, r);
        r.CampoDatiSet(TabDatiFixture::NCD_DATA, QStringLiteral("20261231"));
        r.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("12.50"));
        f.table->GetRigaList()->RigaSet(0, r);
        f.table->GetRigaList()->AddRiga(TipoRiga(), true);

        ConvertTo_Parametri options(2);
        ConvToXml conv(options);
        const QByteArray bytes = convEsporta(conv, {f.table}, &f.doc);
        QCOMPARE(convXmllint(bytes), QString());
        const QString text = QString::fromUtf8(bytes);
        QVERIFY(text.startsWith("<?xml version=\"1.0\"?>\n<QV3 version=\"1.0\">\n<DocumentProperties><Version>"
                                + CProgrVersion::GetCurrentVersionString() + "</Version>\n"));
        QVERIFY(text.endsWith("</Table>\n</QV3>"));
        // The blank after the tag name keeps the enclosing Styles element out of the count.
        QCOMPARE(text.count("<Style "), 20);
        QVERIFY(text.contains("<Style  ID=\"Default\">\n<Size>10</Size>\n</Style>\n<Style  ID=\"s0b\">\n<Size>10</Size>\n<Bold>1</Bold>\n</Style>\n"));
        QVERIFY(text.contains("<Style  ID=\"s14bi\">\n<Size>14</Size>\n<Bold>1</Bold>\n<Italic>1</Italic>\n</Style>\n</Styles>\n"));
        QVERIFY(text.contains("<Table ID=\"Accounts\">\n<Name>Accounts table</Name>\n<IDNumber>100</IDNumber>\n"
                              "<Header>Accounts</Header>\n<PeriodBegin>2026-01-01</PeriodBegin>\n<FieldList>\n"));
        QVERIFY(!text.contains("<ViewList>"));
        QVERIFY(text.contains("<Row ID=\"1\">\n<Unique>1</Unique>\n<Account>1000</Account>\n<Amount>12.50</Amount>\n"
                              "<Date>2026-12-31</Date>\n</Row>\n"));
        QVERIFY(text.contains("<Account>A&amp;B &lt;x&gt;</Account>"));
        // A row without values still has its element.
        QVERIFY(text.contains(QRegularExpression("<Row ID=\"3\">\n<Unique>\\d+</Unique>\n</Row>\n</RowList>")));
        // The row keys live only while the table is written.
        QVERIFY(f.cell(0, 1).isEmpty());

        // A second export with a fresh converter must give identical bytes, which fails if the
        // first one left anything behind in the table that shows in the output.
        ConvToXml again(options);
        QCOMPARE(convEsporta(again, {f.table}, &f.doc), bytes);
    }

    void bareDataAndStyleSheet()
    {
        TabDatiFixture f;
        f.fill({QStringLiteral("1")});
        ConvertTo_Parametri options(2);
        // As bare data the document properties, styles and field definitions are gone and only the
        // rows remain. No program version is written either, so the complete text can be compared.
        options.esportaComeDati = true;
        options.csFileNameStyleSheet = QStringLiteral("show.xsl");
        ConvToXml conv(options);
        const QByteArray bytes = convEsporta(conv, {f.table}, &f.doc);
        QCOMPARE(convXmllint(bytes), QString());
        QCOMPARE(QString::fromUtf8(bytes),
                 QStringLiteral("<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"show.xsl\"?>\n"
                                "<QV3 version=\"1.0\">\n<Table ID=\"Accounts\">\n<RowList>\n<Row ID=\"1\">\n"
                                "<Unique>1</Unique>\n<Account>1</Account>\n</Row>\n</RowList>\n</Table>\n</QV3>"));
    }

    void selectionAndViewsAndAttributes()
    {
        TabDatiFixture f;
        QStringList keys;
        for (int i = 0; i < 10; ++i)
            keys << QString::number(i);
        f.fill(keys);
        // Attributes 1 and 10 become Period and Unit on the Table element. Their quote, less-than
        // sign and ampersand have to be escaped there.
        f.table->SetAttribute(1, QStringLiteral("P\"1"));
        f.table->SetAttribute(10, QStringLiteral("U<&"));
        ConvertTo_Parametri options(2);
        options.soloSelezione = true;
        // The limits are zero-based and both inclusive, while Row IDs count from 1: rows 5 to 7
        // appear as IDs 6, 7 and 8.
        options.primaRiga = 5;
        options.ultimaRiga = 7;
        options.includiViewList = true;
        ConvToXml conv(options);
        const QByteArray bytes = convEsporta(conv, {f.table}, &f.doc);
        QCOMPARE(convXmllint(bytes), QString());
        const QString text = QString::fromUtf8(bytes);
        QVERIFY(text.contains("<Table ID=\"Accounts\" Unit=\"U&lt;&amp;\" Period=\"P&quot;1\">"));
        QCOMPARE(text.count("<Row "), 3);
        QVERIFY(text.contains("<Row ID=\"6\">") && text.contains("<Row ID=\"8\">") && !text.contains("<Row ID=\"9\">"));
        QVERIFY(text.contains("<ViewList>\n<View ID="));
        // The full name joins the raw values with underscores, period before unit and without XML
        // escaping. The flag chooses the first part: true gives the table ID, false the table
        // name.
        QCOMPARE(conv.GetNomeTabellaCompleto(f.table, true), QStringLiteral("Accounts_P\"1_U<&"));
        f.table->SetName(QStringLiteral("Conti"));
        QCOMPARE(conv.GetNomeTabellaCompleto(f.table, false), QStringLiteral("Conti_P\"1_U<&"));
        QCOMPARE(conv.GetNomeTabellaCompleto(nullptr, false), QString());
    }

    void columnLists()
    {
        TabDatiFixture f;
        // This is a copy, so hiding the column has no effect on the table until ColonnaListSet
        // stores the view again.
        ColonnaList view = f.table->GetVisteList().ColonnaListGet(0);
        view.NcdSetVisibile(TabDatiFixture::NCD_DESCR, false);
        f.table->VisteList().ColonnaListSet(view);
        ConvertTo_Parametri visible(1);
        // One of the four columns is now hidden: parameter 1 returns the three visible ones,
        // parameter 2 returns all four.
        QCOMPARE(ConvToXml(visible).GetColonnaList(f.table, 0).count(), 3);
        ConvertTo_Parametri all(2);
        QCOMPARE(ConvToXml(all).GetColonnaList(f.table, 0).count(), 4);

        ConvToXml conv(all);
        ColonnaList one;
        one.ColonnaInsertAt(view.at(0), -1);
        // The inner QVERIFY leaves only the lambda when it fails, so the outer check still runs.
        // Together they require a false result and an untouched stream.
        QVERIFY(written([&](QTextStream &o) { QVERIFY(!conv.Add_ColonnaList(o, one, true, true)); }).isEmpty());
    }

    void invalidElementNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("valid") << "Amount_2.x-y" << "Amount_2.x-y";
        QTest::newRow("blank") << "My amount" << "My_amount";
        // A digit, hyphen or dot is legal inside an XML name but not at its start, so an
        // underscore is put in front and the character itself is kept.
        QTest::newRow("digit") << "1st" << "_1st";
        QTest::newRow("hyphen") << "-a" << "_-a";
        QTest::newRow("dot") << ".a" << "_.a";
        // Each unusable character becomes one underscore. The colon is included, since XML
        // reserves it for namespace prefixes.
        QTest::newRow("colon and amp") << "a:b&c" << "a_b_c";
        QTest::newRow("letters") << QString::fromUtf8("Größe") << QString::fromUtf8("Größe");
    }
    void invalidElementNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ConvToXml::NomeElementoValido(name), expected);
    }

    void invalidColumnNameStillWellFormed()
    {
        TabDatiFixture f;
        f.fill({QStringLiteral("k")});
        ColonnaList fields = f.table->GetColonnaList();
        TipoColonna c = fields.NcdReturnColonna(TabDatiFixture::NCD_CONTO);
        c.nomeCampoXML = QStringLiteral("1 bad&name");
        QVERIFY(fields.ColonnaReplace(c, true));
        f.table->VisteList().ColonnaListSet(fields);
        // Confirms that the bad name really reached the table definition. Had it been changed on
        // storing, the checks below would pass without testing the export.
        QCOMPARE(f.table->GetVisteList().GetDefinizioneColonne().NcdReturnColonna(TabDatiFixture::NCD_CONTO).nomeCampoXML,
                 QStringLiteral("1 bad&name"));
        ConvToXml conv{ConvertTo_Parametri(2)};
        const int before = m_msg->GetCount();
        const QByteArray bytes = convEsporta(conv, {f.table}, &f.doc);
        QCOMPARE(convXmllint(bytes), QString());
        // The leading digit gets an underscore in front, and the blank and the ampersand become
        // one each: "1 bad&name" turns into _1_bad_name, the same in both tags.
        QVERIFY(bytes.contains("<_1_bad_name>k</_1_bad_name>"));
        // The changed name is reported exactly once for the whole export.
        QCOMPARE(m_msg->GetCount(), before + 1);
    }

};

} // namespace zt_convtoxml

using zt_convtoxml::TestConvToXml;
// The using declaration brings the class name to global scope for this macro. The moc file has to
// be included after the class because Q_OBJECT is used inside a .cpp file.
ZEL_TEST(TestConvToXml)
#include "tst_convtoxml.moc"

// The label settings record: its defaults, the label counts of a sheet, its
// XML and field-record forms, the older composition turned into text, and
// the "Too wide" errors written back into the table's rows.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/common/listacontcampo.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "system/xmlserialiser.h"
#include "zelapp/rubrica/strustampaetichette.h"

#include <QtTest/QtTest>

namespace zt_strustampaetichette {

namespace {

// Tag names of the direct child elements in document order. Text and comments between them are
// passed over, and deeper levels are not entered.
QStringList childNames(const QDomNode &node)
{
    QStringList names;
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// A child that does not exist gives a null element, whose text is empty too. Where the difference
// matters, the element list or the element itself has to be checked as well.
QString childText(const QDomNode &node, const char *name)
{
    return node.firstChildElement(QLatin1String(name)).text();
}

} // namespace

// The record needs no document for most of these tests; just the last one fills a real table,
// through m_avvio.
class TestStruStampaEtichette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void defaults()
    {
        const StruStampaEtichette r;
        QCOMPARE(r.nrLabelOriz, 3);
        QCOMPARE(r.nrLabelVert, 8);
        // 3 across times 8 down. With the start position at 0, 0 the first sheet holds as many
        // labels as any other.
        QCOMPARE(r.GetEtichettePerPagina(), 24);
        QCOMPARE(r.GetEtichettePrimaPagina(), 24);
        QCOMPARE(r.margineFoglioDx + r.margineFoglioSx + r.margineFoglioAlto + r.margineFoglioBasso, 0.0);
        // In tenths of a millimetre: 10 is a margin of 1 mm.
        QCOMPARE(r.margineLabelDx, 10.0);
        QCOMPARE(r.margineLabelBasso, 10.0);
        QVERIFY(r.isCenterTextOriz && r.isCenterTextVert && r.isCorpoAuto && r.warnError);
        QVERIFY(!r.isLandscape && !r.soloRigheSelezionate && !r.preservaLineFeeds);
        QCOMPARE(r.defaultFontSize, 12);
        QCOMPARE(r.minFontSize, 8);
        QCOMPARE(r.direzioneDiStampa, 0);
        QCOMPARE(r.nrCopie, qint64(1));
        QCOMPARE(r.primaRigaSelezionata, qint64(-1));
        QVERIFY(r.testoLabel.isEmpty() && r.campiLabel.IsEmpty());
    }

    void firstPage_data()
    {
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("first");
        QTest::newRow("start") << 3 << 8 << 0 << 0 << 24;
        // The start position takes away row * across + column labels: 24 - (2 * 3 + 1) = 17. The
        // next case gives 24 - 5 = 19, and the last cell 24 - 23 = 1.
        QTest::newRow("row 2 column 1") << 3 << 8 << 2 << 1 << 17;
        QTest::newRow("row 1 column 2") << 3 << 8 << 1 << 2 << 19;
        QTest::newRow("last label") << 3 << 8 << 7 << 2 << 1;
        QTest::newRow("envelope") << 1 << 1 << 0 << 0 << 1;
    }
    void firstPage()
    {
        QFETCH(int, across);
        QFETCH(int, down);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, first);
        StruStampaEtichette r;
        r.nrLabelOriz = across;
        r.nrLabelVert = down;
        r.rigaInizio = row;
        r.colonnaInizio = column;
        QCOMPARE(r.GetEtichettePerPagina(), across * down);
        QCOMPARE(r.GetEtichettePrimaPagina(), first);
    }

    void xmlOfAFreshRecord()
    {
        const StruStampaEtichette r;
        const QDomNode xml = r.ToXml();
        QCOMPARE(xml.nodeName(), QStringLiteral("StruStampaEtichette"));
        // Names and order are compared as a whole, so adding, renaming or moving an element fails
        // here. Settings of a single run, such as start position, copies and selected rows, are
        // not among them.
        QCOMPARE(childNames(xml),
                 (QStringList{"margineFoglioDx", "margineFoglioSx", "margineFoglioAlto", "margineFoglioBasso",
                              "margineLabelDx", "margineLabelSx", "margineLabelAlto", "margineLabelBasso",
                              "nrLabelOriz", "nrLabelVert", "direzioneDiStampa", "isCenterTextOriz",
                              "isCenterTextVert", "isCorpoAuto", "defaultFontSize", "minFontSize", "isLandscape",
                              "warnError", "campiLabel", "testoLabel", "preservaLineFeeds",
                              "ParametriDlgCC_default"}));
        for (const char *margin : {"margineFoglioDx", "margineFoglioSx", "margineFoglioAlto", "margineFoglioBasso"}) {
            QCOMPARE(childText(xml, margin), QString());
            // A zero margin is still written as an element, but without any text in it, not even
            // an empty text node.
            QVERIFY(!xml.firstChildElement(QLatin1String(margin)).hasChildNodes());
        }
        QCOMPARE(childText(xml, "margineLabelSx"), QStringLiteral("10"));
        // False is written like zero, as an empty element; true is written as "1".
        QCOMPARE(childText(xml, "isLandscape"), QString());
        QCOMPARE(childText(xml, "warnError"), QStringLiteral("1"));
        QCOMPARE(childText(xml, "nrLabelVert"), QStringLiteral("8"));
    }

    // Given the element itself or a parent holding it.
    void xmlRoundTrip_data()
    {
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("element") << false;
        QTest::newRow("parent") << true;
    }
    void xmlRoundTrip()
    {
        QFETCH(bool, wrapped);
        StruStampaEtichette r;
        // The values set here differ from the defaults; a field that was not written or not read
        // would come back as its default and be noticed.
        r.margineFoglioAlto = 750;
        r.margineLabelSx = 12.5;
        r.nrLabelOriz = 2;
        r.isLandscape = true;
        r.isCenterTextOriz = false;
        r.direzioneDiStampa = 1;
        r.testoLabel = QStringLiteral("<1011> <1009>\n<1018>");
        r.preservaLineFeeds = true;
        r.AggiungiCampiLabel(1011);
        r.csDescrizioneParametri = QStringLiteral("mine");
        r.rigaInizio = 3; // run only: not written
        QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("holder"));
        QDomNode node = doc.documentElement();
        XmlSerialiser::AppendCopy(node, r.ToXml());
        // The record's element sits inside the holder. In the wrapped case FromXml() gets the
        // holder and has to find the element itself, in the other case it gets the element
        // directly.
        if (!wrapped)
            node = node.firstChildElement();
        StruStampaEtichette back;
        back.FromXml(node);
        QCOMPARE(back.margineFoglioAlto, 750.0);
        QCOMPARE(back.margineLabelSx, 12.5);
        QCOMPARE(back.nrLabelOriz, 2);
        QVERIFY(back.isLandscape && !back.isCenterTextOriz && back.preservaLineFeeds);
        QCOMPARE(back.direzioneDiStampa, 1);
        QCOMPARE(back.testoLabel, r.testoLabel);
        QVERIFY(back.campiLabel.ContentIsSame(r.campiLabel));
        QCOMPARE(back.csDescrizioneParametri, QStringLiteral("mine"));
        // 0 is the default of the new record, not the 3 that was set before writing.
        QCOMPARE(back.rigaInizio, 0);
    }

    void xmlFontSizes_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("minimum");
        // A size of zero or less, an empty element and a text that is no number all lead to the
        // default, 12 or 8.
        QTest::newRow("zero") << "<defaultFontSize>0</defaultFontSize><minFontSize>0</minFontSize>" << 12 << 8;
        QTest::newRow("empty") << "<defaultFontSize/><minFontSize>-3</minFontSize>" << 12 << 8;
        QTest::newRow("no number") << "<defaultFontSize>big</defaultFontSize>" << 12 << 6;
        // An element that is not there leaves the value the record had before, unlike one that is
        // there but empty.
        QTest::newRow("missing keeps") << "" << 20 << 6;
        QTest::newRow("read") << "<defaultFontSize>9</defaultFontSize><minFontSize>7</minFontSize>" << 9 << 7;
    }
    void xmlFontSizes()
    {
        QFETCH(QString, xml);
        QFETCH(int, size);
        QFETCH(int, minimum);
        QDomDocument doc;
        QVERIFY(doc.setContent(QStringLiteral("<StruStampaEtichette>") + xml + QStringLiteral("</StruStampaEtichette>")));
        StruStampaEtichette r;
        // Neither 20 nor 6 is a default, so a value that was kept can be told from one that fell
        // back.
        r.defaultFontSize = 20;
        r.minFontSize = 6;
        r.FromXml(doc.documentElement());
        QCOMPARE(r.defaultFontSize, size);
        QCOMPARE(r.minFontSize, minimum);
    }

    void fieldRecord()
    {
        StruStampaEtichette r;
        r.margineLabelSx = 12.5;
        r.margineFoglioDx = 1250.9;
        r.nrLabelVert = 7;
        r.isCorpoAuto = false;
        r.isLandscape = true;
        r.direzioneDiStampa = 1;
        r.testoLabel = QStringLiteral("<1011>");
        r.lastPage = 2;
        // The record's fields are numbered from a base, so the same form can sit anywhere in a
        // larger field record. Any base works as long as writing and reading use the same one.
        const int b = 100;
        ContCampo record;
        r.ConvertTo_ContCampo(record, b);
        QCOMPARE(record.CampoDatiGet(b + 1), QStringLiteral("2"));
        // Fractions are cut off, not rounded: 1250.9 becomes 1250 and 12.5 becomes 12.
        QCOMPARE(record.CampoDatiGet(b + 10), QStringLiteral("1250"));
        QCOMPARE(record.CampoDatiGet(b + 11), QString()); // zero: empty
        QCOMPARE(record.CampoDatiGet(b + 15), QStringLiteral("12"));
        QCOMPARE(record.CampoDatiGet(b + 19), QStringLiteral("7"));
        for (int n = b + 20; n <= b + 23; ++n)
            QCOMPARE(record.CampoDatiGet(n), QString());
        QCOMPARE(record.CampoDatiGet(b + 26), QString());
        QCOMPARE(record.CampoDatiGet(b + 29), QStringLiteral("1"));
        // Field b + 30 is the last one used; a caller that places other data after the record has
        // to start beyond it.
        QCOMPARE(record.QueryMaxNcdUsed(), b + 30);

        StruStampaEtichette back;
        back.ConvertFrom_ContCampo(record, b);
        // The fraction was lost in writing, so this form, unlike the XML, does not give back 12.5.
        QCOMPARE(back.margineLabelSx, 12.0);
        QCOMPARE(back.margineFoglioDx, 1250.0);
        QCOMPARE(back.nrLabelVert, 7);
        QVERIFY(!back.isCorpoAuto && back.isLandscape && back.warnError);
        QCOMPARE(back.lastPage, 2);
        // Not in this form.
        QCOMPARE(back.direzioneDiStampa, 0);
        QVERIFY(back.testoLabel.isEmpty());

        // An empty record: zero margins and counts, the default font sizes.
        StruStampaEtichette empty;
        // Reading overwrites the defaults: empty fields become 0 or false, so the 3 labels across
        // turn into 0. The font sizes are the exception, because text of size 0 could not be
        // printed.
        empty.ConvertFrom_ContCampo(ContCampo(), 0);
        QCOMPARE(empty.nrLabelOriz, 0);
        QCOMPARE(empty.margineLabelDx, 0.0);
        QCOMPARE(empty.defaultFontSize, 12);
        QCOMPARE(empty.minFontSize, 8);
        QVERIFY(!empty.warnError);
    }

    void initValuesKeepsTheText()
    {
        StruStampaEtichette r;
        r.testoLabel = QStringLiteral("<1009>");
        r.AggiungiCampiLabel(1009);
        r.nrLabelOriz = 1;
        r.rigaInizio = 4;
        r.nrCopie = 3;
        r.csDescrizioneParametri = QStringLiteral("kept");
        // Puts the layout, the start position and the number of copies back to their defaults and
        // empties the older composition, but leaves the text and the description alone.
        r.InitValues();
        QCOMPARE(r.testoLabel, QStringLiteral("<1009>"));
        QVERIFY(r.campiLabel.IsEmpty());
        QCOMPARE(r.nrLabelOriz, 3);
        QCOMPARE(r.rigaInizio, 0);
        QCOMPARE(r.nrCopie, qint64(1));
        QCOMPARE(r.csDescrizioneParametri, QStringLiteral("kept"));
    }

    void olderComposition_data()
    {
        QTest::addColumn<QList<qint32>>("entries");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QList<qint32>{} << QString();
        // Codes in the older list stand for either a field or a separator: here 1300 becomes a
        // blank and 1310 a line feed, while the other numbers turn into references in brackets.
        QTest::newRow("name and town")
            << QList<qint32>{1011, 1300, 1009, 1310, 1012} << QStringLiteral("<1011> <1009>\n<1012>");
        // 1320 gives a line feed as well. The zero ends the list, so the 1009 after it is not
        // reached.
        QTest::newRow("stops at a zero") << QList<qint32>{1011, 1320, 0, 1009} << QStringLiteral("<1011>\n");
    }
    void olderComposition()
    {
        QFETCH(QList<qint32>, entries);
        QFETCH(QString, text);
        StruStampaEtichette r;
        // The conversion replaces the text instead of adding to it; with an empty list the old
        // text is cleared.
        r.testoLabel = QStringLiteral("old text");
        // Entries are stored from field 1 on, hence i + 1.
        for (int i = 0; i < entries.size(); ++i)
            r.campiLabel.CampoDatiSet(i + 1, QString::number(entries.at(i)));
        r.ConvertiCampiLabelInQString();
        QCOMPARE(r.testoLabel, text);
    }

    void olderCompositionEdits()
    {
        StruStampaEtichette r;
        r.AggiungiCampiLabel(1011);
        r.AggiungiCampiLabel(StruStampaEtichette::CODICE_SPAZIO);
        r.AggiungiCampiLabel(1009);
        // Removes 1009 but keeps the blank before it, so the next entry takes the place of the
        // removed one.
        r.EliminaUltimoCampoLabel();
        r.AggiungiCampiLabel(1018);
        r.ConvertiCampiLabelInQString();
        QCOMPARE(r.testoLabel, QStringLiteral("<1011> <1018>"));
        r.EliminaTuttiCampiLabel();
        QVERIFY(r.campiLabel.IsEmpty());
    }

    void errorsWrittenToTheRows()
    {
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("400.120"));
        QVERIFY(doc);
        ZDTabDati *table = doc->GetTabDati(100);
        // A new table already has one row; two more after it make rows 0 to 2.
        QVERIFY(table->RigheInsert(1, 2));
        ListaContCampo labels;
        // 7 and -1 lie outside the table. They must be passed over without an error and without
        // adding rows, which the count at the end confirms.
        for (int row : {0, 1, 2, 7, -1}) {
            ContCampo label;
            label.CampoDatiSet(StruStampaEtichette::NCD_RIGA, QString::number(row));
            // Row 1 has a label without an error and its field has to stay empty.
            if (row != 1)
                label.CampoDatiSet(StruStampaEtichette::NCD_ERRORE, QStringLiteral("x"));
            labels << label;
        }
        StruStampaEtichette::RiportaErroriInTabDati(table, labels);
        // The row gets a fixed text in field 1050, not the content of the label's error field,
        // which is just "x" here.
        QCOMPARE(table->GetRigaList()->at(0).CampoDatiGet(1050), QStringLiteral("Too wide"));
        QCOMPARE(table->GetRigaList()->at(1).CampoDatiGet(1050), QString());
        QCOMPARE(table->GetRigaList()->at(2).CampoDatiGet(1050), QStringLiteral("Too wide"));
        QCOMPARE(table->count(), qint64(3));
    }

private:
    // Started once for the class and closed at its end; cleanup() releases what a test has opened.
    AvvioDocumenti m_avvio;
};

} // namespace zt_strustampaetichette

using zt_strustampaetichette::TestStruStampaEtichette;
ZEL_TEST(TestStruStampaEtichette)
#include "tst_strustampaetichette.moc"

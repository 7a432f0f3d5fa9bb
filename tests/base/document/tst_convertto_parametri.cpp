/*
 * Checks the export parameters of ConvertTo_Parametri, which can be filled in three ways: by the
 * defaults of a type number, from an XML node, and from a map of short command keys. Both ways of
 * reading change an existing object in place, so much of the code sets a value first and then
 * checks that it was changed or left alone. The XML tests cover writing, partial reading and a
 * full round trip. The last test shows how a file name is combined with the folder of a document.
 */
#include "common/zeltest.h"
#include "base/document/cartellaappdes.h"
#include "base/document/convertto_parametri.h"
#include "base/document/zelcartella.h"
#include "system/xmlserialiser.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QtTest>

namespace zt_convertto_parametri {

// Collects the tag names of the direct child elements in document order. Text nodes and deeper
// levels are skipped.
QStringList childNames(const QDomNode &node)
{
    QStringList names;
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

class TestConvertToParametri : public QObject
{
    Q_OBJECT
private slots:
    // The type number given to the constructor chooses the defaults. Type 0 is the base, and the
    // other types are checked on the flags that matter for them. The remaining tests rely on these
    // starting values.
    void defaultsPerType()
    {
        const ConvertTo_Parametri none;
        QCOMPARE(none.tipo, 0);
        QVERIFY(none.shellExecute && none.soloColonneVisibili && none.useStyleSheet && none.includiStat);
        QVERIFY(!none.includiFieldList && !none.esportaComeDati && !none.conIndiceTabelle);
        QCOMPARE(none.maxNrPeriodi, 36);
        QCOMPARE(none.formatoPagina, QStringLiteral("A4"));
        // Here -1 stands for "no first row chosen", since 0 would be a real row index.
        QCOMPARE(none.primaRiga, qint64(-1));

        const ConvertTo_Parametri html(1);
        QVERIFY(html.conIndiceTabelle);
        QVERIFY(html.useStyleSheet && html.soloColonneVisibili);

        // Type 2 writes the field list and drops the limit to visible columns and the style sheet.
        // The table index, which type 1 switches on, stays off.
        const ConvertTo_Parametri xml(2);
        QVERIFY(xml.includiFieldList && !xml.soloColonneVisibili && !xml.useStyleSheet && xml.shellExecute);
        QVERIFY(!xml.conIndiceTabelle);

        const ConvertTo_Parametri excel(3);
        // Unlike types 1, 2 and 5, type 3 is checked to start with shellExecute off.
        QVERIFY(!excel.shellExecute && excel.includiFieldList && !excel.soloColonneVisibili && !excel.useStyleSheet);

        const ConvertTo_Parametri txt(6);
        QVERIFY(txt.esportaComeDati && !txt.soloColonneVisibili && !txt.includiFieldList);

        const ConvertTo_Parametri pdf(5);
        QVERIFY(pdf.soloColonneVisibili && pdf.useStyleSheet && pdf.shellExecute && !pdf.esportaComeDati);
    }

    // The words are matched with their exact case, so "PDF" gives 0 although "pdf" gives 5.
    // Unknown and empty words also give 0, the same number as an object built without a type.
    // "txt" is not among the known words, although the constructor accepts type 6.
    void tipoDaStringa_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("type");
        QTest::newRow("html") << "html" << 1;
        QTest::newRow("xml") << "xml" << 2;
        QTest::newRow("excel") << "excel" << 3;
        QTest::newRow("pdf") << "pdf" << 5;
        QTest::newRow("PDF") << "PDF" << 0;
        QTest::newRow("txt") << "txt" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void tipoDaStringa()
    {
        QFETCH(QString, word);
        QFETCH(int, type);
        QCOMPARE(ConvertTo_Parametri::GetTipoDaStringa(word), type);
    }

    void xmlFormInOrder()
    {
        ConvertTo_Parametri p(2);
        // The name contains characters that are special in XML. It's compared as the text of the
        // DOM node, so it must come back with &, < and > unchanged.
        p.csFileName = QStringLiteral("out & <x>.xml");
        p.maxNrPeriodi = 12;
        const QDomNode node = p.ToXml();
        QCOMPARE(node.nodeName(), QStringLiteral("ArchiviaOpzioni"));
        // The lists are compared as a whole, so the order of the elements counts as well as their
        // names. A new stored field needs its entry here at the right place.
        const QStringList expected = {
            "csFileName", "csIntestazione1", "csIntestazione2", "csIntestazione3", "shellExecute",
            "conTitoliColonne", "conTableBorder", "useStyleSheet", "useInternalStyleSheet", "embedStyleSheet",
            "csFileNameStyleSheet", "includiFieldList", "soloColonneVisibili", "esportaComeDati", "conSaltoPagina",
            "maxNrPeriodi", "includiStyleList", "includiViewList", "creaNomiCelle", "creaNomiTabelle", "usaNomiXML",
            "proteggiTabelle", "numerazionePagineProgressiva", "formatoPagina", "conNumeroPagina", "conData",
            "includiStat", "ricalcolaTutto", "ParametriDlgCC_default"};
        QCOMPARE(childNames(node), expected);
        QCOMPARE(node.firstChildElement("shellExecute").text(), QStringLiteral("1"));
        // Flags are written as an element in either state: "1" for true and an element without
        // content for false. Type 2 starts with useStyleSheet off, so the element must exist but
        // have no children.
        QVERIFY(!node.firstChildElement("useStyleSheet").isNull());
        QVERIFY(!node.firstChildElement("useStyleSheet").hasChildNodes());
        QCOMPARE(node.firstChildElement("maxNrPeriodi").text(), QStringLiteral("12"));
        QCOMPARE(node.firstChildElement("csFileName").text(), p.csFileName);
    }

    // An element that is missing leaves its field as it was. It is not reset to a default, so a
    // short XML fragment can override a single value.
    void readOnlyFileNameKeepsTheRest()
    {
        QDomDocument doc;
        QVERIFY(doc.setContent(QStringLiteral("<Comp><ArchiviaOpzioni><csFileName>a.xml</csFileName>"
                                              "</ArchiviaOpzioni></Comp>")));
        // Type 3 starts with includiFieldList on and shellExecute off. Both differ from the type 0
        // defaults, so a reader that first reset the object would be noticed.
        ConvertTo_Parametri p(3);
        p.includiViewList = true;
        p.csIntestazione1 = QStringLiteral("Head");
        // The node passed in is the parent of ArchiviaOpzioni, while roundTrip passes the
        // ArchiviaOpzioni node itself. FromXml has to accept both.
        p.FromXml(doc.documentElement());
        QCOMPARE(p.csFileName, QStringLiteral("a.xml"));
        QVERIFY(p.includiViewList && p.includiFieldList && !p.shellExecute);
        QCOMPARE(p.csIntestazione1, QStringLiteral("Head"));
        QCOMPARE(p.maxNrPeriodi, 36);
    }

    void roundTrip()
    {
        // The written object has type 1 and the reading one type 0, so values that travel through
        // the XML can be told from those that only come from the constructor.
        ConvertTo_Parametri w(1);
        w.csFileName = QStringLiteral("/tmp/x.html");
        w.csIntestazione1 = QStringLiteral("One");
        w.csIntestazione2 = QStringLiteral("Two");
        w.csIntestazione3 = QStringLiteral("Three");
        w.shellExecute = false;
        w.conTitoliColonne = false;
        w.conTableBorder = false;
        w.useStyleSheet = false;
        w.useInternalStyleSheet = false;
        w.embedStyleSheet = true;
        w.csFileNameStyleSheet = QStringLiteral("s.css");
        w.includiFieldList = true;
        w.soloColonneVisibili = false;
        w.esportaComeDati = true;
        w.conSaltoPagina = true;
        w.maxNrPeriodi = 7;
        w.includiStyleList = false;
        w.includiViewList = true;
        w.creaNomiCelle = true;
        w.creaNomiTabelle = false;
        w.usaNomiXML = false;
        w.proteggiTabelle = false;
        w.numerazionePagineProgressiva = false;
        w.formatoPagina = QStringLiteral("A5 landscape");
        w.conNumeroPagina = false;
        w.conData = false;
        w.includiStat = false;
        w.ricalcolaTutto = false;
        w.csDescrizioneParametri = QStringLiteral("mine");
        // The title and the cover flag have no element in the XML. They are set to unusual values
        // here so that the end of the test can show that they don't reach the reader.
        w.titolo = QStringLiteral("not stored");
        w.conCopertina = false;

        // This object starts with shellExecute, useStyleSheet, soloColonneVisibili and includiStat
        // on. They end up false only if an empty element really clears a flag and isn't skipped as
        // missing.
        ConvertTo_Parametri r(0);
        r.FromXml(w.ToXml());
        QCOMPARE(r.csFileName, w.csFileName);
        QCOMPARE(r.csIntestazione1, w.csIntestazione1);
        QCOMPARE(r.csIntestazione2, w.csIntestazione2);
        QCOMPARE(r.csIntestazione3, w.csIntestazione3);
        QCOMPARE(r.shellExecute, false);
        QCOMPARE(r.conTitoliColonne, false);
        QCOMPARE(r.conTableBorder, false);
        QCOMPARE(r.useStyleSheet, false);
        QCOMPARE(r.useInternalStyleSheet, false);
        QCOMPARE(r.embedStyleSheet, true);
        QCOMPARE(r.csFileNameStyleSheet, w.csFileNameStyleSheet);
        QCOMPARE(r.includiFieldList, true);
        QCOMPARE(r.soloColonneVisibili, false);
        QCOMPARE(r.esportaComeDati, true);
        QCOMPARE(r.conSaltoPagina, true);
        QCOMPARE(r.maxNrPeriodi, 7);
        QCOMPARE(r.includiStyleList, false);
        QCOMPARE(r.includiViewList, true);
        QCOMPARE(r.creaNomiCelle, true);
        QCOMPARE(r.creaNomiTabelle, false);
        QCOMPARE(r.usaNomiXML, false);
        QCOMPARE(r.proteggiTabelle, false);
        QCOMPARE(r.numerazionePagineProgressiva, false);
        QCOMPARE(r.formatoPagina, w.formatoPagina);
        QCOMPARE(r.conNumeroPagina, false);
        QCOMPARE(r.conData, false);
        QCOMPARE(r.includiStat, false);
        QCOMPARE(r.ricalcolaTutto, false);
        QCOMPARE(r.csDescrizioneParametri, QStringLiteral("mine"));
        // Unkeyed fields keep the reader's values.
        QCOMPARE(r.tipo, 0);
        // w has type 1 and so its table index flag is on, but r keeps the type 0 value, which is
        // off. A caller who needs the type or these fields has to set them apart from the XML.
        QVERIFY(r.titolo.isEmpty());
        QVERIFY(r.conCopertina);
        QVERIFY(!r.conIndiceTabelle);
    }

    // In the command form a letter stands for one flag: a capital switches it on and a small
    // letter switches it off. The meaning of the letter depends on the key, so "A" is
    // ricalcolaTutto under export_include but creaNomiCelle under export_op_excel.
    void commandForm_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("include A") << "export_include" << "A" << "ricalcolaTutto" << false << true;
        // When both forms of a letter are given, the result is off, although the capital comes
        // last in the text.
        QTest::newRow("include aA clears") << "export_include" << "aA" << "ricalcolaTutto" << true << false;
        QTest::newRow("include b") << "export_include" << "b" << "includiStat" << true << false;
        // Letters without a meaning for the key are passed over and leave the flag as it was.
        QTest::newRow("include other letters") << "export_include" << "Zz" << "includiStat" << true << true;
        // This case and the next use the same value, "Ab", to show that each letter acts on its
        // own flag: A switches one on and b switches the other off.
        QTest::newRow("html A") << "export_op_html" << "Ab" << "useStyleSheet" << false << true;
        QTest::newRow("html b") << "export_op_html" << "Ab" << "useInternalStyleSheet" << true << false;
        QTest::newRow("html C") << "export_op_html" << "C" << "embedStyleSheet" << false << true;
        QTest::newRow("html e") << "export_op_html" << "e" << "conTableBorder" << true << false;
        QTest::newRow("html f") << "export_op_html" << "f" << "conTitoliColonne" << true << false;
        QTest::newRow("html G") << "export_op_html" << "G" << "conSaltoPagina" << false << true;
        QTest::newRow("html H") << "export_op_html" << "H" << "esportaComeDati" << false << true;
        QTest::newRow("excel A") << "export_op_excel" << "A" << "creaNomiCelle" << false << true;
        QTest::newRow("excel b") << "export_op_excel" << "b" << "creaNomiTabelle" << true << false;
        QTest::newRow("excel c") << "export_op_excel" << "c" << "usaNomiXML" << true << false;
        QTest::newRow("excel d") << "export_op_excel" << "d" << "proteggiTabelle" << true << false;
        QTest::newRow("xml B") << "export_op_xml" << "B" << "includiViewList" << false << true;
        QTest::newRow("xml C") << "export_op_xml" << "C" << "esportaComeDati" << false << true;
        QTest::newRow("txt a") << "export_op_txt" << "a" << "soloColonneVisibili" << true << false;
        QTest::newRow("txt B") << "export_op_txt" << "B" << "esportaComeDati" << false << true;
    }
    void commandForm()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QFETCH(bool, before);
        QFETCH(bool, after);
        ConvertTo_Parametri p(0);
        // Links the field names of the data table to the members of p. The pointers lead into p
        // itself, so the flag read after the conversion is the live value.
        const QMap<QString, bool *> fields = {
            {"ricalcolaTutto", &p.ricalcolaTutto}, {"includiStat", &p.includiStat},
            {"useStyleSheet", &p.useStyleSheet}, {"useInternalStyleSheet", &p.useInternalStyleSheet},
            {"embedStyleSheet", &p.embedStyleSheet}, {"conTableBorder", &p.conTableBorder},
            {"conTitoliColonne", &p.conTitoliColonne}, {"conSaltoPagina", &p.conSaltoPagina},
            {"esportaComeDati", &p.esportaComeDati}, {"creaNomiCelle", &p.creaNomiCelle},
            {"creaNomiTabelle", &p.creaNomiTabelle}, {"usaNomiXML", &p.usaNomiXML},
            {"proteggiTabelle", &p.proteggiTabelle}, {"includiViewList", &p.includiViewList},
            {"soloColonneVisibili", &p.soloColonneVisibili}};
        bool *flag = fields.value(field);
        // An unknown name in the data table gives a null pointer from the map. The check ends the
        // test there, before the pointer is used.
        QVERIFY(flag);
        *flag = before;
        // The flag was set to the opposite of the expected result, except in the case for unknown
        // letters. The constructor's default can therefore not make a case pass by accident.
        p.ConvertFrom_Map({{key, value}});
        QCOMPARE(*flag, after);
    }

    void commandFormOrderAndNames()
    {
        ConvertTo_Parametri p(2);
        p.csFileName = QStringLiteral("keep.xml");
        p.csIntestazione1 = QStringLiteral("H1");
        // The map has no key for the file name, so the old name must remain.
        p.ConvertFrom_Map({{"export_op_xml", "a"}});
        QCOMPARE(p.csFileName, QStringLiteral("keep.xml"));
        // The later key wins for a flag two keys name.
        p.soloColonneVisibili = false;
        p.ConvertFrom_Map({{"export_op_html", "D"}, {"export_op_xml", "a"}});
        QVERIFY(!p.soloColonneVisibili);
        // Here html switches the flag off and txt switches it on, and the result is on. Together
        // with the pair above this shows that the later key decides, not the small letter.
        p.ConvertFrom_Map({{"export_op_html", "d"}, {"export_op_txt", "A"}});
        QVERIFY(p.soloColonneVisibili);
        // xml C switches the flag on and txt b then clears it. So txt counts as later than xml,
        // although it comes first in alphabetical order.
        p.ConvertFrom_Map({{"export_op_xml", "C"}, {"export_op_txt", "b"}});
        QVERIFY(!p.esportaComeDati);

        // Gives every html letter from a to h in both forms, the small ones first, and so clears
        // the two flags checked below. Settings without a key in this map, such as the heading and
        // the page format, stay untouched.
        p.ConvertFrom_Map({{"cmd_p1", "out.xml"}, {"export_ss", "t.xsl"}, {"export_op_html", "abcdefghABCDEFGH"}});
        QCOMPARE(p.csFileName, QStringLiteral("out.xml"));
        QCOMPARE(p.csFileNameStyleSheet, QStringLiteral("t.xsl"));
        QVERIFY(p.shellExecute);
        QCOMPARE(p.csIntestazione1, QStringLiteral("H1"));
        QCOMPARE(p.formatoPagina, QStringLiteral("A4"));
        QVERIFY(!p.useStyleSheet && !p.conTableBorder);
    }

    void fullFileName()
    {
        ConvertTo_Parametri p(2);
        p.csFileName = QStringLiteral("out.xml");
        // Without a document there is no folder to add, and the name comes back as it is.
        QCOMPARE(p.GetFullFileName(nullptr), QStringLiteral("out.xml"));
        OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella doc(o);
        QVERIFY(doc.PathCartella_SetDefault(QStringLiteral("/data/books/")));
        // cleanPath removes doubled separators, so the check doesn't depend on whether the
        // folder's final slash and the joining slash both end up in the result.
        QCOMPARE(QDir::cleanPath(p.GetFullFileName(&doc)), QStringLiteral("/data/books/out.xml"));
        // An absolute name is returned unchanged even when the document has a default folder.
        p.csFileName = QStringLiteral("/elsewhere/out.xml");
        QCOMPARE(p.GetFullFileName(&doc), QStringLiteral("/elsewhere/out.xml"));
    }
};

} // namespace zt_convertto_parametri

using zt_convertto_parametri::TestConvertToParametri;
ZEL_TEST(TestConvertToParametri)
#include "tst_convertto_parametri.moc"

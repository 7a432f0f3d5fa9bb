/*
 * Checks that a dialog parameter record survives each of its stored forms: XML elements, numbered
 * fields in a ContCampo, and system key entries in a row list or a document. A small derived
 * record stands in for a real dialog's, so the tests also see whether the base class reaches
 * overridden converters. The tests mostly write one record, read it into a second that starts with
 * different values, and compare the two. The last test covers a record that keeps column view
 * differences inside a DOM element handed to it. Each test builds its own data, so their order
 * does not matter.
 */
#include "common/zeltest.h"
#include "base/document/cartellaappdes.h"
#include "base/document/parametridlg.h"
#include "base/data/rigalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/zelcartella.h"
#include "system/contcampo.h"
#include "system/xmlserialiser.h"

#include <QtTest>

namespace zt_parametridlg {

namespace {

// A record as the dialogs derive them: own fields numbered above the base,
// its own element holding the base fields last.
class ParamEsempio : public ParametriDlgXML
{
public:
    // Runs this class's own InitValues, which calls the base one first, so a new record and a
    // reset one hold the same values.
    ParamEsempio() { ParamEsempio::InitValues(); }
    void InitValues() override
    {
        ParametriDlgXML::InitValues();
        conto.clear();
        dettaglio = false;
    }
    // Overwrites conto when the map has "account" and touches nothing else. An absent key
    // therefore keeps the old value, and the base fields survive the call.
    void ConvertFrom_Map(const QMap<QString, QString> &options) override
    {
        if (options.contains(QStringLiteral("account")))
            conto = options.value(QStringLiteral("account"));
    }
    // Field numbers are relative to base: with base 1100, conto is field 1110 and dettaglio 1111,
    // above the base class's own, such as lastPage at 1101. The offsets must match those in
    // ConvertTo_ContCampo.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override
    {
        ParametriDlgXML::ConvertFrom_ContCampo(record, base);
        conto = record.CampoDatiGet(base + 10);
        // Any non-empty text counts as true, even "0", so the writer has to store false as an
        // empty string.
        dettaglio = !record.CampoDatiGet(base + 11).isEmpty();
    }
    void ConvertTo_ContCampo(ContCampo &record, int base) const override
    {
        ParametriDlgXML::ConvertTo_ContCampo(record, base);
        record.CampoDatiSet(base + 10, conto);
        record.CampoDatiSet(base + 11, dettaglio ? QStringLiteral("1") : QString());
    }
    void FromXml(const QDomNode &node) override
    {
        if (node.isNull())
            return;
        // Accepts either the parent of the ParamEsempio element or a node that holds the fields
        // directly. The base class is then given the same node and looks for its own element
        // inside it.
        QDomNode own = node.firstChildElement(QStringLiteral("ParamEsempio"));
        if (own.isNull())
            own = node;
        ParametriDlgXML::FromXml(own);
        XmlSerialiser::XmlToQString(own, QStringLiteral("conto"), conto);
        XmlSerialiser::XmlToBool(own, QStringLiteral("dettaglio"), dettaglio);
    }
    QDomNode ToXml() const override
    {
        // The document outlives the call because the returned element still belongs to it; a plain
        // local would be destroyed on return. Each call creates a new element that is not inserted
        // into the document.
        thread_local QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("ParamEsempio"));
        QDomElement element = doc.createElement(QStringLiteral("ParamEsempio"));
        XmlSerialiser::StringToXml(QStringLiteral("conto"), conto, element);
        XmlSerialiser::BoolToXml(QStringLiteral("dettaglio"), dettaglio, element);
        element.appendChild(ParametriDlgXML::ToXml());
        return element;
    }

    QString conto;
    bool dettaglio = false;
};

// A missing child also gives an empty string, so this cannot tell an absent element from an empty
// one.
QString childText(const QDomNode &node, const QString &name)
{
    return node.firstChildElement(name).text();
}

} // namespace

class TestParametriDlg : public QObject
{
    Q_OBJECT

private slots:
    void freshRecordXml();
    // Qt Test pairs this with the slot of the same name without _data, and runs that slot once for
    // each row added here.
    void roundTripRestoresValues_data();
    void roundTripRestoresValues();
    void readsWithoutWrapper();
    void missingElementsKeepValues();
    void derivedRecordRoundTrip();
    void fieldRecordForm();
    void sysKeyRows();
    void sysKeyDocument();
    void viewDifferences();
};

void TestParametriDlg::freshRecordXml()
{
    const ParametriDlgXML record;
    const QDomNode node = record.ToXml();
    QCOMPARE(node.nodeName(), QStringLiteral("ParametriDlgCC_default"));
    QStringList children;
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        children << e.tagName();
    // Checks names and order together. It also gives the hasChildNodes checks below their meaning,
    // since a missing element has no children either.
    QCOMPARE(children, (QStringList{"lastPage", "csDescrizioneParametri", "apriDialogoImpostazioni", "soloLettura"}));
    QCOMPARE(childText(node, "lastPage"), QStringLiteral("0"));
    QVERIFY(!node.firstChildElement("csDescrizioneParametri").hasChildNodes());
    QCOMPARE(childText(node, "apriDialogoImpostazioni"), QStringLiteral("1"));
    // False is written as an empty element, while true is written as "1".
    QVERIFY(!node.firstChildElement("soloLettura").hasChildNodes());
}

void TestParametriDlg::roundTripRestoresValues_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("defaults") << 0 << QString() << true << false;
    // The description holds characters that XML must escape, so the trip through text is tested as
    // well as the DOM.
    QTest::newRow("all set") << 3 << QStringLiteral("Year & <end>") << false << true;
    QTest::newRow("negative page") << -1 << QStringLiteral("x") << true << true;
}

void TestParametriDlg::roundTripRestoresValues()
{
    QFETCH(int, page);
    QFETCH(QString, description);
    QFETCH(bool, open);
    QFETCH(bool, readOnly);
    ParametriDlgXML written;
    written.lastPage = page;
    written.csDescrizioneParametri = description;
    written.apriDialogoImpostazioni = open;
    written.soloLettura = readOnly;
    // Through text, as compositions are stored.
    QDomDocument doc;
    // The node belongs to another document, so a deep copy is imported before it is attached.
    doc.appendChild(doc.importNode(written.ToXml(), true));
    QDomDocument reread;
    QVERIFY(reread.setContent(doc.toString()));

    // Starts from values that differ from those expected, so a field that FromXml skipped would
    // show. Page 9 is used by no data row, and both flags start inverted.
    ParametriDlgXML read;
    read.lastPage = 9;
    read.csDescrizioneParametri = QStringLiteral("other");
    read.apriDialogoImpostazioni = !open;
    read.soloLettura = !readOnly;
    // Passes the document node, whose child is the ParametriDlgCC_default element; the next test
    // passes a node that holds the fields directly.
    read.FromXml(reread);
    QCOMPARE(read.lastPage, page);
    QCOMPARE(read.csDescrizioneParametri, description);
    QCOMPARE(read.apriDialogoImpostazioni, open);
    QCOMPARE(read.soloLettura, readOnly);
}

void TestParametriDlg::readsWithoutWrapper()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<p><lastPage>4</lastPage><csDescrizioneParametri>d</csDescrizioneParametri>"
                                          "<apriDialogoImpostazioni/><soloLettura>1</soloLettura></p>")));
    ParametriDlgXML record;
    record.FromXml(doc.documentElement());
    QCOMPARE(record.lastPage, 4);
    QCOMPARE(record.csDescrizioneParametri, QStringLiteral("d"));
    // An element that is present but empty reads as false, although the initial value is true.
    QCOMPARE(record.apriDialogoImpostazioni, false);
    QCOMPARE(record.soloLettura, true);
}

void TestParametriDlg::missingElementsKeepValues()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<p><ParametriDlgCC_default><lastPage>x</lastPage>"
                                          "</ParametriDlgCC_default></p>")));
    ParametriDlgXML record;
    record.csDescrizioneParametri = QStringLiteral("kept");
    record.soloLettura = true;
    // A non-zero start separates the two cases: the unreadable "x" turns 5 into 0, whereas an
    // absent element would have left 5.
    record.lastPage = 5;
    record.FromXml(doc.documentElement());
    QCOMPARE(record.lastPage, 0); // not a number reads as 0
    QCOMPARE(record.csDescrizioneParametri, QStringLiteral("kept"));
    QCOMPARE(record.soloLettura, true);
    // A null node changes nothing; returning to the initial values takes an explicit InitValues.
    record.FromXml(QDomNode());
    QCOMPARE(record.csDescrizioneParametri, QStringLiteral("kept"));
    record.InitValues();
    QCOMPARE(record.csDescrizioneParametri, QString());
    QCOMPARE(record.apriDialogoImpostazioni, true);
    QCOMPARE(record.soloLettura, false);
}

void TestParametriDlg::derivedRecordRoundTrip()
{
    ParamEsempio written;
    written.conto = QStringLiteral("1000");
    written.dettaglio = true;
    written.lastPage = 2;
    written.soloLettura = true;
    const QDomNode node = written.ToXml();
    QCOMPARE(node.nodeName(), QStringLiteral("ParamEsempio"));
    QCOMPARE(node.lastChildElement().tagName(), QStringLiteral("ParametriDlgCC_default"));

    QDomDocument holder;
    QDomElement root = holder.createElement(QStringLiteral("root"));
    holder.appendChild(root);
    // FromXml looks for the record's element among the children of the node it gets, hence the
    // enclosing root.
    root.appendChild(holder.importNode(node, true));
    ParamEsempio read;
    read.FromXml(root);
    QCOMPARE(read.conto, QStringLiteral("1000"));
    QCOMPARE(read.dettaglio, true);
    QCOMPARE(read.lastPage, 2);
    QCOMPARE(read.soloLettura, true);

    QMap<QString, QString> options{{QStringLiteral("account"), QStringLiteral("2000")}};
    read.ConvertFrom_Map(options);
    QCOMPARE(read.conto, QStringLiteral("2000"));
    // Still 2 from the XML, because the map conversion leaves the base fields alone.
    QCOMPARE(read.lastPage, 2);
}

void TestParametriDlg::fieldRecordForm()
{
    ParamEsempio written;
    written.lastPage = 7;
    written.conto = QStringLiteral("A");
    ContCampo record;
    // With base 1100, lastPage goes to field 1101 and conto to 1110.
    written.ConvertTo_ContCampo(record, 1100);
    QCOMPARE(record.CampoDatiGet(1101), QStringLiteral("7"));
    QCOMPARE(record.CampoDatiGet(1110), QStringLiteral("A"));

    ParamEsempio read;
    read.lastPage = 3;
    read.ConvertFrom_ContCampo(record, 1100);
    QCOMPARE(read.lastPage, 7);
    QCOMPARE(read.conto, QStringLiteral("A"));
    // Page 0 is stored as an absent field and reads back as 0.
    read.lastPage = 0;
    ContCampo zero;
    read.ConvertTo_ContCampo(zero, 0);
    ParamEsempio other;
    // Starts at 4 so that the 0 below must come from the conversion, not from the initial value.
    other.lastPage = 4;
    other.ConvertFrom_ContCampo(zero, 0);
    QCOMPARE(other.lastPage, 0);
}

void TestParametriDlg::sysKeyRows()
{
    RigaList rows;
    ParamEsempio record;
    record.lastPage = 3;
    record.conto = QStringLiteral("1020");
    // Nothing is stored yet: the lookup reports failure and must leave the record as it was.
    QVERIFY(!record.SysKey_GetValue(&rows, QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI"), QString()));
    QCOMPARE(record.lastPage, 3);
    // An empty first key is refused.
    QVERIFY(!record.SysKey_SetValue(&rows, QString(), QStringLiteral("K"), QString()));
    QVERIFY(record.SysKey_SetValue(&rows, QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI"), QString()));

    ParamEsempio fresh;
    QVERIFY(fresh.SysKey_GetValue(&rows, QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI"), QString()));
    QCOMPARE(fresh.lastPage, 3);
    // The base class does not know conto, so its return shows that the inherited storing and
    // loading go through the overridden converters.
    QCOMPARE(fresh.conto, QStringLiteral("1020"));
    // Another subkey is another entry.
    QVERIFY(!fresh.SysKey_GetValue(&rows, QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI"),
                                   QStringLiteral("x")));
}

void TestParametriDlg::sysKeyDocument()
{
    ParametriDlgXML record;
    record.lastPage = 5;
    // The cast selects the overload that takes a document, as there is another for a row list. A
    // null document gives false in both directions.
    QVERIFY(!record.SysKey_SetValue(static_cast<ZelCartella *>(nullptr), QStringLiteral("S"), QStringLiteral("K")));
    QVERIFY(!record.SysKey_GetValue(static_cast<const ZelCartella *>(nullptr), QStringLiteral("S"),
                                    QStringLiteral("K")));
    // The braces matter: with parentheses this line would declare a function instead of creating a
    // document.
    ZelCartella doc{OpzioniCreaCartella()};
    // Creates the key table if the new document has none, since the entry below is stored in it.
    if (!doc.HasSysKeyTable())
        doc.SysKey_CreateUnit();
    QVERIFY(doc.HasSysKeyTable());
    QVERIFY(record.SysKey_SetValue(&doc, QStringLiteral("S"), QStringLiteral("K")));
    ParametriDlgXML read;
    QVERIFY(read.SysKey_GetValue(&doc, QStringLiteral("S"), QStringLiteral("K")));
    QCOMPARE(read.lastPage, 5);
}

void TestParametriDlg::viewDifferences()
{
    TipoVisteList reference;
    ColonnaList view;
    view.nrVista = 1;
    view.ColonnaInsertAt(TipoColonna(QStringLiteral("Account"), 10, TipoDefCampo(TVC_Testo), 100), -1);
    reference.ColonnaListSet(view);
    // Copied before the heading is altered, so the two lists differ in that one column heading.
    TipoVisteList changed = reference;
    changed.viste[0].colonne[0].intestazione1 = QStringLiteral("Konto");

    ParametriVisteXML empty;
    // This record was never given an element through FromXml, so it has nowhere to put the
    // difference.
    empty.SetParamDiffVistaList(&changed, &reference);
    QVERIFY(empty.ToXml().isNull()); // no content, nothing stored

    QDomDocument doc;
    QDomElement content = doc.createElement(QStringLiteral("param"));
    doc.appendChild(content);
    ParametriVisteXML record;
    // The record keeps working on this very element rather than on a copy, which is why
    // doc.toString() below shows its changes.
    record.FromXml(content);
    // Without a reference list there is nothing to compare with, and the element stays empty.
    record.SetParamDiffVistaList(&changed, nullptr);
    QVERIFY(!record.ToXml().hasChildNodes());
    record.SetParamDiffVistaList(&changed, &reference);
    record.SetParamDiffVistaList(&changed, &reference);
    // One difference element, replaced rather than repeated.
    QCOMPARE(record.ToXml().childNodes().count(), 1);
    const QDomElement diff = record.ToXml().firstChildElement(QStringLiteral("tipoVisteList"));
    QVERIFY(!diff.isNull());
    QVERIFY(doc.toString().contains(QStringLiteral("Konto")));
    record.ClearParamVista();
    QVERIFY(!record.ToXml().hasChildNodes());
    QVERIFY(!doc.toString().contains(QStringLiteral("Konto")));
    // The base fields of the record stay those of ParametriDlgXML.
    QCOMPARE(record.apriDialogoImpostazioni, true);
}

} // namespace zt_parametridlg

using zt_parametridlg::TestParametriDlg;

// The using declaration above lets the macro name the class without its namespace. The moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
ZEL_TEST_GUILESS(TestParametriDlg)
#include "tst_parametridlg.moc"

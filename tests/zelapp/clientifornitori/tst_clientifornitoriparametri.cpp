// The settings record of the customer and supplier lists: defaults, its XML
// form (order of the keys, what a reader keeps when keys are missing, how a
// boolean reads) and its field-map form.
#include "common/zeltest.h"

#include "system/contcampo.h"
#include "system/xmlserialiser.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

#include <QDomDocument>
#include <QtTest/QtTest>

namespace zt_clientifornitoriparametri {

// Checks the settings record by filling its fields, running one conversion and comparing what
// comes out. The round trips write from one object and read into a fresh one, so a value that gets
// lost on the way shows up as a default. The XML tests build on each other: toXmlOrder fixes what
// is written, fromXml what is accepted, including forms that the writer does not produce. The last
// test calls a static function that turns a template and an invoice number into a file path.
QStringList childNames(const QDomNode &node)
{
    QStringList names;
    // Only direct child elements are visited, in document order. Text, comments and deeper levels
    // are left out, so journalParam counts as one name.
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// The document belongs to the caller because the returned element is only a handle into its tree,
// so the document should stay alive while the element is in use.
QDomElement elemento(QDomDocument &doc, const QString &xml)
{
    QString error;
    doc.setContent(xml, &error);
    return doc.documentElement();
}

class TestClientiFornitoriParametri : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        ClientiFornitori_Parametri p;
        // The fields get values other than their defaults first, so that the checks prove
        // InitValues resets them and doesn't just find them untouched.
        p.csGruppo = QStringLiteral("X");
        p.csScadenzaFattureInGiorni = 5;
        p.journalParam.includiAnnoPrecedente = true;
        p.journalParam.maxNrAnniPrecedenti = 4;
        p.InitValues();
        QVERIFY(p.csGruppo.isEmpty());
        QCOMPARE(p.csScadenzaFattureInGiorni, 30);
        QCOMPARE(p.csPrimoTermineRichiamoInGiorni, 0);
        QCOMPARE(p.csSecondoTermineRichiamoInGiorni, 0);
        QCOMPARE(p.csTerzoTermineRichiamoInGiorni, 0);
        QCOMPARE(p.csCommandLineOpenDocInvoice, QStringLiteral("<DocInvoice>.doc"));
        QVERIFY(!p.journalParam.includiAnnoPrecedente);
        QCOMPARE(p.journalParam.maxNrAnniPrecedenti, 1);
        QVERIFY(p.apriDialogoImpostazioni);
    }

    void classIdentity()
    {
        ClientiFornitori_Parametri c;
        Fornitori_Parametri f;
        // The calls go through a base reference, so they reach the supplier versions only if the
        // methods are virtual. Code that takes a ClientiFornitori_Parametri & depends on this to
        // tell suppliers from customers.
        ClientiFornitori_Parametri &asBase = f;
        QCOMPARE(c.GetClassId(), QStringLiteral("PARAMCUSTOMERSSUPPLIERS"));
        QCOMPARE(asBase.GetClassId(), QStringLiteral("PARAMSUPPLIERS"));
        QCOMPARE(asBase.GetClassName(), QStringLiteral("Parametri fornitori"));
        QVERIFY(!c.IsFornitori());
        QVERIFY(asBase.IsFornitori());
        // Both write the same element: only the class id tells them apart.
        QCOMPARE(f.ToXml().nodeName(), c.ToXml().nodeName());
    }

    void toXmlOrder()
    {
        ClientiFornitori_Parametri p;
        p.csGruppo = QStringLiteral("DEB");
        p.filtraSingoloConto = true;
        const QDomNode node = p.ToXml();
        QCOMPARE(node.nodeName(), QStringLiteral("ClientiFornitoriParam"));
        // The complete list is compared, so a key that is added, dropped or moved makes the test
        // fail.
        QCOMPARE(childNames(node),
                 (QStringList{"csGruppo", "filtraSingoloConto", "csSingoloConto", "filtraSingoloDocumento",
                              "csSingoloDocumento", "csScadenzaFattureInGiorni", "csPrimoTermineRichiamoInGiorni",
                              "csSecondoTermineRichiamoInGiorni", "csTerzoTermineRichiamoInGiorni",
                              "csCommandLineOpenDocInvoice", "journalParam", "ParametriDlgCC_default"}));
        QCOMPARE(node.firstChildElement("csGruppo").text(), QStringLiteral("DEB"));
        // True is written as "1" and false as empty text, not as "0". This has to match the
        // reader, which takes any text as true, so a written "0" would come back as true.
        QCOMPARE(node.firstChildElement("filtraSingoloConto").text(), QStringLiteral("1"));
        QCOMPARE(node.firstChildElement("filtraSingoloDocumento").text(), QString());
        QCOMPARE(node.firstChildElement("csScadenzaFattureInGiorni").text(), QStringLiteral("30"));
        QCOMPARE(childNames(node.firstChildElement("journalParam")), QStringList{"JournalTransactionsParam"});
    }

    void roundTripXml()
    {
        Fornitori_Parametri p;
        p.csGruppo = QStringLiteral("CRED");
        // One filter is set and the other left off, so both forms of a boolean make the trip: "1"
        // must come back as true and the empty element as false.
        p.filtraSingoloDocumento = true;
        p.csSingoloDocumento = QStringLiteral("F-12");
        p.csPrimoTermineRichiamoInGiorni = 10;
        p.csTerzoTermineRichiamoInGiorni = 7;
        p.csCommandLineOpenDocInvoice = QStringLiteral("inv/<DocInvoice>.pdf");
        p.journalParam.includiAnnoPrecedente = true;
        p.journalParam.maxNrAnniPrecedenti = 3;
        // This description is not among the element names listed in toXmlOrder, yet it has to
        // survive the trip as well.
        p.csDescrizioneParametri = QStringLiteral("mine");
        Fornitori_Parametri back;
        back.FromXml(p.ToXml());
        QCOMPARE(back.csGruppo, p.csGruppo);
        QVERIFY(back.filtraSingoloDocumento);
        QVERIFY(!back.filtraSingoloConto);
        QCOMPARE(back.csSingoloDocumento, p.csSingoloDocumento);
        QCOMPARE(back.csPrimoTermineRichiamoInGiorni, 10);
        QCOMPARE(back.csTerzoTermineRichiamoInGiorni, 7);
        QCOMPARE(back.csCommandLineOpenDocInvoice, p.csCommandLineOpenDocInvoice);
        QVERIFY(back.journalParam.includiAnnoPrecedente);
        QCOMPARE(back.journalParam.maxNrAnniPrecedenti, 3);
        QCOMPARE(back.csDescrizioneParametri, QStringLiteral("mine"));
    }

    // Missing keys keep the reader's values; a node without the element is
    // read directly; a boolean is true for any text, also "0".
    void fromXml_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("gruppo");
        QTest::addColumn<bool>("filtro");
        QTest::addColumn<int>("scadenza");
        // The term is missing from this XML, so it stays at 30, the value the new object starts
        // with.
        QTest::newRow("only group") << "<ClientiFornitoriParam><csGruppo>10</csGruppo></ClientiFornitoriParam>"
                                    << "10" << false << 30;
        // Here the node passed in is an outer element, and the settings are found in its child.
        // The next case has no such child, so the keys are read from the node itself whatever its
        // name.
        QTest::newRow("wrapped") << "<x><ClientiFornitoriParam><csGruppo>2</csGruppo>"
                                    "<csScadenzaFattureInGiorni>45</csScadenzaFattureInGiorni>"
                                    "</ClientiFornitoriParam></x>"
                                 << "2" << false << 45;
        QTest::newRow("keys on the node") << "<other><csGruppo>3</csGruppo></other>" << "3" << false << 30;
        // The text "0" is not empty and therefore reads as true. The next case is the opposite: an
        // element that is present but empty reads as false, unlike a missing one, which changes
        // nothing.
        QTest::newRow("zero is true") << "<ClientiFornitoriParam><filtraSingoloConto>0</filtraSingoloConto>"
                                         "</ClientiFornitoriParam>"
                                      << "" << true << 30;
        QTest::newRow("empty is false") << "<ClientiFornitoriParam><filtraSingoloConto/></ClientiFornitoriParam>"
                                        << "" << false << 30;
    }
    void fromXml()
    {
        QFETCH(QString, xml);
        QFETCH(QString, gruppo);
        QFETCH(bool, filtro);
        QFETCH(int, scadenza);
        QDomDocument doc;
        ClientiFornitori_Parametri p;
        // An empty element must turn a true value false.
        p.filtraSingoloConto = xml.contains(QLatin1String("<filtraSingoloConto/>"));
        p.FromXml(elemento(doc, xml));
        QCOMPARE(p.csGruppo, gruppo);
        QCOMPARE(p.filtraSingoloConto, filtro);
        QCOMPARE(p.csScadenzaFattureInGiorni, scadenza);
        // No case contains these two keys, so they must still hold the defaults after every read.
        QCOMPARE(p.csCommandLineOpenDocInvoice, QStringLiteral("<DocInvoice>.doc"));
        QCOMPARE(p.csPrimoTermineRichiamoInGiorni, 0);
    }

    void nullNodeChangesNothing()
    {
        ClientiFornitori_Parametri p;
        p.csGruppo = QStringLiteral("K");
        // A null node must not reset the record either: the group stays "K" instead of going back
        // to empty.
        p.FromXml(QDomNode());
        QCOMPARE(p.csGruppo, QStringLiteral("K"));
    }

    void fieldMap_data()
    {
        QTest::addColumn<int>("base");
        // Field numbers are counted from a base, so with 100 the group is in field 120 and not 20.
        // The second case would fail if a number were used without the base.
        QTest::newRow("0") << 0;
        QTest::newRow("100") << 100;
    }
    void fieldMap()
    {
        QFETCH(int, base);
        ClientiFornitori_Parametri p;
        // Nearly every field gets a value other than its default, and the three reminder terms get
        // 1, 2 and 3, so that two swapped fields would be noticed.
        p.lastPage = 2;
        p.csGruppo = QStringLiteral("G");
        p.filtraSingoloConto = true;
        p.csSingoloConto = QStringLiteral("1100");
        p.filtraSingoloDocumento = true;
        p.csSingoloDocumento = QStringLiteral("7");
        p.csScadenzaFattureInGiorni = 60;
        p.csPrimoTermineRichiamoInGiorni = 1;
        p.csSecondoTermineRichiamoInGiorni = 2;
        p.csTerzoTermineRichiamoInGiorni = 3;
        p.csCommandLineOpenDocInvoice = QStringLiteral("d/<DocInvoice>");
        p.journalParam.includiAnnoPrecedente = true;
        p.journalParam.maxNrAnniPrecedenti = 4;
        ContCampo record;
        p.ConvertTo_ContCampo(record, base);
        // These checks pin the field numbers themselves. The trip back alone would still pass if
        // writer and reader both moved to another number.
        QCOMPARE(record.CampoDatiGet(base + 20), QStringLiteral("G"));
        QCOMPARE(record.CampoDatiGetli(base + 21), qint64(1));
        QCOMPARE(record.CampoDatiGet(base + 29), QStringLiteral("d/<DocInvoice>"));
        QCOMPARE(record.CampoDatiGetli(base + 30), qint64(1));
        QCOMPARE(record.CampoDatiGetli(base + 31), qint64(4));

        ClientiFornitori_Parametri back;
        // These two options are set on the reading side only and are not in the record. If the
        // reader replaced the whole journalParam, they would be lost.
        back.journalParam.addBudget = true;
        back.journalParam.periodoComplessivo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
        back.ConvertFrom_ContCampo(record, base);
        QCOMPARE(back.lastPage, 2);
        QCOMPARE(back.csGruppo, p.csGruppo);
        QVERIFY(back.filtraSingoloConto && back.filtraSingoloDocumento);
        QCOMPARE(back.csSingoloConto, p.csSingoloConto);
        QCOMPARE(back.csSingoloDocumento, p.csSingoloDocumento);
        QCOMPARE(back.csScadenzaFattureInGiorni, 60);
        QCOMPARE(back.csPrimoTermineRichiamoInGiorni, 1);
        QCOMPARE(back.csSecondoTermineRichiamoInGiorni, 2);
        QCOMPARE(back.csTerzoTermineRichiamoInGiorni, 3);
        QCOMPARE(back.csCommandLineOpenDocInvoice, p.csCommandLineOpenDocInvoice);
        QVERIFY(back.journalParam.includiAnnoPrecedente);
        QCOMPARE(back.journalParam.maxNrAnniPrecedenti, 4);
        // Only the two previous-year options travel in the field map.
        QVERIFY(back.journalParam.addBudget);
        QVERIFY(back.journalParam.periodoComplessivo.periodoSpecificato);
    }

    // The invoice number names a file of the folder, never another place
    // and never a command.
    void docInvoicePath_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("path");
        // The number takes the place of <DocInvoice>, and a relative result is put below the given
        // folder: "F-12" gives /books/F-12.doc. A template that starts with a slash is used
        // without the folder.
        QTest::newRow("default") << "<DocInvoice>.doc" << "F-12" << "/books/F-12.doc";
        QTest::newRow("sub-folder") << "inv/<DocInvoice>.pdf" << "7" << "/books/inv/7.pdf";
        QTest::newRow("absolute template") << "/docs/<DocInvoice>.pdf" << "7" << "/docs/7.pdf";
        // Characters with a meaning to a shell are kept as they are, because the result is only a
        // file name.
        QTest::newRow("shell text stays a name") << "<DocInvoice>.doc" << "1;rm x" << "/books/1;rm x.doc";
        // A separator is allowed in the template, as the sub-folder case shows, but not in the
        // number. The refusal is an empty path, which is also the answer to a line break, an empty
        // number and an empty template.
        QTest::newRow("slash") << "<DocInvoice>.doc" << "../../etc/passwd" << "";
        QTest::newRow("backslash") << "<DocInvoice>.doc" << "..\\x" << "";
        QTest::newRow("newline") << "<DocInvoice>.doc" << "1\n2" << "";
        QTest::newRow("empty number") << "<DocInvoice>.doc" << "" << "";
        QTest::newRow("empty template") << "" << "7" << "";
    }
    void docInvoicePath()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, invoice);
        QFETCH(QString, path);
        QCOMPARE(ClientiFornitori_Parametri::DocInvoicePath(commandLine, invoice, QStringLiteral("/books")), path);
    }
};

} // namespace zt_clientifornitoriparametri

using zt_clientifornitoriparametri::TestClientiFornitoriParametri;

// As the class has Q_OBJECT in a .cpp file, the .moc include below is needed for its meta-object
// code.
ZEL_TEST_GUILESS(TestClientiFornitoriParametri)
#include "tst_clientifornitoriparametri.moc"

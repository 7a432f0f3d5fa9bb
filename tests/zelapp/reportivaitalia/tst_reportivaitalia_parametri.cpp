// The options of the Italian VAT reports: defaults, the XML element in its
// fixed order, reading by key (missing keys keep their values, any text
// is a true flag), a round trip and a composition kept by the document.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "system/xmlserialiser.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

#include <QtTest/QtTest>

namespace zt_reportivaitalia_parametri {

// Tag and text of each child of the record's element, in order.
QStringList figli(const ReportIvaItalia_Parametri &p)
{
    QStringList out;
    const QDomElement e = p.ToXml().toElement();
    // Only element children are visited, so text or comment nodes between them would not disturb
    // the order being checked.
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        // A child without child elements is written as tag and text, for example
        // "applicaSoglia=1"; one with a structure inside gives its tag alone, such as "ccMargini".
        // An empty child counts as simple and ends in the equals sign, as "stampaDefinitiva=" does
        // for a false flag.
        const bool semplice = c.firstChildElement().isNull();
        out << c.tagName() + (semplice ? QLatin1Char('=') + c.text() : QString());
    }
    return out;
}

// Every field that the element carries, as one comparable text.
QString valori(const ReportIvaItalia_Parametri &p)
{
    // One joined text lets a single comparison cover the whole record and show all values when it
    // fails. A field added to the options must be added here as well, or the round trip tests will
    // not notice its loss. ccTestiOri is left out, and roundTrip() checks it separately.
    return QStringList{QString::number(p.visualizzaDataOra), QString::number(p.numerazioneAutomaticaProtocollo),
                       QString::number(p.stampaDefinitiva), p.registroRichiesto,
                       p.limiteImportoConFattura.GetAsQString(true), p.limiteImportoSenzaFattura.GetAsQString(true),
                       QString::number(p.applicaSoglia), QString::number(p.ccMargini.MarginTop()),
                       QString::number(p.ccMargini.MarginBottom()), QString::number(p.ccMargini.MarginLeft()),
                       QString::number(p.ccMargini.MarginRight()), QString::number(p.ccMargini.Intestazione()),
                       QString::number(p.ccMargini.AdattaMargini()), p.TestoImportoVuoto(),
                       QString::number(p.periodo.periodoSpecificato), p.periodo.csPeriodo_DataInizio.toString(),
                       p.periodo.csPeriodo_DataFine.toString(), p.csDescrizioneParametri,
                       QString::number(p.lastPage), QString::number(p.apriDialogoImpostazioni),
                       QString::number(p.soloLettura)}
        .join(QLatin1Char('|'));
}

// A record whose every field differs from the defaults.
ReportIvaItalia_Parametri modificato()
{
    // The tests rely on each value differing from its default: a field that the reader skips then
    // keeps the default and shows up in the comparison.
    ReportIvaItalia_Parametri p;
    p.visualizzaDataOra = true;
    p.numerazioneAutomaticaProtocollo = true;
    p.stampaDefinitiva = true;
    p.registroRichiesto = QStringLiteral("Acquisti");
    // Zero is the special case of the limits. It is written as an empty text, so the reader has to
    // turn an empty element into 0 rather than leave the 3000 of a new record.
    p.limiteImportoConFattura = CDecimal(QStringLiteral("0"));
    p.limiteImportoSenzaFattura = CDecimal(QStringLiteral("1234.5"));
    p.applicaSoglia = false;
    // The four margins all differ from one another, so two sides exchanged in writing or reading
    // would be noticed.
    p.ccMargini.MarginTop(22);
    p.ccMargini.MarginBottom(7);
    p.ccMargini.MarginLeft(31);
    p.ccMargini.MarginRight(4);
    p.ccMargini.Intestazione(3);
    p.ccMargini.AdattaMargini(false);
    p.ccTesti.CampoDatiSet(ReportIvaItalia_Parametri::TESTO_IMPORTO_VUOTO, QStringLiteral("-"));
    p.periodo.SetPeriodo(QStringLiteral("20130101"), QStringLiteral("20130331"));
    // Set after the dates, so the value does not depend on what SetPeriodo does to the flag.
    p.periodo.periodoSpecificato = true;
    p.csDescrizioneParametri = QStringLiteral("Trimestre 1");
    p.lastPage = 2;
    p.apriDialogoImpostazioni = false;
    p.soloLettura = true;
    return p;
}

class TestReportIvaItaliaParametri : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // Other tests lean on these values: elementInOrder() expects them as text, and
    // missingKeepsTheValue() expects them to survive a reading that does not mention them.
    void defaults()
    {
        const ReportIvaItalia_Parametri p;
        // The expected margins are written as floats because QCOMPARE wants the same type on both
        // sides.
        QCOMPARE(p.ccMargini.MarginTop(), 10.0f);
        QCOMPARE(p.ccMargini.MarginBottom(), 10.0f);
        QCOMPARE(p.ccMargini.MarginLeft(), 15.0f);
        QCOMPARE(p.ccMargini.MarginRight(), 15.0f);
        // The others at the margins' own defaults.
        const MarginiStampa own;
        QCOMPARE(p.ccMargini.Intestazione(), own.Intestazione());
        QCOMPARE(p.ccMargini.PieDiPagina(), own.PieDiPagina());
        QCOMPARE(p.ccMargini.Rilegatura(), own.Rilegatura());
        QCOMPARE(p.ccMargini.AdattaMargini(), own.AdattaMargini());
        QCOMPARE(p.registroRichiesto, QStringLiteral("Registro IVA unico"));
        QCOMPARE(p.limiteImportoConFattura.GetAsQString(true), QStringLiteral("3000"));
        QCOMPARE(p.limiteImportoSenzaFattura.GetAsQString(true), QStringLiteral("3600"));
        QVERIFY(p.applicaSoglia);
        QVERIFY(!p.visualizzaDataOra);
        QVERIFY(!p.numerazioneAutomaticaProtocollo);
        QVERIFY(!p.stampaDefinitiva);
        QCOMPARE(p.TestoImportoVuoto(), QStringLiteral("0.00"));
        // The two sets of texts start equal. Later changes go to ccTesti alone, and ccTestiOri
        // keeps the defaults.
        QVERIFY(p.ccTestiOri.ContentIsSame(p.ccTesti));
        QVERIFY(!p.periodo.periodoSpecificato);
        QVERIFY(p.apriDialogoImpostazioni);
        QVERIFY(!p.soloLettura);
    }

    // InitValues puts every default back but keeps the period's dates.
    void initValuesKeepsThePeriodDates()
    {
        // Starting from a record with everything changed makes any field that InitValues leaves
        // alone visible, for example a top margin still at 22 instead of 10.
        ReportIvaItalia_Parametri p = modificato();
        p.InitValues();
        QVERIFY(!p.periodo.periodoSpecificato);
        QCOMPARE(p.periodo.csPeriodo_DataInizio.toString(), QStringLiteral("20130101"));
        QCOMPARE(p.periodo.csPeriodo_DataFine.toString(), QStringLiteral("20130331"));
        // The expected record is a new one with the surviving values put in by hand. All the rest
        // of it is at the defaults, so one comparison covers both what is reset and what is kept.
        ReportIvaItalia_Parametri fresh;
        fresh.periodo.SetPeriodo(QStringLiteral("20130101"), QStringLiteral("20130331"));
        // Cleared after the dates are set, so the expected flag is false whatever SetPeriodo does
        // to it.
        fresh.periodo.periodoSpecificato = false;
        // The header distance and the adapt flag are not among the defaults.
        fresh.ccMargini.Intestazione(3);
        fresh.ccMargini.AdattaMargini(false);
        QCOMPARE(valori(p), valori(fresh));
    }

    void elementInOrder()
    {
        const ReportIvaItalia_Parametri p;
        QCOMPARE(p.ToXml().nodeName(), QStringLiteral("ReportIvaItaliaParametri"));
        // The comparison covers the order as well as the contents. A true flag is written as "1"
        // and a false one as an empty element, which is still present. For the structured children
        // only the place is checked here; their contents are covered by roundTrip().
        QCOMPARE(figli(p), QStringList({"visualizzaDataOra=", "numerazioneAutomaticaProtocollo=", "stampaDefinitiva=",
                                        "registroRichiesto=Registro IVA unico", "limiteImportoConFattura=3000",
                                        "limiteImportoSenzaFattura=3600", "applicaSoglia=1", "ccMargini", "ccTesti",
                                        "periodo", "ParametriDlgCC_default"}));
        // The 2012 edition's limit 0 is written as no text and read as 0.
        ReportIvaItalia_Parametri zero;
        zero.limiteImportoConFattura.SetToZero();
        QVERIFY(figli(zero).contains(QStringLiteral("limiteImportoConFattura=")));
    }

    void roundTrip()
    {
        const ReportIvaItalia_Parametri original = modificato();
        // The target starts at the defaults, which differ from the original everywhere, so each
        // value that matches afterwards must have been read from the XML.
        ReportIvaItalia_Parametri read;
        read.FromXml(original.ToXml());
        QCOMPARE(valori(read), valori(original));
        // An empty text and the adapt flag off are kept too.
        ReportIvaItalia_Parametri vuoto = modificato();
        // The default text is "0.00". If the reader took an empty text for a missing one, that
        // default would come back in place of the empty string.
        vuoto.ccTesti.CampoDatiSet(ReportIvaItalia_Parametri::TESTO_IMPORTO_VUOTO, QString());
        ReportIvaItalia_Parametri readEmpty;
        readEmpty.FromXml(vuoto.ToXml());
        QCOMPARE(valori(readEmpty), valori(vuoto));
        QVERIFY(!readEmpty.ccMargini.AdattaMargini());
        QCOMPARE(readEmpty.TestoImportoVuoto(), QString());
        // ccTestiOri is not written: it stays the copy of the defaults.
        QCOMPARE(read.ccTestiOri.CampoDatiGet(ReportIvaItalia_Parametri::TESTO_IMPORTO_VUOTO), QStringLiteral("0.00"));

        // The element itself and an element holding it read alike.
        QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("holder"));
        // A DOM node belongs to the document that created it, so the element is imported first;
        // the true argument copies its children too, without which the record would arrive empty.
        doc.documentElement().appendChild(doc.importNode(original.ToXml(), true));
        ReportIvaItalia_Parametri viaParent;
        // Here FromXml gets the holder element and has to find the record's element below it,
        // whereas the first reading was given that element directly.
        viaParent.FromXml(doc.documentElement());
        QCOMPARE(valori(viaParent), valori(original));
    }

    // Each flag read from an element holding a text, "0" too, or none.
    void flags_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        // Four flags with three texts each give twelve rows. The "0" rows matter most: the text is
        // not read as a number, so even "0" switches a flag on, and only an empty element switches
        // it off.
        for (const char *tag : {"visualizzaDataOra", "numerazioneAutomaticaProtocollo", "stampaDefinitiva",
                                "applicaSoglia"}) {
            QTest::addRow("%s 0", tag) << tag << "0" << true;
            QTest::addRow("%s x", tag) << tag << "x" << true;
            QTest::addRow("%s empty", tag) << tag << "" << false;
        }
    }
    void flags()
    {
        QFETCH(QString, tag);
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("ReportIvaItaliaParametri"));
        XmlSerialiser::StringToXml(tag, text, doc.documentElement());
        ReportIvaItalia_Parametri p;
        // Each flag starts at the opposite of the expected value. For the text "0" it starts false
        // and must become true, for an empty text it starts true and must become false, so a
        // reader that ignored the element would fail in every row.
        p.applicaSoglia = !expected;
        p.visualizzaDataOra = p.numerazioneAutomaticaProtocollo = p.stampaDefinitiva = !expected;
        p.FromXml(doc.documentElement());
        // Picks the field that belongs to the tag of the row. The last branch takes any other tag
        // as applicaSoglia, so a flag added to the data needs a branch of its own here.
        const bool read = tag == QLatin1String("visualizzaDataOra")                 ? p.visualizzaDataOra
                          : tag == QLatin1String("numerazioneAutomaticaProtocollo") ? p.numerazioneAutomaticaProtocollo
                          : tag == QLatin1String("stampaDefinitiva")                ? p.stampaDefinitiva
                                                                                    : p.applicaSoglia;
        QCOMPARE(read, expected);
    }

    // A missing element keeps the value the record had; an empty register
    // element empties the register.
    void missingKeepsTheValue()
    {
        QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("ReportIvaItaliaParametri"));
        // The only child given is an empty register element, so one reading shows both cases: an
        // element that is present but empty, and elements that are absent.
        XmlSerialiser::StringToXml(QStringLiteral("registroRichiesto"), QString(), doc.documentElement());
        ReportIvaItalia_Parametri p;
        p.FromXml(doc.documentElement());
        QCOMPARE(p.limiteImportoSenzaFattura.GetAsQString(true), QStringLiteral("3600"));
        QCOMPARE(p.limiteImportoConFattura.GetAsQString(true), QStringLiteral("3000"));
        QCOMPARE(p.TestoImportoVuoto(), QStringLiteral("0.00"));
        QCOMPARE(p.ccMargini.MarginLeft(), 15.0f);
        // The record started with "Registro IVA unico", so an empty register shows that the empty
        // element was applied and not skipped.
        QVERIFY(p.registroRichiesto.isEmpty());

        ReportIvaItalia_Parametri unchanged = modificato();
        // A null node has no elements at all, so the whole record must stay as it was. It starts
        // from the modified values, since a reset to the defaults would otherwise go unnoticed.
        unchanged.FromXml(QDomNode());
        QCOMPARE(valori(unchanged), valori(modificato()));
    }

    // Stored as a composition of a document and read back equal.
    void keptAsAComposition()
    {
        LibroConta b(100, 110);
        IPreferiti list(b.doc.get(), QStringLiteral("ReportIvaItaliaRegistri"), QStringLiteral("Registri IVA"));
        const ReportIvaItalia_Parametri original = modificato();
        QVERIFY(list.SetParametriPreferito(QStringLiteral("Trimestre"), original));
        QVERIFY(list.Salva(false));
        // A second list with the same key on the same document has to get the composition from
        // what was saved, not from the memory of the first list. The key must match exactly the
        // one used for storing.
        const IPreferiti again(b.doc.get(), QStringLiteral("ReportIvaItaliaRegistri"), QStringLiteral("Registri IVA"));
        // Starts at the defaults, so equality with the modified record can only come from the
        // composition just read.
        ReportIvaItalia_Parametri read;
        QVERIFY(again.GetParametriPreferito(QStringLiteral("Trimestre"), read));
        QCOMPARE(valori(read), valori(original));
    }
};

} // namespace zt_reportivaitalia_parametri

using zt_reportivaitalia_parametri::TestReportIvaItaliaParametri;
ZEL_TEST_GUILESS(TestReportIvaItaliaParametri)
#include "tst_reportivaitalia_parametri.moc"

// The reminder settings (defaults, XML form, what a reader keeps) and the
// reminder style sheet (its rules after the general report styles).
#include "common/zeltest.h"

#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/clientifornitori/cb_richiami_parametri.h"
#include "zelapp/reportlayout/stylebuilder.h"

#include <QDomDocument>
#include <QtTest/QtTest>

namespace zt_richiamiparametri {

// Takes a Richiami_Parametri through its defaults, a reset, a write to XML and a read back, then
// applies Richiami_Stile to an empty sheet and compares the result with what StyleBuilder alone
// gives. A slot with a _data twin runs once per row of that twin's table and builds its own
// objects, so no row depends on another. The two free helpers reduce a node to its child tag names
// and a settings object to its five flags, so one comparison covers a whole set.
QStringList nomiFigli(const QDomNode &node)
{
    QStringList names;
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// The order here is that of the expected flag lists below, and also that of the first five
// elements ToXml writes. Changing it means reordering those lists too, or they would check the
// wrong flags.
QList<bool> flags(const Richiami_Parametri &p)
{
    return {p.creaRegistrazioniRichiami, p.soloFattureScadute, p.stampaEstratto, p.stampaIntestazionePagina,
            p.stampaTabellaRiepilogo};
}

// The accented letter is spelled as its two UTF-8 bytes, so the text must be read with
// QString::fromUtf8. The space after \xa8 ends the escape, which would otherwise take in any hex
// digit that followed.
const char *const kCoda = "Vi preghiamo di verificare e di regolare le fatture scadute entro 10 giorni. Se il vostro "
                          "versamento si \xc3\xa8 incrociato con questo scritto, vogliate considerarlo nullo.";

class TestRichiamiParametri : public QObject
{
    Q_OBJECT
private slots:
    void defaults_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        const QString coda = QString::fromUtf8(kCoda);
        // Texts 4 and 6, below the second and third reminder titles, are expected to be identical,
        // so both rows share this string.
        const QString malgrado = QString::fromUtf8("Malgrado i nostri solleciti, constatiamo che l'importo menzionato "
                                                   "di seguito \xc3\xa8 ancora scoperto. ")
                                 + coda;
        QTest::newRow("1") << 1 << "Estratto conto";
        QTest::newRow("2") << 2
                           << "In allegato vi inviamo un estratto del vostro conto che presenta un saldo in nostro "
                              "favore. "
                                  + coda;
        QTest::newRow("3") << 3 << "2. Richiamo";
        QTest::newRow("4") << 4 << malgrado;
        QTest::newRow("5") << 5 << "3. Richiamo";
        QTest::newRow("6") << 6 << malgrado;
        QTest::newRow("7") << 7 << "Cordiali saluti.";
        QTest::newRow("8") << 8 << "0.00";
    }
    void defaults()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        // Nothing but the constructor runs here, so the defaults must already be in place without
        // a call to InitValues.
        const Richiami_Parametri p;
        QCOMPARE(p.ccTesti.CampoDatiGet(key), text);
        QCOMPARE(p.ccTestiOri.CampoDatiGet(key), text);
        QCOMPARE(flags(p), (QList<bool>{true, false, false, true, true}));
        // Key 9 lies just past the eight texts and must read as empty.
        QVERIFY(p.ccTesti.CampoDatiGet(9).isEmpty());
    }

    // Everything back to its defaults but the margins.
    void initValuesKeepsMargins()
    {
        Richiami_Parametri p;
        // Each value set from here on differs from its default, so a reset that skipped one of
        // them would show up below.
        p.ccMargini.MarginLeft(33);
        p.ccTesti.CampoDatiSet(7, QStringLiteral("Distinti saluti"));
        p.ccTestiOri.CampoDatiSet(1, QStringLiteral("x"));
        p.stampaEstratto = true;
        p.creaRegistrazioniRichiami = false;
        p.csDescrizioneParametri = QStringLiteral("d");
        p.InitValues();
        QCOMPARE(p.ccMargini.MarginLeft(), 33.0f);
        QCOMPARE(p.ccTesti.CampoDatiGet(7), QStringLiteral("Cordiali saluti."));
        QCOMPARE(p.ccTestiOri.CampoDatiGet(1), QStringLiteral("Estratto conto"));
        QCOMPARE(flags(p), (QList<bool>{true, false, false, true, true}));
        QVERIFY(p.csDescrizioneParametri.isEmpty());
    }

    void toXml()
    {
        Richiami_Parametri p;
        // The other two flags start false, so this leaves all five false.
        p.creaRegistrazioniRichiami = p.stampaIntestazionePagina = p.stampaTabellaRiepilogo = false;
        p.csDescrizioneParametri = QStringLiteral("mine");
        const QDomNode node = p.ToXml();
        QCOMPARE(node.nodeName(), QStringLiteral("RichiamiParam"));
        QCOMPARE(nomiFigli(node), (QStringList{"creaRegistrazioniRichiami", "soloFattureScadute", "stampaEstratto",
                                               "stampaIntestazionePagina", "stampaTabellaRiepilogo", "ccMargini",
                                               "ccTesti", "ccTestiOri", "ParametriDlgCC_default"}));
        // A false flag is written as an element without text. A missing element would also give an
        // empty text here, so it is the name list above that proves the five are present.
        for (const QString &name : nomiFigli(node).mid(0, 5))
            QCOMPARE(node.firstChildElement(name).text(), QString());
        QCOMPARE(nomiFigli(node.firstChildElement("ccTesti")), QStringList{"ContCampo"});
        Richiami_Parametri all;
        // The remaining three flags are true by default, so all five are now true and each must be
        // written as "1".
        all.soloFattureScadute = all.stampaEstratto = true;
        const QDomNode set = all.ToXml();
        for (const QString &name : nomiFigli(set).mid(0, 5))
            QCOMPARE(set.firstChildElement(name).text(), QStringLiteral("1"));
    }

    void roundTrip()
    {
        Richiami_Parametri p;
        p.ccMargini.MarginTop(42);
        p.ccMargini.AdattaMargini(true);
        p.ccTesti.CampoDatiSet(1, QStringLiteral("Sollecito"));
        // Text 8 defaults to "0.00"; emptying it tells a stored empty text from one that was never
        // stored.
        p.ccTesti.CampoDatiSet(8, QString());
        p.soloFattureScadute = true;
        p.stampaTabellaRiepilogo = false;
        p.csDescrizioneParametri = QStringLiteral("Q1");
        // The reader starts from the defaults, so any changed value found in it can only have come
        // from the XML.
        Richiami_Parametri back;
        back.FromXml(p.ToXml());
        QCOMPARE(back.ccMargini.MarginTop(), 42.0f);
        QVERIFY(back.ccMargini.AdattaMargini());
        QCOMPARE(back.ccTesti.CampoDatiGet(1), QStringLiteral("Sollecito"));
        // The emptied text stays empty, not its default.
        QCOMPARE(back.ccTesti.CampoDatiGet(8), QString());
        QCOMPARE(back.ccTesti.CampoDatiGet(7), QStringLiteral("Cordiali saluti."));
        // Text 8 was emptied in ccTesti alone, so the other set must still hold its default after
        // the trip.
        QCOMPARE(back.ccTestiOri.CampoDatiGet(8), QStringLiteral("0.00"));
        QCOMPARE(flags(back), (QList<bool>{true, true, false, true, false}));
        QCOMPARE(back.csDescrizioneParametri, QStringLiteral("Q1"));
    }

    // A missing flag element keeps the value; any text reads true, only an
    // empty element false; a node without "RichiamiParam" is read itself;
    // without "ccTesti" the texts stay.
    void fromXml_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QList<bool>>("expected");
        QTest::addColumn<QString>("text1");
        // Nothing inside the element, so the expected flags are exactly the starting ones that
        // fromXml sets.
        QTest::newRow("empty element") << "<RichiamiParam/>" << QList<bool>{false, true, true, false, true}
                                       << "Mio titolo";
        // The text "0" still reads true because it is not empty, while the empty stampaEstratto
        // turns true into false. The three flags not named keep their starting values.
        QTest::newRow("some flags") << "<x><RichiamiParam><soloFattureScadute>0</soloFattureScadute>"
                                       "<stampaEstratto/></RichiamiParam></x>"
                                    << QList<bool>{false, true, false, false, true} << "Mio titolo";
        QTest::newRow("flags on the node") << "<other><creaRegistrazioniRichiami>yes</creaRegistrazioniRichiami>"
                                              "<stampaTabellaRiepilogo></stampaTabellaRiepilogo></other>"
                                           << QList<bool>{true, true, true, false, false} << "Mio titolo";
        // Only text 3 is supplied, yet text 1 is expected empty: reading ccTesti replaces the
        // whole set instead of merging into it.
        QTest::newRow("texts replaced") << "<RichiamiParam><ccTesti><ContCampo><cc><nrColonna>3</nrColonna>"
                                           "<valore>T3</valore></cc></ContCampo></ccTesti></RichiamiParam>"
                                        << QList<bool>{false, true, true, false, true} << "";
    }
    void fromXml()
    {
        QFETCH(QString, xml);
        QFETCH(QList<bool>, expected);
        QFETCH(QString, text1);
        Richiami_Parametri p;
        // The four flags set here are the opposite of their defaults, so a reader that reset
        // missing flags instead of keeping them would be caught.
        p.creaRegistrazioniRichiami = false;
        p.soloFattureScadute = true;
        p.stampaEstratto = true;
        p.stampaIntestazionePagina = false;
        p.ccTesti.CampoDatiSet(1, QStringLiteral("Mio titolo"));
        QDomDocument doc;
        QVERIFY(doc.setContent(xml));
        p.FromXml(doc.documentElement());
        QCOMPARE(flags(p), expected);
        QCOMPARE(p.ccTesti.CampoDatiGet(1), text1);
        // Only the row that replaces the texts expects an empty text 1, so the supplied text 3 is
        // checked for that row alone.
        if (text1.isEmpty())
            QCOMPARE(p.ccTesti.CampoDatiGet(3), QStringLiteral("T3"));
        // A null node must change nothing, so the flags stay as the first read left them.
        p.FromXml(QDomNode());
        QCOMPARE(flags(p), expected);
    }

    // The 32 rules follow the general report styles: each selector carries
    // its values, and where the base sheet has a rule of the same selector
    // the reminder's comes later, so it wins the cascade.
    void style_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        QTest::newRow("body family") << "body" << "font-family" << "verdana,arial,helvetica";
        QTest::newRow("body size") << "body" << "font-size" << "10";
        QTest::newRow("phead.table.header") << "phead.table.header" << "padding-bottom" << "2em";
        QTest::newRow("table") << "table" << "width" << "auto";
        QTest::newRow("header3") << ".header3" << "text-align" << "right";
        QTest::newRow("address") << ".address" << "padding-left" << "23em";
        QTest::newRow("closure") << ".closure" << "padding-top" << "2em";
        QTest::newRow("title3") << ".title3" << "font-size" << "8";
        QTest::newRow("details") << "table.details" << "margin-top" << "2em";
        QTest::newRow("thead date") << "thead td.date" << "padding-left" << "1em";
        QTest::newRow("tr") << "tr" << "padding-bottom" << "0.2em";
        QTest::newRow("group") << "td.group" << "padding-top" << "1em";
        QTest::newRow("total description") << "tr.total td.description" << "text-decoration" << "none";
        QTest::newRow("partial amount") << "tr.partial_total td.amount" << "padding-bottom" << "0.5em";
        QTest::newRow("error") << "p.error" << "color" << "red";
    }
    void style()
    {
        QFETCH(QString, selector);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        // The base sheet is built separately to learn how many general rules there are; the
        // reminder sheet must hold exactly 32 more.
        Report::CssStyleSheet base;
        StyleBuilder().ApplyStyle(base);
        Report::CssStyleSheet sheet;
        Richiami_Stile rs;
        QCOMPARE(rs.GetName(), QStringLiteral("Richiami_Stile"));
        rs.ApplyStyle(sheet);
        QCOMPARE(sheet.GetStyles().size(), base.GetStyles().size() + 32);
        const int id = Report::CssAttr::GetAttributeId(attribute);
        // The id is checked before the loop, because a name that gave no valid id would make the
        // lookups below meaningless.
        QVERIFY(id > 0);
        // Both indexes keep the last hit: found for a rule with the expected value, lastBase for
        // one of the same selector that lacks the attribute or has another value. With a different
        // value at 3 and the expected one at 40, they end as 3 and 40 and the test passes;
        // swapped, it fails.
        int found = -1;
        int lastBase = -1;
        for (int i = 0; i < sheet.GetStyles().size(); ++i) {
            const Report::CssStyle *s = sheet.GetStyles().at(i);
            if (s->GetSelector().trimmed() != selector)
                continue;
            // The pointer is null when the rule does not set the attribute, so it is tested before
            // being read.
            const QString *v = s->GetAttribute(id);
            if (v && *v == value)
                found = i;
            else
                lastBase = i;
        }
        QVERIFY2(found >= 0, qPrintable(selector));
        // When no other rule shares the selector, lastBase is still -1 and this holds for any
        // match.
        QVERIFY(lastBase < found);
    }
};

} // namespace zt_richiamiparametri

using zt_richiamiparametri::TestRichiamiParametri;

ZEL_TEST_GUILESS(TestRichiamiParametri)
#include "tst_richiamiparametri.moc"

// The stored forms of the subdivision settings: the XML element of the
// statements' compositions (order, defaults, round trip, missing and
// malformed elements), the numbered fields, the command options and the
// list of period lengths.
#include "common/zeltest.h"

#include "base/common/listacontcampo.h"
#include "system/contcampo.h"
#include "system/xmlserialiser.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"

#include <QtTest/QtTest>

namespace zt_crealistaserie_parametri {

// The element of the record's XML form, parsed back from its text as a
// composition would be.
QDomElement clsptElemento(const QString &text)
{
    // The element is returned by value after this document goes out of scope; the node data is
    // reference counted, so the subtree under the element stays usable for the caller.
    QDomDocument doc;
    // Text that does not parse ends as a null element instead of a failed check, because
    // malformed() feeds such text to FromXml on purpose and expects the record to stay unchanged.
    if (!doc.setContent(text))
        return QDomElement();
    return doc.documentElement();
}

// Serialises the record through a document of its own. The node returned by ToXml belongs to
// another document, so it has to be imported, with true for a deep copy, before it can be
// appended.
QString clsptTesto(const CreaListaSerie_Parametri &p)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(p.ToXml(), true));
    // An indent of -1 adds no whitespace at all, so the text parsed back holds just what the
    // record wrote.
    return doc.toString(-1);
}

// Collects the tags of the direct children in document order, so that newRecordXml() can compare
// names and sequence in one step. Text nodes and deeper levels are passed over.
QStringList clsptFigli(const QDomElement &e)
{
    QStringList names;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}

// A record with every stored field away from its default.
CreaListaSerie_Parametri clsptPieno()
{
    // Each value differs from what a new record holds, for instance -7 months against 3 and 12
    // periods against 36. A field that was not read therefore cannot pass for one that was.
    CreaListaSerie_Parametri p;
    p.tipoSuddivisione = 1;
    p.contiPeriodiNrMesi = -7;
    p.periodiAnnoCompleto = false;
    p.maxNrPeriodi = 12;
    p.colonnaTotalePeriodi = false;
    // The blank, the angle brackets and the ampersand check that the text is escaped on writing
    // and restored on reading.
    p.csSegmentoPeriodi = QStringLiteral(":A <&>");
    p.nrLivelloSegmento = 2;
    // The pair of level 2 goes in before that of level 1; roundTrip() then finds level 1 first in
    // the XML, which shows that the order comes from the container and not from insertion.
    p.listaSegmenti.insert(qMakePair(QStringLiteral("2"), QStringLiteral("B")));
    p.listaSegmenti.insert(qMakePair(QStringLiteral("1"), QStringLiteral("Z")));
    p.colonnaTotaleSegmenti = false;
    p.listaSelezionaTuttiSegmenti.insert(3, true);
    p.listaSelezionaTuttiSegmenti.insert(1, false);
    p.intestazioneSegmenti = 2;
    // The two periods differ, so reading one into the other would be noticed.
    p.periodo.SetPeriodo(CStringW("20260101"), CStringW("20260331"));
    p.periodoComplessivo.SetPeriodo(CStringW("20250101"), CStringW("20261231"));
    return p;
}

// Qt Test runs each private slot as a test; one with a companion ending in _data runs once per row
// of that companion, and QFETCH takes the values by column name.
class TestCreaListaSerieParametri : public QObject
{
    Q_OBJECT
private slots:
    void newRecordXml()
    {
        const CreaListaSerie_Parametri p;
        const QDomElement e = clsptElemento(clsptTesto(p));
        QCOMPARE(e.tagName(), QStringLiteral("SuddivisioneSerie_Parametri"));
        // The whole list is compared, so an added, dropped or moved element fails here even if its
        // value is right.
        QCOMPARE(clsptFigli(e),
                 (QStringList{"colonnaTotalePeriodi", "colonnaTotaleSegmenti", "lastPage", "contiPeriodiNrMesi",
                              "csSegmentoPeriodi", "maxNrPeriodi", "nrLivelloSegmento", "periodiAnnoCompleto",
                              "tipoSuddivisione", "intestazioneSegmenti", "listaSegmenti",
                              "listaSelezionaTuttiSegmenti", "periodo", "periodoComplessivo"}));
        // A missing element and an empty one both give an empty text here. That is no gap, since
        // the comparison of the names above has already shown that the elements exist.
        auto text = [&e](const char *name) { return e.firstChildElement(QLatin1String(name)).text(); };
        QCOMPARE(text("tipoSuddivisione"), QStringLiteral("0"));
        QCOMPARE(text("contiPeriodiNrMesi"), QStringLiteral("3"));
        QCOMPARE(text("maxNrPeriodi"), QStringLiteral("36"));
        QCOMPARE(text("nrLivelloSegmento"), QStringLiteral("1"));
        QCOMPARE(text("periodiAnnoCompleto"), QStringLiteral("1"));
        QCOMPARE(text("colonnaTotalePeriodi"), QStringLiteral("1"));
        QCOMPARE(text("colonnaTotaleSegmenti"), QStringLiteral("1"));
        QCOMPARE(text("intestazioneSegmenti"), QStringLiteral("0"));
        // Both list elements are present although they have no entries.
        QVERIFY(e.firstChildElement(QStringLiteral("listaSegmenti")).firstChildElement().isNull());
        QVERIFY(e.firstChildElement(QStringLiteral("listaSelezionaTuttiSegmenti")).firstChildElement().isNull());
        // Each period sits one level deeper, in a DatiSelezionaPeriodo element. An unset period is
        // still written, and its false flag appears as an empty text.
        for (const char *name : {"periodo", "periodoComplessivo"}) {
            const QDomElement dsp =
                e.firstChildElement(QLatin1String(name)).firstChildElement(QStringLiteral("DatiSelezionaPeriodo"));
            QVERIFY(!dsp.isNull());
            QVERIFY(dsp.firstChildElement(QStringLiteral("periodoSpecificato")).text().isEmpty());
        }
    }

    // Every stored field comes back; the base values, the table and the
    // counter are not stored.
    void roundTrip()
    {
        // lastPage, tabella and nrPeriodiCreati get values other than 0, so the zeros expected of
        // q at the end prove that they were not taken over. lastPage is a special case: it is
        // written as 4 but not read back.
        CreaListaSerie_Parametri p = clsptPieno();
        p.lastPage = 4;
        p.tabella = 101;
        p.nrPeriodiCreati = 9;
        const QDomElement e = clsptElemento(clsptTesto(p));
        QCOMPARE(e.firstChildElement(QStringLiteral("lastPage")).text(), QStringLiteral("4"));
        QCOMPARE(e.firstChildElement(QStringLiteral("listaSegmenti")).firstChildElement().firstChildElement().text(),
                 QStringLiteral("1"));

        CreaListaSerie_Parametri q;
        q.FromXml(e);
        QCOMPARE(q.tipoSuddivisione, 1);
        QCOMPARE(q.contiPeriodiNrMesi, -7);
        QCOMPARE(q.periodiAnnoCompleto, false);
        QCOMPARE(q.maxNrPeriodi, 12);
        QCOMPARE(q.colonnaTotalePeriodi, false);
        QCOMPARE(q.csSegmentoPeriodi, p.csSegmentoPeriodi);
        QCOMPARE(q.nrLivelloSegmento, 2);
        QVERIFY(q.listaSegmenti == p.listaSegmenti);
        QCOMPARE(q.colonnaTotaleSegmenti, false);
        QCOMPARE(q.listaSelezionaTuttiSegmenti, p.listaSelezionaTuttiSegmenti);
        QCOMPARE(q.intestazioneSegmenti, 2);
        QVERIFY(q.periodo == p.periodo);
        QVERIFY(q.periodoComplessivo == p.periodoComplessivo);
        QCOMPARE(q.lastPage, 0);
        QCOMPARE(q.tabella, 0);
        QCOMPARE(q.nrPeriodiCreati, 0);
        // Reading the holder of the element works as reading the element.
        QDomDocument doc;
        // The holder has a tag of its own and the record's element is its child, so FromXml has to
        // look one level down to find the fields.
        QDomElement holder = doc.createElement(QStringLiteral("paramContiPeriodo"));
        doc.appendChild(holder);
        holder.appendChild(doc.importNode(e, true));
        CreaListaSerie_Parametri r;
        r.FromXml(holder);
        QCOMPARE(r.maxNrPeriodi, 12);
        QVERIFY(r.periodo == p.periodo);
    }

    // A missing element keeps its field; the lists are always replaced.
    void missingElements_data()
    {
        // Each row names the one element that is taken out of an otherwise complete XML form.
        QTest::addColumn<QString>("removed");
        QTest::newRow("kind") << "tipoSuddivisione";
        QTest::newRow("months") << "contiPeriodiNrMesi";
        QTest::newRow("segment") << "csSegmentoPeriodi";
        QTest::newRow("whole years") << "periodiAnnoCompleto";
        QTest::newRow("segments") << "listaSegmenti";
        QTest::newRow("select all") << "listaSelezionaTuttiSegmenti";
        QTest::newRow("period") << "periodo";
    }
    void missingElements()
    {
        QFETCH(QString, removed);
        // The XML comes from a new record and is read into a full one. An element that is present
        // brings the default, a removed one leaves the value of clsptPieno(): without
        // contiPeriodiNrMesi the months stay -7, in the other rows they become 3.
        QDomElement e = clsptElemento(clsptTesto(CreaListaSerie_Parametri()));
        e.removeChild(e.firstChildElement(removed));
        CreaListaSerie_Parametri p = clsptPieno();
        p.FromXml(e);
        const CreaListaSerie_Parametri full = clsptPieno();
        QCOMPARE(p.tipoSuddivisione, removed == QLatin1String("tipoSuddivisione") ? 1 : 0);
        QCOMPARE(p.contiPeriodiNrMesi, removed == QLatin1String("contiPeriodiNrMesi") ? -7 : 3);
        QCOMPARE(p.csSegmentoPeriodi, removed == QLatin1String("csSegmentoPeriodi") ? full.csSegmentoPeriodi : QString());
        // The default is true and the full record has false, so the expected value is true unless
        // this very element was removed.
        QCOMPARE(p.periodiAnnoCompleto, removed != QLatin1String("periodiAnnoCompleto"));
        QCOMPARE(p.periodo.periodoSpecificato, removed == QLatin1String("periodo"));
        QVERIFY(!p.periodoComplessivo.periodoSpecificato);
        // Both lists end up empty in each row, including the rows that remove their element,
        // although the full record had entries in them.
        QVERIFY(p.listaSegmenti.empty());
        QVERIFY(p.listaSelezionaTuttiSegmenti.isEmpty());
    }

    // Hand-written list entries: incomplete ones are skipped, a pair is
    // kept once, negative levels are ignored, later entries win.
    void listEntries()
    {
        // Of the five children of listaSegmenti, the empty one and the one without a level are
        // skipped, and the repeated pair counts once. The entry called altro is accepted, because
        // its children decide and not its tag, which leaves two pairs.
        const QDomElement e = clsptElemento(QStringLiteral(
            "<SuddivisioneSerie_Parametri>"
            "<listaSegmenti><x/>"
            "<segmento><nrLivello>1</nrLivello><nome>A</nome></segmento>"
            "<segmento><nrLivello>1</nrLivello><nome>A</nome></segmento>"
            "<segmento><nome>B</nome></segmento>"
            "<altro><nrLivello>2</nrLivello><nome>C</nome></altro>"
            "</listaSegmenti>"
            "<listaSelezionaTuttiSegmenti>"
            "<livello><nr>-1</nr><selezionaTutti>1</selezionaTutti></livello>"
            "<livello><nr>2</nr><selezionaTutti>1</selezionaTutti></livello>"
            "<livello><nr>2</nr><selezionaTutti/></livello>"
            "<livello><nr>4</nr></livello>"
            "</listaSelezionaTuttiSegmenti>"
            "</SuddivisioneSerie_Parametri>"));
        CreaListaSerie_Parametri p;
        p.FromXml(e);
        QCOMPARE(int(p.listaSegmenti.size()), 2);
        QVERIFY(p.listaSegmenti.count(qMakePair(QStringLiteral("1"), QStringLiteral("A"))));
        QVERIFY(p.listaSegmenti.count(qMakePair(QStringLiteral("2"), QStringLiteral("C"))));
        // Level -1 is ignored and level 4 has no value element, so only level 2 remains. Its first
        // entry says true, the second is empty, which reads as false and replaces it.
        QCOMPARE(p.listaSelezionaTuttiSegmenti.keys(), QList<qint32>{2});
        QCOMPARE(p.listaSelezionaTuttiSegmenti.value(2), false);
    }

    // Damaged input never throws the record off: a text that does not parse
    // gives a null node (no change), a number that is not one reads 0.
    void malformed_data()
    {
        // The expected numbers are set against clsptPieno(), whose kind is 1 and whose months are
        // -7; a row that repeats one of them states that the field was left alone.
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("months");
        QTest::newRow("not xml") << "<SuddivisioneSerie_Parametri><tipoSuddivisione>2" << 1 << -7;
        QTest::newRow("empty") << "" << 1 << -7;
        QTest::newRow("letters") << "<a><tipoSuddivisione>x2</tipoSuddivisione></a>" << 0 << -7;
        // The number lies above 2147483647, the largest 32-bit value, and reads as 0 instead of a
        // truncated number.
        QTest::newRow("overflow") << "<a><contiPeriodiNrMesi>99999999999</contiPeriodiNrMesi></a>" << 1 << 0;
        // The field lies two levels below the root inside an element of another name, so it is not
        // found and the kind stays 1.
        QTest::newRow("other root") << "<b><c><tipoSuddivisione>2</tipoSuddivisione></c></b>" << 1 << -7;
        // Bare text inside the list yields no entries and does not stop the fields after it. The
        // blanks around the 2 are tolerated.
        QTest::newRow("text list") << "<a><listaSegmenti>abc</listaSegmenti><tipoSuddivisione> 2 </tipoSuddivisione></a>"
                                   << 2 << -7;
    }
    void malformed()
    {
        QFETCH(QString, xml);
        QFETCH(int, kind);
        QFETCH(int, months);
        CreaListaSerie_Parametri p = clsptPieno();
        p.FromXml(clsptElemento(xml));
        QCOMPARE(p.tipoSuddivisione, kind);
        QCOMPARE(p.contiPeriodiNrMesi, months);
    }

    void commandOptions_data()
    {
        // The value 7 stands for no change, since the record starts with it: the names must match
        // exactly, with case and without trailing blanks.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("expected");
        QTest::newRow("accounts") << "Accounts" << 100;
        QTest::newRow("categories") << "Categories" << 101;
        QTest::newRow("lower case") << "accounts" << 7;
        QTest::newRow("blank") << "Accounts " << 7;
        QTest::newRow("missing") << QString() << 7;
    }
    void commandOptions()
    {
        QFETCH(QString, table);
        QFETCH(int, expected);
        CreaListaSerie_Parametri p;
        p.tabella = 7;
        QMap<QString, QString> options;
        // A null text marks the row in which the option is left out altogether, as opposed to one
        // given with an unknown name.
        if (!table.isNull())
            options.insert(QStringLiteral("cmd_p1"), table);
        // The options carry dates with dashes, while the period returns them as eight digits,
        // 20260201 for the first day.
        options.insert(QStringLiteral("period_begin"), QStringLiteral("2026-02-01"));
        options.insert(QStringLiteral("period_end"), QStringLiteral("2026-02-28"));
        p.ConvertFrom_Map(options);
        QCOMPARE(p.tabella, expected);
        QVERIFY(p.periodo.periodoSpecificato);
        QCOMPARE(p.periodo.GetDataInizio(), CStringW("20260201"));
        QVERIFY(!p.periodoComplessivo.periodoSpecificato);
    }

    void fieldForm_data()
    {
        // The base is added to every field number checked here, so several records can share one
        // ContCampo: with 2000 the table moves from field 1001 to 3001 and the start date from
        // 1120 to 3120.
        QTest::addColumn<int>("base");
        QTest::newRow("0") << 0;
        QTest::newRow("2000") << 2000;
    }
    void fieldForm()
    {
        QFETCH(int, base);
        CreaListaSerie_Parametri p = clsptPieno();
        p.lastPage = 3;
        p.tabella = 101;
        ContCampo record;
        p.ConvertTo_ContCampo(record, base);
        QCOMPARE(record.CampoDatiGet(base + 1), QStringLiteral("3"));
        QCOMPARE(record.CampoDatiGet(base + 1001), QStringLiteral("101"));
        QCOMPARE(record.CampoDatiGet(base + 1120), QStringLiteral("20260101"));
        QCOMPARE(record.CampoDatiGet(base + 1121), QStringLiteral("20260331"));

        CreaListaSerie_Parametri q;
        // Reading needs the same base as writing, otherwise it looks at other field numbers.
        q.ConvertFrom_ContCampo(record, base);
        QCOMPARE(q.lastPage, 3);
        QCOMPARE(q.tabella, 101);
        QVERIFY(q.periodo == p.periodo);
        // Only those: the rest keeps its defaults.
        QCOMPARE(q.tipoSuddivisione, 0);
        QVERIFY(!q.periodoComplessivo.periodoSpecificato);
    }

    void periodLengths()
    {
        // Field 1 holds the value to store and field 3 the text shown for it. Positive values are
        // numbers of months; days have no such number and use -1.
        const ListaContCampo list = CreaListaSerie_Parametri::CreaListaSerie();
        QStringList values, names;
        for (const ContCampo &c : list) {
            values << c.CampoDatiGet(1);
            names << c.CampoDatiGet(3);
        }
        // Both lists are compared in full, which fixes the order of the choices as well as their
        // pairing.
        QCOMPARE(values, (QStringList{"-1", "1", "2", "3", "4", "6", "12"}));
        QCOMPARE(names, (QStringList{"Daily", "1 Month", "2 Months", "3 Months (Quarter)", "4 Months",
                                     "6 Months (Semester)", "Yearly"}));
    }
};

} // namespace zt_crealistaserie_parametri

using zt_crealistaserie_parametri::TestCreaListaSerieParametri;

// The class uses Q_OBJECT inside a .cpp file, so the moc output named after this file has to be
// included below the class definition.
ZEL_TEST_GUILESS(TestCreaListaSerieParametri)
#include "tst_crealistaserie_parametri.moc"

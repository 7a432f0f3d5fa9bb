// The parameters of the accounting report: defaults and XML form, command
// options, the field form and the composition list of the accounting.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/document/ipreferiti.h"
#include "system/contcampo.h"
#include "system/xmlserialiser.h"
#include "zelapp/periodseries/prospettoparam.h"

#include <QtTest/QtTest>

namespace zt_prospettoparam {

// Lists the tags of the direct child elements in document order, skipping text and comment nodes
// and not descending further. A null node gives an empty list.
QStringList childNames(const QDomNode &node)
{
    QStringList out;
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out << e.tagName();
    return out;
}

// A missing child and an empty one both give an empty string, so this alone cannot prove that an
// element was written. newRecordXml therefore checks the list of names before it checks the texts.
QString childText(const QDomNode &node, const char *name)
{
    return node.firstChildElement(QString::fromLatin1(name)).text();
}

// The five options as a text of 0 and 1: zero balance, with transactions,
// totals only, signal missing grouping, exclude groups.
QString opzioni(const ProspettoParam &p)
{
    QString s;
    // The order of this list fixes which digit belongs to which option, and the flags array in
    // commandOptions follows the same order. Changing one without the other would make the
    // expected texts compare the wrong options.
    for (bool b : {p.opzioneSaldoZero, p.opzioneConMovimento, p.opzioneSoloTotali, p.opzioneSegnalaMancaRagr,
                   p.opzioneEscludiGruppiSenzaConti})
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Each private slot is a test that builds its own parameters, so none depends on what another left
// behind. A slot ending in _data supplies the rows for the slot of the same name without that
// ending.
class TestProspettoParam : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once, before the first test slot, so the shared set-up is in place for
    // every test.
    void initTestCase() { avviaTestContaCondiviso(); }

    void newRecordXml()
    {
        const ProspettoParam p;
        const QDomNode e = p.ToXml();
        QCOMPARE(e.nodeName(), QStringLiteral("ProspettoParam"));
        // The comparison covers order as well as names, so a field added, dropped or moved in the
        // XML form fails here.
        QCOMPARE(childNames(e),
                 (QStringList{"tipoProspetto", "tabIdVisibile", "csIndex", "ncdGRConti", "opzioneSaldoZero",
                              "opzioneConMovimento", "opzioneSoloTotali", "opzioneSegnalaMancaRagr",
                              "opzioneEscludiGruppiSenzaConti", "csFileProsp", "paramContiPeriodo",
                              "ParametriDlgCC_default"}));
        // Numbers that are zero are still written as "0", unlike the false options below, whose
        // elements are present but empty.
        QCOMPARE(childText(e, "tipoProspetto"), QStringLiteral("0"));
        QCOMPARE(childText(e, "tabIdVisibile"), QStringLiteral("100"));
        QCOMPARE(childText(e, "ncdGRConti"), QStringLiteral("0"));
        QCOMPARE(childText(e, "opzioneSegnalaMancaRagr"), QStringLiteral("1"));
        for (const char *empty : {"csIndex", "opzioneSaldoZero", "opzioneConMovimento", "opzioneSoloTotali",
                                  "opzioneEscludiGruppiSenzaConti", "csFileProsp"})
            QVERIFY2(childText(e, empty).isEmpty(), empty);
        const QDomElement sub = e.firstChildElement(QStringLiteral("paramContiPeriodo"));
        // The subdivision is nested one level deeper: paramContiPeriodo holds a single element,
        // and the values sit inside that one, hence the firstChild() calls that follow.
        QCOMPARE(childNames(sub), QStringList{"SuddivisioneSerie_Parametri"});
        QCOMPARE(childText(sub.firstChild(), "maxNrPeriodi"), QStringLiteral("36"));
        QCOMPARE(childText(sub.firstChild(), "contiPeriodiNrMesi"), QStringLiteral("3"));
    }

    // Fields are given values that differ from a new record, so a field that was not carried over
    // shows up as its default in the copy.
    void xmlRoundTrip()
    {
        ProspettoParam p;
        p.tipoProspetto = ProspettoParam::PROSPETTO_ESTERNO;
        p.tabIdVisibile = 101;
        p.csIndex = QStringLiteral("idx <1>");
        p.csFileProsp = QStringLiteral("report & co.xml");
        p.ncdGRConti = 1015;
        p.opzioneSaldoZero = true;
        // This option starts as true, so setting it to false proves that reading an empty element
        // clears a flag instead of leaving the default standing.
        p.opzioneSegnalaMancaRagr = false;
        p.opzioneEscludiGruppiSenzaConti = true;
        p.csDescrizioneParametri = QStringLiteral("Quarters");
        p.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
        p.paramContiPeriodo.contiPeriodiNrMesi = 1;
        // Set only so that the emptiness check on the copy means something: the command text is
        // not part of the XML form.
        p.csCommandText = QStringLiteral("not stored");

        ProspettoParam back;
        back.FromXml(p.ToXml());
        // Literal numbers are used here and for the subdivision type below, so renumbering the
        // constants, which would change the meaning of stored XML, is noticed.
        QCOMPARE(back.tipoProspetto, 2);
        QCOMPARE(back.tabIdVisibile, 101);
        QCOMPARE(back.csIndex, p.csIndex);
        QCOMPARE(back.csFileProsp, p.csFileProsp);
        QCOMPARE(back.ncdGRConti, 1015);
        QCOMPARE(opzioni(back), QStringLiteral("10001"));
        QCOMPARE(back.csDescrizioneParametri, QStringLiteral("Quarters"));
        QCOMPARE(back.paramContiPeriodo.tipoSuddivisione, 1);
        QCOMPARE(back.paramContiPeriodo.contiPeriodiNrMesi, 1);
        QVERIFY(back.csCommandText.isEmpty());

        // Read from a holder too: the record's element is found inside.
        QDomDocument doc;
        QDomElement holder = doc.createElement(QStringLiteral("holder"));
        doc.appendChild(holder);
        // The node returned by ToXml belongs to another QDomDocument, so it has to be imported
        // before it is appended; true copies its children as well.
        holder.appendChild(doc.importNode(p.ToXml(), true));
        ProspettoParam inHolder;
        inHolder.FromXml(holder);
        QCOMPARE(inHolder.csFileProsp, p.csFileProsp);
    }

    // Missing elements keep the current values, the subdivision included.
    void missingElementsKeepFields()
    {
        QDomDocument doc;
        QVERIFY(doc.setContent(QStringLiteral("<ProspettoParam><tabIdVisibile>101</tabIdVisibile>"
                                              "<opzioneSoloTotali>1</opzioneSoloTotali></ProspettoParam>")));
        ProspettoParam p;
        p.csFileProsp = QStringLiteral("keep.xml");
        p.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI;
        p.paramContiPeriodo.nrLivelloSegmento = 2;
        p.FromXml(doc.documentElement());
        QCOMPARE(p.tabIdVisibile, 101);
        QVERIFY(p.opzioneSoloTotali);
        QCOMPARE(p.csFileProsp, QStringLiteral("keep.xml"));
        QCOMPARE(p.paramContiPeriodo.tipoSuddivisione, 2);
        QCOMPARE(p.paramContiPeriodo.nrLivelloSegmento, 2);
        // A null node is accepted and changes nothing: the 101 read just before is still there.
        p.FromXml(QDomNode());
        QCOMPARE(p.tabIdVisibile, 101);
    }

    void commandOptions_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("expected");
        // start and expected: zero balance, with transactions, totals only,
        // signal missing grouping, exclude groups.
        QTest::newRow("AbD") << "01000" << "AbD" << "10010";
        // Letters are handled one by one: on 01101, A sets the first option, b clears the second
        // and D sets the fourth, while the third and fifth keep their 1, giving 10111.
        QTest::newRow("AbD keeps C and E") << "01101" << "AbD" << "10111";
        QTest::newRow("lower case wins") << "00000" << "Aa" << "00000";
        QTest::newRow("lower case wins, either order") << "10000" << "aA" << "00000";
        QTest::newRow("all set") << "00000" << "ABCDE" << "11111";
        QTest::newRow("all cleared") << "11111" << "abcde" << "00000";
        // A null text means that the option is left out of the map altogether, so all five values
        // must survive.
        QTest::newRow("absent") << "10101" << QString() << "10101";
        QTest::newRow("other letters") << "00000" << "XYZ" << "00000";
    }
    void commandOptions()
    {
        QFETCH(QString, start);
        QFETCH(QString, letters);
        QFETCH(QString, expected);
        ProspettoParam p;
        bool *flags[] = {&p.opzioneSaldoZero, &p.opzioneConMovimento, &p.opzioneSoloTotali,
                         &p.opzioneSegnalaMancaRagr, &p.opzioneEscludiGruppiSenzaConti};
        // Every start text needs five characters, since at() must not be called past the end.
        for (int i = 0; i < 5; ++i)
            *flags[i] = start.at(i) == QLatin1Char('1');
        QMap<QString, QString> options;
        // Tests for null, not for empty, so that a row could still pass an empty cmd_op value as
        // distinct from no cmd_op at all.
        if (!letters.isNull())
            options.insert(QStringLiteral("cmd_op"), letters);
        p.ConvertFrom_Map(options);
        QCOMPARE(opzioni(p), expected);
    }

    // A key missing from the map leaves its field alone, whereas a key present with an empty value
    // clears it, as cmd_p2 does to the old command text.
    void commandTexts()
    {
        ProspettoParam p;
        p.csFileProsp = QStringLiteral("old.xml");
        p.csCommandText = QStringLiteral("old");
        p.ConvertFrom_Map({});
        QCOMPARE(p.csFileProsp, QStringLiteral("old.xml"));
        QCOMPARE(p.csCommandText, QStringLiteral("old"));
        p.ConvertFrom_Map({{QStringLiteral("cmd_p1"), QStringLiteral("new.xml")},
                           {QStringLiteral("cmd_p2"), QString()}});
        QCOMPARE(p.csFileProsp, QStringLiteral("new.xml"));
        QVERIFY(p.csCommandText.isEmpty());
        // The subdivision takes nothing from the command options.
        p.ConvertFrom_Map({{QStringLiteral("cmd_p1"), QStringLiteral("Categories")}});
        QCOMPARE(p.paramContiPeriodo.tabella, 0);
    }

    // Field numbers are the base plus a fixed offset, so with base 3000 the file's last page sits
    // at 3001 and 4011. Running both bases catches an offset used without the base.
    void fieldForm_data()
    {
        QTest::addColumn<int>("base");
        QTest::newRow("base 0") << 0;
        QTest::newRow("base 3000") << 3000;
    }
    void fieldForm()
    {
        QFETCH(int, base);
        ProspettoParam p;
        p.lastPage = 4;
        p.csIndex = QStringLiteral("idx");
        p.ncdGRConti = 1015;
        p.opzioneSaldoZero = true;
        p.opzioneConMovimento = true;
        p.opzioneSegnalaMancaRagr = false;
        p.csFileProsp = QStringLiteral("f.xml");
        p.tipoProspetto = 1;
        p.tabIdVisibile = 101;
        ContCampo record;
        p.ConvertTo_ContCampo(record, base);
        // The last page is written twice, at offsets 1 and 1011, and both copies must agree after
        // writing.
        QCOMPARE(record.CampoDatiGet(base + 1), QStringLiteral("4"));
        QCOMPARE(record.CampoDatiGet(base + 1011), QStringLiteral("4"));
        QCOMPARE(record.CampoDatiGet(base + 1002), QStringLiteral("1015"));
        QCOMPARE(record.CampoDatiGetli(base + 1006), qint64(0));
        QCOMPARE(record.CampoDatiGet(base + 1003), QStringLiteral("1"));
        QCOMPARE(record.CampoDatiGet(base + 1009), QStringLiteral("1"));

        ProspettoParam back;
        back.ConvertFrom_ContCampo(record, base);
        QCOMPARE(back.lastPage, 4);
        QCOMPARE(back.csIndex, QStringLiteral("idx"));
        QCOMPARE(back.ncdGRConti, 1015);
        // The fourth digit is 0 although a new record starts with that option on, so the stored 0
        // was really read.
        QCOMPARE(opzioni(back), QStringLiteral("11000"));
        QCOMPARE(back.csFileProsp, QStringLiteral("f.xml"));
        QCOMPARE(back.tipoProspetto, 1);
        QCOMPARE(back.tabIdVisibile, 101);

        // The second copy of the last page wins; any non-zero flag is true.
        record.CampoDatiSetli(base + 1, 2);
        // The two copies now disagree, 2 against 7, to show which one is used when reading.
        record.CampoDatiSetli(base + 1011, 7);
        record.CampoDatiSetli(base + 1005, 5);
        back.ConvertFrom_ContCampo(record, base);
        QCOMPARE(back.lastPage, 7);
        QVERIFY(back.opzioneSoloTotali);
        // Absent fields read as 0 and empty.
        ProspettoParam empty;
        // Unlike FromXml, reading fields does not keep current values: the default tab 100 becomes
        // 0 and the missing-grouping option, on by default, goes off.
        empty.ConvertFrom_ContCampo(ContCampo(), base);
        QCOMPARE(empty.tabIdVisibile, 0);
        QVERIFY(!empty.opzioneSegnalaMancaRagr);
    }

    void copiesCarryTheSubdivision()
    {
        ProspettoParam p;
        p.paramContiPeriodo.tipoSuddivisione = 2;
        p.paramContiPeriodo.listaSegmenti.insert(qMakePair(QStringLiteral("1"), QStringLiteral("X")));
        p.csCommandText = QStringLiteral("cmd");
        const ProspettoParam copy = p;
        QCOMPARE(copy.paramContiPeriodo.tipoSuddivisione, 2);
        // The expected value is cast because QCOMPARE wants both sides to have the same type, and
        // this size is a size_t.
        QCOMPARE(copy.paramContiPeriodo.listaSegmenti.size(), size_t(1));
        QCOMPARE(copy.csCommandText, QStringLiteral("cmd"));
        // Resetting reaches the nested subdivision too, taking its type from 2 back to 0, and
        // restores the option that is on by default.
        p.InitValues();
        QCOMPARE(p.paramContiPeriodo.tipoSuddivisione, 0);
        QVERIFY(p.opzioneSegnalaMancaRagr);
    }

    void compositionLists()
    {
        LibroConta libro(100, 100);
        IPreferiti list = libro.conta->PreferitiGetParam(QStringLiteral("AccountingReport"));
        QCOMPARE(list.Id(), QStringLiteral("AccountingReport"));
        QCOMPARE(list.Descrizione(), QStringLiteral("Report"));
        QCOMPARE(list.GetZelCartella(), libro.doc.get());

        ProspettoParam stored;
        stored.paramContiPeriodo.tipoSuddivisione = 1;
        stored.opzioneSoloTotali = true;
        QVERIFY(list.SetParametriPreferito(QStringLiteral("By quarter"), stored));
        // The entry is set and saved through one list, then looked up through a second one
        // obtained by a different call. Finding it there shows that Resoconto_Preferiti and the
        // "AccountingReport" id lead to the same stored compositions.
        QVERIFY(list.Salva(false));
        const IPreferiti again = libro.conta->Resoconto_Preferiti();
        ProspettoParam back;
        QVERIFY(again.GetParametriPreferito(QStringLiteral("By quarter"), back));
        QCOMPARE(back.paramContiPeriodo.tipoSuddivisione, 1);
        QVERIFY(back.opzioneSoloTotali);

        // The journal has an id and description of its own, so its compositions are kept apart
        // from those of the report.
        const IPreferiti journal = libro.conta->SingleEntryJournal_Preferiti();
        QCOMPARE(journal.Id(), QStringLiteral("SingleEntryJournal"));
        QCOMPARE(journal.Descrizione(), QStringLiteral("Single entry journal"));
    }
};

} // namespace zt_prospettoparam

using zt_prospettoparam::TestProspettoParam;

// The using declaration above lets the class be named here without its namespace. The moc include
// below is needed because a Q_OBJECT class declared in a .cpp file must have its generated code
// compiled in that same file.
ZEL_TEST_GUILESS(TestProspettoParam)
#include "tst_prospettoparam.moc"

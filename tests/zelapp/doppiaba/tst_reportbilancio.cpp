// The balance sheet by class: its text table, the double-entry row options,
// the statement's options record, its stored compositions and its
// computation (class totals, both results, their checks, percentages) on
// double-entry books built in the test.
#include "common/zeltest.h"
#include "common/libriesempio.h"

#include "base/common/listacontcampo.h"
#include "base/document/cartellaappdes.h"
#include "base/document/ipreferiti.h"
#include "base/document/zelcartella.h"
#include "base/messages/tipomessaggio.h"
#include "system/xmlserialiser.h"
#include "zelapp/reportlayout/stylebuilder.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportbilancio.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"
#include "zelapp/periodseries/parametrireportsezionidoppia.h"
#include "zelapp/texts/reportbilanciotext.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

namespace zt_reportbilancio {

// Gives the options tests a document with a fixed English locale and two known heading lines,
// which ReportBilancioOpzioni copies into its own headings. The caller owns the document and must
// keep it alive as long as the options built on it.
std::unique_ptr<ZelCartella> newDocument()
{
    OpzioniCreaCartella o;
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    std::unique_ptr<ZelCartella> doc(new ZelCartella(o));
    doc->DatiBase().intestazione1 = QStringLiteral("Firm Ltd");
    doc->DatiBase().intestazione2 = QStringLiteral("Year 2026");
    return doc;
}

// The options that InitValues resets, as one comparable text.
QString flagsOf(const ReportBilancioOpzioni &o)
{
    // The position in the text identifies the option, so this order must match kDefaultFlags and
    // the literals in the tests. In the default text the first four are on, then the 7th
    // (perditaNeiPassivi), the 10th (conPercentuali), the 12th (conMovimentoConto) and the 14th
    // (conImportiInDivisa). A new option belongs at the end, or every literal has to be shifted.
    const bool values[] = {o.stampaAttivi, o.stampaPassivi, o.stampaCosti, o.stampaRicavi,
                           o.stampaFuoriBilancioAttivi, o.stampaFuoriBilancioPassivi, o.perditaNeiPassivi,
                           o.dueClassiPerPagina, o.conNumeriConto, o.conPercentuali, o.conSaldiAZero,
                           o.conMovimentoConto, o.conSaldoPrecedente, o.conImportiInDivisa, o.conPaginaIniziale,
                           o.conData, o.conNumeriPagina};
    QString text;
    for (bool v : values)
        text += v ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// stampaAttivi..conNumeriPagina as set by InitValues.
const char *const kDefaultFlags = "11110010010101000";

// Covers what needs no computed statement: the texts, the row options and the options record. The
// computation has its own class further down, because it needs the accounting environment started
// and closed around it.
class TestReportBilancio : public QObject
{
    Q_OBJECT
private slots:
    // The expected texts are English, so the default locale is fixed here rather than taken from
    // the machine that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void texts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("key");
        QTest::newRow("caption") << 0 << "Enhanced balance sheet" << "REP_DIALOG_CAPTION";
        QTest::newRow("per groups") << 1 << "Enhanced balance sheet per groups" << "REP_DIALOG_CAPTION2";
        QTest::newRow("assets") << 2 << "ASSETS" << "REP_NCD_TXT_ATTIVI";
        QTest::newRow("profit and loss") << 12 << "Profit and Loss" << "REP_NCD_TXT_UTILEPERDITA";
        QTest::newRow("empty amount") << 13 << "-.-" << "REP_NCD_TXT_IMPORTOZERO";
        QTest::newRow("balance sheet") << 15 << "Balance Sheet" << "REP_NCD_TXT_BILANCIO";
        QTest::newRow("p&l title") << 16 << "Profit & Loss Statement" << "REP_NCD_TXT_CONTO_ECONOMICO";
        QTest::newRow("last") << 24 << "Total off balance sheet liabilities"
                              << "REP_NCD_TXT_FUORIBILANCIO_PASSIVI_TOT";
        // The ids run from 0 to 24. One past the end and one below the start must both give an
        // empty source and an empty key rather than read outside the table.
        QTest::newRow("past the end") << 25 << QString() << QString();
        QTest::newRow("negative") << -1 << QString() << QString();
    }
    void texts()
    {
        QFETCH(int, id);
        QFETCH(QString, source);
        QFETCH(QString, key);
        // The cast lets the rows pass ids that aren't in the enumeration. The second argument is
        // the count, which the object must hand back unchanged.
        const ReportBilancioText text(static_cast<ReportBilancioText::TextId>(id), -1);
        QCOMPARE(QString::fromLatin1(text.context()), QStringLiteral("ReportBilancioText"));
        QCOMPARE(text.count(), -1);
        QCOMPARE(text.source(), source);
        QCOMPARE(QString::fromLatin1(text.key()), key);
        QCOMPARE(text.translate(), source);
        // The id is the context, two colons and the key, for example
        // ReportBilancioText::REP_DIALOG_CAPTION. The rows without a key skip this check.
        if (!key.isEmpty())
            QCOMPARE(text.id(), QStringLiteral("ReportBilancioText::") + key);
    }

    // Section codes are compared exactly; the view follows the kind unless a
    // view flag is set.
    void sectionKinds_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("view");
        // Codes 1 to 4 give the kinds 7 to 10. Assets and liabilities lead to view 2, expenses and
        // revenue to view 3, and the "like" codes with a leading zero follow the same split.
        QTest::newRow("assets") << QString() << "1" << 7 << 2;
        QTest::newRow("liabilities") << QString() << "2" << 8 << 2;
        QTest::newRow("expenses") << QString() << "3" << 9 << 3;
        QTest::newRow("revenue") << QString() << "4" << 10 << 3;
        QTest::newRow("like assets") << QString() << "01" << 11 << 2;
        QTest::newRow("like revenue") << QString() << "04" << 14 << 3;
        // No trimming and no numeric reading: "1 ", " 1" and "001" are not the assets code, so
        // they get kind 1 instead of 7, although the view is still 2.
        QTest::newRow("trailing blank") << QString() << "1 " << 1 << 2;
        QTest::newRow("leading blank") << QString() << " 1" << 1 << 2;
        QTest::newRow("leading zeros") << QString() << "001" << 1 << 2;
        QTest::newRow("hidden") << QString() << "#X" << 2 << 2;
        QTest::newRow("notes") << QString() << "#" << 3 << 4;
        QTest::newRow("heading") << QString() << "*" << 4 << 5;
        QTest::newRow("heading 2") << QString() << "**" << 5 << 5;
        QTest::newRow("heading 3") << QString() << "***" << 6 << 5;
        // The two readings are independent: the flag changes the view from 3 to 4, while the kind
        // still comes from the code.
        QTest::newRow("flag wins") << "VNOTES" << "4" << 10 << 4;
        // VFIRSTP is written first, yet the view is that of VINCOME. The order in which the class
        // tests its flags decides, not the order in the string.
        QTest::newRow("first flag in order") << "VFIRSTP;VINCOME" << "1" << 7 << 3;
        QTest::newRow("nothing") << QString() << QString() << 0 << 0;
    }
    void sectionKinds()
    {
        QFETCH(QString, flags);
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(int, view);
        const ParametriReportSezioniDoppia options(flags, code);
        QCOMPARE(options.Sezione().Value(), kind);
        // There is no default level here, so the local kind and the effective kind must agree;
        // inheritedKind shows where they part.
        QCOMPARE(options.SezioneLocale().Value(), kind);
        QCOMPARE(int(options.Visualizzazione().Value()), view);
        QCOMPARE(options.Visualizzazione().IsSet(), view != 0);
        QCOMPARE(options.Sezione().IsSet(), kind != 0);
        // None of the rows carries a profit group flag, so neither a section code nor a view flag
        // may be taken for one.
        QVERIFY(options.Gruppo().IsNotSet());
    }

    // The last column is the number of DataChanged signals. The class kinds in the rows write
    // their code silently, while heading and notes emit one signal, so a caller can't rely on the
    // signal to notice a new class.
    void setKindWritesCode_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("changes");
        QTest::newRow("assets") << 7 << "1" << 0;
        QTest::newRow("revenue") << 10 << "4" << 0;
        QTest::newRow("like liabilities") << 12 << "02" << 0;
        QTest::newRow("like revenue") << 14 << "04" << 0;
        QTest::newRow("heading") << 4 << "*" << 1;
        QTest::newRow("notes") << 3 << "#" << 1;
    }
    void setKindWritesCode()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(int, changes);
        ParametriReportSezioniDoppia options;
        // The spy must be connected before the setter runs, because it counts signals from its
        // creation on.
        QSignalSpy spy(&options, &ParametriReport::DataChanged);
        options.Sezione(TriStateInt(kind));
        QCOMPARE(options.GetStruttura(), code);
        QCOMPARE(spy.count(), changes);
        QCOMPARE(options.Sezione().Value(), kind);
    }

    // A kind equal to the inherited one writes no code; the inherited kind
    // and view come from a default of this class.
    void inheritedKind()
    {
        ParametriReportSezioniDoppia options;
        // The non-const Default() supplies a level even on a fresh record, so it can be written
        // through at once. Kind 9 is stored there as code 3 and the record above it stays empty.
        options.Default()->Sezione(TriStateInt(9));
        QCOMPARE(options.Default()->GetStruttura(), QStringLiteral("3"));
        QCOMPARE(options.Sezione().Value(), 9);
        // The local kind ignores the default level, which tells an inherited class from one set on
        // the row itself.
        QCOMPARE(options.SezioneLocale().Value(), 0);
        QCOMPARE(int(options.Visualizzazione().Value()), 3);
        // Setting what is already inherited leaves the row's own code empty, so the row keeps
        // following its default. The different kind 7 below does write a code, and the view moves
        // from 3 to 2 with it.
        options.Sezione(TriStateInt(9));
        QVERIFY(options.GetStruttura().isEmpty());
        options.Sezione(TriStateInt(7));
        QCOMPARE(options.GetStruttura(), QStringLiteral("1"));
        QCOMPARE(int(options.Visualizzazione().Value()), 2);
    }

    void setView()
    {
        ParametriReportSezioniDoppia options(QStringLiteral("VBALANCE;VINCOME;VNOTES;VHEADER;VFIRSTP;SNOLIST;XD0"));
        QSignalSpy spy(&options, &ParametriReport::DataChanged);
        // An unset view removes the five view flags and SNOLIST as well. XD0 is unrelated to the
        // view and must survive.
        options.Visualizzazione(TriStateVisualizzazione());
        QCOMPARE(options.GetVariabile(), QStringLiteral("XD0"));
        options.Visualizzazione(TriStateVisualizzazione(ElementiReport::VIS_HEADER));
        QCOMPARE(int(options.Visualizzazione().Value()), 5);
        QVERIFY(options.Flags().GetBooleanFlag(QStringLiteral("VHEADER")));
        // A value outside the enumeration first clears the present view flag and then writes none,
        // so VHEADER is gone and only XD0 remains.
        options.Visualizzazione(TriStateVisualizzazione(ElementiReport::Visualizzazione(9)));
        QCOMPARE(options.GetVariabile(), QStringLiteral("XD0"));
        // Covers the three calls above together: changing the view emits no DataChanged, unlike
        // setting a heading kind.
        QCOMPARE(spy.count(), 0);
    }

    void profitGroup_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("notSet");
        QTest::addColumn<QString>("expected");
        // The group flags exclude one another: GPB and GP0 are taken out before GPI is written,
        // while the foreign flag XD0 stays.
        QTest::newRow("two keeps only GPI") << "GPB;GP0;XD0" << 2 << false << "GPI;XD0";
        QTest::newRow("zero clears") << "GPB;GPI;GP0" << 0 << false << QString();
        // The setter looks at the number and not at the mark: 3 is written as GP0 even though the
        // value is flagged as not set.
        QTest::newRow("unset mark ignored") << QString() << 3 << true << "GP0";
        QTest::newRow("outside") << "GPB" << 4 << false << QString();
    }
    void profitGroup()
    {
        QFETCH(QString, flags);
        QFETCH(int, kind);
        QFETCH(bool, notSet);
        QFETCH(QString, expected);
        ParametriReportSezioniDoppia options(flags);
        QSignalSpy spy(&options, &ParametriReport::DataChanged);
        options.Gruppo(TriStateInt(kind, notSet));
        QCOMPARE(options.GetVariabile(), expected);
        QCOMPARE(spy.count(), 0);
        // Only 1 to 3 are groups. With 0 or 4 the old flag is removed and nothing replaces it, so
        // the getter must report a value that isn't set.
        const bool valid = kind >= 1 && kind <= 3;
        QCOMPARE(options.Gruppo().IsSet(), valid);
        if (valid)
            QCOMPARE(options.Gruppo().Value(), kind);
    }

    void profitGroupInherited()
    {
        ParametriReportSezioniDoppia options(QString(), QStringLiteral("2"));
        // The record has a section code but no group flag of its own, so the group is read from
        // the default level until the row sets one, which then wins.
        options.Default()->Gruppo(TriStateInt(1));
        QCOMPARE(options.Gruppo().Value(), 1);
        options.Gruppo(TriStateInt(3));
        QCOMPARE(options.Gruppo().Value(), 3);
    }

    void pickList()
    {
        const ParametriReportSezioniDoppia options;
        const ListaContCampo list = options.GetSezioni();
        // The three lists run in parallel and their order is the order offered to the user. It
        // isn't sorted by kind: notes (3) come before hidden (2). The code "***", which
        // sectionKinds reads as kind 6, is not offered.
        const QStringList codes = {"*", "**", "1", "2", "3", "4", "01", "02", "03", "04", "#", "#X"};
        const QList<int> kinds = {4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 3, 2};
        const QStringList texts = {"Heading", "Heading 2", "Assets", "Liabilities", "Expenses", "Revenue",
                                   "Similar to Assets", "Similar to Liabilities", "Similar to Expenses",
                                   "Similar to Revenues", "Notes", "Hidden"};
        // Checked first, since the loop reads twelve entries by index. In an entry, field 1 is the
        // kind, field 2 the code and field 3 the text.
        QCOMPARE(list.size(), 12);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(list.at(i).CampoDatiGeti(1), kinds.at(i));
            QCOMPARE(list.at(i).CampoDatiGet(2), codes.at(i));
            QCOMPARE(list.at(i).CampoDatiGet(3), texts.at(i));
        }
        QCOMPARE(options.GetVisualizzazioni().size(), 0);
        QCOMPARE(options.GetColonne().size(), 0);
    }

    // Copies are deep and every level is of this class, so an inherited
    // class code still reads as a class.
    void deepCopies()
    {
        ParametriReport generic(QStringLiteral("XD0"), QStringLiteral("#"));
        // Builds a source whose levels are all of the general class, with a different flag on
        // each, so the copy can be checked level by level.
        generic.Default()->SetVariabile(QStringLiteral("GPI"));
        // A generic chain of two levels.
        ParametriReport *genericDefault = generic.Default();
        genericDefault->Default()->SetVariabile(QStringLiteral("VINCOME"));

        const ParametriReportSezioniDoppia copy(&generic);
        QCOMPARE(copy.GetVariabile(), QStringLiteral("XD0"));
        QCOMPARE(copy.GetStruttura(), QStringLiteral("#"));
        QVERIFY(copy.Default());
        // qobject_cast gives null for an object of the general class, so this proves that the copy
        // converted the level instead of sharing or cloning it as it was.
        QVERIFY(qobject_cast<const ParametriReportSezioniDoppia *>(copy.Default()));
        QCOMPARE(copy.Default()->GetVariabile(), QStringLiteral("GPI"));
        QVERIFY(qobject_cast<const ParametriReportSezioniDoppia *>(copy.Default()->Default()));
        // GPI is stored on the default level, so group 2 is found only if the copied chain is
        // followed.
        QCOMPARE(copy.Gruppo().Value(), 2);

        ParametriReportSezioniDoppia withClass;
        withClass.Default()->Sezione(TriStateInt(10));
        // Copy() returns a new object that the caller has to delete, hence the unique_ptr.
        std::unique_ptr<ParametriReportSezioniDoppia> copied(withClass.Copy());
        QVERIFY(copied->Default() != withClass.Default());
        QCOMPARE(copied->Sezione().Value(), 10);
        ParametriReportSezioniDoppia assigned;
        assigned = withClass;
        QCOMPARE(assigned.Sezione().Value(), 10);
        // The source changes after the assignment. If the default level were shared, the assigned
        // record would now read 7 instead of 10.
        withClass.Default()->Sezione(TriStateInt(7));
        QCOMPARE(assigned.Sezione().Value(), 10);

        // A null source is allowed and gives an empty record without a default level. The cast
        // chooses the constructor, since a bare nullptr has no pointer type of its own.
        const ParametriReportSezioniDoppia fromNull(static_cast<const ParametriReport *>(nullptr));
        QVERIFY(fromNull.GetVariabile().isEmpty());
        QVERIFY(!fromNull.Default());
        QCOMPARE(fromNull.Sezione().Value(), 0);
    }

    void optionDefaults_data()
    {
        QTest::addColumn<bool>("withDocument");
        QTest::newRow("document") << true;
        QTest::newRow("no document") << false;
    }
    void optionDefaults()
    {
        QFETCH(bool, withDocument);
        std::unique_ptr<ZelCartella> doc = withDocument ? newDocument() : nullptr;
        // The second row passes a null document. The record must still set its flags and styles,
        // but it has no source for the headings and texts, which stay empty.
        const ReportBilancioOpzioni o(doc.get());
        QCOMPARE(flagsOf(o), QString::fromLatin1(kDefaultFlags));
        QCOMPARE(o.parametriStile.stileSelezionato, 2);
        QCOMPARE(o.parametriStile.buildersList.keys(), (QList<int>{0, 1, 2, 3, 4, 5}));
        // ccTestiOri holds the texts as first filled in, so a text changed by the user can be told
        // from an original one; both start equal.
        QVERIFY(o.ccTesti.ContentIsSame(o.ccTestiOri));
        QVERIFY(o.parametriReport.EscludiConti() == TriStateBool(false));
        // The two include options compare values only (not set counts as
        // false), so a set false over nothing inherited writes no flag: they
        // read false and not set, and only "ZA" is stored.
        QVERIFY(!o.parametriReport.IncludiContiConMovimenti().Value());
        QVERIFY(!o.parametriReport.IncludiContiConMovimenti().IsSet());
        QVERIFY(!o.parametriReport.IncludiContiSaldoZero().Value());
        QVERIFY(!o.parametriReport.IncludiContiSaldoZero().IsSet());
        QCOMPARE(o.parametriReport.GetVariabile(), QStringLiteral("ZA"));
        QVERIFY(!o.StampaDatiPeriodo());
        QCOMPARE(o.lastPage, 0);
        QVERIFY(o.apriDialogoImpostazioni);
        QVERIFY(!o.soloLettura);
        if (withDocument) {
            QCOMPARE(o.csIntestazione1, QStringLiteral("Firm Ltd"));
            QCOMPARE(o.csIntestazione2, QStringLiteral("Year 2026"));
            // The field numbers are not the ids of ReportBilancioText and have no fixed distance
            // from them: ASSETS is id 2 and field 1, the last text is id 24 and field 17, and
            // Balance Sheet is id 15 and field 19.
            QCOMPARE(o.ccTesti.CampoDatiGet(1), QStringLiteral("ASSETS"));
            QCOMPARE(o.ccTesti.CampoDatiGet(12), QStringLiteral("-.-"));
            QCOMPARE(o.ccTesti.CampoDatiGet(13), QStringLiteral("Classes off balance sheet"));
            QCOMPARE(o.ccTesti.CampoDatiGet(17), QStringLiteral("Total off balance sheet liabilities"));
            QCOMPARE(o.ccTesti.CampoDatiGet(18), QStringLiteral("Budget"));
            QCOMPARE(o.ccTesti.CampoDatiGet(19), QStringLiteral("Balance Sheet"));
            QCOMPARE(o.ccTesti.CampoDatiGet(20), QStringLiteral("Profit & Loss Statement"));
            // Field 20 is the last text filled in, so the next one must be empty.
            QVERIFY(o.ccTesti.CampoDatiGet(21).isEmpty());
        } else {
            QVERIFY(o.csIntestazione1.isEmpty());
            QVERIFY(o.csIntestazione2.isEmpty());
            QVERIFY(o.ccTesti.CampoDatiGet(1).isEmpty());
            QVERIFY(o.ccTesti.CampoDatiGet(19).isEmpty());
            QVERIFY(o.ccTestiOri.CampoDatiGet(12).isEmpty());
        }
    }

    void xmlRoundTrip()
    {
        std::unique_ptr<ZelCartella> doc = newDocument();
        ReportBilancioOpzioni o(doc.get());
        // The values set from here on differ from the initial ones, so an element that isn't
        // written or read back shows up as a default in the comparison.
        o.stampaAttivi = false;
        o.stampaFuoriBilancioPassivi = true;
        o.dueClassiPerPagina = true;
        o.conData = true;
        o.conNumeriPagina = true;
        o.conPercentuali = false;
        // The ampersand and the angle brackets would break the XML if the text weren't escaped on
        // writing and restored on reading.
        o.csIntestazione3 = QStringLiteral("Third & <row>");
        o.csIntestazione4Periodo = QStringLiteral("Q1");
        o.csInt_CurrentBil = QStringLiteral("2026");
        o.csInt_PrecCE = QStringLiteral("2025");
        o.csFontName = QStringLiteral("Serif");
        o.ccTesti.CampoDatiSet(9, QStringLiteral("Gain"));
        o.ccMargini.MarginLeft(31);
        o.periodo.periodoSpecificato = true;
        o.periodo.csPeriodo_DataInizio = QStringLiteral("20260101");
        o.periodo.csPeriodo_DataFine = QStringLiteral("20260331");
        o.parametriReport.SetVariabile(QStringLiteral("GPI;VINCOME"));
        o.parametriStile.stileSelezionato = 4;
        o.lastPage = 3;
        o.csDescrizioneParametri = QStringLiteral("Quarter");

        QDomDocument xml;
        // ToXml() returns a node of another document, and QDom needs it imported before it can
        // become the root here.
        xml.appendChild(xml.importNode(o.ToXml(), true));
        QCOMPARE(xml.documentElement().tagName(), QStringLiteral("ReportBilancioOpzioni"));
        // An option that is on is written as "1" and one that is off as an empty element.
        // xmlPartial shows that the reader depends on this.
        QVERIFY(xml.documentElement().firstChildElement(QStringLiteral("conData")).text() == QStringLiteral("1"));
        QVERIFY(xml.documentElement().firstChildElement(QStringLiteral("stampaAttivi")).text().isEmpty());

        // Read back through the stored text, as a composition is.
        QDomDocument reread;
        QVERIFY(reread.setContent(xml.toString()));
        ReportBilancioOpzioni back(doc.get());
        // The whole document is passed here and its root element in xmlPartial; FromXml has to
        // find the fields from either.
        back.FromXml(reread);
        QCOMPARE(flagsOf(back), flagsOf(o));
        QCOMPARE(back.csIntestazione3, o.csIntestazione3);
        QCOMPARE(back.csIntestazione4Periodo, QStringLiteral("Q1"));
        QCOMPARE(back.csInt_CurrentBil.toString(), QStringLiteral("2026"));
        QCOMPARE(back.csInt_PrecCE.toString(), QStringLiteral("2025"));
        QCOMPARE(back.csFontName, QStringLiteral("Serif"));
        QCOMPARE(back.ccTesti.CampoDatiGet(9), QStringLiteral("Gain"));
        // The originals are not replaced by the stored texts: field 9 reads Gain in ccTesti and
        // still Profit in ccTestiOri.
        QCOMPARE(back.ccTestiOri.CampoDatiGet(9), QStringLiteral("Profit"));
        QCOMPARE(back.ccMargini.MarginLeft(), 31.0f);
        QVERIFY(back.periodo.periodoSpecificato);
        QCOMPARE(back.periodo.csPeriodo_DataFine, QStringLiteral("20260331"));
        QCOMPARE(back.parametriReport.GetVariabile(), QStringLiteral("GPI;VINCOME"));
        QCOMPARE(back.parametriStile.stileSelezionato, 4);
        QCOMPARE(back.lastPage, 3);
        QCOMPARE(back.csDescrizioneParametri, QStringLiteral("Quarter"));
        // Follows from the period read back as specified, whereas a new record answers false.
        QVERIFY(back.StampaDatiPeriodo());
    }

    // Stored compositions may lack any element: a missing one keeps the
    // current value, an empty bool element is off, any text is on.
    void xmlPartial_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("flags");
        // The third digit, stampaCosti, turns to 0 and the other sixteen keep their defaults,
        // although the XML names none of them.
        QTest::newRow("lone empty stampaCosti") << "<ReportBilancioOpzioni><stampaCosti/></ReportBilancioOpzioni>"
                                                << "11010010010101000";
        // The reader looks at whether there is text, not at its value, so "0" switches conData,
        // the 16th digit, on.
        QTest::newRow("zero is on") << "<ReportBilancioOpzioni><conData>0</conData></ReportBilancioOpzioni>"
                                    << "11110010010101010";
        // The name of the root element isn't checked; the fields are looked up below whatever
        // wraps them.
        QTest::newRow("wrapper not named") << "<other><conNumeriPagina>x</conNumeriPagina></other>"
                                           << "11110010010101001";
        QTest::newRow("inside a wrapper")
            << "<w><ReportBilancioOpzioni><perditaNeiPassivi/></ReportBilancioOpzioni></w>"
            << "11110000010101000";
    }
    void xmlPartial()
    {
        QFETCH(QString, xml);
        QFETCH(QString, flags);
        std::unique_ptr<ZelCartella> doc = newDocument();
        ReportBilancioOpzioni o(doc.get());
        // These values are named in none of the XML rows. A reader that reset the record before
        // reading would lose them.
        o.csIntestazione3 = QStringLiteral("kept");
        o.parametriReport.SetVariabile(QStringLiteral("GPB"));
        const QString textsBefore = o.ccTesti.CampoDatiGet(19);
        QDomDocument dom;
        QVERIFY(dom.setContent(xml));
        o.FromXml(dom.documentElement());
        QCOMPARE(flagsOf(o), flags);
        QCOMPARE(o.csIntestazione3, QStringLiteral("kept"));
        QCOMPARE(o.csIntestazione1, QStringLiteral("Firm Ltd"));
        QCOMPARE(o.parametriReport.GetVariabile(), QStringLiteral("GPB"));
        QCOMPARE(o.ccTesti.CampoDatiGet(19), textsBefore);
        QCOMPARE(o.parametriStile.stileSelezionato, 2);
        // A null node must be accepted and change nothing, so the flags of the first reading still
        // stand.
        o.FromXml(QDomNode());
        QCOMPARE(flagsOf(o), flags);
    }

    void numberedFields()
    {
        const ReportBilancioOpzioni o(nullptr);
        ContCampo record;
        // Writes the record into numbered fields counted from the given start. The eight fields
        // read as "1" match the eight ones of the default flags, and an option that is off leaves
        // its field empty.
        o.ConvertTo_ContCampo(record, 0);
        for (int n : {20, 21, 22, 23, 26, 32, 33, 36})
            QCOMPARE(record.CampoDatiGet(n), QStringLiteral("1"));
        for (int n : {24, 25, 30, 31, 34, 35, 37})
            QVERIFY2(record.CampoDatiGet(n).isEmpty(), qPrintable(QString::number(n)));

        ContCampo periodOnly;
        // The period has its own block, written by the period itself from 1100 on. Comparing it
        // with a separate write shows that the record adds the same block at the same place.
        o.periodo.ConvertTo_ContCampo(periodOnly, 1100);
        for (int n = 1100; n < 1200; ++n)
            QCOMPARE(record.CampoDatiGet(n), periodOnly.CampoDatiGet(n));

        ReportBilancioOpzioni other(nullptr);
        other.stampaAttivi = false;
        other.conNumeriConto = true;
        other.conData = true;
        other.conNumeriPagina = true;
        other.csFontName = QStringLiteral("Mono");
        // stampaAttivi and conNumeriConto are carried by the fields, so the record's defaults
        // overwrite them. conData, conNumeriPagina and the font aren't carried and keep what other
        // had, which gives the ones in the last two digits.
        other.ConvertFrom_ContCampo(record, 0);
        QCOMPARE(flagsOf(other), QStringLiteral("11110010010101011"));
        QCOMPARE(other.csFontName, QStringLiteral("Mono"));

        ContCampo texts;
        ReportBilancioOpzioni headers(nullptr);
        headers.csIntestazione4Periodo = QStringLiteral("P");
        headers.csInt_CurrentCEPeriodo = QStringLiteral("CE");
        // With a start of 100 the two headings land at 150 and 119, that is 50 and 19 after the
        // start.
        headers.ConvertTo_ContCampo(texts, 100);
        QCOMPARE(texts.CampoDatiGet(150), QStringLiteral("P"));
        QCOMPARE(texts.CampoDatiGet(119), QStringLiteral("CE"));
    }

    void printedColumns()
    {
        ReportBilancioOpzioni o(nullptr);
        o.conSaldoPrecedente = true;
        QVERIFY(o.StampaColonnaPrecedente());
        // A chosen period rules out the previous-year column even though its option is still on.
        // The currency amounts follow their own option, with or without a period.
        o.periodo.periodoSpecificato = true;
        QVERIFY(!o.StampaColonnaPrecedente());
        QVERIFY(o.StampaImportiInDivisa());
        o.conImportiInDivisa = false;
        QVERIFY(!o.StampaImportiInDivisa());
        o.periodo.periodoSpecificato = false;
        QVERIFY(!o.StampaImportiInDivisa());
    }

    void initValuesKeepsMarginsAndPeriod()
    {
        std::unique_ptr<ZelCartella> doc = newDocument();
        ReportBilancioOpzioni o(doc.get());
        o.ccMargini.MarginTop(42);
        o.periodo.periodoSpecificato = true;
        o.periodo.csPeriodo_DataInizio = QStringLiteral("20260201");
        o.conData = true;
        o.stampaRicavi = false;
        o.ccTesti.CampoDatiSet(19, QStringLiteral("Changed"));
        // Field 30 lies beyond the twenty standard texts. InitValues rewrites those but doesn't
        // empty the record first, so this field survives.
        o.ccTesti.CampoDatiSet(30, QStringLiteral("Extra"));
        // The builders are deleted so that the six found afterwards must have been created again
        // by InitValues.
        o.parametriStile.CancellaTuttiStili();
        o.parametriStile.stileSelezionato = 0;
        o.csIntestazione3 = QStringLiteral("gone");
        o.InitValues();
        QCOMPARE(o.ccMargini.MarginTop(), 42.0f);
        QVERIFY(o.periodo.periodoSpecificato);
        QCOMPARE(o.periodo.csPeriodo_DataInizio, QStringLiteral("20260201"));
        QCOMPARE(flagsOf(o), QString::fromLatin1(kDefaultFlags));
        QCOMPARE(o.ccTesti.CampoDatiGet(19), QStringLiteral("Balance Sheet"));
        QCOMPARE(o.ccTesti.CampoDatiGet(30), QStringLiteral("Extra"));
        // The originals are taken from the complete texts, so they hold the extra field 30 too,
        // even though it was added later by hand.
        QVERIFY(o.ccTestiOri.ContentIsSame(o.ccTesti));
        QVERIFY(o.csIntestazione3.isEmpty());
        QCOMPARE(o.parametriStile.buildersList.size(), 6);
        QCOMPARE(o.parametriStile.stileSelezionato, 2);
    }
};


// ---- The computation

const qint32 kPrior = 1037;
// The field in which the report puts its percentages. They are written to the report's own rows
// and totals, and the accounts table of the document never receives them.
const qint32 kPerc = ReportBilancio::NCD_PERCENTUALE;

// Double-entry books of 2026 in CHF (two decimals), recalculated, with the
// statement's options and the statement on them.
struct RbLibro
{
    // The order matters: the books are created and recalculated before the statement is built on
    // them. The statement isn't computed here; a test adjusts the options first and then calls
    // AggiornaDati().
    RbLibro(const QList<TipoRiga> &accounts, const QList<TipoRiga> &transactions, bool dates = true)
        : libro(libri(accounts, transactions, dates))
    {
        cont = dynamic_cast<ContDoppia *>(libro.conta);
        cont->RicalcolaTutto();
        // The report works on this very object rather than on a copy. Tests change the options
        // after construction and AggiornaDati() obeys, and the report itself switches
        // conImportiInDivisa off in books without currencies.
        opzioni.reset(new ReportBilancioOpzioni(libro.doc.get()));
        report.reset(new ReportBilancio(cont, *opzioni));
    }
    // Without dates the books keep the period of new books.
    static LibriEsempio libri(const QList<TipoRiga> &accounts, const QList<TipoRiga> &transactions, bool dates)
    {
        LibriEsempio ricetta = LibriEsempio::condivisi(100, 100);
        if (dates)
            ricetta.periodo(QStringLiteral("20260101"), QStringLiteral("20261231"));
        return ricetta.conti(accounts).registrazioni(transactions);
    }
    // The row of an account in the computed rows; -1 when none.
    qint64 riga(const char *id) const
    {
        // Searches the report's computed rows, not the document's table, and returns the first
        // match. Before AggiornaDati() has run there is nothing useful to find.
        const RigaList &r = report->Righe();
        for (qint64 i = 0; i < r.count(); ++i)
            if (r.at(i).CampoDatiGet(1011) == QLatin1String(id))
                return i;
        return -1;
    }
    QString cella(const char *id, qint32 ncd) const
    {
        const qint64 i = riga(id);
        // A missing account gives a text that no cell holds, so it can't be mistaken for an amount
        // that is empty because it is zero.
        return i < 0 ? QStringLiteral("<none>") : report->Righe().at(i).CampoDatiGet(ncd);
    }
    // The columns of a series are numbered from its first field: the balance is 3 after it and the
    // movement 4. Both calls make sense only after AggiornaDati() and with a current series, whose
    // id is then not -1.
    int saldo() const { return report->GetNcdPrimoCampo(report->IdSerieCorrente()) + 3; }
    int movimento() const { return report->GetNcdPrimoCampo(report->IdSerieCorrente()) + 4; }
    // Keeps the order in which the report lists its messages, because checks() compares the whole
    // list and not just its contents.
    QStringList idErrori() const
    {
        QStringList ids;
        for (const TipoMessaggio &m : report->GetErrori())
            ids << m.id;
        return ids;
    }

    // Members are destroyed from the last to the first: the report goes before the options it
    // refers to, and both before the books. Keep this order when adding members.
    LibroConta libro;
    ContDoppia *cont = nullptr;
    std::unique_ptr<ReportBilancioOpzioni> opzioni;
    std::unique_ptr<ReportBilancio> report;
};

// Amounts are given as the books store them, so liabilities and revenue are passed with a minus:
// an opening of -500.00 is a liability of 500. The opening balance goes to 1024 and the prior one
// to kPrior.
TipoRiga rbConto(const char *id, const char *classe, const char *opening = "", const char *prior = "")
{
    return rigaConta({{1011, id}, {1012, "Account"}, {1013, classe}, {1024, opening}, {kPrior, prior}});
}

// An empty date makes an undated entry, which the two undated tests use.
TipoRiga rbMov(const char *date, const char *debit, const char *credit, const char *amount)
{
    return rigaConta({{1010, date}, {1012, "Entry"}, {1350, debit}, {1351, credit}, {1352, amount}});
}

// Assets 1000 and liabilities 800 (stored -800) at the end of the year;
// revenue 500 less expenses 300: a profit of 200 on both sides.
RbLibro *rbUtile()
{
    // Account 1000 goes from 500 to 1000 with the first entry, and 2000 from -500 to -800 with the
    // second. The prior balances are there for the sign checks and don't balance, so tests on
    // these books leave the prior column option off. The caller owns the result.
    return new RbLibro({rbConto("1000", "1", "500.00", "100.00"), rbConto("2000", "2", "-500.00", "-500.00"),
                        rbConto("3000", "3"), rbConto("4000", "4", "", "-40.00")},
                       {rbMov("20260110", "1000", "4000", "500.00"), rbMov("20260120", "3000", "2000", "300.00")});
}

// Assets 800 and liabilities 1000: a loss of 200 from expenses, no revenue.
RbLibro *rbPerdita()
{
    // The entry moves 200 from the asset to the expense: 1000 - 200 = 800, against liabilities
    // that stay at 1000. The caller owns the result.
    return new RbLibro({rbConto("1000", "1", "1000.00"), rbConto("2000", "2", "-1000.00"), rbConto("3000", "3"),
                        rbConto("4000", "4")},
                       {rbMov("20260110", "3000", "1000", "200.00")});
}

class TestReportBilancioCalcolo : public QObject
{
    Q_OBJECT
private slots:
    // The accounting environment is started once before the first test and closed after the last
    // one, so the books made by the tests must be gone by then.
    void initTestCase() { avviaTestConta(); }
    void cleanupTestCase() { chiudiTestConta(); }

    void compositions()
    {
        LibroConta libro(100, 100);
        ContBase *cont = libro.conta;
        IPreferiti list = cont->PreferitiGetParam(QStringLiteral("ReportEnhancedSemplice"));
        QCOMPARE(list.Id(), QStringLiteral("ReportEnhancedSemplice"));
        QCOMPARE(list.Descrizione(), QStringLiteral("Enhanced Report"));
        QCOMPARE(list.GetZelCartella(), libro.doc.get());
        QVERIFY(list.GetNomiPreferiti().isEmpty());

        ReportBilancioOpzioni stored(libro.doc.get());
        // Set against the defaults, where the loss option is on and the prior balance off, so that
        // reading back an untouched record would be noticed.
        stored.perditaNeiPassivi = false;
        stored.conSaldoPrecedente = true;
        stored.csIntestazione3 = QStringLiteral("Audit copy");
        stored.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
        QVERIFY(list.SetParametriPreferito(QStringLiteral("Half year"), stored));
        QVERIFY(list.Salva(false));

        QString row;
        // After saving, the list is a single value of the document under PREFERITI and the
        // report's id. Finding the name there shows that Salva() reached the document and not just
        // the list in memory.
        QVERIFY(libro.doc->SysKey_GetValue(row, QStringLiteral("PREFERITI"), QStringLiteral("ReportEnhancedSemplice"),
                                           QString()));
        QVERIFY(row.contains(QLatin1String("Half year")));

        // A second list, built anew from the document, must see what the first one saved.
        const IPreferiti again = cont->PreferitiGetParam(QStringLiteral("ReportEnhancedSemplice"));
        QCOMPARE(again.GetNomiPreferiti(), QStringList{QStringLiteral("Half year")});
        ReportBilancioOpzioni back(libro.doc.get());
        QVERIFY(again.GetParametriPreferito(QStringLiteral("Half year"), back));
        QString a, b;
        QTextStream sa(&a), sb(&b);
        // Comparing the two XML texts covers each stored field at once, including those this test
        // doesn't set.
        stored.ToXml().save(sa, 0);
        back.ToXml().save(sb, 0);
        QCOMPARE(b, a);

        // An unknown report name gives a list without id, names or document rather than an error,
        // so a caller can test the id.
        const IPreferiti none = cont->PreferitiGetParam(QStringLiteral("NoSuchReport"));
        QVERIFY(none.Id().isEmpty());
        QVERIFY(none.GetNomiPreferiti().isEmpty());
        QVERIFY(!none.GetZelCartella());
        // The statement per groups keeps its own list.
        const IPreferiti groups = cont->PreferitiGetParam(QStringLiteral("ReportEnhancedGruppiJC"));
        QCOMPARE(groups.Id(), QStringLiteral("ReportEnhancedGruppiJC"));
        QCOMPARE(groups.Descrizione(), QStringLiteral("Enhanced balance sheet per groups"));
        QCOMPARE(groups.GetZelCartella(), libro.doc.get());
        // Half year was saved for the other report a moment ago and must not show up here.
        QVERIFY(groups.GetNomiPreferiti().isEmpty());
    }

    void balanceSheetResult_data()
    {
        QTest::addColumn<bool>("perdita");
        QTest::addColumn<bool>("perditaNeiPassivi");
        QTest::addColumn<QString>("risultato");
        QTest::addColumn<QString>("utile");
        QTest::addColumn<QString>("utilePerc");
        QTest::addColumn<QString>("perditaImporto");
        QTest::addColumn<QString>("perditaPerc");
        QTest::addColumn<QString>("totale");
        QTest::addColumn<QString>("ricaviPerc");
        // The profit is 1000 - 800 = 200, which is 20.0 percent of the total of 1000. In the
        // profit and loss statement it is 200 of 500 revenue, 40.0 percent.
        QTest::newRow("profit") << false << true << "200.00" << "200.00" << "20.0" << "" << "" << "1000.00"
                                << "40.0";
        // The option concerns where a loss is shown, so with a profit the figures are the same as
        // in the row above.
        QTest::newRow("profit, loss option off") << false << false << "200.00" << "200.00" << "20.0" << "" << ""
                                                 << "1000.00" << "40.0";
        // The loss is added to the assets as a positive amount: 800 + 200 = 1000, and 200 of 1000
        // is 20.0 percent. There is no revenue to divide by, so the last percentage stays empty.
        QTest::newRow("loss among assets") << true << false << "-200.00" << "" << "" << "200.00" << "20.0"
                                           << "1000.00" << "";
        // Here the loss is taken off the liabilities instead: 1000 - 200 = 800. The percentage
        // uses this smaller total, so -200 of 800 gives -25.0.
        QTest::newRow("loss among liabilities") << true << true << "-200.00" << "-200.00" << "-25.0" << "" << ""
                                                << "800.00" << "";
    }
    void balanceSheetResult()
    {
        QFETCH(bool, perdita);
        QFETCH(bool, perditaNeiPassivi);
        QFETCH(QString, risultato);
        QFETCH(QString, utile);
        QFETCH(QString, utilePerc);
        QFETCH(QString, perditaImporto);
        QFETCH(QString, perditaPerc);
        QFETCH(QString, totale);
        QFETCH(QString, ricaviPerc);
        std::unique_ptr<RbLibro> b(perdita ? rbPerdita() : rbUtile());
        // Set after the report was built but before it computes; the report reads its options at
        // each AggiornaDati().
        b->opzioni->perditaNeiPassivi = perditaNeiPassivi;
        // Twice: a second run starts from an empty state.
        for (int run = 0; run < 2; ++run) {
            b->report->AggiornaDati();
            ReportBilancio &r = *b->report;
            QVERIFY(r.IdSerieCorrente() >= 0);
            // The field number is asked for again in each run, since it depends on the id of the
            // series just computed.
            const int k = b->saldo();
            const QString attivi = perdita ? QStringLiteral("800.00") : QStringLiteral("1000.00");
            const QString passivi = perdita ? QStringLiteral("1000.00") : QStringLiteral("800.00");
            QCOMPARE(r.TotaleClasse(1).CampoDatiGet(k), attivi);
            QCOMPARE(r.TotaleClasse(2).CampoDatiGet(k), passivi);
            QCOMPARE(r.RisultatoBilancio().CampoDatiGet(k), risultato);
            QCOMPARE(r.UtileBilancio().CampoDatiGet(k), utile);
            QCOMPARE(r.UtileBilancio().CampoDatiGet(kPerc), utilePerc);
            QCOMPARE(r.PerditaBilancio().CampoDatiGet(k), perditaImporto);
            QCOMPARE(r.PerditaBilancio().CampoDatiGet(kPerc), perditaPerc);
            QCOMPARE(r.TotaleBilancio().CampoDatiGet(k), totale);
            // Profit and loss: the movement of the year.
            QCOMPARE(r.RisultatoCE().CampoDatiGet(b->movimento()), risultato);
            QCOMPARE(r.RisultatoCE().CampoDatiGet(kPerc), ricaviPerc);
            // Both results agree and the Totals table is current.
            QVERIFY2(!r.Errori(), qPrintable(b->idErrori().join(QLatin1Char(','))));
        }
    }

    void signsAndAccountPercentages()
    {
        std::unique_ptr<RbLibro> b(rbUtile());
        b->report->AggiornaDati();
        const int k = b->saldo();
        const int m = b->movimento();
        // The liability stored -800 shows 800 and counts positive in class 2;
        // its prior balance -500 likewise.
        QCOMPARE(b->libro.cella(ContBase::TAB_CONTI, 1, 1025), QStringLiteral("-800.00"));
        QCOMPARE(b->cella("2000", k), QStringLiteral("800.00"));
        QCOMPARE(b->cella("2000", kPrior), QStringLiteral("500.00"));
        QCOMPARE(b->report->TotaleClasse(2).CampoDatiGet(kPrior), QStringLiteral("500.00"));
        QCOMPARE(b->cella("4000", m), QStringLiteral("500.00"));
        QCOMPARE(b->cella("4000", kPrior), QStringLiteral("40.00"));
        QCOMPARE(b->cella("3000", m), QStringLiteral("300.00"));
        // Balance-sheet accounts against the balance-sheet total (the assets
        // with a profit); expenses and revenue against their class.
        QCOMPARE(b->cella("1000", kPerc), QStringLiteral("100.0"));
        QCOMPARE(b->cella("2000", kPerc), QStringLiteral("80.0"));
        QCOMPARE(b->cella("3000", kPerc), QStringLiteral("100.0"));
        QCOMPARE(b->cella("4000", kPerc), QStringLiteral("100.0"));
        // The document's own table is left alone.
        QCOMPARE(b->libro.cella(ContBase::TAB_CONTI, 1, kPerc), QString());
    }

    void costCentresAndClassZero()
    {
        // The dotted accounts are cost centres with a prior balance only. Account 7000 has a class
        // beyond the single digits, and the two accounts without a class share the 100.00 that
        // class 0 must add up to.
        RbLibro b({rbConto("1000", "1", "1000.00"), rbConto("2000", "2", "-1000.00"), rbConto("4000", "4"),
                   rbConto("9001", ""), rbConto("9002", ""), rbConto(".C4", "4", "", "-70.00"),
                   rbConto(".C2", "2", "", "-30.00"), rbConto("7000", "12", "", "5.00")},
                  {rbMov("20260110", "9001", "4000", "40.00"), rbMov("20260111", "9002", "4000", "60.00"),
                   rbMov("20260112", "7000", "4000", "10.00")});
        b.report->AggiornaDati();
        const ReportBilancio &r = *b.report;
        const int k = b.saldo();
        // Cost centres: class 4 inverted, class 2 kept; neither is totalled.
        QCOMPARE(b.cella(".C4", kPrior), QStringLiteral("70.00"));
        QCOMPARE(b.cella(".C2", kPrior), QStringLiteral("-30.00"));
        // The ordinary accounts have no prior balance, so an amount here could come only from the
        // cost centres.
        QCOMPARE(r.TotaleClasse(4).CampoDatiGet(kPrior), QString());
        QCOMPARE(r.TotaleClasse(2).CampoDatiGet(kPrior), QString());
        QCOMPARE(b.cella(".C4", kPerc), QString());
        // An empty BClass is class 0, in percent of the class-0 total.
        QCOMPARE(r.TotaleClasse(0).CampoDatiGet(k), QStringLiteral("100.00"));
        QCOMPARE(b.cella("9001", kPerc), QStringLiteral("40.0"));
        QCOMPARE(b.cella("9002", kPerc), QStringLiteral("60.0"));
        // A class outside 0 to 9 enters no total and has no percentage.
        QCOMPARE(b.cella("7000", k), QStringLiteral("10.00"));
        QCOMPARE(b.cella("7000", kPerc), QString());
        // The prior 5.00 of account 7000 must not slip into class 0 as if its class were missing.
        QCOMPARE(r.TotaleClasse(0).CampoDatiGet(kPrior), QString());
        // The entries of 40, 60 and 10 all count as revenue, whatever the class of the account on
        // the other side.
        QCOMPARE(r.TotaleClasse(4).CampoDatiGet(b.movimento()), QStringLiteral("110.00"));
    }

    void percentageLimit()
    {
        // Expenses: 1100 on one account, -1000 on the other, 100 in all.
        RbLibro b({rbConto("1000", "1", "5000.00"), rbConto("2000", "2", "-5000.00"), rbConto("3100", "3"),
                   rbConto("3200", "3")},
                  {rbMov("20260110", "3100", "1000", "1100.00"), rbMov("20260111", "1000", "3200", "1000.00")});
        b.report->AggiornaDati();
        QCOMPARE(b.report->TotaleClasse(3).CampoDatiGet(b.movimento()), QStringLiteral("100.00"));
        // 1100 of 100 is 1100 percent, too large for the column, so asterisks replace it. The
        // -1000 of the other account is exactly -1000.0 percent and is still printed.
        QCOMPARE(b.cella("3100", kPerc), QStringLiteral("****"));
        QCOMPARE(b.cella("3200", kPerc), QStringLiteral("-1000.0"));
    }

    void checks_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<bool>("conSaldoPrecedente");
        QTest::addColumn<QStringList>("ids");
        const QString d29 = QStringLiteral("DoppiaMsg::REP_ERR_DIFFUTILEATTUALE");
        const QString d30 = QStringLiteral("DoppiaMsg::REP_ERR_DIFFUTILEPREC");
        const QString d32 = QStringLiteral("DoppiaMsg::REP_ERR_DIFFUTILETOT");
        // fault 0 none, 1 a class-0 entry against the assets, 2 a stale
        // Totals table, 3 a prior balance on the assets only.
        QTest::newRow("clean") << 0 << false << true << QStringList();
        // The extra 50.00 raises the assets to 550 while revenue stays at 500. The other side is
        // an account of class 0, which belongs to neither statement, so the two results differ
        // with or without a period.
        QTest::newRow("results differ") << 1 << false << false << QStringList{d29};
        QTest::newRow("results differ, period") << 1 << true << false << QStringList{d29};
        QTest::newRow("stale totals") << 2 << false << false << QStringList{d32};
        // The Totals table describes the whole year, so it isn't compared with a statement for
        // part of it.
        QTest::newRow("stale totals, period") << 2 << true << false << QStringList();
        QTest::newRow("prior differs, printed") << 3 << false << true << QStringList{d30};
        QTest::newRow("prior differs, not asked") << 3 << false << false << QStringList();
        // The prior balances are checked only when their column is printed, and a period
        // suppresses that column even with its option on.
        QTest::newRow("prior differs, period") << 3 << true << true << QStringList();
    }
    void checks()
    {
        QFETCH(int, fault);
        QFETCH(bool, periodo);
        QFETCH(bool, conSaldoPrecedente);
        QFETCH(QStringList, ids);
        QList<TipoRiga> mov{rbMov("20260110", "1000", "4000", "500.00")};
        if (fault == 1)
            mov << rbMov("20260115", "1000", "9001", "50.00");
        RbLibro b({rbConto("1000", "1", "", fault == 3 ? "100.00" : ""), rbConto("4000", "4"), rbConto("9001", "")},
                  mov);
        // Written after the constructor has recalculated, or the recalculation would replace the
        // altered amount and there would be nothing to find.
        if (fault == 2)
            b.cont->GetTabTotali()->GetRigaList()->CampoDatiSet(2, 1025, QStringLiteral("1.00"));
        b.opzioni->conSaldoPrecedente = conSaldoPrecedente;
        if (periodo)
            b.opzioni->periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
        b.report->AggiornaDati();
        QCOMPARE(b.idErrori(), ids);
        QCOMPARE(b.report->Errori(), !ids.isEmpty());
        for (const TipoMessaggio &m : b.report->GetErrori()) {
            QCOMPARE(m.GetCartella(), b.libro.doc.get());
            // These differences concern the statement as a whole, so the message names the
            // document but points to no table, row or field.
            QVERIFY(!m.HasDataUnit());
            QCOMPARE(m.nrRiga, qint64(-1));
            QCOMPARE(m.ncd, 0);
            QCOMPARE(m.level, TipoMessaggio::Messaggio);
            QVERIFY(m.testoAggiuntivo.isEmpty());
        }
        // A new run forgets the messages of the last one.
        if (fault == 2) {
            // Recalculating rebuilds the Totals table and removes the cause. The message must then
            // disappear too, instead of staying from the run before.
            b.cont->RicalcolaTutto();
            b.report->AggiornaDati();
            QVERIFY(!b.report->Errori());
        }
    }

    void periodSeries()
    {
        std::unique_ptr<RbLibro> b(rbUtile());
        // The period ends between the two entries: the revenue of the 10th is inside and the
        // expense of the 20th outside.
        b->opzioni->periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260115"));
        b->report->AggiornaDati();
        QVERIFY(b->report->IdSerieCorrente() >= 0);
        // With a period chosen there is a second series for the currency amounts. Without dates
        // and without a period neither exists, as the next test shows.
        QVERIFY(b->report->IdSerieDivisa() >= 0);
        const ParametriCalcoloSerie serie = b->report->CalcoloSerie().GetSerie().value(b->report->IdSerieCorrente());
        QCOMPARE(serie.siglaFile, QStringLiteral("C"));
        QCOMPARE(serie.periodo.GetDataFine().toString(), QStringLiteral("20260115"));
        // Only the revenue entry of the 10th falls within the period.
        QCOMPARE(b->report->TotaleClasse(4).CampoDatiGet(b->movimento()), QStringLiteral("500.00"));
        QCOMPARE(b->report->TotaleClasse(3).CampoDatiGet(b->movimento()), QString());
        // The expense of the 20th hasn't raised the liability yet, so it stands at its opening
        // 500.00 and not at 800.00.
        QCOMPARE(b->report->TotaleClasse(2).CampoDatiGet(b->saldo()), QStringLiteral("500.00"));
        // A whole month gives the series its abbreviation as title.
        b->opzioni->periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260131"));
        // The new period takes effect only with a new computation; the series is looked up again
        // because its id may differ.
        b->report->AggiornaDati();
        QCOMPARE(b->report->CalcoloSerie().GetSerie().value(b->report->IdSerieCorrente()).abbrevPeriodo,
                 QStringLiteral("2026M01"));
        // Not a multi-currency document: the currency amounts are switched off.
        QVERIFY(!b->opzioni->conImportiInDivisa);
    }

    void undatedWithoutPeriod()
    {
        // No accounting dates and no dated entry: no series, only the prior
        // balances; the undated entry is left out with a warning.
        RbLibro b({rbConto("1000", "1", "", "100.00"), rbConto("2000", "2", "", "-100.00"), rbConto("4000", "4")},
                  {rbMov("", "1000", "4000", "500.00")}, false);
        b.report->AggiornaDati();
        const ReportBilancio &r = *b.report;
        // -1 means there is no such series, so saldo() and movimento() must not be used in this
        // test.
        QCOMPARE(r.IdSerieCorrente(), -1);
        QCOMPARE(r.IdSerieDivisa(), -1);
        QCOMPARE(r.TotaleClasse(1).CampoDatiGet(kPrior), QStringLiteral("100.00"));
        QCOMPARE(r.TotaleClasse(2).CampoDatiGet(kPrior), QStringLiteral("100.00"));
        QCOMPARE(r.TotaleBilancio().CampoDatiGet(kPrior), QStringLiteral("100.00"));
        // The prior result is 100 - 100, and a zero amount is kept as an empty field.
        QCOMPARE(r.RisultatoBilancio().CampoDatiGet(kPrior), QString());
        QCOMPARE(b.cella("1000", kPerc), QString());
        for (int c = 0; c < 10; ++c) {
            ContCampo t = r.TotaleClasse(c);
            // Works on a copy of the total. With the prior balance taken out nothing may remain,
            // which shows that the undated 500.00 reached no class.
            t.CampoDatiVuota(kPrior);
            QVERIFY2(t.IsEmpty(), qPrintable(QString::number(c)));
        }
        QVERIFY(r.Errori());
        const QString w79 = QStringLiteral("ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa");
        // One undated entry gives one warning, even though it touches two accounts.
        QCOMPARE(b.idErrori().count(w79), 1);
    }

    void undatedWarning()
    {
        // With accounting dates the series exists; the undated entry still
        // warns and stays out of the totals.
        RbLibro b({rbConto("1000", "1", "200.00"), rbConto("2000", "2", "-200.00"), rbConto("4000", "4")},
                  {rbMov("20260110", "1000", "4000", "50.00"), rbMov("", "1000", "4000", "500.00")});
        b.report->AggiornaDati();
        QVERIFY(b.report->IdSerieCorrente() >= 0);
        // Only the dated 50.00 counts; with the undated entry the total would be 550.00.
        QCOMPARE(b.report->TotaleClasse(4).CampoDatiGet(b.movimento()), QStringLiteral("50.00"));
        QVERIFY(b.report->Errori());
        QVERIFY(b.idErrori().contains(QStringLiteral("ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa")));
    }
};

} // namespace zt_reportbilancio
using zt_reportbilancio::TestReportBilancio;
// Both classes are declared in this source file, so the moc output included at the end serves the
// two of them.
ZEL_TEST_GUILESS(TestReportBilancio)
using zt_reportbilancio::TestReportBilancioCalcolo;
ZEL_TEST_GUILESS(TestReportBilancioCalcolo)
#include "tst_reportbilancio.moc"

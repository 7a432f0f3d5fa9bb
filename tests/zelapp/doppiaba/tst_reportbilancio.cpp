// The balance sheet by class: its text table, the double-entry row options
// and the statement's options record.
#include "common/zeltest.h"

#include "base/common/listacontcampo.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zelcartella.h"
#include "system/xmlserialiser.h"
#include "zelapp/contbase/stylebuilder.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"
#include "zelapp/doppiaba/parametrireportsezionidoppia.h"
#include "zelapp/doppiaba/reportbilanciotext.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

namespace zt_reportbilancio {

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

class TestReportBilancio : public QObject
{
    Q_OBJECT
private slots:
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
        QTest::newRow("past the end") << 25 << QString() << QString();
        QTest::newRow("negative") << -1 << QString() << QString();
    }
    void texts()
    {
        QFETCH(int, id);
        QFETCH(QString, source);
        QFETCH(QString, key);
        const ReportBilancioText text(static_cast<ReportBilancioText::TextId>(id), -1);
        QCOMPARE(QString::fromLatin1(text.context()), QStringLiteral("ReportBilancioText"));
        QCOMPARE(text.count(), -1);
        QCOMPARE(text.source(), source);
        QCOMPARE(QString::fromLatin1(text.key()), key);
        QCOMPARE(text.translate(), source);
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
        QTest::newRow("assets") << QString() << "1" << 7 << 2;
        QTest::newRow("liabilities") << QString() << "2" << 8 << 2;
        QTest::newRow("expenses") << QString() << "3" << 9 << 3;
        QTest::newRow("revenue") << QString() << "4" << 10 << 3;
        QTest::newRow("like assets") << QString() << "01" << 11 << 2;
        QTest::newRow("like revenue") << QString() << "04" << 14 << 3;
        QTest::newRow("trailing blank") << QString() << "1 " << 1 << 2;
        QTest::newRow("leading blank") << QString() << " 1" << 1 << 2;
        QTest::newRow("leading zeros") << QString() << "001" << 1 << 2;
        QTest::newRow("hidden") << QString() << "#X" << 2 << 2;
        QTest::newRow("notes") << QString() << "#" << 3 << 4;
        QTest::newRow("heading") << QString() << "*" << 4 << 5;
        QTest::newRow("heading 2") << QString() << "**" << 5 << 5;
        QTest::newRow("heading 3") << QString() << "***" << 6 << 5;
        QTest::newRow("flag wins") << "VNOTES" << "4" << 10 << 4;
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
        QCOMPARE(options.SezioneLocale().Value(), kind);
        QCOMPARE(int(options.Visualizzazione().Value()), view);
        QCOMPARE(options.Visualizzazione().IsSet(), view != 0);
        QCOMPARE(options.Sezione().IsSet(), kind != 0);
        QVERIFY(options.Gruppo().IsNotSet());
    }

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
        options.Default()->Sezione(TriStateInt(9));
        QCOMPARE(options.Default()->GetStruttura(), QStringLiteral("3"));
        QCOMPARE(options.Sezione().Value(), 9);
        QCOMPARE(options.SezioneLocale().Value(), 0);
        QCOMPARE(int(options.Visualizzazione().Value()), 3);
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
        options.Visualizzazione(TriStateVisualizzazione());
        QCOMPARE(options.GetVariabile(), QStringLiteral("XD0"));
        options.Visualizzazione(TriStateVisualizzazione(ElementiReport::VIS_HEADER));
        QCOMPARE(int(options.Visualizzazione().Value()), 5);
        QVERIFY(options.Flags().GetBooleanFlag(QStringLiteral("VHEADER")));
        options.Visualizzazione(TriStateVisualizzazione(ElementiReport::Visualizzazione(9)));
        QCOMPARE(options.GetVariabile(), QStringLiteral("XD0"));
        QCOMPARE(spy.count(), 0);
    }

    void profitGroup_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("notSet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two keeps only GPI") << "GPB;GP0;XD0" << 2 << false << "GPI;XD0";
        QTest::newRow("zero clears") << "GPB;GPI;GP0" << 0 << false << QString();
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
        const bool valid = kind >= 1 && kind <= 3;
        QCOMPARE(options.Gruppo().IsSet(), valid);
        if (valid)
            QCOMPARE(options.Gruppo().Value(), kind);
    }

    void profitGroupInherited()
    {
        ParametriReportSezioniDoppia options(QString(), QStringLiteral("2"));
        options.Default()->Gruppo(TriStateInt(1));
        QCOMPARE(options.Gruppo().Value(), 1);
        options.Gruppo(TriStateInt(3));
        QCOMPARE(options.Gruppo().Value(), 3);
    }

    void pickList()
    {
        const ParametriReportSezioniDoppia options;
        const ListaContCampo list = options.GetSezioni();
        const QStringList codes = {"*", "**", "1", "2", "3", "4", "01", "02", "03", "04", "#", "#X"};
        const QList<int> kinds = {4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 3, 2};
        const QStringList texts = {"Heading", "Heading 2", "Assets", "Liabilities", "Expenses", "Revenue",
                                   "Similar to Assets", "Similar to Liabilities", "Similar to Expenses",
                                   "Similar to Revenues", "Notes", "Hidden"};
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
        generic.Default()->SetVariabile(QStringLiteral("GPI"));
        // A generic chain of two levels.
        ParametriReport *genericDefault = generic.Default();
        genericDefault->Default()->SetVariabile(QStringLiteral("VINCOME"));

        const ParametriReportSezioniDoppia copy(&generic);
        QCOMPARE(copy.GetVariabile(), QStringLiteral("XD0"));
        QCOMPARE(copy.GetStruttura(), QStringLiteral("#"));
        QVERIFY(copy.Default());
        QVERIFY(qobject_cast<const ParametriReportSezioniDoppia *>(copy.Default()));
        QCOMPARE(copy.Default()->GetVariabile(), QStringLiteral("GPI"));
        QVERIFY(qobject_cast<const ParametriReportSezioniDoppia *>(copy.Default()->Default()));
        QCOMPARE(copy.Gruppo().Value(), 2);

        ParametriReportSezioniDoppia withClass;
        withClass.Default()->Sezione(TriStateInt(10));
        std::unique_ptr<ParametriReportSezioniDoppia> copied(withClass.Copy());
        QVERIFY(copied->Default() != withClass.Default());
        QCOMPARE(copied->Sezione().Value(), 10);
        ParametriReportSezioniDoppia assigned;
        assigned = withClass;
        QCOMPARE(assigned.Sezione().Value(), 10);
        withClass.Default()->Sezione(TriStateInt(7));
        QCOMPARE(assigned.Sezione().Value(), 10);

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
        const ReportBilancioOpzioni o(doc.get());
        QCOMPARE(flagsOf(o), QString::fromLatin1(kDefaultFlags));
        QCOMPARE(o.parametriStile.stileSelezionato, 2);
        QCOMPARE(o.parametriStile.buildersList.keys(), (QList<int>{0, 1, 2, 3, 4, 5}));
        QVERIFY(o.ccTesti.ContentIsSame(o.ccTestiOri));
        QVERIFY(o.parametriReport.EscludiConti() == TriStateBool(false));
        // The row setters store a false over a not-set value only where the
        // flag pair is marked that way; the value reads false either way.
        QVERIFY(!o.parametriReport.IncludiContiConMovimenti().Value());
        QVERIFY(!o.parametriReport.IncludiContiSaldoZero().Value());
        QVERIFY(!o.StampaDatiPeriodo());
        QCOMPARE(o.lastPage, 0);
        QVERIFY(o.apriDialogoImpostazioni);
        QVERIFY(!o.soloLettura);
        if (withDocument) {
            QCOMPARE(o.csIntestazione1, QStringLiteral("Firm Ltd"));
            QCOMPARE(o.csIntestazione2, QStringLiteral("Year 2026"));
            QCOMPARE(o.ccTesti.CampoDatiGet(1), QStringLiteral("ASSETS"));
            QCOMPARE(o.ccTesti.CampoDatiGet(12), QStringLiteral("-.-"));
            QCOMPARE(o.ccTesti.CampoDatiGet(13), QStringLiteral("Classes off balance sheet"));
            QCOMPARE(o.ccTesti.CampoDatiGet(17), QStringLiteral("Total off balance sheet liabilities"));
            QCOMPARE(o.ccTesti.CampoDatiGet(18), QStringLiteral("Budget"));
            QCOMPARE(o.ccTesti.CampoDatiGet(19), QStringLiteral("Balance Sheet"));
            QCOMPARE(o.ccTesti.CampoDatiGet(20), QStringLiteral("Profit & Loss Statement"));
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
        o.stampaAttivi = false;
        o.stampaFuoriBilancioPassivi = true;
        o.dueClassiPerPagina = true;
        o.conData = true;
        o.conNumeriPagina = true;
        o.conPercentuali = false;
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
        xml.appendChild(xml.importNode(o.ToXml(), true));
        QCOMPARE(xml.documentElement().tagName(), QStringLiteral("ReportBilancioOpzioni"));
        QVERIFY(xml.documentElement().firstChildElement(QStringLiteral("conData")).text() == QStringLiteral("1"));
        QVERIFY(xml.documentElement().firstChildElement(QStringLiteral("stampaAttivi")).text().isEmpty());

        // Read back through the stored text, as a composition is.
        QDomDocument reread;
        QVERIFY(reread.setContent(xml.toString()));
        ReportBilancioOpzioni back(doc.get());
        back.FromXml(reread);
        QCOMPARE(flagsOf(back), flagsOf(o));
        QCOMPARE(back.csIntestazione3, o.csIntestazione3);
        QCOMPARE(back.csIntestazione4Periodo, QStringLiteral("Q1"));
        QCOMPARE(back.csInt_CurrentBil.toString(), QStringLiteral("2026"));
        QCOMPARE(back.csInt_PrecCE.toString(), QStringLiteral("2025"));
        QCOMPARE(back.csFontName, QStringLiteral("Serif"));
        QCOMPARE(back.ccTesti.CampoDatiGet(9), QStringLiteral("Gain"));
        QCOMPARE(back.ccTestiOri.CampoDatiGet(9), QStringLiteral("Profit"));
        QCOMPARE(back.ccMargini.MarginLeft(), 31.0f);
        QVERIFY(back.periodo.periodoSpecificato);
        QCOMPARE(back.periodo.csPeriodo_DataFine, QStringLiteral("20260331"));
        QCOMPARE(back.parametriReport.GetVariabile(), QStringLiteral("GPI;VINCOME"));
        QCOMPARE(back.parametriStile.stileSelezionato, 4);
        QCOMPARE(back.lastPage, 3);
        QCOMPARE(back.csDescrizioneParametri, QStringLiteral("Quarter"));
        QVERIFY(back.StampaDatiPeriodo());
    }

    // Stored compositions may lack any element: a missing one keeps the
    // current value, an empty bool element is off, any text is on.
    void xmlPartial_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("flags");
        QTest::newRow("lone empty stampaCosti") << "<ReportBilancioOpzioni><stampaCosti/></ReportBilancioOpzioni>"
                                                << "11010010010101000";
        QTest::newRow("zero is on") << "<ReportBilancioOpzioni><conData>0</conData></ReportBilancioOpzioni>"
                                    << "11110010010101010";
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
        o.FromXml(QDomNode());
        QCOMPARE(flagsOf(o), flags);
    }

    void numberedFields()
    {
        const ReportBilancioOpzioni o(nullptr);
        ContCampo record;
        o.ConvertTo_ContCampo(record, 0);
        for (int n : {20, 21, 22, 23, 26, 32, 33, 36})
            QCOMPARE(record.CampoDatiGet(n), QStringLiteral("1"));
        for (int n : {24, 25, 30, 31, 34, 35, 37})
            QVERIFY2(record.CampoDatiGet(n).isEmpty(), qPrintable(QString::number(n)));

        ContCampo periodOnly;
        o.periodo.ConvertTo_ContCampo(periodOnly, 1100);
        for (int n = 1100; n < 1200; ++n)
            QCOMPARE(record.CampoDatiGet(n), periodOnly.CampoDatiGet(n));

        ReportBilancioOpzioni other(nullptr);
        other.stampaAttivi = false;
        other.conNumeriConto = true;
        other.conData = true;
        other.conNumeriPagina = true;
        other.csFontName = QStringLiteral("Mono");
        other.ConvertFrom_ContCampo(record, 0);
        QCOMPARE(flagsOf(other), QStringLiteral("11110010010101011"));
        QCOMPARE(other.csFontName, QStringLiteral("Mono"));

        ContCampo texts;
        ReportBilancioOpzioni headers(nullptr);
        headers.csIntestazione4Periodo = QStringLiteral("P");
        headers.csInt_CurrentCEPeriodo = QStringLiteral("CE");
        headers.ConvertTo_ContCampo(texts, 100);
        QCOMPARE(texts.CampoDatiGet(150), QStringLiteral("P"));
        QCOMPARE(texts.CampoDatiGet(119), QStringLiteral("CE"));
    }

    void printedColumns()
    {
        ReportBilancioOpzioni o(nullptr);
        o.conSaldoPrecedente = true;
        QVERIFY(o.StampaColonnaPrecedente());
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
        o.ccTesti.CampoDatiSet(30, QStringLiteral("Extra"));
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
        QVERIFY(o.ccTestiOri.ContentIsSame(o.ccTesti));
        QVERIFY(o.csIntestazione3.isEmpty());
        QCOMPARE(o.parametriStile.buildersList.size(), 6);
        QCOMPARE(o.parametriStile.stileSelezionato, 2);
    }
};

} // namespace zt_reportbilancio
using zt_reportbilancio::TestReportBilancio;
ZEL_TEST_GUILESS(TestReportBilancio)
#include "tst_reportbilancio.moc"

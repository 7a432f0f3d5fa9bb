// The balance sheet by class: its text table, the double-entry row options
// and the statement's options record.
#include "common/zeltest.h"

#include "base/common/listacontcampo.h"
#include "zelapp/doppiaba/parametrireportsezionidoppia.h"
#include "zelapp/doppiaba/reportbilanciotext.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

namespace zt_reportbilancio {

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
};

} // namespace zt_reportbilancio
using zt_reportbilancio::TestReportBilancio;
ZEL_TEST_GUILESS(TestReportBilancio)
#include "tst_reportbilancio.moc"

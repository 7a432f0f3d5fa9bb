// The columns of the exchange-rate tables, for the accounting's table and
// for the history document.
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "system/languagedll.h"
#include "zelapp/accounting/contbase.h"

#include <QtTest/QtTest>

namespace zt_contbase_cambi {

// Builds the exchange-rate column list directly from the static functions of ContBase, without a
// document, and checks names, order, visibility and value rules. One flag chooses between the
// accounting table and the history document, and the data-driven test runs the same checks on
// both. A second test asks for the list by language identifier and holds it against the one built
// without a language.
class TestContBaseCambi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void columns_data()
    {
        QTest::addColumn<bool>("history");
        QTest::newRow("exchange rates table") << false;
        QTest::newRow("history document") << true;
    }
    void columns()
    {
        QFETCH(bool, history);
        // A null pointer cannot convert to an integer, so this call picks the overload that does
        // not take a language identifier.
        const ColonnaList list = ContBase::CreateCampiCambi(nullptr, history);
        QCOMPARE(list.nrVista, 1);
        QVERIFY(list.vistaSistema);
        QCOMPARE(list.GetNomeVista(), QStringLiteral("Base"));
        QStringList names;
        QStringList shown;
        for (int i = 0; i < list.count(); ++i) {
            const TipoColonna &c = list.at(i);
            // Numbers below 1000 are left out of the comparison; the expected names cover just the
            // fields from 1000 up.
            if (c.nrCampoDati < 1000)
                continue;
            QVERIFY(c.colonnaSistema);
            names << c.nomeCampoXML;
            if (c.visibile)
                shown << c.nomeCampoXML;
        }
        QStringList expected = {"Date", "CurrencyReference", "Currency", "Description", "IsFixed", "Rounding",
                                "Multiplier", "Rate", "RateOpening", "RateMin", "RateMax", "DecimalPoints",
                                "Country"};
        QStringList expectedShown = {"CurrencyReference", "Currency", "Description", "Multiplier", "Rate",
                                     "RateOpening"};
        if (history) {
            // The history has no opening rate, and it shows the date as its first column. The
            // accounting table holds the date column too, but hidden.
            expected.removeAll(QStringLiteral("RateOpening"));
            expectedShown.removeAll(QStringLiteral("RateOpening"));
            expectedShown.prepend(QStringLiteral("Date"));
        }
        QCOMPARE(names, expected);
        QCOMPARE(shown, expectedShown);

        // A multiplier may be negative, a rate may not.
        TipoColonna multiplier;
        QVERIFY(list.NcdGetColonna(1013, multiplier));
        QString negative = QStringLiteral("-100");
        // A result of 0 means the value is accepted; the rate below must give something else for
        // -1.5.
        QCOMPARE(int(multiplier.defCampo.TestaValore(negative)), 0);
        TipoColonna rate;
        QVERIFY(list.NcdGetColonna(1014, rate));
        QString negativeRate = QStringLiteral("-1.5");
        QVERIFY(rate.defCampo.TestaValore(negativeRate) != 0);
        // Rates are rounded to twelve decimals although the display format shows six, so a shown
        // rate can be shorter than the stored one.
        QCOMPARE(rate.defCampo.arrotonda, CArrotonda(12, 3));
        QCOMPARE(rate.formato, QStringLiteral("0.000000"));
    }

    // By language identifier: the same list, named in that language.
    void byLanguageId()
    {
        // An identifier of 0 would make the comparison below meaningless, hence the check first.
        const quint32 english = quint32(LanguageDll::LocaleToLangId(QLocale(QLocale::English, QLocale::UnitedStates)));
        QVERIFY(english != 0);
        const ColonnaList list = ContBase::CreateCampiCambi(english, true);
        const ColonnaList reference = ContBase::CreateCampiCambi(nullptr, true);
        QCOMPARE(list.count(), reference.count());
        for (int i = 0; i < list.count(); ++i) {
            // XML names identify the fields and headings carry the language, so both are compared,
            // position by position.
            QCOMPARE(list.at(i).nomeCampoXML, reference.at(i).nomeCampoXML);
            QCOMPARE(list.at(i).intestazione1, reference.at(i).intestazione1);
        }
        QVERIFY(!list.NcdColExist(1015));
        LanguageDll::ReleaseInstance();
    }
};

} // namespace zt_contbase_cambi

using zt_contbase_cambi::TestContBaseCambi;

ZEL_TEST_GUILESS(TestContBaseCambi)
#include "tst_contbase_cambi.moc"

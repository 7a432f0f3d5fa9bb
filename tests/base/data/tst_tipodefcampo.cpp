// Cell value types: checks, conversions between stored, display, edit and
// XML forms, messages, and the name record of new columns.
#include "common/zeltest.h"
#include "base/data/tipodefcampo.h"
#include "system/textdef.h"

#include <QtTest/QtTest>

namespace zt_tipodefcampo {

namespace {
// A translatable text built in the test, as the program's text tables do.
class TestText : public TextDef
{
public:
    // The text is handed on as a bare pointer, so the caller must keep the characters alive at
    // least until the constructor returns.
    explicit TestText(const char *source)
        : TextDef("TestText", -1)
    {
        set(source, nullptr, "TEST");
    }
};
} // namespace

class TestTipoDefCampo : public QObject
{
    Q_OBJECT
private slots:
    // The expected texts below, such as "Yes", "No" and the decimal point, are the English ones,
    // so the default locale is pinned before any slot runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void defaults()
    {
        const TipoDefCampo text(TVC_Testo);
        QCOMPARE(text.maxLunghezza, 256);
        QCOMPARE(text.minLunghezza, 0);
        QCOMPARE(text.arrotonda.GetDecimals(), 0);
        // Rounding type 3 is also the one testaNumero uses, where its half-up effect shows.
        QCOMPARE(text.arrotonda.GetRoundingType(), 3);
        QVERIFY(!text.IsNumeric());
        QCOMPARE(TipoDefCampo(TVC_Bool).maxLunghezza, 5);
        // IsNumeric is wider than numbers and amounts: dates and bools count as numeric too.
        QVERIFY(TipoDefCampo(TVC_Data).IsNumeric());
        QVERIFY(TipoDefCampo(TVC_Bool).IsNumeric());
    }

    void emptyIsValidForEveryKind()
    {
        for (int kind = -1; kind <= 7; ++kind) {
            // TestaValore takes the text by reference and may rewrite it, so each round starts
            // with a fresh empty one.
            QString t;
            QCOMPARE(TipoDefCampo(kind).TestaValore(t), ErrCDSet(0));
        }
        QString t = "x";
        // As soon as there is text, a kind the class does not know gives code 1, whose message is
        // checked in descriptionsAndMessages.
        QCOMPARE(TipoDefCampo(9).TestaValore(t), ErrCDSet(1));
    }

    void testaTesto_data()
    {
        QTest::addColumn<int>("maxLen");
        QTest::addColumn<int>("minLen");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("code");
        QTest::newRow("cut to 5") << 5 << 0 << false << "" << "" << "abcdefg" << "abcde" << 0;
        // A maximum length of 0 means no limit, so 300 characters pass uncut although the default
        // is 256.
        QTest::newRow("no limit") << 0 << 0 << false << "" << "" << QString(300, 'x') << QString(300, 'x') << 0;
        QTest::newRow("upper") << 256 << 0 << true << "" << "" << "abc" << "ABC" << 0;
        QTest::newRow("below lowest") << 256 << 0 << false << "B" << "" << "A" << "A" << 4;
        // The comparison goes by character code: "b" comes after "B", so it is not below the
        // lowest value.
        QTest::newRow("lower case sorts after") << 256 << 0 << false << "B" << "" << "b" << "b" << 0;
        QTest::newRow("above highest") << 256 << 0 << false << "" << "M" << "N" << "N" << 5;
        // "ab" has 2 characters and the minimum is 3, so it is neither put in upper case nor
        // compared with "B", and the result is still 0.
        QTest::newRow("shorter than minimum skips checks")
            << 256 << 3 << true << "B" << "" << "ab" << "ab" << 0;
        // "cdef" is cut to "cde", becomes "CDE" and is then found to be above "B". A failing text
        // check thus leaves the text changed, whereas a number out of range is left as typed.
        QTest::newRow("failed check keeps cut and upper case")
            << 3 << 0 << true << "" << "B" << "cdef" << "CDE" << 5;
    }
    void testaTesto()
    {
        QFETCH(int, maxLen);
        QFETCH(int, minLen);
        QFETCH(bool, upper);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(int, code);
        TipoDefCampo def(TVC_Testo);
        def.maxLunghezza = maxLen;
        def.minLunghezza = minLen;
        def.maiuscolo = upper;
        def.SetValMin(low);
        def.SetValMax(high);
        // The check works in place, so it gets a copy and the changed copy is compared with the
        // output column.
        QString t = input;
        QCOMPARE(int(def.TestaValore(t)), code);
        QCOMPARE(t, output);
    }

    void testaNumero_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("code");
        const QString digits25 = QString(25, '9');
        QTest::newRow("half up") << 2 << "" << "" << "12.345" << "12.35" << 0;
        // Zero is stored as empty text, however many decimals were typed.
        QTest::newRow("zero") << 2 << "" << "" << "0" << "" << 0;
        QTest::newRow("zero with decimals") << 2 << "" << "" << "0.00" << "" << 0;
        // Text that is no number is emptied without an error code, so a caller cannot tell it from
        // a typed zero by the result.
        QTest::newRow("not a number") << 2 << "" << "" << "abc" << "" << 0;
        QTest::newRow("below minimum unchanged") << 2 << "10" << "" << "9.99" << "9.99" << 4;
        QTest::newRow("above maximum unchanged") << 2 << "" << "100" << "100.5" << "100.5" << 5;
        // A value that passes is written back with the set number of decimals, so "50" becomes
        // "50.00".
        QTest::newRow("within range") << 2 << "10" << "100" << "50" << "50.00" << 0;
        // No highest value is set here, yet the code is 5: a number with too many digits reports
        // the same codes as a range error, with the sign choosing between 4 and 5.
        QTest::newRow("25 digits too long") << 2 << "" << "" << digits25 << digits25 << 5;
        QTest::newRow("25 digits negative") << 2 << "" << "" << "-" + digits25 << "-" + digits25 << 4;
        // Without decimals 28 digits still fit and 29 do not, while with two decimals 25 digits
        // are already too many.
        QTest::newRow("28-digit integer") << 0 << "" << "" << QString(28, '1') << QString(28, '1') << 0;
        QTest::newRow("29-digit integer") << 0 << "" << "" << QString(29, '1') << QString(29, '1') << 5;
    }
    void testaNumero()
    {
        QFETCH(int, decimals);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(int, code);
        // Both kinds must give the same results, so each row runs twice with a new definition and
        // a new copy of the input.
        for (int kind : {int(TVC_Numero), int(TVC_Importo)}) {
            TipoDefCampo def(kind);
            def.arrotonda = CArrotonda(decimals, 3);
            def.SetValMin(low);
            def.SetValMax(high);
            QString t = input;
            QCOMPARE(int(def.TestaValore(t)), code);
            QCOMPARE(t, output);
        }
    }

    void testaOra_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("code");
        // A time is nine digits: two each for hour, minute and second, then three for
        // milliseconds.
        QTest::newRow("noon") << "120000000" << "120000000" << 0;
        QTest::newRow("hour 25") << "250000000" << "250000000" << 8;
        QTest::newRow("minute 60") << "126000000" << "126000000" << 8;
        // Hour 24 is accepted solely as the exact end of the day; one more minute or 5
        // milliseconds give code 8, as the next two rows show.
        QTest::newRow("end of day") << "240000000" << "240000000" << 0;
        QTest::newRow("after end of day") << "240100000" << "240100000" << 8;
        QTest::newRow("ms after end of day") << "240000005" << "240000005" << 8;
        // Nine zeros read as the number zero and are emptied, just as zero is for numbers.
        QTest::newRow("midnight is no time") << "000000000" << "" << 0;
        QTest::newRow("not a number") << "abc" << "" << 0;
    }
    void testaOra()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(int, code);
        QString t = input;
        QCOMPARE(int(TipoDefCampo(TVC_Ora).TestaValore(t)), code);
        QCOMPARE(t, output);
    }

    void testaBool_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("0") << "0" << "";
        // Text made of zeros alone is false and stored as empty. Anything else, even "abc" or
        // "01", is stored as "1", so a check of a bool never fails in these rows.
        QTest::newRow("000") << "000" << "";
        QTest::newRow("spaced 1") << " 1 " << "1";
        QTest::newRow("abc") << "abc" << "1";
        QTest::newRow("10") << "10" << "1";
        QTest::newRow("01") << "01" << "1";
    }
    void testaBool()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QString t = input;
        QCOMPARE(int(TipoDefCampo(TVC_Bool).TestaValore(t)), 0);
        QCOMPARE(t, output);
    }

    void testaData()
    {
        QString good = "20040301";
        QCOMPARE(int(TipoDefCampo(TVC_Data).TestaValore(good)), 0);
        // February has no day 31, so eight digits in the right form are not enough; code 6 has the
        // message "Invalid date".
        QString bad = "20040231";
        QCOMPARE(int(TipoDefCampo(TVC_Data).TestaValore(bad)), 6);
    }

    void numberShorthand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("1m") << "1m" << "1000";
        QTest::newRow("5m") << "5m" << "5000";
        // Each "m" multiplies by 1000, so "2mm" is 2 x 1000 x 1000.
        QTest::newRow("2mm") << "2mm" << "2000000";
        QTest::newRow("1.5m is a factor") << "1.5m" << "1500";
        QTest::newRow("-2.25m") << "-2.25m" << "-2250";
        // The factor moves the decimal point: 1.2345 x 1000 is 1234.5, with no rounding to the
        // decimals of the definition.
        QTest::newRow("1.2345m") << "1.2345m" << "1234.5";
        // A capital letter is no factor, so the number stays 1 instead of becoming 1000.
        QTest::newRow("capital M is dropped") << "1M" << "1";
        QTest::newRow("plain") << "12.50" << "12.50";
        QTest::newRow("m alone") << "m" << "";
    }
    void numberShorthand()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(TipoDefCampo(TVC_Importo).ConvertiFromInputDati(typed, nullptr), stored);
    }

    void boolFromInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // "No" counts in any case, and so does text that starts with 0, as in "0abc", or holds
        // just blanks. All of these are stored as empty text.
        for (const char *no : {"No", "no", "NO", "0", "0abc", "  "})
            QTest::newRow(no) << no << "";
        for (const char *yes : {"Yes", "x", "1"})
            QTest::newRow(yes) << yes << "1";
    }
    void boolFromInput()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(TipoDefCampo(TVC_Bool).ConvertiFromInputDati(typed, nullptr), stored);
    }

    void boolOutput()
    {
        const TipoDefCampo def(TVC_Bool);
        QCOMPARE(def.ConvertiPerOutput("1", QString(), nullptr), QStringLiteral("Yes"));
        QCOMPARE(def.ConvertiPerOutput("x", QString(), nullptr), QStringLiteral("Yes"));
        // An unset value is shown as empty and not as "No"; the word itself comes from
        // GetTestoBool, checked at the end.
        QCOMPARE(def.ConvertiPerOutput(QString(), QString(), nullptr), QString());
        QCOMPARE(def.ConvertiPerOutputXML("1", nullptr), QStringLiteral("1"));
        QCOMPARE(def.ConvertiFromXML("false"), QStringLiteral("1"));
        QCOMPARE(TipoDefCampo::GetTestoBool(false), QStringLiteral("No"));
    }

    void xmlForms()
    {
        QCOMPARE(TipoDefCampo(TVC_Data).ConvertiPerOutputXML("20040301", nullptr), QStringLiteral("2004-03-01"));
        QCOMPARE(TipoDefCampo(TVC_Ora).ConvertiPerOutputXML("083328000", nullptr), QStringLiteral("08:33:28.000"));
        QCOMPARE(TipoDefCampo(TVC_Numero).ConvertiPerOutputXML("12.50", nullptr), QStringLiteral("12.50"));
        QCOMPARE(TipoDefCampo(TVC_Data).ConvertiFromXML("2004-03-01"), QStringLiteral("20040301"));
        // The leading blank is dropped and reading ends at the second point, which leaves "12.5".
        QCOMPARE(TipoDefCampo(TVC_Importo).ConvertiFromXML(" 12.5.3"), QStringLiteral("12.5"));
        // Control characters are removed, the tab among them.
        QCOMPARE(TipoDefCampo(TVC_Testo).ConvertiFromXML(QStringLiteral("a\tb\x01")), QStringLiteral("ab"));
        QCOMPARE(TipoDefCampo(TVC_Ora).ConvertiFromInternal("08:33:28.000"), QStringLiteral("083328000"));
        // For an unknown kind the text read from XML is kept as it is, but the display form is
        // empty, as the next line shows.
        QCOMPARE(TipoDefCampo(42).ConvertiFromXML("keep"), QStringLiteral("keep"));
        QCOMPARE(TipoDefCampo(42).ConvertiPerOutput("keep", QString(), nullptr), QString());
    }

    void editForms()
    {
        // The edit form shows at most six decimals here: two of the eight zeros and digits behind
        // the point are cut, without touching the stored text.
        QCOMPARE(TipoDefCampo(TVC_Numero).ConvertiPerInputDati("12.50000000", nullptr), QStringLiteral("12.500000"));
        // Milliseconds appear in the edit form when they are not zero, as the next line shows with
        // .120. The display form below goes down to minutes.
        QCOMPARE(TipoDefCampo(TVC_Ora).ConvertiPerInputDati("083328000", nullptr), QStringLiteral("08:33:28"));
        QCOMPARE(TipoDefCampo(TVC_Ora).ConvertiPerInputDati("083328120", nullptr), QStringLiteral("08:33:28.120"));
        QCOMPARE(TipoDefCampo(TVC_Ora).ConvertiPerOutput("083328000", QString(), nullptr), QStringLiteral("08:33"));
    }

    void descriptionsAndMessages()
    {
        QCOMPARE(TipoDefCampo::GetDescrizione(0), QStringLiteral("Text"));
        QCOMPARE(TipoDefCampo::GetDescrizione(5), QStringLiteral("True/False"));
        QCOMPARE(TipoDefCampo::GetDescrizione(6), QString());
        QCOMPARE(TipoDefCampo::GetResourceMessErr(1).translate(), QStringLiteral("Error: unknown column type"));
        QCOMPARE(TipoDefCampo::GetResourceMessErr(6).translate(), QStringLiteral("Invalid date"));
        // Codes without a message of their own, here 3 and 12, fall back to one common text.
        QCOMPARE(TipoDefCampo::GetResourceMessErr(3).translate(), QStringLiteral("Undefined error"));
        QCOMPARE(TipoDefCampo::GetResourceMessErr(12).translate(), QStringLiteral("Undefined error"));
    }

    void nameRecord_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("description");
        // The parts between semicolons are name, header and description. The XML name has no part
        // of its own and repeats the name.
        QTest::newRow("three parts") << "DateExpiration;Date Exp.;Expiration date" << "DateExpiration"
                                     << "DateExpiration" << "Date Exp." << "Expiration date";
        QTest::newRow("two parts") << "LockLine;LockLine" << "LockLine" << "LockLine" << "LockLine" << "";
        // Without a header part the name serves as header, while a missing description stays
        // empty.
        QTest::newRow("one part") << "Cc1" << "Cc1" << "Cc1" << "Cc1" << "";
    }
    void nameRecord()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        QFETCH(QString, xml);
        QFETCH(QString, header);
        QFETCH(QString, description);
        // The bytes need a named variable: constData points into them, and a temporary array would
        // be gone before the record is built.
        const QByteArray bytes = source.toUtf8();
        // The TestText is a temporary that ends with this statement, so the record must have taken
        // its texts by then.
        const TipoNomeCampoCrea rec(TestText(bytes.constData()), nullptr);
        QCOMPARE(rec.nome, name);
        QCOMPARE(rec.nomeXml, xml);
        QCOMPARE(rec.header, header);
        QCOMPARE(rec.descrizione, description);
    }
};

} // namespace zt_tipodefcampo

using zt_tipodefcampo::TestTipoDefCampo;

ZEL_TEST(TestTipoDefCampo)
#include "tst_tipodefcampo.moc"

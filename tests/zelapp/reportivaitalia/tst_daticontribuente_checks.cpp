// The form checks of the Italian tax code, VAT number and activity code:
// emptiness, length and kind of characters, with no check digit computed.
#include "common/zeltest.h"

#include "zelapp/reportivaitalia/daticontribuente.h"

#include <QtTest/QtTest>

namespace zt_daticontribuente_checks {

using Msg = ReportIvaItaliaMsg;

// The value travels through the data table as an int, so the test needs no metatype registration;
// checks() turns it back into a choice of method in its switch.
enum Check { CodiceFiscale, PartitaIva, CodiceAttivita };

class TestDatiContribuenteChecks : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before checks() and calls checks() once for each row. A row gives the check
    // to run, the code and the message id expected back.
    void checks_data()
    {
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("expected");
        // Eleven copies of U+0663, an Arabic-Indic digit. Unicode counts it as a decimal digit, so
        // a test by QChar::isDigit would let it through. The length is right for a tax code and a
        // VAT number, which leaves the refusal to the character check.
        const QString arabicIndic11 = QString(11, QChar(0x0663));

        // Empty has an id of its own. A single blank is not trimmed to empty: it counts as a text
        // of length 1 and gets the length error.
        QTest::newRow("cf empty") << int(CodiceFiscale) << QString() << int(Msg::CODICEFISCALE_NULLO);
        QTest::newRow("cf one blank") << int(CodiceFiscale) << " " << int(Msg::CODICEFISCALE_LUNGHEZZA_NONVALIDA);
        // A tax code has two accepted lengths. With 11 characters they must be digits; with 16,
        // letters and digits pass.
        QTest::newRow("cf 11 digits") << int(CodiceFiscale) << "01234567890" << int(Msg::CODICEFISCALE_VALIDO);
        QTest::newRow("cf 11 with letter") << int(CodiceFiscale) << "0123456789A" << int(Msg::CODICEFISCALE_CARATTERI_NONVALIDI);
        QTest::newRow("cf 11 with blank") << int(CodiceFiscale) << "01234 67890" << int(Msg::CODICEFISCALE_CARATTERI_NONVALIDI);
        QTest::newRow("cf 16 person") << int(CodiceFiscale) << "RSSMRA80A01F205X" << int(Msg::CODICEFISCALE_VALIDO);
        // A wrong control character passes: only the form is checked.
        QTest::newRow("cf 16 wrong control") << int(CodiceFiscale) << "RSSMRA80A01F205A" << int(Msg::CODICEFISCALE_VALIDO);
        QTest::newRow("cf 16 lower case") << int(CodiceFiscale) << "rssmra80a01f205x" << int(Msg::CODICEFISCALE_VALIDO);
        // 15 and 17 are the neighbours of the accepted 16, and both give the length error.
        QTest::newRow("cf 15") << int(CodiceFiscale) << "RSSMRA80A01F205" << int(Msg::CODICEFISCALE_LUNGHEZZA_NONVALIDA);
        QTest::newRow("cf 17") << int(CodiceFiscale) << "RSSMRA80A01F205XY" << int(Msg::CODICEFISCALE_LUNGHEZZA_NONVALIDA);
        QTest::newRow("cf 16 blank") << int(CodiceFiscale) << "RSSMRA80 01F205X" << int(Msg::CODICEFISCALE_CARATTERI_NONVALIDI);
        QTest::newRow("cf 16 dash") << int(CodiceFiscale) << "RSSMRA80-01F205X" << int(Msg::CODICEFISCALE_CARATTERI_NONVALIDI);
        // The two bytes are one accented letter in UTF-8, so the text has 8 + 1 + 7 = 16
        // characters and passes the length check. The literal is split because the hex escape
        // would otherwise take in the digits that follow.
        QTest::newRow("cf 16 accented") << int(CodiceFiscale) << QString::fromUtf8("RSSMRA80\xc3\xa8" "01F205X") << int(Msg::CODICEFISCALE_CARATTERI_NONVALIDI);
        // The newline counts as a character: 15 plus 1 gives the accepted 16, so the error is
        // about characters, not length.
        QTest::newRow("cf 16 trailing newline") << int(CodiceFiscale) << "RSSMRA80A01F205\n" << int(Msg::CODICEFISCALE_CARATTERI_NONVALIDI);
        QTest::newRow("cf arabic-indic") << int(CodiceFiscale) << arabicIndic11 << int(Msg::CODICEFISCALE_CARATTERI_NONVALIDI);

        QTest::newRow("pi empty") << int(PartitaIva) << QString() << int(Msg::PARTITAIVA_NULLA);
        QTest::newRow("pi one blank") << int(PartitaIva) << " " << int(Msg::PARTITAIVA_LUNGHEZZA_NONVALIDA);
        // This number and the next differ in the last digit alone, and both are accepted.
        QTest::newRow("pi 11 right check digit") << int(PartitaIva) << "00743110157" << int(Msg::PARTITAIVA_VALIDA);
        QTest::newRow("pi 11 wrong check digit") << int(PartitaIva) << "00743110158" << int(Msg::PARTITAIVA_VALIDA);
        QTest::newRow("pi 10 digits") << int(PartitaIva) << "0074311015" << int(Msg::PARTITAIVA_LUNGHEZZA_NONVALIDA);
        QTest::newRow("pi 12 digits") << int(PartitaIva) << "007431101570" << int(Msg::PARTITAIVA_LUNGHEZZA_NONVALIDA);
        // A country prefix is not stripped. The two letters and nine digits make 11 characters, so
        // the length passes and the letters are refused.
        QTest::newRow("pi 11 with letter") << int(PartitaIva) << "IT007431101" << int(Msg::PARTITAIVA_CARATTERI_NONVALIDI);
        QTest::newRow("pi arabic-indic") << int(PartitaIva) << arabicIndic11 << int(Msg::PARTITAIVA_CARATTERI_NONVALIDI);

        QTest::newRow("ca valid") << int(CodiceAttivita) << "620100" << int(Msg::CODICEATTIVITA_VALIDO);
        // The point counts towards the length of six: "62.010" reaches the character check, while
        // "62.01.0" has seven characters and stops at the length check.
        QTest::newRow("ca point") << int(CodiceAttivita) << "62.010" << int(Msg::CODICEATTIVITA_CARATTERI_NONVALIDI);
        QTest::newRow("ca five digits") << int(CodiceAttivita) << "62010" << int(Msg::CODICEATTIVITA_LUNGHEZZA_NONVALIDA);
        QTest::newRow("ca two points") << int(CodiceAttivita) << "62.01.0" << int(Msg::CODICEATTIVITA_LUNGHEZZA_NONVALIDA);
        QTest::newRow("ca empty") << int(CodiceAttivita) << QString() << int(Msg::CODICEATTIVITA_NULLO);
        QTest::newRow("ca arabic-indic") << int(CodiceAttivita) << QString(6, QChar(0x0666)) << int(Msg::CODICEATTIVITA_CARATTERI_NONVALIDI);
    }
    void checks()
    {
        QFETCH(int, check);
        QFETCH(QString, code);
        QFETCH(int, expected);
        int result = -1;
        switch (check) {
        case CodiceFiscale: result = DatiContribuente::ControlloCodiceFiscale(code); break;
        case PartitaIva: result = DatiContribuente::ControlloPartitaIva(code); break;
        // CodiceAttivita takes the default branch, and so would a value added to the enum without
        // a case of its own.
        default: result = DatiContribuente::ControlloCodiceAttivita(code); break;
        }
        QCOMPARE(result, expected);
    }

    // The returned id makes the message the caller reports, with the code.
    void resultNamesMessage()
    {
        // Three digits fail the length check, and the id returned selects the text. The argument
        // added next takes the place between the quotes.
        ReportIvaItaliaMsg msg(DatiContribuente::ControlloPartitaIva(QStringLiteral("123")));
        msg.addArg(QStringLiteral("123"));
        QCOMPARE(QString(msg), QString::fromUtf8("La partita IVA '123' non \xc3\xa8 della lunghezza esatta."));
    }
};

} // namespace zt_daticontribuente_checks

using zt_daticontribuente_checks::TestDatiContribuenteChecks;
// A Q_OBJECT class defined in a .cpp file needs its generated .moc file included after the class,
// or its meta-object is missing.
ZEL_TEST_GUILESS(TestDatiContribuenteChecks)
#include "tst_daticontribuente_checks.moc"

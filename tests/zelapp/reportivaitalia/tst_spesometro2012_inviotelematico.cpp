// The communication file writer on values made here: the field formatter,
// records A, B, E and Z position by position, the choice of a row's
// section, the D records' framing (modules of six, running module numbers,
// the pair area's filler) and the row writers of sections FE and FR.
#include "common/contribuenteitalia.h"
#include "common/zeltest.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

#include <QTextStream>
#include <QtTest/QtTest>

namespace zt_spesometro2012_inviotelematico {

using E = ElencoRegistrazioniIvaItalia;
using J = JournalBase;
using Msg = ReportIvaItaliaMsg;

// Journal columns the rows below need, given as plain numbers. The enum is unnamed and unscoped,
// so its values convert to int and fit the column half of a Celle pair next to the constants of E
// and J.
enum {
    DATE = 1010,
    DOC = 1011,
    DATEDOCUMENT = 1015,
    EXTRAINFO = 1110,
    VATAMOUNT = 1115,
    VATCONTRAACCOUNT = 1123
};

// Cells of a row or fields of a record: column (position) and text.
using Celle = QList<QPair<int, QString>>;

// The writer with its counters and the section choice within reach.
class Scrittore : public Spesometro2012_InvioTelematico
{
public:
    using Spesometro2012_InvioTelematico::Spesometro2012_InvioTelematico;
    using Spesometro2012_InvioTelematico::contatoreDF;
    using Spesometro2012_InvioTelematico::contatoreFE;
    using Spesometro2012_InvioTelematico::contatoreFERiepilogo;
    using Spesometro2012_InvioTelematico::contatoreFN;
    using Spesometro2012_InvioTelematico::contatoreFR;
    using Spesometro2012_InvioTelematico::contatoreFRRiepilogo;
    using Spesometro2012_InvioTelematico::contatoreNE;
    using Spesometro2012_InvioTelematico::contatoreNR;
    using Spesometro2012_InvioTelematico::contatoreRecordB;
    using Spesometro2012_InvioTelematico::contatoreRecordD;
    using Spesometro2012_InvioTelematico::contatoreRecordE;
    using Spesometro2012_InvioTelematico::contatoreSE;
    using Spesometro2012_InvioTelematico::QuadroRiga;
};

// The taxpayer of every case.
DatiContribuente contribuente()
{
    // The two arguments come back in record B: "620100" at position 141 and "2012" at position
    // 376. The cases that need another taxpayer change a copy of this one.
    return contribuentePersona(QStringLiteral("620100"), QStringLiteral("2012"));
}

// The positions first..first+length-1 of a record (counted from 1).
QString campo(const QString &record, int first, int length)
{
    // Record layouts count positions from 1 and QString from 0, so position 116 with length 14
    // reads indexes 115 to 128. Past the end mid() returns fewer characters, which makes the
    // comparison fail instead of reading outside the text.
    return record.mid(first - 1, length);
}

// Each message as "KEY|extra", with "|row|column" when it names a table
// column, and "|%args" of the text for the field-length message.
QStringList messaggi(const QList<TipoMessaggio> &list)
{
    // Flattening the messages to strings lets one QCOMPARE check their number, their order and
    // their content. A column problem reads "PARTITAIVA_LUNGHEZZA_NONVALIDA|Quadro FE Modulo
    // 3|-1|1040", while a message without extra text ends in a bare bar, as
    // "errContenutoCampoLungo|" does.
    QStringList out;
    for (const TipoMessaggio &m : list) {
        QString riga = m.id.mid(m.id.indexOf(QLatin1String("::")) + 2) + "|" + m.testoAggiuntivo;
        // A column number of 0 means that the message names no table cell, so row and column are
        // left out.
        if (m.ncd != 0)
            riga += "|" + QString::number(m.nrRiga) + "|" + QString::number(m.ncd);
        out << riga;
    }
    return out;
}

// A field pair: the 8-character code and the value in 16 characters.
QString sx(const QString &codice, const QString &valore)
{
    // With an 8-character code the pair is 24 characters long, the step the filler sums below
    // count with. leftJustified() does not cut, so an expected value over 16 characters would
    // lengthen the pair and fail the comparison.
    return codice + valore.leftJustified(16, ' ');
}
QString dx(const QString &codice, const QString &valore)
{
    // Numbers, dates and "1" flags stand at the right end of the 16 characters; codes and document
    // numbers stand at the left, through sx().
    return codice + valore.rightJustified(16, ' ');
}

// A journal row from pairs of column and text.
TipoRiga riga(const QList<QPair<int, QString>> &celle)
{
    // Cells not listed stay unset, which is how a case leaves out a date, a register or an amount.
    TipoRiga r;
    for (const auto &c : celle)
        r.CampoDatiSet(c.first, c.second);
    return r;
}

// Splits written text into records of 1,900 characters, failing on a
// record of another length or end.
QStringList records(const QString &text)
{
    QStringList out;
    // qFail() records the failure but does not leave the function, so the loop still returns the
    // complete records. An incomplete tail is dropped by the loop's condition.
    if (text.size() % 1900 != 0)
        QTest::qFail(qPrintable(QStringLiteral("length %1").arg(text.size())), __FILE__, __LINE__);
    for (int i = 0; i + 1900 <= text.size(); i += 1900) {
        const QString r = text.mid(i, 1900);
        // The three closing characters take positions 1898 to 1900. A carriage return or line feed
        // among the first 1,897 would split the record for a reader that goes by lines, so it
        // counts as a failure too.
        if (!r.endsWith(QLatin1String("A\r\n")) || r.left(1897).contains('\r') || r.left(1897).contains('\n'))
            QTest::qFail(qPrintable("record " + QString::number(i / 1900) + " badly closed"), __FILE__, __LINE__);
        out << r;
    }
    return out;
}

// Drives the writer piece by piece, without accounting books: a case fills a taxpayer, counters or
// journal rows by hand, calls one record or row writer on a text stream, and compares the text
// with strings laid out by position. Problems come back as a list of messages beside the output,
// so most cases check both. The slots build their own taxpayer and writer and depend on each other
// in nothing; only the default locale is set once for the whole run. The lengths add up to records
// of 1,900 characters, so changing one expected field means adjusting the blanks after it.
class TestSpesometro2012InvioTelematico : public QObject
{
    Q_OBJECT

private slots:
    // A fixed default locale keeps number and date handling that relies on it from changing with
    // the machine the test runs on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Alignment 1 means right and 0 left; the 7 below shows that another number falls back to
    // left. The last column holds the arguments of the expected message, and an empty list means
    // that no message may appear.
    void formattaCampo_data()
    {
        QTest::addColumn<QString>("valore");
        QTest::addColumn<int>("lunghezza");
        QTest::addColumn<QChar>("riempi");
        QTest::addColumn<int>("allinea");
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<QStringList>("argomenti");

        QTest::newRow("trimmed left") << "  abc  " << 5 << QChar(' ') << 0 << "abc  " << QStringList();
        QTest::newRow("right zeros") << "42" << 5 << QChar('0') << 1 << "00042" << QStringList();
        QTest::newRow("any other alignment is left") << "42" << 4 << QChar('0') << 7 << "4200" << QStringList();
        // Cutting keeps the beginning even for a right-aligned field: "123456" in 4 characters
        // gives "1234", not "3456".
        QTest::newRow("too long cut") << "123456" << 4 << QChar('0') << 1 << "1234"
                                      << QStringList{"x", "123456", "1234"};
        // The length is judged after trimming, but the message quotes the value with its blank, so
        // the user sees what was really entered.
        QTest::newRow("too long quotes the value as passed") << " 123456" << 4 << QChar(' ') << 0 << "1234"
                                                             << QStringList{"x", " 123456", "1234"};
        // Trimming comes before the length check: ten characters shrink to the four of "abcd",
        // which fit, so nothing is reported.
        QTest::newRow("too long only by blanks") << "   abcd   " << 4 << QChar(' ') << 0 << "abcd" << QStringList();
        QTest::newRow("exact length") << "abcd" << 4 << QChar(' ') << 1 << "abcd" << QStringList();
        // A length of zero or less gives an empty text without a message, although "abc" is longer
        // than the field.
        QTest::newRow("length zero") << "abc" << 0 << QChar(' ') << 0 << "" << QStringList();
        QTest::newRow("negative length") << "abc" << -3 << QChar(' ') << 1 << "" << QStringList();
        QTest::newRow("empty value") << "" << 3 << QChar('0') << 1 << "000" << QStringList();
    }
    void formattaCampo()
    {
        QFETCH(QString, valore);
        QFETCH(int, lunghezza);
        QFETCH(QChar, riempi);
        QFETCH(int, allinea);
        QFETCH(QString, atteso);
        QFETCH(QStringList, argomenti);
        const DatiContribuente dati = contribuente();
        // The formatter needs no accounting object, so a null pointer is enough here.
        Spesometro2012_InvioTelematico w(nullptr, dati);
        QCOMPARE(w.FormattaCampo("x", valore, lunghezza, riempi, allinea), atteso);
        QCOMPARE(w.Errori(), !argomenti.isEmpty());
        if (argomenti.isEmpty()) {
            QVERIFY(w.GetErrori().isEmpty());
            return;
        }
        QCOMPARE(w.GetErrori().size(), 1);
        const TipoMessaggio m = w.GetErrori().first();
        // The expected text is built from the same message class, with field name, value as passed
        // and value as written, so a change of wording does not break this case while a change in
        // the order of the arguments does.
        Msg testo(Msg::errContenutoCampoLungo);
        for (const QString &a : argomenti)
            testo.addArg(a);
        QCOMPARE(m.testo, testo.translate());
        QCOMPARE(m.id, QStringLiteral("ReportIvaItaliaMsg::errContenutoCampoLungo"));
        // Row -1 and column 0 say that the message belongs to no table row: the formatter knows
        // only the field's name.
        QCOMPARE(m.nrRiga, qint64(-1));
        QCOMPARE(m.ncd, 0);
        QVERIFY(m.testoAggiuntivo.isEmpty());
    }

    // The supplier's code is the first one present among intermediary, obliged person and
    // taxpayer. The expected text covers positions 21 to 38: two digits of type and sixteen
    // characters of code.
    void recordA_data()
    {
        QTest::addColumn<QString>("tipoFornitore");
        QTest::addColumn<QString>("cfIntermediario");
        QTest::addColumn<QString>("cfSoggettoTenuto");
        QTest::addColumn<QString>("codiceFiscale");
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<QStringList>("errori");

        QTest::newRow("own") << "01" << "" << "" << "RSSMRA80A01F205X" << "01RSSMRA80A01F205X" << QStringList();
        // The intermediary's code wins even with type 01. It is trimmed first, and its 11 digits
        // are then filled to 16 with five blanks.
        QTest::newRow("intermediary even for 01") << "01" << " 01234567890 " << "BNCGVN70A01F205Y" << "RSSMRA80A01F205X"
                                                  << "0101234567890     " << QStringList();
        // A code made of blanks counts as absent, so the choice moves on to the obliged person.
        QTest::newRow("obliged before taxpayer") << "10" << "   " << "BNCGVN70A01F205Y" << "RSSMRA80A01F205X"
                                                 << "10BNCGVN70A01F205Y" << QStringList();
        QTest::newRow("none") << "1" << "" << "" << "" << "01                "
                              << QStringList{"CODICEFISCALE_NULLO|Codice fiscale fornitore"};
        // A code of the wrong length is reported but still written, so the record keeps its
        // layout.
        QTest::newRow("bad code") << "01" << "" << "" << "ABC" << "01ABC             "
                                  << QStringList{"CODICEFISCALE_LUNGHEZZA_NONVALIDA|Codice fiscale fornitore"};
        QTest::newRow("long type") << "101" << "" << "" << "RSSMRA80A01F205X" << "10RSSMRA80A01F205X"
                                   << QStringList{"errContenutoCampoLungo|"};
    }
    void recordA()
    {
        QFETCH(QString, tipoFornitore);
        QFETCH(QString, cfIntermediario);
        QFETCH(QString, cfSoggettoTenuto);
        QFETCH(QString, codiceFiscale);
        QFETCH(QString, atteso);
        QFETCH(QStringList, errori);
        DatiContribuente dati = contribuente();
        dati.tipoFornitore = tipoFornitore;
        dati.cfIntermediario = cfIntermediario;
        dati.cfSoggettoTenuto = cfSoggettoTenuto;
        dati.codiceFiscale = codiceFiscale;
        Spesometro2012_InvioTelematico w(nullptr, dati);
        QString out;
        QTextStream s(&out);
        // The answer is true in the rows with messages as well: problems with the content have to
        // be read from GetErrori(), not from the return value.
        QVERIFY(w.RecordTipoA(s));
        s.flush();
        const QStringList r = records(out);
        QCOMPARE(r.size(), 1);
        const QString a = r.first();
        // The whole record is compared. 1 + 14 + 5 + 18 characters reach position 38, 483 blanks
        // reach 521, eight zeros reach 529, and 1,368 blanks reach 1897, where the closing three
        // characters follow.
        QCOMPARE(a, "A" + QString(14, ' ') + "NSP00" + atteso + QString(483, ' ') + "00000000" + QString(1368, ' ')
                        + "A\r\n");
        QCOMPARE(messaggi(w.GetErrori()), errori);
    }

    // The number in the first column selects the preparation in recordB(), so a new row here needs
    // its branch there. The fields are pairs of position and text; positions not listed are not
    // compared.
    void recordB_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<Celle>("campi");
        QTest::addColumn<QStringList>("errori");
        using C = Celle;

        // Person, ordinary submission, no D rows.
        QTest::newRow("person ordinary")
            << 0
            << C{{1, "B"}, {2, "RSSMRA80A01F205X"}, {18, "00000001"}, {26, QString(64, ' ')}, {90, "100"},
                 {93, QString(23, '0')}, {116, "01000000000001"}, {130, "12345678901"}, {141, "620100"},
                 {147, "0212345     "}, {221, "Rossi" + QString(19, ' ')}, {245, "Mario" + QString(15, ' ')},
                 {265, "M"}, {266, "01011980"}, {274, "Milano" + QString(34, ' ')}, {314, "MI"},
                 {316, QString(60, ' ')}, {376, "2012"}, {380, "  "}, {382, QString(16, ' ') + QString(18, '0')},
                 {416, QString(45, ' ') + "00000000" + QString(102, ' ')}, {571, QString(16, ' ') + "000000 00000000"},
                 {602, QString(1296, ' ')}}
            << QStringList();
        // Company, replacement, every section counted, the obliged person
        // a company, the intermediary without commitment date.
        QTest::newRow("company replacement")
            << 1
            << C{{90, "010"}, {93, "00000000000012345"}, {110, "000077"}, {116, "01000011111101"},
                 {130, "12345678900"}, {141, "620100"}, {221, QString(45, ' ') + "00000000" + QString(42, ' ')},
                 {316, "Alfa Spa" + QString(52, ' ')}, {376, "2013"},
                 {382, "BNCGVN70A01F205Y" + QString("05") + "01022013" + "00000000"},
                 {416, QString(45, ' ') + "00000000" + QString(42, ' ') + "Tenuta Srl" + QString(50, ' ')},
                 {571, "01234567890     " + QString("00123") + "2" + " " + "00000000"}}
            << QStringList{"PARTITAIVA_LUNGHEZZA_NONVALIDA|Partita IVA del soggetto cui si riferisce la comunicazione",
                           "errDataImpegnoObbligatoria|"};
        // Cancellation: fourteen zeros for the flags; the year not a
        // number; the obliged person equal to the taxpayer counts as
        // absent; the intermediary by type alone.
        QTest::newRow("cancellation")
            << 2
            << C{{90, "001"}, {93, "00000000000000001"}, {110, "000002"}, {116, QString(14, '0')},
                 {141, "62 010"}, {376, "00ab"}, {382, QString(16, ' ') + QString(18, '0')},
                 {571, QString(16, ' ') + "000000 31122012"}}
            << QStringList{"CODICEATTIVITA_CARATTERI_NONVALIDI|", "errAnnoRiferimentoNonValido|",
                           "CODICEFISCALE_NULLO|Codice fiscale intermediario"};
        // A person as obliged, year 2011, a long tax code cut.
        QTest::newRow("obliged person")
            << 3
            << C{{2, "RSSMRA80A01F205X"}, {376, "2011"},
                 {382, "BNCGVN70A01F205Y" + QString("00") + "00000000" + "31122012"},
                 {416, "Bianchi" + QString(17, ' ') + "Giovanni" + QString(12, ' ') + "M" + "01011970" + "Roma"
                           + QString(36, ' ') + "RM" + QString(60, ' ')},
                 {571, QString(16, ' ') + "000000 00000000"}}
            << QStringList{"CODICEFISCALE_LUNGHEZZA_NONVALIDA|Codice fiscale soggetto obbligato (cui si riferisce la "
                           "comunicazione)",
                           "errContenutoCampoLungo|", "errAnnoRiferimentoNonValido|"};
    }
    // One writer call per row: the branches below set up the taxpayer and the counters that the
    // expected fields of the row with the same number rely on. Case 0 takes the taxpayer as it is,
    // apart from the telephone.
    void recordB()
    {
        QFETCH(int, caso);
        QFETCH(Celle, campi);
        QFETCH(QStringList, errori);
        DatiContribuente dati = contribuente();
        dati.telefono = "0212345";
        // The writer is built before the branches change dati, and the expected fields show the
        // changed values. The test therefore relies on the writer reading the caller's object
        // instead of a copy taken here, and dati has to outlive w.
        Scrittore w(nullptr, dati);
        if (caso == 1) {
            dati.tipoContribuente = 2;
            dati.societa = "Alfa Spa";
            // The submission kind picks one of three flags at position 90: 0 gives "100", 1 gives
            // "010" and 2 gives "001".
            dati.tipologiaInvio = 1;
            dati.protocolloDaSostituire = "12345";
            dati.protocolloDocumento = "77";
            // Nine digits are filled with zeros on the right to "12345678900", and the length is
            // reported. The number is not moved to the right end of its field.
            dati.partitaIva = "123456789";
            // The dots are dropped, which gives the six characters "620100" without a message.
            dati.codiceAttivita = "62.01.00";
            dati.annoRiferimento = "2013";
            dati.cfSoggettoTenuto = "BNCGVN70A01F205Y";
            dati.codiceCaricaSoggettoTenuto = "5";
            dati.dataInizioProceduraSoggettoTenuto = "20130201";
            dati.tipoContribuenteSoggettoTenuto = 2;
            dati.cognomeSoggettoTenuto = "Not written";
            dati.societaSoggettoTenuto = "Tenuta Srl";
            dati.cfIntermediario = "01234567890";
            dati.noIscrizioneAlbo = "123";
            // With an intermediary and a commitment but no commitment date, the date is written as
            // eight zeros and errDataImpegnoObbligatoria is added.
            dati.impegnoTrasmissione = "2";
            // The summary counter alone is enough to set the flag of section FR. The section flags
            // stand at positions 121 to 127, so with FE at zero and the other six set they read
            // "0111111".
            w.contatoreFRRiepilogo = 1;
            w.contatoreNE = w.contatoreNR = w.contatoreDF = w.contatoreFN = w.contatoreSE = 2;
        } else if (caso == 2) {
            // A cancellation writes fourteen zeros at position 116 even though contatoreFE is 3,
            // so the counters do not matter for this kind of submission.
            dati.tipologiaInvio = 2;
            dati.protocolloDaSostituire = "1";
            dati.protocolloDocumento = "2";
            // The dash is dropped and the blank is kept, leaving "62 010": six characters, as long
            // as the field, yet reported for the blank.
            dati.codiceAttivita = "62 01-0";
            // The year is filled with zeros like a number even when it is none, so "ab" is written
            // as "00ab" and reported.
            dati.annoRiferimento = "ab";
            // After trimming, this code equals the taxpayer's own. The obliged person then counts
            // as absent, and positions 382 to 415 hold blanks and zeros.
            dati.cfSoggettoTenuto = " RSSMRA80A01F205X ";
            // The supplier type alone makes the intermediary expected: its code is missing and
            // reported, while the commitment date is still written at position 594.
            dati.tipoFornitore = DatiContribuente::TIPOFORNITORE_INTERMEDIARIO;
            dati.dataImpegno = "20121231";
            dati.impegnoTrasmissione.clear();
            w.contatoreFE = 3;
        } else if (caso == 3) {
            // Eighteen characters give two messages: the code is judged at its full length first,
            // and then the formatter reports cutting it to 16. The order of the expected messages
            // depends on that sequence.
            dati.codiceFiscale = "RSSMRA80A01F205XYZ";
            // 2011 is written as it stands but reported, while the cases with 2012 and 2013 pass
            // without a message.
            dati.annoRiferimento = "2011";
            dati.cfSoggettoTenuto = "BNCGVN70A01F205Y";
            dati.dataFineProceduraSoggettoTenuto = "20121231";
            dati.cognomeSoggettoTenuto = "Bianchi";
            dati.nomeSoggettoTenuto = "Giovanni";
            dati.sessoSoggettoTenuto = "M";
            dati.dataNascitaSoggettoTenuto = "19700101";
            dati.comuneNascitaSoggettoTenuto = "Roma";
            dati.provinciaNascitaSoggettoTenuto = "RM";
            // The obliged person is of the personal kind here, so the company name must stay out
            // and position 511 starts sixty blanks.
            dati.societaSoggettoTenuto = "Not written";
        }
        QString out;
        QTextStream s(&out);
        QVERIFY(w.RecordTipoB(s));
        s.flush();
        const QStringList r = records(out);
        QCOMPARE(r.size(), 1);
        // The length of the expected text decides how much is read, so the filler blanks written
        // out in a row's fields are checked as strictly as the values.
        for (const auto &c : campi)
            QCOMPARE(campo(r.first(), c.first, c.second.size()), c.second);
        QCOMPARE(messaggi(w.GetErrori()), errori);
        // The record writer raises its own counter; callers must not add to it.
        QCOMPARE(w.contatoreRecordB, 1);
    }

    // The counters are set by hand, so the totals can be checked without writing any rows. The
    // different values 12, 1, 2 and 1234567 show a swapped pair at once.
    void recordEZ()
    {
        DatiContribuente dati = contribuente();
        Scrittore w(nullptr, dati);
        w.contatoreFE = 12;
        w.contatoreFERiepilogo = 1;
        w.contatoreFR = 2;
        w.contatoreSE = 1234567;
        w.contatoreRecordB = 1;
        w.contatoreRecordD = 5;
        QString out;
        QTextStream s(&out);
        QVERIFY(w.RecordTipoE(s));
        QVERIFY(w.RecordTipoZ(s));
        s.flush();
        const QStringList r = records(out);
        QCOMPARE(r.size(), 2);
        QString paia;
        // The nine pairs are written even for sections with no rows, where the value is 0. In the
        // two sections that have a summary counter, the code ending in 002 holds it.
        const QList<QPair<const char *, int>> attese{{"TA004001", 12}, {"TA004002", 1}, {"TA005001", 2},
                                                     {"TA005002", 0},  {"TA006001", 0}, {"TA007001", 0},
                                                     {"TA008001", 0},  {"TA009001", 0}, {"TA010001", 1234567}};
        for (const auto &p : attese)
            paia += dx(p.first, QString::number(p.second));
        // 25 characters of heading, 64 blanks and nine pairs of 24 reach position 305; 1,592
        // blanks then lead up to the closing characters.
        QCOMPARE(r.at(0), "ERSSMRA80A01F205X00000001" + QString(64, ' ') + paia + QString(1592, ' ') + "A\r\n");
        // Four counters of nine digits fill positions 16 to 51. The third is the number of D
        // records, 5 here.
        QCOMPARE(r.at(1), "Z" + QString(14, ' ') + "000000001" + "000000000" + "000000005" + "000000001"
                              + QString(1846, ' ') + "A\r\n");
        QVERIFY(w.GetErrori().isEmpty());
    }

    // The column "passo" is the section being written when the question is asked, and "atteso" the
    // section the row belongs to. An empty answer means that the row goes into no section.
    void quadro_data()
    {
        QTest::addColumn<QString>("paese");
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("meno");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<QStringList>("errori");

        QTest::newRow("issued") << "" << "V22" << "" << "Vendite" << "FE" << "FE" << QStringList();
        // An empty register counts as issued. The answer is FE although the pass is NE, so it is
        // the caller that compares the answer with the pass.
        QTest::newRow("empty register issued") << "" << "V22" << "" << "" << "NE" << "FE" << QStringList();
        QTest::newRow("note issued") << "" << "V22" << "1" << "Vendite" << "FE" << "NE" << QStringList();
        QTest::newRow("received") << "" << "A22" << "" << "Acquisti" << "FR" << "FR" << QStringList();
        QTest::newRow("note received") << "" << "A22" << "1" << "Acquisti" << "FR" << "NR" << QStringList();
        // A VAT code starting with a capital C goes to DF before register and sign are looked at:
        // this row has a minus and the purchases register. In the next row a small c has no such
        // effect.
        QTest::newRow("receipt any sign") << "" << "C22" << "1" << "Acquisti" << "FE" << "DF" << QStringList();
        QTest::newRow("lower-case c") << "" << "c22" << "" << "Vendite" << "DF" << "FE" << QStringList();
        QTest::newRow("abroad sale") << "004" << "V22" << "" << "Vendite" << "FN" << "FN" << QStringList();
        // The country comes before the C rule: the same kind of code goes to FN when the party is
        // abroad.
        QTest::newRow("abroad receipt") << "004" << "C22" << "" << "Vendite" << "FN" << "FN" << QStringList();
        QTest::newRow("abroad purchase") << "004" << "A22" << "" << "Acquisti" << "SE" << "SE" << QStringList();
        QTest::newRow("San Marino sale") << "037" << "V22" << "" << "Vendite" << "FN" << "FN" << QStringList();
        // A San Marino purchase is refused and reported only while SE is being written. In the FR
        // pass the answer is SE without a message, so the row is reported once and not in every
        // pass.
        QTest::newRow("San Marino purchase in SE") << "037" << "A22" << "" << "Acquisti" << "SE" << ""
                                                   << QStringList{"errAcquistiSanMarino|Doc 9"};
        QTest::newRow("San Marino purchase in FR") << "037" << "A22" << "" << "Acquisti" << "FR" << "SE"
                                                   << QStringList();
        // A note with a party abroad has no section in any of the three passes tried here, but
        // only the passes FN and SE report it.
        QTest::newRow("abroad note in FN") << "004" << "V22" << "1" << "Vendite" << "FN" << ""
                                           << QStringList{"errNoteVariazioneQuadriFN_SE|Doc 9"};
        QTest::newRow("abroad note in SE") << "004" << "A22" << "1" << "Acquisti" << "SE" << ""
                                           << QStringList{"errNoteVariazioneQuadriFN_SE|Doc 9"};
        QTest::newRow("abroad note in FE") << "004" << "V22" << "1" << "Vendite" << "FE" << "" << QStringList();
    }
    void quadro()
    {
        QFETCH(QString, paese);
        QFETCH(QString, codice);
        QFETCH(QString, meno);
        QFETCH(QString, registro);
        QFETCH(QString, passo);
        QFETCH(QString, atteso);
        QFETCH(QStringList, errori);
        const DatiContribuente dati = contribuente();
        Scrittore w(nullptr, dati);
        // The country is the second half of the pair kept under the account. The row below carries
        // the same account "1100", which is how the writer finds it.
        w.GetSpesometro().nominativi.insert("1100", qMakePair(QString("Party"), paese));
        const TipoRiga r = riga({{E::CD_ACCOUNTCUSTOMER, "1100"},
                                 {DOC, "9"},
                                 {J::JCVatCodWithoutSign, codice},
                                 {J::JCVatCodWithMinus, meno},
                                 {E::CD_REGISTRO, registro}});
        QCOMPARE(w.QuadroRiga(r, passo), atteso);
        QCOMPARE(messaggi(w.GetErrori()), errori);
    }

    // Seven FE rows and two FR rows among group rows and rows that no
    // pass writes: modules of six numbered across the sections, row
    // numbers from 1 in each, the filler after the pairs, each excluded
    // row reported once.
    void moduli()
    {
        // One writer serves the customers' passes and then the suppliers', as the running module
        // number requires: it goes on from one section to the next.
        const DatiContribuente dati = contribuente();
        Scrittore w(nullptr, dati);
        Spesometro &s = w.GetSpesometro();
        s.datiFiscali.insert("1100", qMakePair(QString("11111111111"), QString()));
        s.datiFiscali.insert("2000", qMakePair(QString("33333333333"), QString()));
        auto operazione = [](const QString &conto, int doc, const QString &registro, const QString &importo) {
            // The sign is left to the caller because the two lists differ: customers' amounts are
            // negative, suppliers' positive. The VAT amount is -22.00 in both, which shows below
            // that FE turns the sign and FR does not.
            return riga({{E::CD_ACCOUNTCUSTOMER, conto},
                         {DOC, QString::number(doc)},
                         {DATE, "20260110"},
                         {E::CD_REGISTRO, registro},
                         {J::JCVatCodWithoutSign, registro == "Acquisti" ? "A22" : "V22"},
                         {E::CD_AMOUNTIMPONIBILE, importo},
                         {VATAMOUNT, "-22.00"}});
        };
        s.tipologia = "C";
        s.listaRighe.clear();
        for (int doc = 1; doc <= 7; ++doc) {
            s.listaRighe.AddRiga(operazione("1100", doc, "Vendite", "-100.00"), true);
            // The group row in the middle must neither take a row number nor give a message,
            // although it carries an amount.
            if (doc == 3)
                s.listaRighe.AddRiga(riga({{J::JCGroup, "_L4_3"}, {E::CD_AMOUNTIMPONIBILE, "-100.00"}}), true);
        }
        // Row 8 has a VAT amount but none of the taxable or exempt amounts, so it is left out and
        // reported.
        s.listaRighe.AddRiga(riga({{E::CD_ACCOUNTCUSTOMER, "1100"}, {DOC, "8"}, {VATAMOUNT, "-1.00"}}), true);
        // A purchase in the customers' list belongs to a section that none of the four customer
        // passes writes, so it ends among the rows not included.
        s.listaRighe.AddRiga(operazione("1100", 9, "Acquisti", "-100.00"), true);

        QString out;
        QTextStream st(&out);
        // The passes go over the same list, and each takes the rows of its own section. The rows
        // left out must still be reported once, not four times.
        for (const char *q : {"FE", "NE", "DF", "FN"})
            QVERIFY(w.RecordTipoD_AggiungiQuadro(st, q));

        s.tipologia = "F";
        s.listaRighe.clear();
        s.listaRighe.AddRiga(operazione("2000", 10, "Acquisti", "100.00"), true);
        // The number in "_void_1011" is the document column's own. The writer treats the cell as
        // empty, which is why the expected message ends in "Doc " with nothing after it.
        s.listaRighe.AddRiga(riga({{E::CD_ACCOUNTCUSTOMER, "2000"}, {DOC, "_void_1011"}}), true);
        s.listaRighe.AddRiga(operazione("2000", 11, "Acquisti", "200.00"), true);
        s.listaRighe.AddRiga(operazione("2000", 12, "Vendite", "200.00"), true);
        for (const char *q : {"FR", "NR", "SE"})
            QVERIFY(w.RecordTipoD_AggiungiQuadro(st, q));
        st.flush();

        const QStringList r = records(out);
        // Seven FE rows give modules of six and one; the two FR rows open a third record because a
        // record holds only one section.
        QCOMPARE(r.size(), 3);
        QCOMPARE(w.contatoreRecordD, 3);
        QCOMPARE(w.contatoreFE, 7);
        QCOMPARE(w.contatoreFR, 2);
        const QString testa = "DRSSMRA80A01F205X";
        const auto fe = [](int nr, int doc) {
            const QString n = QString::number(nr).rightJustified(3, '0');
            return sx("FE" + n + "001", "11111111111") + dx("FE" + n + "008", "10012026")
                + sx("FE" + n + "009", QString::number(doc)) + dx("FE" + n + "010", "100")
                + dx("FE" + n + "011", "22");
        };
        QString paia;
        for (int nr = 1; nr <= 6; ++nr)
            paia += fe(nr, nr);
        // The pair area has room for 75 pairs of 24, 1,800 characters. Six rows of five pairs use
        // 720, leaving 1,080 blanks and the closing eight: 89 + 720 + 1,088 = 1,897.
        QCOMPARE(r.at(0), testa + "00000001" + QString(64, ' ') + paia + QString(1800 - 30 * 24 + 8, ' ') + "A\r\n");
        // The seventh row opens module 2, where the row number starts again at 1 while the
        // document is still 7.
        QCOMPARE(r.at(1), testa + "00000002" + QString(64, ' ') + fe(1, 7) + QString(1800 - 5 * 24 + 8, ' ') + "A\r\n");
        const auto fr = [](int nr, const QString &importo) {
            const QString n = QString::number(nr).rightJustified(3, '0');
            // VAT stays "-22" here, since section FR writes the amounts with the sign they have.
            return sx("FR" + n + "001", "33333333333") + dx("FR" + n + "004", "10012026")
                + dx("FR" + n + "008", importo) + dx("FR" + n + "009", "-22");
        };
        QCOMPARE(r.at(2), testa + "00000003" + QString(64, ' ') + fr(1, "100") + fr(2, "200")
                              + QString(1800 - 8 * 24 + 8, ' ') + "A\r\n");
        // The order is that of the lists: rows 8 and 9 of the customers, then the void row and row
        // 12 of the suppliers. Row 12 is a sale, which none of the supplier passes takes.
        QCOMPARE(messaggi(w.GetErrori()),
                 (QStringList{"errRigaNonInclusa|Doc 8", "errRigaNonInclusa|Doc 9", "errRigaNonInclusa|Doc ",
                              "errRigaNonInclusa|Doc 12"}));
    }

    // Ten pairs leave 1,560 blanks before the closing eight; a taxpayer's
    // tax code that is not valid is reported once per D record.
    void riempimento()
    {
        DatiContribuente dati = contribuente();
        // The wrong code is enough to give a message without stopping the record, so the layout
        // can be checked in the same run.
        dati.codiceFiscale = "X";
        Scrittore w(nullptr, dati);
        Spesometro &s = w.GetSpesometro();
        s.tipologia = "C";
        s.datiFiscali.insert("1100", qMakePair(QString("11111111111"), QString()));
        // Eight rows make modules of six and two. The second has two rows of five pairs, ten pairs
        // or 240 characters. The rows have no VAT amount, yet the pair 011 is still there, as the
        // check at 90 + 216 shows.
        for (int doc = 1; doc <= 8; ++doc) {
            s.listaRighe.AddRiga(riga({{E::CD_ACCOUNTCUSTOMER, "1100"},
                                       {DOC, QString::number(doc)},
                                       {DATE, "20260110"},
                                       {E::CD_AMOUNTIMPONIBILE, "-1.00"}}),
                                 true);
        }
        QString out;
        QTextStream st(&out);
        w.RecordTipoD_AggiungiQuadro(st, "FE");
        st.flush();
        const QStringList r = records(out);
        QCOMPARE(r.size(), 2);
        // The pairs end at position 329, so 1,560 blanks of filler and the closing eight run from
        // 330 to 1897 without a break.
        QCOMPARE(campo(r.at(1), 90 + 240, 1568), QString(1568, ' '));
        QCOMPARE(campo(r.at(1), 90 + 216, 8), QStringLiteral("FE002011"));
        QCOMPARE(messaggi(w.GetErrori()), (QStringList{"CODICEFISCALE_LUNGHEZZA_NONVALIDA|Codice fiscale soggetto obbligato",
                                                       "CODICEFISCALE_LUNGHEZZA_NONVALIDA|Codice fiscale soggetto obbligato"}));
    }

    // Qt Test pairs a slot with its data by the suffix _data. The work is done in ordinary private
    // methods further down, which are not slots and so are not run as tests of their own.
    void sezioni_data() { righeDati(); }
    void sezioni() { rigaSezione(); }

    // Without accounting the run answers false and sets the error flag, but adds no message. A
    // caller that looks only at the list of messages would miss this failure.
    void generaSenzaContabilita()
    {
        const DatiContribuente dati = contribuente();
        Spesometro2012_InvioTelematico w(nullptr, dati);
        QString out;
        QTextStream s(&out);
        QVERIFY(!w.GeneraFile(s));
        s.flush();
        QVERIFY(out.isEmpty());
        QVERIFY(w.Errori());
        QVERIFY(w.GetErrori().isEmpty());
    }

private:
    // The cases of the FE and FR row writers: the payment mode, the
    // party's codes in the map ("-" for an account not in it), the cells of
    // the row, the pairs of the section and the messages (a "|" alone for
    // none), the row a summary one.
    void righeDati()
    {
        QTest::addColumn<QString>("sezione");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("partitaIva");
        QTest::addColumn<QString>("codiceFiscale");
        QTest::addColumn<Celle>("celle");
        QTest::addColumn<QStringList>("paia");
        QTest::addColumn<QStringList>("errori");
        using C = Celle;
        const QString pf = "GMMXXX80A01H501Z";
        // The amounts are negative, as in the customers' list, and have cents, so a case shows the
        // sign and the cut to whole units together: -1500.75 becomes 1500 in FE and -1500 in FR,
        // not 1501.
        const C base{{DOC, "7"}, {DATE, "20260110"}, {E::CD_AMOUNTIMPONIBILE, "-1500.75"}, {VATAMOUNT, "-330.17"}};
        // Replaces a cell of the base row or adds a new one. A cell replaced by an empty text
        // stays in the row as empty, so {DATE, ""} tests an empty date.
        auto con = [&base](const C &altre) {
            C out = base;
            for (const auto &a : altre) {
                bool sostituita = false;
                for (auto &b : out) {
                    if (b.first == a.first) {
                        b.second = a.second;
                        sostituita = true;
                    }
                }
                if (!sostituita)
                    out << a;
            }
            return out;
        };
        // "Modulo 3" comes from the counter of D records that rigaSezione() sets to 3; the two
        // values have to change together.
        const QString modulo = "Quadro FE Modulo 3";
        const QString doc = modulo + " Doc 7";

        // FE.
        QTest::newRow("FE vat number hides a bad fiscal code")
            << "FE" << "" << "11111111111" << "BAD" << base
            << QStringList{sx("001", "11111111111"), dx("008", "10012026"), sx("009", "7"), dx("010", "1500"),
                           dx("011", "330")}
            << QStringList();
        QTest::newRow("FE fiscal code only") << "FE" << "" << "" << pf << base
                                             << QStringList{sx("002", pf), dx("008", "10012026"), sx("009", "7"),
                                                            dx("010", "1500"), dx("011", "330")}
                                             << QStringList();
        // With no codes at all the row is still written with its date, number and amounts, and the
        // gap is reported by document.
        QTest::newRow("FE not in map") << "FE" << "" << "-" << "-" << base
                                       << QStringList{dx("008", "10012026"), sx("009", "7"), dx("010", "1500"),
                                                      dx("011", "330")}
                                       << QStringList{"errMancanoCodici|" + doc};
        // A VAT number of the wrong length is not written, and the search goes on to the fiscal
        // code, which is empty: hence two messages, for columns 1040 and 1041. Row -1 shows that
        // no accounts table was there to look in.
        QTest::newRow("FE three digits")
            << "FE" << "" << "123" << "" << base
            << QStringList{dx("008", "10012026"), sx("009", "7"), dx("010", "1500"), dx("011", "330")}
            << QStringList{"PARTITAIVA_LUNGHEZZA_NONVALIDA|" + modulo + "|-1|1040",
                           "CODICEFISCALE_NULLO|" + modulo + "|-1|1041"};
        // The VAT number is not trimmed, so a trailing blank makes it twelve characters long and
        // not valid.
        QTest::newRow("FE vat number with a blank")
            << "FE" << "" << "11111111111 " << "" << base
            << QStringList{dx("008", "10012026"), sx("009", "7"), dx("010", "1500"), dx("011", "330")}
            << QStringList{"PARTITAIVA_LUNGHEZZA_NONVALIDA|" + modulo + "|-1|1040",
                           "CODICEFISCALE_NULLO|" + modulo + "|-1|1041"};
        // The sign is turned, not removed: 2000000.00 becomes -2000000. The pair 012 is missing
        // because a large negative result does not set it.
        QTest::newRow("FE positive amount")
            << "FE" << "" << "11111111111" << "" << con({{E::CD_AMOUNTIMPONIBILE, "2000000.00"}, {VATAMOUNT, "22"}})
            << QStringList{sx("001", "11111111111"), dx("008", "10012026"), sx("009", "7"), dx("010", "-2000000"),
                           dx("011", "-22")}
            << QStringList();
        QTest::newRow("FE two millions") << "FE" << "" << "11111111111" << ""
                                         << con({{E::CD_AMOUNTIMPONIBILE, "-2000000.00"}})
                                         << QStringList{sx("001", "11111111111"), dx("008", "10012026"),
                                                        sx("009", "7"), dx("010", "2000000"), dx("011", "330"),
                                                        dx("012", "1")}
                                         << QStringList();
        // Cutting to whole units gives 999999, which stays below the limit; rounding would have
        // reached a million.
        QTest::newRow("FE just under a million")
            << "FE" << "" << "11111111111" << "" << con({{E::CD_AMOUNTIMPONIBILE, "-999999.99"}})
            << QStringList{sx("001", "11111111111"), dx("008", "10012026"), sx("009", "7"), dx("010", "999999"),
                           dx("011", "330")}
            << QStringList();
        // An amount without shown VAT takes the place of the taxable amount: 500 is written
        // instead of 1500, the pair 004 is added, and the VAT pair is left out although the row
        // has a VAT amount.
        QTest::newRow("FE not shown VAT") << "FE" << "" << "11111111111" << ""
                                          << con({{E::CD_AMOUNTNONESPOSTO, "-500.00"}})
                                          << QStringList{sx("001", "11111111111"), dx("004", "1"),
                                                         dx("008", "10012026"), sx("009", "7"), dx("010", "500")}
                                          << QStringList();
        // The first amount that is set wins, and "0.00" counts as set while an empty text does
        // not. The result is 0, and the -55.00 after it is not used.
        QTest::newRow("FE first set amount")
            << "FE" << "" << "11111111111" << ""
            << con({{E::CD_AMOUNTIMPONIBILE, ""}, {E::CD_AMOUNTNONIMPONIBILE, "0.00"}, {E::CD_AMOUNTESENTE, "-55.00"}})
            << QStringList{sx("001", "11111111111"), dx("008", "10012026"), sx("009", "7"), dx("010", "0"),
                           dx("011", "330")}
            << QStringList();
        // The letter after "NOLEG-" becomes the value of pair 005. The match is case-sensitive, so
        // the lower-case row after this one gets no such pair and no message.
        QTest::newRow("FE rental") << "FE" << "NOLEG-C" << "11111111111" << "" << base
                                   << QStringList{sx("001", "11111111111"), sx("005", "C"), dx("008", "10012026"),
                                                  sx("009", "7"), dx("010", "1500"), dx("011", "330")}
                                   << QStringList();
        QTest::newRow("FE rental lower case") << "FE" << "noleg-c" << "11111111111" << "" << base
                                              << QStringList{sx("001", "11111111111"), dx("008", "10012026"),
                                                             sx("009", "7"), dx("010", "1500"), dx("011", "330")}
                                              << QStringList();
        // A summary row names no party: the account is missing from the map, but neither a code
        // nor a message is expected.
        QTest::newRow("FE summary") << "FE" << "RIEP" << "-" << "-" << base
                                    << QStringList{dx("003", "1"), dx("008", "10012026"), sx("009", "7"),
                                                   dx("010", "1500"), dx("011", "330")}
                                    << QStringList();
        QTest::newRow("FE self-invoice own vat number")
            << "FE" << "AUT" << "12345678901" << "" << base
            << QStringList{sx("001", "12345678901"), dx("006", "1"), dx("008", "10012026"), sx("009", "7"),
                           dx("010", "1500"), dx("011", "330")}
            << QStringList();
        // A self-invoice should carry the taxpayer's own number, 12345678901 here. Another number
        // is still written, and the mismatch is only reported.
        QTest::newRow("FE self-invoice other vat number")
            << "FE" << "AUT" << "11111111111" << "" << base
            << QStringList{sx("001", "11111111111"), dx("006", "1"), dx("008", "10012026"), sx("009", "7"),
                           dx("010", "1500"), dx("011", "330")}
            << QStringList{"errAutofatturaPartitaIva|" + doc};
        QTest::newRow("FE self-invoice own fiscal code")
            << "FE" << "AUT" << "" << "RSSMRA80A01F205X" << base
            << QStringList{sx("002", "RSSMRA80A01F205X"), dx("006", "1"), dx("008", "10012026"), sx("009", "7"),
                           dx("010", "1500"), dx("011", "330")}
            << QStringList();
        QTest::newRow("FE self-invoice other fiscal code")
            << "FE" << "AUT" << "" << pf << base
            << QStringList{sx("002", pf), dx("006", "1"), dx("008", "10012026"), sx("009", "7"), dx("010", "1500"),
                           dx("011", "330")}
            << QStringList{"errAutofatturaCodiceFiscale|" + doc};
        // Two separate checks fail on this row: the party has no codes, and a self-invoice cannot
        // be matched with the taxpayer.
        QTest::newRow("FE self-invoice without code")
            << "FE" << "AUT" << "-" << "-" << base
            << QStringList{dx("006", "1"), dx("008", "10012026"), sx("009", "7"), dx("010", "1500"), dx("011", "330")}
            << QStringList{"errMancanoCodici|" + doc, "errAutofattura|" + doc};
        // The registration date in pair 008 wins over the document date, which is not written.
        // Only when the first is empty does the next row use pair 007.
        QTest::newRow("FE both dates") << "FE" << "" << "11111111111" << "" << con({{DATEDOCUMENT, "20251231"}})
                                       << QStringList{sx("001", "11111111111"), dx("008", "10012026"), sx("009", "7"),
                                                      dx("010", "1500"), dx("011", "330")}
                                       << QStringList();
        QTest::newRow("FE document date") << "FE" << "" << "11111111111" << ""
                                          << con({{DATE, ""}, {DATEDOCUMENT, "20251231"}})
                                          << QStringList{sx("001", "11111111111"), dx("007", "31122025"),
                                                         sx("009", "7"), dx("010", "1500"), dx("011", "330")}
                                          << QStringList();
        // With neither date nor number both pairs are left out and both gaps reported. The void
        // number reads as empty in the first message, and the second leaves out "Doc".
        QTest::newRow("FE no date, void document")
            << "FE" << "" << "11111111111" << "" << con({{DATE, ""}, {DOC, "_void_1011"}})
            << QStringList{sx("001", "11111111111"), dx("010", "1500"), dx("011", "330")}
            << QStringList{"errMancaDataRegistrazione|" + modulo + " Doc ", "errMancaNumeroDocumento|" + modulo};
        // Eighteen letters are cut to sixteen. The message comes from the field formatter, which
        // does not know the section, so nothing follows the bar.
        QTest::newRow("FE long document number")
            << "FE" << "" << "11111111111" << "" << con({{DOC, "ABCDEFGHIJKLMNOPQR"}})
            << QStringList{sx("001", "11111111111"), dx("008", "10012026"), sx("009", "ABCDEFGHIJKLMNOP"),
                           dx("010", "1500"), dx("011", "330")}
            << QStringList{"errContenutoCampoLungo|"};

        // FR.
        const QString moduloR = "Quadro FR Modulo 3";
        // In FR the mark for a large amount is pair 010, set here by 1000000.40. The fiscal code
        // in the map plays no part.
        QTest::newRow("FR a million and some")
            << "FR" << "" << "11111111111" << pf << con({{E::CD_AMOUNTIMPONIBILE, "1000000.40"}, {VATAMOUNT, "220000.09"}})
            << QStringList{sx("001", "11111111111"), dx("004", "10012026"), dx("008", "1000000"),
                           dx("009", "220000"), dx("010", "1")}
            << QStringList();
        QTest::newRow("FR negative kept") << "FR" << "" << "11111111111" << "" << base
                                          << QStringList{sx("001", "11111111111"), dx("004", "10012026"),
                                                         dx("008", "-1500"), dx("009", "-330")}
                                          << QStringList();
        // A summary row may rest on the document date, in pair 003, and needs no VAT number. The
        // next row shows that an ordinary one may not: the date is left out and reported as
        // missing.
        QTest::newRow("FR summary document date")
            << "FR" << "RIEP" << "" << "" << con({{DATE, ""}, {DATEDOCUMENT, "20251231"}})
            << QStringList{dx("002", "1"), dx("003", "31122025"), dx("008", "-1500"), dx("009", "-330")}
            << QStringList();
        QTest::newRow("FR plain document date only")
            << "FR" << "" << "11111111111" << "" << con({{DATE, ""}, {DATEDOCUMENT, "20251231"}})
            << QStringList{sx("001", "11111111111"), dx("008", "-1500"), dx("009", "-330")}
            << QStringList{"errMancaDataRegistrazione|Quadro FR Modulo 3 Doc 7"};
        QTest::newRow("FR reverse charge") << "FR" << "REV" << "11111111111" << "" << base
                                           << QStringList{sx("001", "11111111111"), dx("004", "10012026"),
                                                          dx("006", "1"), dx("008", "-1500"), dx("009", "-330")}
                                           << QStringList();
        QTest::newRow("FR self-invoice own") << "FR" << "AUT" << "12345678901" << "" << base
                                             << QStringList{sx("001", "12345678901"), dx("004", "10012026"),
                                                            dx("007", "1"), dx("008", "-1500"), dx("009", "-330")}
                                             << QStringList();
        QTest::newRow("FR self-invoice other") << "FR" << "AUT" << "11111111111" << "" << base
                                               << QStringList{sx("001", "11111111111"), dx("004", "10012026"),
                                                              dx("007", "1"), dx("008", "-1500"), dx("009", "-330")}
                                               << QStringList{"errAutofatturaPartitaIva|Quadro FR Modulo 3 Doc 7"};
        // FR does not fall back on the fiscal code, so a missing VAT number is reported with the
        // contra account to help find the row. The amount without shown VAT again drops the VAT
        // pair and adds pair 005.
        QTest::newRow("FR no vat number")
            << "FR" << "" << "" << pf << con({{VATCONTRAACCOUNT, "4000"}, {E::CD_AMOUNTNONESPOSTO, "80.00"}})
            << QStringList{dx("004", "10012026"), dx("005", "1"), dx("008", "80")}
            << QStringList{"PARTITAIVA_NULLA|" + moduloR + " Conto 4000|-1|1040"};
        QTest::newRow("FR bad vat number") << "FR" << "" << "12A" << "" << con({{VATCONTRAACCOUNT, "4000"}})
                                           << QStringList{dx("004", "10012026"), dx("008", "-1500"), dx("009", "-330")}
                                           << QStringList{"PARTITAIVA_LUNGHEZZA_NONVALIDA|" + moduloR + "|-1|1040"};
    }

    void rigaSezione()
    {
        QFETCH(QString, sezione);
        QFETCH(QString, modo);
        QFETCH(QString, partitaIva);
        QFETCH(QString, codiceFiscale);
        QFETCH(Celle, celle);
        QFETCH(QStringList, paia);
        QFETCH(QStringList, errori);
        const DatiContribuente dati = contribuente();
        Scrittore w(nullptr, dati);
        // The row writers do not raise this counter; they only quote it in their messages as the
        // module number.
        w.contatoreRecordD = 3;
        // "-" leaves the account out of the map, while an empty text stores it with empty codes.
        // The two states give different messages: errMancanoCodici for the first, PARTITAIVA_NULLA
        // in section FR for the second.
        if (partitaIva != "-")
            w.GetSpesometro().datiFiscali.insert("1100", qMakePair(partitaIva, codiceFiscale));
        TipoRiga r = riga(celle);
        r.CampoDatiSet(E::CD_ACCOUNTCUSTOMER, "1100");
        r.CampoDatiSet(EXTRAINFO, modo);
        QString out;
        QTextStream s(&out);
        // The last argument is the row number inside the module; 2 shows up as "002" in the field
        // codes, FE002001 for one.
        const int n = sezione == "FE" ? w.RecordTipoD_AggiungiRecord_FE(s, r, 2)
                                      : w.RecordTipoD_AggiungiRecord_FR(s, r, 2);
        s.flush();
        QString attese;
        for (const QString &p : paia)
            attese += sezione + "002" + p;
        // The output holds only the pairs: heading, filler and closing characters belong to the
        // caller, which needs the returned number of pairs to work out the filler.
        QCOMPARE(out, attese);
        QCOMPARE(n, paia.size());
        QCOMPARE(messaggi(w.GetErrori()), errori);
        QCOMPARE(w.Errori(), !errori.isEmpty());
        // A summary row raises only the summary counter of its section and an ordinary row only
        // the other, even when the row has messages.
        const bool riep = modo == "RIEP";
        if (sezione == "FE") {
            QCOMPARE(w.contatoreFE, riep ? 0 : 1);
            QCOMPARE(w.contatoreFERiepilogo, riep ? 1 : 0);
        } else {
            QCOMPARE(w.contatoreFR, riep ? 0 : 1);
            QCOMPARE(w.contatoreFRRiepilogo, riep ? 1 : 0);
        }
    }
};

} // namespace zt_spesometro2012_inviotelematico

using zt_spesometro2012_inviotelematico::TestSpesometro2012InvioTelematico;
ZEL_TEST_GUILESS(TestSpesometro2012InvioTelematico)
#include "tst_spesometro2012_inviotelematico.moc"

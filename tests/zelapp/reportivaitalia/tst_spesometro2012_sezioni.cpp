// The row writers of the communication file's sections DF, NE, NR, FN and
// SE, and the personal data of a party abroad, called one row at a time on
// books made here: the 24-character pairs each writes, the count it
// returns, the messages it records (text, extra text, table, row, column)
// and the section counters.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/data/tiporiga.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia_text.h"
#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

#include <QTextStream>
#include <QtTest/QtTest>

#include <memory>

namespace zt_spesometro2012_sezioni {

using E = ElencoRegistrazioniIvaItalia;
using M = ReportIvaItaliaMsg;

// Journal columns of a row.
const int DATE = 1010;
// The accounts table built below uses 1011 too, there for the account code; a column number has a
// meaning only together with its table.
const int DOC = 1011;
const int DATEDOCUMENT = 1015;
// Holds the rental code, such as NOLEG-E, whose last letter becomes a pair of its own in DF and
// FN.
const int EXTRAINFO = 1110;
const int VATAMOUNT = 1115;
// The account named after "Conto" in the message for a code that is absent.
const int CONTRA = 1123;

// Accounts: private customers known by their codes, parties abroad (two
// persons and a company whose person fields are filled too). The row in
// the table is the position here.
const int ROW_P3 = 2;
// Positions count from zero, so P4, the fourth account of conti(), is row 3. An account inserted
// before these shifts the rows the messages must point to; add new ones at the end.
const int ROW_P4 = 3;
const int ROW_E2 = 5;

// The gaps are deliberate. E2 has no first name (1101), no province (1109) and a date of birth
// with month 13; P3 and P4 carry codes of the wrong length. Filling them in would remove the
// messages the cases expect.
QList<TipoRiga> conti()
{
    return {
        rigaConta({{1011, "P1"}, {1012, "Rossi Mario"}, {1041, "RSRLWX43Y41X667P"}}),
        rigaConta({{1011, "P2"}, {1012, "Beta Srl"}, {1040, "12345678901"}}),
        rigaConta({{1011, "P3"}, {1012, "Bad code"}, {1041, "RSS123"}}),
        rigaConta({{1011, "P4"}, {1012, "Bad VAT"}, {1040, "123"}}),
        rigaConta({{1011, "E1"},
                   {1116, "Mueller"},
                   {1101, "Hans"},
                   {1124, "19700215"},
                   {1108, "Berlin"},
                   {1109, "EE"},
                   {1117, "004"}}),
        rigaConta({{1011, "E2"}, {1116, "Smith"}, {1124, "19801301"}, {1108, "London"}, {1117, "031"}}),
        rigaConta({{1011, "S1"},
                   {1102, "Acme Ltd"},
                   {1104, "1 High Street"},
                   {1108, "London"},
                   {1116, "Doe"},
                   {1101, "John"},
                   {1117, "031"}}),
    };
}

// One pair as the file holds it: the 8-character code and the value left
// or right aligned in 16 blanks.
QString sx(const char *code, const QString &value)
{
    // leftJustified pads but does not cut, so an expected value over 16 characters would give a
    // pair longer than 24 and could not match a written one.
    return QLatin1String(code) + value.leftJustified(16);
}
QString dx(const char *code, const QString &value)
{
    // A null value gives sixteen blanks, which is how the pair of an unreadable date is expected.
    return QLatin1String(code) + value.rightJustified(16);
}

// One message: its text id, its text with %1, its extra text, and where
// it points ("doc" the document alone, "conti" the accounts table with
// row and column).
QString msg(M::TextId id, const QString &arg, const QString &extra)
{
    // The text is taken from the message class itself, so a case checks which message is recorded
    // and with which argument, not its wording. The six fields joined by "|" must keep the order
    // used in messaggi().
    M text(id);
    text.addArg(arg);
    return text.id() + "|" + text.translate() + "|" + extra + "|doc|-1|0";
}
QString msgConti(M::TextId id, const QString &arg, const QString &extra, qint64 row, int col)
{
    // A row of -1 stands for no row: it is expected when a code is absent, even for an account
    // that is in the table, while a malformed code points to the account's real row.
    M text(id);
    text.addArg(arg);
    return text.id() + "|" + text.translate() + "|" + extra + "|conti|" + QString::number(row) + "|"
           + QString::number(col);
}

using Celle = QList<QPair<int, QString>>;

// The book is opened once and shared; the writer is made anew for a case, because messages and
// section counters pile up inside it. A data function lists the cases, verifica() fetches one,
// scrivi() produces the pairs and messaggi() flattens what was recorded.
class TestSpesometro2012Sezioni : public QObject
{
    Q_OBJECT
    std::unique_ptr<LibroConta> m_libro;
    // Stays default-constructed for the whole class: the pairs of a row hold no data of the
    // taxpayer.
    DatiContribuente m_dati;

    // Fills by hand the two maps the row writers look parties up in: tax codes for the customers
    // and suppliers of DF, NE and NR, name and country for the parties abroad of FN and SE.
    std::unique_ptr<Spesometro2012_InvioTelematico> writer()
    {
        // Needs the book opened by initTestCase().
        auto w = std::make_unique<Spesometro2012_InvioTelematico>(m_libro->conta, m_dati);
        // Must stay a reference: inserting into a copy would leave the writer's own maps empty and
        // make every party unknown.
        Spesometro &s = w->GetSpesometro();
        // The first value is the VAT number and the second the fiscal code, so P1 has only a
        // fiscal code and P2 only a VAT number.
        s.datiFiscali.insert("P1", {QString(), "RSRLWX43Y41X667P"});
        s.datiFiscali.insert("P2", {"12345678901", QString()});
        s.datiFiscali.insert("P3", {QString(), "RSS123"});
        s.datiFiscali.insert("P4", {"123", QString()});
        // Surname and first name are written from the accounts table, not from this joined name.
        // The country is read from here, as X9 shows: it has no row in the table and its 037 is
        // still written.
        s.nominativi.insert("E1", {"Mueller Hans", "004"});
        s.nominativi.insert("E2", {"Smith", "031"});
        s.nominativi.insert("S1", {"Acme Ltd", "031"});
        // An account the accounts table does not have.
        s.nominativi.insert("X9", {"Gone", "037"});
        return w;
    }

    // Flattens the recorded messages, in order, into the form msg() and msgConti() build, so that
    // a list comparison covers text, place and sequence together.
    QStringList messaggi(const Spesometro2012_InvioTelematico &w) const
    {
        QStringList out;
        for (const TipoMessaggio &m : w.GetErrori()) {
            QString dove = "doc";
            // A message without a table concerns the document alone. One pointing to a table that
            // is not the accounts gives "other", which no expected string contains, so the case
            // fails.
            if (m.GetDataUnit()) {
                dove = m.GetDataUnit() == m_libro->doc->GetTabDati(quint32(ContBase::TAB_CONTI)) ? "conti"
                                                                                                 : "other";
            }
            out << m.id + "|" + m.testo + "|" + m.testoAggiuntivo + "|" + dove + "|" + QString::number(m.nrRiga)
                       + "|" + QString::number(m.ncd);
        }
        return out;
    }

    // Calls the writer of the section (or, with anagrafici, the personal
    // data under its code) on a row made of the cells and checks that the
    // count it answers is the number of pairs written.
    QStringList scrivi(Spesometro2012_InvioTelematico &w, const QString &quadro, const Celle &celle, int nrRiga,
                       bool anagrafici = false)
    {
        // Cells not listed stay unset, which is not the same as zero: an unset amount is reported
        // as missing, while an amount of 0.00 is accepted.
        TipoRiga riga;
        for (const auto &c : celle)
            riga.CampoDatiSet(c.first, c.second);
        QString out;
        QTextStream stream(&out);
        // A section name that matches no branch leaves -1, and -24 characters can never equal the
        // empty output, so a mistyped section fails instead of passing with no pairs.
        int n = -1;
        // Tested before the section names because here quadro is only the prefix of the codes and
        // does not choose a row writer.
        if (anagrafici)
            n = w.RecordTipoD_AggiungiRecord_FNSE_datianagrafici(stream, riga, nrRiga, quadro);
        else if (quadro == "DF")
            n = w.RecordTipoD_AggiungiRecord_DF(stream, riga, nrRiga);
        else if (quadro == "NE")
            n = w.RecordTipoD_AggiungiRecord_NE(stream, riga, nrRiga);
        else if (quadro == "NR")
            n = w.RecordTipoD_AggiungiRecord_NR(stream, riga, nrRiga);
        else if (quadro == "FN")
            n = w.RecordTipoD_AggiungiRecord_FN(stream, riga, nrRiga);
        else if (quadro == "SE")
            n = w.RecordTipoD_AggiungiRecord_SE(stream, riga, nrRiga);
        stream.flush();
        QStringList pairs;
        // Cuts the output every 24 characters: three pairs are 72 characters. If the length is no
        // multiple of 24 the last piece comes out short and matches no expected pair.
        for (int i = 0; i < out.size(); i += 24)
            pairs << out.mid(i, 24);
        // qFail only records the failure and the function goes on to return the pairs. The
        // QCOMPARE and QVERIFY macros cannot be used here, since they leave with a plain return
        // and this function returns a value.
        if (out.size() != 24 * n) {
            QTest::qFail(qPrintable(QStringLiteral("%1 pairs counted, %2 characters written").arg(n).arg(out.size())),
                         __FILE__, __LINE__);
        }
        return pairs;
    }

    // To be called first in a data function, because Qt Test refuses rows before there are
    // columns. The order here is the order of the << values in a row, and the names are those
    // fetched by QFETCH.
    static void colonne()
    {
        QTest::addColumn<QString>("quadro");
        QTest::addColumn<Celle>("celle");
        QTest::addColumn<QStringList>("coppie");
        QTest::addColumn<QStringList>("messaggi");
    }

    // Runs one case of the section's table: pairs, messages and one more
    // row in the section's counter, no other counter moved.
    void verifica()
    {
        QFETCH(QString, quadro);
        QFETCH(Celle, celle);
        QFETCH(QStringList, coppie);
        // This local hides the member function of the same name, hence the this-> in the
        // comparison below.
        QFETCH(QStringList, messaggi);
        auto w = writer();
        // Row number 2 becomes the three digits after the section, as in DF002001. The expected
        // messages say "Modulo 0" because the row writers are called directly, with no D record
        // begun.
        QCOMPARE(scrivi(*w, quadro, celle, 2), coppie);
        QCOMPARE(this->messaggi(*w), messaggi);
        // The error flag must be set exactly when something was recorded, even though the row is
        // written in both cases.
        QCOMPARE(w->Errori(), !messaggi.isEmpty());
        // Must list the counters in the same order as the names below, since the two lists are
        // matched by position.
        const QList<int> contatori{w->GetContatoreDF(), w->GetContatoreNE(), w->GetContatoreNR(),
                                   w->GetContatoreFN(), w->GetContatoreSE(), w->GetContatoreFE(),
                                   w->GetContatoreFR()};
        const QStringList nomi{"DF", "NE", "NR", "FN", "SE", "FE", "FR"};
        // With DF as the section, the first counter must be 1 and the other six 0. FE and FR have
        // no cases here and are checked only for staying at 0.
        for (int i = 0; i < nomi.size(); ++i)
            QCOMPARE(contatori.at(i), nomi.at(i) == quadro ? 1 : 0);
    }

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        // The accounts go in as conti() lists them, which is what makes the ROW_ constants valid.
        m_libro = std::make_unique<LibroConta>(
            LibriEsempio(QStringLiteral("100.110")).conIndirizzi().periodo("20260101", "20261231").conti(conti()));
        // Every writer is built on this pointer. If the check fails, Qt Test runs none of the test
        // functions.
        QVERIFY(m_libro->conta);
    }
    // Closes the book while the test run is still going on, instead of leaving it to the
    // destruction of the test object.
    void cleanupTestCase() { m_libro.reset(); }

    // DF turns the sign of the gross amount and drops the decimals, so a sale held as -4500.80 is
    // declared as 4500. A faulty field is left out or set to 0 and reported, and the rest of the
    // row is still written.
    void df_data()
    {
        colonne();
        // Has no amount, so that a case adds its own, and used alone it is the case without
        // amounts.
        const Celle base{{E::CD_ACCOUNTCUSTOMER, "P1"}, {DATE, "20260310"}, {DOC, "7"}, {CONTRA, "3000"}};
        QTest::newRow("fiscal code, over the limit")
            << "DF" << (base + Celle{{E::CD_AMOUNTLORDO, "-4500.80"}})
            << QStringList{sx("DF002001", "RSRLWX43Y41X667P"), dx("DF002002", "10032026"), dx("DF002003", "4500")}
            << QStringList();
        // -3599.99 becomes 3599, below 3600, and is reported but still written. Rounding instead
        // of cutting would give 3600 and hide the message.
        QTest::newRow("cut under the limit")
            << "DF" << (base + Celle{{E::CD_AMOUNTLORDO, "-3599.99"}})
            << QStringList{sx("DF002001", "RSRLWX43Y41X667P"), dx("DF002002", "10032026"), dx("DF002003", "3599")}
            << QStringList{msg(M::errImportoInferioreLimite, "3600", "Quadro DF Modulo 0 Doc 7 Importo dichiarato 3599")};
        // The limit itself is accepted: only amounts below 3600 are reported.
        QTest::newRow("at the limit")
            << "DF" << (base + Celle{{E::CD_AMOUNTLORDO, "-3600.00"}})
            << QStringList{sx("DF002001", "RSRLWX43Y41X667P"), dx("DF002002", "10032026"), dx("DF002003", "3600")}
            << QStringList();
        // The amount pair is written as 0 and only the missing amount is reported, not also an
        // amount under the limit.
        QTest::newRow("no amount")
            << "DF" << base
            << QStringList{sx("DF002001", "RSRLWX43Y41X667P"), dx("DF002002", "10032026"), dx("DF002003", "0")}
            << QStringList{msg(M::errMancanoImporti, QString(), "Quadro DF Modulo 0 Doc 7")};
        // The letter after NOLEG- goes into field 004, and the large amount adds field 005 with a
        // 1. Smaller amounts in these cases have no such pair.
        QTest::newRow("large, rental E")
            << "DF" << (base + Celle{{E::CD_AMOUNTLORDO, "-1500000.00"}, {EXTRAINFO, "NOLEG-E"}})
            << QStringList{sx("DF002001", "RSRLWX43Y41X667P"), dx("DF002002", "10032026"),
                           dx("DF002003", "1500000"), sx("DF002004", "E"), dx("DF002005", "1")}
            << QStringList();
        // The match is case sensitive, and an unrecognised code is dropped without a message.
        QTest::newRow("rental code in small letters")
            << "DF" << (base + Celle{{E::CD_AMOUNTLORDO, "-5000"}, {EXTRAINFO, "noleg-e"}})
            << QStringList{sx("DF002001", "RSRLWX43Y41X667P"), dx("DF002002", "10032026"), dx("DF002003", "5000")}
            << QStringList();
        // DF never declares a VAT number.
        QTest::newRow("VAT number only")
            << "DF"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P2"}, {DATE, "20260310"}, {DOC, "7"}, {CONTRA, "3000"},
                     {E::CD_AMOUNTLORDO, "-4000"}}
            << QStringList{dx("DF002002", "10032026"), dx("DF002003", "4000")}
            << QStringList{msgConti(M::CODICEFISCALE_NULLO, QString(), "Quadro DF Modulo 0 Conto 3000", -1, 1041)};
        // The bad code is not written, not even in part. Its message carries the code itself and
        // the row of P3 in the table, and leaves out the "Conto 3000" used when the code is
        // absent.
        QTest::newRow("malformed fiscal code")
            << "DF"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P3"}, {DATE, "20260310"}, {DOC, "7"}, {CONTRA, "3000"},
                     {E::CD_AMOUNTLORDO, "-4000"}}
            << QStringList{dx("DF002002", "10032026"), dx("DF002003", "4000")}
            << QStringList{msgConti(M::CODICEFISCALE_LUNGHEZZA_NONVALIDA, "RSS123", "Quadro DF Modulo 0", ROW_P3,
                                    1041)};
        // A void document number shows as empty text, hence the blank left at the end of "Doc ".
        // The date pair is omitted altogether rather than filled with blanks.
        QTest::newRow("no date, void document")
            << "DF"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P1"}, {DOC, "_void_1011"}, {E::CD_AMOUNTLORDO, "-4000"}}
            << QStringList{sx("DF002001", "RSRLWX43Y41X667P"), dx("DF002003", "4000")}
            << QStringList{msg(M::errMancaDataRegistrazione, QString(), "Quadro DF Modulo 0 Doc ")};
        // A positive gross amount (a refund) is declared negative and is
        // under any limit.
        QTest::newRow("refund")
            << "DF" << (base + Celle{{E::CD_AMOUNTLORDO, "4000.50"}})
            << QStringList{sx("DF002001", "RSRLWX43Y41X667P"), dx("DF002002", "10032026"), dx("DF002003", "-4000")}
            << QStringList{msg(M::errImportoInferioreLimite, "3600", "Quadro DF Modulo 0 Doc 7 Importo dichiarato -4000")};
    }
    // Qt Test runs this once for every row of df_data(), which it finds by the name; the two must
    // be renamed together.
    void df() { verifica(); }

    // The limit comes from the options, rounded to whole euros in the
    // message; the text is the one the agency's users know.
    void dfLimite()
    {
        auto w = writer();
        // Must be set before the row is written, because the check is made then. -3600.99 is cut
        // to 3600 and compared with the unrounded 3600.40, so it is reported. With the decimals
        // kept, or with the limit rounded to 3600, there would be no message.
        w->GetParametri().limiteImportoSenzaFattura = CDecimal(QStringLiteral("3600.40"));
        scrivi(*w, "DF", {{E::CD_ACCOUNTCUSTOMER, "P1"}, {DATE, "20260310"}, {DOC, "7"}, {E::CD_AMOUNTLORDO, "-3600.99"}},
               1);
        // Checked first because at(0) on an empty list would stop the program.
        QCOMPARE(w->GetErrori().size(), 1);
        // Written out in full, unlike in the other cases, so that a change in the wording or in
        // the rounding of the limit shows up.
        QCOMPARE(w->GetErrori().at(0).testo, QStringLiteral("L'importo deve essere uguale o superiore a 3600 euro."));
        QCOMPARE(w->GetErrori().at(0).testoAggiuntivo, QStringLiteral("Quadro DF Modulo 0 Doc 7 Importo dichiarato 3600"));
    }

    // These rows have no dates or amounts, as the function under test writes only the fields of
    // the party. The document number serves just for the extra text of the messages.
    void datiAnagrafici_data()
    {
        colonne();
        // E1 has a surname and no company name, so fields 001 to 006 are used. The stored 19700215
        // is written day first, as 15021970.
        QTest::newRow("person")
            << "FN" << Celle{{E::CD_ACCOUNTCUSTOMER, "E1"}, {DOC, "9"}}
            << QStringList{sx("FN002001", "Mueller"), sx("FN002002", "Hans"), dx("FN002003", "15021970"),
                           sx("FN002004", "Berlin"), sx("FN002005", "EE"), dx("FN002006", "004")}
            << QStringList();
        // A date of birth that is stored but no date is written blank and
        // not reported.
        QTest::newRow("person with gaps")
            << "SE" << Celle{{E::CD_ACCOUNTCUSTOMER, "E2"}, {DOC, "9"}}
            << QStringList{sx("SE002001", "Smith"), dx("SE002003", QString()), sx("SE002004", "London"),
                           dx("SE002006", "031")}
            << QStringList{msgConti(M::errIndirizziMancaNome, "E2", "Doc 9", ROW_E2, 1101),
                           msgConti(M::errIndirizziMancaProvincia, "E2", "Doc 9", ROW_E2, 1109)};
        // S1 has both a company name and a surname; the company name decides, so fields 007 to 010
        // are written and Doe and John are ignored.
        QTest::newRow("company with person fields")
            << "SE" << Celle{{E::CD_ACCOUNTCUSTOMER, "S1"}, {DOC, "9"}}
            << QStringList{sx("SE002007", "Acme Ltd"), sx("SE002008", "London"), dx("SE002009", "031"),
                           sx("SE002010", "1 High Street")}
            << QStringList();
        // With neither company name nor surname the party is treated as a company. Only the
        // country is known, and the three company fields that are missing are reported with row
        // -1.
        QTest::newRow("account not in the table")
            << "FN" << Celle{{E::CD_ACCOUNTCUSTOMER, "X9"}, {DOC, "_void_1011"}}
            << QStringList{dx("FN002009", "037")}
            << QStringList{msgConti(M::errIndirizziMancaRagioneSociale, "X9", "Doc ", -1, 1102),
                           msgConti(M::errIndirizziMancaCittaSedeLegale, "X9", "Doc ", -1, 1108),
                           msgConti(M::errIndirizziMancaIndirizzoSedeLegale, "X9", "Doc ", -1, 1104)};
    }
    // The personal data count no row, and the other section code changes
    // nothing but the code.
    void datiAnagrafici()
    {
        QFETCH(QString, quadro);
        QFETCH(Celle, celle);
        QFETCH(QStringList, coppie);
        QFETCH(QStringList, messaggi);
        auto w = writer();
        QCOMPARE(scrivi(*w, quadro, celle, 2, true), coppie);
        QCOMPARE(this->messaggi(*w), messaggi);
        // Counters never go below zero, so a sum of 0 means that both are still 0.
        QCOMPARE(w->GetContatoreFN() + w->GetContatoreSE(), 0);

        const QString altro = quadro == "FN" ? "SE" : "FN";
        QStringList attese;
        // Swaps the two letters of the section and keeps row, field and value: FN002001 becomes
        // SE002001.
        for (const QString &c : coppie)
            attese << altro + c.mid(2);
        // A second writer, so that nothing recorded in the first run can affect this one.
        auto w2 = writer();
        QCOMPARE(scrivi(*w2, altro, celle, 2, true), attese);
    }

    // NE turns the sign as DF does, and accepts either the VAT number or the fiscal code. Only one
    // date is written: the registration date in field 004 or, failing that, the document date in
    // field 003.
    void ne_data()
    {
        colonne();
        // With both dates set the document date is not written. -1500.75 and -330.17 become 1500
        // and 330.
        QTest::newRow("VAT number, both dates")
            << "NE"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P2"}, {DATE, "20260405"}, {DATEDOCUMENT, "20260401"}, {DOC, "N5"},
                     {E::CD_AMOUNTIMPONIBILE, "-1500.75"}, {VATAMOUNT, "-330.17"}}
            << QStringList{sx("NE002001", "12345678901"), dx("NE002004", "05042026"), sx("NE002005", "N5"),
                           dx("NE002006", "1500"), dx("NE002007", "330")}
            << QStringList();
        // The document date alone is enough and is not reported. The amount is declared as
        // -2000000 and gets no field 008, so that field depends on the signed value and not on its
        // size.
        QTest::newRow("fiscal code, document date")
            << "NE"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P1"}, {DATEDOCUMENT, "20260401"}, {DOC, "N5"},
                     {E::CD_AMOUNTIMPONIBILE, "2000000.00"}, {VATAMOUNT, "440"}}
            << QStringList{sx("NE002002", "RSRLWX43Y41X667P"), dx("NE002003", "01042026"), sx("NE002005", "N5"),
                           dx("NE002006", "-2000000"), dx("NE002007", "-440")}
            << QStringList();
        // The same amount with the opposite sign is declared as 2000000 and does get field 008.
        // The tax, which is not set, is written as 0 without a message.
        QTest::newRow("large note")
            << "NE"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P2"}, {DATE, "20260405"}, {DOC, "N5"},
                     {E::CD_AMOUNTIMPONIBILE, "-2000000.00"}}
            << QStringList{sx("NE002001", "12345678901"), dx("NE002004", "05042026"), sx("NE002005", "N5"),
                           dx("NE002006", "2000000"), dx("NE002007", "0"), dx("NE002008", "1")}
            << QStringList();
        // NM is in neither map of writer(), so both codes are absent and reported, the VAT number
        // first. The row is written without a party.
        QTest::newRow("party without codes")
            << "NE"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "NM"}, {DATE, "20260405"}, {DOC, "N5"}, {CONTRA, "3000"},
                     {E::CD_AMOUNTIMPONIBILE, "-100"}}
            << QStringList{dx("NE002004", "05042026"), sx("NE002005", "N5"), dx("NE002006", "100"),
                           dx("NE002007", "0")}
            << QStringList{msgConti(M::PARTITAIVA_NULLA, QString(), "Quadro NE Modulo 0 Conto 3000", -1, 1040),
                           msgConti(M::CODICEFISCALE_NULLO, QString(), "Quadro NE Modulo 0 Conto 3000", -1, 1041)};
        // The absent VAT number is reported here without "Conto 3000", although the cell is set:
        // that text appears only when the fiscal code is absent too.
        QTest::newRow("malformed fiscal code alone")
            << "NE"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P3"}, {DATE, "20260405"}, {DOC, "N5"}, {CONTRA, "3000"},
                     {E::CD_AMOUNTIMPONIBILE, "-100"}}
            << QStringList{dx("NE002004", "05042026"), sx("NE002005", "N5"), dx("NE002006", "100"),
                           dx("NE002007", "0")}
            << QStringList{msgConti(M::PARTITAIVA_NULLA, QString(), "Quadro NE Modulo 0", -1, 1040),
                           msgConti(M::CODICEFISCALE_LUNGHEZZA_NONVALIDA, "RSS123", "Quadro NE Modulo 0", ROW_P3,
                                    1041)};
        // Fixes the order of the messages: date, number, amounts. NE reports a void document
        // number, while the void cases of DF, FN and SE expect no message for it.
        QTest::newRow("void document, no dates, no amounts")
            << "NE" << Celle{{E::CD_ACCOUNTCUSTOMER, "P2"}, {DOC, "_void_1011"}}
            << QStringList{sx("NE002001", "12345678901"), dx("NE002006", "0"), dx("NE002007", "0")}
            << QStringList{msg(M::errMancaDataRegistrazione, QString(), "Quadro NE Modulo 0 Doc "),
                           msg(M::errMancaNumeroDocumento, QString(), "Quadro NE Modulo 0"),
                           msg(M::errMancanoImporti, QString(), "Quadro NE Modulo 0 Doc ")};
        // One column, never a sum: the first that is set, even at zero.
        QTest::newRow("first amount set")
            << "NE"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P2"}, {DATE, "20260405"}, {DOC, "N5"},
                     {E::CD_AMOUNTNONIMPONIBILE, "0.00"}, {E::CD_AMOUNTESENTE, "55.00"}}
            << QStringList{sx("NE002001", "12345678901"), dx("NE002004", "05042026"), sx("NE002005", "N5"),
                           dx("NE002006", "0"), dx("NE002007", "0")}
            << QStringList();
        // This amount column is accepted like the taxable one: sign turned, decimals cut, -800.90
        // gives 800.
        QTest::newRow("amount not shown")
            << "NE"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P2"}, {DATE, "20260405"}, {DOC, "N5"},
                     {E::CD_AMOUNTNONESPOSTO, "-800.90"}}
            << QStringList{sx("NE002001", "12345678901"), dx("NE002004", "05042026"), sx("NE002005", "N5"),
                           dx("NE002006", "800"), dx("NE002007", "0")}
            << QStringList();
    }
    void ne() { verifica(); }

    // NR differs from NE in three ways: amounts keep their sign, both dates have a field of their
    // own, and only the VAT number identifies the party, so P1 with its fiscal code counts as
    // having none.
    void nr_data()
    {
        colonne();
        // 1000000.40 is cut to 1000000 and gets the confirmation field 006.
        QTest::newRow("both dates, large")
            << "NR"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P2"}, {DATE, "20260405"}, {DATEDOCUMENT, "20260401"}, {DOC, "88"},
                     {E::CD_AMOUNTIMPONIBILE, "1000000.40"}, {VATAMOUNT, "220000.09"}}
            << QStringList{sx("NR002001", "12345678901"), dx("NR002002", "01042026"), dx("NR002003", "05042026"),
                           dx("NR002004", "1000000"), dx("NR002005", "220000"), dx("NR002006", "1")}
            << QStringList();
        // 999999.99 is cut to 999999 and needs no confirmation; rounding would reach 1000000 and
        // add field 006. The cut goes towards zero, so -5.50 gives -5 and not -6.
        QTest::newRow("just under the confirmation")
            << "NR"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P2"}, {DATE, "20260405"}, {DOC, "88"},
                     {E::CD_AMOUNTIMPONIBILE, "999999.99"}, {VATAMOUNT, "-5.50"}}
            << QStringList{sx("NR002001", "12345678901"), dx("NR002003", "05042026"), dx("NR002004", "999999"),
                           dx("NR002005", "-5")}
            << QStringList();
        // A missing document date is no fault; a missing registration
        // date is.
        QTest::newRow("no VAT number, no dates")
            << "NR"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P1"}, {DOC, "88"}, {CONTRA, "4000"}, {E::CD_AMOUNTESENTE, "-10"}}
            << QStringList{dx("NR002004", "-10"), dx("NR002005", "0")}
            << QStringList{msgConti(M::PARTITAIVA_NULLA, QString(), "Quadro NR Modulo 0 Conto 4000", -1, 1040),
                           msg(M::errMancaDataRegistrazione, QString(), "Quadro NR Modulo 0 Doc 88")};
        // The three characters of P4 are not written, and the message points to its row in the
        // accounts table, column 1040.
        QTest::newRow("malformed VAT number")
            << "NR"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "P4"}, {DATE, "20260405"}, {DOC, "88"}, {CONTRA, "4000"},
                     {E::CD_AMOUNTIMPONIBILE, "-10"}}
            << QStringList{dx("NR002003", "05042026"), dx("NR002004", "-10"), dx("NR002005", "0")}
            << QStringList{msgConti(M::PARTITAIVA_LUNGHEZZA_NONVALIDA, "123", "Quadro NR Modulo 0", ROW_P4, 1040)};
        // Both amount pairs are still written as 0, and the missing amounts are reported once.
        QTest::newRow("no amounts")
            << "NR" << Celle{{E::CD_ACCOUNTCUSTOMER, "P2"}, {DATE, "20260405"}, {DOC, "88"}}
            << QStringList{sx("NR002001", "12345678901"), dx("NR002003", "05042026"), dx("NR002004", "0"),
                           dx("NR002005", "0")}
            << QStringList{msg(M::errMancanoImporti, QString(), "Quadro NR Modulo 0 Doc 88")};
    }
    void nr() { verifica(); }

    void fn_data()
    {
        colonne();
        // The pairs of E1 that open the FN rows below. They come from the accounts table, so a
        // change to E1 in conti() must be repeated here.
        const QStringList persona{sx("FN002001", "Mueller"), sx("FN002002", "Hans"), dx("FN002003", "15021970"),
                                  sx("FN002004", "Berlin"),  sx("FN002005", "EE"),   dx("FN002006", "004")};
        // With both dates set FN writes only the registration date, in field 012; the document
        // date goes to field 011 when the other is missing.
        const Celle base{{E::CD_ACCOUNTCUSTOMER, "E1"}, {DATE, "20260620"}, {DATEDOCUMENT, "20260618"}, {DOC, "31"}};
        // Twelve pairs: the most a row writes.
        QTest::newRow("all fields")
            << "FN"
            << (base + Celle{{EXTRAINFO, "NOLEG-C"}, {E::CD_AMOUNTIMPONIBILE, "-2500000.50"}, {VATAMOUNT, "440.99"}})
            << (persona + QStringList{dx("FN002012", "20062026"), sx("FN002013", "31"), sx("FN002014", "C"),
                                      dx("FN002015", "2500000"), dx("FN002016", "-440"), dx("FN002017", "1")})
            << QStringList();
        // Small letters, a blank at the end, the letter F and no letter at all: the code must
        // match exactly, otherwise field 014 is left out and nothing is reported.
        for (const char *modo : {"noleg-c", "NOLEG-C ", "NOLEG-F", "NOLEG-"}) {
            // The quotes in the name make the blank at the end of the second code visible when
            // that case fails.
            QTest::newRow(qPrintable(QStringLiteral("no rental letter for '%1'").arg(QLatin1String(modo))))
                << "FN" << (base + Celle{{EXTRAINFO, modo}, {E::CD_AMOUNTIMPONIBILE, "-100"}})
                << (persona + QStringList{dx("FN002012", "20062026"), sx("FN002013", "31"), dx("FN002015", "100"),
                                          dx("FN002016", "0")})
                << QStringList();
        }
        // The document date replaces the missing registration date, and the void number just drops
        // field 013; neither is reported. The amount comes from the non-taxable column.
        QTest::newRow("document date, void document")
            << "FN"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "E1"}, {DATEDOCUMENT, "20260618"}, {DOC, "_void_1011"},
                     {E::CD_AMOUNTNONIMPONIBILE, "-100"}}
            << (persona + QStringList{dx("FN002011", "18062026"), dx("FN002015", "100"), dx("FN002016", "0")})
            << QStringList();
        // With neither date the missing registration date is reported, ahead of the missing
        // amounts, and no date pair is written.
        QTest::newRow("no dates, no amounts")
            << "FN" << Celle{{E::CD_ACCOUNTCUSTOMER, "E1"}, {DOC, "31"}}
            << (persona + QStringList{sx("FN002013", "31"), dx("FN002015", "0"), dx("FN002016", "0")})
            << QStringList{msg(M::errMancaDataRegistrazione, QString(), "Quadro FN Modulo 0 Doc 31"),
                           msg(M::errMancanoImporti, QString(), "Quadro FN Modulo 0 Doc 31")};
    }
    void fn() { verifica(); }

    // SE keeps the sign of the amounts and writes both dates, document first, like NR and unlike
    // FN.
    void se_data()
    {
        colonne();
        const QStringList societa{sx("SE002007", "Acme Ltd"), sx("SE002008", "London"), dx("SE002009", "031"),
                                  sx("SE002010", "1 High Street")};
        // -2500000.50 is declared as -2500000 with no field 017, because only a positive large
        // amount gets the confirmation. The tax of 440.99 is cut to 440.
        QTest::newRow("both dates, large, sign kept")
            << "SE"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "S1"}, {DATE, "20260620"}, {DATEDOCUMENT, "20260618"}, {DOC, "F-77"},
                     {E::CD_AMOUNTIMPONIBILE, "-2500000.50"}, {VATAMOUNT, "440.99"}}
            << (societa + QStringList{dx("SE002012", "18062026"), dx("SE002013", "20062026"), sx("SE002014", "F-77"),
                                      dx("SE002015", "-2500000"), dx("SE002016", "440")})
            << QStringList();
        // Here the document date does not make up for the registration date, which is reported all
        // the same, unlike in NE and FN. An amount of exactly 1000000 already gets field 017.
        QTest::newRow("no registration date")
            << "SE"
            << Celle{{E::CD_ACCOUNTCUSTOMER, "S1"}, {DATEDOCUMENT, "20260618"}, {DOC, "F-77"},
                     {E::CD_AMOUNTIMPONIBILE, "1000000.00"}}
            << (societa + QStringList{dx("SE002012", "18062026"), sx("SE002014", "F-77"), dx("SE002015", "1000000"),
                                      dx("SE002016", "0"), dx("SE002017", "1")})
            << QStringList{msg(M::errMancaDataRegistrazione, QString(), "Quadro SE Modulo 0 Doc F-77")};
        // A tax amount alone is enough to avoid the message about missing amounts; the taxable
        // amount is then written as 0.
        QTest::newRow("void document, tax alone")
            << "SE" << Celle{{E::CD_ACCOUNTCUSTOMER, "S1"}, {DATE, "20260620"}, {DOC, "_void_1011"}, {VATAMOUNT, "22"}}
            << (societa + QStringList{dx("SE002013", "20062026"), dx("SE002015", "0"), dx("SE002016", "22")})
            << QStringList();
    }
    void se() { verifica(); }

    // A value longer than its field is cut and reported with the field's
    // caption; the pair keeps its 24 characters.
    void valoreLungo()
    {
        auto w = writer();
        // The document number has 19 characters and the field 16, so the final 123 is lost. Row 3
        // gives the code SE003014.
        const QStringList pairs = scrivi(
            *w, "SE",
            {{E::CD_ACCOUNTCUSTOMER, "S1"}, {DATE, "20260620"}, {DOC, "FATTURA-2026-000123"}, {VATAMOUNT, "1"}}, 3);
        QVERIFY(pairs.contains(sx("SE003014", "FATTURA-2026-000")));
        QCOMPARE(w->GetErrori().size(), 1);
        QCOMPARE(w->GetErrori().at(0).id, M(M::errContenutoCampoLungo).id());
        // Looks only for the caption within the text, so the rest of the wording may change; on
        // failure the whole text is printed.
        QVERIFY2(w->GetErrori().at(0).testo.contains("'N. fattura'"), qPrintable(w->GetErrori().at(0).testo));
    }
};

} // namespace zt_spesometro2012_sezioni

using zt_spesometro2012_sezioni::TestSpesometro2012Sezioni;
// The class has Q_OBJECT inside a .cpp file, so the .moc file must be included after it, otherwise
// its meta-object code is missing when linking.
ZEL_TEST_GUILESS(TestSpesometro2012Sezioni)
#include "tst_spesometro2012_sezioni.moc"

// The accounting text table: keys, the XML names other parts of the program
// and the stored files rely on, and names that stay English in every
// language.
#include "common/zeltest.h"

#include "base/data/tipodefcampo.h"
#include "system/languagedll.h"
#include "zelapp/texts/contatext.h"

#include "common/translationfixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_contatext {

// The tests up to namesAreIdentifiers read the table with no language loaded. xmlNameStaysEnglish
// loads a French module into the shared LanguageDll instance, which cleanup releases again.
class TestContaText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Fixed so that the results do not follow the regional settings of the machine running the
        // test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_dir.isValid());
    }
    // Qt Test calls this after every test function and every data row, after a failed one too, so
    // the French module loaded by one test does not reach the next.
    void cleanup() { LanguageDll::ReleaseInstance(); }

    // The rows tie id numbers to keys from the first entry, 0, to the last, 414. An entry inserted
    // or removed in the table shifts the ids behind it: one added before 120 makes the rows from
    // "lock line" upwards fail.
    void entries_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("firstField");
        QTest::newRow("first") << 0 << "CONTI_NOMETAB" << "Accounts";
        // The spelling is compared as it stands in the table. Correcting it there changes the XML
        // name, and this row fails.
        QTest::newRow("misspelt view") << 74 << "MOV_NOMEVISTA_IVAPARZ" << "PatialVat";
        QTest::newRow("journal account") << 151 << "CD_MOV_JOURNALCALC_ACCOUNT_ID" << "JCAccountID";
        QTest::newRow("lock line") << 120 << "CD_MOV_BLOCCO_HASHRIGA" << "LockLine";
        QTest::newRow("vat codes") << 218 << "IVACOD_NOMETAB" << "VatCodes";
        QTest::newRow("exchange country") << 248 << "CD_CAMBI_NAZIONE" << "Country";
        QTest::newRow("euro") << 249 << "EURO_SIGLA" << "EUR";
        QTest::newRow("document type") << 290 << "DOCTYPE_TXT_16" << "16";
        QTest::newRow("file info title") << 336 << "STAT_BASE_TITOLO" << "AccountingDataBase";
        QTest::newRow("vat number") << 381 << "STAT_BASE_ADDR_VATNUMBER" << "VatNumber";
        QTest::newRow("last") << 414 << "SINGLEENTRYJOURNAL_RIGAAPERTURA" << "Opening amount";
    }
    void entries()
    {
        QFETCH(int, id);
        QFETCH(QString, key);
        QFETCH(QString, firstField);
        // The cast takes the plain number of the row, so the position in the table is tested and
        // not just the enumerator. The count of -1 must come back unchanged below.
        const ContaText text(static_cast<ContaText::TextId>(id), -1);
        QCOMPARE(QString::fromLatin1(text.key()), key);
        QCOMPARE(text.id(), QStringLiteral("ContaText::") + key);
        QCOMPARE(text.source().section(QLatin1Char(';'), 0, 0), firstField);
        QCOMPARE(text.count(), -1);
    }

    // The two VAT amount-type texts carry the value convention whole.
    void amountTypeTextsAreWhole()
    {
        // The convention has commas and equals signs but no semicolon, so it stays a single field,
        // the third, after the XML name and the header.
        const QString convention = QStringLiteral(
            "Transaction amount is: 0=with VAT/Sales tax, 1=without VAT/Sales tax, 2=VAT/Sales tax amount");
        QCOMPARE(ContaText(ContaText::CD_MOV_IVA_IMPORTOBASEIS).source(),
                 QStringLiteral("VatAmountType;VatType;") + convention);
        QCOMPARE(ContaText(ContaText::CD_IVACOD_IMPORTOBASEIS).source(),
                 QStringLiteral("AmountType;Amount type;") + convention);
        QCOMPARE(ContaText(ContaText::DOCTYPE_TXT_01).source(), QStringLiteral("01;Opening transaction"));
    }

    // The last entry is 414, so 415 is the first id outside. Such a text still knows its context,
    // but its id is empty and not a bare "ContaText::" prefix.
    void pastTheEndIsEmpty()
    {
        const ContaText text(static_cast<ContaText::TextId>(415), -1);
        QVERIFY(text.isEmpty());
        QCOMPARE(text.translate(), QString());
        // The cast gives both sides the same type, which QCOMPARE needs and a plain nullptr would
        // not have.
        QCOMPARE(text.key(), static_cast<const char *>(nullptr));
        QCOMPARE(text.id(), QString());
        QCOMPARE(QString::fromLatin1(text.context()), QStringLiteral("ContaText"));
    }

    // Every name text starts with an XML name (a capital letter, then
    // letters and digits); the document types start with their two-digit
    // code; every key is used once.
    void namesAreIdentifiers()
    {
        const QRegularExpression xmlName(QStringLiteral("^[A-Z][A-Za-z0-9]*$"));
        const QRegularExpression docType(QStringLiteral("^[0-9]{2}$"));
        QSet<QString> keys;
        int names = 0;
        for (int id = 0; id <= 414; ++id) {
            const ContaText text(static_cast<ContaText::TextId>(id));
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(id)));
            // Tested before the insertion so that a failure names the repeated key. The size check
            // after the loop could only show a wrong total.
            QVERIFY2(!keys.contains(QString::fromLatin1(text.key())), text.key());
            keys.insert(QString::fromLatin1(text.key()));
            const QString source = text.source();
            // Without a semicolon the text has no fields and so no XML name to check. Its key has
            // been counted already.
            if (!source.contains(QLatin1Char(';')))
                continue;
            const QString first = source.section(QLatin1Char(';'), 0, 0);
            // The range test needs the document types to keep consecutive ids, from DOCTYPE_TXT_01
            // to DOCTYPE_TXT_29.
            const bool isDocType = id >= ContaText::DOCTYPE_TXT_01 && id <= ContaText::DOCTYPE_TXT_29;
            QVERIFY2((isDocType ? docType : xmlName).match(first).hasMatch(), qPrintable(source));
            ++names;
        }
        QCOMPARE(keys.size(), 415);
        // Keeps the loop from passing by skipping: if the texts lost their semicolons, each would
        // take the continue above and names would stay 0.
        QVERIFY(names > 250);
    }

    // A translated name text keeps its English XML name, so the column's
    // name in exports and scripts is the same in every language.
    void xmlNameStaysEnglish()
    {
        using namespace TranslationFixture;
        const QString info = message(QStringLiteral("en_US"), QStringLiteral("fr_FR"),
                                     QStringLiteral("Locale in form of language_COUNTRY, where language is a "
                                                    "lowercase, two-letter ISO 639 language code, and country is "
                                                    "an uppercase, two-letter ISO 3166 country code"));
        // Taken from the table and not written out, because Qt finds a translation by its source
        // text and the two must match exactly.
        const QString source = ContaText(ContaText::CD_MOV_JOURNALCALC_ACCOUNT_ID).source();
        // The first field is translated too, on purpose. The French names must take "Compte" from
        // here as header, yet ignore "JCIdCompte" and keep "JCAccountID" from the source.
        const QString texts = message(source, QStringLiteral("JCIdCompte;Compte;Identifiant du compte"));
        QString error;
        const QString qm = compile(m_dir.path(), QStringLiteral("zel7000fr"),
                                   document(QStringLiteral("fr_FR"), {{QStringLiteral("LangModuleInfo"), info},
                                                                      {QStringLiteral("ContaText"), texts}}),
                                   &error);
        QVERIFY2(!qm.isEmpty(), qPrintable(error));
        LanguageDll *dll = LanguageDll::GetInstance();
        QVERIFY(dll->LoadTranslator(qm));
        const LangModule *fr = dll->LanguagesList().at(0);

        const TipoNomeCampoCrea french(ContaText(ContaText::CD_MOV_JOURNALCALC_ACCOUNT_ID), fr);
        QCOMPARE(french.header, QStringLiteral("Compte"));
        QCOMPARE(french.nomeXml, QStringLiteral("JCAccountID"));
        // Without a language module the names come from the source text, and nome equals nomeXml.
        const TipoNomeCampoCrea english(ContaText(ContaText::CD_MOV_JOURNALCALC_ACCOUNT_ID), nullptr);
        QCOMPARE(english.nomeXml, QStringLiteral("JCAccountID"));
        QCOMPARE(english.nome, QStringLiteral("JCAccountID"));
    }

private:
    // Holds the translation compiled by xmlNameStaysEnglish and is deleted with the test object.
    // If it cannot be created, initTestCase fails and Qt Test runs none of the tests.
    QTemporaryDir m_dir;
};

} // namespace zt_contatext

using zt_contatext::TestContaText;

ZEL_TEST_GUILESS(TestContaText)
#include "tst_contatext.moc"

// The text and message tables of the Italian VAT reports: identifiers, the
// journal's column names in order, messages with their arguments, and ids
// outside the tables.
#include "common/zeltest.h"

#include "zelapp/reportivaitalia/reportivaitalia_text.h"

#include <QtTest/QtTest>

namespace zt_reportivaitalia_text {

// Holds the captions and the messages of the Italian VAT reports to their tables: an enum value
// goes in, and the cases read back id(), the qualified enumerator name, and the QString
// conversion, the text itself. Together they pin the ends of both id ranges, so adding or removing
// an entry, or reordering the column names, makes a fixed count or list here fail. The slots share
// no state and can run in any order.
class TestReportIvaItaliaText : public QObject
{
    Q_OBJECT
private slots:
    void caption()
    {
        const ReportIvaItaliaText t(ReportIvaItaliaText::CAPTION_GIORNALEITALIA);
        QCOMPARE(t.id(), QStringLiteral("ReportIvaItaliaText::CAPTION_GIORNALEITALIA"));
        QCOMPARE(QString(t), QStringLiteral("Registrazioni IVA Italia"));
    }

    // The journal's columns 16000.. take these names in this order.
    void columnNamesInOrder()
    {
        // Index i of this list belongs to id i + 1, because the loop below starts at 1:
        // "AccountCustomer" is id 1 and "CorrTotaleGiornaliero" id 32.
        const QStringList expected = {"AccountCustomer", "AccountCustomerDes", "AccountCustomerType", "Registro",
            "ProgRegistro", "FiscalNumber", "AmountLordo", "AmountImponibile", "AmountNonImponibile", "AmountEsente",
            "AmountNonEsposto", "NVAP AmountLordo", "NVAP AmountImponibile", "NVAP AmountNonImponibile",
            "NVAP AmountEsente", "NVAP AmountNonEsposto", "CustomerHeader", "NotaDiVariazione", "GrIva", "Gr1Iva",
            "PercIvaAssoluto", "CRContraAccount", "CRContraAccountDes", "CRAmount", "CorrFattureNormali",
            "CorrFattureFiscali", "CorrFattureScontrini", "CorrFattureDifferite", "CorrCorrispettiviNormali",
            "CorrCorrispettiviScontrini", "CorrRicevuteFiscali", "CorrTotaleGiornaliero"};
        QStringList names;
        for (int id = 1; id <= 32; ++id)
            names << QString(ReportIvaItaliaText(ReportIvaItaliaText::TextId(id)));
        // names has 32 entries by construction, so a name inserted in the middle of the table
        // shows up as a shift from its index on.
        QCOMPARE(names, expected);
        QCOMPARE(ReportIvaItaliaText(ReportIvaItaliaText::CD_MOV_GIORNALEITALIA_CORR_RICEVUTEFISCALI).id(),
            QStringLiteral("ReportIvaItaliaText::CD_MOV_GIORNALEITALIA_CORR_RICEVUTEFISCALI"));
    }

    void everyEntryHasAKey()
    {
        // A set drops duplicates, so two messages sharing one key would leave fewer than the 41
        // entries expected for ids 0 to 40.
        QSet<QString> ids;
        for (int id = 0; id <= 40; ++id) {
            // The braces matter: with parentheses this line would declare a function m taking a
            // TextId named id, not an object.
            const ReportIvaItaliaMsg m{ReportIvaItaliaMsg::TextId(id)};
            QVERIFY2(!m.isEmpty(), qPrintable(QString::number(id)));
            ids.insert(m.id());
        }
        QCOMPARE(ids.size(), 41);
        QCOMPARE(ReportIvaItaliaMsg(ReportIvaItaliaMsg::waitToolStampaRegistroLiquidazione).id(),
            QStringLiteral("ReportIvaItaliaMsg::waitToolStampaRegistroLiquidazione"));
    }

    void outsideTheTables_data()
    {
        QTest::addColumn<bool>("message");
        QTest::addColumn<int>("id");
        // 33 and 41 are the first ids past the ends, since the tables run up to 32 and 40; -1
        // tries the lower side.
        QTest::newRow("text 33") << false << 33;
        QTest::newRow("text -1") << false << -1;
        QTest::newRow("message 41") << true << 41;
    }
    void outsideTheTables()
    {
        QFETCH(bool, message);
        QFETCH(int, id);
        // Both classes must answer an unknown id in the same way: empty by isEmpty(), with no key
        // and no text.
        if (message) {
            const ReportIvaItaliaMsg m{ReportIvaItaliaMsg::TextId(id)};
            QVERIFY(m.isEmpty());
            QVERIFY(m.id().isEmpty());
            QVERIFY(QString(m).isEmpty());
        } else {
            const ReportIvaItaliaText t{ReportIvaItaliaText::TextId(id)};
            QVERIFY(t.isEmpty());
            QVERIFY(t.id().isEmpty());
            QVERIFY(QString(t).isEmpty());
        }
    }

    void messages_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("long field") << int(ReportIvaItaliaMsg::errContenutoCampoLungo)
                                    << QStringList{"Telefono", "0612345678901", "061234567890"}
                                    << QString::fromUtf8("Il contenuto del campo 'Telefono' \xc3\xa8 troppo lungo. Il contenuto originale "
                                                         "'0612345678901' \xc3\xa8 stato modificato in '061234567890'.");
        // The two blanks before 1100 belong to the expected text, so tidying them here would break
        // the comparison.
        QTest::newRow("double blank") << int(ReportIvaItaliaMsg::errIndirizziMancaRagioneSociale) << QStringList{"1100"}
                                      << "Manca Denominazione/ragione sociale ditta cliente  1100.";
        QTest::newRow("capital E grave") << int(ReportIvaItaliaMsg::errMancaDataRegistrazione) << QStringList()
                                         << QString::fromUtf8("\xc3\x88 obbligatorio indicare la data di registrazione.");
        QTest::newRow("city") << int(ReportIvaItaliaMsg::errIndirizziMancaCittaSedeLegale) << QStringList{"1100"}
                              << QString::fromUtf8("Manca Citt\xc3\xa0 estera della sede legale cliente  1100.");
        QTest::newRow("valid tax code") << int(ReportIvaItaliaMsg::CODICEFISCALE_VALIDO) << QStringList{"01234567890"}
                                        << QString::fromUtf8("Il codice fiscale '01234567890' \xc3\xa8 valido.");
    }
    void messages()
    {
        QFETCH(int, id);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        ReportIvaItaliaMsg m{ReportIvaItaliaMsg::TextId(id)};
        // Arguments fill the message in the order they are added: field name, original text,
        // changed text in the "long field" row. A row without arguments skips the loop.
        for (const QString &a : args)
            m.addArg(a);
        QCOMPARE(QString(m), expected);
    }
};

} // namespace zt_reportivaitalia_text

using zt_reportivaitalia_text::TestReportIvaItaliaText;
// The class is defined in this .cpp with Q_OBJECT, so the .moc include that follows has to stay.
ZEL_TEST_GUILESS(TestReportIvaItaliaText)
#include "tst_reportivaitalia_text.moc"

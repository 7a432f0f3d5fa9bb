#pragma once
// Regression suite of the label texts of the address book: the rows of the
// test address book turned into label records with the default address
// label, without and with kept empty lines, with tokens that name no column
// (still a success, with a message for the document) and with an empty line
// written in the label text.

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "devtools/scopedcartella.h"
#include "devtools/testsuite.h"
#include "zelapp/rubrica/strustampaetichette.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtTest/QtTest>

class TestStruStampaEtichette : public QObject
{
    Q_OBJECT

    // The lines of a label record from its first line on (an empty
    // expectation is a line not read).
    static void checkLines(const ContCampo &label, const QStringList &lines)
    {
        for (int i = 0; i < lines.count(); ++i) {
            if (lines.at(i).isNull())
                continue;
            QCOMPARE(label.CampoDatiGet(StruStampaEtichette::NCD_BEGIN_TEXT + i), lines.at(i));
        }
    }
    // The document's messages that name a field the table does not have.
    static int messages(ZelCartella *zelCartella)
    {
        int count = 0;
        for (quint64 id : ToolMgr::GetMsgMgr()->GetListaMessaggi(zelCartella))
            count += ToolMgr::GetMsgMgr()->GetMessaggio(id).testo.startsWith(QStringLiteral("Field not found: "));
        return count;
    }

private slots:
    void testTrasformaRigaInCCTestoEtichetta()
    {
        ScopedCartella holder;
        ZelCartella *zelCartella = holder.LeggiDaFile(
            TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/test_etichette_indirizzi.qv3"),
            QString(), false);
        QVERIFY(zelCartella);
        auto *rubrica = dynamic_cast<ZelRubrica *>(zelCartella->GetZelAction());
        QVERIFY(rubrica);
        ZDTabDati *tabDati = rubrica->GetTabIndirizzi();
        QVERIFY(tabDati);
        StruStampaEtichette struStampaEtichette;
        ListaContCampo listaEtichette;
        const QString emptyRow = QStringLiteral(" ");

        // Default label text, empty lines dropped and every line trimmed.
        ZelRubrica::CreateEtichetteCampiInd(struStampaEtichette);
        struStampaEtichette.preservaLineFeeds = false;
        listaEtichette.clear();
        QVERIFY(struStampaEtichette.CreaListaEtichette(tabDati, listaEtichette));
        QCOMPARE(listaEtichette.count(), 8);
        // The 1 added to the lines is field 1, the row's position, which
        // the record of row 0 lacks.
        const int counts[] = {5, 3 + 1, 6 + 1, 5 + 1, 7 + 1, 4 + 1, 4 + 1, 2 + 1};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(listaEtichette.at(i).CountNcdUsed(), counts[i]);
            if (i > 0)
                QCOMPARE(listaEtichette.at(i).CampoDatiGet(StruStampaEtichette::NCD_RIGA), QString::number(i));
        }
        checkLines(listaEtichette.at(0), {"Signor", "Livio Tamburri", "Via Brenzola", "6900 Corvessa", "CH"});
        checkLines(listaEtichette.at(1), {"Signora", "Nives Orsatti", "6500 Bellinzona"});
        checkLines(listaEtichette.at(4), {"Signor", "Teodoro Malvasi", "Casa Serena", "Via Remo Calastri",
                                          "c/o Ombretta Lanzani", "6500 Bellinzona", "CH"});
        checkLines(listaEtichette.at(5), {"Fam. Guidetti", "Via Ugo Ferlandi 41", "C.P.", "6500 Bellinzona"});
        checkLines(listaEtichette.at(6), {"Signor", "Ermes Calvini", "Strada Regina", "6982 Agno"});
        // A cell that looks like a token is copied, not replaced.
        checkLines(listaEtichette.at(7), {"Immobiliare <1012>", "6804 Bironico"});

        // Default label text again, every line kept as it is.
        ZelRubrica::CreateEtichetteCampiInd(struStampaEtichette);
        struStampaEtichette.preservaLineFeeds = true;
        listaEtichette.clear();
        QVERIFY(struStampaEtichette.CreaListaEtichette(tabDati, listaEtichette));
        QCOMPARE(listaEtichette.count(), 8);
        QCOMPARE(listaEtichette.at(0).CountNcdUsed(), 8);
        for (int i = 1; i < 8; ++i)
            QCOMPARE(listaEtichette.at(i).CountNcdUsed(), 8 + 1);
        checkLines(listaEtichette.at(0), {"Signor", "Livio Tamburri", emptyRow, "Via Brenzola", emptyRow, emptyRow,
                                          "6900 Corvessa", "CH"});
        checkLines(listaEtichette.at(1), {"Signora", "Nives Orsatti", emptyRow, emptyRow, emptyRow, emptyRow,
                                          "6500 Bellinzona", emptyRow});
        checkLines(listaEtichette.at(4), {"Signor", "Teodoro Malvasi", "Casa Serena ", "Via Remo Calastri", emptyRow,
                                          "c/o Ombretta Lanzani", "6500 Bellinzona", "CH"});
        checkLines(listaEtichette.at(5), {emptyRow, " Fam. Guidetti", emptyRow, "Via Ugo Ferlandi 41", "C.P.",
                                          emptyRow, "6500 Bellinzona", emptyRow});
        checkLines(listaEtichette.at(6), {"Signor", "Ermes Calvini ", emptyRow, "Strada Regina", emptyRow, emptyRow,
                                          "6982 Agno", emptyRow});
        checkLines(listaEtichette.at(7), {emptyRow, " ", "Immobiliare <1012>", emptyRow, emptyRow, emptyRow,
                                          "6804 Bironico", emptyRow});

        // Tokens that name no column: the run succeeds and the document
        // gets a message.
        int nrMessaggi = 0;
        const QStringList unknownTokens{"<1011>\n<XXXXX>\n<1009>", "<1011>\n<25033>\n<1009>", "<1011>\n< >\n<1009>",
                                        "<1011>\n<>\n<1009>"};
        for (const QString &text : unknownTokens) {
            nrMessaggi = messages(zelCartella);
            struStampaEtichette.testoLabel = text;
            struStampaEtichette.preservaLineFeeds = false;
            listaEtichette.clear();
            QVERIFY2(struStampaEtichette.CreaListaEtichette(tabDati, listaEtichette), qPrintable(text));
            QVERIFY2(messages(zelCartella) > nrMessaggi, qPrintable(text));
        }

        // An empty line written in the label text, dropped and then kept.
        struStampaEtichette.testoLabel = QStringLiteral("Nome: <1011>\n\nCognome: <1009>");
        struStampaEtichette.preservaLineFeeds = false;
        listaEtichette.clear();
        QVERIFY(struStampaEtichette.CreaListaEtichette(tabDati, listaEtichette));
        QVERIFY(messages(zelCartella) > nrMessaggi);
        QCOMPARE(listaEtichette.at(0).CountNcdUsed(), 2);
        checkLines(listaEtichette.at(0), {"Nome: Livio", "Cognome: Tamburri"});

        struStampaEtichette.preservaLineFeeds = true;
        listaEtichette.clear();
        QVERIFY(struStampaEtichette.CreaListaEtichette(tabDati, listaEtichette));
        QVERIFY(messages(zelCartella) > nrMessaggi);
        QCOMPARE(listaEtichette.at(0).CountNcdUsed(), 3);
        checkLines(listaEtichette.at(0), {"Nome: Livio", emptyRow, "Cognome: Tamburri"});

        // An empty label text makes no labels and says why.
        struStampaEtichette.testoLabel.clear();
        listaEtichette.clear();
        const int before = ToolMgr::GetMsgMgr()->GetCount();
        QVERIFY(!struStampaEtichette.CreaListaEtichette(tabDati, listaEtichette));
        QVERIFY(listaEtichette.isEmpty());
        const QList<quint64> all = ToolMgr::GetMsgMgr()->GetListaMessaggi();
        QCOMPARE(ToolMgr::GetMsgMgr()->GetCount(), before + 1);
        QCOMPARE(ToolMgr::GetMsgMgr()->GetMessaggio(all.last()).testo,
                 QStringLiteral("Selection fields area for printing labels is blank"));
    }
};

#pragma once
// Built-in suite of the options of the archive of a whole accounting
// document. The book is opened once for the whole run through the
// program's document manager and released after it. The Excel archive's
// options go through their XML form and back: the period subdivisions and
// every item's print flag and chosen view come back as they were stored,
// the item list itself always comes from the book.

#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/document/convertto_parametri.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "devtools/testsuite.h"
#include "zelapp/archive/cb_archiviato.h"

#include <QtCore/QObject>
#include <QtXml/QDomDocument>
#include <QtTest/QtTest>

class TestCB_ArchiviaTo_parametri : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString path = TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/test_archivia_to.qv3");
        m_doc = ToolMgr::GetCartMgr()->LeggiDaFile(path, QString(), false);
        QVERIFY2(m_doc, qPrintable(path));
    }

    void archiviaExcel()
    {
        QVERIFY(m_doc);
        CB_ArchiviaTo_parametri params(ConvertTo_Parametri::Excel, m_doc, nullptr);
        // The defaults of the Excel archive of a double-entry book.
        QCOMPARE(params.contiPeriodiNrMesi, 1);
        QCOMPARE(params.ivaPeriodiNrMesi, 3);
        QVERIFY(params.periodiAnnoCompleto);
        QVERIFY(!params.parametriIva.includiMov);
        QVERIFY(!params.parametriIva.includiPerc);
        for (int id : {int(CB_ArchiviaTo_parametri::ID_CONTI), int(CB_ArchiviaTo_parametri::ID_MOVIMENTI),
                       int(CB_ArchiviaTo_parametri::ID_TOTALI), int(CB_ArchiviaTo_parametri::ID_STATISTICA)}) {
            QVERIFY2(params.GetTabella(id), qPrintable(QString::number(id)));
            QVERIFY(params.GetTabella(id)->GetPrint());
        }
        CB_ArchiviaTo_parametri::Item *conti = params.GetTabella(CB_ArchiviaTo_parametri::ID_CONTI);
        QVERIFY2(conti->GetViewList().size() >= 2, "the accounts table offers one view only");
        const QString altraVista = conti->GetViewList().GetReturnValueAtIndex(1);
        QVERIFY(altraVista != conti->GetView());

        params.contiPeriodiNrMesi = 2;
        params.ivaPeriodiNrMesi = 6;
        params.periodiAnnoCompleto = false;
        params.parametriIva.includiConti = true;
        params.SetPrintTable(CB_ArchiviaTo_parametri::ID_MOVIMENTI, false);
        conti->SetView(altraVista);

        QDomDocument xml;
        xml.appendChild(xml.importNode(params.ToXml(), true));
        QCOMPARE(xml.documentElement().tagName(), QString::fromLatin1(CB_ArchiviaTo_parametri::XML_NAME));

        CB_ArchiviaTo_parametri letti(ConvertTo_Parametri::Excel, m_doc, nullptr);
        letti.FromXml(xml.documentElement());
        QCOMPARE(letti.contiPeriodiNrMesi, 2);
        QCOMPARE(letti.ivaPeriodiNrMesi, 6);
        QVERIFY(!letti.periodiAnnoCompleto);
        QVERIFY(letti.parametriIva.includiConti);
        QVERIFY(!letti.parametriIva.includiMov);
        QCOMPARE(letti.GetTableCount(), params.GetTableCount());
        for (int i = 0; i < params.GetTableCount(); ++i) {
            const CB_ArchiviaTo_parametri::Item *scritto = params.GetTabellaByIndex(i);
            const CB_ArchiviaTo_parametri::Item *letto = letti.GetTabellaByIndex(i);
            QCOMPARE(letto->GetId(), scritto->GetId());
            QCOMPARE(letto->GetPrint(), scritto->GetPrint());
            QCOMPARE(letto->GetView(), scritto->GetView());
        }
        QVERIFY(!letti.GetTabella(CB_ArchiviaTo_parametri::ID_MOVIMENTI)->GetPrint());
        QCOMPARE(letti.GetTabella(CB_ArchiviaTo_parametri::ID_CONTI)->GetView(), altraVista);
        // The XML written again is the same.
        QDomDocument ancora;
        ancora.appendChild(ancora.importNode(letti.ToXml(), true));
        QCOMPARE(ancora.toString(), xml.toString());
    }

    void cleanupTestCase()
    {
        if (m_doc)
            ToolMgr::GetCartMgr()->RilasciaZelCartella(m_doc, false);
        m_doc = nullptr;
    }

private:
    ZelCartella *m_doc = nullptr;
};

// The stored compositions when base data go from one set of books to
// another (those of another kind of accounting lose their default entries,
// and a list left empty goes), and when a new period starts (the stored
// VAT reports and accounting reports take the whole new period).
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "system/xmlserialiser.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/accounting/riassuntoiva_parametri.h"

#include <QDomDocument>
#include <QtTest/QtTest>

namespace zt_contbase_composizioni {

// The constant is held as a QString so that it can stand in the same lists as plain names and be
// compared with them.
const QString kDefault = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);

// The cast gives null for a document whose action object is no ContBase. The caller uses the
// result unchecked, so pass accounting documents only.
ContBase *conta(ZelCartella *doc)
{
    return dynamic_cast<ContBase *>(doc->GetZelAction());
}

// Stores compositions of a VAT report under the names, in the list id.
void salva(ZelCartella *doc, const QString &id, const QStringList &names, int lastPage = 0)
{
    // The list is filled in memory first; Salva() below writes it into the document.
    IPreferiti list(doc, id, QStringLiteral("Report"));
    for (const QString &name : names) {
        RiassuntoIva_Parametri record;
        record.InitValues();
        // A failing QVERIFY returns from this helper only. The calling test is marked as failed
        // but runs on, with the remaining names not stored.
        QVERIFY(list.SetParametriPreferito(name, record));
    }
    // The page index has to be set before Salva(), so that it is written together with the
    // entries.
    list.SetLastPageIndex(lastPage);
    list.Salva(false);
}

// Builds a new list from the document on each call, so the names are those stored there and not
// those of a list object a test still holds.
QStringList nomi(ZelCartella *doc, const QString &id)
{
    ClasseListaPreferiti list(doc, id);
    return list.GetListaPreferitiContenuti();
}

// Reads the raw entry instead of going through the list class, because the question is whether the
// entry itself is gone. A key that is found with an empty text counts as not stored.
bool stored(ZelCartella *doc, const QString &id)
{
    QString text;
    return doc->SysKey_GetValue(text, QLatin1String(ClasseListaPreferiti::SEZIONE_SYSKEY), id, QString())
           && !text.isEmpty();
}

class TestContBaseComposizioni : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // The source is always 100.100. For 100.110 both lists arrive unchanged, with page 3. For the
    // other two targets the default entry is dropped: "Mixed" shrinks to "Quarter" with page 0,
    // and "OnlyDefault" has nothing left, so its entry must not exist.
    void copyBetweenKinds_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("onlyDefaultStays");
        QTest::addColumn<QStringList>("mixed");
        QTest::addColumn<int>("lastPage");
        QTest::newRow("same kind") << "100.110" << true << QStringList{kDefault, "Quarter"} << 3;
        QTest::newRow("income and expense") << "110.100" << false << QStringList{"Quarter"} << 0;
        QTest::newRow("cash book") << "130.100" << false << QStringList{"Quarter"} << 0;
    }
    void copyBetweenKinds()
    {
        QFETCH(QString, target);
        QFETCH(bool, onlyDefaultStays);
        QFETCH(QStringList, mixed);
        QFETCH(int, lastPage);
        ZelCartella *source = m_avvio.nuovo("100.100");
        ZelCartella *doc = m_avvio.nuovo(target);
        QVERIFY(source && doc);
        salva(source, "OnlyDefault", {kDefault});
        salva(source, "Mixed", {kDefault, "Quarter"}, 3);
        doc->CopiaDatiBase(source, 0);
        QCOMPARE(stored(doc, "OnlyDefault"), onlyDefaultStays);
        QCOMPARE(nomi(doc, "Mixed"), mixed);
        QCOMPARE(ClasseListaPreferiti(doc, "Mixed").GetLastPageIndex(), lastPage);
        // The source keeps all of its own.
        QCOMPARE(nomi(source, "Mixed"), (QStringList{kDefault, "Quarter"}));
    }

    // A new period: the account card, the journal and every stored VAT or
    // accounting report go back to the whole period.
    void newPeriodResetsStoredPeriods()
    {
        ZelCartella *doc = m_avvio.nuovo("100.110");
        QVERIFY(doc);
        ContBase *c = conta(doc);
        // A reference to the document's own record, so the comparisons after the reset read the
        // changed values.
        DatiBaseConta &d = c->GetDatiBaseConta();
        d.Giornale.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
        d.SchedaContoTutte.periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260430"));
        {
            // The block ends the life of this list before the reset. The checks further down build
            // new lists from what the document holds.
            IPreferiti list(doc, "RiassuntoIva", QStringLiteral("Report"));
            RiassuntoIva_Parametri q1;
            q1.InitValues();
            // A value outside the period, read again at the end to show that the reset leaves the
            // rest of the record alone.
            q1.includiConti = true;
            q1.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
            QVERIFY(list.SetParametriPreferito(QStringLiteral("Q1"), q1));
            list.Salva(false);
        }
        {
            // An accounting report as it stands in the file: its period
            // among values this layer does not know.
            ClasseListaPreferiti list(doc, "AccountingReport");
            QDomDocument dom;
            QDomElement report = dom.createElement(QStringLiteral("ReportParam"));
            XmlSerialiser::StringToXml(QStringLiteral("titolo"), QStringLiteral("Year"), report);
            DatiSelezionaPeriodo period;
            period.InitValues();
            period.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
            // The period is put between two other children on purpose: the order of the three is
            // compared after the reset.
            ParametriDlgXML::ToXmlChild(report, QStringLiteral("periodo"), period);
            XmlSerialiser::StringToXml(QStringLiteral("colonne"), QStringLiteral("3"), report);
            QVERIFY(!list.SalvaFavorito(QStringLiteral("Half year"), report).isEmpty());
            // SalvaFavorito() puts the report into the list object; this call stores the list in
            // the document, where the reset has to find it.
            QVERIFY(list.SalvaInSyskey(doc, "AccountingReport"));
        }
        // Called directly and not through CancellaDati(), so that nothing but the period reset is
        // at work.
        c->CancellaDati_InitPeriodo();

        // The expected period comes from InitValues(), so the test holds no dates of its own for
        // the whole period.
        DatiSelezionaPeriodo fresh;
        fresh.InitValues();
        QCOMPARE(d.Giornale.GetDataInizio().toString(), fresh.GetDataInizio().toString());
        QCOMPARE(d.Giornale.GetDataFine().toString(), fresh.GetDataFine().toString());
        QCOMPARE(d.SchedaContoTutte.periodo.GetDataFine().toString(), fresh.GetDataFine().toString());

        ClasseListaPreferiti vat(doc, "RiassuntoIva");
        QVERIFY(vat.GetListaPreferitiContenuti().contains(QStringLiteral("Q1")));
        RiassuntoIva_Parametri q1;
        q1.InitValues();
        QVERIFY(vat.ImpostaFavorito(QStringLiteral("Q1"), q1));
        QCOMPARE(q1.periodo.GetDataFine().toString(), fresh.GetDataFine().toString());
        QVERIFY(q1.includiConti); // only the period changes

        ClasseListaPreferiti accounting(doc, "AccountingReport");
        const QDomElement kept = accounting.GetParametriDelPreferito(QStringLiteral("Half year"));
        QVERIFY(!kept.isNull());
        QStringList children;
        for (QDomElement e = kept.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            children << e.tagName();
        // The new period must take the place of the old one. Removing it and appending a new one
        // would give titolo, colonne, periodo.
        QCOMPARE(children, (QStringList{"titolo", "periodo", "colonne"}));
        DatiSelezionaPeriodo read;
        read.InitValues();
        // Far-off dates are set first. If the child were missing and nothing were read, they would
        // stay and the comparison would fail, whereas freshly initialised values would match by
        // accident.
        read.SetPeriodo(QStringLiteral("20990101"), QStringLiteral("20991231"));
        ParametriDlgXML::FromXmlChild(kept, QStringLiteral("periodo"), read);
        QCOMPARE(read.GetDataFine().toString(), fresh.GetDataFine().toString());
        QCOMPARE(kept.firstChildElement(QStringLiteral("titolo")).text(), QStringLiteral("Year"));
    }
};

} // namespace zt_contbase_composizioni

using zt_contbase_composizioni::TestContBaseComposizioni;
// The class declares Q_OBJECT in a .cpp file, so the moc file has to be included after its
// definition.
ZEL_TEST(TestContBaseComposizioni)
#include "tst_contbase_composizioni.moc"

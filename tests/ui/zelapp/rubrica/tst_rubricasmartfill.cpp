// Smart fill of an address book as a person meets it in the document
// window: a date typed into a Birth cell pops up the completed date written
// as the user started to write it, a letter typed into a Town cell the towns
// of the other rows; an amount cell pops up nothing.
#include "common/avviodocumenti.h"
#include "common/digitacella.h"
#include "common/libroinfinestra.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "system/cstart.h"
#include "system/zelclock.h"
#include "ui/docwindow/zeldatawindow.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_rubricasmartfill {

constexpr qint32 TOWN = 1018;
constexpr qint32 BIRTH = 1027;
constexpr qint32 LIMIT = 1035;

// A new address book with four towns, its dates and amounts shown, in a
// document window.
struct Rubrica : FinestraCartella
{
    explicit Rubrica(AvvioDocumenti &avvio)
    {
        doc = avvio.nuovo(QStringLiteral("400.120"));
        if (!doc)
            return;
        ZDTabDati *table = doc->GetTabDati(100);
        table->RigheInsert(1, 3);
        const char *const towns[] = {"Zurich", "Zug", "Basel", ""};
        for (int i = 0; i < 4; ++i)
            table->CampoDatiSet(i, TOWN, QString::fromLatin1(towns[i]));
        // Dates and amounts are hidden in every view of a new book.
        TipoVisteList views = table->GetVisteList();
        ColonnaList base = views.ColonnaListGet(1);
        base.NcdSetVisibile(BIRTH, true);
        base.NcdSetVisibile(LIMIT, true);
        views.ColonnaListSet(base);
        table->SetVisteList(views);
        inFinestra(doc, {100});
    }
    void digita(int row, qint32 ncd, const QString &keys) { editor = DigitaCella::digita(tab, row, ncd, keys); }
    QStringList proposte() const { return DigitaCella::proposte(editor); }
    QString cella(int row, qint32 ncd) const { return doc->GetTabDati(100)->GetRigaList()->at(row).CampoDatiGet(ncd); }

    ZelCartella *doc = nullptr;
    ZelLineEdit *editor = nullptr;
};

class TestRubricaSmartFill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        m_formato = CStart::setupInt->shortDateFormat;
        CStart::setupInt->shortDateFormat = QStringLiteral("dd.MM.yyyy");
        ZelClock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase()
    {
        ZelClock::reset();
        CStart::setupInt->shortDateFormat = m_formato;
        m_avvio.chiudi();
    }

    void dateProposal_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("day and month") << "15.3" << "15.3.2024" << "20240315";
        QTest::newRow("zeros typed") << "01.05" << "01.05.2024" << "20240501";
    }
    void dateProposal()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Rubrica r(m_avvio);
        QVERIFY(r.doc);
        QVERIFY(r.show());
        r.digita(3, BIRTH, typed);
        QTRY_COMPARE(r.proposte(), QStringList{shown});
        QTest::keyClick(r.editor, Qt::Key_Return);
        QTRY_COMPARE(r.cella(3, BIRTH), stored);
    }

    void townProposals()
    {
        Rubrica r(m_avvio);
        QVERIFY(r.doc);
        QVERIFY(r.show());
        // The row being edited (Zug) is not proposed.
        r.digita(1, TOWN, QStringLiteral("z"));
        QTRY_COMPARE(r.proposte(), QStringList{"Zurich"});
        QTest::keyClick(r.editor, Qt::Key_Escape);
        QTest::keyClick(r.editor, Qt::Key_Escape);
        r.digita(3, TOWN, QStringLiteral("zu"));
        QTRY_COMPARE(r.proposte(), (QStringList{"Zug", "Zurich"}));
    }

    void amountHasNone()
    {
        Rubrica r(m_avvio);
        QVERIFY(r.doc);
        QVERIFY(r.show());
        r.digita(3, LIMIT, QStringLiteral("1"));
        QVERIFY(r.editor);
        QTest::qWait(100);
        QCOMPARE(r.proposte(), QStringList{"no completer"});
    }

private:
    AvvioDocumenti m_avvio;
    QString m_formato;
};

} // namespace zt_rubricasmartfill

using zt_rubricasmartfill::TestRubricaSmartFill;
ZEL_TEST(TestRubricaSmartFill)
#include "tst_rubricasmartfill.moc"

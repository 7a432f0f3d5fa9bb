// Address books of older files (written here by the test writers) opened by
// the document manager: every text of the old table is found again in the
// converted book, in the current column of its field or in a new user
// column, and the column widths read are those a save writes.
#include "common/avviodocumenti.h"
#include "common/larghezzecolonne.h"
#include "common/messagetexts.h"
#include "common/scrittore300.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QtTest/QtTest>

namespace zt_zelrubrica_vecchieversioni {

namespace {

constexpr auto riga = &Scrittore300::riga;

// A version-300 address book: first name and company (fields the current
// type has), a phone number and a note (field 15, which the current type does
// not define) and a user field stored as 130.
bool scriviRubrica300(const QString &path)
{
    Scrittore300 w(path, 400, 120);
    w.inizioDocumento(100);
    w.apri(StorageType::ID_DATIBASE);
    w.record(1, {{10, "Friends"}, {20, "2"}});
    w.chiudi();
    w.inizioTabella(100, "Addresses");
    w.larghezza(77, 333);
    w.vista({{"FirstName", 11}, {"Company", 12}, {"Phone", 15}, {"Nickname", 130}});
    w.righe({riga({{12, "Example"}, {15, "000"}})});
    w.righe({riga({{11, "Anna"}, {12, "Rossi & Co"}, {15, "555-1234"}, {130, "Annie"}}),
             riga({{12, "Bianchi"}, {15, "555-9876"}})});
    w.chiudi();
    return w.fine();
}

// The field of the column whose name is name; 0 when there is none.
qint32 ncdDi(const ZDTabDati *table, const QString &name)
{
    const ColonnaList &defs = table->GetVisteList().GetDefinizioneColonne();
    for (int i = 0; i < defs.count(); ++i)
        if (defs.at(i).nomeCampo == name)
            return defs.at(i).nrCampoDati;
    return 0;
}

} // namespace

class TestZelRubricaVecchieVersioni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup()
    {
        m_avvio.rilascia();
        ToolMgr::msgMgr->ClearList(true);
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void version300KeepsEveryText()
    {
        const QString path = m_avvio.path("friends300.ab");
        QVERIFY(scriviRubrica300(path));
        ZelCartella *doc = m_avvio.apri(path);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        QVERIFY(doc->IsConvertita());
        QVERIFY(dynamic_cast<ZelRubrica *>(doc->GetZelAction()));
        const ZDTabDati *table = doc->GetTabDati(ZelRubrica::TABELLA);
        QVERIFY(table);
        const RigaList &rows = *table->GetRigaList();
        QCOMPARE(rows.count(), qint64(2));
        QCOMPARE(rows.at(0).CampoDatiGet(1011), QStringLiteral("Anna"));
        QCOMPARE(rows.at(0).CampoDatiGet(1012), QStringLiteral("Rossi & Co"));

        // The phone has no column of the current type: it has one of the
        // user's now, under its old name, with every text of the old rows.
        const qint32 phone = ncdDi(table, QStringLiteral("Phone"));
        QVERIFY2(phone >= 4096, qPrintable(QString::number(phone)));
        QCOMPARE(rows.at(0).CampoDatiGet(phone), QStringLiteral("555-1234"));
        QCOMPARE(rows.at(1).CampoDatiGet(phone), QStringLiteral("555-9876"));
        QCOMPARE(table->GetRigaListEsempi()->at(0).CampoDatiGet(phone), QStringLiteral("000"));
        // No text is left in a field without a column.
        QVERIFY(rows.at(0).CampoDatiGet(1015).isEmpty());

        const qint32 nickname = ncdDi(table, QStringLiteral("Nickname"));
        QVERIFY(nickname >= 4096);
        QCOMPARE(rows.at(0).CampoDatiGet(nickname), QStringLiteral("Annie"));
    }

    // The widths of the converted book (the old columns' own, the current
    // type's for its columns) are those its first save writes.
    void version300WidthsKeptBySave()
    {
        const QString path = m_avvio.path("widths300.ab");
        QVERIFY(scriviRubrica300(path));
        const LarghezzePrimaDopo widths =
            larghezzePrimaEDopoSalvataggio(m_avvio, path, m_avvio.path("widths300-saved.ab"));
        QVERIFY(!widths.prima.isEmpty());
        QCOMPARE(widths.dopo, widths.prima);
    }

private:
    AvvioDocumenti m_avvio;
};

} // namespace zt_zelrubrica_vecchieversioni

using zt_zelrubrica_vecchieversioni::TestZelRubricaVecchieVersioni;

ZEL_TEST_GUILESS(TestZelRubricaVecchieVersioni)
#include "tst_zelrubrica_vecchieversioni.moc"

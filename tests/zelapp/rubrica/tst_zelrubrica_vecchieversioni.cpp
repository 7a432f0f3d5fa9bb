// Address books of older files (written here by the test writers) opened by
// the document manager: every text of the old table is found again in the
// converted book, in the current column of its field or in a new user
// column, and the column widths read are those a save writes.
#include "common/avviodocumenti.h"
#include "common/larghezzecolonne.h"
#include "common/messagetexts.h"
#include "common/scrittore2.h"
#include "common/scrittore300.h"
#include "common/scrittore400.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/rubrica/strustampaetichette.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QtTest/QtTest>

namespace zt_zelrubrica_vecchieversioni {

namespace {

constexpr auto riga = &Scrittore300::riga;

// A version-300 address book: first name and company (fields the current
// type has), a home phone number (field 13, for which the address book has
// no column) and a user field stored as 130.
bool scriviRubrica300(const QString &path)
{
    Scrittore300 w(path, 400, 120);
    w.inizioDocumento(100);
    w.apri(StorageType::ID_DATIBASE);
    w.record(1, {{10, "Friends"}, {20, "2"}});
    w.chiudi();
    w.inizioTabella(100, "Addresses");
    w.larghezza(77, 333);
    w.vista({{"FirstName", 11}, {"Company", 12}, {"HomePhone", 13}, {"Nickname", 130}});
    w.righe({riga({{12, "Example"}, {13, "000"}})});
    w.righe({riga({{11, "Anna"}, {12, "Rossi & Co"}, {13, "555-1234"}, {130, "Annie"}}),
             riga({{12, "Bianchi"}, {13, "555-9876"}})});
    w.chiudi();
    return w.fine();
}

// A second-generation address book of type 400.120: a name, a phone and a
// user column (stored as 3716, numbers from 128 on being raised by 384); one
// row holds a text in field 5, which no column of the old table shows.
bool scriviRubrica2(const QString &path)
{
    Scrittore2 w(400, 120);
    w.inizio({});
    w.larghezza(77, 333);
    w.tabella(100, {{"Name", 1}, {"Phone", 2}, {"Mine", 3716}},
              {riga({{1, "Rossi"}, {2, "555-1234"}}), riga({{1, "Bianchi"}, {5, "hidden"}})}, {riga({{1, "Example"}})});
    return w.salva(path);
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
        const qint32 phone = ncdDi(table, QStringLiteral("HomePhone"));
        QVERIFY2(phone >= 4096, qPrintable(QString::number(phone)));
        QCOMPARE(rows.at(0).CampoDatiGet(phone), QStringLiteral("555-1234"));
        QCOMPARE(rows.at(1).CampoDatiGet(phone), QStringLiteral("555-9876"));
        QCOMPARE(table->GetRigaListEsempi()->at(0).CampoDatiGet(phone), QStringLiteral("000"));
        // No text is left in a field without a column.
        QVERIFY(rows.at(0).CampoDatiGet(1013).isEmpty());

        const qint32 nickname = ncdDi(table, QStringLiteral("Nickname"));
        QVERIFY(nickname >= 4096);
        QCOMPARE(rows.at(0).CampoDatiGet(nickname), QStringLiteral("Annie"));
    }

    // The widths of the converted book (the old columns' own, the current
    // type's for its columns) are those its first save writes.
    void widthsKeptBySave_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("300") << 300;
        QTest::newRow("2") << 2;
    }
    void widthsKeptBySave()
    {
        QFETCH(int, version);
        const QString path = m_avvio.path(QStringLiteral("widths%1.ab").arg(version));
        QVERIFY(version == 300 ? scriviRubrica300(path) : scriviRubrica2(path));
        const LarghezzePrimaDopo widths =
            larghezzePrimaEDopoSalvataggio(m_avvio, path, m_avvio.path(QStringLiteral("saved%1.ab").arg(version)));
        QVERIFY(!widths.prima.isEmpty());
        QCOMPARE(widths.dopo, widths.prima);
    }

    // A second-generation address book: every old column becomes a column
    // of the user's with its texts, rows and example rows; a user column
    // (stored as 3716, numbers from 128 on being raised by 384) keeps its
    // number.
    void version2KeepsEveryText()
    {
        const QString path = m_avvio.path("friends2.ab");
        QVERIFY(scriviRubrica2(path));
        ZelCartella *doc = m_avvio.apri(path);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        QVERIFY(messageTexts().contains(QStringLiteral("File conversion from version: 2.02")));
        QVERIFY(doc->IsConvertita());
        QVERIFY(dynamic_cast<ZelRubrica *>(doc->GetZelAction()));
        const ZDTabDati *table = doc->GetTabDati(ZelRubrica::TABELLA);
        QVERIFY(table);
        const qint32 name = ncdDi(table, QStringLiteral("Name"));
        const qint32 phone = ncdDi(table, QStringLiteral("Phone"));
        QVERIFY(name >= 4096 && phone >= 4096 && name != phone && name != 4100 && phone != 4100);
        const RigaList &rows = *table->GetRigaList();
        QCOMPARE(rows.count(), qint64(2));
        QCOMPARE(rows.at(0).CampoDatiGet(name), QStringLiteral("Rossi"));
        QCOMPARE(rows.at(0).CampoDatiGet(phone), QStringLiteral("555-1234"));
        QCOMPARE(rows.at(1).CampoDatiGet(name), QStringLiteral("Bianchi"));
        QCOMPARE(table->GetRigaListEsempi()->at(0).CampoDatiGet(name), QStringLiteral("Example"));
        QCOMPARE(ncdDi(table, QStringLiteral("Mine")), 4100);
        // No text stays under an old number.
        QVERIFY(rows.at(0).CampoDatiGet(1).isEmpty());
        QVERIFY(rows.at(0).CampoDatiGet(2).isEmpty());
        // A text no old column shows has nowhere to go: the log names it.
        QVERIFY(rows.at(1).CampoDatiGet(5).isEmpty());
        const QString leftOut = QStringLiteral("File conversion: the texts of field 5 of table \"%1\" are not kept: "
                                               "the old file shows them in no column and the current application "
                                               "has no column for them")
                                    .arg(table->GetName());
        QVERIFY2(messageTexts().contains(leftOut), qPrintable(messageTexts().join('|')));
        QCOMPARE(messageTexts().count(leftOut), 1);
    }

    // A version-400 address book kept its two label slots in the base-data
    // records 11 to 14: settings in 11 and 13, layouts (the columns a
    // label prints, in that release's numbers) in 12 and 14.
    void version400LabelSlots()
    {
        const QString path = m_avvio.path("labels400.ab");
        {
            using W = Scrittore400;
            W w(path, 400, 120);
            w.inizioDocumento(100);
            w.datiBase({{10, "Friends"}, {20, "2"}},
                       {{11, W::campi({{18, "4"}, {27, "30"}})},
                        {12, W::campi({{1, "11"}, {2, "600"}, {3, "1005"}, {4, "5"}, {5, "255"}})},
                        {13, W::campi({{18, "2"}})},
                        {14, W::campi({{1, "12"}, {2, "1031"}})}});
            w.tabella(100, "Addresses", {W::colonna("FirstName", 11), W::colonna("Company", 12)},
                      {W::riga({{11, "Anna"}})});
            w.tabella(50, "SysKey",
                      {W::colonna("Key1", 10), W::colonna("Key2", 11), W::colonna("Key3", 12), W::colonna("Key4", 13),
                       W::colonna("Value", 20)},
                      {});
            QVERIFY(w.fine());
        }
        ZelCartella *doc = m_avvio.apri(path);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        auto *rubrica = dynamic_cast<ZelRubrica *>(doc->GetZelAction());
        QVERIFY(rubrica);
        StruStampaEtichette first;
        StruStampaEtichette second;
        QVERIFY(rubrica->GetEtichetta(0, first));
        QVERIFY(rubrica->GetEtichetta(1, second));
        QCOMPARE(first.nrLabelOriz, 4);
        QCOMPARE(second.nrLabelOriz, 2);
        // The font sizes of a new book in both slots.
        for (const StruStampaEtichette *slot : {&first, &second}) {
            QCOMPARE(slot->defaultFontSize, 12);
            QCOMPARE(slot->minFontSize, 8);
        }
        const auto fields = [](const ContCampo &cc, int count) {
            QStringList out;
            for (int n = 1; n <= count; ++n)
                out << cc.CampoDatiGet(n);
            return out;
        };
        QCOMPARE(fields(first.campiLabel, 5), (QStringList{"1011", "4184", "1305", "5", "1255"}));
        QCOMPARE(fields(second.campiLabel, 2), (QStringList{"1012", "1031"}));
    }

private:
    AvvioDocumenti m_avvio;
};

} // namespace zt_zelrubrica_vecchieversioni

using zt_zelrubrica_vecchieversioni::TestZelRubricaVecchieVersioni;

ZEL_TEST_GUILESS(TestZelRubricaVecchieVersioni)
#include "tst_zelrubrica_vecchieversioni.moc"

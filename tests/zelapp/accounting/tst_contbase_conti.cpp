// The optional columns of the accounts table: the address columns (named
// from the address book's texts) with their view, and the two DATEV user
// columns with the creation option they set.
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/texts/rubrtext.h"

#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_contbase_conti {

// Builds a document in memory with the two options under test; tables = false leaves out its
// tables. The caller owns the result, so references to its tables and the ContBase pointer are
// good only as long as the unique_ptr lives.
std::unique_ptr<ZelCartella> newBooks(bool addresses, bool datev, bool tables = true)
{
    LibriEsempio books(100, 110, 100);
    books.decimali(2).arrotondamento(2).conIndirizzi(addresses).conDatev(datev);
    if (!tables)
        books.senzaTabelle();
    return books.documento();
}

// The pointer belongs to the document and must not be deleted. It is null if the action object is
// no ContBase.
ContBase *conta(ZelCartella &doc)
{
    return dynamic_cast<ContBase *>(doc.GetZelAction());
}

// Finds a view by its number, not by its position, and returns a copy. An unknown number gives an
// empty list, so a check that a column is not visible also passes when the view does not exist.
ColonnaList view(const ZDTabDati &table, qint32 number)
{
    const TipoVisteList &views = table.GetVisteList();
    for (int i = 0; i < views.count(); ++i)
        if (views.at(i).nrVista == number)
            return views.at(i);
    return ColonnaList();
}

// Gives the XML names of the columns shown, in column order, so comparing the result checks the
// order as well as the visibility.
QStringList visible(const ColonnaList &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i).visibile)
            out << list.at(i).nomeCampoXML;
    return out;
}

// Adds a user column to the accounts table the way a user does: to the
// definitions and, hidden, to every view.
void addUserColumn(ZDTabDati &accounts, const QString &xmlName)
{
    // GetNuovoNcd() supplies the next free number, so a column added later gets a higher one.
    TipoColonna column(xmlName, accounts.GetColonnaList().GetNuovoNcd(), TipoDefCampo(), 200);
    // As a file may hold it, letter case and all.
    column.nomeCampoXML = xmlName;
    // The list handed over holds just the new column, not the whole set of the table.
    ColonnaList changed;
    changed.ColonnaInsertAt(column, 0);
    accounts.VisteNotifyDatiCampoChange(changed);
}

class TestContBaseConti : public QObject
{
    Q_OBJECT
private slots:
    // The locale is fixed because the tests compare translated headings such as "State/Province".
    // The application types are registered before the first document is built.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
    }

    void addressColumns()
    {
        auto doc = newBooks(true, false);
        ZDTabDati &accounts = *doc->GetTabDati(100);
        const ColonnaList &list = accounts.GetColonnaList();
        // After the columns of a VAT book's chart of accounts.
        QCOMPARE(list.count(), 28 + 27);
        QStringList names;
        // Positions 0 to 27 belong to the chart of accounts, so the 27 address columns stand at 28
        // to 54.
        for (int i = 28; i < list.count(); ++i)
            names << list.at(i).nomeCampoXML;
        QCOMPARE(names, QStringList({"Salutation", "FirstName", "LastName", "Company", "Address1", "Address2",
                                     "Address3", "Zip", "Town", "Province", "Country", "CountryCode", "Language",
                                     "Phone", "MobilePhone", "Fax", "Email", "Www", "DateOfBirth", "DateNotify",
                                     "CreditLimit", "RecurringAmount", "BankName", "BankAccount", "BankClearing",
                                     "Code", "Notes"}));
        // Takes what is shown after "Balance". If that column were missing, indexOf() would give
        // -1, mid(0) would return the whole list and the comparison would fail.
        QCOMPARE(visible(list).mid(visible(list).indexOf(QStringLiteral("Balance")) + 1),
                 QStringList({"Code", "Notes"}));
        for (int i = 28; i < list.count(); ++i) {
            const TipoColonna &c = list.at(i);
            // The address columns are system columns, unlike the DATEV ones, which belong to the
            // user.
            QVERIFY(c.colonnaSistema);
            if (c.defCampo.tipoValore == TVC_Testo)
                QCOMPARE(c.defCampo.maxLunghezza, 1024);
        }
        // Looked up by number, because numbers and positions do not run in step: Zip is the eighth
        // address column and has 1107, but 1119 is left unused.
        const TipoColonna zip = list.NcdReturnColonna(1107);
        QCOMPARE(zip.intestazione1, QStringLiteral("Zip"));
        QCOMPARE(zip.descrizione, QStringLiteral("Postal Code"));
        QCOMPARE(list.NcdReturnColonna(1109).intestazione1, QStringLiteral("State/Province"));
        QCOMPARE(list.NcdReturnColonna(1124).defCampo.tipoValore, qint32(TVC_Data));
        QCOMPARE(list.NcdReturnColonna(1126).defCampo.tipoValore, qint32(TVC_Importo));
        QVERIFY(!list.NcdColExist(1119)); // no fiscal or VAT number among them

        // The address view comes last and prints landscape.
        const TipoVisteList &views = accounts.GetVisteList();
        QCOMPARE(views.at(views.count() - 1).nrVista, 21);
        const ColonnaList address = view(accounts, 21);
        QCOMPARE(address.GetNomeVista(), QStringLiteral("Address"));
        QVERIFY(address.defStampa.orizzontale);
        // The view starts with the account and its description and shows 23 of the 27 address
        // columns. Address3, DateNotify, RecurringAmount and Code stay hidden.
        QCOMPARE(visible(address),
                 QStringList({"Account", "Description", "Salutation", "FirstName", "LastName", "Company", "Address1",
                              "Address2", "Zip", "Town", "Province", "Country", "CountryCode", "Language", "Phone",
                              "MobilePhone", "Fax", "Email", "Www", "DateOfBirth", "CreditLimit", "BankName",
                              "BankAccount", "BankClearing", "Notes"}));
    }

    void noAddressColumnsWithoutTheOption()
    {
        auto doc = newBooks(false, false);
        ZDTabDati &accounts = *doc->GetTabDati(100);
        // The number of the first address column stands for the group. The view has to be missing
        // too, or it would refer to columns the table does not have.
        QVERIFY(!accounts.GetColonnaList().NcdColExist(1100));
        QVERIFY(!accounts.GetVisteList().VistaExist(21));
    }

    // Each row gives a text id and the three names made from it. An empty description is a valid
    // result: texts 19 and 37 have a heading only.
    void addressTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("description");
        QTest::newRow("19") << 19 << "Salutation" << "Salutation" << QString();
        QTest::newRow("31") << 31 << "MobilePhone" << "Mobile" << "Mobile phone";
        QTest::newRow("34") << 34 << "Notes" << "Notes" << "Annotations";
        QTest::newRow("37") << 37 << "CountryCode" << "Country Code" << QString();
        QTest::newRow("47") << 47 << "BankClearing" << "Bank clearing" << "Bank clearing";
    }
    void addressTexts()
    {
        QFETCH(int, id);
        QFETCH(QString, xml);
        QFETCH(QString, header);
        QFETCH(QString, description);
        // The cast turns the number of the data row into the enum, so a row depends on the numeric
        // order of the ids.
        const RubrText text(static_cast<RubrText::TextId>(id));
        QCOMPARE(text.id(), QStringLiteral("RubrText::") + QString::fromLatin1(text.key()));
        const TipoNomeCampoCrea names(text, nullptr);
        QCOMPARE(names.nomeXml, xml);
        QCOMPARE(names.header, header);
        QCOMPARE(names.descrizione, description);
    }

    void addressTextOutsideTheTable()
    {
        // 53 lies beyond the last text. The object must stay usable: empty text and a null key,
        // while the count passed in is still kept.
        const RubrText text(static_cast<RubrText::TextId>(53), 2);
        QVERIFY(text.isEmpty());
        QCOMPARE(text.key(), static_cast<const char *>(nullptr));
        QCOMPARE(text.count(), 2);
    }

    // The creation option makes both columns with the first free user
    // numbers, visible in view 18 only.
    void datevColumnsOfNewBooks()
    {
        auto doc = newBooks(false, true);
        ContBase *c = conta(*doc);
        // Nothing was called after the document was built, so the option alone must have made the
        // columns and set ConColonneDatev.
        QVERIFY(c->ColonneDatevExist());
        QVERIFY(c->GetDatiBaseConta().ConColonneDatev);
        ZDTabDati &accounts = *doc->GetTabDati(100);
        const TipoColonna account = accounts.GetColonnaList().NcdReturnColonna(4096);
        QCOMPARE(account.nomeCampoXML, QStringLiteral("DatevAccount"));
        QCOMPARE(account.intestazione1, QStringLiteral("Datev Account"));
        QCOMPARE(account.largUnit, qint64(400));
        QVERIFY(!account.colonnaSistema);
        const TipoColonna automatic = accounts.GetColonnaList().NcdReturnColonna(4097);
        QCOMPARE(automatic.nomeCampoXML, QStringLiteral("DatevAuto"));
        QCOMPARE(automatic.defCampo.tipoValore, qint32(TVC_Bool));
        // DatevAuto is the last column shown in view 18, so the pair was added at the end.
        QVERIFY(visible(view(accounts, 18)).endsWith(QStringLiteral("DatevAuto")));
        QVERIFY(visible(view(accounts, 18)).contains(QStringLiteral("DatevAccount")));
        QVERIFY(!visible(view(accounts, 12)).contains(QStringLiteral("DatevAccount")));
        // The column is part of view 12 but hidden. This also shows that the view exists, so the
        // check before it was not passed by an empty list.
        QVERIFY(view(accounts, 12).NcdColExist(4097));
        // Asking again adds nothing.
        c->ColonneDatevCreate();
        // 4098 is the number a further user column would have received.
        QVERIFY(!accounts.GetColonnaList().NcdColExist(4098));
    }

    // In the first row only the missing column is added. In the second the lower-case name is not
    // recognised, so both are added and the table ends with three user columns.
    void datevColumnsCompleted_data()
    {
        QTest::addColumn<QString>("present");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("account column present") << "DatevAccount" << QStringList({"DatevAuto"});
        QTest::newRow("other letter case does not count")
            << "datevaccount" << QStringList({"DatevAccount", "DatevAuto"});
    }
    void datevColumnsCompleted()
    {
        QFETCH(QString, present);
        QFETCH(QStringList, added);
        auto doc = newBooks(false, false);
        ContBase *c = conta(*doc);
        ZDTabDati &accounts = *doc->GetTabDati(100);
        addUserColumn(accounts, present);
        // One of the two columns is not enough: ColonneDatevExist() asks for both, and the flag
        // stays off until then.
        QVERIFY(!c->ColonneDatevExist());
        QVERIFY(!c->GetDatiBaseConta().ConColonneDatev);
        // Clears the mark left by adding the user column, so that IsModified() below tells of
        // ColonneDatevCreate() alone.
        accounts.SetModified(false);

        c->ColonneDatevCreate();
        QVERIFY(c->ColonneDatevExist());
        QVERIFY(c->GetDatiBaseConta().ConColonneDatev);
        QVERIFY(accounts.IsModified());
        const ColonnaList &list = accounts.GetColonnaList();
        QStringList users;
        for (int i = 0; i < list.count(); ++i)
            if (list.at(i).nrCampoDati >= ColonnaList::NcdUtentePrimo)
                users << list.at(i).nomeCampoXML;
        // The column that was there keeps its place and the new ones follow: "DatevAccount" gives
        // DatevAccount, DatevAuto.
        QCOMPARE(users, QStringList(present) + added);
        const QStringList shown = visible(view(accounts, 18));
        // addUserColumn() leaves its column hidden in the views, so in the first row
        // ColonneDatevCreate() also has to make the existing column visible.
        QVERIFY(shown.contains(QStringLiteral("DatevAccount")));
        QVERIFY(shown.contains(QStringLiteral("DatevAuto")));
    }

    void datevWithoutAccountsTable()
    {
        // Without an accounts table the call must return without effect, and ConColonneDatev must
        // not claim columns that cannot exist.
        auto doc = newBooks(false, false, false);
        ContBase *c = conta(*doc);
        QVERIFY(!c->ColonneDatevExist());
        c->ColonneDatevCreate();
        QVERIFY(!c->GetDatiBaseConta().ConColonneDatev);
    }
};

} // namespace zt_contbase_conti

using zt_contbase_conti::TestContBaseConti;

ZEL_TEST(TestContBaseConti)
#include "tst_contbase_conti.moc"

#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QTemporaryDir>

#include "base/document/gruppiapplicazioni.h"
#include "base/common/listacontcampo.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"

namespace zt_gruppiapplicazioni {

namespace {

// A stand-in application type, so that the factory can be tested without
// the application layer: it remembers the options it was made with.
class FakeAction : public ZelAction
{
public:
    // The type is copied out of the options at construction, so it shows what the factory passed
    // on, which can differ from what the caller asked for: a request for 135.100.100 arrives here
    // as 130.110.100.
    FakeAction(ZelCartella *document, const OpzioniCreaCartella &options)
        : ZelAction(document, options)
        , tipo(options.appDes)
    {
    }
    CartellaAppDes tipo;
};

// Has the form that RegistraCostruttore takes. The new object belongs to whoever called the
// factory; the factory test puts it in a scoped pointer.
ZelAction *creaFake(ZelCartella *document, const OpzioniCreaCartella &options)
{
    return new FakeAction(document, options);
}

// Takes one numbered field from all entries, in list order. In the type and country lists field 1
// is the code and field 3 the text; in the list of examples field 1 is the path of the file.
QStringList field(const ListaContCampo &list, int n)
{
    QStringList out;
    for (const ContCampo &c : list)
        out << c.CampoDatiGet(n);
    return out;
}

// Writes the bytes untranslated, so line ends and the byte-order mark reach the reader exactly as
// given. A short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Sets the type and leaves the other options at their defaults.
OpzioniCreaCartella opzioni(int group, int subType, int variant)
{
    OpzioniCreaCartella options;
    options.appDes = CartellaAppDes(group, subType, variant);
    return options;
}

} // namespace

// Most tests here are static lookups that need no document; the two factory tests at the end make
// one because the action is created for it.
class tst_GruppiApplicazioni : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row. A null
    // constructor unregisters a class. Without it the constructors registered by factory() would
    // still be there in unregisteredClassCreatesNothing(). CLASSE_NESSUNA is skipped, as it stands
    // for having no class.
    void init()
    {
        for (int c = GruppiApplicazioni::CLASSE_NESSUNA + 1; c < GruppiApplicazioni::CLASSE_COUNT; ++c)
            GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::ClasseZelAction(c), nullptr);
    }

    void groupDescriptions_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("description");
        QTest::newRow("1") << 1 << "Double-entry accounting";
        QTest::newRow("2") << 2 << "Income & Expense accounting";
        QTest::newRow("4") << 4 << "Cash book";
        QTest::newRow("8") << 8 << "Addresses / Labels";
        // Numbers without a group, below and above the known ones, give an empty text.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("9") << 9 << "";
    }
    void groupDescriptions()
    {
        QFETCH(int, group);
        QFETCH(QString, description);
        QCOMPARE(GruppiApplicazioni::GetGruppoDescrizione(group), description);
    }

    void appDescriptions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("classe");
        // The variant doesn't matter for the description or the class: 100.110.200 is found as a
        // type of group 100, subtype 110.
        QTest::newRow("other variant") << "100.110.200" << "Double-entry with VAT/Sales tax" << int(GruppiApplicazioni::CLASSE_CONTDOPPIA);
        // Description and class are independent. This type has a class but no text, 410.120 has a
        // text but no class, and 100.160 has neither.
        QTest::newRow("100.140 has none") << "100.140.100" << "" << int(GruppiApplicazioni::CLASSE_CONTDOPPIA);
        QTest::newRow("history") << "100.200.100" << "Exchange rate history" << int(GruppiApplicazioni::CLASSE_STORICOCAMBI);
        QTest::newRow("report") << "100.500.100" << "Accounting report" << int(GruppiApplicazioni::CLASSE_CONTPROSP1);
        QTest::newRow("cash book") << "130.110.100" << "Cash book with VAT/Sales tax" << int(GruppiApplicazioni::CLASSE_CONTCASSA);
        QTest::newRow("VAT report") << "135.100.100" << "VAT/Sales tax Report" << int(GruppiApplicazioni::CLASSE_CONTCASSA);
        QTest::newRow("labels") << "400.110.100" << "Labels with progressive fields (1,2,3...)" << int(GruppiApplicazioni::CLASSE_ZELRUBRICA);
        QTest::newRow("payroll") << "400.200.100" << "Payroll" << int(GruppiApplicazioni::CLASSE_PAYROLL);
        QTest::newRow("web log") << "410.120.100" << "Web Log" << int(GruppiApplicazioni::CLASSE_NESSUNA);
        QTest::newRow("system") << "600.100.100" << "App System" << int(GruppiApplicazioni::CLASSE_APPSYSTEM);
        QTest::newRow("unknown") << "100.160.100" << "" << int(GruppiApplicazioni::CLASSE_NESSUNA);
    }
    void appDescriptions()
    {
        QFETCH(QString, type);
        QFETCH(QString, description);
        QFETCH(int, classe);
        QCOMPARE(GruppiApplicazioni::GetAppDescrizione(CartellaAppDes(type)), description);
        // Both sides are compared as int, because the data column holds the class as a plain
        // number.
        QCOMPARE(int(GruppiApplicazioni::GetClasseZelAction(CartellaAppDes(type))), classe);
    }

    void lists()
    {
        ListaContCampo groups;
        // An entry put in beforehand must be gone afterwards: this call replaces the list, unlike
        // GetAppList further down, which appends.
        groups.AddString(QStringLiteral("left over"));
        GruppiApplicazioni::GetGruppoList(groups);
        // The order is a chosen one, not numeric. Group 4 has a description but is not offered
        // here.
        QCOMPARE(field(groups, 1), QStringList({"2", "1", "8"}));
        QCOMPARE(field(groups, 3),
                 QStringList({"Income & Expense accounting", "Double-entry accounting", "Addresses / Labels"}));

        ListaContCampo all;
        GruppiApplicazioni::GetAppListAll(all);
        // The types follow the order of the groups, with 110 and 130 before 100 and 400. The 410
        // types are absent, although GetAppList returns them for group 4.
        QCOMPARE(field(all, 1),
                 QStringList({"110.100.100", "110.110.100", "130.100.100", "130.110.100", "100.100.100",
                              "100.110.100", "100.120.100", "100.130.100", "100.500.100", "400.120.100",
                              "400.110.100", "400.100.100"}));
        QCOMPARE(all.first().CampoDatiGet(3), QStringLiteral("Income & Expense accounting"));

        // Appends without emptying; nothing for a group without types.
        ListaContCampo some;
        // Group 3 gives two types, group 7 none and group 4 three, so the result must hold five
        // codes in the order of the calls.
        GruppiApplicazioni::GetAppList(3, some);
        GruppiApplicazioni::GetAppList(7, some);
        GruppiApplicazioni::GetAppList(4, some);
        QCOMPARE(field(some, 1), QStringList({"100.120.100", "100.130.100", "410.100.100", "410.110.100", "410.120.100"}));
    }

    void typeTests_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("contaBase");
        QTest::addColumn<bool>("indirizzi");
        QTest::addColumn<bool>("multiDivisa");
        // The three properties vary separately: 130.100 is a base accounting type without
        // addresses in the accounts table, and 130.140 adds multi-currency to that. Belonging to
        // group 100 is not enough either, since 100.200 and 100.500 answer no to all three.
        QTest::newRow("110.100") << "110.100.100" << true << true << false;
        QTest::newRow("110.150") << "110.150.100" << true << true << true;
        QTest::newRow("130.100") << "130.100.100" << true << false << false;
        QTest::newRow("130.140") << "130.140.100" << true << false << true;
        QTest::newRow("100.110") << "100.110.100" << true << true << false;
        QTest::newRow("100.120") << "100.120.100" << true << true << true;
        QTest::newRow("100.200") << "100.200.100" << false << false << false;
        QTest::newRow("100.500") << "100.500.100" << false << false << false;
        QTest::newRow("400.120") << "400.120.100" << false << false << false;
        QTest::newRow("135.100") << "135.100.100" << false << false << false;
    }
    void typeTests()
    {
        QFETCH(QString, type);
        QFETCH(bool, contaBase);
        QFETCH(bool, indirizzi);
        QFETCH(bool, multiDivisa);
        const CartellaAppDes t(type);
        QCOMPARE(GruppiApplicazioni::IsCartellaTipoContaBase(t), contaBase);
        QCOMPARE(GruppiApplicazioni::IsCartellaTipoConIndirizziInTabConti(t), indirizzi);
        QCOMPARE(GruppiApplicazioni::IsCartellaMultiDivisa(t), multiDivisa);
    }

    void listFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + QStringLiteral("/Examples");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/de")));
        // Five of these lines count: three countries and two examples. The comment line is
        // dropped, and so is the line whose first field is empty. With the two lines of the
        // subfolder's file that makes the seven expected below.
        QVERIFY(writeFile(folder + QStringLiteral("/list.cfg"),
                          "; examples of the program\r\n"
                          "COUNTRY,ch,Switzerland\r\n"
                          "COUNTRY,CH,Suisse\r\n"
                          "COUNTRY,it,Italy\r\n"
                          ",100,110,,ignored,ignored.qv3,CH\r\n"
                          "100,110,,Company with VAT,company.qv3,CH;IT\r\n"
                          " 100 , 100 ,, \"Club, simple\" , club.qv3 , \r\n"));
        // UTF-16 with its byte-order mark, in a subfolder.
        QByteArray utf16("\xFF\xFE", 2);
        const QString line = QString::fromUtf8("COUNTRY,de,Deutschland\r\n100,110,,Gesellschaft für Bücher,gmbh.qv3,de\r\n");
        // The length is in UTF-16 units, so it is doubled to get bytes. The units come in the
        // machine's own byte order, which agrees with the FF FE mark on a little-endian system.
        utf16.append(reinterpret_cast<const char *>(line.utf16()), line.size() * 2);
        QVERIFY(writeFile(folder + QStringLiteral("/de/liste.cfg"), utf16));
        // Its line is a valid example for CH, so reading this file by mistake would give an eighth
        // line and a "Never" entry.
        QVERIFY(writeFile(folder + QStringLiteral("/notalist.txt"), "100,110,,Never,never.qv3,CH\r\n"));

        ListaContCampo lines;
        QVERIFY(GruppiApplicazioni::GetEsempi_LeggiDaFileDir(lines, folder));
        QCOMPARE(lines.size(), 7);

        ListaContCampo countries;
        // Codes come out in capitals and once each. For the repeated CH the first name,
        // Switzerland, is kept and Suisse dropped. The expected order is alphabetical by name, not
        // by code.
        GruppiApplicazioni::GetEsempi_EstraiListNazioni(lines, countries);
        QCOMPARE(field(countries, 1), QStringList({"DE", "IT", "CH"}));
        QCOMPARE(field(countries, 3), QStringList({"Deutschland", "Italy", "Switzerland"}));

        const QString blank = QStringLiteral("New blank file (without data, without chart of accounts)");
        ListaContCampo examples;
        // The code is trimmed and compared without regard to case, and it matches one part of the
        // field "CH;IT". The entry for a blank file follows the matches and has an empty path.
        GruppiApplicazioni::GetEsempi_EstraiListEsempi(100, 110, QStringLiteral(" it "), lines, examples);
        QCOMPARE(field(examples, 3), QStringList({"Company with VAT", blank}));
        QCOMPARE(examples.first().CampoDatiGet(1), QDir(folder).absolutePath() + QStringLiteral("/company.qv3"));
        QCOMPARE(examples.last().CampoDatiGet(1), QString());

        // The same list is passed again without being emptied, and the Italian result must not
        // remain in it.
        GruppiApplicazioni::GetEsempi_EstraiListEsempi(100, 110, QStringLiteral("DE"), lines, examples);
        QCOMPARE(field(examples, 3), QStringList({QString::fromUtf8("Gesellschaft für Bücher"), blank}));
        // A file name is resolved against the folder of the list that mentions it, here the
        // subfolder de, and not against the folder the search began in.
        QCOMPARE(examples.first().CampoDatiGet(1), QDir(folder).absolutePath() + QStringLiteral("/de/gmbh.qv3"));

        GruppiApplicazioni::GetEsempi_EstraiListEsempi(100, 110, QStringLiteral("FR"), lines, examples);
        QCOMPARE(field(examples, 3), QStringList({blank}));

        // An empty country field matches only an empty code; fields are trimmed.
        GruppiApplicazioni::GetEsempi_EstraiListEsempi(100, 100, QString(), lines, examples);
        // The quotes keep the comma inside the name, so "Club, simple" is one field, and the
        // spaces around the fields are removed.
        QCOMPARE(field(examples, 3), QStringList({"Club, simple", blank}));
        QCOMPARE(examples.first().CampoDatiGet(1), QDir(folder).absolutePath() + QStringLiteral("/club.qv3"));

        // Several codes: any one of them matches.
        GruppiApplicazioni::GetEsempi_EstraiListEsempi(100, 110, QStringLiteral("fr;ch"), lines, examples);
        QCOMPARE(field(examples, 3), QStringList({"Company with VAT", blank}));

        // No type: nothing at all, not even the blank file.
        GruppiApplicazioni::GetEsempi_EstraiListEsempi(0, 110, QStringLiteral("CH"), lines, examples);
        // The list still held two entries from the call before, so this also shows that it is
        // emptied when the group is 0.
        QVERIFY(examples.isEmpty());

        ListaContCampo none;
        // A missing file is reported as failure, but a missing folder is not: it merely yields no
        // lines. Callers can't use the folder's result to tell whether anything was found.
        QVERIFY(!GruppiApplicazioni::GetEsempi_LeggiDaFile(none, folder + QStringLiteral("/missing.cfg")));
        QVERIFY(none.isEmpty());
        QVERIFY(GruppiApplicazioni::GetEsempi_LeggiDaFileDir(none, folder + QStringLiteral("/missing")));
        QVERIFY(none.isEmpty());
    }

    void factory_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("madeAs");
        QTest::newRow("double-entry") << "100.110.200" << true << "100.110.200";
        QTest::newRow("cash book") << "130.100.100" << true << "130.100.100";
        QTest::newRow("address book") << "400.120.100" << true << "400.120.100";
        // The one row in which the type changes on the way: the VAT report is made as a cash book
        // type. In the other rows madeAs repeats the type asked for, even where nothing is
        // created.
        QTest::newRow("VAT report") << "135.100.100" << true << "130.110.100";
        QTest::newRow("payroll") << "400.200.100" << true << "400.200.100";
        QTest::newRow("flex") << "400.300.100" << false << "400.300.100";
        QTest::newRow("410") << "410.100.100" << false << "410.100.100";
        QTest::newRow("unknown") << "999.1.1" << false << "999.1.1";
    }
    void factory()
    {
        QFETCH(QString, type);
        QFETCH(bool, created);
        QFETCH(QString, madeAs);
        // With a constructor for each class, a null result below must come from the type itself
        // and not from a missing registration.
        for (int c = GruppiApplicazioni::CLASSE_NESSUNA + 1; c < GruppiApplicazioni::CLASSE_COUNT; ++c)
            GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::ClasseZelAction(c), &creaFake);

        // Starts as 1.1.1, a type used in none of the data rows, so the check of the document's
        // type further down proves that the factory set it. The document is declared before the
        // action and therefore outlives it.
        ZelCartella document(opzioni(1, 1, 1));
        QScopedPointer<ZelAction> action(GruppiApplicazioni::CreaZelAction(&document, OpzioniCreaCartella(opzioni(0, 0, 0))));
        QVERIFY(!action);   // the type 0.0 has no object
        action.reset(GruppiApplicazioni::CreaZelAction(&document, opzioni(CartellaAppDes(type).gruppo,
                                                                           CartellaAppDes(type).sottoTipo,
                                                                           CartellaAppDes(type).variante)));
        QCOMPARE(bool(action), created);
        // Checked before looking at the action, because the type is written to the document even
        // when no object is made, as for 410.100.100.
        QCOMPARE(document.GetAppDes().GetSelectionValue(), madeAs);
        if (action) {
            QCOMPARE(action->GetZelCartella(), &document);
            // The cast is valid because creaFake is the one constructor registered, so whatever
            // the factory returns here is a FakeAction.
            QCOMPARE(static_cast<FakeAction *>(action.data())->tipo.GetSelectionValue(), madeAs);
        }
        // Once remapped, a VAT report has the same type as an ordinary 130.110.100 document.
        // Attribute 2000 is what still tells them apart, and it stays empty for the other types
        // tested.
        QCOMPARE(document.GetAttribute(2000), type == QLatin1String("135.100.100") ? QStringLiteral("DICHIVA") : QString());
    }

    void unregisteredClassCreatesNothing()
    {
        ZelCartella document(opzioni(100, 100, 100));
        // Relies on init() having cleared the registry. It confirms the starting point, so that
        // the null result on the next line is due to the missing constructor.
        QVERIFY(!GruppiApplicazioni::IsCostruttoreRegistrato(GruppiApplicazioni::CLASSE_CONTDOPPIA));
        QVERIFY(!GruppiApplicazioni::CreaZelAction(&document, opzioni(100, 100, 100)));
        // Without a document the result is null as well.
        QVERIFY(!GruppiApplicazioni::CreaZelAction(nullptr, opzioni(100, 100, 100)));
    }
};

} // namespace zt_gruppiapplicazioni

using zt_gruppiapplicazioni::tst_GruppiApplicazioni;

ZEL_TEST_GUILESS(tst_GruppiApplicazioni)
#include "tst_gruppiapplicazioni.moc"

// The journal: its columns, its options and their XML, the journal table,
// the year files and the completion of the lines with account facts. The
// lines are filled here directly, as the line builders would.
#include "common/translationfixture.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/cperiod.h"
#include "system/languagedll.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/registratipiapplicazione.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_journaltransactions {

using J = JournalBase;

// The caller owns the document, and the ContBase that conta() finds in it lives only as long as it
// does. The tests therefore declare the document before the journal that uses it.
std::unique_ptr<ZelCartella> newBooks(const QString &type)
{
    return LibriEsempio(type).decimali(2, 3).documento();
}

// The cast gives null for a document whose action is not a ContBase. The tests use the result
// unchecked, so this is for books made by newBooks().
ContBase *conta(ZelCartella &doc)
{
    return dynamic_cast<ContBase *>(doc.GetZelAction());
}

// Fields are written in the order given, by field number: {{1011, "1000"}, {1012, "Cash"}} gives a
// row with those two fields and nothing else set.
TipoRiga riga(std::initializer_list<std::pair<qint32, QString>> cells)
{
    TipoRiga row;
    for (const auto &cell : cells)
        row.CampoDatiSet(cell.first, cell.second);
    return row;
}

// A row of the accounts or categories table: group or account, with its
// description, Gr and, when given, BClass and section.
TipoRiga group(const QString &id, const QString &des, const QString &gr)
{
    return riga({{1010, id}, {1012, des}, {1014, gr}});
}

// An account has its id in 1011, where a group has it in 1010; the two kinds of row differ in
// nothing else that matters here. The section (field 4) is not a parameter: sections() sets it on
// the row afterwards.
TipoRiga account(const QString &id, const QString &des, const QString &gr, const QString &bclass = QString())
{
    return riga({{1011, id}, {1012, des}, {1014, gr}, {1013, bclass}});
}

// Only the keys that CompletaAccountInfo() looks up and the amount are filled. Descriptions,
// groups, classes and sections are left out so that the tests see what the completion adds.
TipoRiga line(const QString &id, const QString &amount, const QString &contra = QString())
{
    return riga({{J::JCAccountID, id}, {J::JCAmount, amount}, {J::JCContraAccount, contra}});
}

// Reads only what the row list itself stores. Account facts need not be there, so completed lines
// are read with the overload below.
QString cell(const RigaList &rows, qint64 pos, qint32 ncd)
{
    QString text;
    rows.CampoDatiGet(pos, ncd, text);
    return text;
}

// Field ncd of line pos as the journal reads it: its own, its account's
// facts or its row.
QString cell(const JournalLinee &lines, qint64 pos, qint32 ncd)
{
    return lines.CampoDatiGet(pos, ncd);
}

// Each test makes its own book or journal, so the tests do not depend on one another's data. They
// share the registered types, the default locale and the temporary directory, all prepared in
// initTestCase(), which Qt Test runs before the other slots.
class TestJournalTransactions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The default locale is fixed so that results do not vary with the settings of the
        // machine. It applies to the whole process, not just to this class.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        // columnsTranslated() writes its compiled translation here; without a usable directory it
        // could only fail later and less clearly.
        QVERIFY(m_dir.isValid());
    }

    // The column format of a journal line: numbers in their order, English
    // XML names, headers, value types and the roundings of the amounts.
    void columns()
    {
        auto doc = newBooks(QStringLiteral("100.100.100"));
        ContBase *c = conta(*doc);
        // Set before the columns are created, because the roundings are checked on the finished
        // list: 2035 must have 3 decimals while the other amounts keep 2.
        c->GetDatiBaseConta().ArrotondaDivisaBase = CArrotonda(3, 3);
        const ColonnaList list = c->CreateCampiJournalCalc();
        QCOMPARE(list.count(), 63);
        QCOMPARE(list.GetNomeVistaXML(), QStringLiteral("Base"));
        QVERIFY(list.vistaSistema);
        // The positions matter as well as the numbers, since the list is not sorted: 2035 stands
        // at 16, long before 2036 at 45, and 1200 and 1123 close it at 61 and 62. A column
        // inserted ahead of one of these moves it by one and fails here.
        QCOMPARE(list.at(0).nrCampoDati, 1999);
        QCOMPARE(list.at(1).nrCampoDati, 2000);
        QCOMPARE(list.at(4).nrCampoDati, 2013);
        QCOMPARE(list.at(16).nrCampoDati, 2035);
        QCOMPARE(list.at(45).nrCampoDati, 2036);
        QCOMPARE(list.at(61).nrCampoDati, 1200);
        QCOMPARE(list.at(62).nrCampoDati, 1123);
        QList<int> dates;
        QList<int> numbers;
        for (const TipoColonna &col : list.Colonne()) {
            // The XML name is passed as the message so that a failure inside the loop tells which
            // column it concerns.
            QVERIFY2(col.visibile && col.colonnaSistema && !col.IsProtetta(), qPrintable(col.nomeCampoXML));
            QCOMPARE(col.largUnit, qint64(220));
            // The names agree only because this book is in English; columnsTranslated() shows the
            // two drifting apart.
            QCOMPARE(col.nomeCampo, col.nomeCampoXML);
            if (col.defCampo.tipoValore == TVC_Data)
                dates << col.nrCampoDati;
            if (col.defCampo.tipoValore == TVC_Numero)
                numbers << col.nrCampoDati;
        }
        // Both lists were gathered over all the columns in their order, so this also fails when a
        // further column becomes a date or a number.
        QCOMPARE(dates, (QList<int>{1999, 2044, 2047, 2048}));
        QCOMPARE(numbers, QList<int>{2045});

        const TipoColonna *date = list.NcdFindColonna(1999);
        QCOMPARE(date->nomeCampoXML, QStringLiteral("JCTransactionDate"));
        QCOMPARE(date->intestazione1, QStringLiteral("JC Date"));
        QCOMPARE(date->descrizione, QStringLiteral("JournalTransaction Date"));
        // 2020 holds the whole group path and 2018 the account's own Gr. For an account in A10
        // they read "A/A1/A10/" and "A10", as accountInfo() checks.
        QCOMPARE(list.NcdFindColonna(2020)->nomeCampoXML, QStringLiteral("JCAccountGr"));
        QCOMPARE(list.NcdFindColonna(2018)->nomeCampoXML, QStringLiteral("JCAccountGrOriginal"));
        QCOMPARE(list.NcdFindColonna(2069)->nomeCampoXML, QStringLiteral("JCSegment10"));
        QCOMPARE(list.NcdFindColonna(1123)->intestazione1, QStringLiteral("VAT Contra A/C"));
        QCOMPARE(list.NcdFindColonna(2024)->intestazione1, QStringLiteral("Amt.Section."));
        QCOMPARE(list.NcdFindColonna(2000)->allineamento, 0);
        QCOMPARE(list.NcdFindColonna(2022)->allineamento, 1);

        for (qint32 ncd : {2022, 2036, 2034, 2024, 2115})
            QCOMPARE(list.NcdFindColonna(ncd)->defCampo.arrotonda.GetDecimals(), 2);
        QCOMPARE(list.NcdFindColonna(2035)->defCampo.arrotonda.GetDecimals(), 3);
        QCOMPARE(list.NcdFindColonna(2035)->defCampo.tipoValore, qint32(TVC_Importo));
    }

    // In another language the names and headers are translated, the XML
    // names stay English.
    void columnsTranslated()
    {
        using namespace TranslationFixture;
        // This message tells which language the module is for: its translation "it_IT" is the
        // locale that GetLanguage() is asked for below. The long text is part of the message's
        // identity and has to stay as it is.
        const QString info = message(QStringLiteral("en_US"), QStringLiteral("it_IT"),
                                     QStringLiteral("Locale in form of language_COUNTRY, where language is a "
                                                    "lowercase, two-letter ISO 639 language code, and country is "
                                                    "an uppercase, two-letter ISO 3166 country code"));
        // One translation carries three texts separated by semicolons: the column's name, its
        // header and its description. "GCData;Data GC;Data della registrazione" is split into the
        // three values compared at the end. The key is taken from ContaText itself, so it follows
        // the program's source text.
        const QString texts = message(ContaText(ContaText::CD_MOV_JOURNALCALC_DATA).source(),
                                      QStringLiteral("GCData;Data GC;Data della registrazione"));
        QString error;
        const QString qm = compile(m_dir.path(), QStringLiteral("zel7000it"),
                                   document(QStringLiteral("it_IT"), {{QStringLiteral("LangModuleInfo"), info},
                                                                      {QStringLiteral("ContaText"), texts}}),
                                   &error);
        // An empty path means that the compilation failed; the reason is then in error.
        QVERIFY2(!qm.isEmpty(), qPrintable(error));
        LanguageDll *dll = LanguageDll::GetInstance();
        QVERIFY(dll->LoadTranslator(qm));
        const LangModule *it = dll->GetLanguage(QLocale(QLocale::Italian, QLocale::Italy));
        QVERIFY(it);

        auto doc = newBooks(QStringLiteral("100.100.100"));
        // The language is chosen per document and must be set before the list is created, because
        // the names are put into the columns at that moment.
        doc->DatiBase().langModuleCurrent = it;
        const ColonnaList list = conta(*doc)->CreateCampiJournalCalc();
        const TipoColonna *date = list.NcdFindColonna(1999);
        QCOMPARE(date->nomeCampo, QStringLiteral("GCData"));
        QCOMPARE(date->intestazione1, QStringLiteral("Data GC"));
        QCOMPARE(date->descrizione, QStringLiteral("Data della registrazione"));
        QCOMPARE(date->nomeCampoXML, QStringLiteral("JCTransactionDate"));
        // This column has no translation in the module, yet its XML name is there all the same: it
        // does not depend on the language module.
        QCOMPARE(list.NcdFindColonna(2013)->nomeCampoXML, QStringLiteral("JCAccountID"));
    }

    // The XML of the options: element, document type, order of the
    // children, false flags as empty elements, and no unkeyed option.
    void paramToXml()
    {
        JournalTransactionsParam p;
        p.addAccountInfo = true;
        p.addTransactions = true;
        p.maxNrAnniPrecedenti = 4;
        // This option and the account filter have no key. They are set here so that their absence
        // from the list of tags below proves something.
        p.addInfoIva = true;
        p.filtroConti = {QStringLiteral("1000")};
        p.periodoComplessivo.SetPeriodo(QStringLiteral("20100101"), QStringLiteral("20101231"));
        const QDomElement e = p.ToXml().toElement();
        QCOMPARE(e.tagName(), QStringLiteral("JournalTransactionsParam"));
        QCOMPARE(e.ownerDocument().doctype().name(), QStringLiteral("JournalTransactionsParam"));
        QStringList tags;
        for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            tags << child.tagName();
        // The order is part of the check. Options left at their initial value, such as addBudget,
        // have an element too, so a reader finds the same ten children whatever is set.
        QCOMPARE(tags, (QStringList{"addAccountInfo", "addBudget", "addOpeningAmounts",
                                    "addSeparateLineForCostCenters", "addSegmenti", "addTransactions",
                                    "includiAnnoPrecedente", "maxNrAnniPrecedenti", "periodoComplessivo",
                                    "ParametriDlgCC_default"}));
        QCOMPARE(e.firstChildElement(QStringLiteral("addAccountInfo")).text(), QStringLiteral("1"));
        QVERIFY(e.firstChildElement(QStringLiteral("addBudget")).text().isEmpty());
        // An empty text() would also come from an element holding an empty text node; this makes
        // sure that there is no node at all.
        QVERIFY(!e.firstChildElement(QStringLiteral("addBudget")).hasChildNodes());
        QCOMPARE(e.firstChildElement(QStringLiteral("maxNrAnniPrecedenti")).text(), QStringLiteral("4"));
        // The period is nested one level deeper: its dates are in a DatiSelezionaPeriodo element
        // inside periodoComplessivo, not directly in the latter.
        const QDomElement period = e.firstChildElement(QStringLiteral("periodoComplessivo"))
                                       .firstChildElement(QStringLiteral("DatiSelezionaPeriodo"));
        QCOMPARE(period.firstChildElement(QStringLiteral("csPeriodo_DataInizio")).text(), QStringLiteral("20100101"));
    }

    // A round trip keeps the keyed options and the period; the unkeyed
    // options and the filter keep the reader's values. The element is also
    // found inside the "journalParam" wrapper of the customer lists.
    void paramRoundTrip_data()
    {
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("element") << false;
        QTest::newRow("journalParam wrapper") << true;
    }
    void paramRoundTrip()
    {
        QFETCH(bool, wrapped);
        JournalTransactionsParam p;
        p.addAccountInfo = true;
        p.addBudget = true;
        p.addOpeningAmounts = true;
        p.addSeparateLineForCostCenters = true;
        p.addSegmenti = true;
        p.addTransactions = true;
        p.includiAnnoPrecedente = true;
        p.maxNrAnniPrecedenti = 7;
        // These three are given the opposite of their initial values (false, true, false). If one
        // of them were stored, the reader would come out different from a new object and the last
        // checks would fail.
        p.addInfoIva = true;
        p.addBudgetAperture = false;
        p.controlloSaldi = true;
        p.periodoComplessivo.SetPeriodo(QStringLiteral("20100401"), QStringLiteral("20100630"));
        p.csDescrizioneParametri = QStringLiteral("mine");

        QDomDocument doc(QStringLiteral("ClientiFornitoriParam"));
        QDomElement root = doc.createElement(QStringLiteral("ClientiFornitoriParam"));
        doc.appendChild(root);
        QDomElement journal = doc.createElement(QStringLiteral("journalParam"));
        root.appendChild(journal);
        // The node made by ToXml() belongs to a document of its own, so it is imported, with its
        // children, before it can be appended to this one.
        journal.appendChild(doc.importNode(p.ToXml(), true));
        // Unwrapped, the reader gets the JournalTransactionsParam element itself; wrapped, it gets
        // the parent and has to find that element among the children.
        const QDomNode node = wrapped ? QDomNode(journal) : journal.firstChild();

        JournalTransactionsParam back;
        // The filter of p is empty, so an empty filter here could not tell "left alone" from
        // "overwritten". With "X" in it the two cases differ.
        back.filtroConti = {QStringLiteral("X")};
        back.FromXml(node);
        QVERIFY(back.addAccountInfo && back.addBudget && back.addOpeningAmounts);
        QVERIFY(back.addSeparateLineForCostCenters && back.addSegmenti && back.addTransactions);
        QVERIFY(back.includiAnnoPrecedente);
        QCOMPARE(back.maxNrAnniPrecedenti, 7);
        QVERIFY(back.periodoComplessivo == p.periodoComplessivo);
        QCOMPARE(back.csDescrizioneParametri, QStringLiteral("mine"));
        // Not stored: the reader's own values.
        QVERIFY(!back.addInfoIva);
        QVERIFY(back.addBudgetAperture);
        QVERIFY(!back.controlloSaldi);
        QCOMPARE(back.filtroConti, (std::set<QString>{QStringLiteral("X")}));
    }

    // Missing keys change nothing; "0" is a text and reads as true.
    void paramReading()
    {
        QDomDocument doc;
        QDomElement e = doc.createElement(QStringLiteral("JournalTransactionsParam"));
        QDomElement budget = doc.createElement(QStringLiteral("addBudget"));
        // The writer puts "1" for true and nothing for false, so the reader goes by whether there
        // is text. A "0" is never written for a false flag and therefore does not mean false.
        budget.appendChild(doc.createTextNode(QStringLiteral("0")));
        e.appendChild(budget);
        JournalTransactionsParam p;
        p.maxNrAnniPrecedenti = 3;
        p.addTransactions = true;
        p.FromXml(e);
        QVERIFY(p.addBudget);
        QVERIFY(p.addTransactions);
        QCOMPARE(p.maxNrAnniPrecedenti, 3);
        // A null node is accepted and counts as one with no keys: the values read so far remain.
        p.FromXml(QDomNode());
        QCOMPARE(p.maxNrAnniPrecedenti, 3);
    }

    // InitValues() brings the options, the page and the period back to those of a new object but
    // leaves the account filter alone. A caller who wants an unfiltered journal has to empty
    // filtroConti as well.
    void paramInitValues()
    {
        JournalTransactionsParam p;
        QCOMPARE(p.maxNrAnniPrecedenti, 1);
        QVERIFY(p.addBudgetAperture && p.apriDialogoImpostazioni && !p.addTransactions);
        p.maxNrAnniPrecedenti = 5;
        p.addBudgetAperture = false;
        p.addTransactions = true;
        p.lastPage = 3;
        p.filtroConti = {QStringLiteral("1000"), QStringLiteral("2000")};
        // A period with a start and no end is enough here: after InitValues() it must count as not
        // specified.
        p.periodoComplessivo.SetPeriodo(QStringLiteral("20100101"), QString());
        JournalTransactionsParam copy = p;
        QCOMPARE(copy.filtroConti.size(), size_t(2));
        p.InitValues();
        QCOMPARE(p.maxNrAnniPrecedenti, 1);
        QVERIFY(p.addBudgetAperture);
        QVERIFY(!p.addTransactions);
        QCOMPARE(p.lastPage, 0);
        QVERIFY(!p.periodoComplessivo.periodoSpecificato);
        QCOMPARE(p.filtroConti.size(), size_t(2));
    }

    // The journal table: numbers, flags, column order, views, protected
    // lines; a second call keeps the table and replaces its rows inside
    // one reset of its views.
    void dataUnit()
    {
        auto doc = newBooks(QStringLiteral("100.110.100"));
        ContBase *c = conta(*doc);
        JournalTransactions journal(c);
        journal.GetRighe().AddRiga(riga({{1999, QStringLiteral("20100105")}, {2013, QStringLiteral("1000")}}), true);
        journal.GetRighe().AddRiga(riga({{1999, QStringLiteral("20100106")}, {2013, QStringLiteral("2000")}}), true);

        ZDTabDati *table = journal.CreateDataUnitFromJournal();
        QVERIFY(table);
        QCOMPARE(doc->GetTabDati(161), table);
        QCOMPARE(table->GetCopiaDi(), 103);
        QCOMPARE(table->GetOrdine(), 97);
        QVERIFY(!table->IsSaveData());
        QVERIFY(!table->IsSaveStructure());
        QVERIFY(table->IsVisible());
        QCOMPARE(table->GetName(), QStringLiteral("Journal"));

        const TipoVisteList &views = table->GetVisteList();
        QList<int> numbers;
        for (int i = 0; i < views.count(); ++i)
            numbers << views.at(i).nrVista;
        // The views are listed in display order, not by number: view 2 is last, at index 6. The
        // checks below therefore look up a view's index in this list.
        QCOMPARE(numbers, (QList<int>{1, 14, 300, 15, 301, 302, 2}));
        QCOMPARE(views.GetDefaultNrVista(), 1);
        QCOMPARE(views.GetNrRigheAltTitCol(), 2);
        const ColonnaList &def = views.GetDefinizioneColonne();
        QCOMPARE(def.at(0).nrCampoDati, 1999);
        // The table's columns do not simply follow CreateCampiJournalCalc(), where 2000 is second:
        // here 2001 comes right after the date.
        QCOMPARE(def.at(1).nrCampoDati, 2001);
        QVERIFY(def.NcdColExist(1010) && def.NcdColExist(1123));
        QList<int> shown;
        for (const TipoColonna &col : def.Colonne())
            if (col.visibile)
                shown << col.nrCampoDati;
        // Sorted because only the set of visible fields matters here, not where their columns
        // stand.
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, (QList<int>{1012, 1030, 1031, 1999, 2013, 2015}));

        // Turns a view number into its index, so the number must be one of those listed above. A
        // field with no column in the view counts as not visible, which is why the negative checks
        // hold for hidden and for absent columns alike.
        auto visible = [&](qint32 view, qint32 ncd) {
            const TipoColonna *col = views.at(numbers.indexOf(view)).NcdFindColonna(ncd);
            return col && col->visibile;
        };
        QVERIFY(visible(1, 1999) && visible(1, 2022) && visible(1, 1111) && visible(1, 2049));
        QVERIFY(!visible(1, 2001) && !visible(1, 2060));
        QVERIFY(visible(14, 2115) && visible(14, 1012) && !visible(14, 2022));
        QVERIFY(visible(300, 2019) && !visible(300, 2010));
        QVERIFY(visible(15, 2012) && visible(301, 2069) && visible(302, 2087));
        for (const TipoColonna &col : views.at(numbers.indexOf(2)).Colonne())
            QVERIFY(col.visibile);

        QCOMPARE(table->count(), qint64(2));
        QVERIFY(table->IsRigaProtetta(0) && table->IsRigaProtetta(1));
        QCOMPARE(cell(*table->GetRigaList(), 1, 2013), QStringLiteral("2000"));
        // The rows must not share a unique number, or the table could not tell them apart.
        QVERIFY(table->GetRigaList()->at(0).nrUnico != table->GetRigaList()->at(1).nrUnico);

        // The spies are attached after the first creation, so they count the resets of the second
        // call only.
        QSignalSpy begin(table, &ZDTabDati::BeginResetTable);
        QSignalSpy end(table, &ZDTabDati::EndResetTable);
        // An empty list of lines still leaves one row in the table, an empty one, so the count
        // goes from 2 to 1 and not to 0.
        RigaList none;
        QCOMPARE(journal.CreateDataUnit(none), table);
        QCOMPARE(begin.count(), 1);
        QCOMPARE(end.count(), 1);
        // Counts the data units numbered 161 to show that the second call reused the table; equal
        // pointers alone would not exclude an additional one.
        int journals = 0;
        for (int i = 0; i < doc->GetZelDataUnitCount(); ++i)
            journals += doc->GetZelDataUnitAt(i)->GetTipoDataUnit() == 161 ? 1 : 0;
        QCOMPARE(journals, 1);
        QCOMPARE(table->count(), qint64(1));
        QVERIFY(table->GetRigaList()->at(0).IsRigaVuota());
    }

    // Without a ContBase there is no document to put the table in: the result is null, and callers
    // have to check for it.
    void dataUnitNeedsTransactions()
    {
        JournalTransactions none(nullptr);
        RigaList lines;
        QVERIFY(!none.CreateDataUnit(lines));
    }

    // Group paths, group descriptions, the first row of an id, accounts
    // before categories, contra accounts, and lines without a row.
    void accountInfo()
    {
        auto doc = newBooks(QStringLiteral("100.100.100"));
        JournalTransactions journal(conta(*doc));
        RigaList &accounts = journal.GetContiCopia();
        // The rows cover one case each: 1000 has three levels of groups, 1010 has no group, 1020
        // sits in X and Y, which contain each other, and the second 1000 repeats an id. The groups
        // come after their accounts, so they cannot be resolved in a single pass down the table.
        accounts.AddRiga(account(QStringLiteral("1000"), QStringLiteral("Cash"), QStringLiteral("A10"), QStringLiteral("1")), true);
        accounts.AddRiga(account(QStringLiteral("1010"), QStringLiteral("Bank"), QString()), true);
        accounts.AddRiga(account(QStringLiteral("1020"), QStringLiteral("Loop"), QStringLiteral("X")), true);
        accounts.AddRiga(account(QStringLiteral("1000"), QStringLiteral("Second"), QStringLiteral("A")), true);
        accounts.AddRiga(group(QStringLiteral("A10"), QStringLiteral("Liquid"), QStringLiteral("A1")), true);
        accounts.AddRiga(group(QStringLiteral("A1"), QStringLiteral("Current"), QStringLiteral("A")), true);
        accounts.AddRiga(group(QStringLiteral("A"), QStringLiteral("Assets"), QString()), true);
        accounts.AddRiga(group(QStringLiteral("X"), QStringLiteral("X group"), QStringLiteral("Y")), true);
        accounts.AddRiga(group(QStringLiteral("Y"), QStringLiteral("Y group"), QStringLiteral("X")), true);
        // The same id as an account: the account's facts must win, and "Category" must not appear
        // in any result.
        journal.GetCategorieCopia().AddRiga(account(QStringLiteral("1000"), QStringLiteral("Category"), QString()), true);
        journal.GetCategorieCopia().AddRiga(account(QStringLiteral("C1"), QStringLiteral("Sales"), QString(), QStringLiteral("4")), true);

        RigaList &lines = journal.GetRighe();
        lines.AddRiga(line(QStringLiteral("1000"), QStringLiteral("10.00"), QStringLiteral("C1")), true);
        lines.AddRiga(line(QStringLiteral("1010"), QStringLiteral("-5.00"), QStringLiteral("9999")), true);
        lines.AddRiga(line(QStringLiteral("1020"), QStringLiteral("1.00")), true);
        lines.AddRiga(line(QStringLiteral("9999"), QStringLiteral("3.00"), QStringLiteral("1000")), true);
        journal.CompletaAccountInfo();
        // The completed lines are read through GetLinee(), because facts may be kept beside the
        // lines rather than in the rows of GetRighe().
        const JournalLinee &read = journal.GetLinee();

        QCOMPARE(cell(read, 0, J::JCAccountDes), QStringLiteral("Cash"));
        // The path is found upwards and written from the top: Gr A10 lies in A1, A1 in A, and A in
        // nothing, which gives "A/A1/A10/". The description is that of the nearest group only,
        // A10.
        QCOMPARE(cell(read, 0, J::JCAccountGr), QStringLiteral("A/A1/A10/"));
        QCOMPARE(cell(read, 0, J::JCAccountGrOriginal), QStringLiteral("A10"));
        QCOMPARE(cell(read, 0, J::JCAccountGrDes), QStringLiteral("Liquid"));
        QCOMPARE(cell(read, 0, J::JCAccountClass), QStringLiteral("1"));
        QCOMPARE(cell(read, 0, J::JCContraAccountDes), QStringLiteral("Sales"));
        QCOMPARE(cell(read, 0, J::JCContraAccountClass), QStringLiteral("4"));
        // An account or category that exists but has no group gets "/", not an empty path.
        QCOMPARE(cell(read, 0, J::JCContraAccountGr), QStringLiteral("/"));

        QCOMPARE(cell(read, 1, J::JCAccountGr), QStringLiteral("/"));
        QVERIFY(cell(read, 1, J::JCAccountGrDes).isEmpty());
        QVERIFY(cell(read, 1, J::JCContraAccountDes).isEmpty());
        // From X the search goes to Y, whose Gr is X again. A group already met ends the path, so
        // the result is "Y/X/" and the search does not run for ever.
        QCOMPARE(cell(read, 2, J::JCAccountGr), QStringLiteral("Y/X/"));
        QCOMPARE(cell(read, 2, J::JCAccountGrDes), QStringLiteral("X group"));

        // 9999 has no row, so even its path stays empty, unlike the "/" of 1010. An unknown
        // account does not stop its line's contra account from being completed, as the next check
        // shows.
        for (qint32 ncd : {J::JCAccountDes, J::JCAccountClass, J::JCAccountGr, J::JCAccountGrOriginal,
                           J::JCAccountGrDes, J::JCAccountSection, J::JCAmountSection})
            QVERIFY2(cell(read, 3, ncd).isEmpty(), qPrintable(QString::number(ncd)));
        QCOMPARE(cell(read, 3, J::JCContraAccountDes), QStringLiteral("Cash"));
        QCOMPARE(journal.GetMapAccountInfo().value(QStringLiteral("1000")).descrizione, QStringLiteral("Cash"));
    }

    // Sections of double-entry accounts: the row's own Section or that of
    // the nearest row above; sections 2 and 4 invert the amount. An
    // income-expense journal keeps the amount as it is.
    void sections_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QStringList>("amounts");
        // By line: 1000 and 1010 take section 1 from the row above them, 2000 has its own 2, and
        // 3000 takes 4. So -3.00 in section 1 stays, while -5.00 in section 2 becomes 5.00.
        QTest::newRow("double entry") << "100.100.100" << QStringList{"1", "1", "2", "4"}
                                      << QStringList{"10.00", "-3.00", "5.00", ""};
        QTest::newRow("income-expense") << "110.100.100" << QStringList{"", "", "", ""}
                                        << QStringList{"10.00", "-3.00", "-5.00", ""};
    }
    void sections()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, sections);
        QFETCH(QStringList, amounts);
        auto doc = newBooks(type);
        JournalTransactions journal(conta(*doc));
        RigaList &accounts = journal.GetContiCopia();
        // A row with a section and no id acts as a heading: it applies to the accounts below until
        // a row with another section.
        accounts.AddRiga(riga({{4, QStringLiteral("1")}}), true);
        accounts.AddRiga(account(QStringLiteral("1000"), QStringLiteral("Cash"), QString()), true);
        accounts.AddRiga(account(QStringLiteral("1010"), QStringLiteral("Bank"), QString()), true);
        TipoRiga liability = account(QStringLiteral("2000"), QStringLiteral("Loan"), QString());
        // The account's own section takes precedence over the 1 of the heading above.
        liability.CampoDatiSet(4, QStringLiteral("2"));
        accounts.AddRiga(liability, true);
        accounts.AddRiga(riga({{4, QStringLiteral("4")}}), true);
        accounts.AddRiga(account(QStringLiteral("3000"), QStringLiteral("Sales"), QString()), true);
        RigaList &lines = journal.GetRighe();
        lines.AddRiga(line(QStringLiteral("1000"), QStringLiteral("10.00")), true);
        lines.AddRiga(line(QStringLiteral("1010"), QStringLiteral("-3.00")), true);
        lines.AddRiga(line(QStringLiteral("2000"), QStringLiteral("-5.00")), true);
        // An empty amount in a section that inverts: it must stay empty rather than turn into a
        // zero.
        lines.AddRiga(line(QStringLiteral("3000"), QString()), true);
        journal.CompletaAccountInfo();
        const JournalLinee &read = journal.GetLinee();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(cell(read, i, J::JCAccountSection), sections.at(i));
            QCOMPARE(cell(read, i, J::JCAmountSection), amounts.at(i));
        }
    }

    // Each year file, in code order and widened to whole months, is tried
    // with the start and then the end of the period.
    void siglaFilePeriod_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");
        // The start lies in P1 and the end in C. C comes first in code order and is tried with
        // both dates before P1 is tried at all, so C is the answer although the period begins in
        // P1.
        QTest::newRow("from the previous year") << "20091215" << "20100110" << "C";
        QTest::newRow("previous year") << "20090301" << "20090331" << "P1";
        // C runs from 15 January to 15 December 2010. 3 January is found only because the file's
        // period is widened to begin on 1 January; the next case does the same for 20 December at
        // the other end.
        QTest::newRow("widened to the month") << "20100103" << "20100104" << "C";
        QTest::newRow("end widened") << "20101220" << "20101230" << "C";
        // P2 and P10 cover the same year, so the order decides. Codes compare as text, and "P10"
        // sorts before "P2".
        QTest::newRow("P10 before P2") << "20070601" << "20070630" << "P10";
        QTest::newRow("no year file") << "19900101" << "19900131" << "";
    }
    void siglaFilePeriod()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        JournalTransactions journal(nullptr);
        // Adds a year file known by its code and period alone. P2 goes in before P10 and P10 is
        // still found first, so the order of insertion has no influence.
        auto year = [&](const QString &code, const char *from, const char *to) {
            JTransactionsSingleYearInfo info;
            info.siglaFile = code;
            info.periodo.SetPeriodo(QString::fromLatin1(from), QString::fromLatin1(to));
            journal.GetAnni().insert(code, info);
        };
        year(QStringLiteral("C"), "20100115", "20101215");
        year(QStringLiteral("P1"), "20090101", "20091231");
        year(QStringLiteral("P2"), "20070101", "20071231");
        year(QStringLiteral("P10"), "20070101", "20071231");
        QCOMPARE(journal.GetSiglaFilePeriod(CPeriod(start, end)), expected);
    }

    // Clear() empties the lines, the year files, the copied tables, the known accounts and the
    // maps, but keeps the options and the highest segment level. The latter has to be reset by its
    // own call before an unrelated build.
    void yearFilesAndClear()
    {
        auto doc = newBooks(QStringLiteral("100.100.100"));
        JournalTransactions journal(conta(*doc));
        QCOMPARE(journal.GetNcdXbrlTabConti(), -1);
        QCOMPARE(journal.GetNcdXbrlTabCat(), -1);
        QCOMPARE(JournalTransactions(nullptr).GetNcdXbrlTabConti(), -1);
        ColonnaList xbrl;
        // The column is added to table 100 only. The number was -1 before and is 4100 afterwards
        // on the same journal, so it is looked up when asked for and not remembered from the first
        // call.
        xbrl.ColonnaInsertAt(TipoColonna(QStringLiteral("XbrlName"), 4100, TipoDefCampo(TVC_Testo), 100), 0);
        doc->GetTabDati(100)->VisteNotifyDatiCampoChange(xbrl);
        QCOMPARE(journal.GetNcdXbrlTabConti(), 4100);

        JTransactionsSingleYearInfo info;
        QCOMPARE(info.indiceFile, 0);
        QVERIFY(!info.nonDatato && info.nomeFile.isEmpty() && !info.periodo.periodoSpecificato);
        info.siglaFile = QStringLiteral("P1");
        journal.GetAnni().insert(info.siglaFile, info);
        QVERIFY(journal.GetJournalList(QStringLiteral("P1")));
        // A code without a year file gives null, which callers have to expect.
        QVERIFY(!journal.GetJournalList(QStringLiteral("C")));

        journal.GetRighe().AddRiga(line(QStringLiteral("1000"), QStringLiteral("1")), true);
        journal.GetContiCopia().AddRiga(account(QStringLiteral("1000"), QString(), QString()), true);
        journal.GetCategorieCopia().AddRiga(account(QStringLiteral("C"), QString(), QString()), true);
        journal.GetContiConosciuti().insert(QStringLiteral("1000"));
        journal.GetMapXbrl().insert(QStringLiteral("1000"), QStringLiteral("x"));
        // Fills the map of account facts; otherwise its being empty after Clear() would show
        // nothing.
        journal.CompletaAccountInfo();
        journal.AggiornaLivelloSegmentoMax(3);
        // The level only ever rises here: 2 after 3 leaves 3, whatever the order in which the
        // lines report theirs.
        journal.AggiornaLivelloSegmentoMax(2);
        journal.GetParam().addBudget = true;
        journal.Clear();
        QVERIFY(journal.GetRighe().isEmpty() && journal.GetAnni().isEmpty());
        QVERIFY(journal.GetContiCopia().isEmpty() && journal.GetCategorieCopia().isEmpty());
        QVERIFY(journal.GetContiConosciuti().empty() && journal.GetMapXbrl().isEmpty());
        QVERIFY(journal.GetMapAccountInfo().isEmpty());
        QCOMPARE(journal.GetLivelloSegmentoMax(), 3);
        QVERIFY(journal.GetParam().addBudget);
        journal.ResetLivelloSegmentoMax();
        QCOMPARE(journal.GetLivelloSegmentoMax(), 0);
    }

private:
    // Deleted with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

} // namespace zt_journaltransactions

using zt_journaltransactions::TestJournalTransactions;

ZEL_TEST(TestJournalTransactions)
#include "tst_journaltransactions.moc"

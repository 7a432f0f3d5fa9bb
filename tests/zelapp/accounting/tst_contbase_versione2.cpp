// Headerless files of the program's second generation (written here by the
// test writer) opened by the document manager: converted into a new
// document of the corresponding current type, field by field; random files
// and files of types without a conversion stay "Invalid file format".
#include "common/avviodocumenti.h"
#include "common/larghezzecolonne.h"
#include "common/messagetexts.h"
#include "common/scrittore2.h"
#include "common/zeltest.h"

#include "base/converters/convtoxml.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/accounting/contbase.h"

#include <QBuffer>
#include <QDomDocument>
#include <QtTest/QtTest>

namespace zt_contbase_versione2 {

namespace {

// Shorthand for the row builder. It is called like a plain function below, so a row is written as
// pairs of field number and text, and a field not named has no pair at all.
constexpr auto riga = &Scrittore300::riga;

// Truncate matters because several data rows write to the same path one after another: without it,
// a shorter file would keep the tail of the longer one before it. Comparing the count with the
// size also lets an empty array succeed (0 == 0), which the "empty" row of notAVersion2File needs.
// The file is closed when f goes out of scope, so the caller can open the path at once.
bool scriviBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A double-entry file of type 105.100, which the conversion turns into type 100.130. Three tests
// open it as it is, and notAVersion2File cuts or alters copies of it, so a change here touches the
// expectations of all of them.
QByteArray doppia2()
{
    Scrittore2 w(105, 100);
    // Two of these values are checked after the conversion: "CHF" in field 20 becomes the base
    // currency, and "1170" in field 11 comes back in field 1017 of the VAT code V7.6.
    w.inizio({{10, "2200"}, {11, "1170"}, {12, "0"}, {20, "CHF"}});
    // A user column stored as 3716 (numbers from 128 on are raised by 384),
    // columns with widths of their own.
    w.larghezza(90, 400);
    // Field 6 of the accounts has no place in the current type; field 8
    // neither, and no column of the old file shows it.
    w.tabella(100, {{"Account", 1}, {"Description", 2}, {"Mine", 3716}, {"Old note", 6}},
              {riga({{1, " 1000 "}, {2, "Cash"}, {6, "see ledger"}}), riga({{1, "2200"}, {2, "VAT due"}, {8, "unseen"}})});
    w.complemento(true);
    // The two rows cover both ways of naming a VAT code. The first has rate -7.6 and no code and
    // must become "V7.6"; the second has rate 2.4 with code "K" and must become "K2.4".
    w.tabella(101, {{"Date", 1}, {"Doc", 2}, {"Description", 3}, {"Amount", 6}, {"Rate", 9}, {"Code", 13}},
              {riga({{1, "20240105"}, {2, "D1"}, {3, "Purchase"}, {6, "100"}, {9, "-7.6"}}),
               riga({{1, "20240106"}, {2, "D2"}, {3, "Sale"}, {6, "50"}, {9, "2.4"}, {13, "K"}})});
    w.complemento(false);
    return w.fine();
}

// A VAT declaration of that generation (type 135.100): transactions in
// table 100, VAT codes in 101, a due-VAT code with a minus sign.
QByteArray dichiarazioneIva2()
{
    Scrittore2 w(135, 100);
    w.inizio({});
    w.tabella(100, {{"Date", 1}, {"Doc", 2}, {"Description", 3}, {"Amount", 7}, {"Code", 14}},
              {riga({{1, "20240105"}, {2, "F1"}, {3, "Office chairs"}, {7, "120.00"}, {14, "B7"}}),
               riga({{1, "20240107"}, {2, "F2"}, {3, "Consulting"}, {7, "300.00"}, {14, "V7"}})});
    w.tabella(101, {{"Code", 2}, {"Description", 3}, {"Rate", 5}},
              {riga({{2, "B7"}, {3, "Input tax"}, {5, "7.7"}}), riga({{2, "V7"}, {3, "Sales tax"}, {5, "-7.7"}})});
    return w.fine();
}

// Report definitions of type 100.120, expected back as 100.500. Field 36 of the second row is in
// no column of the list above it, yet its text must arrive in column 1019, unlike field 8 of the
// accounts in doppia2, which is dropped and logged.
QByteArray prospetto2()
{
    Scrittore2 w(100, 120);
    w.inizio({});
    w.tabella(100, {{"Group", 31}, {"Description", 2}, {"Gr", 33}, {"Print", 35}},
              {riga({{31, "1"}, {2, "Assets"}, {33, "10"}, {35, "x"}}), riga({{2, "Liabilities"}, {36, "y"}})});
    return w.fine();
}

// An address book of type 400.120, expected back as 400.100. The second row has no phone, so that
// the export is also read where a cell is empty.
QByteArray rubrica2()
{
    Scrittore2 w(400, 120);
    w.inizio({});
    w.tabella(100, {{"Name", 1}, {"Phone", 2}}, {riga({{1, "Rossi"}, {2, "555-1234"}}), riga({{1, "Bianchi"}})});
    return w.fine();
}

// The document's tables as the XML export writes them.
QByteArray esportaXml(ZelCartella *doc)
{
    ConvToXml conv{ConvertTo_Parametri(2)};
    for (int i = 0; i < doc->GetZelDataUnitCount(); ++i) {
        // A data unit that is no ZDTabDati gives null here and is skipped, so only tables reach
        // the export.
        auto *table = qobject_cast<ZDTabDati *>(doc->GetZelDataUnitAt(i));
        if (!table)
            continue;
        QString text;
        QTextStream out(&text);
        // The export has two stages: each table is first turned into a text and put in the
        // converter's list, and WriteAll then writes the document once the loop is over. A table
        // that fails ends the whole export with an empty array, from which the caller cannot get
        // the expected texts.
        if (!conv.Add_Tabella(out, table, 0))
            return QByteArray();
        out.flush();
        conv.AddToListaCStringTabelle(text);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return conv.WriteAll(&buffer, doc) ? buffer.data() : QByteArray();
}

// The texts of one column of a table in the exported XML, row by row (""
// for a row without the cell): the column is found by its number in the
// table's field list, its cells by the element name that list gives.
QStringList testiXml(const QDomDocument &xml, quint32 tableNumber, qint32 ncd)
{
    const QDomNodeList tables = xml.elementsByTagName(QStringLiteral("Table"));
    for (int t = 0; t < tables.count(); ++t) {
        const QDomElement table = tables.at(t).toElement();
        // Tables are matched by their number in decimal, not by their place in the document, so
        // the order of the export does not matter.
        if (table.firstChildElement(QStringLiteral("IDNumber")).text() != QString::number(tableNumber))
            continue;
        // Stays empty until a field with the wanted number is found. The field's ID goes through
        // NomeElementoValido because an ID need not be usable as an XML element name, and the
        // cells have to be looked up under the converted name.
        QString element;
        const QDomElement fields = table.firstChildElement(QStringLiteral("FieldList"));
        for (QDomElement f = fields.firstChildElement(QStringLiteral("Field")); !f.isNull();
             f = f.nextSiblingElement(QStringLiteral("Field")))
            if (f.firstChildElement(QStringLiteral("Number")).text() == QString::number(ncd))
                element = ConvToXml::NomeElementoValido(f.attribute(QStringLiteral("ID")));
        // The failure is returned as a list with one explaining text. The expected lists have two
        // entries each, so the comparison fails and its output tells what was not found; the last
        // return does the same for a table.
        if (element.isEmpty())
            return {QStringLiteral("no column %1").arg(ncd)};
        QStringList texts;
        // A row without the cell gives a null element, whose text is empty. It is still added, so
        // entry n of the result belongs to row n.
        const QDomElement rows = table.firstChildElement(QStringLiteral("RowList"));
        for (QDomElement r = rows.firstChildElement(QStringLiteral("Row")); !r.isNull();
             r = r.nextSiblingElement(QStringLiteral("Row")))
            texts << r.firstChildElement(element).text();
        return texts;
    }
    return {QStringLiteral("no table %1").arg(tableNumber)};
}

} // namespace

// Each test writes a file, opens it through the document manager and inspects the new document or
// the messages. Qt Test runs initTestCase once before all tests, cleanup after every test and
// every data row, even a failed one, and cleanupTestCase once at the end. If initTestCase fails,
// no test runs.
class TestContBaseVersione2 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // The message list is shared by the whole program and the tests search it for given texts.
    // Without clearing it, "File conversion from version: 2.02" left by one data row would satisfy
    // the check of the next.
    void cleanup()
    {
        m_avvio.rilascia();
        ToolMgr::msgMgr->ClearList(true);
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void doubleEntryConverted()
    {
        const QString path = m_avvio.path("double2.ac");
        QVERIFY(scriviBytes(path, doppia2()));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        // Handed over right after the null check, because a failing QVERIFY or QCOMPARE returns
        // from the function and would skip a later call.
        m_avvio.tieni(doc);
        QVERIFY(messageTexts().contains(QStringLiteral("File conversion from version: 2.02")));
        QVERIFY(doc->IsConvertita());
        // Although just read from disk, a converted document counts as modified.
        QVERIFY(doc->IsModified());
        QCOMPARE(doc->GetAppDes().gruppo, 100);
        QCOMPARE(doc->GetAppDes().sottoTipo, 130);
        QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Header one"));
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta && conta->IsDoppia());
        QCOMPARE(conta->GetDatiBaseConta().DivisaBase, QStringLiteral("CHF"));

        const ZDTabDati *accounts = doc->GetTabDati(100);
        QCOMPARE(accounts->GetRigaList()->count(), qint64(2));
        // The old file holds " 1000 ": the conversion trims the account number. Compare
        // simpleIncomeExpense, where the category "Food " of a transaction keeps its space.
        QCOMPARE(accounts->GetRigaList()->at(0).CampoDatiGet(1011), QStringLiteral("1000"));
        QCOMPARE(accounts->GetRigaList()->at(0).CampoDatiGet(1012), QStringLiteral("Cash"));
        QVERIFY(accounts->GetVisteList().GetDefinizioneColonne().NcdColExist(4100));

        // The transactions move from table 101 of the old file to table 103, and their date and
        // description from fields 1 and 3 to 1010 and 1012.
        const RigaList &mov = *doc->GetTabDati(103)->GetRigaList();
        QCOMPARE(mov.count(), qint64(2));
        QCOMPARE(mov.at(0).CampoDatiGet(1010), QStringLiteral("20240105"));
        QCOMPARE(mov.at(0).CampoDatiGet(1012), QStringLiteral("Purchase"));
        QCOMPARE(mov.at(0).CampoDatiGet(1111), QStringLiteral("V7.6"));
        QCOMPARE(mov.at(1).CampoDatiGet(1111), QStringLiteral("K2.4"));
        // (The rate of each transaction is then recalculated from its code.)

        const RigaList &codes = *doc->GetTabDati(110)->GetRigaList();
        // The code is searched for by its name, so the test does not depend on its position or on
        // how many codes the table holds. The value -1 means not found and must be ruled out
        // before at() is called with it.
        qint64 v76 = -1;
        for (qint64 i = 0; i < codes.count(); ++i)
            if (codes.at(i).CampoDatiGet(1011) == QLatin1String("V7.6"))
                v76 = i;
        QVERIFY(v76 >= 0);
        // The sign of the old rate is split off: -7.6 gives the mark "X" in 1015 and the plain
        // rate "7.6" in 1016. The positive 2.4 of K2.4 leaves 1015 empty.
        QCOMPARE(codes.at(v76).CampoDatiGet(1015), QStringLiteral("X"));
        QCOMPARE(codes.at(v76).CampoDatiGet(1016), QStringLiteral("7.6"));
        QCOMPARE(codes.at(v76).CampoDatiGet(1017), QStringLiteral("1170"));
        bool k24 = false;
        // The three conditions are joined inside the loop so that one and the same row has to meet
        // them all.
        for (qint64 i = 0; i < codes.count(); ++i)
            k24 = k24 || (codes.at(i).CampoDatiGet(1011) == QLatin1String("K2.4")
                          && codes.at(i).CampoDatiGet(1016) == QLatin1String("2.4")
                          && codes.at(i).CampoDatiGet(1015).isEmpty());
        QVERIFY(k24);
    }

    // A text that the conversion cannot carry is named in the log.
    void textsLeftOutAreLogged()
    {
        const QString path = m_avvio.path("leftout2.ac");
        QVERIFY(scriviBytes(path, doppia2()));
        ZelCartella *doc = m_avvio.apri(path);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        const QStringList texts = messageTexts();
        // The list is searched for the whole message, so any change of its wording breaks this
        // check. Field 6 has a column in the old file and is named by its heading; field 8 has
        // none and is named by its number alone.
        QVERIFY2(texts.contains(QStringLiteral("File conversion: the texts of column \"Old note\" (field 6) of table "
                                               "\"Accounts\" are not kept: the current application has no column "
                                               "for them")),
                 qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(QStringLiteral("File conversion: the texts of field 8 of table \"Accounts\" are not "
                                               "kept: the old file shows them in no column and the current "
                                               "application has no column for them")),
                 qPrintable(texts.join('|')));
        // The columns the conversion carries are not named.
        for (const QString &text : texts)
            QVERIFY2(!text.contains(QLatin1String("\"Mine\"")) && !text.contains(QLatin1String("\"Description\"")),
                     qPrintable(text));
    }

    // The widths of the converted books are those their first save writes.
    void widthsKeptBySave()
    {
        const QString path = m_avvio.path("widths2.ac");
        QVERIFY(scriviBytes(path, doppia2()));
        const LarghezzePrimaDopo widths =
            larghezzePrimaEDopoSalvataggio(m_avvio, path, m_avvio.path("widths2-saved.ac"));
        // Two empty results would compare equal, so the comparison below proves something only if
        // widths were read before the save.
        QVERIFY(!widths.prima.isEmpty());
        QCOMPARE(widths.dopo, widths.prima);
    }

    // A file of type 110.100 becomes 110.110. Its transactions go from table 102 to 103, and the
    // separate income and expense fields (5 and 6) end in one field, 1357, with the direction
    // carried by the sign of the amount.
    void simpleIncomeExpense()
    {
        Scrittore2 w(110, 100);
        w.inizio({});
        w.tabella(101, {{"Category", 1}, {"Description", 2}}, {riga({{1, "Food"}, {2, "Food"}})});
        w.tabella(102, {{"Date", 1}, {"Description", 3}, {"Amount", 4}, {"Income", 5}, {"Expense", 6}},
                  {riga({{1, "20240105"}, {3, "Lunch"}, {4, "12.50"}, {6, "Food "}}),
                   riga({{1, "20240106"}, {3, "Salary"}, {4, "100"}, {5, "Wage"}})});
        const QString path = m_avvio.path("simple2.ac");
        QVERIFY(w.salva(path));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        m_avvio.tieni(doc);
        QCOMPARE(doc->GetAppDes().gruppo, 110);
        QCOMPARE(doc->GetAppDes().sottoTipo, 110);
        const RigaList &mov = *doc->GetTabDati(103)->GetRigaList();
        QCOMPARE(mov.count(), qint64(2));
        // Only an expense: the account is the expense, the amount negative.
        QCOMPARE(mov.at(0).CampoDatiGet(1357), QStringLiteral("Food "));
        QCOMPARE(mov.at(0).CampoDatiGet(1351), QStringLiteral("-12.50"));
        QCOMPARE(mov.at(0).CampoDatiGet(1022), QString());
        QCOMPARE(mov.at(1).CampoDatiGet(1357), QStringLiteral("Wage"));
        // The old text "100" gains its two decimals in the conversion; with an income the sign
        // stays positive.
        QCOMPARE(mov.at(1).CampoDatiGet(1351), QStringLiteral("100.00"));
        QCOMPARE(doc->GetTabDati(101)->GetRigaList()->at(0).CampoDatiGet(1011), QStringLiteral("Food"));
    }

    // The other types of that generation open converted, and their texts
    // are those the XML export of the new document gives. A column is named
    // by its number, or by its name where the conversion chose the number
    // (the address book's).
    void otherTypesReadBackThroughXml_data()
    {
        // The names and types must match the QFETCH calls of the test exactly. That is why the
        // table numbers below carry the suffix u: a plain int would not fit the quint32 column.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<quint32>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("texts");
        const QByteArray dich = dichiarazioneIva2();
        QTest::newRow("VAT declaration, descriptions") << dich << "130.110" << 103u << "1012"
                                                       << QStringList{"Office chairs", "Consulting"};
        QTest::newRow("VAT declaration, docs") << dich << "130.110" << 103u << "1011" << QStringList{"F1", "F2"};
        QTest::newRow("VAT declaration, codes") << dich << "130.110" << 103u << "1111" << QStringList{"B7", "V7"};
        QTest::newRow("VAT declaration, code ids") << dich << "130.110" << 110u << "1011" << QStringList{"B7", "V7"};
        QTest::newRow("VAT declaration, code texts")
            << dich << "130.110" << 110u << "1012" << QStringList{"Input tax", "Sales tax"};
        // A rate with a minus sign is a code of due VAT.
        QTest::newRow("VAT declaration, rates") << dich << "130.110" << 110u << "1016" << QStringList{"7.7", "7.7"};
        // Read from the XML, the mark of a due code is "1", while doubleEntryConverted gets "X"
        // for the same field number through CampoDatiGet.
        QTest::newRow("VAT declaration, due") << dich << "130.110" << 110u << "1015" << QStringList{"", "1"};
        const QByteArray prosp = prospetto2();
        QTest::newRow("report definitions, groups") << prosp << "100.500" << 100u << "1010" << QStringList{"1", ""};
        QTest::newRow("report definitions, descriptions")
            << prosp << "100.500" << 100u << "1012" << QStringList{"Assets", "Liabilities"};
        QTest::newRow("report definitions, gr") << prosp << "100.500" << 100u << "1014" << QStringList{"10", ""};
        QTest::newRow("report definitions, options 1") << prosp << "100.500" << 100u << "1018" << QStringList{"x", ""};
        QTest::newRow("report definitions, options 2") << prosp << "100.500" << 100u << "1019" << QStringList{"", "y"};
        const QByteArray rubr = rubrica2();
        QTest::newRow("address book, names") << rubr << "400.100" << 100u << "Name"
                                             << QStringList{"Rossi", "Bianchi"};
        QTest::newRow("address book, phones") << rubr << "400.100" << 100u << "Phone" << QStringList{"555-1234", ""};
    }
    void otherTypesReadBackThroughXml()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QFETCH(quint32, table);
        QFETCH(QString, column);
        QFETCH(QStringList, texts);
        const QString path = m_avvio.path("other2.ac");
        QVERIFY(scriviBytes(path, bytes));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        m_avvio.tieni(doc);
        QVERIFY(doc->IsConvertita());
        QVERIFY(messageTexts().contains(QStringLiteral("File conversion from version: 2.02")));
        QCOMPARE(QStringLiteral("%1.%2").arg(doc->GetAppDes().gruppo).arg(doc->GetAppDes().sottoTipo), type);
        ZDTabDati *t = doc->GetTabDati(table);
        QVERIFY(t);
        bool isNumber = false;
        // For a text such as "Name", toInt returns 0 and clears isNumber, and the loop then looks
        // the number up in the column definitions of the table. If no definition has that name,
        // ncd stays 0 and the check after the loop fails with the name. For "1012" the loop does
        // not run.
        qint32 ncd = column.toInt(&isNumber);
        const ColonnaList &defs = t->GetVisteList().GetDefinizioneColonne();
        for (int i = 0; !isNumber && i < defs.count(); ++i)
            if (defs.at(i).nomeCampo == column)
                ncd = defs.at(i).nrCampoDati;
        QVERIFY2(ncd > 0, qPrintable(column));
        const QByteArray exported = esportaXml(doc);
        QDomDocument xml;
        QString error;
        QVERIFY2(xml.setContent(exported, &error), qPrintable(error));
        QCOMPARE(testiXml(xml, table, ncd), texts);
    }

    void notAVersion2File_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("Date;Description;Amount\n2024-01-05;Lunch;12.50\n");
        QTest::newRow("empty") << QByteArray();
        // The uncut bytes are those that doubleEntryConverted opens successfully, so the rows made
        // from them are refused only for what is changed here. Writing into huge leaves whole as
        // it is, since QByteArray copies its data on the first write.
        QByteArray whole = doppia2();
        QTest::newRow("cut") << whole.left(whole.size() - 3);
        QTest::newRow("cut before the end record") << whole.left(whole.size() - 10);
        QByteArray huge = whole;
        huge[16] = char(0xFF); // the payload length of the first record after the start
        huge[17] = char(0x7F);
        QTest::newRow("huge length") << huge;
        QTest::newRow("type without a conversion") << [] {
            Scrittore2 w(300, 100);
            w.inizio({});
            w.tabella(100, {{"Name", 1}}, {riga({{1, "x"}})});
            return w.fine();
        }();
        // The table is put together by hand instead of with tabella, to give it a single list of
        // rows. The calls nest: the inner 1107 is closed first, then 1108, one chiudi for each
        // apri.
        QTest::newRow("one row list") << [] {
            Scrittore2 w(100, 100);
            w.inizio({});
            w.apri(1108);
            w.record(1, {{1, "100"}});
            w.apri(1107);
            w.lista({riga({{1, "1000"}})});
            w.chiudi();
            w.chiudi();
            return w.fine();
        }();
    }
    void notAVersion2File()
    {
        QFETCH(QByteArray, bytes);
        const QString path = m_avvio.path("notv2.ac");
        QVERIFY(scriviBytes(path, bytes));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        // A document opened against expectation is handed over before the check, which would leave
        // the function without doing so.
        if (doc)
            m_avvio.tieni(doc);
        QVERIFY(!doc);
        // The messages are joined so that the text may be just a part of one of them; contains()
        // on the list itself would ask for a whole message.
        QVERIFY(messageTexts().join('\n').contains(QStringLiteral("Invalid file format")));
    }

private:
    AvvioDocumenti m_avvio;
};

} // namespace zt_contbase_versione2

using zt_contbase_versione2::TestContBaseVersione2;

// The using declaration above lets the macro take the class name without its namespace. The moc
// file has to be included here because a class with Q_OBJECT is defined in this source file and
// not in a header.
ZEL_TEST_GUILESS(TestContBaseVersione2)
#include "tst_contbase_versione2.moc"

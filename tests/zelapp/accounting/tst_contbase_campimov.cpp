// The column groups of the transactions table: numbers, XML names, order,
// value types and visibility, the VAT column sets of the views, and the
// clearing of the accounting types' own fields.
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_contbase_campimov {

// Creates small accounting documents of several types, has their ContBase build column lists, and
// checks the lists through the helpers below. Documents from here have three decimals, rounding
// type 2 and no tables, which suffices because the lists are returned by value and inspected on
// their own. The test of the extra columns builds its document with tables instead, to show that
// these stay untouched. The final test needs no document, as it clears fields of a single row.
std::unique_ptr<ZelCartella> newDocument(const QString &type)
{
    return LibriEsempio(type).decimali(3).arrotondamento(2).senzaTabelle().documento();
}

// The cast gives null if the document's action is not a ContBase. The pointer belongs to the
// document, so callers keep the document alive while they use it.
ContBase *conta(ZelCartella &doc)
{
    return dynamic_cast<ContBase *>(doc.GetZelAction());
}

// Keeps the order of the list, so comparing the result checks the positions as well as the names.
QStringList xmlNames(const ColonnaList &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.at(i).nomeCampoXML;
    return out;
}

QStringList visible(const ColonnaList &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i).visibile)
            out << list.at(i).nomeCampoXML;
    return out;
}

// The outcome of the lookup is not reported: for a number that is missing, the caller gets the
// column as the lookup left it. Tests that depend on a hit check a property of the column found.
TipoColonna columnOf(const ColonnaList &list, qint32 ncd)
{
    TipoColonna c;
    list.NcdGetColonna(ncd, c);
    return c;
}

class TestContBaseCampiMov : public QObject
{
    Q_OBJECT
private slots:
    // The fixed locale keeps texts and number formats independent of the machine. The application
    // types are registered before the first document is created.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
    }

    void baseGroup()
    {
        auto doc = newDocument(QStringLiteral("100.100.100"));
        const ColonnaList list = conta(*doc)->CreateCampiMovimenti_Base(false);
        QCOMPARE(xmlNames(list), QStringList({"Date", "DateDocument", "DateValue", "Doc", "DocProtocol", "DocType",
                                               "DocOriginal", "DocInvoice", "DocLink", "ExternalReference",
                                               "Description", "Notes"}));
        // Out of the twelve columns just three are shown at first; the others exist for views that
        // need them.
        QCOMPARE(visible(list), QStringList({"Date", "Doc", "Description"}));
        for (int i = 0; i < list.count(); ++i)
            QVERIFY(list.at(i).colonnaSistema);
        QCOMPARE(columnOf(list, 1012).largUnit, qint64(850));
        QVERIFY(columnOf(list, 1012).suPiuRighe);
        QCOMPARE(columnOf(list, 1027).formato, QStringLiteral(":link:file:-16:"));
        QCOMPARE(columnOf(list, 1010).allineamento, 0);
        QCOMPARE(columnOf(list, 1010).defCampo.tipoValore, qint32(TVC_Data));
        QCOMPARE(columnOf(list, 1011).allineamento, 2);
        QCOMPARE(columnOf(list, 1011).intestazione1, QStringLiteral("Doc"));
        QCOMPARE(columnOf(list, 1011).descrizione, QStringLiteral("Document number"));
    }

    // The budget list has 14 columns against 12 in the base group, with the end date and the
    // repetition right after the date. Notes are shown in place of the document number, and the
    // description is narrower, 600 instead of 850.
    void budgetVariant()
    {
        auto doc = newDocument(QStringLiteral("100.110.100"));
        const ColonnaList list = conta(*doc)->CreateCampiMovimenti_Base(true);
        QCOMPARE(list.count(), 14);
        QCOMPARE(xmlNames(list).mid(0, 3), QStringList({"Date", "DateEnd", "Repeat"}));
        QCOMPARE(visible(list), QStringList({"Date", "DateEnd", "Repeat", "Description", "Notes"}));
        QCOMPARE(columnOf(list, 1060).allineamento, 1);
        QVERIFY(columnOf(list, 1061).defCampo.maiuscolo);
        QCOMPARE(columnOf(list, 1012).largUnit, qint64(600));
    }

    void otherGroups()
    {
        auto doc = newDocument(QStringLiteral("100.100.100"));
        ContBase *c = conta(*doc);
        const ColonnaList cc = c->CreateCampiMovimenti_CentriCosto();
        QCOMPARE(xmlNames(cc), QStringList({"Cc1", "Cc1Des", "Cc2", "Cc2Des", "Cc3", "Cc3Des"}));
        QCOMPARE(columnOf(cc, 1025).nomeCampoXML, QStringLiteral("Cc3Des"));
        QVERIFY(columnOf(cc, 1028).protezioneSistema);
        QVERIFY(!columnOf(cc, 1020).protezioneSistema);
        QVERIFY(visible(cc).isEmpty());
        const ColonnaList due = c->CreateCampiMovimenti_DataScad();
        QCOMPARE(xmlNames(due), QStringList({"DateExpiration", "DatePayment"}));
        const ColonnaList lock = c->CreateCampiMovimenti_Blocco();
        QCOMPARE(xmlNames(lock), QStringList({"LockNumber", "LockAmount", "LockProgressive", "LockLine"}));
        QCOMPARE(columnOf(lock, 1052).nrCampoDati, 1052);
        // Positions do not follow the field numbers here: the amount, 1052, comes before the
        // progressive, 1051.
        QCOMPARE(lock.at(1).nrCampoDati, 1052);
        QCOMPARE(lock.at(2).nrCampoDati, 1051);
        // The lock columns are written by the program, so they must be protected from editing, and
        // they start hidden.
        for (int i = 0; i < lock.count(); ++i)
            QVERIFY(lock.at(i).protezioneSistema && !lock.at(i).visibile);
        // Amounts take the document's decimals and rounding type.
        QCOMPARE(columnOf(lock, 1052).defCampo.arrotonda, CArrotonda(3, 2));
    }

    void vatGroup_data()
    {
        QTest::addColumn<bool>("amountType");
        QTest::newRow("fixed amount type") << false;
        QTest::newRow("amount type per transaction") << true;
    }
    // With the option on, the amount type (1131) is inserted at position 1, which makes 13 columns
    // instead of 12, and it is the one VAT column shown from the start. Without it 1110 holds that
    // position and nothing is shown.
    void vatGroup()
    {
        QFETCH(bool, amountType);
        auto doc = newDocument(QStringLiteral("100.110.100"));
        ContBase *c = conta(*doc);
        c->GetDatiBaseConta().utenteModificaIvaImportoBaseIs = amountType;
        const ColonnaList list = c->CreateCampiIvaMov();
        QCOMPARE(list.count(), amountType ? 13 : 12);
        QCOMPARE(list.at(1).nrCampoDati, amountType ? 1131 : 1110);
        QCOMPARE(visible(list), amountType ? QStringList({"VatAmountType"}) : QStringList());
        // Two decimals here, although the document was created with three: this field does not
        // follow the document's setting.
        QCOMPARE(columnOf(list, 1112).defCampo.arrotonda, CArrotonda(2, 2));
        QVERIFY(!columnOf(list, 1116).protezioneSistema);
        QVERIFY(columnOf(list, 1115).protezioneSistema);

        // The value checks of the column types.
        QString negativeVat = QStringLiteral("-1");
        // A nonzero result means refused. Field 1115 takes no negative value and 1116 stops at
        // 100, so 100.5 fails and 100 passes. Field 1100 may be negative, as -250 shows.
        QVERIFY(columnOf(list, 1115).defCampo.TestaValore(negativeVat) != 0);
        QString overHundred = QStringLiteral("100.5");
        QVERIFY(columnOf(list, 1116).defCampo.TestaValore(overHundred) != 0);
        QString hundred = QStringLiteral("100");
        QCOMPARE(int(columnOf(list, 1116).defCampo.TestaValore(hundred)), 0);
        QString negativeTaxable = QStringLiteral("-250");
        QCOMPARE(int(columnOf(list, 1100).defCampo.TestaValore(negativeTaxable)), 0);
    }

    void vatSets()
    {
        auto doc = newDocument(QStringLiteral("100.110.100"));
        ColonnaList view = conta(*doc)->CreateCampiIvaMov();
        // A hidden column from outside the VAT group is put in front, to find out whether the
        // functions touch more than their own fields.
        view.ColonnaInsertAt(TipoColonna(QStringLiteral("Other"), 1012, TipoDefCampo(TVC_Testo), 100), 0);
        view.NcdSetVisibile(1012, false);

        // The functions change the list they are given, so each set starts from its own copy of
        // the same view.
        ColonnaList minimum = view;
        ContBase::ShowTabMovColonneIvaMinimo(minimum);
        QCOMPARE(visible(minimum), QStringList({"VatCode", "VatRate", "VatPercentNonDeductible", "VatPosted"}));

        ColonnaList partial = view;
        ContBase::ShowTabMovColonneIvaParz(partial);
        QCOMPARE(visible(partial), QStringList({"VatCode", "VatRate", "VatRateEffective", "VatTaxable",
                                                "VatPercentNonDeductible", "VatPosted", "VatNumber"}));

        ColonnaList all = view;
        ContBase::ShowTabMovColonneIvaTutti(all);
        // The three sets grow from four to seven to ten columns. Even the largest shows fewer than
        // the 12 or 13 columns the group holds.
        QCOMPARE(visible(all), QStringList({"VatCode", "VatRate", "VatRateEffective", "VatTaxable", "VatAmount",
                                            "VatAccount", "VatPercentNonDeductible", "VatNonDeductible",
                                            "VatPosted", "VatNumber"}));
        // Columns that are not VAT columns keep their visibility.
        QVERIFY(!columnOf(all, 1012).visibile);
        QCOMPARE(all.count(), view.count());
    }

    // The computed extra columns of an archive, by type and options.
    void extraColumns_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<qint32>>("numbers");
        QTest::newRow("double entry") << "100.100.100" << QList<qint32>{1200, 1207, 1209, 1211, 1400, 1402};
        QTest::newRow("double entry, VAT") << "100.110.100"
                                           << QList<qint32>{1200, 1205, 1123, 1207, 1209, 1211, 1400, 1402};
        QTest::newRow("multi-currency, VAT")
            << "100.130.100"
            << QList<qint32>{1200, 1205, 1123, 1207, 1209, 1211, 1208, 1210, 1212, 1400, 1402, 1401, 1403};
        QTest::newRow("multi-currency") << "100.120.100"
                                        << QList<qint32>{1200, 1207, 1209, 1211, 1208, 1210, 1212, 1400, 1402,
                                                         1401, 1403};
        QTest::newRow("income-expense") << "110.100.100" << QList<qint32>{1200, 1207, 1209, 1211, 1400, 1401};
        QTest::newRow("cash book, VAT") << "130.110.100"
                                        << QList<qint32>{1200, 1205, 1123, 1207, 1209, 1211, 1400, 1401};
    }
    // The numbers are compared in order. VAT adds 1205 and 1123 right after 1200, and
    // multi-currency adds 1208, 1210 and 1212 as well as 1401 and 1403. The income-expense and
    // cash book types end with 1400 and 1401, where double entry has 1400 and 1402.
    void extraColumns()
    {
        QFETCH(QString, type);
        QFETCH(QList<qint32>, numbers);
        // With its tables, to see that the transactions table keeps its own
        // columns.
        auto doc = LibriEsempio(type).decimali(3).arrotondamento(2).documento();
        ZDTabDati *transactions = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        QVERIFY(transactions);
        // Counted before the call and again after it, since building the extra columns must not
        // add them to the table itself.
        const int columnsBefore = transactions->GetColonnaList().count();
        const ColonnaList list = conta(*doc)->CampiExtraMov_CreaColonne();
        QList<qint32> got;
        for (int i = 0; i < list.count(); ++i) {
            got << list.at(i).nrCampoDati;
            QVERIFY(list.at(i).colonnaSistema);
            QVERIFY(!list.at(i).nomeCampoXML.isEmpty());
        }
        QCOMPARE(got, numbers);
        QCOMPARE(columnOf(list, 1200).defCampo.tipoValore, qint32(TVC_Testo));
        QCOMPARE(columnOf(list, 1207).defCampo.tipoValore, qint32(TVC_Importo));
        QCOMPARE(columnOf(list, 1400).nomeCampoXML.isEmpty(), false);
        // No table changes.
        QCOMPARE(transactions->GetColonnaList().count(), columnsBefore);
        QVERIFY(!transactions->GetColonnaList().NcdColExist(1207));
    }

    // The cleared range runs from 1350 to 1499, both ends included. The neighbours 1349 and 1500
    // are filled as well, so a limit that is off by one would show up. Formulas go together with
    // the values.
    void clearTypeFields()
    {
        TipoRiga row;
        for (qint32 ncd : {1349, 1350, 1420, 1499, 1500}) {
            row.CampoDatiSet(ncd, QStringLiteral("v%1").arg(ncd));
            row.FormulaSet(ncd, QStringLiteral("f%1").arg(ncd));
        }
        ContBase::Cancella_DatiNcd1350(row);
        QCOMPARE(row.CampoDatiGet(1349), QStringLiteral("v1349"));
        QCOMPARE(row.CampoDatiGet(1500), QStringLiteral("v1500"));
        for (qint32 ncd : {1350, 1420, 1499}) {
            QCOMPARE(row.CampoDatiGet(ncd), QString());
            QString formula;
            // The string starts out empty, so the check passes whether a removed formula is
            // returned as empty text or not returned at all.
            row.FormulaGet(ncd, formula);
            QCOMPARE(formula, QString());
        }
        QString kept;
        row.FormulaGet(1500, kept);
        QCOMPARE(kept, QStringLiteral("f1500"));
    }
};

} // namespace zt_contbase_campimov

using zt_contbase_campimov::TestContBaseCampiMov;

ZEL_TEST_GUILESS(TestContBaseCampiMov)
#include "tst_contbase_campimov.moc"

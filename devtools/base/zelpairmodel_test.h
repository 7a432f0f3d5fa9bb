/*
 * Checks a two-column model of key and value pairs against one table of nine accounts. Qt Test
 * calls initTestCase before the other slots and cleanupTestCase after them, so testValues is
 * filled once and the tests in between only read it. The tests create their own models and, except
 * for the column count, fill them pair by pair, from a record or from a list of records. Row
 * numbers are then compared with indexes of the table, which relies on the model keeping the order
 * of insertion.
 */
#pragma once
// Regression suite of the key-value model behind completer lists and combo
// boxes: pairs stay in the order added, look-ups match exactly (a key that
// begins a longer key finds its own row), fills from a record and from a
// list of records, the selection of marked records, copies, and the display
// of key and value.

#include "base/common/listacontcampo.h"
#include "base/common/zelpairmodel.h"
#include "system/contcampo.h"

#include <QtCore/QItemSelection>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtTest/QtTest>

#include <memory>

// One expected row. The selected flag matters only to testZelFillListaCc, which turns it into a
// mark in the record.
struct TestDataStruct
{
    TestDataStruct(QString k, QString v, bool s) : key(std::move(k)), value(std::move(v)), selected(s) {}
    QString key;
    QString value;
    bool selected;
};

class TestZelPairModel : public QObject
{
    Q_OBJECT

private:
    QList<TestDataStruct> testValues;

    // Pairs go in by list order, so row i matches testValues.at(i). A QCOMPARE placed here would
    // on failure return only from this helper, and the calling test would go on.
    void fillByAdding(ZelPairModel &zelPairModel) const
    {
        for (const TestDataStruct &entry : testValues)
            zelPairModel.zelAddPair(entry.key, entry.value);
    }

private slots:
    // The keys are not sorted (5100 comes before 4100 and 51), so a model that sorted its rows
    // would fail the row checks. Three entries are marked as selected, and testZelFillListaCc
    // expects exactly that number, so both must change together.
    void initTestCase()
    {
        testValues.append(TestDataStruct(QStringLiteral("1000"), QStringLiteral("Cassa"), false));
        testValues.append(TestDataStruct(QStringLiteral("1020"), QStringLiteral("Conto corrente postale"), false));
        testValues.append(TestDataStruct(QStringLiteral("1030"), QStringLiteral("Conto corrente bancario"), true));
        testValues.append(
            TestDataStruct(QStringLiteral("2000"), QStringLiteral("Conto prestito (Raiffeisen 39774.02)"), false));
        testValues.append(TestDataStruct(QStringLiteral("5100"), QStringLiteral("Manutenzione bosco e sentieri"), true));
        testValues.append(TestDataStruct(QStringLiteral("4100"), QStringLiteral("Cancelleria, ufficio"), false));
        testValues.append(TestDataStruct(QStringLiteral("51"), QStringLiteral("Manutenzione"), true));
        testValues.append(TestDataStruct(QStringLiteral("6850"), QStringLiteral("Interessi avere"), false));
        testValues.append(TestDataStruct(QStringLiteral("4300"), QStringLiteral("Assicurazioni"), false));
    }

    void cleanupTestCase() { testValues.clear(); }

    void testZelGetPair()
    {
        const std::unique_ptr<ZelPairModel> zelPairModel(new ZelPairModel);
        fillByAdding(*zelPairModel);
        // With no rows the loop below would be skipped and check nothing.
        QVERIFY(zelPairModel->rowCount() > 0);
        QCOMPARE(zelPairModel->rowCount(), testValues.size());
        for (int i = 0; i < zelPairModel->rowCount(); ++i) {
            // New strings for each row keep a call that sets nothing from passing with the values
            // of the row before.
            QString key, value;
            zelPairModel->zelGetPair(i, key, value);
            QCOMPARE(key, testValues.at(i).key);
            QCOMPARE(value, testValues.at(i).value);
        }
    }

    void testZelFillContCampo()
    {
        QVERIFY(!testValues.isEmpty());
        ContCampo record;
        // Field numbers start at 1 and become the keys of the model, so row 0 has key 1 and value
        // "Cassa".
        for (int i = 0; i < testValues.size(); ++i)
            record.CampoDatiSet(i + 1, testValues.at(i).value);
        const std::unique_ptr<ZelPairModel> zelPairModel(new ZelPairModel);
        zelPairModel->zelFill(record);
        QVERIFY(zelPairModel->rowCount() > 0);
        QCOMPARE(zelPairModel->rowCount(), testValues.size());
        for (int i = 0; i < zelPairModel->rowCount(); ++i) {
            QString key, value;
            zelPairModel->zelGetPair(i, key, value);
            // A key that is not a number converts to 0, which cannot equal i + 1.
            QCOMPARE(key.toInt(nullptr, 10), i + 1);
            QCOMPARE(value, testValues.at(i).value);
        }
    }

    // The fill takes the key from field 1, the value from field 3 and the mark from field 6,
    // whatever the order in which they were set. A record without the mark still becomes a row but
    // stays out of the selection.
    void testZelFillListaCc()
    {
        ListaContCampo listaContCampo;
        for (const TestDataStruct &entry : testValues) {
            ContCampo record;
            record.CampoDatiSet(3, entry.value);
            record.CampoDatiSet(1, entry.key);
            if (entry.selected)
                record.CampoDatiSet(6, QStringLiteral("1"));
            listaContCampo.AddContCampo(record);
        }
        const std::unique_ptr<QItemSelection> multiSelection(new QItemSelection);
        const std::unique_ptr<ZelPairModel> zelPairModel(new ZelPairModel);
        // The model writes to the selection through a plain pointer, and the test keeps ownership.
        // The ranges refer to indexes of this model, so they have meaning only while it lives.
        zelPairModel->zelFill(listaContCampo, multiSelection.get());
        QVERIFY(zelPairModel->rowCount() > 0);
        QCOMPARE(zelPairModel->rowCount(), listaContCampo.size());
        for (int i = 0; i < zelPairModel->rowCount(); ++i) {
            QString key, value;
            zelPairModel->zelGetPair(i, key, value);
            QCOMPARE(key, testValues.at(i).key);
            QCOMPARE(value, testValues.at(i).value);
        }
        QVERIFY(zelPairModel->rowCount() > 0);
        QCOMPARE(zelPairModel->rowCount(), listaContCampo.size());
        // Each range must span columns 0 to 1, that is, whole rows. An empty selection would pass
        // this loop, but it fails the contains checks below for the marked rows.
        for (const QItemSelectionRange &selRange : *multiSelection) {
            QVERIFY(selRange.isValid());
            QCOMPARE(selRange.left(), 0);
            QCOMPARE(selRange.right(), 1);
        }
        int selIndexes = 0;
        for (int i = 0; i < testValues.size(); ++i) {
            const bool contained = multiSelection->contains(zelPairModel->index(i, 0));
            QCOMPARE(contained, testValues.at(i).selected);
            if (testValues.at(i).selected)
                ++selIndexes;
        }
        // The count comes from the marks in testValues, not from the selection. It makes sure that
        // the loop above met selected rows as well as unselected ones.
        QVERIFY(selIndexes > 0);
        QCOMPARE(selIndexes, 3);
    }

    void testZelFindRowFromKey()
    {
        const std::unique_ptr<ZelPairModel> zelPairModel(new ZelPairModel);
        fillByAdding(*zelPairModel);
        QVERIFY(zelPairModel->rowCount() > 0);
        QCOMPARE(zelPairModel->rowCount(), testValues.size());
        // "51" must give row 6 and not row 4, whose key "5100" begins with the same digits.
        for (int i = 0; i < testValues.size(); ++i)
            QCOMPARE(zelPairModel->zelFindRowFromKey(testValues.at(i).key), i);
        QCOMPARE(zelPairModel->zelFindRowFromValue(QStringLiteral("xxxx")), -1);
        QCOMPARE(zelPairModel->zelFindRowFromValue(QStringLiteral("10")), -1);
        QCOMPARE(zelPairModel->zelFindRowFromValue(QStringLiteral("")), -1);
    }

    void testZelFindRowFromValue()
    {
        const std::unique_ptr<ZelPairModel> zelPairModel(new ZelPairModel);
        fillByAdding(*zelPairModel);
        QVERIFY(zelPairModel->rowCount() > 0);
        QCOMPARE(zelPairModel->rowCount(), testValues.size());
        // "Manutenzione" must give row 6, although the longer value in row 4 begins with the same
        // word.
        for (int i = 0; i < testValues.size(); ++i)
            QCOMPARE(zelPairModel->zelFindRowFromValue(testValues.at(i).value), i);
        // A miss gives -1. "10" begins several keys but is no value, and an empty text matches no
        // row.
        QCOMPARE(zelPairModel->zelFindRowFromValue(QStringLiteral("xxxx")), -1);
        QCOMPARE(zelPairModel->zelFindRowFromValue(QStringLiteral("10")), -1);
        QCOMPARE(zelPairModel->zelFindRowFromValue(QStringLiteral("")), -1);
    }

    void testZelSetPairs()
    {
        const std::unique_ptr<ZelPairModel> zelPairModel(new ZelPairModel);
        fillByAdding(*zelPairModel);
        QVERIFY(zelPairModel->rowCount() > 0);
        QCOMPARE(zelPairModel->rowCount(), testValues.size());
        const std::unique_ptr<ZelPairModel> copyZelPairModel(new ZelPairModel);
        copyZelPairModel->zelSetPairs(*zelPairModel);
        QCOMPARE(copyZelPairModel->columnCount(), zelPairModel->columnCount());
        QCOMPARE(copyZelPairModel->columnCount(), 2);
        QCOMPARE(copyZelPairModel->rowCount(), zelPairModel->rowCount());
        for (int i = 0; i < testValues.size(); ++i) {
            const int rowIndex = copyZelPairModel->zelFindRowFromKey(testValues.at(i).key);
            // A negative row or one past the end fails here, so each key of the table must be
            // found in the copy.
            QVERIFY(rowIndex >= 0 && rowIndex < copyZelPairModel->rowCount());
            const QString value = zelPairModel->data(zelPairModel->index(i, 1), Qt::DisplayRole).toString();
            QCOMPARE(value, testValues.at(i).value);
        }
    }

    // The number of columns follows the key-only switch and not the rows: this empty model has 2
    // columns, then 1 once only keys are shown.
    void testColumnCount()
    {
        const std::unique_ptr<ZelPairModel> zelPairModel(new ZelPairModel);
        QCOMPARE(zelPairModel->columnCount(), 2);
        zelPairModel->setShowOnlyKey(true);
        QCOMPARE(zelPairModel->columnCount(), 1);
    }

    // Reads the pairs through data(), the way Qt views do, instead of zelGetPair. Column 0 must
    // give the key and column 1 the value, with the model in its default two-column state.
    void testData()
    {
        const std::unique_ptr<ZelPairModel> zelPairModel(new ZelPairModel);
        fillByAdding(*zelPairModel);
        QVERIFY(zelPairModel->rowCount() > 0);
        QCOMPARE(zelPairModel->rowCount(), testValues.size());
        for (int i = 0; i < zelPairModel->rowCount(); ++i) {
            const QString key = zelPairModel->data(zelPairModel->index(i, 0), Qt::DisplayRole).toString();
            QCOMPARE(key, testValues.at(i).key);
            const QString value = zelPairModel->data(zelPairModel->index(i, 1), Qt::DisplayRole).toString();
            QCOMPARE(value, testValues.at(i).value);
        }
    }
};

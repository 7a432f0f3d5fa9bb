/*
 * Checks how a StruRigheEstrai condition decides whether one cell matches, and how its comparison
 * and operator numbers turn into names. The tests set the public fields of a fresh condition and
 * then ask CondizioneVera about a cell text, so no condition carries over from one case to the
 * next. The numeric and text tests are table driven: Qt Test calls the slot ending in _data first,
 * then runs its partner once per row. Both ask every row twice, plain and with inverti set. The
 * default locale, set once before the first test, is the only state they share.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/common/strurigheestrai.h"

// The test tables keep their cells as QVariant, so the enum has to be known to Qt's meta-type
// system before addColumn and QFETCH can use it. The macro specializes a Qt template and therefore
// has to stay outside the namespace below.
Q_DECLARE_METATYPE(StruRigheEstrai::tipiConfronto)

namespace zt_strurigheestrai {

class tst_StruRigheEstrai : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots. It fixes the default locale so that code
    // reading numbers through a default QLocale takes the point in "2.5" as the decimal separator,
    // whatever the regional settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void defaults()
    {
        const StruRigheEstrai c;
        QCOMPARE(c.ncd, 0);
        QCOMPARE(c.tipoConfronto, StruRigheEstrai::confrontoNessuno);
        QVERIFY(!c.inverti && !c.numerico && !c.ignoraMaiuscole && !c.parolaIntera);
        QVERIFY(!c.tutteLeRighe && !c.righeSelezionate);
        QVERIFY(c.valore.isEmpty());
        // No comparison matches nothing, not even an empty cell.
        QVERIFY(!c.CondizioneVera(QString()));
        QVERIFY(!c.CondizioneVera(QStringLiteral("x")));
    }

    // Inversion is applied even when no comparison is chosen: the plain answer is false for every
    // cell, as defaults() shows, so the inverted one is true, for an empty cell too.
    void invertedNoComparisonMatchesAll()
    {
        StruRigheEstrai c;
        c.inverti = true;
        QVERIFY(c.CondizioneVera(QString()));
        QVERIFY(c.CondizioneVera(QStringLiteral("x")));
    }

    // Rows for numerico = true. An empty cell counts as the number 0 here, and 0 in turn counts as
    // blank, so "", "0" and "0.00" all satisfy confrontoVuoto while "0.01" and "-12" do not.
    void numeric_data()
    {
        QTest::addColumn<StruRigheEstrai::tipiConfronto>("tipo");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("match");
        using S = StruRigheEstrai;
        QTest::newRow("blank empty") << S::confrontoVuoto << "" << "" << true;
        QTest::newRow("blank 0") << S::confrontoVuoto << "" << "0" << true;
        QTest::newRow("blank 0.00") << S::confrontoVuoto << "" << "0.00" << true;
        QTest::newRow("blank 0.01") << S::confrontoVuoto << "" << "0.01" << false;
        QTest::newRow("blank 10") << S::confrontoVuoto << "" << "10" << false;
        QTest::newRow("blank -12") << S::confrontoVuoto << "" << "-12" << false;
        QTest::newRow("not blank 0.00") << S::confrontoNonVuoto << "" << "0.00" << false;
        QTest::newRow("not blank -12") << S::confrontoNonVuoto << "" << "-12" << true;
        // The cell stands on the left of the comparison and valore on the right. The empty cell is
        // read as 0, so it equals "0.0", and further down it is not greater than it.
        QTest::newRow("= empty") << S::confrontoUguale << "0.0" << "" << true;
        QTest::newRow("= 0") << S::confrontoUguale << "0.0" << "0" << true;
        QTest::newRow("= 0.00") << S::confrontoUguale << "0.0" << "0.00" << true;
        QTest::newRow("= 0.01") << S::confrontoUguale << "0.0" << "0.01" << false;
        QTest::newRow("> 0.01") << S::confrontoMaggiore << "0.0" << "0.01" << true;
        QTest::newRow("> 10") << S::confrontoMaggiore << "0.0" << "10" << true;
        QTest::newRow("> -12") << S::confrontoMaggiore << "0.0" << "-12" << false;
        QTest::newRow("> empty") << S::confrontoMaggiore << "0.0" << "" << false;
        // Character by character "10" would sort before "9"; the match shows that the values 10
        // and 9 are compared. In the same way "5" and "5.0" in the next row are one number, so
        // "different" is false.
        QTest::newRow("numbers not texts") << S::confrontoMaggiore << "9" << "10" << true;
        QTest::newRow("<> 5 5.0") << S::confrontoDiverso << "5" << "5.0" << false;
        QTest::newRow("< -12") << S::confrontoMinore << "0" << "-12" << true;
        QTest::newRow(">= equal") << S::confrontoMaggioreUguale << "2.5" << "2.50" << true;
        QTest::newRow(">= less") << S::confrontoMaggioreUguale << "2.5" << "2.4" << false;
        QTest::newRow("<= equal") << S::confrontoMinoreUguale << "2.5" << "2.50" << true;
        QTest::newRow("<= greater") << S::confrontoMinoreUguale << "2.5" << "2.6" << false;
        // The two "contains" comparisons stay textual even with numerico set: "1234" matches
        // because its characters include "12", although the numbers differ.
        QTest::newRow("contains as text") << S::confrontoContiene << "12" << "1234" << true;
        QTest::newRow("does not contain as text") << S::confrontoNonContiene << "12" << "1234" << false;
        // A number just past the last comparison, 10, behaves like no comparison at all: nothing
        // matches, not even equal values. The cast is needed because the enum has no name for it.
        QTest::newRow("comparison 11") << static_cast<S::tipiConfronto>(11) << "0" << "0" << false;
    }
    void numeric()
    {
        QFETCH(StruRigheEstrai::tipiConfronto, tipo);
        QFETCH(QString, valore);
        QFETCH(QString, cell);
        QFETCH(bool, match);
        StruRigheEstrai c;
        c.numerico = true;
        c.tipoConfronto = tipo;
        c.valore = valore;
        QCOMPARE(c.CondizioneVera(cell), match);
        // The same object is asked again, so a changed inverti has to take effect on the next call
        // without any other step.
        c.inverti = true;
        // Numbers 1 to 10 are real comparisons and inversion flips their answer. Anything else
        // matches nothing, so its inverted answer is true.
        QCOMPARE(c.CondizioneVera(cell), tipo >= 1 && tipo <= 10 ? !match : true);
    }

    // Rows for numerico left at false, where cells are compared as they are written. The two extra
    // columns feed ignoraMaiuscole and parolaIntera.
    void text_data()
    {
        QTest::addColumn<StruRigheEstrai::tipiConfronto>("tipo");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("match");
        using S = StruRigheEstrai;
        QTest::newRow("blank empty") << S::confrontoVuoto << "" << false << false << "" << true;
        // Text is not trimmed before the test for blank: a single space already counts as content.
        // "0" is content here as well, unlike in the numeric table.
        QTest::newRow("blank space") << S::confrontoVuoto << "" << false << false << " " << false;
        QTest::newRow("not blank space") << S::confrontoNonVuoto << "" << false << false << " " << true;
        QTest::newRow("blank 0 is text") << S::confrontoVuoto << "" << false << false << "0" << false;
        QTest::newRow("contains inside word") << S::confrontoContiene << "AbC" << false << false << "xxAbCyy" << true;
        QTest::newRow("contains other case") << S::confrontoContiene << "AbC" << false << false << "xxabcyy" << false;
        QTest::newRow("contains ignoring case") << S::confrontoContiene << "AbC" << true << false << "xxabcyy" << true;
        QTest::newRow("word between spaces") << S::confrontoContiene << "rent" << false << true << "pay rent now" << true;
        // A tab separates words just as a space does, and so do the start and the end of the cell
        // in the rows that follow.
        QTest::newRow("word between tabs") << S::confrontoContiene << "rent" << false << true << "pay\trent\tnow" << true;
        QTest::newRow("word at start") << S::confrontoContiene << "rent" << false << true << "rent paid" << true;
        QTest::newRow("word at end") << S::confrontoContiene << "rent" << false << true << "the rent" << true;
        QTest::newRow("word alone") << S::confrontoContiene << "rent" << false << true << "rent" << true;
        // "parental" does contain "rent", but with letters on both sides, so the whole word option
        // rejects it. Without that option it would match, as "xxAbCyy" does for "AbC".
        QTest::newRow("word glued") << S::confrontoContiene << "rent" << false << true << "parental" << false;
        QTest::newRow("does not contain") << S::confrontoNonContiene << "rent" << false << false << "salary" << true;
        QTest::newRow("does not contain, has it") << S::confrontoNonContiene << "rent" << false << false << "rental" << false;
        QTest::newRow("equal") << S::confrontoUguale << "Cash" << false << false << "Cash" << true;
        QTest::newRow("equal other case") << S::confrontoUguale << "Cash" << false << false << "cash" << false;
        QTest::newRow("equal ignoring case") << S::confrontoUguale << "Cash" << true << false << "cash" << true;
        // Runs of digits inside text are ordered by their value: "A10" is greater than "A9"
        // because 10 > 9, while a plain character comparison would stop at "1" < "9" and say the
        // opposite.
        QTest::newRow("natural order") << S::confrontoMaggiore << "A9" << false << false << "A10" << true;
        QTest::newRow("less") << S::confrontoMinore << "B" << false << false << "A" << true;
        QTest::newRow(">= equal") << S::confrontoMaggioreUguale << "B" << false << false << "B" << true;
        QTest::newRow("<= greater") << S::confrontoMinoreUguale << "B" << false << false << "C" << false;
        QTest::newRow("different") << S::confrontoDiverso << "B" << false << false << "C" << true;
    }
    void text()
    {
        QFETCH(StruRigheEstrai::tipiConfronto, tipo);
        QFETCH(QString, valore);
        QFETCH(bool, ignoreCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, cell);
        QFETCH(bool, match);
        StruRigheEstrai c;
        c.tipoConfronto = tipo;
        c.valore = valore;
        c.ignoraMaiuscole = ignoreCase;
        c.parolaIntera = wholeWord;
        QCOMPARE(c.CondizioneVera(cell), match);
        c.inverti = true;
        // Every row of this table uses a real comparison, so inversion is a plain negation and
        // needs no special case as in numeric().
        QCOMPARE(c.CondizioneVera(cell), !match);
    }

    // Comparison names are counted from 1 to 10, operator names from 0 to 2. The numbers just
    // outside, 0 and 11 for comparisons and 3 for operators, give an empty string instead of
    // failing. Renumbering either set breaks these expectations.
    void names()
    {
        QCOMPARE(StruRigheEstrai::GetTipoConfronto(1), QStringLiteral("= Equal"));
        QCOMPARE(StruRigheEstrai::GetTipoConfronto(6), QStringLiteral("<= Less or equal"));
        QCOMPARE(StruRigheEstrai::GetTipoConfronto(8), QStringLiteral("Does not contain the text"));
        QCOMPARE(StruRigheEstrai::GetTipoConfronto(10), QStringLiteral("Not blank"));
        QCOMPARE(StruRigheEstrai::GetTipoConfronto(0), QString());
        QCOMPARE(StruRigheEstrai::GetTipoConfronto(11), QString());
        QCOMPARE(StruRigheEstrai::GetTipoOperatore(0), QStringLiteral("And"));
        QCOMPARE(StruRigheEstrai::GetTipoOperatore(1), QStringLiteral("Or"));
        QCOMPARE(StruRigheEstrai::GetTipoOperatore(2), QStringLiteral("Not"));
        QCOMPARE(StruRigheEstrai::GetTipoOperatore(3), QString());
    }
};

} // namespace zt_strurigheestrai

using zt_strurigheestrai::tst_StruRigheEstrai;

ZEL_TEST_GUILESS(tst_StruRigheEstrai)
#include "tst_strurigheestrai.moc"

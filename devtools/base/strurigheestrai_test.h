/*
 * Checks StruRigheEstrai::CondizioneVera against tables of expected answers. Each slot builds one
 * condition object, changes its fields from block to block and passes every block's texts through
 * check, or through a local runner for numbers. The object keeps its state between blocks, so a
 * field that a block does not set still has the value of the block before. Both runners report a
 * mismatch to QtTest and return false, and the slot must then return so that later blocks do not
 * run after a failure.
 */
#pragma once
// Regression suite of the row-extraction condition: for every comparison
// kind (none, equal, different, greater, less, their "or equal" forms,
// contains, does not contain, blank, not blank), with and without case, as
// whole words and as numbers, whether a cell text satisfies the condition.
// Rows extracted into reports, filters and searches rely on these answers.
//
// The text cases rest on one word, "Bob" (letters only, no "x", sorting
// after "aa"/"AA" and before "cc"/"CC"/"xxx"); the order cases need a real
// collation, as the built-in suites' CI environment provides.

#include "base/common/strurigheestrai.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

#include <initializer_list>
#include <utility>

class TestStruRigheEstrai : public QObject
{
    Q_OBJECT

    using Cases = std::initializer_list<std::pair<const char *, bool>>;

    // Runs the cases of one block; false after the first failed comparison,
    // whose report names the call as "<local>.CondizioneVera( "<text>")".
    static bool check(const StruRigheEstrai &condition, const char *local, Cases cases)
    {
        // The comparison goes through QTest::qCompare because QCOMPARE leaves the function with a
        // plain return, which a function returning bool cannot do. The false result carries the
        // failure up to the slot instead.
        for (const auto &c : cases) {
            const bool result = condition.CondizioneVera(QString::fromLatin1(c.first));
            const QByteArray expression = QByteArray(local) + ".CondizioneVera( \"" + c.first + "\")";
            // The reported file and line are those of this call, not of the block that failed. The
            // expression, with the object's name and the text, is what leads back to the right
            // table.
            if (!QTest::qCompare(result, c.second, expression.constData(), c.second ? "true" : "false", __FILE__,
                                 __LINE__))
                return false;
        }
        return true;
    }

    // Sets the three fields that the plain text cases vary. The flags numerico and parolaIntera
    // are left as they are, so the tests that need them set them directly.
    static void set(StruRigheEstrai &condition, int kind, const char *value, bool ignoreCase)
    {
        // The kind travels as an int, so callers can keep it in a plain constant; the cast turns
        // it back into the enum.
        condition.tipoConfronto = static_cast<StruRigheEstrai::tipiConfronto>(kind);
        condition.valore = QString::fromLatin1(value);
        condition.ignoraMaiuscole = ignoreCase;
    }

private slots:
    void testConfrontoBase()
    {
        StruRigheEstrai estraiTesto;
        // Without a comparison kind no text satisfies the condition, not even the empty one, so an
        // unset condition extracts nothing.
        estraiTesto.tipoConfronto = StruRigheEstrai::confrontoNessuno;
        if (!check(estraiTesto, "estraiTesto", { { "Bob", false }, { "bob", false }, { "xxBobxx", false },
                                                 { "xxbobxx", false }, { "", false } }))
            return;
        // Blank and not blank are judged on the cell alone, so no value is set here. A single
        // space already counts as content: it fails the first kind and passes the second.
        estraiTesto.tipoConfronto = StruRigheEstrai::confrontoVuoto;
        if (!check(estraiTesto, "estraiTesto", { { "", true }, { " ", false }, { "xxx", false } }))
            return;
        estraiTesto.tipoConfronto = StruRigheEstrai::confrontoNonVuoto;
        check(estraiTesto, "estraiTesto", { { "", false }, { " ", true }, { "xxx", true } });
    }

    void testConfrontoNumerico()
    {
        StruRigheEstrai estraiTestoNumerico;
        // Stays on for the whole slot: every block below compares amounts, not characters.
        estraiTestoNumerico.numerico = true;
        // The kinds are written as numbers here. The expected answers show them as 1 equal, 2
        // different, 3 greater, 4 less, 5 greater or equal, 6 less or equal, 9 blank and 10 not
        // blank, so renumbering the enum would break these tables. The array has room for the
        // longest input list, and shorter lists leave its end unread.
        struct Row { int kind; bool expected[6]; };
        // The condition is captured by reference, so a value assigned between two calls applies to
        // the next one. Entry k of a row's answers belongs to input k, and count must not exceed
        // six.
        const auto runRows = [&estraiTestoNumerico](const char *const *inputs, int count,
                                                    std::initializer_list<Row> rows) {
            for (const Row &row : rows) {
                estraiTestoNumerico.tipoConfronto = static_cast<StruRigheEstrai::tipiConfronto>(row.kind);
                for (int k = 0; k < count; ++k) {
                    const bool result = estraiTestoNumerico.CondizioneVera(QString::fromLatin1(inputs[k]));
                    const QByteArray expression =
                        QByteArray("estraiTestoNumerico.CondizioneVera( \"") + inputs[k] + "\")";
                    if (!QTest::qCompare(result, row.expected[k], expression.constData(),
                                         row.expected[k] ? "true" : "false", __FILE__, __LINE__))
                        return false;
                }
            }
            return true;
        };
        // For numbers, blank means zero: "", "0" and "0.00" all pass kind 9, while "0.01" and
        // "-12" do not. Kind 10 gives the exact opposite in each column.
        static const char *const around0[] = { "-12", "", "0", "0.00", "0.01", "10" };
        if (!runRows(around0, 6, { { 9, { false, true, true, true, false, false } },
                                   { 10, { true, false, false, false, true, true } } }))
            return;
        // The value is written "0.0" while the cells hold "0" and "0.00", so kind 1 can only
        // succeed by comparing amounts. An empty cell counts as zero and equals it too.
        estraiTestoNumerico.valore = QStringLiteral("0.0");
        if (!runRows(around0, 6, { { 1, { false, true, true, true, false, false } },
                                   { 2, { true, false, false, false, true, true } },
                                   { 3, { false, false, false, false, true, true } },
                                   { 4, { true, false, false, false, false, false } },
                                   { 5, { false, true, true, true, true, true } },
                                   { 6, { true, true, true, true, false, false } } }))
            return;
        estraiTestoNumerico.valore = QStringLiteral("12");
        // Here the empty cell, read as zero, lies below the value: 0 is less than 12, so "" passes
        // kinds 2, 4 and 6 and fails 1, 3 and 5. "-12" gives the same answers, which shows that
        // the sign counts.
        static const char *const around12[] = { "-12", "", "12", "14" };
        if (!runRows(around12, 4, { { 1, { false, false, true, false } },
                                    { 2, { true, true, false, true } },
                                    { 3, { false, false, false, true } },
                                    { 4, { true, true, false, false } },
                                    { 5, { false, false, true, true } },
                                    { 6, { true, true, true, false } } }))
            return;
        estraiTestoNumerico.valore = QStringLiteral("-12.50");
        // With a negative value the empty cell changes side: 0 is greater than -12.50, so "" now
        // passes kinds 3 and 5. "-14" is the only input below the value and so the only one to
        // pass kind 4.
        static const char *const aroundMinus[] = { "-14", "-12.50", "", "12" };
        runRows(aroundMinus, 4, { { 1, { false, true, false, false } },
                                  { 2, { true, false, true, true } },
                                  { 3, { false, false, true, true } },
                                  { 4, { true, false, false, false } },
                                  { 5, { false, true, true, true } },
                                  { 6, { true, true, false, false } } });
    }

    void testConfrontoTestoUguale()
    {
        StruRigheEstrai estraiTesto;
        const int kind = StruRigheEstrai::confrontoUguale;
        // An empty value is a real operand, not a missing condition: it equals the empty cell
        // only. The space in " " is not trimmed away, and ignoring case changes nothing.
        for (bool ignoreCase : { false, true }) {
            set(estraiTesto, kind, "", ignoreCase);
            if (!check(estraiTesto, "estraiTesto", { { "", true }, { " ", false }, { "bob ", false } }))
                return;
        }
        set(estraiTesto, kind, "Bob", false);
        // Equality covers the whole text with its case: "Bobx", which begins with the value, and
        // "xxBobxx", which contains it, both fail.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", true }, { "bob", false }, { "bo", false }, { "Bo", false }, { "xxBobxx", false },
                     { "xxbobxx", false }, { "bobx", false }, { "Bobx", false }, { "", false } }))
            return;
        // The field word is the answer expected for the cell "Bob" and small the one for "bob";
        // the other cells give the same answer in every block.
        struct Block { const char *value; bool ignoreCase; bool word, small; };
        // Ignoring case must work from both sides, so it is tried with "Bob" and with "bob" as the
        // value. Between them, "bob" with case accepts only the cell "bob".
        for (const Block &b : { Block{ "Bob", true, true, true }, Block{ "bob", false, false, true },
                                Block{ "bob", true, true, true } }) {
            set(estraiTesto, kind, b.value, b.ignoreCase);
            if (!check(estraiTesto, "estraiTesto",
                       { { "Bob", b.word }, { "bob", b.small }, { "bo", false }, { "Bo", false },
                         { "xxBobxx", false }, { "xxbobxx", false }, { "", false } }))
                return;
        }
    }

    void testConfrontoTestoDiverso()
    {
        StruRigheEstrai estraiTesto;
        const int kind = StruRigheEstrai::confrontoDiverso;
        // The counterpart of the empty value under equality: each cell with any character differs
        // from it, a lone space included, and only the empty cell does not.
        for (bool ignoreCase : { false, true }) {
            set(estraiTesto, kind, "", ignoreCase);
            if (!check(estraiTesto, "estraiTesto", { { "", false }, { " ", true }, { "bob ", true } }))
                return;
        }
        set(estraiTesto, kind, "Bob", false);
        // Each answer is the negation of the one for the same cell in the equality test, so the
        // empty cell counts as different from "Bob".
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", false }, { "bob", true }, { "bo", true }, { "Bo", true }, { "xxBobxx", true },
                     { "xxbobxx", true }, { "bobx", true }, { "Bobx", true }, { "", true } }))
            return;
        set(estraiTesto, kind, "Bob", true);
        // Once case is ignored, "bob" stops being different. Texts that merely contain the word
        // still are.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", false }, { "bob", false }, { "bo", true }, { "Bo", true }, { "xxBobxx", true },
                     { "xxbobxx", true }, { "", true }, { "xxx", true } }))
            return;
        struct Block { bool ignoreCase; bool word, small; };
        // The value is "bob" in both blocks. With case, the cell "Bob" differs from it; without
        // case it no longer does, and "bob" itself never does.
        for (const Block &b : { Block{ false, true, false }, Block{ true, false, false } }) {
            set(estraiTesto, kind, "bob", b.ignoreCase);
            if (!check(estraiTesto, "estraiTesto",
                       { { "Bob", b.word }, { "bob", b.small }, { "bo", true }, { "Bo", true }, { "xxBobxx", true },
                         { "xxbobxx", true }, { "", true } }))
                return;
        }
    }

    void testConfrontoTestoMinore()
    {
        StruRigheEstrai estraiTesto;
        const int kind = StruRigheEstrai::confrontoMinore;
        set(estraiTesto, kind, "Bob", false);
        // The order is that of a collation, not of character codes: "bob" comes before "Bob",
        // although "B" has the lower code. Case only decides between texts that are otherwise
        // alike, so "bobx" is not less than "Bob" even though "bob" is. A beginning such as "bo",
        // and the empty text, come before the longer word.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", false }, { "bob", true }, { "bo", true }, { "Bo", true }, { "aa", true },
                     { "AA", true }, { "cc", false }, { "CC", false }, { "bobx", false }, { "Bobx", false },
                     { "", true } }))
            return;
        set(estraiTesto, kind, "Bob", true);
        // Without case, "bob" and "Bob" are equal, so neither is less than the other. The
        // lower-case cell changes its answer from the block above.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", false }, { "bob", false }, { "aa", true }, { "bo", true }, { "Bo", true },
                     { "bobx", false }, { "Bobx", false }, { "", true }, { "xxx", false } }))
            return;
        set(estraiTesto, kind, "bob", false);
        // With "bob" as the value, the case rule works the other way: "Bob" sorts after it and is
        // not less, while "AA" still is, because its letters decide before case does.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", false }, { "bob", false }, { "bo", true }, { "AA", true }, { "Bo", true },
                     { "bobx", false }, { "Bobx", false }, { "", true } }))
            return;
        set(estraiTesto, kind, "bob", false);
        check(estraiTesto, "estraiTesto",
              { { "Bob", false }, { "bob", false }, { "bo", true }, { "Bo", true }, { "bobx", false },
                { "Bobx", false }, { "", true } });
    }

    void testConfrontoTestoMinoreU()
    {
        StruRigheEstrai estraiTesto;
        const int kind = StruRigheEstrai::confrontoMinoreUguale;
        set(estraiTesto, kind, "Bob", false);
        // Both spellings pass, each for its own reason: "Bob" is equal to the value and "bob"
        // sorts just before it. "bobx" and "Bobx" stay outside, being longer.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", true }, { "bob", true }, { "bo", true }, { "Bo", true }, { "aa", true },
                     { "AA", true }, { "cc", false }, { "CC", false }, { "bobx", false }, { "Bobx", false },
                     { "", true } }))
            return;
        set(estraiTesto, kind, "Bob", true);
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", true }, { "bob", true }, { "bo", true }, { "Bo", true }, { "bobx", false },
                     { "Bobx", false }, { "", true }, { "xxx", false } }))
            return;
        // Only the cell "Bob" depends on the case setting here, hence the single field. Against
        // "bob" it sorts later with case, giving false, and is equal without case, giving true.
        struct Block { bool ignoreCase; bool word; };
        for (const Block &b : { Block{ false, false }, Block{ true, true } }) {
            set(estraiTesto, kind, "bob", b.ignoreCase);
            if (!check(estraiTesto, "estraiTesto",
                       { { "Bob", b.word }, { "bob", true }, { "bo", true }, { "Bo", true }, { "bobx", false },
                         { "Bobx", false }, { "", true } }))
                return;
        }
    }

    void testConfrontoTestoMaggiore()
    {
        StruRigheEstrai estraiTesto;
        const int kind = StruRigheEstrai::confrontoMaggiore;
        set(estraiTesto, kind, "Bob", false);
        // Neither spelling is greater than "Bob": one is equal and the other sorts before it. The
        // empty cell is never greater than a word.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", false }, { "bob", false }, { "bo", false }, { "Bo", false }, { "aa", false },
                     { "AA", false }, { "cc", true }, { "CC", true }, { "bobx", true }, { "Bobx", true },
                     { "", false } }))
            return;
        set(estraiTesto, kind, "Bob", true);
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", false }, { "bob", false }, { "bo", false }, { "Bo", false }, { "bobx", true },
                     { "Bobx", true }, { "", false }, { "xxx", true } }))
            return;
        set(estraiTesto, kind, "bob", false);
        // The same pair seen from the lower-case side: "Bob" is now greater than the value by case
        // alone, while "bo" and "AA" are still below it.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", true }, { "bob", false }, { "bo", false }, { "AA", false }, { "Bo", false },
                     { "bobx", true }, { "Bobx", true }, { "", false } }))
            return;
        set(estraiTesto, kind, "bob", true);
        // Ignoring case removes that difference, so "Bob" fails again and only the longer texts
        // remain greater.
        check(estraiTesto, "estraiTesto",
              { { "Bob", false }, { "bob", false }, { "bo", false }, { "Bo", false }, { "bobx", true },
                { "Bobx", true }, { "", false } });
    }

    void testConfrontoTestoMaggioreU()
    {
        StruRigheEstrai estraiTesto;
        const int kind = StruRigheEstrai::confrontoMaggioreUguale;
        set(estraiTesto, kind, "Bob", false);
        // The cell "bob" fails although the kind admits equality, because with case it is not
        // equal to "Bob" but sorts before it.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", true }, { "bob", false }, { "bo", false }, { "Bo", false }, { "aa", false },
                     { "AA", false }, { "cc", true }, { "CC", true }, { "bobx", true }, { "Bobx", true },
                     { "", false } }))
            return;
        set(estraiTesto, kind, "Bob", true);
        // Without case the same cell becomes equal and passes. "bo" and the empty cell still sort
        // before the value and fail.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", true }, { "bob", true }, { "bo", false }, { "Bo", false }, { "bobx", true },
                     { "Bobx", true }, { "", false }, { "xxx", true } }))
            return;
        for (int block = 0; block < 2; ++block) {
            set(estraiTesto, kind, "bob", false);
            // Against "bob" with case both spellings pass, the lower-case one as equal and "Bob"
            // as the later of the two.
            if (!check(estraiTesto, "estraiTesto",
                       { { "Bob", true }, { "bob", true }, { "bo", false }, { "Bo", false }, { "bobx", true },
                         { "Bobx", true }, { "", false } }))
                return;
        }
    }

    void testConfrontoTestoContiene()
    {
        StruRigheEstrai estraiTesto;
        const int kind = StruRigheEstrai::confrontoContiene;
        // Columns: "Bob" with case, without; "bob" with case, without.
        struct Block { const char *value; bool ignoreCase; bool word, small; };
        for (const Block &b : { Block{ "Bob", false, true, false }, Block{ "Bob", true, true, true },
                                Block{ "bob", false, false, true }, Block{ "bob", true, true, true } }) {
            set(estraiTesto, kind, b.value, b.ignoreCase);
            // The position of the word does not matter: alone, at the end or in the middle gives
            // the same answer. A cell shorter than the value, such as "bo" or "", cannot contain
            // it.
            if (!check(estraiTesto, "estraiTesto",
                       { { "Bob", b.word }, { "bob", b.small }, { "xxBob", b.word }, { "xxbob", b.small },
                         { "xxBobxx", b.word }, { "xxbobxx", b.small }, { "bo", false }, { "Bo", false },
                         { "", false }, { "xx", false }, { "xxxxx", false } }))
                return;
        }
    }

    void testConfrontoTestoNonContiene()
    {
        StruRigheEstrai estraiTesto;
        const int kind = StruRigheEstrai::confrontoNonContiene;
        set(estraiTesto, kind, "Bob", false);
        // The cell "bOb" shows that every letter's case must agree: it does not contain "Bob", so
        // it passes. An empty cell contains nothing and therefore passes too, which means blank
        // rows are extracted by this kind.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", false }, { "bob", true }, { "bOb", true }, { "xxBobxx", false }, { "xxbobxx", true },
                     { "xxbObxx", true }, { "xxBob", false }, { "xxbob", true }, { "xxbob", true }, { "bo", true },
                     { "Bo", true }, { "", true }, { "xx", true }, { "xxxxx", true } }))
            return;
        set(estraiTesto, kind, "Bob", true);
        // Without case, each cell with the word in either spelling is rejected, wherever it
        // stands. Only cells lacking the three letters in sequence remain.
        if (!check(estraiTesto, "estraiTesto",
                   { { "Bob", false }, { "bob", false }, { "xxBob", false }, { "xxbob", false },
                     { "xxBobxx", false }, { "xxbobxx", false }, { "bo", true }, { "Bo", true }, { "", true },
                     { "xx", true }, { "xxxxx", true } }))
            return;
        // Here word is the answer for the cells holding "Bob". Those holding "bob" contain the
        // value under both settings, so their answer is a fixed false.
        struct Block { bool ignoreCase; bool word; };
        for (const Block &b : { Block{ false, true }, Block{ true, false } }) {
            set(estraiTesto, kind, "bob", b.ignoreCase);
            if (!check(estraiTesto, "estraiTesto",
                       { { "Bob", b.word }, { "bob", false }, { "xxBobxx", b.word }, { "xxbobxx", false },
                         { "xxBob", b.word }, { "xxbob", false }, { "bo", true }, { "Bo", true }, { "", true },
                         { "xx", true }, { "xxxxx", true } }))
                return;
        }
    }

    void testConfrontoTestoContieneParola()
    {
        StruRigheEstrai estraiTestoParola;
        for (bool ignoreCase : { false, true }) {
            // The fields are set one by one because set() has no parameter for whole words. The
            // kind is still "contains"; the flag only narrows what counts as a hit.
            estraiTestoParola.parolaIntera = true;
            estraiTestoParola.valore = QStringLiteral("bOb");
            estraiTestoParola.tipoConfronto = StruRigheEstrai::confrontoContiene;
            estraiTestoParola.ignoraMaiuscole = ignoreCase;
            // A space, a tab or either end of the text bounds a word, so "bOb xx" passes while
            // "xxbObxx" fails. The last cell expects the loop variable itself: "bob" matches the
            // value "bOb" only when case is ignored.
            if (!check(estraiTestoParola, "estraiTestoParola",
                       { { "xxbObxx", false }, { "xx bOb xx", true }, { "xx\tbOb\txx", true }, { "bOb xx", true },
                         { "xx bOb", true }, { "bOb", true }, { "xx bob xx", ignoreCase } }))
                return;
        }
    }
};

/*
 * Checks a splitter that treats one string as a row of parts, with an optional remark at the end.
 * The slots share no state, and where a splitter is needed it uses ':' as separator. It takes
 * either QChar(0) as remark character, which makes '/' ordinary text, or '/', which sets the
 * remark apart from the parts. Getters return a text, while setters and deleters change the
 * QString passed to them, so the steps within such a slot build on each other and their order
 * matters.
 */
#pragma once
// Regression suite of fields made of parts ("1000:20:A/remark"): account
// segments and other keys are read, replaced and removed part by part, by
// index or by character position, with or without a remark character; a
// separator's position belongs to the part before it, and a text is trimmed
// of trailing separators after every change.

#include "base/data/tipocampoconparti.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestTipoConPartiInfo : public QObject
{
    Q_OBJECT

private:
    // A null pointer becomes a null QString. QString compares null and empty as equal, so "" in a
    // table matches both.
    static QString t(const char *s) { return s ? QString::fromLatin1(s) : QString(); }

private slots:
    // The remark is what follows the remark character: "bbb:9ooo/aaa" gives "aaa". A lone "/"
    // gives the same empty result as a text without a remark.
    void testGetRemark()
    {
        const TipoCampoConParti defCampo(QLatin1Char(':'), QChar(0));
        const TipoCampoConParti defCampoConCommento(QLatin1Char(':'), QLatin1Char('/'));
        static const struct { bool remark; const char *text; const char *expected; } cases[] = {
            { false, "", "" },   { false, "xxx", "" }, { false, "/", "" },  { false, "/a", "" },
            { false, "bbb:9ooo/aaa", "" },
            { true, "", "" },    { true, "xxx", "" },  { true, "/", "" },   { true, "/a", "a" },
            { true, "bbb:9ooo/aaa", "aaa" },
        };
        for (const auto &c : cases) {
            const TipoCampoConParti &splitter = c.remark ? defCampoConCommento : defCampo;
            QCOMPARE(splitter.GetRemark(t(c.text)), t(c.expected));
        }
    }

    // With remarks off the text stays as it is, even if it holds a slash. With remarks on, an
    // empty remark also removes its character: "xxx::zzz/eee" becomes "xxx::zzz".
    void testSetRemark()
    {
        const TipoCampoConParti defCampo(QLatin1Char(':'), QChar(0));
        const TipoCampoConParti withRemark(QLatin1Char(':'), QLatin1Char('/'));
        static const struct { bool remark; const char *before; const char *given; const char *expected; } cases[] = {
            { false, "", "xxx", "" },
            { false, "xxx::zzz", "mmm", "xxx::zzz" },
            { false, "xxx::zzz/eee", "", "xxx::zzz/eee" },
            { true, "", "xxx", "/xxx" },
            { true, "xxx::zzz", "mmm", "xxx::zzz/mmm" },
            { true, "xxx::zzz/eee", "", "xxx::zzz" },
        };
        for (const auto &c : cases) {
            QString text = t(c.before);
            (c.remark ? withRemark : defCampo).SetRemark(text, t(c.given));
            QCOMPARE(text, t(c.expected));
        }
    }

    void testRemoveRemark()
    {
        const TipoCampoConParti withRemark(QLatin1Char(':'), QLatin1Char('/'));
        QString text;
        withRemark.RemoveRemark(text);
        QCOMPARE(text, QString());
        text = QStringLiteral("xxx::zzz/eee");
        withRemark.RemoveRemark(text);
        QCOMPARE(text, QStringLiteral("xxx::zzz"));
    }

    // The index is the number of separators put before the part, so "A" with 2 gives "::A". An
    // empty part keeps its separators here ("" with 2 gives "::"), unlike the texts trimmed by the
    // setters and deleters.
    void testConstructId()
    {
        static const struct { const char *part; int index; const char *expected; } cases[] = {
            { "", 0, "" },           { "", 1, ":" },          { "", 2, "::" },        { "", 6, "::::::" },
            { "A", 0, "A" },         { "A", 1, ":A" },        { "A", 2, "::A" },      { "A", 6, "::::::A" },
            { "ZZZZ", 1, ":ZZZZ" },  { "AJUIMKNSHTZUJHZIMNSWLO", 3, ":::AJUIMKNSHTZUJHZIMNSWLO" },
        };
        for (const auto &c : cases)
            QCOMPARE(TipoCampoConParti::ConstructId(t(c.part), c.index), t(c.expected));
    }

    // The "*" takes the place of the part, so ":*" for index 1 stays distinct from the ":" that
    // ConstructId gives for an empty part.
    void testConstructIdNotAssigned()
    {
        static const struct { int index; const char *expected; } cases[] = {
            { 0, "*" }, { 1, ":*" }, { 2, "::*" }, { 6, "::::::*" },
        };
        for (const auto &c : cases)
            QCOMPARE(TipoCampoConParti::ConstructIdNotAssigned(c.index), t(c.expected));
    }

    void testGetSegmentNotAssigned() { QCOMPARE(TipoCampoConParti::GetSegmentNotAssigned(), QStringLiteral("*")); }

    // The count is the separators plus one, empty parts included: ":" has 2 and "::zzz" has 3. The
    // empty text is the exception, with 0.
    void testGetPartCount()
    {
        const TipoCampoConParti defCampo(QLatin1Char(':'), QChar(0));
        static const struct { const char *text; uint expected; } cases[] = {
            { "", 0 }, { "xxx", 1 }, { ":", 2 }, { "xxx:yyy", 2 }, { "xxx:yyy/rrr", 2 }, { "::zzz", 3 },
        };
        for (const auto &c : cases)
            QCOMPARE((uint)defCampo.GetPartCount(t(c.text)), c.expected);
    }

    // In "xxx::zzz" position 4 is the second separator and gives the empty part 1, while 5 begins
    // "zzz". The position just behind the last character still means the last part, so 3 in "xxx"
    // gives "xxx".
    void testGetPartAtPos()
    {
        const TipoCampoConParti defCampo(QLatin1Char(':'), QChar(0));
        static const struct { const char *text; int position; const char *expected; } cases[] = {
            { "", 0, "" },          { "xxx", 0, "xxx" },    { "xxx", 3, "xxx" },
            { "xxx:yyy", 3, "xxx" }, { "xxx::zzz", 4, "" }, { "xxx::zzz", 5, "zzz" },
        };
        for (const auto &c : cases)
            QCOMPARE(defCampo.GetPartAtPos(t(c.text), c.position), t(c.expected));
    }

    // The result has the form ConstructId builds: the part behind its separators, without the
    // texts of earlier parts. An index past the last part gives separators alone, so "xxx" with 3
    // yields ":::".
    void testGetPartId()
    {
        const TipoCampoConParti defCampo(QLatin1Char(':'), QChar(0));
        static const struct { const char *text; int index; const char *expected; } cases[] = {
            { "", 0, "" },             { "xxx", 0, "xxx" },       { "xxx", 3, ":::" },
            { "xxx:yyy", 1, ":yyy" },  { "xxx::zzz", 5, ":::::" }, { "xxx::zzz", 2, "::zzz" },
        };
        for (const auto &c : cases)
            QCOMPARE(defCampo.GetPartId(t(c.text), c.index), t(c.expected));
    }

    // An empty part and an index past the end both give an empty text: "xxx::zzz" returns "" for 1
    // and for 3. GetPartCount tells them apart, as it gives 3 there.
    void testGetPartById()
    {
        const TipoCampoConParti defCampo(QLatin1Char(':'), QChar(0));
        static const struct { const char *text; int index; const char *expected; } cases[] = {
            { "", 0, "" },          { "xxx", 0, "xxx" },   { "xxx", 1, "" },     { "xxx:yyy", 1, "yyy" },
            { "xxx::zzz", 1, "" },  { "xxx::zzz", 2, "zzz" }, { "xxx::zzz", 3, "" },
        };
        for (const auto &c : cases)
            QCOMPARE(defCampo.GetPartByIndex(t(c.text), c.index), t(c.expected));
    }

    void testSetPartAtPos()
    {
        const TipoCampoConParti defCampo(QLatin1Char(':'), QChar(0));
        const TipoCampoConParti withRemark(QLatin1Char(':'), QLatin1Char('/'));
        TipoCampoConPartiInfo defPartInfo;
        QCOMPARE(defPartInfo.index, -1);
        // These texts hold no remark, so both splitters must agree. Position 0 of an empty text
        // creates the first part, and position 3 of "zzz", just behind its end, replaces that
        // part.
        for (int pass = 0; pass < 2; ++pass) {
            const TipoCampoConParti &splitter = pass == 0 ? defCampo : withRemark;
            QString text;
            splitter.SetPartAtPos(text, 0, QStringLiteral("xxx"));
            QCOMPARE(text, QStringLiteral("xxx"));
            splitter.SetPartAtPos(text, 0, QStringLiteral("zzz"));
            QCOMPARE(text, QStringLiteral("zzz"));
            splitter.SetPartAtPos(text, 3, QStringLiteral("nnn"));
            QCOMPARE(text, QStringLiteral("nnn"));
        }
        for (int pass = 0; pass < 2; ++pass) {
            const TipoCampoConParti &splitter = pass == 0 ? defCampo : withRemark;
            // SetRemark has no effect in pass 0. In pass 1 it adds "/ss", which the later part
            // changes must leave in place.
            const QString suffix = pass == 0 ? QString() : QStringLiteral("/ss");
            QString text = QStringLiteral("xxx::zzz");
            splitter.SetPartAtPos(text, 5, QStringLiteral("xxx"));
            QCOMPARE(text, QStringLiteral("xxx::xxx"));
            // Past the end of the text: no part, nothing changes.
            splitter.SetPartAtPos(text, 10, QStringLiteral("xxx"));
            QCOMPARE(text, QStringLiteral("xxx::xxx"));
            splitter.SetPartAtPos(text, 8, QStringLiteral("nnn"));
            QCOMPARE(text, QStringLiteral("xxx::nnn"));
            splitter.SetRemark(text, QStringLiteral("ss"));
            QCOMPARE(text, QStringLiteral("xxx::nnn") + suffix);
            // Both passes expect the same index, start and end, so without the reset, values left
            // from pass 0 could satisfy the checks in pass 1.
            defPartInfo.reset();
            // Position 4 is the second separator and belongs to the empty part 1, so "b" goes
            // between the two separators. The info describes the changed text, and end is one past
            // the last character of the part.
            splitter.SetPartAtPos(text, 4, QStringLiteral("b"), &defPartInfo);
            QCOMPARE(text, QStringLiteral("xxx:b:nnn") + suffix);
            QCOMPARE(defPartInfo.index, 1);
            QCOMPARE(defPartInfo.start, 4);
            QCOMPARE(defPartInfo.end, 5);
            splitter.SetPartAtPos(text, 0, QStringLiteral("a"));
            QCOMPARE(text, QStringLiteral("a:b:nnn") + suffix);
        }
    }

    // Unlike a position past the end, an index past the last part creates that part.
    void testSetPartById()
    {
        const TipoCampoConParti defCampo(QLatin1Char(':'), QChar(0));
        const TipoCampoConParti withRemark(QLatin1Char(':'), QLatin1Char('/'));
        TipoCampoConPartiInfo defPartInfo;
        for (int pass = 0; pass < 2; ++pass) {
            const TipoCampoConParti &splitter = pass == 0 ? defCampo : withRemark;
            const QString suffix = pass == 0 ? QString() : QStringLiteral("/ss");
            QString text;
            splitter.SetPartByIndex(text, 0, QStringLiteral("xxx"));
            QCOMPARE(text, QStringLiteral("xxx"));
            splitter.SetPartByIndex(text, 0, QStringLiteral("zzz"));
            QCOMPARE(text, QStringLiteral("zzz"));
            splitter.SetPartByIndex(text, 1, QStringLiteral("nnn"));
            QCOMPARE(text, QStringLiteral("zzz:nnn"));
            splitter.SetPartByIndex(text, 0, QStringLiteral("x"));
            QCOMPARE(text, QStringLiteral("x:nnn"));
            splitter.SetRemark(text, QStringLiteral("ss"));
            QCOMPARE(text, QStringLiteral("x:nnn") + suffix);
            // A part beyond the last: separators are inserted before the
            // remark, the new part follows them.
            defPartInfo.reset();
            // Two parts exist, so index 4 needs three more separators. "x:nnn" fills positions 0
            // to 4, the separators take 5 to 7, and "z" starts at 8 and ends before 9.
            splitter.SetPartByIndex(text, 4, QStringLiteral("z"), &defPartInfo);
            QCOMPARE(text, QStringLiteral("x:nnn:::z") + suffix);
            QCOMPARE(defPartInfo.index, 4);
            QCOMPARE(defPartInfo.start, 8);
            QCOMPARE(defPartInfo.end, 9);
            // Clearing drops the remark too, so the last expected text has no suffix in either
            // pass.
            text.clear();
            splitter.SetPartByIndex(text, 3, QStringLiteral("xxx"));
            QCOMPARE(text, QStringLiteral(":::xxx"));
        }
    }

    // Deleting empties a part but keeps its separators as long as a later part has text, so later
    // parts keep their index.
    void testDeletePartAtPos()
    {
        const TipoCampoConParti defCampo(QLatin1Char(':'), QChar(0));
        QString text;
        defCampo.DeletePartAtPos(text, 0);
        QCOMPARE(text, QString());
        defCampo.DeletePartAtPos(text, 6);
        QCOMPARE(text, QString());
        text = QStringLiteral("xxx::zzz");
        defCampo.DeletePartAtPos(text, 1);
        QCOMPARE(text, QStringLiteral("::zzz"));
        // Positions 0 and 1 are now the separators of the empty parts 0 and 1, so there is nothing
        // to delete.
        defCampo.DeletePartAtPos(text, 0);
        QCOMPARE(text, QStringLiteral("::zzz"));
        defCampo.DeletePartAtPos(text, 1);
        QCOMPARE(text, QStringLiteral("::zzz"));
        // Without "zzz" only "::" is left, and trimming the trailing separators empties the text.
        defCampo.DeletePartAtPos(text, 2);
        QCOMPARE(text, QString());
    }

    void testDeletePartById()
    {
        const TipoCampoConParti defCampo(QLatin1Char(':'), QChar(0));
        QString text;
        defCampo.DeletePartById(text, 0);
        QCOMPARE(text, QString());
        defCampo.DeletePartById(text, 6);
        QCOMPARE(text, QString());
        text = QStringLiteral("xxx::zzz");
        defCampo.DeletePartById(text, 1);
        QCOMPARE(text, QStringLiteral("xxx::zzz"));
        defCampo.DeletePartById(text, 0);
        QCOMPARE(text, QStringLiteral("::zzz"));
        defCampo.DeletePartById(text, 0);
        QCOMPARE(text, QStringLiteral("::zzz"));
        // "zzz" is still found at index 2, because deleting part 0 kept the leading separators.
        defCampo.DeletePartById(text, 2);
        QCOMPARE(text, QString());
    }
};

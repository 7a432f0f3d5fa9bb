/*
 * Checks a class that treats one string as a row of parts joined by a separator, with an optional
 * remark behind a second character. Where a slot has a _data partner, Qt Test runs it once for
 * each row of that table. Parts count from 0, positions are character offsets, and the end of a
 * part is exclusive. The finding calls report -1 when nothing is found and -2 for the remark. The
 * writing calls change the string handed to them, so the checks read that same string afterwards.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/data/tipocampoconparti.h"

namespace zt_tipocampoconparti {

// Separator ":" and remark character ";" unless a row says otherwise.
class tst_TipoCampoConParti : public QObject
{
    Q_OBJECT
private:
    // One object serves all slots. The text goes in with each call, so a row carries nothing over
    // to the next one.
    TipoCampoConParti parts{QLatin1Char(':'), QLatin1Char(';')};

private slots:
    void partCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        // An empty text has no parts at all, although findAtPosition below still gets index 0 for
        // position 0 of it.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("one part") << "1000" << 1;
        QTest::newRow("three parts and remark") << "1000:A1:B2;note" << 3;
        QTest::newRow("empty parts count") << "::B2" << 3;
        // The count takes every separator, also one the remark holds.
        QTest::newRow("separator in remark counts") << "1000;see 2000:A1" << 2;
        // One separator stands before the remark and two stand in it, so the count is 3 + 1 = 4,
        // while the parts proper are just "1000" and "A1".
        QTest::newRow("separators on both sides of the remark") << "1000:A1;a:b:c" << 4;
        // The text is not empty, so the empty part before the remark counts as one.
        QTest::newRow("only a remark") << ";note" << 1;
    }
    void partCount()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(parts.GetPartCount(text), count);
    }

    void findById_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("part");
        // "1000:" takes offsets 0 to 4, so A1 starts at 5 and its end, 7, is the offset of the
        // next separator.
        QTest::newRow("part 1") << "1000:A1:B2;note" << 1 << 5 << 7 << "A1";
        QTest::newRow("part 0") << "1000:A1:B2;note" << 0 << 0 << 4 << "1000";
        QTest::newRow("last part ends at the remark") << "1000:A1:B2;note" << 2 << 8 << 10 << "B2";
        QTest::newRow("beyond the last part") << "1000:A1" << 2 << -1 << -1 << "";
        // An empty part that exists has start equal to end, here 5 and 5. A missing part has -1
        // for both, which is how a caller tells the two apart, as the text is empty either way.
        QTest::newRow("empty middle part") << "1000::B2" << 1 << 5 << 5 << "";
        QTest::newRow("remark with separator") << "1000;see 2000:A1" << 0 << 0 << 4 << "1000";
        // The count for this text is 2, yet part 1 is not found, because the second separator lies
        // in the remark. The count is therefore no bound for valid indexes when a remark holds
        // separators.
        QTest::newRow("remark with separator, no part 1") << "1000;see 2000:A1" << 1 << -1 << -1 << "";
    }
    void findById()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, part);
        TipoCampoConPartiInfo info;
        QCOMPARE(parts.GetPartByIndex(text, index, &info), part);
        QCOMPARE(info.start, start);
        QCOMPARE(info.end, end);
        // The rows need no column for this: a start of -1 marks a missing part, and then the index
        // must be -1 too, not the one asked for.
        QCOMPARE(info.index, start < 0 ? -1 : index);
    }

    void findAtPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("part");
        QTest::newRow("separator belongs to the part before") << "1000:A1" << 4 << 0 << "1000";
        // Position 7 is the length of the text, where a cursor stands after the last character. It
        // still belongs to the last part, while 8 in a row below gives -1.
        QTest::newRow("after the last character") << "1000:A1" << 7 << 1 << "A1";
        QTest::newRow("start of a part") << "1000:A1" << 5 << 1 << "A1";
        QTest::newRow("first position") << "1000:A1" << 0 << 0 << "1000";
        QTest::newRow("beyond the end") << "1000:A1" << 8 << -1 << "";
        // The part text stays empty here although the remark has characters, so a caller has to
        // look at -2 to know where the position is.
        QTest::newRow("inside the remark") << "1000;note" << 6 << -2 << "";
        QTest::newRow("on the remark character") << "1000;note" << 4 << 0 << "1000";
        QTest::newRow("empty text") << "" << 0 << 0 << "";
    }
    void findAtPosition()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, index);
        QFETCH(QString, part);
        QCOMPARE(parts.GetIndextAtPos(text, position), index);
        QCOMPARE(parts.GetPartAtPos(text, position), part);
    }

    void remarkPosition()
    {
        // The remark is located like a part: in "1000;note" it runs from 5, just after the remark
        // character, to 9, the length of the text.
        const TipoCampoConPartiInfo info = parts.FindPart(QStringLiteral("1000;note"), 6);
        QCOMPARE(info.index, -2);
        QCOMPARE(info.start, 5);
        QCOMPARE(info.end, 9);
    }

    void setPartByIndex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("expected");
        // Part 2 needs two separators before it and the text has none, so both are added and part
        // 1 comes into being empty.
        QTest::newRow("missing part after one") << "1000" << 2 << "B2" << "1000::B2";
        QTest::newRow("missing part of empty text") << "" << 2 << "B2" << "::B2";
        QTest::newRow("part 0 of empty text") << "" << 0 << "1000" << "1000";
        // Emptying a middle part must keep its separator, or B2 would move from index 2 to index
        // 1. The next row has nothing behind the emptied part, so there the separator goes.
        QTest::newRow("empty middle part keeps separators") << "1000:A1:B2" << 1 << "" << "1000::B2";
        QTest::newRow("empty last part is trimmed") << "1000:A1:B2" << 2 << "" << "1000:A1";
        QTest::newRow("inserted before the remark") << "1000;note" << 1 << "A1" << "1000:A1;note";
        QTest::newRow("replace keeps remark") << "1000:A1;note" << 0 << "2000" << "2000:A1;note";
        QTest::newRow("remark with separator survives") << "1000;see 2000:A1" << 0 << "1100" << "1100;see 2000:A1";
        // The separators a remark holds are counted, yet a new part still
        // needs the separators of the parts before the remark.
        QTest::newRow("new part before a remark with separator") << "1000;see 2000:A1" << 1 << "A1" << "1000:A1;see 2000:A1";
        // The parts before the remark hold one separator and part 3 needs three, so two are added.
        // Counting the one in "a:b" as well would add too few.
        QTest::newRow("new far part before a remark with separators") << "1000:A1;a:b" << 3 << "C3" << "1000:A1::C3;a:b";
        QTest::newRow("longer part") << "1:A1:B2" << 1 << "ABCDEF" << "1:ABCDEF:B2";
    }
    void setPartByIndex()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, part);
        QFETCH(QString, expected);
        TipoCampoConPartiInfo info;
        parts.SetPartByIndex(text, index, part, &info);
        QCOMPARE(text, expected);
        QCOMPARE(info.index, index);
        // This also holds for the emptied last part: its index is still reported and its length is
        // 0, though trimming took it out of the text.
        QCOMPARE(info.end - info.start, part.size());
        if (!part.isEmpty())
            QCOMPARE(text.mid(info.start, info.end - info.start), part);
    }

    // One text passes through all the steps, so each expected value builds on the one before and
    // the steps cannot be reordered.
    void setAndDeleteAtPosition()
    {
        QString text = QStringLiteral("1000:A1;note");
        parts.SetPartAtPos(text, 6, QStringLiteral("Z9"));
        QCOMPARE(text, QStringLiteral("1000:Z9;note"));
        // The remark of "1000:Z9;note" starts at 8, so position 10 lies in it and the whole remark
        // is replaced.
        parts.SetPartAtPos(text, 10, QStringLiteral("other"));   // in the remark
        QCOMPARE(text, QStringLiteral("1000:Z9;other"));
        parts.SetPartAtPos(text, 99, QStringLiteral("x"));       // beyond the end
        QCOMPARE(text, QStringLiteral("1000:Z9;other"));
        parts.DeletePartAtPos(text, 10);                          // the remark is never deleted so
        QCOMPARE(text, QStringLiteral("1000:Z9;other"));
        parts.DeletePartAtPos(text, 2);
        QCOMPARE(text, QStringLiteral(":Z9;other"));
        // Without Z9 the parts would be a lone separator, which is trimmed, so the remark
        // character comes first.
        parts.DeletePartById(text, 1);
        QCOMPARE(text, QStringLiteral(";other"));
        QString empty;
        parts.DeletePartById(empty, 0);
        QCOMPARE(empty, QString());
    }

    void trim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three separators") << "1000:::" << "1000";
        QTest::newRow("trailing remark character") << "1000:A1;" << "1000:A1";
        QTest::newRow("remark character after separators") << "1000::;" << "1000";
        QTest::newRow("empty parts before a remark") << "1000::;note" << "1000;note";
        // Trimming looks at the end of the parts, not at the end of the text, so a remark may end
        // with a separator.
        QTest::newRow("separator ending a remark stays") << "1000;a:" << "1000;a:";
        QTest::newRow("only separators") << ":::" << "";
        QTest::newRow("middle empty part stays") << "1000::B2" << "1000::B2";
    }
    void trim()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        parts.RemoveEmptyParts(text);
        QCOMPARE(text, expected);
    }

    void remark()
    {
        QCOMPARE(parts.GetRemark(QStringLiteral("1000:A1:B2;note")), QStringLiteral("note"));
        QCOMPARE(parts.GetRemark(QStringLiteral("1000:A1")), QString());
        QString text = QStringLiteral("1000;old");
        parts.SetRemark(text, QStringLiteral("new"));
        QCOMPARE(text, QStringLiteral("1000;new"));
        // An empty remark takes the remark character away too, so no ";" is left at the end.
        parts.SetRemark(text, QString());
        QCOMPARE(text, QStringLiteral("1000"));
        parts.SetRemark(text, QStringLiteral("x"));
        QCOMPARE(text, QStringLiteral("1000;x"));
        text = QStringLiteral("1000::;x");
        // Removing the remark also trims the empty parts that stood before it, so "1000::" does
        // not remain.
        parts.RemoveRemark(text);
        QCOMPARE(text, QStringLiteral("1000"));

        // Without a remark character there is no remark at all.
        TipoCampoConParti plain(QLatin1Char('-'));
        QString t = QStringLiteral("1000-A1;x");
        QCOMPARE(plain.GetRemark(t), QString());
        QCOMPARE(plain.GetPartCount(t), 2);
        QCOMPARE(plain.GetPartByIndex(t, 1), QStringLiteral("A1;x"));
        plain.SetRemark(t, QStringLiteral("y"));
        QCOMPARE(t, QStringLiteral("1000-A1;x"));
    }

    void ids()
    {
        QCOMPARE(TipoCampoConParti::ConstructId(QStringLiteral("A1"), 1), QStringLiteral(":A1"));
        QCOMPARE(TipoCampoConParti::ConstructIdNotAssigned(2), QStringLiteral("::*"));
        QCOMPARE(TipoCampoConParti::GetSegmentNotAssigned(), QStringLiteral("*"));
        // The id always uses ":", whatever the separator of the values.
        TipoCampoConParti minus(QLatin1Char('-'));
        // An id is the part with as many ":" before it as its index, so part 2 gives "::B2".
        QCOMPARE(minus.GetPartId(QStringLiteral("1000-A1-B2"), 2), QStringLiteral("::B2"));
        QCOMPARE(parts.GetPartId(QStringLiteral("1000"), 0), QStringLiteral("1000"));
    }
};

} // namespace zt_tipocampoconparti

using zt_tipocampoconparti::tst_TipoCampoConParti;

// The macro gets the plain class name, which the using declaration above brings out of the
// namespace. The moc file has to be included below because a class with Q_OBJECT is defined in
// this source file.
ZEL_TEST_GUILESS(tst_TipoCampoConParti)
#include "tst_tipocampoconparti.moc"

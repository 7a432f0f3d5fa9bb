/*
 * Checks the integer arithmetic behind row styles, where one number packs a size code of ten times
 * the point size, plus 1024 for bold and 2048 for italic. Qt Test feeds each slot from the slot of
 * the same name ending in _data, one call per row, and QFETCH reads the columns by name and type.
 * The slots cover building and splitting numbers, merging two, recording changes to apply later,
 * and turning a number into a font, a choice list or a line height. They can run in any order
 * after initTestCase, since the one slot that alters shared settings puts them back.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/settings/impostazionibase.h"
#include "base/common/listacontcampo.h"
#include "base/data/stileriga.h"
#include "base/common/toolmgr.h"
#include "system/contcampo.h"

namespace zt_stileriga {

class TestStileRiga : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the others, so they all see the same default locale
    // whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void create_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("expected");
        // 120 for the size plus 1024 for bold gives 1144.
        QTest::newRow("12 bold") << 120 << true << false << 1144;
        // 90 is not a valid size code, so the size part becomes 0 and only the style bits remain:
        // 1024 + 2048 = 3072.
        QTest::newRow("invalid size bold italic") << 90 << true << true << 3072;
        QTest::newRow("10 plain") << 100 << false << false << 100;
        QTest::newRow("8 italic") << 80 << false << true << 2128;
        QTest::newRow("14 bold italic") << 140 << true << true << 3212;
        QTest::newRow("zero") << 0 << false << false << 0;
        // A complete style number is not accepted as a size: 1144 is not reduced to 120 plus bold,
        // the result is 0 and both flags read back false.
        QTest::newRow("size with style bits is invalid") << 1144 << false << false << 0;
    }
    void create()
    {
        QFETCH(int, tipo);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(int, expected);
        const int n = StileRiga::StileNrCreate(tipo, bold, italic);
        QCOMPARE(n, expected);
        QCOMPARE(StileRiga::IsStileNrBold(n), bold);
        QCOMPARE(StileRiga::IsStileNrItalic(n), italic);
    }

    void partsOfANumber_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("rettificato");
        QTest::addColumn<QString>("className");
        // Size code 0 stands for the default size, which is drawn at 10 points. It stays distinct
        // from an explicit 100, which gives the same points but has a class name.
        QTest::newRow("default") << 0 << 0 << 10 << 0 << QString();
        QTest::newRow("10") << 100 << 100 << 10 << 100 << QStringLiteral("s10");
        QTest::newRow("12 bold") << 1144 << 120 << 12 << 1144 << QStringLiteral("s12b");
        QTest::newRow("invalid size") << 90 << 0 << 10 << 0 << QString();
        // Correcting a number clears only the bad size and keeps bold, so 1114 becomes 1024. The
        // class name then carries size 0 as "s0b"; it is empty only when the corrected number is
        // 0.
        QTest::newRow("invalid size bold") << 90 + 1024 << 0 << 10 << 1024 << QStringLiteral("s0b");
        QTest::newRow("default bold") << 1024 << 0 << 10 << 1024 << QStringLiteral("s0b");
        QTest::newRow("14 italic") << 2188 << 140 << 14 << 2188 << QStringLiteral("s14i");
        QTest::newRow("14 bold italic") << 3212 << 140 << 14 << 3212 << QStringLiteral("s14bi");
        // The parentheses are required because | binds less tightly than <<. The extra bit counts
        // as part of the size, so the valid 80 underneath is not recovered.
        QTest::newRow("8 with a stray high bit") << (80 | 0x10000) << 0 << 10 << 0 << QString();
        QTest::newRow("8") << 80 << 80 << 8 << 80 << QStringLiteral("s8");
    }
    void partsOfANumber()
    {
        QFETCH(int, n);
        QFETCH(int, tipo);
        QFETCH(int, points);
        QFETCH(int, rettificato);
        QFETCH(QString, className);
        QCOMPARE(StileRiga::StileNrGetTipoStile(n), tipo);
        QCOMPARE(StileRiga::StileGetPointSize(n), points);
        QCOMPARE(StileRiga::StileNrRettificaNumeroStile(n), rettificato);
        QCOMPARE(StileRiga::StileGetTipoStile(n), className);
    }

    void changes()
    {
        QCOMPARE(StileRiga::StileNrGetDefaultBold(), 1024);
        // 3192 is 120 + 1024 + 2048; the rejected size drops the 120 and leaves both style bits.
        QCOMPARE(StileRiga::StileSetTipo(3192, 90), 3072); // invalid size: default size
        QCOMPARE(StileRiga::StileSetTipo(1024, 140), 1164);
        QCOMPARE(StileRiga::StileSetBold(2128, true), 3152);
        QCOMPARE(StileRiga::StileSetBold(3152, false), 2128);
        QCOMPARE(StileRiga::StileSetItalic(1144, true), 3192);
        // A stray bit makes the size code invalid: the default size.
        QCOMPARE(StileRiga::StileSetItalic(3192 | 0x10000, false), 1024);
    }

    void abbina_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("size from the second") << 0 << 1144 << 1144;
        // The first number's size wins when it is valid and the style bits of both are joined: 80
        // + 1024 = 1104, with the second's 120 ignored.
        QTest::newRow("size from the first, bold from the second") << 80 << 1144 << 1104;
        QTest::newRow("italic and bold") << 2048 << 1024 << 3072;
        QTest::newRow("neither") << 0 << 0 << 0;
        // An invalid first size counts as no size, so the second number supplies it.
        QTest::newRow("invalid first size") << 90 << 140 << 140;
    }
    void abbina()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, expected);
        QCOMPARE(StileRiga::AbbinaStili(a, b), expected);
    }

    void font_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("12 at 100") << 120 << 100 << 12 << false << false;
        QTest::newRow("12 at 50") << 120 << 50 << 6 << false << false;
        // 8 points at 10 percent is 0.8, which truncates to 0; the font then falls back to 10
        // points instead of getting an unusable size.
        QTest::newRow("8 at 10 is below 100") << 80 << 10 << 10 << false << false;
        // 8 * 13 / 100 is 1.04, the smallest whole percentage at which this size still yields a
        // point and avoids the fallback.
        QTest::newRow("8 at 13 truncated") << 80 << 13 << 1 << false << false;
        QTest::newRow("default at 120") << 0 << 120 << 12 << false << false;
        QTest::newRow("14 bold italic at 150") << 3212 << 150 << 21 << true << true;
    }
    void font()
    {
        QFETCH(int, n);
        QFETCH(int, percent);
        QFETCH(int, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const QFont f = StileRiga::GetFont(n, percent);
        QCOMPARE(f.pointSize(), points);
        QCOMPARE(f.weight(), bold ? int(QFont::Bold) : int(QFont::Normal));
        QCOMPARE(f.italic(), italic);
        QCOMPARE(f.family(), QStringLiteral("Helvetica")); // the settings' default
    }

    void fontFamilyFromTheSettings()
    {
        ImpostazioniBase settings;
        settings.fontName = QStringLiteral("Courier");
        ImpostazioniBase *const previous = ToolMgr::impostazioniBase;
        ToolMgr::impostazioniBase = &settings;
        const QFont f = StileRiga::GetFont(1144, 100);
        // The pointer goes back before any check, because a failing QCOMPARE returns at once and
        // would leave the global pointing at a destroyed local object.
        ToolMgr::impostazioniBase = previous;
        QCOMPARE(f.family(), QStringLiteral("Courier"));
        QCOMPARE(f.pointSize(), 12);
        QVERIFY(f.bold());
    }

    void applica_data()
    {
        QTest::addColumn<int>("op"); // which changes are recorded
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        // op: 0 nothing, 1 bold off + size 140, 2 whole style 2188,
        //     3 whole style 0, 4 italic on + whole style 1104, 5 size 90
        QTest::newRow("nothing") << 0 << 1104 << 1104;
        QTest::newRow("bold off and size 14") << 1 << 1104 << 140;
        QTest::newRow("whole style") << 2 << 1104 << 2188;
        // A recorded style of 0 means no whole style was chosen, so it does not reset the row to
        // the default.
        QTest::newRow("whole style 0 changes nothing") << 3 << 1104 << 1104;
        // Italic recorded earlier survives the later whole style and is added to it: 1104 + 2048 =
        // 3152.
        QTest::newRow("italic over a whole style") << 4 << 0 << 3152;
        // 3212 loses its 140 to the invalid size but keeps bold and italic, 3072.
        QTest::newRow("invalid size keeps the bits") << 5 << 3212 << 3072;
    }
    void applica()
    {
        QFETCH(int, op);
        QFETCH(int, n);
        QFETCH(int, expected);
        StileModifica m;
        switch (op) {
        case 1: m.SetBold(false); m.SetTipo(140); break;
        case 2: m.SetStileNr(2188); break;
        case 3: m.SetStileNr(0); break;
        case 4: m.SetItalic(true); m.SetStileNr(1104); break;
        case 5: m.SetTipo(90); break;
        default: break;
        }
        QCOMPARE(m.Applica(n), expected);
    }

    void choiceList()
    {
        const ListaContCampo lista = StileRiga::CreaListaSceltaStili(false);
        QCOMPARE(lista.count(), 16);
        ContCampo first, last;
        QVERIFY(lista.GetContCampoAtIndex(0, first));
        QVERIFY(lista.GetContCampoAtIndex(15, last));
        // Field 1 of an entry holds the style number and field 3 the text shown for it.
        QCOMPARE(first.CampoDatiGeti(1), 80);
        QCOMPARE(first.CampoDatiGet(3), QStringLiteral("8 points"));
        QCOMPARE(last.CampoDatiGeti(1), 3212);
        QCOMPARE(last.CampoDatiGet(3), QStringLiteral("14 points bold italic"));

        // Each size in order, plain, bold, italic, bold italic.
        const int sizes[] = {80, 100, 120, 140};
        const int bits[] = {0, 0x400, 0x800, 0xC00};
        // Index 5, for example, takes sizes[1] and bits[1], so 100 + 1024 = 1124, the "10 points
        // bold" entry checked below.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(lista.GetReturnValueliAtIndex(i), sizes[i / 4] + bits[i % 4]);
        ContCampo boldItem;
        QVERIFY(lista.GetContCampoAtIndex(5, boldItem));
        QCOMPARE(boldItem.CampoDatiGet(3), QStringLiteral("10 points bold"));

        const ListaContCampo conDefault = StileRiga::CreaListaSceltaStili(true);
        QCOMPARE(conDefault.count(), 17);
        ContCampo def;
        QVERIFY(conDefault.GetContCampoAtIndex(0, def));
        QCOMPARE(def.CampoDatiGet(3), QStringLiteral("Default style"));
        // The default entry has an empty number field rather than a size, and being first it
        // shifts the other entries by one, so 3212 moves from index 15 to 16.
        QVERIFY(def.CampoDatiGet(1).isEmpty());
        QCOMPARE(conDefault.GetReturnValueliAtIndex(16), 3212);
    }

    void lineHeight()
    {
        const int normal = StileRiga::GetAltPx();
        QVERIFY(normal > 0);
        QCOMPARE(normal, QFontMetrics(QFont()).height());
        QObject widget;
        QFont big;
        big.setPointSize(48);
        // A plain QObject declares no font property, so this creates a dynamic one; the height is
        // therefore taken through the property system and needs no real widget.
        widget.setProperty("font", big);
        QCOMPARE(StileRiga::GetAltPx(&widget), QFontMetrics(big).height());
        QVERIFY(StileRiga::GetAltPx(&widget) > normal);
    }
};

} // namespace zt_stileriga

using zt_stileriga::TestStileRiga;

// The font metrics used above need a QGuiApplication to exist before the slots run.
ZEL_TEST(TestStileRiga)
#include "tst_stileriga.moc"

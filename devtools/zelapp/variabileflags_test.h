/*
 * Drives a VariabileFlags object through short sequences of edits and queries and compares the
 * results with fixed expected values. Each test builds its own object, from a flag text or empty,
 * so no state passes between tests and they can run in any order. Within a test that edits, the
 * steps build on one another: a call starts from the text the previous one left, so moving or
 * dropping a step changes the expected texts after it. A failed check returns from its test
 * function at once, and the remaining steps of that test do not run.
 */
#pragma once
// Regression suite of the option flags of reports ("CASA;TETTO=No,Si;GR22"):
// names match whole and without regard to case, values keep their case, a
// name followed by digits carries them as its value, and list values grow
// and shrink item by item. Besides what each call returns, the suite checks
// the flag text left after each step, which is what a document stores.

#include "zelapp/reportlayout/variabileflags.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtTest/QtTest>

// QtTest runs the private slots as tests through the meta-object, so a new test needs no
// registration beyond being declared in that section.
class TestVariabileFlags : public QObject
{
    Q_OBJECT

private slots:
    void testCancellaFlag()
    {
        VariabileFlags varReport(QStringLiteral("CASA;TETTO=No;Ufficio"));
        varReport.CancellaFlag(QStringLiteral("CASA"));
        QCOMPARE(varReport.Get(), QStringLiteral("TETTO=No;Ufficio"));
        QVERIFY(!varReport.GetBooleanFlag(QStringLiteral("CASA")));
        QCOMPARE(varReport.GetStringFlag(QStringLiteral("Tetto")), QString("No"));
        QVERIFY(varReport.GetBooleanFlag(QStringLiteral("ufficio")));
        // The name is given in lower case while the text holds "Ufficio": deletion ignores case
        // just as the lookups do.
        varReport.CancellaFlag(QStringLiteral("ufficio"));
        QCOMPARE(varReport.Get(), QStringLiteral("TETTO=No"));
        QVERIFY(!varReport.GetBooleanFlag(QStringLiteral("ufficio")));
        QCOMPARE(varReport.GetStringFlag(QStringLiteral("Tetto")), QString("No"));
        varReport.CancellaFlag(QStringLiteral("tetto"));
        // CASA is already gone by now, so deleting an absent flag must change nothing. With the
        // last flag removed the text is empty, with no separator left behind.
        varReport.CancellaFlag(QStringLiteral("CASA"));
        QCOMPARE(varReport.Get(), QString());
        QVERIFY(!varReport.GetBooleanFlag(QStringLiteral("ufficio")));
    }

    void testGetBooleanFlag()
    {
        const VariabileFlags varReport(QStringLiteral("CASA;TETTO=NO;Ufficio"));
        // TETTO=NO still counts as true, because the query tells whether the name is present and
        // does not interpret its value. CAS, CASAX and u guard against matching by prefix or part
        // of a name.
        static const struct { const char *name; bool expected; } steps[] = {
            { "CASA", true }, { "casa", true }, { "UFFICIO", true }, { "HOTEL", false },
            { "CAS", false }, { "CASAX", false }, { "TETTO", true }, { "u", false },
        };
        for (const auto &s : steps)
            QCOMPARE(varReport.GetBooleanFlag(QLatin1String(s.name)), s.expected);
        QCOMPARE(varReport.Get(), QStringLiteral("CASA;TETTO=NO;Ufficio"));
    }

    void testGetListFlag()
    {
        VariabileFlags varReport(QStringLiteral("CASA;TETTO=No,Si,Forse;Ufficio=1"));
        QStringList listaValori;
        varReport.GetListFlag(QStringLiteral("TETTO"), listaValori);
        QCOMPARE(listaValori.size(), 3);
        QCOMPARE(listaValori, QStringList({ "No", "Si", "Forse" }));
        listaValori.clear();
        // The new text replaces the old one entirely: Ufficio disappears and TETTO goes from three
        // items to one. A value without a comma reads as a list of one item.
        varReport.Set(QStringLiteral("CASA;TETTO=Si"), true);
        varReport.GetListFlag(QStringLiteral("TETTO"), listaValori);
        QCOMPARE((int)listaValori.size(), 1);
        QCOMPARE(listaValori.front(), QString("Si"));
        QCOMPARE(varReport.Get(), QStringLiteral("CASA;TETTO=Si"));
    }

    void testGetStringFlag()
    {
        const VariabileFlags varReport(QStringLiteral("CASA;TETTO=No;Ufficio=1"));
        // CASA is present without a value and gives the same empty string as the unknown names
        // tetton and tett. An empty result therefore does not prove that a flag is missing;
        // GetBooleanFlag tells the two apart.
        static const struct { const char *name; const char *expected; } steps[] = {
            { "CASA", "" }, { "UFFICIO", "1" }, { "TETTO", "No" }, { "tetto", "No" }, { "tetton", "" }, { "tett", "" },
        };
        for (const auto &s : steps)
            QCOMPARE(varReport.GetStringFlag(QLatin1String(s.name)), QString(s.expected));
    }

    void testGetIntFlag()
    {
        const VariabileFlags varReport(QStringLiteral("CASA;TETTO=-5;GR22;Ufficio=1"));
        int value = -1;
        // A flag present without a value is a success that yields 0, replacing the -1 set
        // beforehand.
        QVERIFY(varReport.GetIntFlag(QStringLiteral("CASA"), value));
        QVERIFY(varReport.GetIntFlag(QStringLiteral("CASA"), value));
        QCOMPARE(value, 0);
        QVERIFY(varReport.GetIntFlag(QStringLiteral("UFFICIO"), value));
        QCOMPARE(value, 1);
        value = -1;
        QVERIFY(varReport.GetIntFlag(QStringLiteral("tetto"), value));
        QCOMPARE(value, -5);
        // GR22 has no equals sign: asking for gr splits the name from its trailing digits and
        // gives 22.
        QVERIFY(varReport.GetIntFlag(QStringLiteral("gr"), value));
        QCOMPARE(value, 22);
        // An unknown name returns false and leaves the caller's variable alone, so value still
        // holds the 22 of the previous call.
        QVERIFY(!varReport.GetIntFlag(QStringLiteral("GRS"), value));
        QCOMPARE(value, 22);
    }

    void testListFlagAdd()
    {
        VariabileFlags varReport(QStringLiteral("CASA;TETTO=No,Si,Forse;Ufficio=1"));
        QStringList listaValori;
        // The flag keeps its place between CASA and Ufficio, but its name is rewritten as the
        // caller spelled it: TETTO becomes tetto.
        varReport.ListFlagAdd(QStringLiteral("tetto"), QStringLiteral("Parziale"));
        varReport.GetListFlag(QStringLiteral("TETTO"), listaValori);
        QCOMPARE(listaValori.back(), QString("Parziale"));
        QCOMPARE(varReport.Get(), QStringLiteral("CASA;tetto=No,Si,Forse,Parziale;Ufficio=1"));

        listaValori.clear();
        // Si is already in the list, so adding it again is ignored: still four items, with
        // Parziale last.
        varReport.ListFlagAdd(QStringLiteral("tetto"), QStringLiteral("Si"));
        varReport.GetListFlag(QStringLiteral("TETTO"), listaValori);
        QCOMPARE((int)listaValori.size(), 4);
        QCOMPARE(listaValori.back(), QString("Parziale"));
        QCOMPARE(varReport.Get(), QStringLiteral("CASA;tetto=No,Si,Forse,Parziale;Ufficio=1"));

        listaValori.clear();
        varReport.Set(QString(), true);
        const QString item = QString::fromUtf8("non-pi\xc3\xb9");
        // Adding to a flag that does not exist creates it with that single item. The item holds a
        // hyphen and a non-ASCII letter, which must come back unchanged.
        varReport.ListFlagAdd(QStringLiteral("vuoto"), item);
        varReport.GetListFlag(QStringLiteral("vuoto"), listaValori);
        QCOMPARE((int)listaValori.size(), 1);
        QCOMPARE(listaValori.back(), QString::fromUtf8("non-pi\xc3\xb9"));
        QCOMPARE(varReport.Get(), QStringLiteral("vuoto=") + item);
    }

    void testListFlagRemove()
    {
        VariabileFlags varReport(QStringLiteral("CASA;TETTO=No,Si,Forse;Ufficio=1"));
        QStringList listaValori;
        // Items are matched without regard to case too: "no" removes "No", and the remaining items
        // keep their order.
        varReport.ListFlagRemove(QStringLiteral("tetto"), QStringLiteral("no"));
        varReport.GetListFlag(QStringLiteral("TETTO"), listaValori);
        QCOMPARE((int)listaValori.size(), 2);
        QCOMPARE(listaValori.front(), QString("Si"));
        QCOMPARE(listaValori.back(), QString("Forse"));
        QCOMPARE(varReport.Get(), QStringLiteral("CASA;tetto=Si,Forse;Ufficio=1"));

        listaValori.clear();
        varReport.ListFlagRemove(QStringLiteral("tetto"), QStringLiteral("si"));
        // Removing the last item drops the equals sign but keeps the bare name, so the flag
        // remains present with an empty list.
        varReport.ListFlagRemove(QStringLiteral("tetto"), QStringLiteral("forse"));
        varReport.GetListFlag(QStringLiteral("TETTO"), listaValori);
        QCOMPARE((int)listaValori.size(), 0);
        QCOMPARE(varReport.Get(), QStringLiteral("CASA;tetto;Ufficio=1"));
    }

    void testSetBooleanFlag()
    {
        VariabileFlags varReport;
        // Clearing a flag that was never set must not create an entry.
        varReport.SetBooleanFlag(QStringLiteral("CASA"), false);
        QVERIFY(!varReport.GetBooleanFlag(QStringLiteral("CASA")));
        QCOMPARE(varReport.Get(), QString());
        varReport.SetBooleanFlag(QStringLiteral("CASA"), true);
        QVERIFY(varReport.GetBooleanFlag(QStringLiteral("CASA")));
        QCOMPARE(varReport.Get(), QStringLiteral("CASA"));
        // A new flag goes in front of the existing ones, hence UFFICIO before CASA.
        varReport.SetBooleanFlag(QStringLiteral("UFFICIO"), true);
        QVERIFY(varReport.GetBooleanFlag(QStringLiteral("CASA")));
        QVERIFY(varReport.GetBooleanFlag(QStringLiteral("UFFICIO")));
        QCOMPARE(varReport.Get(), QStringLiteral("UFFICIO;CASA"));
        // Setting false removes the name from the text instead of storing a negative value.
        varReport.SetBooleanFlag(QStringLiteral("CASA"), false);
        QVERIFY(!varReport.GetBooleanFlag(QStringLiteral("CASA")));
        QVERIFY(varReport.GetBooleanFlag(QStringLiteral("UFFICIO")));
        QCOMPARE(varReport.Get(), QStringLiteral("UFFICIO"));
    }

    void testSetIntegerFlag()
    {
        VariabileFlags varReport;
        int value = -1;
        varReport.SetIntFlag(QStringLiteral("AZ"), 999);
        varReport.GetIntFlag(QStringLiteral("AZ"), value);
        QCOMPARE(value, 999);
        QCOMPARE(varReport.Get(), QStringLiteral("AZ=999"));
        varReport.SetIntFlag(QStringLiteral("tetto"), -45);
        varReport.GetIntFlag(QStringLiteral("TETTO"), value);
        QCOMPARE(value, -45);
        QCOMPARE(varReport.Get(), QStringLiteral("tetto=-45;AZ=999"));
        // Changing an existing flag replaces its value in place: AZ stays second, whereas a
        // removal followed by a new insertion would have put it first.
        varReport.SetIntFlag(QStringLiteral("AZ"), 33);
        varReport.GetIntFlag(QStringLiteral("AZ"), value);
        QCOMPARE(value, 33);
        QCOMPARE(varReport.Get(), QStringLiteral("tetto=-45;AZ=33"));
        // Here value holds 33 from the previous read, so getting -45 shows that the update of AZ
        // left tetto intact.
        varReport.GetIntFlag(QStringLiteral("TETTO"), value);
        QCOMPARE(value, -45);
    }

    void testSetStringFlag()
    {
        VariabileFlags varReport;
        varReport.SetStringFlag(QStringLiteral("TESTO"), QStringLiteral("aBc"));
        QCOMPARE(varReport.GetStringFlag(QStringLiteral("testo")), QString("aBc"));
        QCOMPARE(varReport.Get(), QStringLiteral("TESTO=aBc"));
        // The minus and the inner space are kept as typed: a string value is not trimmed or turned
        // into a number.
        varReport.SetStringFlag(QStringLiteral("tetto"), QStringLiteral("-4 5"));
        QCOMPARE(varReport.GetStringFlag(QStringLiteral("TETTO")), QString("-4 5"));
        QCOMPARE(varReport.Get(), QStringLiteral("tetto=-4 5;TESTO=aBc"));
        // The text "33" is stored as AZ=33, the same form SetIntFlag writes for the number, so the
        // flag text does not record which setter was used.
        varReport.SetStringFlag(QStringLiteral("AZ"), QStringLiteral("33"));
        QCOMPARE(varReport.GetStringFlag(QStringLiteral("AZ")), QString("33"));
        QCOMPARE(varReport.Get(), QStringLiteral("AZ=33;tetto=-4 5;TESTO=aBc"));
        QCOMPARE(varReport.GetStringFlag(QStringLiteral("TETTO")), QString("-4 5"));
    }
};

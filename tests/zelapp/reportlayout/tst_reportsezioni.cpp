// Report row options and the section tree of the accounting statements:
// the flag text of a row, the three-state options with their inheritance,
// the tree read from a table, the printing decisions and printed nodes, the
// row data and the write-back into table columns.
#include "common/zeltest.h"

#include "common/tabdatifixture.h"

#include "base/common/listacontcampo.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/reportlayout/parametrireport.h"
#include "zelapp/reportlayout/reportdatibase.h"
#include "zelapp/reportlayout/reportitembase.h"
#include "zelapp/reportlayout/reportsezioni.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

namespace zt_reportsezioni {

// NCD_SEZ and NCD_OPZ are the marker and option columns handed to ReportSezioni. NCD_MOV is read
// only by DatiConSaldo below. The write-back test uses NCD_TIENI and the two numbers after it as
// output columns, and NCD_DEF is the first of those two.
enum { NCD_SEZ = 4, NCD_OPZ = 15000, NCD_MOV = 1030, NCD_TIENI = 20001, NCD_DEF = 20002 };

// A row of the accounts table: section marker, options, group, account,
// description, belongs-to group, balance.
struct Riga
{
    // Every argument has a default, so {} in a table is a wholly empty row. Texts are read as
    // UTF-8.
    Riga(const char *s = "", const char *o = "", const char *g = "", const char *c = "", const char *d = "",
         const char *belongs = "", const char *amount = "", int style = 0)
        : sez(QString::fromUtf8(s))
        , opz(QString::fromUtf8(o))
        , gruppo(QString::fromUtf8(g))
        , conto(QString::fromUtf8(c))
        , des(QString::fromUtf8(d))
        , gr(QString::fromUtf8(belongs))
        , saldo(QString::fromUtf8(amount))
        , stile(style)
    {
    }
    // Chosen when the marker or the options come from a test's data as QString. The literals
    // beside them convert, and the remaining columns go through the constructor above.
    Riga(const QString &s, const QString &o, const char *g = "", const char *c = "", const char *d = "",
         const char *belongs = "", const char *amount = "")
        : Riga("", "", g, c, d, belongs, amount)
    {
        sez = s;
        opz = o;
    }

    QString sez, opz, gruppo, conto, des, gr, saldo;
    // Style number of the row. A value of 3 is printed as the class "rs3".
    int stile = 0;
};

// Row data that answers the amount questions from the balance column and
// the movement question from a column of its own, as the statements do.
class DatiConSaldo : public ReportDatiBase
{
public:
    // Any text in the balance column counts as an amount, even "0". Where the tests speak of a
    // zero balance, the cell is empty.
    bool RigaConImporti(int row) const override { return !GetSaldo(row).isEmpty(); }
    bool RigaConMovimenti(int row) const override { return !GetDati(row, NCD_MOV).isEmpty(); }
};

// A table, its row data, the root item and the reader, wired together for one test. The order of
// the members matters: root is given the address of dati, so dati is declared first and destroyed
// after it.
struct Albero
{
    // Fills the table and connects the objects but does not read the tree. A test can thus still
    // change cells or the root's options before calling leggi, or use the row data without any
    // tree.
    explicit Albero(const QList<Riga> &righe)
        : sezioni(NCD_SEZ, NCD_OPZ)
    {
        for (const Riga &r : righe) {
            TipoRiga row;
            row.CampoDatiSet(NCD_SEZ, r.sez);
            row.CampoDatiSet(NCD_OPZ, r.opz);
            row.CampoDatiSet(ReportDatiBase::NCD_GRUPPO, r.gruppo);
            row.CampoDatiSet(ReportDatiBase::NCD_CONTO, r.conto);
            row.CampoDatiSet(ReportDatiBase::NCD_DESCRIZIONE, r.des);
            row.CampoDatiSet(ReportDatiBase::NCD_GR, r.gr);
            row.CampoDatiSet(ReportDatiBase::NCD_SALDO, r.saldo);
            row.stile = r.stile;
            fx.table->GetRigaList()->AddRiga(row, true);
        }
        dati.SetTabDati(fx.table);
        root.SetReportDati(&dati);
    }

    // Builds the tree below root from the table. Tests that look up items by row must call it
    // first.
    bool leggi() { return sezioni.LeggiRighe(fx.table, &root); }

    // Reads a table cell as text. The text starts empty, and an empty QString equals a null one,
    // so comparing with QString() checks that nothing was written.
    QString cella(int row, int ncd) const
    {
        QString out;
        fx.table->GetRigaList()->CampoDatiGet(row, ncd, out);
        return out;
    }

    TabDatiFixture fx;
    DatiConSaldo dati;
    ReportItemBase root;
    ReportSezioni sezioni;
};

// The tree as text: T title, S section, R row item, each with its row.
QString forma(const IReportItem *item)
{
    // Walks the children depth first and puts those of an item in parentheses after it.
    // "T2(S-1(R3))" is the title at row 2 holding a section without a row of its own, which holds
    // row 3.
    QString out;
    for (int i = 0; i < item->NrFigli(); ++i) {
        const IReportItem *child = item->Figlio(i);
        if (!out.isEmpty())
            out += QLatin1Char(',');
        const int kind = child->TipoItem();
        // Kinds other than 1 and 2 all show as R, so groups and other rows look alike here.
        out += QLatin1Char(kind == 1 ? 'T' : kind == 2 ? 'S' : 'R') + QString::number(child->NrRiga());
        if (child->NrFigli() > 0)
            out += QLatin1Char('(') + forma(child) + QLatin1Char(')');
    }
    return out;
}

// Every paragraph below the node whose test section is given.
const Report::INode *trovaNodo(const Report::INode *node, const QString &testSection)
{
    // Depth first, starting with the node itself, and the first match is returned. The tag is
    // compared as well, because section nodes carry the same attribute, with values such as "0",
    // and must not be taken for rows.
    if (node->GetAttribute(Report::INode::ATTR_TEST_SECTION) == testSection && node->GetTag() == QLatin1String("p"))
        return node;
    for (const Report::INode *child : node->GetChilds()) {
        if (const Report::INode *hit = trovaNodo(child, testSection))
            return hit;
    }
    return nullptr;
}

// A missing paragraph gives an empty list, so a check for a class fails with a message instead of
// dereferencing null.
QStringList classi(const Report::INode *node)
{
    return node ? node->GetClasses() : QStringList();
}

// QtTest calls each slot on its own and pairs a slot with the one named like it plus "_data". No
// state is kept between tests: each builds its options or its Albero locally.
class TestReportSezioni : public QObject
{
    Q_OBJECT
private slots:
    // ---- flags
    void flagLookup_data();
    void flagLookup();
    void flagIntValues_data();
    void flagIntValues();
    void flagWriting();
    void flagLists();
    void flagRemoval();
    // ---- options
    void pageBreaks();
    void exclusionsIgnoredByDefault();
    void sectionInversion();
    void sectionMarkers_data();
    void sectionMarkers();
    void sectionSetter();
    void settersWriteOnlyDifferences();
    void levelsAndTexts();
    void copiesAndSignals();
    void sectionChoices();
    // ---- tree
    void readsTree();
    void readingNeedsTableAndRoot();
    void excludedThroughParentGroups_data();
    void excludedThroughParentGroups();
    void firstLevelGroupIsBase();
    void sectionPercentageReference();
    void zeroBalanceAndMovements_data();
    void zeroBalanceAndMovements();
    void reportWideOptionsBothForms_data();
    void reportWideOptionsBothForms();
    void printsSectionClasses();
    void printsHeadingSpacing();
    // ---- row data
    void rowKinds();
    void rowPrinting();
    void headingPrinting();
    void amountCells();
    void percentages();
    // ---- write-back
    void writesBackDecisions();
};

// The names are looked up in "CASA;TETTO=No;Ufficio". Case is ignored, but the whole name must
// match: neither a shorter "CAS", a longer "CASAX" nor the initial "u" finds anything.
void TestReportSezioni::flagLookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("present");
    QTest::newRow("casa") << "casa" << true;
    // The boolean lookup asks whether the flag is there, not what it says: TETTO is present though
    // its value is "No".
    QTest::newRow("TETTO with value") << "TETTO" << true;
    QTest::newRow("CAS") << "CAS" << false;
    QTest::newRow("CASAX") << "CASAX" << false;
    QTest::newRow("u") << "u" << false;
}

void TestReportSezioni::flagLookup()
{
    QFETCH(QString, name);
    QFETCH(bool, present);
    const VariabileFlags flags(QStringLiteral("CASA;TETTO=No;Ufficio"));
    QCOMPARE(flags.GetBooleanFlag(name), present);
    QCOMPARE(flags.GetStringFlag(QStringLiteral("tetto")), QStringLiteral("No"));
    // Filled beforehand to show that a failed lookup leaves the caller's variable as it was.
    QString value = QStringLiteral("untouched");
    QVERIFY(!flags.GetStringFlag(QStringLiteral("tett"), value));
    QVERIFY(!flags.GetStringFlag(QStringLiteral("tetton"), value));
    QCOMPARE(value, QStringLiteral("untouched"));
}

void TestReportSezioni::flagIntValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("value");
    // A flag without a value is found and reads 0, the same number a missing one leaves behind.
    // Only the returned bool tells them apart.
    QTest::newRow("bare flag reads 0") << "CASA" << true << 0;
    QTest::newRow("UFFICIO") << "UFFICIO" << true << 1;
    QTest::newRow("negative") << "tetto" << true << -5;
    // The number may follow the name directly, without "=": "GR22" answers to "gr" with 22.
    QTest::newRow("digits after the name") << "gr" << true << 22;
    QTest::newRow("GRS missing") << "GRS" << false << 0;
}

void TestReportSezioni::flagIntValues()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(int, value);
    const VariabileFlags flags(QStringLiteral("CASA;TETTO=-5;GR22;Ufficio=1"));
    int n = 0;
    // n starts at 0 and must still be 0 when the flag is missing.
    QCOMPARE(flags.GetIntFlag(name, n), found);
    QCOMPARE(n, value);
}

void TestReportSezioni::flagWriting()
{
    VariabileFlags flags;
    flags.SetStringFlag(QStringLiteral("TESTO"), QStringLiteral("aBc"));
    QCOMPARE(flags.GetStringFlag(QStringLiteral("testo")), QStringLiteral("aBc"));
    // The text looks like a number at first but must come back whole, with its sign, space and
    // second digit.
    flags.SetStringFlag(QStringLiteral("V"), QStringLiteral("-4 5"));
    QCOMPARE(flags.GetStringFlag(QStringLiteral("V")), QStringLiteral("-4 5"));

    VariabileFlags ints;
    ints.SetIntFlag(QStringLiteral("AZ"), 999);
    // The second write replaces the first, so 999 leaves no trace.
    ints.SetIntFlag(QStringLiteral("AZ"), 33);
    QCOMPARE(ints.Get(), QStringLiteral("AZ=33"));
    ints.SetIntFlag(QStringLiteral("tetto"), -45);
    int n = 0;
    QVERIFY(ints.GetIntFlag(QStringLiteral("TETTO"), n));
    QCOMPARE(n, -45);
    // The short form writes the number right after the name. The result also shows that new flags
    // go to the front and keep the case they were written in.
    ints.SetIntShortFlag(QStringLiteral("G"), 2);
    QCOMPARE(ints.Get(), QStringLiteral("G2;tetto=-45;AZ=33"));

    // New flags go first; a flag of a known name is replaced in place; the
    // same value changes nothing.
    VariabileFlags order(QStringLiteral(";CASA;;Ufficio;"));
    // Empty pieces between semicolons are dropped on construction, and that alone does not count
    // as a modification.
    QCOMPARE(order.Get(), QStringLiteral("CASA;Ufficio"));
    QVERIFY(!order.Modified());
    order.SetFlag(QStringLiteral("TETTO=No"));
    QCOMPARE(order.Get(), QStringLiteral("TETTO=No;CASA;Ufficio"));
    // Passing true returns the state and then clears it, as the next check shows.
    QVERIFY(order.Modified(true));
    QVERIFY(!order.Modified());
    order.SetFlag(QStringLiteral("CASA=1"));
    QCOMPARE(order.Get(), QStringLiteral("TETTO=No;CASA=1;Ufficio"));
    order.Modified(true);
    // The comparison ignores case, so "casa=1" equals the stored "CASA=1". The old spelling stays
    // and nothing is marked as modified.
    order.SetFlag(QStringLiteral("casa=1"));
    QVERIFY(!order.Modified());
    QCOMPARE(order.Get(), QStringLiteral("TETTO=No;CASA=1;Ufficio"));
}

void TestReportSezioni::flagLists()
{
    VariabileFlags flags(QStringLiteral("CASA;TETTO=No,Si,Forse;Ufficio=1"));
    QStringList list;
    QVERIFY(flags.GetListFlag(QStringLiteral("TETTO"), list));
    QCOMPARE(list.size(), 3);
    // Removal ignores case, so "no" takes out "No". The existence check further down does not:
    // "forse" is not found where "Forse" is.
    flags.ListFlagRemove(QStringLiteral("tetto"), QStringLiteral("no"));
    flags.GetListFlag(QStringLiteral("TETTO"), list);
    QCOMPARE(list, QStringList({QStringLiteral("Si"), QStringLiteral("Forse")}));
    flags.ListFlagAdd(QStringLiteral("TETTO"), QStringLiteral("Parziale"));
    // "Si" is already in the list and must not be added twice.
    flags.ListFlagAdd(QStringLiteral("TETTO"), QStringLiteral("Si"));
    QCOMPARE(flags.GetStringFlag(QStringLiteral("TETTO")), QStringLiteral("Si,Forse,Parziale"));
    QVERIFY(flags.ListFlagExist(QStringLiteral("TETTO"), QStringLiteral("Forse")));
    QVERIFY(!flags.ListFlagExist(QStringLiteral("TETTO"), QStringLiteral("forse")));
    flags.ListFlagAdd(QStringLiteral("NUOVO"), QStringLiteral("a"));
    QCOMPARE(flags.GetStringFlag(QStringLiteral("NUOVO")), QStringLiteral("a"));
    // Taking out the last entry leaves the flag itself, with an empty value, so the boolean lookup
    // still finds it.
    flags.ListFlagRemove(QStringLiteral("NUOVO"), QStringLiteral("A"));
    QVERIFY(flags.GetBooleanFlag(QStringLiteral("NUOVO")));
    QCOMPARE(flags.GetStringFlag(QStringLiteral("NUOVO")), QString());
}

void TestReportSezioni::flagRemoval()
{
    VariabileFlags flags(QStringLiteral("XG;XG2;XG=2;XGA;A"));
    // One call removes every form of the flag: bare, with digits attached and with "=". XGA stays,
    // because what follows XG there is a letter and not a number.
    flags.CancellaFlag(QStringLiteral("xg"));
    QCOMPARE(flags.Get(), QStringLiteral("XGA;A"));
    QVERIFY(flags.Modified());
    QVERIFY(VariabileFlags(QStringLiteral("XG=2")).GetBooleanFlag(QStringLiteral("XG")));
    QVERIFY(VariabileFlags(QStringLiteral("XG")).GetBooleanFlag(QStringLiteral("XG")));
    // The boolean lookup is narrower than the removal: digits attached to the name make XG2 a
    // different flag for it.
    QVERIFY(!VariabileFlags(QStringLiteral("XG2")).GetBooleanFlag(QStringLiteral("XG")));

    VariabileFlags boolean(QStringLiteral("A"));
    boolean.SetBooleanFlag(QStringLiteral("B"), true);
    boolean.SetBooleanFlag(QStringLiteral("A"), false);
    QCOMPARE(boolean.Get(), QStringLiteral("B"));
}

void TestReportSezioni::pageBreaks()
{
    // PN answers both questions with a set false, which is not the same as having no answer.
    const ParametriReport pn(QStringLiteral("PN"));
    QVERIFY(pn.PageBreakBefore() == TriStateBool(false));
    QVERIFY(pn.PageBreakAfter() == TriStateBool(false));

    const ParametriReport none;
    // Without any flag the two differ: the break before is open, so a default can still fill it,
    // while the break after is already false.
    QVERIFY(none.PageBreakBefore().IsNotSet());
    QVERIFY(none.PageBreakAfter() == TriStateBool(false));

    ParametriReport inherited;
    inherited.Default()->SetVariabile(QStringLiteral("PB;PA"));
    QVERIFY(inherited.PageBreakBefore() == TriStateBool(true));
    QVERIFY(inherited.PageBreakAfter() == TriStateBool(true));
    // Here the second argument holds the inherited options, unlike in the constructor, where it is
    // the section marker. The own PN wins over the inherited PB and PA.
    inherited.SetVariabile(QStringLiteral("PN"), QStringLiteral("PB;PA"));
    QVERIFY(inherited.PageBreakBefore() == TriStateBool(false));
    QVERIFY(inherited.PageBreakAfter() == TriStateBool(false));
}

void TestReportSezioni::exclusionsIgnoredByDefault()
{
    ParametriReport options(QStringLiteral("XG;XC;XE;XL;XA"));
    QVERIFY(options.EscludiGruppi().IsDefinedTrue());
    QVERIFY(options.EscludiFigli().IsDefinedTrue());
    QVERIFY(options.EscludiRigheVuote().IsDefinedTrue());
    QVERIFY(options.EscludiRiga().IsDefinedTrue());
    QVERIFY(options.EscludiConti().IsDefinedTrue());
    // NOXL in the inherited options is enough to cancel the row's own exclusions. They then read
    // as a set false, not as undefined.
    options.Default()->SetVariabile(QStringLiteral("NOXL"));
    QVERIFY(options.IgnoraEsclusioniRigaGruppo());
    QVERIFY(options.EscludiGruppi() == TriStateBool(false));
    QVERIFY(options.EscludiFigli() == TriStateBool(false));
    QVERIFY(options.EscludiRigheVuote() == TriStateBool(false));
    QVERIFY(options.EscludiRiga() == TriStateBool(false));
    QVERIFY(options.EscludiConti() == TriStateBool(false));
    // GA still makes the group an account.
    QVERIFY(ParametriReport(QStringLiteral("GA")).EscludiFigli().IsDefinedTrue());
    // GA excludes the children without an XC flag, since a group treated as an account must not
    // list its own accounts.
    QVERIFY(ParametriReport(QStringLiteral("GA")).GruppoParificatoAConto().IsDefinedTrue());
}

void TestReportSezioni::sectionInversion()
{
    // Own and inherited flag cancel each other out: two inversions give the original sign. The
    // later cases, with one flag only, do invert.
    ParametriReport both(QStringLiteral("SINVERT"), QString());
    both.Default()->SetVariabile(QStringLiteral("SINVERT"));
    QVERIFY(!both.InvertiSezione());
    ParametriReport own(QStringLiteral("SINVERT"));
    QVERIFY(own.InvertiSezione());
    ParametriReport inherited;
    inherited.Default()->SetVariabile(QStringLiteral("SINVERT"));
    QVERIFY(inherited.InvertiSezione());
    // The setter toggles the own flag only where the result differs.
    inherited.InvertiSezione(false);
    // The inherited flag says inverted and the request says not, so the own flag is added to
    // cancel it. The text reads SINVERT although the result is false.
    QCOMPARE(inherited.GetVariabile(), QStringLiteral("SINVERT"));
    QVERIFY(!inherited.InvertiSezione());
    // The result is already false, so a repeated request must not toggle the flag back.
    inherited.InvertiSezione(false);
    QCOMPARE(inherited.GetVariabile(), QStringLiteral("SINVERT"));
}

void TestReportSezioni::sectionMarkers_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("set");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("level");
    // The largest 32-bit int, which is above every heading level. It is what markers that are not
    // headings give as their level.
    const int none = 2147483647;
    QTest::newRow("empty") << "" << false << 0 << none;
    // Any text that is not exactly one of the known markers is a personal section. Nothing is
    // trimmed and case counts, hence the same kind for " *" and "#x".
    QTest::newRow("personal") << "x" << true << 1 << none;
    QTest::newRow("spaced heading is personal") << " *" << true << 1 << none;
    QTest::newRow("lower-case hidden is personal") << "#x" << true << 1 << none;
    QTest::newRow("hidden") << "#X" << true << 2 << none;
    QTest::newRow("notes") << "#" << true << 3 << none;
    QTest::newRow("heading") << "*" << true << 4 << 1;
    QTest::newRow("heading 2") << "**" << true << 5 << 2;
    QTest::newRow("heading 3") << "***" << true << 6 << 3;
}

void TestReportSezioni::sectionMarkers()
{
    QFETCH(QString, marker);
    QFETCH(bool, set);
    QFETCH(int, kind);
    QFETCH(int, level);
    const ParametriReport options(QString(), marker);
    QCOMPARE(options.Sezione().IsSet(), set);
    // An unset section still gives a value, 0, so set and kind are compared separately.
    QCOMPARE(options.Sezione().Value(), kind);
    QCOMPARE(options.LivelloSezione(), level);
    QCOMPARE(options.InizioSezione(), !marker.isEmpty());
    // Only the "#X" marker takes the section out of the list. Notes and headings stay in it.
    QCOMPARE(options.EscludiSezioneDallaLista().IsDefinedTrue(), kind == 2);
}

void TestReportSezioni::sectionSetter()
{
    ParametriReport options(QString(), QStringLiteral("*"));
    // Kind 0 is no section to write, so the marker stays. Removing it takes SezioneElimina, as at
    // the end of this test.
    options.Sezione(TriStateInt(0));
    QCOMPARE(options.GetStruttura(), QStringLiteral("*"));
    // A personal section has no fixed marker, so "?" is written: it is non-empty and matches no
    // known one, and thus reads back as kind 1.
    options.Sezione(TriStateInt(1));
    QCOMPARE(options.GetStruttura(), QStringLiteral("?"));
    options.Sezione(TriStateInt(5));
    QCOMPARE(options.GetStruttura(), QStringLiteral("**"));
    options.SezioneElimina();
    QVERIFY(!options.InizioSezione());
}

void TestReportSezioni::settersWriteOnlyDifferences()
{
    // Equal to the inherited value: nothing written; different: the flag.
    ParametriReport zero;
    zero.Default()->SetVariabile(QStringLiteral("ZB0"));
    QVERIFY(zero.IncludiContiSaldoZero() == TriStateBool(true));
    zero.IncludiContiSaldoZero(TriStateBool(true));
    QCOMPARE(zero.GetVariabile(), QString());
    // The inherited ZB0 says true, so a false has to be written out as XB0, or the default would
    // win.
    zero.IncludiContiSaldoZero(TriStateBool(false));
    QCOMPARE(zero.GetVariabile(), QStringLiteral("XB0"));
    // A not-set request counts as false here.
    zero.IncludiContiSaldoZero(TriStateBool());
    QCOMPARE(zero.GetVariabile(), QStringLiteral("XB0"));
    // XB0 wins over ZB0.
    QVERIFY(ParametriReport(QStringLiteral("ZB0;XB0")).IncludiContiSaldoZero() == TriStateBool(false));

    // A set false over an inherited value that is not set is written.
    ParametriReport page;
    // Not set and false are different requests: false needs PN, and going back to not set removes
    // the flag again.
    page.PageBreakBefore(TriStateBool(false));
    QCOMPARE(page.GetVariabile(), QStringLiteral("PN"));
    page.PageBreakBefore(TriStateBool());
    QCOMPARE(page.GetVariabile(), QString());
    // The same rule with other flags: an explicit "not excluded" is written as ZL for the row and
    // ZA for the accounts.
    page.EscludiRiga(TriStateBool(false));
    QCOMPARE(page.GetVariabile(), QStringLiteral("ZL"));
    ParametriReport accounts;
    accounts.EscludiConti(TriStateBool(false));
    QCOMPARE(accounts.GetVariabile(), QStringLiteral("ZA"));
    accounts.EscludiConti(TriStateBool());
    QCOMPARE(accounts.GetVariabile(), QString());
    // The empty-row exclusion reads no default: a set request is always
    // compared with not set, and the default's XE is not inherited.
    ParametriReport empty;
    empty.Default()->SetVariabile(QStringLiteral("XE"));
    QVERIFY(empty.EscludiRigheVuote().IsNotSet());
    empty.EscludiRigheVuote(TriStateBool(true));
    QCOMPARE(empty.GetVariabile(), QStringLiteral("XE"));

    ParametriReport section;
    section.Default()->SetVariabile(QStringLiteral("XS"));
    // The inherited XS already gives true, so the own options stay empty. Only the opposite needs
    // a flag, ZS.
    section.EscludiSezione(TriStateBool(true));
    QCOMPARE(section.GetVariabile(), QString());
    section.EscludiSezione(TriStateBool(false));
    QCOMPARE(section.GetVariabile(), QStringLiteral("ZS"));

    // Inverting a row always writes its flag.
    ParametriReport invert;
    invert.Default()->SetVariabile(QStringLiteral("LINVERT"));
    invert.InvertiRiga(TriStateBool(true));
    QCOMPARE(invert.GetVariabile(), QStringLiteral("LINVERT"));

    ParametriReport children(QStringLiteral("XC"));
    QSignalSpy spy(&children, &ParametriReport::DataChanged);
    // XC is already there, so nothing changes and no signal is sent.
    children.EscludiFigli(TriStateBool(true));
    QCOMPARE(spy.count(), 0);
    // XC is replaced by ZC, not joined by it, and the replacement sends one signal.
    children.EscludiFigli(TriStateBool(false));
    QCOMPARE(children.GetVariabile(), QStringLiteral("ZC"));
    QCOMPARE(spy.count(), 1);
}

void TestReportSezioni::levelsAndTexts()
{
    // A bare XG is a set level of 0, which is not the same as no exclusion. The digits may follow
    // directly or after "=".
    QCOMPARE(ParametriReport(QStringLiteral("XG")).EscludiLivello(), TriStateInt(0));
    QCOMPARE(ParametriReport(QStringLiteral("XG3")).EscludiLivello(), TriStateInt(3));
    QCOMPARE(ParametriReport(QStringLiteral("XG=4")).EscludiLivello(), TriStateInt(4));
    ParametriReport level;
    level.Default()->SetVariabile(QStringLiteral("XG2"));
    QCOMPARE(level.EscludiLivello(), TriStateInt(2));
    // Asking for no exclusion over an inherited XG2 needs a flag of its own: ZG stops the
    // inheritance, and the level then reads as not set.
    level.EscludiLivello(TriStateInt());
    QCOMPARE(level.GetVariabile(), QStringLiteral("ZG"));
    QVERIFY(level.EscludiLivello().IsNotSet());
    // The new level replaces ZG. It is written with "=", whereas the group level below uses the
    // short form "G2".
    level.EscludiLivello(TriStateInt(5));
    QCOMPARE(level.GetVariabile(), QStringLiteral("XG=5"));

    ParametriReport group;
    group.LivelloGruppo(TriStateInt(2));
    QCOMPARE(group.GetVariabile(), QStringLiteral("G2"));
    QCOMPARE(ParametriReport(QStringLiteral("G=3")).LivelloGruppo(), TriStateInt(3));
    // GA begins with G but has no number after it, so it is no group level.
    QVERIFY(ParametriReport(QStringLiteral("GA")).LivelloGruppo().IsNotSet());
    QCOMPARE(ParametriReport(QStringLiteral("T2")).LivelloTitolo(), TriStateInt(2));

    QCOMPARE(ParametriReport(QStringLiteral("DES=Total")).Descrizione(), TriStateQString(QStringLiteral("Total")));
    // An empty description counts as none, while a bare "%" in the next check is a set reference
    // with an empty text.
    QVERIFY(ParametriReport(QStringLiteral("DES=")).Descrizione().IsNotSet());
    QCOMPARE(ParametriReport(QStringLiteral("%")).RiferimentoPercSezione(), TriStateQString(QString()));
    QCOMPARE(ParametriReport(QStringLiteral("%=10")).RiferimentoPercSezione(), TriStateQString(QStringLiteral("10")));
    QCOMPARE(ParametriReport(QStringLiteral("%10")).RiferimentoPercSezione(), TriStateQString(QStringLiteral("10")));
    QVERIFY(ParametriReport(QStringLiteral("%=10")).UsaComeRiferimentoPerc().IsDefinedTrue());
    // "%10" is read as a reference to group 10, yet it is not the plain "%" flag. This is the
    // boolean lookup's rule again: digits attached to a name make another flag.
    QVERIFY(ParametriReport(QStringLiteral("%10")).UsaComeRiferimentoPerc().IsNotSet());
    ParametriReport perc;
    // A reference that is set but empty must survive the writing, and it does as a bare "%".
    perc.RiferimentoPercSezione(TriStateQString(QString()));
    QCOMPARE(perc.GetVariabile(), QStringLiteral("%"));
    perc.RiferimentoPercSezione(TriStateQString(QStringLiteral("20")));
    QCOMPARE(perc.GetVariabile(), QStringLiteral("%=20"));

    ParametriReport view(QStringLiteral("VINCOME"));
    QCOMPARE(int(view.Visualizzazione().Value()), 3);
    view.Visualizzazione(TriStateVisualizzazione(ElementiReport::VIS_HEADER));
    QCOMPARE(view.GetVariabile(), QStringLiteral("VHEADER"));
    // 9 matches no known view. The setter then removes the flag instead of writing something that
    // could not be read back.
    view.Visualizzazione(TriStateVisualizzazione(ElementiReport::Visualizzazione(9)));
    QCOMPARE(view.GetVariabile(), QString());

    ParametriReport format;
    QVERIFY(format.UsaFormattazioneUtente());
    // Both options are on when nothing is said, so only the "off" is stored. The later one stands
    // first, as new flags do.
    format.UsaFormattazioneUtente(false);
    format.UsaValoriBase(false);
    QCOMPARE(format.GetVariabile(), QStringLiteral("NOBASE;XFORMAT"));
    QVERIFY(!format.UsaFormattazioneUtente());
    QVERIFY(!format.UsaValoriBase());
}

void TestReportSezioni::copiesAndSignals()
{
    ParametriReport original(QStringLiteral("XL;DES=A"), QStringLiteral("#"));
    original.Default()->SetVariabile(QStringLiteral("PB"));
    original.Default()->Default()->SetVariabile(QStringLiteral("ZB0"));

    // The copy constructor takes the inherited options as a new object, but only one level deep.
    // Copy() below takes the whole chain, and so the ZB0 two levels up still has effect.
    const ParametriReport copy(original);
    QCOMPARE(copy.GetVariabile(), original.GetVariabile());
    QCOMPARE(copy.GetStruttura(), QStringLiteral("#"));
    QVERIFY(copy.Default() && copy.Default() != original.Default());
    QCOMPARE(copy.Default()->GetVariabile(), QStringLiteral("PB"));
    QVERIFY(!copy.Default()->Default());

    std::unique_ptr<ParametriReport> deep(original.Copy());
    // Looked at as const on purpose. The non-const Default() supplies an object even on fresh
    // options, as the calls chained on it in these tests rely on, so only the const one tells
    // whether there is one.
    const ParametriReport *deepConst = deep.get();
    QVERIFY(deepConst->Default() && deepConst->Default()->Default());
    QVERIFY(deep->IncludiContiSaldoZero().IsDefinedTrue());

    // The cast selects the constructor that takes a pointer. Null gives empty options without a
    // default.
    const ParametriReport fromNull(static_cast<const ParametriReport *>(nullptr));
    QCOMPARE(fromNull.GetVariabile(), QString());
    QVERIFY(!fromNull.Default());

    ParametriReport options;
    QSignalSpy spy(&options, &ParametriReport::DataChanged);
    // Own and inherited options set in one call send one signal, so the three calls make three.
    options.SetVariabile(QStringLiteral("XA"), QStringLiteral("PB"));
    options.EscludiConti(TriStateBool(true));
    options.Sezione(TriStateInt(3));
    QCOMPARE(spy.count(), 3);
    // Asking also clears the state, so the second question gets no.
    QVERIFY(options.Modificato());
    QVERIFY(!options.Modificato());
    QCOMPARE(options.Default()->GetVariabile(), QStringLiteral("PB"));
    // Without a second argument the inherited options are dropped, not kept.
    options.SetVariabile(QStringLiteral("XA"));
    QVERIFY(!static_cast<const ParametriReport &>(options).Default());
}

void TestReportSezioni::sectionChoices()
{
    // The choices cover four kinds only. Personal sections and headings of the third level can be
    // read from a table but are not offered.
    const ListaContCampo list = ParametriReport().GetSezioni();
    QCOMPARE(list.size(), 4);
    const QStringList markers{QStringLiteral("*"), QStringLiteral("**"), QStringLiteral("#"), QStringLiteral("#X")};
    const QList<int> kinds{4, 5, 3, 2};
    const QStringList texts{QStringLiteral("Heading"), QStringLiteral("Heading 2"), QStringLiteral("Notes"),
                            QStringLiteral("Hidden")};
    for (int i = 0; i < 4; ++i) {
        // Field 1 of an entry is the kind, field 2 the marker and field 3 the text shown, in the
        // order of the three lists above.
        QCOMPARE(int(list.at(i).CampoDatiGetli(1)), kinds.at(i));
        QCOMPARE(list.at(i).CampoDatiGet(2), markers.at(i));
        QCOMPARE(list.at(i).CampoDatiGet(3), texts.at(i));
    }
    QVERIFY(ParametriReport().GetVisualizzazioni().isEmpty());
}

void TestReportSezioni::readsTree()
{
    Albero t({
        {},                                                        // 0 leading empty row
        {"", "", "", "1000", "Cash"},                              // 1
        {"*", "", "", "", "Assets"},                               // 2
        {"", "", "", "1001", "Bank"},                              // 3
        {"**", "", "", "", "Current"},                             // 4
        {"", "", "", "1002", "Stock"},                             // 5
        {},                                                        // 6 empty, into the open section
        {"*", "", "", "", "Liabilities"},                          // 7
        {"#X", "", "", "", "Hidden"},                              // 8
        {"", "", "", "2000", "Loan"},                              // 9
        {"#", "", "", "", "Notes"},                                // 10
        {"", "", "", "2001", "Capital"},                           // 11
        {"**", "", "", "", "Sub"},                                 // 12
        {"*", "PN", "", "", "Income"},                             // 13
    });
    QVERIFY(t.leggi());
    // The leading empty row is dropped. Row 1 comes before any marker and gets an implicit
    // section, numbered -1. Hidden row 8 is left out together with row 9 below it. The section at
    // row 10 goes under the open title 7, and "**" at row 12 closes that section and becomes its
    // sibling.
    QCOMPARE(forma(&t.root), QStringLiteral("S-1(R1),T2(S-1(R3),T4(S-1(R5,R6))),T7(S10(R11),T12),T13"));
    // Every heading of level 1 after the first starts a new page by default,
    // unless its own flags say otherwise.
    QVERIFY(t.root.FiglioAtRiga(2)->Parametri()->PageBreakBefore().IsNotSet());
    QVERIFY(t.root.FiglioAtRiga(7)->Parametri()->PageBreakBefore().IsDefinedTrue());
    // The own PN wins over the default page break that headings after the first receive.
    QVERIFY(t.root.FiglioAtRiga(13)->Parametri()->PageBreakBefore() == TriStateBool(false));
    // A heading of level 2 gets no inherited options. The const view is needed to see that.
    QVERIFY(!static_cast<const ParametriReport *>(t.root.FiglioAtRiga(4)->Parametri())->Default());
    QVERIFY(!t.root.FiglioAtRiga(9));

    QList<IReportItem *> titles;
    // Kind 4 is "*" alone, so rows 2, 7 and 13 are found but not the "**" ones.
    t.sezioni.TrovaSezioniPerTipo(&t.root, 4, titles);
    QCOMPARE(titles.size(), 3);
    QCOMPARE(titles.at(1)->NrRiga(), 7);
    QList<IReportItem *> notes;
    // Only row 10 carries "#". The implicit sections are not counted as notes.
    t.sezioni.TrovaSezioniPerTipo(&t.root, 3, notes);
    QCOMPARE(notes.size(), 1);

    // The original description of an account puts its number before the text.
    QCOMPARE(t.root.FiglioAtRiga(3)->DescrizioneOriginale(), QStringLiteral("1001 Bank"));
    t.root.Clear();
    QVERIFY(t.root.Vuoto());
}

void TestReportSezioni::readingNeedsTableAndRoot()
{
    // The list type is spelled out so that the braces hold one row and are not taken for something
    // else.
    Albero t(QList<Riga>{Riga("", "", "", "1000", "Cash")});
    // Without a table or a root, reading reports failure and adds nothing.
    QVERIFY(!t.sezioni.LeggiRighe(nullptr, &t.root));
    QVERIFY(!t.sezioni.LeggiRighe(t.fx.table, nullptr));
    QVERIFY(t.root.Vuoto());
    // The base's own items: an implicit section with empty options.
    QVERIFY(t.leggi());
    const IReportItem *section = t.root.Figlio(0);
    // The account row has no marker before it, so the first child of the root is an implicit
    // section. It still has an options object, so callers need not test for null.
    QCOMPARE(section->TipoItem(), 2);
    QVERIFY(section->Parametri());
    QCOMPARE(section->Parametri()->GetVariabile(), QString());
}

void TestReportSezioni::excludedThroughParentGroups_data()
{
    QTest::addColumn<QString>("groupFlags");
    QTest::addColumn<bool>("childsIncluded");
    QTest::newRow("no flag") << "" << true;
    // XC on group 10 takes out group 11 inside it and also account 1000, which belongs to 11. The
    // exclusion thus climbs the whole chain of groups, not just the nearest one.
    QTest::newRow("XC") << "XC" << false;
    QTest::newRow("GA") << "GA" << false;
    // NOXL next to XC cancels the exclusion, so the whole chain is printed again.
    QTest::newRow("XC with NOXL") << "XC;NOXL" << true;
}

void TestReportSezioni::excludedThroughParentGroups()
{
    QFETCH(QString, groupFlags);
    QFETCH(bool, childsIncluded);
    Albero t({
        {"#", "", "", "", "Section"},                         // 0
        {"", groupFlags, "10", "", "Group 10", "", "100"},    // 1
        {"", "", "11", "", "Group 11", "10", "50"},           // 2
        {"", "", "", "1000", "Account", "11", "20"},          // 3
        {"", "", "", "1001", "Other", "", "20"},              // 4
    });
    QVERIFY(t.leggi());
    // The flag acts on what is inside the group. The group's own row stays, and so does account
    // 1001, which belongs to no group.
    QVERIFY(t.root.FiglioAtRiga(1)->InclusoInStampa());
    QCOMPARE(t.root.FiglioAtRiga(2)->InclusoInStampa(), childsIncluded);
    QCOMPARE(t.root.FiglioAtRiga(3)->InclusoInStampa(), childsIncluded);
    QVERIFY(t.root.FiglioAtRiga(4)->InclusoInStampa());
}

void TestReportSezioni::firstLevelGroupIsBase()
{
    Albero t({
        {"#", "", "", "", "Section"},                  // 0
        {"", "G1", "1", "", "Total", "", ""},          // 1 zero balance
        {"", "", "2", "", "Sub", "1", "40"},           // 2
        {"", "", "", "100", "Account", "2", "5"},      // 3
        {"", "", "3", "", "Empty group", "", ""},      // 4 zero balance, no G1
    });
    QVERIFY(t.leggi());
    auto *section = static_cast<ReportItemSezione *>(t.root.FiglioAtRiga(0));
    // Rows 1 and 4 both have an empty balance. G1 is what keeps the first one in print.
    QVERIFY(t.root.FiglioAtRiga(1)->InclusoInStampa());
    QVERIFY(!t.root.FiglioAtRiga(4)->InclusoInStampa());
    QCOMPARE(section->RigaRiferimentoPerc(t.root.FiglioAtRiga(1)), 1);
    QCOMPARE(section->RigaRiferimentoPerc(t.root.FiglioAtRiga(2)), 1);
    // The account belongs to group 2, which belongs to group 1. The search climbs to the G1 group,
    // so the base is row 1 and not the nearer row 2.
    QCOMPARE(section->RigaRiferimentoPerc(t.root.FiglioAtRiga(3)), 1);
    // A null item is accepted and gives 0.
    QCOMPARE(section->RigaRiferimentoPerc(nullptr), 0);
    // G1 fixes the level; members count from their group.
    QCOMPARE(section->LivelloRiga(t.root.FiglioAtRiga(1)), 1);
    // Group 1 has level 1 by its flag, group 2 inside it level 2, and the account level 3.
    QCOMPARE(section->LivelloRiga(t.root.FiglioAtRiga(3)), 3);
    QVERIFY(section->GruppoAppartieneSezione(QStringLiteral("2")));
    QVERIFY(!section->GruppoAppartieneSezione(QStringLiteral("9")));
}

void TestReportSezioni::sectionPercentageReference()
{
    // Group 10 exists in the section and group 99 does not, so the same rows show both the
    // reference and what happens without one.
    for (const QString &reference : {QStringLiteral("%=10"), QStringLiteral("%=99")}) {
        Albero t({
            {"#", reference, "", "", "Section"},          // 0
            {"", "", "10", "", "Revenue", "", "200"},     // 1
            {"", "", "20", "", "Costs", "", "50"},        // 2
            {"", "", "", "300", "Rent", "20", "50"},      // 3
            {"", "", "", "", "A note"},                   // 4
        });
        QVERIFY(t.leggi());
        auto *section = static_cast<ReportItemSezione *>(t.root.FiglioAtRiga(0));
        const bool defined = reference == QLatin1String("%=10");
        // With "%=10" every row refers to row 1. With the unknown 99 the account falls back to its
        // own group, row 2.
        QCOMPARE(section->RigaRiferimentoPerc(t.root.FiglioAtRiga(3)), defined ? 1 : 2);
        QCOMPARE(section->RigaRiferimentoPerc(t.root.FiglioAtRiga(2)), defined ? 1 : 2);
        // The note belongs to no group, so without a valid reference there is no base, and -1 says
        // so.
        QCOMPARE(section->RigaRiferimentoPerc(t.root.FiglioAtRiga(4)), defined ? 1 : -1);
    }
}

void TestReportSezioni::zeroBalanceAndMovements_data()
{
    QTest::addColumn<QString>("sectionFlags");
    QTest::addColumn<QString>("headingFlags");
    QTest::addColumn<bool>("zeroIncluded");
    QTest::addColumn<bool>("movedIncluded");
    QTest::addColumn<bool>("withAmountIncluded");
    QTest::newRow("nothing") << "" << "" << false << false << true;
    QTest::newRow("ZM0 on the section") << "ZM0" << "" << false << true << true;
    // The option is looked up through the ancestors: here it stands on the heading, above the
    // section, and still reaches the rows.
    QTest::newRow("ZM0 on the heading") << "" << "ZM0" << false << true << true;
    // ZB0 admits every row with an empty balance, moved or not, whereas ZM0 needs a movement.
    QTest::newRow("ZB0") << "ZB0" << "" << true << true << true;
    // The section says ZA and the heading above it XA. The nearer "not excluded" does not stop the
    // exclusion from above, so even the account with an amount goes.
    QTest::newRow("XA above, XA false here does not stop it") << "ZA" << "XA" << false << false << false;
}

void TestReportSezioni::zeroBalanceAndMovements()
{
    QFETCH(QString, sectionFlags);
    QFETCH(QString, headingFlags);
    QFETCH(bool, zeroIncluded);
    QFETCH(bool, movedIncluded);
    QFETCH(bool, withAmountIncluded);
    Albero t({
        {"*", headingFlags, "", "", "Heading"},        // 0
        {"#", sectionFlags, "", "", "Section"},        // 1
        {"", "", "", "100", "Zero", "", ""},           // 2
        {"", "", "", "101", "Moved", "", ""},          // 3
        {"", "", "", "102", "Amount", "", "7"},        // 4
    });
    // Gives row 3 a movement without a balance, which is the only difference between it and row 2.
    t.fx.table->GetRigaList()->CampoDatiSet(3, NCD_MOV, QStringLiteral("1"));
    QVERIFY(t.leggi());
    QCOMPARE(t.root.FiglioAtRiga(2)->InclusoInStampa(), zeroIncluded);
    QCOMPARE(t.root.FiglioAtRiga(3)->InclusoInStampa(), movedIncluded);
    QCOMPARE(t.root.FiglioAtRiga(4)->InclusoInStampa(), withAmountIncluded);
}

// The report-wide options of a statement, given to the root: the form the
// statement per groups stores ("XE") and the form with the accounts' own
// "not excluded" flag that the option setter writes for a set false
// ("ZA;XE") read the same. The option object itself does not inherit the
// empty-row exclusion from its default; the tree does, from its ancestors.
void TestReportSezioni::reportWideOptionsBothForms_data()
{
    QTest::addColumn<QString>("rootFlags");
    QTest::addColumn<bool>("accountIncluded");
    QTest::addColumn<bool>("emptyRowIncluded");
    QTest::newRow("XE") << "XE" << true << false;
    QTest::newRow("ZA;XE") << "ZA;XE" << true << false;
    QTest::newRow("none") << "" << true << true;
    QTest::newRow("XA;XE") << "XA;XE" << false << false;
    // The exclusion stands only in the root's inherited options, and the empty row stays: the tree
    // looks at the ancestors' own options for it.
    QTest::newRow("XE on the default only") << "default:XE" << true << true;
}

void TestReportSezioni::reportWideOptionsBothForms()
{
    QFETCH(QString, rootFlags);
    QFETCH(bool, accountIncluded);
    QFETCH(bool, emptyRowIncluded);
    Albero t({
        {"#", "", "", "", "Section"},              // 0
        {"", "", "", "100", "Cash", "", "7"},      // 1
        {"", "", "", "", "", "", ""},              // 2
        {"", "", "", "101", "Bank", "", "3"},      // 3
    });
    // The prefix tells where the flags go. Its 8 characters are cut off, and the rest is set on
    // the root's inherited options.
    if (rootFlags.startsWith(QLatin1String("default:")))
        t.root.Parametri()->Default()->SetVariabile(rootFlags.mid(8));
    else
        t.root.Parametri()->SetVariabile(rootFlags);
    QVERIFY(t.leggi());
    // Excluded rows are still items of the tree: the exclusion decides about printing only. The
    // check also guards the pointers used below.
    QVERIFY(t.root.FiglioAtRiga(1) && t.root.FiglioAtRiga(2));
    QCOMPARE(t.root.FiglioAtRiga(1)->InclusoInStampa(), accountIncluded);
    QCOMPARE(t.root.FiglioAtRiga(2)->InclusoInStampa(), emptyRowIncluded);
    QCOMPARE(t.root.Parametri()->EscludiRigheVuote().IsDefinedTrue(), !emptyRowIncluded);
}

void TestReportSezioni::printsSectionClasses()
{
    Albero t({
        {"#", "", "", "", "Section"},                  // 0
        {"", "", "", "1000", "A one", "A", "1"},       // 1
        {"", "", "", "1001", "A two", "A", "1"},       // 2
        {"", "", "A", "", "Total A", "TOP", "2"},      // 3
        {"", "", "", "2000", "B one", "B", "1"},       // 4
        {"", "", "B", "", "Total B", "TOP", "1"},      // 5
        {"", "", "TOP", "", "Total", "", "3"},         // 6
        {"", "", "", "", "Free text"},                 // 7
        {"", "", "C", "", "Group C", "", "5"},         // 8
        {"", "", "", "3000", "C one", "C", "5"},       // 9
        {"", "", "", "3001", "Zero", "C", ""},         // 10 left out
    });
    QVERIFY(t.leggi());
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    // Reading must come first: printing works on the items of the tree, and the table is not given
    // again.
    QVERIFY(t.sezioni.Stampa(doc, &t.root, sheet));
    QCOMPARE(doc.GetChilds().size(), 1);
    const Report::INode *section = doc.GetChilds().first();
    QCOMPARE(section->GetAttribute(Report::INode::ATTR_TEST_SECTION), QStringLiteral("0"));
    // The section counts its included rows on the node it was printed into.
    QCOMPARE(doc.GetAttribute(Report::INode::ATTR_TEST_VALUE + QStringLiteral("-NR_ITEMS")), QStringLiteral("9"));
    QCOMPARE(section->GetAttribute(Report::INode::ATTR_TEST_VALUE + QStringLiteral("-NR_ITEMS")), QString());

    const QStringList a1 = classi(trovaNodo(section, QStringLiteral("CONTO_1000")));
    const QStringList a2 = classi(trovaNodo(section, QStringLiteral("CONTO_1001")));
    const QStringList gA = classi(trovaNodo(section, QStringLiteral("GRUPPO_A")));
    const QStringList b1 = classi(trovaNodo(section, QStringLiteral("CONTO_2000")));
    const QStringList gTop = classi(trovaNodo(section, QStringLiteral("GRUPPO_TOP")));
    const QStringList free = classi(trovaNodo(section, QStringLiteral("RIGA7")));
    const QStringList gC = classi(trovaNodo(section, QStringLiteral("GRUPPO_C")));
    // The first account at the start of a run gets "first": 1000 opens the section, and 2000 opens
    // the next run after the total of A. The second account and the totals do not get it.
    QVERIFY2(a1.contains(QStringLiteral("first")), qPrintable(a1.join(' ')));
    QVERIFY(!a2.contains(QStringLiteral("first")));
    QVERIFY(!gA.contains(QStringLiteral("first")));
    QVERIFY(b1.contains(QStringLiteral("first")));
    // TOP is level 1, A inside it level 2 and its accounts level 3.
    QVERIFY2(a1.contains(QStringLiteral("level3")), qPrintable(a1.join(' ')));
    QVERIFY(gA.contains(QStringLiteral("level2")));
    QVERIFY(gA.contains(QStringLiteral("has-childs")));
    QVERIFY(!gA.contains(QStringLiteral("childs-after-total")));
    QVERIFY(gTop.contains(QStringLiteral("level1")));
    QVERIFY(gTop.contains(QStringLiteral("group")));
    // A free text belongs to no group and so has level 1.
    QVERIFY(free.contains(QStringLiteral("level1")));
    QVERIFY(!free.contains(QStringLiteral("first")));
    // Group C stands before its account, while A and B stand after theirs. The class marks this
    // order.
    QVERIFY(gC.contains(QStringLiteral("childs-after-total")));
    // The account left out has no paragraph at all, not an empty one.
    QVERIFY(!trovaNodo(section, QStringLiteral("CONTO_3001")));
    t.root.Clear();
}

void TestReportSezioni::printsHeadingSpacing()
{
    Albero t({
        {"*", "", "", "", "One"},                       // 0
        {"", "", "", "1000", "Cash", "", "1"},          // 1
        {"*", "PN", "", "", "Two"},                     // 2
        {"*", "", "", "", "Three"},                     // 3
        {"*", "XS", "", "", "Four"},                    // 4
        {"*", "", "", "", "Five"},                      // 5
    });
    QVERIFY(t.leggi());
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(t.sezioni.Stampa(doc, &t.root, sheet));
    const QList<Report::INode *> &nodes = doc.GetChilds();
    // Of the five headings, "Four" is excluded by XS and prints no node.
    QCOMPARE(nodes.size(), 4);
    QCOMPARE(nodes.at(0)->GetAttribute(Report::INode::ATTR_TEST_SECTION), QStringLiteral("0"));
    QVERIFY(!nodes.at(0)->GetClasses().contains(QStringLiteral("sectionAddSpaces")));
    // "Two" declined the page break with PN and gets spacing from the previous section in its
    // place. "Three" has the default break and needs none. The two classes exclude each other
    // here.
    QVERIFY(nodes.at(1)->GetClasses().contains(QStringLiteral("sectionAddSpaces")));
    QVERIFY(!nodes.at(1)->GetClasses().contains(QStringLiteral("page-break")));
    QVERIFY(nodes.at(2)->GetClasses().contains(QStringLiteral("page-break")));
    QVERIFY(!nodes.at(2)->GetClasses().contains(QStringLiteral("sectionAddSpaces")));
    // Sections are numbered as they are printed. "Five" takes 3, the number that "Four" did not
    // use.
    QCOMPARE(nodes.at(3)->GetAttribute(Report::INode::ATTR_TEST_SECTION), QStringLiteral("3"));
    // A heading's title and its items, numbered in the heading.
    const Report::INode *first = nodes.at(0);
    QCOMPARE(first->GetChilds().first()->GetAttribute(Report::INode::ATTR_TEST_NODE), QStringLiteral("title"));
    QCOMPARE(first->GetChilds().first()->GetText(), QStringLiteral("One"));
    QVERIFY(first->GetChilds().first()->GetClasses().contains(QStringLiteral("theader1")));
    // The outline level starts at 0, while the heading class starts at 1.
    QCOMPARE(first->GetChilds().first()->GetOutline(), 0);
    QCOMPARE(first->GetAttribute(Report::INode::ATTR_TEST_VALUE + QStringLiteral("-NR_ITEMS")), QStringLiteral("1"));
    // The numbering starts again inside each heading.
    QCOMPARE(first->GetChilds().at(1)->GetAttribute(Report::INode::ATTR_TEST_SECTION), QStringLiteral("0"));
}

void TestReportSezioni::rowKinds()
{
    Albero t({
        {"", "", "10", "1000", "Both"},     // 0
        {"", "", "", "1000", "Account"},    // 1
        {"", "", "", "", "Text only"},      // 2
        {"", "", "", "", ""},               // 3
    });
    // A row with both a group and an account counts as a group only, so the account is not printed
    // twice in two roles.
    QVERIFY(t.dati.RigaGruppo(0));
    QVERIFY(!t.dati.RigaConto(0));
    QVERIFY(t.dati.RigaConto(1));
    QVERIFY(!t.dati.RigaVuota(2) && !t.dati.RigaConto(2) && !t.dati.RigaGruppo(2));
    QVERIFY(t.dati.RigaVuota(3));
    // The table has four rows. Reading past them gives an empty text.
    QCOMPARE(t.dati.GetDescrizione(5), QString());
    ReportDatiBase noTable;
    QCOMPARE(noTable.GetConto(0), QString());
    QVERIFY(!noTable.RigaConImporti(0));
    // Without a table the base says no to amounts but yes to balances and movements. A derived
    // class that can tell has to override them, as DatiConSaldo does for amounts and movements.
    QVERIFY(noTable.RigaConSaldi(0) && noTable.RigaConMovimenti(0));
}

void TestReportSezioni::rowPrinting()
{
    Albero t({
        {"", "", "", "", "Text only"},                 // 0
        {"", "DES=Other", "", "1000", "Account"},      // 1
        {"", "PB", "20", "", "Group", "", "", 3},       // 2
        {},                                            // 3
    });
    Report::SectionNode parent;
    // Made directly, without a tree, so each item gets its options by hand. Those in the table are
    // not read here.
    ReportItemRiga text(&t.dati, 0, new ParametriReport(), nullptr);
    const Report::INode *p = t.dati.StampaRiga(&parent, &text, false, -1);
    QVERIFY(p);
    // The returned paragraph is already attached to the parent, so the caller must not add it
    // again.
    QVERIFY(p->GetParent() == &parent);
    QCOMPARE(p->GetText(), QStringLiteral("Text only"));
    QCOMPARE(p->GetAttribute(Report::INode::ATTR_TEST_SECTION), QStringLiteral("RIGA0"));
    QVERIFY(p->GetClasses().isEmpty());
    QCOMPARE(text.TipoItem(), 4);

    ReportItemRiga account(&t.dati, 1, new ParametriReport(QStringLiteral("DES=Other")), nullptr);
    p = t.dati.StampaRiga(&parent, &account, false, -1);
    // DES replaces the text of the table.
    QCOMPARE(p->GetText(), QStringLiteral("Other"));
    QCOMPARE(p->GetClasses(), QStringList{QStringLiteral("account")});
    QCOMPARE(p->GetAttribute(Report::INode::ATTR_TEST_SECTION), QStringLiteral("CONTO_1000"));
    // An empty description withdraws DES, and the table's text returns.
    account.SetDescrizione(QString());
    QCOMPARE(account.Descrizione(), QStringLiteral("Account"));

    ReportItemRiga group(&t.dati, 2, new ParametriReport(QStringLiteral("PB")), nullptr);
    p = group.Stampa(&parent, 0);
    // The three classes come from three sources: the kind of row, the style number 3 of the table
    // and the PB flag.
    QCOMPARE(p->GetClasses(), QStringList({QStringLiteral("group"), QStringLiteral("rs3"), QStringLiteral("page-break")}));
    QCOMPARE(p->GetAttribute(Report::INode::ATTR_TEST_SECTION), QStringLiteral("GRUPPO_20"));
    QCOMPARE(group.TipoItem(), 3);

    ReportItemRiga empty(&t.dati, 3, new ParametriReport(), nullptr);
    p = t.dati.StampaRiga(&parent, &empty, false, -1);
    QCOMPARE(p->GetClasses(), QStringList{QStringLiteral("empty")});
    QVERIFY(empty.Vuoto());

    ReportItemRiga outside(&t.dati, 9, new ParametriReport(), nullptr);
    // The table ends at row 3. Row 9 gives null and adds nothing to the parent, and so does an
    // item without row data.
    QVERIFY(!t.dati.StampaRiga(&parent, &outside, false, -1));
    ReportItemRiga noData(nullptr, 0, new ParametriReport(), nullptr);
    QVERIFY(!noData.Stampa(&parent, 0));
    QVERIFY(noData.Vuoto());
    // Four paragraphs for the text, the account, the group and the empty row.
    QCOMPARE(parent.GetChilds().size(), 4);
}

void TestReportSezioni::headingPrinting()
{
    Albero t({{"**", "", "", "", "Heading"}, {"#", "XL", "", "", "Hidden title"}});
    t.dati.SetClasseIntestazione(QStringLiteral("sectionBalance"));
    Report::SectionNode parent;
    ReportItemTitolo title(&t.dati, 0, new ParametriReport(QString(), QStringLiteral("**")), nullptr);
    const Report::INode *s = t.dati.StampaIntestazione(&parent, &title, 2);
    QCOMPARE(s->GetTag(), QStringLiteral("div"));
    QCOMPARE(s->GetClasses(), QStringList{QStringLiteral("sectionBalance")});
    // Printed on its own, the heading is marked with its section marker. The numbers "0", "1" and
    // so on appear when the whole tree is printed.
    QCOMPARE(s->GetAttribute(Report::INode::ATTR_TEST_SECTION), QStringLiteral("**"));
    QCOMPARE(s->GetChilds().size(), 1);
    const Report::INode *heading = s->GetChilds().first();
    QCOMPARE(heading->GetText(), QStringLiteral("Heading"));
    // The outline level is the argument of the call, whereas the class below comes from the "**"
    // marker. That both are 2 is chance.
    QCOMPARE(heading->GetOutline(), 2);
    QCOMPARE(heading->GetClasses(), QStringList{QStringLiteral("theader2")});

    // XL hides the title but not the section: the div is returned, with its class and marker, and
    // has no children.
    ReportItemSezione hidden(&t.dati, 1, new ParametriReport(QStringLiteral("XL"), QStringLiteral("#")), nullptr);
    s = t.dati.StampaIntestazione(&parent, &hidden, 0);
    QCOMPARE(s->GetClasses(), QStringList{QStringLiteral("sectionBalance")});
    QCOMPARE(s->GetAttribute(Report::INode::ATTR_TEST_SECTION), QStringLiteral("#"));
    QVERIFY(s->GetChilds().isEmpty());
}

void TestReportSezioni::amountCells()
{
    ReportDatiBase dati;
    Report::TableRowNode row;
    const Report::TableCellNode *cell = dati.StampaImporto(&row, CStringW(QStringLiteral("-1234.50")));
    QVERIFY(cell->GetParent() == &row);
    QCOMPARE(cell->GetClasses(), QStringList({QStringLiteral("amount"), QStringLiteral("negative")}));
    // Thousands are separated by an apostrophe, and the minus sign stays beside the class
    // "negative".
    QCOMPARE(cell->GetText(), QStringLiteral("-1'234.50"));
    // An empty amount is classed as zero and prints nothing.
    cell = dati.StampaImporto(&row, CStringW());
    QCOMPARE(cell->GetClasses(), QStringList({QStringLiteral("amount"), QStringLiteral("zero")}));
    QCOMPARE(cell->GetText(), QString());
    cell = dati.StampaPercentuale(&row, CStringW(QStringLiteral("12.5")));
    QCOMPARE(cell->GetClasses(), QStringList{QStringLiteral("percentage")});
    QCOMPARE(cell->GetText(), QStringLiteral("12.5%"));
}

void TestReportSezioni::percentages()
{
    Albero t({
        {"", "", "", "1", "A", "", "50"},      // 0
        {"", "", "", "2", "B", "", "200"},     // 1
        {"", "", "", "3", "C", "", "0"},       // 2
        {"", "", "", "4", "D", "", "3000"},    // 3
        {"", "", "", "5", "E", "", ""},        // 4
    });
    const int saldo = ReportDatiBase::NCD_SALDO;
    // 50 of 200 is 25 percent, written with one decimal even when it is zero.
    QCOMPARE(t.dati.CalcolaPercentuale(0, 1, saldo).toString(), QStringLiteral("25.0"));
    // A base of "0" and one with no balance both give an empty result, so there is no division by
    // zero.
    QCOMPARE(t.dati.CalcolaPercentuale(0, 2, saldo).toString(), QString());
    QCOMPARE(t.dati.CalcolaPercentuale(0, 4, saldo).toString(), QString());
    // 3000 of 200 would be 1500 percent. Beyond the limit, marks stand in for the number.
    QCOMPARE(t.dati.CalcolaPercentuale(3, 1, saldo).toString(), QStringLiteral("****"));
    // A negative row or base means "none", as RigaRiferimentoPerc returns it, and gives an empty
    // result.
    QCOMPARE(t.dati.CalcolaPercentuale(-1, 1, saldo).toString(), QString());
    QCOMPARE(t.dati.CalcolaPercentuale(0, -1, saldo).toString(), QString());
    // A percentage beyond the limit keeps its marks.
    Report::TableRowNode row;
    QCOMPARE(t.dati.StampaPercentuale(&row, t.dati.CalcolaPercentuale(3, 1, saldo))->GetText(),
             QStringLiteral("****%"));
}

void TestReportSezioni::writesBackDecisions()
{
    Albero t({
        {"#", "SINVERT", "", "", "Section"},                 // 0
        {"", "G1", "1", "", "Total", "", "10"},              // 1
        {"", "LNINVERT", "", "100", "Account", "1", "5"},    // 2
        {"", "", "", "101", "Other", "1", "5"},              // 3
        {"", "", "", "102", "Zero", "1", ""},                // 4 left out
        {"", "", "", "", "Text"},                            // 5
    });
    QVERIFY(t.leggi());
    // Writes "1" for the section and the rows to be printed. The cell of row 4, left out for its
    // empty balance, stays empty.
    t.root.SalvaTieniRiga(t.fx.table, NCD_TIENI);
    QCOMPARE(t.cella(0, NCD_TIENI), QStringLiteral("1"));
    QCOMPARE(t.cella(1, NCD_TIENI), QStringLiteral("1"));
    QCOMPARE(t.cella(3, NCD_TIENI), QStringLiteral("1"));
    QCOMPARE(t.cella(4, NCD_TIENI), QString());

    t.root.SalvaInvertiRiga(t.fx.table, NCD_TIENI + 1);
    // SINVERT on the section reaches its rows as "-1". LNINVERT exempts row 2, and the text at row
    // 5 has no amount to invert.
    QCOMPARE(t.cella(1, NCD_TIENI + 1), QStringLiteral("-1"));
    QCOMPARE(t.cella(2, NCD_TIENI + 1), QString());
    QCOMPARE(t.cella(3, NCD_TIENI + 1), QStringLiteral("-1"));
    QCOMPARE(t.cella(5, NCD_TIENI + 1), QString());

    t.root.SalvaRigaBasePercRiga(t.fx.table, NCD_TIENI + 2);
    // The base is the table row of the G1 total, row 1. The text belongs to no group and gets no
    // base.
    QCOMPARE(t.cella(2, NCD_TIENI + 2), QStringLiteral("1"));
    QCOMPARE(t.cella(5, NCD_TIENI + 2), QString());

    // Changed only in the tree so far. The table sees the flag once the options are saved.
    t.root.FiglioAtRiga(3)->Parametri()->EscludiRiga(TriStateBool(true));
    // NCD_DEF is also the column the inversions went to, so those have to be checked before this
    // call. Row 3 held "-1" there and is now empty, because its item has no inherited options.
    t.root.SalvaParametriRiga(t.fx.table, NCD_OPZ, NCD_DEF);
    QCOMPARE(t.cella(3, NCD_OPZ), QStringLiteral("XL"));
    QCOMPARE(t.cella(3, NCD_DEF), QString());
    t.fx.table->GetRigaList()->CampoDatiSet(2, NCD_DEF, QStringLiteral("PB"));
    // Reads both columns back into the existing items. PB in the second one becomes an inherited
    // option of row 2, and the XL saved before returns to row 3.
    t.root.LeggiParametri(t.fx.table->GetRigaList(), NCD_OPZ, NCD_DEF);
    QVERIFY(t.root.FiglioAtRiga(2)->Parametri()->PageBreakBefore().IsDefinedTrue());
    QVERIFY(t.root.FiglioAtRiga(3)->Parametri()->EscludiRiga().IsDefinedTrue());

    // Table row 0 is marked like any other, and as a percentage base it is
    // written as "0", not as an empty cell that would read as no base.
    Albero zero({
        {"", "G1", "1", "", "Total", "", "10"},    // 0
        {"", "", "", "100", "Account", "1", "5"},  // 1
    });
    QVERIFY(zero.leggi());
    zero.root.SalvaTieniRiga(zero.fx.table, NCD_TIENI);
    QCOMPARE(zero.cella(0, NCD_TIENI), QStringLiteral("1"));
    zero.root.SalvaRigaBasePercRiga(zero.fx.table, NCD_TIENI + 2);
    QCOMPARE(zero.cella(0, NCD_TIENI + 2), QStringLiteral("0"));
    QCOMPARE(zero.cella(1, NCD_TIENI + 2), QStringLiteral("0"));
}

} // namespace zt_reportsezioni

using zt_reportsezioni::TestReportSezioni;

// The macro needs the class name in its own scope, hence the using line. The moc include must stay
// at the end, after the Q_OBJECT class it refers to.
ZEL_TEST_GUILESS(TestReportSezioni)
#include "tst_reportsezioni.moc"

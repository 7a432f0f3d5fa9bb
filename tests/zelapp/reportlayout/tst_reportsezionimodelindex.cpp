// The item model of the section options: the rows it shows for a section
// tree read from an accounts table (implicit sections replaced by their
// rows), its texts, fonts, colours and check boxes, the option editors and
// the repaints they ask for, checked by QAbstractItemModelTester.
#include "common/zeltest.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "zelapp/reportlayout/parametrireport.h"
#include "zelapp/reportlayout/reportdatibase.h"
#include "zelapp/reportlayout/reportitembase.h"
#include "zelapp/reportlayout/reportsezioni.h"
#include "zelapp/reportlayout/reportsezionimodelindex.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QSignalSpy>
#include <QtTest/QtTest>

namespace zt_reportsezionimodelindex {

// NCD_SEZ is both the column Albero writes the section marker to and the one Piano tells
// ReportSezioni to read, so the two uses must stay the same number. The rows built here leave
// NCD_OPZ unset.
enum { NCD_SEZ = 4, NCD_OPZ = 15000 };

// Section marker, group, account, description, the group it belongs to.
struct RigaConto
{
    const char *sez;
    const char *gruppo;
    const char *conto;
    const char *des;
    // The default lets rows that belong to no group leave the last value out, as the titles and
    // "3000 Sales" do in Piano.
    const char *gr = "";
};

// Row data whose account and group rows have amounts when they have a
// balance, as the statements' own row data.
class RsmDati : public ReportDatiBase
{
public:
    // Decided by the presence of a balance text, not by its amount. Albero writes "1.00" on
    // account and group rows, so these count, while marker rows have no balance and don't.
    bool RigaConImporti(int row) const override { return !GetSaldo(row).isEmpty(); }
};

// An accounts table (every account and group row with a balance), its row
// data and the section tree read from it.
struct Albero
{
    // Rows are appended in list order, so a position in the initializer list is also the table row
    // number: "1000 Cash", second in Piano, is row 1.
    explicit Albero(std::initializer_list<RigaConto> righe)
        : table(nullptr, 100)
    {
        for (const RigaConto &r : righe) {
            TipoRiga row;
            row.CampoDatiSet(NCD_SEZ, QString::fromUtf8(r.sez));
            row.CampoDatiSet(ReportDatiBase::NCD_GRUPPO, QString::fromUtf8(r.gruppo));
            row.CampoDatiSet(ReportDatiBase::NCD_CONTO, QString::fromUtf8(r.conto));
            row.CampoDatiSet(ReportDatiBase::NCD_DESCRIZIONE, QString::fromUtf8(r.des));
            row.CampoDatiSet(ReportDatiBase::NCD_GR, QString::fromUtf8(r.gr));
            // Tests the first character, so an unused field must be given as "" and never as a
            // null pointer.
            if (*r.conto || *r.gruppo)
                row.CampoDatiSet(ReportDatiBase::NCD_SALDO, QStringLiteral("1.00"));
            table.GetRigaList()->AddRiga(row, true);
        }
        // The row data and the root are handed addresses of members of this same object, so an
        // Albero has to stay where it was built; a copy would go on using the table of the first
        // one.
        dati.SetTabDati(&table);
        root.SetReportDati(&dati);
    }

    // Declaration order matters: members are destroyed in reverse, so the root goes before the row
    // data it reads, and the row data before its table.
    ZDTabDati table;
    RsmDati dati;
    ReportItemBase root;
};

// A chart with two titles; the first holds plain rows (gathered by an
// implicit section) and a "#" section.
struct Piano : Albero
{
    // The Albero base is complete before the members are built, which is why the model can already
    // take the root and its parameters here. The group row "10" comes after its accounts, which
    // name it in their last field.
    Piano()
        : Albero({{"*", "", "", "Balance sheet"},
                  {"", "", "1000", "Cash", "10"},
                  {"", "", "1020", "Bank", "10"},
                  {"", "10", "", "Liquidity"},
                  {"#", "", "", "Notes"},
                  {"", "", "3000", "Sales"},
                  {"*", "", "", "Income"},
                  {"", "", "4000", "Costs"}})
        , sezioni(NCD_SEZ, NCD_OPZ)
        , model(root.Parametri(), &root)
    {
    }
    // Has to run before an index is taken or a model tester attached, because the model is
    // constructed over the root before the rows have been read into it.
    bool leggi() { return sezioni.LeggiRighe(&table, &root); }

    ReportSezioni sezioni;
    ReportSezioniModelIndex model;
};

// The model's rows as text, children in brackets.
QString rsmForma(const QAbstractItemModel &m, const QModelIndex &parent = QModelIndex())
{
    // Calls itself for each row that has children, in column 0 only. A row A with children B and C
    // followed by a row D gives "A(B,C),D", so one string comparison checks texts, order and
    // nesting together.
    QStringList rows;
    for (int r = 0; r < m.rowCount(parent); ++r) {
        const QModelIndex i = m.index(r, 0, parent);
        QString text = i.data().toString();
        if (m.rowCount(i) > 0)
            text += QLatin1Char('(') + rsmForma(m, i) + QLatin1Char(')');
        rows << text;
    }
    return rows.join(QLatin1Char(','));
}

// The index of the visible row whose text is given.
QModelIndex rsmTrova(const QAbstractItemModel &m, const QString &text, const QModelIndex &parent = QModelIndex())
{
    // Depth first, comparing a row before its children, so with equal texts the upper one wins.
    // Without a match the result is an invalid index, whose data() is empty.
    for (int r = 0; r < m.rowCount(parent); ++r) {
        const QModelIndex i = m.index(r, 0, parent);
        if (i.data().toString() == text)
            return i;
        const QModelIndex hit = rsmTrova(m, text, i);
        if (hit.isValid())
            return hit;
    }
    return QModelIndex();
}

// One dataChanged signal as "top-left text..bottom-right row,column".
QString rsmSegnale(const QList<QVariant> &args)
{
    // The first corner is given by its text and not its column. An expected row description there
    // therefore also proves that the range starts in column 0, since column 1 would give the
    // options text.
    const QModelIndex a = args.at(0).value<QModelIndex>();
    const QModelIndex b = args.at(1).value<QModelIndex>();
    return QStringLiteral("%1..%2,%3").arg(a.data().toString()).arg(b.row()).arg(b.column());
}

// The tests change options on the items, so each builds its own tree and can't see what another
// one has set.
class TestReportSezioniModelIndex : public QObject
{
    Q_OBJECT
private slots:
    // QSignalSpy keeps signal arguments as QVariant and rsmSegnale takes them out again as
    // QModelIndex, so the type is registered before the first spy is created.
    void initTestCase() { qRegisterMetaType<QModelIndex>(); }

    void rowsOfATable()
    {
        Piano p;
        QVERIFY(p.leggi());
        // In QtTest mode a breach of the item model contract fails the running test. The tester
        // also follows the signals of the model for as long as it lives.
        QAbstractItemModelTester tester(&p.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Cash, Bank and Liquidity stand directly under the title because their implicit section
        // is not shown, while "# Notes" has a row of its own and keeps Sales one level down.
        QCOMPARE(rsmForma(p.model), QStringLiteral("* Balance sheet(1000 Cash,1020 Bank,10 Liquidity,# Notes(3000 Sales)),"
                                                   "* Income(4000 Costs)"));
        // Every index leads back to itself through its parent and row.
        const QModelIndex cash = rsmTrova(p.model, QStringLiteral("1000 Cash"));
        QCOMPARE(cash.parent().data().toString(), QStringLiteral("* Balance sheet"));
        QCOMPARE(p.model.index(cash.row(), 0, cash.parent()), cash);
        QCOMPARE(p.model.reportItem(cash)->NrRiga(), 1);
        QCOMPARE(p.model.node(cash), p.model.reportItem(cash));
        QCOMPARE(p.model.rowCount(cash.sibling(cash.row(), 1)), 0);
        // There are two top-level rows and two columns, so row 5 and column 2 both lie outside and
        // must give an invalid index.
        QVERIFY(!p.model.index(5, 0).isValid());
        QVERIFY(!p.model.index(0, 2).isValid());
        // An invalid index stands for no item at all, not for the root item, although the root is
        // the parent of the top-level rows.
        QVERIFY(p.model.reportItem(QModelIndex()) == nullptr);
    }

    // Items without a row of their own give their place to their children.
    void implicitItemsAtTheTop()
    {
        // The table only supplies the texts here; the tree is put together by hand, so that a
        // section without a row stands between plain rows directly below the root.
        Albero a({{"", "", "1", "A"}, {"", "", "2", "B"}, {"", "", "3", "C"}, {"", "", "4", "D"}});
        // Row number -1 marks the item as having no table row. The root ends up with three
        // children, row 0, this section and row 3, which the model has to show as four rows.
        auto *x = new ReportItemSezione(&a.dati, -1, new ParametriReport(), &a.root);
        a.root.AddFiglio(new ReportItemRiga(&a.dati, 0, new ParametriReport(), &a.root));
        a.root.AddFiglio(x);
        x->AddFiglio(new ReportItemRiga(&a.dati, 1, new ParametriReport(), x));
        x->AddFiglio(new ReportItemRiga(&a.dati, 2, new ParametriReport(), x));
        a.root.AddFiglio(new ReportItemRiga(&a.dati, 3, new ParametriReport(), &a.root));
        ReportSezioniModelIndex model(a.root.Parametri(), &a.root);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(rsmForma(model), QStringLiteral("1 A,2 B,3 C,4 D"));
        // Visible positions differ from child positions: the section takes up rows 1 and 2 with
        // its own children, so B is its child 0, and D, child 2 of the root, moves to row 3.
        const QModelIndex b = model.index(1, 0);
        // B has the hidden section as its item parent, but in the model it is a top-level row, so
        // its parent index must be invalid.
        QVERIFY(!b.parent().isValid());
        QCOMPARE(model.reportItem(b), x->Figlio(0));
        QCOMPARE(model.index(2, 1).data().toString(), QString());
        QCOMPARE(model.reportItem(model.index(3, 0))->NrRiga(), 3);
    }

    void optionsSummary_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("summary");
        QTest::newRow("none") << "" << "";
        QTest::newRow("children") << "XC" << "[exclude childs]";
        // Excluding the row makes the exclusion of its children irrelevant, so only the stronger
        // text is shown although both options stay set.
        QTest::newRow("row wins") << "XC;XL" << "[exclude row]";
        QTest::newRow("row and page") << "XC;XL;PB" << "[exclude row] [new page]";
        QTest::newRow("page alone") << "PB" << "[new page]";
        // These options are set explicitly to their negative value. They are kept in the option
        // string but add nothing to the summary.
        QTest::newRow("set false") << "ZC;ZL;PN" << "";
    }
    void optionsSummary()
    {
        QFETCH(QString, flags);
        QFETCH(QString, summary);
        Piano p;
        p.leggi();
        const QModelIndex bank = rsmTrova(p.model, QStringLiteral("1020 Bank"));
        p.model.setParametri(bank, flags);
        QCOMPARE(p.model.parametri(bank), flags);
        QCOMPARE(bank.sibling(bank.row(), 1).data().toString(), summary);
        // The expected value looks at the start of the string only, so a new data row that
        // excludes the children has to put XC first. In the "row wins" case the getter is still
        // true although the summary no longer mentions it.
        QCOMPARE(p.model.paraEscludiFigli(bank), flags.startsWith(QLatin1String("XC")));
    }

    // Unchecking a section excludes it and repaints it and its rows;
    // checking it again writes "not excluded" as a set value.
    void checkSection()
    {
        Piano p;
        p.leggi();
        QAbstractItemModelTester tester(&p.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QModelIndex notes = rsmTrova(p.model, QStringLiteral("# Notes"));
        QCOMPARE(notes.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QSignalSpy spy(&p.model, &QAbstractItemModel::dataChanged);
        QVERIFY(p.model.setData(notes, int(Qt::Unchecked), Qt::CheckStateRole));
        // Taken once and read again after each setData, which works because the check box changes
        // the options of the item in place.
        const ParametriReport *options = p.model.reportItem(notes)->Parametri();
        QCOMPARE(options->EscludiSezione(), TriStateBool(true));
        QCOMPARE(notes.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // The first signal covers the section's own level from "# Notes", row 3 under the title,
        // and the second its only child. Both ranges end in column 0, where the check box and the
        // text colour are.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(rsmSegnale(spy.at(0)), QStringLiteral("# Notes..3,0"));
        QCOMPARE(rsmSegnale(spy.at(1)), QStringLiteral("3000 Sales..0,0"));

        QVERIFY(p.model.setData(notes, int(Qt::Checked), Qt::CheckStateRole));
        QCOMPARE(options->EscludiSezione(), TriStateBool(false));
        // Equality with false is not enough: the value must also count as set, which tells a
        // section that was checked again from one that was never touched.
        QVERIFY(options->EscludiSezione().IsSet());

        // Column 1 accepts and changes nothing; other roles are refused.
        spy.clear();
        // The call returns true for column 1 although it stores nothing and sends no signal, so
        // the return value alone doesn't prove a change.
        QVERIFY(p.model.setData(notes.sibling(notes.row(), 1), int(Qt::Unchecked), Qt::CheckStateRole));
        QVERIFY(!p.model.setData(notes, QStringLiteral("x"), Qt::EditRole));
        QVERIFY(!p.model.setData(QModelIndex(), int(Qt::Unchecked), Qt::CheckStateRole));
        QCOMPARE(options->EscludiSezione(), TriStateBool(false));
        QCOMPARE(spy.count(), 0);
        // Plain rows have no check box.
        QVERIFY(!rsmTrova(p.model, QStringLiteral("1000 Cash")).data(Qt::CheckStateRole).isValid());
    }

    void flagsAndHeaders()
    {
        Piano p;
        p.leggi();
        const QModelIndex title = p.model.index(0, 0);
        const QModelIndex notes = rsmTrova(p.model, QStringLiteral("# Notes"));
        const QModelIndex cash = rsmTrova(p.model, QStringLiteral("1000 Cash"));
        QVERIFY(p.model.flags(title) & Qt::ItemIsUserCheckable);
        QVERIFY(p.model.flags(notes) & Qt::ItemIsUserCheckable);
        QVERIFY(!(p.model.flags(cash) & Qt::ItemIsUserCheckable));
        // Even titles and sections, checkable in column 0, must not offer a check box in the
        // options column.
        for (const QModelIndex &i : {title, notes, cash}) {
            const Qt::ItemFlags f = p.model.flags(i.sibling(i.row(), 1));
            QVERIFY(!(f & Qt::ItemIsUserCheckable));
            QVERIFY(f & Qt::ItemIsEnabled);
        }
        QCOMPARE(p.model.flags(QModelIndex()), Qt::NoItemFlags);
        QCOMPARE(p.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Description"));
        // The orientation is ignored: a vertical header gets the same text as a horizontal one,
        // chosen by the section number.
        QCOMPARE(p.model.headerData(1, Qt::Vertical).toString(), QStringLiteral("Options"));
        QVERIFY(!p.model.headerData(2, Qt::Horizontal).isValid());
        QVERIFY(!p.model.headerData(0, Qt::Horizontal, Qt::EditRole).isValid());
        // Titles, sections and groups are bold; plain rows take the view's.
        QVERIFY(title.data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(rsmTrova(p.model, QStringLiteral("10 Liquidity")).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!cash.data(Qt::FontRole).isValid());
        QVERIFY(!cash.data(Qt::ToolTipRole).isValid());
    }

    // The rows of a group that leaves its rows out are greyed.
    void greyBelowExcludedChildren()
    {
        Piano p;
        p.leggi();
        const QModelIndex group = rsmTrova(p.model, QStringLiteral("10 Liquidity"));
        const QModelIndex cash = rsmTrova(p.model, QStringLiteral("1000 Cash"));
        const QModelIndex sales = rsmTrova(p.model, QStringLiteral("3000 Sales"));
        QVERIFY(!cash.data(Qt::ForegroundRole).isValid());
        QSignalSpy spy(&p.model, &QAbstractItemModel::dataChanged);
        // Cash is a sibling of the group row in the model, not its child. It is greyed because its
        // last field names group "10"; Sales names no group and keeps its colour, as does the
        // group row itself.
        p.model.setParaEscludiFigli(group, true);
        QVERIFY(p.model.paraEscludiFigli(group));
        QCOMPARE(cash.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::lightGray));
        QVERIFY(ReportSezioniModelIndex::parentsEscludonoDaStampa(p.model.reportItem(cash)));
        QVERIFY(!group.data(Qt::ForegroundRole).isValid());
        QVERIFY(!sales.data(Qt::ForegroundRole).isValid());
        QCOMPARE(spy.count(), 1);
        // Both helpers accept a null item and treat it as printed, with no parent that excludes
        // it.
        QVERIFY(ReportSezioniModelIndex::inclusoInStampa(nullptr));
        QVERIFY(!ReportSezioniModelIndex::parentsEscludonoDaStampa(nullptr));
    }

    void optionEditors()
    {
        Piano p;
        p.leggi();
        const QModelIndex cash = rsmTrova(p.model, QStringLiteral("1000 Cash"));
        QSignalSpy spy(&p.model, &QAbstractItemModel::dataChanged);

        p.model.setParaEcludiLivello(cash, 2);
        QCOMPARE(p.model.paraEcludiLivello(cash), 2);
        // Zero and negative levels both clear the option instead of storing a number, and the
        // getter then reports 0.
        for (int level : {0, -3}) {
            p.model.setParaEcludiLivello(cash, level);
            QCOMPARE(p.model.paraEcludiLivello(cash), 0);
            QVERIFY(p.model.reportItem(cash)->Parametri()->EscludiLivello().IsNotSet());
        }

        p.model.setParaGruppoRifPerc(cash, QStringLiteral("10"));
        QCOMPARE(p.model.paraGruppoRifPerc(cash), QStringLiteral("10"));
        // An empty group clears the reference, so no entry with a percent sign may remain in the
        // option string.
        p.model.setParaGruppoRifPerc(cash, QString());
        QVERIFY(p.model.reportItem(cash)->Parametri()->RiferimentoPercSezione().IsNotSet());
        QVERIFY(!p.model.parametri(cash).contains(QLatin1Char('%')));

        // The edits above have sent signals of their own; clearing makes the count of one belong
        // to the page break alone.
        spy.clear();
        p.model.setParaSaltoPaginaPrima(cash, true);
        QVERIFY(p.model.paraSaltoPaginaPrima(cash));
        QCOMPARE(spy.count(), 1);
        // The range stays on row 0 but reaches column 1, because the change shows in the options
        // text.
        QCOMPARE(rsmSegnale(spy.at(0)), QStringLiteral("1000 Cash..0,1"));

        p.model.setParaGruppoTotale(cash, true);
        QVERIFY(p.model.paraGruppoTotale(cash));
        p.model.setParaGruppoTotale(cash, false);
        QVERIFY(!p.model.paraGruppoTotale(cash));
        // Switching the total off removes the group level from the options rather than storing a
        // negative value.
        QVERIFY(p.model.reportItem(cash)->Parametri()->LivelloGruppo().IsNotSet());

        p.model.setParaVisualizzaComeConto(cash, true);
        QVERIFY(p.model.paraVisualizzaComeConto(cash));

        p.model.setParaDescrizione(cash, QStringLiteral("Petty cash"));
        QCOMPARE(p.model.paraDescrizione(cash), QStringLiteral("Petty cash"));
        // The description option is stored apart from the table's own text, which the tree goes on
        // showing.
        QCOMPARE(cash.data().toString(), QStringLiteral("1000 Cash"));

        QVERIFY(p.model.paraStampaRiga(cash));
        p.model.setParaStampaRiga(cash, false);
        QVERIFY(!p.model.paraStampaRiga(cash));
        // paraStampaRiga is the inverse of the exclusion option, so passing false adds "[exclude
        // row]". The page break set further up is still there, while the description and the
        // display as an account don't appear in the summary.
        QCOMPARE(cash.sibling(cash.row(), 1).data().toString(), QStringLiteral("[exclude row] [new page]"));

        p.model.setParaEscludiSezione(p.model.index(0, 0), true);
        QCOMPARE(p.model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        // A top-level item repaints every row when its siblings change.
        spy.clear();
        // The change is made on the second title, yet the range has to start at the first one and
        // end at row 1, column 1.
        p.model.setParametri(p.model.index(1, 0), QStringLiteral("PB"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(rsmSegnale(spy.at(0)), QStringLiteral("* Balance sheet..1,1"));
    }

    // Without an item, getters give nothing and setters do nothing.
    void invalidIndex()
    {
        Piano p;
        p.leggi();
        QSignalSpy spy(&p.model, &QAbstractItemModel::dataChanged);
        const QModelIndex none;
        p.model.setParaStampaRiga(none, false);
        p.model.setParaDescrizione(none, QStringLiteral("x"));
        p.model.setParaEscludiFigli(none, true);
        p.model.setParaEscludiSezione(none, true);
        p.model.setParaSaltoPaginaPrima(none, true);
        p.model.setParametri(none, QStringLiteral("XL"));
        p.model.setParaGruppoRifPerc(none, QStringLiteral("1"));
        p.model.setParaEcludiLivello(none, 3);
        p.model.setParaGruppoTotale(none, true);
        p.model.setParaVisualizzaComeConto(none, true);
        QCOMPARE(spy.count(), 0);
        // For a real row without options paraStampaRiga is true; without an item it is false like
        // the other getters, so false alone doesn't mean that a row is excluded.
        QVERIFY(!p.model.paraStampaRiga(none) && !p.model.paraEscludiFigli(none) && !p.model.paraSaltoPaginaPrima(none)
                && !p.model.paraGruppoTotale(none) && !p.model.paraVisualizzaComeConto(none));
        QVERIFY(p.model.paraDescrizione(none).isEmpty() && p.model.parametri(none).isEmpty()
                && p.model.paraGruppoRifPerc(none).isEmpty());
        QCOMPARE(p.model.paraEcludiLivello(none), 0);
        QVERIFY(!p.model.data(none).isValid());
        // The root holds the parameters of the whole report. An invalid index taken for the root
        // would have written the options above into them.
        QVERIFY(p.root.Parametri()->GetVariabile().isEmpty());
    }

    // A change of the report parameters repaints every visible cell.
    void parametersChangedRepaintAll()
    {
        Piano p;
        p.leggi();
        QSignalSpy spy(&p.model, &QAbstractItemModel::dataChanged);
        // Changed on the root's parameters directly and not through the model, which has to notice
        // because it was given the same object when it was built.
        p.root.Parametri()->EscludiRiga(TriStateBool(true));
        // One change may send several signals, so only the last one is compared; its range spans
        // both top-level rows and both columns.
        QVERIFY(spy.count() >= 1);
        QCOMPARE(rsmSegnale(spy.last()), QStringLiteral("* Balance sheet..1,1"));

        // An empty tree sends nothing.
        Albero vuoto({});
        ReportSezioniModelIndex model(vuoto.root.Parametri(), &vuoto.root);
        QSignalSpy quiet(&model, &QAbstractItemModel::dataChanged);
        vuoto.root.Parametri()->EscludiRiga(TriStateBool(true));
        // Without rows there are no valid corner indexes for a dataChanged signal, so the model
        // has to stay silent.
        QCOMPARE(quiet.count(), 0);
        QCOMPARE(model.rowCount(), 0);
    }
};

} // namespace zt_reportsezionimodelindex

using zt_reportsezionimodelindex::TestReportSezioniModelIndex;

// The macro is given the bare class name, hence the using declaration above it. The moc include
// has to follow because the Q_OBJECT class is defined in this source file.
ZEL_TEST(TestReportSezioniModelIndex)
#include "tst_reportsezionimodelindex.moc"

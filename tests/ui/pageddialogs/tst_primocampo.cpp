// Where the keys go as a dialog of the program opens: as a form does, to
// its first field in the order Tab takes (on the page shown, in a dialog
// of pages), past buttons, tab bars and trees of pages, and past fields
// that take no keys (read-only, disabled, hidden); a field the dialog
// gives the keys to itself keeps them, and a dialog without a field is
// left as Qt opens it.
#include "common/zeltest.h"

#include "ui/dialogs/dlgbase.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/pageddialogs/dlgtreetabbase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace zt_primocampo {

// A page with a line edit named after the page.
class Pagina : public TabWidgetBase
{
public:
    explicit Pagina(const QString &name)
    {
        setWindowTitle(name);
        auto *layout = new QVBoxLayout(this);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        layout->addWidget(edit);
    }
    bool ValuesValid() override { return true; }
    QStringList ValuesErrors() override { return {}; }
    void AggiornaDatiDialog() override {}
    bool LeggiDatiDialog() override { return true; }
};

// A plain dialog of the program: its buttons made before its fields (so
// they come first in the order Tab takes), then the fields named, each
// "name" a line edit, "name:ro" read-only, "name:off" disabled,
// "name:hidden" hidden, "name:box" a check box, "label" a label only.
class Modulo : public DlgBase
{
public:
    explicit Modulo(const QStringList &fields)
    {
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        auto *layout = new QVBoxLayout(this);
        for (const QString &field : fields) {
            const QString name = field.section(QLatin1Char(':'), 0, 0);
            const QString how = field.section(QLatin1Char(':'), 1);
            QWidget *w = nullptr;
            if (name == QLatin1String("label")) {
                w = new QLabel(QStringLiteral("Nothing to fill in"), this);
            } else if (how == QLatin1String("box")) {
                w = new QCheckBox(name, this);
            } else {
                auto *edit = new QLineEdit(this);
                edit->setReadOnly(how == QLatin1String("ro"));
                w = edit;
            }
            w->setObjectName(name);
            w->setEnabled(how != QLatin1String("off"));
            layout->addWidget(w);
            if (how == QLatin1String("hidden"))
                w->hide();
        }
        layout->addWidget(buttons);
    }
    QDialogButtonBox *buttons = nullptr;
};

// The two dialogs of pages, as the program's dialogs make them.
class ConSchede : public DlgTabBase
{
public:
    QString GetDlgTitle() const override { return QStringLiteral("Pages"); }
};
class ConAlbero : public DlgTreeTabBase
{
public:
    QString GetDlgTitle() const override { return QStringLiteral("Pages"); }
};

class TestPrimoCampo : public QObject
{
    Q_OBJECT

private slots:
    // kind: "form" (a Modulo of the fields), "tabs" or "tree" (a dialog of
    // the pages "first" and "second"); current: the page shown or the
    // widget the dialog gives the keys to before it shows ("ok" its OK
    // button), empty for none; expected: the object name of the widget
    // that has the keys, "ok" for the OK button.
    void keysGoToTheFirstField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("expected");
        QTest::newRow("buttons before the fields") << "form" << QStringList{"first", "second"} << "" << "first";
        QTest::newRow("fields that take no keys first")
            << "form" << QStringList{"label", "shown:ro", "blocked:off", "away:hidden", "fourth", "fifth"} << ""
            << "fourth";
        QTest::newRow("a box to tick first") << "form" << QStringList{"tick:box", "second"} << "" << "tick";
        QTest::newRow("a field the dialog chose") << "form" << QStringList{"first", "second"} << "second" << "second";
        QTest::newRow("a button the dialog chose") << "form" << QStringList{"first", "second"} << "ok" << "first";
        QTest::newRow("no field") << "form" << QStringList{"label"} << "" << "ok";
        QTest::newRow("tabs") << "tabs" << QStringList() << "" << "first";
        QTest::newRow("tabs, the second page shown") << "tabs" << QStringList() << "1" << "second";
        QTest::newRow("tree") << "tree" << QStringList() << "" << "first";
        QTest::newRow("tree, the second page shown") << "tree" << QStringList() << "1" << "second";
    }
    void keysGoToTheFirstField()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, fields);
        QFETCH(QString, current);
        QFETCH(QString, expected);
        std::unique_ptr<DlgBase> dialog;
        QPushButton *ok = nullptr;
        if (kind == QLatin1String("form")) {
            auto *form = new Modulo(fields);
            dialog.reset(form);
            ok = form->buttons->button(QDialogButtonBox::Ok);
            if (current == QLatin1String("ok"))
                ok->setFocus();
            else if (!current.isEmpty())
                form->findChild<QWidget *>(current)->setFocus();
        } else if (kind == QLatin1String("tabs")) {
            auto *tabs = new ConSchede;
            dialog.reset(tabs);
            tabs->addTab(new Pagina(QStringLiteral("first")));
            tabs->addTab(new Pagina(QStringLiteral("second")));
            ok = tabs->buttonBox->button(QDialogButtonBox::Ok);
            if (!current.isEmpty())
                tabs->setCurrentTabIndex(current.toInt());
        } else {
            auto *tree = new ConAlbero;
            dialog.reset(tree);
            tree->addTab(new Pagina(QStringLiteral("first")));
            tree->addTab(new Pagina(QStringLiteral("second")));
            ok = tree->buttonBox->button(QDialogButtonBox::Ok);
            if (!current.isEmpty())
                tree->setCurrentTabIndex(current.toInt());
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus == ok ? QStringLiteral("ok") : focus->objectName(), expected);
        // What is typed at once lands there.
        if (auto *edit = qobject_cast<QLineEdit *>(focus)) {
            QTest::keyClicks(focus, QStringLiteral("1/1/26"));
            QCOMPARE(edit->text(), QStringLiteral("1/1/26"));
        }
    }
};

} // namespace zt_primocampo

using zt_primocampo::TestPrimoCampo;
ZEL_TEST(TestPrimoCampo)
#include "tst_primocampo.moc"

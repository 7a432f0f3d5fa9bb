/*
 * Checks the page that lists compositions and lets the user switch, add, copy, rename and delete
 * them. The page shares two objects with its caller: the list of stored compositions and the one
 * record being edited. Moving to another row stores the record under the old name and then loads
 * the new one into it, and the tests look at both sides. Pagina replaces the name prompt by
 * scripted answers, which must be queued before a button is clicked.
 */
#include "common/zeltest.h"
#include "common/preferitieditor.h"

#include "base/document/ipreferiti.h"
#include "ui/compositions/tabpreferito.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace zt_tabpreferiti {

using namespace zt_preferitieditor;

// The page with the name prompt answered from a script (null: Cancel).
class Pagina : public TabPreferiti
{
public:
    using TabPreferiti::TabPreferiti;
    QStringList answers;
    QStringList asked;

protected:
    // Notes the label and the suggested name, such as "Rename:Budget", before it answers. value
    // changes just when an answer is accepted.
    bool ChiediNome(const QString &label, QString &value) override
    {
        asked << label + QLatin1Char(':') + value;
        // A null QString means Cancel, and an exhausted script gives one too. An empty string that
        // isn't null would count as an accepted empty name.
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        if (answer.isNull())
            return false;
        value = answer;
        return true;
    }
};

// Three compositions whose title and description carry their own name, so a value in the wrong
// place shows where it came from. Budget is the one in use.
ClasseListaPreferiti lista()
{
    ClasseListaPreferiti list;
    for (const char *name : {"Annual", "Budget", "Report"}) {
        ParamProva r;
        r.titolo = QLatin1String(name) + QStringLiteral(" title");
        r.csDescrizioneParametri = QLatin1String(name) + QStringLiteral(" description");
        list.SalvaFavorito(QLatin1String(name), r);
    }
    list.SetUltimoSelezionato(QStringLiteral("Budget"));
    return list;
}

QString titolo(const ClasseListaPreferiti &list, const QString &name)
{
    ParamProva r;
    return list.ImpostaFavorito(name, r) ? r.titolo : QStringLiteral("<none>");
}

// Reads the names in row order; column 1 holds the name and column 2 the description.
QStringList nomi(const Pagina &page)
{
    QStringList out;
    auto *model = qobject_cast<QStandardItemModel *>(page.favoritesList->model());
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->item(r, 1)->text();
    return out;
}

class TestTabPreferiti : public QObject
{
    Q_OBJECT

private slots:
    void emptyListGetsAComposition()
    {
        ClasseListaPreferiti list;
        ParamProva record;
        record.titolo = QStringLiteral("typed");
        Pagina page(list, record);
        QCOMPARE(list.GetListaPreferitiContenuti(), QList<QString>{QStringLiteral("Composition")});
        QCOMPARE(list.GetUltimoSelezionato(), QStringLiteral("Composition"));
        QCOMPARE(nomi(page), QStringList{QStringLiteral("Composition")});
        QCOMPARE(page.LeggiNomeSelezionato(), QStringLiteral("Composition"));
    }

    void opensOnTheCompositionInUse()
    {
        ClasseListaPreferiti list = lista();
        ParamProva record;
        Pagina page(list, record);
        QCOMPARE(nomi(page), (QStringList{"Annual", "Budget", "Report"}));
        QCOMPARE(page.LeggiNomeSelezionato(), QStringLiteral("Budget"));
        auto *model = qobject_cast<QStandardItemModel *>(page.favoritesList->model());
        QCOMPARE(model->item(1, 2)->text(), QStringLiteral("Budget description"));
        QVERIFY(model->item(1, 2)->isEditable());
        // A name can't be typed over in the table; it changes by way of the rename button.
        QVERIFY(!model->item(1, 1)->isEditable());
    }

    void rowChangeStoresThenLoads()
    {
        ClasseListaPreferiti list = lista();
        ParamProva record;
        Pagina page(list, record);
        QSignalSpy saving(&page, &TabPreferiti::favoritoVerraSalvato);
        QSignalSpy loaded(&page, &TabPreferiti::favoritoCaricato);
        // Stands for an edit on another page: the record is shared, so the page sees it without
        // being told.
        record.titolo = QStringLiteral("edited");
        page.favoritesList->setCurrentIndex(page.favoritesList->model()->index(2, 1));
        QCOMPARE(saving.count(), 1);
        QCOMPARE(titolo(list, QStringLiteral("Budget")), QStringLiteral("edited"));
        QCOMPARE(list.GetUltimoSelezionato(), QStringLiteral("Report"));
        // The order matters: had Report been loaded before Budget was stored, "edited" would be
        // lost and Budget would hold "Report title".
        QCOMPARE(record.titolo, QStringLiteral("Report title"));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).toString(), QStringLiteral("Report"));
    }

    void descriptionEditOfTheCompositionInUse()
    {
        ClasseListaPreferiti list = lista();
        ParamProva record;
        // Loaded first because the page later stores this record under Budget; default values
        // would replace the stored ones.
        list.ImpostaFavorito(QStringLiteral("Budget"), record);
        Pagina page(list, record);
        auto *model = qobject_cast<QStandardItemModel *>(page.favoritesList->model());
        // Row 1 is the one in use, so its new description goes to the shared record and to the
        // list.
        model->item(1, 2)->setText(QStringLiteral("Plan"));
        QCOMPARE(record.csDescrizioneParametri, QStringLiteral("Plan"));
        QCOMPARE(list.GetDescrizionePreferito(QStringLiteral("Budget")), QStringLiteral("Plan"));
        // Another row's description is not stored.
        model->item(0, 2)->setText(QStringLiteral("Other"));
        QCOMPARE(list.GetDescrizionePreferito(QStringLiteral("Annual")), QStringLiteral("Annual description"));
    }

    // Answers are trimmed before they are judged: " Q1 " becomes Q1, while " Report" becomes the
    // used name Report and is dropped. The null answer stands for Cancel. In these last two cases
    // Budget stays in use.
    void newAndDuplicate_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("inUse");
        QTest::newRow("new") << true << QStringLiteral(" Q1 ") << QStringList{"Annual", "Budget", "Q1", "Report"}
                             << QStringLiteral("Q1");
        QTest::newRow("duplicate") << false << QStringLiteral("Q1") << QStringList{"Annual", "Budget", "Q1", "Report"}
                                   << QStringLiteral("Q1");
        QTest::newRow("used name") << true << QStringLiteral(" Report") << QStringList{"Annual", "Budget", "Report"}
                                   << QStringLiteral("Budget");
        QTest::newRow("cancel") << true << QString() << QStringList{"Annual", "Budget", "Report"}
                                << QStringLiteral("Budget");
    }

    void newAndDuplicate()
    {
        QFETCH(bool, reset);
        QFETCH(QString, answer);
        QFETCH(QStringList, names);
        QFETCH(QString, inUse);
        ClasseListaPreferiti list = lista();
        ParamProva record;
        list.ImpostaFavorito(QStringLiteral("Budget"), record);
        Pagina page(list, record);
        page.answers << answer;
        record.titolo = QStringLiteral("edited");
        (reset ? page.newButton : page.duplicateButton)->click();
        QCOMPARE(page.asked, QStringList{QStringLiteral("New:Composition")});
        // The composition in use was stored first, whatever followed.
        QCOMPARE(titolo(list, QStringLiteral("Budget")), QStringLiteral("edited"));
        QCOMPARE(nomi(page), names);
        QCOMPARE(list.GetUltimoSelezionato(), inUse);
        // New starts from the default record, whose title is "Balance"; duplicate copies the
        // values being edited.
        if (inUse == QLatin1String("Q1"))
            QCOMPARE(titolo(list, inUse), reset ? QStringLiteral("Balance") : QStringLiteral("edited"));
    }

    void renameKeepsTheValues()
    {
        ClasseListaPreferiti list = lista();
        ParamProva record;
        list.ImpostaFavorito(QStringLiteral("Budget"), record);
        Pagina page(list, record);
        page.answers << QStringLiteral("Plan");
        page.renameButton->click();
        QCOMPARE(page.asked, QStringList{QStringLiteral("Rename:Budget")});
        // Plan takes the place of Budget in the list, and the stored title moves with it.
        QCOMPARE(nomi(page), (QStringList{"Annual", "Plan", "Report"}));
        QCOMPARE(list.GetUltimoSelezionato(), QStringLiteral("Plan"));
        QCOMPARE(titolo(list, QStringLiteral("Plan")), QStringLiteral("Budget title"));
        // To a used name: nothing.
        page.answers << QStringLiteral("Annual");
        page.renameButton->click();
        QCOMPARE(nomi(page), (QStringList{"Annual", "Plan", "Report"}));
    }

    void deleteMovesToTheRowAbove()
    {
        ClasseListaPreferiti list = lista();
        ParamProva record;
        list.ImpostaFavorito(QStringLiteral("Budget"), record);
        Pagina page(list, record);
        // Budget stands in row 1, so its deletion selects Annual in row 0 and loads it into the
        // record.
        page.deleteButton->click();
        QCOMPARE(nomi(page), (QStringList{"Annual", "Report"}));
        QCOMPARE(list.GetUltimoSelezionato(), QStringLiteral("Annual"));
        QCOMPARE(record.titolo, QStringLiteral("Annual title"));
        QCOMPARE(page.LeggiNomeSelezionato(), QStringLiteral("Annual"));
        // Deleting the first row, the one in use, leaves the choice to the
        // store: no default composition, so a new one takes the values.
        page.deleteButton->click();
        QCOMPARE(nomi(page), (QStringList{"Composition", "Report"}));
        QCOMPARE(list.GetUltimoSelezionato(), QStringLiteral("Composition"));
        // Report is chosen by hand because Composition is the one in use after the last deletion.
        // From row 1 the deletion moves up to row 0 again.
        page.favoritesList->setCurrentIndex(page.favoritesList->model()->index(1, 1));
        QCOMPARE(page.LeggiNomeSelezionato(), QStringLiteral("Report"));
        QCOMPARE(list.GetUltimoSelezionato(), QStringLiteral("Report"));
        page.deleteButton->click();
        QCOMPARE(nomi(page), QStringList{QStringLiteral("Composition")});
        // The last composition stays.
        page.deleteButton->click();
        QCOMPARE(nomi(page), QStringList{QStringLiteral("Composition")});
    }
};

} // namespace zt_tabpreferiti

using zt_tabpreferiti::TestTabPreferiti;

ZEL_TEST(TestTabPreferiti)
#include "tst_tabpreferiti.moc"

// The address-book window on the example book that zelmar-example writes:
// the menu "Label&1", a label composition from the menu to the print
// preview (whose document is exported to PDF and XHTML and read by poppler
// and xmllint), the refusal of several selection blocks, the "Labels"
// dialog's pages, the e-mail list copied to the clipboard through its
// dialog, "Add new functionality", and the help topic.
#include "common/avviodocumenti.h"
#include "common/pdfclient.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/itemmodels/zelclipboard.h"
#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "ui/compositions/menupreferiti.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zelapp/rubrica/dlgcopiaemail.h"
#include "ui/zelapp/rubrica/dlgrubricastampa.h"
#include "ui/zelapp/rubrica/etichettecreator.h"
#include "ui/zelapp/rubrica/rubrbasewindow.h"
#include "zelapp/rubrica/strustampaetichette.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_rubrbasewindow {

// A4 in points of 1/72 inch: 210 / 25.4 * 72 = 595.2756 wide and 297 / 25.4 * 72 = 841.8898 high.
const QSizeF kA4(595.2756, 841.8898);

// The window with its preview, help and questions recorded or answered.
class FinestraProva : public RubrBaseWindow
{
public:
    using RubrBaseWindow::RubrBaseWindow;
    using RubrBaseWindow::PreferitiGetEditor;

    // Stands in for the preview window: it asks the creator for orientation and title, has it
    // build the document on an A4 page with margins of 12, and reads the references after that.
    // The creator is used only during the call, so whatever the tests need later is copied into
    // members. A second call replaces the document and style sheet of the first and raises the
    // counter.
    void EseguiAnteprima(IReportCreator &creator, IPreferiti &list) override
    {
        ++anteprime;
        preferitoInUso = list.GetPreferitoInUso();
        orientamento = creator.OrientamentoPagina();
        titolo = creator.TitoloReport();
        documento.reset(new Report::DocumentNode);
        foglio.reset(new Report::CssStyleSheet);
        costruito = creator.CreaDocumento(documento.get(), foglio.get(), kA4, QMarginsF(12, 12, 12, 12));
        riferimenti = creator.GetRiferimentiDoc().size();
    }
    void MostraAiuto(const QString &topic) override { aiuti << topic; }
    // Records the choices offered and answers with the preset key, so no question appears. The key
    // is empty until a test sets it.
    QString ChiediFunzione(const QList<QPair<QString, QString>> &choices) override
    {
        scelte = choices;
        return rispostaFunzione;
    }
    // An empty preset name returns false, the same answer as a cancelled question.
    bool ChiediNomeTabella(QString &name) override
    {
        name = nomeTabella;
        return !name.isEmpty();
    }

    int anteprime = 0;
    QString preferitoInUso;
    // Starts as horizontal so that the vertical value expected after printing must have come from
    // the creator.
    Qt::Orientation orientamento = Qt::Horizontal;
    QString titolo;
    // Keeps the result of CreaDocumento(), so a failed build shows up as a failed check in the
    // test.
    bool costruito = false;
    int riferimenti = 0;
    std::unique_ptr<Report::DocumentNode> documento;
    std::unique_ptr<Report::CssStyleSheet> foglio;
    QStringList aiuti;
    QList<QPair<QString, QString>> scelte;
    QString rispostaFunzione;
    QString nomeTabella;
};

// Separators become "-", so a whole menu, with its order and grouping, can be compared with one
// list of strings.
QStringList voci(const QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// A clipboard without data gives an empty string, so after a clear it can be compared directly
// with QString().
QString appunti()
{
    const QMimeData *data = ZelClipboard::mimeData();
    return data ? data->text() : QString();
}

// The application is shared by all tests, while init() opens the book and builds a window for each
// one. Tests may therefore delete columns, blank cells or store settings in the open document
// without disturbing the next test.
class TestRubrBaseWindow : public QObject
{
    Q_OBJECT

    ZelCartella *m_doc = nullptr;
    // Owns the window of the current test. m_tab below is fetched from it in init() and must not
    // be used once cleanup() has reset the window.
    std::unique_ptr<FinestraProva> m_win;
    TabDatiView *m_tab = nullptr;

    ZDTabDati *tabella() const { return m_doc->GetTabDati(ZelRubrica::TABELLA); }
    // Each pair is the first and last row of a block, both included, over all columns. {{0, 2}}
    // selects three rows in one block, while {{0, 0}, {2, 2}} leaves row 1 out and so makes two
    // blocks. Any earlier selection is dropped.
    void seleziona(const QList<QPair<int, int>> &rowRanges)
    {
        QItemSelectionModel *model = m_tab->GetTableView()->selectionModel();
        const QAbstractItemModel *items = model->model();
        QItemSelection selection;
        for (const auto &range : rowRanges)
            selection.select(items->index(range.first, 0), items->index(range.second, items->columnCount() - 1));
        model->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    // The e-mail dialog answered with the delimiter at index, or cancelled.
    void rispondiEmail(int index, bool copy, bool *selectedEnabled = nullptr, QString *shown = nullptr)
    {
        // Has to be set up before the command runs, because the command does not return until its
        // dialog is closed. This function has returned by the time the handler runs, so the
        // handler captures by value; the pointers it copies must refer to variables of the caller
        // that still exist then.
        ZelTestUi::whenModal([=](QWidget *modal) {
            auto *dialog = qobject_cast<DlgCopiaEmail *>(modal);
            // Any other modal window is closed, as the test would otherwise wait in it for ever.
            if (!dialog) {
                modal->close();
                return;
            }
            // The state is read before the answer is given, so it shows what the dialog proposed
            // on opening.
            if (selectedEnabled)
                *selectedEnabled = dialog->copyselectedRadioButton->isEnabled();
            if (shown)
                *shown = dialog->delimiterComboBox->currentText();
            // The delimiter is chosen even when the dialog is then cancelled. That lets the caller
            // prove that a choice made but not confirmed is not stored.
            dialog->delimiterComboBox->setCurrentIndex(index);
            if (copy)
                dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
            else
                dialog->reject();
        });
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // The messages are cleared last, so those that opening the book and the window may have
    // produced do not count in tests that compare the message list.
    void init()
    {
        const QString file = m_avvio.rubricaEsempio(QStringLiteral("rubrica.ac2"));
        QVERIFY(!file.isEmpty());
        m_doc = m_avvio.apri(file);
        QVERIFY(m_doc);
        m_win.reset(new FinestraProva(m_doc));
        m_tab = m_win->ShowZelDataUnit(tabella());
        QVERIFY(m_tab);
        m_win->resize(900, 500);
        ToolMgr::msgMgr->ClearList(true);
    }
    // The window goes first because it works on the document that is released next.
    void cleanup()
    {
        m_win.reset();
        m_avvio.rilascia();
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // The first entry has a submenu that must implement IMenuPreferiti. Its identifier is the one
    // the other tests pass to PreferitiVisualizza(), and its names must include the composition
    // "Labels 3x8" that they print.
    void menus()
    {
        const QList<QMenu *> menus = m_win->GetApplicationMenus();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first()->title(), QStringLiteral("Label&1"));
        QCOMPARE(voci(menus.first()), (QStringList{"Print Label", "-", "Cop&y email list..."}));
        auto *print = qobject_cast<IMenuPreferiti *>(menus.first()->actions().first()->menu());
        QVERIFY(print);
        QCOMPARE(print->GetIdPreferiti(), QStringLiteral("RubricaStampaEtichette"));
        QStringList names;
        for (const auto &pair : print->GetNomiPreferiti())
            names << pair.first;
        QVERIFY2(names.contains(QStringLiteral("Labels 3x8")), qPrintable(names.join(',')));
    }

    // Follows one composition from the command to files on disk. The overridden preview leaves the
    // built document and style sheet in the window, and the same pair is then exported twice, as
    // PDF and as HTML. The temporary folder and both files vanish at the end of the test.
    void printLabelsThroughThePreview()
    {
        QTemporaryDir dir;
        QVERIFY(m_win->PreferitiVisualizza(QStringLiteral("RubricaStampaEtichette"), QStringLiteral("Labels 3x8"),
                                           ZelDataWindow::VisualizzaAggiorna));
        QCOMPARE(m_win->anteprime, 1);
        QCOMPARE(m_win->preferitoInUso, QStringLiteral("Labels 3x8"));
        QCOMPARE(m_win->orientamento, Qt::Vertical);
        QVERIFY(m_win->titolo.startsWith(QStringLiteral("rubrica")));
        QVERIFY(m_win->costruito);
        QCOMPARE(m_win->riferimenti, 3);
        QCOMPARE(m_win->documento->GetTitle(), QStringLiteral("rubrica Labels"));

        Report::ReportExporterTool tool(*m_win->documento, *m_win->foglio);
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        QVERIFY(tool.ExportPdf(pdf));
        // A sheet of 3 x 8 has 24 places, so the three addresses of the book fit on one page.
        QCOMPARE(ZelTest::InfoLine(ZelTest::RunClient("pdfinfo", {pdf}), "Pages"), QStringLiteral("1"));
        const QString text = ZelTest::RunClient("pdftotext", {"-layout", pdf, "-"});
        // One row of three labels, left to right; each centred vertically,
        // so a label of fewer lines starts a line lower.
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Each point holds the character column as x and the line number as y, which works because
        // "-layout" keeps the horizontal arrangement of the page. The outer loop goes by name, so
        // at[0] is Anna, at[1] Marco and at[2] Claire whatever their order in the text.
        QList<QPoint> at;
        for (const char *name : {"Anna Keller", "Marco Rossi", "Claire Dubois"}) {
            for (int i = 0; i < lines.size(); ++i)
                if (lines.at(i).contains(QLatin1String(name)))
                    at << QPoint(lines.at(i).indexOf(QLatin1String(name)), i);
        }
        // Three hits for three names: a label that is missing or printed twice normally changes
        // the count and stops the test before at[] is indexed.
        QCOMPARE(at.size(), 3);
        QVERIFY2(at[0].x() < at[1].x() && at[1].x() < at[2].x(), qPrintable(text));
        // Marco's label may start one line away from the others because of the centring, while
        // Anna and Claire must share a line.
        QVERIFY2(qAbs(at[0].y() - at[1].y()) <= 1 && at[0].y() == at[2].y(), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Zurich")) && text.contains(QStringLiteral("Geneva")));
        // Leaves a small picture of the page among the screenshots for viewing; nothing is
        // compared with it.
        ZelTest::RunClient("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", pdf,
                                        ZelTestUi::screenshotDir() + QStringLiteral("/rubrica_etichette")});

        const QString html = dir.filePath(QStringLiteral("labels.html"));
        QVERIFY(tool.ExportHtml(html));
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), html});
        // Waits without a time limit, so a slow machine cannot make the exit code be read too
        // early.
        QVERIFY(lint.waitForFinished(-1));
        QCOMPARE(lint.exitCode(), 0);
        // With "--noout" the tool prints no document, and the error output must be empty too, so a
        // mere warning also fails the test.
        QCOMPARE(QString::fromUtf8(lint.readAllStandardError()), QString());
    }

    // Rows 0 and 2 form two blocks. Both commands must stop before their preview or dialog, which
    // is why no answer to a dialog is prepared here. Each leaves one message, hence the two
    // identifiers.
    void severalBlocksRefused()
    {
        seleziona({{0, 0}, {2, 2}});
        m_win->PreferitiVisualizza(QStringLiteral("RubricaStampaEtichette"), QStringLiteral("Labels 3x8"),
                                   ZelDataWindow::VisualizzaAggiorna);
        // Emptied just before the command, so any text found afterwards would have been copied by
        // it.
        ZelClipboard::clear();
        m_win->CopyEmail();
        QCOMPARE(m_win->anteprime, 0);
        QCOMPARE(appunti(), QString());
        const QList<quint64> ids = ToolMgr::msgMgr->GetListaMessaggi();
        QCOMPARE(ids.size(), 2);
        for (quint64 id : ids)
            QCOMPARE(ToolMgr::msgMgr->GetMessaggio(id).testo,
                     QStringLiteral("That command cannot be used on multiple selections"));
    }

    void emailList()
    {
        ZelClipboard::clear();
        // Starts as true so that the false expected below must have been read from the dialog.
        bool selectedEnabled = true;
        QString shown;
        // No stored delimiter: Semicolon; Comma chosen and copied.
        rispondiEmail(1, true, &selectedEnabled, &shown);
        m_win->GetActionCopiaEmail()->trigger();
        QCOMPARE(shown, QStringLiteral("Semicolon"));
        // No rows have been selected yet, so the choice to copy only selected ones is not offered.
        QVERIFY(!selectedEnabled);
        QCOMPARE(appunti(), QStringLiteral("anna@keller.example,marco@rossi.example,claire@dubois.example"));
        QString stored;
        m_doc->SysKey_GetValue(stored, "RUBR", "LISTAEMAILS", "Separatore");
        // The character itself is stored, not its position in the list.
        QCOMPARE(stored, QStringLiteral(","));

        // Cancel changes neither the clipboard nor the stored delimiter.
        rispondiEmail(3, false, nullptr, &shown);
        m_win->CopyEmail();
        // The dialog opens on the delimiter stored by the first run. Entry 3 is then chosen and
        // cancelled, which is why the stored value must still be the comma.
        QCOMPARE(shown, QStringLiteral("Comma"));
        QCOMPARE(appunti(), QStringLiteral("anna@keller.example,marco@rossi.example,claire@dubois.example"));
        m_doc->SysKey_GetValue(stored, "RUBR", "LISTAEMAILS", "Separatore");
        QCOMPARE(stored, QStringLiteral(","));

        // Selected rows 1 and 2, one empty e-mail between others leaves
        // no empty entry; line feed as delimiter.
        tabella()->CampoDatiSet(1, 1026, QString());
        // All three rows are selected and the middle one has no address any more. Two addresses
        // with a single line feed between them remain.
        seleziona({{0, 2}});
        rispondiEmail(3, true, &selectedEnabled);
        m_win->CopyEmail();
        QVERIFY(selectedEnabled);
        QCOMPARE(appunti(), QStringLiteral("anna@keller.example\nclaire@dubois.example"));
        // Of these two rows only Claire's has an address, so the result has neither a leading line
        // feed nor a trailing one.
        seleziona({{1, 2}});
        rispondiEmail(3, true);
        m_win->CopyEmail();
        QCOMPARE(appunti(), QStringLiteral("claire@dubois.example"));
    }

    // A table without the Email column has no address to copy: the command
    // says so and leaves the clipboard as it was, without its dialog.
    void emailListWithoutEmailColumn()
    {
        // This is a copy of the table's views; deleting the column takes effect only when the list
        // is set again below.
        TipoVisteList views = tabella()->GetVisteList();
        views.NcdColDelete(1026);
        tabella()->SetVisteList(views);
        // Makes sure the column is really gone, as the rest of the test would prove nothing
        // otherwise.
        QVERIFY(!tabella()->GetColonnaList().NcdFindColonna(1026));
        auto *held = new QMimeData;
        held->setText(QStringLiteral("held text"));
        // A known text is put on the clipboard, so that clearing it by mistake would be noticed as
        // well as overwriting it.
        ZelClipboard::setMimeData(held);
        bool asked = false;
        // Rejects whatever modal window appears, but sets the flag only for the e-mail dialog, so
        // the probe window below does not count as a question.
        ZelTestUi::whenModal([&asked](QWidget *modal) {
            if (qobject_cast<DlgCopiaEmail *>(modal))
                asked = true;
            static_cast<QDialog *>(modal)->reject();
        });
        m_win->CopyEmail();
        // The handler refers to the local variable "asked". Left waiting, it could react to a
        // dialog of a later test, when that variable no longer exists. The probe is opened only to
        // use it up, and the handler's reject() ends exec().
        if (!asked) {
            // Takes the answer still waiting for a modal window.
            QDialog probe;
            probe.setModal(true);
            probe.exec();
        }
        QVERIFY(!asked);
        QCOMPARE(appunti(), QStringLiteral("held text"));
        QStringList texts;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
        QCOMPARE(texts, QStringList{QStringLiteral("Column not found: Email")});
    }

    // The stored "|" matches no entry, so the dialog falls back to Semicolon. Confirming entry 0
    // then replaces the unknown value with ";".
    void unknownStoredDelimiter()
    {
        m_doc->SysKey_SetValue(QStringLiteral("|"), "RUBR", "LISTAEMAILS", "Separatore");
        QString shown;
        rispondiEmail(0, true, nullptr, &shown);
        m_win->CopyEmail();
        QCOMPARE(shown, QStringLiteral("Semicolon"));
        QString stored;
        m_doc->SysKey_GetValue(stored, "RUBR", "LISTAEMAILS", "Separatore");
        QCOMPARE(stored, QStringLiteral(";"));
    }

    // The record holds start row 4, start column 2 and 3 copies, yet the page opens with 1 in all
    // three boxes: these values are not taken over from the record. In the other direction the
    // positions are stored counting from 0, so a box value of 4 becomes 3 and one of 8 becomes 7.
    void labelsDialogPrintPage()
    {
        StruStampaEtichette record;
        record.rigaInizio = 4;
        record.colonnaInizio = 2;
        record.nrCopie = 3;
        DlgRubricaStampa dialog(record, tabella()->GetColonnaList());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Labels"));
        QCOMPARE(dialog.tabWidget->count(), 3);
        QCOMPARE(dialog.tabWidget->tabText(0), QStringLiteral("Print"));
        QCOMPARE(dialog.tabWidget->tabText(1), QStringLiteral("Page settings"));
        QCOMPARE(dialog.tabWidget->tabText(2), QStringLiteral("Compose label"));
        TabStampaLabel *print = dialog.tabStampa;
        QCOMPARE(print->startPosHorizontalSpinBox->value(), 1);
        QCOMPARE(print->startPosVerticalSpinBox->value(), 1);
        QCOMPARE(print->copiesCountSpinBox->value(), 1);
        QVERIFY(!print->selectedRowsOnlyCheckBox->isEnabled());

        // Beyond the 3 x 8 grid: told, the check boxes not taken.
        print->startPosHorizontalSpinBox->setValue(4);
        // Unticked before the first reading: warnError is still true afterwards, which shows that
        // the check boxes were skipped along with the message.
        print->warnTextExceedLabelCheckBox->setChecked(false);
        // A start beyond the grid still returns true and still writes the position; only the
        // message and the skipped check boxes tell it from a normal reading.
        QVERIFY(print->LeggiDatiDialog());
        QCOMPARE(record.colonnaInizio, 3);
        QVERIFY(record.warnError);
        // value(0) gives 0 for an empty list, so a missing message leads to a failed comparison
        // and not to an access out of range.
        QCOMPARE(ToolMgr::msgMgr->GetMessaggio(ToolMgr::msgMgr->GetListaMessaggi().value(0)).testo,
                 QStringLiteral("Value exceeding the number of existing labels"));
        print->startPosHorizontalSpinBox->setValue(2);
        print->startPosVerticalSpinBox->setValue(8);
        print->copiesCountSpinBox->setValue(2);
        // Column 2 and row 8 lie inside the grid, so this time the unticked box reaches the record
        // and warnError turns false.
        QVERIFY(print->LeggiDatiDialog());
        QCOMPARE(record.rigaInizio, 7);
        QCOMPARE(record.nrCopie, qint64(2));
        QVERIFY(!record.warnError);
    }

    // Each row has the one fault it names, or none. A left margin of 21.0 cm is the full width of
    // an A4 sheet and leaves no room for labels.
    void labelsDialogPageSettings_data()
    {
        QTest::addColumn<int>("across");
        QTest::addColumn<double>("leftMargin");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("valid") << 3 << 0.25 << QStringList();
        QTest::newRow("no label across") << 0 << 0.25
                                         << QStringList{"Number of horizontal or vertical labels incorrectly inserted"};
        QTest::newRow("margins wider than A4")
            << 3 << 21.0 << QStringList{"Label size incorrect: check margins and borders."};
    }
    // Margins are stored as hundredths of a centimetre: 25 is shown as 0.25 cm, and 21.0 cm is
    // written back as 2100.
    void labelsDialogPageSettings()
    {
        QFETCH(int, across);
        QFETCH(double, leftMargin);
        QFETCH(QStringList, errors);
        StruStampaEtichette record;
        record.margineFoglioSx = 25;
        TabPageSettingsLabel page(record);
        QCOMPARE(page.pageLeftMarginSpinBox->value(), 0.25);
        QCOMPARE(page.pageLeftMarginSpinBox->suffix(), QStringLiteral(" cm"));
        page.numberColumnsSpinBox->setValue(across);
        page.pageLeftMarginSpinBox->setValue(leftMargin);
        QCOMPARE(page.ValuesErrors(), errors);
        // ValuesValid() must agree with the list: true exactly when there are no errors.
        QCOMPARE(page.ValuesValid(), errors.isEmpty());
        page.arrangeLabelsRightToLeftCheckBox->setChecked(true);
        // Reading the page does not depend on that check. Even the rows with errors return true
        // and write their values, so validity has to be asked for separately.
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(record.margineFoglioSx, leftMargin * 100);
        QCOMPARE(record.direzioneDiStampa, 1);
    }

    // The stored text names columns by number, the shown text by field name. The second row must
    // come through unchanged: a number that belongs to no column, a word that is no number, and a
    // bracket after a backslash.
    void labelsDialogComposition_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shownPattern");
        QTest::newRow("field") << "<1011> <1009>" << "<%1> <%2>";
        QTest::newRow("no column, no number, escapes") << "<25033><abc>\\<1011>" << "<25033><abc>\\<1011>";
    }
    void labelsDialogComposition()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shownPattern);
        const ColonnaList &columns = tabella()->GetColonnaList();
        const QString first = columns.NcdFindColonna(1011)->GetNomeCampo();
        const QString family = columns.NcdFindColonna(1009)->GetNomeCampo();
        // Only a pattern with place markers goes through arg(), which prints a warning when there
        // is nothing to replace.
        const QString shown = shownPattern.contains("%1") ? shownPattern.arg(first, family) : shownPattern;
        StruStampaEtichette record;
        record.testoLabel = stored;
        TabDisponiCampiLabel page(record, columns);
        QCOMPARE(page.labelCompositionTextEdit->toPlainText(), shown);
        QVERIFY(page.LeggiDatiDialog());
        // Showing the text and reading it back without an edit must give exactly what was stored.
        QCOMPARE(record.testoLabel, stored);
    }

    // Puts fields in by three routes. The button's field is stored by number, a typed name in
    // lower case is not recognised and stays as typed, and a typed number stays a number. The
    // result is "Dear <1011> <", the lower-case name, and "> <1009>".
    void labelsDialogTypedNames()
    {
        const ColonnaList &columns = tabella()->GetColonnaList();
        const QString first = columns.NcdFindColonna(1011)->GetNomeCampo();
        StruStampaEtichette record;
        TabDisponiCampiLabel page(record, columns);
        QVERIFY(page.fieldsListView->count() > 0);
        QVERIFY(!page.labelCompositionTextEdit->acceptDrops());
        page.labelCompositionTextEdit->setPlainText(QStringLiteral("Dear "));
        // setPlainText() leaves the cursor at the start; without this move the field would be put
        // in before "Dear ".
        page.labelCompositionTextEdit->moveCursor(QTextCursor::End);
        const QList<QListWidgetItem *> items = page.fieldsListView->findItems(first, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        // The list shows names, but each item carries its column number as user data.
        QCOMPARE(items.first()->data(Qt::UserRole).toInt(), 1011);
        page.fieldsListView->setCurrentItem(items.first());
        page.addFieldButton->click();
        page.labelCompositionTextEdit->moveCursor(QTextCursor::End);
        page.labelCompositionTextEdit->insertPlainText(QStringLiteral(" <") + first.toLower() +
                                                       QStringLiteral("> <1009>"));
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(record.testoLabel, QStringLiteral("Dear <1011> <") + first.toLower() + QStringLiteral("> <1009>"));
    }

    // The unique_ptr owns the editor, and "creator" is the same object seen through its real
    // class, so it must not be deleted or used after the editor is gone.
    void editorRunsTheDialogOnTheComposition()
    {
        std::unique_ptr<IParametriEditor> editor(m_win->PreferitiGetEditor("RubricaStampaEtichette"));
        auto *creator = dynamic_cast<EtichetteCreator *>(editor.get());
        QVERIFY(creator);
        // The address kind proposes the address text.
        QVERIFY(creator->GetStruStampaEtichette().testoLabel.contains(QStringLiteral("<1011> <1009>")));
        IPreferiti list = m_win->GetRubrica()->PreferitiEtichette();
        QString name = QStringLiteral("Labels 3x8");
        // Prepared before ModificaPreferito(), which opens the dialog and returns only after it is
        // closed.
        ZelTestUi::whenModal([](QWidget *modal) {
            auto *dialog = qobject_cast<DlgRubricaStampa *>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            dialog->tabPageSettings->printLandscapeCheckBox->setChecked(true);
            dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(creator->ModificaPreferito(list, name, m_win.get()));
        // The change has to arrive in two places: in the creator, which reports the page
        // orientation, and in the parameters stored in the list under the composition's name.
        QCOMPARE(creator->OrientamentoPagina(), Qt::Horizontal);
        StruStampaEtichette saved;
        QVERIFY(list.GetParametriPreferito(name, saved));
        QVERIFY(saved.isLandscape);
    }

    // Both answers are set beforehand because AggiungiFunzioni() asks for them while it runs. The
    // key "1" picks the only choice offered, and the name then becomes that of a new table, which
    // must exist in the document and be the current one.
    void addNewFunctionality()
    {
        m_win->rispostaFunzione = QStringLiteral("1");
        m_win->nomeTabella = QStringLiteral("Contacts");
        m_win->AggiungiFunzioni();
        QCOMPARE(m_win->scelte.size(), 1);
        QCOMPARE(m_win->scelte.first().first, QStringLiteral("1"));
        QCOMPARE(m_win->scelte.first().second, QStringLiteral("Insert table name"));
        QVERIFY(m_doc->GetZelDataUnitFromName(QStringLiteral("Contacts"), Qt::CaseSensitive));
        QCOMPARE(m_win->CurrentZelDataTable()->GetName(), QStringLiteral("Contacts"));
    }

    // The topic joins "labels::" with the XML name of the table shown by init().
    void help()
    {
        m_win->OpenHelp();
        QCOMPARE(m_win->aiuti, QStringList{QStringLiteral("labels::") + tabella()->GetNameXML()});
    }

private:
    // Starts the application once, provides the example book for each test and is closed after the
    // last one.
    AvvioDocumenti m_avvio;
};

} // namespace zt_rubrbasewindow

using zt_rubrbasewindow::TestRubrBaseWindow;
ZEL_TEST(TestRubrBaseWindow)
#include "tst_rubrbasewindow.moc"

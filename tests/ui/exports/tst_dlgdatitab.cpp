// The rows text export and import dialogs: the formats offered, what each
// widget shows and writes, the selection and clipboard boxes, Browse with
// its extension, filter and relative names, and Cancel.
#include "common/filedialogstart.h"
#include "common/zeltest.h"
#include "common/recorddiff.h"
#include "common/tasti.h"
#include "common/whenmodal.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "ui/exports/dlgdatitab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace zt_dlgdatitab {

using ZelTestRecords::differences;
using ZelTestUi::whenModal;

QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Runs the dialog modally; the action sees it open, then OK or Cancel.
int runDialog(QDialog &dialog, const std::function<void()> &action, bool ok)
{
    whenModal([action, ok](QWidget *w) {
        // Tests that only want OK pass nullptr, which makes an empty std::function; calling that
        // would throw.
        if (action)
            action();
        // Clicking the real button sends the close through the dialog's own handling of OK or
        // Cancel, which is what the tests examine; calling accept() directly would bypass the
        // button's connection.
        w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
            ->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
    });
    return dialog.exec();
}

// Browse with the file dialog answered: the proposal and filters it showed
// are handed back; chosen empty cancels.
struct BrowseSeen
{
    QString proposal;
    QStringList filters;
    // -1 is neither AcceptOpen nor AcceptSave, so a Browse that never showed a file dialog fails
    // the mode comparison.
    int mode = -1;
};

// Clicks Browse and answers the file dialog it opens. The lambda captures seen and chosen by
// reference, which relies on click() returning only after the file dialog has closed; a Browse
// that opened its dialog without blocking would hand back a record not yet filled.
BrowseSeen browse(QPushButton *button, const QString &chosen)
{
    BrowseSeen seen;
    whenModal([&](QWidget *w) {
        auto *fd = qobject_cast<QFileDialog *>(w);
        // QVERIFY returns from the lambda only: the failure is recorded, but browse() itself
        // doesn't stop here.
        QVERIFY(fd);
        // The proposal has to be read before selectFile() replaces it. value(0) gives an empty
        // string instead of asserting when the list is empty.
        seen.proposal = fd->selectedFiles().value(0);
        seen.filters = fd->nameFilters();
        seen.mode = fd->acceptMode();
        if (chosen.isEmpty()) {
            QMetaObject::invokeMethod(fd, "reject");
            return;
        }
        fd->selectFile(chosen);
        // accept() is protected in QFileDialog, so it is invoked by name through the meta-object.
        // It also runs the dialog's own checks, such as whether a file to be opened exists.
        QMetaObject::invokeMethod(fd, "accept");
    });
    button->click();
    return seen;
}

// Each test builds its own settings and dialog. What they share is the temporary folder, with the
// files that earlier rows left in it, and the message manager installed in ToolMgr.
class TestDlgDatiTab : public QObject
{
    Q_OBJECT

    MsgMgr *m_msg = nullptr;
    // Deleted with all its contents when the test object is destroyed, so tests needn't remove the
    // files they create.
    QTemporaryDir m_dir;

    // The base folder handed to the dialogs. It exists only after initTestCase has made it,
    // together with its sub folder.
    QString base() const { return m_dir.filePath(QStringLiteral("Books")); }

private slots:
    void initTestCase()
    {
        // The tests compare English texts literally, so the default locale is fixed whatever the
        // machine uses.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_msg = new MsgMgr;
        ToolMgr::msgMgr = m_msg;
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(base() + QStringLiteral("/sub")));
        // A neighbour whose path begins with the whole path of the base folder; the sibling rows
        // of chosenNames need it.
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Books2"))));
    }
    void cleanupTestCase()
    {
        // The global pointer is cleared before the object is deleted, so it never points to freed
        // memory.
        ToolMgr::msgMgr = nullptr;
        delete m_msg;
    }

    // The same three formats, in this order, in both dialogs; the
    // separator each stands for.
    void formats()
    {
        const DefStrutDatiExport settings;
        DlgDatiTabExport exportDialog(settings, base());
        DlgDatiTabImport importDialog(settings, base());
        const QStringList texts{"Text", "Ascii", "Csv"};
        QCOMPARE(comboTexts(exportDialog.formatComboBox), texts);
        QCOMPARE(comboTexts(importDialog.formatComboBox), texts);
        QCOMPARE(exportDialog.windowTitle(), QStringLiteral("Export rows to txt"));
        QCOMPARE(importDialog.windowTitle(), QStringLiteral("Import rows"));
        // The stored kind counts from 1 while the list counts from 0: Text is place 0 and kind 1,
        // Csv is place 2 and kind 3.
        QCOMPARE(DefStrutDatiExport::GetCharSeparator(1), QChar('\t'));
        QCOMPARE(DefStrutDatiExport::GetCharSeparator(2), QChar(','));
        QCOMPARE(DefStrutDatiExport::GetCharSeparator(3), QChar(';'));
    }

    // The format shown for a stored type, and the type stored on OK.
    void formatSelection_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("returned");
        for (bool import : {false, true}) {
            const char *name = import ? "import" : "export";
            // Kind 0 means that none was chosen yet. The dialog shows the first format, so OK
            // stores 1 and not the 0 that came in.
            QTest::addRow("%s none yet", name) << import << 0 << "Text" << 1;
            QTest::addRow("%s text", name) << import << 1 << "Text" << 1;
            QTest::addRow("%s ascii", name) << import << 2 << "Ascii" << 2;
            QTest::addRow("%s csv", name) << import << 3 << "Csv" << 3;
            // A kind outside the list selects no entry at all, and OK stores 0 in place of the 7
            // or -1 that came in. Given to a dialog again, that 0 would show Text, as the first
            // row says.
            QTest::addRow("%s unknown", name) << import << 7 << "" << 0;
            QTest::addRow("%s negative", name) << import << -1 << "" << 0;
        }
    }
    void formatSelection()
    {
        QFETCH(bool, import);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, returned);
        DefStrutDatiExport settings;
        settings.fileKind = stored;
        // The combo box is taken through the concrete type before the pointer moves into this base
        // class owner. The dialog stays alive until the end of the test, so combo stays valid.
        std::unique_ptr<DlgDatiTab> dialog;
        QComboBox *combo = nullptr;
        if (import) {
            auto *d = new DlgDatiTabImport(settings, base());
            combo = d->formatComboBox;
            dialog.reset(d);
        } else {
            auto *d = new DlgDatiTabExport(settings, base());
            combo = d->formatComboBox;
            dialog.reset(d);
        }
        QCOMPARE(combo->currentText(), shown);
        // An empty text alone could also come from an entry with an empty label; index -1 proves
        // that nothing is selected.
        QCOMPARE(combo->currentIndex() == -1, shown.isEmpty());
        QCOMPARE(runDialog(*dialog, nullptr, true), int(QDialog::Accepted));
        QCOMPARE(dialog->GetStruDatiExport().fileKind, returned);
    }

    // Each widget writes its own field; the fields the dialog does not show
    // come back as they went in.
    void eachWidgetWritesItsField_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("field");
        // Each pair is the object name of a widget and the name that differences() reports for the
        // field it writes. A new widget in a dialog needs a row here, otherwise nothing checks
        // that it writes only its own field.
        const char *const exportRows[][2] = {
            {"fileNameLineEdit", "fileName"}, {"formatComboBox", "fileKind"},
            {"displayFileCheckBox", "openAfterExport"}, {"selectedRowsCheckBox", "selectionOnly"},
            {"visibleColumnsCheckBox", "visibleColumnsOnly"}, {"columnHeaderCheckBox", "headerLine"},
            {"utf8CheckBox", "utf8"}};
        for (const auto &r : exportRows)
            QTest::addRow("export %s", r[0]) << false << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
        const char *const importRows[][2] = {
            {"fileNameLineEdit", "fileName"}, {"formatComboBox", "fileKind"},
            {"clipboardCheckBox", "fromClipboard"}, {"autocompleteCheckBox", "completeRows"},
            {"columnHeadersCheckBox", "headerLine"}, {"utf8CheckBox", "utf8"}};
        for (const auto &r : importRows)
            QTest::addRow("import %s", r[0]) << true << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
    }
    void eachWidgetWritesItsField()
    {
        QFETCH(bool, import);
        QFETCH(QString, widget);
        QFETCH(QString, field);
        DefStrutDatiExport settings;
        settings.fileName = QStringLiteral("rows.txt");
        settings.selectionOnly = true; // rows are selected
        // Neither table has a widget for the last page, the separator or the field map. They get
        // explicit values so that a dialog that lost them on the way can be caught by
        // differences().
        settings.lastPage = 2;
        settings.separator = QLatin1Char(';');
        settings.fieldMap.CampoDatiSet(1, QStringLiteral("1009"));
        // The other dialog's flags, unusual, must come back untouched.
        settings.fromClipboard = !import ? true : false;
        // Traced for an import run: completeRows false, openAfterExport true, visibleColumnsOnly
        // false. The last two have no import widget, so they must return exactly so. An export run
        // gets the opposite values, and there it is fromClipboard and completeRows that have no
        // widget.
        settings.completeRows = !import;
        settings.openAfterExport = import;
        settings.visibleColumnsOnly = !import;
        // Taken after the last assignment, so the comparison below sees only what the dialog
        // changed.
        const DefStrutDatiExport before = settings;
        std::unique_ptr<DlgDatiTab> dialog;
        if (import)
            dialog.reset(new DlgDatiTabImport(settings, base()));
        else
            dialog.reset(new DlgDatiTabExport(settings, base()));
        // Lookup is by object name, so a widget renamed in the dialog stops the test here with the
        // name it looked for, before w is used.
        QWidget *w = dialog->findChild<QWidget *>(widget);
        QVERIFY2(w, qPrintable(widget));
        QCOMPARE(runDialog(*dialog,
                           [w] {
                               // The edit depends on the widget's type: a box is flipped, whatever
                               // its state, a line edit gets a new name, and the format goes to
                               // place 2, which is Csv.
                               if (auto *box = qobject_cast<QCheckBox *>(w))
                                   box->toggle();
                               else if (auto *edit = qobject_cast<QLineEdit *>(w))
                                   edit->setText(QStringLiteral(" other.csv "));
                               else if (auto *combo = qobject_cast<QComboBox *>(w))
                                   combo->setCurrentIndex(2);
                           },
                           true),
                 int(QDialog::Accepted));
        // Exactly one field may differ. This catches a widget connected to the wrong field as well
        // as one that changes a second field; for instance, choosing Csv must leave the name
        // rows.txt alone.
        QCOMPARE(differences(dialog->GetStruDatiExport(), before), QStringList{field});
        // differences() tells which field changed, not what it holds now, so the value is checked
        // separately. The blanks around the name must survive: the dialog doesn't trim it.
        if (field == QLatin1String("fileName"))
            QCOMPARE(dialog->GetStruDatiExport().fileName, QStringLiteral(" other.csv "));
        if (field == QLatin1String("fileKind"))
            QCOMPARE(dialog->GetStruDatiExport().fileKind, 3);
    }

    // OK without edits returns the settings unchanged, defaults or not.
    void okWithoutEdits_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<bool>("unusual");
        QTest::newRow("export defaults") << false << false;
        QTest::newRow("export unusual") << false << true;
        QTest::newRow("import defaults") << true << false;
        QTest::newRow("import unusual") << true << true;
    }
    void okWithoutEdits()
    {
        QFETCH(bool, import);
        QFETCH(bool, unusual);
        DefStrutDatiExport settings;
        if (unusual) {
            // An absolute name outside the base folder must come back as it is, not rewritten
            // relative to that folder.
            settings.fileName = QStringLiteral("/elsewhere/rows.csv");
            settings.fileKind = 3;
            // With fromClipboard set, the import dialog disables its file name field, yet the
            // stored name still has to come back.
            settings.fromClipboard = settings.selectionOnly = settings.completeRows = settings.openAfterExport = true;
            settings.utf8 = settings.visibleColumnsOnly = settings.headerLine = false;
        }
        const DefStrutDatiExport before = settings;
        std::unique_ptr<DlgDatiTab> dialog;
        if (import)
            dialog.reset(new DlgDatiTabImport(settings, base()));
        else
            dialog.reset(new DlgDatiTabExport(settings, base()));
        QCOMPARE(runDialog(*dialog, nullptr, true), int(QDialog::Accepted));
        // This also ties down the defaults: a default kind of 0 would come back as 1, as
        // formatSelection shows, and be reported here as a difference.
        QCOMPARE(differences(dialog->GetStruDatiExport(), before), QStringList());
    }

    // A name typed without an extension is written with the extension of
    // the format chosen, as the save dialog completes it, when the person
    // presses Return in the field; one with an extension of its own, in a
    // folder with a point, or no name at all stays as typed.
    void typedNameTakesTheFormatsExtension_data()
    {
        QTest::addColumn<int>("format"); // the place in the format list
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("text") << 0 << "rows" << "rows.txt";
        QTest::newRow("csv") << 2 << "rows" << "rows.csv";
        // The point belongs to the folder, not to the file. Looking for the last point in the
        // whole text would take ".2026/rows" for an extension and add nothing.
        QTest::newRow("csv in a folder with a point") << 2 << "out.2026/rows" << "out.2026/rows.csv";
        QTest::newRow("csv with an extension of its own") << 2 << "rows.txt" << "rows.txt";
        QTest::newRow("text without a name") << 0 << "" << "";
    }
    void typedNameTakesTheFormatsExtension()
    {
        QFETCH(int, format);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        DefStrutDatiExport settings;
        // A proposed name that differs from every expected result shows that the typed text was
        // read, also in the row where the field is emptied.
        settings.fileName = QStringLiteral("proposed.txt");
        DlgDatiTabExport dialog(settings, base());
        // runDialog isn't used because it would click OK. Here Return in the field has to close
        // the dialog, and the format is chosen before the typing so that it is already set when
        // Return completes the name.
        whenModal([&](QWidget *w) {
            dialog.formatComboBox->setCurrentIndex(format);
            ZelTestUi::typeOverAndReturn(dialog.fileNameLineEdit, typed, static_cast<QDialog *>(w));
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.GetStruDatiExport().fileName, written);
    }

    // Cancel after edits: the caller's settings are as they were, and the
    // dialog read nothing back.
    void cancelKeepsSettings()
    {
        DefStrutDatiExport settings;
        settings.fileName = QStringLiteral("rows.txt");
        const DefStrutDatiExport before = settings;
        DlgDatiTabExport dialog(settings, base());
        // The three edits cover a line edit, a check box and the format list, so a widget of any
        // of these kinds that wrote to the settings at once, without waiting for OK, would show in
        // the comparisons below.
        QCOMPARE(runDialog(dialog,
                           [&] {
                               dialog.fileNameLineEdit->setText(QStringLiteral("x"));
                               dialog.utf8CheckBox->toggle();
                               dialog.formatComboBox->setCurrentIndex(2);
                           },
                           false),
                 int(QDialog::Rejected));
        QCOMPARE(differences(settings, before), QStringList());
        // After Cancel the getter still returns the settings given at construction, so a caller
        // that ignores the result code gets no edits either.
        QCOMPARE(differences(dialog.GetStruDatiExport(), before), QStringList());
    }

    // "&Selected rows only" can only be used when rows are selected.
    void selectedRowsBox_data()
    {
        QTest::addColumn<bool>("selection");
        QTest::newRow("no selection") << false;
        QTest::newRow("selection") << true;
    }
    void selectedRowsBox()
    {
        QFETCH(bool, selection);
        DefStrutDatiExport settings;
        // The flag has two roles. Coming in, it says whether rows are selected, and so both ticks
        // and enables the box; going out, it says whether only those rows are wanted.
        settings.selectionOnly = selection;
        DlgDatiTabExport dialog(settings, base());
        QCOMPARE(dialog.selectedRowsCheckBox->text(), QStringLiteral("&Selected rows only"));
        QCOMPARE(dialog.selectedRowsCheckBox->isChecked(), selection);
        QCOMPARE(dialog.selectedRowsCheckBox->isEnabled(), selection);
    }

    // Reading from the clipboard disables the file name and Browse; the
    // name stays.
    void clipboardDisablesFile_data()
    {
        QTest::addColumn<bool>("clipboard");
        QTest::newRow("from clipboard") << true;
        QTest::newRow("from file") << false;
    }
    void clipboardDisablesFile()
    {
        QFETCH(bool, clipboard);
        DefStrutDatiExport settings;
        settings.fromClipboard = clipboard;
        settings.fileName = QStringLiteral("in.txt");
        DlgDatiTabImport dialog(settings, base());
        // The state must be right as soon as the dialog is built, before anyone touches the box.
        // The toggle then checks the change, and the two data rows cover it in both directions.
        QCOMPARE(dialog.fileNameLineEdit->isEnabled(), !clipboard);
        QCOMPARE(dialog.browseButton->isEnabled(), !clipboard);
        dialog.clipboardCheckBox->toggle();
        QCOMPARE(dialog.fileNameLineEdit->isEnabled(), clipboard);
        QCOMPARE(dialog.browseButton->isEnabled(), clipboard);
        QCOMPARE(dialog.fileNameLineEdit->text(), QStringLiteral("in.txt"));
    }

    // Export Browse proposes the name in the base folder with the format's
    // extension, and shows the chosen file relative to the base folder.
    void exportBrowse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("proposal"); // relative to the base folder
        QTest::addColumn<QStringList>("filters");
        // Filters are compared as whole strings, so the blank before the closing bracket is part
        // of the expected text.
        const QString all = QStringLiteral("All files (*.* )");
        // In these rows the first pattern of the format's filter is the extension proposed: Csv
        // lists *.csv first and gives x.csv, although it accepts *.txt too.
        QTest::newRow("csv added") << "x" << 2 << "x.csv" << QStringList{"Csv (*.csv *.txt )", all};
        QTest::newRow("text added") << "x" << 0 << "x.txt" << QStringList{"Text (*.txt )", all};
        // Browse replaces an extension the name already has, so rows.csv under Text is proposed as
        // rows.txt. That differs from a name typed in the field, which keeps its own extension on
        // OK.
        QTest::newRow("replaced") << "rows.csv" << 0 << "rows.txt" << QStringList{"Text (*.txt )", all};
        QTest::newRow("ascii") << "sub/rows.dat" << 1 << "sub/rows.txt" << QStringList{"Ascii (*.txt *.csv )", all};
        QTest::newRow("no name") << "" << 2 << "" << QStringList{"Csv (*.csv *.txt )", all};
    }
    void exportBrowse()
    {
        QFETCH(QString, name);
        QFETCH(int, format);
        QFETCH(QString, proposal);
        QFETCH(QStringList, filters);
        DefStrutDatiExport settings;
        settings.fileName = name;
        DlgDatiTabExport dialog(settings, base());
        // The format is changed after construction, so Browse has to follow the entry shown now
        // and not the kind stored in the settings.
        dialog.formatComboBox->setCurrentIndex(format);
        const BrowseSeen seen = browse(dialog.browseButton, base() + QStringLiteral("/sub/chosen.csv"));
        // Without a name there is nothing to select, and QFileDialog then reports the folder it
        // stands in, which has to be the base folder itself.
        QCOMPARE(seen.proposal, proposal.isEmpty() ? base() : base() + QLatin1Char('/') + proposal);
        QCOMPARE(seen.filters, filters);
        QCOMPARE(seen.mode, int(QFileDialog::AcceptSave));
        // The answer is the same in each row: the base folder and the slash after it are cut off,
        // and the chosen extension stays even when the format is Text.
        QCOMPARE(dialog.fileNameLineEdit->text(), QStringLiteral("sub/chosen.csv"));
    }

    // Chosen names: inside the base folder relative, elsewhere absolute
    // with "/"; a folder that merely begins with the base folder's name is
    // elsewhere. Cancel keeps the text.
    void chosenNames_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<QString>("chosen"); // relative to the temporary folder; empty cancels
        QTest::addColumn<QString>("shown");  // "<tmp>" stands for the temporary folder
        // The export rows run first. The import rows create the files they choose, and a save
        // dialog by default asks before it accepts a name that exists, which would leave a
        // question open that nobody answers.
        for (bool import : {false, true}) {
            const char *name = import ? "import" : "export";
            QTest::addRow("%s inside", name) << import << "Books/in.csv" << "in.csv";
            QTest::addRow("%s below", name) << import << "Books/sub/in.csv" << "sub/in.csv";
            // Comparing plain text would find the base folder at the start of this path and show
            // "2/in.csv". The comparison has to end at a folder boundary.
            QTest::addRow("%s sibling", name) << import << "Books2/in.csv" << "<tmp>/Books2/in.csv";
            QTest::addRow("%s above", name) << import << "in.csv" << "<tmp>/in.csv";
            QTest::addRow("%s cancelled", name) << import << "" << "start.txt";
        }
    }
    void chosenNames()
    {
        QFETCH(bool, import);
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        const QString path = chosen.isEmpty() ? QString() : m_dir.filePath(chosen);
        // A dialog that opens files accepts only one that exists, so an empty one is made first; f
        // closes it at the end of the block. A save dialog needs no such file.
        if (import && !path.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        DefStrutDatiExport settings;
        settings.fileName = QStringLiteral("start.txt");
        std::unique_ptr<DlgDatiTab> dialog;
        QPushButton *button = nullptr;
        QLineEdit *edit = nullptr;
        if (import) {
            auto *d = new DlgDatiTabImport(settings, base());
            button = d->browseButton;
            edit = d->fileNameLineEdit;
            dialog.reset(d);
        } else {
            auto *d = new DlgDatiTabExport(settings, base());
            button = d->browseButton;
            edit = d->fileNameLineEdit;
            dialog.reset(d);
        }
        const BrowseSeen seen = browse(button, path);
        QCOMPARE(seen.mode, int(import ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave));
        // The import keeps the name's extension.
        QCOMPARE(seen.proposal, base() + QStringLiteral("/start.txt"));
        // The temporary path is known only at run time, so the data rows hold a placeholder.
        // QFETCH made a local copy, so replacing text in it leaves the row itself alone.
        shown.replace(QStringLiteral("<tmp>"), m_dir.path());
        QCOMPARE(edit->text(), shown);
    }

    // Without a base folder the import opens in the documents folder.
    void importBrowseWithoutBaseFolder()
    {
        QStandardPaths::setTestModeEnabled(true);
        DefStrutDatiExport settings;
        settings.fileName = QStringLiteral("in.txt");
        DlgDatiTabImport dialog(settings, QString());
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The folder has to exist before Browse: without one the import falls back to the home
        // folder, which is the case of the next test.
        QVERIFY(QDir().mkpath(documents));
        // An empty choice cancels. Only the proposal matters here, and the name in the field must
        // stay as it was, without the folder.
        const BrowseSeen seen = browse(dialog.browseButton, QString());
        QCOMPARE(seen.proposal, documents + QStringLiteral("/in.txt"));
        QCOMPARE(dialog.fileNameLineEdit->text(), QStringLiteral("in.txt"));
    }

    // A home without a documents folder: the import opens where something
    // is, the home, with the name in it.
    void importBrowseWithoutBaseFolderNorDocuments()
    {
        // Has to be set up before Browse asks for the folders and live until the file dialog has
        // closed, hence a local variable declared ahead of the dialog.
        ZelTestUi::HomeWithoutDocuments home;
        QVERIFY(home.isValid());
        DefStrutDatiExport settings;
        settings.fileName = QStringLiteral("in.txt");
        DlgDatiTabImport dialog(settings, QString());
        const BrowseSeen seen = browse(dialog.browseButton, QString());
        // The path is compared with symbolic links resolved, so a temporary folder reached through
        // a link still matches. canonicalPath() is empty for a folder that doesn't exist, so this
        // also proves that the proposed folder is there.
        QCOMPARE(QFileInfo(seen.proposal).dir().canonicalPath(), home.path());
        QCOMPARE(QFileInfo(seen.proposal).fileName(), QStringLiteral("in.txt"));
    }
};

} // namespace zt_dlgdatitab

using zt_dlgdatitab::TestDlgDatiTab;
ZEL_TEST(TestDlgDatiTab)
#include "tst_dlgdatitab.moc"

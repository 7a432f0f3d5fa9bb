// Where the program's open-file dialogs start: where something is, never at
// a path that is gone (the file dialog would propose it as the file name).
#include "common/filedialogcolumns.h"
#include "common/testfiles.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"
#include "ui/dialogs/iniziosceltafile.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QStyle>
#include <QTreeView>
#include <QTemporaryDir>
#include <QtTest>

namespace zt_iniziosceltafile {

// The folders the cases below start from, made in `dir`: "scripts" holding
// "run.js", and "books". False where any of them could not be made.
bool makeTree(const QTemporaryDir &dir)
{
    return dir.isValid() && QDir(dir.path()).mkpath(QStringLiteral("scripts"))
           && QDir(dir.path()).mkpath(QStringLiteral("books"))
           && ZelTest::writeFile(dir.filePath(QStringLiteral("scripts/run.js")), "// script\n");
}

class TestInizioSceltaFile : public QObject
{
    Q_OBJECT

private slots:
    void startsWhereSomethingIs_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("documentFolder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file there") << "scripts/run.js" << "books" << "scripts/run.js";
        QTest::newRow("file gone, folder there") << "scripts/gone.js" << "books" << "scripts";
        QTest::newRow("folder there") << "scripts" << "books" << "scripts";
        QTest::newRow("folder gone") << "missing/Documents" << "books" << "books";
        QTest::newRow("never used") << "" << "books" << "books";
        QTest::newRow("no document") << "missing/Documents" << "" << "<home>";
        // Nor does the home, where the Documents folder a new setting names
        // leads in a home that lacks it: the document's folder says more.
        QTest::newRow("gone from the home") << "<~>zelmar-no-such-Documents" << "books" << "books";
        QTest::newRow("gone from the home, no document") << "<~>zelmar-no-such-Documents" << "" << "<home>";
        QTest::newRow("document folder gone") << "" << "missing" << "<home>";
        // The root says nothing about the user: a name gone from it is no
        // reason to start there.
        QTest::newRow("gone from the root") << "</>zelmar-no-such-folder" << "" << "<home>";
    }
    void startsWhereSomethingIs()
    {
        QFETCH(QString, last);
        QFETCH(QString, documentFolder);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY2(makeTree(dir), "the folders to start from could not be made");
        auto at = [&dir](const QString &relative) {
            if (relative.startsWith(QLatin1String("</>")))
                return QLatin1Char('/') + relative.mid(3);
            if (relative.startsWith(QLatin1String("<~>")))
                return QDir::home().filePath(relative.mid(3));
            return relative.isEmpty() ? relative : dir.filePath(relative);
        };
        const QString start = InizioSceltaFile::Per(at(last), at(documentFolder));
        QCOMPARE(start, expected == QLatin1String("<home>") ? QDir::homePath() : at(expected));
    }

    // A file name proposed to open keeps its name, in the folder the rule
    // gives for the folder it names.
    void proposesTheNameWhereSomethingIs_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("documentFolder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file there") << "scripts/run.js" << "books" << "scripts/run.js";
        QTest::newRow("new name, folder there") << "books/2027.ac2" << "" << "books/2027.ac2";
        QTest::newRow("folder there") << "scripts" << "books" << "scripts";
        QTest::newRow("name in a folder gone") << "books/gone/in.txt" << "" << "books/in.txt";
        QTest::newRow("name in a tree gone") << "missing/Documents/in.txt" << "books" << "books/in.txt";
        QTest::newRow("name in a tree gone, no document") << "missing/Documents/in.txt" << "" << "<home>/in.txt";
        QTest::newRow("nothing typed") << "" << "books" << "books";
    }
    void proposesTheNameWhereSomethingIs()
    {
        QFETCH(QString, path);
        QFETCH(QString, documentFolder);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY2(makeTree(dir), "the folders to start from could not be made");
        auto at = [&dir](const QString &relative) { return relative.isEmpty() ? relative : dir.filePath(relative); };
        QString want = expected.startsWith(QLatin1String("<home>"))
                           ? QDir::homePath() + expected.mid(6)
                           : at(expected);
        QCOMPARE(InizioSceltaFile::PerProposta(at(path), at(documentFolder)), want);
    }

    // Both open dialogs start by the rule (a name whose folder is gone is
    // proposed in the folder above), one file or several.
    void openDialogsStartByTheRule_data()
    {
        QTest::addColumn<bool>("many");
        QTest::newRow("one file") << false;
        QTest::newRow("several files") << true;
    }
    void openDialogsStartByTheRule()
    {
        QFETCH(bool, many);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        int mode = -1;
        int accept = -1;
        QString proposal;
        ZelTestUi::whenModal([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                mode = dialog->fileMode();
                accept = dialog->acceptMode();
                proposal = dialog->selectedFiles().value(0);
            }
            static_cast<QDialog *>(modal)->reject();
        });
        const QString gone = dir.filePath(QStringLiteral("gone/statement.sta"));
        if (many)
            QCOMPARE(InizioSceltaFile::ApriFiles(nullptr, gone, QStringLiteral("All files (*)")), QStringList());
        else
            QCOMPARE(InizioSceltaFile::ApriFile(nullptr, gone, QStringLiteral("All files (*)")), QString());
        QCOMPARE(mode, int(many ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
        QCOMPARE(accept, int(QFileDialog::AcceptOpen));
        QCOMPARE(proposal, dir.filePath(QStringLiteral("statement.sta")));
    }

    // A name typed in a save dialog without an extension gets the one of
    // the kind of file the dialog writes; one typed with an extension, any
    // extension, is kept as typed. The extension follows the filter
    // chosen, the first filter's where that is all files. A file of the
    // completed name that is there already is not replaced without the
    // question naming it.
    void saveDialogGivesANameWithoutExtensionItsOwn_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("chosen"); // the filter chosen in the dialog, -1 the one it opens with
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("there");
        const QString books = QStringLiteral("Zelmar (*.qv3 *.vkx);;All files (*)");
        QTest::newRow("no extension") << books << -1 << "" << "year26" << "year26.qv3" << false;
        QTest::newRow("its own extension") << books << -1 << "" << "year26.qv3" << "year26.qv3" << false;
        QTest::newRow("another extension") << books << -1 << "" << "year26.bak" << "year26.bak" << false;
        QTest::newRow("a short one") << books << -1 << "" << "a.b" << "a.b" << false;
        QTest::newRow("in a folder with a point") << books << -1 << "books.2026" << "year26" << "year26.qv3" << false;
        QTest::newRow("all files chosen") << books << 1 << "" << "year26" << "year26.qv3" << false;
        QTest::newRow("a pdf") << "Pdf (*.pdf);;All files (*)" << -1 << "" << "statement" << "statement.pdf" << false;
        QTest::newRow("the second kind chosen")
            << "Html (*.html);;Xml (*.xml);;All files (*)" << 1 << "" << "rows" << "rows.xml" << false;
        QTest::newRow("no kind but all files") << "All files (*)" << -1 << "" << "notes" << "notes" << false;
        QTest::newRow("the completed name there") << books << -1 << "" << "year26" << "year26.qv3" << true;
    }
    void saveDialogGivesANameWithoutExtensionItsOwn()
    {
        QFETCH(QString, filter);
        QFETCH(int, chosen);
        QFETCH(QString, folder);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, there);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir in(dir.filePath(folder));
        QVERIFY(in.mkpath(QStringLiteral(".")));
        if (there)
            QVERIFY(ZelTest::writeFile(in.filePath(expected), "books\n"));
        QString question = QStringLiteral("none");
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name) {
                static_cast<QDialog *>(modal)->reject();
                return;
            }
            if (chosen >= 0)
                dialog->selectNameFilter(filter.split(QStringLiteral(";;")).at(chosen));
            // The question a replaced file brings, answered Yes, while the
            // dialog is there.
            auto *answer = new QTimer(dialog);
            QObject::connect(answer, &QTimer::timeout, dialog, [&question] {
                if (auto *ask = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    question = ask->text();
                    ask->button(QMessageBox::Yes)->click();
                }
            });
            answer->start(0);
            // As a person types it: the dialog has the keys, in its name
            // field; what it proposes is typed over.
            if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == name; }, 5 * 60000)) {
                dialog->reject();
                return;
            }
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        const QString got = InizioSceltaFile::SalvaFile(nullptr, in.filePath(QStringLiteral("proposed.qv3")), filter);
        QCOMPARE(got, in.filePath(expected));
        if (there)
            QVERIFY2(question.contains(expected) && question.contains(QLatin1String("already exists")),
                     qPrintable(question));
        else
            QCOMPARE(question, QStringLiteral("none"));
    }

    // The open-file dialog drawn by Qt itself: every column shows its
    // header and its widest entry whole, in the font in use, and the
    // dialog shows every column without scrolling sideways. The entries
    // are a large file, a folder and a file of a wide date and time.
    void detailColumnsShowTheirTexts()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(ZelTestUi::fillWideEntries(dir.path()));
        QFileDialog dialog(nullptr, QString(), dir.path(), QStringLiteral("All files (*)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        InizioSceltaFile::AdattaColonne(dialog);
        dialog.show();
        const QStringList cut = ZelTestUi::cutColumns(&dialog, ZelTestUi::kWideEntries);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    }

    // The dialog that picks a file to read, with the caption asked for.
    void openDialogShowsItsColumns()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(ZelTestUi::fillWideEntries(dir.path()));
        QStringList cut{QStringLiteral("no dialog")};
        QString caption;
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (dialog) {
                caption = dialog->windowTitle();
                cut = ZelTestUi::cutColumns(dialog, ZelTestUi::kWideEntries);
            }
            static_cast<QDialog *>(modal)->reject();
        });
        QCOMPARE(InizioSceltaFile::ApriFile(nullptr, dir.path(), QStringLiteral("All files (*)"), QStringLiteral("Pick")),
                 QString());
        QCOMPARE(caption, QStringLiteral("Pick"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    }
};

} // namespace zt_iniziosceltafile

using zt_iniziosceltafile::TestInizioSceltaFile;
ZEL_TEST(TestInizioSceltaFile)
#include "tst_iniziosceltafile.moc"

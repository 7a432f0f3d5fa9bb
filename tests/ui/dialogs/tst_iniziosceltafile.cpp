// Where the program's open-file dialogs start: where something is, never at
// a path that is gone (the file dialog would propose it as the file name).
#include "common/testfiles.h"
#include "common/zeltest.h"
#include "ui/dialogs/iniziosceltafile.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <QTemporaryDir>
#include <QtTest>

namespace zt_iniziosceltafile {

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
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("scripts")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("books")));
        QVERIFY(ZelTest::writeFile(dir.filePath(QStringLiteral("scripts/run.js")), "// script\n"));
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

    // The open-file dialog drawn by Qt itself: every column shows its
    // header and its widest entry whole, in the font in use, and the
    // dialog shows every column without scrolling sideways. The entries
    // are a large file, a folder and a file of a wide date and time.
    void detailColumnsShowTheirTexts()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Archive 2026")));
        const QString big = dir.filePath(QStringLiteral("books 2026.qv3"));
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(1023) * 1024 * 1024 + 1000));
        }
        const QString other = dir.filePath(QStringLiteral("books 2025.qv3"));
        QVERIFY(ZelTest::writeFile(other, "x"));
        {
            QFile f(other);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(22, 58)), QFileDevice::FileModificationTime));
        }
        QFileDialog dialog(nullptr, QString(), dir.path(), QStringLiteral("All files (*)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        InizioSceltaFile::AdattaColonne(dialog);
        dialog.show();
        auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(tree);
        QAbstractItemModel *model = tree->model();
        QTRY_COMPARE(model->rowCount(tree->rootIndex()), 3);
        // The sizes and dates are read after the names.
        QTRY_VERIFY(!model->index(0, 3, tree->rootIndex()).data().toString().isEmpty());
        QCoreApplication::processEvents();
        QHeaderView *header = tree->header();
        const QFontMetrics headerFont(header->font());
        const QFontMetrics cellFont(tree->font());
        // What a cell needs around its text: the item's own margins.
        const int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
        QStringList cut;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            int needed = headerFont.horizontalAdvance(title) + margin;
            QString widest = title;
            for (int r = 0; r < model->rowCount(tree->rootIndex()); ++r) {
                const QString text = model->index(r, c, tree->rootIndex()).data().toString();
                if (cellFont.horizontalAdvance(text) + margin > needed) {
                    needed = cellFont.horizontalAdvance(text) + margin;
                    widest = text;
                }
            }
            if (header->sectionSize(c) < needed)
                cut << QStringLiteral("%1: %2 < %3 (%4)").arg(title).arg(header->sectionSize(c)).arg(needed).arg(widest);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
        QVERIFY2(header->length() <= tree->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(header->length()).arg(tree->viewport()->width())));
    }
};

} // namespace zt_iniziosceltafile

using zt_iniziosceltafile::TestInizioSceltaFile;
ZEL_TEST(TestInizioSceltaFile)
#include "tst_iniziosceltafile.moc"

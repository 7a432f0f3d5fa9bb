// For the tests of the file dialogs Qt draws itself: a folder whose entries
// outgrow the sample texts Qt sizes the detail columns by, and what of the
// dialog's columns a person cannot read once the folder's entries are in.
#pragma once

#include "common/testfiles.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QTreeView>

namespace ZelTestUi {

// The number of entries fillWideEntries makes.
constexpr int kWideEntries = 3;

// A folder, a file of nearly a gigabyte (a hole, no disk space) and a file
// of a wide date and time, in the folder given; the files take the suffix
// given, for a dialog that lists only some.
inline bool fillWideEntries(const QString &folder, const QString &suffix = QStringLiteral("qv3"))
{
    if (!QDir(folder).mkpath(QStringLiteral("Archive 2026")))
        return false;
    QFile big(QDir(folder).filePath(QStringLiteral("books 2026.") + suffix));
    if (!big.open(QIODevice::WriteOnly) || !big.resize(qint64(1023) * 1024 * 1024 + 1000))
        return false;
    big.close();
    const QString other = QDir(folder).filePath(QStringLiteral("books 2025.") + suffix);
    if (!ZelTest::writeFile(other, "x"))
        return false;
    QFile f(other);
    return f.open(QIODevice::ReadWrite)
        && f.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(22, 58)), QFileDevice::FileModificationTime);
}

// Once the dialog shows `rows` entries with their sizes and dates, the
// columns that cut their header or an entry in the font in use ("title:
// width < needed (text)"), and "view" when the columns together are wider
// than the view; "entries" when the entries never came. Empty when a
// person reads every column whole.
inline QStringList cutColumns(QFileDialog *dialog, int rows)
{
    auto *tree = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
    if (!tree || !tree->model())
        return {QStringLiteral("no detail view")};
    QAbstractItemModel *model = tree->model();
    // The sizes and dates are read after the names.
    const bool in = QTest::qWaitFor([&] {
        return model->rowCount(tree->rootIndex()) == rows
            && !model->index(0, 3, tree->rootIndex()).data().toString().isEmpty();
    });
    if (!in)
        return {QStringLiteral("entries")};
    // The columns follow the entries on the next turn of the event loop.
    QTest::qWait(0);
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
    if (header->length() > tree->viewport()->width())
        cut << QStringLiteral("view: %1 > %2").arg(header->length()).arg(tree->viewport()->width());
    return cut;
}

} // namespace ZelTestUi

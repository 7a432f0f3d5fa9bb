// Typing into a cell of a table tab as a person does, for the smart-fill
// tests: the first key opens the cell's editor, which takes the others; the
// proposals are what the editor's completer lists.
#pragma once

#include "base/itemmodels/smartlistmodel.h"
#include "base/itemmodels/zeltablemodel.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zelcompleter.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"

#include <QStringList>
#include <QtTest/QtTest>

namespace DigitaCella {

// The editor the keys went into; null when none opened.
inline ZelLineEdit *digita(TabDatiView *view, int row, qint32 ncd, const QString &keys)
{
    view->GetTableView()->setCurrentIndex(view->GetModel()->indexNcd(row, ncd));
    QTest::keyClicks(view->GetTableView(), keys.left(1));
    ZelLineEdit *editor = nullptr;
    for (ZelLineEdit *e : view->GetTableView()->viewport()->findChildren<ZelLineEdit *>())
        if (e->isVisible())
            editor = e;
    if (editor)
        QTest::keyClicks(editor, keys.mid(1));
    return editor;
}

// The keys the editor's completer lists now; "no completer" when it has
// none (or there is no editor).
inline QStringList proposte(const ZelLineEdit *editor)
{
    if (!editor || !editor->zelCompleter())
        return {QStringLiteral("no completer")};
    QStringList shown;
    const SmartListModel *model = editor->zelCompleter()->listModel();
    for (int i = 0; i < model->rowCount(); ++i)
        shown << model->zelGetKey(i);
    return shown;
}

} // namespace DigitaCella

// Helpers for tests of paged dialogs run modally: a dialog answered once it
// is up (its OK button clicked or the dialog cancelled, after the test's
// own steps on it), a child widget found by its object name, and a record
// as XML text to compare it whole.
#pragma once

#include "base/document/parametridlg.h"
#include "common/whenmodal.h"
#include "ui/pageddialogs/dlgtabbase.h"

#include <QDialogButtonBox>
#include <QDomDocument>
#include <QPushButton>
#include <QString>

#include <functional>

namespace ZelTestUi {

// The child of that object name; null, with a warning naming it, when none.
template <class T>
T *figlio(QWidget *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child)
        qWarning("missing %s", qPrintable(name));
    return child;
}

// Answers the next paged dialog that comes up: title receives its window
// title, act works on it, then OK is clicked (ok) or the dialog cancelled.
inline void rispondiDialogo(QString &title, bool ok, std::function<void(DlgTabBase &)> act = nullptr)
{
    whenModal([&title, ok, act](QWidget *w) {
        auto *dlg = qobject_cast<DlgTabBase *>(w);
        if (!dlg) {
            title = QStringLiteral("<not a paged dialog>");
            static_cast<QDialog *>(w)->reject();
            return;
        }
        title = dlg->windowTitle();
        if (act)
            act(*dlg);
        if (ok)
            dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
        else
            dlg->reject();
    });
}

// Runs the dialog modally, answered as rispondiDialogo does; true when
// accepted.
inline bool eseguiDialogo(DlgTabBase &dlg, std::function<void(DlgTabBase &)> act, bool ok = true)
{
    QString title;
    rispondiDialogo(title, ok, std::move(act));
    return dlg.exec() == QDialog::Accepted;
}

inline QString testoXml(const ParametriDlgXML &record)
{
    QDomDocument doc;
    doc.appendChild(doc.importNode(record.ToXml(), true));
    return doc.toString();
}

} // namespace ZelTestUi

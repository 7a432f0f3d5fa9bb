#include "ui/dialogs/dlgbase.h"

#include "base/messages/helpmgr.h"
#include "base/common/waittool.h"
#include "ui/dialogs/posizionefinestra.h"

#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

// A widget that only moves about the dialog or closes it: a tab bar, a
// push button, a button of a button box, a chooser of pages the dialog
// names (`choosers`).
bool soloPerMuoversi(const QWidget *w, const QWidget *dialog, const QList<QPointer<QWidget>> &choosers)
{
    // A tab widget hands the focus to its tab bar.
    while (w->focusProxy())
        w = w->focusProxy();
    if (qobject_cast<const QTabBar *>(w) || qobject_cast<const QPushButton *>(w)
        || qobject_cast<const QToolButton *>(w))
        return true;
    for (const QPointer<QWidget> &chooser : choosers)
        if (chooser == w)
            return true;
    for (const QWidget *up = w->parentWidget(); up && up != dialog; up = up->parentWidget())
        if (qobject_cast<const QDialogButtonBox *>(up))
            return true;
    return false;
}

// A widget a person fills in: one the Tab key stops at, shown and enabled,
// that takes a value (a line, a list, a box to tick), not one that only
// moves about, nor a text that cannot be changed.
bool campo(const QWidget *w, const QWidget *dialog, const QList<QPointer<QWidget>> &choosers)
{
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(dialog) || !w->isEnabled()
        || soloPerMuoversi(w, dialog, choosers))
        return false;
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    return true;
}

} // namespace

DlgBase::DlgBase(QWidget *parent)
    : QDialog(PosizioneFinestra::Genitore(parent))
{
    setWindowFlags(windowFlags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
}

int DlgBase::exec()
{
    WaitToolPauser pauser;
    const int result = QDialog::exec();
    pauser.Resume();
    return result;
}

void DlgBase::showEvent(QShowEvent *event)
{
    // Each round widens the dialog by what the narrowest-placed tab bar
    // lacks; a bar inside another tab page is measured once its page shows.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Its frame too stays on the screen.
    const int maxWidth = screen ? screen->availableGeometry().width() - (frameGeometry().width() - width())
                                : QWIDGETSIZE_MAX;
    for (int round = 0; round < 3; ++round) {
        if (layout())
            layout()->activate();
        int missing = 0;
        for (const QTabWidget *tabs : findChildren<QTabWidget *>()) {
            if (!tabs->isVisibleTo(this))
                continue;
            const QTabBar *bar = tabs->tabBar();
            missing = qMax(missing, bar->sizeHint().width() - bar->width());
        }
        if (missing <= 0 || width() >= maxWidth)
            break;
        resize(qMin(width() + missing, maxWidth), height());
    }
    // As a form does, it opens with the keys in its first field (in the
    // order Tab takes, on the page shown), where the dialog gives the focus
    // to nothing itself or to a button, a tab bar or another chooser of
    // pages: what a person types at once goes there, and Return still
    // presses the default button.
    const QWidget *focus = focusWidget();
    if (!focus || soloPerMuoversi(focus, this, m_sceltePagine)) {
        for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (isAncestorOf(w) && campo(w, this, m_sceltePagine)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    // Its place is given after this, with its size (PosizioneFinestra).
    QDialog::showEvent(event);
}

void DlgBase::SceltaPagine(QWidget *chooser)
{
    m_sceltePagine << chooser;
}

void DlgBase::helpRequested()
{
    HelpMgr::ShowTopic(QString::fromLatin1(metaObject()->className()));
}

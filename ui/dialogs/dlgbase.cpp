#include "ui/dialogs/dlgbase.h"

#include "base/messages/helpmgr.h"
#include "base/common/waittool.h"
#include "ui/dialogs/posizionefinestra.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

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
    // Its place is given after this, with its size (PosizioneFinestra).
    QDialog::showEvent(event);
}

void DlgBase::helpRequested()
{
    HelpMgr::ShowTopic(QString::fromLatin1(metaObject()->className()));
}

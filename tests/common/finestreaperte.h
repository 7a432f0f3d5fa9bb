// For the tests that check where the windows of the real main window
// stand: the windows a person sees open as one, noted as they show, each
// with the window it comes from, whether a frame lies on the screen, and,
// for a dialog, whether its buttons are within reach and the keys go to
// a field of it.
//
//   class Controllo : public ZelTestUi::FinestreAperte
//   {
//       void guarda(const QPointer<QWidget> &window, const QPointer<QWidget> &under) override
//       { ...check where window stands over under, then close it... }
//   };
//   Controllo c(&mainWindow);   // every window that shows from now on
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QRegion>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace ZelTestUi {

inline QString testoRettangolo(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether a frame lies within an area along one side: a frame longer than
// the area (a window whose least size is bigger than the screen) starts
// where the area starts, its title bar on the screen.
inline bool lungoIlLato(int start, int length, int areaStart, int areaLength)
{
    if (length > areaLength)
        return start == areaStart;
    return start >= areaStart && start + length <= areaStart + areaLength;
}

inline bool nellArea(const QRect &frame, const QRect &area)
{
    return lungoIlLato(frame.x(), frame.width(), area.x(), area.width())
           && lungoIlLato(frame.y(), frame.height(), area.y(), area.height());
}

// What of a dialog a person cannot reach on a screen whose free area is
// given: its frame where it passes the area's edge, and each button of its
// button boxes (OK, Cancel, Help, ...) that is cut off by what it stands
// in (a scroll area that shows another part of the dialog) or off the
// area. Empty when all of it is within reach. The
// frame is the one given where the caller knows it better than Qt (the X
// server's), else the window's own.
inline QString fuoriPortata(const QWidget *window, const QRect &area, QRect frame = QRect())
{
    if (frame.isNull())
        frame = window->frameGeometry();
    QStringList wrong;
    if (!area.contains(frame))
        wrong << QStringLiteral("frame %1 passes the screen %2").arg(testoRettangolo(frame), testoRettangolo(area));
    // Where the program's idea of the window's place and the frame given
    // differ, the buttons stand where the frame says.
    const QPoint shift = frame.topLeft() - window->frameGeometry().topLeft();
    for (const QDialogButtonBox *box : window->findChildren<QDialogButtonBox *>()) {
        if (!box->isVisibleTo(window))
            continue;
        for (const QAbstractButton *button : box->buttons()) {
            if (!button->isVisibleTo(window))
                continue;
            const QString name = QStringLiteral("\"%1\"").arg(button->text().remove(QLatin1Char('&')));
            const QRect at(button->mapToGlobal(QPoint(0, 0)) + shift, button->size());
            if (button->visibleRegion() != QRegion(button->rect()))
                wrong << name + QStringLiteral(" cut off (%1 of it shows)")
                                    .arg(testoRettangolo(button->visibleRegion().boundingRect()));
            else if (!area.contains(at))
                wrong << name + QStringLiteral(" at %1, off the screen").arg(testoRettangolo(at));
        }
    }
    return wrong.join(QLatin1String("; "));
}

// A widget that only moves about a dialog or closes it: a tab bar, a push
// or tool button (the buttons of a button box among them).
inline bool soloPerMuoversi(const QWidget *w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return qobject_cast<const QTabBar *>(w) || qobject_cast<const QPushButton *>(w)
           || qobject_cast<const QToolButton *>(w);
}

// What is wrong with where the keys go once a dialog shows: empty when they
// go to a field (a widget Tab stops at that takes a value), or the dialog
// has none shown and enabled.
inline QString tastiDove(QWidget *dialog)
{
    QStringList fields;
    for (QWidget *w : dialog->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !soloPerMuoversi(w))
            fields << w->objectName();
    if (fields.isEmpty())
        return QString();
    // The keys come once the window manager (or the platform) has made the
    // dialog active, however long a loaded machine takes.
    if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 5 * 60000))
        return QStringLiteral("never active");
    const QWidget *focus = QApplication::focusWidget();
    if (focus && dialog->isAncestorOf(focus) && !soloPerMuoversi(focus))
        return QString();
    return QStringLiteral("the keys go to %1, not to a field (%2)")
        .arg(focus ? QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName()
                   : QStringLiteral("nothing"),
             fields.join(QLatin1String(", ")));
}

// The windows watched: every window a person sees open as one, but for
// tool windows (a floating tool bar goes where it is dragged), pop-ups,
// tips and splash screens.
inline bool finestraOsservata(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return type != Qt::Tool && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen
           && type != Qt::Desktop;
}

// Notes every window watched that shows (but the main window), with the
// window it comes from: the one shown before it and still open, else the
// main window; once the window runs (its own loop, for a modal one),
// guarda() checks it.
class FinestreAperte : public QObject
{
public:
    explicit FinestreAperte(QWidget *main)
        : m_main(main)
    {
        qApp->installEventFilter(this);
    }
    ~FinestreAperte() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && w != m_main && finestraOsservata(w) && !m_aperte.contains(w)) {
                QWidget *over = m_main;
                for (int i = m_aperte.size() - 1; i >= 0; --i)
                    if (m_aperte.at(i) && m_aperte.at(i)->isVisible()) {
                        over = m_aperte.at(i);
                        break;
                    }
                m_aperte << w;
                aperta(w, over);
                QPointer<QWidget> window(w);
                QPointer<QWidget> under(over);
                QTimer::singleShot(0, this, [this, window, under] { guarda(window, under); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

    // No window watched is open.
    bool nessunaAperta() const
    {
        for (const QPointer<QWidget> &w : m_aperte)
            if (w && w->isVisible())
                return false;
        return true;
    }

    // Closes what is still open (windows that close only when asked).
    void chiudiTutte()
    {
        for (int i = m_aperte.size() - 1; i >= 0; --i)
            if (m_aperte.at(i) && m_aperte.at(i)->isVisible())
                m_aperte.at(i)->close();
        m_aperte.clear();
    }

protected:
    // Called as a window is noted, with the window it comes from, before
    // it shows (its native window exists, not yet shown).
    virtual void aperta(QWidget *, QWidget *) {}
    virtual void guarda(const QPointer<QWidget> &window, const QPointer<QWidget> &under) = 0;
    bool osservata(QWidget *w) const { return m_aperte.contains(w); }

    QWidget *m_main;

private:
    QList<QPointer<QWidget>> m_aperte;
};

} // namespace ZelTestUi

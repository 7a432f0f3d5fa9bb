// Helpers for window tests: act on a modal window once it is up, and write
// a picture of windows to build/screenshots/ for a person to look at.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ZelTestUi {

// Runs the action on the active modal widget as soon as one is up (other
// than `except`, a modal window already open before it).
inline void whenModal(std::function<void(QWidget *)> action, QWidget *except = nullptr)
{
    QTimer::singleShot(0, [action, except] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == except) {
            whenModal(action, except);
            return;
        }
        action(modal);
    });
}

// The same once that modal window also has the keyboard (it is the active
// window), as a box has it when the person answers it.
inline void whenModalActive(std::function<void(QWidget *)> action, QWidget *except = nullptr)
{
    QTimer::singleShot(0, [action, except] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == except || !modal->isActiveWindow()) {
            whenModalActive(action, except);
            return;
        }
        action(modal);
    });
}

// The folder of the pictures: build/screenshots (the test executables live
// in build/tests).
inline QString screenshotDir()
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

// A window's picture under a title bar with its window title (the
// offscreen platform draws no window decorations).
inline QPixmap withTitleBar(QWidget *window)
{
    const QPixmap body = window->grab();
    const int bar = 24;
    QPixmap result(body.width(), body.height() + bar);
    result.fill(QColor(0xd8, 0xd8, 0xd8));
    QPainter painter(&result);
    painter.drawPixmap(0, bar, body);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, body.width(), bar), Qt::AlignCenter, window->windowTitle());
    painter.drawRect(result.rect().adjusted(0, 0, -1, -1));
    return result;
}

// Paints the second picture over the first one, at the offset given (the
// offscreen platform grabs one window at a time).
inline QPixmap overlay(const QPixmap &under, const QPixmap &over, const QPoint &at)
{
    const QRect all = QRect(QPoint(0, 0), under.size()).united(QRect(at, over.size()));
    QPixmap result(all.size());
    result.fill(Qt::darkGray);
    QPainter painter(&result);
    painter.drawPixmap(-all.topLeft(), under);
    painter.drawPixmap(at - all.topLeft(), over);
    return result;
}

inline bool saveScreenshot(const QPixmap &picture, const QString &fileName)
{
    return !picture.isNull() && picture.save(screenshotDir() + QLatin1Char('/') + fileName, "PNG");
}

} // namespace ZelTestUi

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

// The folder of the pictures: build/screenshots (the test executables live
// in build/tests).
inline QString screenshotDir()
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

// Paints the second window's picture over the first one's, at the offset
// given (the offscreen platform grabs one window at a time).
inline QPixmap overlay(const QPixmap &under, const QPixmap &over, const QPoint &at)
{
    const QRect all = QRect(QPoint(0, 0), under.size()).united(QRect(at, over.size()));
    QPixmap result(all.size());
    result.fill(Qt::darkGray);
    QPainter painter(&result);
    painter.drawPixmap(-all.topLeft(), under);
    painter.drawPixmap(at - all.topLeft(), over);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(at - all.topLeft(), over.size()).adjusted(0, 0, -1, -1));
    return result;
}

inline bool saveScreenshot(const QPixmap &picture, const QString &fileName)
{
    return !picture.isNull() && picture.save(screenshotDir() + QLatin1Char('/') + fileName, "PNG");
}

} // namespace ZelTestUi

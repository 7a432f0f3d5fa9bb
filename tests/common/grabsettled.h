// The picture of a window on the screen once it has painted what is
// pending, for the screenshots the tests leave for a person to look at.
// Painting happens when events are processed, later than the change that
// needs it, and later still on a loaded machine: instead of waiting a fixed
// time, the window is grabbed again, with events processed in between,
// until two grabs in a row are the same.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QtTest/QtTest>

namespace ZelTest {

// As QScreen::grabWindow (window 0: the whole screen; a width or height of
// -1: to the window's edge). A null picture when the window never settled
// within a generous two minutes.
inline QPixmap grabSettled(QScreen *screen, WId window = 0, int x = 0, int y = 0, int width = -1, int height = -1)
{
    if (!screen)
        return QPixmap();
    QImage last;
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QPixmap picture = screen->grabWindow(window, x, y, width, height);
        const QImage image = picture.toImage();
        if (!image.isNull() && image == last)
            return picture;
        last = image;
        // The poll's pace, not a wait for anything.
        QTest::qWait(50);
    } while (clock.elapsed() < 120000);
    return QPixmap();
}

} // namespace ZelTest

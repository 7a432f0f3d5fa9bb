#include "common/desktopsession.h"
#include "common/zeltest.h"

#include <QtTest/QtTest>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace zt_labelsshell {

using ZelTest::DesktopSession;
using ZelTest::runTool;

// Inside the virtual X server: opens the example address book, chooses
// "Label&1" > "Print Label" > "Labels 3x8" with the keyboard, takes the
// pictures of the "Labels" dialog (when the composition opens it first)
// and of the print preview, closes the preview, saves and quits.
// Arguments: the program, the address book, the settings folder, the picture.
int labelsSession(int argc, char **argv)
{
    ZelTest::DesktopChild child(argc, argv, "labels");
    if (const int code = child.start())
        return code;
    DesktopSession &s = child.session();
    const QString &picture = child.picture();
    const QString window = s.mainWindow("^Zelmar", 1280, 900);
    if (window.isEmpty())
        return s.failWait(4, "the program's window did not show");
    s.step("Label&1 > Print Label > Labels 3x8");
    QString preview;
    // The submenu: Default..., a separator, Address on A4, Envelope C5,
    // Envelope C6, Labels 3x7, Labels 3x8.
    if (!s.actUntil(
            [&]() {
                runTool("xdotool", {"windowfocus", "--sync", window});
                runTool("xdotool", {"key", "Escape", "Escape"});
                if (!s.atRest())
                    return;
                // Each key once the menu it needs shows.
                if (!s.keyOpensWindow("alt+1") || !s.keyOpensWindow("Right"))
                    return;
                for (int i = 0; i < 5; ++i)
                    runTool("xdotool", {"key", "Down"});
                runTool("xdotool", {"key", "Return"});
            },
            [&]() { return !(preview = DesktopSession::windowNamed("\\[Labels 3x8\\]")).isEmpty(); }))
        return s.failWait(5, "no print preview of Labels 3x8");
    // A composition set to open its settings first shows "Labels": its
    // picture beside the preview's, then OK.
    if (runTool("xdotool", {"getwindowname", preview}).startsWith(QLatin1String("Labels"))) {
        const QString dialog = preview;
        if (!s.settled(dialog, QString(picture).replace(".png", "-dialog.png")))
            return s.failWait(10, "the Labels dialog did not settle");
        runTool("xdotool", {"windowfocus", "--sync", dialog});
        runTool("xdotool", {"key", "Return"});
        if (!s.waitUntil([&]() {
                preview = DesktopSession::windowNamed("\\[Labels 3x8\\]");
                return !preview.isEmpty() && preview != dialog;
            }))
            return s.failWait(9, "no print preview after the Labels dialog");
    }
    runTool("xdotool", {"windowmove", "--sync", preview, "0", "0"});
    runTool("xdotool", {"windowsize", "--sync", preview, "1100", "850"});
    s.step("taking the picture of the preview");
    if (!s.settled(preview, picture))
        return s.failWait(6, "no picture of the preview");
    if (!s.actUntil(
            [&]() {
                runTool("xdotool", {"windowfocus", "--sync", preview});
                runTool("xdotool", {"key", "Escape"});
            },
            [&]() { return DesktopSession::windowNamed("\\[Labels 3x8\\]").isEmpty(); }))
        return s.failWait(7, "Escape did not close the preview");
    // The preview stored the composition in use: saved, so that quitting
    // asks nothing.
    // The caption marks a modified document with "(*)"; on a loaded machine
    // the mark can show only after the preview has gone, and a save looked
    // for before it would be taken as done.
    if (!s.waitUntil([&]() { return runTool("xdotool", {"getwindowname", window}).contains(QLatin1String("(*)")); }))
        return s.failWait(12, "the address book was not marked modified by the preview");
    if (!s.actUntil(
            [&]() {
                runTool("xdotool", {"windowfocus", "--sync", window});
                runTool("xdotool", {"key", "ctrl+s"});
            },
            [&]() { return !runTool("xdotool", {"getwindowname", window}).contains(QLatin1String("(*)")); }))
        return s.failWait(11, "the address book was not saved");
    return s.quit(window, 8);
}

// Label printing from the address-book window of the real program.
class TestLabelsShell : public QObject
{
    Q_OBJECT

private slots:
    void printLabelPreview()
    {
        ZEL_REQUIRE_DESKTOP_TOOLS();
        const QString bin = QStringLiteral(ZEL_TEST_BIN_DIR);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString document = dir.filePath("addresses.qv3");
        QVERIFY(!runTool(bin + "/zelmar-example", {document}).isNull());
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = QDir(shots).absoluteFilePath("labels-preview.png");
        QFile::remove(picture);
        QByteArray log;
        QVERIFY2(ZelTest::runUnderXvfb("--labels", {bin + "/zelmar", document, dir.filePath("home"), picture}, log),
                 log.constData());
        const QImage image(picture);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 400 && image.height() > 400);
    }
};

} // namespace zt_labelsshell

using zt_labelsshell::TestLabelsShell;
using zt_labelsshell::labelsSession;
// ZEL_TEST_STARTS(TestLabelsShell, xvfb)
ZEL_TEST_GUILESS(TestLabelsShell)
ZEL_TEST_CHILD("--labels", labelsSession)
#include "tst_labelsshell.moc"

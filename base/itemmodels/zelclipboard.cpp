/*
 * Sends each call to the system clipboard, or to a holder private to the process when there is no
 * GUI application.
 */
#include "base/itemmodels/zelclipboard.h"

#include "system/guiapplication.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace {

QClipboard *systemClipboard()
{
    return GuiApplication() ? QGuiApplication::clipboard() : nullptr;
}

std::unique_ptr<QMimeData> &processClipboard()
{
    static std::unique_ptr<QMimeData> data;
    return data;
}

} // namespace

void ZelClipboard::setMimeData(QMimeData *data)
{
    if (QClipboard *clipboard = systemClipboard()) {
        clipboard->setMimeData(data, QClipboard::Clipboard);
        return;
    }
    // reset() deletes the previous content, so a pointer obtained earlier from mimeData() must not
    // be used after this call or after clear().
    processClipboard().reset(data);
}

const QMimeData *ZelClipboard::mimeData()
{
    if (QClipboard *clipboard = systemClipboard())
        return clipboard->mimeData(QClipboard::Clipboard);
    return processClipboard().get();
}

void ZelClipboard::clear()
{
    if (QClipboard *clipboard = systemClipboard()) {
        clipboard->clear(QClipboard::Clipboard);
        return;
    }
    processClipboard().reset();
}

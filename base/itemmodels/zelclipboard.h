// The program's access to the system clipboard for the table formats. On a
// desktop it is QClipboard (clipboard mode) with QMimeData; in a process
// without a GUI application (batch runs, tests of the models) it keeps the
// last content within the process, so the same copy and paste work there.
//
// Only data goes through here: nothing on the clipboard is ever run or
// opened.
#pragma once

class QMimeData;

class ZelClipboard
{
public:
    // Replaces the clipboard's content; takes the data over.
    static void setMimeData(QMimeData *data);
    // The current content, null when there is none; owned by the clipboard.
    static const QMimeData *mimeData();
    static void clear();

private:
    ZelClipboard() = delete;
};

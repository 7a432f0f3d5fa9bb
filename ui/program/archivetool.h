// ArchiveTool: takes one file out of a tar archive (plain or gzip), for the
// import of a file the user picked inside an archive. The entries whose
// names match a pattern are offered; one match is taken without asking,
// several are offered in a list to choose from.
#pragma once

#include <QRegExp>
#include <QString>

#include <functional>

class DlgInputBoxLista;
class QIODevice;

class ArchiveTool
{
public:
    // True when an entry was chosen and, with a device, written to it
    // whole. False when the file is no tar archive (silently), cannot be
    // opened or its entry read or written ("Invalid file format" with the
    // archive and entry), holds no matching entry, or the user cancels.
    // An empty pattern matches every entry.
    static bool EstraiFile(QIODevice *device, const QString &archive, const QRegExp &pattern);

    // Shows the list of entries and returns the dialog's result (1 for
    // OK). Tests install their own answer; the default runs the dialog.
    using Scelta = std::function<int(DlgInputBoxLista &dialog)>;
    static void SetScelta(Scelta choose);

    ArchiveTool() = delete;
};

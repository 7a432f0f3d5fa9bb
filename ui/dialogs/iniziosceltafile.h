// Where an open-file dialog starts. The platform's file dialog proposes a
// start path that does not exist as the file name to open (the remembered
// "Documents" of a machine that has no such folder), so every file dialog
// of the program starts where something is, by one rule: the last file or
// folder when it is still there, else its folder when that is (the root and
// the home aside: they say nothing about where the user keeps such files,
// and the home is where a Documents folder that a home lacks leads), else
// the document's folder, else the home folder. A dialog with a folder of
// its own (the documents folder, an export folder) starts through the same
// rule with that folder as the last one.
#pragma once

#include <QString>

namespace InizioSceltaFile {

QString Per(const QString &last, const QString &documentFolder = QString());

} // namespace InizioSceltaFile

// Where an open-file dialog starts. The platform's file dialog proposes a
// start path that does not exist as the file name to open (the remembered
// "Documents" of a machine that has no such folder), so every open-file
// dialog of the program starts where something is, by one rule: the last
// file or folder when it is still there, else its folder when that is
// (the root aside, which says nothing about the user), else the document's
// folder, else the home folder.
#pragma once

#include <QString>

namespace InizioSceltaFile {

QString Per(const QString &last, const QString &documentFolder = QString());

} // namespace InizioSceltaFile

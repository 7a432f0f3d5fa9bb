// Where an open-file dialog starts. The platform's file dialog proposes a
// start path that does not exist as the file name to open (the remembered
// "Documents" of a machine that has no such folder), so every open-file
// dialog of the program (and each save dialog that asks it) starts where
// something is, by one rule: the last file or folder when it is still
// there, else its folder when that is (the root and the home aside: they
// say nothing about where the user keeps such files, and the home is where
// a Documents folder that a home lacks leads), else the document's folder,
// else the home folder. A dialog with a folder of its own (the documents
// folder, an export folder) starts through the same rule with that folder
// as the last one.
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace InizioSceltaFile {

QString Per(const QString &last, const QString &documentFolder = QString());

// The same rule for a file name proposed to open: a path that is there is
// kept; otherwise its name is kept and proposed in the folder the rule
// gives for the path's folder (so a name typed in a field opens beside
// the books, and a name in a folder that is gone opens where something
// is). An empty path gives what Per gives.
QString PerProposta(const QString &path, const QString &documentFolder = QString());

// Where the platform has no file dialog of its own, Qt draws one whose
// detail columns are as wide as sample texts ("128.88 GB", "10/29/81
// 02:02PM") that the locale's sizes and dates outgrow. This makes each of
// those columns as wide as its header and its widest entry, whenever the
// folder shown fills or changes, and the dialog as wide as its columns
// (within the screen): as it shows, for what it holds then (its columns
// as the last file dialog left them), and again for the entries that come
// once the window manager has shown it. It opens where every window opens
// (PosizioneFinestra), with the width of its columns; grown later, it
// stays where it stands, moved only to stay whole on the screen. A dialog
// of the platform is left as it is.
void AdattaColonne(QFileDialog &dialog);

// The program's dialog that picks one existing file to open, starting at
// the folder or file given as PerProposta leads, with its columns sized as
// above; empty when cancelled. Every file dialog of the program goes
// through it, ApriFiles, SalvaFile or ScegliCartella (a menu as the parent
// gives way to its window), or calls AdattaColonne; a source check under
// CTest keeps it so.
QString ApriFile(QWidget *parent, const QString &folder, const QString &filter,
                 const QString &caption = QString());

// The same for one or more existing files; empty when cancelled.
QStringList ApriFiles(QWidget *parent, const QString &folder, const QString &filter,
                      const QString &caption = QString());

// The dialog that names a file to write, proposing the path given (its
// folder shown, its name in the name field), with its columns sized as
// above; empty when cancelled. A name typed without an extension gets the
// extension of the filter chosen (where that is all files, of the first
// filter that names one): "year26" is written as "year26.qv3", while
// "year26.bak" stays as typed; the dialog asks before it replaces the file
// so named.
QString SalvaFile(QWidget *parent, const QString &proposal, const QString &filter,
                  const QString &caption = QString());

// The extension a save dialog of the filter gives a name typed without
// one: that of the filter chosen (one entry of filter; none chosen, or all
// files, counts as none), else of the first filter that names one; empty
// when no filter names one.
QString EstensioneDelFiltro(const QString &filter, const QString &chosen = QString());

// A name typed into a field where an export asks for its file, completed
// by the save dialog's rule: a file name without an extension gets the
// filter's ("es26" with "Pdf (*.pdf)" is "es26.pdf"); one with an
// extension of its own, an empty name and a folder are kept as typed.
// Every field that names a file to write takes its name through it when
// the dialog is accepted, as the save dialog does.
QString ConEstensione(const QString &name, const QString &filter, const QString &chosen = QString());

// The dialog that picks an existing folder, showing only folders, starting
// at the one given; empty when cancelled.
QString ScegliCartella(QWidget *parent, const QString &folder, const QString &caption = QString());

} // namespace InizioSceltaFile

// The windows of the application types, handed to the window manager: the
// only code of ui/ that names every type's window (the types never name
// each other, and the document window below them never names one).
#pragma once

// Installs the maker of ZDWindowMangager::createWindow. Called by the main
// window when it builds its window manager; calling it again changes
// nothing.
void RegistraFinestreTipi();

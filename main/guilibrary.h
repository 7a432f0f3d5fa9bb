// The GUI library (Qt Gui) in the batch program, loaded when first needed.
//
// Most batch commands never draw, measure text or touch a colour, and the
// library with its dependencies (OpenGL, X11, FreeType, HarfBuzz, PNG...)
// costs about as much to load as the rest of the program's start-up. The
// batch program therefore does not name it among the libraries it needs:
// it defines the library's functions it calls itself (guifunctions.h), each
// of which loads the library on its first call and then jumps straight to
// the real function.
//
// Only the lean commands run so: a query of a cell, a line or a table's
// info, and an import; and a run with a window, which this program hands
// to zelmar-desktop at once. Every other run loads the library before the
// program's own start-up code runs, as if it were linked, so that a value
// of a GUI type (a colour, a font) held in a QVariant converts as it always
// did: the library registers those conversions when it loads, and a
// conversion alone calls none of its functions.
#pragma once

namespace GuiLibrary {

// True once the library is loaded and every function is bound to it.
bool Loaded();
// Loads the library and binds every function; a library that cannot be
// loaded ends the program with a message, as a missing one would at start.
void Load();
// True for a run that starts without the library: a batch run of a lean
// command, or a run that is not batch-only. The arguments are read as the
// command line's parser reads them ("-name=value" options, names in any
// case, the last one given counts, "cmd_exit" exactly "1"); anything it
// might read otherwise counts as not lean.
bool StartsWithout(int argc, char **argv);

} // namespace GuiLibrary

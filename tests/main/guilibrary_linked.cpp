// The loader's reading of the command line, for the tests of a program that
// links the GUI library as usual: without the loader's own functions.
#define ZEL_GUI_LINKED 1
#include "main/guilibrary.cpp"

// The one source of the target zel_pch, which builds the precompiled header
// shared by the libraries, the programs and the benches (cmake/ZelLibrary.cmake).

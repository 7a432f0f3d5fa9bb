// The one place where the decNumber library is included.
//
// decNumber sizes its number struct from DECNUMDIGITS at the point of the
// first inclusion; left at the library default a decNumber holds a single
// digit and every operation with more digits writes past its end. Every file
// of the program that needs decNumber includes this header instead of the
// library's own, so the struct always has room for the 34 digits of a
// decimal128 value.
#pragma once

#if defined(DECNUMBER) && !defined(ZEL_DECNUMBER34)
#error "decNumber.h was included before system/decnumber34.h: include only the wrapper"
#endif

#define ZEL_DECNUMBER34 1
#ifndef DECNUMDIGITS
#define DECNUMDIGITS 34
#endif

#include <decnumber/decContext.h>
#include <decnumber/decNumber.h>

static_assert(DECNUMDIGITS == 34, "decNumber must be sized for 34 digits");

// Precompiled headers of the test executables (tests/CMakeLists.txt): the
// Qt headers every library shares (cmake/zel_pch.h), QtTest, and the
// program's headers that most test files include, directly or through the
// example books (common/libriesempio.h: the document, its tables and rows,
// the message manager, the accounting object). Parsed in every batch of
// test files, they were two fifths of the compile of a batch; here they
// are parsed once. A change to one of them rebuilds every test batch, as
// it did before for the three quarters of the batches that include them.
// What a file uses it still includes itself: this header is an
// optimisation, not a list of what the tests may rely on.
#pragma once
#ifdef __cplusplus
#include "cmake/zel_pch.h"
#include <QtTest/QtTest>
#include "common/zeltest.h"
#include "common/libriesempio.h"
#include "system/cstart.h"
#endif

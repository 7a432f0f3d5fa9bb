#pragma once
// Opening a test book of the runner's test data folder for the built-in
// suites of the accounting: the path is the folder followed directly by the
// relative name, opened with no password and no read-only notice through
// the suite's holder, which releases the book it held before.

#include "base/document/zelcartella.h"
#include "devtools/scopedcartella.h"
#include "devtools/testsuite.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QtCore/QString>

inline ZelCartella *apriLibroTest(ScopedCartella &holder, const QString &relativeName)
{
    return holder.LeggiDaFile(TestSuite::getInstance()->getTestBaseDir() + relativeName, QString(), false);
}

// The book's accounting object when it is double-entry, else null.
inline ContDoppia *contDoppiaDi(ZelCartella *zelCartella)
{
    return zelCartella ? ContDoppia::GetContDoppia(zelCartella->GetZelAction()) : nullptr;
}

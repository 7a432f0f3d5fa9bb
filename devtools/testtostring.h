#pragma once
// What QtTest prints for decimals and cell texts when a comparison fails:
// a decimal as its stored text (all its decimals, zero as an empty text),
// a cell text exactly as stored (a point before the decimals, dates as
// "yyyyMMdd"), not the display form.

#include "system/cdecimal.h"
#include "system/cstringw.h"

#include <QtTest/qtest.h>

namespace QTest {

template<>
inline char *toString(const CDecimal &value)
{
    return qstrdup(value.GetAsQString(false).toUtf8().constData());
}

template<>
inline char *toString(const CStringW &value)
{
    if (value.isEmpty())
        return nullptr;
    return qstrdup(value.toString().toUtf8().constData());
}

} // namespace QTest

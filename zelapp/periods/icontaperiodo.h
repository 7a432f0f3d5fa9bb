// What the whole period of an accounting document is computed from: its
// transactions table and the opening and closing dates of its base data.
// The period selection sits below the accounting object, so the accounting
// object answers these itself (ContBase implements them).
#pragma once

#include "system/cstringw.h"

class ZDTabDati;

class IContaPeriodo
{
public:
    virtual ~IContaPeriodo() = default;

    // The transactions table; null without one.
    virtual const ZDTabDati *Periodo_TabMov() const = 0;
    // The opening and the closing date of the accounting period.
    virtual CStringW Periodo_DataInizio() const = 0;
    virtual CStringW Periodo_DataFine() const = 0;

protected:
    IContaPeriodo() = default;
    IContaPeriodo(const IContaPeriodo &) = default;
    IContaPeriodo &operator=(const IContaPeriodo &) = default;
};

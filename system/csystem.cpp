#include "system/csystem.h"

#include "system/cstart.h"

QChar CSystem::GetFieldSeparator()
{
    if (!CStart::setupInt)
        return QLatin1Char('_');
    return CStart::setupInt->fieldSeparator;
}

// Static queries about the machine the program runs on and about the
// process-wide locale settings.
#pragma once

#include <QChar>

class CSystem
{
public:
    // The field separator of the locale settings (used to build XML and
    // field names); '_' while no locale set-up exists.
    static QChar GetFieldSeparator();
};

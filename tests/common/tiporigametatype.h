// TipoRiga and lists of it as QVariant/QTest data types, declared once:
// test files that compile in one batch would otherwise declare them twice.
#pragma once

#include "base/data/tiporiga.h"

#include <QtCore/QMetaType>

Q_DECLARE_METATYPE(TipoRiga)
Q_DECLARE_METATYPE(QList<TipoRiga>)

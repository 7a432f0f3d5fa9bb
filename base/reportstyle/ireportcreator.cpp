/*
 * The default for reports without data references: an empty list.
 */
#include "base/reportstyle/ireportcreator.h"

#include "base/messages/tipomessaggio.h"

QList<TipoMessaggio> IReportCreator::GetRiferimentiDoc()
{
    return QList<TipoMessaggio>();
}

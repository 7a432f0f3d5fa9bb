/*
 * Keeps a delivery record on the stack while Qt handles each event, so nested deliveries count as
 * deeper.
 */
#include "base/app/zelcoreapplication.h"

#include "base/common/consegnaeventi.h"

ZelCoreApplication::ZelCoreApplication(int &argc, char **argv)
    : QCoreApplication(argc, argv)
{
}

bool ZelCoreApplication::notify(QObject *receiver, QEvent *event)
{
    const ConsegnaEventi::Consegna delivery;
    return QCoreApplication::notify(receiver, event);
}

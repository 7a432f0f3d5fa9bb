/*
 * Builds a position from a model index; zero member initialisers cover an invalid one.
 */
#include "system/posizione.h"

#include <QtCore/QAbstractItemModel>

Posizione::Posizione(const QModelIndex &index)
{
    if (index.isValid()) {
        row = index.row();
        column = index.column();
    }
}

/*
 * Lets go of the data unit shown without deleting it.
 */
#include "ui/tableview/zelunitview.h"

ZelUnitView::~ZelUnitView()
{
    m_dataUnit = nullptr;
}

/*
 * On destruction the view resets its pointer to the data unit.
 */
#include "ui/zelapp/contbase/zelunitview.h"

ZelUnitView::~ZelUnitView()
{
    m_dataUnit = nullptr;
}

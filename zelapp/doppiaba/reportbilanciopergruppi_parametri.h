// The record moved down to a shared module so that the income and expense
// statement with groups can use it too; older includes still find it here.
#pragma once

#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

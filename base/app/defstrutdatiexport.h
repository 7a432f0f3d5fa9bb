// The text export parameters moved to base/document, where the converters
// can reach them; this name stays for code that still includes it here.
#pragma once

#include "base/document/defstrutdatiexport.h"

#pragma once

// The safe writer lives in base/, where the language file can use it too.
#include "base/SicheresSchreiben.h"

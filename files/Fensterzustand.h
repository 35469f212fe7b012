#pragma once

// The view's colours and camera live in base/, where the renderer reads them.

#include "base/Fensterzustand.h"

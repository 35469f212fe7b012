#pragma once

// The leaf model's data types live with the emitter that reads them.

#include "geometry/Blattdaten.h"

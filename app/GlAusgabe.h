#pragma once

// The immediate-mode drawing output lives with the renderer.

#include "render/GlAusgabe.h"

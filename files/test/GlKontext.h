#pragma once

// A current OpenGL context without a window (EGL, Mesa's surfaceless
// platform), for the GLU scaler. False when none can be made.
bool GlKontextHerstellen();

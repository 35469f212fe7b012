#pragma once

// The GL headers with the buffer-object prototypes (GL 1.5); whether the
// current context offers them is asked at run time.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

// True when the current context has vertex buffer objects (GL 1.5 or the
// ARB extension).
bool PufferobjekteVorhanden();

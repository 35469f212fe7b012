/*
 * Makes a current OpenGL context without any window, through EGL on Mesa's surfaceless platform.
 * The outcome is kept in a static, so later calls return it without trying again. Any failing step
 * returns false.
 */
#include "GlKontext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

bool GlKontextHerstellen() {
  static int zustand = 0;  // 0 untried, 1 made, -1 impossible
  if (zustand != 0) return zustand > 0;
  // Marking the state impossible before trying makes every early return a remembered failure.
  zustand = -1;
  auto holeAnzeige = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!holeAnzeige) return false;
  EGLDisplay anzeige = holeAnzeige(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (anzeige == EGL_NO_DISPLAY || !eglInitialize(anzeige, nullptr, nullptr)) return false;
  if (!eglBindAPI(EGL_OPENGL_API)) return false;
  // No surface is ever drawn to; any configuration (or none) will do.
  const EGLint merkmale[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_NONE};
  EGLConfig konfiguration = EGL_NO_CONFIG_KHR;
  EGLint anzahl = 0;
  // When no configuration matches, EGL_NO_CONFIG_KHR asks for a context without one, as
  // EGL_KHR_no_config_context allows.
  if (!eglChooseConfig(anzeige, merkmale, &konfiguration, 1, &anzahl) || anzahl < 1)
    konfiguration = EGL_NO_CONFIG_KHR;
  EGLContext kontext = eglCreateContext(anzeige, konfiguration, EGL_NO_CONTEXT, nullptr);
  if (kontext == EGL_NO_CONTEXT) return false;
  if (!eglMakeCurrent(anzeige, EGL_NO_SURFACE, EGL_NO_SURFACE, kontext)) return false;
  zustand = 1;
  return true;
}

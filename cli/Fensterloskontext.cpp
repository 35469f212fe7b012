#include "cli/Fensterloskontext.h"

#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>

namespace {

// A version string "major.minor ..." of at least 3.0 has framebuffer
// objects in the core of a compatibility context.
bool MindestensVersion3() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  return version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && major >= 3;
}

}  // namespace

Fensterloskontext::~Fensterloskontext() {
  if (!m_anzeige) return;
  auto anzeige = static_cast<EGLDisplay>(m_anzeige);
  if (m_kontext) {
    if (m_fbo) {
      glDeleteFramebuffers(1, &m_fbo);
      glDeleteRenderbuffers(1, &m_farbe);
      glDeleteRenderbuffers(1, &m_tiefe);
    }
    eglMakeCurrent(anzeige, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(anzeige, static_cast<EGLContext>(m_kontext));
  }
  eglTerminate(anzeige);
}

bool Fensterloskontext::Herstellen(int breite, int hoehe, std::string& fehler) {
  auto holeAnzeige = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  const char* erweiterungen = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!holeAnzeige || !erweiterungen || !std::strstr(erweiterungen, "EGL_MESA_platform_surfaceless")) {
    fehler = "no OpenGL context: EGL has no surfaceless platform here";
    return false;
  }
  EGLDisplay anzeige = holeAnzeige(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (anzeige == EGL_NO_DISPLAY || !eglInitialize(anzeige, nullptr, nullptr)) {
    fehler = "no OpenGL context: the EGL display cannot be initialised";
    return false;
  }
  m_anzeige = anzeige;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    fehler = "no OpenGL context: EGL offers no desktop OpenGL";
    return false;
  }
  // Nothing is drawn to an EGL surface; the configuration only has to
  // allow desktop OpenGL, or may be absent.
  const EGLint merkmale[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig konfiguration = EGL_NO_CONFIG_KHR;
  EGLint anzahl = 0;
  if (!eglChooseConfig(anzeige, merkmale, &konfiguration, 1, &anzahl) || anzahl < 1)
    konfiguration = EGL_NO_CONFIG_KHR;
  // A compatibility profile: the drawing uses the fixed-function pipeline.
  const EGLint kontextMerkmale[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                    EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  EGLContext kontext = eglCreateContext(anzeige, konfiguration, EGL_NO_CONTEXT, kontextMerkmale);
  if (kontext == EGL_NO_CONTEXT) {
    fehler = "no OpenGL context: EGL cannot create a compatibility-profile context";
    return false;
  }
  m_kontext = kontext;
  if (!eglMakeCurrent(anzeige, EGL_NO_SURFACE, EGL_NO_SURFACE, kontext)) {
    fehler = "no OpenGL context: the context cannot be made current without a surface";
    return false;
  }
  if (!MindestensVersion3()) {
    fehler = "the OpenGL context has no framebuffer objects (version below 3.0)";
    return false;
  }
  GLint groesste = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &groesste);
  if (breite > groesste || hoehe > groesste) {
    fehler = "picture larger than the largest framebuffer (" + std::to_string(groesste) + " pixels a side)";
    return false;
  }
  glGenFramebuffers(1, &m_fbo);
  glGenRenderbuffers(1, &m_farbe);
  glGenRenderbuffers(1, &m_tiefe);
  glBindRenderbuffer(GL_RENDERBUFFER, m_farbe);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, breite, hoehe);
  glBindRenderbuffer(GL_RENDERBUFFER, m_tiefe);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, breite, hoehe);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_farbe);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_tiefe);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    fehler = "the framebuffer of " + std::to_string(breite) + "x" + std::to_string(hoehe) +
             " pixels cannot be made";
    return false;
  }
  m_breite = breite;
  m_hoehe = hoehe;
  return true;
}

std::vector<uint8_t> Fensterloskontext::Lesen() const {
  std::vector<uint8_t> rgb(std::size_t(m_breite) * std::size_t(m_hoehe) * 3);
  std::vector<uint8_t> zeile(std::size_t(m_breite) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_breite, m_hoehe, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // GL rows run from the bottom.
  for (int oben = 0, unten = m_hoehe - 1; oben < unten; ++oben, --unten) {
    uint8_t* a = rgb.data() + std::size_t(oben) * zeile.size();
    uint8_t* b = rgb.data() + std::size_t(unten) * zeile.size();
    std::memcpy(zeile.data(), a, zeile.size());
    std::memcpy(a, b, zeile.size());
    std::memcpy(b, zeile.data(), zeile.size());
  }
  return rgb;
}

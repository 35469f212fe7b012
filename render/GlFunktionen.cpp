#include "GlFunktionen.h"

#include <cstdio>
#include <cstring>

bool PufferobjekteVorhanden() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
      (major > 1 || (major == 1 && minor >= 5)))
    return true;
  const auto* erweiterungen = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return erweiterungen && std::strstr(erweiterungen, "GL_ARB_vertex_buffer_object") != nullptr;
}

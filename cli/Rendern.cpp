#include "cli/Rendern.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <GL/gl.h>

#include "leaf/Blattmodell.h"
#include "zeichnen/Baumszene.h"

namespace {

bool GanzeZahl(const std::string& text, long& wert) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  wert = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

}  // namespace

bool GroesseLesen(const std::string& text, Bildauftrag& auftrag, std::string& fehler) {
  const auto x = text.find('x');
  long breite = 0, hoehe = 0;
  if (x == std::string::npos || !GanzeZahl(text.substr(0, x), breite) ||
      !GanzeZahl(text.substr(x + 1), hoehe)) {
    fehler = "expected WIDTHxHEIGHT in pixels, e.g. 800x600";
    return false;
  }
  if (breite < 1 || hoehe < 1 || breite > MaxBildseite || hoehe > MaxBildseite) {
    fehler = "each side takes 1 to " + std::to_string(MaxBildseite) + " pixels";
    return false;
  }
  auftrag.Breite = int(breite);
  auftrag.Hoehe = int(hoehe);
  return true;
}

bool WinkelLesen(const std::string& text, float& winkel, std::string& fehler) {
  char* ende = nullptr;
  errno = 0;
  const double wert = text.empty() ? 0.0 : std::strtod(text.c_str(), &ende);
  if (text.empty() || *ende != '\0' || errno != 0 || !std::isfinite(wert) || std::fabs(wert) > 1e6) {
    fehler = "expected a number of degrees";
    return false;
  }
  winkel = float(wert);
  return true;
}

void BaumZeichnen(const Bildauftrag& auftrag, const Fensterzustand& ansicht) {
  // A fresh context, as the editor's view has one: its fixed state first.
  FesterGlZustand();
  float materialfarbe[4] = {1.0f, 1.0f, 1.0f, 0.5f};
  Baumansicht(auftrag.Breite, auftrag.Hoehe, ansicht, Szenenwahl{true, !auftrag.OhneAchsen}, Blatt,
              materialfarbe);
  glFinish();
}

#include "cli/Rendern.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <GL/gl.h>

#include "files/OffenerBaum.h"
#include "files/Texturen.h"
#include "geometry/Parameter.h"
#include "leaf/Blattmodell.h"
#include "render/Baumzeichner.h"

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

void BaumZeichnen(const Bildauftrag& auftrag, const OffenerBaum& baum, const Fensterzustand& ansicht,
                  const Detail& stufe, const CBlatt* blatt) {
  // The editor's renderer, set up as the view sets it up for a new context.
  Baumzeichner zeichner;
  zeichner.GlEinrichten();
  zeichner.SzeneSetzen({&baum.Satz, baum.Zufallstabelle, blatt ? blatt : &baum.Blatt, stufe});
  zeichner.TexturenSetzen(Zeichentexturen(baum));
  Baumansicht sicht;
  sicht.Ansicht = ansicht;
  sicht.Alphatest = true;  // the editor's alpha box starts checked
  sicht.Achsen = !auftrag.OhneAchsen;
  zeichner.AnsichtSetzen(sicht);
  zeichner.Aktualisieren();
  zeichner.Zeichnen(auftrag.Breite, auftrag.Hoehe);
  glFinish();
  zeichner.GlFreigeben();
}

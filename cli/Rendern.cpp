#include "cli/Rendern.h"

#include <algorithm>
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

// A finite decimal number from `von` to `bis`.
bool Kommazahl(const std::string& text, double von, double bis, float& wert) {
  char* ende = nullptr;
  errno = 0;
  const double zahl = text.empty() ? 0.0 : std::strtod(text.c_str(), &ende);
  if (text.empty() || *ende != '\0' || errno != 0 || !std::isfinite(zahl) || zahl < von || zahl > bis)
    return false;
  wert = float(zahl);
  return true;
}

// Where the one %d of a sequence's name is: its start, length, width and
// zero fill; npos when there is none, or when there is more than one or
// another conversion (then `fehler` says what).
struct Nummernplatz {
  std::size_t Anfang = std::string::npos, Laenge = 0;
  int Breite = 0;
  bool Nullen = false;
};

Nummernplatz NummernplatzSuchen(const std::string& muster, std::string& fehler) {
  Nummernplatz platz;
  int gefunden = 0;
  for (std::size_t i = 0; i < muster.size(); ++i) {
    if (muster[i] != '%') continue;
    if (i + 1 < muster.size() && muster[i + 1] == '%') {
      ++i;
      continue;
    }
    std::size_t k = i + 1;
    const bool nullen = k < muster.size() && muster[k] == '0';
    if (nullen) ++k;
    int breite = 0;
    while (k < muster.size() && muster[k] >= '0' && muster[k] <= '9' && breite < 100)
      breite = breite * 10 + (muster[k++] - '0');
    if (k >= muster.size() || muster[k] != 'd' || breite > 9) {
      fehler = "only %d, %0Nd or %Nd (N up to 9) may stand in the name, and %% for a %";
      return {};
    }
    ++gefunden;
    platz = {i, k + 1 - i, breite, nullen};
    i = k;
  }
  if (gefunden != 1) {
    fehler = gefunden == 0 ? "the name needs a %d for the picture number, e.g. OUT_%03d.png"
                           : "the name may hold only one %d";
    return {};
  }
  return platz;
}

}  // namespace

Ergebnis<bool> WindoptionLesen(const std::string& befehl, int argc, char** argv, int& i, Bildauftrag& auftrag) {
  const std::string arg = argv[i];
  if (befehl != "render" || (arg != "--wind-time" && arg != "--wind-strength" && arg != "--wind-direction" &&
                             arg != "--frames" && arg != "--fps"))
    return false;
  if (i + 1 >= argc) return FehlerMit(Fehlerart::Eingabe, arg + " needs a value");
  const std::string wert = argv[++i];
  auto falsch = [&](const std::string& was) { return FehlerMit(Fehlerart::Eingabe, arg + " " + wert + ": " + was); };
  if (arg == "--wind-time") {
    if (!Kommazahl(wert, -1e6, 1e6, auftrag.Windzeit)) return falsch("expected a number of seconds");
    auftrag.Wind = true;
  } else if (arg == "--wind-strength") {
    if (!Kommazahl(wert, 0.0, MaxWindstaerke, auftrag.Windlage.Staerke))
      return falsch("expected a strength from 0 to " + std::to_string(int(MaxWindstaerke)) + " (1 a fresh breeze)");
    auftrag.StaerkeGegeben = true;
  } else if (arg == "--wind-direction") {
    std::string fehler;
    if (!WinkelLesen(wert, auftrag.Windlage.Richtung, fehler)) return falsch(fehler);
    auftrag.RichtungGegeben = true;
  } else if (arg == "--frames") {
    long n = 0;
    if (!GanzeZahl(wert, n) || n < 1 || n > MaxBilder)
      return falsch("expected a whole number of pictures from 1 to " + std::to_string(MaxBilder));
    auftrag.Bilder = int(n);
    auftrag.Wind = true;
  } else {
    if (!Kommazahl(wert, 0.0, MaxBildrate, auftrag.Bildrate) || auftrag.Bildrate <= 0.0f)
      return falsch("expected pictures a second, more than 0 and up to " + std::to_string(int(MaxBildrate)));
    auftrag.BildrateGegeben = true;
  }
  return true;
}

Status WindoptionenPruefen(const Bildauftrag& auftrag, const std::string& ziel) {
  if ((auftrag.StaerkeGegeben || auftrag.RichtungGegeben) && !auftrag.Wind)
    return FehlerMit(Fehlerart::Eingabe, std::string(auftrag.StaerkeGegeben ? "--wind-strength" : "--wind-direction") +
                                             " needs --wind-time or --frames");
  if (auftrag.BildrateGegeben && auftrag.Bilder == 0)
    return FehlerMit(Fehlerart::Eingabe, "--fps needs --frames");
  if (auftrag.Bilder > 0) {
    std::string fehler;
    if (NummernplatzSuchen(ziel, fehler).Anfang == std::string::npos)
      return FehlerMit(Fehlerart::Eingabe, ziel + ": --frames writes a sequence; " + fehler);
  }
  return {};
}

std::string Bildname(const std::string& muster, int nummer) {
  std::string fehler;
  const Nummernplatz platz = NummernplatzSuchen(muster, fehler);
  if (platz.Anfang == std::string::npos) return muster;
  std::string zahl = std::to_string(nummer);
  if (int(zahl.size()) < platz.Breite) zahl.insert(0, std::size_t(platz.Breite) - zahl.size(), platz.Nullen ? '0' : ' ');
  std::string name;
  for (std::size_t i = 0; i < muster.size(); ++i) {
    if (i == platz.Anfang) {
      name += zahl;
      i += platz.Laenge - 1;
    } else {
      name += muster[i];
      if (muster[i] == '%' && i + 1 < muster.size() && muster[i + 1] == '%') ++i;
    }
  }
  return name;
}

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
  Bildauftrag eines = auftrag;
  eines.Bilder = 0;
  (void)BilderZeichnen(eines, baum, ansicht, [](int) { return Status(); }, stufe, blatt);
}

Status BilderZeichnen(const Bildauftrag& auftrag, const OffenerBaum& baum, const Fensterzustand& ansicht,
                      const std::function<Status(int nummer)>& fertig, const Detail& stufe, const CBlatt* blatt) {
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
  Status status;
  const int bilder = std::max(auftrag.Bilder, 1);
  for (int nummer = 0; nummer < bilder && status; ++nummer) {
    Windbild wind;
    wind.An = auftrag.Wind;
    wind.Einstellung = auftrag.Windlage;
    // Times from the first picture's by whole frames, not by adding up
    // rounded steps.
    wind.Zeit = float(double(auftrag.Windzeit) + double(nummer) / double(auftrag.Bildrate));
    zeichner.WindSetzen(wind);
    zeichner.Aktualisieren();
    zeichner.Zeichnen(auftrag.Breite, auftrag.Hoehe);
    glFinish();
    if (auftrag.Wind && !zeichner.WindGezeichnet()) {
      const std::string grund = zeichner.Windprogramm().Moeglich()
                                    ? std::string("the tree is too large to keep its wind values")
                                    : zeichner.Windprogramm().Meldung();
      status = FehlerMit(Fehlerart::Grenze, "the wind cannot be drawn: " + grund);
      break;
    }
    status = fertig(nummer);
  }
  zeichner.GlFreigeben();
  return status;
}

#include "cli/Backbefehl.h"

#include <unistd.h>

#include <cstdio>

#include "bake/Impostor.h"
#include "bake/Plakatbacken.h"
#include "files/OffenerBaum.h"
#include "files/Texturen.h"
#include "geometry/Parameter.h"
#include "leaf/Blattmodell.h"

namespace {

bool Zahl(const std::string& text, int von, int bis, int& wert) {
  if (text.empty() || text.size() > 6) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  wert = std::stoi(text);
  return wert >= von && wert <= bis;
}

// "baking ...: 12/128" rewritten in place on a terminal, one line at the end.
Fortschritt Anzeige(const char* was) {
  const bool terminal = isatty(fileno(stderr));
  return [was, terminal](int fertig, int gesamt) {
    if (terminal)
      std::fprintf(stderr, "\rramivo-cli: baking %s: %d/%d%s", was, fertig, gesamt, fertig == gesamt ? "\n" : "");
    else if (fertig == gesamt || fertig % 16 == 0)
      std::fprintf(stderr, "ramivo-cli: baking %s: %d/%d\n", was, fertig, gesamt);
  };
}

}  // namespace

Ergebnis<bool> BackoptionLesen(const std::string& befehl, int argc, char** argv, int& i,
                               Backoptionen& optionen) {
  struct Option {
    const char* Name;
    const char* Befehl;
    int* Wert;
    int Von, Bis;
  };
  const std::string arg = argv[i];
  const Option zahlen[] = {{"--sides", "billboard", &optionen.Seiten, 2, 3},
                           {"--height", "billboard", &optionen.Hoehe, 8, 8192},
                           {"--grid", "export", &optionen.Raster, 2, 32},
                           {"--view-pixels", "export", &optionen.Zellpixel, 8, 2048}};
  // --name of other commands is theirs (export names its tree with it).
  const bool impostor = arg == "--impostor", name = arg == "--name" && befehl == "billboard";
  const Option* zahl = nullptr;
  for (const Option& o : zahlen)
    if (arg == o.Name) zahl = &o;
  if (!impostor && !name && !zahl) return false;
  if (i + 1 >= argc) return FehlerMit(Fehlerart::Eingabe, arg + " needs a value");
  const std::string wert = argv[++i];
  if (name) {
    if (wert.empty() || wert.find('/') != std::string::npos)
      return FehlerMit(Fehlerart::Eingabe, "--name " + wert + ": a file name without folder");
    optionen.Name = wert;
    return true;
  }
  const char* eigner = impostor ? "export" : zahl->Befehl;
  if (befehl != eigner) return FehlerMit(Fehlerart::Eingabe, arg + " belongs to the " + eigner + " command");
  if (impostor) {
    optionen.ImpostorOrdner = wert;
    return true;
  }
  if (!Zahl(wert, zahl->Von, zahl->Bis, *zahl->Wert))
    return FehlerMit(Fehlerart::Eingabe, arg + " " + wert + ": expected a whole number from " +
                                             std::to_string(zahl->Von) + " to " + std::to_string(zahl->Bis));
  return true;
}

bool Backt(const std::string& befehl, const Backoptionen& optionen) {
  return befehl == "billboard" || !optionen.ImpostorOrdner.empty();
}

Status BillboardBacken(const Backoptionen& optionen, const OffenerBaum& offen,
                       const Fensterzustand& ansicht, const std::string& ordner,
                       const std::string& name) {
  const Backbaum baum{&offen.Satz, offen.Zufallstabelle, &offen.Blatt};
  Ergebnis<Plakatbild> plakat =
      PlakatBacken(baum, Zeichentexturen(offen), ansicht, optionen.Seiten, optionen.Hoehe, Anzeige("billboard sides"));
  if (!plakat) return plakat.Problem();
  return PlakatSchreiben(plakat.Wert(), ordner, optionen.Name.empty() ? name : optionen.Name);
}

Status ImpostorBackenUndSchreiben(const Backoptionen& optionen, const OffenerBaum& offen,
                                  const Fensterzustand& ansicht, const std::string& name) {
  const Backbaum baum{&offen.Satz, offen.Zufallstabelle, &offen.Blatt};
  Impostorauftrag auftrag;
  auftrag.Raster = optionen.Raster;
  auftrag.Zellpixel = optionen.Zellpixel;
  Ergebnis<Impostoratlas> atlas =
      ImpostorBacken(baum, Zeichentexturen(offen), ansicht, auftrag, Anzeige("impostor views"));
  if (!atlas) return atlas.Problem();
  return ImpostorSchreiben(atlas.Wert(), optionen.ImpostorOrdner, name);
}

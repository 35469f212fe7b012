#include "Blattobjekt.h"

#include <algorithm>
#include <cctype>

#include "Blattleser.h"
#include "Blattpruefung.h"
#include "WrlImport.h"
#include "base/DateiLesen.h"

namespace {

std::string Endung(const std::string& pfad) {
  const std::size_t punkt = pfad.find_last_of("./");
  if (punkt == std::string::npos || pfad[punkt] != '.') return {};
  std::string e = pfad.substr(punkt + 1);
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return e;
}

bool VrmlKopf(const std::string& inhalt) {
  const std::size_t anfang = inhalt.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  return inhalt.compare(anfang, 5, "#VRML") == 0;
}

}  // namespace

Status Blattobjekt_laden(const std::string& pfad, Blattebene ebene, CBlatt& blatt,
                         const CParameterSatz& baum, Blattbedienung& bedienung) {
  std::string inhalt;
  const Leseausgang ausgang = DateiLesen(pfad, MaxWrlBytes, inhalt);
  if (ausgang == Leseausgang::ZuGross)
    return FehlerMit(Fehlerart::Grenze,
                     pfad + ": the file is larger than " + std::to_string(MaxWrlBytes >> 20) + " MiB and is not read.",
                     pfad);
  if (ausgang != Leseausgang::Gelesen)
    return FehlerMit(Fehlerart::Datei, pfad + ": " + Lesefehlertext(ausgang) + ".", pfad);

  Status ergebnis;
  const std::vector<std::string> endungen = BlattobjektEndungen();
  if (Endung(pfad) == "wrl" || VrmlKopf(inhalt)) {
    // Our own reader, bounded and fuzzed: it stays in this process.
    ergebnis = WRL_Blatt_einlesen(inhalt, blatt, baum, bedienung, ebene);
  } else if (std::find(endungen.begin(), endungen.end(), Endung(pfad)) == endungen.end()) {
    ergebnis = FehlerMit(Fehlerart::Eingabe,
                         "the file cannot be read as a leaf: not a leaf format we read (" + BlattobjektFormate() + ").");
  } else {
    inhalt.clear();
    Ergebnis<Rohblatt> gelesen = BlattImLeserLesen(pfad);
    if (!gelesen) {
      ergebnis = gelesen.Problem();
    } else if (Status geprueft = RohblattPruefen(gelesen.Wert()); !geprueft) {
      ergebnis = geprueft;
    } else {
      ergebnis = BlattUebernehmen(std::move(gelesen).Wert(), ebene, blatt, baum, bedienung);
    }
  }
  if (!ergebnis) return ImBlattobjekt(pfad, ergebnis.Problem());
  return ergebnis;
}

std::vector<std::string> BlattobjektEndungen() {
  return {"wrl", "obj", "ply", "stl", "gltf", "glb", "dae", "fbx", "3ds", "x3d"};
}

std::string BlattobjektFormate() {
  return "VRML, OBJ, PLY, STL, glTF, GLB, COLLADA, FBX, 3DS, X3D";
}

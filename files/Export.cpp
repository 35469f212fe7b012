#include "Export.h"

#include "Dateinamen.h"
#include "Exportnetz.h"
#include "FbxExport.h"
#include "GltfExport.h"
#include "ObjExport.h"
#include "Vrml2Export.h"

Exportformat ExportformatAusPfad(const std::string& pfad) {
  const std::string name = Kleinbuchstaben(Dateiname(pfad));
  const std::size_t punkt = name.rfind('.');
  const std::string endung = punkt == std::string::npos ? std::string() : name.substr(punkt);
  if (endung == ".wrl") return Exportformat::Vrml2;
  if (endung == ".glb") return Exportformat::Glb;
  if (endung == ".gltf") return Exportformat::Gltf;
  if (endung == ".obj") return Exportformat::Obj;
  if (endung == ".fbx") return Exportformat::Fbx;
  return Exportformat::Unbekannt;
}

namespace {

// Formats without vertex colours, second texture coordinates or morph
// targets: a note says the wind data was left out.
Ergebnis<Exportbericht> OhneWind(Ergebnis<Exportbericht> ergebnis, const char* format,
                                 const Exportoptionen& optionen) {
  if (ergebnis && (optionen.Wind != Windlayout::Aus || optionen.Windanimation))
    ergebnis.Wert().Hinweise.push_back(std::string(format) + " has no place for wind data: written without it");
  return ergebnis;
}

// FBX takes the wind data as vertex colours and a second texture
// coordinate set, but no morph targets.
Ergebnis<Exportbericht> OhneWindanimation(Ergebnis<Exportbericht> ergebnis, const Exportoptionen& optionen) {
  if (ergebnis && optionen.Windanimation)
    ergebnis.Wert().Hinweise.push_back("FBX carries the wind data but no wind animation: written without it");
  return ergebnis;
}

}  // namespace

Ergebnis<Exportbericht> Exportieren(const std::string& pfad, Exportquelle& quelle, const Exportaussehen& aussehen,
                                    const Exportoptionen& optionen) {
  switch (ExportformatAusPfad(pfad)) {
    case Exportformat::Vrml2:
      return OhneWind(VRML2Speichern(pfad, quelle, aussehen, optionen), "VRML2", optionen);
    case Exportformat::Glb:
      return GltfSpeichern(pfad, quelle, aussehen, true, optionen);
    case Exportformat::Gltf:
      return GltfSpeichern(pfad, quelle, aussehen, false, optionen);
    case Exportformat::Obj:
      return OhneWind(ObjSpeichern(pfad, quelle, aussehen, optionen), "OBJ", optionen);
    case Exportformat::Fbx:
      return OhneWindanimation(FbxSpeichern(pfad, quelle, aussehen, optionen), optionen);
    case Exportformat::Unbekannt:
      break;
  }
  return FehlerMit(Fehlerart::Eingabe, "unknown export format: the name must end in .wrl, .glb, .gltf, .obj or .fbx",
                   pfad);
}

namespace {

class Dreieckzaehler : public Netzsenke {
public:
  void Ecke(const Netzecke&) override {}
  void Dreieck(uint32_t, uint32_t, uint32_t) override { ++Anzahl; }
  uint64_t Anzahl = 0;
};

}  // namespace

uint64_t Exportdreiecke(Exportquelle& quelle) {
  Dreieckzaehler zaehler;
  for (const Exportteil teil : {Exportteil::Holz, Exportteil::Laub}) {
    if (teil == Exportteil::Laub && !quelle.MitLaub()) break;
    Aufbereitung aufbereitung(zaehler, teil == Exportteil::Laub, nullptr);
    quelle.Ausgeben(teil, Blattecken::Flach, aufbereitung);
    aufbereitung.Abschliessen();
  }
  return zaehler.Anzahl;
}

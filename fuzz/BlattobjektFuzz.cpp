// Leaf objects through assimp, in this process: the reader the import helper
// runs (AssimpLesen) and the checks and scaling every import ends with. The
// first byte picks the file's extension, which decides the importer assimp
// tries first, and the blade's plane; the rest is the file.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Arbeitsordner.h"
#include "leaf/AssimpImport.h"
#include "leaf/Blattmodell.h"
#include "leaf/WrlImport.h"

namespace {

// The formats the README names, and OFF, a plain text one.
const char* const Endungen[] = {"obj", "ply", "stl", "gltf", "glb", "dae", "fbx", "3ds", "x3d", "off"};
constexpr std::size_t AnzahlEndungen = std::size(Endungen);

void Pruefen(bool bedingung) {
  if (!bedingung) std::abort();
}

}  // namespace

// The library forgets some of its own objects when a file turns out damaged
// (the X3D reader after a changed byte); that is the library's to mend, and
// the import helper's process ends after every file anyway. Leaks of this
// program's code are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libassimp.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 1) return 0;
  const std::string pfad = Arbeitsordner() + "/blatt." + Endungen[daten[0] % AnzahlEndungen];
  const Blattebene ebene = Blattebene((daten[0] / AnzahlEndungen) % 4);
  std::FILE* datei = std::fopen(pfad.c_str(), "wb");
  if (!datei) std::abort();
  if (groesse > 1) std::fwrite(daten + 1, 1, groesse - 1, datei);
  std::fclose(datei);

  Ergebnis<Rohblatt> gelesen = AssimpLesen(pfad, MaxWrlBytes);
  std::remove(pfad.c_str());
  if (!gelesen) {
    Pruefen(!gelesen.Problem().Meldung.empty());
    return 0;
  }
  // What the reader hands on indexes its own points, or is refused below.
  const Rohblatt& netz = gelesen.Wert();
  Pruefen(netz.Punkte.size() <= std::size_t(MaxBlattPunkte) && netz.Punkte.size() <= netz.Punktzahl);
  Pruefen(netz.Texturdreiecke.empty() || netz.Texturdreiecke.size() == netz.Dreiecke.size());

  CBlatt blatt;
  EinfacheBlattbedienung bedienung;
  Blatt_erzeugen(blatt, bedienung);
  const CBlatt vorher = blatt;
  const Status e = BlattUebernehmen(std::move(gelesen).Wert(), ebene, blatt, CParameterSatz{}, bedienung);

  Pruefen(!bedienung.Aktualisierung);
  Pruefen(e || !e.Problem().Meldung.empty());
  if (!e) {
    // A refused object changes nothing.
    Pruefen(blatt.Topologie == vorher.Topologie && blatt.Punkte.size() == vorher.Punkte.size() &&
            blatt.Dreiecke.size() == vorher.Dreiecke.size() && bedienung.ZahlAktiv);
  } else {
    // An accepted one gives a leaf, scaled into its square.
    Pruefen(!blatt.Punkte.empty() && !blatt.Dreiecke.empty());
    for (const CVektor& p : blatt.Punkte)
      Pruefen(std::isfinite(p.z) && p.x >= 0.0f && p.x <= 1.0f && p.y >= -1.0f && p.y <= 1.0f);
  }
  Pruefen(blatt.AnzahlPunkte == int32_t(blatt.Punkte.size()) && blatt.AnzahlPunkte <= MaxBlattPunkte);
  Pruefen(blatt.AnzahlDreiecke.Wert == int32_t(blatt.Dreiecke.size()));
  Pruefen(blatt.AnzahlTexturpunkte == int32_t(blatt.Texturpunkte.size()));
  Pruefen(blatt.AnzahlTexturdreiecke == int32_t(blatt.Texturdreiecke.size()));
  for (const CDreieck& d : blatt.Dreiecke)
    for (int32_t i : {d.a, d.b, d.c}) Pruefen(i >= 0 && i < blatt.AnzahlPunkte);
  if (blatt.AnzahlTexturpunkte != 0) {
    Pruefen(blatt.Texturdreiecke.size() >= blatt.Dreiecke.size());
    for (const CDreieck& d : blatt.Texturdreiecke)
      for (int32_t i : {d.a, d.b, d.c}) Pruefen(i >= 0 && i < blatt.AnzahlTexturpunkte);
  }
  return 0;
}

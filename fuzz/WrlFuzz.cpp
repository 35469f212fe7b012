// Feeds arbitrary bytes to the VRML leaf import: the grammar reader, the
// placement by Transforms and the checks before the leaf changes. The first
// byte also picks the blade's plane.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "leaf/Blattmodell.h"
#include "leaf/WrlImport.h"

namespace {

void Pruefen(bool bedingung) {
  if (!bedingung) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string inhalt(reinterpret_cast<const char*>(daten), groesse);
  const Blattebene ebene = groesse > 0 ? Blattebene(daten[0] % 4) : Blattebene::YZ;

  CBlatt blatt;
  EinfacheBlattbedienung bedienung;
  Blatt_erzeugen(blatt, bedienung);
  const CBlatt vorher = blatt;
  const Status e = WRL_Blatt_einlesen(inhalt, blatt, CParameterSatz{}, bedienung, ebene);

  // Whatever the file held, the leaf stays drawable.
  Pruefen(!bedienung.Aktualisierung);
  Pruefen(e || !e.Problem().Meldung.empty());
  if (!e) {
    // A refused file changes nothing.
    Pruefen(blatt.Topologie == vorher.Topologie && blatt.Punkte.size() == vorher.Punkte.size() &&
            blatt.Dreiecke.size() == vorher.Dreiecke.size() && bedienung.ZahlAktiv);
  } else {
    // An accepted file gives a leaf, scaled into its square.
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

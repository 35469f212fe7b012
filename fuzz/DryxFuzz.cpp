// Feeds arbitrary bytes to the tree file loader through a real file. A
// refused file must change nothing; an accepted one must leave a leaf the
// emitters can draw.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <string>

#include "Arbeitsordner.h"
#include "files/Baumdatei.h"
#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "files/OffenerBaum.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

namespace {

void Pruefen(bool bedingung) {
  if (!bedingung) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string& ordner = Arbeitsordner();
  static const std::string pfad = ordner + "/baum.dryx";
  std::FILE* datei = std::fopen(pfad.c_str(), "wb");
  if (!datei) std::abort();
  if (groesse > 0) std::fwrite(daten, 1, groesse, datei);
  std::fclose(datei);

  const auto offen = std::make_unique<OffenerBaum>();
  OffenerBaum& baum = *offen;
  CBlatt& Blatt = baum.Blatt;
  EinfachesDateifenster fenster(baum.Satz);
  Blatt_erzeugen(Blatt, fenster);
  (void)Neuaufbau(baum, baum.Satz, Blatt);
  const CAst* vorher = baum.Satz.Stamm;
  const std::size_t punkte = Blatt.Punkte.size();

  OhneSkalierung skalierer;
  const Ergebnis<Ladebericht> geladen = DryxLaden(pfad, baum, fenster, skalierer, ordner);

  Pruefen(!fenster.Aktualisierung);
  // The load shows nothing itself; a refusal says why and names the file.
  Pruefen(fenster.Meldungen.empty());
  if (!geladen) Pruefen(!geladen.Problem().Meldung.empty() && geladen.Problem().Datei == pfad);
  if (!geladen && fenster.DryxText == "-") {
    // Refused before anything was taken.
    Pruefen(baum.Satz.Stamm == vorher);
    Pruefen(Blatt.Punkte.size() == punkte);
  }
  Pruefen(Blatt.AnzahlPunkte == int32_t(Blatt.Punkte.size()) && Blatt.AnzahlPunkte <= MaxBlattPunkte);
  Pruefen(Blatt.AnzahlDreiecke.Wert == int32_t(Blatt.Dreiecke.size()));
  for (const CDreieck& d : Blatt.Dreiecke)
    for (int32_t i : {d.a, d.b, d.c}) Pruefen(i >= 0 && i < Blatt.AnzahlPunkte);
  if (Blatt.AnzahlTexturpunkte != 0) {
    Pruefen(Blatt.Texturdreiecke.size() >= Blatt.Dreiecke.size());
    for (const CDreieck& d : Blatt.Texturdreiecke)
      for (int32_t i : {d.a, d.b, d.c}) Pruefen(i >= 0 && i < Blatt.AnzahlTexturpunkte);
  }
  // The tree it produced can be drawn, within the bound worked out before.
  Zaehlausgabe zaehler;
  BaumAusgeben(zaehler, baum, Blatt);
  Pruefen(zaehler.Dreiecke <= MaxDreiecke);
  Pruefen(zaehler.Dreiecke <= UmfangVorhersagen(baum.Satz, UmfangVon(Blatt)).Dreiecke);
  return 0;
}

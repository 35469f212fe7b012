// Feeds arbitrary bytes to the parser of the leaf reader's answer, then
// whatever it accepts to the one check and the import step, as the window
// does with what the reader process sent.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "leaf/Blattantwort.h"
#include "leaf/Blattmodell.h"
#include "leaf/Blattpruefung.h"

namespace {

void Pruefen(bool bedingung) {
  if (!bedingung) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string antwort(reinterpret_cast<const char*>(daten), groesse);
  const Ergebnis<Rohblatt> gelesen = BlattantwortLesen(antwort);
  if (!gelesen) {
    const std::string& text = gelesen.Problem().Meldung;
    Pruefen(!text.empty() && text.size() <= MaxAntwortText + 100);
    for (char z : text) Pruefen(static_cast<unsigned char>(z) >= 0x20 && z != 0x7F);
    return 0;
  }
  const Rohblatt& netz = gelesen.Wert();
  Pruefen(netz.Punkte.size() <= std::size_t(MaxBlattPunkte) && netz.Punktzahl >= netz.Punkte.size());
  // An answer within the point bound is written back byte for byte.
  if (netz.Punktzahl <= std::size_t(MaxBlattPunkte)) Pruefen(BlattantwortSchreiben(netz) == antwort);

  if (!RohblattPruefen(netz)) return 0;
  CBlatt blatt;
  EinfacheBlattbedienung bedienung;
  Blatt_erzeugen(blatt, bedienung);
  const Status e = BlattUebernehmen(netz, Blattebene(groesse % 4), blatt, CParameterSatz{}, bedienung);
  Pruefen(!bedienung.Aktualisierung);
  if (e) {
    for (const CVektor& p : blatt.Punkte)
      Pruefen(std::isfinite(p.z) && p.x >= 0.0f && p.x <= 1.0f && p.y >= -1.0f && p.y <= 1.0f);
    for (const CDreieck& d : blatt.Dreiecke)
      for (int32_t i : {d.a, d.b, d.c}) Pruefen(i >= 0 && i < blatt.AnzahlPunkte);
    for (const CDreieck& d : blatt.Texturdreiecke)
      for (int32_t i : {d.a, d.b, d.c}) Pruefen(i >= 0 && i < blatt.AnzahlTexturpunkte);
  }
  Pruefen(blatt.AnzahlPunkte == int32_t(blatt.Punkte.size()));
  Pruefen(blatt.AnzahlDreiecke.Wert == int32_t(blatt.Dreiecke.size()));
  return 0;
}

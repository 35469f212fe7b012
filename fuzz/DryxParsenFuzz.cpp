// The tree file parser alone, on bytes in memory: many more inputs per
// second than the full load, which also grows every tree it accepts.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/Baumdatei.h"

namespace {

void Pruefen(bool bedingung) {
  if (!bedingung) std::abort();
}

bool InBereich(const CDreieck& d, std::size_t n) {
  return d.a >= 0 && std::size_t(d.a) < n && d.b >= 0 && std::size_t(d.b) < n && d.c >= 0 &&
         std::size_t(d.c) < n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string bytes(reinterpret_cast<const char*>(daten), groesse);
  const Ergebnis<DryxInhalt> gelesen = DryxParsen(bytes);
  if (!gelesen) {
    Pruefen(!gelesen.Problem().Meldung.empty());
    return 0;
  }
  const DryxInhalt& inhalt = gelesen.Wert();
  Pruefen(inhalt.Version >= 1 && inhalt.Version <= DryxVersion);
  Pruefen(inhalt.Punkte.size() <= std::size_t(MaxBlattPunkte));
  for (const CDreieck& d : inhalt.Dreiecke) Pruefen(InBereich(d, inhalt.Punkte.size()));
  if (!inhalt.Texturpunkte.empty()) {
    Pruefen(inhalt.Texturdreiecke.size() >= inhalt.Dreiecke.size());
    for (const CDreieck& d : inhalt.Texturdreiecke) Pruefen(InBereich(d, inhalt.Texturpunkte.size()));
  }
  Pruefen(inhalt.BlattName.size() <= std::size_t(MaxTexturname));
  Pruefen(inhalt.BorkeName.size() <= std::size_t(MaxTexturname));
  Pruefen(inhalt.BlattName.find('/') == std::string::npos && inhalt.BorkeName.find('/') == std::string::npos);
  // Nothing that would reach the export as text breaks it.
  Pruefen(TexturnamePruefen(inhalt.BlattName).Ok() && TexturnamePruefen(inhalt.BorkeName).Ok());
  for (const CVektor& p : inhalt.Punkte) Pruefen(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  for (const CTexturpunkt& t : inhalt.Texturpunkte) Pruefen(std::isfinite(t.s) && std::isfinite(t.t));
  for (float f : {inhalt.Stielpunkt.x, inhalt.Stielpunkt.y, inhalt.Stielpunkt.z, inhalt.Blattfarbe.R,
                  inhalt.Blattfarbe.G, inhalt.Blattfarbe.B, inhalt.Stammfarbe.R, inhalt.Stammfarbe.G,
                  inhalt.Stammfarbe.B})
    Pruefen(std::isfinite(f));
  for (float w : inhalt.Zufall) Pruefen(w >= -0.5f && w <= 0.495f);
  return 0;
}

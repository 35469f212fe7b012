// Arbitrary bytes as a JPEG and as a Windows bitmap: the decoders report
// errors instead of ending the program, and what they return converts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/Texturen.h"

namespace {

void Pruefen(bool bedingung) {
  if (!bedingung) std::abort();
}

void Versuchen(const std::string& daten, Bildformat format) {
  const Ergebnis<Bild> gelesen = BildDekodieren(daten, format);
  if (!gelesen) {
    const Fehlerart art = gelesen.Problem().Art;
    Pruefen(!gelesen.Problem().Meldung.empty() && (art == Fehlerart::Beschaedigt || art == Fehlerart::Grenze));
    return;
  }
  const Bild& bild = gelesen.Wert();
  Pruefen(bild.Breite > 0 && bild.Hoehe > 0 && bild.Breite <= MaxBildkante && bild.Hoehe <= MaxBildkante);
  Pruefen(bild.RGB.size() == std::size_t(bild.Breite) * std::size_t(bild.Hoehe) * 3);
  int breite = 0, hoehe = 0;
  const std::vector<uint8_t> rgba = BildZuRGBA(bild, breite, hoehe);
  Pruefen(rgba.size() == std::size_t(breite) * std::size_t(hoehe) * 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string bytes(reinterpret_cast<const char*>(daten), groesse);
  Versuchen(bytes, Bildformat::Jpeg);
  Versuchen(bytes, Bildformat::Bmp);
  return 0;
}

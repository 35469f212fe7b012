#include "Bilddekoder.h"
#include "base/DateiLesen.h"
#include "Dateinamen.h"
#include "Texturen.h"

namespace {

// No texture picture comes near this; a larger file is not read into memory.
constexpr std::uint64_t MaxBilddatei = 256LL * 1024 * 1024;

}  // namespace

Status BildgroessePruefen(long long breite, long long hoehe) {
  if (breite <= 0 || hoehe <= 0) return FehlerMit(Fehlerart::Beschaedigt, "picture without pixels");
  if (breite > MaxBildkante || hoehe > MaxBildkante || breite * hoehe > MaxBildpunkte)
    return FehlerMit(Fehlerart::Grenze, "picture too large (" + std::to_string(breite) + " x " +
                                            std::to_string(hoehe) + ", at most " +
                                            std::to_string(MaxBildkante) + " per side)");
  return {};
}

Bildformat BildformatAusPfad(const std::string& pfad) {
  const std::string klein = Kleinbuchstaben(pfad);
  // A name with both decodes as JPEG, the reader that would run last.
  if (klein.find(".jpg") != std::string::npos) return Bildformat::Jpeg;
  if (klein.find(".bmp") != std::string::npos) return Bildformat::Bmp;
  return Bildformat::Keins;
}

Ergebnis<Bild> BildDekodieren(const std::string& daten, Bildformat format) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(daten.data());
  switch (format) {
    case Bildformat::Keins:
      break;
    case Bildformat::Jpeg:
      return JpegDekodieren(bytes, daten.size());
    case Bildformat::Bmp:
      return BmpDekodieren(bytes, daten.size());
  }
  return Bild{};
}

Ergebnis<Bild> BildLesen(const std::string& pfad) {
  const Bildformat format = BildformatAusPfad(pfad);
  if (format == Bildformat::Keins) return Bild{};
  // Regular files only: a FIFO would hang the program, a folder misread.
  std::string daten;
  const Leseausgang ausgang = DateiLesen(pfad, MaxBilddatei, daten);
  if (ausgang != Leseausgang::Gelesen) return FehlerMit(Fehlerart::Datei, Lesefehlertext(ausgang), pfad);
  Ergebnis<Bild> bild = BildDekodieren(daten, format);
  if (!bild) return FehlerMit(bild.Problem().Art, bild.Problem().Meldung, pfad);
  return bild;
}

std::vector<uint8_t> BildZuRGBA(const Bild& bild, int& breite, int& hoehe) {
  // Only whole groups of four columns are taken.
  breite = bild.Breite - bild.Breite % 4;
  hoehe = bild.Hoehe;
  std::vector<uint8_t> rgba;
  if (breite <= 0 || hoehe <= 0 ||
      bild.RGB.size() < std::size_t(bild.Breite) * std::size_t(bild.Hoehe) * 3) {
    breite = hoehe = 0;
    return rgba;
  }
  rgba.resize(std::size_t(breite) * std::size_t(hoehe) * 4);
  uint8_t* ziel = rgba.data();
  for (int zeile = hoehe - 1; zeile >= 0; --zeile) {
    const uint8_t* quelle = bild.RGB.data() + std::size_t(zeile) * std::size_t(bild.Breite) * 3;
    for (int spalte = 0; spalte < breite; ++spalte, quelle += 3, ziel += 4) {
      ziel[0] = quelle[0];
      ziel[1] = quelle[1];
      ziel[2] = quelle[2];
      ziel[3] = uint8_t((unsigned(quelle[0]) + quelle[1] + quelle[2]) / 3);
    }
  }
  return rgba;
}

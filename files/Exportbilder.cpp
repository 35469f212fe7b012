#include "Exportbilder.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "PngSchreiben.h"
#include "Texturen.h"
#include "base/DateiLesen.h"

namespace {

constexpr std::uint64_t MaxBildbytes = 256ull * 1024 * 1024;

// Reads and decodes; false with a note when anything fails.
bool Lesen(const Exportbild& bild, std::string& daten, Bild& dekodiert, std::string& hinweis) {
  if (bild.Name.empty()) return false;
  if (bild.Pfad.empty()) {
    hinweis = "The picture " + bild.Name + " was not found; the export has its colour instead.";
    return false;
  }
  const Leseausgang gelesen = DateiLesen(bild.Pfad, MaxBildbytes, daten);
  std::string fehler = gelesen == Leseausgang::Gelesen ? std::string() : Lesefehlertext(gelesen);
  if (fehler.empty()) {
    Ergebnis<Bild> entpackt = BildDekodieren(daten, BildformatAusPfad(bild.Pfad));
    if (entpackt)
      dekodiert = std::move(entpackt).Wert();
    else
      fehler = entpackt.Problem().Meldung;
  }
  if (fehler.empty() && (dekodiert.Breite <= 0 || dekodiert.Hoehe <= 0)) fehler = "no picture";
  if (!fehler.empty()) {
    hinweis = bild.Pfad + ": " + fehler + "; the export has its colour instead.";
    return false;
  }
  return true;
}

}  // namespace

bool BlattTexelSichtbar(uint8_t alpha) { return float(alpha) / 255.0f * 0.5f > 0.05f; }

Bilddatei BlattbildKodieren(const Exportbild& bild, std::string& hinweis, Bilddatei* maske) {
  std::string daten;
  Bild dekodiert;
  if (!Lesen(bild, daten, dekodiert, hinweis)) return {};
  // The editor's texels: brightness alpha, width cut to a multiple of 4,
  // bottom row first. A PNG starts at the top.
  int breite = 0, hoehe = 0;
  std::vector<uint8_t> rgba = BildZuRGBA(dekodiert, breite, hoehe);
  // The alpha becomes what the view shows: it draws a texel where its
  // alpha times the material's 0.5 passes the alpha test (> 0.05). A reader
  // that blends or dithers instead of cutting would otherwise show leaves
  // half see-through.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = BlattTexelSichtbar(rgba[i]) ? 255 : 0;
  if (breite <= 0 || hoehe <= 0) {
    hinweis = bild.Pfad + ": the picture is narrower than 4 pixels; the export has its colour instead.";
    return {};
  }
  const std::size_t zeile = std::size_t(breite) * 4;
  std::vector<uint8_t> oben(rgba.size());
  for (int r = 0; r < hoehe; ++r)
    std::memcpy(&oben[std::size_t(r) * zeile], &rgba[std::size_t(hoehe - 1 - r) * zeile], zeile);
  Bilddatei datei{PngKodieren(oben.data(), breite, hoehe, 4), "image/png", ".png"};
  if (datei.Daten.empty()) hinweis = bild.Pfad + ": the picture could not be encoded as PNG.";
  if (maske && !datei.Daten.empty()) {
    // Grey and alpha both the coverage: readers take an opacity map's
    // alpha, its grey or one of its colours (three.js its green).
    std::vector<uint8_t> grau(std::size_t(breite) * std::size_t(hoehe) * 2);
    for (std::size_t i = 0; i < grau.size() / 2; ++i) grau[2 * i] = grau[2 * i + 1] = oben[4 * i + 3];
    *maske = {PngKodieren(grau.data(), breite, hoehe, 2), "image/png", ".png"};
    if (maske->Daten.empty()) {
      hinweis = bild.Pfad + ": the picture could not be encoded as PNG.";
      return {};
    }
  }
  return datei;
}

Bilddatei BorkenbildKodieren(const Exportbild& bild, std::string& hinweis) {
  std::string daten;
  Bild dekodiert;
  if (!Lesen(bild, daten, dekodiert, hinweis)) return {};
  if (BildformatAusPfad(bild.Pfad) == Bildformat::Jpeg) return {std::move(daten), "image/jpeg", ".jpg"};
  Bilddatei datei{PngKodieren(dekodiert.RGB.data(), dekodiert.Breite, dekodiert.Hoehe, 3), "image/png",
                  ".png"};
  if (datei.Daten.empty()) hinweis = bild.Pfad + ": the picture could not be encoded as PNG.";
  return datei;
}

Baumbilder BaumbilderKodieren(const Exportaussehen& aussehen, bool laub, std::vector<std::string>& hinweise) {
  Baumbilder bilder;
  std::string hinweis;
  bilder.Borke = BorkenbildKodieren(aussehen.Borke, hinweis);
  if (!hinweis.empty()) hinweise.push_back(hinweis);
  hinweis.clear();
  if (laub) bilder.Blatt = BlattbildKodieren(aussehen.Blatt, hinweis);
  if (!hinweis.empty()) hinweise.push_back(hinweis);
  return bilder;
}

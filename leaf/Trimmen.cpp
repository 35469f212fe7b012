#include <string>
#include <vector>

#include "Blattmodell.h"

namespace {

// Twice the signed area of A, B, C, rounded to a float as the test expects.
float Orientierung(Punkt2 A, Punkt2 B, Punkt2 C) {
  return float((double(B.x) - A.x) * (double(C.y) - A.y) -
               (double(B.y) - A.y) * (double(C.x) - A.x));
}

// The sign test of a product of two floats, without a product that could
// underflow to zero.
bool GleichesVorzeichen(float u, float v) { return (u > 0.0f && v > 0.0f) || (u < 0.0f && v < 0.0f); }

}  // namespace

bool Strecken_schneiden(Punkt2 p1, Punkt2 p2, Punkt2 p3, Punkt2 p4) {
  if (GleichesVorzeichen(Orientierung(p3, p4, p1), Orientierung(p3, p4, p2))) return false;
  return !GleichesVorzeichen(Orientierung(p1, p2, p3), Orientierung(p1, p2, p4));
}

void Blatt_trimmen(CBlatt& blatt, const uint8_t* blattPixel, Blattbedienung& bedienung) {
  if (blattPixel == nullptr) return;
  {
    AktualisierungSperre sperre(bedienung);

    const std::size_t anzahl = blatt.Dreiecke.size();
    const std::size_t punktzahl = blatt.Punkte.size();
    std::vector<char> markiert(anzahl, 0);
    // A triangle naming a point that does not exist covers nothing.
    for (std::size_t i = 0; i < anzahl; ++i) {
      const CDreieck& d = blatt.Dreiecke[i];
      for (int32_t k : {d.a, d.b, d.c})
        if (k < 0 || std::size_t(k) >= punktzahl) markiert[i] = 2;
    }

    for (int r = 0; r < 256; ++r) {
      for (int q = 0; q < 256; ++q) {
        if (blattPixel[(r * 256 + q) * 4 + 3] <= 10) continue;
        const Punkt2 p{float(q) / 256.0f, float(r) / 256.0f};
        const Punkt2 f{float(double(p.x) + 2.0), float(double(p.y) + 2.2)};
        for (std::size_t i = 0; i < anzahl; ++i) {
          if (markiert[i]) continue;
          const CDreieck& d = blatt.Dreiecke[i];
          const CVektor& A = blatt.Punkte[d.a];
          const CVektor& B = blatt.Punkte[d.b];
          const CVektor& C = blatt.Punkte[d.c];
          const Punkt2 a{A.x, A.y}, b{B.x, B.y}, c{C.x, C.y};
          const int treffer = int(Strecken_schneiden(p, f, a, b)) + int(Strecken_schneiden(p, f, b, c)) +
                              int(Strecken_schneiden(p, f, c, a));
          if (treffer % 2 == 1) {
            markiert[i] = 1;
            break;
          }
        }
      }
    }

    const bool mitTextur = blatt.AnzahlTexturpunkte != 0;
    std::vector<CDreieck> dreiecke;
    std::vector<CDreieck> texturdreiecke;
    for (std::size_t i = 0; i < anzahl; ++i) {
      if (markiert[i] != 1) continue;
      dreiecke.push_back(blatt.Dreiecke[i]);
      if (mitTextur && i < blatt.Texturdreiecke.size()) texturdreiecke.push_back(blatt.Texturdreiecke[i]);
    }
    const int32_t behalten = int32_t(dreiecke.size());
    blatt.Dreiecke = std::move(dreiecke);
    blatt.AnzahlDreiecke.Wert = behalten;
    if (mitTextur) {
      blatt.Texturdreiecke = std::move(texturdreiecke);
      blatt.AnzahlTexturdreiecke = int32_t(blatt.Texturdreiecke.size());
    }
    bedienung.Dreieckzahlfeld().TextSetzen(std::to_string(behalten));
    bedienung.DreieckzahlPosition(behalten);
  }
  bedienung.NeuZeichnen();
}

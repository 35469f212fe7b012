#include "Wind.h"

#include <algorithm>
#include <cmath>

namespace {

float Begrenzt(float x) { return std::clamp(x, 0.0f, 1.0f); }

// A well-mixed value in [0, 1) from a branch id, the same on every platform.
float PhaseAus(uint32_t id) {
  uint32_t x = id * 0x9E3779B1u + 0x7F4A7C15u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  return float(x >> 8) / float(1u << 24);
}

}  // namespace

Windwerte WindWerte(const Windlage& lage) {
  Windwerte w;
  const float h = Begrenzt(lage.Hoehe / std::max(lage.Baumhoehe, 1e-3f));
  w.Schwung = h * h;
  const float stufe = lage.Stufen > 0 ? float(lage.Stufe) / float(lage.Stufen) : 0.0f;
  w.Biegung = lage.Stufe == 0 ? 0.0f : Begrenzt(lage.Astlage) * Begrenzt(stufe);
  w.Phase = PhaseAus(uint32_t(lage.Zweig));
  w.Flattern = lage.Blatt ? Begrenzt(lage.Blattabstand) : 0.0f;
  return w;
}

Zahlenliste WindFuerTeil(const Netzteil& teil, bool laub, int32_t stufen, float baumhoehe,
                         const CBlatt& blatt) {
  const std::size_t n = teil.Punkte();
  Zahlenliste werte(4 * n);
  const Netzkanal* stufe = teil.Kanal(kanal::Stufe);
  const Netzkanal* zweig = teil.Kanal(kanal::Zweig);
  const Netzkanal* astlage = teil.Kanal(kanal::Astlage);
  const Netzkanal* blattlage = laub ? teil.Kanal(kanal::Blattlage) : nullptr;
  if (!stufe || !zweig || !astlage) {
    std::fill(werte.begin(), werte.end(), 0.0f);
    return werte;
  }
  // The flutter's scale: the farthest leaf point from the stem point.
  double weiteste = 1e-6;
  for (const CVektor& p : blatt.Punkte)
    weiteste = std::max(weiteste, std::hypot(double(p.x) - blatt.Stielpunkt.x, double(p.y) - blatt.Stielpunkt.y));
  for (std::size_t k = 0; k < n; ++k) {
    Windlage lage;
    lage.Hoehe = teil.Positionen[3 * k + 1];
    lage.Baumhoehe = baumhoehe;
    lage.Stufe = int32_t(stufe->Werte[k]);
    lage.Stufen = stufen;
    lage.Zweig = int32_t(zweig->Werte[k]);
    lage.Astlage = astlage->Werte[k];
    if (blattlage) {
      lage.Blatt = true;
      const double x = blattlage->Werte[2 * k] - blatt.Stielpunkt.x;
      const double y = blattlage->Werte[2 * k + 1] - blatt.Stielpunkt.y;
      lage.Blattabstand = float(std::hypot(x, y) / weiteste);
    }
    const Windwerte w = WindWerte(lage);
    werte[4 * k] = w.Flattern;
    werte[4 * k + 1] = w.Phase;
    werte[4 * k + 2] = w.Biegung;
    werte[4 * k + 3] = w.Schwung;
  }
  return werte;
}

#include "bake/Plakat.h"

#include <algorithm>
#include <cmath>

std::vector<double> Plakatdrehungen(int seiten) {
  std::vector<double> drehungen;
  for (int i = 0; i < seiten; ++i) drehungen.push_back(180.0 * i / seiten);
  return drehungen;
}

Plakat PlakatEntwerfen(const Baumausdehnung& umfang, int bildhoehe) {
  constexpr double Meter = 0.01;
  // A tree without height or width still gets a picture of at least a pixel.
  constexpr double Mindestmass = 1e-3;
  Plakat p;
  p.Unten = umfang.Min.y;
  p.Oben = std::max(umfang.Max.y, umfang.Min.y + Mindestmass);
  p.Bildhoehe = std::max(1, bildhoehe);
  const double hoehe = p.Oben - p.Unten;
  int x = 0;
  for (std::size_t i = 0; i < umfang.Winkel.size(); ++i) {
    Plakatseite s;
    s.Drehung = umfang.Winkel[i];
    s.Links = umfang.Von[i];
    s.Rechts = std::max(umfang.Bis[i], umfang.Von[i] + Mindestmass);
    s.Breite = std::max(1, int(std::lround(p.Bildhoehe * (s.Rechts - s.Links) / hoehe)));
    if (i > 0) x += PlakatFuge;
    s.X = x;
    x += s.Breite;
    p.Seiten.push_back(s);
  }
  p.Bildbreite = std::max(1, x);

  for (const Plakatseite& s : p.Seiten) {
    const double a = s.Drehung * M_PI / 180.0;
    const double rx = std::cos(a), rz = std::sin(a);  // the picture's right
    const float nx = float(-rz) + 0.0f, nz = float(rx) + 0.0f;  // towards the viewer (no -0)
    const uint32_t erste = uint32_t(p.Positionen.size() / 3);
    const double u0 = double(s.X) / p.Bildbreite, u1 = double(s.X + s.Breite) / p.Bildbreite;
    const double ecken[4][2] = {{s.Links, p.Unten}, {s.Rechts, p.Unten}, {s.Rechts, p.Oben}, {s.Links, p.Oben}};
    const double uv[4][2] = {{u0, 0.0}, {u1, 0.0}, {u1, 1.0}, {u0, 1.0}};
    for (int k = 0; k < 4; ++k) {
      p.Positionen.insert(p.Positionen.end(), {float(ecken[k][0] * rx * Meter), float(ecken[k][1] * Meter),
                                               float(ecken[k][0] * rz * Meter)});
      p.Normalen.insert(p.Normalen.end(), {nx, 0.0f, nz});
      p.Texturkoordinaten.insert(p.Texturkoordinaten.end(), {float(uv[k][0]), float(uv[k][1])});
    }
    p.Indizes.insert(p.Indizes.end(), {erste, erste + 1, erste + 2, erste, erste + 2, erste + 3});
  }
  return p;
}

#include "Einpassen.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
// Half the vertical opening of the view (gluPerspective's 50 degrees).
const double HalbOeffnung = std::tan(25.0 * Pi / 180.0);
constexpr double NaheEbene = 10.0;
// The fitted tree leaves this share of the half view free at its edges.
constexpr double Rand = 0.08;

void Erweitern(Baumquader& q, const Zahlenliste& positionen) {
  for (std::size_t i = 0; i + 2 < positionen.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      const float v = positionen[i + std::size_t(k)];
      if (q.Leer) {
        q.Min[k] = q.Max[k] = v;
      } else {
        q.Min[k] = std::min(q.Min[k], v);
        q.Max[k] = std::max(q.Max[k], v);
      }
      if (k == 2) q.Leer = false;
    }
}

struct Punkt {
  double x, y, z;
};

// The eight corners turned as the view turns the tree (glRotatef about x,
// then about y, applied to the tree).
std::array<Punkt, 8> GedrehteEcken(const Baumquader& q, const Fensterzustand& z) {
  const double ax = double(z.Drehung_x) * Pi / 180.0;
  const double ay = double(z.Drehung_y) * Pi / 180.0;
  std::array<Punkt, 8> ecken{};
  for (int i = 0; i < 8; ++i) {
    const double x = (i & 1) ? q.Max[0] : q.Min[0];
    const double y = (i & 2) ? q.Max[1] : q.Min[1];
    const double w = (i & 4) ? q.Max[2] : q.Min[2];
    // About y.
    const double x1 = x * std::cos(ay) + w * std::sin(ay);
    const double z1 = -x * std::sin(ay) + w * std::cos(ay);
    // About x.
    const double y2 = y * std::cos(ax) - z1 * std::sin(ax);
    const double z2 = y * std::sin(ax) + z1 * std::cos(ax);
    ecken[std::size_t(i)] = {x1, y2, z2};
  }
  return ecken;
}

}  // namespace

Baumquader QuaderVon(const Baumnetz& netz, bool achsenkreuz) {
  Baumquader q;
  Erweitern(q, netz.Holz.Positionen);
  Erweitern(q, netz.Laub.Positionen);
  if (achsenkreuz && !q.Leer) AchsenkreuzEinschliessen(q);
  return q;
}

void AchsenkreuzEinschliessen(Baumquader& q) {
  // Arrows along x and z, 620 long with their letters, 30 wide.
  const float min[3] = {-30.0f, -30.0f, -30.0f};
  const float max[3] = {650.0f, 30.0f, 650.0f};
  for (int k = 0; k < 3; ++k) {
    q.Min[k] = q.Leer ? min[k] : std::min(q.Min[k], min[k]);
    q.Max[k] = q.Leer ? max[k] : std::max(q.Max[k], max[k]);
  }
  q.Leer = false;
}

bool QuaderImBild(const Baumquader& quader, const Fensterzustand& z, float laenge,
                  float seitenverhaeltnis) {
  if (quader.Leer) return true;
  for (const Punkt& p : GedrehteEcken(quader, z)) {
    const double x = p.x + double(z.Verschiebung_x);
    const double y = p.y + double(z.Verschiebung_y) - double(laenge);
    const double tiefe = double(z.Abstand) - p.z;
    if (tiefe < NaheEbene) return false;
    if (std::abs(y) > HalbOeffnung * tiefe) return false;
    if (std::abs(x) > HalbOeffnung * double(seitenverhaeltnis) * tiefe) return false;
  }
  return true;
}

Fensterzustand Eingepasst(const Baumquader& quader, const Fensterzustand& z, float laenge,
                          float seitenverhaeltnis) {
  if (quader.Leer) return z;
  const auto ecken = GedrehteEcken(quader, z);
  double lo[2] = {ecken[0].x, ecken[0].y}, hi[2] = {ecken[0].x, ecken[0].y};
  for (const Punkt& p : ecken) {
    lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
    lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
  }
  const double mx = (lo[0] + hi[0]) / 2.0, my = (lo[1] + hi[1]) / 2.0;
  const double senkrecht = HalbOeffnung * (1.0 - Rand);
  const double waagrecht = senkrecht * double(seitenverhaeltnis > 0.0f ? seitenverhaeltnis : 1.0f);
  // Each corner needs the camera at least this far in front of it.
  double abstand = 0.0;
  for (const Punkt& p : ecken) {
    const double noetig = p.z + std::max({std::abs(p.y - my) / senkrecht,
                                          std::abs(p.x - mx) / waagrecht, 2.0 * NaheEbene});
    abstand = std::max(abstand, noetig);
  }
  Fensterzustand neu = z;
  neu.Verschiebung_x = float(-mx);
  neu.Verschiebung_y = float(double(laenge) - my);
  neu.Abstand = float(abstand);
  return neu;
}

#include "bake/Oktaeder.h"

#include <algorithm>
#include <cmath>

namespace {

Punkt3 Normiert(const Punkt3& p) {
  const double l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  return l > 0.0 ? Punkt3{p.x / l, p.y / l, p.z / l} : Punkt3{0.0, 1.0, 0.0};
}

Punkt3 Kreuz(const Punkt3& a, const Punkt3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

Oktaederpunkt OktaederKodieren(const Punkt3& richtung) {
  const double s = std::fabs(richtung.x) + std::fabs(richtung.y) + std::fabs(richtung.z);
  if (s <= 0.0) return {};
  const double x = richtung.x / s, z = richtung.z / s;
  return {x + z, x - z};
}

Punkt3 OktaederDekodieren(const Oktaederpunkt& punkt) {
  const double x = (punkt.U + punkt.V) / 2.0, z = (punkt.U - punkt.V) / 2.0;
  return Normiert({x, std::max(0.0, 1.0 - std::fabs(x) - std::fabs(z)), z});
}

Punkt3 Ansichtsrichtung(int n, int i, int j) {
  if (n < 2) return {0.0, 1.0, 0.0};
  return OktaederDekodieren({2.0 * i / (n - 1) - 1.0, 2.0 * j / (n - 1) - 1.0});
}

void NaechsteAnsicht(int n, const Punkt3& richtung, int& i, int& j) {
  const Oktaederpunkt p = OktaederKodieren(richtung);
  auto zelle = [n](double w) {
    return std::clamp(int(std::lround((w + 1.0) / 2.0 * (n - 1))), 0, std::max(0, n - 1));
  };
  i = zelle(p.U);
  j = zelle(p.V);
}

void Blickbasis(const Punkt3& richtung, Punkt3& rechts, Punkt3& oben) {
  const Punkt3 d = Normiert(richtung);
  const Punkt3 r = Kreuz({0.0, 1.0, 0.0}, d);
  if (r.x * r.x + r.y * r.y + r.z * r.z < 1e-12)
    rechts = {1.0, 0.0, 0.0};
  else
    rechts = Normiert(r);
  oben = Kreuz(d, rechts);
}

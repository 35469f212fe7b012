#include "bake/Baumausdehnung.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/Emitter.h"
#include "geometry/Geometrieausgabe.h"

namespace {

// Hands every corner of every drawn triangle to `f` in the view's frame:
// the wood comes with z as emitted, the leaves with z already negated.
template <typename F>
class Eckenbesuch : public Geometrieausgabe {
public:
  explicit Eckenbesuch(F f) : m_f(std::move(f)) {}
  void HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) override {
    for (int32_t i = 0; i < anzahl; ++i)
      for (const int32_t k : {dreiecke[i].a, dreiecke[i].b, dreiecke[i].c}) {
        const CVektor& p = punkte[k].Pos;
        m_f(double(p.x), double(p.y), -double(p.z));
      }
  }
  void BlattListe(const BlattDreieck* dreiecke, const CDreieck*, int32_t anzahl) override {
    for (int32_t i = 0; i < anzahl; ++i)
      for (const CVektor& p : dreiecke[i].Ecke) m_f(double(p.x), double(p.y), double(p.z));
  }

private:
  F m_f;
};

template <typename F>
void AlleEcken(const Backbaum& baum, F f) {
  if (!baum.Satz || !baum.Zufallstabelle || !baum.Blatt) return;
  Eckenbesuch<F> besuch(std::move(f));
  Emissionszustand zustand;
  BaumAusgeben(besuch, zustand, *baum.Satz, baum.Zufallstabelle, *baum.Blatt);
}

}  // namespace

Baumausdehnung AusdehnungMessen(const Backbaum& baum, const std::vector<double>& winkel) {
  constexpr double Gross = std::numeric_limits<double>::max();
  Baumausdehnung u;
  u.Min = {Gross, Gross, Gross};
  u.Max = {-Gross, -Gross, -Gross};
  u.Winkel = winkel;
  u.Von.assign(winkel.size(), Gross);
  u.Bis.assign(winkel.size(), -Gross);
  std::vector<double> cosinus, sinus;
  for (const double w : winkel) {
    cosinus.push_back(std::cos(w * M_PI / 180.0));
    sinus.push_back(std::sin(w * M_PI / 180.0));
  }
  AlleEcken(baum, [&](double x, double y, double z) {
    u.Min = {std::min(u.Min.x, x), std::min(u.Min.y, y), std::min(u.Min.z, z)};
    u.Max = {std::max(u.Max.x, x), std::max(u.Max.y, y), std::max(u.Max.z, z)};
    for (std::size_t i = 0; i < cosinus.size(); ++i) {
      const double s = x * cosinus[i] + z * sinus[i];
      u.Von[i] = std::min(u.Von[i], s);
      u.Bis[i] = std::max(u.Bis[i], s);
    }
    ++u.Ecken;
  });
  u.Leer = u.Ecken == 0;
  if (u.Leer) {
    u.Min = u.Max = {};
    std::fill(u.Von.begin(), u.Von.end(), 0.0);
    std::fill(u.Bis.begin(), u.Bis.end(), 0.0);
  }
  return u;
}

double Umkugelradius(const Backbaum& baum, const Punkt3& mitte) {
  double r2 = 0.0;
  AlleEcken(baum, [&](double x, double y, double z) {
    const double dx = x - mitte.x, dy = y - mitte.y, dz = z - mitte.z;
    r2 = std::max(r2, dx * dx + dy * dy + dz * dz);
  });
  return std::sqrt(r2);
}

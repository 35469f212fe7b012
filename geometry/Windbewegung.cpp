#include "Windbewegung.h"

#include <cmath>

namespace {
constexpr double ZweiPi = 6.283185307179586;
}

Windgewichte WindGewichte(float zeit, float staerke) {
  // cos(w t + phi) = cos(w t) cos(phi) - sin(w t) sin(phi): the phase of
  // each vertex goes into its shapes, time into the weights.
  const double t = double(zeit) / double(Windperiode) * ZweiPi;
  const double s = double(staerke);
  Windgewichte g;
  g.Cos = float(s * std::cos(t));
  g.Sin = float(s * std::sin(t));
  g.FlatternCos = float(s * std::cos(FlatternZyklen * t));
  g.FlatternSin = float(s * std::sin(FlatternZyklen * t));
  return g;
}

CVektor Windrichtung(float richtung) {
  const double w = double(richtung) * ZweiPi / 360.0;
  return {float(std::cos(w)), 0.0f, float(std::sin(w))};
}

CVektor WindQuer(float richtung) {
  const double w = double(richtung) * ZweiPi / 360.0;
  return {float(-std::sin(w)), 0.0f, float(std::cos(w))};
}

Windformen WindFormen(const Windwerte& w, const CVektor& normale, const Windmass& mass, float richtung) {
  const double phase = ZweiPi * double(w.Phase);
  const float c = float(std::cos(phase)), s = float(std::sin(phase));
  const double laenge = std::sqrt(double(normale.x) * normale.x + double(normale.y) * normale.y +
                                  double(normale.z) * normale.z);
  const CVektor n = laenge > 0.0 ? normale * float(1.0 / laenge) : CVektor();
  const CVektor r = Windrichtung(richtung), q = WindQuer(richtung);
  const float stamm = SchwungWeite * mass.Baumhoehe * w.Schwung;
  const float ast = BiegungWeite * mass.Baumhoehe * w.Biegung;
  const float blatt = FlatternWeite * mass.Blattlaenge * w.Flattern;
  Windformen f;
  f.Cos = r * (stamm + ast * c);
  f.Sin = q * (QuerWeite * stamm) - r * (ast * s);
  f.FlatternCos = n * (blatt * c);
  f.FlatternSin = n * (-blatt * s);
  return f;
}

CVektor WindVersatz(const Windformen& f, const Windgewichte& g) {
  return f.Cos * g.Cos + f.Sin * g.Sin + f.FlatternCos * g.FlatternCos + f.FlatternSin * g.FlatternSin;
}

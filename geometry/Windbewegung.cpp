#include "Windbewegung.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double ZweiPi = 6.283185307179586;
}

Windgewichte WindGewichte(float zeit, float staerke) {
  // Whole cycles per period: every weight is back where it began after
  // Windperiode, so a stored loop has no seam.
  const double t = double(zeit) / double(Windperiode) * ZweiPi;
  const double s = double(staerke);
  Windgewichte g;
  g.Schwung = float(s * (double(SchwungMittel) + double(SchwungAusschlag) * std::sin(SchwungZyklen * t)));
  // sin(b t + 2 pi phase) = sin(b t) cos(2 pi phase) + cos(b t) sin(2 pi phase):
  // the phase of each vertex goes into its shapes, time into the weights.
  g.BiegungCos = float(s * double(BiegungAusschlag) * std::sin(BiegungZyklen * t));
  g.BiegungSin = float(s * double(BiegungAusschlag) * std::cos(BiegungZyklen * t));
  g.FlatternCos = float(s * double(FlatternAusschlag) * std::sin(FlatternZyklen * t));
  g.FlatternSin = float(s * double(FlatternAusschlag) * std::cos(FlatternZyklen * t));
  return g;
}

CVektor Windrichtung(float richtung) {
  const double w = double(richtung) * ZweiPi / 360.0;
  return {float(std::cos(w)), 0.0f, float(std::sin(w))};
}

Windformen WindFormen(const Windwerte& w, const CVektor& normale, float baumhoehe, const CVektor& richtung) {
  const double phase = ZweiPi * double(w.Phase);
  const float c = float(std::cos(phase)), s = float(std::sin(phase));
  const double laenge = std::sqrt(double(normale.x) * normale.x + double(normale.y) * normale.y +
                                  double(normale.z) * normale.z);
  const CVektor n = laenge > 0.0 ? normale * float(1.0 / laenge) : CVektor();
  const float h = baumhoehe;
  Windformen f;
  f.Schwung = richtung * (h * w.Schwung);
  f.BiegungCos = richtung * (h * w.Biegung * c);
  f.BiegungSin = richtung * (h * w.Biegung * s);
  f.FlatternCos = n * (h * w.Flattern * c);
  f.FlatternSin = n * (h * w.Flattern * s);
  return f;
}

CVektor WindVersatz(const Windformen& f, const Windgewichte& g) {
  return f.Schwung * g.Schwung + f.BiegungCos * g.BiegungCos + f.BiegungSin * g.BiegungSin +
         f.FlatternCos * g.FlatternCos + f.FlatternSin * g.FlatternSin;
}

float WindBaumhoehe(const Baumnetz& netz) {
  float hoehe = 1.0f;
  for (const Netzteil* teil : {&netz.Holz, &netz.Laub})
    for (std::size_t k = 1; k < teil->Positionen.size(); k += 3) hoehe = std::max(hoehe, teil->Positionen[k]);
  return hoehe;
}

#include "Ringversatz.h"

#include <cmath>

#include "Ast.h"

void RingversatzBerechnen(const CParameterSatz& satz, const float* zufallstabelle, int32_t segmente,
                          bool gebogen, CVektor (&versatz)[MaxSegmentversatz]) {
  const int32_t nseg = segmente;
  for (CVektor& o : versatz) o = {};
  const float w = float(Pi / nseg);
  for (int32_t j = 1; j < nseg; ++j) {
    CVektor& o = versatz[j];
    // Scales with the trunk's radius, so every branch wiggles alike.
    o.x = float(double(satz.Zufall.Wert) * zufallstabelle[j] * 0.01 * satz.Radius.Wert * (12 - nseg) *
                (1.0 / 6));
    o.y = 0.0f;
    o.z = float(double(satz.Zufall.Wert) * zufallstabelle[j + 1] * 0.01 * satz.Radius.Wert *
                (12 - nseg) * (1.0 / 6));
    if (satz.Biegung_x.Wert != 0 && gebogen)
      o.z = float(o.z - std::sin(double(j) * w) * satz.Biegung_x.Wert);
    if (satz.Biegung_z.Wert != 0 && gebogen)
      o.x = float(o.x - std::sin(double(j) * w) * satz.Biegung_z.Wert);
  }
}

bool AstGezeichnet(const CParameterSatz& satz, const CAst& knoten, int32_t d) {
  const int32_t k = satz.AnzahlKnoten.Wert - d;
  const float r0 = float(double(satz.Radien[k]) * knoten.RadiusFaktor);
  return !(satz.MinRad.Wert * 0.1 > r0);
}

void BlattversatzBerechnen(const CParameterSatz& satz, const float* zufallstabelle,
                           CVektor (&versatz)[MaxSegmentversatz]) {
  for (CVektor& o : versatz) o = {};
  const CAst* knoten = satz.Stamm;
  int32_t d = satz.AnzahlKnoten.Wert;
  int32_t kindIndex = 1;
  if (knoten == nullptr || d <= 0 || !AstGezeichnet(satz, *knoten, d)) return;
  // The last branch drawn in depth-first order: from a drawn branch, go to
  // its last drawn child until there is none.
  for (;;) {
    int32_t letztes = -1;
    if (d > 1)
      for (int32_t i = satz.AnzahlZweige.Wert - 1; i >= 0 && letztes < 0; --i)
        if (knoten->Kinder[i] != nullptr && AstGezeichnet(satz, *knoten->Kinder[i], d - 1))
          letztes = i;
    if (letztes < 0) break;
    knoten = knoten->Kinder[letztes];
    kindIndex = letztes;
    --d;
  }
  RingversatzBerechnen(satz, zufallstabelle, satz.AnzahlSegmente.Wert, kindIndex == 0 || d == satz.AnzahlKnoten.Wert, versatz);
}

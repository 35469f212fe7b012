#include "Exportnetz.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using exportnetz_intern::Umrechnen;

template class Aufbereiter<Netzsenke>;

Raster Raster::UeberBox(const float* min, const float* max) {
  Raster r;
  double weite = 0.0;
  for (int i = 0; i < 3; ++i) {
    r.Mitte[i] = min[i] <= max[i] ? 0.5 * (double(min[i]) + double(max[i])) : 0.0;
    if (min[i] <= max[i]) weite = std::max(weite, double(max[i]) - double(min[i]));
  }
  // Half the widest side in 32767 steps, a little more so that rounding
  // stays inside.
  r.Schritt = weite > 0.0 ? weite * 0.5 / 32766.0 : 1.0;
  return r;
}

void Raster::Rastern(const float* pos, int16_t* q) const {
  for (int i = 0; i < 3; ++i) {
    const double k = std::round((double(pos[i]) - Mitte[i]) / Schritt);
    q[i] = int16_t(std::clamp(k, -32767.0, 32767.0));
  }
}

void Boxmessung::Punkt(const Exportpunkt& p) {
  Netzecke e;
  Umrechnen(p, e);
  for (int i = 0; i < 3; ++i) {
    Min[i] = std::min(Min[i], e.Pos[i]);
    Max[i] = std::max(Max[i], e.Pos[i]);
  }
  const float uv[2] = {e.UV[0], 1.0f - e.UV[1]};
  for (int i = 0; i < 2; ++i) {
    UVMin[i] = std::min(UVMin[i], uv[i]);
    UVMax[i] = std::max(UVMax[i], uv[i]);
  }
}


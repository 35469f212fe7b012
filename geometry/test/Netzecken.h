#pragma once

// The corners a mesh's triangles are drawn with, in the drawing output's
// layout, for comparing a mesh with a drawing pass.

#include "geometry/Netz.h"

inline void EckenAnhaengen(Eckenliste& ecken, const Netzteil& teil) {
  for (const uint32_t i : teil.Indizes) {
    const float* p = &teil.Positionen[3 * i];
    const float* n = &teil.Normalen[3 * i];
    const float* t = &teil.Texturkoordinaten[2 * i];
    ecken.push_back({t[0], t[1], {n[0], n[1], n[2]}, {p[0], p[1], p[2]}});
  }
}

// The wood's corners, then the leaves'.
inline Eckenliste Gezeichnet(const Baumnetz& netz) {
  Eckenliste ecken;
  EckenAnhaengen(ecken, netz.Holz);
  EckenAnhaengen(ecken, netz.Laub);
  return ecken;
}

#pragma once

// The branch skeleton: one node per branch, grown recursively from the
// parameter set and the random table.

#include <cstdint>

#include "Parameter.h"
#include "Vektor.h"

constexpr int MaxKinder = 64;  // equals AnzahlZweige.Max

struct CAst {
  CMatrix Lage;  // row y is the growth direction
  float Laenge = 0.0f;
  float RadiusFaktor = 1.0f;
  CAst* Kinder[MaxKinder] = {};
};

// Branches created by the last rebuild; Wachsen counts them.
extern int32_t ZaehlerZweige;

CAst* Wachsen(const CParameterSatz& satz, CMatrix P, float kipp, float dreh, float laenge,
              float radiusFaktor, int32_t seitenSchritte, int32_t rest);

// Frees the subtree and returns null, so that callers write p = Freigeben(p).
CAst* Freigeben(CAst* knoten);

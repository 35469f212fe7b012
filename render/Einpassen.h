#pragma once

// Framing the tree in the view: the box the tree's mesh fills, whether it
// lies wholly in the view, and the camera that shows all of it. Pure
// arithmetic on the view's camera (the same one Baumzeichner::Zeichnen
// sets up); no GL.

#include "base/Fensterzustand.h"
#include "geometry/Netz.h"

struct Baumquader {
  float Min[3] = {0.0f, 0.0f, 0.0f};
  float Max[3] = {0.0f, 0.0f, 0.0f};
  bool Leer = true;
};

// The box around every vertex of the wood and the leaves, and around the
// axis cross when `achsenkreuz`.
Baumquader QuaderVon(const Baumnetz& netz, bool achsenkreuz);

// `quader` grown by the axis cross the view draws at the tree's foot.
void AchsenkreuzEinschliessen(Baumquader& quader);

// True when every corner of `quader` lies in the view of `z` (camera height
// `laenge`, width over height `seitenverhaeltnis`).
bool QuaderImBild(const Baumquader& quader, const Fensterzustand& z, float laenge,
                  float seitenverhaeltnis);

// `z` with its turn kept and shift and distance chosen so that the box fills
// the view with a small margin.
Fensterzustand Eingepasst(const Baumquader& quader, const Fensterzustand& z, float laenge,
                          float seitenverhaeltnis);

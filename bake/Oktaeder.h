#pragma once

// The hemi-octahedral map of the upper half of the directions onto a square,
// as impostor shaders use it: a direction d (unit, d.y >= 0) goes to
//   p = d / (|d.x| + |d.y| + |d.z|),  (u, v) = (p.x + p.z, p.x - p.z)  in [-1, 1]^2
// and back by x = (u + v) / 2, z = (u - v) / 2, y = 1 - |x| - |z|, normalised.
// The centre (0, 0) is straight down from above (+Y), the square's edge is
// the horizon. A grid of N x N views puts view (i, j) at
//   u = 2 i / (N - 1) - 1,  v = 2 j / (N - 1) - 1,
// so that the edge views lie on the horizon; column i runs left to right and
// row j top to bottom in the atlas picture.

#include "bake/Baumausdehnung.h"

struct Oktaederpunkt {
  double U = 0.0, V = 0.0;
};

// Below the horizon (d.y < 0) the direction is mirrored up first.
Oktaederpunkt OktaederKodieren(const Punkt3& richtung);
Punkt3 OktaederDekodieren(const Oktaederpunkt& punkt);

// The view (i, j) of an N x N grid and the nearest view to a direction.
Punkt3 Ansichtsrichtung(int n, int i, int j);
void NaechsteAnsicht(int n, const Punkt3& richtung, int& i, int& j);

// The camera of an orthographic view along -richtung: right = normalised
// (+Y x richtung), up = richtung x right; straight from above right is +X
// and up is -Z.
void Blickbasis(const Punkt3& richtung, Punkt3& rechts, Punkt3& oben);

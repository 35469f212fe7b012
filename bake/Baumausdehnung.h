#pragma once

// Where the tree reaches: the box around every drawn triangle corner, its
// extent along horizontal directions, and the sphere around the box's
// centre. Measured in the view's frame (the emitters' world with z negated,
// which is the exports' frame), in centimetres. No GL.

#include <cstddef>
#include <vector>

#include "geometry/Blattdaten.h"
#include "geometry/Parameter.h"

struct Punkt3 {
  double x = 0.0, y = 0.0, z = 0.0;
};

// What one tree is grown and emitted from.
struct Backbaum {
  const CParameterSatz* Satz = nullptr;
  const float* Zufallstabelle = nullptr;
  const CBlatt* Blatt = nullptr;
};

struct Baumausdehnung {
  bool Leer = true;  // no triangle corner at all
  Punkt3 Min, Max;
  // Per horizontal direction asked for: the least and greatest of x cos a + z sin a.
  std::vector<double> Winkel;  // degrees
  std::vector<double> Von, Bis;
  std::size_t Ecken = 0;

  Punkt3 Mitte() const { return {(Min.x + Max.x) / 2, (Min.y + Max.y) / 2, (Min.z + Max.z) / 2}; }
};

// One emission of the tree as drawn; `winkel` are the horizontal directions
// (degrees about the vertical, 0 = +X) whose extents are wanted.
Baumausdehnung AusdehnungMessen(const Backbaum& baum, const std::vector<double>& winkel = {});

// The greatest distance of a triangle corner from `mitte` (a second emission).
double Umkugelradius(const Backbaum& baum, const Punkt3& mitte);

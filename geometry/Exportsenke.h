#pragma once

// The neutral export sink: every exporter receives the tree as parts (wood,
// leaves), each a list of points and a list of triangles indexing them.
//
// Axes and units of every point: x = the emitters' world z, y = world y,
// z = world x, in centimetres. This is the view's scene turned a quarter
// about the vertical, so handedness and winding are the view's: a triangle
// a, b, c faces where the view lights its front.

#include <cstddef>
#include <cstdint>

#include "Vektor.h"

enum class Exportteil { Holz, Laub };

struct Exportpunkt {
  CVektor Pos;
  CVektor Normale;  // as emitted; not normalised
  float U = 0.0f;   // texture coordinate, origin at the picture's bottom left
  float V = 0.0f;
};

class Exportsenke {
public:
  virtual ~Exportsenke() = default;
  virtual void Punkt(const Exportpunkt& punkt) = 0;
  // Indices count the part's points from 0; a triangle may name points that
  // arrive after it (the upper ring of a wood segment).
  virtual void Dreieck(uint32_t a, uint32_t b, uint32_t c) = 0;
  // Several points or triangles (three indices each) at once, as Punkt and
  // Dreieck would take them one by one; a sink may take them faster so.
  virtual void Punkte(const Exportpunkt* punkte, std::size_t anzahl) {
    for (std::size_t i = 0; i < anzahl; ++i) Punkt(punkte[i]);
  }
  virtual void Dreiecke(const uint32_t* ecken, std::size_t anzahl) {
    for (std::size_t i = 0; i < anzahl; ++i) Dreieck(ecken[3 * i], ecken[3 * i + 1], ecken[3 * i + 2]);
  }
};

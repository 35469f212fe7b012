#pragma once

// The neutral export sink: every exporter receives the tree as parts (wood,
// leaves), each a list of points and a list of triangles indexing them.
//
// Axes and units of every point: x = the emitters' world z, y = world y,
// z = world x, in centimetres. This is the view's scene turned a quarter
// about the vertical, so handedness and winding are the view's: a triangle
// a, b, c faces where the view lights its front.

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
};

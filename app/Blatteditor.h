#pragma once

// The leaf editor view: the leaf's unit square seen from the front with
// its surface, outline, point markers, stem marker and a tilted preview.
// Draws into the current GL context. The caller has set the projection and
// the texture parameters, with a minification filter that needs no mipmaps
// (otherwise the leaf texture is incomplete and nothing is textured).

#include "base/Fensterzustand.h"
#include "leaf/Blatt.h"

struct BlatteditorEingaben {
  const CBlatt* Blatt = nullptr;
  Farbe Blattfarbe;
  int Darstellung = 1;          // 1 shaded, 2 wire frame
  bool TexturZeigen = false;    // leaf texture loaded and shown
  const unsigned char* BlattPixel = nullptr;  // 256 x 256 RGBA
};

// All triangles of the leaf as one batch; drawn depth of a point is offset - z.
// Triangles whose indices lie outside the point list are skipped.
void Blatt_zeichnen(const CBlatt& blatt, float offset);

void Blatteditor_zeichnen(const BlatteditorEingaben& eingaben);

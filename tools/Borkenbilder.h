#pragma once

// Bark pictures. u runs around the branch, v along it; both wrap. A branch
// shows the whole picture height along its length and half the width around
// half its circumference, so a trunk stretches the picture about three to
// four times along v: patterns are drawn squeezed along v to look right.

#include "Bildwerkzeug.h"

// Ridges that break into plates at short cracks, with fibres, blotches and
// lichen: oak, poplar, the default bark.
struct Furchenart {
  int Rippen = 6;
  int Platten = 4;
  Rgb Furche{82, 58, 42};
  Rgb Grat{146, 110, 80};
  Rgb Licht{182, 150, 116};
  Rgb Flechte{132, 136, 110};
  double Flechtenanteil = 0.3;
  int Saat = 0;  // 0: the default bark's pattern
};
Rgb Furchenborke(double u, double v, const Furchenart& art);

// The default bark of the editor.
Rgb Standardborke(double u, double v);

// White bark with dark lenticels across the branch and black patches.
Rgb Birkenrinde(double u, double v);
// Smooth grey bark with faint mottling and rings (beech, young trees).
Rgb GlatteRinde(double u, double v, const Rgb& grund, int saat);
// Red-brown plates parted by dark cracks (pine).
Rgb Schuppenborke(double u, double v);
// Rings of old leaf bases with a fibrous criss-cross (palm).
Rgb Palmstamm(double u, double v);
// Glossy red-brown bark with long lenticel bands across it (cherry).
Rgb Kirschrinde(double u, double v);

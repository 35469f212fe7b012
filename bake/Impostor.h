#pragma once

// The impostor atlas: N x N orthographic views of the tree from the upper
// hemisphere on the hemi-octahedral grid (Oktaeder.h), each a square cell
// framing the sphere around the tree's box, as a colour picture (unlit, alpha
// cut) and a normal picture (object frame), plus a JSON description.
// The views are orthographic, so a view's picture scales with nothing but
// the atlas' size.

#include <string>

#include "bake/Backen.h"

struct Impostorauftrag {
  int Raster = 8;        // views across and down
  int Zellpixel = 256;   // pixels of a view's side
};

constexpr int ImpostorRand = 2;

struct Impostoratlas {
  Impostorauftrag Auftrag;
  Baumausdehnung Umfang;     // cm, the view's frame
  Punkt3 Mitte;          // of the box, cm
  double Radius = 0.0;   // of the sphere around Mitte through the farthest corner, cm
  // Half the side of the square a view shows (cm): the sphere and a clear
  // rim of ImpostorRand pixels, so that filtering never reaches the next view.
  double Halbseite = 0.0;
  Rgba Farbe, Normale;
};

Ergebnis<Impostoratlas> ImpostorBacken(const Backbaum& baum, const Baumtexturen& texturen,
                                       const Fensterzustand& farben, const Impostorauftrag& auftrag,
                                       const Fortschritt& fortschritt = {});

// The JSON description; `name` is the files' stem.
std::string ImpostorJson(const Impostoratlas& atlas, const std::string& name);

// NAME_impostor_color.png, NAME_impostor_normal.png and NAME_impostor.json in `ordner`.
Status ImpostorSchreiben(const Impostoratlas& atlas, const std::string& ordner, const std::string& name);

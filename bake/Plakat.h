#pragma once

// The billboard: two or three crossed vertical quads through the tree's
// vertical axis, each showing the tree as seen from the side it faces,
// orthographically and framed by the tree's extent from that side, so that
// the quad is the tree's width x height and shows it at true size.
//
// The quads' geometry is a small value in the exports' frame (metres, +Y
// up, the editor's turn 0 / tilt 0 looking along -Z); their pictures lie
// side by side in one RGBA picture.

#include <cstdint>
#include <vector>

#include "bake/Baumausdehnung.h"

// One quad: the turn it is seen from (degrees, as the editor's turn: the
// picture's right is (cos a, 0, sin a), the quad faces (-sin a, 0, cos a)).
struct Plakatseite {
  double Drehung = 0.0;
  double Links = 0.0, Rechts = 0.0;  // cm along the picture's right, from the vertical axis
  int X = 0, Breite = 0;             // its pixel columns in the picture
};

struct Plakat {
  std::vector<Plakatseite> Seiten;
  double Unten = 0.0, Oben = 0.0;  // cm
  int Bildbreite = 0, Bildhoehe = 0;

  // Four corners per quad: metres, unit normals, texture coordinates with
  // the origin at the picture's bottom left; two triangles per quad,
  // counter-clockwise seen from the side the quad faces. The material is
  // meant to be double-sided and alpha-masked.
  std::vector<float> Positionen, Normalen, Texturkoordinaten;
  std::vector<uint32_t> Indizes;
};

// Transparent columns between two sides' pictures, so that filtering never
// blends one side into the next.
constexpr int PlakatFuge = 4;

// The turns of `seiten` quads (2: 0 and 90 degrees, 3: 0, 60 and 120).
std::vector<double> Plakatdrehungen(int seiten);

// Lays out the quads and the picture for a tree of umfang (measured with
// the turns of Plakatdrehungen(seiten)) and a picture `bildhoehe` pixels tall.
Plakat PlakatEntwerfen(const Baumausdehnung& umfang, int bildhoehe);

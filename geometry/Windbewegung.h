#pragma once

// How the wind moves a tree, as the view's shader moves it: the sway the
// exported morph-target animation (files/Windexport) plays, in closed form,
// for any strength and direction. With w = 2 pi / Windperiode, phi = 2 pi
// times the vertex's phase, r the wind's direction and q across it:
//
//   offset(t) = S * ( r * (trunk cos(w t) + bend cos(w t + phi))
//                   + q * across * trunk sin(w t)
//                   + n * flutter cos(4 w t + phi) )
//
//   trunk   = SchwungWeite  * H * Schwung   (H the tree's height)
//   bend    = BiegungWeite  * H * Biegung
//   flutter = FlatternWeite * L * Flattern  (L a leaf's length, n its unit normal)
//
// Strength 1 and direction 0 (along +x) is the exported animation. The
// offset is a sum of four shapes of the vertex, each times a weight that
// depends on time and strength alone: the shader gets the weights as
// uniforms and adds the shapes it makes from the vertex's wind values.
// Frame and units of Netz.h (y up, cm).

#include "Netz.h"
#include "Wind.h"

// Every motion repeats after this many seconds: the loop an export stores.
constexpr float Windperiode = 4.0f;
// The leaves flutter this many times a period.
constexpr int FlatternZyklen = 4;
// How far the sway reaches at strength 1: the tree's top a fortieth of its
// height, a twig's tip a fiftieth, a leaf's edge a fifth of its length; the
// trunk swings across the wind 0.3 of its swing along it.
constexpr float SchwungWeite = 0.025f;
constexpr float BiegungWeite = 0.02f;
constexpr float FlatternWeite = 0.2f;
constexpr float QuerWeite = 0.3f;

// Strongest wind the editor's controls offer; 1 is the exported sway.
constexpr float WindStaerkeMax = 3.0f;

// What the user sets: strength and the direction the wind blows towards,
// in degrees in the ground plane, 0 along +x, 90 along +z (towards the
// viewer of the start view).
struct Windeinstellung {
  float Staerke = 1.0f;
  float Richtung = 0.0f;
};

// The weights of the four shapes at one moment.
struct Windgewichte {
  float Cos = 0.0f;          // S cos(w t)
  float Sin = 0.0f;          // S sin(w t)
  float FlatternCos = 0.0f;  // S cos(4 w t)
  float FlatternSin = 0.0f;  // S sin(4 w t)
};

// The four shapes of one vertex: the offset each adds at weight 1.
struct Windformen {
  CVektor Cos;
  CVektor Sin;
  CVektor FlatternCos;
  CVektor FlatternSin;
};

// What the shapes of a tree's vertices are measured against.
struct Windmass {
  float Baumhoehe = 1.0f;    // cm (Windbezug::Baumhoehe)
  float Blattlaenge = 0.0f;  // cm (Windbezug::Blattlaenge)
};

// The weights at `zeit` seconds for wind of `staerke`.
Windgewichte WindGewichte(float zeit, float staerke);

// The unit vector the wind blows along, for `richtung` degrees; across it
// is this turned a quarter turn about +y (+z for direction 0).
CVektor Windrichtung(float richtung);
CVektor WindQuer(float richtung);

// The shapes of a vertex with wind values `w` and normal `normale` (any
// length; none when zero).
Windformen WindFormen(const Windwerte& w, const CVektor& normale, const Windmass& mass, float richtung);

// The vertex's offset: its shapes times the weights, summed.
CVektor WindVersatz(const Windformen& formen, const Windgewichte& g);

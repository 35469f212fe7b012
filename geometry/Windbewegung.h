#pragma once

// How the wind moves a tree: every vertex moves by five fixed offsets of its
// own (the wind's shapes, made from its wind values, its normal and the
// wind's direction), each times a weight that depends only on time and
// strength. The view's vertex shader adds exactly this sum; an export with
// morph targets stores the shapes as targets and the weights as their
// animation, so both make the same motion. Frame and units of Netz.h
// (y up, cm).

#include "Netz.h"
#include "Wind.h"

// Every weight repeats after this many seconds: the loop an animation stores.
constexpr float Windperiode = 4.0f;
// Whole cycles per period of the trunk's sway, the branches' bend and the
// leaves' flutter.
constexpr int SchwungZyklen = 1;
constexpr int BiegungZyklen = 3;
constexpr int FlatternZyklen = 10;
// Offsets at strength 1, in tree heights per unit of the wind value: the
// trunk's top leans 2 % of the height and sways 1.5 % about it; a branch tip
// of bend 1 swings 4 %; a leaf edge of flutter 1 flaps 0.6 %.
constexpr float SchwungMittel = 0.02f;
constexpr float SchwungAusschlag = 0.015f;
constexpr float BiegungAusschlag = 0.04f;
constexpr float FlatternAusschlag = 0.006f;

// Strongest wind the controls offer; 1 is a fresh breeze.
constexpr float WindStaerkeMax = 3.0f;

// What the user sets: strength and the direction it blows towards, in
// degrees in the ground plane, 0 along +x, 90 along +z (towards the viewer
// of the start view).
struct Windeinstellung {
  float Staerke = 1.0f;
  float Richtung = 0.0f;
};

// The weights of the five shapes at one moment.
struct Windgewichte {
  float Schwung = 0.0f;
  float BiegungCos = 0.0f;
  float BiegungSin = 0.0f;
  float FlatternCos = 0.0f;
  float FlatternSin = 0.0f;
};

// The five shapes of one vertex: the offset each adds at weight 1.
struct Windformen {
  CVektor Schwung;      // along the wind, times the trunk sway
  CVektor BiegungCos;   // along the wind, times the bend and cos(2 pi phase)
  CVektor BiegungSin;   // ... and sin(2 pi phase)
  CVektor FlatternCos;  // along the normal, times the flutter and cos(2 pi phase)
  CVektor FlatternSin;  // ... and sin(2 pi phase)
};

// The weights at `zeit` seconds for wind of `staerke`.
Windgewichte WindGewichte(float zeit, float staerke);

// The unit vector the wind blows along, for `richtung` degrees.
CVektor Windrichtung(float richtung);

// The shapes of a vertex with wind values `w` and normal `normale` (any
// length; none when zero) in a tree `baumhoehe` cm high.
Windformen WindFormen(const Windwerte& w, const CVektor& normale, float baumhoehe, const CVektor& richtung);

// The vertex's offset: its shapes times the weights, summed.
CVektor WindVersatz(const Windformen& formen, const Windgewichte& g);

// The height the wind values and offsets of a mesh are measured against:
// its highest point above the foot, at least 1 cm.
float WindBaumhoehe(const Baumnetz& netz);

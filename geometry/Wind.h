#pragma once

// Wind data per vertex, worked out from the skeleton (not painted): what an
// engine's vegetation shader, the view's wind shader and the exported
// morph targets all read. Every value lies in [0, 1].

#include <cstdint>

#include "Netz.h"

struct Windwerte {
  float Flattern = 0.0f;  // leaves: 0 at the stem point, rising to the tip and edges
  float Phase = 0.0f;     // one value per branch (from its id), shared by its leaves
  float Biegung = 0.0f;   // 0 at a branch's foot, rising to its tip; more for thin, high branches
  float Schwung = 0.0f;   // trunk sway: 0 at the ground, rising with height
};

// What a vertex's wind values follow.
struct Windlage {
  float Hoehe = 0.0f;       // above the tree's foot, cm
  float Baumhoehe = 1.0f;   // the tree's height, cm
  int32_t Stufe = 0;        // branch level, 0 the trunk
  int32_t Stufen = 1;       // levels of the tree (the trunk's D)
  int32_t Zweig = 0;        // the branch's depth-first number
  float Astlage = 0.0f;     // 0 at the branch's foot .. 1 at its tip
  bool Blatt = false;
  float Blattabstand = 0.0f;  // leaves: distance from the stem point over the largest such, 0..1
};

Windwerte WindWerte(const Windlage& lage);

// The wind values of every vertex of a part filled with channels
// (NetzBauen(..., kanaele = true)): 4 floats per vertex in the order of
// Windwerte. `stufen` is the trunk's D (AnzahlKnoten), `baumhoehe` the
// tree's height in cm; `blatt` the leaf model (for the flutter).
Zahlenliste WindFuerTeil(const Netzteil& teil, bool laub, int32_t stufen, float baumhoehe,
                         const CBlatt& blatt);

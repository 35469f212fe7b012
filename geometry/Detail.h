#pragma once

// How much of the tree an emission draws: what levels of detail vary. The
// default, Voll(), is the tree as the parameters describe it, bit for bit.

#include <cstdint>

struct Detail {
  // Rings: at most this many segments per branch (AnzahlSegmente.Max = 8).
  int32_t MaxSegmente = 8;
  // Sides: at most this many per ring (AnzahlSeiten.Max = 16; at least 3).
  int32_t MaxSeiten = 16;
  // Branches thinner than this at their foot (cm) are dropped with their
  // subtrees from the wood, as MinRad drops them; their leaves stay.
  float MinRadius = 0.0f;
  // Share of the leaves kept (0..1), spread evenly over the running leaf
  // number, and the scale of each kept leaf.
  float Blattanteil = 1.0f;
  float Blattskala = 1.0f;

  static Detail Voll() { return {}; }
  bool IstVoll() const {
    return MaxSegmente >= 8 && MaxSeiten >= 16 && MinRadius <= 0.0f && Blattanteil >= 1.0f &&
           Blattskala == 1.0f;
  }
  // Whether the leaf with running number `nummer` is drawn.
  bool BlattBehalten(int64_t nummer) const {
    if (Blattanteil >= 1.0f) return true;
    if (Blattanteil <= 0.0f) return false;
    return int64_t(double(nummer + 1) * Blattanteil) != int64_t(double(nummer) * Blattanteil);
  }
  // Kept leaves among running numbers [erstes, erstes + anzahl).
  int64_t BlaetterBehalten(int64_t erstes, int64_t anzahl) const {
    if (Blattanteil >= 1.0f) return anzahl;
    if (Blattanteil <= 0.0f) return 0;
    return int64_t(double(erstes + anzahl) * Blattanteil) - int64_t(double(erstes) * Blattanteil);
  }
};

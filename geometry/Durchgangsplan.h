#pragma once

// The walk of the two emitters without emitting: which branches are drawn,
// which carry leaves, and how much each of them adds. It follows the rules
// of the wood and leaf passes, so that work can be split and output sized
// before the emitters run; users check what the emitters then really sent
// and fall back to a plain pass should the two ever disagree.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Blattdaten.h"
#include "Parameter.h"

// One drawn branch, or one branch's leaves, and where its corners begin.
struct Auftrag {
  const CAst* Knoten;
  CVektor Fuss;
  int32_t D;
  int32_t KindIndex;    // wood: the slot in the parent
  int32_t ErstesBlatt;  // leaves: the running leaf number of the first one
  std::size_t Anfang;   // first corner of one drawing pass (three per triangle)
};

struct Durchgangsplan {
  std::vector<Auftrag> Holz;
  std::vector<Auftrag> Laub;  // empty when the tree has no leaves
  std::size_t Holzecken = 0;  // three per triangle
  std::size_t Laubecken = 0;
  // The ring points the wood pass writes for a recording output: each ring
  // of a branch once.
  std::size_t Holzpunkte = 0;
  int64_t Blaetter = 0;
};

// Needs a grown skeleton (`satz.Stamm`).
Durchgangsplan DurchgangPlanen(const CParameterSatz& satz, const CBlatt& blatt);
// The same counts without the lists of jobs.
Durchgangsplan DurchgangZaehlen(const CParameterSatz& satz, const CBlatt& blatt);

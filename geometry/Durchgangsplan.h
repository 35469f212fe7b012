#pragma once

// A pass worked out before it runs: which branches are drawn, which carry
// leaves, and how much each of them adds, from the same branch walk the
// emitters follow. Work is split and output sized with it; users still check
// what the emitters then really sent and fall back to a plain pass should the
// two ever disagree.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Blattdaten.h"
#include "Detail.h"
#include "Parameter.h"
#include "Zweiglauf.h"

// One drawn branch, or one branch's leaves, and where its output begins.
struct Auftrag {
  Zweigbesuch Zweig;
  int32_t ErstesBlatt = 0;     // leaves: the running leaf number of the first one
  std::size_t Anfang = 0;      // first corner of one drawing pass (three per triangle)
  std::size_t Punktanfang = 0; // first point of the part in the export numbering
};

struct Durchgangsplan {
  std::vector<Auftrag> Holz;
  std::vector<Auftrag> Laub;  // empty when the tree has no leaves
  std::size_t Holzecken = 0;  // three per triangle
  std::size_t Laubecken = 0;
  // The ring points the wood pass writes for a recording output: each ring
  // of a branch once.
  std::size_t Holzpunkte = 0;
  int64_t Blaetter = 0;       // leaves passed (the running leaf number at the end)
  int64_t GezeigteBlaetter = 0;  // of them drawn at this detail
};

// Which parts' jobs a plan lists (the counts cover both).
enum class Planteile { Beide, Holz, Laub };

// Needs a grown skeleton (`satz.Stamm`).
Durchgangsplan DurchgangPlanen(const CParameterSatz& satz, const CBlatt& blatt,
                               const Detail& detail = Detail::Voll(), Planteile teile = Planteile::Beide);
// The same counts without the lists of jobs.
Durchgangsplan DurchgangZaehlen(const CParameterSatz& satz, const CBlatt& blatt,
                                const Detail& detail = Detail::Voll());

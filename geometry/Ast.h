#pragma once

// The branch skeleton: one node per branch, grown recursively from the
// parameter set and the random table.

#include <cstdint>
#include <memory>

#include "Parameter.h"
#include "Vektor.h"

constexpr int MaxKinder = 64;  // equals AnzahlZweige.Max

struct CAst {
  CMatrix Lage;  // row y is the growth direction
  float Laenge = 0.0f;
  float RadiusFaktor = 1.0f;
  CAst* Kinder[MaxKinder] = {};  // owned by this branch
};

// Frees a skeleton from its trunk down.
struct AstwerkFreigabe {
  void operator()(CAst* stamm) const noexcept;
};
// A grown skeleton, owned: the one kind of object that frees branches.
// Whoever grows a tree holds one (Skelett, Arbeitsbaum); a parameter set
// only views it (CParameterSatz::Stamm), so no copy of the values can free
// it or keep it alive.
using Astwerk = std::unique_ptr<CAst, AstwerkFreigabe>;

// The branching rule that growing, the branch counts and the size
// prediction share. A middle child (slot 0 when Mittelast is set) keeps its
// parent's side steps; every other child adds one. A branch grows while
// levels are left and its side steps stay below RekursionStop.
inline bool IstMittelast(const CParameterSatz& satz, int32_t slot) {
  return satz.Mittelast && slot == 0;
}
inline int32_t KindSeitenschritte(const CParameterSatz& satz, int32_t seite, int32_t slot) {
  return IstMittelast(satz, slot) ? seite : seite + 1;
}
inline bool AstWaechst(const CParameterSatz& satz, int32_t rest, int32_t seite) {
  return rest > 0 && seite < satz.RekursionStop.Wert;
}
// Children of one branch that keep its side steps, and those that add one.
inline int32_t Mittelkinder(const CParameterSatz& satz) { return satz.Mittelast ? 1 : 0; }
inline int32_t Seitenkinder(const CParameterSatz& satz) {
  return satz.AnzahlZweige.Wert - Mittelkinder(satz);
}

// What growing reads and advances besides the parameter set: the random
// table with its read position, and the count of branches created.
struct Wachstum {
  const float* Zufallstabelle = nullptr;  // Zufallsgroesse entries
  int32_t Zufallsindex = 0;
  int32_t Zweige = 0;

  // The next offset of the table, scaled by the set's Zufall.
  float Zufallswert(const CParameterSatz& satz);
};

// A whole skeleton from the trunk, reading the table from its start (the
// radius table of `satz` is not needed for growing). With `faeden` 2 a large
// tree grows in two threads, into the very same skeleton, read position and
// count as in one.
Astwerk BaumWachsen(const CParameterSatz& satz, Wachstum& wachstum, int faeden = 1);

// Grows the skeleton of `satz` anew from the start of `zufallstabelle`: the
// radius table and the leaves' ring offsets into `satz`, the branches into
// `aeste`, which `satz` then views. The old branches of `aeste` are freed
// first. Returns the read position and count of branches.
Wachstum SkelettWachsen(CParameterSatz& satz, Astwerk& aeste, const float* zufallstabelle,
                        int faeden = 1);

// The radius table and total length of the main axis.
void RadienBerechnen(CParameterSatz& satz);

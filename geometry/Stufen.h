#pragma once

// Levels of detail of one tree: LOD0 is the tree as drawn; LOD1..LOD3 are
// meshed from the same skeleton and random table with less detail; LOD4 is
// the billboard (baked pictures on crossed quads, see bake/).
//
// How a meshed level is chosen: its budget is its share of LOD0's
// triangles (as an export holds them, without those of no area). Every
// coarser wood (fewer sides per ring, fewer rings per branch, branches below
// a foot radius dropped) that fits the budget is tried, the leaves getting
// what the wood leaves over: a share of them, spread evenly over the tree,
// each raised in size (at most MaxBlattvergroesserung times) so that the
// crown covers about as much as before. Of these the one that keeps most of
// the tree's outline wins: the wood's side outline (its width as the rings
// show it, the dropped branches' outline lost) and the leaves' coverage,
// each weighed by its share of the tree's outline. A leaf model of many
// triangles may instead be drawn as a card: one quad around it carrying the
// same picture, so that the leaf picture's cut-out keeps its outline, and
// every leaf can stay at a fraction of the triangles.

#include <cstdint>

#include "Baum.h"
#include "Blattdaten.h"
#include "Detail.h"
#include "Parameter.h"

constexpr int NetzStufen = 4;     // LOD0..LOD3, meshed
constexpr int AlleStufen = 5;     // and the billboard
constexpr int PlakatStufe = 4;

// How much larger a kept leaf may become at a coarser level.
constexpr float MaxBlattvergroesserung = 1.3f;

// The share of LOD0's triangles each meshed level aims at (LOD1..LOD3).
struct Stufenanteile {
  float Anteil[3] = {0.45f, 0.20f, 0.08f};
  // Each share within (0, 1] and no level above the one before.
  bool Gueltig() const;
};

// What a meshed level draws: the detail, and the leaf model (the tree's own
// or its card).
struct Stufenform {
  Detail Stufe;
  CBlatt Blatt;
  bool Karte = false;  // Blatt is the card of the tree's leaf
};

// The form of mesh level `stufe` (0..3) of a grown tree (`satz.Stamm`);
// level 0 is the tree as drawn, Detail::Voll() with its own leaf.
Stufenform StufeBerechnen(const CParameterSatz& satz, const CBlatt& blatt, int stufe,
                          const Stufenanteile& anteile = {});

// The card of a leaf model: two triangles over the box of its points (at
// their mean depth), the picture mapped as the leaf maps it, facing the way
// the leaf faces.
CBlatt Blattkarte(const CBlatt& blatt);

// The detail of mesh level `stufe` (0..3) of a grown tree; level 0 is
// Detail::Voll(). Draw it with StufeBerechnen's leaf.
Detail StufenDetail(const Baum& baum, const Skelett& skelett, int stufe,
                    const Stufenanteile& anteile = {});
// The same for a parameter set with its grown skeleton (`satz.Stamm`).
Detail StufenDetail(const CParameterSatz& satz, const CBlatt& blatt, int stufe,
                    const Stufenanteile& anteile = {});

// Triangles of a pass at `detail` as an export holds them: the emitted ones
// but for those without area (the rings and cap tops that shrink to a
// point). Worked out from the branch walk, without emitting.
int64_t Stufendreiecke(const CParameterSatz& satz, const CBlatt& blatt, const Detail& detail);

#pragma once

// Levels of detail of one tree: LOD0 is the tree as drawn; LOD1..LOD3 are
// meshed from the same skeleton and random table with less detail; LOD4 is
// the billboard (baked pictures on crossed quads, see bake/).

#include "Baum.h"
#include "Detail.h"

constexpr int NetzStufen = 4;     // LOD0..LOD3, meshed
constexpr int AlleStufen = 5;     // and the billboard
constexpr int PlakatStufe = 4;

// The share of LOD0's triangles each meshed level aims at (LOD1..LOD3).
struct Stufenanteile {
  float Anteil[3] = {0.45f, 0.20f, 0.08f};
};

// The detail of mesh level `stufe` (0..3) of a grown tree; level 0 is
// Detail::Voll().
Detail StufenDetail(const Baum& baum, const Skelett& skelett, int stufe,
                    const Stufenanteile& anteile = {});

#pragma once

// The chain of levels of detail in one file, arranged so that an engine
// builds its level group by itself:
//  - glTF (.glb, .gltf): a root node NAME with the children NAME_LOD0 ...
//    NAME_LOD4, each holding its parts (NAME_LODn_Wood, NAME_LODn_Leaves,
//    NAME_LOD4_Billboard); LOD0 names the lower levels in MSFT_lod (used,
//    never required: a reader without it shows the nodes as they are) with
//    the screen coverage where each level ends in its extras;
//  - OBJ: an object and group per level, the billboard's picture in the MTL.
// LOD0 is the tree as the plain export writes it. The billboard (LOD4) is
// baked beforehand (bake/) and handed in as quads with their picture.
// Optionally NAME-colonly: capsules around the trunk and the main branches,
// which engines that know the suffix turn into collision shapes.
// With a wind layout (Exportoptionen::Wind) every level carries the wind
// data in glTF and FBX, as the plain export writes it: LOD1..LOD3 worked out
// from the same skeleton at their own detail; the billboard sways as the
// trunk (its sway from the height, the trunk's phase, no bend or flutter).
// OBJ has no place for it (a note says so). The wind animation is refused.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Exportaussehen.h"
#include "Exportbericht.h"
#include "geometry/Parameter.h"
#include "geometry/Blattdaten.h"
#include "geometry/Stufen.h"

// The billboard in the exports' frame (metres, +Y up): four corners per
// quad, texture coordinates from the picture's bottom left, and its picture.
struct Plakatnetz {
  std::vector<float> Positionen, Normalen, Texturkoordinaten;
  std::vector<uint32_t> Indizes;
  std::string Png;       // RGBA, alpha cut
  std::string MaskePng;  // the alpha as grey, for OBJ's opacity map
};

class Netzsenke;
// The billboard's corners and triangles, as a writer's sink takes a part.
void PlakatSenden(const Plakatnetz& plakat, Netzsenke& senke);

struct Stufenauftrag {
  // The grown tree: parameters with their skeleton, random table, leaf.
  const CParameterSatz* Satz = nullptr;
  const float* Zufallstabelle = nullptr;
  const CBlatt* Blatt = nullptr;
  Stufenanteile Anteile;
  // The levels written, 0..4 in rising order.
  std::vector<int> Stufen{0, 1, 2, 3, 4};
  const Plakatnetz* Plakat = nullptr;  // needed for level 4
  bool Kollision = false;
};

// Where each level stops being shown: the share of the screen's height the
// tree covers (LOD0 down to the first value, ... the billboard down to the
// last; below it nothing). Chosen for the sizes the levels are made for:
// LOD1 about 256 pixels high, LOD2 128, LOD3 and the billboard 64 on a
// screen 1080 pixels high.
extern const double Bildschirmanteile[AlleStufen];

// The level shown when the tree covers `anteil` of the screen's height, as
// the coverages above divide them: 0..4, or -1 below the billboard's (not
// drawn).
int StufeBeiAnteil(double anteil);

// Writes the levels to `pfad` (.glb, .gltf, .obj or .fbx; FBX tells
// `fortschritt` after each level).
Ergebnis<Exportbericht> StufenSpeichern(const std::string& pfad, const Stufenauftrag& auftrag,
                                        const Exportaussehen& aussehen, const Exportoptionen& optionen = {},
                                        const std::function<void(int fertig, int gesamt)>& fortschritt = {});

// Export triangles of each level (as `info --lod` reports them): levels 0-3
// as the plain export would hold them, 4 the billboard's two per quad.
std::vector<uint64_t> Stufenexportdreiecke(const Stufenauftrag& auftrag, int plakatseiten);

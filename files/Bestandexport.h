#pragma once

// A stand of trees as one glTF file (.glb or .gltf): the trees of a stand
// (Bestand.h), each a variant of one of the given trees, with every
// variant's meshes and every picture stored once. Every placed tree is a
// root node NAME_i (its place, turn and scale) whose children NAME_i_Wood
// and NAME_i_Leaves point at the meshes of its variant: plain reuse of
// meshes, which every reader of glTF understands.
//
// With instances, a second scene NAME_Instances holds the same stand as one
// node per variant and part carrying EXT_mesh_gpu_instancing: the places of
// all its trees. The first scene, the one readers open, needs no
// extension, so the extension is listed as used, never as required; a
// reader that knows it may open the second scene and draw each mesh in one
// call. Nothing is drawn twice in either scene.
//
// With levels of detail every placed tree is arranged as the chain export
// arranges one tree: the root NAME_i with the children NAME_i_LOD0 ...
// NAME_i_LOD3 (and NAME_i_LOD4, the billboard, when billboards are baked),
// each holding its parts, LOD0 naming the lower levels in MSFT_lod (used,
// never required) with the screen coverage where each ends in its extras.
// Each variant's levels, like its full meshes, are stored once; LOD0 is the
// variant's full mesh. The instances' scene places the full meshes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Bestandsbaum.h"
#include "Stufenexport.h"
#include "base/Ergebnis.h"
#include "geometry/Bestand.h"
#include "geometry/Saatvariante.h"

// Largest stand file: everything is gathered in memory before the file is
// written.
constexpr uint64_t MaxBestandBytes = 1ull << 30;
// Largest number of variants per tree.
constexpr int32_t MaxBestandVariantenJeBaum = 16;

struct Bestandsoptionen {
  int32_t Anzahl = 0;
  int64_t BreiteCm = 0;
  int64_t TiefeCm = 0;
  int64_t AbstandCm = 0;
  uint64_t Saat = 0;
  int32_t SkalaProzent = 10;
  // 0: every tree as it is. K: K variants of every tree, variant k (from 1)
  // with the random table `variants` gives variant k of the seed.
  int32_t Varianten = 0;
  // Parameters each variant changes, as `variants --jitter` changes them
  // (only with Varianten).
  std::vector<Zitterangabe> Zittern;
  bool Instanzen = false;
  bool Boden = false;  // a ground plane under the area
  // Every tree as its chain of levels of detail, the meshed levels at these
  // shares of LOD0's triangles.
  bool Stufen = false;
  Stufenanteile Anteile;
  uint64_t MaxBytes = MaxBestandBytes;  // at most MaxBestandBytes
};

// A tree the stand places: which given tree, which variant (0 the tree
// itself), and its value.
struct Bestandsvariante {
  int32_t Baum = 0;
  int32_t Nummer = 0;
  ::Baum Wert;
  std::string Name;  // NAME or NAME_k
};

struct Bestandsplan {
  std::vector<Bestandsvariante> Varianten;
  std::vector<Baumplatz> Plaetze;  // Baum: index into Varianten
};

// The variants and the places. Refused, with a message naming the bound,
// when the stand is outside the bounds of Bestand.h, a tree or a variant
// would grow over the size bound of one tree, or more than
// MaxBestandVariantenJeBaum variants are asked.
Ergebnis<Bestandsplan> BestandsplanMachen(const std::vector<Bestandsbaum>& baeume,
                                          const Bestandsoptionen& optionen);

struct Bestandsbericht {
  int32_t Baeume = 0;   // placed
  int32_t Netze = 0;    // meshes per part: the variants placed at least once
  uint64_t Bytes = 0;   // of the file (.glb) or of all files (.gltf)
  std::vector<std::string> Hinweise;
};

// Told the variants meshed so far and how many there are; false stops the
// export, which then writes nothing.
using Bestandsfortschritt = std::function<bool(int32_t fertig, int32_t gesamt)>;

// Bakes the billboard of a variant of `baum`, grown into `skelett` (the
// levels' LOD4): its quads and picture. Baking needs the view's renderer,
// which the caller has.
using Plakatbaecker = std::function<Ergebnis<Plakatnetz>(const Bestandsvariante& variante, const Skelett& skelett,
                                                         const Bestandsbaum& baum)>;

// Writes the stand to `pfad` (.glb or .gltf). With levels of detail and a
// baker every tree also gets its billboard. On any refusal nothing is
// written and an old file stays.
Ergebnis<Bestandsbericht> BestandExportieren(const std::string& pfad, const std::vector<Bestandsbaum>& baeume,
                                             const Bestandsoptionen& optionen,
                                             const Bestandsfortschritt& fortschritt = {},
                                             const Plakatbaecker& plakate = {});


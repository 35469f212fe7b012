#pragma once

// FBX export through assimp's exporter (binary FBX 7.4): the same prepared
// triangles as the glTF export (the editor's axes, no triangles without
// area, the leaves' corners shared), with the names of the glTF export: a
// root node NAME, under it NAME_Wood and NAME_Leaves, the materials
// NAME_Bark and NAME_Leaf. FBX counts in centimetres (assimp writes a unit
// of 1 cm), so the corners are written in cm and the tree has its size in
// every reader. The pictures are written beside the file (NAME_bark.jpg,
// NAME_leaf.png) and named relatively; assimp's FBX writer embeds none.
//
// A chain of levels puts each level under a node NAME_LOD0 .. NAME_LODn
// below the root (the parts then NAME_LODi_Wood, NAME_LODi_Leaves), the
// naming from which engines build a LOD group; a billboard, when given, is
// the last level, with its own picture NAME_billboard.png.
//
// With a wind layout (Exportoptionen::Wind) each part carries the wind
// data as the glTF export does: the colour as vertex colours, the second
// texture coordinates as a second UV set, the same numbers the glTF's
// normalised attributes hold. FBX gets no wind animation.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Exportaussehen.h"
#include "Exportbericht.h"
#include "geometry/Exportausgabe.h"

// The billboard level: its quads in the exports' frame (metres, +Y up),
// texture coordinates with the origin at the picture's bottom left, and
// the picture as PNG bytes.
struct Fbxplakat {
  std::vector<float> Positionen, Normalen, Texturkoordinaten;
  std::vector<uint32_t> Indizes;
  std::string Png;
};

struct Plakatnetz;
// The chain's billboard (files/Stufenexport.h) as this writer takes it.
Fbxplakat FbxplakatVon(const Plakatnetz& netz);

// Called after each level with the levels done and all levels.
using Fbxfortschritt = std::function<void(int fertig, int gesamt)>;

// One tree, as the glTF export writes it.
Ergebnis<Exportbericht> FbxSpeichern(const std::string& pfad, Exportquelle& quelle, const Exportaussehen& aussehen,
                                     const Exportoptionen& optionen = {});

// A chain: `stufen` are the mesh levels from LOD0 on; `plakat` (may be
// null) follows them as the last level.
Ergebnis<Exportbericht> FbxKetteSpeichern(const std::string& pfad, const std::vector<Exportquelle*>& stufen,
                                          const Exportaussehen& aussehen, const Exportoptionen& optionen = {},
                                          const Fbxplakat* plakat = nullptr, const Fbxfortschritt& fortschritt = {});

#pragma once

// glTF 2.0 export: `.glb` (one file, pictures inside) or `.gltf` (JSON with
// a `.bin` and the pictures beside it). A scene and a root node named after
// the tree (see Exportoptionen), under it the parts NAME_Wood and
// NAME_Leaves with the materials NAME_Bark and NAME_Leaf; metres, the
// editor's axes (see Exportnetz.h); the triangles of one drawing pass with
// the normals and texture coordinates they are drawn with, but for those
// without area, and the leaves' corners shared. With the options' wind
// layout or animation each corner carries its wind data as well
// (Windexport.h).

#include <string>

#include "Exportaussehen.h"
#include "Exportbericht.h"
#include "geometry/Exportausgabe.h"

Ergebnis<Exportbericht> GltfSpeichern(const std::string& pfad, Exportquelle& quelle,
                                      const Exportaussehen& aussehen, bool binaer,
                                      const Exportoptionen& optionen = {});

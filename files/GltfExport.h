#pragma once

// glTF 2.0 export: `.glb` (one file, pictures inside) or `.gltf` (JSON with
// a `.bin` and the pictures beside it). Two nodes and meshes, "Wood" and
// "Leaves", materials "Bark" and "Leaf"; metres, Y up; the triangles of one
// drawing pass with the normals and texture coordinates they are drawn with.

#include <string>

#include "Exportaussehen.h"
#include "geometry/Exportausgabe.h"

Exportergebnis GltfSpeichern(const std::string& pfad, Exportquelle& quelle,
                             const Exportaussehen& aussehen, bool binaer);

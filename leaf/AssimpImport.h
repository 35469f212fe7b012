#pragma once

// Leaf meshes from the formats the assimp library reads (OBJ, PLY, glTF,
// STL, COLLADA, ...): the first node of the scene that holds triangles, with
// the transform that places it.

#include <string>
#include <vector>

#include "Blattuebernahme.h"
#include "base/Ergebnis.h"

// Every file the import opens (the mesh file and the files it names, such as
// a material library or a glTF buffer) is read as a regular file of at most
// `hoechstens` bytes, opened without blocking. The node's meshes (one per
// material in most formats) are joined; points at the same place become one,
// so that a seam of texture coordinates does not split the leaf.
// A failure says why, without the file's name: a file that cannot be read
// or whose folder cannot be found (Datei), or one that is no mesh the leaf
// can take (Beschaedigt). Running out of memory throws std::bad_alloc.
Ergebnis<Rohblatt> AssimpLesen(const std::string& pfad, std::uint64_t hoechstens);

// The extensions the library reads, lower case, without the dot.
std::vector<std::string> AssimpEndungen();

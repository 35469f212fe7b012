#pragma once

// The export formats, chosen by the target's extension.

#include <string>

#include "Exportaussehen.h"
#include "Exportbericht.h"
#include "geometry/Exportausgabe.h"

enum class Exportformat { Unbekannt, Vrml2, Glb, Gltf, Obj, Fbx };

// By the lower-cased last extension: .wrl, .glb, .gltf, .obj, .fbx.
Exportformat ExportformatAusPfad(const std::string& pfad);

// Writes the tree at `pfad` in the format of its extension.
Ergebnis<Exportbericht> Exportieren(const std::string& pfad, Exportquelle& quelle, const Exportaussehen& aussehen,
                                    const Exportoptionen& optionen = {});

// The triangles a glTF export holds (an OBJ adds the leaves' back faces):
// those the view draws but for the ones without area.
uint64_t Exportdreiecke(Exportquelle& quelle);

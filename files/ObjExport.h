#pragma once

// Wavefront OBJ export with its MTL file: an object and group per part,
// NAME_Wood and NAME_Leaves, materials NAME_Bark and NAME_Leaf (see
// Exportoptionen), metres in the editor's axes (see Exportnetz.h), the
// leaves with back faces unless left out, and the pictures beside the
// `.obj`: the leaf as a cut-out RGBA PNG, its coverage once more as a grey
// PNG for the opacity map (map_d), which readers take from different
// channels.

#include <string>

#include "Exportaussehen.h"
#include "Exportbericht.h"
#include "geometry/Exportausgabe.h"

Ergebnis<Exportbericht> ObjSpeichern(const std::string& pfad, Exportquelle& quelle,
                                     const Exportaussehen& aussehen, const Exportoptionen& optionen = {});

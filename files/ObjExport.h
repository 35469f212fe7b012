#pragma once

// Wavefront OBJ export with its MTL file: groups "Wood" and "Leaves",
// materials "Bark" and "Leaf", metres, and the pictures beside the `.obj`
// (the leaf as an RGBA PNG that also serves as its opacity map).

#include <string>

#include "Exportaussehen.h"
#include "geometry/Exportausgabe.h"

Exportergebnis ObjSpeichern(const std::string& pfad, Exportquelle& quelle,
                            const Exportaussehen& aussehen);

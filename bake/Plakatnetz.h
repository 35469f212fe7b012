#pragma once

// A baked billboard as the chain's writers take it: its quads and its
// picture encoded as PNG, with the alpha as a grey picture for OBJ.

#include "bake/Plakatbacken.h"
#include "files/Stufenexport.h"

Plakatnetz PlakatnetzVon(const Plakatbild& plakat);

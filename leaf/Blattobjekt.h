#pragma once

// The leaf object import of the menu and the command line: a VRML file goes
// to the program's own VRML reader, every other format to assimp; both end in
// the same checks and scaling.

#include <string>
#include <vector>

#include "Blattuebernahme.h"

// Imports the file into `blatt`. On failure the leaf is unchanged and the
// message names the file and the reason.
ImportErgebnis Blattobjekt_laden(const std::string& pfad, Blattebene ebene, CBlatt& blatt,
                                 Blattbedienung& bedienung);

// Every extension the import reads, lower case and without the dot, "wrl"
// first.
std::vector<std::string> BlattobjektEndungen();

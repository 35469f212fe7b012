#pragma once

// The leaf object import of the menu, drag-and-drop and the command line: a
// VRML file goes to the program's own VRML reader, every other format the
// leaf reader accepts to the leaf reader process (Blattleser.h), which reads
// it with assimp; both end in the same checks and scaling.

#include <string>
#include <vector>

#include "Blattuebernahme.h"

// Imports the file into `blatt`, the leaf of the tree with the values
// `baum`. On failure the leaf is unchanged and the error names the file and
// the reason: besides those of WRL_Blatt_einlesen and the leaf reader, a
// format the import does not read (Eingabe).
Status Blattobjekt_laden(const std::string& pfad, Blattebene ebene, CBlatt& blatt,
                         const CParameterSatz& baum, Blattbedienung& bedienung);

// Every extension the import reads, lower case and without the dot, "wrl"
// first: the formats a leaf sensibly comes in, each tried with a file
// written by Blender or assimp. Other files are refused with "not a leaf
// format we read" before any reader sees them.
std::vector<std::string> BlattobjektEndungen();

// The same formats by name, for messages.
std::string BlattobjektFormate();

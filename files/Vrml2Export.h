#pragma once

// VRML 2.0 export of the tree: one indexed face set for the wood, one for all
// leaves, composed from the scratch files of an export pass.

#include <string>

#include "Fensterzustand.h"

// Writes the file at `pfad`; scratch files go to `scratchOrdner` (the
// program's directory) and are gone afterwards, also on failure. The target
// is replaced only after everything was written.
bool VRML2Speichern(const std::string& pfad, const Fensterzustand& zustand,
                    const std::string& scratchOrdner, std::string& fehler);

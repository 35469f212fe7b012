#pragma once

// VRML 2.0 export of the tree: one indexed face set for the wood, one for all
// leaves.

#include <string>

#include "Exportaussehen.h"
#include "Exportbericht.h"
#include "geometry/Exportausgabe.h"

// Writes the file at `pfad`; the target is replaced only after everything
// was written. No scratch file is made: each list is written by its own run
// of the emitters. The pictures the file names are copied beside it (see
// BilderDaneben).
Ergebnis<Exportbericht> VRML2Speichern(const std::string& pfad, Exportquelle& quelle,
                                       const Exportaussehen& aussehen, const Exportoptionen& optionen = {});

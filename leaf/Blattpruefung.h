#pragma once

// The one check every imported leaf mesh passes before it may become the
// leaf, whatever reader delivered it (the VRML reader in this process, the
// leaf reader's answer from its own process).

#include "Blattuebernahme.h"
#include "base/Ergebnis.h"

// Refuses, each with its own sentence: more points than a leaf may hold,
// coordinates or texture coordinates that are not finite numbers, an extent
// that overflows, all points at one place, face or texture indices outside
// their arrays, no point or no triangle at all, and a mesh whose triangles
// all have no area (only with `flaecheVerlangt`: the VRML import has always
// taken a leaf of slivers whose points spread along the leaf, and its tests
// build their leaves so).
Status RohblattPruefen(const Rohblatt& netz, bool flaecheVerlangt = true);

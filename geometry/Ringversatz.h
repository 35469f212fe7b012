#pragma once

// The sideways offsets of a branch's rings (its wiggle and bend), and the
// offsets the leaves sit on. Both follow from the parameters and the random
// table alone, so the skeleton keeps the leaves' share and the leaf pass
// needs no wood pass before it.

#include "Parameter.h"
#include "Vektor.h"

struct CAst;

// Offsets of rings 0..segmente of one branch (0 and the last are zero;
// `segmente` is AnzahlSegmente unless a detail has fewer); `gebogen` for the
// trunk and every middle child, which follow the bend. `zufallstabelle`
// holds Zufallsgroesse entries.
void RingversatzBerechnen(const CParameterSatz& satz, const float* zufallstabelle, int32_t segmente,
                          bool gebogen, CVektor (&versatz)[MaxSegmentversatz]);

// The branch whose rings the leaves are placed with: the last one the wood
// pass draws (depth first, thin branches skipped with their subtrees), as
// the wood and leaf passes have always shared it. All zero when the trunk is
// too thin to draw. Needs the grown skeleton and radius table of `satz`.
void BlattversatzBerechnen(const CParameterSatz& satz, const float* zufallstabelle,
                           CVektor (&versatz)[MaxSegmentversatz]);

// Whether the wood pass draws branch `knoten` at depth `d` (MinRad).
bool AstGezeichnet(const CParameterSatz& satz, const CAst& knoten, int32_t d);

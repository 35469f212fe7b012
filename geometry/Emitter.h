#pragma once

// The wood and leaf emitters: walk the skeleton depth first and send every
// branch's tube and every leaf to a geometry output.

#include <cstdint>

#include "Ast.h"
#include "Geometrieausgabe.h"
#include "Parameter.h"
#include "leaf/Blatt.h"

constexpr int PunktpufferGroesse = 10000;
constexpr int MaxSegmentversatz = 10;

// Vertex buffer of the segment or leaf being emitted.
extern CPunkt Punktpuffer[PunktpufferGroesse];
// Sideways ring offsets of the branch the wood emitter processed last; the
// leaf emitter places its leaves with them.
extern CVektor Segmentversatz[MaxSegmentversatz];

// Leaves and triangles of the last drawing pass (or export pass).
extern int32_t ZaehlerBlaetter;
extern int32_t ZaehlerDreiecke;

void AstAusgeben(Geometrieausgabe& ausgabe, const CAst* knoten, float x, float y, float z, int32_t d,
                 int32_t kindIndex);
void BlaetterAusgeben(Geometrieausgabe& ausgabe, const CBlatt& blatt, const CAst* knoten, float x,
                      float y, float z, int32_t d);

// The wood pass from the trunk. Clears Segmentversatz first, so that the
// leaves of a pass never depend on an earlier tree.
void HolzAusgeben(Geometrieausgabe& ausgabe);
// The leaf pass from the trunk; starts the leaf count at 0.
void LaubAusgeben(Geometrieausgabe& ausgabe, const CBlatt& blatt);
// One drawing pass without GL state: counters to 0, the wood, then the
// leaves when `Blaetter` is set.
void BaumAusgeben(Geometrieausgabe& ausgabe, const CBlatt& blatt);

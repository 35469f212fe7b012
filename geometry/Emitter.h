#pragma once

// The wood and leaf emitters: walk the skeleton depth first and send every
// branch's tube and every leaf to a geometry output.
//
// A pass reads the parameter set (with its skeleton `Stamm` and radius
// table), the random table and the leaf, and writes only its output and an
// Emissionszustand. Two passes with two states may run at the same time.

#include <cstdint>
#include <vector>

#include "Ast.h"
#include "Blattdaten.h"
#include "Geometrieausgabe.h"
#include "Parameter.h"

constexpr int PunktpufferGroesse = 10000;

// Scratch and counters of one emission.
struct Emissionszustand {
  Emissionszustand() : Punktpuffer(PunktpufferGroesse) {}

  // Vertices of the segment or leaf being emitted.
  std::vector<CPunkt> Punktpuffer;
  // Running counts of the current pass; the leaf count is also the number
  // that turns each leaf.
  int32_t ZaehlerBlaetter = 0;
  int32_t ZaehlerDreiecke = 0;
  // One leaf's triangles as they are sent.
  std::vector<BlattDreieck> Blattdreiecke;
};

// What one pass emitted.
struct Durchgangszahlen {
  int32_t Blaetter = 0;
  int32_t Dreiecke = 0;
};

// Leaves and triangles of the last drawing pass (or export pass) through
// the program-wide entry points below.
extern int32_t ZaehlerBlaetter;
extern int32_t ZaehlerDreiecke;

// The foot of a branch's children: its own foot plus its axis.
inline CVektor Kindfuss(const CAst& knoten, float x, float y, float z) {
  return CVektor{x, y, z} + knoten.Lage.y * knoten.Laenge;
}

// One branch (d > 0) without its children; false when MinRad skips it, and
// with it its whole subtree.
bool EinenAstAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                      const CParameterSatz& satz, const float* zufallstabelle, const CAst* knoten,
                      float x, float y, float z, int32_t d, int32_t kindIndex);
// The leaves of one branch (0 < d <= BlattStufen), turned on from the
// state's running leaf count.
void BlaetterEinesAstes(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                        const CParameterSatz& satz, const CBlatt& blatt, const CAst* knoten,
                        float x, float y, float z, int32_t d);

void AstAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand, const CParameterSatz& satz,
                 const float* zufallstabelle, const CAst* knoten, float x, float y, float z,
                 int32_t d, int32_t kindIndex);
void BlaetterAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                      const CParameterSatz& satz, const CBlatt& blatt, const CAst* knoten, float x,
                      float y, float z, int32_t d);

// The wood pass from the trunk of `satz`. `zufallstabelle` holds
// Zufallsgroesse entries.
Durchgangszahlen HolzAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                              const CParameterSatz& satz, const float* zufallstabelle);
// The leaf pass from the trunk; starts the leaf count at 0. The leaves sit
// on the skeleton's ring offsets (satz.Blattversatz), so it needs no wood
// pass before it.
Durchgangszahlen LaubAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                              const CParameterSatz& satz, const CBlatt& blatt);
// One drawing pass without GL state: the wood, then the leaves when
// `Blaetter` is set.
Durchgangszahlen BaumAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                              const CParameterSatz& satz, const float* zufallstabelle,
                              const CBlatt& blatt);

// The program's own state, used by the entry points below.
Emissionszustand& Programmemission();

// The same passes on ParameterSatz, Zufallstabelle and the program's state.
// HolzAusgeben adds its triangles to ZaehlerDreiecke; LaubAusgeben sets
// ZaehlerBlaetter and adds its triangles; BaumAusgeben sets both.
void HolzAusgeben(Geometrieausgabe& ausgabe);
void LaubAusgeben(Geometrieausgabe& ausgabe, const CBlatt& blatt);
void BaumAusgeben(Geometrieausgabe& ausgabe, const CBlatt& blatt);

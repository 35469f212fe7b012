#pragma once

// The wood and leaf emitters: follow the branch walk (Zweiglauf.h) and send
// every drawn branch's tube and every leaf to a geometry output, at a level
// of detail (Detail::Voll() is the tree as drawn).
//
// A pass reads the parameter set (with its skeleton `Stamm` and radius
// table), the random table and the leaf, and writes only its output and an
// Emissionszustand. Two passes with two states may run at the same time.

#include <cstdint>
#include <vector>

#include "Ast.h"
#include "Blattdaten.h"
#include "Detail.h"
#include "Geometrieausgabe.h"
#include "Parameter.h"
#include "Zweiglauf.h"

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

// One branch (zweig.Holz) without its children; false when MinRad skips it.
bool EinenAstAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                      const CParameterSatz& satz, const float* zufallstabelle,
                      const Detail& detail, const Zweigbesuch& zweig);
// The leaves of one branch (zweig.Laub), turned on from the state's running
// leaf count.
void BlaetterEinesAstes(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                        const CParameterSatz& satz, const CBlatt& blatt, const Detail& detail,
                        const Zweigbesuch& zweig);

// The wood pass from the trunk of `satz`. `zufallstabelle` holds
// Zufallsgroesse entries.
Durchgangszahlen HolzAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                              const CParameterSatz& satz, const float* zufallstabelle,
                              const Detail& detail = Detail::Voll());
// The leaf pass from the trunk; starts the leaf count at 0. The leaves sit
// on the skeleton's ring offsets (satz.Blattversatz), so it needs no wood
// pass before it.
Durchgangszahlen LaubAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                              const CParameterSatz& satz, const CBlatt& blatt,
                              const Detail& detail = Detail::Voll());
// One drawing pass without GL state: the wood, then the leaves when
// `Blaetter` is set.
Durchgangszahlen BaumAusgeben(Geometrieausgabe& ausgabe, Emissionszustand& zustand,
                              const CParameterSatz& satz, const float* zufallstabelle,
                              const CBlatt& blatt, const Detail& detail = Detail::Voll());


#pragma once

// The tree one editor window or one command-line run works on, as growing
// and drawing see it: the values with the skeleton grown from them, the
// random table and the read position growing left in it, the generator the
// "new" table is drawn from, and what the last rebuild and drawing pass
// counted. Its owner (the window's document, the command line's main) hands
// it to the logic; any number may exist at once.

#include <cstdint>

#include "Ast.h"
#include "Blattdaten.h"
#include "Emitter.h"
#include "Geometrieausgabe.h"
#include "Parameter.h"

struct Arbeitsbaum {
  Arbeitsbaum() = default;
  Arbeitsbaum(const Arbeitsbaum&) = delete;
  Arbeitsbaum& operator=(const Arbeitsbaum&) = delete;

  // Values and switches, with the radius table and ring offsets of the
  // skeleton grown from them; its Stamm views Aeste.
  CParameterSatz Satz;
  Astwerk Aeste;  // the branches the last rebuild grew, owned here
  float Zufallstabelle[Zufallsgroesse] = {};
  int32_t Zufallsindex = 0;  // where growing left the read position; tree files keep it
  Zufallsgenerator Generator;
  int32_t ZaehlerZweige = 0;    // branches of the last rebuild
  int32_t ZaehlerBlaetter = 0;  // leaves and triangles of the last counted pass
  int32_t ZaehlerDreiecke = 0;
};

// Draws the next table from the tree's generator; the read position restarts.
void ZufallstabelleNeu(Arbeitsbaum& baum);

// Drawing passes of the grown tree, each with an emission state of its own,
// that keep the tree's counters: HolzAusgeben adds its triangles to
// ZaehlerDreiecke; LaubAusgeben sets ZaehlerBlaetter and adds its
// triangles; BaumAusgeben sets both.
void HolzAusgeben(Geometrieausgabe& ausgabe, Arbeitsbaum& baum);
void LaubAusgeben(Geometrieausgabe& ausgabe, Arbeitsbaum& baum, const CBlatt& blatt);
void BaumAusgeben(Geometrieausgabe& ausgabe, Arbeitsbaum& baum, const CBlatt& blatt);

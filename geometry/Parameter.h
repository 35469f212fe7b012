#pragma once

// The tree's parameter set, the random table and the rule by which an entered
// text becomes a parameter value.

#include <cstdint>
#include <string>

#include "Vektor.h"

struct CAst;
class Textfeld;

struct CParameter {
  int32_t Wert = 0;
  int32_t Min = 0;
  int32_t Max = 0;
};

constexpr int AnzahlParameter = 22;
// Ring offsets of one branch: AnzahlSegmente.Max + 1 rings, and one spare.
constexpr int MaxSegmentversatz = 10;

struct CParameterSatz {
  CParameter AnzahlKnoten{4, 1, 16};
  CParameter RekursionStop{16, 1, 16};
  CParameter AnzahlZweige{4, 1, 64};
  CParameter Kippwinkel{33, 1, 180};
  CParameter Blattwinkel{0, -180, 180};
  CParameter Drehwinkel{57, 0, 360};
  CParameter VerhNaechster{71, 1, 1000};
  CParameter VerhSeitenast{64, 1, 1000};
  CParameter Laenge{500, 1, 10000};
  CParameter Radius{45, 1, 1000};
  CParameter MinRad{2, 0, 1000};
  CParameter AnzahlSeiten{16, 3, 16};
  CParameter AnzahlSegmente{3, 1, 8};
  CParameter Zufall{24, 0, 1000};
  CParameter Gravitation{10, -100, 100};
  CParameter GravitationBlaetter{10, -100, 100};
  CParameter Biegung_x{0, -360, 360};
  CParameter Biegung_z{0, -360, 360};
  CParameter Blattgroesse{340, 1, 1000};
  CParameter Blattbreite{340, 1, 1000};
  CParameter AnzahlBlaetter{1, 1, 1000};
  CParameter BlattStufen{1, 1, 16};  // Max follows AnzahlKnoten.Max

  bool Mittelast = true;
  bool Kappen = false;
  bool Blaetter = true;

  // The grown skeleton: radius per level, the branches, and the ring
  // offsets every leaf is placed with (see Ringversatz.h). The branches are
  // only viewed here; their owner (an Astwerk in a Skelett or Arbeitsbaum)
  // sets this when it grows them, and a copy of the set never frees them.
  float Radien[17] = {};
  const CAst* Stamm = nullptr;
  CVektor Blattversatz[MaxSegmentversatz] = {};

  // The parameters in the order of the fields above (0 = AnzahlKnoten).
  CParameter& Parameter(int index);
  const CParameter& Parameter(int index) const;
};

// Name of parameter `index` as the program spells it ("AnzahlKnoten").
const char* Parametername(int index);
// Index of a parameter name (case-sensitive), or -1.
int Parameterindex(const std::string& name);

// Entries of a random table: offsets drawn from the generator below.
constexpr int Zufallsgroesse = 1000;

// The 64-bit linear congruential generator the default tree depends on.
// A tree's generator is never reseeded; only its "new" table draws from it.
struct Zufallsgenerator {
  uint64_t Zustand = 22695478u;
  // One draw modulo n; R(0) draws nothing and gives 0.
  uint32_t R(uint32_t n);
};

// Fills `tabelle` (Zufallsgroesse entries) with the next draws of `generator`.
void ZufallstabelleZiehen(Zufallsgenerator& generator, float* tabelle);

// Takes one parameter from its edit: an integer within the limits becomes
// the value; anything else puts the current value back into the edit.
void LeseEingabe(Textfeld& feld, CParameter& p);

// Strict decimal conversion: an optional sign and digits, fitting 32 bits.
bool TextZuZahl(const std::string& text, int32_t& wert);

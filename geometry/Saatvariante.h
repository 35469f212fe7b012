#pragma once

// Variants of a tree from a seed: a random table and, optionally, small
// changes of chosen parameters, drawn by a generator that gives the same
// numbers on every platform and with every compiler (integer arithmetic
// only; no library distributions). The same seed and variant number always
// give the same variant.
//
// The generator is SplitMix64: a 64-bit state advanced by the constant
// 0x9E3779B97F4A7C15 per draw, each new state scrambled by Mischen below.
// Variant K of seed S reads two streams of its own: stream 0 (the random
// table) and stream 1 (the parameter changes), stream Z starting from the
// state Mischen(S ^ Mischen(2 * K + Z)). A table thus depends on the seed
// and the variant number only, never on the tree or on the changes asked.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Neuaufbau.h"
#include "Parameter.h"
#include "base/Ergebnis.h"

// The SplitMix64 output function: xor-shift 30, times 0xBF58476D1CE4E5B9,
// xor-shift 27, times 0x94D049BB133111EB, xor-shift 31.
uint64_t Mischen(uint64_t x);

class Saatfolge {
public:
  Saatfolge(uint64_t saat, uint64_t variante, uint64_t strom);
  // Plain SplitMix64 from the state `zustand`, as its reference code seeds it.
  static Saatfolge AusZustand(uint64_t zustand);

  // The next 64 bits.
  uint64_t Naechste();
  // Uniform in 0 .. n-1 (n > 0), without bias: draws below the largest
  // multiple of n that fits 2^64 are taken modulo n, the others are drawn
  // again. Always at least one draw, also for n = 1.
  uint64_t UnterN(uint64_t n);

private:
  struct Roh {};
  Saatfolge(Roh, uint64_t zustand) : m_zustand(zustand) {}
  uint64_t m_zustand;
};

constexpr uint64_t StromTabelle = 0;
constexpr uint64_t StromParameter = 1;

// The random table of variant `variante` of seed `saat`: entry i is
// (d - 100) * 0.005 for the i-th draw d = UnterN(200) of stream 0, the same
// 200 values the program's own "new" table takes (-0.5 to 0.495).
std::array<float, Zufallsgroesse> Saattabelle(uint64_t saat, uint64_t variante);

// One parameter to change by up to `Prozent` percent of its value.
struct Zitterangabe {
  int Index = 0;  // order of CParameterSatz
  int32_t Prozent = 0;
};

constexpr int32_t MaxZitterProzent = 100;

// Reads "Name=percent": a parameter name as the program spells it and a
// whole percentage from 1 to 100. Fehlerart::Eingabe with a sentence
// naming what is wrong otherwise.
Ergebnis<Zitterangabe> ZitterangabeLesen(const std::string& text);

// Checks a whole list: each parameter at most once.
Status ZitterangabenPruefen(const std::vector<Zitterangabe>& angaben);

// The parameter values of variant `variante` of seed `saat` of the tree
// `satz` with leaf `blatt`. For each parameter with a change, in the order
// of CParameterSatz (not of the list), one draw of stream 1 gives
// d = UnterN(2 * b + 1) - b with b = |value| * percent / 100 rounded
// down, and the new value is value + d kept within the parameter's limits.
// When the changed tree would not fit the size bound, every change is
// halved (rounding towards zero) until it does; the unchanged tree fits
// when `satz` does. Parameters without a change keep their values.
std::array<int32_t, AnzahlParameter> Saatwerte(const CParameterSatz& satz, const Blattumfang& blatt,
                                               uint64_t saat, uint64_t variante,
                                               const std::vector<Zitterangabe>& angaben);

// Strict decimal conversion of a seed: digits only, 0 to 2^64 - 1.
bool SaatLesen(const std::string& text, uint64_t& saat);

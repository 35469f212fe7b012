#pragma once

// Where the trees of a stand stand: N places over a rectangular area, no two
// closer than a given spacing, each with a tree (one of K variants, chosen
// by weight), a turn about the vertical axis and a scale. Everything is
// drawn by SplitMix64 (Saatvariante.h) in integer arithmetic, so a stand is
// the same on every platform: places in whole centimetres, turns in
// hundredths of a degree, scales in thousandths.
//
// Places are Poisson-disk samples by dart throwing: a candidate place,
// uniform over the area, is taken when no place taken before lies closer
// than the spacing; candidates are drawn until N are taken. The stand thus
// covers the whole area evenly however few trees it has. Two streams of
// their own: one for the places, one for tree, turn and scale, so changing
// the weights or the scale range never moves a tree.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ergebnis.h"

// Bounds of a stand, named in the messages.
constexpr int32_t MaxBestandBaeume = 10000;
constexpr int64_t MaxBestandSeiteCm = 1000000;  // 10 km
constexpr int64_t MinBestandAbstandCm = 10;
constexpr int32_t MaxBestandVarianten = 64;
constexpr uint32_t MaxBestandGewicht = 1000;
constexpr int32_t MaxBestandSkalaProzent = 50;

struct Bestandsauftrag {
  int32_t Anzahl = 0;
  int64_t BreiteCm = 0;  // along x, centred on the origin
  int64_t TiefeCm = 0;   // along z, centred on the origin
  int64_t AbstandCm = 0;
  uint64_t Saat = 0;
  std::vector<uint32_t> Gewichte;  // one per tree to draw from
  int32_t SkalaProzent = 0;        // scales from 100 - p to 100 + p percent
};

struct Baumplatz {
  int64_t XCm = 0;
  int64_t ZCm = 0;
  int32_t DrehungHundertstel = 0;  // 0 to 35999: a turn of 0 to 359.99 degrees
  int32_t SkalaPromille = 1000;
  int32_t Baum = 0;  // index into Gewichte
};

// The places in the order they were drawn. Refused with Fehlerart::Grenze
// or Eingabe and a message naming the bound when the order is outside the
// bounds above, or when N places at the spacing do not fit the area.
Ergebnis<std::vector<Baumplatz>> BestandPlanen(const Bestandsauftrag& auftrag);

// A length in metres as the command line takes it ("12", "3.5", "0.25"; at
// most two decimals, no sign) in whole centimetres.
Ergebnis<int64_t> MeterLesen(const std::string& text);
// An area "WxD" in metres ("40x30", "12.5x8") as width and depth in cm.
Ergebnis<std::pair<int64_t, int64_t>> FlaecheLesen(const std::string& text);

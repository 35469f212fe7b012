#pragma once

// The one walk over the branches of a grown skeleton. The wood and leaf
// emitters, the planner that splits a pass between two threads and sizes
// the mesh, and the counters all follow it, so they cannot drift apart.
//
// Depth first, children in slot order. A branch thinner than MinRad (or the
// detail's radius) is not drawn, nor is any branch above it; the leaves of
// every branch at most BlattStufen levels from the top are.

#include <algorithm>
#include <cstdint>

#include "Ast.h"
#include "Detail.h"
#include "Parameter.h"
#include "Ringversatz.h"

// What one branch of a pass emits: sides per ring, segments, triangles, and
// the ring points the export numbering writes (every ring once).
struct Astumfang {
  int32_t Seiten = 0;
  int32_t Segmente = 0;
  int64_t Dreiecke = 0;
  int64_t Punkte = 0;
};

// A branch `d` levels from the top (the trunk has d = AnzahlKnoten).
inline Astumfang AstumfangVon(const CParameterSatz& satz, const Detail& detail, int32_t d) {
  Astumfang u;
  const int32_t hoechstens = std::clamp(detail.MaxSeiten, 3, 16);
  u.Seiten = std::clamp(satz.AnzahlSeiten.Wert - 2 * (satz.AnzahlKnoten.Wert - d), 3, hoechstens);
  u.Segmente = std::min(std::max(satz.AnzahlSegmente.Wert, 0), std::max(detail.MaxSegmente, 1));
  u.Dreiecke = int64_t(2 * u.Seiten) * u.Segmente;
  // Every ring pair writes its lower ring, the last one both.
  u.Punkte = u.Segmente > 0 ? int64_t(u.Seiten) * (u.Segmente + 1) : 0;
  if (satz.Kappen) {
    u.Dreiecke += int64_t(2 * u.Seiten) * 4;
    u.Punkte += int64_t(u.Seiten) * 5;
  }
  return u;
}

// One branch as the walk meets it.
struct Zweigbesuch {
  const CAst* Knoten = nullptr;
  CVektor Fuss;           // where the branch starts
  int32_t D = 0;          // levels left; the trunk has AnzahlKnoten
  int32_t KindIndex = 0;  // its slot in the parent (the trunk: 1)
  int32_t Nummer = 0;     // depth-first number over the whole skeleton, the same at every detail
  float Fussabstand = 0;  // length along the branches from the tree's foot to Fuss
  bool Holz = false;      // the wood pass draws it
  bool Laub = false;      // it carries leaves
};

namespace zweiglauf_intern {

template <typename Besuch>
void Ablaufen(const CParameterSatz& satz, const Detail& detail, Besuch& besuch, Zweigbesuch z,
              bool elternGezeichnet, int32_t& nummer) {
  if (z.D == 0 || z.Knoten == nullptr) return;
  const CAst& knoten = *z.Knoten;
  z.Nummer = nummer++;
  z.Holz = elternGezeichnet && AstGezeichnet(satz, knoten, z.D);
  if (z.Holz && detail.MinRadius > 0.0f) {
    const int32_t k = satz.AnzahlKnoten.Wert - z.D;
    z.Holz = !(double(satz.Radien[k]) * knoten.RadiusFaktor < detail.MinRadius);
  }
  z.Laub = z.D <= satz.BlattStufen.Wert;
  besuch(static_cast<const Zweigbesuch&>(z));
  Zweigbesuch kind;
  kind.Fuss = z.Fuss + knoten.Lage.y * knoten.Laenge;
  kind.D = z.D - 1;
  kind.Fussabstand = float(double(z.Fussabstand) + knoten.Laenge);
  for (int32_t i = 0; i < satz.AnzahlZweige.Wert; ++i) {
    if (knoten.Kinder[i] == nullptr) continue;
    kind.Knoten = knoten.Kinder[i];
    kind.KindIndex = i;
    Ablaufen(satz, detail, besuch, kind, z.Holz, nummer);
  }
}

}  // namespace zweiglauf_intern

// Calls `besuch(const Zweigbesuch&)` for every branch of the skeleton of
// `satz`, drawn or not, in the order the passes emit them.
template <typename Besuch>
void ZweigeAblaufen(const CParameterSatz& satz, const Detail& detail, Besuch&& besuch) {
  Zweigbesuch stamm;
  stamm.Knoten = satz.Stamm;
  stamm.D = satz.AnzahlKnoten.Wert;
  stamm.KindIndex = 1;
  int32_t nummer = 0;
  zweiglauf_intern::Ablaufen(satz, detail, besuch, stamm, true, nummer);
}

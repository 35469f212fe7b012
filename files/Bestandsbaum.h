#pragma once

// The trees a stand draws from, as values: an open tree, or a tree file
// read without opening it.

#include <cstdint>
#include <string>
#include <vector>

#include "Exportaussehen.h"
#include "base/Ergebnis.h"
#include "geometry/Baum.h"

// One tree a stand draws from.
struct Bestandsbaum {
  ::Baum Wert;
  Exportaussehen Aussehen;
  std::string Name;  // names its meshes and materials
  uint32_t Gewicht = 1;
};

struct OffenerBaum;
// An open tree (its parameters, random table, leaf, colours and pictures,
// looked up as AussehenAusProgramm does).
Bestandsbaum BestandsbaumAus(const OffenerBaum& offen, const Fensterzustand& zustand,
                             const std::vector<std::string>& bilderordner, const std::string& name,
                             uint32_t gewicht);

// A tree file as a value, no open tree touched: what loading it
// would give, with the values outside their limits, a missing leaf and a
// missing random table taken from `aktuell`, `aktuellesBlatt` and
// `aktuelleTabelle` as loading does. Pictures are looked up beside the file,
// then in `bilderordner`. Named after the file.
Ergebnis<Bestandsbaum> BestandsbaumLesen(const std::string& pfad, const std::vector<std::string>& bilderordner,
                                         const CParameterSatz& aktuell, const CBlatt& aktuellesBlatt,
                                         const float* aktuelleTabelle, uint32_t gewicht);

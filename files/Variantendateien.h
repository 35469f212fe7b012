#pragma once

// Writes variants of the current tree as tree files: each with the random
// table and the parameter changes Saatvariante draws for its seed and
// number, and otherwise the tree as it is (leaf, colours, switches, texture
// names, view).

#include <cstdint>
#include <string>
#include <vector>

#include "Dateifenster.h"
#include "base/Ergebnis.h"
#include "geometry/Saatvariante.h"

// At most this many files per run.
constexpr int32_t MaxVarianten = 1000;

struct Variantenauftrag {
  uint64_t Saat = 0;
  int32_t Anzahl = 0;  // variants 1 .. Anzahl
  std::vector<Zitterangabe> Zittern;
  std::string Ordner;          // made when missing; its parent must exist
  std::string Name;            // start of every file name
  std::string Programmordner;  // where the default pictures lie
};

// "NAME_seedS_K.dryx", K counted from 1 and padded with zeros to the width
// of `anzahl`, so the files sort in their order.
std::string Variantenname(const std::string& name, uint64_t saat, int32_t k, int32_t anzahl);

// Count, name and changes, checked before anything is written.
Status VariantenauftragPruefen(const Variantenauftrag& auftrag);

struct Variantenbericht {
  std::vector<std::string> Dateien;  // paths of the tree files written
  std::vector<std::string> Bilder;   // pictures copied beside them
  std::vector<std::string> Hinweise;
};

// Writes the variants of `baum` (its values, leaf and textures, with
// `fenster`'s view). Each variant is grown in `baum` and saved as "save"
// would save it, so loading a variant file and saving it again gives the
// same bytes. The pictures the
// files name are copied beside them when not found there or beside the
// program (an existing picture is never replaced). Afterwards the tree is
// rebuilt as it was. Stops at the first file that cannot be written.
struct OffenerBaum;
Ergebnis<Variantenbericht> VariantenSchreiben(const Variantenauftrag& auftrag, Dateifenster& fenster,
                                              OffenerBaum& baum);

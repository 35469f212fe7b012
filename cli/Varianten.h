#pragma once

// The command line's "variants" command:
//   ramivo-cli variants [TREE.dryx | --preset NAME] --count N --seed S
//                       [--jitter Name=percent]... [--set Name=Value]... OUTDIR

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ergebnis.h"
#include "files/Dateifenster.h"
#include "geometry/Saatvariante.h"

struct OffenerBaum;

struct Variantenangaben {
  bool HatAnzahl = false;
  bool HatSaat = false;
  int32_t Anzahl = 0;
  uint64_t Saat = 0;
  std::vector<Zitterangabe> Zittern;
};

// Takes argv[i] and its value when it is --count, --seed or --jitter (i
// then points at the value); false for any other argument. A value that is
// missing or wrong is an error naming the option and what it takes.
Ergebnis<bool> VariantenOption(int argc, char** argv, int& i, Variantenangaben& angaben);

// --count and --seed are required.
Status VariantenangabenPruefen(const Variantenangaben& angaben);

// Writes the variants of the tree the program holds into `ordner` and
// prints the path of every file written, one a line. `baum` is the tree
// file the tree came from (empty for the default tree), naming the files.
Status VariantenAusfuehren(const Variantenangaben& angaben, const std::string& baum,
                           const std::string& ordner, const std::string& programmordner,
                           Dateifenster& fenster, OffenerBaum& offen);

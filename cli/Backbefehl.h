#pragma once

// `ramivo-cli billboard` and `export ... --impostor DIR`: the options of the
// baking and the baking of the current tree into files, with the progress
// of a long bake on stderr.

#include <string>

#include "base/Ergebnis.h"
#include "base/Fensterzustand.h"

struct Backoptionen {
  std::string ImpostorOrdner;  // export --impostor DIR
  int Seiten = 3;              // billboard --sides
  int Hoehe = 512;             // billboard --height, pixels
  int Raster = 8;              // --grid, views across the atlas
  int Zellpixel = 256;         // --view-pixels
  std::string Name;            // billboard --name, the files' stem
};

// Reads the baking option at argv[i] (and its value, advancing i) into
// `optionen`; false when argv[i] is no baking option. `befehl` is the
// command; an option of another command or a bad value is an error.
Ergebnis<bool> BackoptionLesen(const std::string& befehl, int argc, char** argv, int& i,
                               Backoptionen& optionen);

// Whether the command bakes and so needs a GL context and the editor's pictures.
bool Backt(const std::string& befehl, const Backoptionen& optionen);

// Bakes `baum` (its values, table, leaf and loaded pictures) into `ordner`: the billboard for `billboard`, the impostor
// atlas for `--impostor`. `name` is the files' stem (billboard: when
// --name is not given).
struct OffenerBaum;
Status BillboardBacken(const Backoptionen& optionen, const OffenerBaum& baum,
                       const Fensterzustand& ansicht, const std::string& ordner,
                       const std::string& name);
Status ImpostorBackenUndSchreiben(const Backoptionen& optionen, const OffenerBaum& baum,
                                  const Fensterzustand& ansicht, const std::string& name);

#pragma once

// The levels of detail on the command line: `export ... --lod [N]`
// (`--lod-shares A,B,C`, `--collision`), `render ... --lod N`, `info --lod`.

#include <string>

#include "base/Ergebnis.h"
#include "base/Fensterzustand.h"
#include "cli/Rendern.h"
#include "files/OffenerBaum.h"
#include "files/Exportaussehen.h"
#include "files/Exportbericht.h"
#include "geometry/Stufen.h"

struct Stufenoptionen {
  bool Kette = false;  // --lod without a number: every level
  int Stufe = -1;      // --lod N
  bool AnteileGegeben = false;
  Stufenanteile Anteile;
  bool Kollision = false;
  bool Aktiv() const { return Kette || Stufe >= 0; }
  // The billboard is baked: it needs a GL context and the editor's pictures.
  bool Plakat() const { return Kette || Stufe == PlakatStufe; }
};

// Reads the level option at argv[i] (and its value, advancing i); false
// when it is none. An option of another command or a bad value is an error.
Ergebnis<bool> StufenoptionLesen(const std::string& befehl, int argc, char** argv, int& i,
                                 Stufenoptionen& optionen);
// Checks the options against each other and the target once all are read.
Status StufenoptionenPruefen(const std::string& befehl, const std::string& ziel, const Stufenoptionen& optionen);

// Writes the levels of `baum` to `ziel`, the billboard baked first when
// they take it.
Ergebnis<Exportbericht> StufenExportieren(const Stufenoptionen& optionen, const OffenerBaum& baum,
                                          const Fensterzustand& ansicht, const std::string& ziel,
                                          const Exportaussehen& aussehen, const Exportoptionen& export_);
// `lod=N triangles=T` for each level of `baum` on stdout.
Status StufenBerichten(const Stufenoptionen& optionen, const OffenerBaum& baum, const Fensterzustand& ansicht);
// Draws level `optionen.Stufe` of `baum` as `render` draws the tree.
Status StufeZeichnen(const Stufenoptionen& optionen, const OffenerBaum& baum, const Bildauftrag& auftrag,
                     const Fensterzustand& ansicht);

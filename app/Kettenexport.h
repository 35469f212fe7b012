#pragma once

// The chain of levels of detail written from the save menu: LOD0..LOD3 and
// the billboard in one file, in the format the file's ending names. The
// writers are looked up by that ending; the menu offers the ones there are.

#include <functional>
#include <map>
#include <string>

#include "Windbedienung.h"
#include "files/Exportaussehen.h"
#include "files/Exportbericht.h"
#include "files/FbxExport.h"
#include "files/Stufenexport.h"
#include "geometry/Baum.h"
#include "geometry/Stufen.h"

struct OffenerBaum;
// An open tree as a value (its skeleton not grown).
Baum BaumwertVon(const OffenerBaum& offen);

// What a chain is written from: the grown tree, the levels' shares and the
// baked billboard (null when it could not be baked).
struct Kettenquelle {
  const Baum* Baumwert = nullptr;
  const Skelett* Gewachsen = nullptr;
  Stufenanteile Anteile;
  const Plakatnetz* Plakat = nullptr;
};

// Told after each level written, with the levels done and all levels.
using Kettenfortschritt = std::function<void(int fertig, int gesamt)>;
using Kettenschreiber = std::function<Ergebnis<Exportbericht>(const std::string& pfad, const Kettenquelle& quelle,
                                                              const Exportaussehen& aussehen,
                                                              const Kettenfortschritt& fortschritt)>;

// The writers by lower-case ending with its dot (".fbx", ".glb", ...).
std::map<std::string, Kettenschreiber>& Kettenformate();

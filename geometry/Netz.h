#pragma once

// The tree as meshes: one indexed triangle mesh per part (wood, leaves),
// filled by one emission at a level of detail. The view's cache draws it; a
// level of detail, wind data or a forest reads its extra channels.
//
// Frame: the view's, that is the emitters' world with z negated (x, y, -z),
// as the view draws it; exports turn it into their own axes. Units: cm.
//
// Wood: every ring of a branch is one set of vertices, shared by the
// triangles of the segments above and below it, numbered as the export
// recorder numbers them. Leaves: three vertices of their own per triangle,
// with the triangle's flat normal, as the view draws them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Baum.h"
#include "Blattdaten.h"
#include "Detail.h"
#include "Emitter.h"
#include "Netzspeicher.h"
#include "Parameter.h"

// Per-vertex arrays; sized without being written first (OhneVorbelegung).
using Zahlenliste = std::vector<float, OhneVorbelegung<float>>;
using Indexliste = std::vector<uint32_t, OhneVorbelegung<uint32_t>>;

// A named extra value per vertex, `Komponenten` floats each.
struct Netzkanal {
  std::string Name;
  int Komponenten = 1;
  Zahlenliste Werte;
};

// The channels a filled mesh carries when asked for them. Ids are whole
// numbers below 2^24, so a float holds them exactly.
namespace kanal {
constexpr const char* Stufe = "Stufe";              // branch level: 0 the trunk
constexpr const char* Zweig = "Zweig";              // the branch's depth-first number (Zweigbesuch::Nummer)
constexpr const char* Fussabstand = "Fussabstand";  // cm along the branches from the tree's foot
constexpr const char* Astlage = "Astlage";          // 0 at the branch's foot .. 1 at its tip
constexpr const char* Blatt = "Blatt";              // leaves: the running leaf number
constexpr const char* Blattlage = "Blattlage";      // leaves: the point's x, y in the leaf model (2)
}  // namespace kanal

struct Netzteil {
  Zahlenliste Positionen;         // 3 per vertex
  Zahlenliste Normalen;           // 3 per vertex, as emitted (not normalised)
  Zahlenliste Texturkoordinaten;  // 2 per vertex, origin at the picture's bottom left
  Indexliste Indizes;             // 3 per triangle, in emission order
  std::vector<Netzkanal> Kanaele;

  std::size_t Punkte() const { return Positionen.size() / 3; }
  std::size_t Dreiecke() const { return Indizes.size() / 3; }
  // The channel of this name, or null.
  const Netzkanal* Kanal(const std::string& name) const;
  // Bytes held (sizes, not capacities).
  std::size_t Bytes() const;
  void Leeren();
};

struct Baumnetz {
  Netzteil Holz;
  Netzteil Laub;
  Durchgangszahlen Zahlen;
  bool MitLaub = false;  // the leaf pass ran
  int Faeden = 1;        // threads the last fill used
};

// Fills `netz` with one pass of the tree of `satz` (the wood, and the leaves
// when `Blaetter` is set) at `detail`, with the extra channels when
// `kanaele`. With `faeden` 2 a large tree is emitted by two threads into
// ranges the branch walk worked out beforehand; the result is the same in
// every bit and order as with one. The memory of an earlier fill is reused.
Durchgangszahlen NetzBauen(Baumnetz& netz, const CParameterSatz& satz, const float* zufallstabelle,
                           const CBlatt& blatt, int faeden, const Detail& detail = Detail::Voll(),
                           bool kanaele = false);

// The same for a tree value and its grown skeleton.
Durchgangszahlen NetzBauen(Baumnetz& netz, const Baum& baum, const Skelett& skelett, int faeden,
                           const Detail& detail = Detail::Voll(), bool kanaele = false);

#pragma once

// A tree as a value: what a tree file holds that decides its shape and
// looks (parameters, switches, random table, leaf, colours, picture names),
// and the skeleton grown from it. Any number of trees, and any number of
// skeletons and meshes of one tree, may exist at the same time; nothing here
// reads or writes program-wide state.

#include <array>
#include <memory>
#include <string>

#include "Ast.h"
#include "Blattdaten.h"
#include "Detail.h"
#include "Emitter.h"
#include "Parameter.h"
#include "base/Fensterzustand.h"

struct Baum {
  CParameterSatz Satz;  // values and switches; its skeleton fields stay empty
  std::array<float, Zufallsgroesse> Zufallstabelle{};
  CBlatt Blatt;
  Farbe Blattfarbe{0.0f, 1.0f, 0.0f};
  Farbe Stammfarbe{0.4f, 0.2f, 0.1f};
  std::string BlattTextur;  // picture names as the tree file stores them; empty: none
  std::string BorkeTextur;
};

// The grown skeleton of one tree: the branches (owned), the radius table
// and the leaves' ring offsets, in a parameter set ready for the emitters,
// and what growing counted. Moving it hands the branches on; it cannot be
// copied.
class Skelett {
public:
  Skelett() = default;
  Skelett(Skelett&& anderes) noexcept;
  Skelett& operator=(Skelett&& anderes) noexcept;
  Skelett(const Skelett&) = delete;
  Skelett& operator=(const Skelett&) = delete;
  ~Skelett() = default;

  // The tree's parameters viewing this skeleton: what every emitter,
  // planner and export source takes.
  const CParameterSatz& Satz() const { return m_satz; }
  const CAst* Stamm() const { return m_aeste.get(); }
  int32_t Zweige() const { return m_zweige; }

private:
  friend Skelett SkelettWachsen(const Baum& baum, int faeden);
  CParameterSatz m_satz;  // its Stamm views m_aeste
  Astwerk m_aeste;
  int32_t m_zweige = 0;
};

// Grows `baum` (reading its random table from the start) into a skeleton of
// its own; with `faeden` 2 a large tree grows in two threads, into the very
// same skeleton.
Skelett SkelettWachsen(const Baum& baum, int faeden = 1);

// One drawing pass of a grown tree (the wood, then the leaves when its
// switch is on) into `ausgabe`, at `detail`, with its own emission state.
Durchgangszahlen BaumAusgeben(Geometrieausgabe& ausgabe, const Baum& baum, const Skelett& skelett,
                              const Detail& detail = Detail::Voll());

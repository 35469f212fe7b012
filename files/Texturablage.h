#pragma once

// Where the pictures of a tree's textures lie. A tree file stores only the
// pictures' names; they are looked up beside the tree file first, then in
// the folder of the default pictures. Saving a tree into another folder
// therefore needs its pictures beside it.

#include <string>
#include <vector>

#include "Texturen.h"
#include "base/Ergebnis.h"

// The first folder of `ordner` that holds the picture `name` (letter case
// as DateiImOrdnerSuchen allows), as a path; empty when none holds it.
std::string TexturbildSuchen(const std::string& name, const std::vector<std::string>& ordner);

// A picture a tree saved into another folder would not find.
struct Bildkopie {
  std::string Name;    // the name the tree file stores
  std::string Quelle;  // where the loaded picture was read
  std::string Ziel;    // beside the saved tree
};

struct Bildablage {
  std::vector<Bildkopie> Fehlend;   // found nowhere, or only a different picture elsewhere
  std::vector<std::string> Anders;  // a different picture of that name lies beside the tree
};

// The loaded textures of `texturen` as a tree saved into `baumOrdner` would
// find them, with `programmOrdner` as the fallback. A picture found there
// with the same bytes as the loaded one needs nothing.
Bildablage BildablagePruefen(const CTexturen& texturen, const std::string& baumOrdner,
                             const std::string& programmOrdner);

// Copies every picture; an existing target is never replaced. Stops at the
// first failure with a Datei error naming the file it concerns (the target
// that exists or cannot be written, the source that cannot be read); the
// copies made before stay.
Status BilderKopieren(const std::vector<Bildkopie>& kopien);

#pragma once

// What an export needs besides the geometry: the two colours and the two
// pictures, handed to the writers instead of read from the program's state.

#include <string>
#include <vector>

#include "Fensterzustand.h"
#include "Texturen.h"
#include "Windlayout.h"

struct Exportbild {
  std::string Name;  // as the texture store holds it; empty: no picture loaded
  std::string Pfad;  // where the picture file lies; empty when it was not found
};

struct Exportaussehen {
  Farbe Holzfarbe;
  Farbe Blattfarbe;
  Exportbild Borke;
  Exportbild Blatt;
};

// Copies each named picture into `ordner` under its name, unless it is
// there already. A different file of that name is never replaced: a note
// says so, as it does for a picture that was not found.
void BilderDaneben(const std::vector<Exportbild>& bilder, const std::string& ordner,
                   std::vector<std::string>& hinweise);

// Colours from `zustand`, pictures from the store `texturen`: each loaded
// picture where it was read from or, when that is gone, in `bilderordner`
// in order (its name as a tree file would find it).
Exportaussehen AussehenAusProgramm(const CTexturen& texturen, const Fensterzustand& zustand,
                                   const std::vector<std::string>& bilderordner);

// Choices a user makes for one export; the defaults are what the editor
// writes.
struct Exportoptionen {
  // The tree's name in the file: the scene, the root node, the parts
  // NAME_Wood and NAME_Leaves, the materials NAME_Bark and NAME_Leaf.
  // Empty: the export file's name without its extension.
  std::string Name;
  // glTF: 16-bit positions, normals and texture coordinates
  // (KHR_mesh_quantization).
  bool Quantisieren = false;
  // OBJ: every leaf triangle once more, turned over, for readers that draw
  // one side only.
  bool Rueckseiten = true;
  // VRML2: the leaf picture as the view cuts it out (NAME_leaf.png) beside
  // the file, besides the picture the file names.
  bool Ausschnitt = false;
  // glTF: the wind values of every vertex as vertex colour and second
  // texture coordinates, in an engine's layout; Aus: none.
  Windlayout Wind = Windlayout::Aus;
  // glTF: a looping sway stored as morph targets with one animation of
  // their weights, which plays without any shader.
  bool Windanimation = false;
};

// The tree's name for an export to `pfad`.
std::string Exportname(const std::string& pfad, const Exportoptionen& optionen);

#pragma once

// The tree as a document: what a tree file holds, taken from the running
// program and put back into it. Loading a tree file, undo and "new tree" all
// put a document back through the same controls and the same rebuild.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Baumdatei.h"
#include "Texturen.h"
#include "geometry/Neuaufbau.h"

// The 256 x 256 RGBA texels of one loaded texture picture. Shared between
// documents, since most edits leave the pictures alone.
using Texturbild = std::shared_ptr<const std::vector<uint8_t>>;

// Everything an editing step can change. The file's part decides the tree;
// the topology and the pictures let editing go on exactly where it stood.
struct Baumdokument {
  DryxInhalt Inhalt;  // the texture names are empty for an unloaded texture
  int32_t Topologie = TopologieFaecher;
  Texturbild BlattBild;  // null while no leaf texture is loaded
  Texturbild BorkeBild;
  // Where each picture was read from: exports and "save as" copy the file
  // from there, so it goes with the picture through undo and "new tree".
  std::string BlattPfad;
  std::string BorkePfad;

  // Field by field; floats compare by their bits, so -0 differs from 0 as it
  // does in the file.
  bool operator==(const Baumdokument& o) const;
  bool operator!=(const Baumdokument& o) const { return !(*this == o); }
};

// Keeps the last picture taken of each kind, so that capturing a document
// copies the texels only when they changed.
class Bildvorrat {
public:
  Texturbild Erfassen(const uint8_t* pixel, int art);

private:
  Texturbild m_blatt;
  Texturbild m_borke;
};

// The document of a tree as it stands now, with the view and colours of
// `zustand`.
Baumdokument DokumentErfassen(const CParameterSatz& satz, const CBlatt& blatt,
                              const float (&zufallstabelle)[Zufallsgroesse],
                              const CTexturen& texturen, const Fensterzustand& zustand,
                              const uint8_t* blattPixel, const uint8_t* borkePixel,
                              Bildvorrat& vorrat);
Baumdokument DokumentErfassen(const OffenerBaum& baum, const Fensterzustand& zustand,
                              Bildvorrat& vorrat);

// Where the pictures of a document being applied come from.
class Texturquelle {
public:
  virtual ~Texturquelle() = default;
  // Makes the texture of kind `art` the picture stored under `name`, or none
  // for an empty name.
  virtual void Setzen(int art, const std::string& name, OffenerBaum& baum, Dateifenster& fenster) = 0;
};

// Pictures of a tree file: looked up by name in each folder in turn (beside
// the tree file, then where the default pictures lie) and loaded from disk;
// a picture found nowhere or not loadable stays unloaded.
class Ordnertexturen : public Texturquelle {
public:
  Ordnertexturen(std::vector<std::string> ordner, Bildskalierer& skalierer)
      : m_ordner(std::move(ordner)), m_skalierer(skalierer) {}
  void Setzen(int art, const std::string& name, OffenerBaum& baum, Dateifenster& fenster) override;
  // The notes for the user: why each picture found did not load, in the
  // order they were set, then one naming every picture found nowhere.
  std::vector<std::string> Hinweise() const;

private:
  std::vector<std::string> m_ordner;
  Bildskalierer& m_skalierer;
  std::vector<std::string> m_ladefehler;
  std::string m_fehlend;
};

// Puts a document into `baum` (leaf, random table, textures), the colours
// and the controls, with change events suppressed, and rebuilds the tree
// from the document's values with the rebuild's usual checks (a value
// outside its limits keeps the current one; a refused tree keeps the values
// it stands on); the controls then show the values the tree stands on. A
// document without a leaf shape keeps the current leaf. The view and the
// topology are left alone.
Status DokumentAnwenden(const DryxInhalt& inhalt, OffenerBaum& baum, Dateifenster& fenster,
                        Texturquelle& texturen);

// Puts back a document captured earlier (undo, redo, "new tree"): the
// document's pictures instead of files, and the topology with the state of
// the leaf page's controls that follows from it.
Status DokumentWiederherstellen(const Baumdokument& dokument, OffenerBaum& baum,
                                Dateifenster& fenster);

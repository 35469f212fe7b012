#pragma once

// The command line's stands of trees:
//   ramivo-cli forest --tree A.dryx[:weight] [--preset NAME[:weight]]... --count N
//                     --area WxD --spacing MIN --seed S [--variants K [--jitter Name=percent]...]
//                     [--scale-jitter P]
//                     [--instancing] [--ground] [--lod [--lod-shares A,B,C]] OUT.glb|OUT.gltf
//   ramivo-cli render --forest (the same options) OUT.png

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ergebnis.h"
#include "files/Bestandexport.h"
#include "files/Dateifenster.h"
#include "files/OffenerBaum.h"
#include "files/Texturen.h"

struct Waldbaum {
  std::string Angabe;  // a tree file's path, or a preset's name
  bool Vorlage = false;
  uint32_t Gewicht = 1;
};

struct Waldangaben {
  bool Aktiv = false;  // forest, or render --forest
  std::vector<Waldbaum> Baeume;
  bool HatAnzahl = false, HatFlaeche = false, HatAbstand = false, HatSaat = false;
  Bestandsoptionen Optionen;
};

// Whether the arguments make a stand: the forest command, or render with
// --forest anywhere among them.
bool WaldAufruf(int argc, char** argv);

// Takes argv[i] and its value when it is one of the stand's options (i then
// points at the value); false for any other argument. A value that is
// missing or wrong is an error naming the option and what it takes.
// `befehl` decides which options are the stand's: render takes no
// --instancing or --ground.
Ergebnis<bool> WaldOption(const std::string& befehl, int argc, char** argv, int& i, Waldangaben& angaben);

// At least one tree, --count, --area, --spacing and --seed.
Status WaldangabenPruefen(const Waldangaben& angaben);

// Loads each tree of the stand into `offen` in turn and takes it as a
// value; `offen` then holds the last. Notes (pictures not found, values
// outside their limits) are printed to stderr as each tree loads; a tree
// that cannot be read or grown is an error with its message.
Ergebnis<std::vector<Bestandsbaum>> WaldBaeumeLaden(const Waldangaben& angaben, OffenerBaum& offen,
                                                    EinfachesDateifenster& fenster,
                                                    Bildskalierer& skalierer, const std::string& vorlagenordner,
                                                    const std::string& editorordner);

// Writes the stand to `ziel` and prints what it holds. With levels of
// detail the billboards are baked in the current GL context, the pictures
// scaled by `skalierer`.
Status WaldExportieren(const Waldangaben& angaben, const std::vector<Bestandsbaum>& baeume,
                       const std::string& ziel, Bildskalierer& skalierer);

class Fensterloskontext;
struct Bildauftrag;
// Draws the stand from above at an angle into the context's picture and
// writes it as PNG to `ziel`. With levels of detail each tree is drawn at
// the level its share of the picture picks (the billboards baked in the
// context, their pictures scaled by `skalierer`), and the count of trees
// per level is printed.
Status WaldRendern(const Waldangaben& angaben, const std::vector<Bestandsbaum>& baeume, const Bildauftrag& bild,
                   Fensterloskontext& kontext, Bildskalierer& skalierer, const std::string& ziel);

#pragma once

// Tree files (.dryx): version 19 written, versions 1 to 19 read.

#include <array>
#include <string>
#include <vector>

#include "Dateifenster.h"
#include "base/Ergebnis.h"
#include "Texturen.h"

constexpr int DryxVersion = 19;

struct OffenerBaum;

// Writes `baum` with the view and colours of `zustand` as a version-19 file.
// The old file is replaced only after everything was written; on failure
// (Datei) the old file stays and the error says why, naming the file.
Status DryxSpeichern(const std::string& pfad, const OffenerBaum& baum, const Fensterzustand& zustand);

// What a tree file that was taken brought along for the user: a value
// outside its limits that was not taken, a picture found nowhere or not
// loadable. Whole sentences, in the order they arose; the window shows each
// in a box of its own, the command line prints each on a line.
struct Ladebericht {
  std::vector<std::string> Hinweise;
};

// Reads a tree file into `baum` (values, leaf, random table, textures), the
// controls and the colours, then rebuilds. A file that cannot be read
// (Datei), a damaged file or a newer version (Beschaedigt), or a tree too
// large to grow (Grenze) changes nothing and is the error, naming the file.
// Texture pictures are looked up in `texturOrdner` (the tree file's folder),
// then in `ersatzOrdner` (where the default pictures lie) when given; the
// missing ones are named in one note and the rest loads. Shows nothing.
Ergebnis<Ladebericht> DryxLaden(const std::string& pfad, OffenerBaum& baum, Dateifenster& fenster,
                                Bildskalierer& skalierer, const std::string& texturOrdner,
                                const std::string& ersatzOrdner = {});

struct DryxInhalt;
// The second half of DryxLaden: takes contents DryxLesen returned into
// `baum` and rebuilds. A refused rebuild is the error (its kind and
// sentence, the file named as Datei).
Ergebnis<Ladebericht> DryxAnwenden(const DryxInhalt& inhalt, const std::string& pfad, OffenerBaum& baum,
                                   Dateifenster& fenster, Bildskalierer& skalierer,
                                   const std::string& texturOrdner, const std::string& ersatzOrdner = {});

// Everything a tree file holds, with the values of absent fields already
// filled in as its version demands.
struct DryxInhalt {
  int32_t Version = 0;
  // Parameter values in the order of CParameterSatz.
  std::array<int32_t, AnzahlParameter> Werte{};
  CVektor Stielpunkt{0.5f, 0.0f, 0.0f};
  bool Mittelast = false;
  bool Kappen = false;
  bool Blaetter = false;
  Farbe Blattfarbe{0.0f, 1.0f, 0.0f};
  Farbe Stammfarbe{0.4f, 0.2f, 0.1f};
  bool HatBlatt = false;  // versions 1 to 5 hold no leaf shape
  std::vector<CVektor> Punkte;
  std::vector<CDreieck> Dreiecke;
  std::vector<CTexturpunkt> Texturpunkte;
  std::vector<CDreieck> Texturdreiecke;
  bool HatZufall = false;  // from version 5
  std::array<float, Zufallsgroesse> Zufall{};
  std::string BlattName;  // empty: no leaf texture
  std::string BorkeName;
};

// Parses and checks a whole file. Never reads past the end of `daten` and
// allocates only for counts the remaining bytes can satisfy. A damaged
// file gives what is wrong with it (Beschaedigt); a version above 19 the
// sentence asking for a newer program.
Ergebnis<DryxInhalt> DryxParsen(const std::string& daten);

// Reads, parses and checks the tree file at `pfad`, changing nothing: a
// file that cannot be read (Datei), is damaged or newer (Beschaedigt), or
// would grow a tree over the size bound (Grenze) gives the sentence the
// window shows, naming the file. Parameter values outside their limits
// count as those of `aktuell`, a file without a leaf as carrying
// `aktuellesBlatt`, as loading it would.
Ergebnis<DryxInhalt> DryxLesen(const std::string& pfad, const CParameterSatz& aktuell,
                               const CBlatt& aktuellesBlatt);

// Empty when every parameter value of the file lies within its limits;
// else a sentence naming each value outside, its limits and the value the
// rebuild keeps instead (the current one in `satz`).
std::string ParameterAusserhalb(const DryxInhalt& inhalt, const CParameterSatz& satz);

// The bytes of a version-19 file for `baum` with the view and colours of
// `zustand`.
std::string DryxInhaltErzeugen(const OffenerBaum& baum, const Fensterzustand& zustand);

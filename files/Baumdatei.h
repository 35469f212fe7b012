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

// Reads a tree file into `baum` (values, leaf, random table, textures), the
// controls and the colours, then rebuilds. A damaged file, a newer version or
// a tree too large to grow changes nothing and is reported through
// fenster.Meldung. Texture pictures are looked up in `texturOrdner` (the
// tree file's folder), then in `ersatzOrdner` (where the default pictures
// lie) when given; the missing ones are named in one message and the rest
// loads. False when the file was refused.
bool DryxLaden(const std::string& pfad, OffenerBaum& baum, Dateifenster& fenster,
               Bildskalierer& skalierer, const std::string& texturOrdner,
               const std::string& ersatzOrdner = {});

struct DryxInhalt;
// The second half of DryxLaden: takes contents DryxLesen returned into
// `baum` and rebuilds. False when the rebuild was refused (told
// through fenster.Meldung).
bool DryxAnwenden(const DryxInhalt& inhalt, const std::string& pfad, OffenerBaum& baum,
                  Dateifenster& fenster, Bildskalierer& skalierer, const std::string& texturOrdner,
                  const std::string& ersatzOrdner = {});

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

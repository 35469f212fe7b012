#pragma once

// A tree's texture store and the loader of texture pictures (JPEG, Windows
// bitmap).

#include <cstdint>
#include <string>
#include <vector>

#include "Dateifenster.h"
#include "base/Baumtexturen.h"
#include "base/Bildskalierer.h"
#include "base/Ergebnis.h"

constexpr int MaxTexturname = 99;

struct CTexturen {
  std::string BlattName;  // file name and extension, no directory
  std::string BorkeName;
  bool Textur_zeigen = false;
  bool BlattGeladen = false;
  bool BorkeGeladen = false;
  // Where the loaded pictures were read from: what a tree saved into
  // another folder needs beside it.
  std::string BlattPfad;
  std::string BorkePfad;
};

struct OffenerBaum;
struct CBlatt;

enum Texturart { Blatttextur = 1, Borketextur = 2 };

// Done when `name` may be stored as a texture name, else why not (an
// `Eingabe` whose message is the clause "holds a …", for the caller's
// sentence): the export writes it between double quotes, so it must hold no
// '"', no '\\' and no control character.
Status TexturnamePruefen(const std::string& name);

// True when the file can be opened for reading.
bool DateiVorhanden(const std::string& pfad);

// A decoded picture: RGB, top row first, as the decoders give it.
struct Bild {
  int Breite = 0;
  int Hoehe = 0;
  std::vector<uint8_t> RGB;
};

// Pictures wider or higher than this are refused before anything is
// allocated for them.
constexpr int MaxBildkante = 16384;

enum class Bildformat { Keins, Bmp, Jpeg };
// ".jpg" anywhere in the lower-cased path: JPEG; else ".bmp": bitmap; else
// none (an empty picture).
Bildformat BildformatAusPfad(const std::string& pfad);

// Decodes a JPEG or a Windows bitmap, chosen by the path's extension as the
// loader does; a path of neither kind gives an empty picture. A file that
// cannot be read gives Datei, one that does not decode Beschaedigt, a
// picture over the size bounds Grenze, with the reason (no file name) as the
// message and the path as the file.
Ergebnis<Bild> BildLesen(const std::string& pfad);
// The same on bytes already read (Beschaedigt or Grenze, no file).
Ergebnis<Bild> BildDekodieren(const std::string& daten, Bildformat format);

// RGBA with brightness alpha, bottom row first, width rounded down to a
// multiple of 4.
std::vector<uint8_t> BildZuRGBA(const Bild& bild, int& breite, int& hoehe);

// The picture as a texture's texels (TexturGroesse x TexturGroesse RGBA,
// alpha from brightness) in `ziel`, scaled by `skalierer`; false, and
// `ziel` untouched, for a picture without pixels.
bool TexelSkalieren(const Bild& bild, Bildskalierer& skalierer, uint8_t* ziel);

// Loads the picture at `pfad` as the texture of kind `art` of `baum`'s
// store and pixels. On failure the texture loaded before stays as it was
// and the error, naming the file, says why: a file that is missing or not
// a regular file (Datei), a name longer than a tree file stores (Grenze) or
// one that would break the export's quoted name (Eingabe), a picture that
// cannot be read or decoded (the kind BildLesen gives). The view is not
// moved.
// `name` is the name stored for the texture; empty means the file name of
// `pfad` as written (the start-up pictures keep their capitals, while the
// menus store the chosen name in lower case and tree files their own name).
Status TexturLaden(const std::string& pfad, int art, OffenerBaum& baum, Dateifenster& fenster,
                   Bildskalierer& skalierer, const std::string& name = {});

// The two "x" buttons.
void BlattTexturLoeschen(OffenerBaum& baum, Dateifenster& fenster);
void BorkeTexturLoeschen(OffenerBaum& baum, Dateifenster& fenster);

// The tree's textures as a drawing takes them (pointing into `baum`).
Baumtexturen Zeichentexturen(const OffenerBaum& baum);

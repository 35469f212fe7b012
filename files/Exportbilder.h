#pragma once

// The pictures a glTF or OBJ export carries, encoded as files: the leaf as
// an RGBA PNG whose alpha is the brightness the editor makes it from, the
// bark as its original JPEG or, from a bitmap, as a PNG.

#include <string>

#include "Exportaussehen.h"

struct Bilddatei {
  std::string Daten;  // empty: no picture
  std::string Mime;   // "image/png" or "image/jpeg"
  std::string Endung;  // ".png" or ".jpg"
};

// Empty with a note in `hinweis` when the picture cannot be read.
Bilddatei BlattbildKodieren(const Exportbild& bild, std::string& hinweis);
Bilddatei BorkenbildKodieren(const Exportbild& bild, std::string& hinweis);

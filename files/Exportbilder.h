#pragma once

// The pictures a glTF or OBJ export carries, encoded as files: the leaf as
// an RGBA PNG cut out as the view shows it (opaque where the view draws the
// texel, transparent where its alpha test drops it), the bark as its
// original JPEG or, from a bitmap, as a PNG.

#include <cstdint>
#include <string>
#include <vector>

#include "Exportaussehen.h"

struct Bilddatei {
  std::string Daten;  // empty: no picture
  std::string Mime;   // "image/png" or "image/jpeg"
  std::string Endung;  // ".png" or ".jpg"
};

// Whether the view draws a leaf texel of this alpha (the brightness the
// editor gives it).
bool BlattTexelSichtbar(uint8_t alpha);

// Empty with a note in `hinweis` when the picture cannot be read.
// With `maske`, also the leaf's opacity map for OBJ: a grey PNG with alpha,
// both the coverage of the cut-out picture.
Bilddatei BlattbildKodieren(const Exportbild& bild, std::string& hinweis, Bilddatei* maske = nullptr);
Bilddatei BorkenbildKodieren(const Exportbild& bild, std::string& hinweis);

// The bark's and (with `laub`) the leaf's picture of a glTF or FBX export;
// one that cannot be read stays empty and adds its note to `hinweise`.
struct Baumbilder {
  Bilddatei Borke;
  Bilddatei Blatt;
};
Baumbilder BaumbilderKodieren(const Exportaussehen& aussehen, bool laub, std::vector<std::string>& hinweise);

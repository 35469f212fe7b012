#pragma once

// The two pictures of a tree as a drawing takes them: 256 x 256 RGBA texels,
// bottom row first, and whether they are shown; the pixels are read when a
// frame uses them.

#include <cstdint>

struct Baumtexturen {
  bool Zeigen = false;
  bool BlattGeladen = false;
  bool BorkeGeladen = false;
  const uint8_t* BlattPixel = nullptr;
  const uint8_t* BorkePixel = nullptr;
};

#pragma once

// The tree an editor window or a command-line run has open: what growing and
// drawing work on (Arbeitsbaum), with its leaf and its loaded texture
// pictures. The window's document and the command line's main each own one
// and hand it to the tree file, texture, document and variant logic.

#include <cstdint>

#include "Texturen.h"
#include "geometry/Arbeitsbaum.h"
#include "geometry/Blattdaten.h"

struct OffenerBaum : Arbeitsbaum {
  CBlatt Blatt;
  CTexturen Texturen;
  // 256 x 256 RGBA texels, bottom row first, alpha from brightness.
  uint8_t BlattPixel[TexturGroesse * TexturGroesse * 4] = {};
  uint8_t BorkePixel[TexturGroesse * TexturGroesse * 4] = {};
};

#pragma once

// The program's texture store as the renderer takes it; the editor's view and
// `ramivo-cli render` hand over the same pictures the same way.

#include "files/Texturen.h"
#include "render/Baumzeichner.h"

inline Baumtexturen ProgrammTexturen() {
  Baumtexturen texturen;
  texturen.Zeigen = Texturen.Textur_zeigen;
  texturen.BlattGeladen = Texturen.BlattGeladen;
  texturen.BorkeGeladen = Texturen.BorkeGeladen;
  texturen.BlattPixel = BlattPixel;
  texturen.BorkePixel = BorkePixel;
  return texturen;
}

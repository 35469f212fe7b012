#include "GluSkalierer.h"

#include "GlFunktionen.h"

void GluSkalierer::Skalieren(const uint8_t* rgba, int breite, int hoehe, uint8_t* ziel) {
  if (breite <= 0 || hoehe <= 0) return;
  // Rows of RGBA bytes are always 4-aligned; say so in case a caller changed it.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gluScaleImage(GL_RGBA, breite, hoehe, GL_UNSIGNED_BYTE, rgba, TexturGroesse, TexturGroesse,
                GL_UNSIGNED_BYTE, ziel);
}

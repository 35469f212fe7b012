#include "PngSchreiben.h"

#include <stb_image_write.h>

namespace {

void Anhaengen(void* ziel, void* daten, int anzahl) {
  static_cast<std::string*>(ziel)->append(static_cast<const char*>(daten), std::size_t(anzahl));
}

}  // namespace

std::string PngKodieren(const uint8_t* pixel, int breite, int hoehe, int kanaele) {
  std::string png;
  if (breite <= 0 || hoehe <= 0) return png;
  if (!stbi_write_png_to_func(Anhaengen, &png, breite, hoehe, kanaele, pixel, breite * kanaele))
    png.clear();
  return png;
}

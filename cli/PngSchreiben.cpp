#include "cli/PngSchreiben.h"

#include "files/SicheresSchreiben.h"

// Private to this file, so another user of the same header in the program
// cannot clash with it.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

void Anhaengen(void* ziel, void* daten, int groesse) {
  static_cast<std::string*>(ziel)->append(static_cast<const char*>(daten), std::size_t(groesse));
}

}  // namespace

bool PngSchreiben(const std::string& pfad, const std::vector<uint8_t>& rgb, int breite, int hoehe,
                  std::string& fehler) {
  std::string inhalt;
  if (breite <= 0 || hoehe <= 0 || rgb.size() < std::size_t(breite) * std::size_t(hoehe) * 3 ||
      !stbi_write_png_to_func(Anhaengen, &inhalt, breite, hoehe, 3, rgb.data(), breite * 3)) {
    fehler = "the picture cannot be encoded as PNG";
    return false;
  }
  return SicherSchreiben(pfad, inhalt, fehler);
}

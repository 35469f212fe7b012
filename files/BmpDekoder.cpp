// stb_image, restricted to Windows bitmaps, decoding from memory only.
#define STB_IMAGE_IMPLEMENTATION
// Private to this file: exported, these bitmap-only functions would stand in
// for the system's full stb_image that tinygltf decodes pictures with.
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <climits>
#include <cstdint>
#include <cstring>

#include "Bilddekoder.h"

namespace {

uint32_t Lesen(const unsigned char* p, int bytes) {
  uint32_t w = 0;
  for (int i = bytes - 1; i >= 0; --i) w = w << 8 | p[i];
  return w;
}

// The decoder reads zeros past the end of the data; a bitmap must hold all
// the rows its header promises (every bitmap it accepts is uncompressed).
std::string PixeldatenPruefen(const unsigned char* daten, std::size_t groesse, int breite, int hoehe) {
  if (groesse < 30) return "the file is too short for a bitmap header";
  const uint64_t anfang = Lesen(daten + 10, 4);
  const uint32_t kopf = Lesen(daten + 14, 4);
  const uint64_t bits = kopf == 12 ? Lesen(daten + 24, 2) : Lesen(daten + 28, 2);
  const uint64_t zeile = (uint64_t(breite) * bits + 31) / 32 * 4;
  if (anfang + zeile * uint64_t(hoehe) > groesse)
    return "the file is shorter than the " + std::to_string(breite) + " x " + std::to_string(hoehe) +
           " pixels it declares";
  return {};
}

}  // namespace

Ergebnis<Bild> BmpDekodieren(const unsigned char* daten, std::size_t groesse) {
  if (groesse > std::size_t(INT_MAX)) return FehlerMit(Fehlerart::Grenze, "file too large");
  int breite = 0, hoehe = 0, kanaele = 0;
  if (!stbi_info_from_memory(daten, int(groesse), &breite, &hoehe, &kanaele))
    return FehlerMit(Fehlerart::Beschaedigt, std::string("not a readable bitmap (") + stbi_failure_reason() + ")");
  if (Status passt = BildgroessePruefen(breite, hoehe); !passt) return passt.Problem();
  if (std::string kurz = PixeldatenPruefen(daten, groesse, breite, hoehe); !kurz.empty())
    return FehlerMit(Fehlerart::Beschaedigt, kurz);
  unsigned char* pixel = stbi_load_from_memory(daten, int(groesse), &breite, &hoehe, &kanaele, 3);
  if (!pixel)
    return FehlerMit(Fehlerart::Beschaedigt, std::string("not a readable bitmap (") + stbi_failure_reason() + ")");
  Bild bild;
  bild.Breite = breite;
  bild.Hoehe = hoehe;
  bild.RGB.assign(pixel, pixel + std::size_t(breite) * std::size_t(hoehe) * 3);
  stbi_image_free(pixel);
  return bild;
}

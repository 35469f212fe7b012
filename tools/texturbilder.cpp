// Writes texture pictures made by this code alone.
//
//   texturbilder DIRECTORY            the two default pictures:
//       STANDARD_BLATT_TEXTUR.JPG, a leaf on black (the editor turns
//       brightness into alpha, so the black background disappears), and
//       STANDARD_BORKE_TEXTUR.JPG, a bark pattern that tiles in both directions;
//   texturbilder --vorlagen DIRECTORY the leaf and bark pictures of the presets.

#include <cstdio>
#include <string>

#include "Blattbilder.h"
#include "Borkenbilder.h"
#include "Vorlagenbilder.h"

namespace {

bool Standardbilder(const std::string& verzeichnis) {
  constexpr int kGroesse = 512;
  const auto blatt = Rendern(kGroesse, 4, Standardblatt);
  const auto borke = Rendern(kGroesse, 2, Standardborke);
  return JpegSchreiben(verzeichnis + "STANDARD_BLATT_TEXTUR.JPG", blatt, kGroesse) &&
         JpegSchreiben(verzeichnis + "STANDARD_BORKE_TEXTUR.JPG", borke, kGroesse);
}

// The editor scales every picture to 256 x 256, so the presets are drawn at
// that size; leaves with more samples for thin needles and clean rims.
bool Vorlagen(const std::string& verzeichnis) {
  constexpr int kGroesse = 256;
  for (const Vorlagenbild& bild : Vorlagenbilder()) {
    const auto pixel = Rendern(kGroesse, bild.Blatt ? 4 : 2, bild.Farbe);
    if (!JpegSchreiben(verzeichnis + bild.Datei, pixel, kGroesse)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool vorlagen = argc == 3 && std::string(argv[1]) == "--vorlagen";
  if (argc != 2 && !vorlagen) {
    std::fprintf(stderr, "usage: %s [--vorlagen] DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string verzeichnis = std::string(argv[argc - 1]) + "/";
  return (vorlagen ? Vorlagen(verzeichnis) : Standardbilder(verzeichnis)) ? 0 : 1;
}

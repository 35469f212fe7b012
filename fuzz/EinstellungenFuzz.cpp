// Arbitrary settings files: never more than the file holds is taken.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Arbeitsordner.h"
#include "files/Einstellungen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  static const std::string pfad = Arbeitsordner() + "/Ramivo.ini";
  std::FILE* datei = std::fopen(pfad.c_str(), "wb");
  if (!datei) std::abort();
  if (groesse > 0) std::fwrite(daten, 1, groesse, datei);
  std::fclose(datei);

  Farbe farbe{-1.0f, -1.0f, -1.0f};
  if (!EinstellungenLesen(pfad, farbe)) std::abort();
  const float* felder[] = {&farbe.R, &farbe.G, &farbe.B};
  for (std::size_t i = 0; i < 3; ++i) {
    float erwartet = -1.0f;
    if (groesse >= 8 + 4 * i) std::memcpy(&erwartet, daten + 4 + 4 * i, 4);
    if (std::memcmp(felder[i], &erwartet, 4) != 0) std::abort();
  }
  return 0;
}

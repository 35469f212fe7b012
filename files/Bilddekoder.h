#pragma once

// The two picture decoders behind BildLesen. Both refuse pictures above
// MaxBildkante on either side or above MaxBildpunkte in all before they
// allocate the pixels, and report damaged data instead of ending the program.

#include <cstddef>
#include <string>

#include "Texturen.h"

constexpr long long MaxBildpunkte = 64LL * 1024 * 1024;

bool JpegDekodieren(const unsigned char* daten, std::size_t groesse, Bild& bild, std::string& fehler);
bool BmpDekodieren(const unsigned char* daten, std::size_t groesse, Bild& bild, std::string& fehler);

// Empty when a picture of this size may be decoded, else why not.
std::string BildgroessePruefen(long long breite, long long hoehe);

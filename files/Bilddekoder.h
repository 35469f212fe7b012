#pragma once

// The two picture decoders behind BildLesen. Both refuse pictures above
// MaxBildkante on either side or above MaxBildpunkte in all before they
// allocate the pixels, and report damaged data instead of ending the program.

#include <cstddef>
#include <string>

#include "Texturen.h"
#include "base/Ergebnis.h"

constexpr long long MaxBildpunkte = 64LL * 1024 * 1024;

// The picture, or why not: a picture over the bounds is a Grenze error,
// data that does not decode a Beschaedigt one. The file is the caller's to
// name.
Ergebnis<Bild> JpegDekodieren(const unsigned char* daten, std::size_t groesse);
Ergebnis<Bild> BmpDekodieren(const unsigned char* daten, std::size_t groesse);

// Whether a picture of this size may be decoded: one without pixels is
// Beschaedigt, one over the bounds Grenze.
Status BildgroessePruefen(long long breite, long long hoehe);

#include "Zahlformat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint64_t Zehnerpotenz[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Exactly `anzahl` digits, with leading zeros.
char* StellenSchreiben(char* ziel, uint64_t wert, int anzahl) {
  for (int i = anzahl - 1; i >= 0; --i) {
    ziel[i] = char('0' + wert % 10);
    wert /= 10;
  }
  return ziel + anzahl;
}

char* Rueckfall(char* ziel, float wert, int stellen) {
  const int n = std::snprintf(ziel, ZahlPuffer, "%.*f", stellen, double(wert));
  return ziel + (n > 0 ? n : 0);
}

}  // namespace

char* GanzzahlSchreiben(char* ziel, uint64_t wert) {
  char tmp[20];
  int n = 0;
  do {
    tmp[n++] = char('0' + wert % 10);
    wert /= 10;
  } while (wert != 0);
  while (n > 0) *ziel++ = tmp[--n];
  return ziel;
}

char* GanzzahlSchreiben(char* ziel, int64_t wert) {
  if (wert < 0) {
    *ziel++ = '-';
    return GanzzahlSchreiben(ziel, uint64_t(0) - uint64_t(wert));
  }
  return GanzzahlSchreiben(ziel, uint64_t(wert));
}

char* FestkommaSchreiben(char* ziel, float wert, int stellen) {
  if (!std::isfinite(wert) || (stellen != 4 && stellen != 6)) return Rueckfall(ziel, wert, stellen);

  uint32_t bits;
  std::memcpy(&bits, &wert, 4);
  const bool negativ = (bits >> 31) != 0;
  const uint32_t exponentBits = (bits >> 23) & 0xFF;
  uint64_t mantisse = bits & 0x7FFFFF;
  int exponent;  // wert = mantisse * 2^exponent
  if (exponentBits == 0) {
    exponent = -149;
  } else {
    mantisse |= 0x800000;
    exponent = int(exponentBits) - 150;
  }

  const uint64_t skala = Zehnerpotenz[stellen];
  uint64_t ganz;   // integer part
  uint64_t bruch;  // the decimals, as an integer below skala
  if (exponent >= 0) {
    // An integer; beyond 64 bits printf's own digits are simplest.
    if (exponent > 39) return Rueckfall(ziel, wert, stellen);
    ganz = mantisse << exponent;
    bruch = 0;
  } else {
    // mantisse * skala < 2^44: exact in 64 bits.
    const uint64_t n = mantisse * skala;
    const int k = -exponent;
    uint64_t q;
    if (k >= 63) {
      q = 0;  // below half a unit of the last decimal, never a tie
    } else {
      q = n >> k;
      const uint64_t rest = n & ((uint64_t(1) << k) - 1);
      const uint64_t haelfte = uint64_t(1) << (k - 1);
      if (rest > haelfte || (rest == haelfte && (q & 1) != 0)) ++q;
    }
    ganz = q / skala;
    bruch = q % skala;
  }

  if (negativ) *ziel++ = '-';
  ziel = GanzzahlSchreiben(ziel, ganz);
  *ziel++ = '.';
  return StellenSchreiben(ziel, bruch, stellen);
}

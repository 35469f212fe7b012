#pragma once

// Fast number printing for the export, byte for byte what printf gives for
// "%f" (six decimals) and "%2.4f" (four decimals) of a float, and for "%u".
// The export writes tens of millions of numbers; printf would dominate it.

#include <cstdint>

// Room for any result of the functions below.
constexpr int ZahlPuffer = 64;

// Writes `wert` with `stellen` decimals (4 or 6) as printf("%.*f") does,
// rounding the exact binary value half to even. Returns the end of the text.
char* FestkommaSchreiben(char* ziel, float wert, int stellen);

inline char* SechsStellen(char* ziel, float wert) { return FestkommaSchreiben(ziel, wert, 6); }
inline char* VierStellen(char* ziel, float wert) { return FestkommaSchreiben(ziel, wert, 4); }

// Plain decimal digits of `wert`.
char* GanzzahlSchreiben(char* ziel, uint64_t wert);
// Signed, as "%d" gives it.
char* GanzzahlSchreiben(char* ziel, int64_t wert);

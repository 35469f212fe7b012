#pragma once

// Import of a leaf mesh from a VRML2 file: the first indexed face set, found
// by a small keyword scanner.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Blatt.h"
#include "Blattmodell.h"

// Files larger than this are not read: the scanner holds the whole file in
// memory, and byte positions are 32-bit.
constexpr std::size_t MaxWrlBytes = std::size_t(64) << 20;

// Byte position just behind the first occurrence of `key` at or after
// `start`, or -1 when the file cannot be opened (or exceeds MaxWrlBytes),
// `start` is negative, or the file holds no such key.
int32_t In_Datei_suchen(const std::string& pfad, const std::string& key, int32_t start);

// Right-handed rotation of P by phi about the axis (ax, ay, az).
void Punkt_drehen(CVektor& P, float ax, float ay, float az, float phi);

struct ImportErgebnis {
  bool Erfolg = false;
  std::string Meldung;  // for the message box when it failed
};

// Imports the file into `blatt`. On failure the leaf is unchanged.
ImportErgebnis WRL_Blatt_laden(const std::string& pfad, CBlatt& blatt, Blattbedienung& bedienung);

// The same import from a file's contents already in memory.
ImportErgebnis WRL_Blatt_einlesen(const std::string& inhalt, CBlatt& blatt, Blattbedienung& bedienung);

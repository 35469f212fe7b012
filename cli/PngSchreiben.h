#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes an RGB picture (top row first) as a PNG file. The old file is
// replaced only after the new one was written whole; on failure `fehler`
// says why.
bool PngSchreiben(const std::string& pfad, const std::vector<uint8_t>& rgb, int breite, int hoehe,
                  std::string& fehler);

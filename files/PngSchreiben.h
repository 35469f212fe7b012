#pragma once

// PNG encoding of pixel rows (stb_image_write).

#include <cstdint>
#include <string>

// `kanaele` 2 (grey, alpha), 3 (RGB) or 4 (RGBA), rows top first, packed.
// Empty on failure.
std::string PngKodieren(const uint8_t* pixel, int breite, int hoehe, int kanaele);

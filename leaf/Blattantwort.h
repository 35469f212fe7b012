#pragma once

// The leaf reader's answer: what the reader process (ramivo-leaf-reader)
// writes to its pipe, and what the editor and ramivo-cli read back. The
// reader is not trusted: the answer is checked as strictly as a file.
//
// Layout, little-endian, nothing before or after:
//   8 bytes  "RMVBLT01"
//   1 byte   'B' (a mesh) or 'F' (a refusal)
//   'F':  u32 length (1 .. MaxAntwortText), then that many bytes of text
//         (no control characters)
//   'B':  u64 all points of the object, u32 points, u32 triangles,
//         u32 texture points, u32 texture triangles, then the points
//         (3 x f32 each), triangles (3 x i32), texture points (2 x f32),
//         texture triangles (3 x i32)

#include <cstddef>
#include <cstdint>
#include <string>

#include "Blattuebernahme.h"
#include "base/Ergebnis.h"

constexpr std::size_t MaxAntwortText = 4096;
constexpr std::uint32_t MaxAntwortDreiecke = std::uint32_t(1) << 21;
constexpr std::uint32_t MaxAntwortTexturpunkte = std::uint32_t(1) << 22;
// The longest answer the counts above allow.
constexpr std::size_t MaxAntwortBytes = 8 + 1 + 8 + 16 + std::size_t(10000) * 12 +
                                        std::size_t(MaxAntwortDreiecke) * 12 * 2 +
                                        std::size_t(MaxAntwortTexturpunkte) * 8;

// The answer for a mesh. Meshes over the bounds above are the reader's to
// refuse; with more than MaxBlattPunkte points only the count travels.
std::string BlattantwortSchreiben(const Rohblatt& netz);

// The answer for a refusal (the text is cut to MaxAntwortText bytes and
// control characters become blanks).
std::string BlattantwortAblehnung(const std::string& meldung);

// Reads an answer. A refusal of the reader comes back as an error of kind
// Beschaedigt with its text; an answer that breaks the layout as an error
// that says so. The mesh is only checked against the layout and its bounds,
// not against RohblattPruefen.
Ergebnis<Rohblatt> BlattantwortLesen(const std::string& antwort);

#pragma once

// Where an export puts the wind values of its vertices (geometry/Wind.h):
// the layouts engines' vegetation shaders already read. See the README's
// wind section for the table.

#include <string>

enum class Windlayout {
  Aus,       // no wind values
  Standard,  // COLOR_0 = (flutter, phase, bend, sway), TEXCOORD_1 = (sway, bend)
  GpuGems,   // COLOR_0 = (flutter, phase, bend, 1): the sway from the height, in the shader
  Unity,     // COLOR_0 = (phase, flutter, 0, 1), TEXCOORD_1 = (sway, bend)
};

// The layout's name on the command line, and back; false for an unknown name.
const char* WindlayoutName(Windlayout layout);
bool WindlayoutAusName(const std::string& name, Windlayout& layout);
// The names, for messages: "default, gpugems3, unity".
std::string WindlayoutNamen();

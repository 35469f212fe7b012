#pragma once

// The pictures of the preset trees: for every preset a leaf picture
// "<name>_blatt.jpg" and a bark picture "<name>_borke.jpg".

#include <string>
#include <vector>

#include "Bildwerkzeug.h"

struct Vorlagenbild {
  std::string Datei;
  bool Blatt = false;  // leaf pictures need finer sampling for thin needles
  Rgb (*Farbe)(double u, double v) = nullptr;
};

const std::vector<Vorlagenbild>& Vorlagenbilder();

#pragma once

// GLU's picture scaler behind the logic's interface; needs a current GL
// context.

#include "base/Bildskalierer.h"

class GluSkalierer : public Bildskalierer {
public:
  void Skalieren(const uint8_t* rgba, int breite, int hoehe, uint8_t* ziel) override;
};

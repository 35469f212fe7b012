#pragma once

// Scaling a picture to the texture size: an interface, so that the logic
// that loads pictures needs no graphics library. The renderer offers GLU's
// scaler (render/GluSkalierer.h), which needs a current GL context; the
// window and the command line hand it in.

#include <cstdint>

constexpr int TexturGroesse = 256;

class Bildskalierer {
public:
  virtual ~Bildskalierer() = default;
  // RGBA `breite` x `hoehe` to TexturGroesse x TexturGroesse RGBA in `ziel`.
  virtual void Skalieren(const uint8_t* rgba, int breite, int hoehe, uint8_t* ziel) = 0;
};

// For users that need the names of pictures but never their pixels.
class OhneSkalierung : public Bildskalierer {
public:
  void Skalieren(const uint8_t*, int, int, uint8_t*) override {}
};

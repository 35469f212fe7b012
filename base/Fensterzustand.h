#pragma once

// The view's colours and camera: what the renderer draws with, the tree file
// stores and the window changes.

#include <cstdint>

struct Farbe {
  float R = 0.0f;
  float G = 0.0f;
  float B = 0.0f;
};

constexpr float StartVerschiebung_x = -5.0f;
constexpr float StartVerschiebung_y = -86.0f;
constexpr float StartDrehung_x = 19.0f;
constexpr float StartDrehung_y = -34.0f;
constexpr float StartAbstand = 2600.0f;

struct Fensterzustand {
  Farbe Hintergrundfarbe{0.0f, 0.0f, 0.0f};
  Farbe Blattfarbe{0.0f, 1.0f, 0.0f};
  Farbe Stammfarbe{0.4f, 0.2f, 0.1f};
  float Verschiebung_x = StartVerschiebung_x;
  float Verschiebung_y = StartVerschiebung_y;
  float Drehung_x = StartDrehung_x;
  float Drehung_y = StartDrehung_y;
  float Abstand = StartAbstand;
  int32_t Darstellung = 1;  // 1 shaded, 2 wire frame

  void DrehungZuruecksetzen() {
    Drehung_x = StartDrehung_x;
    Drehung_y = StartDrehung_y;
  }
  void AnsichtZuruecksetzen() {
    DrehungZuruecksetzen();
    Verschiebung_x = StartVerschiebung_x;
    Verschiebung_y = StartVerschiebung_y;
    Abstand = StartAbstand;
  }
};

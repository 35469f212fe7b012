#pragma once

// `ramivo-cli render`: the options of the picture and the drawing of the
// current tree into the current GL context, as the editor's view does it.

#include <string>

#include "base/Fensterzustand.h"
#include "geometry/Blattdaten.h"
#include "geometry/Detail.h"

struct Bildauftrag {
  int Breite = 800;
  int Hoehe = 800;
  // Degrees about the vertical axis and about the horizontal one: the
  // editor's mouse turn and tilt; the defaults are its start view.
  float Drehung = StartDrehung_y;
  float Neigung = StartDrehung_x;
  bool Drahtgitter = false;
  bool OhneAchsen = false;  // leaves out the axis cross the editor draws at the foot
};

// Largest picture side; the GL driver may allow less.
constexpr int MaxBildseite = 16384;

// "WxH" with both sides from 1 to MaxBildseite.
bool GroesseLesen(const std::string& text, Bildauftrag& auftrag, std::string& fehler);
// A finite decimal number of degrees.
bool WinkelLesen(const std::string& text, float& winkel, std::string& fehler);

struct OffenerBaum;
// Draws `baum`, with the view of `ansicht`, into the framebuffer of the
// current GL context, as the editor's view draws it, at `stufe`. `blatt`:
// the leaf model drawn, the tree's own when null.
void BaumZeichnen(const Bildauftrag& auftrag, const OffenerBaum& baum, const Fensterzustand& ansicht,
                  const Detail& stufe = Detail::Voll(), const CBlatt* blatt = nullptr);

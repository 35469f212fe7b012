#pragma once

// Baking pictures of the tree with the view's own renderer (Baumzeichner)
// into an off-screen framebuffer of the current GL context: orthographic
// views, alpha cut where the view draws (a pixel is opaque exactly where the
// tree's depth was written, so leaves are cut by the view's alpha test).
//
// Two passes give two pictures of a view:
//  - colour: the parts' pictures (or their colours where no picture is
//    shown) without light, that is the albedo the view shades;
//  - normal: the surface normal facing the camera in the object's frame
//    (the exports' axes), encoded as rgb = n / 2 + 1/2. The view's lights
//    are replaced by six lights along the axes whose colours add up to
//    exactly that code, so the renderer draws the normals itself.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bake/Baumausdehnung.h"
#include "base/Ergebnis.h"
#include "render/Baumzeichner.h"

// RGBA 8 bit, rows top first.
struct Rgba {
  int Breite = 0, Hoehe = 0;
  std::vector<uint8_t> Pixel;
  uint8_t Alpha(int x, int y) const { return Pixel[(std::size_t(y) * Breite + x) * 4 + 3]; }
};

// An orthographic camera: it looks along -Richtung at Mitte and shows
// [Links, Rechts] x [Unten, Oben] (cm in its right and up directions) and
// `Tiefe` cm in front of and behind Mitte.
struct Orthoblick {
  Punkt3 Mitte, Richtung{0.0, 0.0, 1.0};
  double Links = -1.0, Rechts = 1.0, Unten = -1.0, Oben = 1.0;
  double Tiefe = 1.0;
};

enum class Backdurchgang { Farbe, Normale };

// Called after each baked view with the views done and all views.
using Fortschritt = std::function<void(int fertig, int gesamt)>;

class Backzeichner {
public:
  // `farben`: the view's part colours, used where a part shows no picture.
  Backzeichner(const Backbaum& baum, const Baumtexturen& texturen, const Fensterzustand& farben);
  ~Backzeichner();
  Backzeichner(const Backzeichner&) = delete;
  Backzeichner& operator=(const Backzeichner&) = delete;

  // Makes a breite x hoehe framebuffer in the current context and sets the
  // renderer up; the context must stay current until the end.
  Status Einrichten(int breite, int hoehe);
  // Clears colour, depth (and the mask) of the whole picture.
  void Leeren();
  // Draws the tree into the pixel rectangle (x, y from the top left, w, h).
  void Zeichnen(int x, int y, int w, int h, const Orthoblick& blick, Backdurchgang durchgang);
  // The picture with alpha 255 where the tree was drawn and 0 elsewhere;
  // the colour of clear pixels is spread from their neighbours (`ausbluten`
  // pixels deep, within `zellen` cells across and down) so that filtering
  // at the edges shows no background.
  Rgba Lesen(int ausbluten = 4, int zellenX = 1, int zellenY = 1) const;

  Baumzeichner& Zeichner() { return m_zeichner; }

private:
  void TexturenWaehlen(Backdurchgang durchgang);

  Backbaum m_baum;
  Baumtexturen m_texturen;
  Fensterzustand m_farben;
  Baumzeichner m_zeichner;
  std::vector<uint8_t> m_blattFarbe, m_borkeFarbe, m_blattWeiss, m_borkeWeiss;
  unsigned m_fbo = 0, m_farbe = 0, m_tiefe = 0, m_vorher = 0;
  int m_breite = 0, m_hoehe = 0;
  bool m_eingerichtet = false;
};

// Spreads the colour of opaque pixels into clear ones, `schritte` rings
// deep, within the rectangle; alpha stays as it is.
void Ausbluten(Rgba& bild, int x0, int y0, int w, int h, int schritte);

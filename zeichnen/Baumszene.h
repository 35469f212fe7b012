#pragma once

// The tree view's drawing without a window: fixed GL state, camera, axis
// cross and the drawing pass with its materials, pictures and alpha test.
// The editor's view and `ramivo-cli render` both draw through here, so a
// picture of the command line is what the view shows.

#include "files/Fensterzustand.h"

struct CBlatt;

// What the window's controls decide beyond the view state.
struct Szenenwahl {
  bool Alpha = true;   // CheckBoxAlpha: dark parts of the leaf picture cut away
  bool Achsen = true;  // the axis cross at the tree's foot
};

// Lights, material and depth state set once per context.
void FesterGlZustand();

// Texture parameters and environment every paint sets first.
void TexturzustandSetzen();

// Clears colour and depth; the frame's alpha stays 1.
void Loeschen();

// Camera, background, axis cross and rotation of the tree view for a
// viewport of breite x hoehe, then the drawing pass. `materialfarbe` is the
// window's material colour (R, G, B, A), set by the pass.
void Baumansicht(int breite, int hoehe, const Fensterzustand& ansicht, const Szenenwahl& wahl,
                 const CBlatt& blatt, float* materialfarbe);

// The axis cross at the current origin, turned with the tree.
void Achsenkreuz(const Fensterzustand& ansicht);

// The drawing pass: display mode, wood and leaf materials, the emitters.
// Sets ZaehlerBlaetter and ZaehlerDreiecke.
void Baumdurchgang(const Fensterzustand& ansicht, const Szenenwahl& wahl, const CBlatt& blatt,
                   float* materialfarbe);

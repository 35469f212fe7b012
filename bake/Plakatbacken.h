#pragma once

// Baking the billboard: its quads and the picture of each side, drawn by
// the view's renderer; writing them; drawing the billboard in a GL context.
// The GL functions need a current context.

#include <string>

#include "bake/Backen.h"
#include "bake/Plakat.h"

struct Plakatbild {
  Plakat Geometrie;
  Rgba Bild;  // the sides left to right, rows top first
};

// The billboard of a chain of levels (the chain exports, the stands): its
// sides and picture height.
constexpr int KettenPlakatseiten = 3;
constexpr int KettenPlakathoehe = 512;

// `seiten` 2 or 3 quads, a picture `bildhoehe` pixels tall.
Ergebnis<Plakatbild> PlakatBacken(const Backbaum& baum, const Baumtexturen& texturen,
                                  const Fensterzustand& farben, int seiten, int bildhoehe,
                                  const Fortschritt& fortschritt = {});

// NAME_billboard.png and NAME_billboard.json (the quads and the sides) in `ordner`.
Status PlakatSchreiben(const Plakatbild& plakat, const std::string& ordner, const std::string& name);

// Draws the quads with their picture, alpha-tested as the view tests
// leaves, in the current matrices (the view's frame, cm) and lighting.
void PlakatZeichnen(const Plakatbild& plakat);

// The picture as a texture of the current context (clamped; nearest
// pixels, or mipmapped for quads drawn small); the caller deletes it.
unsigned PlakattexturAnlegen(const Rgba& bild, bool mipmaps);
// The quads alone, with texture coordinates and normals, in centimetres,
// with the texture and state as they are.
void PlakatquadsZeichnen(const Plakat& geometrie);

// The view's camera as Baumzeichner::Zeichnen sets it for a breite x hoehe
// viewport and a tree of `laenge` (the trunk length): projection and
// model-view, without clearing or drawing.
void AnsichtsmatrizenSetzen(int breite, int hoehe, const Fensterzustand& ansicht, double laenge);

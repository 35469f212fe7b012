#pragma once

// The wind data a glTF export writes beside each corner: the wind values
// (geometry/Wind.h) as vertex colour and second texture coordinates in a
// layout engines read, and the morph targets of a looping sway with the
// animation that plays them in any glTF viewer, no shader needed.
//
// The colour holds normalised unsigned bytes (0..255 for 0..1), as engines
// keep vertex colours; the second texture coordinates normalised unsigned
// shorts (0..65535), finer for the bends an engine scales up; the targets'
// displacements are floats in metres, or in a quantised export whole steps
// of its grid as shorts (KHR_mesh_quantization).

#include <cstdint>
#include <memory>
#include <string>

#include "Exportnetz.h"
#include "Windlayout.h"
#include "geometry/Exportsenke.h"
#include "geometry/Wind.h"

// The vertex colour (RGBA) and second texture coordinates of a layout.
struct Windfelder {
  bool Farbe = false;  // COLOR_0
  bool UV = false;     // TEXCOORD_1
  float FarbeWert[4] = {0, 0, 0, 0};
  float UVWert[2] = {0, 0};
};
Windfelder WindInLayout(const Windwerte& w, Windlayout layout);

// What follows a part's own bytes in each corner, and where.
struct Windform {
  Windlayout Layout = Windlayout::Aus;
  bool Farbe = false, UV = false;
  int Ziele = 0;            // morph targets
  bool ZieleKurz = false;   // as shorts in grid steps (and 2 bytes to fill up to 4), else as floats
  int Zielbytes() const { return ZieleKurz ? 8 : 12; }
  // Filled up to whole 4 bytes, as a vertex's stride must be.
  int Bytes() const { return ((Farbe ? 4 : 0) + (UV ? 4 : 0) + Zielbytes() * Ziele + 3) / 4 * 4; }
  int UVAb() const { return Farbe ? 4 : 0; }
  int ZieleAb() const { return UVAb() + (UV ? 4 : 0); }
};
// `gerastert`: the positions are a quantised export's grid steps.
Windform WindformVon(Windlayout layout, bool animation, bool laub, bool gerastert = false);

// The looping sway, wind along +X, as morph targets whose weights all stay
// within 0..1 (Blender's shape keys go no further). Targets 0-2 (SwayA-C)
// swing every point along X by its trunk sway and, each branch at its own
// time (its phase), by its branch bend, and the trunk a little across;
// targets 3-5 (FlutterA-C, leaves) move a leaf point along its normal by
// its flutter, at its branch's time. A swing takes three targets, a third
// of a turn apart, so that it has no lasting offset.
namespace windanimation {
constexpr double Dauer = 4.0;    // seconds of one loop
constexpr int Schluessel = 49;   // keys, twelve a second; the last is the first once more
int Ziele(bool laub);            // 3 on the wood, 6 on the leaves
const char* Zielname(int ziel);  // SwayA-C, FlutterA-C
double Zeit(int schluessel);
float Gewicht(int ziel, int schluessel);
// The animation's data: the key times, then the wood's weights, then the
// leaves' (key after key, every target's weight), as floats.
std::string Daten();
uint64_t HolzgewichteAb();
uint64_t LaubgewichteAb();
}  // namespace windanimation

// Displacements of the targets at a vertex with wind values `w` and unit
// normal `normale`, in metres in the editor's axes.
void WindVerschiebung(const Windwerte& w, const float normale[3], const Windbezug& bezug, int ziele,
                      float (*aus)[3]);

// The form's colour and second texture coordinates (no targets) of the
// values `w`, as the glTF export writes them.
void WindfelderSchreiben(const Windwerte& w, const Windform& form, uint8_t* ziel);
// The layout's values as those bytes hold them (a byte over 255, a short
// over 65535), for writers that keep floats: the same numbers a glTF
// reader gets from the normalised attributes.
Windfelder WindWieGespeichert(const Windwerte& w, Windlayout layout);

// Sits between a source and the preparation of one part (Aufbereitung):
// each point's wind values are worked out on its way; the writer, handed a
// corner by the preparation during that point's call, takes its bytes.
class Windstrom : public Exportsenke {
public:
  // `einheit`: metres per unit of the positions (the grid's step, or 1).
  Windstrom(Exportsenke& ziel, std::unique_ptr<Windfolge> folge, Windlayout layout, const Windform& form,
            double einheit);
  ~Windstrom() override;
  void Punkt(const Exportpunkt& p) override;
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override { m_ziel.Dreieck(a, b, c); }

  // The form's bytes of the corner `e`, made from the last point.
  void Schreiben(const Netzecke& e, uint8_t* ziel);
  // The last point's wind values, for writers of other formats that keep
  // them in their own way (vertex colours, a second texture coordinate set).
  const Windwerte& Werte() const { return m_werte; }
  // Every point the plan foresaw came, and no more.
  bool Stimmig() const;
  // Bounds of each target's displacements written.
  float Min[6][3], Max[6][3];

private:
  Exportsenke& m_ziel;
  std::unique_ptr<Windfolge> m_folge;
  Windlayout m_layout;
  const void* m_belegung;  // the layout's table of channels
  Windform m_form;
  double m_einheit;
  Windwerte m_werte;
};

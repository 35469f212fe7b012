#pragma once

// The leaf's controls with their update guard, and the operations that
// build or change a leaf: generators, topology buttons, trimming.

#include <cstdint>
#include <string>

#include "Blatt.h"
#include "geometry/Eingabefelder.h"

// The leaf page's controls, as the leaf model sees them.
class Blattbedienung {
public:
  virtual ~Blattbedienung() = default;

  // While set, the change events of the parameter edits and of the leaf's
  // triangle-count edit do nothing. Operations that fill controls themselves
  // set it around that work (AktualisierungSperre); every way out clears it.
  bool Aktualisierung = false;

  // Edit_BLATT_Anzahldreiecke.
  virtual Textfeld& Dreieckzahlfeld() = 0;
  // Position of UpDown_BLATT_Anzahldreiecke.
  virtual void DreieckzahlPosition(int32_t wert) = 0;
  // Enables or disables the count edit and its up-down together.
  virtual void DreieckzahlAktivieren(bool an) = 0;
  virtual void TrimmAktivieren(bool an) = 0;
  virtual void NeuZeichnen() = 0;
};

// Sets the controls' Aktualisierung for a scope and clears it on every way out.
class AktualisierungSperre {
public:
  explicit AktualisierungSperre(Blattbedienung& bedienung) : m_bedienung(bedienung) {
    m_bedienung.Aktualisierung = true;
  }
  ~AktualisierungSperre() { m_bedienung.Aktualisierung = false; }
  AktualisierungSperre(const AktualisierungSperre&) = delete;
  AktualisierungSperre& operator=(const AktualisierungSperre&) = delete;

private:
  Blattbedienung& m_bedienung;
};

// Headless leaf controls.
class EinfacheBlattbedienung : public Blattbedienung {
public:
  Textfeld& Dreieckzahlfeld() override { return Feld; }
  void DreieckzahlPosition(int32_t wert) override { Position = wert; }
  void DreieckzahlAktivieren(bool an) override { ZahlAktiv = an; }
  void TrimmAktivieren(bool an) override { TrimmAktiv = an; }
  void NeuZeichnen() override { ++NeuZeichnenAnforderungen; }

  EinfachesTextfeld Feld{"5"};
  int32_t Position = 5;
  bool ZahlAktiv = true;
  bool TrimmAktiv = false;
  int NeuZeichnenAnforderungen = 0;
};

// Rebuilds Punkte and Dreiecke for the current topology and the count in the
// count edit. Returns at once while the controls' Aktualisierung is set.
void Blatt_erzeugen(CBlatt& blatt, Blattbedienung& bedienung);

// The model side of the buttons "Fächer", "Mittelpunkt" and "Gitter"
// (topologie 0, 1, 2). `blattGeladen`: a leaf texture is loaded.
void TopologieWaehlen(CBlatt& blatt, Blattbedienung& bedienung, int32_t topologie,
                      bool blattGeladen);

// Keeps only the triangles that cover a texel of `blattPixel` (256 x 256
// RGBA, bottom row first) whose alpha exceeds 10.
void Blatt_trimmen(CBlatt& blatt, const uint8_t* blattPixel, Blattbedienung& bedienung);

struct Punkt2 {
  float x = 0.0f;
  float y = 0.0f;
};
// True when segment p1-p2 and segment p3-p4 cross or touch.
bool Strecken_schneiden(Punkt2 p1, Punkt2 p2, Punkt2 p3, Punkt2 p4);

// Resets the leaf to its start-up state (no arrays).
void BlattStartzustand(CBlatt& blatt);

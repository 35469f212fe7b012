#pragma once

// The window as tree files, textures and the leaf import see it. The editor
// implements it with its controls; the command line and the tests with the
// plain implementation below.

#include <cstdint>
#include <string>

#include "Fensterzustand.h"
#include "geometry/Eingabefelder.h"
#include "leaf/Blattmodell.h"

class Dateifenster : public Baumfelder, public Blattbedienung {
public:
  // Both bases ask for a repaint; one override serves both.
  using Baumfelder::NeuZeichnen;

  virtual Fensterzustand& Zustand() = 0;

  // Check boxes; setting them runs no click handler.
  virtual void MittelastSetzen(bool an) = 0;
  virtual void KappenSetzen(bool an) = 0;
  virtual void BlaetterSetzen(bool an) = 0;
  // CheckBoxTextur_zeigen: enabled and checked by a texture load. Checking
  // it in the window runs its click handler.
  virtual void TexturZeigenAnbieten() = 0;

  virtual void BlattTexturLabel(const std::string& text) = 0;
  virtual void BorkeTexturLabel(const std::string& text) = 0;
  virtual void DryxLabel(const std::string& text) = 0;

  // Page control: is the tree page shown; show the tree page or the leaf page.
  virtual bool BaumseiteAktiv() const = 0;
  virtual void SeiteZeigen(bool baumseite) = 0;

  // A message box with one OK button. For the window's and the command
  // line's own use: the logic returns what there is to show instead.
  virtual void Meldung(const std::string& text) = 0;

  // A texture picture just read (RGB, top row first), painted once onto the
  // view at (185, 0) until the next repaint covers it. Optional.
  virtual void BildZeigen(const uint8_t* /*rgb*/, int /*breite*/, int /*hoehe*/) {}
};

class EinfachesDateifenster : public Dateifenster {
public:
  explicit EinfachesDateifenster(const CParameterSatz& satz) : Felder(satz) {}

  // Baumfelder
  Textfeld& Parameterfeld(int index) override { return Felder.Parameterfeld(index); }
  bool Mittelast() const override { return Felder.Mittelast(); }
  bool Kappen() const override { return Felder.Kappen(); }
  bool Blaetter() const override { return Felder.Blaetter(); }
  void NeuZeichnen() override { ++NeuZeichnenAnforderungen; }
  // Blattbedienung
  Textfeld& Dreieckzahlfeld() override { return Blattfeld.Feld; }
  void DreieckzahlPosition(int32_t wert) override { Blattfeld.Position = wert; }
  void DreieckzahlAktivieren(bool an) override { Blattfeld.ZahlAktiv = an; }
  void TrimmAktivieren(bool an) override { Blattfeld.TrimmAktiv = an; }
  // Dateifenster
  Fensterzustand& Zustand() override { return Ansicht; }
  void MittelastSetzen(bool an) override { Felder.MittelastSetzen(an); }
  void KappenSetzen(bool an) override { Felder.KappenSetzen(an); }
  void BlaetterSetzen(bool an) override { Felder.BlaetterSetzen(an); }
  void TexturZeigenAnbieten() override { TexturZeigen = true; }
  void BlattTexturLabel(const std::string& text) override { BlattLabel = text; }
  void BorkeTexturLabel(const std::string& text) override { BorkeLabel = text; }
  void DryxLabel(const std::string& text) override { DryxText = text; }
  bool BaumseiteAktiv() const override { return Baumseite; }
  void SeiteZeigen(bool baumseite) override { Baumseite = baumseite; }
  void Meldung(const std::string& text) override { Meldungen += text + "\n"; }

  EinfacheFelder Felder;
  EinfacheBlattbedienung Blattfeld;
  Fensterzustand Ansicht;
  bool TexturZeigen = false;
  std::string BlattLabel = "-";
  std::string BorkeLabel = "-";
  std::string DryxText = "-";
  bool Baumseite = true;
  std::string Meldungen;
  int NeuZeichnenAnforderungen = 0;
};

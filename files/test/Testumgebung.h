#pragma once

// Shared fixture of the file tests: a tree as start-up leaves it, a window
// without a screen, and a private temporary folder.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "files/Baumdatei.h"
#include "files/Dateifenster.h"
#include "files/OffenerBaum.h"
#include "files/Texturen.h"

// Everything a tree load may change, to prove that a refused file changed
// nothing.
struct Schnappschuss {
  std::array<int32_t, AnzahlParameter> Werte{};
  std::array<std::string, AnzahlParameter> Texte;
  bool Mittelast, Kappen, Blaetter;
  std::vector<float> Leaf;  // points, triangles, texture data, flattened
  std::string Dreieckzahl;
  std::string BlattName, BorkeName;
  bool BlattGeladen, BorkeGeladen;
  std::string BlattLabel, BorkeLabel, DryxLabel;
  std::vector<float> Ansicht;
  std::vector<float> Zufall;
  const CAst* Stamm;

  bool operator==(const Schnappschuss& o) const;
};

class Programmzustand : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Path of `name` in this test's own folder.
  std::string Pfad(const std::string& name) const;
  std::string Ordner() const { return m_ordner; }

  Schnappschuss Aufnehmen() const;
  void Setzen(const char* parameter, int32_t wert);
  void Neuaufbauen();

  // DryxLaden into `offen` and `fenster`, checking that the load itself
  // shows nothing; what the window would show of it is kept in Gezeigt.
  Ergebnis<Ladebericht> DryxLadenIn(const std::string& pfad, const std::string& texturOrdner,
                                    const std::string& ersatzOrdner = {});

  OffenerBaum offen;  // the open tree
  std::unique_ptr<EinfachesDateifenster> fenster;
  OhneSkalierung skalierer;
  std::string Gezeigt;  // of the last DryxLadenIn

private:
  std::string m_ordner;
};

// What the window shows of a tree-file load, a line for each box: the
// refusal, or each note in turn.
std::string Anzeige(const Ergebnis<Ladebericht>& geladen);

std::string DateiInhalt(const std::string& pfad);
void DateiSchreiben(const std::string& pfad, const std::string& inhalt);
bool Existiert(const std::string& pfad);
std::vector<std::string> OrdnerInhalt(const std::string& ordner);

// Test pictures made on the spot.
void JpegSchreiben(const std::string& pfad, int breite, int hoehe, const std::vector<uint8_t>& rgb);
std::string BmpDaten(int breite, int hoehe, const std::vector<uint8_t>& rgb);  // 24 bit, top row first in rgb

#pragma once

// The one leaf model that every leaf of the tree copies: plain data, which
// the leaf emitter reads and the leaf library edits.

#include <cstdint>
#include <vector>

#include "Parameter.h"
#include "Vektor.h"

struct CDreieck {
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
};
static_assert(sizeof(CDreieck) == 12, "CDreieck is stored packed in files");

struct CTexturpunkt {
  float s = 0.0f;
  float t = 0.0f;
};
static_assert(sizeof(CTexturpunkt) == 8, "CTexturpunkt is stored packed in files");

// Leaves larger than this cannot be placed (the placement buffer's size).
constexpr int32_t MaxBlattPunkte = 10000;

enum BlattTopologie : int32_t {
  TopologieFaecher = 0,
  TopologieMittelpunkt = 1,
  TopologieGitter = 2,
  TopologieObjekt = 4,  // imported
};

// The counts mirror the arrays' sizes; code that replaces an array sets both.
struct CBlatt {
  bool Aktiv = false;  // the leaf editor page is shown
  int32_t Topologie = TopologieFaecher;
  CParameter AnzahlDreiecke{5, 1, 32};
  int32_t AnzahlPunkte = 0;
  CVektor Stielpunkt{0.5f, 0.0f, 0.0f};
  std::vector<CVektor> Punkte;
  std::vector<CDreieck> Dreiecke;
  int32_t AnzahlTexturpunkte = 0;
  int32_t AnzahlTexturdreiecke = 0;
  std::vector<CTexturpunkt> Texturpunkte;
  std::vector<CDreieck> Texturdreiecke;
  int32_t AuswahlPunkt = -1;  // -1 none, -2 the stem point, else an index

  // Drops the explicit texture coordinates.
  void TexturkoordinatenLoeschen() {
    Texturpunkte.clear();
    Texturdreiecke.clear();
    AnzahlTexturpunkte = 0;
    AnzahlTexturdreiecke = 0;
  }
};

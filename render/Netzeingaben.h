#pragma once

// Everything a drawing pass's geometry depends on, kept as a copy, so that a
// change anywhere (rebuild, leaf, switch, random table) is noticed without
// every place that makes one having to say so.

#include <cstdint>
#include <vector>

#include "geometry/Blattdaten.h"
#include "geometry/Parameter.h"

struct CAst;

class Netzeingaben {
public:
  // Takes the current inputs; true when they differ from the kept ones.
  bool Uebernehmen(const CParameterSatz& satz, const float* zufallstabelle, const CBlatt& blatt);
  // The next Uebernehmen answers true.
  void Vergessen() { m_gueltig = false; }

private:
  bool m_gueltig = false;
  const CAst* m_stamm = nullptr;
  int32_t m_werte[AnzahlParameter] = {};
  bool m_mittelast = false, m_kappen = false, m_blaetter = false;
  float m_radien[17] = {};
  std::vector<float> m_zufall;
  int32_t m_blattDreiecke = 0, m_blattPunkte = 0, m_texturpunkte = 0;
  CVektor m_stiel;
  std::vector<CVektor> m_punkte;
  std::vector<CDreieck> m_dreiecke;
  std::vector<CTexturpunkt> m_texturpunkteListe;
  std::vector<CDreieck> m_texturdreiecke;
};

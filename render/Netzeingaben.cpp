#include "Netzeingaben.h"

#include <cstring>

namespace {

template <typename T>
bool Gleich(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

template <typename T>
bool Setzen(std::vector<T>& ziel, const std::vector<T>& quelle) {
  if (Gleich(ziel, quelle)) return false;
  ziel = quelle;
  return true;
}

template <typename T>
bool Setzen(T& ziel, const T& quelle) {
  if (std::memcmp(&ziel, &quelle, sizeof(T)) == 0) return false;
  ziel = quelle;
  return true;
}

}  // namespace

bool Netzeingaben::Uebernehmen(const CParameterSatz& satz, const float* zufallstabelle,
                               const CBlatt& blatt) {
  bool anders = !m_gueltig;
  m_gueltig = true;
  const CAst* stamm = satz.Stamm;
  anders |= Setzen(m_stamm, stamm);
  for (int i = 0; i < AnzahlParameter; ++i) anders |= Setzen(m_werte[i], satz.Parameter(i).Wert);
  anders |= Setzen(m_mittelast, satz.Mittelast);
  anders |= Setzen(m_kappen, satz.Kappen);
  anders |= Setzen(m_blaetter, satz.Blaetter);
  for (int i = 0; i < 17; ++i) anders |= Setzen(m_radien[i], satz.Radien[i]);
  if (m_zufall.size() != std::size_t(Zufallsgroesse) ||
      std::memcmp(m_zufall.data(), zufallstabelle, sizeof(float) * Zufallsgroesse) != 0) {
    m_zufall.assign(zufallstabelle, zufallstabelle + Zufallsgroesse);
    anders = true;
  }
  anders |= Setzen(m_blattDreiecke, blatt.AnzahlDreiecke.Wert);
  anders |= Setzen(m_blattPunkte, blatt.AnzahlPunkte);
  anders |= Setzen(m_texturpunkte, blatt.AnzahlTexturpunkte);
  anders |= Setzen(m_stiel, blatt.Stielpunkt);
  anders |= Setzen(m_punkte, blatt.Punkte);
  anders |= Setzen(m_dreiecke, blatt.Dreiecke);
  anders |= Setzen(m_texturpunkteListe, blatt.Texturpunkte);
  anders |= Setzen(m_texturdreiecke, blatt.Texturdreiecke);
  return anders;
}

#include "Durchgangsplan.h"

#include <algorithm>

#include "Emitter.h"

namespace {

class Planer {
public:
  Planer(const CParameterSatz& satz, const CBlatt& blatt, bool auftraege)
      : m_satz(satz), m_auftraege(auftraege) {
    m_segmente = std::max(satz.AnzahlSegmente.Wert, 0);
    m_blattDreiecke = std::max(0, std::min(blatt.AnzahlDreiecke.Wert, int32_t(blatt.Dreiecke.size())));
  }

  void Holz(const CAst* knoten, CVektor fuss, int32_t d, int32_t kindIndex) {
    if (d == 0) return;
    const int32_t knotenzahl = m_satz.AnzahlKnoten.Wert;
    const int32_t k = knotenzahl - d;
    const float r0 = float(double(m_satz.Radien[k]) * knoten->RadiusFaktor);
    if (m_satz.MinRad.Wert * 0.1 > r0) return;
    const int seiten = std::clamp(m_satz.AnzahlSeiten.Wert - 2 * (knotenzahl - d), 3, 16);
    std::size_t dreiecke = std::size_t(2 * seiten) * std::size_t(m_segmente);
    // Every ring pair writes its lower ring, the last one both.
    std::size_t punkte = m_segmente > 0 ? std::size_t(seiten) * std::size_t(m_segmente + 1) : 0;
    if (m_satz.Kappen) {
      dreiecke += std::size_t(2 * seiten) * 4;
      punkte += std::size_t(seiten) * 5;
    }
    if (m_auftraege) Plan.Holz.push_back({knoten, fuss, d, kindIndex, 0, Plan.Holzecken});
    Plan.Holzecken += 3 * dreiecke;
    Plan.Holzpunkte += punkte;
    const CVektor kindfuss = Kindfuss(*knoten, fuss.x, fuss.y, fuss.z);
    for (int32_t i = 0; i < m_satz.AnzahlZweige.Wert; ++i)
      if (knoten->Kinder[i] != nullptr) Holz(knoten->Kinder[i], kindfuss, d - 1, i);
  }

  void Laub(const CAst* knoten, CVektor fuss, int32_t d) {
    if (d == 0) return;
    if (d <= m_satz.BlattStufen.Wert) {
      const int32_t n = std::max(m_satz.AnzahlBlaetter.Wert, 0);
      if (m_auftraege) Plan.Laub.push_back({knoten, fuss, d, 0, int32_t(Plan.Blaetter), Plan.Laubecken});
      Plan.Laubecken += 3 * std::size_t(n) * std::size_t(m_blattDreiecke);
      Plan.Blaetter += n;
    }
    const CVektor kindfuss = Kindfuss(*knoten, fuss.x, fuss.y, fuss.z);
    for (int32_t i = 0; i < m_satz.AnzahlZweige.Wert; ++i)
      if (knoten->Kinder[i] != nullptr) Laub(knoten->Kinder[i], kindfuss, d - 1);
  }

  Durchgangsplan Plan;

private:
  const CParameterSatz& m_satz;
  bool m_auftraege;
  int32_t m_segmente = 0;
  int32_t m_blattDreiecke = 0;
};

Durchgangsplan Planen(const CParameterSatz& satz, const CBlatt& blatt, bool auftraege) {
  Planer planer(satz, blatt, auftraege);
  planer.Holz(satz.Stamm, CVektor{0.0f, 0.0f, 0.0f}, satz.AnzahlKnoten.Wert, 1);
  if (satz.Blaetter) planer.Laub(satz.Stamm, CVektor{0.0f, 0.0f, 0.0f}, satz.AnzahlKnoten.Wert);
  return std::move(planer.Plan);
}

}  // namespace

Durchgangsplan DurchgangPlanen(const CParameterSatz& satz, const CBlatt& blatt) {
  return Planen(satz, blatt, true);
}

Durchgangsplan DurchgangZaehlen(const CParameterSatz& satz, const CBlatt& blatt) {
  return Planen(satz, blatt, false);
}

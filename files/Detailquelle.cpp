#include "Detailquelle.h"

#include "geometry/Emitter.h"

Detailquelle::Detailquelle(const Baum& baum, const Skelett& skelett, const Detail& detail)
    : m_baum(baum), m_skelett(skelett), m_detail(detail), m_zustand(std::make_unique<Emissionszustand>()) {}

Detailquelle::~Detailquelle() = default;

bool Detailquelle::Ausgeben(Exportteil teil, Blattecken ecken, Exportsenke& senke, int32_t* blaetter) {
  Exportausgabe ausgabe(senke, ecken);
  if (teil == Exportteil::Holz)
    HolzAusgeben(ausgabe, *m_zustand, m_skelett.Satz(), m_baum.Zufallstabelle.data(), m_detail);
  else
    LaubAusgeben(ausgabe, *m_zustand, m_skelett.Satz(), m_baum.Blatt, m_detail);
  if (blaetter) *blaetter = ausgabe.Blaetter();
  return ausgabe.Stimmig();
}

#include "Stufenquelle.h"

#include "Durchgangsplan.h"
#include "Wind.h"

bool Stufenquelle::Ausgeben(Exportteil teil, Blattecken ecken, Exportsenke& senke, int32_t* blaetter) {
  Exportausgabe ausgabe(senke, ecken);
  if (teil == Exportteil::Holz)
    HolzAusgeben(ausgabe, m_zustand, m_satz, m_zufallstabelle, m_detail);
  else
    LaubAusgeben(ausgabe, m_zustand, m_satz, m_blatt, m_detail);
  if (blaetter) *blaetter = ausgabe.Blaetter();
  return ausgabe.Stimmig();
}

bool Stufenquelle::Umfang(Blattecken ecken, Teilumfang& holz, Teilumfang& laub) const {
  if (m_satz.Stamm == nullptr || ecken != Blattecken::Flach) return false;
  const Durchgangsplan plan = DurchgangZaehlen(m_satz, m_blatt, m_detail);
  holz = {plan.Holzpunkte, plan.Holzecken / 3};
  laub = {plan.Laubecken, plan.Laubecken / 3};
  return true;
}

std::unique_ptr<Windfolge> Stufenquelle::Wind(Exportteil teil) const {
  if (m_satz.Stamm == nullptr) return nullptr;
  return std::make_unique<Windfolge>(m_satz, m_blatt, teil == Exportteil::Laub, m_detail);
}

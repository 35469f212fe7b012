#include "Exportausgabe.h"

#include "Durchgangsplan.h"
#include "Emitter.h"
#include "Parameter.h"
#include "Wind.h"

namespace {

// World (x, y, z) to the sink's axes.
CVektor AusWelt(const CVektor& v) { return {v.z, v.y, v.x}; }
// The drawn, z-negated (x, y, -z) to the sink's axes.
CVektor AusAnsicht(const CVektor& v) { return {-v.z, v.y, v.x}; }

}  // namespace

void Exportausgabe::PunktSchreiben(const CVektor& pos, float u, float v) {
  m_offen.push_back({pos, u, v});
}

void Exportausgabe::OffenePunkte(const CPunkt* normalen) {
  for (std::size_t i = 0; i < m_offen.size(); ++i) {
    Exportpunkt p;
    p.Pos = AusWelt(m_offen[i].Pos);
    if (normalen) p.Normale = AusWelt(normalen[i].Normale);
    p.U = m_offen[i].U;
    p.V = m_offen[i].V;
    m_senke.Punkt(p);
  }
  m_punkte += int64_t(m_offen.size());
  m_geschrieben += int64_t(m_offen.size());
  m_offen.clear();
}

void Exportausgabe::HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) {
  // The points written for this list are the first ones of its buffer, so
  // their normals are those the list is drawn with.
  OffenePunkte(punkte);
  for (int32_t i = 0; i < anzahl; ++i)
    m_senke.Dreieck(uint32_t(m_basis + dreiecke[i].a), uint32_t(m_basis + dreiecke[i].b),
                    uint32_t(m_basis + dreiecke[i].c));
  m_dreiecke += anzahl;
}

void Exportausgabe::BlattListe(const BlattDreieck* dreiecke, const CDreieck* lokal, int32_t anzahl) {
  ++m_blaetter;
  if (m_ecken == Blattecken::Geteilt) {
    OffenePunkte(nullptr);
    for (int32_t i = 0; i < anzahl; ++i)
      m_senke.Dreieck(uint32_t(m_basis + lokal[i].a), uint32_t(m_basis + lokal[i].b),
                      uint32_t(m_basis + lokal[i].c));
  } else {
    m_geschrieben += int64_t(m_offen.size());
    m_offen.clear();
    for (int32_t i = 0; i < anzahl; ++i) {
      const BlattDreieck& d = dreiecke[i];
      const uint32_t erster = uint32_t(m_punkte);
      for (int e = 0; e < 3; ++e) {
        Exportpunkt p;
        p.Pos = AusAnsicht(d.Ecke[e]);
        p.Normale = AusAnsicht(d.Normale);
        p.U = d.Textur[e].s;
        p.V = d.Textur[e].t;
        m_senke.Punkt(p);
      }
      m_punkte += 3;
      m_senke.Dreieck(erster, erster + 1, erster + 2);
    }
  }
  m_dreiecke += anzahl;
}

bool Exportausgabe::Stimmig() const { return m_offen.empty() && m_geschrieben == m_basis; }

Baumquelle::Baumquelle(const CBlatt& blatt) : m_blatt(blatt) {}

Baumquelle::Baumquelle(const CParameterSatz& satz, const float* zufallstabelle, const CBlatt& blatt)
    : m_satz(&satz),
      m_zufallstabelle(zufallstabelle),
      m_blatt(blatt),
      m_zustand(std::make_unique<Emissionszustand>()) {}

Baumquelle::~Baumquelle() = default;

bool Baumquelle::MitLaub() const { return m_satz ? m_satz->Blaetter : ParameterSatz.Blaetter; }

bool Baumquelle::Ausgeben(Exportteil teil, Blattecken ecken, Exportsenke& senke, int32_t* blaetter) {
  Exportausgabe ausgabe(senke, ecken);
  auto holz = [this](Geometrieausgabe& aus) {
    if (m_satz)
      HolzAusgeben(aus, *m_zustand, *m_satz, m_zufallstabelle);
    else
      HolzAusgeben(aus);
  };
  if (teil == Exportteil::Holz) {
    holz(ausgabe);
  } else {
    if (m_satz)
      LaubAusgeben(ausgabe, *m_zustand, *m_satz, m_blatt);
    else
      LaubAusgeben(ausgabe, m_blatt);
  }
  if (blaetter) *blaetter = ausgabe.Blaetter();
  return ausgabe.Stimmig();
}

bool Baumquelle::Umfang(Blattecken ecken, Teilumfang& holz, Teilumfang& laub) const {
  const CParameterSatz& satz = m_satz ? *m_satz : ParameterSatz;
  // Shared leaf points depend on the leaf model's own count; not needed yet.
  if (satz.Stamm == nullptr || ecken != Blattecken::Flach) return false;
  const Durchgangsplan plan = DurchgangZaehlen(satz, m_blatt);
  holz = {plan.Holzpunkte, plan.Holzecken / 3};
  laub = {plan.Laubecken, plan.Laubecken / 3};
  return true;
}

std::unique_ptr<Windfolge> Exportquelle::Wind(Exportteil) const { return nullptr; }

std::unique_ptr<Windfolge> Baumquelle::Wind(Exportteil teil) const {
  const CParameterSatz& satz = m_satz ? *m_satz : ParameterSatz;
  if (satz.Stamm == nullptr) return nullptr;
  return std::make_unique<Windfolge>(satz, m_blatt, teil == Exportteil::Laub);
}

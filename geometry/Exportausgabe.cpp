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
  // Field by field: a point built whole and copied would be read back as a
  // block right after its single stores, which stalls.
  Offen& o = m_offen.emplace_back();
  o.Pos.x = pos.x;
  o.Pos.y = pos.y;
  o.Pos.z = pos.z;
  o.U = u;
  o.V = v;
}

void Exportausgabe::OffenePunkte(const CPunkt* normalen) {
  const std::size_t n = m_offen.size();
  m_punktstapel.resize(n);
  Exportpunkt* stapel = m_punktstapel.data();
  for (std::size_t i = 0; i < n; ++i) {
    Exportpunkt& p = stapel[i];
    p.Pos = AusWelt(m_offen[i].Pos);
    p.Normale = normalen ? AusWelt(normalen[i].Normale) : CVektor{0.0f, 0.0f, 0.0f};
    p.U = m_offen[i].U;
    p.V = m_offen[i].V;
  }
  m_senke.Punkte(stapel, n);
  m_punkte += int64_t(n);
  m_geschrieben += int64_t(n);
  m_offen.clear();
}

void Exportausgabe::Dreiecke(const CDreieck* dreiecke, int32_t anzahl) {
  m_eckstapel.resize(3 * std::size_t(anzahl));
  uint32_t* ecken = m_eckstapel.data();
  const uint32_t basis = uint32_t(m_basis);
  for (int32_t i = 0; i < anzahl; ++i) {
    ecken[3 * i] = basis + uint32_t(dreiecke[i].a);
    ecken[3 * i + 1] = basis + uint32_t(dreiecke[i].b);
    ecken[3 * i + 2] = basis + uint32_t(dreiecke[i].c);
  }
  m_senke.Dreiecke(ecken, std::size_t(anzahl));
}

void Exportausgabe::HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) {
  // The points written for this list are the first ones of its buffer, so
  // their normals are those the list is drawn with.
  OffenePunkte(punkte);
  Dreiecke(dreiecke, anzahl);
  m_dreiecke += anzahl;
}

void Exportausgabe::BlattListe(const BlattDreieck* dreiecke, const CDreieck* lokal, int32_t anzahl) {
  ++m_blaetter;
  if (m_ecken == Blattecken::Geteilt) {
    OffenePunkte(nullptr);
    Dreiecke(lokal, anzahl);
  } else {
    m_geschrieben += int64_t(m_offen.size());
    m_offen.clear();
    const std::size_t ecken = 3 * std::size_t(anzahl);
    m_punktstapel.resize(ecken);
    m_eckstapel.resize(ecken);
    const uint32_t erster = uint32_t(m_punkte);
    for (int32_t i = 0; i < anzahl; ++i) {
      const BlattDreieck& d = dreiecke[i];
      const CVektor normale = AusAnsicht(d.Normale);
      for (int e = 0; e < 3; ++e) {
        const std::size_t k = 3 * std::size_t(i) + std::size_t(e);
        Exportpunkt& p = m_punktstapel[k];
        p.Pos = AusAnsicht(d.Ecke[e]);
        p.Normale = normale;
        p.U = d.Textur[e].s;
        p.V = d.Textur[e].t;
        m_eckstapel[k] = erster + uint32_t(k);
      }
    }
    // Each triangle right after its three points, as the view draws them
    // (a sink writing one stream, as OBJ does, keeps that order).
    for (int32_t i = 0; i < anzahl; ++i) {
      m_senke.Punkte(m_punktstapel.data() + 3 * std::size_t(i), 3);
      m_senke.Dreiecke(m_eckstapel.data() + 3 * std::size_t(i), 1);
    }
    m_punkte += int64_t(ecken);
  }
  m_dreiecke += anzahl;
}

bool Exportausgabe::Stimmig() const { return m_offen.empty() && m_geschrieben == m_basis; }

Baumquelle::Baumquelle(const CParameterSatz& satz, const float* zufallstabelle, const CBlatt& blatt)
    : m_satz(satz),
      m_zufallstabelle(zufallstabelle),
      m_blatt(blatt),
      m_zustand(std::make_unique<Emissionszustand>()) {}

Baumquelle::~Baumquelle() = default;

bool Baumquelle::MitLaub() const { return m_satz.Blaetter; }

bool Baumquelle::Ausgeben(Exportteil teil, Blattecken ecken, Exportsenke& senke, int32_t* blaetter) {
  Exportausgabe ausgabe(senke, ecken);
  if (teil == Exportteil::Holz)
    HolzAusgeben(ausgabe, *m_zustand, m_satz, m_zufallstabelle);
  else
    LaubAusgeben(ausgabe, *m_zustand, m_satz, m_blatt);
  if (blaetter) *blaetter = ausgabe.Blaetter();
  return ausgabe.Stimmig();
}

bool Baumquelle::Umfang(Blattecken ecken, Teilumfang& holz, Teilumfang& laub) const {
  const CParameterSatz& satz = m_satz;
  // Shared leaf points depend on the leaf model's own count; not needed yet.
  if (satz.Stamm == nullptr || ecken != Blattecken::Flach) return false;
  const Durchgangsplan plan = DurchgangZaehlen(satz, m_blatt);
  holz = {plan.Holzpunkte, plan.Holzecken / 3};
  laub = {plan.Laubecken, plan.Laubecken / 3};
  return true;
}

std::unique_ptr<Windfolge> Exportquelle::Wind(Exportteil) const { return nullptr; }

std::unique_ptr<Windfolge> Baumquelle::Wind(Exportteil teil) const {
  if (m_satz.Stamm == nullptr) return nullptr;
  return std::make_unique<Windfolge>(m_satz, m_blatt, teil == Exportteil::Laub);
}

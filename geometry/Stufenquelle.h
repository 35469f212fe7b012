#pragma once

// An export source of one level of detail: a grown tree (parameter set with
// its skeleton, random table, leaf) emitted at a detail. At Detail::Voll()
// it sends exactly what Baumquelle sends.

#include <memory>

#include "Detail.h"
#include "Emitter.h"
#include "Exportausgabe.h"

class Stufenquelle : public Exportquelle {
public:
  // All three must outlive the source.
  Stufenquelle(const CParameterSatz& satz, const float* zufallstabelle, const CBlatt& blatt,
               const Detail& detail)
      : m_satz(satz), m_zufallstabelle(zufallstabelle), m_blatt(blatt), m_detail(detail) {}

  bool MitLaub() const override { return m_satz.Blaetter; }
  const CBlatt& Blatt() const override { return m_blatt; }
  bool Ausgeben(Exportteil teil, Blattecken ecken, Exportsenke& senke,
                int32_t* blaetter = nullptr) override;
  bool Umfang(Blattecken ecken, Teilumfang& holz, Teilumfang& laub) const override;
  // The wind values of the points this level sends (its detail, its leaf).
  std::unique_ptr<Windfolge> Wind(Exportteil teil) const override;
  const Detail& Stufe() const { return m_detail; }

private:
  const CParameterSatz& m_satz;
  const float* m_zufallstabelle;
  const CBlatt& m_blatt;
  Detail m_detail;
  Emissionszustand m_zustand;
};

#pragma once

// An export source for one level of detail of a tree value: the tree as its
// grown skeleton is drawn at `detail`. Detail::Voll() sends what Baumquelle
// sends.

#include "geometry/Baum.h"
#include "geometry/Exportausgabe.h"

class Detailquelle : public Exportquelle {
public:
  // The tree and its skeleton must outlive the source.
  Detailquelle(const Baum& baum, const Skelett& skelett, const Detail& detail);
  ~Detailquelle() override;

  bool MitLaub() const override { return m_skelett.Satz().Blaetter; }
  const CBlatt& Blatt() const override { return m_baum.Blatt; }
  bool Ausgeben(Exportteil teil, Blattecken ecken, Exportsenke& senke,
                int32_t* blaetter = nullptr) override;

private:
  const Baum& m_baum;
  const Skelett& m_skelett;
  Detail m_detail;
  std::unique_ptr<Emissionszustand> m_zustand;
};

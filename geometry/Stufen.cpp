#include "Stufen.h"

#include <algorithm>

Detail StufenDetail(const Baum& baum, const Skelett& skelett, int stufe, const Stufenanteile& anteile) {
  (void)baum, (void)skelett;
  if (stufe <= 0) return Detail::Voll();
  // A first cut by fixed steps; the shares are not met yet.
  const float anteil = anteile.Anteil[std::min(stufe, 3) - 1];
  Detail d;
  d.MaxSegmente = stufe == 1 ? 4 : stufe == 2 ? 2 : 1;
  d.MaxSeiten = stufe == 1 ? 8 : stufe == 2 ? 5 : 3;
  d.Blattanteil = std::clamp(anteil, 0.0f, 1.0f);
  d.Blattskala = std::min(1.3f, 1.0f / std::max(0.1f, anteil));
  return d;
}

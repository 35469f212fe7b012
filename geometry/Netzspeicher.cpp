#include "Netzspeicher.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

void* CachespeicherHolen(std::size_t bytes) {
  constexpr std::size_t Grossseite = std::size_t(2) << 20;
  void* speicher = nullptr;
  if (bytes >= 2 * Grossseite) {
    const std::size_t gerundet = (bytes + Grossseite - 1) / Grossseite * Grossseite;
    speicher = std::aligned_alloc(Grossseite, gerundet);
#ifdef MADV_HUGEPAGE
    // Only advice: where the system has no large pages it is ignored.
    if (speicher) ::madvise(speicher, gerundet, MADV_HUGEPAGE);
#endif
  } else {
    speicher = std::malloc(bytes ? bytes : 1);
  }
  if (!speicher) throw std::bad_alloc();
  return speicher;
}

void CachespeicherFreigeben(void* speicher) noexcept { std::free(speicher); }

namespace {

Eckpunkt Holzecke(const CPunkt& p) {
  return {p.U, p.V, {p.Normale.x, p.Normale.y, -p.Normale.z}, {p.Pos.x, p.Pos.y, -p.Pos.z}};
}

Eckpunkt Blattecke(const BlattDreieck& d, int k) {
  return {d.Textur[k].s,
          d.Textur[k].t,
          {d.Normale.x, d.Normale.y, d.Normale.z},
          {d.Ecke[k].x, d.Ecke[k].y, d.Ecke[k].z}};
}

}  // namespace

void Netzanhaenger::HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) {
  for (int32_t i = 0; i < anzahl; ++i)
    for (const int32_t k : {dreiecke[i].a, dreiecke[i].b, dreiecke[i].c})
      m_ziel.push_back(Holzecke(punkte[k]));
}

void Netzanhaenger::BlattListe(const BlattDreieck* dreiecke, const CDreieck*, int32_t anzahl) {
  for (int32_t i = 0; i < anzahl; ++i)
    for (int k = 0; k < 3; ++k) m_ziel.push_back(Blattecke(dreiecke[i], k));
}

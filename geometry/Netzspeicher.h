#pragma once

// Memory for large meshes, and one drawing pass as the flat list of corners
// the drawing output sends (the reference a mesh is compared with).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "Blattdaten.h"
#include "Emitter.h"
#include "Geometrieausgabe.h"
#include "Parameter.h"

// One corner as the drawing output sends it: texture coordinate, normal and
// position, z of normal and position negated. The layout is GL's
// T2F_N3F_V3F interleaved format. Plain floats without initialisers, so
// that a large cache is not written twice when it is sized.
struct Eckpunkt {
  float S, T;
  float Normale[3];
  float Pos[3];
};
static_assert(sizeof(Eckpunkt) == 32, "Eckpunkt is handed to GL as T2F_N3F_V3F");

// Memory for a large cache: in pages of 2 MB where the system offers them,
// so that the first fill of a big tree does not stop at every 4 kB page.
void* CachespeicherHolen(std::size_t bytes);
void CachespeicherFreigeben(void* speicher) noexcept;

// An allocator that leaves new elements uninitialised (they are written
// right after sizing).
template <typename T>
struct OhneVorbelegung : std::allocator<T> {
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = OhneVorbelegung<U>;
  };
  OhneVorbelegung() = default;
  template <typename U>
  OhneVorbelegung(const OhneVorbelegung<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(CachespeicherHolen(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) noexcept { CachespeicherFreigeben(p); }
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};
using Eckenliste = std::vector<Eckpunkt, OhneVorbelegung<Eckpunkt>>;

// Appends the corners of a drawing pass to a vector.
class Netzanhaenger : public Geometrieausgabe {
public:
  explicit Netzanhaenger(Eckenliste& ziel) : m_ziel(ziel) {}
  void HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) override;
  void BlattListe(const BlattDreieck* dreiecke, const CDreieck* lokal, int32_t anzahl) override;

private:
  Eckenliste& m_ziel;
};

// Below this many triangles a second thread costs more than it saves.
constexpr std::size_t ParallelAbDreiecken = 20000;

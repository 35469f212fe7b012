#pragma once

// The mesh cache: one drawing pass of the tree kept as arrays, so that a
// view that only turns, moves or zooms draws without running the emitters.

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

// Every triangle of one pass, three corners each, in emission order: the
// wood (drawn with the wood material) first, then the leaves (leaf material).
struct Netzspeicher {
  Eckenliste Ecken;
  std::size_t Holzecken = 0;
  // Counts of the pass; Blaetter is 0 when the pass had no leaves.
  Durchgangszahlen Zahlen;
  bool MitLaub = false;  // the leaf pass ran
  int Faeden = 1;        // threads the last fill used

  std::size_t Laubecken() const { return Ecken.size() - Holzecken; }
  // Empties the cache; its memory is kept for the next fill of a similar
  // size, which then needs no new pages.
  void Leeren() {
    Ecken.clear();
    Holzecken = 0;
    Zahlen = {};
    MitLaub = false;
    Faeden = 1;
  }
  // Sizes the cache for `ecken` corners, giving memory back when a much
  // smaller tree follows a large one.
  void Bemessen(std::size_t ecken) {
    if (ecken < Ecken.capacity() / 4) Eckenliste().swap(Ecken);
    Ecken.resize(ecken);
  }
};

// Writes corners from `anfang` on and never past `ende`; a list that does
// not fit marks the writer as overrun.
class Netzschreiber : public Geometrieausgabe {
public:
  Netzschreiber(Eckpunkt* anfang, Eckpunkt* ende) : m_pos(anfang), m_ende(ende) {}
  void HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) override;
  void BlattListe(const BlattDreieck* dreiecke, const CDreieck* lokal, int32_t anzahl) override;
  Eckpunkt* Position() const { return m_pos; }
  bool Uebergelaufen() const { return m_uebergelaufen; }

private:
  Eckpunkt* m_pos;
  Eckpunkt* m_ende;
  bool m_uebergelaufen = false;
};

// Appends corners to a vector; the plain one-thread way to fill a cache.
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

// Fills the cache with one drawing pass of the tree of `satz` (the wood, and
// the leaves when `Blaetter` is set). With `faeden` 2 a large tree is
// emitted by two threads into ranges worked out beforehand; the result is
// the same in every bit and order as the one-thread pass.
Durchgangszahlen NetzFuellen(Netzspeicher& speicher, const CParameterSatz& satz,
                             const float* zufallstabelle, const CBlatt& blatt, int faeden,
                             const Detail& detail = Detail::Voll());

#pragma once

// The mesh cache on the GL side: one vertex buffer object holding every
// corner (client-side arrays when the context has no buffer objects), drawn
// in ranges.

#include <cstddef>

#include "geometry/Netzspeicher.h"

class Netzpuffer {
public:
  // Hands the cache's corners to GL: copied into the buffer object, or,
  // without one, drawn from `speicher`, which must then stay as it is.
  void Hochladen(const Netzspeicher& speicher);
  // Draws corners [anfang, anfang + anzahl) as triangles with the current
  // state.
  void Zeichnen(std::size_t anfang, std::size_t anzahl) const;
  std::size_t Ecken() const { return m_ecken; }
  bool Pufferobjekt() const { return m_puffer != 0; }
  // Deletes the buffer; the context that made it must be current.
  void Freigeben();
  // Forgets the buffer without deleting it (its context is gone).
  void Vergessen();

private:
  unsigned m_puffer = 0;
  const Eckpunkt* m_client = nullptr;
  std::size_t m_ecken = 0;
  std::size_t m_kapazitaet = 0;  // bytes of the buffer's storage
};

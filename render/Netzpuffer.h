#pragma once

// The mesh on the GL side: one vertex buffer object with every part's
// positions, normals and texture coordinates and one with their indices
// (client-side arrays when the context has no buffer objects), drawn part
// by part.

#include <cstddef>

#include "geometry/Netz.h"

class Netzpuffer {
public:
  enum Teil { Holz = 0, Laub = 1 };

  // Hands the mesh to GL: copied into the buffer objects, or, without
  // them, drawn from `netz`, which must then stay as it is.
  void Hochladen(const Baumnetz& netz);
  // Draws one part's triangles with the current state.
  void Zeichnen(Teil teil) const;
  // Corners drawn (three per triangle) of one part and of both.
  std::size_t Ecken(Teil teil) const { return m_teile[teil].Indizes; }
  std::size_t Ecken() const { return m_teile[Holz].Indizes + m_teile[Laub].Indizes; }
  bool Pufferobjekt() const { return m_puffer != 0; }
  // Deletes the buffers; the context that made them must be current.
  void Freigeben();
  // Forgets the buffers without deleting them (their context is gone).
  void Vergessen();

private:
  // Where a part's arrays begin: byte offsets into the buffers, or, drawn
  // from client memory, the arrays themselves.
  struct Teillage {
    const char* Positionen = nullptr;
    const char* Normalen = nullptr;
    const char* Texturkoordinaten = nullptr;
    const char* Indexanfang = nullptr;
    std::size_t Indizes = 0;
  };
  unsigned m_puffer = 0;
  unsigned m_indexpuffer = 0;
  Teillage m_teile[2];
  std::size_t m_kapazitaet = 0;       // bytes of the vertex buffer's storage
  std::size_t m_indexkapazitaet = 0;  // bytes of the index buffer's storage
};

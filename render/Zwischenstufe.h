#pragma once

// The lower level of detail the view draws while it turns or moves: a mesh
// and GL buffers of its own, made from the scene at a given detail and made
// again when the scene's cache was refilled (the geometry changed) or the
// detail changed.

#include <cstdint>

#include "Netzpuffer.h"
#include "geometry/Detail.h"
#include "geometry/Netz.h"

struct Baumszene;

class Zwischenstufe {
public:
  // The buffers of the scene at `detail`; `fuellung` numbers the scene's
  // cache fills, so a new number means new geometry. Needs the GL context.
  // Where the lower level cannot be made (no room), `ersatz` is returned.
  const Netzpuffer& Bereitstellen(const Baumszene& szene, const Detail& detail, int fuellung, int faeden,
                                  const Netzpuffer& ersatz);
  Durchgangszahlen Zahlen() const { return m_zahlen; }
  // Fills so far (for tests: one per geometry state and detail).
  int Fuellungen() const { return m_fuellungen; }

  void Vergessen();
  void Freigeben();

private:
  Baumnetz m_netz;
  Netzpuffer m_puffer;
  Durchgangszahlen m_zahlen;
  Detail m_detail;
  int m_fuellung = -1;  // of the scene's cache this mesh was made after
  bool m_gueltig = false;
  int m_fuellungen = 0;
};

#pragma once

// Where the emitters send their triangles: the GL drawing output, the export
// recorder, or a counter. Each triangle list is one glBegin/glEnd batch.

#include <cstdint>

#include "Vektor.h"
#include "Blattdaten.h"

// One vertex of a wood triangle list.
struct CPunkt {
  CVektor Pos;
  CVektor Normale;
  float U = 0.0f;
  float V = 0.0f;
};

// One leaf triangle as it is drawn: flat normal, then per corner its texture
// coordinates and position. Positions and normal already have z negated.
struct BlattDreieck {
  CVektor Normale;
  CTexturpunkt Textur[3];
  CVektor Ecke[3];
};

class Geometrieausgabe {
public:
  virtual ~Geometrieausgabe() = default;

  // A wood triangle list: corner indices into `punkte`; each corner is sent
  // as texture coordinate (U, V), normal and position, with z negated.
  // While recording, only the points written since the last list are
  // filled in `punkte` (the first ones); the triangles' other corners are
  // numbered points, written before or after.
  virtual void HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) = 0;

  // A leaf triangle list. `lokal` holds each triangle's corner indices into
  // the leaf's points, for recording.
  virtual void BlattListe(const BlattDreieck* dreiecke, const CDreieck* lokal, int32_t anzahl) = 0;

  // Recording: only the export recorder writes points and advances its
  // numbering; the emitters skip these calls unless Aufzeichnend().
  virtual bool Aufzeichnend() const { return false; }
  virtual void PunktSchreiben(const CVektor& /*pos*/, float /*u*/, float /*v*/) {}
  virtual void Vorruecken(int32_t /*anzahl*/) {}
};

// Counts lists and triangles; for tests and benchmarks.
class Zaehlausgabe : public Geometrieausgabe {
public:
  void HolzListe(const CPunkt*, const CDreieck*, int32_t anzahl) override {
    ++Listen;
    Dreiecke += uint64_t(anzahl);
  }
  void BlattListe(const BlattDreieck*, const CDreieck*, int32_t anzahl) override {
    ++Listen;
    Dreiecke += uint64_t(anzahl);
  }
  uint64_t Listen = 0;
  uint64_t Dreiecke = 0;
};

#pragma once

// The export recorder: writes every point and triangle the emitters send as
// binary records to the two scratch files.
//
// Point record, 20 bytes: z, y, x of the position, u, v (floats).
// Triangle record, 12 bytes: three int32 point indices.
// Both little-endian, no header.

#include <cstdint>
#include <cstdio>

#include "Geometrieausgabe.h"

class Exportaufzeichnung : public Geometrieausgabe {
public:
  Exportaufzeichnung(std::FILE* punktDatei, std::FILE* dreieckDatei);

  void HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) override;
  void BlattListe(const BlattDreieck* dreiecke, const CDreieck* lokal, int32_t anzahl) override;
  bool Aufzeichnend() const override { return true; }
  void PunktSchreiben(const CVektor& pos, float u, float v) override;
  void Vorruecken(int32_t anzahl) override { PunktBasis += anzahl; }

  // Points of the pass before the batch being emitted; added to every index.
  int32_t PunktBasis = 0;
  // Triangle records written in the pass.
  int32_t DreieckZahl = 0;
  // Point records written in the pass.
  int64_t Punktzahl = 0;
  // A write failed (disk full, ...).
  bool Fehler() const;

private:
  void DreieckSchreiben(const CDreieck& lokal);
  std::FILE* m_punkte;
  std::FILE* m_dreiecke;
  bool m_fehler = false;
};

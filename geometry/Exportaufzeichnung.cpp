#include "Exportaufzeichnung.h"

#include <cstring>

namespace {

// Records are little-endian; so is every machine this program targets.
static_assert(sizeof(float) == 4 && sizeof(int32_t) == 4, "records are 32-bit fields");

}  // namespace

Exportaufzeichnung::Exportaufzeichnung(std::FILE* punktDatei, std::FILE* dreieckDatei)
    : m_punkte(punktDatei), m_dreiecke(dreieckDatei) {}

bool Exportaufzeichnung::Fehler() const { return m_fehler; }

void Exportaufzeichnung::PunktSchreiben(const CVektor& pos, float u, float v) {
  const float satz[5] = {pos.z, pos.y, pos.x, u, v};
  if (std::fwrite(satz, sizeof satz, 1, m_punkte) != 1) m_fehler = true;
  ++Punktzahl;
}

void Exportaufzeichnung::DreieckSchreiben(const CDreieck& lokal) {
  const int32_t satz[3] = {PunktBasis + lokal.a, PunktBasis + lokal.b, PunktBasis + lokal.c};
  if (std::fwrite(satz, sizeof satz, 1, m_dreiecke) != 1) m_fehler = true;
  ++DreieckZahl;
}

void Exportaufzeichnung::HolzListe(const CPunkt*, const CDreieck* dreiecke, int32_t anzahl) {
  for (int32_t i = 0; i < anzahl; ++i) DreieckSchreiben(dreiecke[i]);
}

void Exportaufzeichnung::BlattListe(const BlattDreieck*, const CDreieck* lokal, int32_t anzahl) {
  for (int32_t i = 0; i < anzahl; ++i) DreieckSchreiben(lokal[i]);
}

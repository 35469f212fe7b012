#pragma once

// The drawing output: sends the emitters' triangle lists to the current GL
// context in immediate mode, z of every position and normal negated.

#include "geometry/Geometrieausgabe.h"

class GlAusgabe : public Geometrieausgabe {
public:
  void HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) override;
  void BlattListe(const BlattDreieck* dreiecke, const CDreieck* lokal, int32_t anzahl) override;
};

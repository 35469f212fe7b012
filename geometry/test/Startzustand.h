#pragma once

// Puts the program-wide tree state back to what start-up makes of it.

#include <gtest/gtest.h>

#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "geometry/Parameter.h"

class Startzustand : public testing::Test {
protected:
  void SetUp() override {
    ParameterSatz.Stamm = Freigeben(ParameterSatz.Stamm);
    ParameterSatz = CParameterSatz{};
    Generator = Zufallsgenerator{};
    ZufallstabelleNeu();
    ZaehlerZweige = ZaehlerBlaetter = ZaehlerDreiecke = 0;
  }
  void TearDown() override { ParameterSatz.Stamm = Freigeben(ParameterSatz.Stamm); }

  // Rebuilds from the defaults changed by `aendern`.
  template <typename F>
  NeuaufbauErgebnis Wachsenlassen(F aendern, int32_t blattDreiecke = 5) {
    EinfacheFelder felder(CParameterSatz{});
    aendern(felder);
    return Neuaufbau(felder, blattDreiecke);
  }
  NeuaufbauErgebnis Wachsenlassen() {
    return Wachsenlassen([](EinfacheFelder&) {});
  }
  static void Setzen(EinfacheFelder& felder, const char* name, int32_t wert) {
    felder.Parameterfeld(Parameterindex(name)).TextSetzen(std::to_string(wert));
  }
};

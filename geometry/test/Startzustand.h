#pragma once

// A tree as start-up makes it, owned by the test.

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Arbeitsbaum.h"
#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "geometry/Parameter.h"

// A fan of `dreiecke` triangles around point 0, in the unit square.
inline CBlatt Faecherblatt(int32_t dreiecke) {
  CBlatt blatt;
  for (int32_t i = 0; i < dreiecke + 2; ++i)
    blatt.Punkte.push_back({float(i % 2), float(i) / float(dreiecke + 2), 0.0f});
  for (int32_t i = 0; i < dreiecke; ++i) blatt.Dreiecke.push_back({0, i + 1, i + 2});
  blatt.AnzahlPunkte = dreiecke + 2;
  blatt.AnzahlDreiecke.Wert = dreiecke;
  return blatt;
}

// The default leaf: a fan of five triangles on seven points.
inline CBlatt Standardblatt() {
  CBlatt blatt;
  const int n = 5;
  blatt.AnzahlPunkte = n + 2;
  blatt.Punkte.resize(n + 2);
  blatt.Punkte[0] = {0.5f, 0.0f, 0.0f};
  const float schritt = float(Pi / n);
  for (int i = 1; i <= n + 1; ++i) {
    const double a = double(i - 1) * schritt;
    blatt.Punkte[i] = {float(0.5 + 0.5 * std::cos(a)), float(0.3 + 0.7 * std::sin(a)),
                       float(0.15 * (std::sin(a) - 1))};
  }
  for (int i = 0; i < n; ++i) blatt.Dreiecke.push_back({0, i + 1, i + 2});
  blatt.AnzahlDreiecke.Wert = n;
  return blatt;
}

class Startzustand : public testing::Test {
protected:
  void SetUp() override { ZufallstabelleNeu(baum); }

  // Rebuilds from the defaults changed by `aendern`; every tree a test grows
  // this way must be taken, so a refusal fails the test here.
  template <typename F>
  void Wachsenlassen(F aendern, int32_t blattDreiecke = 5) {
    EinfacheFelder felder(CParameterSatz{});
    aendern(felder);
    const Status s = Neuaufbau(felder, baum, Faecherblatt(blattDreiecke));
    EXPECT_TRUE(s.Ok()) << s.Problem().Meldung;
  }
  void Wachsenlassen() {
    Wachsenlassen([](EinfacheFelder&) {});
  }
  static void Setzen(EinfacheFelder& felder, const char* name, int32_t wert) {
    felder.Parameterfeld(Parameterindex(name)).TextSetzen(std::to_string(wert));
  }

  Arbeitsbaum baum;
};

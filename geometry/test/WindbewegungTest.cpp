// The wind's motion as shapes times weights: the closed-form sway, a loop
// without a seam, a direction that turns the sway rigidly, and stillness
// where it belongs.

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Windbewegung.h"

namespace {

constexpr double ZweiPi = 6.283185307179586;

struct Zeitfall {
  float Zeit;
  float Phase;
  float Richtung;
};

class WindbewegungTest : public testing::TestWithParam<Zeitfall> {};

// Along the wind the trunk and, at its own phase, the branch; across it the
// trunk a little, a quarter turn later; the leaf along its normal, four
// times as fast.
TEST_P(WindbewegungTest, SumOfShapesIsTheClosedFormSway) {
  const Zeitfall& fall = GetParam();
  Windwerte w;
  w.Flattern = 0.7f;
  w.Phase = fall.Phase;
  w.Biegung = 0.5f;
  w.Schwung = 0.25f;
  const Windmass mass{800.0f, 12.0f};
  const float staerke = 1.5f;
  const CVektor normale(0.0f, 0.0f, -3.0f);  // not of unit length
  const CVektor v = WindVersatz(WindFormen(w, normale, mass, fall.Richtung), WindGewichte(fall.Zeit, staerke));

  const double t = ZweiPi * fall.Zeit / Windperiode, phase = ZweiPi * fall.Phase;
  const double stamm = SchwungWeite * 800.0 * w.Schwung, ast = BiegungWeite * 800.0 * w.Biegung;
  const double entlang = staerke * (stamm * std::cos(t) + ast * std::cos(t + phase));
  const double quer = staerke * QuerWeite * stamm * std::sin(t);
  const double flattern = staerke * FlatternWeite * 12.0 * w.Flattern * std::cos(FlatternZyklen * t + phase);
  const double winkel = fall.Richtung * ZweiPi / 360.0;
  // Along (cos, 0, sin), across (-sin, 0, cos), the normal -z.
  EXPECT_NEAR(v.x, entlang * std::cos(winkel) - quer * std::sin(winkel), 1e-4);
  EXPECT_NEAR(v.y, 0.0, 1e-6);
  EXPECT_NEAR(v.z, entlang * std::sin(winkel) + quer * std::cos(winkel) - flattern, 1e-4);
}

// Every weight is back after one period, so the loop has no jump.
TEST_P(WindbewegungTest, WeightsRepeatAfterOnePeriod) {
  const float t = GetParam().Zeit;
  const Windgewichte a = WindGewichte(t, 2.0f), b = WindGewichte(t + Windperiode, 2.0f);
  EXPECT_NEAR(a.Cos, b.Cos, 1e-5);
  EXPECT_NEAR(a.Sin, b.Sin, 1e-5);
  EXPECT_NEAR(a.FlatternCos, b.FlatternCos, 1e-5);
  EXPECT_NEAR(a.FlatternSin, b.FlatternSin, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Zeiten, WindbewegungTest,
                         testing::Values(Zeitfall{0.0f, 0.0f, 0.0f}, Zeitfall{0.37f, 0.25f, 90.0f},
                                         Zeitfall{1.9f, 0.8f, 200.0f}, Zeitfall{3.2f, 0.5f, -45.0f},
                                         Zeitfall{11.75f, 0.1f, 330.0f}));

// The trunk's foot (all values 0) and a windless moment stand still.
TEST(WindbewegungRuhe, FootAndCalmDoNotMove) {
  const Windmass mass{900.0f, 10.0f};
  const CVektor fuss =
      WindVersatz(WindFormen(Windwerte{0.0f, 0.6f, 0.0f, 0.0f}, {0, 1, 0}, mass, 30.0f), WindGewichte(1.3f, 3.0f));
  EXPECT_EQ(fuss.x, 0.0f);
  EXPECT_EQ(fuss.y, 0.0f);
  EXPECT_EQ(fuss.z, 0.0f);
  const CVektor still =
      WindVersatz(WindFormen(Windwerte{1.0f, 0.6f, 1.0f, 1.0f}, {0, 1, 0}, mass, 30.0f), WindGewichte(1.3f, 0.0f));
  EXPECT_EQ(still.x, 0.0f);
  EXPECT_EQ(still.y, 0.0f);
  EXPECT_EQ(still.z, 0.0f);
}

// A zero normal (a degenerate leaf triangle) gives no flutter, not NaN.
TEST(WindbewegungRuhe, ZeroNormalGivesNoFlutter) {
  const Windformen f = WindFormen(Windwerte{1.0f, 0.3f, 0.0f, 0.0f}, {0, 0, 0}, {500.0f, 10.0f}, 0.0f);
  const CVektor v = WindVersatz(f, WindGewichte(0.4f, 1.0f));
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 0.0f);
}

}  // namespace

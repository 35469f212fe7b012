// The wind's motion as a sum of shapes and weights: the same sway the
// closed form gives, a loop without a seam, and stillness where it belongs.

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

// The sum of weighted shapes is the closed-form sway: a lean with a slow
// swing for the trunk, a phase-shifted swing for the branch, a flap along
// the normal for the leaf.
TEST_P(WindbewegungTest, SumOfShapesIsTheClosedFormSway) {
  const Zeitfall& fall = GetParam();
  Windwerte w;
  w.Flattern = 0.7f;
  w.Phase = fall.Phase;
  w.Biegung = 0.5f;
  w.Schwung = 0.25f;
  const float hoehe = 800.0f, staerke = 1.5f;
  const CVektor normale(0.0f, 0.0f, -3.0f);  // not of unit length
  const CVektor r = Windrichtung(fall.Richtung);
  const CVektor v = WindVersatz(WindFormen(w, normale, hoehe, r), WindGewichte(fall.Zeit, staerke));

  const double t = ZweiPi * fall.Zeit / Windperiode;
  const double phase = ZweiPi * fall.Phase;
  const double entlang = staerke * hoehe *
                         (w.Schwung * (SchwungMittel + SchwungAusschlag * std::sin(SchwungZyklen * t)) +
                          w.Biegung * BiegungAusschlag * std::sin(BiegungZyklen * t + phase));
  const double flattern = staerke * hoehe * w.Flattern * FlatternAusschlag * std::sin(FlatternZyklen * t + phase);
  const double winkel = fall.Richtung * ZweiPi / 360.0;
  EXPECT_NEAR(v.x, entlang * std::cos(winkel), 1e-3);
  EXPECT_NEAR(v.y, 0.0, 1e-6);
  EXPECT_NEAR(v.z, entlang * std::sin(winkel) - flattern, 1e-3);
}

// Every weight is back after one period, so a stored loop has no jump.
TEST_P(WindbewegungTest, WeightsRepeatAfterOnePeriod) {
  const float t = GetParam().Zeit;
  const Windgewichte a = WindGewichte(t, 2.0f), b = WindGewichte(t + Windperiode, 2.0f);
  EXPECT_NEAR(a.Schwung, b.Schwung, 1e-5);
  EXPECT_NEAR(a.BiegungCos, b.BiegungCos, 1e-5);
  EXPECT_NEAR(a.BiegungSin, b.BiegungSin, 1e-5);
  EXPECT_NEAR(a.FlatternCos, b.FlatternCos, 1e-5);
  EXPECT_NEAR(a.FlatternSin, b.FlatternSin, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Zeiten, WindbewegungTest,
                         testing::Values(Zeitfall{0.0f, 0.0f, 0.0f}, Zeitfall{0.37f, 0.25f, 90.0f},
                                         Zeitfall{1.9f, 0.8f, 200.0f}, Zeitfall{3.2f, 0.5f, -45.0f},
                                         Zeitfall{11.75f, 0.1f, 330.0f}));

// The trunk's foot (all values 0) and a windless moment stand still.
TEST(WindbewegungRuhe, FootAndCalmDoNotMove) {
  const CVektor r = Windrichtung(30.0f);
  const CVektor fuss = WindVersatz(WindFormen(Windwerte{0.0f, 0.6f, 0.0f, 0.0f}, {0, 1, 0}, 900.0f, r),
                                   WindGewichte(1.3f, 3.0f));
  EXPECT_EQ(fuss.x, 0.0f);
  EXPECT_EQ(fuss.y, 0.0f);
  EXPECT_EQ(fuss.z, 0.0f);
  const CVektor still = WindVersatz(WindFormen(Windwerte{1.0f, 0.6f, 1.0f, 1.0f}, {0, 1, 0}, 900.0f, r),
                                    WindGewichte(1.3f, 0.0f));
  EXPECT_EQ(still.x, 0.0f);
  EXPECT_EQ(still.y, 0.0f);
  EXPECT_EQ(still.z, 0.0f);
}

// A zero normal (a degenerate leaf triangle) gives no flutter, not NaN.
TEST(WindbewegungRuhe, ZeroNormalGivesNoFlutter) {
  const Windformen f = WindFormen(Windwerte{1.0f, 0.3f, 0.0f, 0.0f}, {0, 0, 0}, 500.0f, Windrichtung(0.0f));
  const CVektor v = WindVersatz(f, WindGewichte(0.4f, 1.0f));
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 0.0f);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Startzustand.h"
#include "geometry/Eingabefelder.h"

namespace {

using ZufallTest = Startzustand;

TEST_F(ZufallTest, TableStartsWithTheGeneratorsFirstDraws) {
  EXPECT_EQ(baum.Zufallstabelle[0], 0.245f);
  EXPECT_EQ(baum.Zufallstabelle[1], -0.48f);
  EXPECT_EQ(baum.Zufallstabelle[2], 0.43f);
  EXPECT_EQ(baum.Zufallstabelle[3], 0.22f);
  for (float wert : baum.Zufallstabelle) {
    EXPECT_GE(wert, -0.5f);
    EXPECT_LE(wert, 0.495f);
    const double schritte = double(wert) / 0.005;
    EXPECT_NEAR(schritte, std::round(schritte), 1e-3);
  }
  EXPECT_EQ(baum.Zufallsindex, 0);
}

TEST_F(ZufallTest, NewTableDiffersAndRestartsTheIndex) {
  float vorher[Zufallsgroesse];
  std::copy(std::begin(baum.Zufallstabelle), std::end(baum.Zufallstabelle), vorher);
  baum.Zufallsindex = 17;
  ZufallstabelleNeu(baum);
  EXPECT_EQ(baum.Zufallsindex, 0);
  EXPECT_FALSE(std::equal(std::begin(vorher), std::end(vorher), std::begin(baum.Zufallstabelle)));
}

TEST_F(ZufallTest, ValueScalesWithStrengthAndAlwaysAdvances) {
  Wachstum wachstum{baum.Zufallstabelle, 0, 0};
  baum.Satz.Zufall.Wert = 0;
  EXPECT_EQ(wachstum.Zufallswert(baum.Satz), 0.0f);
  EXPECT_EQ(wachstum.Zufallsindex, 1);
  baum.Satz.Zufall.Wert = 100;
  EXPECT_FLOAT_EQ(wachstum.Zufallswert(baum.Satz), -0.48f);
  wachstum.Zufallsindex = 999;
  wachstum.Zufallswert(baum.Satz);
  EXPECT_EQ(wachstum.Zufallsindex, 0);
}

struct EingabeFall {
  const char* Text;
  int32_t Min, Max;
  bool Angenommen;
  int32_t Wert;
};

class LeseEingabeTest : public testing::TestWithParam<EingabeFall> {};

TEST_P(LeseEingabeTest, TakesIntegersWithinTheLimitsOnly) {
  const EingabeFall& fall = GetParam();
  CParameter p{7, fall.Min, fall.Max};
  EinfachesTextfeld feld(fall.Text);
  LeseEingabe(feld, p);
  if (fall.Angenommen) {
    EXPECT_EQ(p.Wert, fall.Wert);
    EXPECT_EQ(feld.Text(), fall.Text) << "accepted text stays as typed";
  } else {
    EXPECT_EQ(p.Wert, 7);
    EXPECT_EQ(feld.Text(), "7");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, LeseEingabeTest,
    testing::Values(EingabeFall{"16", 1, 16, true, 16}, EingabeFall{"1", 1, 16, true, 1},
                    EingabeFall{"0", 1, 16, false, 0}, EingabeFall{"17", 1, 16, false, 0},
                    EingabeFall{"abc", 1, 16, false, 0}, EingabeFall{"", 1, 16, false, 0},
                    EingabeFall{"-", -180, 180, false, 0}, EingabeFall{"-180", -180, 180, true, -180},
                    EingabeFall{"+12", 1, 16, true, 12}, EingabeFall{" 5", 1, 16, false, 0},
                    EingabeFall{"5 ", 1, 16, false, 0}, EingabeFall{"0x10", 1, 100, false, 0},
                    EingabeFall{"3.5", 1, 16, false, 0},
                    EingabeFall{"2147483648", 0, 2147483647, false, 0},
                    EingabeFall{"-2147483648", -2147483647 - 1, 0, true, -2147483647 - 1},
                    EingabeFall{"99999999999999999999", 1, 16, false, 0}));

using RadienTest = Startzustand;

TEST_F(RadienTest, FallLinearlyAlongTheMainAxis) {
  RadienBerechnen(baum.Satz);
  EXPECT_FLOAT_EQ(baum.Satz.Radien[0], 45.0f);
  EXPECT_NEAR(baum.Satz.Radien[1], 27.50396f, 1e-4f);
  EXPECT_NEAR(baum.Satz.Radien[2], 15.08178f, 1e-4f);
  EXPECT_NEAR(baum.Satz.Radien[3], 6.26203f, 1e-4f);
  EXPECT_EQ(baum.Satz.Radien[4], 0.0f);
}

TEST_F(RadienTest, OneLevelGoesFromRadiusToZero) {
  baum.Satz.AnzahlKnoten.Wert = 1;
  RadienBerechnen(baum.Satz);
  EXPECT_EQ(baum.Satz.Radien[0], 45.0f);
  EXPECT_EQ(baum.Satz.Radien[1], 0.0f);
}

TEST(Parametername, RoundTripsEveryIndex) {
  for (int i = 0; i < AnzahlParameter; ++i) EXPECT_EQ(Parameterindex(Parametername(i)), i);
  EXPECT_EQ(Parameterindex("anzahlknoten"), -1);
  CParameterSatz satz;
  EXPECT_EQ(&satz.Parameter(Parameterindex("Blattwinkel")), &satz.Blattwinkel);
  EXPECT_EQ(satz.BlattStufen.Max, satz.AnzahlKnoten.Max);
}

}  // namespace

// The view's wind and the exported animation make one motion: at every key
// of the stored loop, the morph targets times their weights give the offset
// the view's shader adds at strength 1 and direction 0 (the export's wind
// along +x), for wood and leaves.

#include <gtest/gtest.h>

#include <cmath>

#include "files/Windexport.h"
#include "geometry/Windbewegung.h"

namespace {

struct Punktfall {
  Windwerte Werte;
  CVektor Normale;  // unit
  bool Laub;
};

class WindgleichlaufTest : public testing::TestWithParam<Punktfall> {};

TEST_P(WindgleichlaufTest, MorphTargetsMoveAsTheView) {
  const Punktfall& fall = GetParam();
  Windbezug bezug;
  bezug.Stufen = 4;
  bezug.Baumhoehe = 730.0f;
  bezug.Blattlaenge = 14.0f;
  const int ziele = windanimation::Ziele(fall.Laub);
  float weg[6][3];
  const float normale[3] = {fall.Normale.x, fall.Normale.y, fall.Normale.z};
  WindVerschiebung(fall.Werte, normale, bezug, ziele, weg);
  const Windformen formen = WindFormen(fall.Werte, fall.Normale, {bezug.Baumhoehe, bezug.Blattlaenge}, 0.0f);
  for (int k = 0; k < windanimation::Schluessel; ++k) {
    double export_[3] = {0, 0, 0};
    for (int z = 0; z < ziele; ++z)
      for (int i = 0; i < 3; ++i) export_[i] += double(windanimation::Gewicht(z, k)) * weg[z][i];
    const CVektor ansicht = WindVersatz(formen, WindGewichte(float(windanimation::Zeit(k)), 1.0f));
    // The export in metres, the view in centimetres.
    EXPECT_NEAR(100.0 * export_[0], ansicht.x, 1e-3) << "key " << k;
    EXPECT_NEAR(100.0 * export_[1], ansicht.y, 1e-3) << "key " << k;
    EXPECT_NEAR(100.0 * export_[2], ansicht.z, 1e-3) << "key " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Punkte, WindgleichlaufTest,
    testing::Values(Punktfall{{0.0f, 0.0f, 0.0f, 0.0f}, {1, 0, 0}, false},        // the trunk's foot
                    Punktfall{{0.0f, 0.37f, 0.0f, 0.8f}, {0, 0, 1}, false},       // high on the trunk
                    Punktfall{{0.0f, 0.62f, 0.9f, 0.5f}, {0.6f, 0.8f, 0}, false}, // a twig
                    Punktfall{{1.0f, 0.13f, 0.7f, 0.6f}, {0, 0.6f, 0.8f}, true},  // a leaf's tip
                    Punktfall{{0.4f, 0.91f, 1.0f, 0.9f}, {0.8f, 0, -0.6f}, true}));

}  // namespace

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "files/Zahlformat.h"

namespace {

std::string Schnell(float v, int stellen) {
  char puffer[ZahlPuffer];
  return std::string(puffer, FestkommaSchreiben(puffer, v, stellen));
}

std::string Printf(float v, int stellen) {
  char puffer[ZahlPuffer];
  std::snprintf(puffer, sizeof puffer, stellen == 6 ? "%f" : "%2.4f", double(v));
  return puffer;
}

float AusBits(uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

class RandwertTest : public testing::TestWithParam<float> {};

TEST_P(RandwertTest, GleichtPrintf) {
  for (int stellen : {6, 4}) {
    EXPECT_EQ(Schnell(GetParam(), stellen), Printf(GetParam(), stellen)) << "value " << GetParam();
    EXPECT_EQ(Schnell(-GetParam(), stellen), Printf(-GetParam(), stellen)) << "value " << -GetParam();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zahlformat, RandwertTest,
    testing::Values(0.0f, 1.0f, 0.5f, 0.4f, 45.0f, 1e-7f, 4.9999995e-7f, 5e-7f, 5.000001e-7f, 1.5e-6f,
                    2.5e-6f, 0.0000005f, 0.00005f, 0.00015f, 0.00025f, 0.99999994f, 9.9999999e-5f,
                    0.999999f, 0.9999995f, 123456.789f, 16777216.0f, 16777217.0f, 1e10f, 1e19f,
                    1.8446744e19f, 3e19f, 1e30f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 0.0009765625f,
                    0.0001220703125f, 0.000030517578125f, 3.0517578125e-05f, 1.52587890625e-05f,
                    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()));

// Exact ties at the last printed decimal: printf rounds them half to even.
TEST(Zahlformat, GenaueHalbeRundetZurGeradenZiffer) {
  // k / 2^n with few bits land exactly on ...5 at the seventh decimal.
  for (uint32_t k = 1; k < 4096; k += 2)
    for (int n = 7; n <= 24; ++n) {
      const float v = std::ldexp(float(k), -n);
      ASSERT_EQ(Schnell(v, 6), Printf(v, 6)) << k << " / 2^" << n;
      ASSERT_EQ(Schnell(v, 4), Printf(v, 4)) << k << " / 2^" << n;
    }
}

TEST(Zahlformat, ZufaelligeBitmusterGleichenPrintf) {
  std::mt19937 zufall(12345);
  for (int i = 0; i < 2000000; ++i) {
    const float v = AusBits(uint32_t(zufall()));
    ASSERT_EQ(Schnell(v, 6), Printf(v, 6)) << std::hexfloat << v;
    ASSERT_EQ(Schnell(v, 4), Printf(v, 4)) << std::hexfloat << v;
  }
}

// The export's own range: coordinates of a few thousand units, texture
// coordinates in 0..1.
TEST(Zahlformat, ZufaelligeKoordinatenGleichenPrintf) {
  std::mt19937 zufall(777);
  std::uniform_real_distribution<float> koordinate(-5000.0f, 5000.0f), textur(0.0f, 1.0f);
  for (int i = 0; i < 2000000; ++i) {
    const float v = (i & 1) ? koordinate(zufall) : textur(zufall);
    ASSERT_EQ(Schnell(v, 6), Printf(v, 6)) << std::hexfloat << v;
    ASSERT_EQ(Schnell(v, 4), Printf(v, 4)) << std::hexfloat << v;
  }
}

TEST(Zahlformat, GanzzahlenWieDezimalPrintf) {
  for (int64_t v : {int64_t(0), int64_t(7), int64_t(-1), int64_t(10), int64_t(2147483647),
                    int64_t(-2147483647) - 1, int64_t(4294967295)}) {
    char puffer[ZahlPuffer];
    EXPECT_EQ(std::string(puffer, GanzzahlSchreiben(puffer, v)), std::to_string(v));
  }
}

}  // namespace

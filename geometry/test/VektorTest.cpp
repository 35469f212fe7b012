#include <gtest/gtest.h>

#include <cstring>

#include "geometry/Vektor.h"

namespace {

void ErwarteVektor(const CVektor& v, float x, float y, float z, float toleranz = 1e-6f) {
  EXPECT_NEAR(v.x, x, toleranz);
  EXPECT_NEAR(v.y, y, toleranz);
  EXPECT_NEAR(v.z, z, toleranz);
}

struct NormierenFall {
  CVektor Eingabe;
  CVektor Erwartet;
};

class NormierenTest : public testing::TestWithParam<NormierenFall> {};

TEST_P(NormierenTest, GivesUnitLengthOrTheFallbacks) {
  CVektor v = GetParam().Eingabe;
  Normieren(v);
  ErwarteVektor(v, GetParam().Erwartet.x, GetParam().Erwartet.y, GetParam().Erwartet.z);
}

INSTANTIATE_TEST_SUITE_P(Faelle, NormierenTest,
                         testing::Values(NormierenFall{{0, 0, 0}, {0, 0, 1}},
                                         NormierenFall{{-0.0f, 0, -0.0f}, {0, 0, 1}},
                                         // squared length rounds to 0 as a float
                                         NormierenFall{{1e-23f, 1e-23f, 1e-23f}, {0, 0, 0}},
                                         NormierenFall{{3, 4, 0}, {0.6f, 0.8f, 0}},
                                         NormierenFall{{0, 0, -2}, {0, 0, -1}}));

TEST(Vektor, TriangleNormalFollowsCornerOrder) {
  ErwarteVektor(Dreiecksnormale({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 0, 0, 1);
  ErwarteVektor(Dreiecksnormale({0, 0, 0}, {0, 1, 0}, {1, 0, 0}), 0, 0, -1);
  ErwarteVektor(Dreiecksnormale({1, 2, 3}, {1, 2, 3}, {0, 1, 0}), 0, 0, 1);
}

TEST(Vektor, CrossProductAndTransform) {
  ErwarteVektor(Kreuzprodukt({1, 0, 0}, 0, 1, 0), 0, 0, 1);
  CMatrix m;
  m.x = {0, 1, 0};
  m.y = {-1, 0, 0};
  m.z = {0, 0, 1};
  CVektor v{1, 2, 3};
  Transformieren(v, m);
  ErwarteVektor(v, -2, 1, 3);
}

TEST(Vektor, TurnInPlane) {
  float p = 3, q = 4;
  DreheEbene(p, q, 0.0f);
  EXPECT_EQ(p, 3.0f);
  EXPECT_EQ(q, 4.0f);
  p = 1;
  q = 0;
  DreheEbene(p, q, float(Pi / 2));
  EXPECT_NEAR(p, 0.0f, 1e-7f);
  EXPECT_EQ(q, 1.0f);
}

TEST(Matrix, TurnMatchesTheWorkedExample) {
  const float K = 0.7f, T = -1.3f;
  CMatrix m;
  m.Drehen(K, T);
  const double sk = std::sin(double(K)), ck = std::cos(double(K));
  const double st = std::sin(double(T)), ct = std::cos(double(T));
  ErwarteVektor(m.x, float(ct), 0, float(st));
  ErwarteVektor(m.y, float(-sk * st), float(ck), float(sk * ct));
  ErwarteVektor(m.z, float(-ck * st), float(-sk), float(ck * ct));
}

TEST(Matrix, AxisTurnsOnIdentity) {
  const float theta = 0.4f;
  CMatrix m;
  m.DreheX(theta);
  ErwarteVektor(m.x, 1, 0, 0);
  ErwarteVektor(m.y, 0, std::cos(theta), -std::sin(theta));
  ErwarteVektor(m.z, 0, std::sin(theta), std::cos(theta));
  CMatrix n;
  n.DreheZ(theta);
  ErwarteVektor(n.x, std::cos(theta), std::sin(theta), 0);
}

TEST(Matrix, MultiplyingByIdentityKeepsTheMatrix) {
  CMatrix p;
  p.Drehen(0.3f, 1.1f);
  CMatrix m = p;
  m.Multiplizieren(CMatrix{});
  EXPECT_EQ(0, std::memcmp(&m, &p, sizeof m));
  CMatrix e;
  e.Einheit();
  e.Multiplizieren(p);
  EXPECT_EQ(0, std::memcmp(&e, &p, sizeof e));
}

}  // namespace

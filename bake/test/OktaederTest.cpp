// The layouts without GL: the hemi-octahedral view mapping and the
// billboard's quads.

#include <gtest/gtest.h>

#include <cmath>

#include "bake/Oktaeder.h"
#include "bake/Plakat.h"

namespace {

double Skalar(const Punkt3& a, const Punkt3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

class Raster : public ::testing::TestWithParam<int> {};

// Every view of the grid is found again from its own direction, and the
// direction is a unit vector of the upper hemisphere.
TEST_P(Raster, AnsichtRichtungAnsicht) {
  const int n = GetParam();
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const Punkt3 d = Ansichtsrichtung(n, i, j);
      EXPECT_NEAR(Skalar(d, d), 1.0, 1e-12);
      EXPECT_GE(d.y, 0.0);
      int ii = -1, jj = -1;
      NaechsteAnsicht(n, d, ii, jj);
      EXPECT_EQ(ii, i) << n << " " << i << " " << j;
      EXPECT_EQ(jj, j) << n << " " << i << " " << j;
    }
  // The edge is the horizon.
  EXPECT_NEAR(Ansichtsrichtung(n, 0, n / 2).y, 0.0, 1e-12);
  EXPECT_NEAR(Ansichtsrichtung(n, n - 1, 0).y, 0.0, 1e-12);
}

// The middle of the grid looks straight down: the centre view of an odd
// grid, the four middle views of an even one are the highest alike.
TEST_P(Raster, MitteIstDraufsicht) {
  const int n = GetParam();
  if (n % 2 == 1) {
    const Punkt3 d = Ansichtsrichtung(n, n / 2, n / 2);
    EXPECT_DOUBLE_EQ(d.y, 1.0);
  } else {
    double hoechste = 0.0;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) hoechste = std::max(hoechste, Ansichtsrichtung(n, i, j).y);
    for (int j = n / 2 - 1; j <= n / 2; ++j)
      for (int i = n / 2 - 1; i <= n / 2; ++i) EXPECT_DOUBLE_EQ(Ansichtsrichtung(n, i, j).y, hoechste);
  }
}

INSTANTIATE_TEST_SUITE_P(Groessen, Raster, ::testing::Values(2, 3, 7, 8, 9, 16));

// Any upper direction goes to the square and back unchanged, and to the
// nearest view no farther than half a cell's angle.
TEST(Oktaeder, RichtungZurueck) {
  for (int a = 0; a < 360; a += 7)
    for (int b = 0; b <= 90; b += 5) {
      const double az = a * M_PI / 180.0, el = b * M_PI / 180.0;
      const Punkt3 d{std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az)};
      const Oktaederpunkt p = OktaederKodieren(d);
      EXPECT_LE(std::fabs(p.U), 1.0 + 1e-12);
      EXPECT_LE(std::fabs(p.V), 1.0 + 1e-12);
      const Punkt3 zurueck = OktaederDekodieren(p);
      EXPECT_NEAR(Skalar(d, zurueck), 1.0, 1e-12) << a << " " << b;
      int i = 0, j = 0;
      NaechsteAnsicht(8, d, i, j);
      // Cells of 2/7 in (u, v); along a cell's diagonal less than 25 degrees.
      EXPECT_GT(Skalar(d, Ansichtsrichtung(8, i, j)), std::cos(25.0 * M_PI / 180.0)) << a << " " << b;
    }
}

// The camera's frame is right-handed and orthonormal; the front view has
// +X right and +Y up, the view from above +X right and -Z up.
TEST(Oktaeder, Blickbasis) {
  Punkt3 r, o;
  Blickbasis({0.0, 0.0, 1.0}, r, o);
  EXPECT_DOUBLE_EQ(r.x, 1.0);
  EXPECT_DOUBLE_EQ(o.y, 1.0);
  Blickbasis({0.0, 1.0, 0.0}, r, o);
  EXPECT_DOUBLE_EQ(r.x, 1.0);
  EXPECT_DOUBLE_EQ(o.z, -1.0);
  for (int k = 0; k < 64; ++k) {
    const Punkt3 d = Ansichtsrichtung(8, k % 8, k / 8);
    Blickbasis(d, r, o);
    EXPECT_NEAR(Skalar(r, r), 1.0, 1e-12);
    EXPECT_NEAR(Skalar(o, o), 1.0, 1e-12);
    EXPECT_NEAR(Skalar(r, o), 0.0, 1e-12);
    EXPECT_NEAR(Skalar(r, d), 0.0, 1e-12);
    // right x up = towards the camera
    const Punkt3 k3{r.y * o.z - r.z * o.y, r.z * o.x - r.x * o.z, r.x * o.y - r.y * o.x};
    EXPECT_NEAR(Skalar(k3, d), 1.0, 1e-12);
  }
}

// The quads are the tree's extent from their sides, in metres, with their
// picture columns side by side at the height's scale.
TEST(Plakat, QuadsUndBild) {
  Baumausdehnung u;
  u.Leer = false;
  u.Min = {-200.0, 0.0, -100.0};
  u.Max = {300.0, 1000.0, 100.0};
  u.Winkel = Plakatdrehungen(2);
  u.Von = {-200.0, -100.0};
  u.Bis = {300.0, 100.0};
  const Plakat p = PlakatEntwerfen(u, 400);
  ASSERT_EQ(p.Seiten.size(), 2u);
  EXPECT_EQ(p.Seiten[0].Breite, 200);  // 5 m wide, 10 m tall, 400 px
  EXPECT_EQ(p.Seiten[1].Breite, 80);
  EXPECT_EQ(p.Seiten[1].X, 200 + PlakatFuge);
  EXPECT_EQ(p.Bildbreite, 280 + PlakatFuge);
  EXPECT_EQ(p.Bildhoehe, 400);
  ASSERT_EQ(p.Positionen.size(), 8u * 3);
  ASSERT_EQ(p.Indizes.size(), 12u);
  // Side 0 faces +Z from x = -2 m to 3 m; side 1 (turn 90) faces -X along z.
  EXPECT_FLOAT_EQ(p.Positionen[0], -2.0f);
  EXPECT_FLOAT_EQ(p.Positionen[3], 3.0f);
  EXPECT_FLOAT_EQ(p.Positionen[7], 10.0f);
  EXPECT_FLOAT_EQ(p.Normalen[2], 1.0f);
  EXPECT_NEAR(p.Positionen[12 + 2], -1.0f, 1e-6);
  EXPECT_NEAR(p.Positionen[15 + 2], 1.0f, 1e-6);
  EXPECT_NEAR(p.Normalen[12], -1.0f, 1e-6);
  EXPECT_FLOAT_EQ(p.Texturkoordinaten[8 + 0], float(204.0 / 284.0));
  EXPECT_FLOAT_EQ(p.Texturkoordinaten[8 + 2], 1.0f);
  // Counter-clockwise seen from the side it faces: (b - a) x (c - a) along the normal.
  for (int q = 0; q < 2; ++q) {
    const float* a = &p.Positionen[3 * p.Indizes[6 * q]];
    const float* b = &p.Positionen[3 * p.Indizes[6 * q + 1]];
    const float* c = &p.Positionen[3 * p.Indizes[6 * q + 2]];
    const double e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, f[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
    const float* normale = &p.Normalen[3 * p.Indizes[6 * q]];
    EXPECT_GT(n[0] * normale[0] + n[1] * normale[1] + n[2] * normale[2], 0.0);
  }
}

}  // namespace

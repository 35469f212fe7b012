#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BlattTestHilfen.h"
#include "leaf/Blattmodell.h"

namespace {

// A leaf texture whose alpha is 255 where `sichtbar(q, r)` holds for the
// texel's lower-left corner in the unit square, else 0.
std::vector<uint8_t> Textur(const std::function<bool(double, double)>& sichtbar) {
  std::vector<uint8_t> pixel(256 * 256 * 4, 0);
  for (int r = 0; r < 256; ++r)
    for (int q = 0; q < 256; ++q)
      if (sichtbar(q / 256.0, r / 256.0)) pixel[(r * 256 + q) * 4 + 3] = 255;
  return pixel;
}

std::vector<uint8_t> Scheibe() {
  return Textur([](double x, double y) { return (x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5) < 0.2 * 0.2; });
}

class TrimmenTest : public ::testing::Test {
protected:
  void SetUp() override {
    BlattStartzustand(blatt);
    TopologieWaehlen(blatt, bedienung, TopologieGitter, true);
    gitter = blatt.Dreiecke;
    bedienung.NeuZeichnenAnforderungen = 0;
  }

  CBlatt blatt;
  FensterBedienung bedienung{blatt};
  CParameterSatz baumwerte;  // the tree the leaf goes on
  std::vector<CDreieck> gitter;
};

TEST_F(TrimmenTest, ScheibeBehaeltDieAchtMittlerenDreieckeInIhrerReihenfolge) {
  const auto pixel = Scheibe();
  Blatt_trimmen(blatt, pixel.data(), bedienung);

  // Cells (1, 1), (1, 2), (2, 1), (2, 2), two triangles each.
  const std::vector<CDreieck> erwartet = {gitter[10], gitter[11], gitter[12], gitter[13],
                                          gitter[18], gitter[19], gitter[20], gitter[21]};
  EXPECT_EQ(blatt.Dreiecke, erwartet);
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, 8);
  EXPECT_EQ(blatt.AnzahlPunkte, 25);
  EXPECT_EQ(blatt.Punkte.size(), 25u);
  EXPECT_EQ(blatt.Topologie, TopologieGitter);
  EXPECT_EQ(bedienung.Zahlfeld.Text(), "8");
  EXPECT_EQ(bedienung.Position, 8);
  EXPECT_EQ(bedienung.Erzeugungen, 0);
  EXPECT_EQ(bedienung.NeuZeichnenAnforderungen, 1);
  EXPECT_FALSE(bedienung.Aktualisierung);

  // Nothing more goes on a second run: the kept triangles do not overlap.
  Blatt_trimmen(blatt, pixel.data(), bedienung);
  EXPECT_EQ(blatt.Dreiecke, erwartet);
}

TEST_F(TrimmenTest, TexturdreieckeFolgenDenDreiecken) {
  blatt.Texturpunkte.assign(1, CTexturpunkt{});
  blatt.AnzahlTexturpunkte = 1;
  for (int i = 0; i < 32; ++i) blatt.Texturdreiecke.push_back({i, i, i});
  blatt.AnzahlTexturdreiecke = 32;

  const auto pixel = Scheibe();
  Blatt_trimmen(blatt, pixel.data(), bedienung);

  const std::vector<CDreieck> erwartet = {{10, 10, 10}, {11, 11, 11}, {12, 12, 12}, {13, 13, 13},
                                          {18, 18, 18}, {19, 19, 19}, {20, 20, 20}, {21, 21, 21}};
  EXPECT_EQ(blatt.Texturdreiecke, erwartet);
  EXPECT_EQ(blatt.AnzahlTexturdreiecke, 8);
  EXPECT_EQ(blatt.AnzahlTexturpunkte, 1);
}

TEST_F(TrimmenTest, DurchsichtigeTexturEntferntAlles) {
  // Alpha 10 is still transparent.
  auto pixel = Textur([](double, double) { return false; });
  for (std::size_t i = 3; i < pixel.size(); i += 4) pixel[i] = 10;
  Blatt_trimmen(blatt, pixel.data(), bedienung);
  EXPECT_TRUE(blatt.Dreiecke.empty());
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, 0);
  EXPECT_EQ(bedienung.Zahlfeld.Text(), "0");
  EXPECT_EQ(blatt.Punkte.size(), 25u);
}

TEST_F(TrimmenTest, UndurchsichtigeTexturEntferntNurDreieckeOhneTexelecke) {
  // A sliver between two texel corners of row 0, beside the full grid.
  blatt.Punkte.push_back({0.1f / 256.0f, 0.5f / 256.0f, 0.0f});
  blatt.Punkte.push_back({0.9f / 256.0f, 0.5f / 256.0f, 0.0f});
  blatt.Punkte.push_back({0.5f / 256.0f, 0.9f / 256.0f, 0.0f});
  blatt.AnzahlPunkte = 28;
  blatt.Dreiecke.push_back({25, 26, 27});
  // And a triangle naming a point that does not exist.
  blatt.Dreiecke.push_back({0, 1, 99});
  blatt.AnzahlDreiecke.Wert = 34;

  const auto pixel = Textur([](double, double) { return true; });
  Blatt_trimmen(blatt, pixel.data(), bedienung);
  EXPECT_EQ(blatt.Dreiecke, gitter);
  EXPECT_EQ(blatt.AnzahlPunkte, 28);
}

TEST_F(TrimmenTest, SperreGesetztWaehrendDieZahlGeschriebenWird) {
  bool gesperrt = false;
  bedienung.Zahlfeld.Geaendert = [&] { gesperrt = bedienung.Aktualisierung; };
  const auto pixel = Scheibe();
  Blatt_trimmen(blatt, pixel.data(), bedienung);
  EXPECT_TRUE(gesperrt);
  EXPECT_FALSE(bedienung.Aktualisierung);
}

struct StreckenFall {
  const char* Name;
  Punkt2 p1, p2, p3, p4;
  bool Erwartet;
};

class StreckenTest : public ::testing::TestWithParam<StreckenFall> {};

// Either order of the two segments and of their ends gives the same answer.
TEST_P(StreckenTest, Schneiden) {
  const StreckenFall& f = GetParam();
  EXPECT_EQ(Strecken_schneiden(f.p1, f.p2, f.p3, f.p4), f.Erwartet);
  EXPECT_EQ(Strecken_schneiden(f.p3, f.p4, f.p1, f.p2), f.Erwartet);
  EXPECT_EQ(Strecken_schneiden(f.p2, f.p1, f.p4, f.p3), f.Erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, StreckenTest,
    ::testing::Values(StreckenFall{"Kreuz", {0, 0}, {1, 1}, {0, 1}, {1, 0}, true},
                      StreckenFall{"GemeinsamerEndpunkt", {0, 0}, {1, 0}, {1, 0}, {2, 3}, true},
                      StreckenFall{"EndpunktAufStrecke", {0, 0}, {2, 0}, {1, 0}, {1, 5}, true},
                      StreckenFall{"KollinearUeberlappend", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
                      StreckenFall{"KollinearGetrennt", {0, 0}, {1, 0}, {2, 0}, {3, 0}, true},
                      StreckenFall{"KollinearSchraegGetrennt", {0, 0}, {0.25f, 0.5f}, {1, 2}, {2, 4}, true},
                      StreckenFall{"ParallelVerschoben", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false},
                      StreckenFall{"ParallelSchraeg", {0, 0}, {1, 1}, {1, 0}, {2, 1}, false},
                      StreckenFall{"VerfehltAmEnde", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false},
                      StreckenFall{"LinieTrifftStreckeNicht", {0, 0}, {1, 1}, {3, 0}, {4, -1}, false}),
    [](const ::testing::TestParamInfo<StreckenFall>& fall) { return std::string(fall.param.Name); });

}  // namespace

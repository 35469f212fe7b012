#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "leaf/Blattpruefung.h"

namespace {

Rohblatt Dreieck(CVektor a, CVektor b, CVektor c) {
  Rohblatt netz;
  netz.Punkte = {a, b, c};
  netz.Punktzahl = 3;
  netz.Dreiecke = {{0, 1, 2}};
  return netz;
}

TEST(Blattpruefung, EinDreieckMitFlaecheGenuegt) {
  Rohblatt netz = Dreieck({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  // A degenerate triangle beside it does no harm.
  netz.Punkte.push_back({5, 5, 5});
  netz.Dreiecke.push_back({3, 3, 3});
  const Status s = RohblattPruefen(netz);
  EXPECT_TRUE(s.Ok()) << s.Problem().Meldung;
}

// The VRML import's old leaves of slivers along the leaf pass without the
// demand for an area; all points at one place never do.
TEST(Blattpruefung, OhneFlaechenpflichtGenuegtEineAusdehnung) {
  EXPECT_TRUE(RohblattPruefen(Dreieck({0, 0, 0}, {0, 1, 0}, {0, 2, 0}), false).Ok());
  EXPECT_FALSE(RohblattPruefen(Dreieck({0, 0, 0}, {0, 1, 0}, {0, 2, 0})).Ok());
  EXPECT_FALSE(RohblattPruefen(Dreieck({1, 1, 1}, {1, 1, 1}, {1, 1, 1}), false).Ok());
}

struct PruefFall {
  const char* Name;
  Rohblatt Netz;
  const char* Meldung;
};

class PruefTest : public ::testing::TestWithParam<PruefFall> {};

TEST_P(PruefTest, WirdAbgelehnt) {
  const Status s = RohblattPruefen(GetParam().Netz);
  ASSERT_FALSE(s.Ok());
  EXPECT_NE(s.Problem().Meldung.find(GetParam().Meldung), std::string::npos) << s.Problem().Meldung;
}

const float Nan = std::numeric_limits<float>::quiet_NaN();
const float Gross = 3e38f;

Rohblatt MitTextur(std::vector<CTexturpunkt> punkte, std::vector<Rohdreieck> dreiecke) {
  Rohblatt netz = Dreieck({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  netz.Texturpunkte = std::move(punkte);
  netz.Texturdreiecke = std::move(dreiecke);
  return netz;
}

Rohblatt ZuViele() {
  Rohblatt netz = Dreieck({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  netz.Punktzahl = 10001;
  return netz;
}

INSTANTIATE_TEST_SUITE_P(
    Netze, PruefTest,
    ::testing::Values(
        PruefFall{"AllePunkteGleich", Dreieck({1, 1, 1}, {1, 1, 1}, {1, 1, 1}), "lie at one place"},
        PruefFall{"AufEinerLinie", Dreieck({0, 0, 0}, {0, 1, 0}, {0, 2, 0}), "No triangle of the object has an area"},
        PruefFall{"KeineZahl", Dreieck({0, 0, 0}, {Nan, 1, 0}, {0, 2, 0}), "too large or not numbers"},
        PruefFall{"AusdehnungLaeuftUeber", Dreieck({-Gross, 0, 0}, {Gross, 1, 0}, {0, 2, 0}), "too large"},
        PruefFall{"Unendlich", Dreieck({0, 0, 0}, {INFINITY, 1, 0}, {0, 2, 0}), "too large"},
        PruefFall{"ZuVielePunkte", ZuViele(), "10001 points, max. 10000"},
        PruefFall{"IndexDaneben", [] { Rohblatt n = Dreieck({0, 0, 0}, {1, 0, 0}, {0, 1, 0}); n.Dreiecke[0].c = 3; return n; }(),
                  "face index 3"},
        PruefFall{"NegativerIndex", [] { Rohblatt n = Dreieck({0, 0, 0}, {1, 0, 0}, {0, 1, 0}); n.Dreiecke[0].a = -1; return n; }(),
                  "face index -1"},
        PruefFall{"OhneDreieck", [] { Rohblatt n = Dreieck({0, 0, 0}, {1, 0, 0}, {0, 1, 0}); n.Dreiecke.clear(); return n; }(),
                  "no triangle"},
        PruefFall{"OhnePunkte", Rohblatt{}, "no point"},
        PruefFall{"TexturKeineZahl", MitTextur({{0, 0}, {Nan, 0}, {1, 1}}, {}), "texture coordinate"},
        PruefFall{"TexturindexDaneben", MitTextur({{0, 0}, {1, 0}, {1, 1}}, {{0, 1, 5}}), "texture index 5"},
        PruefFall{"TexturindexOhneEigeneDreiecke", MitTextur({{0, 0}, {1, 0}}, {}), "texture index 2"},
        PruefFall{"ZuWenigeTexturdreiecke", [] {
                    Rohblatt n = MitTextur({{0, 0}, {1, 0}, {1, 1}}, {{0, 1, 2}});
                    n.Dreiecke.push_back({2, 1, 0});
                    return n;
                  }(),
                  "2 triangles but only 1 texture triangles"}),
    [](const ::testing::TestParamInfo<PruefFall>& fall) { return std::string(fall.param.Name); });

}  // namespace

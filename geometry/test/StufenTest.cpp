// Levels of detail: each meshed level holds about its share of the full
// tree's triangles, never more, is no finer than the level before it, and
// keeps its leaves within the size limit (the wood alone comes in coarse
// steps, so a level may fall up to a fifth short of its share); the counts worked out beforehand
// are what a mesh of the level really holds.

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <functional>

#include "Startzustand.h"
#include "geometry/Netz.h"
#include "geometry/Stufen.h"

namespace {

void Setzen(EinfacheFelder& felder, const char* name, int32_t wert) {
  felder.Parameterfeld(Parameterindex(name)).TextSetzen(std::to_string(wert));
}

struct Stufenfall {
  const char* Name;
  std::function<void(EinfacheFelder&)> Form;
  Stufenanteile Anteile;
};

class StufenTest : public Startzustand, public testing::WithParamInterface<Stufenfall> {
protected:
  CBlatt Blatt = Standardblatt();
  void SetUp() override {
    Startzustand::SetUp();
    Wachsenlassen(GetParam().Form);
  }
};

TEST_P(StufenTest, EachLevelHoldsItsShare) {
  const Stufenanteile& anteile = GetParam().Anteile;
  const int64_t voll = Stufendreiecke(baum.Satz, Blatt, Detail::Voll());
  ASSERT_GT(voll, 0);
  EXPECT_TRUE(StufenDetail(baum.Satz, Blatt, 0, anteile).IstVoll());
  int64_t vorher = voll;
  for (int stufe = 1; stufe < NetzStufen; ++stufe) {
    const Stufenform form = StufeBerechnen(baum.Satz, Blatt, stufe, anteile);
    const Detail& d = form.Stufe;
    const int64_t n = Stufendreiecke(baum.Satz, form.Blatt, d);
    const double ziel = anteile.Anteil[stufe - 1] * double(voll);
    std::printf("%s LOD%d: %lld of %lld triangles (%.1f %%, aim %.1f %%): sides %d rings %d "
                "radius %.3g leaves %.3f x%.2f%s\n",
                GetParam().Name, stufe, static_cast<long long>(n), static_cast<long long>(voll),
                100.0 * double(n) / double(voll), 100.0 * anteile.Anteil[stufe - 1], d.MaxSeiten, d.MaxSegmente,
                double(d.MinRadius), double(d.Blattanteil), double(d.Blattskala), form.Karte ? " as cards" : "");
    EXPECT_LE(double(n), ziel) << "LOD" << stufe;
    EXPECT_GE(double(n), 0.8 * ziel) << "LOD" << stufe;
    EXPECT_LE(n, vorher) << "LOD" << stufe;
    EXPECT_LE(d.Blattskala, MaxBlattvergroesserung);
    EXPECT_GE(d.Blattskala, 1.0f);
    vorher = n;
  }
}

TEST_P(StufenTest, CountsAgreeWithTheMesh) {
  for (int stufe = 0; stufe < NetzStufen; ++stufe) {
    const Stufenform form = StufeBerechnen(baum.Satz, Blatt, stufe, GetParam().Anteile);
    const Detail& d = form.Stufe;
    Baumnetz netz;
    const Durchgangszahlen zahlen = NetzBauen(netz, baum.Satz, baum.Zufallstabelle, form.Blatt, 1, d);
    // Every emitted triangle is in the mesh; those without area are the
    // ones the count leaves out.
    EXPECT_EQ(int64_t(netz.Holz.Dreiecke() + netz.Laub.Dreiecke()), int64_t(zahlen.Dreiecke));
    EXPECT_LE(Stufendreiecke(baum.Satz, form.Blatt, d), int64_t(zahlen.Dreiecke));
  }
}

Stufenanteile Anteile(float a, float b, float c) {
  Stufenanteile s;
  s.Anteil[0] = a, s.Anteil[1] = b, s.Anteil[2] = c;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Baeume, StufenTest,
    testing::Values(
        Stufenfall{"Standard", [](EinfacheFelder&) {}, {}},
        Stufenfall{"Gross",
                   [](EinfacheFelder& f) {
                     Setzen(f, "AnzahlKnoten", 6);
                     Setzen(f, "AnzahlZweige", 5);
                     Setzen(f, "AnzahlBlaetter", 12);
                   },
                   {}},
        Stufenfall{"Kappen",
                   [](EinfacheFelder& f) {
                     Setzen(f, "AnzahlSegmente", 6);
                     Setzen(f, "BlattStufen", 2);
                     f.KappenSetzen(true);
                   },
                   {}},
        Stufenfall{"OhneLaub", [](EinfacheFelder& f) { f.BlaetterSetzen(false); }, {}},
        Stufenfall{"EigeneAnteile", [](EinfacheFelder&) {}, Anteile(0.6f, 0.3f, 0.15f)}),
    [](const testing::TestParamInfo<Stufenfall>& fall) { return std::string(fall.param.Name); });

TEST(Stufenanteile, SharesMustFallFromLevelToLevel) {
  EXPECT_TRUE(Stufenanteile{}.Gueltig());
  EXPECT_TRUE(Anteile(0.5f, 0.5f, 0.1f).Gueltig());
  EXPECT_FALSE(Anteile(0.2f, 0.45f, 0.08f).Gueltig());
  EXPECT_FALSE(Anteile(0.45f, 0.2f, 0.0f).Gueltig());
  EXPECT_FALSE(Anteile(1.2f, 0.2f, 0.1f).Gueltig());
}

// A card over a leaf with its own texture coordinates (an affine map of its
// points) maps its corners by that same map, and faces the way the leaf does.
TEST(Blattkarte, KeepsTheLeafsPictureMappingAndFacing) {
  for (const bool umgekehrt : {false, true}) {
    CBlatt blatt = Standardblatt();
    if (umgekehrt)
      for (CDreieck& d : blatt.Dreiecke) std::swap(d.b, d.c);
    for (const CVektor& p : blatt.Punkte) blatt.Texturpunkte.push_back({0.5f * p.x + 0.1f, 2.0f * p.y - 0.3f});
    blatt.Texturdreiecke = blatt.Dreiecke;
    blatt.AnzahlTexturpunkte = int32_t(blatt.Texturpunkte.size());
    blatt.AnzahlTexturdreiecke = int32_t(blatt.Texturdreiecke.size());
    const CBlatt karte = Blattkarte(blatt);
    ASSERT_EQ(karte.AnzahlDreiecke.Wert, 2);
    ASSERT_EQ(karte.AnzahlPunkte, 4);
    ASSERT_EQ(karte.AnzahlTexturpunkte, 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(karte.Texturpunkte[i].s, 0.5f * karte.Punkte[i].x + 0.1f, 1e-4f);
      EXPECT_NEAR(karte.Texturpunkte[i].t, 2.0f * karte.Punkte[i].y - 0.3f, 1e-4f);
    }
    // The box of the leaf's points.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const CVektor& p : blatt.Punkte)
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    EXPECT_FLOAT_EQ(karte.Punkte[0].x, minX);
    EXPECT_FLOAT_EQ(karte.Punkte[0].y, minY);
    EXPECT_FLOAT_EQ(karte.Punkte[2].x, maxX);
    EXPECT_FLOAT_EQ(karte.Punkte[2].y, maxY);
    auto flaeche = [](const CBlatt& b) {
      double summe = 0.0;
      for (int32_t i = 0; i < b.AnzahlDreiecke.Wert; ++i) {
        const CVektor &p = b.Punkte[b.Dreiecke[i].a], &q = b.Punkte[b.Dreiecke[i].b], &r = b.Punkte[b.Dreiecke[i].c];
        summe += (double(q.x) - p.x) * (double(r.y) - p.y) - (double(q.y) - p.y) * (double(r.x) - p.x);
      }
      return summe;
    };
    EXPECT_GT(flaeche(karte) * flaeche(blatt), 0.0) << (umgekehrt ? "turned" : "as made");
  }
}

}  // namespace

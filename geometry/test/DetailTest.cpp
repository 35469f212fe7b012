// Emission at a level of detail: the walk, the planner that splits the cache
// fill between two threads, and the emitters agree at every detail; leaves
// stay where the full tree has them when only the wood is coarser.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Startzustand.h"
#include "geometry/Durchgangsplan.h"
#include "Netzecken.h"
#include "geometry/Netz.h"

namespace {

struct Detailfall {
  const char* Name;
  Detail Stufe;
  bool NurHolz;  // only the wood is coarser: the leaves must not move
};

class DetailTest : public Startzustand, public testing::WithParamInterface<Detailfall> {
protected:
  CBlatt Blatt = Standardblatt();
  void SetUp() override {
    Startzustand::SetUp();
    Wachsenlassen([](EinfacheFelder& f) {
      Setzen(f, "AnzahlKnoten", 6);
      Setzen(f, "AnzahlSegmente", 6);
      Setzen(f, "BlattStufen", 2);
      Setzen(f, "AnzahlBlaetter", 5);
      Setzen(f, "Biegung_x", 15);
      Setzen(f, "MinRad", 0);
      f.KappenSetzen(true);
    });
  }
};

struct Blattsammler : Geometrieausgabe {
  void HolzListe(const CPunkt*, const CDreieck*, int32_t anzahl) override { Holz += anzahl; }
  void BlattListe(const BlattDreieck* d, const CDreieck*, int32_t anzahl) override {
    Dreiecke.insert(Dreiecke.end(), d, d + anzahl);
  }
  int64_t Holz = 0;
  std::vector<BlattDreieck> Dreiecke;
};

TEST_P(DetailTest, CacheFillPlanAndPassAgree) {
  const Detail& stufe = GetParam().Stufe;
  Eckenliste erwartet;
  Netzanhaenger anhaenger(erwartet);
  Emissionszustand zustand;
  const Durchgangszahlen pass =
      BaumAusgeben(anhaenger, zustand, baum.Satz, baum.Zufallstabelle, Blatt, stufe);
  const Durchgangsplan plan = DurchgangZaehlen(baum.Satz, Blatt, stufe);
  EXPECT_EQ(plan.Holzecken + plan.Laubecken, erwartet.size());
  for (int faeden : {1, 2}) {
    Baumnetz speicher;
    NetzBauen(speicher, baum.Satz, baum.Zufallstabelle, Blatt, faeden, stufe);
    const Eckenliste ecken = Gezeichnet(speicher);
    ASSERT_EQ(ecken.size(), erwartet.size());
    EXPECT_EQ(0, std::memcmp(ecken.data(), erwartet.data(), erwartet.size() * sizeof(Eckpunkt)));
    // The planner's split held: no fallback to one thread.
    EXPECT_EQ(speicher.Faeden, faeden);
  }
  Zaehlausgabe voll;
  Emissionszustand zustandVoll;
  const Durchgangszahlen ganz = BaumAusgeben(voll, zustandVoll, baum.Satz, baum.Zufallstabelle, Blatt);
  if (stufe.IstVoll())
    EXPECT_EQ(pass.Dreiecke, ganz.Dreiecke);
  else
    EXPECT_LT(pass.Dreiecke, ganz.Dreiecke);
}

TEST_P(DetailTest, CoarserWoodKeepsEveryLeaf) {
  if (!GetParam().NurHolz) GTEST_SKIP() << "the leaves change at this detail";
  Blattsammler voll, grob;
  Emissionszustand a, b;
  BaumAusgeben(voll, a, baum.Satz, baum.Zufallstabelle, Blatt);
  BaumAusgeben(grob, b, baum.Satz, baum.Zufallstabelle, Blatt, GetParam().Stufe);
  ASSERT_EQ(voll.Dreiecke.size(), grob.Dreiecke.size());
  EXPECT_EQ(0, std::memcmp(voll.Dreiecke.data(), grob.Dreiecke.data(),
                           voll.Dreiecke.size() * sizeof(BlattDreieck)));
}

Detail Mit(void (*aendern)(Detail&)) {
  Detail d;
  aendern(d);
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Stufen, DetailTest,
    testing::Values(Detailfall{"Voll", Detail::Voll(), true},
                    Detailfall{"WenigerRinge", Mit([](Detail& d) { d.MaxSegmente = 2; }), true},
                    Detailfall{"WenigerSeiten", Mit([](Detail& d) { d.MaxSeiten = 5; }), true},
                    Detailfall{"DuenneAesteWeg", Mit([](Detail& d) { d.MinRadius = 3.0f; }), true},
                    Detailfall{"HalbesLaub", Mit([](Detail& d) {
                                 d.Blattanteil = 0.5f;
                                 d.Blattskala = 1.3f;
                               }),
                               false}),
    [](const testing::TestParamInfo<Detailfall>& fall) { return fall.param.Name; });

// Half the leaves are kept, spread over the whole tree.
TEST_F(DetailTest, HalfTheLeavesAreKept) {
  Detail halb;
  halb.Blattanteil = 0.5f;
  const Durchgangsplan voll = DurchgangZaehlen(baum.Satz, Blatt);
  const Durchgangsplan plan = DurchgangZaehlen(baum.Satz, Blatt, halb);
  EXPECT_EQ(plan.Blaetter, voll.Blaetter);
  EXPECT_EQ(plan.GezeigteBlaetter, voll.Blaetter / 2);
  EXPECT_EQ(plan.Laubecken, voll.Laubecken / 2);
}

}  // namespace

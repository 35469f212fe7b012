#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Startzustand.h"
#include "Netzecken.h"
#include "geometry/Netz.h"

namespace {

using NetzspeicherRand = Startzustand;

struct Baumfall {
  const char* Name;
  std::vector<std::pair<const char*, int32_t>> Werte;
  bool Kappen = false;
  bool Blaetter = true;
  bool Parallel = false;  // large enough for the second thread
};

class NetzspeicherTest : public Startzustand, public testing::WithParamInterface<Baumfall> {
protected:
  CBlatt Blatt = Standardblatt();

  void Wachsen() {
    Wachsenlassen([](EinfacheFelder& f) {
      for (const auto& [name, wert] : GetParam().Werte) Setzen(f, name, wert);
      f.KappenSetzen(GetParam().Kappen);
      f.BlaetterSetzen(GetParam().Blaetter);
    });
  }
};

bool GleicheEcken(const Eckenliste& a, const Eckenliste& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Eckpunkt)) == 0);
}

// The cache holds exactly what the drawing output is sent, in the same
// order, whether one or two threads fill it.
TEST_P(NetzspeicherTest, OneAndTwoThreadsGiveTheDrawingPassBitForBit) {
  Wachsen();
  Eckenliste erwartet;
  Netzanhaenger anhaenger(erwartet);
  BaumAusgeben(anhaenger, baum, Blatt);

  for (int faeden : {1, 2}) {
    Baumnetz speicher;
    const Durchgangszahlen zahlen =
        NetzBauen(speicher, baum.Satz, baum.Zufallstabelle, Blatt, faeden);
    EXPECT_TRUE(GleicheEcken(Gezeichnet(speicher), erwartet)) << faeden << " threads";
    EXPECT_EQ(zahlen.Dreiecke, baum.ZaehlerDreiecke);
    EXPECT_EQ(zahlen.Blaetter, baum.ZaehlerBlaetter);
    EXPECT_EQ(Gezeichnet(speicher).size(), 3 * std::size_t(baum.ZaehlerDreiecke));
    EXPECT_EQ(speicher.MitLaub, baum.Satz.Blaetter);
    EXPECT_EQ(speicher.Faeden, faeden == 2 && GetParam().Parallel ? 2 : 1);
  }
}

// The wood's corners come first and are the wood pass alone.
TEST_P(NetzspeicherTest, WoodComesFirst) {
  Wachsen();
  Eckenliste holz;
  Netzanhaenger anhaenger(holz);
  Emissionszustand zustand;
  HolzAusgeben(anhaenger, zustand, baum.Satz, baum.Zufallstabelle);
  Baumnetz speicher;
  NetzBauen(speicher, baum.Satz, baum.Zufallstabelle, Blatt, 2);
  ASSERT_EQ(speicher.Holz.Indizes.size(), holz.size());
  // A tree without wood has nothing to compare (and memcmp must not see null).
  if (!holz.empty()) {
    EXPECT_EQ(0, std::memcmp(Gezeichnet(speicher).data(), holz.data(), holz.size() * sizeof(Eckpunkt)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Baeume, NetzspeicherTest,
    testing::Values(
        Baumfall{"Standard", {}},
        Baumfall{"OhneLaub", {}, false, false},
        Baumfall{"DuenneAesteFallenWeg", {{"MinRad", 60}, {"BlattStufen", 2}}},
        Baumfall{"NurBlaetter", {{"MinRad", 1000}}},
        // Large enough for two threads: bent, capped, leaves on three levels.
        Baumfall{"GrossGebogen",
                 {{"AnzahlKnoten", 6},
                  {"AnzahlZweige", 4},
                  {"Biegung_x", 20},
                  {"Biegung_z", -35},
                  {"BlattStufen", 3},
                  {"AnzahlBlaetter", 4},
                  {"GravitationBlaetter", -40},
                  {"MinRad", 0}},
                 true,
                 true,
                 true},
        Baumfall{"GrossDuenneAesteFallenWeg",
                 {{"AnzahlKnoten", 6}, {"AnzahlZweige", 4}, {"AnzahlBlaetter", 6}, {"MinRad", 30}},
                 false,
                 true,
                 true}),
    [](const testing::TestParamInfo<Baumfall>& fall) { return fall.param.Name; });

TEST_F(NetzspeicherRand, NoSkeletonGivesAnEmptyCache) {
  Baumnetz speicher;
  const CBlatt blatt = Standardblatt();
  const Durchgangszahlen zahlen = NetzBauen(speicher, baum.Satz, baum.Zufallstabelle, blatt, 2);
  EXPECT_TRUE(Gezeichnet(speicher).empty());
  EXPECT_EQ(zahlen.Dreiecke, 0);
}

// A leaf whose triangle count exceeds its array draws only what exists,
// in the cache as in the pass.
TEST_F(NetzspeicherRand, BrokenLeafCountIsBoundedLikeThePass) {
  Wachsenlassen([](EinfacheFelder& f) {
    Setzen(f, "AnzahlKnoten", 6);
    Setzen(f, "AnzahlZweige", 4);
  });
  CBlatt blatt = Standardblatt();
  blatt.AnzahlDreiecke.Wert = 30;
  Eckenliste erwartet;
  Netzanhaenger anhaenger(erwartet);
  BaumAusgeben(anhaenger, baum, blatt);
  Baumnetz speicher;
  NetzBauen(speicher, baum.Satz, baum.Zufallstabelle, blatt, 2);
  EXPECT_TRUE(GleicheEcken(Gezeichnet(speicher), erwartet));
}

// One cache refilled for trees of other sizes (its memory kept, or given
// back for a much smaller one) holds each tree as a fresh cache would.
TEST_F(NetzspeicherRand, RefilledCacheHoldsEachTree) {
  const CBlatt blatt = Standardblatt();
  Baumnetz speicher;
  for (const int32_t knoten : {6, 3, 7, 6}) {
    Wachsenlassen([knoten](EinfacheFelder& f) {
      Setzen(f, "AnzahlKnoten", knoten);
      Setzen(f, "AnzahlZweige", 4);
    });
    Eckenliste erwartet;
    Netzanhaenger anhaenger(erwartet);
    BaumAusgeben(anhaenger, baum, blatt);
    NetzBauen(speicher, baum.Satz, baum.Zufallstabelle, blatt, 2);
    EXPECT_TRUE(GleicheEcken(Gezeichnet(speicher), erwartet)) << knoten << " levels";
  }
}

}  // namespace

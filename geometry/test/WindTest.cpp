// Wind values per vertex: what they must hold wherever an engine, the view
// or the exported animation reads them, and the streamed values an export
// writes are the mesh's, bit for bit; on the tree as drawn and on each
// coarser mesh level of detail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "Startzustand.h"
#include "geometry/Exportausgabe.h"
#include "geometry/Netz.h"
#include "geometry/Stufen.h"
#include "geometry/Wind.h"

namespace {

struct Windfall {
  const char* Name;
  std::vector<std::pair<const char*, int32_t>> Werte;
  bool Kappen = false;
  int Stufe = 0;  // the mesh level of detail, 0 the tree as drawn
};

void PrintTo(const Windfall& fall, std::ostream* aus) { *aus << fall.Name << " LOD" << fall.Stufe; }

class WindTest : public Startzustand, public testing::WithParamInterface<Windfall> {
protected:
  CBlatt Blatt = Standardblatt();
  Detail Stufe = Detail::Voll();
  bool Karte = false;  // the level draws each leaf as a card
  Baumnetz Netz;
  Windbezug Bezug;
  Zahlenliste Holz, Laub;

  void SetUp() override {
    Startzustand::SetUp();
    Wachsenlassen([](EinfacheFelder& f) {
      for (const auto& [name, wert] : GetParam().Werte) Setzen(f, name, wert);
      f.KappenSetzen(GetParam().Kappen);
      f.BlaetterSetzen(true);
    });
    if (GetParam().Stufe > 0) {
      const Stufenform form = StufeBerechnen(baum.Satz, Blatt, GetParam().Stufe);
      Blatt = form.Blatt;
      Stufe = form.Stufe;
      Karte = form.Karte;
    }
    NetzBauen(Netz, baum.Satz, baum.Zufallstabelle, Blatt, 2, Stufe, true);
    Bezug = WindbezugVon(baum.Satz);
    Holz = WindFuerTeil(Netz.Holz, false, Bezug.Stufen, Bezug.Baumhoehe, Blatt);
    Laub = WindFuerTeil(Netz.Laub, true, Bezug.Stufen, Bezug.Baumhoehe, Blatt);
    ASSERT_GT(Netz.Holz.Punkte(), 0u);
    ASSERT_GT(Netz.Laub.Punkte(), 0u);
  }
  static float Wert(const Zahlenliste& w, std::size_t k, int i) { return w[4 * k + std::size_t(i)]; }
  static float Kanal(const Netzteil& t, const char* name, std::size_t k, int i = 0) {
    const Netzkanal* kanal = t.Kanal(name);
    return kanal->Werte[std::size_t(kanal->Komponenten) * k + std::size_t(i)];
  }
};

constexpr int Flattern = 0, Phase = 1, Biegung = 2, Schwung = 3;

TEST_P(WindTest, EveryValueLiesInZeroToOne) {
  for (const Zahlenliste* w : {&Holz, &Laub})
    for (const float x : *w) {
      ASSERT_GE(x, 0.0f);
      ASSERT_LE(x, 1.0f);
    }
}

TEST_P(WindTest, NothingMovesAtTheTrunksFoot) {
  int fuss = 0;
  for (std::size_t k = 0; k < Netz.Holz.Punkte(); ++k) {
    if (Kanal(Netz.Holz, kanal::Zweig, k) != 0.0f || Kanal(Netz.Holz, kanal::Astlage, k) != 0.0f) continue;
    ++fuss;
    EXPECT_EQ(Wert(Holz, k, Schwung), 0.0f) << k;
    EXPECT_EQ(Wert(Holz, k, Biegung), 0.0f) << k;
    EXPECT_EQ(Wert(Holz, k, Flattern), 0.0f) << k;
  }
  EXPECT_GE(fuss, 3);
  // And the tree's top sways fully. A coarser level may drop the thin top
  // branches; its leaves still reach the top (the sway is measured against
  // the whole tree's height, the same on every level).
  float hoechste = 0.0f;
  for (std::size_t k = 0; k < Netz.Holz.Punkte(); ++k) hoechste = std::max(hoechste, Wert(Holz, k, Schwung));
  if (GetParam().Stufe > 0)
    for (std::size_t k = 0; k < Netz.Laub.Punkte(); ++k) hoechste = std::max(hoechste, Wert(Laub, k, Schwung));
  EXPECT_GT(hoechste, 0.8f);
}

TEST_P(WindTest, BendRisesFromEachBranchsFootToItsTip) {
  // Per branch: its wood points and its leaves, by their place on it.
  std::map<int, std::vector<std::pair<float, float>>> aeste;
  for (std::size_t k = 0; k < Netz.Holz.Punkte(); ++k)
    aeste[int(Kanal(Netz.Holz, kanal::Zweig, k))].push_back({Kanal(Netz.Holz, kanal::Astlage, k), Wert(Holz, k, Biegung)});
  for (std::size_t k = 0; k < Netz.Laub.Punkte(); ++k)
    aeste[int(Kanal(Netz.Laub, kanal::Zweig, k))].push_back({Kanal(Netz.Laub, kanal::Astlage, k), Wert(Laub, k, Biegung)});
  int gebogen = 0;
  for (auto& [zweig, punkte] : aeste) {
    std::sort(punkte.begin(), punkte.end());
    for (std::size_t i = 1; i < punkte.size(); ++i)
      ASSERT_LE(punkte[i - 1].second, punkte[i].second) << "branch " << zweig << " at " << punkte[i].first;
    if (punkte.front().first == 0.0f) {
      EXPECT_EQ(punkte.front().second, 0.0f) << "branch " << zweig;
    }
    if (punkte.back().second > 0.0f) ++gebogen;
  }
  EXPECT_GT(gebogen, 0);
  // The trunk does not bend; the finest twigs bend most at their tips.
  for (std::size_t k = 0; k < Netz.Holz.Punkte(); ++k)
    if (Kanal(Netz.Holz, kanal::Stufe, k) == 0.0f) {
      ASSERT_EQ(Wert(Holz, k, Biegung), 0.0f);
    }
}

TEST_P(WindTest, ABranchAndItsLeavesShareOnePhase) {
  std::map<int, float> phase;
  for (std::size_t k = 0; k < Netz.Holz.Punkte(); ++k) {
    const int zweig = int(Kanal(Netz.Holz, kanal::Zweig, k));
    const auto [ort, neu] = phase.emplace(zweig, Wert(Holz, k, Phase));
    ASSERT_EQ(ort->second, Wert(Holz, k, Phase)) << "branch " << zweig;
  }
  int geteilt = 0;
  for (std::size_t k = 0; k < Netz.Laub.Punkte(); ++k) {
    const int zweig = int(Kanal(Netz.Laub, kanal::Zweig, k));
    const auto [ort, neu] = phase.emplace(zweig, Wert(Laub, k, Phase));
    ASSERT_EQ(ort->second, Wert(Laub, k, Phase)) << "leaf on branch " << zweig;
    geteilt += !neu;
  }
  EXPECT_GT(geteilt, 0);
  // Neighbouring branches do not move in step.
  std::vector<float> werte;
  for (const auto& [zweig, p] : phase) werte.push_back(p);
  std::sort(werte.begin(), werte.end());
  EXPECT_GT(std::unique(werte.begin(), werte.end()) - werte.begin(), std::ptrdiff_t(phase.size() * 9 / 10));
}

TEST_P(WindTest, LeavesFlutterFromNothingAtTheStemPoint) {
  int stiele = 0;
  float groesste = 0.0f;
  for (std::size_t k = 0; k < Netz.Laub.Punkte(); ++k) {
    const float x = Kanal(Netz.Laub, kanal::Blattlage, k, 0), y = Kanal(Netz.Laub, kanal::Blattlage, k, 1);
    if (x == Blatt.Stielpunkt.x && y == Blatt.Stielpunkt.y) {
      ++stiele;
      ASSERT_EQ(Wert(Laub, k, Flattern), 0.0f) << k;
    } else {
      ASSERT_GT(Wert(Laub, k, Flattern), 0.0f) << k;
    }
    groesste = std::max(groesste, Wert(Laub, k, Flattern));
  }
  // Every leaf triangle of the fan holds the stem point once (a card's
  // corners are its box's).
  if (!Karte) {
    EXPECT_EQ(std::size_t(stiele), Netz.Laub.Punkte() / 3);
  }
  EXPECT_EQ(groesste, 1.0f);
  for (std::size_t k = 0; k < Netz.Holz.Punkte(); ++k) ASSERT_EQ(Wert(Holz, k, Flattern), 0.0f);
}

// An export streams the values beside its points without the mesh: the
// same values, bit for bit, in the same order.
TEST_P(WindTest, StreamedValuesAreTheMeshs) {
  for (const bool laub : {false, true}) {
    const Netzteil& teil = laub ? Netz.Laub : Netz.Holz;
    const Zahlenliste& erwartet = laub ? Laub : Holz;
    Windfolge folge(baum.Satz, Blatt, laub, Stufe);
    for (std::size_t k = 0; k < teil.Punkte(); ++k) {
      const Windwerte w = folge.Naechster(teil.Positionen[3 * k + 1]);
      const float werte[4] = {w.Flattern, w.Phase, w.Biegung, w.Schwung};
      ASSERT_EQ(0, std::memcmp(werte, &erwartet[4 * k], sizeof werte)) << (laub ? "leaf " : "wood ") << k;
    }
    EXPECT_TRUE(folge.Stimmig());
    folge.Naechster(0.0f);
    EXPECT_FALSE(folge.Stimmig());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Baeume, WindTest,
    testing::Values(Windfall{"Standard", {}}, Windfall{"MitKappen", {}, true},
                    Windfall{"DuenneAesteFallenWeg", {{"MinRad", 60}, {"BlattStufen", 2}}},
                    Windfall{"GrossGebogen",
                             {{"AnzahlKnoten", 6},
                              {"Biegung_x", 20},
                              {"Biegung_z", -35},
                              {"BlattStufen", 3},
                              {"AnzahlBlaetter", 4},
                              {"AnzahlSegmente", 5}}}),
    [](const testing::TestParamInfo<Windfall>& fall) { return std::string(fall.param.Name); });

// The coarser mesh levels: fewer sides and rings, thin branches dropped,
// fewer and larger leaves, a card for a leaf of many triangles.
INSTANTIATE_TEST_SUITE_P(
    Stufen, WindTest,
    testing::Values(Windfall{"Standard1", {}, false, 1}, Windfall{"Standard3", {}, false, 3},
                    Windfall{"MitKappen2", {}, true, 2},
                    Windfall{"DuenneAesteFallenWeg3", {{"MinRad", 60}, {"BlattStufen", 2}}, false, 3},
                    Windfall{"GrossGebogen2",
                             {{"AnzahlKnoten", 6},
                              {"Biegung_x", 20},
                              {"Biegung_z", -35},
                              {"BlattStufen", 3},
                              {"AnzahlBlaetter", 4},
                              {"AnzahlSegmente", 5}},
                             false,
                             2}),
    [](const testing::TestParamInfo<Windfall>& fall) { return std::string(fall.param.Name); });

}  // namespace

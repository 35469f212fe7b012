// The mesh value: what the view draws from it is the drawing pass bit for
// bit, its numbering is the export's, and its extra channels say where on
// the tree each vertex lies.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "Netzecken.h"
#include "Startzustand.h"
#include "geometry/Exportausgabe.h"
#include "geometry/Netz.h"

namespace {

struct Netzfall {
  const char* Name;
  std::vector<std::pair<const char*, int32_t>> Werte;
  bool Kappen = false;
  bool Blaetter = true;
};

class NetzTest : public Startzustand, public testing::WithParamInterface<Netzfall> {
protected:
  CBlatt Blatt = Standardblatt();
  void SetUp() override {
    Startzustand::SetUp();
    Wachsenlassen([](EinfacheFelder& f) {
      for (const auto& [name, wert] : GetParam().Werte) Setzen(f, name, wert);
      f.KappenSetzen(GetParam().Kappen);
      f.BlaetterSetzen(GetParam().Blaetter);
    });
  }
};

TEST_P(NetzTest, DrawsThePassBitForBitWithOneAndTwoThreads) {
  Eckenliste erwartet;
  Netzanhaenger anhaenger(erwartet);
  Emissionszustand zustand;
  const Durchgangszahlen pass = BaumAusgeben(anhaenger, zustand, baum.Satz, baum.Zufallstabelle, Blatt);
  for (const bool kanaele : {false, true}) {
    for (const int faeden : {1, 2}) {
      Baumnetz netz;
      const Durchgangszahlen zahlen =
          NetzBauen(netz, baum.Satz, baum.Zufallstabelle, Blatt, faeden, Detail::Voll(), kanaele);
      const Eckenliste ecken = Gezeichnet(netz);
      ASSERT_EQ(ecken.size(), erwartet.size()) << faeden << " threads";
      EXPECT_EQ(0, std::memcmp(ecken.data(), erwartet.data(), ecken.size() * sizeof(Eckpunkt)));
      EXPECT_EQ(zahlen.Dreiecke, pass.Dreiecke);
      EXPECT_EQ(zahlen.Blaetter, pass.Blaetter);
      EXPECT_EQ(netz.MitLaub, baum.Satz.Blaetter);
      EXPECT_EQ(netz.Holz.Kanaele.empty(), !kanaele);
    }
  }
}

// Records what the export source sends, in the sink's axes.
struct Sammelsenke : Exportsenke {
  void Punkt(const Exportpunkt& p) override { Punkte.push_back(p); }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override { Indizes.insert(Indizes.end(), {a, b, c}); }
  std::vector<Exportpunkt> Punkte;
  std::vector<uint32_t> Indizes;
};

// An exporter can write from the mesh what it writes today: the same points
// (the sink's axes are the mesh's turned a quarter) and the same triangles.
TEST_P(NetzTest, HoldsTheExportNumbering) {
  Baumnetz netz;
  NetzBauen(netz, baum.Satz, baum.Zufallstabelle, Blatt, 2);
  Baumquelle quelle(baum.Satz, baum.Zufallstabelle, Blatt);
  for (const Exportteil art : {Exportteil::Holz, Exportteil::Laub}) {
    if (art == Exportteil::Laub && !baum.Satz.Blaetter) continue;
    const Netzteil& teil = art == Exportteil::Holz ? netz.Holz : netz.Laub;
    Sammelsenke senke;
    ASSERT_TRUE(quelle.Ausgeben(art, Blattecken::Flach, senke));
    ASSERT_EQ(senke.Punkte.size(), teil.Punkte());
    EXPECT_TRUE(std::vector<uint32_t>(teil.Indizes.begin(), teil.Indizes.end()) == senke.Indizes);
    for (std::size_t i = 0; i < senke.Punkte.size(); ++i) {
      const Exportpunkt& p = senke.Punkte[i];
      const float* q = &teil.Positionen[3 * i];
      const float* n = &teil.Normalen[3 * i];
      ASSERT_TRUE(p.Pos.x == -q[2] && p.Pos.y == q[1] && p.Pos.z == q[0]) << i;
      ASSERT_TRUE(p.Normale.x == -n[2] && p.Normale.y == n[1] && p.Normale.z == n[0]) << i;
      ASSERT_TRUE(p.U == teil.Texturkoordinaten[2 * i] && p.V == teil.Texturkoordinaten[2 * i + 1]) << i;
    }
  }
}

TEST_P(NetzTest, ChannelsPlaceEveryVertexOnTheTree) {
  Baumnetz netz;
  NetzBauen(netz, baum.Satz, baum.Zufallstabelle, Blatt, 2, Detail::Voll(), true);
  for (const Netzteil* teil : {&netz.Holz, &netz.Laub}) {
    if (teil->Punkte() == 0) continue;
    const Netzkanal* stufe = teil->Kanal(kanal::Stufe);
    const Netzkanal* zweig = teil->Kanal(kanal::Zweig);
    const Netzkanal* fuss = teil->Kanal(kanal::Fussabstand);
    const Netzkanal* lage = teil->Kanal(kanal::Astlage);
    ASSERT_TRUE(stufe && zweig && fuss && lage);
    ASSERT_EQ(lage->Werte.size(), teil->Punkte());
    // Per branch: the distance from the foot at its own foot and tip.
    std::map<float, std::pair<float, float>> fussUndSpitze;
    for (std::size_t i = 0; i < teil->Punkte(); ++i) {
      EXPECT_GE(stufe->Werte[i], 0.0f);
      EXPECT_LT(stufe->Werte[i], float(baum.Satz.AnzahlKnoten.Wert));
      EXPECT_GE(lage->Werte[i], 0.0f);
      EXPECT_LE(lage->Werte[i], 1.0f);
      if (zweig->Werte[i] == 0.0f) {
        EXPECT_EQ(stufe->Werte[i], 0.0f);
      }
      auto& [amFuss, ganz] = fussUndSpitze.try_emplace(zweig->Werte[i], 1e30f, -1.0f).first->second;
      amFuss = std::min(amFuss, fuss->Werte[i]);
      ganz = std::max(ganz, fuss->Werte[i]);
      // Up a branch the distance grows with the place on it.
      EXPECT_LE(amFuss, fuss->Werte[i]);
    }
    // Every branch but the trunk starts farther out than the trunk's tip.
    for (const auto& [id, werte] : fussUndSpitze)
      if (id != 0.0f && teil == &netz.Holz) {
        EXPECT_GE(werte.first, fussUndSpitze[0.0f].second);
      }
  }
  // The trunk's first ring is the tree's foot.
  if (netz.Holz.Punkte() > 0) {
    EXPECT_EQ(netz.Holz.Kanal(kanal::Fussabstand)->Werte[0], 0.0f);
  }
  if (netz.Laub.Punkte() == 0) return;
  const Netzkanal* blatt = netz.Laub.Kanal(kanal::Blatt);
  const Netzkanal* blattlage = netz.Laub.Kanal(kanal::Blattlage);
  ASSERT_TRUE(blatt && blattlage);
  EXPECT_EQ(blatt->Werte.front(), 0.0f);
  EXPECT_EQ(blatt->Werte.back(), float(netz.Zahlen.Blaetter - 1));
  // Every corner names a point of the leaf model.
  for (std::size_t i = 0; i < netz.Laub.Punkte(); ++i) {
    bool gefunden = false;
    for (const CVektor& q : Blatt.Punkte)
      gefunden |= q.x == blattlage->Werte[2 * i] && q.y == blattlage->Werte[2 * i + 1];
    ASSERT_TRUE(gefunden) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Baeume, NetzTest,
    testing::Values(Netzfall{"Standard", {}},
                    Netzfall{"OhneLaub", {}, false, false},
                    Netzfall{"DuenneAesteFallenWeg", {{"MinRad", 60}, {"BlattStufen", 2}}},
                    Netzfall{"NurBlaetter", {{"MinRad", 1000}}},
                    Netzfall{"GrossGebogen",
                             {{"AnzahlKnoten", 6},
                              {"Biegung_x", 20},
                              {"Biegung_z", -35},
                              {"BlattStufen", 3},
                              {"AnzahlBlaetter", 4},
                              {"AnzahlSegmente", 5},
                              {"MinRad", 0}},
                             true}),
    [](const testing::TestParamInfo<Netzfall>& fall) { return fall.param.Name; });

}  // namespace

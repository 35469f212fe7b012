#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "Startzustand.h"

namespace {

int Knoten(const CAst* ast) {
  if (ast == nullptr) return 0;
  int n = 1;
  for (const CAst* kind : ast->Kinder) n += Knoten(kind);
  return n;
}

bool Gleich(const CAst* a, const CAst* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (std::memcmp(&a->Lage, &b->Lage, sizeof a->Lage) != 0 || a->Laenge != b->Laenge ||
      a->RadiusFaktor != b->RadiusFaktor)
    return false;
  for (int i = 0; i < MaxKinder; ++i)
    if (!Gleich(a->Kinder[i], b->Kinder[i])) return false;
  return true;
}

using AstTest = Startzustand;

TEST_F(AstTest, DefaultsGrow85BranchesFrom510Draws) {
  Wachsenlassen();
  EXPECT_EQ(Knoten(baum.Satz.Stamm), 85);
  EXPECT_EQ(baum.ZaehlerZweige, 85);
  EXPECT_EQ(baum.Zufallsindex, 510);
}

struct FormFall {
  int32_t Knotenzahl, Stop, Zweige;
  bool Mittelast;
  int Erwartet;
  int32_t Ziehungen;
};

class FormTest : public Startzustand, public testing::WithParamInterface<FormFall> {};

TEST_P(FormTest, BranchCountAndDrawsFollowTheShapeParameters) {
  const FormFall& fall = GetParam();
  Wachsenlassen([&](EinfacheFelder& f) {
    Setzen(f, "AnzahlKnoten", fall.Knotenzahl);
    Setzen(f, "RekursionStop", fall.Stop);
    Setzen(f, "AnzahlZweige", fall.Zweige);
    f.MittelastSetzen(fall.Mittelast);
  });
  EXPECT_EQ(Knoten(baum.Satz.Stamm), fall.Erwartet);
  EXPECT_EQ(baum.ZaehlerZweige, fall.Erwartet);
  EXPECT_EQ(uint64_t(fall.Erwartet), ZweigeVorhersagen(baum.Satz));
  if (fall.Ziehungen >= 0) {
    EXPECT_EQ(baum.Zufallsindex, fall.Ziehungen);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FormTest,
    testing::Values(FormFall{1, 16, 4, true, 1, 6},    // trunk alone still draws for its slots
                    FormFall{4, 1, 4, true, 4, -1},    // a chain along the main axis
                    FormFall{4, 1, 4, false, 1, 8},    // no middle branch: the trunk alone
                    FormFall{4, 16, 1, true, 4, 0},    // unbranched chain, no draws
                    FormFall{5, 2, 3, true, 25, -1}, FormFall{5, 3, 5, false, 31, -1},
                    FormFall{6, 16, 3, false, 364, -1}, FormFall{3, 16, 64, true, 4161, -1}));

TEST_F(AstTest, ChildLengthsAndRadiusFactors) {
  Wachsenlassen();
  const CAst* stamm = baum.Satz.Stamm;
  ASSERT_NE(stamm, nullptr);
  EXPECT_EQ(stamm->Laenge, 500.0f);
  EXPECT_FLOAT_EQ(stamm->Kinder[0]->Laenge, 355.0f);
  EXPECT_FLOAT_EQ(stamm->Kinder[0]->RadiusFaktor, 1.0f);
  EXPECT_FLOAT_EQ(stamm->Kinder[1]->Laenge, 227.2f);
  EXPECT_FLOAT_EQ(stamm->Kinder[1]->RadiusFaktor, 0.64f);
  for (int i = 4; i < MaxKinder; ++i) EXPECT_EQ(stamm->Kinder[i], nullptr);
}

TEST_F(AstTest, TrunkGrowsUpUnlessBent) {
  Wachsenlassen();
  const CVektor& y = baum.Satz.Stamm->Lage.y;
  EXPECT_EQ(y.x, 0.0f);
  EXPECT_EQ(y.y, 1.0f);
  EXPECT_EQ(y.z, 0.0f);

  Wachsenlassen([](EinfacheFelder& f) {
    Setzen(f, "Biegung_x", 10);
    Setzen(f, "Gravitation", 0);
  });
  const double b = 10.0 * Pi / 180.0;
  const CAst* stamm = baum.Satz.Stamm;
  EXPECT_NEAR(stamm->Lage.y.y, std::cos(b), 1e-6);
  EXPECT_NEAR(stamm->Lage.y.z, std::sin(b), 1e-6);
  // The bend adds up level by level along the middle branches.
  EXPECT_NEAR(stamm->Kinder[0]->Lage.y.z, std::sin(2 * b), 1e-6);
}

TEST_F(AstTest, MiddleBranchKeepsItsParentsDirection) {
  Wachsenlassen([](EinfacheFelder& f) { Setzen(f, "Gravitation", 0); });
  const CAst* stamm = baum.Satz.Stamm;
  const CVektor& kind = stamm->Kinder[0]->Lage.y;
  EXPECT_NEAR(kind.x, 0.0f, 1e-6f);
  EXPECT_NEAR(kind.y, 1.0f, 1e-6f);
  // ...but its frame is turned by Drehwinkel about it.
  EXPECT_NEAR(stamm->Kinder[0]->Lage.x.x, std::cos(57.0 * Pi / 180.0), 1e-6);
}

TEST_F(AstTest, RebuildingIsRepeatableAndNewTableChangesTheTree) {
  Wachsenlassen();
  const Astwerk erster = std::move(baum.Aeste);
  Wachsenlassen();
  EXPECT_TRUE(Gleich(erster.get(), baum.Satz.Stamm));
  ZufallstabelleNeu(baum);
  Wachsenlassen();
  EXPECT_FALSE(Gleich(erster.get(), baum.Satz.Stamm));
}

// The set views the branches its owner holds; growing a copy of the values
// into a skeleton of its own, or dropping the copy, leaves the owner's
// branches as they were (under the sanitizer: no use after free, no leak).
TEST_F(AstTest, ACopyOfTheValuesNeitherFreesNorKeepsTheSkeleton) {
  static_assert(std::is_same_v<decltype(CParameterSatz::Stamm), const CAst*>);
  static_assert(!std::is_copy_constructible_v<Arbeitsbaum>);
  Wachsenlassen();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(baum.Satz.Stamm, baum.Aeste.get());
  {
    CParameterSatz kopie = baum.Satz;
    Astwerk eigene;
    const Wachstum wachstum = SkelettWachsen(kopie, eigene, baum.Zufallstabelle);
    EXPECT_EQ(kopie.Stamm, eigene.get());
    EXPECT_NE(kopie.Stamm, baum.Satz.Stamm);
    EXPECT_EQ(wachstum.Zweige, 85);
    EXPECT_TRUE(Gleich(kopie.Stamm, baum.Satz.Stamm));
  }
  EXPECT_EQ(baum.Satz.Stamm, baum.Aeste.get());
  EXPECT_EQ(Knoten(baum.Satz.Stamm), 85);
}

// An edit that, like the window's, rebuilds from inside its text setter.
class RueckrufFeld : public EinfachesTextfeld {
public:
  using EinfachesTextfeld::EinfachesTextfeld;
  void TextSetzen(const std::string& text) override {
    EinfachesTextfeld::TextSetzen(text);
    if (Felder != nullptr) (void)Neuaufbau(*Felder, *Baum, Faecherblatt(5));
  }
  Baumfelder* Felder = nullptr;
  Arbeitsbaum* Baum = nullptr;
};

class RueckrufFelder : public EinfacheFelder {
public:
  explicit RueckrufFelder(Arbeitsbaum& baum) : EinfacheFelder(CParameterSatz{}) {
    for (int i = 0; i < AnzahlParameter; ++i) {
      m_felder[i] = RueckrufFeld(std::to_string(CParameterSatz{}.Parameter(i).Wert));
      m_felder[i].Felder = this;
      m_felder[i].Baum = &baum;
    }
  }
  Textfeld& Parameterfeld(int index) override { return m_felder[index]; }

private:
  RueckrufFeld m_felder[AnzahlParameter];
};

TEST_F(AstTest, RefusedTextRebuildsFromTheFinalValuesOnly) {
  RueckrufFelder felder(baum);
  (void)Neuaufbau(felder, baum, Faecherblatt(5));
  felder.Parameterfeld(Parameterindex("AnzahlKnoten")).TextSetzen("abc");
  felder.Parameterfeld(Parameterindex("AnzahlZweige")).TextSetzen("3");
  EXPECT_EQ(felder.Parameterfeld(Parameterindex("AnzahlKnoten")).Text(), "4");
  EXPECT_EQ(baum.Satz.AnzahlZweige.Wert, 3);
  EXPECT_EQ(Knoten(baum.Satz.Stamm), 1 + 3 + 9 + 27);
  EXPECT_EQ(baum.ZaehlerZweige, 40);
}

TEST_F(AstTest, TooLargeTreeIsRefusedAndTheOldOneKept) {
  Wachsenlassen();
  const CAst* vorher = baum.Satz.Stamm;
  EinfacheFelder felder(baum.Satz);
  Setzen(felder, "AnzahlKnoten", 16);
  Setzen(felder, "AnzahlZweige", 64);
  const Status ergebnis = Neuaufbau(felder, baum, Faecherblatt(5));
  EXPECT_FALSE(ergebnis.Ok());
  EXPECT_EQ(ergebnis.Problem().Art, Fehlerart::Grenze);
  EXPECT_NE(ergebnis.Problem().Meldung.find("branches"), std::string::npos);
  EXPECT_EQ(baum.Satz.Stamm, vorher);
  EXPECT_EQ(baum.Satz.AnzahlKnoten.Wert, 4);
  EXPECT_EQ(felder.Parameterfeld(Parameterindex("AnzahlKnoten")).Text(), "4");
  EXPECT_EQ(felder.Parameterfeld(Parameterindex("AnzahlZweige")).Text(), "4");
  EXPECT_EQ(Knoten(baum.Satz.Stamm), 85);
}

TEST_F(AstTest, SizeBoundCountsLeavesTriangles) {
  CParameterSatz satz;
  EXPECT_EQ(ZweigeVorhersagen(satz), 85u);
  // 16 sides at the trunk, two fewer per level, 3 segments; 64 leaves of 5.
  EXPECT_EQ(DreieckeVorhersagen(satz, 5), 96u + 4 * 84 + 16 * 72 + 64 * 60 + 64 * 5);
  satz.AnzahlBlaetter.Wert = 1000;
  EXPECT_TRUE(GroessePruefen(satz, 32).Ok());
  satz.BlattStufen.Wert = 4;
  EXPECT_FALSE(GroessePruefen(satz, 32000).Ok());
}

TEST_F(AstTest, SizeBoundCountsPointsAsTheExportRecordsThem) {
  CParameterSatz satz;
  // Rings of 16, 14, 12 and 10 corners, four per branch with 3 segments;
  // 64 leaves of 7 points.
  const Baumumfang u = UmfangVorhersagen(satz, UmfangVon(Faecherblatt(5)));
  EXPECT_EQ(u.Zweige, 85u);
  EXPECT_EQ(u.Punkte, 4u * (16 + 4 * 14 + 16 * 12 + 64 * 10) + 64 * 7);
  EXPECT_EQ(u.Dreiecke, DreieckeVorhersagen(satz, 5));
  satz.Kappen = true;
  EXPECT_EQ(UmfangVorhersagen(satz, UmfangVon(Faecherblatt(5))).Punkte,
            9u * (16 + 4 * 14 + 16 * 12 + 64 * 10) + 64 * 7);
}

// A leaf with finite but huge coordinates (a damaged or hostile tree file)
// would make the emitters write infinities into every export.
TEST_F(AstTest, SizeBoundRefusesALeafWhosePointsWouldNotBeFinite) {
  CParameterSatz satz;
  CBlatt blatt = Faecherblatt(1);
  blatt.Punkte[1].y = 1e38f;
  const Status endlich = GroessePruefen(satz, UmfangVon(blatt));
  ASSERT_FALSE(endlich.Ok());
  EXPECT_EQ(endlich.Problem().Art, Fehlerart::Grenze);
  const std::string meldung = endlich.Problem().Meldung;
  EXPECT_NE(meldung.find("not be finite"), std::string::npos) << meldung;
  blatt.Punkte[1].y = 1e6f;
  EXPECT_TRUE(GroessePruefen(satz, UmfangVon(blatt)).Ok());
}

struct Grenzfall {
  const char* Name;
  std::vector<std::pair<const char*, int32_t>> Werte;
  int32_t BlattPunkte;
  float Betrag;          // scale of the leaf's coordinates
  const char* Grenze;    // the bound that is exceeded
  bool Allein;           // and no other
  const char* Parameter; // the one the message says to lower
};

void PrintTo(const Grenzfall& f, std::ostream* os) { *os << f.Name; }

class Groesse : public Startzustand, public testing::WithParamInterface<Grenzfall> {};

// A tree above a bound is refused; the message names a parameter and the
// largest value of it that fits, and that value does fit.
TEST_P(Groesse, NenntDenParameterUndDenWertDerPasst) {
  const Grenzfall& f = GetParam();
  CParameterSatz satz;
  for (const auto& [name, wert] : f.Werte) satz.Parameter(Parameterindex(name)).Wert = wert;
  CBlatt blatt = Faecherblatt(1);
  blatt.Punkte.resize(std::size_t(f.BlattPunkte), CVektor{0.5f, 0.5f, 0.0f});
  for (CVektor& p : blatt.Punkte) p.x *= f.Betrag;
  blatt.AnzahlPunkte = f.BlattPunkte;
  const Blattumfang umfang = UmfangVon(blatt);

  const Baumumfang u = UmfangVorhersagen(satz, umfang);
  const std::string grenze = f.Grenze;
  const std::pair<const char*, bool> ueber[] = {{"Zweige", u.Zweige > MaxZweige},
                                                {"Dreiecke", u.Dreiecke > MaxDreiecke},
                                                {"Punkte", u.Punkte > MaxPunkte},
                                                {"Bytes", u.Exportbytes > MaxExportbytes}};
  for (const auto& [name, ueberschritten] : ueber) {
    if (grenze == name) {
      EXPECT_TRUE(ueberschritten) << name;
    } else if (f.Allein) {
      EXPECT_FALSE(ueberschritten) << name;
    }
  }

  const Status passt = GroessePruefen(satz, umfang);
  ASSERT_FALSE(passt.Ok());
  const std::string meldung = passt.Problem().Meldung;
  const std::string vorschlag = std::string("Lower ") + f.Parameter + " to ";
  const std::size_t pos = meldung.find(vorschlag);
  ASSERT_NE(pos, std::string::npos) << meldung;
  const int32_t wert = std::stoi(meldung.substr(pos + vorschlag.size()));
  CParameterSatz kleiner = satz;
  kleiner.Parameter(Parameterindex(f.Parameter)).Wert = wert;
  EXPECT_TRUE(GroessePruefen(kleiner, umfang).Ok());
  kleiner.Parameter(Parameterindex(f.Parameter)).Wert = wert + 1;
  EXPECT_FALSE(GroessePruefen(kleiner, umfang).Ok());
}

INSTANTIATE_TEST_SUITE_P(
    Grenzen, Groesse,
    testing::Values(
        Grenzfall{"Zweige", {{"AnzahlKnoten", 16}, {"AnzahlZweige", 64}}, 3, 1.0f, "Zweige", false,
                  "AnzahlZweige"},
        Grenzfall{"Dreiecke", {{"AnzahlKnoten", 7}, {"AnzahlZweige", 8}, {"AnzahlSegmente", 8}}, 3, 1.0f,
                  "Dreiecke", true, "AnzahlZweige"},
        // One triangle but 10,000 points per leaf, 1000 leaves per branch.
        Grenzfall{"Blattpunkte", {{"AnzahlBlaetter", 1000}}, 10000, 1.0f, "Punkte", false, "AnzahlBlaetter"},
        Grenzfall{"NurPunkte", {{"AnzahlBlaetter", 30}}, 10000, 1.0f, "Punkte", true, "AnzahlBlaetter"},
        // Within the points, but every coordinate prints with 30 digits.
        Grenzfall{"Bytes", {{"AnzahlBlaetter", 20}}, 10000, 1e30f, "Bytes", true, "AnzahlBlaetter"}),
    [](const testing::TestParamInfo<Grenzfall>& p) { return std::string(p.param.Name); });

struct ZweiFaedenFall {
  int32_t Knotenzahl, Zweige, Stop;
  bool Mittelast;
  int32_t Gravitation;
};

class ZweiFaedenTest : public Startzustand, public testing::WithParamInterface<ZweiFaedenFall> {};

// Two threads grow the same skeleton, leave the same read position and
// count the same branches as one.
TEST_P(ZweiFaedenTest, TwoThreadsGrowTheSameSkeleton) {
  const ZweiFaedenFall& fall = GetParam();
  CParameterSatz satz;
  satz.AnzahlKnoten.Wert = fall.Knotenzahl;
  satz.AnzahlZweige.Wert = fall.Zweige;
  satz.RekursionStop.Wert = fall.Stop;
  satz.Mittelast = fall.Mittelast;
  satz.Gravitation.Wert = fall.Gravitation;
  satz.Biegung_x.Wert = 10;
  Wachstum eins{baum.Zufallstabelle, 0, 0};
  Wachstum zwei{baum.Zufallstabelle, 0, 0};
  const Astwerk a = BaumWachsen(satz, eins, 1);
  const Astwerk b = BaumWachsen(satz, zwei, 2);
  EXPECT_TRUE(Gleich(a.get(), b.get()));
  EXPECT_EQ(eins.Zufallsindex, zwei.Zufallsindex);
  EXPECT_EQ(eins.Zweige, zwei.Zweige);
  EXPECT_EQ(eins.Zweige, Knoten(a.get()));
  EXPECT_GT(eins.Zweige, 4000);
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZweiFaedenTest,
                         testing::Values(ZweiFaedenFall{7, 4, 16, true, 10},
                                         ZweiFaedenFall{6, 6, 16, false, 0},
                                         // uneven subtrees, cut by RekursionStop
                                         ZweiFaedenFall{12, 3, 4, true, -30},
                                         ZweiFaedenFall{16, 2, 5, true, 25},
                                         ZweiFaedenFall{9, 3, 16, false, 10}));

}  // namespace

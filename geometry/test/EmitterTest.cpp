#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "Startzustand.h"
#include "geometry/Baum.h"
#include "geometry/Exportaufzeichnung.h"

namespace {

struct Punktsatz {
  float z, y, x, u, v;
};

// One export pass into two in-memory scratch files, read back.
struct Aufnahme {
  std::vector<Punktsatz> Punkte;
  std::vector<CDreieck> Dreiecke;
  int32_t PunktBasis = 0;
  int32_t DreieckZahl = 0;
};

template <typename Pass>
Aufnahme Aufnehmen(Pass pass) {
  std::FILE* punkte = std::tmpfile();
  std::FILE* dreiecke = std::tmpfile();
  Exportaufzeichnung aufzeichnung(punkte, dreiecke);
  pass(aufzeichnung);
  Aufnahme aufnahme;
  aufnahme.PunktBasis = aufzeichnung.PunktBasis;
  aufnahme.DreieckZahl = aufzeichnung.DreieckZahl;
  aufnahme.Punkte.resize(std::size_t(std::ftell(punkte)) / sizeof(Punktsatz));
  aufnahme.Dreiecke.resize(std::size_t(std::ftell(dreiecke)) / sizeof(CDreieck));
  std::rewind(punkte);
  std::rewind(dreiecke);
  EXPECT_EQ(std::fread(aufnahme.Punkte.data(), sizeof(Punktsatz), aufnahme.Punkte.size(), punkte),
            aufnahme.Punkte.size());
  EXPECT_EQ(std::fread(aufnahme.Dreiecke.data(), sizeof(CDreieck), aufnahme.Dreiecke.size(), dreiecke),
            aufnahme.Dreiecke.size());
  std::fclose(punkte);
  std::fclose(dreiecke);
  return aufnahme;
}

void ErwarteDreieck(const CDreieck& d, int32_t a, int32_t b, int32_t c) {
  EXPECT_EQ(d.a, a);
  EXPECT_EQ(d.b, b);
  EXPECT_EQ(d.c, c);
}

class EmitterTest : public Startzustand {
protected:
  CBlatt Blatt = Standardblatt();
};

TEST_F(EmitterTest, DefaultTreeCounts) {
  Wachsenlassen();
  Zaehlausgabe zaehler;
  BaumAusgeben(zaehler, baum, Blatt);
  EXPECT_EQ(baum.ZaehlerBlaetter, 64);
  // levels of 16, 14, 12 and 10 sides, 3 segments each, and 64 leaves of 5
  const int32_t holz = 96 + 4 * 84 + 16 * 72 + 64 * 60;
  EXPECT_EQ(baum.ZaehlerDreiecke, holz + 64 * 5);
  EXPECT_EQ(zaehler.Dreiecke, uint64_t(baum.ZaehlerDreiecke));
  EXPECT_EQ(zaehler.Listen, 85u * 3 + 64);
}

TEST_F(EmitterTest, TrunkAloneExportNumbering) {
  Wachsenlassen([](EinfacheFelder& f) { Setzen(f, "AnzahlKnoten", 1); });
  const Aufnahme a = Aufnehmen([this](Geometrieausgabe& aus) { HolzAusgeben(aus, baum); });
  ASSERT_EQ(a.Punkte.size(), 64u);
  ASSERT_EQ(a.Dreiecke.size(), 96u);
  EXPECT_EQ(a.PunktBasis, 64);
  EXPECT_EQ(a.DreieckZahl, 96);
  ErwarteDreieck(a.Dreiecke[0], 17, 1, 0);
  ErwarteDreieck(a.Dreiecke[16], 16, 17, 0);
  ErwarteDreieck(a.Dreiecke[32], 33, 17, 16);
  const Punktsatz& erster = a.Punkte[0];
  EXPECT_EQ(erster.z, 45.0f);
  EXPECT_EQ(erster.y, 0.0f);
  EXPECT_EQ(erster.x, 0.0f);
  EXPECT_EQ(erster.u, 0.0f);
  EXPECT_EQ(erster.v, 0.0f);
  const Punktsatz& fuenfter = a.Punkte[4];
  EXPECT_NEAR(fuenfter.z, 0.0f, 1e-5f);
  EXPECT_EQ(fuenfter.x, 45.0f);
  EXPECT_EQ(fuenfter.u, 0.5f);
  for (const CDreieck& d : a.Dreiecke) {
    EXPECT_LT(d.a, a.PunktBasis);
    EXPECT_LT(d.b, a.PunktBasis);
    EXPECT_LT(d.c, a.PunktBasis);
  }
}

TEST_F(EmitterTest, CapAddsFiveRingsAndEightTrianglesPerSide) {
  Wachsenlassen([](EinfacheFelder& f) {
    Setzen(f, "AnzahlKnoten", 1);
    f.KappenSetzen(true);
  });
  const Aufnahme a = Aufnehmen([this](Geometrieausgabe& aus) { HolzAusgeben(aus, baum); });
  EXPECT_EQ(a.Punkte.size(), 144u);
  EXPECT_EQ(a.Dreiecke.size(), 224u);
  EXPECT_EQ(a.PunktBasis, 144);
}

TEST_F(EmitterTest, LeafPassNumbering) {
  Wachsenlassen();
  const CBlatt& blatt = Blatt;
  const Aufnahme a = Aufnehmen([&](Geometrieausgabe& aus) {
    HolzAusgeben(aus, baum);
    aus.Vorruecken(-static_cast<Exportaufzeichnung&>(aus).PunktBasis);
    LaubAusgeben(aus, baum, blatt);
  });
  EXPECT_EQ(baum.ZaehlerBlaetter, 64);
  const std::size_t holzDreiecke = 96 + 4 * 84 + 16 * 72 + 64 * 60;
  ASSERT_EQ(a.Dreiecke.size(), holzDreiecke + 320);
  EXPECT_EQ(a.PunktBasis, 448);
  ErwarteDreieck(a.Dreiecke[holzDreiecke + 5], 7, 8, 9);
  ErwarteDreieck(a.Dreiecke[holzDreiecke + 9], 7, 12, 13);
  // Leaf points carry the model's own x and y as texture coordinates.
  const Punktsatz& blattpunkt = a.Punkte[a.Punkte.size() - 448 + 1];
  EXPECT_EQ(blattpunkt.u, blatt.Punkte[1].x);
  EXPECT_EQ(blattpunkt.v, blatt.Punkte[1].y);
}

struct UFall {
  int32_t Seiten;
  std::vector<float> U;
};

class BorkeTest : public Startzustand, public testing::WithParamInterface<UFall> {};

TEST_P(BorkeTest, BarkRunsForthAndBack) {
  const UFall& fall = GetParam();
  Wachsenlassen([&](EinfacheFelder& f) {
    Setzen(f, "AnzahlKnoten", 1);
    Setzen(f, "AnzahlSeiten", fall.Seiten);
  });
  const Aufnahme a = Aufnehmen([this](Geometrieausgabe& aus) { HolzAusgeben(aus, baum); });
  for (std::size_t s = 0; s < fall.U.size(); ++s) EXPECT_FLOAT_EQ(a.Punkte[s].u, fall.U[s]) << s;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, BorkeTest,
    testing::Values(UFall{16, {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f, 0.875f,
                               0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f}},
                    UFall{5, {0, 0.4f, 1.0f, 0.8f, 0.4f}}));

struct SeitenFall {
  int32_t Seiten, Knotenzahl;
  std::vector<int32_t> JeStufe;
};

class SeitenTest : public Startzustand, public testing::WithParamInterface<SeitenFall> {};

TEST_P(SeitenTest, LevelsLoseTwoSidesDownToThree) {
  const SeitenFall& fall = GetParam();
  Wachsenlassen([&](EinfacheFelder& f) {
    Setzen(f, "AnzahlSeiten", fall.Seiten);
    Setzen(f, "AnzahlKnoten", fall.Knotenzahl);
    Setzen(f, "AnzahlZweige", 1);
    Setzen(f, "MinRad", 0);
  });
  Zaehlausgabe zaehler;
  HolzAusgeben(zaehler, baum);
  int32_t erwartet = 0;
  for (int32_t seiten : fall.JeStufe) erwartet += 3 * 2 * seiten;
  EXPECT_EQ(baum.ZaehlerDreiecke, erwartet);
}

INSTANTIATE_TEST_SUITE_P(Faelle, SeitenTest,
                         testing::Values(SeitenFall{3, 3, {3, 3, 3}},
                                         SeitenFall{8, 6, {8, 6, 4, 3, 3, 3}},
                                         SeitenFall{16, 4, {16, 14, 12, 10}}));

TEST_F(EmitterTest, ThinBranchesAreSkippedButStillCarryLeaves) {
  Wachsenlassen([](EinfacheFelder& f) { Setzen(f, "MinRad", 1000); });
  Zaehlausgabe zaehler;
  BaumAusgeben(zaehler, baum, Blatt);
  EXPECT_EQ(baum.ZaehlerBlaetter, 64);
  EXPECT_EQ(baum.ZaehlerDreiecke, 64 * 5);
}

TEST_F(EmitterTest, TrunkBottomRingStaysFlatWhenBent) {
  Wachsenlassen([](EinfacheFelder& f) {
    Setzen(f, "AnzahlKnoten", 1);
    Setzen(f, "Biegung_x", 30);
    Setzen(f, "Biegung_z", -20);
  });
  const Aufnahme a = Aufnehmen([this](Geometrieausgabe& aus) { HolzAusgeben(aus, baum); });
  for (int s = 0; s < 16; ++s) {
    EXPECT_EQ(a.Punkte[s].y, 0.0f);
    EXPECT_NEAR(std::hypot(a.Punkte[s].x, a.Punkte[s].z), 45.0, 1e-4);
  }
}

// Leaf corners of one pass, in order.
class Blattsammler : public Zaehlausgabe {
public:
  void BlattListe(const BlattDreieck* d, const CDreieck* lokal, int32_t anzahl) override {
    Zaehlausgabe::BlattListe(d, lokal, anzahl);
    Dreiecke.insert(Dreiecke.end(), d, d + anzahl);
  }
  std::vector<BlattDreieck> Dreiecke;
};

TEST_F(EmitterTest, LeavesDoNotDependOnTheTreeDrawnBefore) {
  // With MinRad cutting the trunk no branch sets the ring offsets, so a pass
  // must not inherit those of an earlier, bent tree.
  auto mitSchnitt = [](EinfacheFelder& f) { Setzen(f, "MinRad", 1000); };
  Wachsenlassen(mitSchnitt);
  Blattsammler frisch;
  BaumAusgeben(frisch, baum, Blatt);

  Wachsenlassen([](EinfacheFelder& f) { Setzen(f, "Biegung_z", 40); });
  Zaehlausgabe andere;
  BaumAusgeben(andere, baum, Blatt);

  Wachsenlassen(mitSchnitt);
  Blattsammler danach;
  BaumAusgeben(danach, baum, Blatt);
  ASSERT_EQ(frisch.Dreiecke.size(), danach.Dreiecke.size());
  EXPECT_EQ(0, std::memcmp(frisch.Dreiecke.data(), danach.Dreiecke.data(),
                           frisch.Dreiecke.size() * sizeof(BlattDreieck)));
}

TEST_F(EmitterTest, RepeatedPassesEmitIdenticalGeometry) {
  Wachsenlassen([](EinfacheFelder& f) {
    Setzen(f, "BlattStufen", 2);
    Setzen(f, "AnzahlBlaetter", 3);
    Setzen(f, "Biegung_x", 12);
  });
  Blattsammler erster, zweiter;
  BaumAusgeben(erster, baum, Blatt);
  BaumAusgeben(zweiter, baum, Blatt);
  EXPECT_EQ(baum.ZaehlerBlaetter, (64 + 16) * 3);
  ASSERT_EQ(erster.Dreiecke.size(), zweiter.Dreiecke.size());
  EXPECT_EQ(0, std::memcmp(erster.Dreiecke.data(), zweiter.Dreiecke.data(),
                           erster.Dreiecke.size() * sizeof(BlattDreieck)));
}

struct DroopFall {
  int32_t Gravitation;
  float AchseY;  // y of the leaf's axis in world coordinates
};

class DroopTest : public Startzustand, public testing::WithParamInterface<DroopFall> {};

TEST_P(DroopTest, LeavesHangOrStandAtTheLimits) {
  Wachsenlassen([](EinfacheFelder& f) {
    Setzen(f, "GravitationBlaetter", GetParam().Gravitation);
    Setzen(f, "AnzahlKnoten", 2);
  });
  CBlatt strich;  // stem at (0.5, 0), tip at (0.5, 1)
  strich.AnzahlPunkte = 3;
  strich.Punkte = {{0.5f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {0.6f, 0.5f, 0.0f}};
  strich.Dreiecke = {{0, 1, 2}};
  strich.AnzahlDreiecke.Wert = 1;
  Blattsammler sammler;
  BaumAusgeben(sammler, baum, strich);
  ASSERT_FALSE(sammler.Dreiecke.empty());
  for (const BlattDreieck& d : sammler.Dreiecke) {
    CVektor achse = d.Ecke[1] - d.Ecke[0];
    Normieren(achse);
    EXPECT_NEAR(achse.y, GetParam().AchseY, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Faelle, DroopTest, testing::Values(DroopFall{100, -1.0f}, DroopFall{-100, 1.0f}));

// FNV-1a over the bytes of both scratch records.
uint64_t Fingerabdruck(const Aufnahme& a) {
  uint64_t h = 1469598103934665603ull;
  auto mischen = [&](const void* daten, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(daten);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mischen(a.Punkte.data(), a.Punkte.size() * sizeof(Punktsatz));
  mischen(a.Dreiecke.data(), a.Dreiecke.size() * sizeof(CDreieck));
  return h;
}

struct FingerabdruckFall {
  const char* Name;
  std::vector<std::pair<const char*, int32_t>> Werte;
  uint64_t Erwartet;
};

class FestgelegteGeometrieTest : public Startzustand,
                                 public testing::WithParamInterface<FingerabdruckFall> {};

// The same parameters and table grow the same tree in every build: these
// fingerprints were taken from unoptimised and optimised builds of two
// compilers, which agree bit for bit.
TEST_P(FestgelegteGeometrieTest, ExportRecordsAreTheSameInEveryBuild) {
  Wachsenlassen([](EinfacheFelder& f) {
    for (const auto& [name, wert] : GetParam().Werte) Setzen(f, name, wert);
    f.KappenSetzen(true);
  });
  const CBlatt blatt = Standardblatt();
  const Aufnahme a = Aufnehmen([&](Geometrieausgabe& aus) {
    HolzAusgeben(aus, baum);
    LaubAusgeben(aus, baum, blatt);
  });
  EXPECT_EQ(Fingerabdruck(a), GetParam().Erwartet) << std::hex << Fingerabdruck(a);
}

INSTANTIATE_TEST_SUITE_P(
    Baeume, FestgelegteGeometrieTest,
    testing::Values(FingerabdruckFall{"Standard", {}, 0x0a22ee9e7e264c38ull},
                    FingerabdruckFall{"GebogenBelaubt",
                                      {{"Biegung_x", 20},
                                       {"Biegung_z", -35},
                                       {"BlattStufen", 3},
                                       {"AnzahlBlaetter", 4},
                                       {"Blattwinkel", 30},
                                       {"GravitationBlaetter", -40},
                                       {"Gravitation", 25}},
                                      0x7da8a6e8573c4311ull},
                    // MinRad leaves only the trunk: the leaves sit on its bent rings.
                    FingerabdruckFall{"GebogenNurStamm",
                                      {{"Biegung_x", 30},
                                       {"MinRad", 400},
                                       {"BlattStufen", 4},
                                       {"AnzahlBlaetter", 3}},
                                      0x02fa791851ad1172ull},
                    // Thin side branches cut: the last branch drawn is a middle child.
                    FingerabdruckFall{"GebogenSeitenGeschnitten",
                                      {{"Biegung_z", -25},
                                       {"VerhSeitenast", 20},
                                       {"MinRad", 100},
                                       {"BlattStufen", 3},
                                       {"AnzahlBlaetter", 2}},
                                      0x397d1c58d2b19180ull}),
    [](const testing::TestParamInfo<FingerabdruckFall>& fall) { return fall.param.Name; });

class BlattAlleinTest : public Startzustand, public testing::WithParamInterface<FingerabdruckFall> {};

// The leaves' ring offsets come with the skeleton: a leaf pass on a fresh
// state, with no wood pass before it, places every leaf where the full pass
// does.
TEST_P(BlattAlleinTest, LeafPassAloneMatchesTheFullPass) {
  Wachsenlassen([](EinfacheFelder& f) {
    for (const auto& [name, wert] : GetParam().Werte) Setzen(f, name, wert);
  });
  const CBlatt blatt = Standardblatt();
  Blattsammler voll, allein;
  Emissionszustand zustandVoll, zustandAllein;
  BaumAusgeben(voll, zustandVoll, baum.Satz, baum.Zufallstabelle, blatt);
  LaubAusgeben(allein, zustandAllein, baum.Satz, blatt);
  ASSERT_FALSE(voll.Dreiecke.empty());
  ASSERT_EQ(voll.Dreiecke.size(), allein.Dreiecke.size());
  EXPECT_EQ(0, std::memcmp(voll.Dreiecke.data(), allein.Dreiecke.data(),
                           voll.Dreiecke.size() * sizeof(BlattDreieck)));
}

INSTANTIATE_TEST_SUITE_P(
    Baeume, BlattAlleinTest,
    testing::Values(FingerabdruckFall{"Gebogen", {{"Biegung_x", 20}, {"Biegung_z", -35}, {"BlattStufen", 2}}, 0},
                    FingerabdruckFall{"NurStamm", {{"Biegung_x", 30}, {"MinRad", 400}, {"BlattStufen", 4}}, 0},
                    FingerabdruckFall{"SeitenGeschnitten",
                                      {{"Biegung_z", -25}, {"VerhSeitenast", 20}, {"MinRad", 100}, {"BlattStufen", 3}},
                                      0}),
    [](const testing::TestParamInfo<FingerabdruckFall>& fall) { return fall.param.Name; });

TEST_F(EmitterTest, LeafNormalIsTheFlatNormalOfTheDrawnCorners) {
  Wachsenlassen();
  Blattsammler sammler;
  BaumAusgeben(sammler, baum, Blatt);
  for (const BlattDreieck& d : sammler.Dreiecke) {
    const CVektor n = Dreiecksnormale(d.Ecke[0], d.Ecke[1], d.Ecke[2]);
    EXPECT_EQ(0, std::memcmp(&n, &d.Normale, sizeof n));
  }
}

// Every byte a pass sends, in order, folded into one number.
class Spurausgabe : public Geometrieausgabe {
public:
  void HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) override {
    for (int32_t i = 0; i < anzahl; ++i)
      for (const int32_t k : {dreiecke[i].a, dreiecke[i].b, dreiecke[i].c})
        Mischen(&punkte[k], sizeof(CPunkt));
  }
  void BlattListe(const BlattDreieck* dreiecke, const CDreieck*, int32_t anzahl) override {
    Mischen(dreiecke, sizeof(BlattDreieck) * size_t(anzahl));
  }
  uint64_t Wert = 1469598103934665603ull;

private:
  void Mischen(const void* daten, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(daten);
    for (std::size_t i = 0; i < n; ++i) Wert = (Wert ^ b[i]) * 1099511628211ull;
  }
};

// A parameter set of its own with its own skeleton, grown from `tabelle`.
struct EigenerBaum {
  CParameterSatz Satz;
  Astwerk Aeste;
  explicit EigenerBaum(const float* tabelle) { SkelettWachsen(Satz, Aeste, tabelle); }
};

TEST_F(EmitterTest, TwoTreesEmittedInTwoThreadsMatchTheProgramWidePass) {
  // The working tree, emitted the usual way, is the reference for the
  // first; the second differs in shape, bend and leaves.
  Wachsenlassen();
  Spurausgabe erwartetStandard;
  BaumAusgeben(erwartetStandard, baum, Blatt);

  EigenerBaum standard(baum.Zufallstabelle);
  EigenerBaum anders(baum.Zufallstabelle);
  anders.Satz.AnzahlKnoten.Wert = 5;
  anders.Satz.Biegung_x.Wert = 25;
  anders.Satz.BlattStufen.Wert = 2;
  anders.Satz.AnzahlBlaetter.Wert = 3;
  anders.Satz.Kappen = true;
  SkelettWachsen(anders.Satz, anders.Aeste, baum.Zufallstabelle);

  Emissionszustand zustandAnders;
  Spurausgabe erwartetAnders;
  const Durchgangszahlen zahlenAnders =
      BaumAusgeben(erwartetAnders, zustandAnders, anders.Satz, baum.Zufallstabelle, Blatt);
  EXPECT_EQ(zahlenAnders.Blaetter, (256 + 64) * 3);

  for (int runde = 0; runde < 3; ++runde) {
    Spurausgabe eins, zwei;
    Durchgangszahlen zahlenEins, zahlenZwei;
    std::thread a([&] {
      Emissionszustand zustand;
      zahlenEins = BaumAusgeben(eins, zustand, standard.Satz, baum.Zufallstabelle, Blatt);
    });
    std::thread b([&] {
      Emissionszustand zustand;
      zahlenZwei = BaumAusgeben(zwei, zustand, anders.Satz, baum.Zufallstabelle, Blatt);
    });
    a.join();
    b.join();
    EXPECT_EQ(eins.Wert, erwartetStandard.Wert);
    EXPECT_EQ(zwei.Wert, erwartetAnders.Wert);
    EXPECT_EQ(zahlenEins.Blaetter, baum.ZaehlerBlaetter);
    EXPECT_EQ(zahlenEins.Dreiecke, baum.ZaehlerDreiecke);
    EXPECT_EQ(zahlenZwei.Dreiecke, zahlenAnders.Dreiecke);
  }
}

}  // namespace

namespace {

// A tree value grows and emits the tree a rebuild of a working tree does.
TEST_F(EmitterTest, TreeValueGrowsTheProgramsTree) {
  Wachsenlassen([](EinfacheFelder& f) {
    Setzen(f, "Biegung_z", 30);
    Setzen(f, "BlattStufen", 2);
    f.KappenSetzen(true);
  });
  Spurausgabe programm;
  BaumAusgeben(programm, baum, Blatt);

  Baum wertbaum;
  wertbaum.Satz = baum.Satz;
  wertbaum.Satz.Stamm = nullptr;
  std::copy(std::begin(baum.Zufallstabelle), std::end(baum.Zufallstabelle), wertbaum.Zufallstabelle.begin());
  wertbaum.Blatt = Blatt;
  for (const int faeden : {1, 2}) {
    const Skelett skelett = SkelettWachsen(wertbaum, faeden);
    EXPECT_EQ(skelett.Zweige(), baum.ZaehlerZweige);
    Spurausgabe wert;
    const Durchgangszahlen zahlen = BaumAusgeben(wert, wertbaum, skelett);
    EXPECT_EQ(wert.Wert, programm.Wert);
    EXPECT_EQ(zahlen.Dreiecke, baum.ZaehlerDreiecke);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>

#include "geometry/Bestand.h"

namespace {

Bestandsauftrag Auftrag(int32_t anzahl, int64_t breite, int64_t tiefe, int64_t abstand, uint64_t saat = 1) {
  Bestandsauftrag a;
  a.Anzahl = anzahl;
  a.BreiteCm = breite;
  a.TiefeCm = tiefe;
  a.AbstandCm = abstand;
  a.Saat = saat;
  a.Gewichte = {1};
  a.SkalaProzent = 10;
  return a;
}

std::vector<Baumplatz> Planen(const Bestandsauftrag& a) {
  Ergebnis<std::vector<Baumplatz>> e = BestandPlanen(a);
  EXPECT_TRUE(e.Ok()) << (e.Ok() ? "" : e.Problem().Meldung);
  return e.Ok() ? e.Wert() : std::vector<Baumplatz>{};
}

// FNV-1a over every field of every place.
uint64_t Streuwert(const std::vector<Baumplatz>& plaetze) {
  uint64_t h = 0xcbf29ce484222325ull;
  const auto mischen = [&h](int64_t w) {
    for (int b = 0; b < 8; ++b) h = (h ^ ((uint64_t(w) >> (8 * b)) & 0xFFu)) * 0x100000001b3ull;
  };
  for (const Baumplatz& p : plaetze) {
    mischen(p.XCm);
    mischen(p.ZCm);
    mischen(p.DrehungHundertstel);
    mischen(p.SkalaPromille);
    mischen(p.Baum);
  }
  return h;
}

}  // namespace

// A stand near the densest random packing (about 136 trees fit this way):
// every tree inside the area,
// none closer than the spacing, turns and scales within their ranges.
TEST(Bestand, AbstandFlaecheDrehungUndSkala) {
  Bestandsauftrag a = Auftrag(130, 4000, 3000, 250, 7);
  a.SkalaProzent = 20;
  const auto plaetze = Planen(a);
  ASSERT_EQ(plaetze.size(), 130u);
  for (std::size_t i = 0; i < plaetze.size(); ++i) {
    const Baumplatz& p = plaetze[i];
    EXPECT_GE(p.XCm, -2000);
    EXPECT_LE(p.XCm, 2000);
    EXPECT_GE(p.ZCm, -1500);
    EXPECT_LE(p.ZCm, 1500);
    EXPECT_GE(p.DrehungHundertstel, 0);
    EXPECT_LT(p.DrehungHundertstel, 36000);
    EXPECT_GE(p.SkalaPromille, 800);
    EXPECT_LE(p.SkalaPromille, 1200);
    for (std::size_t j = 0; j < i; ++j) {
      const int64_t dx = p.XCm - plaetze[j].XCm, dz = p.ZCm - plaetze[j].ZCm;
      ASSERT_GE(dx * dx + dz * dz, 250 * 250) << i << " " << j;
    }
  }
}

// Few trees spread over the whole area instead of gathering round the
// first: each quarter holds about a quarter of them.
TEST(Bestand, WenigeBaeumeVerteilenSichUeberDieFlaeche) {
  const auto plaetze = Planen(Auftrag(400, 100000, 100000, 100, 3));
  int viertel[4] = {};
  for (const Baumplatz& p : plaetze) ++viertel[(p.XCm >= 0 ? 1 : 0) + (p.ZCm >= 0 ? 2 : 0)];
  for (const int n : viertel) {
    EXPECT_GT(n, 70);
    EXPECT_LT(n, 130);
  }
}

// The same order gives the same stand; the pinned hash catches any change
// of the drawing. Weights and scale range come from their own stream: they
// never move a tree.
TEST(Bestand, GleicheSaatGleicherBestand) {
  Bestandsauftrag a = Auftrag(50, 2000, 2000, 150, 42);
  a.Gewichte = {1, 2, 3};
  const auto erste = Planen(a);
  ASSERT_EQ(erste.size(), 50u);
  EXPECT_EQ(Streuwert(Planen(a)), Streuwert(erste));
  // The same numbers as a second implementation of these steps outside the program.
  EXPECT_EQ(erste[0].XCm, -815);
  EXPECT_EQ(erste[0].ZCm, -166);
  EXPECT_EQ(erste[0].DrehungHundertstel, 31100);
  EXPECT_EQ(erste[0].SkalaPromille, 974);
  EXPECT_EQ(erste[0].Baum, 1);
  EXPECT_EQ(Streuwert(erste), 13624489059086987236ull);

  Bestandsauftrag b = a;
  b.Gewichte = {5};
  b.SkalaProzent = 0;
  const auto zweite = Planen(b);
  for (std::size_t i = 0; i < erste.size(); ++i) {
    EXPECT_EQ(zweite[i].XCm, erste[i].XCm);
    EXPECT_EQ(zweite[i].ZCm, erste[i].ZCm);
    EXPECT_EQ(zweite[i].Baum, 0);
    EXPECT_EQ(zweite[i].SkalaPromille, 1000);
  }
  b.Saat = 43;
  EXPECT_NE(Planen(b)[0].XCm, erste[0].XCm);
}

TEST(Bestand, BaeumeNachGewicht) {
  Bestandsauftrag a = Auftrag(2000, 100000, 100000, 100, 5);
  a.Gewichte = {1, 3, 6};
  int je[3] = {};
  for (const Baumplatz& p : Planen(a)) ++je[p.Baum];
  EXPECT_NEAR(je[0], 200, 60);
  EXPECT_NEAR(je[1], 600, 90);
  EXPECT_NEAR(je[2], 1200, 110);
}

struct Bestandsfehler {
  const char* Name;
  Bestandsauftrag Auftrag;
  Fehlerart Art;
  const char* Meldung;
};

void PrintTo(const Bestandsfehler& f, std::ostream* aus) { *aus << f.Name; }

class BestandAbgelehnt : public testing::TestWithParam<Bestandsfehler> {};

TEST_P(BestandAbgelehnt, NenntDieGrenze) {
  const Bestandsfehler& f = GetParam();
  const Ergebnis<std::vector<Baumplatz>> e = BestandPlanen(f.Auftrag);
  ASSERT_FALSE(e.Ok());
  EXPECT_EQ(e.Problem().Art, f.Art);
  EXPECT_NE(e.Problem().Meldung.find(f.Meldung), std::string::npos) << e.Problem().Meldung;
}

Bestandsfehler Fall(const char* name, Bestandsauftrag a, const char* meldung,
                    Fehlerart art = Fehlerart::Grenze) {
  return {name, std::move(a), art, meldung};
}

Bestandsauftrag Mit(Bestandsauftrag a, std::vector<uint32_t> gewichte, int32_t skala = 10) {
  a.Gewichte = std::move(gewichte);
  a.SkalaProzent = skala;
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, BestandAbgelehnt,
    testing::Values(
        Fall("KeinBaum", Auftrag(0, 1000, 1000, 100), "a stand holds 1 to 10000 trees, not 0."),
        Fall("ZuVieleBaeume", Auftrag(10001, 1000000, 1000000, 100), "1 to 10000 trees, not 10001."),
        Fall("FlaecheNull", Auftrag(1, 0, 1000, 100), "from 0.01 m to 10000 m, not 0 m x 10 m."),
        Fall("FlaecheZuGross", Auftrag(1, 1000001, 1000, 100), "not 10000.01 m x 10 m."),
        Fall("AbstandZuKlein", Auftrag(1, 1000, 1000, 9),
             "the spacing must be from 0.1 m to 10000 m, not 0.09 m."),
        Fall("PasstNieUndNimmer", Auftrag(1000, 1000, 1000, 100),
             "at most 139 trees can stand 1 m apart in 10 m x 10 m, not 1000;"),
        Fall("ZufallFuelltNichtSoDicht", Auftrag(120, 1000, 1000, 100),
             "of 120 trees found room 1 m apart in 10 m x 10 m;"),
        Fall("KeineVariante", Mit(Auftrag(1, 1000, 1000, 100), {}), "from 1 to 64 trees, not 0."),
        Fall("GewichtNull", Mit(Auftrag(1, 1000, 1000, 100), {1, 0}),
             "a weight must be from 1 to 1000, not 0.", Fehlerart::Eingabe),
        Fall("SkalaZuWeit", Mit(Auftrag(1, 1000, 1000, 100), {1}, 51), "by 0 to 50 percent, not 51.")),
    [](const testing::TestParamInfo<Bestandsfehler>& f) { return std::string(f.param.Name); });

TEST(MeterLesen, GanzeUndZweiStellen) {
  const std::pair<const char*, int64_t> gut[] = {
      {"12", 1200}, {"3.5", 350}, {"0.25", 25}, {"0", 0}, {"10000", 1000000}};
  for (const auto& [text, cm] : gut) {
    const Ergebnis<int64_t> e = MeterLesen(text);
    ASSERT_TRUE(e.Ok()) << text;
    EXPECT_EQ(e.Wert(), cm) << text;
  }
  for (const char* schlecht : {"", ".", "1.", ".5", "1.234", "-1", "+1", "1e3", "1,5", "1 ", "1234567890"}) {
    const Ergebnis<int64_t> e = MeterLesen(schlecht);
    ASSERT_FALSE(e.Ok()) << schlecht;
    EXPECT_NE(e.Problem().Meldung.find("not a length in metres"), std::string::npos);
  }
  const auto f = FlaecheLesen("40x12.5");
  ASSERT_TRUE(f.Ok());
  EXPECT_EQ(f.Wert(), std::make_pair(int64_t(4000), int64_t(1250)));
  EXPECT_FALSE(FlaecheLesen("40").Ok());
  EXPECT_FALSE(FlaecheLesen("40x").Ok());
  EXPECT_FALSE(FlaecheLesen("40X30").Ok());
}

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "Startzustand.h"
#include "geometry/Saatvariante.h"

namespace {

// FNV-1a, 64 bits, over the table's float bits, low byte first.
uint64_t Streuwert(const std::array<float, Zufallsgroesse>& tabelle) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const float w : tabelle) {
    uint32_t bits;
    std::memcpy(&bits, &w, 4);
    for (int b = 0; b < 4; ++b) h = (h ^ ((bits >> (8 * b)) & 0xFFu)) * 0x100000001b3ull;
  }
  return h;
}

}  // namespace

// The reference SplitMix64 sequence for the state 1234567.
TEST(Saatfolge, GibtDieFolgeDesReferenzcodes) {
  Saatfolge folge = Saatfolge::AusZustand(1234567);
  const uint64_t erwartet[] = {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull,
                               4593380528125082431ull, 16408922859458223821ull};
  for (const uint64_t e : erwartet) EXPECT_EQ(folge.Naechste(), e);
}

// Large n reject almost half of all draws; the result is still below n.
TEST(Saatfolge, UnterNBleibtUnterN) {
  Saatfolge folge(5, 1, 0);
  for (const uint64_t n : {1ull, 2ull, 3ull, 200ull, (1ull << 63) + 1, ~0ull}) {
    for (int i = 0; i < 1000; ++i) ASSERT_LT(folge.UnterN(n), n) << n;
  }
}

// Pinned tables: seed and variant to the first entries and a hash of the
// whole table. A second implementation of the same steps (outside this
// program) gives the same numbers; any change of generator, seeding or
// value formula shows here.
struct Tabellenfall {
  uint64_t Saat;
  uint64_t Variante;
  std::array<float, 6> Anfang;
  uint64_t Streuwert;
};

class SaattabelleFest : public testing::TestWithParam<Tabellenfall> {};

TEST_P(SaattabelleFest, GibtDieFesteTabelle) {
  const Tabellenfall& f = GetParam();
  const auto tabelle = Saattabelle(f.Saat, f.Variante);
  for (std::size_t i = 0; i < f.Anfang.size(); ++i) EXPECT_EQ(tabelle[i], f.Anfang[i]) << i;
  EXPECT_EQ(Streuwert(tabelle), f.Streuwert);
  // Drawn again: the same bits.
  EXPECT_EQ(Streuwert(Saattabelle(f.Saat, f.Variante)), f.Streuwert);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SaattabelleFest,
    testing::Values(
        Tabellenfall{0, 1, {0.49f, 0.15f, -0.455f, 0.43f, 0.28f, 0.46f}, 0xa955e306e0fdf649ull},
        Tabellenfall{42, 1, {-0.285f, -0.24f, 0.17f, 0.05f, 0.13f, -0.095f}, 0x1d57190d7b03bafdull},
        Tabellenfall{42, 2, {0.255f, -0.24f, 0.195f, 0.285f, -0.285f, -0.055f}, 0xaad07c4542949662ull},
        Tabellenfall{~0ull, 1000, {0.06f, -0.36f, -0.435f, 0.34f, -0.19f, -0.095f}, 0xad78106987135a33ull}));

// The seeded tables take exactly the values of the program's own "new"
// table, all 200 of them and no other (a tree file refuses any other).
TEST_F(Startzustand, SaattabelleNimmtDieWerteDerNeuenTabelle) {
  std::set<uint32_t> neu, gesaet;
  const auto bits = [](float w) {
    uint32_t b;
    std::memcpy(&b, &w, 4);
    return b;
  };
  for (int runde = 0; runde < 20; ++runde) {
    ZufallstabelleNeu(baum);
    for (const float w : baum.Zufallstabelle) neu.insert(bits(w));
  }
  for (uint64_t variante = 1; variante <= 20; ++variante)
    for (const float w : Saattabelle(7, variante)) gesaet.insert(bits(w));
  EXPECT_EQ(neu.size(), 200u);
  EXPECT_EQ(gesaet, neu);
}

TEST(Saattabelle, SaatUndVarianteUnterscheidenDieTabellen) {
  const auto a = Saattabelle(1, 1);
  EXPECT_NE(a, Saattabelle(1, 2));
  EXPECT_NE(a, Saattabelle(2, 1));
  EXPECT_NE(Saattabelle(0, 0), Saattabelle(0, 1));
}

// Changes drawn for the default tree; the same second implementation as above.
TEST_F(Startzustand, SaatwerteGebenDieFestenAenderungen) {
  const std::vector<Zitterangabe> angaben = {{Parameterindex("Laenge"), 20},
                                             {Parameterindex("Kippwinkel"), 50}};
  const Blattumfang blatt = UmfangVon(Standardblatt());
  const int32_t erwartet[][2] = {{19, 495}, {19, 592}, {29, 573}};
  for (uint64_t k = 1; k <= 3; ++k) {
    const auto werte = Saatwerte(baum.Satz, blatt, 42, k, angaben);
    EXPECT_EQ(werte[3], erwartet[k - 1][0]) << k;
    EXPECT_EQ(werte[8], erwartet[k - 1][1]) << k;
    for (int i = 0; i < AnzahlParameter; ++i)
      if (i != 3 && i != 8) {
        EXPECT_EQ(werte[std::size_t(i)], baum.Satz.Parameter(i).Wert) << i;
      }
  }
  // The order of the list does not matter.
  const std::vector<Zitterangabe> umgekehrt = {angaben[1], angaben[0]};
  EXPECT_EQ(Saatwerte(baum.Satz, blatt, 42, 2, umgekehrt),
            Saatwerte(baum.Satz, blatt, 42, 2, angaben));
}

// Every parameter at 100 %: the values stay within their limits and
// within the percentage, near a limit too; 0 stays 0.
TEST_F(Startzustand, SaatwerteBleibenInDenGrenzen) {
  CParameterSatz satz = baum.Satz;
  satz.Stamm = nullptr;
  satz.Kippwinkel.Wert = 175;  // limit 180
  satz.AnzahlSeiten.Wert = 4;  // limit 3
  std::vector<Zitterangabe> angaben;
  for (int i = 0; i < AnzahlParameter; ++i) angaben.push_back({i, 100});
  // Small enough that the size bound never halves a change.
  satz.AnzahlKnoten.Wert = 2;
  satz.AnzahlZweige.Wert = 2;
  satz.AnzahlBlaetter.Wert = 1;
  const Blattumfang blatt = UmfangVon(Standardblatt());
  std::array<bool, AnzahlParameter> geaendert{};
  for (uint64_t k = 1; k <= 300; ++k) {
    const auto werte = Saatwerte(satz, blatt, 9, k, angaben);
    for (int i = 0; i < AnzahlParameter; ++i) {
      const CParameter& p = satz.Parameter(i);
      const int32_t w = werte[std::size_t(i)];
      ASSERT_GE(w, p.Min) << Parametername(i);
      ASSERT_LE(w, p.Max) << Parametername(i);
      ASSERT_LE(std::abs(w - p.Wert), std::abs(p.Wert)) << Parametername(i);
      geaendert[std::size_t(i)] = geaendert[std::size_t(i)] || w != p.Wert;
    }
  }
  for (int i = 0; i < AnzahlParameter; ++i)
    EXPECT_EQ(geaendert[std::size_t(i)], satz.Parameter(i).Wert != 0) << Parametername(i);
}

// A tree just within the size bound: changes that would take it over are
// halved until it fits, and those that fit are kept.
TEST_F(Startzustand, SaatwerteBleibenInDerGroessengrenze) {
  CParameterSatz satz = baum.Satz;
  satz.Stamm = nullptr;
  const Blattumfang blatt = UmfangVon(Standardblatt());
  satz.AnzahlKnoten.Wert = 16;
  satz.RekursionStop.Wert = 4;
  // The largest number of branches per node that still fits.
  while (satz.AnzahlZweige.Wert < satz.AnzahlZweige.Max && GroessePruefen(satz, blatt).Ok())
    ++satz.AnzahlZweige.Wert;
  --satz.AnzahlZweige.Wert;
  ASSERT_TRUE(GroessePruefen(satz, blatt).Ok());
  ASSERT_LT(satz.AnzahlZweige.Wert, 40);
  const std::vector<Zitterangabe> angaben = {{Parameterindex("AnzahlZweige"), 50}};
  bool kleiner = false;
  for (uint64_t k = 1; k <= 50; ++k) {
    CParameterSatz variante = satz;
    const auto werte = Saatwerte(satz, blatt, 3, k, angaben);
    variante.AnzahlZweige.Wert = werte[2];
    EXPECT_TRUE(GroessePruefen(variante, blatt).Ok()) << k;
    EXPECT_LE(werte[2], satz.AnzahlZweige.Wert);
    kleiner = kleiner || werte[2] < satz.AnzahlZweige.Wert;
  }
  EXPECT_TRUE(kleiner);
}

struct Angabefall {
  const char* Text;
  const char* Meldung;  // empty: accepted
};

class Zitterangabe_ : public testing::TestWithParam<Angabefall> {};

TEST_P(Zitterangabe_, WirdGelesenOderBenannt) {
  const Angabefall& f = GetParam();
  const Ergebnis<Zitterangabe> angabe = ZitterangabeLesen(f.Text);
  if (*f.Meldung == '\0') {
    ASSERT_TRUE(angabe.Ok()) << angabe.Problem().Meldung;
    return;
  }
  ASSERT_FALSE(angabe.Ok());
  EXPECT_EQ(angabe.Problem().Art, Fehlerart::Eingabe);
  EXPECT_NE(angabe.Problem().Meldung.find(f.Meldung), std::string::npos) << angabe.Problem().Meldung;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Zitterangabe_,
    testing::Values(Angabefall{"Laenge=10", ""}, Angabefall{"BlattStufen=100", ""},
                    Angabefall{"Zufall=1", ""}, Angabefall{"Laenge", "expected Name=percent"},
                    Angabefall{"laenge=10", "unknown parameter 'laenge'"},
                    Angabefall{"=10", "unknown parameter ''"}, Angabefall{"Kappen=10", "Kappen is a switch"},
                    Angabefall{"Laenge=0", "from 1 to 100"}, Angabefall{"Laenge=101", "from 1 to 100"},
                    Angabefall{"Laenge=-5", "from 1 to 100"}, Angabefall{"Laenge=5%", "from 1 to 100"},
                    Angabefall{"Laenge=2.5", "from 1 to 100"}, Angabefall{"Laenge=", "from 1 to 100"},
                    Angabefall{"Laenge=99999999999", "from 1 to 100"}));

TEST(Zitterangaben, EinParameterNurEinmal) {
  EXPECT_TRUE(ZitterangabenPruefen({{8, 10}, {3, 10}}).Ok());
  const Status zweimal = ZitterangabenPruefen({{8, 10}, {3, 10}, {8, 20}});
  ASSERT_FALSE(zweimal.Ok());
  EXPECT_NE(zweimal.Problem().Meldung.find("Laenge is given twice"), std::string::npos);
}

TEST(SaatLesen, NimmtGenauDie64BitZahlen) {
  uint64_t s = 1;
  EXPECT_TRUE(SaatLesen("0", s));
  EXPECT_EQ(s, 0u);
  EXPECT_TRUE(SaatLesen("18446744073709551615", s));
  EXPECT_EQ(s, ~0ull);
  for (const char* schlecht :
       {"", "18446744073709551616", "99999999999999999999", "-1", "+1", " 1", "1x", "0x10"})
    EXPECT_FALSE(SaatLesen(schlecht, s)) << schlecht;
}

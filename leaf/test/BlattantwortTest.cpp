#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "leaf/Blattantwort.h"

namespace {

Rohblatt Beispiel() {
  Rohblatt netz;
  netz.Punkte = {{0, 0, 0}, {1, 0.5f, -2}, {0, 1, 3e-9f}};
  netz.Punktzahl = 3;
  netz.Dreiecke = {{0, 1, 2}, {2, 1, 0}};
  netz.Texturpunkte = {{0, 0}, {1, 0.25f}, {0.5f, 1}};
  netz.Texturdreiecke = {{0, 1, 2}, {1, 2, 0}};
  return netz;
}

bool Gleich(const Rohdreieck& l, const Rohdreieck& r) { return l.a == r.a && l.b == r.b && l.c == r.c; }

TEST(Blattantwort, HinUndZurueck) {
  const Rohblatt netz = Beispiel();
  const Ergebnis<Rohblatt> e = BlattantwortLesen(BlattantwortSchreiben(netz));
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  const Rohblatt& b = e.Wert();
  EXPECT_EQ(b.Punktzahl, 3u);
  ASSERT_EQ(b.Punkte.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(std::memcmp(&b.Punkte[i], &netz.Punkte[i], sizeof(CVektor)), 0) << i;
  ASSERT_EQ(b.Dreiecke.size(), 2u);
  EXPECT_TRUE(Gleich(b.Dreiecke[1], netz.Dreiecke[1]));
  ASSERT_EQ(b.Texturpunkte.size(), 3u);
  EXPECT_EQ(b.Texturpunkte[1].t, 0.25f);
  ASSERT_EQ(b.Texturdreiecke.size(), 2u);
  EXPECT_TRUE(Gleich(b.Texturdreiecke[1], netz.Texturdreiecke[1]));
}

// Over the leaf's point bound only the count travels: the window's message
// names it.
TEST(Blattantwort, ZuVielePunkteNurAlsZahl) {
  Rohblatt netz;
  netz.Punktzahl = 123456;
  netz.Punkte.resize(MaxBlattPunkte);
  netz.Dreiecke = {{0, 1, 2}};
  const Ergebnis<Rohblatt> e = BlattantwortLesen(BlattantwortSchreiben(netz));
  ASSERT_TRUE(e.Ok());
  EXPECT_EQ(e.Wert().Punktzahl, 123456u);
  EXPECT_TRUE(e.Wert().Punkte.empty());
  EXPECT_TRUE(e.Wert().Dreiecke.empty());
}

TEST(Blattantwort, AblehnungTraegtIhrenText) {
  const Ergebnis<Rohblatt> e = BlattantwortLesen(BlattantwortAblehnung("no mesh\nin it\x01"));
  ASSERT_FALSE(e.Ok());
  EXPECT_EQ(e.Problem().Meldung, "no mesh in it ");
  EXPECT_EQ(e.Problem().Art, Fehlerart::Beschaedigt);
  EXPECT_EQ(BlattantwortLesen(BlattantwortAblehnung(std::string(10000, 'x'))).Problem().Meldung.size(), MaxAntwortText);
}

struct KaputtFall {
  const char* Name;
  std::string Antwort;
  const char* Meldung;
};

std::string Mit(std::size_t stelle, std::string ersatz) {
  std::string a = BlattantwortSchreiben(Beispiel());
  a.replace(stelle, ersatz.size(), ersatz);
  return a;
}

class KaputteAntwortTest : public ::testing::TestWithParam<KaputtFall> {};

TEST_P(KaputteAntwortTest, WirdAbgelehnt) {
  const Ergebnis<Rohblatt> e = BlattantwortLesen(GetParam().Antwort);
  ASSERT_FALSE(e.Ok());
  EXPECT_EQ(e.Problem().Art, Fehlerart::Abbruch);
  EXPECT_NE(e.Problem().Meldung.find(GetParam().Meldung), std::string::npos) << e.Problem().Meldung;
}

const std::string Ganz = BlattantwortSchreiben(Beispiel());

INSTANTIATE_TEST_SUITE_P(
    Antworten, KaputteAntwortTest,
    ::testing::Values(
        KaputtFall{"Leer", "", "it is empty"},
        KaputtFall{"FalscheKennung", "RMVBLT02B", "mark"},
        KaputtFall{"NurKennung", "RMVBLT01", "ends after the mark"},
        KaputtFall{"UnbekannteArt", "RMVBLT01X", "unknown kind"},
        KaputtFall{"Abgeschnitten", Ganz.substr(0, Ganz.size() - 1), "length does not match"},
        KaputtFall{"Angehaengt", Ganz + "x", "length does not match"},
        KaputtFall{"ZaehlerAbgeschnitten", Ganz.substr(0, 20), "counts are cut short"},
        KaputtFall{"ZuVielePunkte", Mit(17, std::string("\x11\x27\0\0", 4)), "more points than a leaf"},
        KaputtFall{"PunktzahlKleiner", Mit(9, std::string(8, '\0')), "fewer points in all"},
        KaputtFall{"RiesigeDreieckzahl", Mit(21, "\xff\xff\xff\xff"), "more triangles"},
        KaputtFall{"RiesigeTexturzahl", Mit(25, "\xff\xff\xff\x7f"), "more texture points"},
        KaputtFall{"AblehnungZuLang", std::string("RMVBLT01F\x05\0\0\0abc", 16), "not as long as announced"},
        KaputtFall{"AblehnungOhneText", std::string("RMVBLT01F\0\0\0\0", 13), "out of bounds"},
        KaputtFall{"AblehnungMitSteuerzeichen", std::string("RMVBLT01F\x03\0\0\0a\nb", 16), "control character"}),
    [](const ::testing::TestParamInfo<KaputtFall>& fall) { return std::string(fall.param.Name); });

}  // namespace

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BlattTestHilfen.h"
#include "language/Sprache.h"
#include "geometry/Parameter.h"
#include "leaf/WrlImport.h"

namespace fs = std::filesystem;

namespace {

const fs::path Testdaten = RAMIVO_TESTDATA;

bool Gleich(const CVektor& l, const CVektor& r) { return l.x == r.x && l.y == r.y && l.z == r.z; }

// Every field, so that "unchanged" means unchanged.
void ErwarteGleich(const CBlatt& l, const CBlatt& r) {
  EXPECT_EQ(l.Aktiv, r.Aktiv);
  EXPECT_EQ(l.Topologie, r.Topologie);
  EXPECT_EQ(l.AnzahlDreiecke.Wert, r.AnzahlDreiecke.Wert);
  EXPECT_EQ(l.AnzahlDreiecke.Min, r.AnzahlDreiecke.Min);
  EXPECT_EQ(l.AnzahlDreiecke.Max, r.AnzahlDreiecke.Max);
  EXPECT_EQ(l.AnzahlPunkte, r.AnzahlPunkte);
  EXPECT_TRUE(Gleich(l.Stielpunkt, r.Stielpunkt));
  ASSERT_EQ(l.Punkte.size(), r.Punkte.size());
  for (std::size_t i = 0; i < l.Punkte.size(); ++i) EXPECT_TRUE(Gleich(l.Punkte[i], r.Punkte[i])) << i;
  EXPECT_EQ(l.Dreiecke, r.Dreiecke);
  EXPECT_EQ(l.AnzahlTexturpunkte, r.AnzahlTexturpunkte);
  EXPECT_EQ(l.AnzahlTexturdreiecke, r.AnzahlTexturdreiecke);
  ASSERT_EQ(l.Texturpunkte.size(), r.Texturpunkte.size());
  for (std::size_t i = 0; i < l.Texturpunkte.size(); ++i) {
    EXPECT_EQ(l.Texturpunkte[i].s, r.Texturpunkte[i].s);
    EXPECT_EQ(l.Texturpunkte[i].t, r.Texturpunkte[i].t);
  }
  EXPECT_EQ(l.Texturdreiecke, r.Texturdreiecke);
  EXPECT_EQ(l.AuswahlPunkt, r.AuswahlPunkt);
}

// What the drawing relies on.
void ErwarteStimmig(const CBlatt& b) {
  EXPECT_EQ(b.AnzahlPunkte, int32_t(b.Punkte.size()));
  EXPECT_EQ(b.AnzahlDreiecke.Wert, int32_t(b.Dreiecke.size()));
  EXPECT_EQ(b.AnzahlTexturpunkte, int32_t(b.Texturpunkte.size()));
  EXPECT_EQ(b.AnzahlTexturdreiecke, int32_t(b.Texturdreiecke.size()));
  EXPECT_LE(b.AnzahlPunkte, MaxBlattPunkte);
  for (const CDreieck& d : b.Dreiecke)
    for (int32_t i : {d.a, d.b, d.c}) ASSERT_TRUE(i >= 0 && i < b.AnzahlPunkte) << d;
  if (b.AnzahlTexturpunkte != 0) {
    ASSERT_GE(b.Texturdreiecke.size(), b.Dreiecke.size());
    for (const CDreieck& d : b.Texturdreiecke)
      for (int32_t i : {d.a, d.b, d.c}) ASSERT_TRUE(i >= 0 && i < b.AnzahlTexturpunkte) << d;
  }
  for (const CVektor& p : b.Punkte) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// A face set as the importer expects it; `vorne` goes before the shape.
std::string Wrl(const std::string& punkte, const std::string& flaechen, const std::string& vorne = "",
                const std::string& hinten = "") {
  return "#VRML V2.0 utf8\n" + vorne + "Shape {\n geometry IndexedFaceSet {\n  coord Coordinate {\n   point [\n" +
         punkte + "\n   ]\n  }\n  coordIndex [ " + flaechen + " ]\n" + hinten + " }\n}\n";
}

class WrlImportTest : public ::testing::Test {
protected:
  void SetUp() override {
    BlattStartzustand(blatt);
    ordner = fs::path(::testing::TempDir()) /
             ("ramivo_wrl_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(ordner);
    // A generated leaf with a loaded texture: the state an import replaces.
    TopologieWaehlen(blatt, bedienung, TopologieMittelpunkt, true);
    blatt.Stielpunkt = {0.375f, 0.125f, 0.0f};
    bedienung.NeuZeichnenAnforderungen = 0;
    bedienung.Erzeugungen = 0;
  }
  void TearDown() override {
    std::error_code fehler;
    fs::remove_all(ordner, fehler);
  }
  std::string Schreiben(const std::string& inhalt, const std::string& name = "blatt.wrl") {
    const fs::path pfad = ordner / name;
    std::ofstream(pfad, std::ios::binary) << inhalt;
    return pfad.string();
  }

  Status Laden(const std::string& inhalt) { return WRL_Blatt_laden(Schreiben(inhalt), blatt, baumwerte, bedienung); }

  // A failed import: message, kind, leaf and controls as they were.
  void ErwarteAbgelehnt(const std::string& inhalt, const std::string& meldungsteil,
                        Fehlerart art = Fehlerart::Beschaedigt) {
    const CBlatt vorher = blatt;
    const std::string text = bedienung.Zahlfeld.Text();
    const Status e = Laden(inhalt);
    EXPECT_FALSE(e.Ok());
    EXPECT_EQ(e.Problem().Art, art) << e.Problem().Meldung;
    EXPECT_EQ(e.Problem().Datei, (ordner / "blatt.wrl").string());
    EXPECT_NE(e.Problem().Meldung.find(meldungsteil), std::string::npos) << e.Problem().Meldung;
    EXPECT_EQ(e.Problem().Meldung.rfind((ordner / "blatt.wrl").string() + ": ", 0), 0u) << e.Problem().Meldung;
    ErwarteGleich(blatt, vorher);
    EXPECT_EQ(bedienung.Zahlfeld.Text(), text);
    EXPECT_TRUE(bedienung.ZahlAktiv);
    EXPECT_TRUE(bedienung.TrimmAktiv);
    EXPECT_EQ(bedienung.NeuZeichnenAnforderungen, 0);
    EXPECT_FALSE(bedienung.Aktualisierung);
  }

  void ErwartePunkte(const std::vector<CVektor>& erwartet) {
    ASSERT_EQ(blatt.Punkte.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
      EXPECT_EQ(blatt.Punkte[i].x, erwartet[i].x) << i;
      EXPECT_EQ(blatt.Punkte[i].y, erwartet[i].y) << i;
      EXPECT_EQ(blatt.Punkte[i].z, erwartet[i].z) << i;
    }
  }

  CBlatt blatt;
  FensterBedienung bedienung{blatt};
  CParameterSatz baumwerte;  // the tree the leaf goes on
  fs::path ordner;
};

TEST_F(WrlImportTest, DreiPunkteWerdenGetauschtUndNormiert) {
  const Status e = WRL_Blatt_laden((Testdaten / "dreipunkt.wrl").string(), blatt, baumwerte, bedienung);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  ErwartePunkte({{0.5f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f}});
  EXPECT_EQ(blatt.Dreiecke, (std::vector<CDreieck>{{0, 1, 2}}));
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, 1);
  EXPECT_EQ(blatt.Topologie, TopologieObjekt);
  EXPECT_EQ(blatt.AnzahlTexturpunkte, 0);
  EXPECT_EQ(blatt.AnzahlTexturdreiecke, 0);
  EXPECT_EQ(blatt.Stielpunkt.x, 0.375f);
  EXPECT_EQ(blatt.Stielpunkt.y, 0.125f);
  EXPECT_EQ(bedienung.Zahlfeld.Text(), "1");
  EXPECT_FALSE(bedienung.ZahlAktiv);
  EXPECT_FALSE(bedienung.TrimmAktiv);
  EXPECT_EQ(bedienung.NeuZeichnenAnforderungen, 1);
  EXPECT_EQ(bedienung.Erzeugungen, 0);  // the guard held while the count was written
  EXPECT_FALSE(bedienung.Aktualisierung);
  ErwarteStimmig(blatt);
}

TEST_F(WrlImportTest, VertauschteAchsenLegenDasBlattFlach) {
  ASSERT_TRUE(WRL_Blatt_laden((Testdaten / "vertauscht.wrl").string(), blatt, baumwerte, bedienung).Ok());
  ErwartePunkte({{0.5f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.0f}});
}

struct PunktlistenFall {
  const char* Name;
  std::string Liste;
  std::size_t Punkte;  // 0: refused
};

class PunktlistenTest : public WrlImportTest, public ::testing::WithParamInterface<PunktlistenFall> {};

TEST_P(PunktlistenTest, ZaehltDiePunkte) {
  const Status e = Laden(Wrl(GetParam().Liste, "0 0 1 -1"));
  EXPECT_EQ(e.Ok(), GetParam().Punkte != 0) << e.Problem().Meldung;
  if (!e.Ok()) return;
  EXPECT_EQ(blatt.Punkte.size(), GetParam().Punkte);
  EXPECT_EQ(blatt.AnzahlPunkte, int32_t(GetParam().Punkte));
}

// Commas are blanks: points need no comma between them, and a list item is
// no longer the unit. A word that is no number is refused instead of being
// passed over.
INSTANTIATE_TEST_SUITE_P(
    Listen, PunktlistenTest,
    ::testing::Values(PunktlistenFall{"OhneKommaVorDerKlammer", "0 0 0, 0 1 0, 0.5 0.5 0", 3},
                      PunktlistenFall{"KommaVorDerKlammer", "0 0 0, 0 1 0, 0.5 0.5 0,", 3},
                      PunktlistenFall{"UnlesbarerPunkt", "0 0 0, a b c, 0 1 0, 1 2", 0},
                      PunktlistenFall{"NurLeerzeichenZwischenPunkten", "0 0 0, 0 1 0 0.5 0.5 0", 3},
                      PunktlistenFall{"OhneKommas", "0 0 0 0 1 0 0.5 0.5 0 1 1 1", 4},
                      PunktlistenFall{"KommasZwischenZahlen", "0,0,0,0,1,0,,0.5, 0.5 ,0", 3},
                      PunktlistenFall{"KeineGanzenPunkte", "0 0 0, 0 1 0, 1 2", 0},
                      PunktlistenFall{"VorzeichenUndExponenten", "+1 -2 .5, 1e-1 2E0 -0.", 2},
                      PunktlistenFall{"LangerEintrag", "0 0 0, 0 1 0, 0 1 1 " + std::string(100, ' ') + ", 0 0 1", 4},
                      PunktlistenFall{"Leer", "", 0}),
    [](const ::testing::TestParamInfo<PunktlistenFall>& fall) { return std::string(fall.param.Name); });

struct FlaechenFall {
  const char* Name;
  const char* Liste;
  std::vector<CDreieck> Dreiecke;
};

class FlaechenTest : public WrlImportTest, public ::testing::WithParamInterface<FlaechenFall> {};

TEST_P(FlaechenTest, ZerlegtInDreiecke) {
  const Status e = Laden(Wrl("0 0 0, 0 1 0, 0 1 1, 0 0 1, 0 0.5 0.5", GetParam().Liste));
  // Without a triangle there is no leaf.
  ASSERT_EQ(e.Ok(), !GetParam().Dreiecke.empty()) << e.Problem().Meldung;
  if (!e.Ok()) return;
  EXPECT_EQ(blatt.Dreiecke, GetParam().Dreiecke);
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, int32_t(GetParam().Dreiecke.size()));
  EXPECT_EQ(bedienung.Zahlfeld.Text(), std::to_string(GetParam().Dreiecke.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Listen, FlaechenTest,
    ::testing::Values(FlaechenFall{"Dreieck", "0, 1, 2, -1", {{0, 1, 2}}},
                      FlaechenFall{"Viereck", "0, 1, 2, 3, -1", {{0, 1, 2}, {0, 2, 3}}},
                      FlaechenFall{"ZweiIndizes", "0, 1, -1", {}},
                      FlaechenFall{"FuenfIndizes", "0, 1, 2, 3, 4, -1", {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
                      FlaechenFall{"OhneKommas", "0 1 2 -1 2 3 4 -1", {{0, 1, 2}, {2, 3, 4}}},
                      FlaechenFall{"OhneEndmarke", "4, 3, 2", {{4, 3, 2}}},
                      FlaechenFall{"KommaNachEndmarke", "0,1,2,-1,\n3,4,0,-1,", {{0, 1, 2}, {3, 4, 0}}},
                      FlaechenFall{"NurZweiIndizes", "0, 1, -1, 1, 0, -1", {}},
                      FlaechenFall{"LeereFlaechen", "-1 -1 0 1 2 -1 -1", {{0, 1, 2}}},
                      FlaechenFall{"Hexadezimal", "0x0 0x1 0X4", {{0, 1, 4}}},
                      FlaechenFall{"LangerEintrag", "0 1 2                                                                                                              -1", {{0, 1, 2}}}),
    [](const ::testing::TestParamInfo<FlaechenFall>& fall) { return std::string(fall.param.Name); });

// The examples the import has been checked against from the start, with the
// stored leaf of each; all of them hold the old results to the bit.
struct BeispielFall {
  const char* Name;
  std::string Inhalt;
  std::vector<CVektor> Punkte;
  std::vector<CDreieck> Dreiecke;
};

class BeispielTest : public WrlImportTest, public ::testing::WithParamInterface<BeispielFall> {};

TEST_P(BeispielTest, GibtDasBekannteBlatt) {
  const Status e = Laden(GetParam().Inhalt);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  ErwartePunkte(GetParam().Punkte);
  EXPECT_EQ(blatt.Dreiecke, GetParam().Dreiecke);
  ErwarteStimmig(blatt);
}

std::string MitCrLf(const std::string& text) {
  std::string aus;
  for (char c : text) aus += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return aus;
}

INSTANTIATE_TEST_SUITE_P(
    Beispiele, BeispielTest,
    ::testing::Values(
        BeispielFall{"DreiPunkteMitKommas", Wrl("0 0 0, 0 1 0, 0.5 0.5 0", "0, 1, 2, -1"),
                     {{0.5f, 0, 0}, {0.5f, 1, 0}, {0.5f, 0.5f, 0.5f}}, {{0, 1, 2}}},
        BeispielFall{"XUndZGetauscht", Wrl("0 0 0, 0 1 0, 0 0.5 0.5", "0, 1, 2, -1"),
                     {{0.5f, 0, 0}, {0.5f, 1, 0}, {1, 0.5f, 0}}, {{0, 1, 2}}},
        BeispielFall{"Viereck", Wrl("0 0 0, 0 1 0, 0 1 1, 0 0 1", "0, 1, 2, 3, -1"),
                     {{0.5f, 0, 0}, {0.5f, 0.5f, 0}, {1, 0.5f, 0}, {1, 0, 0}}, {{0, 1, 2}, {0, 2, 3}}},
        BeispielFall{"KommaVorDerKlammer", Wrl("0 0 0, 0 1 0, 0 0.5 0.5,", "0, 1, 2, -1"),
                     {{0.5f, 0, 0}, {0.5f, 1, 0}, {1, 0.5f, 0}}, {{0, 1, 2}}},
        BeispielFall{"Verschiebung", Wrl("0 0 0, 0 1 0", "0, 1, 0, -1", "Transform { translation 0 0 1\n children [\n"),
                     {{1, 0, 0}, {1, 0.5f, 0}}, {{0, 1, 0}}},
        BeispielFall{"CrLf", MitCrLf(Wrl("0 0 0,\n0 1 0,\n0 0.5 0.5\n", "0, 1, 2, -1")),
                     {{0.5f, 0, 0}, {0.5f, 1, 0}, {1, 0.5f, 0}}, {{0, 1, 2}}}),
    [](const ::testing::TestParamInfo<BeispielFall>& fall) { return std::string(fall.param.Name); });

TEST_F(WrlImportTest, ZeilenendenCrLfUndLfGebenDasselbeBlatt) {
  const std::string lf = Wrl("0 0 0,\n0 1 0,\n0 1 1,\n0 0 1\n", "0, 1, 2, 3, -1,\n",
                             "Transform {\n translation 0.5 0 0.25\n rotation 1 0 0 0.3\n children [\n");
  ASSERT_TRUE(Laden(lf).Ok());
  const CBlatt mitLf = blatt;
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_TRUE(Laden(crlf).Ok());
  ErwarteGleich(blatt, mitLf);
}

TEST_F(WrlImportTest, VerschiebungWirktVorDemNormieren) {
  ASSERT_TRUE(Laden(Wrl("0 0 0, 0 1 0", "0 1 0", "Transform { translation 0 0 1\n children [\n")).Ok());
  // Leaf (1, 0, 0) and (1, 1, 0); M = 2.
  ErwartePunkte({{1.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f}});
}

TEST_F(WrlImportTest, DrehungUmYUmEinenViertelkreis) {
  ASSERT_TRUE(Laden(Wrl("0 0 1, 0 1 0", "0 1 0", "Transform { rotation 0 1 0 1.5707963\n children [\n")).Ok());
  // Leaf (1, 0, 0) turns to (0, 0, 1); M = 1 from the second point.
  ASSERT_EQ(blatt.Punkte.size(), 2u);
  EXPECT_NEAR(blatt.Punkte[0].x, 0.5, 1e-6);
  EXPECT_NEAR(blatt.Punkte[0].y, 0.0, 1e-6);
  EXPECT_NEAR(blatt.Punkte[0].z, 1.0, 1e-6);
  ErwartePunkte({blatt.Punkte[0], {0.5f, 1.0f, 0.0f}});
}

class ReihenfolgeTest : public WrlImportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReihenfolgeTest, DrehungKommtVorDerVerschiebung) {
  ASSERT_TRUE(Laden(Wrl("0 0 1, 0 1 0", "0 1 0", GetParam())).Ok());
  // Leaf (1, 0, 0) -> (0, 0, 1) -> (1, 0, 1); (0, 1, 0) -> (1, 1, 0); M = 2.
  ASSERT_EQ(blatt.Punkte.size(), 2u);
  EXPECT_NEAR(blatt.Punkte[0].x, 1.0, 1e-6);
  EXPECT_NEAR(blatt.Punkte[0].y, 0.0, 1e-6);
  EXPECT_NEAR(blatt.Punkte[0].z, 0.5, 1e-6);
  EXPECT_NEAR(blatt.Punkte[1].x, 1.0, 1e-6);
  EXPECT_NEAR(blatt.Punkte[1].y, 0.5, 1e-6);
  EXPECT_NEAR(blatt.Punkte[1].z, 0.0, 1e-6);
}

// Each keyword is sought on its own, whichever comes first in the file.
INSTANTIATE_TEST_SUITE_P(Zeilen, ReihenfolgeTest,
                         ::testing::Values("Transform {\n rotation 0 1 0 1.5707963\n translation 0 0 1\n children [\n",
                                           "Transform {\n translation 0 0 1\n rotation 0 1 0 1.5707963\n children [\n",
                                           "Transform { rotation 0 1 0 1.5707963 translation 0 0 1 children [\n"));

// A field's numbers may run over several lines.
TEST_F(WrlImportTest, ZahlenEinesFeldesUeberMehrereZeilen) {
  ASSERT_TRUE(Laden(Wrl("0 0 1, 0 1 0", "0 1 0", "Transform { translation 0 0 1 rotation 0 1 0 1.5707963 children [\n")).Ok());
  const CBlatt eineZeile = blatt;
  ASSERT_TRUE(Laden(Wrl("0 0 1, 0 1 0", "0 1 0", "Transform { translation 0 0\n 1 rotation 0 1\n 0 1.5707963 children [\n")).Ok());
  ErwarteGleich(blatt, eineZeile);
}

struct DrehFall {
  float ax, ay, az, phi;
  CVektor P;
};

class PunktDrehenTest : public ::testing::TestWithParam<DrehFall> {};

// Against Rodrigues' formula for a right-handed turn.
TEST_P(PunktDrehenTest, RechtshaendigUmDieAchse) {
  const DrehFall f = GetParam();
  double kx = f.ax, ky = f.ay, kz = f.az;
  const double l = std::sqrt(kx * kx + ky * ky + kz * kz);
  if (std::fabs(f.ax) < 1e-4 && std::fabs(f.ay) < 1e-4 && std::fabs(f.az) < 1e-4) {
    kx = 0, ky = 1, kz = 0;
  } else {
    kx /= l, ky /= l, kz /= l;
  }
  const double c = std::cos(double(f.phi)), s = std::sin(double(f.phi));
  const double vx = f.P.x, vy = f.P.y, vz = f.P.z;
  const double kv = kx * vx + ky * vy + kz * vz;
  const double ex = vx * c + (ky * vz - kz * vy) * s + kx * kv * (1 - c);
  const double ey = vy * c + (kz * vx - kx * vz) * s + ky * kv * (1 - c);
  const double ez = vz * c + (kx * vy - ky * vx) * s + kz * kv * (1 - c);

  CVektor P = f.P;
  Punkt_drehen(P, f.ax, f.ay, f.az, f.phi);
  EXPECT_NEAR(P.x, ex, 1e-5);
  EXPECT_NEAR(P.y, ey, 1e-5);
  EXPECT_NEAR(P.z, ez, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Achsen, PunktDrehenTest,
                         ::testing::Values(DrehFall{0, 1, 0, 1.5707963f, {1, 0, 0}},
                                           DrehFall{0, 0, 1, 1.5707963f, {1, 0, 0}},
                                           DrehFall{1, 0, 0, 0.7f, {0.3f, 1, -2}},
                                           DrehFall{0, -1, 0, 0.5f, {1, 2, 3}},
                                           DrehFall{1, 2, 3, 2.5f, {-1, 0.5f, 4}},
                                           DrehFall{-0.5f, 0.2f, -3, -1.2f, {2, -1, 0.5f}},
                                           DrehFall{0, 0, 0, 0.9f, {1, 1, 1}},
                                           DrehFall{0.00001f, 0, 0, 0.9f, {1, 0, 0}},
                                           DrehFall{3, 4, 0, 0, {5, -6, 7}}));

TEST_F(WrlImportTest, TexturkoordinatenMitEigenenIndizes) {
  const Status e = WRL_Blatt_laden((Testdaten / "quadrat_textur.wrl").string(), blatt, baumwerte, bedienung);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  EXPECT_EQ(blatt.Dreiecke, (std::vector<CDreieck>{{0, 1, 2}, {0, 2, 3}}));
  ASSERT_EQ(blatt.AnzahlTexturpunkte, 4);
  const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(blatt.Texturpunkte[i].s, st[i][0]);
    EXPECT_EQ(blatt.Texturpunkte[i].t, st[i][1]);
  }
  EXPECT_EQ(blatt.Texturdreiecke, (std::vector<CDreieck>{{3, 2, 1}, {3, 1, 0}}));
  EXPECT_EQ(blatt.AnzahlTexturdreiecke, 2);
  ErwarteStimmig(blatt);
}

TEST_F(WrlImportTest, OhneTexCoordDienenDiePunkteAlsTexturkoordinaten) {
  blatt.Texturpunkte.assign(3, CTexturpunkt{});
  blatt.AnzahlTexturpunkte = 3;
  ASSERT_TRUE(Laden(Wrl("0 0 0, 0 1 0, 0 1 1", "0 1 2 -1", "", "texCoordIndex [ 0 1 2 -1 ]\n")).Ok());
  EXPECT_EQ(blatt.AnzahlTexturpunkte, 0);
  EXPECT_EQ(blatt.AnzahlTexturdreiecke, 0);
  EXPECT_TRUE(blatt.Texturpunkte.empty());
  EXPECT_TRUE(blatt.Texturdreiecke.empty());
}

TEST_F(WrlImportTest, OhneTexturindizesGeltenDieFlaechenindizes) {
  ASSERT_TRUE(Laden(Wrl("0 0 0, 0 1 0, 0 1 1, 0 0 1", "0 1 2 3 -1", "",
                        "texCoord TextureCoordinate { point [ 0 0, 0 1, 1 1, 1 0 ] }\n"))
                  .Ok());
  EXPECT_EQ(blatt.AnzahlTexturpunkte, 4);
  EXPECT_EQ(blatt.Texturdreiecke, blatt.Dreiecke);
  ErwarteStimmig(blatt);
}

// Once an empty leaf that erased the user's; now refused.
TEST_F(WrlImportTest, OhneFlaechensatzWirdAbgelehnt) {
  ErwarteAbgelehnt("#VRML V2.0 utf8\n", "no IndexedFaceSet");
}

std::string PunkteText(int anzahl) {
  std::string text;
  for (int i = 0; i < anzahl; ++i) text += "0 " + std::to_string(i) + " 0,\n";
  return text;
}

TEST_F(WrlImportTest, ZehntausendPunkteWerdenGenommen) {
  const Status e = Laden(Wrl(PunkteText(MaxBlattPunkte), "0, 1, 9999, -1"));
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  EXPECT_EQ(blatt.AnzahlPunkte, 10000);
  EXPECT_EQ(blatt.Punkte[9999].y, 1.0f);
  ErwarteStimmig(blatt);
}

TEST_F(WrlImportTest, ZehntausendUndEinPunktWerdenAbgelehnt) {
  ErwarteAbgelehnt(Wrl(PunkteText(MaxBlattPunkte + 1), "0, 1, 2, -1"),
                   "10001 " + LanText("points") + ", max. 10000", Fehlerart::Grenze);
  ErwarteAbgelehnt(Wrl(PunkteText(123456), ""), "123456 " + LanText("points") + ", max. 10000", Fehlerart::Grenze);
}

TEST_F(WrlImportTest, BlattDasDenBaumZuGrossMachtWirdAbgelehnt) {
  // 1000 leaves on each of the 64 outer branches: 64000 copies of the leaf.
  const CParameterSatz vorher = baumwerte;
  baumwerte.AnzahlBlaetter.Wert = 1000;
  std::string flaechen;
  for (int i = 0; i < 200; ++i) flaechen += "0, 1, 2, -1, ";
  ErwarteAbgelehnt(Wrl(PunkteText(3), flaechen), "limit", Fehlerart::Grenze);
  baumwerte = vorher;
  ASSERT_TRUE(Laden(Wrl(PunkteText(3), flaechen)).Ok());
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, 200);
}

TEST_F(WrlImportTest, BlattMitVielenPunktenUndEinemDreieckWirdAbgelehnt) {
  // 10,000 points but one triangle, on 1000 leaves of each of the 64 outer
  // branches: the triangles fit, the 640 million points do not.
  const CParameterSatz vorher = baumwerte;
  baumwerte.AnzahlBlaetter.Wert = 1000;
  ErwarteAbgelehnt(Wrl(PunkteText(MaxBlattPunkte), "0, 1, 2, -1"), "AnzahlBlaetter", Fehlerart::Grenze);
  baumwerte = vorher;
  ASSERT_TRUE(Laden(Wrl(PunkteText(MaxBlattPunkte), "0, 1, 2, -1")).Ok());
}

TEST_F(WrlImportTest, NachDemImportSetztEinTopologieknopfZurueck) {
  ASSERT_TRUE(WRL_Blatt_laden((Testdaten / "quadrat_textur.wrl").string(), blatt, baumwerte, bedienung).Ok());
  TopologieWaehlen(blatt, bedienung, TopologieFaecher, false);
  EXPECT_EQ(blatt.Topologie, TopologieFaecher);
  EXPECT_EQ(blatt.AnzahlPunkte, 7);
  EXPECT_EQ(blatt.Dreiecke.size(), 5u);
  EXPECT_EQ(blatt.AnzahlTexturpunkte, 0);
  EXPECT_TRUE(blatt.Texturdreiecke.empty());
  EXPECT_TRUE(bedienung.ZahlAktiv);
  EXPECT_FALSE(bedienung.TrimmAktiv);  // no leaf texture: the import's disabling stays
  EXPECT_EQ(bedienung.Zahlfeld.Text(), "5");
}

struct AblehnFall {
  const char* Name;
  std::string Inhalt;
  std::string Meldung;
};

class AblehnTest : public WrlImportTest, public ::testing::WithParamInterface<AblehnFall> {};

TEST_P(AblehnTest, LaesstBlattUndBedienungUnveraendert) {
  const std::string meldung = GetParam().Meldung.empty() ? LanText("This is not a VRML2-file.") : GetParam().Meldung;
  ErwarteAbgelehnt(GetParam().Inhalt, meldung);
}

const std::string Quadrat = "0 0 0, 0 1 0, 0 1 1, 0 0 1";

INSTANTIATE_TEST_SUITE_P(
    Dateien, AblehnTest,
    ::testing::Values(
        AblehnFall{"KeinVrml2", "#VRML V1.0 ascii\nSeparator { }\n", ""},
        AblehnFall{"LeereDatei", "", ""},
        AblehnFall{"FlaechenindexZuGross", Wrl(Quadrat, "0, 1, 4, -1"), "face index 4"},
        AblehnFall{"ViertenIndexZuGross", Wrl(Quadrat, "0, 1, 2, 7, -1"), "face index 7"},
        AblehnFall{"RiesigerIndex", Wrl(Quadrat, "0, 1, 99999999999999999999999, -1"), "face index"},
        AblehnFall{"IndexOhnePunkte", Wrl("", "0, 1, 2, -1"), "face index 0"},
        AblehnFall{"TexturindexZuGross",
                   Wrl(Quadrat, "0 1 2 -1", "", "texCoord TextureCoordinate { point [ 0 0, 1 1 ] }\ntexCoordIndex [ 0 1 2 -1 ]\n"),
                   "texture index 2"},
        AblehnFall{"ZuWenigeTexturdreiecke",
                   Wrl(Quadrat, "0 1 2 3 -1", "",
                       "texCoord TextureCoordinate { point [ 0 0, 1 1, 1 0 ] }\ntexCoordIndex [ 0 1 2 -1 ]\n"),
                   "whose texture face has 3 corners"},
        AblehnFall{"WenigerTexturflaechen",
                   Wrl(Quadrat, "0 1 2 -1 0 2 3", "",
                       "texCoord TextureCoordinate { point [ 0 0, 1 1, 1 0 ] }\ntexCoordIndex [ 0 1 2 -1 ]\n"),
                   "2 faces in \"coordIndex\" but only 1"},
        AblehnFall{"TexturkoordinateKeineZahl",
                   Wrl(Quadrat, "0 1 2 -1", "", "texCoord TextureCoordinate { point [ 0 0, nan 1, 1 0 ] }\n"),
                   "found \"nan\""},
        AblehnFall{"KeineAusdehnung", Wrl("1 0 0, 2 0 0, 3 0 0", "0 1 2 -1"), "no extent"},
        AblehnFall{"UnendlicheTiefe", Wrl("0 0 0, 0 1 0, 1e39 0 0", "0 1 2 -1"), "too large"},
        AblehnFall{"UnendlicheBreite", Wrl("0 0 0, 0 1 0, 0 0 4e38", "0 1 2 -1"), "too large"},
        AblehnFall{"KeineZahl", Wrl("0 0 0, 0 nan 0, 0 0 1", "0 1 2 -1"), "a number of the field \"point\" was expected, found \"nan\""},
        AblehnFall{"UnendlicheVerschiebung", Wrl(Quadrat, "0 1 2 -1", "Transform { translation 0 inf 0\n"),
                   "found \"inf\""},
        AblehnFall{"GrosseVerschiebung", Wrl(Quadrat, "0 1 2 -1", "Transform { translation 0 1e39 0 children [\n"),
                   "too large"},
        // What once became an empty leaf, erasing the user's.
        AblehnFall{"NurV2", "V2", "line 1: \"{\" was expected, found the end of the file"},
        AblehnFall{"Zufallsbytes", std::string("V2\x8f\x01{{]\xff\"\x00x", 11), "line 1: a field name was expected, found \"{\""},
        AblehnFall{"OhneFlaechenliste", "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 0 1 0, 0 0 1 ] } } }\n", "no triangle"},
        AblehnFall{"OhnePunkte", Wrl("", ""), "no point"},
        AblehnFall{"OhneKoordinatenknoten", "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coordIndex [ 0 1 2 ] } }\n", "no Coordinate node"},
        AblehnFall{"Abgeschnitten", Wrl(Quadrat, "0 1 2 -1").substr(0, 60), "was expected, found the end of the file"},
        AblehnFall{"AbgeschnittenerText", "#VRML V2.0 utf8\nWorldInfo { title \"abc\n", "line 2: a string is not closed"},
        AblehnFall{"IndexUnterMinusEins", Wrl(Quadrat, "0 1 2 -1 0 -2 3 -1"), "line 9: the index -2 in \"coordIndex\" is below -1"},
        AblehnFall{"TexturindexUnterMinusEins",
                   Wrl(Quadrat, "0 1 2 -1", "", "texCoord TextureCoordinate { point [ 0 0, 1 1, 1 0 ] }\ntexCoordIndex [ 0 -7 2 -1 ]\n"),
                   "the index -7 in \"texCoordIndex\" is below -1"},
        AblehnFall{"UnbekannterName", "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord USE Nirgends coordIndex [ 0 1 2 ] } }\n", "USE of the name \"Nirgends\", which no DEF gave"},
        AblehnFall{"ZuTiefeKnoten", "#VRML V2.0 utf8\n" + [] { std::string g; for (int i = 0; i < 300; ++i) g += "Group { children "; return g; }(), "nested more than"},
        AblehnFall{"KeineGruppenVonDrei", Wrl("0 0 0, 0 1 0, 0 1", "0 1 2"), "holds 8 numbers, which are not groups of 3"},
        AblehnFall{"Vrml1Kopf", "#VRML V1.0 ascii\nV2\n", ""}),
    [](const ::testing::TestParamInfo<AblehnFall>& fall) { return std::string(fall.param.Name); });

TEST_F(WrlImportTest, FehlendeDateiWirdGenannt) {
  const CBlatt vorher = blatt;
  const Status e = WRL_Blatt_laden((ordner / "fehlt.wrl").string(), blatt, baumwerte, bedienung);
  EXPECT_FALSE(e.Ok());
  EXPECT_EQ(e.Problem().Meldung, (ordner / "fehlt.wrl").string() + ": cannot open the file (No such file or directory).");
  EXPECT_EQ(e.Problem().Art, Fehlerart::Datei);
  EXPECT_EQ(e.Problem().Datei, (ordner / "fehlt.wrl").string());
  ErwarteGleich(blatt, vorher);
}

TEST_F(WrlImportTest, ZuGrosseDateiWirdNichtGelesen) {
  const std::string pfad = Schreiben(Wrl("0 0 0, 0 1 0, 0 1 1", "0 1 2 -1"));
  fs::resize_file(pfad, MaxWrlBytes + 1);
  const CBlatt vorher = blatt;
  const Status e = WRL_Blatt_laden(pfad, blatt, baumwerte, bedienung);
  EXPECT_FALSE(e.Ok());
  EXPECT_NE(e.Problem().Meldung.find("larger than 64 MiB"), std::string::npos) << e.Problem().Meldung;
  EXPECT_EQ(e.Problem().Art, Fehlerart::Grenze);
  ErwarteGleich(blatt, vorher);
  EXPECT_EQ(In_Datei_suchen(pfad, "V2", 0), -1);
}

// A FIFO would block the open until some writer comes; a folder is no file.
// Both are refused at once, without a writer.
TEST_F(WrlImportTest, FifoUndOrdnerWerdenAbgelehnt) {
  const fs::path rohr = ordner / "rohr.wrl";
  ASSERT_EQ(mkfifo(rohr.c_str(), 0600), 0);
  const fs::path unterordner = ordner / "ordner.wrl";
  fs::create_directories(unterordner);
  for (const fs::path& pfad : {rohr, unterordner}) {
    const CBlatt vorher = blatt;
    const Status e = WRL_Blatt_laden(pfad.string(), blatt, baumwerte, bedienung);
    EXPECT_FALSE(e.Ok());
    EXPECT_EQ(e.Problem().Meldung, pfad.string() + ": not a regular file.");
    EXPECT_EQ(e.Problem().Art, Fehlerart::Datei);
    ErwarteGleich(blatt, vorher);
    EXPECT_EQ(In_Datei_suchen(pfad.string(), "V2", 0), -1);
  }
}

TEST_F(WrlImportTest, InDateiSuchen) {
  const std::string pfad = Schreiben("abcV2xxV2");
  EXPECT_EQ(In_Datei_suchen(pfad, "V2", 0), 5);
  EXPECT_EQ(In_Datei_suchen(pfad, "V2", 5), 9);
  EXPECT_EQ(In_Datei_suchen(pfad, "V2", 7), 9);
  EXPECT_EQ(In_Datei_suchen(pfad, "V2", 8), -1);  // would begin before the start
  EXPECT_EQ(In_Datei_suchen(pfad, "v2", 0), -1);
  EXPECT_EQ(In_Datei_suchen(pfad, "V2", 100), -1);
  EXPECT_EQ(In_Datei_suchen(pfad, "V2", -1), -1);
  EXPECT_EQ(In_Datei_suchen((ordner / "fehlt.wrl").string(), "V2", 0), -1);
}

// Every fixture, including inputs once found by fuzzing, imports or is
// refused without leaving the leaf inconsistent.
TEST_F(WrlImportTest, AlleTestdateienLassenDasBlattStimmig) {
  int dateien = 0;
  for (const auto& eintrag : fs::directory_iterator(Testdaten)) {
    if (eintrag.path().extension() != ".wrl") continue;
    ++dateien;
    SCOPED_TRACE(eintrag.path().filename().string());
    const CBlatt vorher = blatt;
    const Status e = WRL_Blatt_laden(eintrag.path().string(), blatt, baumwerte, bedienung);
    if (!e.Ok()) {
      EXPECT_FALSE(e.Problem().Meldung.empty());
      ErwarteGleich(blatt, vorher);
    }
    ErwarteStimmig(blatt);
    EXPECT_FALSE(bedienung.Aktualisierung);
  }
  EXPECT_GE(dateien, 3);
}

}  // namespace

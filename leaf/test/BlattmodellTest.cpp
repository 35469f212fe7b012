#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BlattTestHilfen.h"
#include "leaf/Blattmodell.h"

namespace {

class BlattmodellTest : public ::testing::Test {
protected:
  void SetUp() override { BlattStartzustand(blatt); }

  // Generates `topologie` with `zahl` typed into the count edit.
  void Erzeugen(int32_t topologie, const std::string& zahl) {
    bedienung.Aktualisierung = true;  // typing alone must not generate here
    bedienung.Zahlfeld.Tippen(zahl);
    bedienung.Aktualisierung = false;
    blatt.Topologie = topologie;
    Blatt_erzeugen(blatt, bedienung);
  }

  void RandInnerhalb() {
    for (const CVektor& p : blatt.Punkte) {
      EXPECT_GE(p.x, 0.0f);
      EXPECT_LE(p.x, 1.0f);
      EXPECT_GE(p.y, 0.0f);
      EXPECT_LE(p.y, 1.0f);
    }
  }

  void GegenUhrzeigersinn() {
    for (const CDreieck& d : blatt.Dreiecke) EXPECT_GT(FlaecheXY(blatt, d), 0.0) << d;
  }

  CBlatt blatt;
  FensterBedienung bedienung{blatt};
  CParameterSatz baumwerte;  // the tree the leaf goes on
};

TEST_F(BlattmodellTest, StartzustandIstDerFaecherMitFuenfDreiecken) {
  bedienung.Zahlfeld.Tippen("5");
  Blatt_erzeugen(blatt, bedienung);
  ASSERT_EQ(blatt.AnzahlPunkte, 7);
  ASSERT_EQ(blatt.Punkte.size(), 7u);
  EXPECT_EQ(blatt.Dreiecke.size(), 5u);
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, 5);
  EXPECT_FLOAT_EQ(blatt.Punkte[0].x, 0.5f);
  EXPECT_EQ(blatt.Punkte[0].y, 0.0f);
  EXPECT_EQ(blatt.Punkte[0].z, 0.0f);
  EXPECT_FLOAT_EQ(blatt.Punkte[1].x, 1.0f);
  EXPECT_FLOAT_EQ(blatt.Punkte[1].y, 0.3f);
  EXPECT_FLOAT_EQ(blatt.Punkte[1].z, -0.15f);
  EXPECT_NEAR(blatt.Punkte[6].x, 0.0f, 1e-6);
  EXPECT_NEAR(blatt.Punkte[6].y, 0.3f, 1e-6);
  EXPECT_NEAR(blatt.Punkte[6].z, -0.15f, 1e-6);
  EXPECT_FALSE(bedienung.Aktualisierung);
}

class FaecherTest : public BlattmodellTest, public ::testing::WithParamInterface<int> {};

TEST_P(FaecherTest, PunkteAufHalberEllipseUndDreieckeUmDenStiel) {
  const int n = GetParam();
  Erzeugen(TopologieFaecher, std::to_string(n));
  ASSERT_EQ(blatt.AnzahlPunkte, n + 2);
  ASSERT_EQ(int(blatt.Punkte.size()), n + 2);
  ASSERT_EQ(int(blatt.Dreiecke.size()), n);
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, n);
  EXPECT_EQ(blatt.Topologie, TopologieFaecher);
  for (int i = 0; i < n; ++i) EXPECT_EQ(blatt.Dreiecke[i], (CDreieck{0, i + 1, i + 2}));
  for (int i = 1; i <= n + 1; ++i) {
    const CVektor& p = blatt.Punkte[i];
    const double u = (p.x - 0.5) / 0.5, v = (p.y - 0.3) / 0.7;
    EXPECT_NEAR(u * u + v * v, 1.0, 1e-5) << "point " << i;
    EXPECT_NEAR(p.z, 0.15 * (v - 1.0), 1e-6) << "point " << i;
  }
  EXPECT_FLOAT_EQ(blatt.Punkte[1].x, 1.0f);
  EXPECT_NEAR(blatt.Punkte[n + 1].x, 0.0, 1e-6);
  EXPECT_NEAR(blatt.Punkte[n + 1].y, 0.3, 1e-6);
  if (n % 2 == 0) {
    const CVektor& spitze = blatt.Punkte[n / 2 + 1];
    EXPECT_NEAR(spitze.x, 0.5, 1e-6);
    EXPECT_NEAR(spitze.y, 1.0, 1e-6);
    EXPECT_NEAR(spitze.z, 0.0, 1e-6);
  }
  RandInnerhalb();
  GegenUhrzeigersinn();
}

INSTANTIATE_TEST_SUITE_P(Zahlen, FaecherTest, ::testing::Values(1, 2, 5, 6, 17, 32));

class MittelpunktTest : public BlattmodellTest, public ::testing::WithParamInterface<int> {};

TEST_P(MittelpunktTest, RandAufKreisUndDreieckeUmDieMitte) {
  const int n = GetParam();
  Erzeugen(TopologieMittelpunkt, std::to_string(n));
  ASSERT_EQ(blatt.AnzahlPunkte, n + 1);
  ASSERT_EQ(int(blatt.Punkte.size()), n + 1);
  ASSERT_EQ(int(blatt.Dreiecke.size()), n);
  EXPECT_EQ(blatt.Topologie, TopologieMittelpunkt);
  EXPECT_EQ(blatt.Punkte[n].x, 0.5f);
  EXPECT_EQ(blatt.Punkte[n].y, 0.5f);
  EXPECT_NEAR(blatt.Punkte[0].x, 0.5, 1e-6);
  EXPECT_NEAR(blatt.Punkte[0].y, 0.0, 1e-6);
  for (int i = 0; i < n; ++i) {
    const CVektor& p = blatt.Punkte[i];
    EXPECT_NEAR(std::hypot(p.x - 0.5, p.y - 0.5), 0.5, 1e-6) << "point " << i;
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(blatt.Dreiecke[i], (CDreieck{n, i, (i + 1) % n}));
  }
  RandInnerhalb();
  GegenUhrzeigersinn();
}

INSTANTIATE_TEST_SUITE_P(Zahlen, MittelpunktTest, ::testing::Values(3, 4, 7, 32));

TEST_F(BlattmodellTest, MittelpunktMitVierDreiecken) {
  Erzeugen(TopologieMittelpunkt, "4");
  const float erwartet[5][2] = {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.5f}};
  ASSERT_EQ(blatt.Punkte.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(blatt.Punkte[i].x, erwartet[i][0], 1e-6) << i;
    EXPECT_NEAR(blatt.Punkte[i].y, erwartet[i][1], 1e-6) << i;
  }
  const CDreieck dreiecke[4] = {{4, 0, 1}, {4, 1, 2}, {4, 2, 3}, {4, 3, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(blatt.Dreiecke[i], dreiecke[i]);
}

TEST_F(BlattmodellTest, GitterHatImmer25PunkteUnd32Dreiecke) {
  bedienung.DreieckzahlAktivieren(true);
  TopologieWaehlen(blatt, bedienung, TopologieGitter, false);
  ASSERT_EQ(blatt.AnzahlPunkte, 25);
  ASSERT_EQ(blatt.Dreiecke.size(), 32u);
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, 32);
  EXPECT_EQ(blatt.Dreiecke[0], (CDreieck{0, 1, 6}));
  EXPECT_EQ(blatt.Dreiecke[1], (CDreieck{0, 6, 5}));
  EXPECT_EQ(blatt.Dreiecke[30], (CDreieck{18, 19, 24}));
  EXPECT_EQ(blatt.Dreiecke[31], (CDreieck{18, 24, 23}));
  for (int j = 0; j < 5; ++j)
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(blatt.Punkte[j * 5 + k].x, 0.25f * float(k));
      EXPECT_EQ(blatt.Punkte[j * 5 + k].y, 0.25f * float(j));
    }
  EXPECT_EQ(bedienung.Zahlfeld.Text(), "32");
  EXPECT_EQ(bedienung.Position, 32);
  EXPECT_FALSE(bedienung.ZahlAktiv);
  GegenUhrzeigersinn();

  // Whatever the edit says, a grid stays a grid.
  bedienung.Zahlfeld.Tippen("3");
  EXPECT_EQ(blatt.Dreiecke.size(), 32u);
  EXPECT_EQ(bedienung.Zahlfeld.Text(), "32");
}

class FalscheZahlTest : public BlattmodellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FalscheZahlTest, ZahlBleibtUndBlattWirdEinmalNeuErzeugt) {
  Erzeugen(TopologieFaecher, "5");
  blatt.Punkte[3] = {0.1f, 0.1f, 0.1f};  // a dragged point
  bedienung.Erzeugungen = 0;

  bedienung.Zahlfeld.Tippen(GetParam());

  EXPECT_EQ(bedienung.Erzeugungen, 1);
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, 5);
  EXPECT_EQ(bedienung.Zahlfeld.Text(), "5");
  EXPECT_EQ(blatt.Dreiecke.size(), 5u);
  EXPECT_NE(blatt.Punkte[3].x, 0.1f);
  EXPECT_FALSE(bedienung.Aktualisierung);
}

INSTANTIATE_TEST_SUITE_P(Texte, FalscheZahlTest,
                         ::testing::Values("40", "33", "0", "-3", "abc", "", "3.5", "99999999999"));

TEST_F(BlattmodellTest, GueltigeZahlWirdGenommenOhneVerschachtelteErzeugung) {
  Erzeugen(TopologieFaecher, "5");
  bedienung.Erzeugungen = 0;
  bedienung.Zahlfeld.Tippen("32");
  EXPECT_EQ(bedienung.Erzeugungen, 1);
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, 32);
  EXPECT_EQ(blatt.Dreiecke.size(), 32u);
  EXPECT_EQ(bedienung.Zahlfeld.Text(), "32");
}

TEST_F(BlattmodellTest, MittelpunktUnterDreiWirdFaecherUndBleibtEs) {
  TopologieWaehlen(blatt, bedienung, TopologieMittelpunkt, false);
  ASSERT_EQ(blatt.Topologie, TopologieMittelpunkt);

  bedienung.Zahlfeld.Tippen("2");
  EXPECT_EQ(blatt.Topologie, TopologieFaecher);
  EXPECT_EQ(blatt.AnzahlPunkte, 4);
  EXPECT_EQ(blatt.Dreiecke.size(), 2u);

  bedienung.Zahlfeld.Tippen("6");
  EXPECT_EQ(blatt.Topologie, TopologieFaecher);
  EXPECT_EQ(blatt.AnzahlPunkte, 8);
  EXPECT_EQ(blatt.Dreiecke.size(), 6u);
}

TEST_F(BlattmodellTest, WaehrendDerSperreAendertSichNichts) {
  Erzeugen(TopologieFaecher, "5");
  const auto punkte = blatt.Punkte;
  blatt.Topologie = TopologieGitter;
  blatt.AuswahlPunkt = 3;
  bedienung.Aktualisierung = true;
  Blatt_erzeugen(blatt, bedienung);
  EXPECT_TRUE(bedienung.Aktualisierung);
  EXPECT_EQ(blatt.Punkte.size(), punkte.size());
  EXPECT_EQ(blatt.AuswahlPunkt, 3);
  bedienung.Aktualisierung = false;
}

TEST_F(BlattmodellTest, ObjektBleibtUnveraendertNurAuswahlWirdGeloescht) {
  blatt.Topologie = TopologieObjekt;
  blatt.Punkte = {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}};
  blatt.AnzahlPunkte = 3;
  blatt.Dreiecke = {{0, 1, 2}};
  blatt.AnzahlDreiecke.Wert = 1;
  blatt.AuswahlPunkt = 2;
  bedienung.Zahlfeld.Tippen("7");
  EXPECT_EQ(blatt.Punkte.size(), 3u);
  EXPECT_EQ(blatt.Punkte[2].z, 0.9f);
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, 1);
  EXPECT_EQ(blatt.AuswahlPunkt, -1);
}

// A count left outside the control's range (a tree file's leaf, a trimming)
// must not be generated from when the edit's text is refused.
class UebrigeZahlTest : public BlattmodellTest,
                        public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

TEST_P(UebrigeZahlTest, WirdInDenBereichGezogen) {
  const auto [alt, erwartet] = GetParam();
  blatt.Topologie = TopologieFaecher;
  blatt.AnzahlDreiecke.Wert = alt;
  bedienung.Zahlfeld.Tippen("abc");
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, erwartet);
  EXPECT_EQ(int(blatt.Dreiecke.size()), erwartet);
  EXPECT_EQ(blatt.AnzahlPunkte, erwartet + 2);
  EXPECT_EQ(bedienung.Zahlfeld.Text(), std::to_string(erwartet));
  for (const CVektor& p : blatt.Punkte) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

INSTANTIATE_TEST_SUITE_P(Werte, UebrigeZahlTest,
                         ::testing::Values(std::make_pair(0, 0), std::make_pair(-4, 0),
                                           std::make_pair(20000, 32),
                                           std::make_pair(2147483647, 32)));

struct KnopfFall {
  int32_t Topologie;
  bool ZahlAktiv;
  int32_t Startzahl;
  int32_t Punkte;
};

class TopologieKnopfTest : public BlattmodellTest,
                           public ::testing::WithParamInterface<std::tuple<KnopfFall, bool>> {};

TEST_P(TopologieKnopfTest, VerwirftEinObjektMitSeinenTexturkoordinaten) {
  const auto [fall, blattGeladen] = GetParam();
  // The state an import leaves.
  blatt.Topologie = TopologieObjekt;
  blatt.Punkte.assign(100, CVektor{0.5f, 0.5f, 0.0f});
  blatt.AnzahlPunkte = 100;
  blatt.Dreiecke.assign(90, CDreieck{0, 1, 2});
  blatt.AnzahlDreiecke.Wert = 90;
  blatt.Texturpunkte.assign(4, CTexturpunkt{});
  blatt.Texturdreiecke.assign(90, CDreieck{});
  blatt.AnzahlTexturpunkte = 4;
  blatt.AnzahlTexturdreiecke = 90;
  blatt.Stielpunkt = {0.25f, 0.125f, 0.0f};
  bedienung.Zahlfeld.Tippen("90");
  bedienung.ZahlAktiv = false;
  bedienung.TrimmAktiv = false;
  bedienung.Erzeugungen = 0;
  const int zeichnen = bedienung.NeuZeichnenAnforderungen;

  TopologieWaehlen(blatt, bedienung, fall.Topologie, blattGeladen);

  EXPECT_EQ(blatt.Topologie, fall.Topologie);
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, fall.Startzahl);
  EXPECT_EQ(int(blatt.Dreiecke.size()), fall.Startzahl);
  EXPECT_EQ(blatt.AnzahlPunkte, fall.Punkte);
  EXPECT_EQ(bedienung.Zahlfeld.Text(), std::to_string(fall.Startzahl));
  EXPECT_EQ(bedienung.Position, fall.Startzahl);
  EXPECT_EQ(bedienung.ZahlAktiv, fall.ZahlAktiv);
  EXPECT_EQ(bedienung.TrimmAktiv, blattGeladen);
  EXPECT_EQ(blatt.AnzahlTexturpunkte, 0);
  EXPECT_EQ(blatt.AnzahlTexturdreiecke, 0);
  EXPECT_TRUE(blatt.Texturpunkte.empty());
  EXPECT_TRUE(blatt.Texturdreiecke.empty());
  EXPECT_EQ(blatt.Stielpunkt.x, 0.25f);
  EXPECT_EQ(blatt.Stielpunkt.y, 0.125f);
  EXPECT_EQ(bedienung.Erzeugungen, 0);
  EXPECT_EQ(bedienung.NeuZeichnenAnforderungen, zeichnen + 1);
  EXPECT_FALSE(bedienung.Aktualisierung);
}

INSTANTIATE_TEST_SUITE_P(Knoepfe, TopologieKnopfTest,
                         ::testing::Combine(::testing::Values(KnopfFall{TopologieFaecher, true, 5, 7},
                                                              KnopfFall{TopologieMittelpunkt, true, 5, 6},
                                                              KnopfFall{TopologieGitter, false, 32, 25}),
                                            ::testing::Bool()));

TEST_F(BlattmodellTest, StartzustandSetztAllesZurueck) {
  TopologieWaehlen(blatt, bedienung, TopologieGitter, true);
  blatt.Aktiv = true;
  blatt.Stielpunkt = {0.1f, 0.1f, 0.0f};
  BlattStartzustand(blatt);
  EXPECT_FALSE(blatt.Aktiv);
  EXPECT_EQ(blatt.Topologie, TopologieFaecher);
  EXPECT_EQ(blatt.AnzahlDreiecke.Wert, 5);
  EXPECT_EQ(blatt.AnzahlDreiecke.Min, 1);
  EXPECT_EQ(blatt.AnzahlDreiecke.Max, 32);
  EXPECT_EQ(blatt.AnzahlPunkte, 0);
  EXPECT_TRUE(blatt.Punkte.empty());
  EXPECT_TRUE(blatt.Dreiecke.empty());
  EXPECT_EQ(blatt.Stielpunkt.x, 0.5f);
  EXPECT_EQ(blatt.AuswahlPunkt, -1);
}

}  // namespace

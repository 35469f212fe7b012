/*
 * Writes old-format tree files of chosen versions, loads them into the running program state and
 * checks how each version's fields are scaled, defaulted or ignored. The fixture's Laden writes
 * the bytes to alt.dryx and loads them from there into the test folder. Wert reads one parameter
 * of the open set by its name. The cases cover the bend below version 18, caps at 17, the
 * fallbacks at 10, the fan built at 6, a short leaf that is refused, and what versions 1 to 5
 * leave in place.
 */
#include <gtest/gtest.h>

#include "AlteBaumdatei.h"
#include "Testumgebung.h"
#include "files/Baumdatei.h"
#include "leaf/Blattmodell.h"

namespace {

class BaumdateiVersionen : public Programmzustand {
protected:
  // The file goes through the disk, so the whole reading path runs. An ASSERT inside this void
  // helper returns only from the helper, so the calling test goes on with whatever state the
  // failed load left.
  void Laden(const AlterBaum& baum) {
    DateiSchreiben(Pfad("alt.dryx"), baum.Bytes());
    ASSERT_TRUE(DryxLadenIn(Pfad("alt.dryx"), Ordner())) << Gezeigt;
  }
  int32_t Wert(const char* name) const { return offen.Satz.Parameter(Parameterindex(name)).Wert; }
};

// One row of the bend table: the file version, the raw Biegung_x written to the file and the value
// expected after loading.
struct Biegefall {
  int32_t Version;
  int32_t Gespeichert;
  int32_t Genommen;
};

class AlteBiegung : public BaumdateiVersionen, public testing::WithParamInterface<Biegefall> {};

// Before version 18 the bend was stored in coarser units: times 0.4,
// truncated toward zero.
TEST_P(AlteBiegung, WirdSkaliert) {
  AlterBaum baum;
  baum.Version = GetParam().Version;
  baum.Werte[std::size_t(Parameterindex("Biegung_x"))] = GetParam().Gespeichert;
  baum.Werte[std::size_t(Parameterindex("Biegung_z"))] = 40;
  Laden(baum);
  EXPECT_EQ(Wert("Biegung_x"), GetParam().Genommen);
  // Biegung_z is written as 40 in every case. Below version 18 it comes back as 0, not as a scaled
  // 16.
  EXPECT_EQ(Wert("Biegung_z"), GetParam().Version >= 18 ? 40 : 0);
}

// Worked rows: 25 × 0.4 = 10; −7 × 0.4 = −2.8, which truncates to −2; 3 × 0.4 = 1.2, which gives
// 1; 360 gives 144. Version 3 is scaled like 17, while 18 and 19 keep the stored values.
INSTANTIATE_TEST_SUITE_P(Baumdatei, AlteBiegung,
                         testing::Values(Biegefall{17, 25, 10}, Biegefall{17, -7, -2}, Biegefall{17, 3, 1},
                                         Biegefall{17, 360, 144}, Biegefall{3, 25, 10},
                                         Biegefall{18, 25, 25}, Biegefall{19, -7, -7}));

TEST_F(BaumdateiVersionen, Version17OhneKappen) {
  AlterBaum baum;
  baum.Version = 17;
  baum.Kappen = 1;
  fenster->KappenSetzen(true);
  Laden(baum);
  EXPECT_FALSE(fenster->Kappen());
  EXPECT_FALSE(offen.Satz.Kappen);
  EXPECT_EQ(fenster->Ansicht.Stammfarbe.R, 0.3f);  // present from 16
}

TEST_F(BaumdateiVersionen, Version10NimmtDieErsatzwerte) {
  AlterBaum baum;
  baum.Version = 10;
  baum.Werte[std::size_t(Parameterindex("Gravitation"))] = -35;
  baum.Werte[std::size_t(Parameterindex("GravitationBlaetter"))] = 80;  // not stored
  baum.Werte[std::size_t(Parameterindex("Blattwinkel"))] = 45;          // not stored
  baum.Werte[std::size_t(Parameterindex("MinRad"))] = 7;
  baum.Texturpunkte = {{0, 0}};
  baum.BlattName = "blatt.jpg";
  baum.BorkeName = "rinde.jpg";
  JpegSchreiben(Pfad("blatt.jpg"), 4, 4, std::vector<uint8_t>(48, 90));
  JpegSchreiben(Pfad("rinde.jpg"), 4, 4, std::vector<uint8_t>(48, 90));
  offen.Blatt.Stielpunkt = {0.9f, 0.9f, 0.9f};
  fenster->Ansicht.Blattfarbe = {1, 1, 1};
  Laden(baum);
  // The 80 and 45 written above are not read back. GravitationBlaetter takes Gravitation's −35,
  // and Blattwinkel falls to 0.
  EXPECT_EQ(Wert("GravitationBlaetter"), -35);
  EXPECT_EQ(Wert("Blattwinkel"), 0);
  EXPECT_EQ(Wert("MinRad"), 7);
  // The stalk point, leaf colour and trunk colour set before loading are overwritten by fixed
  // values, so these checks fail if the old state leaks through.
  EXPECT_EQ(offen.Blatt.Stielpunkt.x, 0.5f);
  EXPECT_EQ(offen.Blatt.Stielpunkt.y, 0.0f);
  EXPECT_EQ(fenster->Ansicht.Blattfarbe.G, 1.0f);
  EXPECT_EQ(fenster->Ansicht.Blattfarbe.R, 0.0f);
  EXPECT_EQ(fenster->Ansicht.Stammfarbe.R, 0.4f);
  EXPECT_EQ(fenster->Ansicht.Stammfarbe.G, 0.2f);
  // One texture point is written, yet the count comes back 0. The textures load from the two JPEGs
  // written beside the file.
  EXPECT_EQ(offen.Blatt.AnzahlTexturpunkte, 0);
  EXPECT_TRUE(offen.Texturen.BlattGeladen);
  EXPECT_TRUE(offen.Texturen.BorkeGeladen);
  EXPECT_EQ(offen.Blatt.AnzahlPunkte, 4);
  EXPECT_EQ(fenster->Blattfeld.Feld.Text(), "2");
}

TEST_F(BaumdateiVersionen, Version6BautEinenFaecher) {
  AlterBaum baum;
  baum.Version = 6;
  // Six points give a fan around point 0: (0,1,2), (0,2,3), (0,3,4), (0,4,5), which is four
  // triangles, points minus two.
  baum.Punkte = {{0.5f, 0, 0}, {1, 0.3f, 0}, {0.9f, 0.8f, 0}, {0.5f, 1, 0}, {0.1f, 0.8f, 0}, {0, 0.3f, 0}};
  Laden(baum);
  ASSERT_EQ(offen.Blatt.AnzahlPunkte, 6);
  ASSERT_EQ(offen.Blatt.AnzahlDreiecke.Wert, 4);
  ASSERT_EQ(offen.Blatt.Dreiecke.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(offen.Blatt.Dreiecke[std::size_t(i)].a, 0);
    EXPECT_EQ(offen.Blatt.Dreiecke[std::size_t(i)].b, i + 1);
    EXPECT_EQ(offen.Blatt.Dreiecke[std::size_t(i)].c, i + 2);
  }
  EXPECT_EQ(offen.Blatt.Punkte[2].y, 0.8f);
  EXPECT_EQ(fenster->Blattfeld.Feld.Text(), "4");
  EXPECT_EQ(Wert("RekursionStop"), 16);
  EXPECT_EQ(Wert("MinRad"), 2);
}

TEST_F(BaumdateiVersionen, Version6MitZuWenigPunktenWirdAbgelehnt) {
  AlterBaum baum;
  baum.Version = 6;
  baum.Punkte = {{0.5f, 0, 0}};
  DateiSchreiben(Pfad("alt.dryx"), baum.Bytes());
  EXPECT_FALSE(DryxLadenIn(Pfad("alt.dryx"), Ordner()));
  // The refused file leaves the leaf from before the load, with its 7 points.
  EXPECT_EQ(offen.Blatt.AnzahlPunkte, 7);
}

// Versions 1 to 5 hold no leaf: the current one stays. Below 5 the random
// table stays too.
TEST_F(BaumdateiVersionen, FruehversionenBehaltenBlattUndTabelle) {
  // Each pass copies the current leaf and first random entry before loading, because the previous
  // pass's load may have changed them. AnzahlSegmente is read from version 4 on, Gravitation from
  // 2, and the random table is replaced from 5.
  for (int32_t version = 1; version <= 5; ++version) {
    SCOPED_TRACE(version);
    const std::vector<CVektor> punkte = offen.Blatt.Punkte;
    const float ersterZufall = offen.Zufallstabelle[0];
    AlterBaum baum;
    baum.Version = version;
    baum.Werte[std::size_t(Parameterindex("AnzahlSegmente"))] = 5;
    baum.Werte[std::size_t(Parameterindex("Gravitation"))] = 30;
    Laden(baum);
    EXPECT_EQ(offen.Blatt.AnzahlPunkte, 7);
    EXPECT_EQ(offen.Blatt.Punkte.size(), punkte.size());
    EXPECT_EQ(Wert("AnzahlSegmente"), version >= 4 ? 5 : 1);
    EXPECT_EQ(Wert("Gravitation"), version >= 2 ? 30 : 0);
    EXPECT_EQ(offen.Zufallstabelle[0], version >= 5 ? 0.125f : ersterZufall);
  }
}

}  // namespace

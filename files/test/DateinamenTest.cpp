#include <gtest/gtest.h>

#include "Testumgebung.h"
#include "files/Dateinamen.h"

namespace {

class DateinamenTest : public Programmzustand {};

TEST_F(DateinamenTest, GenauerNameGewinnt) {
  DateiSchreiben(Pfad("Rinde.JPG"), "a");
  DateiSchreiben(Pfad("rinde.jpg"), "b");
  EXPECT_EQ(DateiImOrdnerSuchen(Ordner(), "rinde.jpg"), Pfad("rinde.jpg"));
}

TEST_F(DateinamenTest, EinzigerTrefferOhneGrossKleinschreibung) {
  DateiSchreiben(Pfad("standard_blatt_textur.jpg"), "a");
  EXPECT_EQ(DateiImOrdnerSuchen(Ordner(), "STANDARD_BLATT_TEXTUR.JPG"),
            Pfad("standard_blatt_textur.jpg"));
  EXPECT_EQ(DateiImOrdnerSuchen(Ordner() + "/", "Standard_Blatt_Textur.jpg"),
            Ordner() + "/standard_blatt_textur.jpg");
}

TEST_F(DateinamenTest, MehrdeutigOderFehlendBleibtBeimGespeichertenNamen) {
  DateiSchreiben(Pfad("Bark.jpg"), "a");
  DateiSchreiben(Pfad("bARK.jpg"), "b");
  EXPECT_EQ(DateiImOrdnerSuchen(Ordner(), "BARK.JPG"), Pfad("BARK.JPG"));
  EXPECT_EQ(DateiImOrdnerSuchen(Ordner(), "nichts.jpg"), Pfad("nichts.jpg"));
}

TEST(Dateinamen, Pfadteile) {
  EXPECT_EQ(Dateiname("/a/b/Oak.DRYX"), "Oak.DRYX");
  EXPECT_EQ(Dateiname("C:\\Pics\\Bark.JPG"), "Bark.JPG");
  EXPECT_EQ(OhneEndung("/a/b/Oak.DRYX"), "Oak");
  EXPECT_EQ(Verzeichnis("/a/b/Oak.DRYX"), "/a/b/");
  EXPECT_EQ(Verzeichnis("Oak.DRYX"), "");
  EXPECT_EQ(Kleinbuchstaben("Oak.DRYX"), "oak.dryx");
}

}  // namespace

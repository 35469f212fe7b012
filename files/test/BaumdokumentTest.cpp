#include <gtest/gtest.h>

#include <cstring>

#include "Testumgebung.h"
#include "files/Baumdokument.h"
#include "leaf/Blattmodell.h"

namespace {

class BaumdokumentTest : public Programmzustand {
protected:
  Baumdokument Erfassen() {
    return DokumentErfassen(offen.Satz, offen.Blatt, offen.Zufallstabelle, offen.Texturen, fenster->Ansicht,
                            offen.BlattPixel, offen.BorkePixel, vorrat);
  }
  Status Wiederherstellen(const Baumdokument& d) {
    return DokumentWiederherstellen(d, offen, *fenster);
  }
  std::string Datei() { return DryxInhaltErzeugen(offen, fenster->Ansicht); }
  // Makes a texture of kind `art` loaded with texels of value `wert`.
  void Bild(int art, const std::string& name, uint8_t wert) {
    uint8_t* pixel = art == Blatttextur ? offen.BlattPixel : offen.BorkePixel;
    std::memset(pixel, wert, std::size_t(TexturGroesse) * TexturGroesse * 4);
    (art == Blatttextur ? offen.Texturen.BlattGeladen : offen.Texturen.BorkeGeladen) = true;
    (art == Blatttextur ? offen.Texturen.BlattName : offen.Texturen.BorkeName) = name;
  }

  Bildvorrat vorrat;
};

// Every kind of change a step can make, put back to the byte.
TEST_F(BaumdokumentTest, WiederherstellenGibtDieselbeDatei) {
  Bild(Blatttextur, "Blatt.jpg", 7);
  const Baumdokument vorher = Erfassen();
  const std::string datei = Datei();

  Setzen("Gravitation", -20);
  fenster->Felder.MittelastSetzen(false);
  Neuaufbauen();
  ZufallstabelleNeu(offen);
  fenster->Ansicht.Blattfarbe = {0.5f, 0.25f, 0.0f};
  TopologieWaehlen(offen.Blatt, *fenster, TopologieGitter, true);
  offen.Blatt.Punkte[3].z = -0.75f;
  offen.Blatt.Stielpunkt.x = 0.25f;
  Bild(Blatttextur, "anders.jpg", 9);
  Bild(Borketextur, "Rinde.bmp", 3);
  const Baumdokument nachher = Erfassen();
  ASSERT_NE(Datei(), datei);
  ASSERT_TRUE(vorher != nachher);

  ASSERT_TRUE(Wiederherstellen(vorher).Ok());
  EXPECT_EQ(Datei(), datei);
  EXPECT_TRUE(Erfassen() == vorher);
  EXPECT_EQ(offen.Blatt.Topologie, TopologieFaecher);
  EXPECT_TRUE(fenster->Blattfeld.ZahlAktiv);
  EXPECT_EQ(offen.BlattPixel[100], 7);
  EXPECT_FALSE(offen.Texturen.BorkeGeladen);
  EXPECT_EQ(fenster->BorkeLabel, "-");
  EXPECT_EQ(fenster->BlattLabel, "blatt.jpg");
  EXPECT_EQ(fenster->Felder.Parameterfeld(Parameterindex("Gravitation")).Text(), "10");

  ASSERT_TRUE(Wiederherstellen(nachher).Ok());
  EXPECT_TRUE(Erfassen() == nachher);
  EXPECT_EQ(offen.Blatt.Topologie, TopologieGitter);
  EXPECT_FALSE(fenster->Blattfeld.ZahlAktiv);
  EXPECT_EQ(offen.BorkePixel[5], 3);
  EXPECT_EQ(offen.BlattPixel[5], 9);
}

TEST_F(BaumdokumentTest, UnveraenderteBilderWerdenGeteilt) {
  Bild(Blatttextur, "a.jpg", 1);
  const Baumdokument a = Erfassen();
  Setzen("Laenge", 600);
  Neuaufbauen();
  const Baumdokument b = Erfassen();
  EXPECT_EQ(a.BlattBild.get(), b.BlattBild.get());
  offen.BlattPixel[0] = 2;
  EXPECT_NE(Erfassen().BlattBild.get(), a.BlattBild.get());
  EXPECT_EQ(a.BorkeBild, nullptr);  // not loaded
}

// Where a picture was read from goes with it: after an undo or "new tree"
// the exports and "save as" copy the picture the view shows, not the one
// loaded last under another name or from another folder.
TEST_F(BaumdokumentTest, DieHerkunftDerBilderGehtMit) {
  Bild(Borketextur, "rinde.jpg", 4);
  offen.Texturen.BorkePfad = "/baeume/a/rinde.jpg";
  const Baumdokument a = Erfassen();
  EXPECT_EQ(a.BorkePfad, "/baeume/a/rinde.jpg");
  // The same texels and name from another folder: another document.
  offen.Texturen.BorkePfad = "/baeume/b/rinde.jpg";
  const Baumdokument b = Erfassen();
  EXPECT_TRUE(a != b);
  Bild(Borketextur, "eiche.jpg", 8);
  offen.Texturen.BorkePfad = "/baeume/c/eiche.jpg";

  ASSERT_TRUE(Wiederherstellen(a).Ok());
  EXPECT_EQ(offen.Texturen.BorkeName, "rinde.jpg");
  EXPECT_EQ(offen.Texturen.BorkePfad, "/baeume/a/rinde.jpg");
  ASSERT_TRUE(Wiederherstellen(b).Ok());
  EXPECT_EQ(offen.Texturen.BorkePfad, "/baeume/b/rinde.jpg");
  EXPECT_TRUE(Erfassen() == b);
}

// The comparison sees every field of the file, down to the bit.
TEST_F(BaumdokumentTest, VergleichSiehtJedesBit) {
  const Baumdokument a = Erfassen();
  Baumdokument b = a;
  EXPECT_TRUE(a == b);
  b.Inhalt.Stielpunkt.z = -0.0f;
  EXPECT_TRUE(a != b);
  b = a;
  b.Inhalt.Zufall[999] += 0.005f;
  EXPECT_TRUE(a != b);
  b = a;
  b.Topologie = TopologieObjekt;
  EXPECT_TRUE(a != b);
  b = a;
  b.Inhalt.Texturpunkte.push_back({0.0f, 0.0f});
  EXPECT_TRUE(a != b);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Testumgebung.h"
#include "files/Vrml2Export.h"
#include "geometry/Emitter.h"
#include "leaf/Blattmodell.h"

namespace {

class Vrml2ExportTest : public Programmzustand {
protected:
  // Exports and splits the text into lines; every line must end in CR LF.
  std::vector<std::string> Exportieren() {
    std::string fehler;
    EXPECT_TRUE(VRML2Speichern(Pfad("baum.wrl"), fenster->Ansicht, Ordner(), fehler)) << fehler;
    const std::string text = DateiInhalt(Pfad("baum.wrl"));
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t ende = text.find("\r\n", start);
      EXPECT_NE(ende, std::string::npos) << "last line without CR LF";
      if (ende == std::string::npos) break;
      zeilen.push_back(text.substr(start, ende - start));
      start = ende + 2;
    }
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_EQ(OrdnerInhalt(Ordner()), std::vector<std::string>{"baum.wrl"}) << "scratch files left";
    return zeilen;
  }
  static std::size_t Finden(const std::vector<std::string>& zeilen, const std::string& zeile,
                            std::size_t ab = 0) {
    return std::size_t(std::find(zeilen.begin() + long(ab), zeilen.end(), zeile) - zeilen.begin());
  }
  static std::size_t Zaehlen(const std::vector<std::string>& zeilen, const std::string& zeile) {
    return std::size_t(std::count(zeilen.begin(), zeilen.end(), zeile));
  }
  void Blaetter(bool an) {
    fenster->BlaetterSetzen(an);
    Neuaufbauen();
  }
};

// Lines between an opening line and the next closing one.
std::size_t Zwischen(const std::vector<std::string>&, std::size_t auf, std::size_t zu) {
  return zu - auf - 1;
}

TEST_F(Vrml2ExportTest, StandardbaumMitBlaettern) {
  const auto z = Exportieren();
  ASSERT_GE(z.size(), 20u);
  EXPECT_EQ(z[0], "#VRML V2.0 utf8");
  EXPECT_EQ(z[1], "#created with Ramivo by Velmotrix");
  EXPECT_EQ(z[2], "DEF Tree Transform{  children[ ");
  EXPECT_EQ(z[3], "Shape {");
  EXPECT_EQ(z[4], "appearance Appearance {");
  EXPECT_EQ(z[5], "material Material { diffuseColor 0.4000 0.2000 0.1000 }");
  EXPECT_EQ(z[6], "}");
  EXPECT_EQ(z[7], "geometry DEF Tree IndexedFaceSet {");
  EXPECT_EQ(z[8], "creaseAngle 2");
  EXPECT_EQ(z[9], "coord Coordinate {");
  EXPECT_EQ(z[10], "point [");
  EXPECT_EQ(z[11], "45.000000 0.000000 0.000000,");  // z, y, x of the trunk's first ring point

  const std::size_t holzPunkteEnde = Finden(z, "]}", 10);
  EXPECT_EQ(Zwischen(z, 10, holzPunkteEnde), 3616u);
  const std::size_t holzIndex = Finden(z, "coordIndex [");
  EXPECT_EQ(holzIndex, holzPunkteEnde + 1);
  const std::size_t holzIndexEnde = Finden(z, "]", holzIndex);
  EXPECT_EQ(Zwischen(z, holzIndex, holzIndexEnde), 5424u);
  EXPECT_EQ(z[holzIndex + 1], "17,1,0,-1,");
  EXPECT_EQ(z[holzIndexEnde + 1], "texCoord TextureCoordinate {");
  EXPECT_EQ(z[holzIndexEnde + 2], "point [");
  const std::size_t uvEnde = Finden(z, "]}", holzIndexEnde + 2);
  EXPECT_EQ(Zwischen(z, holzIndexEnde + 2, uvEnde), 3616u);
  EXPECT_EQ(z[uvEnde + 1], "  } }");
  // One children list for both shapes.
  EXPECT_EQ(z[uvEnde + 2], "Shape {");
  EXPECT_EQ(Zaehlen(z, "children[ "), 0u);
  EXPECT_EQ(z[uvEnde + 4], "material Material { diffuseColor 0.0000 1.0000 0.0000 }");
  EXPECT_EQ(z[uvEnde + 6], "geometry DEF Leafs IndexedFaceSet {");

  const std::size_t blattPunkte = Finden(z, "point [", uvEnde + 6);
  const std::size_t blattPunkteEnde = Finden(z, "]}", blattPunkte);
  EXPECT_EQ(Zwischen(z, blattPunkte, blattPunkteEnde), 448u);
  const std::size_t blattIndexEnde = Finden(z, "]", blattPunkteEnde + 1);
  EXPECT_EQ(Zwischen(z, blattPunkteEnde + 1, blattIndexEnde), 320u);
  EXPECT_EQ(z[blattPunkteEnde + 2 + 5], "7,8,9,-1,");  // the second leaf's first triangle
  EXPECT_EQ(z[z.size() - 2], "  } }");
  EXPECT_EQ(z.back(), "]}");
  EXPECT_EQ(Zaehlen(z, "]"), 2u);  // the two coordIndex lists only
}

TEST_F(Vrml2ExportTest, OhneBlaetterEinShape) {
  Blaetter(false);
  const auto z = Exportieren();
  EXPECT_EQ(Zaehlen(z, "Shape {"), 1u);
  EXPECT_EQ(Finden(z, "geometry DEF Leafs IndexedFaceSet {"), z.size());
  EXPECT_EQ(z[z.size() - 2], "  } }");
  EXPECT_EQ(z.back(), "]}");
}

TEST_F(Vrml2ExportTest, StammAllein) {
  Setzen("AnzahlKnoten", 1);
  Blaetter(false);
  const auto z = Exportieren();
  const std::size_t index = Finden(z, "coordIndex [");
  EXPECT_EQ(Zwischen(z, 10, index - 1), 64u);
  EXPECT_EQ(Zwischen(z, index, Finden(z, "]", index)), 96u);
  EXPECT_EQ(z[index + 17], "16,17,0,-1,");
  EXPECT_EQ(z[index + 33], "33,17,16,-1,");
  EXPECT_EQ(z[11 + 4].substr(z[11 + 4].find(' ')), " 0.000000 45.000000,");
}

// MinRad 1000 keeps every branch from being drawn: empty wood lists.
TEST_F(Vrml2ExportTest, LeererDurchgangSchreibtLeereListen) {
  Setzen("MinRad", 1000);
  Neuaufbauen();
  const auto z = Exportieren();
  EXPECT_EQ(z[10], "point [");
  EXPECT_EQ(z[11], "]}");
  EXPECT_EQ(z[12], "coordIndex [");
  EXPECT_EQ(z[13], "]");
  EXPECT_EQ(z[16], "]}");
  EXPECT_EQ(z[17], "  } }");
  EXPECT_EQ(z[18], "Shape {");
}

TEST_F(Vrml2ExportTest, TexturblockeUndFarben) {
  fenster->Ansicht.Stammfarbe = {1.0f, 0.4f, 0.0f};
  Texturen.BorkeGeladen = true;
  Texturen.BorkeName = "Rinde.JPG";
  Texturen.BlattGeladen = true;
  Texturen.BlattName = "blatt.bmp";
  Texturen.Textur_zeigen = false;  // shown or not, a loaded texture is written
  const auto z = Exportieren();
  EXPECT_EQ(z[5], "material Material { diffuseColor 1.0000 0.4000 0.0000 }");
  const std::vector<std::string> rinde{"texture ImageTexture {", "url\"Rinde.JPG\"", "repeatS TRUE",
                                       "repeatT TRUE", "}", "}"};
  EXPECT_EQ(std::vector<std::string>(z.begin() + 6, z.begin() + 12), rinde);
  const std::size_t blatt = Finden(z, "url\"blatt.bmp\"");
  ASSERT_LT(blatt, z.size());
  EXPECT_EQ(z[blatt - 2], "material Material { diffuseColor 0.0000 1.0000 0.0000 }");
  EXPECT_EQ(z[blatt + 5], "geometry DEF Leafs IndexedFaceSet {");
}

TEST_F(Vrml2ExportTest, GeloeschteTexturFehlt) {
  Texturen.BorkeName = "Rinde.JPG";  // name kept, flag clear
  const auto z = Exportieren();
  EXPECT_EQ(Zaehlen(z, "texture ImageTexture {"), 0u);
  EXPECT_EQ(z[6], "}");
}

// Explicit texture coordinates: their list once, and the index triples
// repeated for every leaf.
TEST_F(Vrml2ExportTest, VarianteAMitZwoelfBlaettern) {
  Setzen("AnzahlKnoten", 1);
  Setzen("AnzahlBlaetter", 12);
  Neuaufbauen();
  Blatt.Texturpunkte = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0.25f, 0.75f}};
  Blatt.Texturdreiecke = {{0, 1, 2}, {0, 2, 3}, {1, 2, 3}, {3, 2, 1}, {0, 3, 1}};
  Blatt.AnzahlTexturpunkte = 4;
  Blatt.AnzahlTexturdreiecke = 5;
  const auto z = Exportieren();
  EXPECT_EQ(ZaehlerBlaetter, 12);
  const std::size_t leafs = Finden(z, "geometry DEF Leafs IndexedFaceSet {");
  const std::size_t tc = Finden(z, "texCoord TextureCoordinate {", leafs);
  ASSERT_LT(tc + 8, z.size());
  EXPECT_EQ(z[tc + 1], "point [");
  EXPECT_EQ(z[tc + 2], "0.000000 0.000000,");
  EXPECT_EQ(z[tc + 4], "0.500000 1.000000,");
  EXPECT_EQ(z[tc + 6], "]}");
  EXPECT_EQ(z[tc + 7], "texCoordIndex [");
  for (int blatt = 0; blatt < 12; ++blatt) {
    EXPECT_EQ(z[tc + 8 + std::size_t(blatt) * 5], "0,1,2,-1");
    EXPECT_EQ(z[tc + 12 + std::size_t(blatt) * 5], "0,3,1,-1");
  }
  EXPECT_EQ(z[tc + 8 + 60], "]");
  EXPECT_EQ(z[tc + 9 + 60], "  } }");
}

TEST_F(Vrml2ExportTest, UnbeschreibbaresZielMeldetUndRaeumtAuf) {
  std::string fehler;
  EXPECT_FALSE(VRML2Speichern(Pfad("fehlt/baum.wrl"), fenster->Ansicht, Ordner(), fehler));
  EXPECT_FALSE(fehler.empty());
  EXPECT_TRUE(OrdnerInhalt(Ordner()).empty());
}

TEST_F(Vrml2ExportTest, FehlenderZwischenordnerMeldetOhneAusgabe) {
  DateiSchreiben(Pfad("baum.wrl"), "alt");
  std::string fehler;
  EXPECT_FALSE(VRML2Speichern(Pfad("baum.wrl"), fenster->Ansicht, Pfad("fehlt"), fehler));
  EXPECT_NE(fehler.find("TEMP_POINT_DATEI.TMP"), std::string::npos) << fehler;
  EXPECT_EQ(DateiInhalt(Pfad("baum.wrl")), "alt");
  EXPECT_EQ(OrdnerInhalt(Ordner()), std::vector<std::string>{"baum.wrl"});
}

}  // namespace

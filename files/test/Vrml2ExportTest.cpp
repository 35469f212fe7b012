/*
 * Tests VRML2Speichern, which writes the held tree as VRML 2.0 text: a wood shape and, when leaves
 * are on, a leaf shape under one Transform. The fixture builds a Baumquelle from the held
 * parameters, random table and leaf model, and an appearance from the textures and view with the
 * scratch folder to search. Exportieren splits the output into lines, requires CR LF endings and
 * checks that no other file is left behind. Tests find blocks with Finden and measure lists with
 * Zwischen. They check list lengths, colours and texture blocks, escaping of texture names,
 * refusal of control characters, copying of pictures beside the target and the optional cut-out
 * leaf PNG.
 */
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "Testumgebung.h"
#include "files/Vrml2Export.h"
#include "geometry/Emitter.h"
#include "leaf/Blattmodell.h"

namespace {

class Vrml2ExportTest : public Programmzustand {
protected:
  // Exports and splits the text into lines; every line must end in CR LF.
  Ergebnis<Exportbericht> Schreiben(const std::string& pfad) {
    Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
    // The scratch folder is the only place the appearance looks for the texture pictures.
    return VRML2Speichern(pfad, quelle, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}));
  }
  std::vector<std::string> Exportieren() {
    const Ergebnis<Exportbericht> ergebnis = Schreiben(Pfad("baum.wrl"));
    // The message after << is only evaluated when the check fails, so reading Problem() of a
    // successful result never happens.
    EXPECT_TRUE(ergebnis.Ok()) << ergebnis.Problem().Meldung;
    const std::string text = DateiInhalt(Pfad("baum.wrl"));
    std::vector<std::string> zeilen;
    std::size_t start = 0;
    // Each pass takes the text up to the next CR LF. A trailing piece without one is reported and
    // ends the loop.
    while (start < text.size()) {
      const std::size_t ende = text.find("\r\n", start);
      EXPECT_NE(ende, std::string::npos) << "last line without CR LF";
      if (ende == std::string::npos) break;
      zeilen.push_back(text.substr(start, ende - start));
      start = ende + 2;
    }
    // The first LF has to come directly after the first CR LF, so no bare LF appears before it.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    // The target must be the only file in the folder afterwards.
    EXPECT_EQ(OrdnerInhalt(Ordner()), std::vector<std::string>{"baum.wrl"}) << "scratch files left";
    return zeilen;
  }
  static std::size_t Finden(const std::vector<std::string>& zeilen, const std::string& zeile,
                            std::size_t ab = 0) {
    // Returns the index of the first matching line from ab on, or zeilen.size() when there is
    // none, which the tests use to mean absent.
    return std::size_t(std::find(zeilen.begin() + long(ab), zeilen.end(), zeile) - zeilen.begin());
  }
  static std::size_t Zaehlen(const std::vector<std::string>& zeilen, const std::string& zeile) {
    return std::size_t(std::count(zeilen.begin(), zeilen.end(), zeile));
  }
  void Blaetter(bool an) {
    fenster->BlaetterSetzen(an);
    // The tree is rebuilt, so the changed leaf switch reaches the geometry being exported.
    Neuaufbauen();
  }
};

// Lines between an opening line and the next closing one.
std::size_t Zwischen(const std::vector<std::string>&, std::size_t auf, std::size_t zu) {
  // For example, "point [" at 10 and "]}" at 3627 leave 3616 lines between them.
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

  // The search starts at the wood's "point [" line, so this "]}" closes the wood point list: 3616
  // points.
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
  // The wood has as many texture coordinates as points.
  EXPECT_EQ(Zwischen(z, holzIndexEnde + 2, uvEnde), 3616u);
  EXPECT_EQ(z[uvEnde + 1], "  } }");
  // One children list for both shapes.
  EXPECT_EQ(z[uvEnde + 2], "Shape {");
  // The header line carries "children[ " together with other text, so no line is exactly that.
  EXPECT_EQ(Zaehlen(z, "children[ "), 0u);
  EXPECT_EQ(z[uvEnde + 4], "material Material { diffuseColor 0.0000 1.0000 0.0000 }");
  EXPECT_EQ(z[uvEnde + 6], "geometry DEF Leafs IndexedFaceSet {");
  EXPECT_EQ(z[uvEnde + 7], "solid FALSE");  // mended: leaves are two-sided
  EXPECT_EQ(z[uvEnde + 8], "creaseAngle 2");
  // Only the leaf shape is two-sided.
  EXPECT_EQ(Zaehlen(z, "solid FALSE"), 1u);

  const std::size_t blattPunkte = Finden(z, "point [", uvEnde + 6);
  const std::size_t blattPunkteEnde = Finden(z, "]}", blattPunkte);
  EXPECT_EQ(Zwischen(z, blattPunkte, blattPunkteEnde), 448u);
  const std::size_t blattIndexEnde = Finden(z, "]", blattPunkteEnde + 1);
  EXPECT_EQ(Zwischen(z, blattPunkteEnde + 1, blattIndexEnde), 320u);
  EXPECT_EQ(z[blattPunkteEnde + 2 + 5], "7,8,9,-1,");  // the second leaf's first triangle
  EXPECT_EQ(z[z.size() - 2], "  } }");
  EXPECT_EQ(z.back(), "]}");
  // Lines that are exactly "]" close only index lists; point lists close with "]}".
  EXPECT_EQ(Zaehlen(z, "]"), 2u);  // the two coordIndex lists only
}

TEST_F(Vrml2ExportTest, OhneBlaetterEinShape) {
  Blaetter(false);
  const auto z = Exportieren();
  EXPECT_EQ(Zaehlen(z, "Shape {"), 1u);
  // Finden returns the line count when the leaf geometry is absent.
  EXPECT_EQ(Finden(z, "geometry DEF Leafs IndexedFaceSet {"), z.size());
  EXPECT_EQ(z[z.size() - 2], "  } }");
  EXPECT_EQ(z.back(), "]}");
}

TEST_F(Vrml2ExportTest, StammAllein) {
  Setzen("AnzahlKnoten", 1);
  Blaetter(false);
  const auto z = Exportieren();
  const std::size_t index = Finden(z, "coordIndex [");
  // The trunk alone has 64 points, between "point [" at 10 and the "]}" just before "coordIndex
  // [", and 96 index lines.
  EXPECT_EQ(Zwischen(z, 10, index - 1), 64u);
  EXPECT_EQ(Zwischen(z, index, Finden(z, "]", index)), 96u);
  EXPECT_EQ(z[index + 17], "16,17,0,-1,");
  EXPECT_EQ(z[index + 33], "33,17,16,-1,");
  // Only the part after the first number of the fifth point line is compared.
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
  // The trunk colour is written with four decimals per component.
  fenster->Ansicht.Stammfarbe = {1.0f, 0.4f, 0.0f};
  offen.Texturen.BorkeGeladen = true;
  offen.Texturen.BorkeName = "Rinde.JPG";
  offen.Texturen.BlattGeladen = true;
  offen.Texturen.BlattName = "blatt.bmp";
  offen.Texturen.Textur_zeigen = false;  // shown or not, a loaded texture is written
  const auto z = Exportieren();
  EXPECT_EQ(z[5], "material Material { diffuseColor 1.0000 0.4000 0.0000 }");
  // Mended: a blank after url.
  const std::vector<std::string> rinde{"texture ImageTexture {", "url \"Rinde.JPG\"", "repeatS TRUE",
                                       "repeatT TRUE", "}", "}"};
  EXPECT_EQ(std::vector<std::string>(z.begin() + 6, z.begin() + 12), rinde);
  const std::size_t blatt = Finden(z, "url \"blatt.bmp\"");
  ASSERT_LT(blatt, z.size());
  EXPECT_EQ(z[blatt - 2], "material Material { diffuseColor 0.0000 1.0000 0.0000 }");
  EXPECT_EQ(z[blatt + 5], "geometry DEF Leafs IndexedFaceSet {");
  EXPECT_EQ(z[blatt + 6], "solid FALSE");
}

TEST_F(Vrml2ExportTest, GeloeschteTexturFehlt) {
  offen.Texturen.BorkeName = "Rinde.JPG";  // name kept, flag clear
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
  // Four texture points and five texture triangles give five index lines per leaf; twelve leaves
  // make 60 lines, so "]" sits at tc + 8 + 60.
  offen.Blatt.Texturpunkte = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0.25f, 0.75f}};
  offen.Blatt.Texturdreiecke = {{0, 1, 2}, {0, 2, 3}, {1, 2, 3}, {3, 2, 1}, {0, 3, 1}};
  offen.Blatt.AnzahlTexturpunkte = 4;
  offen.Blatt.AnzahlTexturdreiecke = 5;
  // A counting pass confirms the rebuilt tree has exactly 12 leaves.
  Zaehlausgabe zaehler;
  BaumAusgeben(zaehler, offen, offen.Blatt);
  EXPECT_EQ(offen.ZaehlerBlaetter, 12);
  const auto z = Exportieren();
  const std::size_t leafs = Finden(z, "geometry DEF Leafs IndexedFaceSet {");
  const std::size_t tc = Finden(z, "texCoord TextureCoordinate {", leafs);
  ASSERT_LT(tc + 8, z.size());
  EXPECT_EQ(z[tc + 1], "point [");
  EXPECT_EQ(z[tc + 2], "0.000000 0.000000,");
  EXPECT_EQ(z[tc + 4], "0.500000 1.000000,");
  EXPECT_EQ(z[tc + 6], "]}");
  EXPECT_EQ(z[tc + 7], "texCoordIndex [");
  for (int blatt = 0; blatt < 12; ++blatt) {
    // Unlike the coordIndex lines, these index lines carry no trailing comma.
    EXPECT_EQ(z[tc + 8 + std::size_t(blatt) * 5], "0,1,2,-1");
    EXPECT_EQ(z[tc + 12 + std::size_t(blatt) * 5], "0,3,1,-1");
  }
  EXPECT_EQ(z[tc + 8 + 60], "]");
  EXPECT_EQ(z[tc + 9 + 60], "  } }");
}

TEST_F(Vrml2ExportTest, UnbeschreibbaresZielMeldetUndRaeumtAuf) {
  // The parent folder "fehlt" does not exist. The error names the target path and leaves the
  // scratch folder empty.
  const Ergebnis<Exportbericht> ergebnis = Schreiben(Pfad("fehlt/baum.wrl"));
  ASSERT_FALSE(ergebnis.Ok());
  EXPECT_EQ(ergebnis.Problem().Art, Fehlerart::Datei);
  EXPECT_EQ(ergebnis.Problem().Datei, Pfad("fehlt/baum.wrl"));
  EXPECT_TRUE(OrdnerInhalt(Ordner()).empty());
}

// No scratch file in the working folder either: the export needs no
// folder of its own and writes nothing but its target.
TEST_F(Vrml2ExportTest, KeineZwischendateiImArbeitsordner) {
  // The export runs with an empty "arbeit" folder as the working folder. The old working folder is
  // restored before the checks so later tests run where they expect.
  ASSERT_EQ(::mkdir(Pfad("arbeit").c_str(), 0755), 0);
  char alt[4096];
  ASSERT_NE(::getcwd(alt, sizeof alt), nullptr);
  ASSERT_EQ(::chdir(Pfad("arbeit").c_str()), 0);
  DateiSchreiben(Pfad("baum.wrl"), "alt");
  const Ergebnis<Exportbericht> ergebnis = Schreiben(Pfad("baum.wrl"));
  EXPECT_EQ(::chdir(alt), 0);
  EXPECT_TRUE(ergebnis.Ok()) << ergebnis.Problem().Meldung;
  EXPECT_TRUE(OrdnerInhalt(Pfad("arbeit")).empty());
  EXPECT_NE(DateiInhalt(Pfad("baum.wrl")), "alt");
  ::rmdir(Pfad("arbeit").c_str());
}

struct NamenFall {
  const char* Name;
  const char* Zeile;  // the url line, or "" when the export is refused
};

class TexturnamenTest : public Vrml2ExportTest, public testing::WithParamInterface<NamenFall> {};

// A name from a tree file never ends the VRML string early.
TEST_P(TexturnamenTest, NameStehtNurAlsZeichenkette) {
  offen.Texturen.BorkeGeladen = true;
  // Quotes and backslashes are escaped with a backslash: a" becomes a\" and two backslashes become
  // four. CR LF, tab and DEL make the export fail with no file written.
  offen.Texturen.BorkeName = GetParam().Name;
  const Ergebnis<Exportbericht> ergebnis = Schreiben(Pfad("baum.wrl"));
  if (std::string(GetParam().Zeile).empty()) {
    ASSERT_FALSE(ergebnis.Ok());
    EXPECT_NE(ergebnis.Problem().Meldung.find("control character"), std::string::npos) << ergebnis.Problem().Meldung;
    EXPECT_EQ(ergebnis.Problem().Art, Fehlerart::Eingabe);
    EXPECT_EQ(ergebnis.Problem().Datei, Pfad("baum.wrl"));
    EXPECT_FALSE(Existiert(Pfad("baum.wrl")));
    return;
  }
  ASSERT_TRUE(ergebnis.Ok()) << ergebnis.Problem().Meldung;
  const std::string text = DateiInhalt(Pfad("baum.wrl"));
  // The url line has to stand whole between two CR LFs.
  EXPECT_NE(text.find(std::string("\r\n") + GetParam().Zeile + "\r\n"), std::string::npos) << text.substr(0, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, TexturnamenTest,
    testing::Values(NamenFall{"rinde.jpg", "url \"rinde.jpg\""},
                    NamenFall{"a\" } Shape { \".jpg", "url \"a\\\" } Shape { \\\".jpg\""},
                    NamenFall{"b\\\\.jpg", "url \"b\\\\\\\\.jpg\""},
                    NamenFall{"zeile\r\nurl.jpg", ""}, NamenFall{"tab\t.jpg", ""},
                    NamenFall{"del\x7f.jpg", ""}));

// Mended: the pictures a file names travel with it to another folder; a
// different file of the same name there is left alone and named.
TEST_F(Vrml2ExportTest, BilderNebenDenExport) {
  // The pictures lie in the scratch folder. "anderswo" holds a different blatt.bmp, which the
  // export must keep.
  DateiSchreiben(Pfad("rinde.jpg"), "RINDE");
  DateiSchreiben(Pfad("blatt.bmp"), "BLATT");
  offen.Texturen.BorkeGeladen = offen.Texturen.BlattGeladen = true;
  offen.Texturen.BorkeName = "rinde.jpg";
  offen.Texturen.BlattName = "blatt.bmp";
  ASSERT_EQ(::mkdir(Pfad("anderswo").c_str(), 0755), 0);
  DateiSchreiben(Pfad("anderswo/blatt.bmp"), "FREMD");
  const Ergebnis<Exportbericht> ergebnis = Schreiben(Pfad("anderswo/baum.wrl"));
  ASSERT_TRUE(ergebnis.Ok()) << ergebnis.Problem().Meldung;
  EXPECT_EQ(DateiInhalt(Pfad("anderswo/rinde.jpg")), "RINDE");
  EXPECT_EQ(DateiInhalt(Pfad("anderswo/blatt.bmp")), "FREMD");
  ASSERT_EQ(ergebnis.Wert().Hinweise.size(), 1u);
  EXPECT_NE(ergebnis.Wert().Hinweise[0].find("blatt.bmp"), std::string::npos) << ergebnis.Wert().Hinweise[0];
  EXPECT_NE(ergebnis.Wert().Hinweise[0].find("different"), std::string::npos) << ergebnis.Wert().Hinweise[0];

  // Beside the pictures nothing is copied, and nothing is said.
  const Ergebnis<Exportbericht> daheim = Schreiben(Pfad("baum.wrl"));
  // Exporting into the folder that already holds the pictures copies nothing and gives no notes.
  ASSERT_TRUE(daheim.Ok()) << daheim.Problem().Meldung;
  EXPECT_TRUE(daheim.Wert().Hinweise.empty());
  for (const char* name : {"anderswo/rinde.jpg", "anderswo/blatt.bmp", "anderswo/baum.wrl"})
    std::remove(Pfad(name).c_str());
  ::rmdir(Pfad("anderswo").c_str());
}

// Asked for, the cut-out leaf picture lies beside the file as NAME_leaf.png
// (opaque where the view draws the leaf, transparent elsewhere); the file
// itself stays as it is without the option, naming the leaf picture.
TEST_F(Vrml2ExportTest, AusschnittDanebenAufWunsch) {
  // The picture is 8 by 4 pixels, 3 bytes each, all black except the green byte (offset 1) of row
  // 1 at x 2 to 5; row 1 starts at pixel 8.
  std::vector<uint8_t> blatt(8 * 4 * 3, 0);
  for (int x = 2; x < 6; ++x) blatt[std::size_t(8 + x) * 3 + 1] = 200;  // second row: green
  DateiSchreiben(Pfad("blatt.bmp"), BmpDaten(8, 4, blatt));
  offen.Texturen.BlattGeladen = true;
  offen.Texturen.BlattName = "blatt.bmp";
  Baumquelle ohne(offen.Satz, offen.Zufallstabelle, offen.Blatt);
  ASSERT_TRUE(VRML2Speichern(Pfad("ohne.wrl"), ohne, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()})).Ok());
  EXPECT_FALSE(Existiert(Pfad("ohne_leaf.png")));
  Exportoptionen optionen;
  optionen.Ausschnitt = true;
  Baumquelle mit(offen.Satz, offen.Zufallstabelle, offen.Blatt);
  const Ergebnis<Exportbericht> e =
      VRML2Speichern(Pfad("mit.wrl"), mit, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}), optionen);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  EXPECT_TRUE(e.Wert().Hinweise.empty());
  // The option changes nothing in the VRML text. It only adds the PNG, named after the target's
  // stem: mit.wrl gives mit_leaf.png.
  EXPECT_TRUE(DateiInhalt(Pfad("mit.wrl")) == DateiInhalt(Pfad("ohne.wrl")));
  EXPECT_NE(DateiInhalt(Pfad("mit.wrl")).find("url \"blatt.bmp\""), std::string::npos);
  const std::string png = DateiInhalt(Pfad("mit_leaf.png"));
  // Bytes 1 to 3 of a PNG signature read "PNG".
  ASSERT_EQ(png.substr(1, 3), "PNG");
  tinygltf::Image bild;
  std::string fehler, warnung;
  ASSERT_TRUE(tinygltf::LoadImageData(&bild, 0, &fehler, &warnung, 0, 0,
                                      reinterpret_cast<const unsigned char*>(png.data()), int(png.size()), nullptr))
      << fehler;
  // The image has four components; alpha must be 255 exactly at the green pixels and 0 everywhere
  // else.
  ASSERT_EQ(bild.component, 4);
  ASSERT_EQ(bild.width, 8);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(bild.image[std::size_t(y * 8 + x) * 4 + 3], y == 1 && x >= 2 && x < 6 ? 255 : 0) << x << "," << y;
}

}  // namespace

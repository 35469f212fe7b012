#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "leaf/Vrml97Leser.h"

namespace {

struct P3 {
  float X, Y, Z;  // in the file's axes
};

struct Dreieck {
  int64_t a, b, c;
};

// A file in one of the styles modelling programs write, and the mesh it holds:
// the points where the file's Transforms place them, in the file's axes.
struct StilFall {
  const char* Name;
  std::string Inhalt;
  std::vector<P3> Punkte;
  std::vector<Dreieck> Dreiecke;
  std::size_t Texturpunkte = 0;
  std::vector<Dreieck> Texturdreiecke = {};
};

std::ostream& operator<<(std::ostream& os, const StilFall& f) { return os << f.Name; }

class Vrml97StilTest : public ::testing::TestWithParam<StilFall> {};

TEST_P(Vrml97StilTest, LiestPunkteUndDreiecke) {
  const StilFall& f = GetParam();
  const Ergebnis<Rohblatt> e = Vrml97Lesen(f.Inhalt);
  ASSERT_TRUE(e) << e.Problem().Meldung;
  const Rohblatt& n = e.Wert();
  ASSERT_EQ(n.Punkte.size(), f.Punkte.size());
  EXPECT_EQ(n.Punktzahl, f.Punkte.size());
  for (std::size_t i = 0; i < f.Punkte.size(); ++i) {
    // The reader hands the points over as the leaf's (Z, Y, X).
    EXPECT_NEAR(n.Punkte[i].x, f.Punkte[i].Z, 1e-5) << "point " << i;
    EXPECT_NEAR(n.Punkte[i].y, f.Punkte[i].Y, 1e-5) << "point " << i;
    EXPECT_NEAR(n.Punkte[i].z, f.Punkte[i].X, 1e-5) << "point " << i;
  }
  ASSERT_EQ(n.Dreiecke.size(), f.Dreiecke.size());
  for (std::size_t i = 0; i < f.Dreiecke.size(); ++i) {
    EXPECT_EQ(n.Dreiecke[i].a, f.Dreiecke[i].a) << "triangle " << i;
    EXPECT_EQ(n.Dreiecke[i].b, f.Dreiecke[i].b) << "triangle " << i;
    EXPECT_EQ(n.Dreiecke[i].c, f.Dreiecke[i].c) << "triangle " << i;
  }
  EXPECT_EQ(n.Texturpunkte.size(), f.Texturpunkte);
  ASSERT_EQ(n.Texturdreiecke.size(), f.Texturdreiecke.size());
  for (std::size_t i = 0; i < f.Texturdreiecke.size(); ++i) {
    EXPECT_EQ(n.Texturdreiecke[i].a, f.Texturdreiecke[i].a) << "texture triangle " << i;
    EXPECT_EQ(n.Texturdreiecke[i].b, f.Texturdreiecke[i].b) << "texture triangle " << i;
    EXPECT_EQ(n.Texturdreiecke[i].c, f.Texturdreiecke[i].c) << "texture triangle " << i;
  }
}

const std::string Kopf = "#VRML V2.0 utf8\n";
const std::string Dreieck3 = "coord Coordinate { point [ 1 0 0, 0 1 0, 0 0 0 ] } coordIndex [ 0 1 2 -1 ]";
const std::vector<P3> Dreieckpunkte = {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}};

std::string Form(const std::string& flaechensatz) {
  return "Shape { appearance Appearance { material Material { diffuseColor 0 1 0 } }\n"
         "  geometry IndexedFaceSet { solid FALSE " + flaechensatz + " } }\n";
}

std::string MitCrLf(const std::string& text) {
  std::string aus;
  for (char c : text) aus += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return aus;
}

std::string Sechseck() {
  return Kopf + Form("coord Coordinate { point [ 0 0 0, 0 1 -1, 0 2 -1, 0 3 0, 0 2 1, 0 1 1 ] }\n"
                     "coordIndex [ 0 1 2 3 4 5 -1 ]");
}

INSTANTIATE_TEST_SUITE_P(
    Stile, Vrml97StilTest,
    ::testing::Values(
        StilFall{"LeerzeichenStattKommas",
                 Kopf + Form("coord Coordinate { point [ 1 0 0 0 1 0 0 0 0 ] } coordIndex [ 0 1 2 -1 ]"),
                 Dreieckpunkte, {{0, 1, 2}}},
        StilFall{"KommasUeberall",
                 Kopf + Form("coord Coordinate { point [ 1,0,0, 0,1,0, 0,0,0, ] } coordIndex [ 0,1,2,-1, ]"),
                 Dreieckpunkte, {{0, 1, 2}}},
        StilFall{"Kommentare",
                 Kopf + "# translation 5 5 5 and a coordIndex [ 7 ] in a comment\n" +
                     Form("coord Coordinate { point [ # x y z\n 1 0 0, # first [ ] { }\n 0 1 0,\n"
                          "# 9 9 9,\n 0 0 0 ] }\n coordIndex [ 0 1 # the tip\n 2 -1 ]"),
                 Dreieckpunkte, {{0, 1, 2}}},
        StilFall{"DefUndUse",
                 Kopf + "Shape { geometry PointSet { coord DEF Punkte Coordinate { point [ 1 0 0 0 1 0 0 0 0 ] } } }\n" +
                     Form("coord USE Punkte coordIndex [ 0 1 2 -1 ]") + "DEF B Transform { } Group { children USE B }\n",
                 Dreieckpunkte, {{0, 1, 2}}},
        StilFall{"DefDerGanzenForm",
                 Kopf + "DEF Blatt_Objekt Transform { translation 0 0 1 children DEF Form1 " + Form(Dreieck3) +
                     "}\nTransform { translation 7 7 7 children USE Form1 }\n",
                 {{1, 0, 1}, {0, 1, 1}, {0, 0, 1}}, {{0, 1, 2}}},
        // Scale first, then the rotation (a quarter turn about z), then the
        // outer translation.
        StilFall{"VerschachtelteTransforms",
                 Kopf + "Transform { translation 1 0 0 rotation 0 0 1 1.5707963\n children [\n"
                        "  Transform { scale 2 1 1 children [ " + Form(Dreieck3) + " ] }\n ] }\n",
                 {{1, 2, 0}, {0, 0, 0}, {1, 0, 0}}, {{0, 1, 2}}},
        StilFall{"FelderHinterDenKindern",
                 Kopf + "Transform { children [ " + Form(Dreieck3) + " ] translation 0 0 1 scale 1 3 1 }\n",
                 {{1, 0, 1}, {0, 3, 1}, {0, 0, 1}}, {{0, 1, 2}}},
        StilFall{"DrehungUmEineMitte",
                 Kopf + "Transform { center 1 0 0 rotation 0 0 1 1.5707963 children " +
                     Form("coord Coordinate { point [ 2 0 0, 1 1 0, 1 0 0 ] } coordIndex [ 0 1 2 ]") + "}\n",
                 {{1, 1, 0}, {0, 0, 0}, {1, 0, 0}}, {{0, 1, 2}}},
        // The scale along x, turned a quarter about z, stretches along y.
        StilFall{"GroessendrehungRichtetDieStreckungAus",
                 Kopf + "Transform { scale 2 1 1 scaleOrientation 0 0 1 1.5707963 children " + Form(Dreieck3) + "}\n",
                 {{1, 0, 0}, {0, 2, 0}, {0, 0, 0}}, {{0, 1, 2}}},
        StilFall{"LichtUndAnsichtDavor",
                 Kopf + "Viewpoint { position 0 0 10 orientation 0 1 0 0.3 }\n"
                        "Transform { translation 5 5 5 rotation 1 0 0 1 children [ PointLight { location 1 2 3 } ] }\n"
                        "Transform { children [ Transform { translation 9 9 9 } " + Form(Dreieck3) + " ] }\n",
                 Dreieckpunkte, {{0, 1, 2}}},
        StilFall{"TexturindizesVorDenIndizes",
                 Kopf + Form("texCoordIndex [ 3 2 1 0 -1 ]\n"
                             "texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1, 0 1 ] }\n"
                             "coordIndex [ 0 1 2 3 -1 ]\n"
                             "coord Coordinate { point [ 0 0 0, 0 0 1, 0 1 1, 0 1 0 ] }"),
                 {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}}, 4, {{3, 2, 1}, {3, 1, 0}}},
        StilFall{"SechseckAlsFaecher", Sechseck(),
                 {{0, 0, 0}, {0, 1, -1}, {0, 2, -1}, {0, 3, 0}, {0, 2, 1}, {0, 1, 1}},
                 {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}}},
        StilFall{"CrLf", MitCrLf(Kopf + "# a comment\nTransform { translation 0 1 0\n children [\n" + Form(Dreieck3) + "] }\n"),
                 {{1, 1, 0}, {0, 2, 0}, {0, 1, 0}}, {{0, 1, 2}}},
        StilFall{"ProtoRouteScriptUndTexte",
                 Kopf + "PROTO Falle [ field SFVec3f t 1 1 1 ] { Transform { translation IS t children Shape { geometry "
                        "IndexedFaceSet { coord Coordinate { point [ 5 5 5 ] } coordIndex [ 0 0 0 ] } } } }\n"
                        "EXTERNPROTO Draussen [ field SFFloat f ] [ \"a.wrl#D\" \"b.wrl\" ]\n"
                        "WorldInfo { title \"} ] { [ coordIndex \\\" #\" info [ \"a\" \"b\" ] }\n"
                        "DEF Z TimeSensor { loop TRUE cycleInterval 2 }\n"
                        "Script { eventIn SFTime zeit eventOut SFVec3f ort field SFNode n NULL field MFInt32 l [ 1 2 ] "
                        "url \"javascript: function zeit(t) { }\" }\n"
                        "Falle { t 0 0 0 }\n"
                        "ROUTE Z.fraction_changed TO Y.set_fraction\n" + Form(Dreieck3),
                 Dreieckpunkte, {{0, 1, 2}}},
        StilFall{"InGruppenVerschiedenerArt",
                 "\xEF\xBB\xBF" + Kopf + "Group { children [ Switch { whichChoice 0 choice [ Anchor { url \"x\" children [ "
                        "Collision { collide FALSE children [ Billboard { children [ " + Form(Dreieck3) + " ] } ] } ] } ] } ] }\n",
                 Dreieckpunkte, {{0, 1, 2}}},
        // What an exporter of the 2.4x days wrote, in its layout.
        StilFall{"AlteExporterArt",
                 Kopf + "\n# exported\nNavigationInfo {\n\theadlight FALSE\n\tvisibilityLimit 100.0\n\ttype [\"EXAMINE\", \"ANY\"]\n}\n"
                        "Background { skyColor 0.05 0.05 0.05 }\n"
                        "DEF OB_Lamp Transform {\n\ttranslation 4.07 1.00 5.90\n\tchildren [ DEF LA_Lamp PointLight { intensity 1 } ]\n}\n"
                        "DEF OB_Blatt\nTransform {\n\ttranslation 0.000000 0.000000 0.500000\n\trotation 1.000000 0.000000 0.000000 -1.570796\n"
                        "\tscale 1.000000 1.000000 2.000000\n\tchildren [\n\t\tShape {\n\t\t\tappearance Appearance {\n"
                        "\t\t\t\ttexture ImageTexture { url \"blatt.png\" }\n\t\t\t}\n\t\t\tgeometry IndexedFaceSet {\n"
                        "\t\t\t\tsolid FALSE\n\t\t\t\tcoord DEF coord_Blatt Coordinate {\n\t\t\t\t\tpoint [\n"
                        "\t\t\t\t\t\t0.000000 0.000000 0.000000 \n\t\t\t\t\t\t0.500000 0.000000 0.000000 \n"
                        "\t\t\t\t\t\t0.500000 1.000000 0.000000 \n\t\t\t\t\t\t0.000000 1.000000 0.000000 \n\t\t\t\t\t]\n\t\t\t\t}\n"
                        "\t\t\t\ttexCoord TextureCoordinate {\n\t\t\t\t\tpoint [\n\t\t\t\t\t\t0 0\n\t\t\t\t\t\t1 0\n"
                        "\t\t\t\t\t\t1 1\n\t\t\t\t\t\t0 1\n\t\t\t\t\t]\n\t\t\t\t}\n"
                        "\t\t\t\tcoordIndex [\n\t\t\t\t\t0 1 2 3 -1\n\t\t\t\t]\n\t\t\t\ttexCoordIndex [\n\t\t\t\t\t0 1 2 3 -1\n\t\t\t\t]\n"
                        "\t\t\t}\n\t\t}\n\t]\n}\n",
                 // (x, y, z) -> scale (x, y, 2z) -> rotation -90 deg about x: (x, 2z, -y) -> + (0, 0, 0.5).
                 {{0, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 0, -0.5f}},
                 {{0, 1, 2}, {0, 2, 3}}, 4, {{0, 1, 2}, {0, 2, 3}}}),
    [](const ::testing::TestParamInfo<StilFall>& fall) { return std::string(fall.param.Name); });

}  // namespace

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BlattTestHilfen.h"
#include "leaf/Blattobjekt.h"

namespace fs = std::filesystem;

namespace {

// An upright leaf, stem at the origin, tip at (0, 1, 0), blade in the
// file's X-Y plane.
const char* const ObjBlatt =
    "# leaf\no Blatt\nv 0 0 0\nv 0.25 0.5 0\nv 0 1 0\nv -0.25 0.5 0\n"
    "vt 0.5 0\nvt 1 0.5\nvt 0.5 1\nvt 0 0.5\nf 1/1 2/2 3/3 4/4\n";

// The same leaf lying in the X-Z plane of a Y-up file, tip towards -Z.
const char* const PlyBlatt =
    "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
    "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
    "0 0 0\n0.25 0 -0.5\n0 0 -1\n-0.25 0 -0.5\n4 0 1 2 3\n";

const char* const StlBlatt =
    "solid blatt\n"
    "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 0.25 0.5 0\nvertex 0 1 0\nendloop\nendfacet\n"
    "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 0 1 0\nvertex -0.25 0.5 0\nendloop\nendfacet\n"
    "endsolid blatt\n";

// The stored leaf of all three in their plane: x across, y along.
const std::vector<CVektor> FlachesBlatt = {{0.5f, 0, 0}, {0.75f, 0.5f, 0}, {0.5f, 1, 0}, {0.25f, 0.5f, 0}};

void Anhaengen(std::string& puffer, const void* daten, std::size_t groesse) {
  puffer.append(static_cast<const char*>(daten), groesse);
}

std::string Base64(const std::string& d) {
  static const char* z = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string aus;
  for (std::size_t i = 0; i < d.size(); i += 3) {
    const uint32_t n = uint32_t(uint8_t(d[i])) << 16 | (i + 1 < d.size() ? uint32_t(uint8_t(d[i + 1])) << 8 : 0) |
                       (i + 2 < d.size() ? uint32_t(uint8_t(d[i + 2])) : 0);
    aus += z[n >> 18 & 63];
    aus += z[n >> 12 & 63];
    aus += i + 1 < d.size() ? z[n >> 6 & 63] : '=';
    aus += i + 2 < d.size() ? z[n & 63] : '=';
  }
  return aus;
}

// The upright leaf as glTF: positions and indices in one buffer, the node
// scaled by 2 and moved by 0.5 along Z (the leaf's depth).
std::string GltfPuffer() {
  std::string puffer;
  const float punkte[12] = {0, 0, 0, 0.25f, 0.5f, 0, 0, 1, 0, -0.25f, 0.5f, 0};
  const uint16_t indizes[6] = {0, 1, 2, 0, 2, 3};
  Anhaengen(puffer, punkte, sizeof punkte);
  Anhaengen(puffer, indizes, sizeof indizes);
  return puffer;
}

std::string Gltf(const std::string& uri) {
  return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
"nodes":[{"mesh":0,"scale":[2,2,2],"translation":[0,0,0.5]}],
"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
"buffers":[{"byteLength":60,"uri":")" + uri + R"("}],
"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":48},{"buffer":0,"byteOffset":48,"byteLength":12}],
"accessors":[{"bufferView":0,"componentType":5126,"count":4,"type":"VEC3","min":[-0.25,0,0],"max":[0.25,1,0]},
{"bufferView":1,"componentType":5123,"count":6,"type":"SCALAR"}]})";
}

class BlattobjektTest : public ::testing::Test {
protected:
  void SetUp() override {
    BlattStartzustand(blatt);
    ordner = fs::path(::testing::TempDir()) /
             ("ramivo_objekt_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    TopologieWaehlen(blatt, bedienung, TopologieMittelpunkt, true);
  }
  void TearDown() override {
    std::error_code fehler;
    fs::remove_all(ordner, fehler);
  }
  std::string Schreiben(const std::string& name, const std::string& inhalt) {
    const fs::path pfad = ordner / name;
    std::ofstream(pfad, std::ios::binary) << inhalt;
    return pfad.string();
  }
  void ErwartePunkte(const std::vector<CVektor>& erwartet) {
    ASSERT_EQ(blatt.Punkte.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
      EXPECT_NEAR(blatt.Punkte[i].x, erwartet[i].x, 1e-6) << i;
      EXPECT_NEAR(blatt.Punkte[i].y, erwartet[i].y, 1e-6) << i;
      EXPECT_NEAR(blatt.Punkte[i].z, erwartet[i].z, 1e-6) << i;
    }
  }
  void ErwarteStimmig() {
    EXPECT_EQ(blatt.Topologie, TopologieObjekt);
    EXPECT_EQ(blatt.AnzahlPunkte, int32_t(blatt.Punkte.size()));
    EXPECT_EQ(blatt.AnzahlDreiecke.Wert, int32_t(blatt.Dreiecke.size()));
    EXPECT_EQ(bedienung.Zahlfeld.Text(), std::to_string(blatt.Dreiecke.size()));
    for (const CDreieck& d : blatt.Dreiecke)
      for (int32_t i : {d.a, d.b, d.c}) EXPECT_TRUE(i >= 0 && i < blatt.AnzahlPunkte);
    EXPECT_EQ(blatt.AnzahlTexturpunkte, int32_t(blatt.Texturpunkte.size()));
    if (!blatt.Texturpunkte.empty()) {
      EXPECT_EQ(blatt.Texturdreiecke.size(), blatt.Dreiecke.size());
    }
  }

  CBlatt blatt;
  FensterBedienung bedienung{blatt};
  CParameterSatz baumwerte;  // the tree the leaf goes on
  fs::path ordner;
};

struct FormatFall {
  const char* Name;
  const char* Datei;
  std::string Inhalt;
  Blattebene Ebene;
  std::size_t Dreiecke;
  std::size_t Texturpunkte;
  std::vector<CVektor> Punkte;
};

class FormatTest : public BlattobjektTest, public ::testing::WithParamInterface<FormatFall> {};

TEST_P(FormatTest, WirdZumBlatt) {
  const FormatFall& f = GetParam();
  const Status e = Blattobjekt_laden(Schreiben(f.Datei, f.Inhalt), f.Ebene, blatt, baumwerte, bedienung);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  ErwartePunkte(f.Punkte);
  EXPECT_EQ(blatt.Dreiecke.size(), f.Dreiecke);
  EXPECT_EQ(blatt.Texturpunkte.size(), f.Texturpunkte);
  ErwarteStimmig();
  // Seen from +z the triangles keep the file's turning sense.
  for (const CDreieck& d : blatt.Dreiecke) EXPECT_GE(FlaecheXY(blatt, d), 0.0) << d;
}

INSTANTIATE_TEST_SUITE_P(
    Formate, FormatTest,
    ::testing::Values(
        FormatFall{"ObjAufrecht", "blatt.obj", ObjBlatt, Blattebene::XY, 2, 4, FlachesBlatt},
        FormatFall{"ObjErkannt", "blatt.obj", ObjBlatt, Blattebene::Erkennen, 2, 4, FlachesBlatt},
        // As the VRML import maps: the blade stands on edge.
        FormatFall{"ObjWieVrml", "blatt.obj", ObjBlatt, Blattebene::YZ, 2, 4,
                   {{0.5f, 0, 0}, {0.5f, 0.5f, 0.25f}, {0.5f, 1, 0}, {0.5f, 0.5f, -0.25f}}},
        FormatFall{"ObjInXZ", "blatt.obj", ObjBlatt, Blattebene::XZ, 2, 4,
                   {{0.5f, 0, 0}, {1, 0, -1}, {0.5f, 0, -2}, {0, 0, -1}}},
        FormatFall{"PlyLiegend", "blatt.ply", PlyBlatt, Blattebene::XZ, 2, 0, FlachesBlatt},
        FormatFall{"PlyErkannt", "blatt.ply", PlyBlatt, Blattebene::Erkennen, 2, 0, FlachesBlatt},
        // Tip towards +Z: the detection turns it upright.
        FormatFall{"PlySpitzeNachVorn", "vorn.ply",
                   "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
                   "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
                   "0 0 0\n-0.25 0 0.5\n0 0 1\n0.25 0 0.5\n4 0 1 2 3\n",
                   Blattebene::Erkennen, 2, 0, {{0.5f, 0, 0}, {0.75f, 0.5f, 0}, {0.5f, 1, 0}, {0.25f, 0.5f, 0}}},
        FormatFall{"Stl", "blatt.stl", StlBlatt, Blattebene::Erkennen, 2, 0, FlachesBlatt},
        FormatFall{"GltfMitKnotenlage", "blatt.gltf",
                   Gltf("data:application/octet-stream;base64," + Base64(GltfPuffer())), Blattebene::XY, 2, 0,
                   {{0.5f, 0, -0.25f}, {0.75f, 0.5f, -0.25f}, {0.5f, 1, -0.25f}, {0.25f, 0.5f, -0.25f}}},
        // The first object only; the second is a square.
        FormatFall{"ObjErstesObjekt", "zwei.obj",
                   "o Erstes\nv 0 0 0\nv 0.5 0.5 0\nv 0 1 0\nf 1 2 3\no Zweites\nv 5 5 5\nv 6 5 5\nv 6 6 5\nv 5 6 5\nf 4 5 6 7\n",
                   Blattebene::XY, 1, 0, {{0.5f, 0, 0}, {1, 0.5f, 0}, {0.5f, 1, 0}}},
        // Two texture coordinates at one point: the point stays one.
        FormatFall{"ObjTexturnaht", "naht.obj",
                   "v 0 0 0\nv 0.25 0.5 0\nv 0 1 0\nv -0.25 0.5 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvt 0.5 0.5\n"
                   "f 1/1 2/2 3/3\nf 1/5 3/3 4/4\n",
                   Blattebene::XY, 2, 5, FlachesBlatt},
        FormatFall{"ObjSechseck", "sechs.obj",
                   "v 0 0 0\nv 1 1 0\nv 1 2 0\nv 0 3 0\nv -1 2 0\nv -1 1 0\nf 1 2 3 4 5 6\n", Blattebene::XY, 4, 0,
                   {{0.5f, 0, 0}, {0.5f + 1 / 3.0f, 1 / 3.0f, 0}, {0.5f + 1 / 3.0f, 2 / 3.0f, 0}, {0.5f, 1, 0},
                    {0.5f - 1 / 3.0f, 2 / 3.0f, 0}, {0.5f - 1 / 3.0f, 1 / 3.0f, 0}}},
        // A VRML file goes to the VRML reader, whatever its name.
        FormatFall{"VrmlMitAndererEndung", "blatt.x3dv",
                   "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 0.5 0.5 0 0 1 0 ] }"
                   " coordIndex [ 0 1 2 ] } }\n",
                   Blattebene::Erkennen, 1, 0, {{0.5f, 0, 0}, {1, 0.5f, 0}, {0.5f, 1, 0}}}),
    [](const ::testing::TestParamInfo<FormatFall>& fall) { return std::string(fall.param.Name); });

TEST_F(BlattobjektTest, GltfMitPufferdatei) {
  Schreiben("blatt.bin", GltfPuffer());
  const Status e = Blattobjekt_laden(Schreiben("blatt.gltf", Gltf("blatt.bin")), Blattebene::XY, blatt, baumwerte, bedienung);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  ErwartePunkte({{0.5f, 0, -0.25f}, {0.75f, 0.5f, -0.25f}, {0.5f, 1, -0.25f}, {0.25f, 0.5f, -0.25f}});
  ErwarteStimmig();
}

struct AblehnFall {
  const char* Name;
  const char* Datei;
  std::string Inhalt;
  const char* Meldung;
};

class ObjektAblehnTest : public BlattobjektTest, public ::testing::WithParamInterface<AblehnFall> {};

TEST_P(ObjektAblehnTest, LaesstDasBlattUnveraendert) {
  const AblehnFall& f = GetParam();
  const std::string pfad = Schreiben(f.Datei, f.Inhalt);
  const CBlatt vorher = blatt;
  const Status e = Blattobjekt_laden(pfad, Blattebene::Erkennen, blatt, baumwerte, bedienung);
  ASSERT_FALSE(e.Ok());
  EXPECT_EQ(e.Problem().Meldung.rfind(pfad + ": ", 0), 0u) << e.Problem().Meldung;
  EXPECT_NE(e.Problem().Meldung.find(f.Meldung), std::string::npos) << e.Problem().Meldung;
  EXPECT_EQ(e.Problem().Datei, pfad);
  EXPECT_EQ(blatt.Topologie, vorher.Topologie);
  EXPECT_EQ(blatt.AnzahlPunkte, vorher.AnzahlPunkte);
  EXPECT_EQ(blatt.Dreiecke.size(), vorher.Dreiecke.size());
  EXPECT_TRUE(bedienung.ZahlAktiv);
  EXPECT_FALSE(bedienung.Aktualisierung);
}

INSTANTIATE_TEST_SUITE_P(
    Dateien, ObjektAblehnTest,
    ::testing::Values(
        AblehnFall{"LeereObj", "leer.obj", "", "cannot be read"},
        AblehnFall{"NurPunkte", "punkte.obj", "v 0 0 0\nv 0 1 0\nv 1 0 0\n", ""},
        AblehnFall{"NurLinie", "linie.obj", "v 0 0 0\nv 0 1 0\nl 1 2\n", ""},
        AblehnFall{"IndexDaneben", "daneben.obj", "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 9\n", ""},
        AblehnFall{"AbgeschnittenePly", "kurz.ply",
                   "ply\nformat ascii 1.0\nelement vertex 99999999\nproperty float x\nend_header\n0\n",
                   "the header announces 99999999 elements in a file of 75 bytes"},
        AblehnFall{"AbgeschnittenePlyNachDemKopf", "kurz2.ply",
                   "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                   "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n0 1 0\n", ""},
        // Found by fuzzing: a header without its end line let the library
        // read past the end of the file (a Blender leaf with that line cut
        // out) or take memory without end.
        AblehnFall{"PlyBinaerOhneKopfende", "ohne_ende.ply",
                   [] {
                     std::ifstream ein(fs::path(RAMIVO_TESTDATA) / "ply_ohne_kopfende.ply", std::ios::binary);
                     return std::string(std::istreambuf_iterator<char>(ein), {});
                   }(),
                   "no \"end_header\""},
        AblehnFall{"PlyKurzOhneKopfende", "kurz3.ply",
                   "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n", "no \"end_header\""},
        // Found by fuzzing: more on the end line kept the library reading
        // the header for ever.
        AblehnFall{"PlyKopfendeMitRest", "rest.ply",
                   "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                   "property float z\nelement face 1\nproperty list uchar int vertex_indices\n"
                   "end_headeroat `\n0 0 0\n0 1 0\n1 0 0\n3 0 1 2\n",
                   "no \"end_header\""},
        // Found by fuzzing: Blender's leaf with a "!" in its index list
        // made the library fill the memory.
        AblehnFall{"DaeZeichenInIndizes", "zeichen.dae",
                   [] {
                     std::ifstream ein(fs::path(RAMIVO_TESTDATA) / "blender" / "blatt.dae", std::ios::binary);
                     std::string s(std::istreambuf_iterator<char>(ein), {});
                     const std::size_t p = s.find("<p>0 0 0 1");
                     return p == std::string::npos ? std::string() : s.replace(p + 4, 1, "!");
                   }(),
                   "not a digit"},
        AblehnFall{"Zufallsbytes", "zufall.ply", std::string("\x8f\x01{{]\xff\"\x00x\x13\x37", 11), "cannot be read"},
        AblehnFall{"KeineEndung", "ohne", "just some text\n", "cannot be read"},
        AblehnFall{"NichtEndlich", "nan.obj", "v 0 0 0\nv 0 1e39 0\nv 1 0 0\nf 1 2 3\n", "too large"},
        AblehnFall{"ZuVielePunkte", "viele.stl",
                   [] {
                     std::string s = "solid x\n";
                     for (int i = 0; i < 3400; ++i) {
                       const std::string z = std::to_string(i);
                       s += "facet normal 0 0 1\nouter loop\nvertex " + z + " 0 0\nvertex " + z + " 1 0\nvertex " + z +
                            " 2 0\nendloop\nendfacet\n";
                     }
                     return s + "endsolid x\n";
                   }(),
                   "10200 points, max. 10000"}),
    [](const ::testing::TestParamInfo<AblehnFall>& fall) { return std::string(fall.param.Name); });

// Special files are refused at once; a FIFO named inside a file (a material
// library, a glTF buffer) does not hang the import either.
TEST_F(BlattobjektTest, SonderdateienHaltenNichtAuf) {
  const fs::path rohr = ordner / "rohr.obj";
  ASSERT_EQ(mkfifo(rohr.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((ordner / "rohr.mtl").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((ordner / "rohr.bin").c_str(), 0600), 0);
  fs::create_directories(ordner / "ordner.obj");
  struct Fall {
    std::string pfad;
    const char* meldung;
  };
  const Fall faelle[] = {{rohr.string(), ": not a regular file."},
                         {(ordner / "ordner.obj").string(), ": not a regular file."},
                         {(ordner / "fehlt.obj").string(), ": cannot open the file (No such file or directory)."},
                         {Schreiben("puffer.gltf", Gltf("rohr.bin")), ": the file cannot be read as a mesh"}};
  for (const Fall& f : faelle) {
    const CBlatt vorher = blatt;
    const Status e = Blattobjekt_laden(f.pfad, Blattebene::YZ, blatt, baumwerte, bedienung);
    EXPECT_FALSE(e.Ok());
    EXPECT_EQ(e.Problem().Meldung.rfind(f.pfad + f.meldung, 0), 0u) << e.Problem().Meldung;
    EXPECT_EQ(blatt.AnzahlPunkte, vorher.AnzahlPunkte);
  }
  // Without its material library the mesh is still a leaf.
  const std::string mitMtl = Schreiben("mtl.obj", std::string("mtllib rohr.mtl\nusemtl Gruen\n") + ObjBlatt);
  const Status e = Blattobjekt_laden(mitMtl, Blattebene::XY, blatt, baumwerte, bedienung);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  ErwartePunkte(FlachesBlatt);
}

// Files written by Blender's own exporters (tools/blattproben.py): Blender
// reads 26 vertices and 32 triangles back from each (from glTF 68 vertices,
// split at its flat normals). MeshLab turned the PLY into VRML (26 vertices,
// 32 faces by its count). Every format gives the same leaf. Octave's VRML
// package wrote the same shape from tools/blattprobe_octave.m, turned by
// 0.17 instead of 10 degrees and in three decimals: only its counts and its
// flat lie are compared.
class BlenderProbenTest : public BlattobjektTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BlenderProbenTest, GibtDasselbeBlatt) {
  const fs::path proben = fs::path(RAMIVO_TESTDATA) / "blender";
  CBlatt obj;
  BlattStartzustand(obj);
  FensterBedienung objBedienung{obj};
  ASSERT_TRUE(Blattobjekt_laden((proben / "blatt.obj").string(), Blattebene::Erkennen, obj, baumwerte, objBedienung).Ok());

  const std::string datei = GetParam();
  const Status e = Blattobjekt_laden((proben / datei).string(), Blattebene::Erkennen, blatt, baumwerte, bedienung);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  EXPECT_EQ(blatt.AnzahlPunkte, 26);
  EXPECT_EQ(blatt.Dreiecke.size(), 32u);
  const bool ohneTextur = datei == "blatt.stl" || datei.find("_blatt.wrl") != std::string::npos;
  EXPECT_EQ(blatt.AnzahlTexturpunkte, ohneTextur ? 0 : 26);
  ErwarteStimmig();
  const bool andereForm = datei == "octave_blatt.wrl";
  // The same points, perhaps in another order; the leaf lies flat.
  for (const CVektor& p : blatt.Punkte) {
    const bool gefunden = std::any_of(obj.Punkte.begin(), obj.Punkte.end(), [&](const CVektor& q) {
      return std::fabs(p.x - q.x) < 1e-5f && std::fabs(p.y - q.y) < 1e-5f && std::fabs(p.z - q.z) < 1e-5f;
    });
    EXPECT_TRUE(gefunden || andereForm) << p.x << " " << p.y << " " << p.z;
    EXPECT_LT(std::fabs(p.z + 0.11f), 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Exporter, BlenderProbenTest,
                         ::testing::Values("blatt.obj", "blatt.ply", "blatt.stl", "blatt.glb", "blatt_sep.gltf",
                                           "blatt.x3d", "blatt.dae", "blatt.fbx", "meshlab_blatt.wrl",
                                           "octave_blatt.wrl"));

TEST(BlattobjektEndungen, NenntDieGelaeufigenFormate) {
  const std::vector<std::string> e = BlattobjektEndungen();
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.front(), "wrl");
  for (const char* endung : {"obj", "ply", "gltf", "glb", "stl", "dae", "fbx", "3ds"})
    EXPECT_NE(std::find(e.begin(), e.end(), endung), e.end()) << endung;
  EXPECT_EQ(std::count(e.begin(), e.end(), "wrl"), 1);
}

}  // namespace

// The chain of levels of detail through the command line, from the states a
// user starts it in (the default tree, a preset, a tree file): every .glb
// and .gltf passes the Khronos validator and reads back with tinygltf and
// assimp with the levels named and counted as `info --lod` reports them; an
// OBJ holds a group per level. And each level keeps the full tree's
// silhouette: `render --lod N` against `--lod 0` from eight sides and from
// above, at the size the level is made for.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiny_gltf.h>
#include <unistd.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

std::string Ordner() {
  static const std::string ordner = [] {
    char muster[] = "/tmp/ramivo_stufen_XXXXXX";
    if (!::mkdtemp(muster)) std::abort();
    // A magenta background, a colour no part of the tree has.
    ::setenv("XDG_CONFIG_HOME", muster, 1);
    const std::string konfiguration = std::string(muster) + "/ramivo";
    ::mkdir(konfiguration.c_str(), 0700);
    if (std::FILE* f = std::fopen((konfiguration + "/Ramivo.ini").c_str(), "wb")) {
      const int32_t version = 1;
      const float farbe[3] = {1.0f, 0.0f, 1.0f};
      std::fwrite(&version, 4, 1, f);
      std::fwrite(farbe, 4, 3, f);
      std::fclose(f);
    }
    return std::string(muster);
  }();
  return ordner;
}

std::string Pfad(const std::string& name) { return Ordner() + "/" + name; }

// Runs a command; its stdout, and its exit status in `status`.
std::string Ausgabe(const std::string& befehl, int& status) {
  std::string text;
  if (std::FILE* rohr = ::popen((befehl + " 2>&1").c_str(), "r")) {
    char puffer[4096];
    while (std::size_t n = std::fread(puffer, 1, sizeof puffer, rohr)) text.append(puffer, n);
    status = ::pclose(rohr);
  } else {
    status = -1;
  }
  return text;
}

std::string Cli(const std::string& argumente, int& status) {
  return Ausgabe(std::string(RAMIVO_CLI) + " " + argumente, status);
}

struct Zustand {
  const char* Name;
  std::string Baum;  // what stands for TREE.dryx on the command line
};

std::vector<Zustand> Zustaende() {
  return {{"Standard", ""}, {"Vorlage", "--preset kirsche"}, {"Baumdatei", RAMIVO_VORLAGEN "/linde.dryx"}};
}

// `lod=N triangles=T` of `info --lod`, and `export_triangles` of `info`.
std::vector<uint64_t> Stufenzahlen(const std::string& baum, uint64_t& export_) {
  int status = 0;
  const std::string text = Cli("info " + baum + " --lod", status);
  std::vector<uint64_t> zahlen;
  unsigned stufe = 0;
  unsigned long long n = 0;
  for (std::size_t pos = text.find("lod="); pos != std::string::npos; pos = text.find("lod=", pos + 1))
    if (std::sscanf(text.c_str() + pos, "lod=%u triangles=%llu", &stufe, &n) == 2 && stufe == zahlen.size())
      zahlen.push_back(n);
  const std::string info = Cli("info " + baum, status);
  const std::size_t e = info.find("export_triangles=");
  export_ = e == std::string::npos ? 0 : std::strtoull(info.c_str() + e + 17, nullptr, 10);
  return zahlen;
}

bool ValidatorDa() {
  struct stat s;
  return ::stat(RAMIVO_GLTF_VALIDATOR "/node_modules/gltf-validator/package.json", &s) == 0;
}

struct Kettenfall {
  Zustand Start;
  const char* Endung;
};

void PrintTo(const Kettenfall& fall, std::ostream* aus) { *aus << fall.Start.Name << fall.Endung; }

class KetteTest : public testing::TestWithParam<Kettenfall> {};

// Triangles under a node: its mesh's and its children's.
uint64_t Dreiecke(const tinygltf::Model& m, int knoten) {
  const tinygltf::Node& n = m.nodes[std::size_t(knoten)];
  uint64_t summe = 0;
  if (n.mesh >= 0)
    for (const tinygltf::Primitive& p : m.meshes[std::size_t(n.mesh)].primitives)
      summe += m.accessors[std::size_t(p.indices)].count / 3;
  for (const int kind : n.children) summe += Dreiecke(m, kind);
  return summe;
}

TEST_P(KetteTest, GltfChainIsValidNamedAndCounted) {
  const Kettenfall& fall = GetParam();
  const std::string name = std::string("kette_") + fall.Start.Name;
  const std::string datei = Pfad(name + fall.Endung);
  int status = 0;
  const std::string meldung = Cli("export " + fall.Start.Baum + " '" + datei + "' --lod --collision", status);
  ASSERT_EQ(status, 0) << meldung;
  uint64_t exportDreiecke = 0;
  const std::vector<uint64_t> zahlen = Stufenzahlen(fall.Start.Baum, exportDreiecke);
  ASSERT_EQ(zahlen.size(), 5u);
  EXPECT_EQ(zahlen[0], exportDreiecke);

  tinygltf::Model m;
  tinygltf::TinyGLTF leser;
  std::string fehler, warnung;
  const bool binaer = std::string(fall.Endung) == ".glb";
  ASSERT_TRUE(binaer ? leser.LoadBinaryFromFile(&m, &fehler, &warnung, datei)
                     : leser.LoadASCIIFromFile(&m, &fehler, &warnung, datei))
      << fehler;
  ASSERT_FALSE(m.nodes.empty());
  const tinygltf::Node& wurzel = m.nodes[std::size_t(m.scenes[0].nodes[0])];
  EXPECT_EQ(wurzel.name, name);
  std::map<std::string, int> kinder;
  for (const int k : wurzel.children) kinder[m.nodes[std::size_t(k)].name] = k;
  std::vector<int> stufen;
  for (int s = 0; s < 5; ++s) {
    const std::string stufenname = name + "_LOD" + std::to_string(s);
    ASSERT_TRUE(kinder.count(stufenname)) << stufenname;
    stufen.push_back(kinder[stufenname]);
    EXPECT_EQ(Dreiecke(m, stufen.back()), zahlen[std::size_t(s)]) << stufenname;
  }
  EXPECT_LT(zahlen[1], zahlen[0]);
  EXPECT_LT(zahlen[3], zahlen[2]);
  ASSERT_TRUE(kinder.count(name + "-colonly"));
  EXPECT_GT(Dreiecke(m, kinder[name + "-colonly"]), 0u);

  // MSFT_lod on LOD0, naming the lower levels; used, never required.
  EXPECT_EQ(m.extensionsUsed, std::vector<std::string>{"MSFT_lod"});
  EXPECT_TRUE(m.extensionsRequired.empty());
  const tinygltf::Node& lod0 = m.nodes[std::size_t(stufen[0])];
  ASSERT_TRUE(lod0.extensions.count("MSFT_lod"));
  const tinygltf::Value& ids = lod0.extensions.at("MSFT_lod").Get("ids");
  ASSERT_EQ(ids.ArrayLen(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ids.Get(i).GetNumberAsInt(), stufen[std::size_t(i + 1)]);
  const tinygltf::Value& deckung = lod0.extras.Get("MSFT_screencoverage");
  ASSERT_EQ(deckung.ArrayLen(), 5u);
  for (int i = 1; i < 5; ++i) EXPECT_LT(deckung.Get(i).GetNumberAsDouble(), deckung.Get(i - 1).GetNumberAsDouble());

  // assimp reads every level.
  Assimp::Importer importer;
  const aiScene* szene = importer.ReadFile(datei, 0);
  ASSERT_NE(szene, nullptr) << importer.GetErrorString();
  for (int s = 0; s < 5; ++s) {
    const aiNode* knoten = szene->mRootNode->FindNode((name + "_LOD" + std::to_string(s)).c_str());
    ASSERT_NE(knoten, nullptr) << s;
    std::function<uint64_t(const aiNode*)> flaechen = [&](const aiNode* n) {
      uint64_t summe = 0;
      for (unsigned i = 0; i < n->mNumMeshes; ++i) summe += szene->mMeshes[n->mMeshes[i]]->mNumFaces;
      for (unsigned i = 0; i < n->mNumChildren; ++i) summe += flaechen(n->mChildren[i]);
      return summe;
    };
    EXPECT_EQ(flaechen(knoten), zahlen[std::size_t(s)]) << s;
  }

  if (!ValidatorDa()) GTEST_SKIP() << "gltf-validator is not installed (node or npm missing)";
  const std::string bericht =
      Ausgabe("node " RAMIVO_GLTF_PRUEFEN " " RAMIVO_GLTF_VALIDATOR " '" + datei + "'", status);
  EXPECT_EQ(status, 0) << bericht;
  EXPECT_NE(bericht.find(": 0 errors, 0 warnings"), std::string::npos) << bericht;
}

TEST_P(KetteTest, OneLevelAlone) {
  const Kettenfall& fall = GetParam();
  uint64_t exportDreiecke = 0;
  const std::vector<uint64_t> zahlen = Stufenzahlen(fall.Start.Baum, exportDreiecke);
  ASSERT_EQ(zahlen.size(), 5u);
  for (const int s : {2, 4}) {
    const std::string name = std::string("eine_") + fall.Start.Name + std::to_string(s);
    const std::string datei = Pfad(name + fall.Endung);
    int status = 0;
    const std::string meldung = Cli("export " + fall.Start.Baum + " '" + datei + "' --lod " + std::to_string(s), status);
    ASSERT_EQ(status, 0) << meldung;
    Assimp::Importer importer;
    const aiScene* szene = importer.ReadFile(datei, 0);
    ASSERT_NE(szene, nullptr) << importer.GetErrorString();
    EXPECT_NE(szene->mRootNode->FindNode((name + "_LOD" + std::to_string(s)).c_str()), nullptr);
    EXPECT_EQ(szene->mRootNode->FindNode((name + "_LOD0").c_str()), nullptr);
    uint64_t flaechen = 0;
    for (unsigned i = 0; i < szene->mNumMeshes; ++i) flaechen += szene->mMeshes[i]->mNumFaces;
    EXPECT_EQ(flaechen, zahlen[std::size_t(s)]);
  }
}

// `--lod --wind`: every part of every level carries the wind colour and
// second texture coordinates, and the file stays valid.
TEST_P(KetteTest, WindOnEveryLevel) {
  const Kettenfall& fall = GetParam();
  const std::string name = std::string("wind_") + fall.Start.Name;
  const std::string datei = Pfad(name + fall.Endung);
  int status = 0;
  const std::string meldung =
      Cli("export " + fall.Start.Baum + " '" + datei + "' --lod --wind --wind-layout unity", status);
  ASSERT_EQ(status, 0) << meldung;
  tinygltf::Model m;
  tinygltf::TinyGLTF leser;
  std::string fehler, warnung;
  const bool binaer = std::string(fall.Endung) == ".glb";
  ASSERT_TRUE(binaer ? leser.LoadBinaryFromFile(&m, &fehler, &warnung, datei)
                     : leser.LoadASCIIFromFile(&m, &fehler, &warnung, datei))
      << fehler;
  std::map<std::string, int> teile;
  for (const tinygltf::Node& n : m.nodes)
    if (n.mesh >= 0) teile[n.name] = n.mesh;
  for (int s = 0; s < 5; ++s)
    for (const char* teil : {"_Wood", "_Leaves", "_Billboard"}) {
      const std::string knoten = name + "_LOD" + std::to_string(s) + teil;
      if ((s == 4) != (std::string(teil) == "_Billboard")) continue;
      ASSERT_EQ(teile.count(knoten), 1u) << knoten;
      const tinygltf::Primitive& p = m.meshes[std::size_t(teile[knoten])].primitives[0];
      EXPECT_EQ(p.attributes.count("COLOR_0"), 1u) << knoten;
      EXPECT_EQ(p.attributes.count("TEXCOORD_1"), 1u) << knoten;
    }
  if (!ValidatorDa()) GTEST_SKIP() << "gltf-validator is not installed (node or npm missing)";
  const std::string bericht =
      Ausgabe("node " RAMIVO_GLTF_PRUEFEN " " RAMIVO_GLTF_VALIDATOR " '" + datei + "'", status);
  EXPECT_EQ(status, 0) << bericht;
  EXPECT_NE(bericht.find(": 0 errors, 0 warnings"), std::string::npos) << bericht;
}

std::vector<Kettenfall> Kettenfaelle() {
  std::vector<Kettenfall> faelle;
  for (const Zustand& z : Zustaende())
    for (const char* endung : {".glb", ".gltf"}) faelle.push_back({z, endung});
  return faelle;
}

INSTANTIATE_TEST_SUITE_P(Zustaende, KetteTest, testing::ValuesIn(Kettenfaelle()),
                         [](const testing::TestParamInfo<Kettenfall>& fall) {
                           return std::string(fall.param.Start.Name) + (std::string(fall.param.Endung) == ".glb" ? "Glb" : "Gltf");
                         });

class ObjKetteTest : public testing::TestWithParam<Zustand> {};

TEST_P(ObjKetteTest, GroupPerLevelWithTheBillboardPicture) {
  const std::string name = std::string("obj_") + GetParam().Name;
  const std::string datei = Pfad(name + ".obj");
  int status = 0;
  const std::string meldung = Cli("export " + GetParam().Baum + " '" + datei + "' --lod --collision", status);
  ASSERT_EQ(status, 0) << meldung;
  Assimp::Importer importer;
  const aiScene* szene = importer.ReadFile(datei, 0);
  ASSERT_NE(szene, nullptr) << importer.GetErrorString();
  for (int s = 0; s < 5; ++s)
    EXPECT_NE(szene->mRootNode->FindNode((name + "_LOD" + std::to_string(s)).c_str()), nullptr) << s;
  EXPECT_NE(szene->mRootNode->FindNode((name + "-colonly").c_str()), nullptr);
  bool plakat = false;
  for (unsigned i = 0; i < szene->mNumMaterials; ++i) {
    aiString bild;
    if (szene->mMaterials[i]->GetTexture(aiTextureType_DIFFUSE, 0, &bild) == AI_SUCCESS &&
        std::string(bild.C_Str()) == name + "_billboard.png")
      plakat = true;
  }
  EXPECT_TRUE(plakat);
  struct stat s;
  EXPECT_EQ(::stat(Pfad(name + "_billboard.png").c_str(), &s), 0);
}

INSTANTIATE_TEST_SUITE_P(Zustaende, ObjKetteTest, testing::ValuesIn(Zustaende()),
                         [](const testing::TestParamInfo<Zustand>& fall) { return std::string(fall.param.Name); });

// ---- silhouettes ----

std::vector<bool> Maske(const std::string& pfad, int seite) {
  std::vector<bool> maske;
  std::FILE* f = std::fopen(pfad.c_str(), "rb");
  if (!f) return maske;
  std::vector<unsigned char> png;
  unsigned char puffer[65536];
  while (std::size_t n = std::fread(puffer, 1, sizeof puffer, f)) png.insert(png.end(), puffer, puffer + n);
  std::fclose(f);
  tinygltf::Image bild;
  std::string fehler, warnung;
  if (!tinygltf::LoadImageData(&bild, 0, &fehler, &warnung, 0, 0, png.data(), int(png.size()), nullptr)) return maske;
  if (bild.width != seite || bild.height != seite) return maske;
  const int k = bild.component;
  maske.resize(std::size_t(seite) * std::size_t(seite));
  for (std::size_t i = 0; i < maske.size(); ++i) {
    const unsigned char* p = &bild.image[i * std::size_t(k)];
    maske[i] = std::abs(p[0] - 255) + std::abs(p[1] - 0) + std::abs(p[2] - 255) > 60;
  }
  return maske;
}

double Ueberdeckung(const std::vector<bool>& a, const std::vector<bool>& b) {
  std::size_t schnitt = 0, vereinigung = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    schnitt += a[i] && b[i];
    vereinigung += a[i] || b[i];
  }
  return vereinigung ? double(schnitt) / double(vereinigung) : 1.0;
}

struct Silhouettenfall {
  const char* Baum;  // a name for the test
  const char* Argumente;  // what stands for TREE.dryx
  int Stufe;
  int Seite;         // pixels
  double Mindestens;  // lowest overlap of a single view
  double Mittel;      // lowest mean overlap
};

void PrintTo(const Silhouettenfall& fall, std::ostream* aus) { *aus << fall.Baum << " LOD" << fall.Stufe; }

class SilhouettenTest : public testing::TestWithParam<Silhouettenfall> {};

TEST_P(SilhouettenTest, LevelKeepsTheOutline) {
  const Silhouettenfall& fall = GetParam();
  // Eight sides around and one from above; the billboard from the sides
  // its three quads face (each from the front and the back).
  std::vector<std::pair<int, int>> blicke;
  if (fall.Stufe == 4) {
    for (int drehung = 0; drehung < 360; drehung += 60) blicke.push_back({drehung, 0});
  } else {
    for (int drehung = 0; drehung < 360; drehung += 45) blicke.push_back({drehung, 0});
    blicke.push_back({0, 90});
  }
  const std::string groesse = std::to_string(fall.Seite) + "x" + std::to_string(fall.Seite);
  double summe = 0.0, kleinste = 1.0;
  std::string werte;
  for (const auto& [drehung, neigung] : blicke) {
    const std::string blick = " --no-axes --size " + groesse + " --turn " + std::to_string(drehung) +
                              " --tilt " + std::to_string(neigung);
    std::vector<bool> masken[2];
    for (int i = 0; i < 2; ++i) {
      const int stufe = i == 0 ? 0 : fall.Stufe;
      const std::string datei = Pfad(std::string(fall.Baum) + "_s" + std::to_string(stufe) + "_" + std::to_string(fall.Seite) + "_" +
                                     std::to_string(drehung) + "_" + std::to_string(neigung) + ".png");
      int status = 0;
      const std::string meldung = Cli("render " + std::string(fall.Argumente) + " '" + datei + "'" + blick + " --lod " + std::to_string(stufe), status);
      ASSERT_EQ(status, 0) << meldung;
      masken[i] = Maske(datei, fall.Seite);
      ASSERT_FALSE(masken[i].empty()) << datei;
    }
    const double iou = Ueberdeckung(masken[0], masken[1]);
    summe += iou;
    kleinste = std::min(kleinste, iou);
    char text[64];
    std::snprintf(text, sizeof text, " %d/%d:%.3f", drehung, neigung, iou);
    werte += text;
  }
  const double mittel = summe / double(blicke.size());
  std::printf("%s LOD%d at %d px: mean IoU %.3f, lowest %.3f;%s\n", fall.Baum, fall.Stufe, fall.Seite, mittel, kleinste,
              werte.c_str());
  RecordProperty("mean_iou", std::to_string(mittel));
  EXPECT_GE(mittel, fall.Mittel);
  EXPECT_GE(kleinste, fall.Mindestens);
}

// Somewhat below what the levels reach (LOD1-3 at least 0.96 in every
// view, the billboard 0.81), so that a level that loses its outline fails.
INSTANTIATE_TEST_SUITE_P(
    Stufen, SilhouettenTest,
    testing::Values(Silhouettenfall{"Standard", "", 1, 256, 0.92, 0.95},
                    Silhouettenfall{"Standard", "", 2, 128, 0.92, 0.95},
                    Silhouettenfall{"Standard", "", 3, 64, 0.92, 0.95},
                    Silhouettenfall{"Standard", "", 4, 64, 0.75, 0.78},
                    Silhouettenfall{"Linde", "--preset linde", 1, 256, 0.92, 0.95},
                    Silhouettenfall{"Linde", "--preset linde", 2, 128, 0.92, 0.95},
                    Silhouettenfall{"Linde", "--preset linde", 3, 64, 0.92, 0.95},
                    Silhouettenfall{"Linde", "--preset linde", 4, 64, 0.75, 0.78}),
    [](const testing::TestParamInfo<Silhouettenfall>& fall) {
      return std::string(fall.param.Baum) + "LOD" + std::to_string(fall.param.Stufe);
    });

}  // namespace

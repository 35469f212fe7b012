// ramivo-cli forest: the stand's file as readers see it (placed trees,
// shared meshes, the Khronos validator), the same bytes from the same
// input, and every bound refused with its name and no file; render
// --forest draws the stand.

#include <gtest/gtest.h>
#include <tiny_gltf.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Befehlsordner.h"

namespace {

struct Lauf {
  int Status = -1;
  std::string Ausgabe;  // stdout and stderr
};

Lauf Ausfuehren(const std::string& argumente) {
  Lauf lauf;
  const std::string befehl = std::string(RAMIVO_CLI) + " " + argumente + " 2>&1";
  std::FILE* rohr = ::popen(befehl.c_str(), "r");
  if (!rohr) return lauf;
  char puffer[4096];
  while (std::size_t n = std::fread(puffer, 1, sizeof puffer, rohr)) lauf.Ausgabe.append(puffer, n);
  const int s = ::pclose(rohr);
  lauf.Status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return lauf;
}

bool Vorhanden(const std::string& pfad) {
  struct stat st;
  return ::stat(pfad.c_str(), &st) == 0;
}

const char* const Stand = "--preset birke:2 --preset linde --count 40 --area 60x40 --spacing 4 --seed 11";

tinygltf::Model Laden(const std::string& pfad) {
  tinygltf::TinyGLTF leser;
  tinygltf::Model model;
  std::string fehler, warnung;
  const bool binaer = pfad.size() > 4 && pfad.substr(pfad.size() - 4) == ".glb";
  const bool gut = binaer ? leser.LoadBinaryFromFile(&model, &fehler, &warnung, pfad)
                          : leser.LoadASCIIFromFile(&model, &fehler, &warnung, pfad);
  EXPECT_TRUE(gut) << fehler;
  return model;
}

struct Form {
  const char* Name;
  const char* Optionen;
  const char* Endung;
};

// The Khronos validator's verdict on a file: empty when it had no error and
// no warning (or is not installed), else its report.
std::string ValidatorEinwand(const std::string& pfad) {
  const std::string validator = RAMIVO_GLTF_VALIDATOR;
  if (!Vorhanden(validator + "/node_modules/gltf-validator/package.json")) return {};
  const std::string befehl = "node " + std::string(RAMIVO_GLTF_PRUEFEN) + " " + validator + " " + pfad;
  std::FILE* rohr = ::popen((befehl + " 2>&1").c_str(), "r");
  if (!rohr) return "the validator could not be started";
  std::string bericht;
  char puffer[4096];
  while (std::size_t n = std::fread(puffer, 1, sizeof puffer, rohr)) bericht.append(puffer, n);
  const int status = ::pclose(rohr);
  return status == 0 && bericht.find("0 errors, 0 warnings") != std::string::npos ? std::string() : bericht;
}

class WaldDatei : public testing::TestWithParam<Form> {};

// Every placed tree a root node with its parts as children; the children
// share K meshes per part; nothing but the default scene's trees and the
// ground are its roots.
TEST_P(WaldDatei, BaeumeTeilenDieNetzeDerVarianten) {
  const Form& f = GetParam();
  const std::string pfad = Ordner() + "/" + f.Name + f.Endung;
  const Lauf lauf = Ausfuehren(std::string("forest ") + Stand + " --variants 3 " + f.Optionen + " " + pfad);
  ASSERT_EQ(lauf.Status, 0) << lauf.Ausgabe;
  EXPECT_NE(lauf.Ausgabe.find("trees=40 meshes_per_part=6 "), std::string::npos) << lauf.Ausgabe;
  const tinygltf::Model model = Laden(pfad);
  ASSERT_GE(model.scenes.size(), 1u);
  const bool boden = std::string(f.Optionen).find("--ground") != std::string::npos;
  const bool instanzen = std::string(f.Optionen).find("--instancing") != std::string::npos;
  ASSERT_EQ(model.scenes.size(), instanzen ? 2u : 1u);
  EXPECT_EQ(model.defaultScene, 0);
  const tinygltf::Scene& szene = model.scenes[0];
  EXPECT_EQ(szene.nodes.size(), 40u + (boden ? 1u : 0u));
  std::map<std::string, std::set<int>> netze;  // part -> meshes its nodes point at
  int baeume = 0;
  for (const int k : szene.nodes) {
    const tinygltf::Node& wurzel = model.nodes[std::size_t(k)];
    if (wurzel.mesh >= 0) {
      EXPECT_TRUE(boden);
      continue;
    }
    ++baeume;
    EXPECT_EQ(wurzel.translation.size(), 3u);
    ASSERT_EQ(wurzel.children.size(), 2u) << wurzel.name;
    for (const int c : wurzel.children) {
      const tinygltf::Node& teil = model.nodes[std::size_t(c)];
      const std::string art = teil.name.substr(teil.name.rfind('_') + 1);
      netze[art].insert(teil.mesh);
      EXPECT_TRUE(teil.extensions.empty());
    }
  }
  EXPECT_EQ(baeume, 40);
  EXPECT_EQ(netze["Wood"].size(), 6u);
  EXPECT_EQ(netze["Leaves"].size(), 6u);
  EXPECT_EQ(model.meshes.size(), 12u + (boden ? 1u : 0u));
  // Two trees' pictures, each stored once.
  EXPECT_EQ(model.images.size(), 4u);
  EXPECT_TRUE(model.extensionsRequired.empty());
  if (instanzen) {
    ASSERT_EQ(model.extensionsUsed, std::vector<std::string>{"EXT_mesh_gpu_instancing"});
    // The second scene: one node per variant and part, carrying all its places.
    std::size_t plaetze = 0;
    for (const int k : model.scenes[1].nodes) {
      const tinygltf::Node& n = model.nodes[std::size_t(k)];
      const auto e = n.extensions.find("EXT_mesh_gpu_instancing");
      if (e == n.extensions.end()) continue;
      const int t = e->second.Get("attributes").Get("TRANSLATION").GetNumberAsInt();
      plaetze += model.accessors[std::size_t(t)].count;
    }
    EXPECT_EQ(plaetze, 2u * 40u);
  } else {
    EXPECT_TRUE(model.extensionsUsed.empty());
  }

  // The Khronos validator: no error, no warning.
  if (!Vorhanden(std::string(RAMIVO_GLTF_VALIDATOR) + "/node_modules/gltf-validator/package.json"))
    GTEST_SKIP() << "the glTF validator is not installed";
  EXPECT_EQ(ValidatorEinwand(pfad), "");
}

INSTANTIATE_TEST_SUITE_P(Formen, WaldDatei,
                         testing::Values(Form{"glb", "", ".glb"}, Form{"gltf", "", ".gltf"},
                                         Form{"instanzen", "--instancing", ".glb"},
                                         Form{"boden", "--ground", ".glb"},
                                         Form{"alles", "--instancing --ground", ".gltf"}),
                         [](const testing::TestParamInfo<Form>& f) { return std::string(f.param.Name); });

TEST(Wald, GleicheEingabeGleicheBytes) {
  // One name in two folders: the file's name names the stand's nodes.
  ::mkdir((Ordner() + "/a").c_str(), 0700);
  ::mkdir((Ordner() + "/b").c_str(), 0700);
  const std::string a = Ordner() + "/a/gleich.glb", b = Ordner() + "/b/gleich.glb";
  const std::string optionen = std::string(Stand) + " --variants 2 --instancing --ground ";
  ASSERT_EQ(Ausfuehren("forest " + optionen + a).Status, 0);
  ASSERT_EQ(Ausfuehren("forest " + optionen + b).Status, 0);
  const std::string inhalt = Inhalt(a);
  EXPECT_GT(inhalt.size(), 100000u);
  EXPECT_TRUE(inhalt == Inhalt(b));
  // Another seed places the trees elsewhere.
  ::mkdir((Ordner() + "/c").c_str(), 0700);
  const std::string c = Ordner() + "/c/gleich.glb";
  ASSERT_EQ(Ausfuehren("forest " + optionen + " --seed 12 " + c).Status, 2);  // --seed twice
  const std::string anders = std::string("--preset birke:2 --preset linde --count 40 --area 60x40 --spacing 4 "
                                         "--seed 12 --variants 2 --instancing --ground ");
  ASSERT_EQ(Ausfuehren("forest " + anders + c).Status, 0);
  EXPECT_FALSE(inhalt == Inhalt(c));
}

int Dreiecke(const tinygltf::Model& model, int mesh) {
  return int(model.accessors[std::size_t(model.meshes[std::size_t(mesh)].primitives[0].indices)].count / 3);
}

class WaldStufen : public testing::TestWithParam<const char*> {};

// With --lod every placed tree is a chain as engines group it: NAME_i with
// NAME_i_LOD0..LOD4, LOD0 naming the others in MSFT_lod; each level's
// meshes are shared by the trees of a variant, coarser levels hold fewer
// triangles, and LOD0 is the variant's full mesh of the plain stand.
TEST_P(WaldStufen, JederBaumTraegtSeineKette) {
  const std::string endung = GetParam();
  ::mkdir((Ordner() + "/kette").c_str(), 0700);
  ::mkdir((Ordner() + "/schlicht").c_str(), 0700);
  const std::string pfad = Ordner() + "/kette/s" + endung;
  const std::string stand = "forest --preset birke --preset linde --count 24 --area 40x40 --spacing 4 --seed 5 "
                            "--variants 2 ";
  const Lauf lauf = Ausfuehren(stand + "--lod " + pfad);
  if (lauf.Status != 0 && lauf.Ausgabe.find("EGL") != std::string::npos) GTEST_SKIP() << lauf.Ausgabe;
  ASSERT_EQ(lauf.Status, 0) << lauf.Ausgabe;
  EXPECT_NE(lauf.Ausgabe.find("trees=24 meshes_per_part=4 "), std::string::npos) << lauf.Ausgabe;
  const tinygltf::Model model = Laden(pfad);
  EXPECT_EQ(model.extensionsUsed, std::vector<std::string>{"MSFT_lod"});
  EXPECT_TRUE(model.extensionsRequired.empty());
  ASSERT_EQ(model.scenes.size(), 1u);
  ASSERT_EQ(model.scenes[0].nodes.size(), 24u);
  std::map<std::string, std::set<int>> netze;  // LODn_part -> meshes
  for (const int k : model.scenes[0].nodes) {
    const tinygltf::Node& wurzel = model.nodes[std::size_t(k)];
    EXPECT_EQ(wurzel.mesh, -1);
    ASSERT_EQ(wurzel.children.size(), 5u) << wurzel.name;
    for (int stufe = 0; stufe < 5; ++stufe) {
      const tinygltf::Node& n = model.nodes[std::size_t(wurzel.children[std::size_t(stufe)])];
      EXPECT_EQ(n.name, wurzel.name + "_LOD" + std::to_string(stufe));
      EXPECT_EQ(n.mesh, -1);
      for (const int c : n.children) {
        const tinygltf::Node& teil = model.nodes[std::size_t(c)];
        netze[teil.name.substr(wurzel.name.size() + 1)].insert(teil.mesh);
      }
    }
    const tinygltf::Node& erste = model.nodes[std::size_t(wurzel.children[0])];
    const auto lod = erste.extensions.find("MSFT_lod");
    ASSERT_NE(lod, erste.extensions.end()) << erste.name;
    const tinygltf::Value& ids = lod->second.Get("ids");
    ASSERT_EQ(ids.ArrayLen(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ids.Get(i).GetNumberAsInt(), wurzel.children[std::size_t(i + 1)]);
    const tinygltf::Value& deckung = erste.extras.Get("MSFT_screencoverage");
    ASSERT_EQ(deckung.ArrayLen(), 5u);
    for (int i = 1; i < 5; ++i) EXPECT_LT(deckung.Get(i).GetNumberAsDouble(), deckung.Get(i - 1).GetNumberAsDouble());
  }
  const std::vector<std::string> teile = {"LOD0_Wood", "LOD0_Leaves", "LOD1_Wood", "LOD1_Leaves", "LOD2_Wood",
                                          "LOD2_Leaves", "LOD3_Wood", "LOD3_Leaves", "LOD4_Billboard"};
  EXPECT_EQ(netze.size(), teile.size());
  for (const std::string& t : teile) EXPECT_EQ(netze[t].size(), 4u) << t;
  EXPECT_EQ(model.meshes.size(), 4u * teile.size());
  // Per variant the levels grow coarser (the meshes are written variant by
  // variant, level by level).
  for (int v = 0; v < 4; ++v) {
    int vorher = 1 << 30;
    for (int stufe = 0; stufe < 4; ++stufe) {
      const int dreiecke = Dreiecke(model, v * 9 + 2 * stufe) + Dreiecke(model, v * 9 + 2 * stufe + 1);
      EXPECT_LT(dreiecke, vorher) << model.meshes[std::size_t(v * 9 + 2 * stufe)].name;
      vorher = dreiecke;
    }
    const tinygltf::Mesh& plakat = model.meshes[std::size_t(v * 9 + 8)];
    EXPECT_EQ(plakat.name.substr(plakat.name.size() - 15), "_LOD4_Billboard");
    EXPECT_EQ(Dreiecke(model, v * 9 + 8), 6);
    const tinygltf::Material& m = model.materials[std::size_t(plakat.primitives[0].material)];
    EXPECT_EQ(m.alphaMode, "MASK");
    EXPECT_TRUE(m.doubleSided);
    const tinygltf::Texture& bild = model.textures[std::size_t(m.pbrMetallicRoughness.baseColorTexture.index)];
    EXPECT_EQ(model.samplers[std::size_t(bild.sampler)].wrapS, TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE);
  }
  // LOD0 is what the plain stand stores for the variant.
  const std::string schlicht = Ordner() + "/schlicht/s" + endung;
  ASSERT_EQ(Ausfuehren(stand + schlicht).Status, 0);
  const tinygltf::Model ohne = Laden(schlicht);
  ASSERT_EQ(ohne.meshes.size(), 8u);
  for (int v = 0; v < 4; ++v)
    for (int teil = 0; teil < 2; ++teil)
      EXPECT_EQ(Dreiecke(model, v * 9 + teil), Dreiecke(ohne, v * 2 + teil)) << v;
  EXPECT_EQ(ValidatorEinwand(pfad), "");
}

INSTANTIATE_TEST_SUITE_P(Formen, WaldStufen, testing::Values(".glb", ".gltf"),
                         [](const testing::TestParamInfo<const char*>& f) { return std::string(f.param + 1); });

// The billboards are baked the same each time: the same input gives the same
// bytes with the levels too.
TEST(Wald, StufenGleicheBytes) {
  ::mkdir((Ordner() + "/sa").c_str(), 0700);
  ::mkdir((Ordner() + "/sb").c_str(), 0700);
  const std::string stand = "forest --preset tanne --count 6 --area 20x20 --spacing 4 --seed 9 --variants 2 --lod "
                            "--lod-shares 40,15,5 ";
  const Lauf a = Ausfuehren(stand + Ordner() + "/sa/s.glb");
  if (a.Status != 0 && a.Ausgabe.find("EGL") != std::string::npos) GTEST_SKIP() << a.Ausgabe;
  ASSERT_EQ(a.Status, 0) << a.Ausgabe;
  ASSERT_EQ(Ausfuehren(stand + Ordner() + "/sb/s.glb").Status, 0);
  EXPECT_TRUE(Inhalt(Ordner() + "/sa/s.glb") == Inhalt(Ordner() + "/sb/s.glb"));
}

// Without --variants every tree stands as it is: one mesh per tree and part.
TEST(Wald, OhneVariantenDieBaeumeSelbst) {
  const std::string pfad = Ordner() + "/selbst.glb";
  const Lauf lauf = Ausfuehren("forest --preset kiefer --count 12 --area 20x20 --spacing 2 --seed 3 " + pfad);
  ASSERT_EQ(lauf.Status, 0) << lauf.Ausgabe;
  const tinygltf::Model model = Laden(pfad);
  EXPECT_EQ(model.scenes[0].nodes.size(), 12u);
  EXPECT_EQ(model.meshes.size(), 2u);
  EXPECT_EQ(model.meshes[0].name, "kiefer_Wood");
}

// The BIN chunk of a .glb: the meshes and pictures.
std::string Binaerteil(const std::string& glb) {
  if (glb.size() < 20) return {};
  uint32_t json = 0;
  std::memcpy(&json, glb.data() + 12, 4);
  return glb.substr(20 + json + 8);
}

// Variants with parameter changes are the trees `variants` writes: a stand
// of those files holds the very meshes and pictures of the stand of their
// variants.
TEST(Wald, VariantenSindDieVariantendateien) {
  const std::string ordner = Ordner() + "/varianten";
  ASSERT_EQ(Ausfuehren("variants --preset birke --count 2 --seed 7 --jitter Laenge=10 --jitter Kippwinkel=30 " +
                       ordner).Status, 0);
  ::mkdir((Ordner() + "/v1").c_str(), 0700);
  ::mkdir((Ordner() + "/v2").c_str(), 0700);
  const std::string stand = " --count 20 --area 30x30 --spacing 3 --seed 7 ";
  const Lauf a = Ausfuehren("forest --preset birke --variants 2 --jitter Kippwinkel=30 --jitter Laenge=10" + stand +
                            Ordner() + "/v1/s.glb");
  ASSERT_EQ(a.Status, 0) << a.Ausgabe;
  const Lauf b = Ausfuehren("forest --tree " + ordner + "/birke_seed7_1.dryx --tree " + ordner +
                            "/birke_seed7_2.dryx" + stand + Ordner() + "/v2/s.glb");
  ASSERT_EQ(b.Status, 0) << b.Ausgabe;
  const std::string varianten = Binaerteil(Inhalt(Ordner() + "/v1/s.glb"));
  EXPECT_GT(varianten.size(), 100000u);
  EXPECT_TRUE(varianten == Binaerteil(Inhalt(Ordner() + "/v2/s.glb")));
  // Without changes the variants differ from these.
  ::mkdir((Ordner() + "/v3").c_str(), 0700);
  ASSERT_EQ(Ausfuehren("forest --preset birke --variants 2" + stand + Ordner() + "/v3/s.glb").Status, 0);
  EXPECT_FALSE(varianten == Binaerteil(Inhalt(Ordner() + "/v3/s.glb")));
}

struct Abgelehnt {
  const char* Name;
  const char* Argumente;
  const char* Meldung;
};

class WaldAbgelehnt : public testing::TestWithParam<Abgelehnt> {};

// Status 2, a message naming the bound, and no file.
TEST_P(WaldAbgelehnt, NenntDieGrenzeUndSchreibtNichts) {
  const Abgelehnt& f = GetParam();
  const std::string pfad = Ordner() + "/abgelehnt_" + f.Name + ".glb";
  const Lauf lauf = Ausfuehren(std::string("forest ") + f.Argumente + " " + pfad);
  EXPECT_EQ(lauf.Status, 2) << lauf.Ausgabe;
  EXPECT_NE(lauf.Ausgabe.find(f.Meldung), std::string::npos) << lauf.Ausgabe;
  EXPECT_FALSE(Vorhanden(pfad));
}

INSTANTIATE_TEST_SUITE_P(
    Grenzen, WaldAbgelehnt,
    testing::Values(
        Abgelehnt{"anzahl", "--preset birke --count 10001 --area 9000x9000 --spacing 1 --seed 1",
                  "a stand holds 1 to 10000 trees, not 10001"},
        Abgelehnt{"flaeche", "--preset birke --count 10 --area 10001x10 --spacing 1 --seed 1",
                  "each side of the area must be from 0.01 m to 10000 m"},
        Abgelehnt{"zu_dicht", "--preset birke --count 100 --area 10x10 --spacing 3 --seed 1",
                  "trees can stand 3 m apart in 10 m x 10 m, not 100"},
        Abgelehnt{"varianten", "--preset birke --count 10 --area 50x50 --spacing 1 --seed 1 --variants 17",
                  "1 to 16 variants of each tree, not 17"},
        Abgelehnt{"skala", "--preset birke --count 10 --area 50x50 --spacing 1 --seed 1 --scale-jitter 60",
                  "the scale may vary by 0 to 50 percent, not 60"},
        Abgelehnt{"gewicht", "--preset birke:1001 --count 10 --area 50x50 --spacing 1 --seed 1",
                  "the weight must be from 1 to 1000"},
        Abgelehnt{"zittern_ohne_varianten",
                  "--preset birke --count 10 --area 50x50 --spacing 1 --seed 1 --jitter Laenge=10",
                  "parameter changes need variants"},
        Abgelehnt{"zittern_prozent",
                  "--preset birke --count 10 --area 50x50 --spacing 1 --seed 1 --variants 2 --jitter Laenge=101",
                  "--jitter"},
        Abgelehnt{"format", "--preset birke --count 10 --area 50x50 --spacing 1 --seed 1 --format",
                  "unknown option '--format'"},
        Abgelehnt{"ohne_saat", "--preset birke --count 10 --area 50x50 --spacing 1", "a stand needs --seed S"},
        Abgelehnt{"ohne_baum", "--count 10 --area 50x50 --spacing 1 --seed 1", "at least one --tree FILE"},
        Abgelehnt{"eine_stufe", "--preset birke --count 10 --area 50x50 --spacing 1 --seed 1 --lod 2",
                  "forest --lod gives every tree all its levels; it takes no number"},
        Abgelehnt{"anteile", "--preset birke --count 10 --area 50x50 --spacing 1 --seed 1 --lod --lod-shares 20,40,5",
                  "--lod-shares 20,40,5: expected three percentages"},
        Abgelehnt{"anteile_ohne_stufen", "--preset birke --count 10 --area 50x50 --spacing 1 --seed 1 "
                  "--lod-shares 40,20,5", "--lod-shares goes with --lod"},
        Abgelehnt{"kollision", "--preset birke --count 10 --area 50x50 --spacing 1 --seed 1 --lod --collision",
                  "--collision belongs to the export command"}),
    [](const testing::TestParamInfo<Abgelehnt>& f) { return std::string(f.param.Name); });

TEST(Wald, ZieleAusserGltfAbgelehnt) {
  const std::string pfad = Ordner() + "/stand.obj";
  const Lauf lauf = Ausfuehren("forest --preset birke --count 3 --area 20x20 --spacing 2 --seed 1 " + pfad);
  EXPECT_EQ(lauf.Status, 2);
  EXPECT_NE(lauf.Ausgabe.find("must end in .glb or .gltf"), std::string::npos) << lauf.Ausgabe;
  EXPECT_FALSE(Vorhanden(pfad));
}

// render --forest draws trees over the ground; the picture is not all sky.
TEST(Wald, RenderZeigtDenBestand) {
  const std::string pfad = Ordner() + "/stand.png";
  const Lauf lauf = Ausfuehren("render --forest --preset birke --count 20 --area 30x30 --spacing 3 --seed 5 "
                               "--variants 2 --size 320x240 " + pfad);
  if (lauf.Status != 0 && lauf.Ausgabe.find("EGL") != std::string::npos) GTEST_SKIP() << lauf.Ausgabe;
  ASSERT_EQ(lauf.Status, 0) << lauf.Ausgabe;
  EXPECT_GT(Inhalt(pfad).size(), 2000u);
  const Lauf ohne = Ausfuehren("render --forest --preset birke --count 20 --area 30x30 --spacing 3 --size 320x240 " +
                               Ordner() + "/ohne.png");
  EXPECT_EQ(ohne.Status, 2);
  EXPECT_NE(ohne.Ausgabe.find("--seed"), std::string::npos);
  const Lauf instanzen = Ausfuehren("render --forest --instancing --preset birke --count 2 --area 30x30 "
                                    "--spacing 3 --seed 1 " + Ordner() + "/i.png");
  EXPECT_EQ(instanzen.Status, 2);
  EXPECT_NE(instanzen.Ausgabe.find("--instancing belongs to the forest command"), std::string::npos);
  const Lauf drehung = Ausfuehren("render --forest --preset birke --count 2 --area 30x30 --spacing 3 --seed 1 "
                                  "--turn 20 " + Ordner() + "/d.png");
  EXPECT_EQ(drehung.Status, 2);
  EXPECT_NE(drehung.Ausgabe.find("--turn does not apply to render --forest"), std::string::npos);
  const Lauf stufe = Ausfuehren("render --forest --preset birke --count 2 --area 30x30 --spacing 3 --seed 1 "
                                "--lod 1 " + Ordner() + "/l.png");
  EXPECT_EQ(stufe.Status, 2);
  EXPECT_NE(stufe.Ausgabe.find("render --forest --lod draws each tree at the level"), std::string::npos)
      << stufe.Ausgabe;
  EXPECT_FALSE(Vorhanden(Ordner() + "/l.png"));
}

// The trees a level draws, as render --forest --lod reports them.
std::vector<int> JeStufe(const std::string& ausgabe) {
  std::vector<int> zahlen;
  const auto ab = ausgabe.find("trees_per_level=");
  if (ab == std::string::npos) return zahlen;
  std::istringstream text(ausgabe.substr(ab + 16));
  int n = 0;
  char trenner = 0;
  while (text >> n) {
    zahlen.push_back(n);
    if (!(text >> trenner) || trenner != ',') break;
  }
  const auto nicht = ausgabe.find("not_drawn=");
  zahlen.push_back(nicht == std::string::npos ? -1 : std::atoi(ausgabe.c_str() + nicht + 10));
  return zahlen;
}

// With --lod each tree is drawn at the level its size on the picture picks:
// a small stand seen whole shows its meshes, the trees of a wide one are
// far and small enough for the billboard; every tree is counted once.
TEST(Wald, RenderMitStufenWaehltJeBaum) {
  struct Fall {
    const char* Stand;
    int Anzahl;
    bool Plakate;
  };
  for (const Fall& f : {Fall{"--count 12 --area 20x20 --spacing 3", 12, false},
                        Fall{"--count 600 --area 300x300 --spacing 4", 600, true}}) {
    const std::string pfad = Ordner() + "/stufen_" + std::to_string(f.Anzahl) + ".png";
    const Lauf lauf = Ausfuehren(std::string("render --forest --preset birke --preset tanne --seed 2 --variants 2 ") +
                                 f.Stand + " --lod --size 320x240 " + pfad);
    if (lauf.Status != 0 && lauf.Ausgabe.find("EGL") != std::string::npos) GTEST_SKIP() << lauf.Ausgabe;
    ASSERT_EQ(lauf.Status, 0) << lauf.Ausgabe;
    const std::vector<int> zahlen = JeStufe(lauf.Ausgabe);
    ASSERT_EQ(zahlen.size(), 6u) << lauf.Ausgabe;
    int summe = 0;
    for (const int n : zahlen) summe += n;
    EXPECT_EQ(summe, f.Anzahl) << lauf.Ausgabe;
    EXPECT_EQ(zahlen[4] > 0, f.Plakate) << lauf.Ausgabe;
    EXPECT_EQ(zahlen[5], 0) << lauf.Ausgabe;  // no tree too small to draw at this size
    EXPECT_GT(Inhalt(pfad).size(), 2000u);
  }
}

}  // namespace

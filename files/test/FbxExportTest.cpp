// FBX exports of one tree and of a chain of levels, read back by assimp's
// FBX reader and, where it is installed, by Blender; the triangles per part
// are the glTF export's.

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "Testumgebung.h"
#include "geometry/Stufenquelle.h"
#include "files/Export.h"
#include "files/FbxExport.h"
#include "files/PngSchreiben.h"
#include "geometry/Emitter.h"
#include "geometry/Stufen.h"

namespace {

// One parameter case: Name labels the instance in test names and output, Werte are parameter names
// and values applied through Setzen in SetUp, and Blaetter switches leaves on or off.
struct Fbxfall {
  const char* Name;
  std::vector<std::pair<const char*, int32_t>> Werte;
  bool Blaetter = true;
};

void PrintTo(const Fbxfall& fall, std::ostream* aus) { *aus << fall.Name; }

// Depth-first, pre-order search that returns the first node whose name matches. A null node yields
// null, so the caller may pass a missing root.
const aiNode* Suchen(const aiNode* k, const std::string& name) {
  if (k == nullptr) return nullptr;
  if (name == k->mName.C_Str()) return k;
  for (unsigned i = 0; i < k->mNumChildren; ++i)
    if (const aiNode* t = Suchen(k->mChildren[i], name)) return t;
  return nullptr;
}

// Triangles of the meshes of node `name` and its children.
uint64_t Dreiecke(const aiScene* s, const std::string& name) {
  const aiNode* k = Suchen(s->mRootNode, name);
  if (k == nullptr) return 0;
  uint64_t n = 0;
  // The lambda is wrapped in std::function so it can call itself. n is captured by reference and
  // collects the sum over the whole subtree.
  std::function<void(const aiNode*)> zaehlen = [&](const aiNode* x) {
    // A node's mMeshes holds indices into the scene's mesh array, not meshes.
    for (unsigned i = 0; i < x->mNumMeshes; ++i) n += s->mMeshes[x->mMeshes[i]]->mNumFaces;
    for (unsigned i = 0; i < x->mNumChildren; ++i) zaehlen(x->mChildren[i]);
  };
  zaehlen(k);
  return n;
}

// The diffuse picture of material `name`, empty without.
std::string Bild(const aiScene* s, const std::string& name) {
  // The first material with this name and a diffuse texture wins. A same-named material without
  // one is skipped, and the search goes on.
  for (unsigned i = 0; i < s->mNumMaterials; ++i) {
    const aiMaterial* m = s->mMaterials[i];
    aiString n, pfad;
    m->Get(AI_MATKEY_NAME, n);
    if (name != n.C_Str()) continue;
    if (m->GetTexture(aiTextureType_DIFFUSE, 0, &pfad) == aiReturn_SUCCESS) return pfad.C_Str();
  }
  return {};
}

// Triangles per mesh name of a glTF file.
std::map<std::string, uint64_t> GltfDreiecke(const std::string& pfad) {
  tinygltf::Model m;
  tinygltf::TinyGLTF leser;
  std::string fehler, warnung;
  // EXPECT rather than ASSERT, because ASSERT cannot return from a function that returns a value.
  // On failure the map stays empty, and a later gltf.at throws.
  EXPECT_TRUE(leser.LoadBinaryFromFile(&m, &fehler, &warnung, pfad)) << fehler;
  std::map<std::string, uint64_t> zahlen;
  for (const tinygltf::Mesh& mesh : m.meshes)
    for (const tinygltf::Primitive& p : mesh.primitives)
      zahlen[mesh.name] += m.accessors[std::size_t(p.indices)].count / 3;
  return zahlen;
}

class FbxExportTest : public Programmzustand, public testing::WithParamInterface<Fbxfall> {
protected:
  void SetUp() override {
    Programmzustand::SetUp();
    // The parameters are set before the rebuild, and m_baum is copied from the rebuilt tree after
    // it, so the copy carries the case's values.
    for (const auto& [name, wert] : GetParam().Werte) Setzen(name, wert);
    fenster->BlaetterSetzen(GetParam().Blaetter);
    Neuaufbauen();
    m_baum.Satz = offen.Satz;
    // The copy's Stamm is cleared before SkelettWachsen grows m_skelett from it.
    m_baum.Satz.Stamm = nullptr;
    std::copy(std::begin(offen.Zufallstabelle), std::end(offen.Zufallstabelle), m_baum.Zufallstabelle.begin());
    m_baum.Blatt = offen.Blatt;
    m_skelett = SkelettWachsen(m_baum);
    // A bark JPEG and a leaf bitmap beside the tree.
    std::vector<uint8_t> rinde(32 * 16 * 3);
    // A 32 by 16 RGB ramp: byte i is i*5 wrapped to 8 bits, so byte 60 gives 300, stored as 44.
    for (std::size_t i = 0; i < rinde.size(); ++i) rinde[i] = uint8_t(i * 5);
    JpegSchreiben(Pfad("rinde.jpg"), 32, 16, rinde);
    std::vector<uint8_t> blatt(16 * 16 * 3, 0);
    // A black 16 by 16 picture with an 8 by 8 square, pixels 4 to 11 on both axes. The +1 writes
    // only the green channel.
    for (int y = 4; y < 12; ++y)
      for (int x = 4; x < 12; ++x) blatt[std::size_t(y * 16 + x) * 3 + 1] = 200;
    DateiSchreiben(Pfad("blatt.bmp"), BmpDaten(16, 16, blatt));
    m_aussehen.Holzfarbe = {0.4f, 0.2f, 0.1f};
    m_aussehen.Blattfarbe = {0.0f, 1.0f, 0.0f};
    m_aussehen.Borke = {"rinde.jpg", Pfad("rinde.jpg")};
    m_aussehen.Blatt = {"blatt.bmp", Pfad("blatt.bmp")};
  }

  // Flags 0 ask assimp for no post-processing, so the counted faces are those in the file. A null
  // scene is returned after a failed expectation, so callers must still ASSERT on it.
  const aiScene* Lesen(Assimp::Importer& leser, const std::string& name) {
    const aiScene* s = leser.ReadFile(Pfad(name), 0);
    EXPECT_NE(s, nullptr) << leser.GetErrorString();
    return s;
  }

  Baum m_baum;
  Skelett m_skelett;
  Exportaussehen m_aussehen;
};

// One tree: the glTF export's names, triangles, size and axes, and both
// pictures beside the file.
TEST_P(FbxExportTest, EinBaumWieGltf) {
  const bool laub = GetParam().Blaetter;
  // A fresh Baumquelle is built for each file, so both exports start from the same state.
  for (const char* datei : {"baum.fbx", "baum.glb"}) {
    Baumquelle quelle(m_baum, m_skelett);
    const Ergebnis<Exportbericht> e = Exportieren(Pfad(datei), quelle, m_aussehen);
    ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
    EXPECT_TRUE(e.Wert().Hinweise.empty()) << e.Wert().Hinweise.front();
  }
  const std::map<std::string, uint64_t> gltf = GltfDreiecke(Pfad("baum.glb"));
  Assimp::Importer leser;
  const aiScene* s = Lesen(leser, "baum.fbx");
  ASSERT_NE(s, nullptr);
  ASSERT_NE(Suchen(s->mRootNode, "baum"), nullptr);
  // The glTF counts serve as reference. The pictures are expected under the tree's name, so
  // rinde.jpg becomes baum_bark.jpg and the leaf BMP becomes baum_leaf.png.
  EXPECT_EQ(Dreiecke(s, "baum_Wood"), gltf.at("baum_Wood"));
  EXPECT_GT(Dreiecke(s, "baum_Wood"), 0u);
  if (laub) {
    EXPECT_EQ(Dreiecke(s, "baum_Leaves"), gltf.at("baum_Leaves"));
    EXPECT_EQ(Bild(s, "baum_Leaf"), "baum_leaf.png");
    EXPECT_TRUE(Existiert(Pfad("baum_leaf.png")));
  } else {
    EXPECT_EQ(Suchen(s->mRootNode, "baum_Leaves"), nullptr);
    EXPECT_FALSE(Existiert(Pfad("baum_leaf.png")));
  }
  EXPECT_EQ(Bild(s, "baum_Bark"), "baum_bark.jpg");
  EXPECT_TRUE(Existiert(Pfad("baum_bark.jpg")));

  // Centimetres in the editor's axes: the trunk stands along +Y from the
  // foot, as tall as the glTF export's box in metres.
  const aiMesh* holz = nullptr;
  for (unsigned i = 0; i < s->mNumMeshes; ++i)
    if (std::string(s->mMeshes[i]->mName.C_Str()) == "baum_Wood") holz = s->mMeshes[i];
  ASSERT_NE(holz, nullptr);
  // These sentinels make the first vertex set both bounds.
  float unten = 1e30f, oben = -1e30f;
  for (unsigned i = 0; i < holz->mNumVertices; ++i) {
    unten = std::min(unten, holz->mVertices[i].y);
    oben = std::max(oben, holz->mVertices[i].y);
  }
  EXPECT_NEAR(unten, 0.0f, 1.0f);
  EXPECT_GT(oben, float(offen.Satz.Laenge.Wert) * 0.5f);
}

// A chain: NAME_LOD0 .. NAME_LOD3 from the levels' details and the
// billboard as NAME_LOD4, LOD0 with the triangles of the single export,
// fewer on every level below, the progress told per level.
TEST_P(FbxExportTest, KetteMitAllenStufen) {
  // quellen owns the level sources, and stufen only borrows raw pointers, so quellen must outlive
  // FbxKetteSpeichern.
  std::vector<std::unique_ptr<Stufenquelle>> quellen;
  std::vector<Exportquelle*> stufen;
  for (int i = 0; i < NetzStufen; ++i) {
    quellen.push_back(
        std::make_unique<Stufenquelle>(m_skelett.Satz(), m_baum.Zufallstabelle.data(), m_baum.Blatt,
                                       StufenDetail(m_baum, m_skelett, i)));
    stufen.push_back(quellen.back().get());
  }
  Fbxplakat plakat;
  // Two crossed quads of four vertices each. The first lies in the XY plane, x from -1 to 1 and y
  // from 0 to 2, with normal +Z and the left half of the picture. The second lies in the YZ plane
  // with normal +X and the right half. Twelve indices give the 4 triangles checked at LOD4.
  plakat.Positionen = {-1, 0, 0, 1, 0, 0, 1, 2, 0, -1, 2, 0, 0, 0, -1, 0, 0, 1, 0, 2, 1, 0, 2, -1};
  plakat.Normalen = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
  plakat.Texturkoordinaten = {0, 0, 0.5f, 0, 0.5f, 1, 0, 1, 0.5f, 0, 1, 0, 1, 1, 0.5f, 1};
  plakat.Indizes = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  // An 8 by 4 RGBA picture is 8*4*4 = 128 bytes, all set to 128.
  const std::vector<uint8_t> rgba(8 * 4 * 4, 128);
  plakat.Png = PngKodieren(rgba.data(), 8, 4, 4);
  std::vector<int> gemeldet;
  const Ergebnis<Exportbericht> e = FbxKetteSpeichern(Pfad("kette.fbx"), stufen, m_aussehen, {}, &plakat,
                                             [&](int fertig, int gesamt) {
                                               EXPECT_EQ(gesamt, AlleStufen);
                                               gemeldet.push_back(fertig);
                                             });
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  // The callback demands gesamt == AlleStufen each time, and this list expects five calls, so both
  // hold only when AlleStufen is 5.
  EXPECT_EQ(gemeldet, (std::vector<int>{1, 2, 3, 4, 5}));

  Baumquelle voll(m_baum, m_skelett);
  ASSERT_TRUE(Exportieren(Pfad("einzeln.fbx"), voll, m_aussehen).Ok());
  Assimp::Importer leser, leser1;
  const aiScene* s = Lesen(leser, "kette.fbx");
  const aiScene* einzeln = Lesen(leser1, "einzeln.fbx");
  ASSERT_TRUE(s && einzeln);
  const aiNode* wurzel = Suchen(s->mRootNode, "kette");
  ASSERT_NE(wurzel, nullptr);
  // The children are read in order, so the test relies on the levels appearing as LOD0, LOD1 and
  // onward.
  ASSERT_EQ(wurzel->mNumChildren, unsigned(AlleStufen));
  // Starting at the largest value lets LOD0 pass. After that, each level, the billboard included,
  // must have strictly fewer triangles than the one before.
  uint64_t vorige = ~uint64_t(0);
  for (int i = 0; i < AlleStufen; ++i) {
    const std::string name = "kette_LOD" + std::to_string(i);
    EXPECT_EQ(std::string(wurzel->mChildren[i]->mName.C_Str()), name);
    const uint64_t n = Dreiecke(s, name);
    EXPECT_GT(n, 0u) << name;
    EXPECT_LT(n, vorige) << name;
    vorige = n;
  }
  // The first level has to match a plain single export of the same tree.
  EXPECT_EQ(Dreiecke(s, "kette_LOD0"), Dreiecke(einzeln, "einzeln"));
  EXPECT_EQ(Dreiecke(s, "kette_LOD4"), 4u);
  EXPECT_EQ(Bild(s, "kette_Bark"), "kette_bark.jpg");
  EXPECT_EQ(Bild(s, "kette_Billboard"), "kette_billboard.png");
  if (GetParam().Blaetter) {
    EXPECT_EQ(Bild(s, "kette_Leaf"), "kette_leaf.png");
  }
  EXPECT_TRUE(Existiert(Pfad("kette_billboard.png")));
}

// Blender's own FBX reader: every level named, both pictures found.
TEST_P(FbxExportTest, BlenderLiestDieKette) {
  // system is nonzero when blender cannot be run, and the test is then skipped rather than failed.
  if (std::system("blender --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "blender is not installed";
  std::vector<std::unique_ptr<Stufenquelle>> quellen;
  std::vector<Exportquelle*> stufen;
  for (int i = 0; i < NetzStufen; ++i) {
    quellen.push_back(
        std::make_unique<Stufenquelle>(m_skelett.Satz(), m_baum.Zufallstabelle.data(), m_baum.Blatt,
                                       StufenDetail(m_baum, m_skelett, i)));
    stufen.push_back(quellen.back().get());
  }
  // Without a billboard or progress callback, only the mesh levels are written.
  ASSERT_TRUE(FbxKetteSpeichern(Pfad("baum.fbx"), stufen, m_aussehen).Ok());
  // The script empties the scene and imports the FBX named by the last argument, after "--". It
  // writes one line per object, and per image its file name with has_data, to that path plus
  // ".txt".
  DateiSchreiben(Pfad("lesen.py"),
                 "import bpy, sys\n"
                 "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                 "bpy.ops.import_scene.fbx(filepath=sys.argv[-1])\n"
                 "with open(sys.argv[-1] + '.txt', 'w') as f:\n"
                 "    for o in bpy.data.objects: f.write('object ' + o.name + '\\n')\n"
                 "    for i in bpy.data.images:\n"
                 "        f.write('image ' + bpy.path.basename(i.filepath) + ' ' + str(i.has_data) + '\\n')\n");
  // All output goes to blender.log, which is shown when the run fails.
  const std::string befehl = "blender -b --factory-startup --python " + Pfad("lesen.py") + " -- " +
                             Pfad("baum.fbx") + " > " + Pfad("blender.log") + " 2>&1";
  ASSERT_EQ(std::system(befehl.c_str()), 0) << DateiInhalt(Pfad("blender.log"));
  const std::string liste = DateiInhalt(Pfad("baum.fbx.txt"));
  // The trailing newline makes this match the whole line, so "object baum_LOD0" does not count as
  // the root.
  EXPECT_NE(liste.find("object baum\n"), std::string::npos) << liste;
  for (int i = 0; i < NetzStufen; ++i) {
    const std::string stufe = "baum_LOD" + std::to_string(i);
    EXPECT_NE(liste.find("object " + stufe + "\n"), std::string::npos) << liste;
    EXPECT_NE(liste.find("object " + stufe + "_Wood\n"), std::string::npos) << liste;
    if (GetParam().Blaetter) {
      EXPECT_NE(liste.find("object " + stufe + "_Leaves\n"), std::string::npos) << liste;
    }
  }
  // True means Blender loaded the picture's pixels, so the file was found beside the FBX.
  EXPECT_NE(liste.find("image baum_bark.jpg True"), std::string::npos) << liste;
  if (GetParam().Blaetter) {
    EXPECT_NE(liste.find("image baum_leaf.png True"), std::string::npos) << liste;
  }
}

// The third case only sets AnzahlKnoten to 3. The lambda makes each case's Name the suffix of the
// test name.
INSTANTIATE_TEST_SUITE_P(Baeume, FbxExportTest,
                         testing::Values(Fbxfall{"Standard", {}}, Fbxfall{"OhneBlaetter", {}, false},
                                         Fbxfall{"Kappen", {{"AnzahlKnoten", 3}}}),
                         [](const testing::TestParamInfo<Fbxfall>& fall) { return std::string(fall.param.Name); });

}  // namespace

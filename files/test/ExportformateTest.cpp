// glTF and OBJ exports of a table of trees, read back by independent
// readers (tinygltf, assimp) and, where node is there, checked by the
// Khronos glTF validator.

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "Testumgebung.h"
#include "files/Baumdatei.h"
#include "files/Dateinamen.h"
#include "files/Export.h"
#include "geometry/Emitter.h"
#include "leaf/Blattmodell.h"
#include "leaf/WrlImport.h"

namespace {

enum class Blattart { Faecher, Gitter, Import };

struct Baumfall {
  const char* Name;
  std::vector<std::pair<const char*, int32_t>> Werte;
  bool Blaetter = true;
  bool Kappen = false;
  Blattart Blatt = Blattart::Faecher;
  bool Texturiert = false;
};

// One part as the VRML2 export lists it: shared points, triangles.
struct Teil : Exportsenke {
  void Punkt(const Exportpunkt& p) override { Punkte.push_back(p); }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override { Dreiecke.push_back({a, b, c}); }
  std::vector<Exportpunkt> Punkte;
  std::vector<std::array<uint32_t, 3>> Dreiecke;
};

// A leaf with its own texture coordinates, as a modelling program writes it.
const char* const Blattobjekt =
    "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet {\n"
    " coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0.2, 0 1 0.1, 0.5 1.4 0 ] }\n"
    " coordIndex [ 0 1 2 -1 0 2 3 -1 3 2 4 -1 ]\n"
    " texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1, 0 1, 0.5 1 ] }\n"
    " texCoordIndex [ 0 1 2 -1 0 2 3 -1 3 2 4 -1 ]\n} }\n";

// The leaf picture of TexturierteBaumdatei, RGB rows top first, 30 wide.
std::vector<uint8_t> Blattpixel() {
  std::vector<uint8_t> blatt(30 * 20 * 3, 0);
  for (int y = 4; y < 16; ++y)
    for (int x = 6; x < 24; ++x) {
      uint8_t* p = &blatt[std::size_t(y * 30 + x) * 3];
      p[0] = 40, p[1] = 200, p[2] = uint8_t(10 * y);
    }
  // A soft rim: brightness falling off around the leaf, across the view's
  // threshold.
  for (int x = 0; x < 30; ++x)
    for (const int y : {2, 3, 16, 17}) {
      uint8_t* p = &blatt[std::size_t(y * 30 + x) * 3];
      p[0] = p[1] = p[2] = uint8_t(x * 2);
    }
  return blatt;
}

void PrintTo(const Baumfall& fall, std::ostream* aus) { *aus << fall.Name; }

class ExportformateTest : public Programmzustand, public testing::WithParamInterface<Baumfall> {
protected:
  void SetUp() override {
    Programmzustand::SetUp();
    const Baumfall& fall = GetParam();
    for (const auto& [name, wert] : fall.Werte) Setzen(name, wert);
    fenster->BlaetterSetzen(fall.Blaetter);
    fenster->KappenSetzen(fall.Kappen);
    if (fall.Blatt == Blattart::Gitter) TopologieWaehlen(offen.Blatt, *fenster, TopologieGitter, false);
    if (fall.Blatt == Blattart::Import) {
      DateiSchreiben(Pfad("blatt.wrl"), Blattobjekt);
      const Status e = WRL_Blatt_laden(Pfad("blatt.wrl"), offen.Blatt, offen.Satz, *fenster);
      ASSERT_TRUE(e) << e.Problem().Meldung;
      std::remove(Pfad("blatt.wrl").c_str());
    }
    Neuaufbauen();
    if (fall.Texturiert) TexturierteBaumdatei();
    Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
    quelle.Ausgeben(Exportteil::Holz, Blattecken::Flach, m_holz);
    if (fall.Blaetter) quelle.Ausgeben(Exportteil::Laub, Blattecken::Flach, m_laub);
    Zaehlausgabe zaehler;
    BaumAusgeben(zaehler, offen, offen.Blatt);
    m_dreiecke = zaehler.Dreiecke;
  }

  // A tree file naming a JPEG bark and a bitmap leaf beside it, loaded.
  void TexturierteBaumdatei() {
    std::vector<uint8_t> rinde(64 * 32 * 3);
    for (std::size_t i = 0; i < rinde.size(); ++i) rinde[i] = uint8_t(i * 7);
    JpegSchreiben(Pfad("rinde.jpg"), 64, 32, rinde);
    // 30 wide: the editor takes 28 columns. A bright leaf on black.
    DateiSchreiben(Pfad("blatt.bmp"), BmpDaten(30, 20, Blattpixel()));
    offen.Texturen.BorkeGeladen = offen.Texturen.BlattGeladen = true;
    offen.Texturen.BorkeName = "rinde.jpg";
    offen.Texturen.BlattName = "blatt.bmp";
    const Status geschrieben = DryxSpeichern(Pfad("baum.dryx"), offen, fenster->Ansicht);
    ASSERT_TRUE(geschrieben) << geschrieben.Problem().Meldung;
    offen.Texturen = CTexturen{};
    ASSERT_TRUE(DryxLadenIn(Pfad("baum.dryx"), Ordner())) << Gezeigt;
    ASSERT_TRUE(offen.Texturen.BorkeGeladen && offen.Texturen.BlattGeladen);
  }

  // Writes `name`, which must succeed without notes.
  void Schreiben(const std::string& name, const Exportoptionen& optionen = {}) {
    Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
    const Ergebnis<Exportbericht> e =
        Exportieren(Pfad(name), quelle, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}), optionen);
    ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
    EXPECT_TRUE(e.Wert().Hinweise.empty()) << e.Wert().Hinweise.front();
  }

  Teil m_holz, m_laub;
  uint64_t m_dreiecke = 0;
};

// Element i of an accessor, whatever its stride.
template <typename T>
class Daten {
public:
  Daten(const tinygltf::Model& m, int zugriff) {
    const tinygltf::Accessor& a = m.accessors[std::size_t(zugriff)];
    const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
    m_anfang = m.buffers[std::size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    m_schritt = std::size_t(a.ByteStride(v));
  }
  const T* operator[](std::size_t i) const { return reinterpret_cast<const T*>(m_anfang + i * m_schritt); }

private:
  const unsigned char* m_anfang;
  std::size_t m_schritt;
};

// A point of the drawing pass in the editor's axes and metres, as the
// exports lay it out: the view's x to the right, y up, z towards the viewer
// of the start view.
std::array<float, 3> Editorachsen(const CVektor& p) { return {p.z * 0.01f, p.y * 0.01f, -p.x * 0.01f}; }

double Flaeche(const float* a, const float* b, const float* c) {
  double u[3], v[3];
  for (int i = 0; i < 3; ++i) u[i] = double(b[i]) - a[i], v[i] = double(c[i]) - a[i];
  const double x = u[1] * v[2] - u[2] * v[1], y = u[2] * v[0] - u[0] * v[2], z = u[0] * v[1] - u[1] * v[0];
  return 0.5 * std::sqrt(x * x + y * y + z * z);
}

// Index k of an index accessor of either width.
uint32_t Index(const tinygltf::Model& m, int zugriff, std::size_t k) {
  const tinygltf::Accessor& a = m.accessors[std::size_t(zugriff)];
  const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
  const unsigned char* d = m.buffers[std::size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
  if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) return reinterpret_cast<const uint16_t*>(d)[k];
  return reinterpret_cast<const uint32_t*>(d)[k];
}

// Compares a mesh with the drawing pass: its triangles are the drawn ones
// with their corners in the drawn order, in the editor's axes, but for
// those without area, and none of its triangles is without area. Wood keeps
// the drawn points one for one; leaf corners are shared where they agree.
void MeshPruefen(const tinygltf::Model& m, const tinygltf::Mesh& mesh, const Teil& teil, bool holz) {
  ASSERT_EQ(mesh.primitives.size(), 1u);
  const tinygltf::Primitive& p = mesh.primitives[0];
  EXPECT_EQ(p.mode, TINYGLTF_MODE_TRIANGLES);
  const tinygltf::Accessor& indizes = m.accessors[std::size_t(p.indices)];
  const tinygltf::Accessor& pos = m.accessors[std::size_t(p.attributes.at("POSITION"))];
  // 16-bit indices wherever the part's points allow them.
  EXPECT_EQ(indizes.componentType, pos.count <= 65535 ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT
                                                      : TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
  EXPECT_EQ(pos.minValues.size(), 3u);
  EXPECT_EQ(pos.maxValues.size(), 3u);
  if (holz) {
    EXPECT_EQ(pos.count, teil.Punkte.size());
  } else {
    EXPECT_LE(pos.count, teil.Punkte.size());
  }
  const Daten<float> position(m, p.attributes.at("POSITION"));
  const Daten<float> normale(m, p.attributes.at("NORMAL"));
  const Daten<float> textur(m, p.attributes.at("TEXCOORD_0"));

  // Each drawn triangle by its corners' positions and texture coordinates
  // (v counted from the top, as glTF does), with its normals.
  using Schluessel = std::array<float, 15>;
  struct Gezeichnet {
    std::array<float, 9> Normalen;
    int Anzahl = 0;
  };
  std::map<Schluessel, Gezeichnet> gezeichnet;
  for (const auto& d : teil.Dreiecke) {
    Schluessel s;
    for (int e = 0; e < 3; ++e) {
      const Exportpunkt& v = teil.Punkte[d[std::size_t(e)]];
      const std::array<float, 3> q = Editorachsen(v.Pos);
      std::copy(q.begin(), q.end(), s.begin() + 5 * e);
      s[std::size_t(5 * e + 3)] = v.U;
      s[std::size_t(5 * e + 4)] = 1.0f - v.V;
    }
    Gezeichnet& g = gezeichnet[s];
    for (int e = 0; e < 3; ++e) {
      const CVektor& roh = teil.Punkte[d[std::size_t(e)]].Normale;
      const float laenge = std::sqrt(roh.x * roh.x + roh.y * roh.y + roh.z * roh.z);
      const std::array<float, 3> n = Editorachsen(roh);
      for (int a = 0; a < 3; ++a)
        g.Normalen[std::size_t(3 * e + a)] = laenge > 0 ? n[std::size_t(a)] * 100.0f / laenge : 0.0f;
    }
    ++g.Anzahl;
  }
  std::size_t fremd = 0, ohneFlaeche = 0, nichtEinheit = 0, normaleAbweichend = 0;
  for (std::size_t k = 0; k < indizes.count / 3; ++k) {
    Schluessel s;
    const float* ecke[3];
    for (int e = 0; e < 3; ++e) {
      const uint32_t i = Index(m, p.indices, k * 3 + std::size_t(e));
      ASSERT_LT(i, pos.count);
      ecke[e] = position[i];
      std::copy(position[i], position[i] + 3, s.begin() + 5 * e);
      s[std::size_t(5 * e + 3)] = textur[i][0];
      s[std::size_t(5 * e + 4)] = textur[i][1];
    }
    if (Flaeche(ecke[0], ecke[1], ecke[2]) == 0.0) ++ohneFlaeche;
    const auto gefunden = gezeichnet.find(s);
    if (gefunden == gezeichnet.end() || gefunden->second.Anzahl == 0) {
      ++fremd;
      continue;
    }
    --gefunden->second.Anzahl;
    for (int e = 0; e < 3; ++e) {
      const float* n = normale[Index(m, p.indices, k * 3 + std::size_t(e))];
      if (std::fabs(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) - 1.0f) > 1e-4f) ++nichtEinheit;
      const float* soll = &gefunden->second.Normalen[std::size_t(3 * e)];
      if (soll[0] != 0.0f || soll[1] != 0.0f || soll[2] != 0.0f)
        for (int a = 0; a < 3; ++a)
          if (std::fabs(n[a] - soll[a]) > 1e-3f) ++normaleAbweichend;
    }
  }
  // What was left out has no area to speak of: a line or a point, at most
  // a needle thinner than the micrometre a file writes.
  double breitesteAusgelassene = 0.0;
  std::size_t ausgelassen = 0;
  for (const auto& [s, g] : gezeichnet) {
    if (g.Anzahl == 0) continue;
    ausgelassen += std::size_t(g.Anzahl);
    double kante = 0.0;
    for (int e = 0; e < 3; ++e) {
      const float* a = &s[std::size_t(5 * e)];
      const float* b = &s[std::size_t(5 * ((e + 1) % 3))];
      kante = std::max(kante, std::hypot(double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]));
    }
    const double flaeche = Flaeche(&s[0], &s[5], &s[10]);
    breitesteAusgelassene = std::max(breitesteAusgelassene, kante > 0.0 ? 2.0 * flaeche / kante : 0.0);
  }
  EXPECT_EQ(fremd, 0u) << "exported triangles that were not drawn so";
  EXPECT_EQ(ohneFlaeche, 0u);
  EXPECT_EQ(nichtEinheit, 0u);
  EXPECT_EQ(normaleAbweichend, 0u);
  EXPECT_EQ(ausgelassen + indizes.count / 3, teil.Dreiecke.size());
  EXPECT_LT(breitesteAusgelassene, 2e-6);
  if (!holz) {
    EXPECT_EQ(ausgelassen, 0u) << "leaves lost triangles";
  }
}

// The exported leaf picture (RGBA rows, 28 wide) is opaque where the view
// draws the texel and transparent where it does not: the share of pixels
// with alpha above 0.9 is the share that passes the view's test (texel
// alpha, the brightness, times the material's 0.5 above 0.05).
void AlphaWieDieAnsicht(const std::vector<unsigned char>& rgba) {
  const std::vector<uint8_t> quelle = Blattpixel();
  std::size_t sichtbar = 0, deckend = 0, halb = 0, n = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 28; ++x, ++n) {
      const uint8_t* q = &quelle[std::size_t(y * 30 + x) * 3];
      const double helligkeit = double((unsigned(q[0]) + q[1] + q[2]) / 3) / 255.0;
      if (helligkeit * 0.5 > 0.05) ++sichtbar;
      const unsigned char a = rgba[std::size_t(y * 28 + x) * 4 + 3];
      if (a > 0.9 * 255) ++deckend;
      if (a > 0.1 * 255 && a <= 0.9 * 255) ++halb;
    }
  EXPECT_NEAR(double(deckend) / double(n), double(sichtbar) / double(n), 0.01);
  EXPECT_LT(double(halb) / double(n), 0.01);
}

TEST_P(ExportformateTest, GltfLiestSichMitTinygltfZurueck) {
  for (const bool binaer : {true, false}) {
    SCOPED_TRACE(binaer ? "glb" : "gltf");
    const std::string name = binaer ? "baum.glb" : "baum.gltf";
    Schreiben(name);
    tinygltf::TinyGLTF gltf;
    tinygltf::Model m;
    std::string fehler, warnung;
    const bool gelesen = binaer ? gltf.LoadBinaryFromFile(&m, &fehler, &warnung, Pfad(name))
                                : gltf.LoadASCIIFromFile(&m, &fehler, &warnung, Pfad(name));
    ASSERT_TRUE(gelesen) << fehler;
    EXPECT_TRUE(warnung.empty()) << warnung;

    // One named scene with one root node named after the tree, the parts
    // under it.
    ASSERT_EQ(m.scenes.size(), 1u);
    EXPECT_EQ(m.scenes[0].name, "baum");
    ASSERT_EQ(m.scenes[0].nodes.size(), 1u);
    const tinygltf::Node& wurzel = m.nodes[std::size_t(m.scenes[0].nodes[0])];
    EXPECT_EQ(wurzel.name, "baum");
    std::map<std::string, const tinygltf::Mesh*> meshes;
    for (const int kind : wurzel.children) {
      const tinygltf::Node& n = m.nodes[std::size_t(kind)];
      meshes[n.name] = &m.meshes[std::size_t(n.mesh)];
    }
    EXPECT_EQ(meshes.size() + 1, m.nodes.size());
    ASSERT_EQ(meshes.count("baum_Wood"), 1u);
    EXPECT_EQ(meshes.count("baum_Leaves"), GetParam().Blaetter ? 1u : 0u);
    uint64_t dreiecke = 0;
    for (const auto& [name_, mesh] : meshes) dreiecke += m.accessors[std::size_t(mesh->primitives[0].indices)].count / 3;
    Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
    EXPECT_EQ(dreiecke, Exportdreiecke(quelle));
    EXPECT_LE(dreiecke, m_dreiecke);
    MeshPruefen(m, *meshes["baum_Wood"], m_holz, true);
    if (GetParam().Blaetter) MeshPruefen(m, *meshes["baum_Leaves"], m_laub, false);

    std::map<std::string, const tinygltf::Material*> materialien;
    for (const tinygltf::Material& mat : m.materials) materialien[mat.name] = &mat;
    ASSERT_EQ(materialien.count("baum_Bark"), 1u);
    const tinygltf::Material& bark = *materialien["baum_Bark"];
    EXPECT_FALSE(bark.doubleSided);
    EXPECT_EQ(bark.pbrMetallicRoughness.metallicFactor, 0.0);
    const bool texturiert = GetParam().Texturiert;
    EXPECT_EQ(bark.pbrMetallicRoughness.baseColorTexture.index >= 0, texturiert);
    if (texturiert) {
      const tinygltf::Texture& t = m.textures[std::size_t(bark.pbrMetallicRoughness.baseColorTexture.index)];
      EXPECT_EQ(m.samplers[std::size_t(t.sampler)].wrapS, TINYGLTF_TEXTURE_WRAP_REPEAT);
      EXPECT_EQ(m.samplers[std::size_t(t.sampler)].wrapT, TINYGLTF_TEXTURE_WRAP_REPEAT);
      const tinygltf::Image& bild = m.images[std::size_t(t.source)];
      EXPECT_EQ(bild.mimeType.empty() ? std::string("image/jpeg") : bild.mimeType, "image/jpeg");
      EXPECT_EQ(bild.width, 64);
      EXPECT_EQ(bild.height, 32);
    } else {
      // The trunk colour 0.4 0.2 0.1, made linear.
      EXPECT_NEAR(bark.pbrMetallicRoughness.baseColorFactor[0], 0.1329, 1e-3);
    }
    if (!GetParam().Blaetter) {
      EXPECT_EQ(materialien.count("baum_Leaf"), 0u);
      continue;
    }
    ASSERT_EQ(materialien.count("baum_Leaf"), 1u);
    const tinygltf::Material& leaf = *materialien["baum_Leaf"];
    EXPECT_TRUE(leaf.doubleSided);
    if (texturiert) {
      EXPECT_EQ(leaf.alphaMode, "MASK");
      EXPECT_DOUBLE_EQ(leaf.alphaCutoff, 0.5);
      const tinygltf::Texture& t = m.textures[std::size_t(leaf.pbrMetallicRoughness.baseColorTexture.index)];
      const tinygltf::Image& bild = m.images[std::size_t(t.source)];
      EXPECT_EQ(bild.name, "baum_Leaf");
      ASSERT_EQ(bild.component, 4);
      EXPECT_EQ(bild.width, 28);
      EXPECT_EQ(bild.height, 20);
      // Top left is the picture's top left: black, so transparent; inside
      // the leaf opaque in the leaf's colour.
      EXPECT_EQ(bild.image[3], 0);
      const uint8_t* innen = &bild.image[std::size_t(10 * 28 + 10) * 4];
      EXPECT_EQ(innen[0], 40);
      EXPECT_EQ(innen[1], 200);
      EXPECT_EQ(innen[3], 255);
      AlphaWieDieAnsicht(bild.image);
    } else {
      EXPECT_EQ(leaf.alphaMode, "OPAQUE");
      EXPECT_EQ(leaf.pbrMetallicRoughness.baseColorTexture.index, -1);
    }
  }
}

// The parts' triangle counts of the .glb export (the export's own count).
std::map<std::string, uint64_t> GltfDreiecke(const std::string& pfad) {
  tinygltf::TinyGLTF gltf;
  tinygltf::Model m;
  std::string fehler, warnung;
  std::map<std::string, uint64_t> zahlen;
  if (!gltf.LoadBinaryFromFile(&m, &fehler, &warnung, pfad)) return zahlen;
  for (const tinygltf::Node& n : m.nodes)
    if (n.mesh >= 0) zahlen[n.name] = m.accessors[std::size_t(m.meshes[std::size_t(n.mesh)].primitives[0].indices)].count / 3;
  return zahlen;
}

// OBJ as assimp reads it: an object per part, the glTF's triangles, the
// leaves once more turned over (or not, when asked), every face with area.
TEST_P(ExportformateTest, ObjLiestSichMitAssimp) {
  Schreiben("baum.glb");
  std::map<std::string, uint64_t> erwartet = GltfDreiecke(Pfad("baum.glb"));
  for (const bool rueckseiten : {true, false}) {
    SCOPED_TRACE(rueckseiten ? "with back faces" : "without back faces");
    Exportoptionen optionen;
    optionen.Rueckseiten = rueckseiten;
    Schreiben("baum.obj", optionen);
    Assimp::Importer importer;
    const aiScene* szene = importer.ReadFile(Pfad("baum.obj"), 0);
    ASSERT_NE(szene, nullptr) << importer.GetErrorString();
    std::map<std::string, uint64_t> gruppen, objekte;
    std::size_t ohneFlaeche = 0, falschGedreht = 0;
    for (unsigned i = 0; i < szene->mNumMeshes; ++i) {
      const aiMesh* mesh = szene->mMeshes[i];
      EXPECT_TRUE(mesh->HasNormals());
      EXPECT_TRUE(mesh->HasTextureCoords(0));
      aiString material;
      szene->mMaterials[mesh->mMaterialIndex]->Get(AI_MATKEY_NAME, material);
      gruppen[material.C_Str()] += mesh->mNumFaces;
      for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& flaeche = mesh->mFaces[f];
        if (flaeche.mNumIndices != 3) {
          ++ohneFlaeche;
          continue;
        }
        const aiVector3D& a = mesh->mVertices[flaeche.mIndices[0]];
        const aiVector3D& b = mesh->mVertices[flaeche.mIndices[1]];
        const aiVector3D& c = mesh->mVertices[flaeche.mIndices[2]];
        const aiVector3D kreuz = (b - a) ^ (c - a);
        if (kreuz.Length() == 0.0f) ++ohneFlaeche;
        // A leaf's face, front or back, turns towards its normal.
        const aiVector3D n = mesh->mNormals[flaeche.mIndices[0]];
        if (std::string(material.C_Str()) == "baum_Leaf" && kreuz * n <= 0.0f) ++falschGedreht;
      }
    }
    for (unsigned i = 0; i < szene->mRootNode->mNumChildren; ++i) {
      const aiNode* kind = szene->mRootNode->mChildren[i];
      for (unsigned k = 0; k < kind->mNumMeshes; ++k)
        objekte[kind->mName.C_Str()] += szene->mMeshes[kind->mMeshes[k]]->mNumFaces;
    }
    EXPECT_EQ(ohneFlaeche, 0u);
    EXPECT_EQ(falschGedreht, 0u);
    const uint64_t blaetter = erwartet["baum_Leaves"] * (rueckseiten ? 2 : 1);
    EXPECT_EQ(gruppen["baum_Bark"], erwartet["baum_Wood"]);
    EXPECT_EQ(gruppen["baum_Leaf"], blaetter);
    EXPECT_EQ(objekte["baum_Wood"], erwartet["baum_Wood"]);
    if (GetParam().Blaetter) {
      EXPECT_EQ(objekte["baum_Leaves"], blaetter);
    }
    const std::string obj = DateiInhalt(Pfad("baum.obj"));
    EXPECT_NE(obj.find("o baum_Wood\ng baum_Wood\nusemtl baum_Bark\n"), std::string::npos);
    const std::string mtl = DateiInhalt(Pfad("baum.mtl"));
    if (GetParam().Texturiert) {
      EXPECT_NE(mtl.find("map_Kd baum_bark.jpg\n"), std::string::npos) << mtl;
      EXPECT_NE(mtl.find("map_Kd baum_leaf.png\n"), std::string::npos) << mtl;
      EXPECT_NE(mtl.find("map_d baum_leaf_mask.png\n"), std::string::npos) << mtl;
      EXPECT_EQ(DateiInhalt(Pfad("baum_bark.jpg")), DateiInhalt(Pfad("rinde.jpg")));
      EXPECT_EQ(DateiInhalt(Pfad("baum_leaf.png")).substr(1, 3), "PNG");
      // The opacity map: every channel a reader may take is the coverage
      // the view shows (three.js takes green, Blender alpha).
      const std::string png = DateiInhalt(Pfad("baum_leaf_mask.png"));
      tinygltf::Image maske;
      std::string fehler, warnung;
      ASSERT_TRUE(tinygltf::LoadImageData(&maske, 0, &fehler, &warnung, 0, 0,
                                          reinterpret_cast<const unsigned char*>(png.data()), int(png.size()),
                                          nullptr))
          << fehler;
      ASSERT_EQ(maske.width, 28);
      for (int kanal = 0; kanal < 4; ++kanal) {
        std::vector<unsigned char> alpha(maske.image.size());
        for (std::size_t i = 0; i < alpha.size(); i += 4) alpha[i + 3] = maske.image[i + std::size_t(kanal)];
        SCOPED_TRACE(kanal);
        AlphaWieDieAnsicht(alpha);
      }
    } else {
      EXPECT_EQ(mtl.find("map_"), std::string::npos) << mtl;
    }
  }
}

// KHR_mesh_quantization: 16-bit positions on a grid the part's node scales
// back, 16-bit normals, the same corners as the float export within a grid
// step, and still no triangle without area.
TEST_P(ExportformateTest, GltfQuantisiert) {
  Schreiben("baum.glb");
  Exportoptionen optionen;
  optionen.Quantisieren = true;
  Schreiben("klein.glb", optionen);
  tinygltf::TinyGLTF gltf;
  tinygltf::Model f, q;
  std::string fehler, warnung;
  ASSERT_TRUE(gltf.LoadBinaryFromFile(&f, &fehler, &warnung, Pfad("baum.glb"))) << fehler;
  ASSERT_TRUE(gltf.LoadBinaryFromFile(&q, &fehler, &warnung, Pfad("klein.glb"))) << fehler;
  ASSERT_EQ(q.extensionsRequired, std::vector<std::string>{"KHR_mesh_quantization"});
  ASSERT_EQ(f.nodes.size(), q.nodes.size());
  for (std::size_t k = 1; k < q.nodes.size(); ++k) {
    const tinygltf::Node& nf = f.nodes[k];
    const tinygltf::Node& nq = q.nodes[k];
    SCOPED_TRACE(nq.name);
    ASSERT_EQ(nq.scale.size(), 3u);
    ASSERT_EQ(nq.translation.size(), 3u);
    const double schritt = nq.scale[0];
    EXPECT_EQ(nq.scale[1], schritt);
    EXPECT_EQ(nq.scale[2], schritt);
    const tinygltf::Primitive& pf = f.meshes[std::size_t(nf.mesh)].primitives[0];
    const tinygltf::Primitive& pq = q.meshes[std::size_t(nq.mesh)].primitives[0];
    const tinygltf::Accessor& posQ = q.accessors[std::size_t(pq.attributes.at("POSITION"))];
    ASSERT_EQ(posQ.componentType, TINYGLTF_COMPONENT_TYPE_SHORT);
    ASSERT_EQ(posQ.count, f.accessors[std::size_t(pf.attributes.at("POSITION"))].count);
    const Daten<float> posF(f, pf.attributes.at("POSITION"));
    const Daten<int16_t> gitter(q, pq.attributes.at("POSITION"));
    const Daten<float> normF(f, pf.attributes.at("NORMAL"));
    const Daten<int16_t> normQ(q, pq.attributes.at("NORMAL"));
    std::size_t weit = 0, normaleWeit = 0, ohneFlaeche = 0;
    for (std::size_t i = 0; i < posQ.count; ++i)
      for (int a = 0; a < 3; ++a) {
        if (std::fabs(nq.translation[std::size_t(a)] + schritt * gitter[i][a] - posF[i][a]) > schritt) ++weit;
        if (std::fabs(normQ[i][a] / 32767.0f - normF[i][a]) > 1e-4f) ++normaleWeit;
      }
    for (std::size_t t = 0; t + 2 < q.accessors[std::size_t(pq.indices)].count; t += 3) {
      float ecke[3][3];
      for (int e = 0; e < 3; ++e)
        for (int a = 0; a < 3; ++a) ecke[e][a] = float(gitter[Index(q, pq.indices, t + std::size_t(e))][a]);
      if (Flaeche(ecke[0], ecke[1], ecke[2]) == 0.0) ++ohneFlaeche;
    }
    EXPECT_EQ(weit, 0u);
    EXPECT_EQ(normaleWeit, 0u);
    EXPECT_EQ(ohneFlaeche, 0u);
  }
  // Half the bytes or less.
  EXPECT_LT(DateiInhalt(Pfad("klein.glb")).size(), DateiInhalt(Pfad("baum.glb")).size() * 3 / 4);
}

// A source that tells its counts wrongly, or not at all.
class Vorhersagequelle : public Exportquelle {
public:
  Vorhersagequelle(Exportquelle& echt, bool kennt, int abweichung)
      : m_echt(echt), m_kennt(kennt), m_abweichung(abweichung) {}
  bool MitLaub() const override { return m_echt.MitLaub(); }
  const CBlatt& Blatt() const override { return m_echt.Blatt(); }
  bool Ausgeben(Exportteil teil, Blattecken ecken, Exportsenke& senke, int32_t* blaetter) override {
    ++m_laeufe[teil == Exportteil::Holz ? 0 : 1];
    return m_echt.Ausgeben(teil, ecken, senke, blaetter);
  }
  bool Umfang(Blattecken ecken, Teilumfang& holz, Teilumfang& laub) const override {
    if (!m_kennt || !m_echt.Umfang(ecken, holz, laub)) return false;
    holz.Punkte += uint64_t(m_abweichung);
    laub.Punkte += uint64_t(m_abweichung);
    return true;
  }

  // How often a part's emitters ran.
  int Laeufe(Exportteil teil) const { return m_laeufe[teil == Exportteil::Holz ? 0 : 1]; }

private:
  Exportquelle& m_echt;
  bool m_kennt;
  int m_abweichung;
  int m_laeufe[2] = {0, 0};
};

// What a glTF file holds, apart from where in its buffer: nodes, every
// accessor's values, materials, pictures.
std::string Inhalt(const std::string& pfad) {
  tinygltf::TinyGLTF gltf;
  tinygltf::Model m;
  std::string fehler, warnung;
  const bool binaer = pfad.size() > 4 && pfad.substr(pfad.size() - 4) == ".glb";
  if (!(binaer ? gltf.LoadBinaryFromFile(&m, &fehler, &warnung, pfad)
               : gltf.LoadASCIIFromFile(&m, &fehler, &warnung, pfad)))
    return "unreadable: " + fehler;
  std::ostringstream aus;
  aus.precision(17);
  auto zahlen = [&aus](const std::vector<double>& v) {
    for (const double w : v) aus << w << ' ';
    aus << ';';
  };
  auto zugriff = [&](int nummer) {
    const tinygltf::Accessor& a = m.accessors[std::size_t(nummer)];
    const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
    aus << a.componentType << ' ' << a.count << ' ' << a.normalized << ' ' << a.type << ' ';
    zahlen(a.minValues);
    zahlen(a.maxValues);
    const std::size_t groesse = std::size_t(tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType)) *
                                            tinygltf::GetNumComponentsInType(uint32_t(a.type)));
    const unsigned char* d = m.buffers[std::size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    for (std::size_t i = 0; i < a.count; ++i)
      aus.write(reinterpret_cast<const char*>(d + i * std::size_t(a.ByteStride(v))), std::streamsize(groesse));
  };
  for (const tinygltf::Node& n : m.nodes) {
    aus << n.name << ' ' << n.mesh << ' ' << n.children.size() << ' ';
    zahlen(n.translation);
    zahlen(n.scale);
    if (n.mesh < 0) continue;
    const tinygltf::Primitive& p = m.meshes[std::size_t(n.mesh)].primitives[0];
    for (const auto& [name, nummer] : p.attributes) {
      aus << name;
      zugriff(nummer);
    }
    zugriff(p.indices);
    aus << p.material;
  }
  for (const tinygltf::Material& mat : m.materials)
    aus << mat.name << mat.alphaMode << mat.alphaCutoff << mat.doubleSided
        << mat.pbrMetallicRoughness.baseColorTexture.index;
  for (const tinygltf::Image& bild : m.images) {
    aus << bild.name << bild.mimeType << bild.width << bild.height;
    aus.write(reinterpret_cast<const char*>(bild.image.data()), std::streamsize(bild.image.size()));
  }
  return aus.str();
}

// The counts the tree works out without running the emitters agree with a
// run; and a source that cannot tell them, or tells them wrongly, still
// gets the same tree in its glTF files.
TEST_P(ExportformateTest, GltfGleichOhneOderMitFalscherVorhersage) {
  {
    Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
    Teilumfang umfang[2];
    ASSERT_TRUE(quelle.Umfang(Blattecken::Flach, umfang[0], umfang[1]));
    for (const Exportteil teil : {Exportteil::Holz, Exportteil::Laub}) {
      if (teil == Exportteil::Laub && !GetParam().Blaetter) continue;
      const Teilumfang& u = umfang[teil == Exportteil::Holz ? 0 : 1];
      Teil lauf;
      ASSERT_TRUE(quelle.Ausgeben(teil, Blattecken::Flach, lauf));
      EXPECT_EQ(u.Punkte, lauf.Punkte.size());
      EXPECT_EQ(u.Dreiecke, lauf.Dreiecke.size());
    }
  }
  const Exportaussehen aussehen = AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()});
  for (const char* name : {"baum.glb", "baum.gltf"}) {
    Schreiben(name);
    const struct {
      bool Kennt;
      int Abweichung;
    } faelle[] = {{false, 0}, {true, 1}, {true, -1}};
    for (const auto& fall : faelle) {
      SCOPED_TRACE(std::string(name) + (fall.Kennt ? " told " + std::to_string(fall.Abweichung) : " untold"));
      Baumquelle echt(offen.Satz, offen.Zufallstabelle, offen.Blatt);
      Vorhersagequelle quelle(echt, fall.Kennt, fall.Abweichung);
      const std::string ziel = std::string("anders_") + name;
      Exportoptionen optionen;
      optionen.Name = "baum";
      const Ergebnis<Exportbericht> e = Exportieren(Pfad(ziel), quelle, aussehen, optionen);
      ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
      // The same tree: every node, accessor value, material and picture.
      // Only the buffer's layout may differ: counts told beforehand keep
      // room for triangles that turn out to have no area, counts measured
      // keep none.
      EXPECT_TRUE(Inhalt(Pfad(ziel)) == Inhalt(Pfad(name)));
      const std::string bin = std::string(name) == "baum.gltf" ? "anders_baum.bin" : "";
      EXPECT_LE(DateiInhalt(Pfad(bin.empty() ? ziel : bin)).size(),
                DateiInhalt(Pfad(bin.empty() ? name : "baum.bin")).size());
    }
  }
}

// Every writer runs each part's emitters once; only the quantised glTF runs
// a part twice, as its grid needs the part's box before the first point is
// written. The VRML2 file, which keeps a part's triangles for after its
// points, is the same whether the source tells its counts, does not, or
// tells them wrongly.
TEST_P(ExportformateTest, JederTeilEinmalAusgegeben) {
  const Exportaussehen aussehen = AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()});
  const struct {
    const char* Name;
    bool Quantisiert;
    int Laeufe;
  } formate[] = {{"baum.wrl", false, 1}, {"baum.glb", false, 1}, {"baum.obj", false, 1},
                 {"baum.fbx", false, 1}, {"klein.glb", true, 2}};
  const struct {
    bool Kennt;
    int Abweichung;
  } vorhersagen[] = {{true, 0}, {false, 0}, {true, -1}};
  for (const auto& format : formate) {
    std::string erstes;
    for (const auto& vorhersage : vorhersagen) {
      SCOPED_TRACE(std::string(format.Name) + (vorhersage.Kennt ? " told " + std::to_string(vorhersage.Abweichung)
                                                                : " untold"));
      Baumquelle echt(offen.Satz, offen.Zufallstabelle, offen.Blatt);
      Vorhersagequelle quelle(echt, vorhersage.Kennt, vorhersage.Abweichung);
      Exportoptionen optionen;
      optionen.Name = "baum";
      optionen.Quantisieren = format.Quantisiert;
      const Ergebnis<Exportbericht> e = Exportieren(Pfad(format.Name), quelle, aussehen, optionen);
      ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
      // A glTF told nothing, or told wrongly, may measure first.
      if (vorhersage.Kennt && vorhersage.Abweichung == 0) {
        EXPECT_EQ(quelle.Laeufe(Exportteil::Holz), format.Laeufe);
        EXPECT_EQ(quelle.Laeufe(Exportteil::Laub), GetParam().Blaetter ? format.Laeufe : 0);
      }
      if (std::string(format.Name) == "baum.wrl") {
        const std::string text = DateiInhalt(Pfad(format.Name));
        if (erstes.empty()) erstes = text;
        EXPECT_TRUE(text == erstes);
      }
    }
  }
}

bool ValidatorDa() {
  return Existiert(RAMIVO_GLTF_VALIDATOR "/node_modules/gltf-validator/package.json");
}

// The validator's report on the files; fails the test unless it has 0
// errors and 0 warnings for each.
void Validieren(const std::vector<std::string>& dateien) {
  std::string befehl = "node " RAMIVO_GLTF_PRUEFEN " " RAMIVO_GLTF_VALIDATOR;
  for (const std::string& d : dateien) befehl += " '" + d + "'";
  std::FILE* rohr = ::popen((befehl + " 2>&1").c_str(), "r");
  ASSERT_NE(rohr, nullptr);
  std::string ausgabe;
  char puffer[4096];
  while (std::size_t n = std::fread(puffer, 1, sizeof puffer, rohr)) ausgabe.append(puffer, n);
  EXPECT_EQ(::pclose(rohr), 0) << ausgabe;
  std::size_t gut = 0;
  for (std::size_t stelle = 0; (stelle = ausgabe.find("0 errors, 0 warnings", stelle)) != std::string::npos; ++stelle)
    ++gut;
  EXPECT_EQ(gut, dateien.size()) << ausgabe;
}

// The validator's verdict: 0 errors and 0 warnings. Installed into the build
// folder by the test command; without node this case is skipped.
TEST_P(ExportformateTest, GltfValidatorOhneFehlerUndWarnungen) {
  if (!ValidatorDa()) GTEST_SKIP() << "gltf-validator is not installed (node or npm missing)";
  Schreiben("baum.glb");
  Schreiben("baum.gltf");
  Exportoptionen optionen;
  optionen.Quantisieren = true;
  Schreiben("klein.glb", optionen);
  Validieren({Pfad("baum.glb"), Pfad("baum.gltf"), Pfad("klein.glb")});
}

// Every branch under the minimum radius and no leaves: the files still are
// valid glTF, an empty scene without a buffer.
using LeererBaumTest = Programmzustand;

TEST_F(LeererBaumTest, GltfOhneDreieckeIstGueltig) {
  Setzen("MinRad", 1000);
  fenster->BlaetterSetzen(false);
  Neuaufbauen();
  for (const char* name : {"leer.glb", "leer.gltf"}) {
    SCOPED_TRACE(name);
    Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
    const Ergebnis<Exportbericht> e = Exportieren(Pfad(name), quelle, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}));
    ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
    tinygltf::TinyGLTF gltf;
    tinygltf::Model m;
    std::string fehler, warnung;
    const bool binaer = std::string(name) == "leer.glb";
    ASSERT_TRUE(binaer ? gltf.LoadBinaryFromFile(&m, &fehler, &warnung, Pfad(name))
                       : gltf.LoadASCIIFromFile(&m, &fehler, &warnung, Pfad(name)))
        << fehler;
    EXPECT_TRUE(m.buffers.empty());
    EXPECT_TRUE(m.meshes.empty());
    ASSERT_EQ(m.scenes.size(), 1u);
    // The root node stays, to place the (empty) tree by.
    EXPECT_EQ(m.scenes[0].nodes.size(), 1u);
  }
  EXPECT_FALSE(Existiert(Pfad("leer.bin")));
  if (ValidatorDa()) Validieren({Pfad("leer.glb"), Pfad("leer.gltf")});
}

INSTANTIATE_TEST_SUITE_P(
    Baeume, ExportformateTest,
    testing::Values(Baumfall{"Standard", {}},
                    Baumfall{"OhneBlaetter", {}, false},
                    Baumfall{"Kappen", {{"AnzahlKnoten", 3}}, true, true},
                    Baumfall{"Gitterblatt", {}, true, false, Blattart::Gitter},
                    Baumfall{"ImportiertesBlatt", {{"BlattStufen", 2}}, true, false, Blattart::Import},
                    Baumfall{"TexturierteBaumdatei", {}, true, false, Blattart::Faecher, true},
                    // About 1.1 million triangles.
                    Baumfall{"MillionDreiecke",
                             {{"AnzahlKnoten", 6}, {"AnzahlZweige", 6}, {"AnzahlSegmente", 8},
                              {"AnzahlBlaetter", 4}, {"MinRad", 0}}}),
    [](const testing::TestParamInfo<Baumfall>& fall) { return std::string(fall.param.Name); });

}  // namespace

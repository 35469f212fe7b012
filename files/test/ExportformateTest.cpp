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

void PrintTo(const Baumfall& fall, std::ostream* aus) { *aus << fall.Name; }

class ExportformateTest : public Programmzustand, public testing::WithParamInterface<Baumfall> {
protected:
  void SetUp() override {
    Programmzustand::SetUp();
    const Baumfall& fall = GetParam();
    for (const auto& [name, wert] : fall.Werte) Setzen(name, wert);
    fenster->BlaetterSetzen(fall.Blaetter);
    fenster->KappenSetzen(fall.Kappen);
    if (fall.Blatt == Blattart::Gitter) TopologieWaehlen(Blatt, *fenster, TopologieGitter, false);
    if (fall.Blatt == Blattart::Import) {
      DateiSchreiben(Pfad("blatt.wrl"), Blattobjekt);
      const ImportErgebnis e = WRL_Blatt_laden(Pfad("blatt.wrl"), Blatt, *fenster);
      ASSERT_TRUE(e.Erfolg) << e.Meldung;
      std::remove(Pfad("blatt.wrl").c_str());
    }
    Neuaufbauen();
    if (fall.Texturiert) TexturierteBaumdatei();
    Baumquelle quelle(Blatt);
    quelle.Ausgeben(Exportteil::Holz, Blattecken::Geteilt, m_holz);
    if (fall.Blaetter) quelle.Ausgeben(Exportteil::Laub, Blattecken::Geteilt, m_laub);
    Zaehlausgabe zaehler;
    BaumAusgeben(zaehler, Blatt);
    m_dreiecke = zaehler.Dreiecke;
  }

  // A tree file naming a JPEG bark and a bitmap leaf beside it, loaded.
  void TexturierteBaumdatei() {
    std::vector<uint8_t> rinde(64 * 32 * 3);
    for (std::size_t i = 0; i < rinde.size(); ++i) rinde[i] = uint8_t(i * 7);
    JpegSchreiben(Pfad("rinde.jpg"), 64, 32, rinde);
    // 30 wide: the editor takes 28 columns. A bright leaf on black.
    std::vector<uint8_t> blatt(30 * 20 * 3, 0);
    for (int y = 4; y < 16; ++y)
      for (int x = 6; x < 24; ++x) {
        uint8_t* p = &blatt[std::size_t(y * 30 + x) * 3];
        p[0] = 40, p[1] = 200, p[2] = uint8_t(10 * y);
      }
    DateiSchreiben(Pfad("blatt.bmp"), BmpDaten(30, 20, blatt));
    Texturen.BorkeGeladen = Texturen.BlattGeladen = true;
    Texturen.BorkeName = "rinde.jpg";
    Texturen.BlattName = "blatt.bmp";
    std::string fehler;
    ASSERT_TRUE(DryxSpeichern(Pfad("baum.dryx"), fenster->Ansicht, fehler)) << fehler;
    Texturen = CTexturen{};
    ASSERT_TRUE(DryxLaden(Pfad("baum.dryx"), *fenster, skalierer, Ordner())) << fenster->Meldungen;
    ASSERT_TRUE(Texturen.BorkeGeladen && Texturen.BlattGeladen);
  }

  Exportergebnis Schreiben(const std::string& name) {
    Baumquelle quelle(Blatt);
    const Exportergebnis e = Exportieren(Pfad(name), quelle, AussehenAusProgramm(fenster->Ansicht, {Ordner()}));
    EXPECT_TRUE(e.Erfolg()) << e.Fehler;
    EXPECT_TRUE(e.Hinweise.empty()) << e.Hinweise.front();
    return e;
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

// Compares a mesh with the VRML2 lists: every corner of triangle k lies at
// the VRML2 point of corner k times 0.01.
void MeshPruefen(const tinygltf::Model& m, const tinygltf::Mesh& mesh, const Teil& teil, bool holz) {
  ASSERT_EQ(mesh.primitives.size(), 1u);
  const tinygltf::Primitive& p = mesh.primitives[0];
  EXPECT_EQ(p.mode, TINYGLTF_MODE_TRIANGLES);
  const tinygltf::Accessor& indizes = m.accessors[std::size_t(p.indices)];
  EXPECT_EQ(indizes.componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
  ASSERT_EQ(indizes.count, teil.Dreiecke.size() * 3);
  const tinygltf::Accessor& pos = m.accessors[std::size_t(p.attributes.at("POSITION"))];
  EXPECT_EQ(pos.minValues.size(), 3u);
  EXPECT_EQ(pos.maxValues.size(), 3u);
  const Daten<uint32_t> index(m, p.indices);
  const Daten<float> position(m, p.attributes.at("POSITION"));
  const Daten<float> normale(m, p.attributes.at("NORMAL"));
  const Daten<float> textur(m, p.attributes.at("TEXCOORD_0"));
  std::size_t abweichend = 0, nichtEinheit = 0, texturAbweichend = 0;
  for (std::size_t k = 0; k < teil.Dreiecke.size(); ++k) {
    for (int e = 0; e < 3; ++e) {
      const uint32_t i = *index[k * 3 + std::size_t(e)];
      ASSERT_LT(i, pos.count);
      const Exportpunkt& v = teil.Punkte[teil.Dreiecke[k][std::size_t(e)]];
      const float erwartet[3] = {v.Pos.x * 0.01f, v.Pos.y * 0.01f, v.Pos.z * 0.01f};
      for (int a = 0; a < 3; ++a)
        if (std::fabs(position[i][a] - erwartet[a]) > 1e-6f * (1 + std::fabs(erwartet[a])))
          ++abweichend;
      const float* n = normale[i];
      if (std::fabs(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) - 1.0f) > 1e-4f) ++nichtEinheit;
      // Wood keeps the recorded texture coordinates, v counted from the top.
      if (holz && (textur[i][0] != v.U || textur[i][1] != 1.0f - v.V)) ++texturAbweichend;
    }
  }
  EXPECT_EQ(abweichend, 0u);
  EXPECT_EQ(nichtEinheit, 0u);
  EXPECT_EQ(texturAbweichend, 0u);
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

    std::map<std::string, const tinygltf::Mesh*> meshes;
    for (const tinygltf::Node& n : m.nodes) meshes[n.name] = &m.meshes[std::size_t(n.mesh)];
    ASSERT_EQ(meshes.count("Wood"), 1u);
    EXPECT_EQ(meshes.count("Leaves"), GetParam().Blaetter ? 1u : 0u);
    uint64_t dreiecke = 0;
    for (const auto& [name_, mesh] : meshes) dreiecke += m.accessors[std::size_t(mesh->primitives[0].indices)].count / 3;
    EXPECT_EQ(dreiecke, m_dreiecke);
    MeshPruefen(m, *meshes["Wood"], m_holz, true);
    if (GetParam().Blaetter) MeshPruefen(m, *meshes["Leaves"], m_laub, false);

    std::map<std::string, const tinygltf::Material*> materialien;
    for (const tinygltf::Material& mat : m.materials) materialien[mat.name] = &mat;
    ASSERT_EQ(materialien.count("Bark"), 1u);
    const tinygltf::Material& bark = *materialien["Bark"];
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
      EXPECT_EQ(materialien.count("Leaf"), 0u);
      continue;
    }
    ASSERT_EQ(materialien.count("Leaf"), 1u);
    const tinygltf::Material& leaf = *materialien["Leaf"];
    EXPECT_TRUE(leaf.doubleSided);
    if (texturiert) {
      EXPECT_EQ(leaf.alphaMode, "MASK");
      EXPECT_DOUBLE_EQ(leaf.alphaCutoff, 0.1);
      const tinygltf::Texture& t = m.textures[std::size_t(leaf.pbrMetallicRoughness.baseColorTexture.index)];
      const tinygltf::Image& bild = m.images[std::size_t(t.source)];
      ASSERT_EQ(bild.component, 4);
      EXPECT_EQ(bild.width, 28);
      EXPECT_EQ(bild.height, 20);
      // Top left is the picture's top left: black, so transparent; inside
      // the leaf the alpha is the brightness.
      EXPECT_EQ(bild.image[3], 0);
      const uint8_t* innen = &bild.image[std::size_t(10 * 28 + 10) * 4];
      EXPECT_EQ(innen[3], (40 + 200 + 100) / 3);
    } else {
      EXPECT_EQ(leaf.alphaMode, "OPAQUE");
      EXPECT_EQ(leaf.pbrMetallicRoughness.baseColorTexture.index, -1);
    }
  }
}

TEST_P(ExportformateTest, ObjLiestSichMitAssimp) {
  Schreiben("baum.obj");
  Assimp::Importer importer;
  const aiScene* szene = importer.ReadFile(Pfad("baum.obj"), 0);
  ASSERT_NE(szene, nullptr) << importer.GetErrorString();
  uint64_t flaechen = 0;
  std::map<std::string, uint64_t> gruppen;
  for (unsigned i = 0; i < szene->mNumMeshes; ++i) {
    const aiMesh* mesh = szene->mMeshes[i];
    flaechen += mesh->mNumFaces;
    EXPECT_TRUE(mesh->HasNormals());
    EXPECT_TRUE(mesh->HasTextureCoords(0));
    aiString material;
    szene->mMaterials[mesh->mMaterialIndex]->Get(AI_MATKEY_NAME, material);
    gruppen[material.C_Str()] += mesh->mNumFaces;
  }
  EXPECT_EQ(flaechen, m_dreiecke);
  EXPECT_EQ(gruppen["Bark"], m_holz.Dreiecke.size());
  EXPECT_EQ(gruppen["Leaf"], m_laub.Dreiecke.size());
  const std::string mtl = DateiInhalt(Pfad("baum.mtl"));
  if (GetParam().Texturiert) {
    EXPECT_NE(mtl.find("map_Kd baum_bark.jpg\n"), std::string::npos) << mtl;
    EXPECT_NE(mtl.find("map_d baum_leaf.png\n"), std::string::npos) << mtl;
    EXPECT_EQ(DateiInhalt(Pfad("baum_bark.jpg")), DateiInhalt(Pfad("rinde.jpg")));
    EXPECT_EQ(DateiInhalt(Pfad("baum_leaf.png")).substr(1, 3), "PNG");
  } else {
    EXPECT_EQ(mtl.find("map_"), std::string::npos) << mtl;
  }
}

// A source that tells its counts wrongly, or not at all.
class Vorhersagequelle : public Exportquelle {
public:
  Vorhersagequelle(Exportquelle& echt, bool kennt, int abweichung)
      : m_echt(echt), m_kennt(kennt), m_abweichung(abweichung) {}
  bool MitLaub() const override { return m_echt.MitLaub(); }
  const CBlatt& Blatt() const override { return m_echt.Blatt(); }
  bool Ausgeben(Exportteil teil, Blattecken ecken, Exportsenke& senke, int32_t* blaetter) override {
    return m_echt.Ausgeben(teil, ecken, senke, blaetter);
  }
  bool Umfang(Blattecken ecken, Teilumfang& holz, Teilumfang& laub) const override {
    if (!m_kennt || !m_echt.Umfang(ecken, holz, laub)) return false;
    holz.Punkte += uint64_t(m_abweichung);
    laub.Punkte += uint64_t(m_abweichung);
    return true;
  }

private:
  Exportquelle& m_echt;
  bool m_kennt;
  int m_abweichung;
};

// The glTF writer lays out its file from the counts the tree works out
// without running the emitters. They agree with a run; and a source that
// cannot tell them, or tells them wrongly, still gets the same files.
TEST_P(ExportformateTest, GltfGleichOhneOderMitFalscherVorhersage) {
  {
    Baumquelle quelle(Blatt);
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
  const Exportaussehen aussehen = AussehenAusProgramm(fenster->Ansicht, {Ordner()});
  for (const char* name : {"baum.glb", "baum.gltf"}) {
    Schreiben(name);
    const std::string haupt = DateiInhalt(Pfad(name));
    const std::string bin = std::string(name) == "baum.gltf" ? DateiInhalt(Pfad("baum.bin")) : "";
    const struct {
      bool Kennt;
      int Abweichung;
    } faelle[] = {{false, 0}, {true, 1}, {true, -1}};
    for (const auto& fall : faelle) {
      SCOPED_TRACE(std::string(name) + (fall.Kennt ? " told " + std::to_string(fall.Abweichung) : " untold"));
      Baumquelle echt(Blatt);
      Vorhersagequelle quelle(echt, fall.Kennt, fall.Abweichung);
      const std::string ziel = std::string("anders_") + name;
      const Exportergebnis e = Exportieren(Pfad(ziel), quelle, aussehen);
      ASSERT_TRUE(e.Erfolg()) << e.Fehler;
      // A .gltf names its side files after itself.
      std::string inhalt = DateiInhalt(Pfad(ziel));
      for (std::size_t stelle; (stelle = inhalt.find("anders_")) != std::string::npos;) inhalt.erase(stelle, 7);
      EXPECT_TRUE(inhalt == haupt);
      if (!bin.empty()) {
        EXPECT_TRUE(DateiInhalt(Pfad("anders_baum.bin")) == bin);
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
  Validieren({Pfad("baum.glb"), Pfad("baum.gltf")});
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
    Baumquelle quelle(Blatt);
    const Exportergebnis e = Exportieren(Pfad(name), quelle, AussehenAusProgramm(fenster->Ansicht, {Ordner()}));
    ASSERT_TRUE(e.Erfolg()) << e.Fehler;
    tinygltf::TinyGLTF gltf;
    tinygltf::Model m;
    std::string fehler, warnung;
    const bool binaer = std::string(name) == "leer.glb";
    ASSERT_TRUE(binaer ? gltf.LoadBinaryFromFile(&m, &fehler, &warnung, Pfad(name))
                       : gltf.LoadASCIIFromFile(&m, &fehler, &warnung, Pfad(name)))
        << fehler;
    EXPECT_TRUE(m.buffers.empty());
    EXPECT_TRUE(m.meshes.empty());
    EXPECT_EQ(m.scenes.size(), 1u);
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

// The wind data of the glTF export read back by tinygltf and checked by
// the Khronos validator: from the default tree, a preset and a tree file.

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

#include "Testumgebung.h"
#include "files/Baumdatei.h"
#include "files/Export.h"
#include "files/Windexport.h"
#include "geometry/Netz.h"
#include "geometry/Wind.h"
#include "leaf/Blattmodell.h"

namespace {

enum class Herkunft { Standard, Vorlage, Baumdatei };

struct Windfall {
  const char* Name;
  Herkunft Von;
};

void PrintTo(const Windfall& fall, std::ostream* aus) { *aus << fall.Name; }

// Element i of an accessor, wherever its view puts it.
const uint8_t* Element(const tinygltf::Model& m, int zugriff, std::size_t i) {
  const tinygltf::Accessor& a = m.accessors[std::size_t(zugriff)];
  const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
  const std::size_t schritt = v.byteStride ? v.byteStride : std::size_t(a.ByteStride(v));
  return m.buffers[std::size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset + i * schritt;
}

template <typename T, int N>
std::array<T, N> Lesen(const tinygltf::Model& m, int zugriff, std::size_t i) {
  std::array<T, N> w;
  std::memcpy(w.data(), Element(m, zugriff, i), sizeof w);
  return w;
}

long Normiert(float x, float groesste) { return std::lround(x * groesste); }

// Where each layout puts the values: Windwerte index 0..3 (flutter, phase,
// bend, sway), -1 for 0, -2 for 1.
struct Layoutfall {
  Windlayout Layout;
  int Farbe[4];
  int UV[2];  // -3: no second texture coordinates
};
const Layoutfall Layoutfaelle[] = {
    {Windlayout::Standard, {0, 1, 2, 3}, {3, 2}},
    {Windlayout::GpuGems, {0, 1, 2, -2}, {-3, -3}},
    {Windlayout::Unity, {1, 0, -1, -2}, {3, 2}},
};

float Aus(const float* werte, int stelle) { return stelle >= 0 ? werte[stelle] : stelle == -2 ? 1.0f : 0.0f; }

class WindexportTest : public Programmzustand, public testing::WithParamInterface<Windfall> {
protected:
  void SetUp() override {
    Programmzustand::SetUp();
    if (GetParam().Von == Herkunft::Vorlage) {
      ASSERT_TRUE(DryxLaden(RAMIVO_VORLAGEN "/birke.dryx", offen, *fenster, skalierer, RAMIVO_VORLAGEN "/"))
          << fenster->Meldungen;
    } else if (GetParam().Von == Herkunft::Baumdatei) {
      Setzen("AnzahlKnoten", 5);
      Setzen("AnzahlBlaetter", 3);
      fenster->KappenSetzen(true);
      Neuaufbauen();
      const Status geschrieben = DryxSpeichern(Pfad("baum.dryx"), offen, fenster->Ansicht);
      ASSERT_TRUE(geschrieben) << geschrieben.Problem().Meldung;
      Setzen("AnzahlKnoten", 3);
      Neuaufbauen();
      ASSERT_TRUE(DryxLaden(Pfad("baum.dryx"), offen, *fenster, skalierer, Ordner())) << fenster->Meldungen;
    }
    ASSERT_TRUE(offen.Satz.Blaetter);
    NetzBauen(m_netz, offen.Satz, offen.Zufallstabelle, offen.Blatt, 1, Detail::Voll(), true);
    const Windbezug bezug = WindbezugVon(offen.Satz);
    m_holz = WindFuerTeil(m_netz.Holz, false, bezug.Stufen, bezug.Baumhoehe, offen.Blatt);
    m_laub = WindFuerTeil(m_netz.Laub, true, bezug.Stufen, bezug.Baumhoehe, offen.Blatt);
  }

  tinygltf::Model Exportieren_(const std::string& name, const Exportoptionen& optionen) {
    Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
    const Exportergebnis e =
        Exportieren(Pfad(name), quelle, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}), optionen);
    EXPECT_TRUE(e.Erfolg()) << e.Fehler;
    tinygltf::TinyGLTF gltf;
    tinygltf::Model m;
    std::string fehler, warnung;
    const bool binaer = name.size() > 4 && name.substr(name.size() - 4) == ".glb";
    EXPECT_TRUE(binaer ? gltf.LoadBinaryFromFile(&m, &fehler, &warnung, Pfad(name))
                       : gltf.LoadASCIIFromFile(&m, &fehler, &warnung, Pfad(name)))
        << fehler;
    return m;
  }

  // The parts' primitives by name (Wood, Leaves) and their nodes.
  static std::map<std::string, std::pair<const tinygltf::Primitive*, int>> Teile(const tinygltf::Model& m) {
    std::map<std::string, std::pair<const tinygltf::Primitive*, int>> teile;
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
      if (m.nodes[i].mesh >= 0) {
        const std::string& name = m.nodes[i].name;
        teile[name.substr(name.rfind('_') + 1)] = {&m.meshes[std::size_t(m.nodes[i].mesh)].primitives[0], int(i)};
      }
    return teile;
  }

  Baumnetz m_netz;
  Zahlenliste m_holz, m_laub;
};

// Every corner carries the values worked out on the mesh (an independent
// way: from its channels), in the layout asked for. The wood's corners are
// the mesh's in order; a leaf corner is found by its position.
TEST_P(WindexportTest, AttributesReadBackAsComputed) {
  for (const Layoutfall& fall : Layoutfaelle) {
    SCOPED_TRACE(WindlayoutName(fall.Layout));
    Exportoptionen optionen;
    optionen.Wind = fall.Layout;
    const tinygltf::Model m = Exportieren_("wind.glb", optionen);
    auto teile = Teile(m);
    ASSERT_EQ(teile.size(), 2u);
    for (const bool laub : {false, true}) {
      const tinygltf::Primitive& p = *teile[laub ? "Leaves" : "Wood"].first;
      const Netzteil& teil = laub ? m_netz.Laub : m_netz.Holz;
      const Zahlenliste& werte = laub ? m_laub : m_holz;
      ASSERT_EQ(p.attributes.count("COLOR_0"), 1u);
      ASSERT_EQ(p.attributes.count("TEXCOORD_1"), fall.UV[0] == -3 ? 0u : 1u);
      const int farbe = p.attributes.at("COLOR_0");
      EXPECT_EQ(m.accessors[std::size_t(farbe)].componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
      EXPECT_TRUE(m.accessors[std::size_t(farbe)].normalized);
      const int pos = p.attributes.at("POSITION");
      const std::size_t ecken = m.accessors[std::size_t(pos)].count;
      // Leaves: the mesh's vertex of each position (corners of different
      // leaves never meet in the test trees).
      std::map<std::tuple<float, float, float>, std::size_t> orte;
      for (std::size_t k = 0; k < teil.Punkte(); ++k)
        orte.emplace(std::make_tuple(teil.Positionen[3 * k] * 0.01f, teil.Positionen[3 * k + 1] * 0.01f,
                                     teil.Positionen[3 * k + 2] * 0.01f),
                     k);
      if (!laub) {
        ASSERT_EQ(ecken, teil.Punkte());
      }
      for (std::size_t i = 0; i < ecken; ++i) {
        const auto xyz = Lesen<float, 3>(m, pos, i);
        std::size_t k = i;
        if (laub) {
          const auto ort = orte.find({xyz[0], xyz[1], xyz[2]});
          ASSERT_NE(ort, orte.end()) << "leaf corner " << i;
          k = ort->second;
        } else {
          ASSERT_EQ(xyz[1], teil.Positionen[3 * k + 1] * 0.01f) << i;
        }
        const float* w = &werte[4 * k];
        const auto rgba = Lesen<uint8_t, 4>(m, farbe, i);
        for (int c = 0; c < 4; ++c)
          ASSERT_EQ(rgba[std::size_t(c)], Normiert(Aus(w, fall.Farbe[c]), 255.0f)) << i << " " << c;
        if (fall.UV[0] != -3) {
          const auto uv = Lesen<uint16_t, 2>(m, p.attributes.at("TEXCOORD_1"), i);
          for (int c = 0; c < 2; ++c)
            ASSERT_EQ(uv[std::size_t(c)], Normiert(Aus(w, fall.UV[c]), 65535.0f)) << i << " " << c;
        }
      }
    }
  }
}

// Wind data added, the geometry stays what it was: every position, normal,
// texture coordinate and index as without.
TEST_P(WindexportTest, GeometryStaysTheSame) {
  const tinygltf::Model ohne = Exportieren_("ohne.glb", {});
  Exportoptionen optionen;
  optionen.Wind = Windlayout::Standard;
  optionen.Windanimation = true;
  const tinygltf::Model mit = Exportieren_("mit.glb", optionen);
  auto a = Teile(ohne), b = Teile(mit);
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, teil] : a) {
    SCOPED_TRACE(name);
    const tinygltf::Primitive& p = *teil.first;
    const tinygltf::Primitive& q = *b[name].first;
    for (const char* attribut : {"POSITION", "NORMAL", "TEXCOORD_0"}) {
      const int x = p.attributes.at(attribut), y = q.attributes.at(attribut);
      const std::size_t n = m_netz.Holz.Punkte() + m_netz.Laub.Punkte();
      ASSERT_EQ(ohne.accessors[std::size_t(x)].count, mit.accessors[std::size_t(y)].count);
      ASSERT_LE(ohne.accessors[std::size_t(x)].count, n);
      const std::size_t bytes = std::size_t(tinygltf::GetComponentSizeInBytes(uint32_t(ohne.accessors[std::size_t(x)].componentType)) *
                                            tinygltf::GetNumComponentsInType(uint32_t(ohne.accessors[std::size_t(x)].type)));
      for (std::size_t i = 0; i < ohne.accessors[std::size_t(x)].count; ++i)
        ASSERT_EQ(0, std::memcmp(Element(ohne, x, i), Element(mit, y, i), bytes)) << attribut << " " << i;
    }
    const tinygltf::Accessor& i1 = ohne.accessors[std::size_t(p.indices)];
    const tinygltf::Accessor& i2 = mit.accessors[std::size_t(q.indices)];
    ASSERT_EQ(i1.count, i2.count);
    ASSERT_EQ(i1.componentType, i2.componentType);
    EXPECT_EQ(0, std::memcmp(Element(ohne, p.indices, 0), Element(mit, q.indices, 0),
                             i1.count * std::size_t(tinygltf::GetComponentSizeInBytes(uint32_t(i1.componentType)))));
  }
}

// The sway plays in a loop: one animation of both parts' weights, whose
// last key is its first; the targets leave still what the wind data holds
// still (the trunk's foot, every leaf's stem point's flutter).
TEST_P(WindexportTest, AnimationLoopsAndKeepsTheFootStill) {
  Exportoptionen optionen;
  optionen.Windanimation = true;
  const tinygltf::Model m = Exportieren_("animiert.gltf", optionen);
  auto teile = Teile(m);
  ASSERT_EQ(m.animations.size(), 1u);
  const tinygltf::Animation& anim = m.animations[0];
  ASSERT_EQ(anim.channels.size(), 2u);
  for (const tinygltf::AnimationChannel& kanal : anim.channels) {
    EXPECT_EQ(kanal.target_path, "weights");
    const tinygltf::Mesh& mesh = m.meshes[std::size_t(m.nodes[std::size_t(kanal.target_node)].mesh)];
    const std::size_t ziele = mesh.primitives[0].targets.size();
    EXPECT_EQ(ziele, mesh.name.find("Leaves") != std::string::npos ? 6u : 3u);
    EXPECT_EQ(mesh.weights.size(), ziele);
    const tinygltf::AnimationSampler& s = anim.samplers[std::size_t(kanal.sampler)];
    EXPECT_EQ(s.interpolation, "LINEAR");
    const tinygltf::Accessor& zeiten = m.accessors[std::size_t(s.input)];
    const tinygltf::Accessor& gewichte = m.accessors[std::size_t(s.output)];
    ASSERT_EQ(gewichte.count, zeiten.count * ziele);
    float vorige = -1.0f;
    for (std::size_t k = 0; k < zeiten.count; ++k) {
      const float t = Lesen<float, 1>(m, s.input, k)[0];
      ASSERT_GT(t, vorige);
      vorige = t;
    }
    EXPECT_EQ(vorige, 4.0f);
    for (std::size_t z = 0; z < ziele; ++z)
      EXPECT_EQ((Lesen<float, 1>(m, s.output, z)[0]), (Lesen<float, 1>(m, s.output, gewichte.count - ziele + z)[0]));
    // Blender's shape keys take weights within 0..1 only.
    for (std::size_t i = 0; i < gewichte.count; ++i) {
      const float w = Lesen<float, 1>(m, s.output, i)[0];
      ASSERT_GE(w, 0.0f) << i;
      ASSERT_LE(w, 1.0f) << i;
    }
  }
  // Targets on the wood: 0 where sway and bend are 0.
  const tinygltf::Primitive& holz = *teile["Wood"].first;
  int still = 0;
  for (std::size_t i = 0; i < m_netz.Holz.Punkte(); ++i) {
    if (m_holz[4 * i + 2] != 0.0f || m_holz[4 * i + 3] != 0.0f) continue;
    ++still;
    for (const auto& ziel : holz.targets)
      for (const float x : Lesen<float, 3>(m, ziel.at("POSITION"), i)) ASSERT_EQ(x, 0.0f) << i;
  }
  EXPECT_GT(still, 0);
}

TEST_P(WindexportTest, ValidatorFindsNoErrorsOrWarnings) {
  if (!Existiert(RAMIVO_GLTF_VALIDATOR "/node_modules/gltf-validator/package.json"))
    GTEST_SKIP() << "gltf-validator is not installed (node or npm missing)";
  struct Datei {
    const char* Name;
    Windlayout Layout;
    bool Animation, Quantisieren;
  };
  const Datei dateien[] = {{"wind.glb", Windlayout::Standard, false, false},
                           {"animiert.glb", Windlayout::Aus, true, false},
                           {"beides.gltf", Windlayout::Standard, true, false},
                           {"gpugems.glb", Windlayout::GpuGems, false, false},
                           {"unity_klein.glb", Windlayout::Unity, true, true}};
  std::string befehl = "node " RAMIVO_GLTF_PRUEFEN " " RAMIVO_GLTF_VALIDATOR;
  for (const Datei& d : dateien) {
    Exportoptionen optionen;
    optionen.Wind = d.Layout;
    optionen.Windanimation = d.Animation;
    optionen.Quantisieren = d.Quantisieren;
    Exportieren_(d.Name, optionen);
    befehl += " '" + Pfad(d.Name) + "'";
  }
  std::FILE* rohr = ::popen((befehl + " 2>&1").c_str(), "r");
  ASSERT_NE(rohr, nullptr);
  std::string ausgabe;
  char puffer[4096];
  while (std::size_t n = std::fread(puffer, 1, sizeof puffer, rohr)) ausgabe.append(puffer, n);
  EXPECT_EQ(::pclose(rohr), 0) << ausgabe;
  std::size_t gut = 0;
  for (std::size_t stelle = 0; (stelle = ausgabe.find("0 errors, 0 warnings", stelle)) != std::string::npos; ++stelle)
    ++gut;
  EXPECT_EQ(gut, std::size(dateien)) << ausgabe;
}

// A web page's reader (three.js's GLTFLoader, run under node) sees the
// vertex colour, the second texture coordinates (uv1) and the morph targets
// with their animation.
TEST_P(WindexportTest, ThreeJsSeesColourUv1AndMorphTargets) {
  if (!Existiert(RAMIVO_THREE "/node_modules/three/package.json")) GTEST_SKIP() << "three.js is not installed (node or npm missing)";
  Exportoptionen optionen;
  optionen.Wind = Windlayout::Standard;
  optionen.Windanimation = true;
  Exportieren_("baum.glb", optionen);
  const std::string befehl = "node " RAMIVO_THREE_PRUEFEN " " RAMIVO_THREE " '" + Pfad("baum.glb") + "' 2>&1";
  std::FILE* rohr = ::popen(befehl.c_str(), "r");
  ASSERT_NE(rohr, nullptr);
  std::string ausgabe;
  char puffer[4096];
  while (std::size_t n = std::fread(puffer, 1, sizeof puffer, rohr)) ausgabe.append(puffer, n);
  ASSERT_EQ(::pclose(rohr), 0) << ausgabe;
  for (const char* erwartet : {"mesh baum_Wood: attributes color normal position uv uv1; morph targets 3",
                               "mesh baum_Leaves: attributes color normal position uv uv1; morph targets 6",
                               "animation Wind: 4.000 s", "baum_Leaves.morphTargetInfluences (49 keys)"})
    EXPECT_NE(ausgabe.find(erwartet), std::string::npos) << erwartet << "\n" << ausgabe;
}

// OBJ has no place for the data: written without it, and a note says so.
TEST_P(WindexportTest, ObjSaysItLeavesTheWindOut) {
  Exportoptionen optionen;
  optionen.Wind = Windlayout::Standard;
  Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
  const Exportergebnis mit = Exportieren(Pfad("wind.obj"), quelle, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}), optionen);
  ASSERT_TRUE(mit.Erfolg()) << mit.Fehler;
  ASSERT_FALSE(mit.Hinweise.empty());
  EXPECT_NE(mit.Hinweise.back().find("no place for wind"), std::string::npos);
  const std::string obj = DateiInhalt(Pfad("wind.obj"));
  const Exportergebnis ohne = Exportieren(Pfad("ohne.obj"), quelle, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}));
  EXPECT_EQ(ohne.Hinweise.size() + 1, mit.Hinweise.size());
  EXPECT_EQ(DateiInhalt(Pfad("ohne.obj")).size(), obj.size());
}

INSTANTIATE_TEST_SUITE_P(Baeume, WindexportTest,
                         testing::Values(Windfall{"Standard", Herkunft::Standard},
                                         Windfall{"Vorlage", Herkunft::Vorlage},
                                         Windfall{"Baumdatei", Herkunft::Baumdatei}),
                         [](const testing::TestParamInfo<Windfall>& fall) { return std::string(fall.param.Name); });

}  // namespace

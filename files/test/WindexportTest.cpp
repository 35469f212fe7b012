// The wind data of the glTF export read back by tinygltf and checked by
// the Khronos validator: from the default tree, a preset and a tree file;
// the same data on every level of a chain of levels of detail, and in FBX
// as assimp reads it back.

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>

#include "Testumgebung.h"
#include "files/Baumdatei.h"
#include "files/Export.h"
#include "files/PngSchreiben.h"
#include "files/Stufenexport.h"
#include "files/Windexport.h"
#include "geometry/Netz.h"
#include "geometry/Stufen.h"
#include "geometry/Wind.h"
#include "leaf/Blattmodell.h"

namespace {

// Exports trees built in three ways and reads the files back to check the per-vertex wind values
// against values computed separately from the mesh. The fixture's SetUp picks the tree by the
// parameter's Herkunft. It builds the full-detail mesh and keeps its wood and leaf wind values in
// m_holz and m_laub, four floats per mesh vertex. Each test exports with chosen options, loads the
// result with tinygltf (FBX with assimp, or external node and Blender runs) and compares attribute
// values through Element and Lesen. Layoutfaelle says where each Windlayout puts flutter, phase,
// bend and sway, and WerteVergleichen applies that to every corner.
enum class Herkunft { Standard, Vorlage, Baumdatei };

// The test parameter: Name becomes the suffix of each test's name through the lambda in
// INSTANTIATE_TEST_SUITE_P, and Von chooses in SetUp where the tree comes from.
struct Windfall {
  const char* Name;
  Herkunft Von;
};

// googletest finds this overload by argument-dependent lookup and prints only the name in failure
// messages, instead of the struct's raw bytes.
void PrintTo(const Windfall& fall, std::ostream* aus) { *aus << fall.Name; }

// Element i of an accessor, wherever its view puts it.
const uint8_t* Element(const tinygltf::Model& m, int zugriff, std::size_t i) {
  const tinygltf::Accessor& a = m.accessors[std::size_t(zugriff)];
  const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
  // A view stride of 0 means the elements are tightly packed, so the accessor's own element size
  // is used; for a float VEC3 position that is 12 bytes, and element 5 then starts 60 bytes past
  // the accessor's start.
  const std::size_t schritt = v.byteStride ? v.byteStride : std::size_t(a.ByteStride(v));
  // The address is the buffer's data plus the view offset, plus the accessor offset, plus i
  // strides; i must stay below the accessor's count for the pointer to land inside the buffer.
  return m.buffers[std::size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset + i * schritt;
}

// Copies N values of type T from element i with memcpy, so that values at any byte offset in the
// buffer are read without casting the pointer; sizeof w is N·sizeof(T), e.g. 4 bytes for an RGBA
// colour, 12 for a position.
template <typename T, int N>
std::array<T, N> Lesen(const tinygltf::Model& m, int zugriff, std::size_t i) {
  std::array<T, N> w;
  std::memcpy(w.data(), Element(m, zugriff, i), sizeof w);
  return w;
}

// The integer a normalized attribute must hold for x: x times the type's largest value, rounded
// half away from zero; 0.5 gives lround(127.5) = 128 for bytes and lround(32767.5) = 32768 for
// unsigned shorts.
long Normiert(float x, float groesste) { return std::lround(x * groesste); }

// Where each layout puts the values: Windwerte index 0..3 (flutter, phase,
// bend, sway), -1 for 0, -2 for 1.
struct Layoutfall {
  // The layout handed to the export as Exportoptionen::Wind.
  Windlayout Layout;
  // The source of channels R, G, B and A in turn; Unity's {1, 0, -1, -2} puts phase in R, flutter
  // in G, a constant 0 in B and a constant 1 in A.
  int Farbe[4];
  // The sources of u and v of TEXCOORD_1; Standard and Unity both put sway (index 3) in u and bend
  // (index 2) in v.
  int UV[2];  // -3: no second texture coordinates
};
// GpuGems has no TEXCOORD_1 and a constant alpha of 1; WerteVergleichen asserts the attribute
// count that each entry implies.
const Layoutfall Layoutfaelle[] = {
    {Windlayout::Standard, {0, 1, 2, 3}, {3, 2}},
    {Windlayout::GpuGems, {0, 1, 2, -2}, {-3, -3}},
    {Windlayout::Unity, {1, 0, -1, -2}, {3, 2}},
};

// Resolves one Layoutfall index: an index from 0 to 3 reads werte, -2 gives 1 and any other
// negative value gives 0. Callers test -3 before calling, so it is never passed here.
float Aus(const float* werte, int stelle) { return stelle >= 0 ? werte[stelle] : stelle == -2 ? 1.0f : 0.0f; }

// Each instance runs with one Windfall on top of Programmzustand, whose open tree (offen) and
// window (fenster) every test reads and exports.
class WindexportTest : public Programmzustand, public testing::WithParamInterface<Windfall> {
protected:
  // A fatal failure in here makes googletest skip the test body. The base SetUp runs first because
  // the branches below work on the state it prepares.
  void SetUp() override {
    Programmzustand::SetUp();
    if (GetParam().Von == Herkunft::Vorlage) {
      ASSERT_TRUE(DryxLadenIn(RAMIVO_VORLAGEN "/birke.dryx", RAMIVO_VORLAGEN "/"))
          << Gezeigt;
    } else if (GetParam().Von == Herkunft::Baumdatei) {
      // The file is written with 5 nodes, 3 leaves and caps. The live setting is then changed to 3
      // nodes and rebuilt, so loading the file must bring back 5 nodes; this shows the tested tree
      // is the one read from the file.
      Setzen("AnzahlKnoten", 5);
      Setzen("AnzahlBlaetter", 3);
      fenster->KappenSetzen(true);
      Neuaufbauen();
      const Status geschrieben = DryxSpeichern(Pfad("baum.dryx"), offen, fenster->Ansicht);
      ASSERT_TRUE(geschrieben) << geschrieben.Problem().Meldung;
      Setzen("AnzahlKnoten", 3);
      Neuaufbauen();
      ASSERT_TRUE(DryxLadenIn(Pfad("baum.dryx"), Ordner())) << Gezeigt;
    }
    // The leaf part is compared in most tests, so a tree without leaves would leave half the
    // checks empty.
    ASSERT_TRUE(offen.Satz.Blaetter);
    // The full-detail mesh whose Holz and Laub parts give the reference positions and vertex order
    // for the exported wood and leaves.
    NetzBauen(m_netz, offen.Satz, offen.Zufallstabelle, offen.Blatt, 1, Detail::Voll(), true);
    // Reference wind values come straight from the mesh parts and the tree's Windbezug, not from
    // the export; the second argument is true only for leaves.
    const Windbezug bezug = WindbezugVon(offen.Satz);
    m_holz = WindFuerTeil(m_netz.Holz, false, bezug.Stufen, bezug.Baumhoehe, offen.Blatt);
    m_laub = WindFuerTeil(m_netz.Laub, true, bezug.Stufen, bezug.Baumhoehe, offen.Blatt);
  }

  // Exports the open tree to `name` in the test folder and loads it back. Failures are EXPECT
  // only, so a failed export still returns a model, possibly empty. A name ending in ".glb" (such
  // as "wind.glb") is read as binary, any other name as text glTF.
  tinygltf::Model Exportieren_(const std::string& name, const Exportoptionen& optionen) {
    Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
    const Ergebnis<Exportbericht> e =
        Exportieren(Pfad(name), quelle, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}), optionen);
    EXPECT_TRUE(e.Ok()) << e.Problem().Meldung;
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
    // The key is the text after the node name's last '_', so "wind_Wood" gives "Wood". A name
    // without '_' gives npos + 1 = 0, which keeps the whole name. A later node with the same
    // suffix replaces an earlier one, and only the first primitive of each mesh is kept.
    std::map<std::string, std::pair<const tinygltf::Primitive*, int>> teile;
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
      if (m.nodes[i].mesh >= 0) {
        const std::string& name = m.nodes[i].name;
        teile[name.substr(name.rfind('_') + 1)] = {&m.meshes[std::size_t(m.nodes[i].mesh)].primitives[0], int(i)};
      }
    return teile;
  }

  // Every corner of primitive `p` carries the values `werte` of mesh part
  // `teil` in the layout of `fall`. The wood's corners are the mesh's in
  // order; a leaf corner is found by its position.
  static void WerteVergleichen(const tinygltf::Model& m, const tinygltf::Primitive& p, const Netzteil& teil,
                               const Zahlenliste& werte, bool laub, const Layoutfall& fall) {
    // COLOR_0 is always expected, and TEXCOORD_1 only when the layout puts values into u and v.
    ASSERT_EQ(p.attributes.count("COLOR_0"), 1u);
    ASSERT_EQ(p.attributes.count("TEXCOORD_1"), fall.UV[0] == -3 ? 0u : 1u);
    const int farbe = p.attributes.at("COLOR_0");
    // The colour is stored as normalized unsigned bytes, which is why the expected values below go
    // through Normiert with 255.
    EXPECT_EQ(m.accessors[std::size_t(farbe)].componentType, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
    EXPECT_TRUE(m.accessors[std::size_t(farbe)].normalized);
    const int pos = p.attributes.at("POSITION");
    const std::size_t ecken = m.accessors[std::size_t(pos)].count;
    // Leaves: the mesh's vertex of each position (corners of different
    // leaves never meet in the test trees).
    std::map<std::tuple<float, float, float>, std::size_t> orte;
    // Mesh positions are scaled by 0.01 (centimetres to the exported metres). The exact float
    // match below holds only if the export forms the same product. emplace keeps the first vertex
    // of a repeated position.
    for (std::size_t k = 0; k < teil.Punkte(); ++k)
      orte.emplace(std::make_tuple(teil.Positionen[3 * k] * 0.01f, teil.Positionen[3 * k + 1] * 0.01f,
                                   teil.Positionen[3 * k + 2] * 0.01f),
                   k);
    if (!laub) {
      // Wood corners map one to one onto mesh vertices by index, so the counts must match.
      ASSERT_EQ(ecken, teil.Punkte());
    }
    for (std::size_t i = 0; i < ecken; ++i) {
      const auto xyz = Lesen<float, 3>(m, pos, i);
      // Wood corner i is mesh vertex i; for leaves, k is replaced by the vertex found by position.
      std::size_t k = i;
      if (laub) {
        const auto ort = orte.find({xyz[0], xyz[1], xyz[2]});
        ASSERT_NE(ort, orte.end()) << "leaf corner " << i;
        k = ort->second;
      } else {
        // Checking Y alone is enough to catch wood corners written in a different order than the
        // mesh's.
        ASSERT_EQ(xyz[1], teil.Positionen[3 * k + 1] * 0.01f) << i;
      }
      // The reference values hold four floats per mesh vertex: flutter, phase, bend, sway.
      const float* w = &werte[4 * k];
      const auto rgba = Lesen<uint8_t, 4>(m, farbe, i);
      for (int c = 0; c < 4; ++c)
        ASSERT_EQ(rgba[std::size_t(c)], Normiert(Aus(w, fall.Farbe[c]), 255.0f)) << i << " " << c;
      if (fall.UV[0] != -3) {
        // The second texture coordinates are normalized unsigned shorts, compared on the 0..65535
        // scale.
        const auto uv = Lesen<uint16_t, 2>(m, p.attributes.at("TEXCOORD_1"), i);
        for (int c = 0; c < 2; ++c)
          ASSERT_EQ(uv[std::size_t(c)], Normiert(Aus(w, fall.UV[c]), 65535.0f)) << i << " " << c;
      }
    }
  }

  // A billboard of two crossed quads as tall as the tree (metres, +Y up).
  Plakatnetz Plakat() const {
    // The height comes from Windbezug in centimetres and is turned into metres. The half width is
    // 0.4 of it, so a 10 m tree gives quads 8 m wide.
    const float h = WindbezugVon(offen.Satz).Baumhoehe * 0.01f, b = 0.4f * h;
    Plakatnetz p;
    // The first quad stands in the XY plane (normal +Z) and the second in the ZY plane (normal
    // +X). Four corners lie at y 0 and four at y h, which the chain test counts as foot and top.
    p.Positionen = {-b, 0, 0, b, 0, 0, b, h, 0, -b, h, 0, 0, 0, -b, 0, 0, b, 0, h, b, 0, h, -b};
    p.Normalen = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
    // The first quad maps to the left half of the image and the second to the right half.
    p.Texturkoordinaten = {0, 0, 0.5f, 0, 0.5f, 1, 0, 1, 0.5f, 0, 1, 0, 1, 1, 0.5f, 1};
    p.Indizes = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    // A small image whose every byte is 200: 8·4·4 = 128 bytes. The mask reuses the same PNG
    // bytes.
    const std::vector<uint8_t> rgba(8 * 4 * 4, 200);
    p.Png = PngKodieren(rgba.data(), 8, 4, 4);
    p.MaskePng = p.Png;
    return p;
  }

  // The chain of every level (LOD4 the billboard `plakat`) written to `name`.
  Ergebnis<Exportbericht> KetteSpeichern(const std::string& name, const Plakatnetz& plakat, const Exportoptionen& optionen) {
    // The job holds addresses into offen and of `plakat`, so `plakat` must outlive the call. The
    // levels are left at their default, which writes the whole chain.
    Stufenauftrag auftrag;
    auftrag.Satz = &offen.Satz;
    auftrag.Zufallstabelle = offen.Zufallstabelle;
    auftrag.Blatt = &offen.Blatt;
    auftrag.Plakat = &plakat;
    return StufenSpeichern(Pfad(name), auftrag, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}),
                           optionen);
  }

  // Loads any glTF file by path. As in Exportieren_, the ".glb" suffix chooses the binary reader,
  // and failures are EXPECT only.
  static tinygltf::Model GltfLesen(const std::string& pfad) {
    tinygltf::TinyGLTF gltf;
    tinygltf::Model m;
    std::string fehler, warnung;
    const bool binaer = pfad.size() > 4 && pfad.substr(pfad.size() - 4) == ".glb";
    EXPECT_TRUE(binaer ? gltf.LoadBinaryFromFile(&m, &fehler, &warnung, pfad)
                       : gltf.LoadASCIIFromFile(&m, &fehler, &warnung, pfad))
        << fehler;
    return m;
  }

  // Primitives by their node's name.
  static std::map<std::string, const tinygltf::Primitive*> Knotenteile(const tinygltf::Model& m) {
    // Keyed by the full node name, such as "kette_LOD0_Wood". In a chain the suffix alone would
    // repeat on every level, which is why Teile is not used there.
    std::map<std::string, const tinygltf::Primitive*> teile;
    for (const tinygltf::Node& n : m.nodes)
      if (n.mesh >= 0) teile[n.name] = &m.meshes[std::size_t(n.mesh)].primitives[0];
    return teile;
  }

  // The full-detail mesh from SetUp; m_holz and m_laub hold four wind floats for each of its wood
  // and leaf vertices.
  Baumnetz m_netz;
  Zahlenliste m_holz, m_laub;
};

// Every corner carries the values worked out on the mesh (an independent
// way: from its channels), in the layout asked for. The wood's corners are
// the mesh's in order; a leaf corner is found by its position.
TEST_P(WindexportTest, AttributesReadBackAsComputed) {
  // Every layout writes the same file name, so each pass reads only its own export.
  for (const Layoutfall& fall : Layoutfaelle) {
    SCOPED_TRACE(WindlayoutName(fall.Layout));
    Exportoptionen optionen;
    optionen.Wind = fall.Layout;
    const tinygltf::Model m = Exportieren_("wind.glb", optionen);
    auto teile = Teile(m);
    // A plain export holds exactly the two parts, Wood and Leaves.
    ASSERT_EQ(teile.size(), 2u);
    for (const bool laub : {false, true}) {
      WerteVergleichen(m, *teile[laub ? "Leaves" : "Wood"].first, laub ? m_netz.Laub : m_netz.Holz,
                       laub ? m_laub : m_holz, laub, fall);
      // A failed ASSERT inside WerteVergleichen returns only from that function; this stops the
      // test at the first mismatch.
      if (HasFatalFailure()) return;
    }
  }
}

// Wind data added, the geometry stays what it was: every position, normal,
// texture coordinate and index as without.
TEST_P(WindexportTest, GeometryStaysTheSame) {
  // Baseline with default options, compared against a file with wind values and animation added.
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
      // No part may have more corners than the whole mesh's vertices together.
      const std::size_t n = m_netz.Holz.Punkte() + m_netz.Laub.Punkte();
      ASSERT_EQ(ohne.accessors[std::size_t(x)].count, mit.accessors[std::size_t(y)].count);
      ASSERT_LE(ohne.accessors[std::size_t(x)].count, n);
      // Bytes per element, e.g. 4·3 = 12 for float VEC3 positions; memcmp then requires each value
      // to be bit for bit the same.
      const std::size_t bytes = std::size_t(tinygltf::GetComponentSizeInBytes(uint32_t(ohne.accessors[std::size_t(x)].componentType)) *
                                            tinygltf::GetNumComponentsInType(uint32_t(ohne.accessors[std::size_t(x)].type)));
      for (std::size_t i = 0; i < ohne.accessors[std::size_t(x)].count; ++i)
        ASSERT_EQ(0, std::memcmp(Element(ohne, x, i), Element(mit, y, i), bytes)) << attribut << " " << i;
    }
    const tinygltf::Accessor& i1 = ohne.accessors[std::size_t(p.indices)];
    const tinygltf::Accessor& i2 = mit.accessors[std::size_t(q.indices)];
    ASSERT_EQ(i1.count, i2.count);
    ASSERT_EQ(i1.componentType, i2.componentType);
    // Indices are compared as one run of count times component size bytes starting at element 0.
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
  // A ".gltf" name, so the text reader is used here.
  const tinygltf::Model m = Exportieren_("animiert.gltf", optionen);
  auto teile = Teile(m);
  ASSERT_EQ(m.animations.size(), 1u);
  const tinygltf::Animation& anim = m.animations[0];
  // One channel for each of the two parts' weights.
  ASSERT_EQ(anim.channels.size(), 2u);
  for (const tinygltf::AnimationChannel& kanal : anim.channels) {
    EXPECT_EQ(kanal.target_path, "weights");
    const tinygltf::Mesh& mesh = m.meshes[std::size_t(m.nodes[std::size_t(kanal.target_node)].mesh)];
    const std::size_t ziele = mesh.primitives[0].targets.size();
    // Leaves carry six targets and wood three, read from the mesh's name.
    EXPECT_EQ(ziele, mesh.name.find("Leaves") != std::string::npos ? 6u : 3u);
    EXPECT_EQ(mesh.weights.size(), ziele);
    const tinygltf::AnimationSampler& s = anim.samplers[std::size_t(kanal.sampler)];
    EXPECT_EQ(s.interpolation, "LINEAR");
    const tinygltf::Accessor& zeiten = m.accessors[std::size_t(s.input)];
    const tinygltf::Accessor& gewichte = m.accessors[std::size_t(s.output)];
    // The output holds one weight per target for every key time.
    ASSERT_EQ(gewichte.count, zeiten.count * ziele);
    // The times must rise strictly; starting below 0 lets a first key at 0 pass.
    float vorige = -1.0f;
    for (std::size_t k = 0; k < zeiten.count; ++k) {
      const float t = Lesen<float, 1>(m, s.input, k)[0];
      ASSERT_GT(t, vorige);
      vorige = t;
    }
    // The loop lasts 4 s, the same length the three.js test expects.
    EXPECT_EQ(vorige, 4.0f);
    // The first key's ziele weights must equal the last key's ziele weights, so playback jumps
    // from the end back to the start without a step.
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
    // Only wood vertices whose bend and sway (indices 2 and 3) are both 0 are checked. Every
    // target must leave them in place, and target element i is taken as mesh vertex i.
    if (m_holz[4 * i + 2] != 0.0f || m_holz[4 * i + 3] != 0.0f) continue;
    ++still;
    for (const auto& ziel : holz.targets)
      for (const float x : Lesen<float, 3>(m, ziel.at("POSITION"), i)) ASSERT_EQ(x, 0.0f) << i;
  }
  // Guards against passing with no vertex checked at all.
  EXPECT_GT(still, 0);
}

TEST_P(WindexportTest, ValidatorFindsNoErrorsOrWarnings) {
  if (!Existiert(RAMIVO_GLTF_VALIDATOR "/node_modules/gltf-validator/package.json"))
    GTEST_SKIP() << "gltf-validator is not installed (node or npm missing)";
  struct Datei {
    const char* Name;
    Windlayout Layout;
    bool Animation, Quantisieren;
    bool Kette = false;  // the chain of levels of detail
  };
  // The files cover each layout, animation without wind values, both together, quantisation and
  // the chain in three layouts. Each must pass the validator.
  const Datei dateien[] = {{"wind.glb", Windlayout::Standard, false, false},
                           {"animiert.glb", Windlayout::Aus, true, false},
                           {"beides.gltf", Windlayout::Standard, true, false},
                           {"gpugems.glb", Windlayout::GpuGems, false, false},
                           {"unity_klein.glb", Windlayout::Unity, true, true},
                           {"kette.glb", Windlayout::Standard, false, false, true},
                           {"kette_gpugems.gltf", Windlayout::GpuGems, false, false, true},
                           {"kette_unity.glb", Windlayout::Unity, false, false, true}};
  // The command runs the check script with the validator's folder and then every file, each
  // wrapped in single quotes.
  std::string befehl = "node " RAMIVO_GLTF_PRUEFEN " " RAMIVO_GLTF_VALIDATOR;
  const Plakatnetz plakat = Plakat();
  for (const Datei& d : dateien) {
    Exportoptionen optionen;
    optionen.Wind = d.Layout;
    optionen.Windanimation = d.Animation;
    optionen.Quantisieren = d.Quantisieren;
    if (d.Kette) {
      const Ergebnis<Exportbericht> e = KetteSpeichern(d.Name, plakat, optionen);
      ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
    } else {
      Exportieren_(d.Name, optionen);
    }
    befehl += " '" + Pfad(d.Name) + "'";
  }
  // stderr is merged into the pipe, and reading goes on until fread returns 0 at the end of the
  // output.
  std::FILE* rohr = ::popen((befehl + " 2>&1").c_str(), "r");
  ASSERT_NE(rohr, nullptr);
  std::string ausgabe;
  char puffer[4096];
  while (std::size_t n = std::fread(puffer, 1, sizeof puffer, rohr)) ausgabe.append(puffer, n);
  EXPECT_EQ(::pclose(rohr), 0) << ausgabe;
  std::size_t gut = 0;
  // Counts every occurrence of the clean summary, stepping one character past each find; one per
  // file is expected.
  for (std::size_t stelle = 0; (stelle = ausgabe.find("0 errors, 0 warnings", stelle)) != std::string::npos; ++stelle)
    ++gut;
  EXPECT_EQ(gut, std::size(dateien)) << ausgabe;
}

// A web page's reader (three.js's GLTFLoader, run under node) sees the
// vertex colour, the second texture coordinates (uv1) and the morph targets
// with their animation.
TEST_P(WindexportTest, ThreeJsSeesColourUv1AndMorphTargets) {
  // Skips rather than fails where three.js is not installed.
  if (!Existiert(RAMIVO_THREE "/node_modules/three/package.json")) GTEST_SKIP() << "three.js is not installed (node or npm missing)";
  Exportoptionen optionen;
  optionen.Wind = Windlayout::Standard;
  optionen.Windanimation = true;
  Exportieren_("baum.glb", optionen);
  // The check script gets the three.js folder and the exported file; its report lines are searched
  // below.
  const std::string befehl = "node " RAMIVO_THREE_PRUEFEN " " RAMIVO_THREE " '" + Pfad("baum.glb") + "' 2>&1";
  std::FILE* rohr = ::popen(befehl.c_str(), "r");
  ASSERT_NE(rohr, nullptr);
  std::string ausgabe;
  char puffer[4096];
  while (std::size_t n = std::fread(puffer, 1, sizeof puffer, rohr)) ausgabe.append(puffer, n);
  ASSERT_EQ(::pclose(rohr), 0) << ausgabe;
  // Exact lines of the script's report: both parts with colour and uv1, the target counts 3 and 6,
  // a 4 s clip and the key count the export writes for the leaves.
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
  const Ergebnis<Exportbericht> mit = Exportieren(Pfad("wind.obj"), quelle, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}), optionen);
  ASSERT_TRUE(mit.Ok()) << mit.Problem().Meldung;
  // The last note of the report must say the wind values were left out.
  ASSERT_FALSE(mit.Wert().Hinweise.empty());
  EXPECT_NE(mit.Wert().Hinweise.back().find("no place for wind"), std::string::npos);
  const std::string obj = DateiInhalt(Pfad("wind.obj"));
  const Ergebnis<Exportbericht> ohne = Exportieren(Pfad("ohne.obj"), quelle, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}));
  // Exactly one more note than an export without wind values.
  EXPECT_EQ(ohne.Wert().Hinweise.size() + 1, mit.Wert().Hinweise.size());
  // The same size as the file written without wind values: the wind request added nothing to the
  // OBJ.
  EXPECT_EQ(DateiInhalt(Pfad("ohne.obj")).size(), obj.size());
}


// The chain: every mesh level carries the values worked out on its own
// mesh (its detail, its leaf) in the layout asked for; LOD0 those of the
// plain export, byte for byte; the billboard sways as the trunk, from 0 at
// its foot rising with height.
TEST_P(WindexportTest, ChainCarriesTheWindOnEveryLevel) {
  // One billboard serves all three layouts.
  const Plakatnetz plakat = Plakat();
  const Windbezug bezug = WindbezugVon(offen.Satz);
  for (const Layoutfall& fall : Layoutfaelle) {
    SCOPED_TRACE(WindlayoutName(fall.Layout));
    Exportoptionen optionen;
    optionen.Wind = fall.Layout;
    const Ergebnis<Exportbericht> e = KetteSpeichern("kette.glb", plakat, optionen);
    ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
    const tinygltf::Model m = GltfLesen(Pfad("kette.glb"));
    const auto teile = Knotenteile(m);
    // Each mesh level is rebuilt with its own detail and leaf from StufeBerechnen, and its
    // reference values are computed from that mesh, not from the full one.
    for (int stufe = 0; stufe < NetzStufen; ++stufe) {
      SCOPED_TRACE("LOD" + std::to_string(stufe));
      const Stufenform form = StufeBerechnen(offen.Satz, offen.Blatt, stufe);
      Baumnetz netz;
      NetzBauen(netz, offen.Satz, offen.Zufallstabelle, form.Blatt, 1, form.Stufe, true);
      for (const bool laub : {false, true}) {
        const Netzteil& teil = laub ? netz.Laub : netz.Holz;
        const std::string name = "kette_LOD" + std::to_string(stufe) + (laub ? "_Leaves" : "_Wood");
        ASSERT_EQ(teile.count(name), 1u) << name;
        const Zahlenliste werte = WindFuerTeil(teil, laub, bezug.Stufen, bezug.Baumhoehe, form.Blatt);
        WerteVergleichen(m, *teile.at(name), teil, werte, laub, fall);
        if (HasFatalFailure()) return;
      }
    }
    // LOD0 is the plain export, wind data and all.
    const tinygltf::Model einzeln = Exportieren_("einzeln.glb", optionen);
    const auto einzelteile = Knotenteile(einzeln);
    for (const char* teil : {"_Wood", "_Leaves"})
      for (const char* attribut : {"COLOR_0", "TEXCOORD_1"}) {
        const tinygltf::Primitive& p = *teile.at(std::string("kette_LOD0") + teil);
        const tinygltf::Primitive& q = *einzelteile.at(std::string("einzeln") + teil);
        ASSERT_EQ(p.attributes.count(attribut), q.attributes.count(attribut)) << teil << attribut;
        // Both files lack TEXCOORD_1 in the GpuGems layout, so there is nothing to compare.
        if (!p.attributes.count(attribut)) continue;
        const int x = p.attributes.at(attribut), y = q.attributes.at(attribut);
        ASSERT_EQ(m.accessors[std::size_t(x)].count, einzeln.accessors[std::size_t(y)].count);
        for (std::size_t i = 0; i < m.accessors[std::size_t(x)].count; ++i)
          ASSERT_EQ(0, std::memcmp(Element(m, x, i), Element(einzeln, y, i), 4)) << teil << attribut << " " << i;
      }
    // The billboard: the trunk's sway by height, its phase, nothing else.
    const tinygltf::Primitive& quads = *teile.at("kette_LOD4_Billboard");
    ASSERT_EQ(quads.attributes.count("COLOR_0"), 1u);
    const int pos = quads.attributes.at("POSITION"), farbe = quads.attributes.at("COLOR_0");
    int fuss = 0, spitze = 0;
    // Each billboard corner's expected values come from WindWerte at its height in centimetres (y
    // times 100).
    for (std::size_t i = 0; i < m.accessors[std::size_t(pos)].count; ++i) {
      const float y = Lesen<float, 3>(m, pos, i)[1];
      Windlage lage;
      lage.Hoehe = y * 100.0f;
      lage.Baumhoehe = bezug.Baumhoehe;
      lage.Stufen = bezug.Stufen;
      const Windwerte w = WindWerte(lage);
      const float werte[4] = {w.Flattern, w.Phase, w.Biegung, w.Schwung};
      // The billboard carries no flutter and no bend.
      EXPECT_EQ(w.Flattern + w.Biegung, 0.0f);
      fuss += w.Schwung == 0.0f;
      spitze += w.Schwung > 0.95f;
      const auto rgba = Lesen<uint8_t, 4>(m, farbe, i);
      for (int c = 0; c < 4; ++c) ASSERT_EQ(rgba[std::size_t(c)], Normiert(Aus(werte, fall.Farbe[c]), 255.0f)) << i;
    }
    // Of Plakat's eight corners, the four at y 0 have no sway and the four at the top sway above
    // 0.95.
    EXPECT_EQ(fuss, 4);
    EXPECT_EQ(spitze, 4);
  }
}

// One level alone carries the same data as that level in the chain.
TEST_P(WindexportTest, OneLevelAloneAsInTheChain) {
  // Unity writes both COLOR_0 and TEXCOORD_1 on every part, billboard included.
  const Plakatnetz plakat = Plakat();
  Exportoptionen optionen;
  optionen.Wind = Windlayout::Unity;
  ASSERT_TRUE(KetteSpeichern("kette.glb", plakat, optionen).Ok());
  const tinygltf::Model kette = GltfLesen(Pfad("kette.glb"));
  for (const int stufe : {2, 4}) {
    Stufenauftrag auftrag;
    auftrag.Satz = &offen.Satz;
    auftrag.Zufallstabelle = offen.Zufallstabelle;
    auftrag.Blatt = &offen.Blatt;
    auftrag.Plakat = &plakat;
    // Only this level is written. optionen.Name gives the nodes the chain's names even though the
    // file is called "kette2.glb" or "kette4.glb".
    auftrag.Stufen = {stufe};
    const std::string datei = "kette" + std::to_string(stufe) + ".glb";
    optionen.Name = "kette";
    const Ergebnis<Exportbericht> e = StufenSpeichern(
        Pfad(datei), auftrag, AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}), optionen);
    ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
    const tinygltf::Model eine = GltfLesen(Pfad(datei));
    const auto a = Knotenteile(kette), b = Knotenteile(eine);
    int verglichen = 0;
    for (const auto& [name, p] : b) {
      ASSERT_EQ(a.count(name), 1u) << name;
      for (const char* attribut : {"COLOR_0", "TEXCOORD_1"}) {
        ASSERT_EQ(p->attributes.count(attribut), 1u) << name << attribut;
        const int x = a.at(name)->attributes.at(attribut), y = p->attributes.at(attribut);
        ASSERT_EQ(kette.accessors[std::size_t(x)].count, eine.accessors[std::size_t(y)].count);
        for (std::size_t i = 0; i < eine.accessors[std::size_t(y)].count; ++i)
          ASSERT_EQ(0, std::memcmp(Element(kette, x, i), Element(eine, y, i), 4)) << name << attribut << i;
        ++verglichen;
      }
    }
    // A mesh level has Wood and Leaves with two attributes each, 4 in all; the billboard level has
    // one part, 2 in all.
    EXPECT_EQ(verglichen, stufe == PlakatStufe ? 2 : 4);
  }
}

// The chain refuses the wind animation rather than leave it out, and an
// OBJ chain says it has no place for the wind data.
TEST_P(WindexportTest, ChainRefusesTheAnimationAndObjSaysSo) {
  const Plakatnetz plakat = Plakat();
  Exportoptionen optionen;
  optionen.Wind = Windlayout::Standard;
  optionen.Windanimation = true;
  // Both formats must refuse with an input error naming the file and must leave no file behind.
  for (const char* name : {"kette.glb", "kette.fbx"}) {
    const Ergebnis<Exportbericht> e = KetteSpeichern(name, plakat, optionen);
    ASSERT_FALSE(e.Ok()) << name;
    EXPECT_NE(e.Problem().Meldung.find("no wind animation"), std::string::npos) << name << ": " << e.Problem().Meldung;
    EXPECT_EQ(e.Problem().Art, Fehlerart::Eingabe) << name;
    EXPECT_EQ(e.Problem().Datei, Pfad(name));
    EXPECT_FALSE(Existiert(Pfad(name))) << name;
  }
  optionen.Windanimation = false;
  // Without animation, an OBJ chain succeeds and its last note says the wind values have no place.
  const Ergebnis<Exportbericht> obj = KetteSpeichern("kette.obj", plakat, optionen);
  ASSERT_TRUE(obj.Ok()) << obj.Problem().Meldung;
  ASSERT_FALSE(obj.Wert().Hinweise.empty());
  EXPECT_NE(obj.Wert().Hinweise.back().find("no place for wind"), std::string::npos);
  // Written as without (a name of the same length: the file names itself).
  const Ergebnis<Exportbericht> ohne = KetteSpeichern("keine.obj", plakat, {});
  ASSERT_TRUE(ohne.Ok()) << ohne.Problem().Meldung;
  // One note more than the chain written with default options.
  EXPECT_EQ(ohne.Wert().Hinweise.size() + 1, obj.Wert().Hinweise.size());
  EXPECT_EQ(DateiInhalt(Pfad("keine.obj")).size(), DateiInhalt(Pfad("kette.obj")).size());
}

// FBX carries the glTF's wind data: the colour as vertex colours, the
// second texture coordinates as a second UV set, the same numbers, read
// back by assimp; in the plain export and on every level of a chain.
TEST_P(WindexportTest, FbxCarriesTheGltfsWindData) {
  const Plakatnetz plakat = Plakat();
  struct Fbxfall {
    Windlayout Layout;
    bool Kette;
  };
  // Two plain exports and two chains, so every layout is written to FBX at least once.
  for (const Fbxfall fall : {Fbxfall{Windlayout::Standard, false}, Fbxfall{Windlayout::GpuGems, false},
                             Fbxfall{Windlayout::Unity, true}, Fbxfall{Windlayout::Standard, true}}) {
    SCOPED_TRACE(std::string(WindlayoutName(fall.Layout)) + (fall.Kette ? " chain" : ""));
    Exportoptionen optionen;
    optionen.Wind = fall.Layout;
    // The same Name for both files, so the glTF node names match the mesh names assimp reads from
    // the FBX.
    optionen.Name = "baum";
    for (const char* endung : {".glb", ".fbx"}) {
      const std::string datei = std::string("baum") + endung;
      Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
      const Ergebnis<Exportbericht> e =
          fall.Kette ? KetteSpeichern(datei, plakat, optionen)
                     : Exportieren(Pfad(datei), quelle,
                                   AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}), optionen);
      ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
    }
    const tinygltf::Model m = GltfLesen(Pfad("baum.glb"));
    Assimp::Importer leser;
    const aiScene* s = leser.ReadFile(Pfad("baum.fbx"), 0);
    ASSERT_NE(s, nullptr) << leser.GetErrorString();
    std::map<std::string, const aiMesh*> netze;
    for (unsigned i = 0; i < s->mNumMeshes; ++i) netze[s->mMeshes[i]->mName.C_Str()] = s->mMeshes[i];
    // GpuGems has no second texture coordinates, so the FBX must have no second UV set either.
    const bool uv = fall.Layout != Windlayout::GpuGems;
    int teile = 0;
    for (const auto& [name, p] : Knotenteile(m)) {
      SCOPED_TRACE(name);
      ASSERT_EQ(netze.count(name), 1u);
      const aiMesh* netz = netze.at(name);
      ASSERT_TRUE(netz->HasVertexColors(0));
      ASSERT_EQ(netz->HasTextureCoords(1), uv);
      // The glTF's wind data by position (whole tenths of a millimetre).
      const int pos = p->attributes.at("POSITION"), farbe = p->attributes.at("COLOR_0");
      // Metres times 1e4 give whole tenths of a millimetre. Corners that share a position keep
      // their values in a list.
      std::map<std::array<long, 3>, std::vector<std::array<float, 6>>> orte;
      for (std::size_t i = 0; i < m.accessors[std::size_t(pos)].count; ++i) {
        const auto xyz = Lesen<float, 3>(m, pos, i);
        const auto rgba = Lesen<uint8_t, 4>(m, farbe, i);
        std::array<float, 6> w{};
        // The bytes and shorts are turned back into 0..1 floats to compare with assimp's float
        // colours and coordinates.
        for (int c = 0; c < 4; ++c) w[std::size_t(c)] = rgba[std::size_t(c)] / 255.0f;
        if (uv) {
          const auto st = Lesen<uint16_t, 2>(m, p->attributes.at("TEXCOORD_1"), i);
          w[4] = st[0] / 65535.0f;
          w[5] = st[1] / 65535.0f;
        }
        orte[{std::lround(xyz[0] * 1e4), std::lround(xyz[1] * 1e4), std::lround(xyz[2] * 1e4)}].push_back(w);
      }
      for (unsigned i = 0; i < netz->mNumVertices; ++i) {
        const aiVector3D& v = netz->mVertices[i];
        std::array<float, 6> w{};
        const aiColor4D& c = netz->mColors[0][i];
        w = {c.r, c.g, c.b, c.a, uv ? netz->mTextureCoords[1][i].x : 0.0f, uv ? netz->mTextureCoords[1][i].y : 0.0f};
        // cm to tenths of a millimetre; a neighbour where rounding differs.
        const long x = std::lround(v.x * 100.0), y = std::lround(v.y * 100.0), z = std::lround(v.z * 100.0);
        bool gefunden = false;
        for (long dx = -1; dx <= 1 && !gefunden; ++dx)
          for (long dy = -1; dy <= 1 && !gefunden; ++dy)
            for (long dz = -1; dz <= 1 && !gefunden; ++dz) {
              const auto ort = orte.find({x + dx, y + dy, z + dz});
              if (ort == orte.end()) continue;
              for (const auto& kandidat : ort->second) {
                bool gleich = true;
                // A tolerance of 1e-6 is far below one step of 1/255, so the colour bytes must
                // match exactly.
                for (int k = 0; k < 6; ++k) gleich = gleich && std::fabs(kandidat[std::size_t(k)] - w[std::size_t(k)]) < 1e-6f;
                gefunden = gefunden || gleich;
              }
            }
        ASSERT_TRUE(gefunden) << "vertex " << i << " at " << v.x << " " << v.y << " " << v.z << ": " << w[0] << " "
                              << w[1] << " " << w[2] << " " << w[3] << " " << w[4] << " " << w[5];
      }
      ++teile;
    }
    // A chain has Wood and Leaves on each mesh level plus one billboard.
    EXPECT_EQ(teile, fall.Kette ? 2 * NetzStufen + 1 : 2);
  }
  // No morph targets in FBX: the animation is left out, and a note says so.
  Exportoptionen optionen;
  // The plain export with animation still succeeds in FBX; only its last note must say the
  // animation is missing.
  optionen.Wind = Windlayout::Standard;
  optionen.Windanimation = true;
  Baumquelle quelle(offen.Satz, offen.Zufallstabelle, offen.Blatt);
  const Ergebnis<Exportbericht> e = Exportieren(Pfad("animiert.fbx"), quelle,
                                       AussehenAusProgramm(offen.Texturen, fenster->Ansicht, {Ordner()}), optionen);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  ASSERT_FALSE(e.Wert().Hinweise.empty());
  EXPECT_NE(e.Wert().Hinweise.back().find("no wind animation"), std::string::npos) << e.Wert().Hinweise.back();
}

// Blender's own FBX reader finds the wind data on every level of a chain:
// a colour attribute (the trunk sway in its alpha: 0 at the foot, near 1 at
// the top of the full tree and of the billboard) and a second UV map.
TEST_P(WindexportTest, BlenderFindsTheFbxColourAndSecondUvMap) {
  // Skips when Blender cannot be started.
  if (std::system("blender --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "blender is not installed";
  const Plakatnetz plakat = Plakat();
  Exportoptionen optionen;
  optionen.Wind = Windlayout::Standard;
  const Ergebnis<Exportbericht> e = KetteSpeichern("kette.fbx", plakat, optionen);
  ASSERT_TRUE(e.Ok()) << e.Problem().Meldung;
  // The script imports the FBX into an empty scene. For each mesh object, sorted by name, it
  // writes to the FBX path plus ".txt" its colour attribute count, UV layer count and the lowest
  // and highest alpha of the first colour attribute (0 when there is none).
  DateiSchreiben(Pfad("lesen.py"),
                 "import bpy, sys\n"
                 "bpy.ops.wm.read_factory_settings(use_empty=True)\n"
                 "bpy.ops.import_scene.fbx(filepath=sys.argv[-1])\n"
                 "with open(sys.argv[-1] + '.txt', 'w') as f:\n"
                 "    for o in sorted(bpy.data.objects, key=lambda o: o.name):\n"
                 "        if o.type != 'MESH': continue\n"
                 "        d = o.data\n"
                 "        a = [e.color[3] for e in d.color_attributes[0].data] if d.color_attributes else [0]\n"
                 "        f.write('%s colours %d uv %d alpha %.3f %.3f\\n' % (o.name, len(d.color_attributes),\n"
                 "                len(d.uv_layers), min(a), max(a)))\n");
  // Blender ignores arguments after "--", so sys.argv[-1] in the script is the FBX path.
  const std::string befehl = "blender -b --factory-startup --python " + Pfad("lesen.py") + " -- " +
                             Pfad("kette.fbx") + " > " + Pfad("blender.log") + " 2>&1";
  ASSERT_EQ(std::system(befehl.c_str()), 0) << DateiInhalt(Pfad("blender.log"));
  const std::string liste = DateiInhalt(Pfad("kette.fbx.txt"));
  // The billboard part is looked for only on PlakatStufe, and wood and leaves only on the other
  // levels.
  for (int stufe = 0; stufe < AlleStufen; ++stufe)
    for (const char* teil : {"_Wood", "_Leaves", "_Billboard"}) {
      if ((stufe == PlakatStufe) != (std::string(teil) == "_Billboard")) continue;
      const std::string name = "kette_LOD" + std::to_string(stufe) + teil;
      const std::size_t zeile = liste.find(name + " colours");
      ASSERT_NE(zeile, std::string::npos) << name << "\n" << liste;
      // The rest of that line after the name, up to its newline.
      const std::string rest = liste.substr(zeile + name.size(), liste.find('\n', zeile) - zeile - name.size());
      int farben = 0, uv = 0;
      float unten = -1.0f, oben = -1.0f;
      ASSERT_EQ(std::sscanf(rest.c_str(), " colours %d uv %d alpha %f %f", &farben, &uv, &unten, &oben), 4) << rest;
      EXPECT_EQ(farben, 1) << name;
      // Two UV maps: the ordinary texture coordinates and the wind's second set.
      EXPECT_EQ(uv, 2) << name;
      // The coarser levels' wood may lose the thin branches at the top.
      if (std::string(teil) != "_Leaves") {
        EXPECT_EQ(unten, 0.0f) << name;
      }
      // Only the full level and the billboard are required to reach near 1 in alpha at their top.
      if (stufe == 0 || stufe == PlakatStufe) {
        EXPECT_GT(oben, 0.9f) << name;
      }
    }
}

// Runs every test on the default tree, a preset and a tree file, named like
// WindexportTest.X/Standard.
INSTANTIATE_TEST_SUITE_P(Baeume, WindexportTest,
                         testing::Values(Windfall{"Standard", Herkunft::Standard},
                                         Windfall{"Vorlage", Herkunft::Vorlage},
                                         Windfall{"Baumdatei", Herkunft::Baumdatei}),
                         [](const testing::TestParamInfo<Windfall>& fall) { return std::string(fall.param.Name); });

}  // namespace

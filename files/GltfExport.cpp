#include "GltfExport.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/mman.h>

#include "Dateinamen.h"
#include "Exportbilder.h"
#include "Exportnetz.h"
#include "GltfTeile.h"
#include "SicheresSchreiben.h"
#include "Windexport.h"

namespace {

// The exported leaf picture is opaque or transparent (see Exportbilder.h),
// so any cutoff between works; the middle is what readers that know no
// cutoff assume.
constexpr double Alphaschwelle = 0.5;

// How a part's corners lie in the buffer. Float: 32 bytes. Quantised:
// positions as 16-bit steps of the part's grid, normals as normalised
// 16-bit, texture coordinates as normalised unsigned 16-bit where they lie
// within 0..1 and as floats where they do not (bark repeats).
struct Eckform {
  bool Gerastert = false;
  bool UVGerastert = false;
  Windform Wind;  // wind values and morph targets after the corner's own bytes
  int Grundschritt() const { return !Gerastert ? 32 : UVGerastert ? 20 : 24; }
  int Schritt() const { return Grundschritt() + Wind.Bytes(); }
  std::size_t NormaleAb() const { return Gerastert ? 8 : 12; }
  std::size_t UVAb() const { return Gerastert ? 16 : 24; }
};

// What a run of a part sends once prepared: counts and bounds.
struct Teilmass {
  uint64_t Ecken = 0, Dreiecke = 0;
  float Min[3], Max[3];
  int16_t QMin[3], QMax[3];
  float UVMin[2], UVMax[2];  // in glTF's orientation (v from the top)
  Teilmass() {
    for (int i = 0; i < 3; ++i) {
      Min[i] = std::numeric_limits<float>::infinity();
      Max[i] = -Min[i];
      QMin[i] = 32767;
      QMax[i] = -32767;
    }
    for (int i = 0; i < 2; ++i) UVMin[i] = std::numeric_limits<float>::infinity(), UVMax[i] = -UVMin[i];
  }
  bool operator==(const Teilmass& o) const {
    return Ecken == o.Ecken && Dreiecke == o.Dreiecke && std::memcmp(Min, o.Min, sizeof Min) == 0 &&
           std::memcmp(Max, o.Max, sizeof Max) == 0 && std::memcmp(QMin, o.QMin, sizeof QMin) == 0 &&
           std::memcmp(QMax, o.QMax, sizeof QMax) == 0;
  }
};

// One part: its grid, form, the room kept for it, where it lies in the
// buffer and what a run sent.
struct Teillage {
  bool Da = false;
  Raster Gitter;
  Eckform Form;
  // Corners and triangles the buffer keeps room for: what a measuring run
  // counted, or at most what the source's counts say before any run (the
  // wood's corners exactly; triangles without area and shared leaf corners
  // make the run send fewer).
  uint64_t RaumEcken = 0, RaumDreiecke = 0;
  Teilmass Mass;
  float ZielMin[6][3] = {}, ZielMax[6][3] = {};  // the morph targets' bounds a run wrote
  uint64_t Ecken = 0, Indizes = 0;  // byte offsets in the buffer
  bool Kurz() const { return RaumEcken <= 65535; }  // 16-bit indices (65535 itself is the restart mark)
  int Indexgroesse() const { return Kurz() ? 2 : 4; }
  uint64_t Eckbytes() const { return Mass.Ecken * uint64_t(Form.Schritt()); }
  uint64_t Indexbytes() const { return Mass.Dreiecke * 3 * uint64_t(Indexgroesse()); }
  uint64_t Eckraum() const { return RaumEcken * uint64_t(Form.Schritt()); }
  uint64_t Indexraum() const { return RaumDreiecke * 3 * uint64_t(Indexgroesse()); }
  // The run stayed within the room (the corners of a part whose corners
  // are not shared filled it), and a part with room got triangles
  // (otherwise its room would be left empty in the file).
  bool Passt(bool geteilt) const {
    return (geteilt ? Mass.Ecken <= RaumEcken : Mass.Ecken == RaumEcken) && Mass.Dreiecke <= RaumDreiecke &&
           (Mass.Dreiecke > 0 || RaumDreiecke == 0);
  }
};

class Messung final : public Netzsenke {
public:
  Messung(Teilmass& mass, const Raster* raster) : m_mass(mass), m_raster(raster) {}
  void Ecke(const Netzecke& e) override {
    for (int i = 0; i < 3; ++i) {
      m_mass.Min[i] = std::min(m_mass.Min[i], e.Pos[i]);
      m_mass.Max[i] = std::max(m_mass.Max[i], e.Pos[i]);
    }
    if (m_raster) {
      int16_t q[3];
      m_raster->Rastern(e.Pos, q);
      for (int i = 0; i < 3; ++i) {
        m_mass.QMin[i] = std::min(m_mass.QMin[i], q[i]);
        m_mass.QMax[i] = std::max(m_mass.QMax[i], q[i]);
      }
    }
    const float uv[2] = {e.UV[0], 1.0f - e.UV[1]};
    for (int i = 0; i < 2; ++i) {
      m_mass.UVMin[i] = std::min(m_mass.UVMin[i], uv[i]);
      m_mass.UVMax[i] = std::max(m_mass.UVMax[i], uv[i]);
    }
    ++m_mass.Ecken;
  }
  void Dreieck(uint32_t, uint32_t, uint32_t) override { ++m_mass.Dreiecke; }

private:
  Teilmass& m_mass;
  const Raster* m_raster;
};

// Gathers bytes in a block and hands them to the file in large writes,
// from a given offset on: a part's corners and its indices are written in
// the same run of the emitters, each into its own range of the buffer.
class Block {
public:
  Block(SichereDatei& datei, uint64_t versatz) : m_datei(datei), m_versatz(versatz) {
    // The pages made present in one call: touched one by one, each would
    // trap into the system (a tenth of the export's time in a virtual
    // machine, where such a trap is dear).
    void* seiten = ::mmap(nullptr, Groesse, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (seiten == MAP_FAILED) throw std::bad_alloc();
    m_puffer = static_cast<uint8_t*>(seiten);
  }
  ~Block() {
    Leeren();
    ::munmap(m_puffer, Groesse);
  }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  void Anhaengen(const void* daten, std::size_t n) { std::memcpy(Platz(n), daten, n); }
  // Room for the next n bytes, to be written in place: values stored one by
  // one and read back as a block would wait for the stores to land first.
  uint8_t* Platz(std::size_t n) {
    if (m_fuellung + n > Groesse) Leeren();
    uint8_t* ort = m_puffer + m_fuellung;
    m_fuellung += n;
    return ort;
  }
  void Leeren() {
    m_datei.SchreibenAn(m_versatz, m_puffer, m_fuellung);
    m_versatz += m_fuellung;
    m_fuellung = 0;
  }

private:
  // Large writes cost the system less per byte than many small ones (a
  // tenth of the export's time at 64 KB), but a block that no longer fits
  // the processor's cache makes every store wait for memory: 256 KB to
  // 512 KB are the fastest here, 1 MB is a sixth slower.
  static constexpr std::size_t Groesse = 1 << 18;
  SichereDatei& m_datei;
  uint64_t m_versatz;
  uint8_t* m_puffer = nullptr;
  std::size_t m_fuellung = 0;
};

// One value into the buffer, straight from where it was worked out.
template <typename T>
inline void Ablegen(uint8_t* ort, T wert) {
  std::memcpy(ort, &wert, sizeof wert);
}

inline int16_t Normiert16(float wert) {
  return int16_t(std::lround(std::clamp(wert, -1.0f, 1.0f) * 32767.0f));
}

// The writing run of a part: corners and indices straight into the file,
// counted and bounded once more on the way (the texture coordinates' bounds
// only decide the form, before the run, and are not measured here).
class Strom final : public Netzsenke {
public:
  Strom(const Teillage& lage, Block& ecken, Block& indizes, Teilmass& mass)
      : m_lage(lage), m_ecken(ecken), m_indizes(indizes), m_mass(mass) {}
  // The wind data each corner carries after its own bytes.
  void WindSetzen(Windstrom* wind) { m_wind = wind; }
  // Inlined into the preparation, so that the corner stays in registers:
  // read back from memory right after being stored, it would stall.
  [[gnu::always_inline]] void Ecke(const Netzecke& e) override {
    for (int i = 0; i < 3; ++i) {
      m_mass.Min[i] = std::min(m_mass.Min[i], e.Pos[i]);
      m_mass.Max[i] = std::max(m_mass.Max[i], e.Pos[i]);
    }
    ++m_mass.Ecken;
    const float v = 1.0f - e.UV[1];
    if (!m_lage.Form.Gerastert) {
      uint8_t* ort = m_ecken.Platz(32);
      Ablegen(ort, e.Pos[0]);
      Ablegen(ort + 4, e.Pos[1]);
      Ablegen(ort + 8, e.Pos[2]);
      Ablegen(ort + 12, e.Normale[0]);
      Ablegen(ort + 16, e.Normale[1]);
      Ablegen(ort + 20, e.Normale[2]);
      Ablegen(ort + 24, e.UV[0]);
      Ablegen(ort + 28, v);
      if (m_wind) WindAnhaengen(e);
      return;
    }
    Gerastert(e, v);
  }
  [[gnu::always_inline]] void Dreieck(uint32_t a, uint32_t b, uint32_t c) override {
    ++m_mass.Dreiecke;
    if (m_lage.Kurz()) {
      uint8_t* ort = m_indizes.Platz(6);
      Ablegen(ort, uint16_t(a));
      Ablegen(ort + 2, uint16_t(b));
      Ablegen(ort + 4, uint16_t(c));
    } else {
      uint8_t* ort = m_indizes.Platz(12);
      Ablegen(ort, a);
      Ablegen(ort + 4, b);
      Ablegen(ort + 8, c);
    }
  }

private:
  void Gerastert(const Netzecke& e, float v) {
    uint8_t b[24] = {};
    int16_t q[4] = {0, 0, 0, 0};
    m_lage.Gitter.Rastern(e.Pos, q);
    for (int i = 0; i < 3; ++i) {
      m_mass.QMin[i] = std::min(m_mass.QMin[i], q[i]);
      m_mass.QMax[i] = std::max(m_mass.QMax[i], q[i]);
    }
    std::memcpy(b, q, 8);
    const int16_t n[4] = {Normiert16(e.Normale[0]), Normiert16(e.Normale[1]), Normiert16(e.Normale[2]), 0};
    std::memcpy(b + 8, n, 8);
    if (m_lage.Form.UVGerastert) {
      const uint16_t t[2] = {uint16_t(std::lround(std::clamp(e.UV[0], 0.0f, 1.0f) * 65535.0f)),
                             uint16_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f))};
      std::memcpy(b + 16, t, 4);
    } else {
      const float t[2] = {e.UV[0], v};
      std::memcpy(b + 16, t, 8);
    }
    m_ecken.Anhaengen(b, std::size_t(m_lage.Form.Grundschritt()));
    if (m_wind) WindAnhaengen(e);
  }

  void WindAnhaengen(const Netzecke& e) {
    uint8_t w[4 + 4 + 6 * 12];
    m_wind->Schreiben(e, w);
    m_ecken.Anhaengen(w, std::size_t(m_lage.Form.Wind.Bytes()));
  }

  const Teillage& m_lage;
  Block& m_ecken;
  Block& m_indizes;
  Teilmass& m_mass;
  Windstrom* m_wind = nullptr;
};

uint64_t Aufgerundet(uint64_t n) { return (n + 3) / 4 * 4; }

// Percent escapes for everything but RFC 3986's unreserved letters.
std::string UriTeil(const std::string& name) {
  static const char ziffern[] = "0123456789ABCDEF";
  std::string aus;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      aus += c;
    } else {
      aus += '%';
      aus += ziffern[b >> 4];
      aus += ziffern[b & 15];
    }
  }
  return aus;
}

// glTF colours are linear; the editor's are shown as they are, like sRGB.
double Linear(float srgb) {
  const double c = std::clamp(double(srgb), 0.0, 1.0);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int Sicht(tinygltf::Model& m, uint64_t versatz, uint64_t laenge, int ziel, int schritt = 0) {
  tinygltf::BufferView v;
  v.buffer = 0;
  v.byteOffset = std::size_t(versatz);
  v.byteLength = std::size_t(laenge);
  if (ziel) v.target = ziel;
  if (schritt) v.byteStride = std::size_t(schritt);
  m.bufferViews.push_back(v);
  return int(m.bufferViews.size() - 1);
}

int Zugriff(tinygltf::Model& m, int sicht, std::size_t versatz, int komponente, uint64_t anzahl, int typ,
            bool normiert = false, std::vector<double> min = {}, std::vector<double> max = {}) {
  tinygltf::Accessor a;
  a.bufferView = sicht;
  a.byteOffset = versatz;
  a.componentType = komponente;
  a.normalized = normiert;
  a.count = std::size_t(anzahl);
  a.type = typ;
  a.minValues = std::move(min);
  a.maxValues = std::move(max);
  m.accessors.push_back(a);
  return int(m.accessors.size() - 1);
}

struct Bildeintrag {
  Bilddatei Datei;
  uint64_t Versatz = 0;  // in the buffer (.glb)
  std::string Name;      // file beside the .gltf
};

int MaterialAnlegen(tinygltf::Model& m, const std::string& name, const Farbe& farbe, const Bildeintrag& bild,
                    bool binaer, bool blatt) {
  tinygltf::Material mat;
  mat.name = name;
  // Lit as the view lights it: diffuse only.
  mat.pbrMetallicRoughness.metallicFactor = 0.0;
  mat.pbrMetallicRoughness.roughnessFactor = 1.0;
  mat.doubleSided = blatt;
  if (bild.Datei.Daten.empty()) {
    mat.pbrMetallicRoughness.baseColorFactor = {Linear(farbe.R), Linear(farbe.G), Linear(farbe.B), 1.0};
  } else {
    tinygltf::Image image;
    image.name = name;
    image.mimeType = bild.Datei.Mime;
    if (binaer)
      image.bufferView = Sicht(m, bild.Versatz, bild.Datei.Daten.size(), 0);
    else
      image.uri = UriTeil(bild.Name);
    m.images.push_back(image);
    tinygltf::Sampler sampler;  // the view repeats both pictures
    sampler.wrapS = TINYGLTF_TEXTURE_WRAP_REPEAT;
    sampler.wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
    m.samplers.push_back(sampler);
    tinygltf::Texture textur;
    textur.source = int(m.images.size() - 1);
    textur.sampler = int(m.samplers.size() - 1);
    m.textures.push_back(textur);
    mat.pbrMetallicRoughness.baseColorTexture.index = int(m.textures.size() - 1);
    if (blatt) {
      mat.alphaMode = "MASK";
      mat.alphaCutoff = Alphaschwelle;
    }
  }
  m.materials.push_back(mat);
  return int(m.materials.size() - 1);
}

// The wind attributes and morph targets of a part's primitive, in the
// corners' view after their own bytes; returns the targets' names.
std::vector<std::string> WindAnlegen(tinygltf::Model& m, tinygltf::Primitive& p, const Teillage& lage, int ecken,
                                     uint64_t anzahl, bool platzhalter) {
  const Windform& wind = lage.Form.Wind;
  const std::size_t ab = std::size_t(lage.Form.Grundschritt());
  const int kurz = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
  if (wind.Farbe)
    p.attributes["COLOR_0"] = Zugriff(m, ecken, ab, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, anzahl, TINYGLTF_TYPE_VEC4, true);
  if (wind.UV)
    p.attributes["TEXCOORD_1"] = Zugriff(m, ecken, ab + std::size_t(wind.UVAb()), kurz, anzahl, TINYGLTF_TYPE_VEC2, true);
  std::vector<std::string> namen;
  for (int z = 0; z < wind.Ziele; ++z) {
    // tinygltf writes the bounds of integer components as integers.
    const double breiteste = wind.ZieleKurz ? -32767.0 : -1.2345678901234567e-300;
    auto grenze = [platzhalter, breiteste](const float* g) {
      if (platzhalter) return std::vector<double>(3, breiteste);
      return std::vector<double>{double(g[0]), double(g[1]), double(g[2])};
    };
    const int ziel = Zugriff(m, ecken, ab + std::size_t(wind.ZieleAb() + wind.Zielbytes() * z),
                             wind.ZieleKurz ? TINYGLTF_COMPONENT_TYPE_SHORT : TINYGLTF_COMPONENT_TYPE_FLOAT, anzahl,
                             TINYGLTF_TYPE_VEC3, false, grenze(lage.ZielMin[z]), grenze(lage.ZielMax[z]));
    p.targets.push_back({{"POSITION", ziel}});
    namen.push_back(windanimation::Zielname(z));
  }
  return namen;
}

// The looping sway: one animation of the parts' morph target weights, its
// data at the buffer's start (windanimation::Daten).
void WindanimationAnlegen(tinygltf::Model& m, int holz, int laub) {
  if (holz < 0 && laub < 0) return;
  const int fl = TINYGLTF_COMPONENT_TYPE_FLOAT;
  const uint64_t k = windanimation::Schluessel;
  tinygltf::Animation animation;
  animation.name = "Wind";
  const int zeiten = Zugriff(m, Sicht(m, 0, 4 * k, 0), 0, fl, k, TINYGLTF_TYPE_SCALAR, false, {0.0},
                             {double(float(windanimation::Dauer))});
  for (const bool blaetter : {false, true}) {
    const int knoten = blaetter ? laub : holz;
    if (knoten < 0) continue;
    const uint64_t n = k * uint64_t(windanimation::Ziele(blaetter));
    const uint64_t ab = blaetter ? windanimation::LaubgewichteAb() : windanimation::HolzgewichteAb();
    tinygltf::AnimationSampler sampler;
    sampler.input = zeiten;
    sampler.output = Zugriff(m, Sicht(m, ab, 4 * n, 0), 0, fl, n, TINYGLTF_TYPE_SCALAR);
    sampler.interpolation = "LINEAR";
    animation.samplers.push_back(sampler);
    tinygltf::AnimationChannel kanal;
    kanal.sampler = int(animation.samplers.size() - 1);
    kanal.target_node = knoten;
    kanal.target_path = "weights";
    animation.channels.push_back(kanal);
  }
  m.animations.push_back(animation);
}

// A part's mesh and node under the root node.
// With `platzhalter` every count is the room's and every bound as wide as a
// bound can be: the document then is as long as it can become, before the
// run that writes the part.
// Returns the part's node, or -1 for a part without triangles.
int TeilAnlegen(tinygltf::Model& m, const std::string& name, const Teillage& lage, int material,
                bool platzhalter) {
  Teilmass mass = lage.Mass;
  if (platzhalter) {
    mass.Ecken = lage.RaumEcken;
    mass.Dreiecke = lage.RaumDreiecke;
  }
  if (mass.Dreiecke == 0) return -1;  // a mesh needs at least one triangle
  // tinygltf writes the bounds of integer components as integers.
  const double breiteste = lage.Form.Gerastert ? -32767.0 : -1.2345678901234567e-300;
  auto grenze = [platzhalter, breiteste](auto a, auto b, auto c) {
    if (platzhalter) return std::vector<double>(3, breiteste);
    return std::vector<double>{double(a), double(b), double(c)};
  };
  tinygltf::Primitive p;
  p.mode = TINYGLTF_MODE_TRIANGLES;
  p.material = material;
  const int fl = TINYGLTF_COMPONENT_TYPE_FLOAT;
  const int kurz = TINYGLTF_COMPONENT_TYPE_SHORT;
  const Eckform& form = lage.Form;
  const uint64_t schritt = uint64_t(form.Schritt());
  const int ecken = Sicht(m, lage.Ecken, mass.Ecken * schritt, TINYGLTF_TARGET_ARRAY_BUFFER, form.Schritt());
  if (form.Gerastert) {
    p.attributes["POSITION"] =
        Zugriff(m, ecken, 0, kurz, mass.Ecken, TINYGLTF_TYPE_VEC3, false,
                grenze(mass.QMin[0], mass.QMin[1], mass.QMin[2]), grenze(mass.QMax[0], mass.QMax[1], mass.QMax[2]));
    p.attributes["NORMAL"] = Zugriff(m, ecken, form.NormaleAb(), kurz, mass.Ecken, TINYGLTF_TYPE_VEC3, true);
  } else {
    p.attributes["POSITION"] =
        Zugriff(m, ecken, 0, fl, mass.Ecken, TINYGLTF_TYPE_VEC3, false,
                grenze(mass.Min[0], mass.Min[1], mass.Min[2]), grenze(mass.Max[0], mass.Max[1], mass.Max[2]));
    p.attributes["NORMAL"] = Zugriff(m, ecken, form.NormaleAb(), fl, mass.Ecken, TINYGLTF_TYPE_VEC3);
  }
  p.attributes["TEXCOORD_0"] =
      form.UVGerastert
          ? Zugriff(m, ecken, form.UVAb(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, mass.Ecken, TINYGLTF_TYPE_VEC2, true)
          : Zugriff(m, ecken, form.UVAb(), fl, mass.Ecken, TINYGLTF_TYPE_VEC2);
  const std::vector<std::string> ziele = WindAnlegen(m, p, lage, ecken, mass.Ecken, platzhalter);
  const uint64_t indexbytes = mass.Dreiecke * 3 * uint64_t(lage.Indexgroesse());
  p.indices = Zugriff(m, Sicht(m, lage.Indizes, indexbytes, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER), 0,
                      lage.Kurz() ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT : TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                      mass.Dreiecke * 3, TINYGLTF_TYPE_SCALAR);
  tinygltf::Mesh mesh;
  mesh.name = name;
  mesh.primitives.push_back(p);
  if (!ziele.empty()) {
    // At rest until the animation moves them; the names as readers look
    // for them.
    mesh.weights.assign(ziele.size(), 0.0);
    tinygltf::Value::Array namen;
    for (const std::string& z : ziele) namen.emplace_back(z);
    tinygltf::Value::Object extras;
    extras["targetNames"] = tinygltf::Value(namen);
    mesh.extras = tinygltf::Value(extras);
  }
  m.meshes.push_back(mesh);
  tinygltf::Node node;
  node.name = name;
  node.mesh = int(m.meshes.size() - 1);
  if (form.Gerastert) {
    // The grid back to metres.
    node.translation = {lage.Gitter.Mitte[0], lage.Gitter.Mitte[1], lage.Gitter.Mitte[2]};
    node.scale = {lage.Gitter.Schritt, lage.Gitter.Schritt, lage.Gitter.Schritt};
  }
  m.nodes.push_back(node);
  m.nodes[0].children.push_back(int(m.nodes.size() - 1));
  return int(m.nodes.size() - 1);
}

// tinygltf writes the document; its own buffer output would copy the whole
// binary buffer in memory first, so the buffer entry is added here and the
// bytes are written by the caller.
std::string Dokument(const tinygltf::Model& model, uint64_t pufferlaenge, const std::string& binUri,
                     bool binaer) {
  tinygltf::TinyGLTF gltf;
  gltf.SetImageWriter(nullptr, nullptr);
  std::ostringstream text;
  gltf.WriteGltfSceneToStream(&model, text, false, false);
  nlohmann::json dokument = nlohmann::json::parse(text.str());
  // A tree without triangles: no buffer (glTF forbids one of length 0).
  if (pufferlaenge > 0) {
    nlohmann::json puffer = {{"byteLength", pufferlaenge}};
    if (!binUri.empty()) puffer["uri"] = binUri;
    dokument["buffers"] = nlohmann::json::array({puffer});
  }
  return dokument.dump(binaer ? -1 : 2);
}

void U32(std::string& ziel, uint32_t wert) {
  for (int i = 0; i < 4; ++i) ziel += char((wert >> (8 * i)) & 0xFF);
}

// `Ziel` is the sink's own final class, so that its calls per corner are direct.
template <class Ziel>
bool Laufen(Exportquelle& quelle, Exportteil teil, Ziel& ziel, const Raster* raster) {
  Aufbereiter<Ziel> aufbereitung(ziel, teil == Exportteil::Laub, raster);
  const bool gelaufen = quelle.Ausgeben(teil, Blattecken::Flach, aufbereitung);
  return aufbereitung.Abschliessen() && gelaufen;
}

// A part's writing run with its wind data: the wind stream takes each
// point's values on its way to the preparation, the corner stream appends
// them to the corner made from it.
bool MitWindLaufen(Exportquelle& quelle, Exportteil teil, Strom& strom, Teillage& lage) {
  std::unique_ptr<Windfolge> folge = quelle.Wind(teil);
  if (!folge) return false;
  const Raster* raster = lage.Form.Gerastert ? &lage.Gitter : nullptr;
  Aufbereiter<Strom> aufbereitung(strom, teil == Exportteil::Laub, raster);
  Windstrom wind(aufbereitung, std::move(folge), lage.Form.Wind.Layout, lage.Form.Wind,
                 raster ? raster->Schritt : 1.0);
  strom.WindSetzen(&wind);
  const bool gelaufen = quelle.Ausgeben(teil, Blattecken::Flach, wind);
  strom.WindSetzen(nullptr);
  std::memcpy(lage.ZielMin, wind.Min, sizeof lage.ZielMin);
  std::memcpy(lage.ZielMax, wind.Max, sizeof lage.ZielMax);
  return aufbereitung.Abschliessen() && gelaufen && wind.Stimmig();
}

// Where the wood goes in the buffer, from `ab` on (after the wind
// animation's data): its corners, then its indices; the end of its room.
uint64_t HolzAnordnen(Teillage* lagen, uint64_t ab = 0) {
  lagen[0].Ecken = ab;
  lagen[0].Indizes = ab + lagen[0].Eckraum();
  return Aufgerundet(lagen[0].Indizes + lagen[0].Indexraum());
}

// What follows the wood from `ab` on: the leaves' indices, the pictures
// (`bilder`, in a .glb), and last the leaves' corners, the room least known
// beforehand. Returns the end of the buffer's room. Laid out once before
// the runs and once more after the wood's, from where its indices really
// end.
uint64_t Anordnen(Teillage* lagen, Bildeintrag* bilder, uint64_t ab) {
  lagen[1].Indizes = ab;
  uint64_t laenge = Aufgerundet(ab + lagen[1].Indexraum());
  if (bilder) {
    for (int i = 0; i < 2; ++i) {
      bilder[i].Versatz = laenge;
      laenge = Aufgerundet(laenge + bilder[i].Datei.Daten.size());
    }
  }
  lagen[1].Ecken = laenge;
  return laenge + lagen[1].Eckraum();
}

// The binary buffer, which starts at `anfang` in the file: each part's
// corners and indices in the room kept for them, then (in a .glb) the
// pictures. Each part's Mass becomes what its run sent. False when a run
// did not fit its room or, after a measuring run (`gemessen`), sent other
// than that run.
bool PufferSchreiben(SichereDatei& datei, uint64_t anfang, Exportquelle& quelle, Teillage* lagen,
                     bool gemessen, Bildeintrag* bilder, int bildzahl, bool windanimation = false) {
  static const uint8_t null[4] = {};
  bool gleich = true;
  if (windanimation) {
    const std::string daten = windanimation::Daten();
    datei.SchreibenAn(anfang, daten.data(), daten.size());
    datei.SchreibenAn(anfang + daten.size(), null, std::size_t(Aufgerundet(daten.size()) - daten.size()));
  }
  for (const Exportteil teil : {Exportteil::Holz, Exportteil::Laub}) {
    Teillage& lage = lagen[teil == Exportteil::Holz ? 0 : 1];
    if (!lage.Da) continue;
    Teilmass mass;
    {
      Block ecken(datei, anfang + lage.Ecken);
      Block indizes(datei, anfang + lage.Indizes);
      Strom strom(lage, ecken, indizes, mass);
      gleich = (lage.Form.Wind.Bytes() > 0 ? MitWindLaufen(quelle, teil, strom, lage)
                                           : Laufen(quelle, teil, strom, lage.Form.Gerastert ? &lage.Gitter : nullptr)) &&
               gleich;
    }
    if (gemessen) gleich = gleich && mass == lage.Mass;
    lage.Mass = mass;
    gleich = gleich && lage.Passt(teil == Exportteil::Laub);
    if (!gleich) return false;
    const uint64_t rest = Aufgerundet(lage.Indexbytes()) - lage.Indexbytes();
    if (rest) datei.SchreibenAn(anfang + lage.Indizes + lage.Indexbytes(), null, std::size_t(rest));
    // The leaves and pictures follow where the wood's indices really end.
    if (teil == Exportteil::Holz)
      Anordnen(lagen, bildzahl ? bilder : nullptr, Aufgerundet(lage.Indizes + lage.Indexbytes()));
  }
  for (int i = 0; i < bildzahl; ++i) {
    const std::string& daten = bilder[i].Datei.Daten;
    const uint64_t ort = anfang + bilder[i].Versatz;
    datei.SchreibenAn(ort, daten.data(), daten.size());
    datei.SchreibenAn(ort + daten.size(), null, std::size_t(Aufgerundet(daten.size()) - daten.size()));
  }
  return gleich;
}

// The room of both parts from the source's counts, without a run of the
// emitters but for the box of a quantised export. False where the source
// cannot tell them.
bool Planen(Exportquelle& quelle, bool laub, bool quantisieren, Teillage* lagen) {
  Teilumfang holz, blaetter;
  if (!quelle.Umfang(Blattecken::Flach, holz, blaetter)) return false;
  bool stimmig = true;
  for (const Exportteil teil : {Exportteil::Holz, Exportteil::Laub}) {
    if (teil == Exportteil::Laub && !laub) break;
    Teillage& lage = lagen[teil == Exportteil::Holz ? 0 : 1];
    lage = {};
    lage.Da = true;
    const Teilumfang& u = teil == Exportteil::Holz ? holz : blaetter;
    lage.RaumEcken = u.Punkte;
    lage.RaumDreiecke = u.Dreiecke;
    lage.Form.Gerastert = quantisieren;
    if (quantisieren) {
      Boxmessung box;
      stimmig = quelle.Ausgeben(teil, Blattecken::Flach, box) && stimmig;
      lage.Gitter = Raster::UeberBox(box.Min, box.Max);
      lage.Form.UVGerastert = box.UVMin[0] >= 0.0f && box.UVMin[1] >= 0.0f && box.UVMax[0] <= 1.0f &&
                              box.UVMax[1] <= 1.0f;
    }
  }
  return stimmig;
}

// Counts and bounds of both parts from measuring runs (with the grid of a
// quantised export first). False when the emitters' numbering does not add
// up.
bool Messen(Exportquelle& quelle, bool laub, bool quantisieren, Teillage* lagen) {
  bool stimmig = true;
  for (const Exportteil teil : {Exportteil::Holz, Exportteil::Laub}) {
    if (teil == Exportteil::Laub && !laub) break;
    Teillage& lage = lagen[teil == Exportteil::Holz ? 0 : 1];
    lage = {};
    lage.Da = true;
    lage.Form.Gerastert = quantisieren;
    if (quantisieren) {
      Boxmessung box;
      stimmig = quelle.Ausgeben(teil, Blattecken::Flach, box) && stimmig;
      lage.Gitter = Raster::UeberBox(box.Min, box.Max);
    }
    Messung messung(lage.Mass, quantisieren ? &lage.Gitter : nullptr);
    stimmig = Laufen(quelle, teil, messung, quantisieren ? &lage.Gitter : nullptr) && stimmig;
    lage.RaumEcken = lage.Mass.Ecken;
    lage.RaumDreiecke = lage.Mass.Dreiecke;
    lage.Form.UVGerastert = quantisieren && lage.Mass.UVMin[0] >= 0.0f && lage.Mass.UVMin[1] >= 0.0f &&
                            lage.Mass.UVMax[0] <= 1.0f && lage.Mass.UVMax[1] <= 1.0f;
  }
  return stimmig;
}

// The document: the named scene, its root node, materials and the two parts.
tinygltf::Model Modell(const std::string& name, const Teillage* lagen, const Bildeintrag* bilder,
                       const Exportaussehen& aussehen, bool laub, bool binaer, bool quantisieren,
                       bool platzhalter, bool windanimation = false) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "Ramivo";
  if (quantisieren) {
    model.extensionsUsed.push_back("KHR_mesh_quantization");
    model.extensionsRequired.push_back("KHR_mesh_quantization");
  }
  tinygltf::Scene szene;
  szene.name = name;
  szene.nodes.push_back(0);
  model.scenes.push_back(szene);
  model.defaultScene = 0;
  tinygltf::Node wurzel;  // one node to place the whole tree by
  wurzel.name = name;
  model.nodes.push_back(wurzel);
  const int bark = MaterialAnlegen(model, name + "_Bark", aussehen.Holzfarbe, bilder[0], binaer, false);
  const int holz = TeilAnlegen(model, name + "_Wood", lagen[0], bark, platzhalter);
  int blaetter = -1;
  if (laub) {
    const int leaf = MaterialAnlegen(model, name + "_Leaf", aussehen.Blattfarbe, bilder[1], binaer, true);
    blaetter = TeilAnlegen(model, name + "_Leaves", lagen[1], leaf, platzhalter);
  }
  if (windanimation) WindanimationAnlegen(model, holz, blaetter);
  return model;
}

// The buffer's length after the run: up to the end of what was written.
uint64_t Belegt(const Teillage* lagen, const Bildeintrag* bilder, bool binaer) {
  uint64_t ende = 0;
  for (int i = 0; i < 2; ++i) {
    if (lagen[i].Mass.Dreiecke == 0) continue;
    ende = std::max({ende, lagen[i].Ecken + lagen[i].Eckbytes(), lagen[i].Indizes + lagen[i].Indexbytes()});
  }
  if (binaer)
    for (int i = 0; i < 2; ++i)
      if (!bilder[i].Datei.Daten.empty()) ende = std::max(ende, bilder[i].Versatz + bilder[i].Datei.Daten.size());
  return Aufgerundet(ende);
}

enum class Lauf { Geschrieben, Abweichung, Fehler };

// The document of the export, or (`platzhalter`) the longest it can become.
struct Dokumentteile {
  const std::string& Name;
  const Exportaussehen& Aussehen;
  bool Laub, Quantisieren;
  bool Windanimation = false;
  std::string Text(const Teillage* lagen, const Bildeintrag* bilder, uint64_t laenge, const std::string& binUri,
                   bool binaer, bool platzhalter) const {
    return Dokument(Modell(Name, lagen, bilder, Aussehen, Laub, binaer, Quantisieren, platzhalter, Windanimation),
                    laenge, binUri, binaer);
  }
};

// One .glb. The buffer is written as it is emitted, the document before it
// into the room its longest form needs (the counts and bounds are known
// only then), filled up with blanks, which JSON allows.
Lauf GlbSchreiben(const std::string& pfad, Exportquelle& quelle, const Dokumentteile& teile, Teillage* lagen,
                  bool gemessen, Bildeintrag* bilder, uint64_t raum, Fehler& fehler) {
  const uint64_t platz = Aufgerundet(teile.Text(lagen, bilder, raum, {}, true, true).size());
  const uint64_t anfang = 12 + 8 + platz + 8;
  SichereDatei datei(pfad);
  if (raum && !PufferSchreiben(datei, anfang, quelle, lagen, gemessen, bilder, 2, teile.Windanimation))
    return Lauf::Abweichung;
  const uint64_t laenge = Belegt(lagen, bilder, true);
  std::string json = teile.Text(lagen, bilder, laenge, {}, true, false);
  if (json.size() > platz) {
    fehler = FehlerMit(Fehlerart::Grenze, "the glTF document outgrew the room kept for it", pfad);
    return Lauf::Fehler;
  }
  json.append(std::size_t(platz - json.size()), ' ');
  std::string kopf = "glTF";
  U32(kopf, 2);
  U32(kopf, uint32_t(12 + 8 + json.size() + (laenge ? 8 + laenge : 0)));
  U32(kopf, uint32_t(json.size()));
  U32(kopf, 0x4E4F534A);  // JSON
  kopf += json;
  if (laenge) {
    U32(kopf, uint32_t(laenge));
    U32(kopf, 0x004E4942);  // BIN
  }
  datei.SchreibenAn(0, kopf.data(), kopf.size());
  if (!datei.Abschliessen()) {
    fehler = FehlerMit(Fehlerart::Datei, datei.Fehler(), datei.Ziel());
    return Lauf::Fehler;
  }
  return Lauf::Geschrieben;
}

// A .gltf with its .bin and pictures beside it. Everything is written
// before anything replaces an old file; the document last, as it names the
// others.
Lauf GltfTextSchreiben(const std::string& pfad, Exportquelle& quelle, const Dokumentteile& teile,
                       Teillage* lagen, bool gemessen, Bildeintrag* bilder, Fehler& fehler) {
  const std::string ordner = Verzeichnis(pfad);
  const std::string binName = OhneEndung(Dateiname(pfad)) + ".bin";
  SichereDatei bin(PfadVerbinden(ordner, binName));
  if (!PufferSchreiben(bin, 0, quelle, lagen, gemessen, nullptr, 0, teile.Windanimation)) return Lauf::Abweichung;
  const uint64_t laenge = Belegt(lagen, bilder, false);
  std::vector<std::unique_ptr<SichereDatei>> bilddateien;
  for (int i = 0; i < 2; ++i) {
    if (bilder[i].Datei.Daten.empty()) continue;
    bilddateien.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, bilder[i].Name)));
    bilddateien.back()->Schreiben(bilder[i].Datei.Daten);
  }
  SichereDatei gltf(pfad);
  gltf.Schreiben(teile.Text(lagen, bilder, laenge, UriTeil(binName), false, false));
  gltf.Schreiben("\n", 1);
  std::vector<SichereDatei*> alle;
  if (laenge > 0) alle.push_back(&bin);  // the document names no empty buffer
  for (const auto& b : bilddateien) alle.push_back(b.get());
  alle.push_back(&gltf);
  for (SichereDatei* d : alle) {
    if (!d->Gut()) {
      fehler = FehlerMit(Fehlerart::Datei, d->Fehler(), d->Ziel());
      return Lauf::Fehler;
    }
  }
  for (SichereDatei* d : alle) {
    if (!d->Abschliessen()) {
      fehler = FehlerMit(Fehlerart::Datei, d->Fehler(), d->Ziel());
      return Lauf::Fehler;
    }
  }
  return Lauf::Geschrieben;
}

}  // namespace

Ergebnis<Exportbericht> GltfSpeichern(const std::string& pfad, Exportquelle& quelle, const Exportaussehen& aussehen,
                                      bool binaer, const Exportoptionen& optionen) {
  Exportbericht bericht;
  const bool laub = quelle.MitLaub();
  const Fehler unstimmig = EmitterUnstimmig(pfad);
  const bool wind = optionen.Wind != Windlayout::Aus || optionen.Windanimation;
  if (wind && !quelle.Wind(Exportteil::Holz))
    return FehlerMit(Fehlerart::Eingabe, "this tree has no wind values to export", pfad);
  // Each corner's wind data follows its own bytes (Windexport.h).
  auto windformen = [&optionen](Teillage* l) {
    for (int i = 0; i < 2; ++i)
      l[i].Form.Wind = WindformVon(optionen.Wind, optionen.Windanimation, i == 1, l[i].Form.Gerastert);
  };
  Teillage lagen[2];
  // One run of the emitters where the source tells its counts beforehand;
  // a measuring run first where it does not, or where they were wrong.
  bool gemessen = !Planen(quelle, laub, optionen.Quantisieren, lagen);
  if (gemessen && !Messen(quelle, laub, optionen.Quantisieren, lagen)) return unstimmig;
  windformen(lagen);

  const std::string basis = OhneEndung(Dateiname(pfad));
  Bildeintrag bilder[2];
  {
    Baumbilder kodiert = BaumbilderKodieren(aussehen, laub, bericht.Hinweise);
    bilder[0].Datei = std::move(kodiert.Borke);
    bilder[1].Datei = std::move(kodiert.Blatt);
    bilder[0].Name = basis + "_bark" + bilder[0].Datei.Endung;
    bilder[1].Name = basis + "_leaf" + bilder[1].Datei.Endung;
  }

  const std::string name = Exportname(pfad, optionen);
  Dokumentteile teile{name, aussehen, laub, optionen.Quantisieren};
  for (;;) {
    // The animation's data leads the buffer, where there is a part to move.
    teile.Windanimation = optionen.Windanimation && (lagen[0].RaumDreiecke > 0 || lagen[1].RaumDreiecke > 0);
    const uint64_t vorne = teile.Windanimation ? Aufgerundet(windanimation::Daten().size()) : 0;
    const uint64_t raum = Anordnen(lagen, binaer ? bilder : nullptr, HolzAnordnen(lagen, vorne));
    // A .glb counts its length in 32 bits; leave room for the document.
    if (raum > uint64_t(std::numeric_limits<uint32_t>::max()) - (64u << 20))
      return FehlerMit(Fehlerart::Grenze,
                       "the tree is too large for a glTF file (" + std::to_string(raum >> 20) +
                           " MB of geometry, at most 4 GB)",
                       pfad);
    Fehler problem;
    const Lauf lauf = binaer ? GlbSchreiben(pfad, quelle, teile, lagen, gemessen, bilder, raum, problem)
                             : GltfTextSchreiben(pfad, quelle, teile, lagen, gemessen, bilder, problem);
    if (lauf == Lauf::Geschrieben) return bericht;
    if (lauf == Lauf::Fehler) return problem;
    if (gemessen) break;
    // The counts told beforehand did not hold: measure, and write once more.
    gemessen = true;
    if (!Messen(quelle, laub, optionen.Quantisieren, lagen)) return unstimmig;
    windformen(lagen);
  }
  return FehlerMit(Fehlerart::Beschaedigt, "the emitters gave other points or triangles on a second run", pfad);
}

// The pieces another glTF writer shares (GltfTeile.h).

int GltfMaterialAnlegen(tinygltf::Model& model, const std::string& name, const Farbe& farbe,
                        const Bilddatei& bild, uint64_t versatz, const std::string& dateiname, bool binaer,
                        bool blatt, bool randKlemmen) {
  Bildeintrag eintrag;
  eintrag.Datei = bild;
  eintrag.Versatz = versatz;
  eintrag.Name = dateiname;
  const int material = MaterialAnlegen(model, name, farbe, eintrag, binaer, blatt);
  // A material with a picture made the last sampler.
  if (randKlemmen && !bild.Daten.empty())
    model.samplers.back().wrapS = model.samplers.back().wrapT = TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
  return material;
}

std::string GltfDokumenttext(const tinygltf::Model& model, uint64_t pufferlaenge, const std::string& binUri,
                             bool binaer) {
  return Dokument(model, pufferlaenge, binUri, binaer);
}

std::string GltfUriTeil(const std::string& name) { return UriTeil(name); }

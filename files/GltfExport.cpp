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

#include "Dateinamen.h"
#include "Exportbilder.h"
#include "SicheresSchreiben.h"

namespace {

constexpr float Meter = 0.01f;  // the tree is grown in centimetres
// The view draws a textured leaf where texture alpha x material alpha (0.5)
// passes its alpha test (> 0.05), so the cutoff on the picture is 0.1.
constexpr double Alphaschwelle = 0.1;

// One vertex as the file holds it, interleaved: position in metres, unit
// normal, texture coordinate with v counted from the picture's top (glTF)
// instead of its bottom (the view).
struct Ecke {
  float Pos[3];
  float Normale[3];
  float UV[2];
};
static_assert(sizeof(Ecke) == 32, "vertex stride");

inline Ecke Umrechnen(const Exportpunkt& p) {
  Ecke e{{p.Pos.x * Meter, p.Pos.y * Meter, p.Pos.z * Meter},
         {p.Normale.x, p.Normale.y, p.Normale.z},
         {p.U, 1.0f - p.V}};
  const float quadrat = e.Normale[0] * e.Normale[0] + e.Normale[1] * e.Normale[1] + e.Normale[2] * e.Normale[2];
  // The emitters' normals are unit vectors up to rounding; only those that
  // are not are scaled, and a triangle without area gets any unit normal.
  if (!(std::fabs(quadrat - 1.0f) < 1e-6f)) {
    const float laenge = std::sqrt(quadrat);
    if (laenge > 0.0f && std::isfinite(laenge)) {
      for (float& k : e.Normale) k /= laenge;
    } else {
      e.Normale[0] = 0.0f, e.Normale[1] = 1.0f, e.Normale[2] = 0.0f;
    }
  }
  return e;
}

// What the counting run learns of a part, and where it lies in the buffer.
struct Teillage {
  uint64_t Punkte = 0, Dreiecke = 0;
  uint64_t Ecken = 0, Indizes = 0;  // byte offsets
  float Min[8], Max[8];             // per float of Ecke
  uint32_t IMin = std::numeric_limits<uint32_t>::max(), IMax = 0;
  Teillage() {
    std::fill(std::begin(Min), std::end(Min), std::numeric_limits<float>::infinity());
    std::fill(std::begin(Max), std::end(Max), -std::numeric_limits<float>::infinity());
  }
};

// The counting run: counts and bounds. Nothing is kept: touching fresh
// memory costs more than running the emitters once more.
class Vermessung : public Exportsenke {
public:
  explicit Vermessung(Teillage& lage) : m_lage(lage) {}
  void Punkt(const Exportpunkt& p) override {
    const Ecke e = Umrechnen(p);
    const float* w = e.Pos;
    for (int i = 0; i < 8; ++i) {
      m_lage.Min[i] = std::min(m_lage.Min[i], w[i]);
      m_lage.Max[i] = std::max(m_lage.Max[i], w[i]);
    }
    ++m_lage.Punkte;
  }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override {
    m_lage.IMin = std::min({m_lage.IMin, a, b, c});
    m_lage.IMax = std::max({m_lage.IMax, a, b, c});
    ++m_lage.Dreiecke;
  }

private:
  Teillage& m_lage;
};

// Gathers bytes in a block and hands them to the file in large writes.
class Block {
public:
  explicit Block(SichereDatei& datei) : m_datei(datei), m_puffer(Groesse) {}
  ~Block() { Leeren(); }
  void Anhaengen(const void* daten, std::size_t n) {
    if (m_fuellung + n > Groesse) Leeren();
    std::memcpy(m_puffer.data() + m_fuellung, daten, n);
    m_fuellung += n;
  }
  void Leeren() {
    m_datei.Schreiben(m_puffer.data(), m_fuellung);
    m_fuellung = 0;
  }

private:
  static constexpr std::size_t Groesse = 1 << 20;
  SichereDatei& m_datei;
  std::vector<uint8_t> m_puffer;
  std::size_t m_fuellung = 0;
};

// A writing run: the vertices or the indices of a part, straight into the
// file in the order of the buffer.
class Strom : public Exportsenke {
public:
  Strom(Block& block, bool ecken) : m_block(block), m_ecken(ecken) {}
  void Punkt(const Exportpunkt& p) override {
    if (!m_ecken) return;
    const Ecke e = Umrechnen(p);
    m_block.Anhaengen(&e, sizeof e);
    ++Anzahl;
  }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override {
    if (m_ecken) return;
    const uint32_t i[3] = {a, b, c};
    m_block.Anhaengen(i, sizeof i);
    ++Anzahl;
  }
  uint64_t Anzahl = 0;

private:
  Block& m_block;
  bool m_ecken;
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
            std::vector<double> min, std::vector<double> max) {
  tinygltf::Accessor a;
  a.bufferView = sicht;
  a.byteOffset = versatz;
  a.componentType = komponente;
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

int MaterialAnlegen(tinygltf::Model& m, const char* name, const Farbe& farbe, const Bildeintrag& bild,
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

void TeilAnlegen(tinygltf::Model& m, const char* name, const Teillage& lage, int material) {
  if (lage.Dreiecke == 0) return;  // a mesh needs at least one triangle
  tinygltf::Primitive p;
  p.mode = TINYGLTF_MODE_TRIANGLES;
  p.material = material;
  const int fl = TINYGLTF_COMPONENT_TYPE_FLOAT;
  const int ecken =
      Sicht(m, lage.Ecken, lage.Punkte * sizeof(Ecke), TINYGLTF_TARGET_ARRAY_BUFFER, int(sizeof(Ecke)));
  auto grenzen = [](const float* werte, int von, int n) {
    return std::vector<double>(werte + von, werte + von + n);
  };
  p.attributes["POSITION"] = Zugriff(m, ecken, offsetof(Ecke, Pos), fl, lage.Punkte, TINYGLTF_TYPE_VEC3,
                                     grenzen(lage.Min, 0, 3), grenzen(lage.Max, 0, 3));
  p.attributes["NORMAL"] = Zugriff(m, ecken, offsetof(Ecke, Normale), fl, lage.Punkte, TINYGLTF_TYPE_VEC3,
                                   grenzen(lage.Min, 3, 3), grenzen(lage.Max, 3, 3));
  p.attributes["TEXCOORD_0"] = Zugriff(m, ecken, offsetof(Ecke, UV), fl, lage.Punkte, TINYGLTF_TYPE_VEC2,
                                       grenzen(lage.Min, 6, 2), grenzen(lage.Max, 6, 2));
  p.indices = Zugriff(m, Sicht(m, lage.Indizes, lage.Dreiecke * 12, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER), 0,
                      TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, lage.Dreiecke * 3, TINYGLTF_TYPE_SCALAR,
                      {double(lage.IMin)}, {double(lage.IMax)});
  tinygltf::Mesh mesh;
  mesh.name = name;
  mesh.primitives.push_back(p);
  m.meshes.push_back(mesh);
  tinygltf::Node node;
  node.name = name;
  node.mesh = int(m.meshes.size() - 1);
  m.nodes.push_back(node);
  m.scenes[0].nodes.push_back(int(m.nodes.size() - 1));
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
  nlohmann::json puffer = {{"byteLength", pufferlaenge}};
  if (!binUri.empty()) puffer["uri"] = binUri;
  dokument["buffers"] = nlohmann::json::array({puffer});
  return dokument.dump(binaer ? -1 : 2);
}

void U32(std::string& ziel, uint32_t wert) {
  for (int i = 0; i < 4; ++i) ziel += char((wert >> (8 * i)) & 0xFF);
}

// The binary buffer, run by run: each part's vertices, then its indices,
// then (in a .glb) the pictures. False when a run gave other counts than
// the counting run.
bool PufferSchreiben(SichereDatei& datei, Exportquelle& quelle, const Teillage* lagen, bool laub,
                     const Bildeintrag* bilder, int bildzahl) {
  Block block(datei);
  bool gleich = true;
  for (const Exportteil teil : {Exportteil::Holz, Exportteil::Laub}) {
    if (teil == Exportteil::Laub && !laub) break;
    const Teillage& lage = lagen[teil == Exportteil::Holz ? 0 : 1];
    Strom ecken(block, true);
    gleich = quelle.Ausgeben(teil, Blattecken::Flach, ecken) && ecken.Anzahl == lage.Punkte && gleich;
    Strom indizes(block, false);
    if (teil == Exportteil::Laub) {
      // Flat leaf triangles own their three corners, numbered in order: the
      // indices are known without running the emitters again.
      gleich = lage.Punkte == 3 * lage.Dreiecke && gleich;
      for (uint64_t t = 0; t < lage.Dreiecke; ++t)
        indizes.Dreieck(uint32_t(3 * t), uint32_t(3 * t + 1), uint32_t(3 * t + 2));
    } else {
      gleich = quelle.Ausgeben(teil, Blattecken::Flach, indizes) && gleich;
    }
    gleich = indizes.Anzahl == lage.Dreiecke && gleich;
  }
  static const uint8_t null[4] = {};
  for (int i = 0; i < bildzahl; ++i) {
    const std::string& daten = bilder[i].Datei.Daten;
    block.Leeren();
    datei.Schreiben(daten.data(), daten.size());
    block.Anhaengen(null, std::size_t(Aufgerundet(daten.size()) - daten.size()));
  }
  return gleich;
}

}  // namespace

Exportergebnis GltfSpeichern(const std::string& pfad, Exportquelle& quelle,
                             const Exportaussehen& aussehen, bool binaer) {
  Exportergebnis ergebnis;
  const bool laub = quelle.MitLaub();
  const char* const ungleich = "the emitters gave other points or triangles on a second run";

  // The counting run: sizes and bounds for the document, which precedes
  // the buffer in the file; the buffer is then written as it is emitted.
  Teillage lagen[2];
  Teillage& holz = lagen[0];
  Teillage& blaetter = lagen[1];
  {
    Vermessung v(holz);
    bool stimmig = quelle.Ausgeben(Exportteil::Holz, Blattecken::Flach, v);
    if (laub) {
      Vermessung vl(blaetter);
      stimmig = quelle.Ausgeben(Exportteil::Laub, Blattecken::Flach, vl) && stimmig;
    }
    const bool indizesGut = (holz.Dreiecke == 0 || holz.IMax < holz.Punkte) &&
                            (blaetter.Dreiecke == 0 || blaetter.IMax < blaetter.Punkte);
    if (!stimmig || !indizesGut) {
      ergebnis.Fehler = "the emitters numbered a different count of points than they wrote";
      return ergebnis;
    }
  }

  const std::string ordner = Verzeichnis(pfad);
  const std::string basis = OhneEndung(Dateiname(pfad));
  Bildeintrag bilder[2];
  Bildeintrag& borke = bilder[0];
  Bildeintrag& blatt = bilder[1];
  {
    std::string hinweis;
    borke.Datei = BorkenbildKodieren(aussehen.Borke, hinweis);
    if (!hinweis.empty()) ergebnis.Hinweise.push_back(hinweis);
    hinweis.clear();
    if (laub) blatt.Datei = BlattbildKodieren(aussehen.Blatt, hinweis);
    if (!hinweis.empty()) ergebnis.Hinweise.push_back(hinweis);
    borke.Name = basis + "_bark" + borke.Datei.Endung;
    blatt.Name = basis + "_leaf" + blatt.Datei.Endung;
  }

  uint64_t laenge = 0;
  for (Teillage* t : {&holz, &blaetter}) {
    t->Ecken = laenge;
    t->Indizes = t->Ecken + t->Punkte * sizeof(Ecke);
    laenge = t->Indizes + t->Dreiecke * 12;
  }
  if (binaer) {
    for (Bildeintrag& b : bilder) {
      b.Versatz = laenge;
      laenge = Aufgerundet(laenge + b.Datei.Daten.size());
    }
  }
  // A .glb counts its length in 32 bits; leave room for the document.
  if (laenge > uint64_t(std::numeric_limits<uint32_t>::max()) - (64u << 20)) {
    ergebnis.Fehler = "the tree is too large for a glTF file (" + std::to_string(laenge >> 20) +
                      " MB of geometry, at most 4 GB)";
    return ergebnis;
  }

  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "Ramivo";
  model.scenes.resize(1);
  model.defaultScene = 0;
  const int bark = MaterialAnlegen(model, "Bark", aussehen.Holzfarbe, borke, binaer, false);
  TeilAnlegen(model, "Wood", holz, bark);
  if (laub) {
    const int leaf = MaterialAnlegen(model, "Leaf", aussehen.Blattfarbe, blatt, binaer, true);
    TeilAnlegen(model, "Leaves", blaetter, leaf);
  }

  if (binaer) {
    std::string json = Dokument(model, laenge, {}, true);
    json.append((4 - json.size() % 4) % 4, ' ');
    std::string kopf = "glTF";
    U32(kopf, 2);
    U32(kopf, uint32_t(12 + 8 + json.size() + (laenge ? 8 + laenge : 0)));
    U32(kopf, uint32_t(json.size()));
    U32(kopf, 0x4E4F534A);  // JSON
    SichereDatei datei(pfad);
    datei.Schreiben(kopf);
    datei.Schreiben(json);
    bool gleich = true;
    if (laenge) {
      std::string binKopf;
      U32(binKopf, uint32_t(laenge));
      U32(binKopf, 0x004E4942);  // BIN
      datei.Schreiben(binKopf);
      gleich = PufferSchreiben(datei, quelle, lagen, laub, bilder, 2);
    }
    if (!gleich) {
      ergebnis.Fehler = ungleich;
      return ergebnis;
    }
    if (!datei.Abschliessen()) ergebnis.Fehler = datei.Fehler();
    return ergebnis;
  }

  // Everything is written before anything replaces an old file; the
  // document last, as it names the others.
  const std::string binName = basis + ".bin";
  SichereDatei bin(PfadVerbinden(ordner, binName));
  if (!PufferSchreiben(bin, quelle, lagen, laub, nullptr, 0)) {
    ergebnis.Fehler = ungleich;
    return ergebnis;
  }
  std::vector<std::unique_ptr<SichereDatei>> bilddateien;
  for (const Bildeintrag& b : bilder) {
    if (b.Datei.Daten.empty()) continue;
    bilddateien.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, b.Name)));
    bilddateien.back()->Schreiben(b.Datei.Daten);
  }
  SichereDatei gltf(pfad);
  gltf.Schreiben(Dokument(model, laenge, UriTeil(binName), false));
  gltf.Schreiben("\n", 1);
  std::vector<SichereDatei*> alle{&bin};
  for (const auto& b : bilddateien) alle.push_back(b.get());
  alle.push_back(&gltf);
  for (SichereDatei* d : alle) {
    if (!d->Gut()) {
      ergebnis.Fehler = d->Fehler();
      return ergebnis;
    }
  }
  for (SichereDatei* d : alle) {
    if (!d->Abschliessen()) {
      ergebnis.Fehler = d->Fehler();
      return ergebnis;
    }
  }
  return ergebnis;
}

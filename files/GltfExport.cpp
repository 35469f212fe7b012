#include "GltfExport.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

struct Zaehler : Exportsenke {
  void Punkt(const Exportpunkt&) override { ++Punkte; }
  void Dreieck(uint32_t, uint32_t, uint32_t) override { ++Dreiecke; }
  uint64_t Punkte = 0;
  uint64_t Dreiecke = 0;
};

// Where one part's four lists lie in the binary buffer.
struct Teillage {
  uint64_t Punkte = 0, Dreiecke = 0;
  uint64_t Positionen = 0, Normalen = 0, Textur = 0, Indizes = 0;
  float Min[3], Max[3];  // of the positions, filled while writing
  float NMin[3], NMax[3];
  float TMin[2], TMax[2];
  uint32_t IMin = 0, IMax = 0;
};

void Leeren(float* min, float* max, int n) {
  for (int i = 0; i < n; ++i) {
    min[i] = std::numeric_limits<float>::infinity();
    max[i] = -std::numeric_limits<float>::infinity();
  }
}

void Erweitern(float* min, float* max, const float* wert, int n) {
  for (int i = 0; i < n; ++i) {
    min[i] = std::min(min[i], wert[i]);
    max[i] = std::max(max[i], wert[i]);
  }
}

// Writes a part straight into its place in the buffer.
class Fuellung : public Exportsenke {
public:
  Fuellung(uint8_t* puffer, Teillage& lage) : m_puffer(puffer), m_lage(lage) {
    Leeren(lage.Min, lage.Max, 3);
    Leeren(lage.NMin, lage.NMax, 3);
    Leeren(lage.TMin, lage.TMax, 2);
    lage.IMin = std::numeric_limits<uint32_t>::max();
    lage.IMax = 0;
  }
  void Punkt(const Exportpunkt& p) override {
    if (m_punkt >= m_lage.Punkte) {
      m_zuviel = true;
      return;
    }
    const float pos[3] = {p.Pos.x * Meter, p.Pos.y * Meter, p.Pos.z * Meter};
    float n[3] = {p.Normale.x, p.Normale.y, p.Normale.z};
    const float laenge = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (laenge > 0.0f && std::isfinite(laenge)) {
      for (float& k : n) k /= laenge;
    } else {
      // A triangle without area has no normal; any unit vector lights it.
      n[0] = 0.0f;
      n[1] = 1.0f;
      n[2] = 0.0f;
    }
    // glTF counts v from the picture's top, the view from its bottom.
    const float uv[2] = {p.U, 1.0f - p.V};
    std::memcpy(m_puffer + m_lage.Positionen + m_punkt * 12, pos, 12);
    std::memcpy(m_puffer + m_lage.Normalen + m_punkt * 12, n, 12);
    std::memcpy(m_puffer + m_lage.Textur + m_punkt * 8, uv, 8);
    Erweitern(m_lage.Min, m_lage.Max, pos, 3);
    Erweitern(m_lage.NMin, m_lage.NMax, n, 3);
    Erweitern(m_lage.TMin, m_lage.TMax, uv, 2);
    ++m_punkt;
  }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override {
    if (m_dreieck >= m_lage.Dreiecke || a >= m_lage.Punkte || b >= m_lage.Punkte ||
        c >= m_lage.Punkte) {
      m_zuviel = true;
      return;
    }
    const uint32_t i[3] = {a, b, c};
    std::memcpy(m_puffer + m_lage.Indizes + m_dreieck * 12, i, 12);
    m_lage.IMin = std::min({m_lage.IMin, a, b, c});
    m_lage.IMax = std::max({m_lage.IMax, a, b, c});
    ++m_dreieck;
  }
  // Exactly what the counting run announced.
  bool Vollstaendig() const {
    return !m_zuviel && m_punkt == m_lage.Punkte && m_dreieck == m_lage.Dreiecke;
  }

private:
  uint8_t* m_puffer;
  Teillage& m_lage;
  uint64_t m_punkt = 0;
  uint64_t m_dreieck = 0;
  bool m_zuviel = false;
};

uint64_t Aufgerundet(uint64_t n) { return (n + 3) / 4 * 4; }

std::vector<double> Doubles(const float* werte, int n) { return std::vector<double>(werte, werte + n); }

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

int Sicht(tinygltf::Model& m, uint64_t versatz, uint64_t laenge, int ziel) {
  tinygltf::BufferView v;
  v.buffer = 0;
  v.byteOffset = std::size_t(versatz);
  v.byteLength = std::size_t(laenge);
  if (ziel) v.target = ziel;
  m.bufferViews.push_back(v);
  return int(m.bufferViews.size() - 1);
}

int Zugriff(tinygltf::Model& m, int sicht, int komponente, uint64_t anzahl, int typ,
            std::vector<double> min, std::vector<double> max) {
  tinygltf::Accessor a;
  a.bufferView = sicht;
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
  p.attributes["POSITION"] =
      Zugriff(m, Sicht(m, lage.Positionen, lage.Punkte * 12, TINYGLTF_TARGET_ARRAY_BUFFER), fl, lage.Punkte,
              TINYGLTF_TYPE_VEC3, Doubles(lage.Min, 3), Doubles(lage.Max, 3));
  p.attributes["NORMAL"] =
      Zugriff(m, Sicht(m, lage.Normalen, lage.Punkte * 12, TINYGLTF_TARGET_ARRAY_BUFFER), fl, lage.Punkte,
              TINYGLTF_TYPE_VEC3, Doubles(lage.NMin, 3), Doubles(lage.NMax, 3));
  p.attributes["TEXCOORD_0"] =
      Zugriff(m, Sicht(m, lage.Textur, lage.Punkte * 8, TINYGLTF_TARGET_ARRAY_BUFFER), fl, lage.Punkte,
              TINYGLTF_TYPE_VEC2, Doubles(lage.TMin, 2), Doubles(lage.TMax, 2));
  p.indices = Zugriff(m, Sicht(m, lage.Indizes, lage.Dreiecke * 12, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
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

}  // namespace

Exportergebnis GltfSpeichern(const std::string& pfad, Exportquelle& quelle,
                             const Exportaussehen& aussehen, bool binaer) {
  Exportergebnis ergebnis;
  const bool laub = quelle.MitLaub();

  // Counting run: the buffer is allocated once, at its final size.
  Teillage holz, blaetter;
  {
    Zaehler z;
    bool stimmig = quelle.Ausgeben(Exportteil::Holz, Blattecken::Flach, z);
    holz.Punkte = z.Punkte;
    holz.Dreiecke = z.Dreiecke;
    if (laub) {
      Zaehler zl;
      stimmig = quelle.Ausgeben(Exportteil::Laub, Blattecken::Flach, zl) && stimmig;
      blaetter.Punkte = zl.Punkte;
      blaetter.Dreiecke = zl.Dreiecke;
    }
    if (!stimmig) {
      ergebnis.Fehler = "the emitters numbered a different count of points than they wrote";
      return ergebnis;
    }
  }

  const std::string ordner = Verzeichnis(pfad);
  const std::string basis = OhneEndung(Dateiname(pfad));
  Bildeintrag borke, blatt;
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
    t->Positionen = laenge;
    t->Normalen = t->Positionen + t->Punkte * 12;
    t->Textur = t->Normalen + t->Punkte * 12;
    t->Indizes = t->Textur + t->Punkte * 8;
    laenge = t->Indizes + t->Dreiecke * 12;
  }
  if (binaer) {
    for (Bildeintrag* b : {&borke, &blatt}) {
      b->Versatz = laenge;
      laenge = Aufgerundet(laenge + b->Datei.Daten.size());
    }
  }
  // A .glb counts its length in 32 bits; leave room for the document.
  if (laenge > uint64_t(std::numeric_limits<uint32_t>::max()) - (64u << 20)) {
    ergebnis.Fehler = "the tree is too large for a glTF file (" + std::to_string(laenge >> 20) +
                      " MB of geometry, at most 4 GB)";
    return ergebnis;
  }

  std::unique_ptr<uint8_t[]> puffer(new (std::nothrow) uint8_t[std::size_t(std::max<uint64_t>(laenge, 1))]);
  if (!puffer) {
    ergebnis.Fehler = "not enough memory for " + std::to_string(laenge >> 20) + " MB of geometry";
    return ergebnis;
  }
  {
    Fuellung f(puffer.get(), holz);
    bool stimmig = quelle.Ausgeben(Exportteil::Holz, Blattecken::Flach, f) && f.Vollstaendig();
    if (laub) {
      Fuellung fl(puffer.get(), blaetter);
      stimmig = quelle.Ausgeben(Exportteil::Laub, Blattecken::Flach, fl) && fl.Vollstaendig() && stimmig;
    }
    if (!stimmig) {
      ergebnis.Fehler = "the second run of the emitters gave other counts than the first";
      return ergebnis;
    }
  }
  if (binaer) {
    for (Bildeintrag* b : {&borke, &blatt}) {
      const std::size_t n = b->Datei.Daten.size();
      std::memcpy(puffer.get() + b->Versatz, b->Datei.Daten.data(), n);
      std::memset(puffer.get() + b->Versatz + n, 0, std::size_t(Aufgerundet(n) - n));
    }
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

  // Everything is written before anything replaces an old file.
  if (binaer) {
    std::string json = Dokument(model, laenge, {}, true);
    json.append((4 - json.size() % 4) % 4, ' ');
    std::string kopf = "glTF";
    U32(kopf, 2);
    U32(kopf, uint32_t(12 + 8 + json.size() + (laenge ? 8 + laenge : 0)));
    U32(kopf, uint32_t(json.size()));
    U32(kopf, 0x4E4F534A);  // JSON
    std::string binKopf;
    U32(binKopf, uint32_t(laenge));
    U32(binKopf, 0x004E4942);  // BIN
    SichereDatei datei(pfad);
    datei.Schreiben(kopf);
    datei.Schreiben(json);
    if (laenge) {
      datei.Schreiben(binKopf);
      datei.Schreiben(puffer.get(), std::size_t(laenge));
    }
    if (!datei.Abschliessen()) ergebnis.Fehler = datei.Fehler();
    return ergebnis;
  }

  const std::string binName = basis + ".bin";
  SichereDatei bin(PfadVerbinden(ordner, binName));
  bin.Schreiben(puffer.get(), std::size_t(laenge));
  puffer.reset();
  std::vector<std::unique_ptr<SichereDatei>> bilder;
  for (const Bildeintrag* b : {&borke, &blatt}) {
    if (b->Datei.Daten.empty()) continue;
    bilder.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, b->Name)));
    bilder.back()->Schreiben(b->Datei.Daten);
  }
  SichereDatei gltf(pfad);
  gltf.Schreiben(Dokument(model, laenge, UriTeil(binName), false));
  gltf.Schreiben("\n", 1);
  bool gut = bin.Gut() && gltf.Gut();
  for (const auto& b : bilder) gut = gut && b->Gut();
  if (!gut) {
    ergebnis.Fehler = !bin.Gut() ? bin.Fehler() : !gltf.Gut() ? gltf.Fehler() : "cannot write a picture";
    for (const auto& b : bilder)
      if (!b->Gut()) ergebnis.Fehler = b->Fehler();
    return ergebnis;
  }
  // The document last: it names the others.
  if (!bin.Abschliessen()) ergebnis.Fehler = bin.Fehler();
  for (const auto& b : bilder)
    if (ergebnis.Erfolg() && !b->Abschliessen()) ergebnis.Fehler = b->Fehler();
  if (ergebnis.Erfolg() && !gltf.Abschliessen()) ergebnis.Fehler = gltf.Fehler();
  return ergebnis;
}

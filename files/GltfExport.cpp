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

// The bounds of a part's vertices and indices, for the accessors, and how
// many of them a run sent.
struct Grenzen {
  uint64_t Punkte = 0, Dreiecke = 0;
  float Min[8], Max[8];  // per float of Ecke
  uint32_t IMin = std::numeric_limits<uint32_t>::max(), IMax = 0;
  Grenzen() {
    std::fill(std::begin(Min), std::end(Min), std::numeric_limits<float>::infinity());
    std::fill(std::begin(Max), std::end(Max), -std::numeric_limits<float>::infinity());
  }
  void Erfassen(const Ecke& e) {
    const float* w = e.Pos;
    for (int i = 0; i < 8; ++i) {
      Min[i] = std::min(Min[i], w[i]);
      Max[i] = std::max(Max[i], w[i]);
    }
    ++Punkte;
  }
  void Erfassen(uint32_t a, uint32_t b, uint32_t c) {
    IMin = std::min({IMin, a, b, c});
    IMax = std::max({IMax, a, b, c});
    ++Dreiecke;
  }
};

// A part's counts and where it lies in the buffer (byte offsets).
struct Teillage {
  uint64_t Punkte = 0, Dreiecke = 0;
  uint64_t Ecken = 0, Indizes = 0;
  Grenzen Gemessen;  // of the last run that wrote the part
};

// A run that only measures, for sources that cannot tell their counts
// beforehand. Nothing is kept: touching fresh memory costs more than
// running the emitters once more.
class Vermessung : public Exportsenke {
public:
  explicit Vermessung(Grenzen& grenzen) : m_grenzen(grenzen) {}
  void Punkt(const Exportpunkt& p) override { m_grenzen.Erfassen(Umrechnen(p)); }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override { m_grenzen.Erfassen(a, b, c); }

private:
  Grenzen& m_grenzen;
};

// Gathers bytes in a block and hands them to the file in large writes,
// from a given offset on: a part's vertices and its indices are written in
// the same run of the emitters, each into its own range of the buffer.
class Block {
public:
  Block(SichereDatei& datei, uint64_t versatz)
      : m_datei(datei), m_versatz(versatz), m_puffer(new uint8_t[Groesse]) {}
  ~Block() { Leeren(); }
  void Anhaengen(const void* daten, std::size_t n) {
    if (m_fuellung + n > Groesse) Leeren();
    std::memcpy(m_puffer.get() + m_fuellung, daten, n);
    m_fuellung += n;
  }
  void Leeren() {
    m_datei.SchreibenAn(m_versatz, m_puffer.get(), m_fuellung);
    m_versatz += m_fuellung;
    m_fuellung = 0;
  }

private:
  // Small enough to stay in the cache and to come from the heap, not from
  // fresh pages of the system.
  static constexpr std::size_t Groesse = 64 << 10;
  SichereDatei& m_datei;
  uint64_t m_versatz;
  std::unique_ptr<uint8_t[]> m_puffer;
  std::size_t m_fuellung = 0;
};

// The writing run of a part: vertices and indices straight into the file,
// measured on the way.
class Strom : public Exportsenke {
public:
  Strom(Block& ecken, Block& indizes, Grenzen& grenzen)
      : m_ecken(ecken), m_indizes(indizes), m_grenzen(grenzen) {}
  void Punkt(const Exportpunkt& p) override {
    const Ecke e = Umrechnen(p);
    m_ecken.Anhaengen(&e, sizeof e);
    m_grenzen.Erfassen(e);
  }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override {
    const uint32_t i[3] = {a, b, c};
    m_indizes.Anhaengen(i, sizeof i);
    m_grenzen.Erfassen(a, b, c);
  }

private:
  Block& m_ecken;
  Block& m_indizes;
  Grenzen& m_grenzen;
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

// With `platzhalter` every bound is written as wide as a bound can be: the
// document then is as long as it can become, before the bounds are known.
void TeilAnlegen(tinygltf::Model& m, const char* name, const Teillage& lage, int material,
                 bool platzhalter) {
  const Grenzen& grenzen = lage.Gemessen;
  if (lage.Dreiecke == 0) return;  // a mesh needs at least one triangle
  tinygltf::Primitive p;
  p.mode = TINYGLTF_MODE_TRIANGLES;
  p.material = material;
  const int fl = TINYGLTF_COMPONENT_TYPE_FLOAT;
  const int ecken =
      Sicht(m, lage.Ecken, lage.Punkte * sizeof(Ecke), TINYGLTF_TARGET_ARRAY_BUFFER, int(sizeof(Ecke)));
  auto werte = [platzhalter](const float* w, int von, int n) {
    if (platzhalter) return std::vector<double>(std::size_t(n), -1.2345678901234567e-300);
    return std::vector<double>(w + von, w + von + n);
  };
  const double breitesterIndex = double(std::numeric_limits<uint32_t>::max());
  p.attributes["POSITION"] = Zugriff(m, ecken, offsetof(Ecke, Pos), fl, lage.Punkte, TINYGLTF_TYPE_VEC3,
                                     werte(grenzen.Min, 0, 3), werte(grenzen.Max, 0, 3));
  p.attributes["NORMAL"] = Zugriff(m, ecken, offsetof(Ecke, Normale), fl, lage.Punkte, TINYGLTF_TYPE_VEC3,
                                   werte(grenzen.Min, 3, 3), werte(grenzen.Max, 3, 3));
  p.attributes["TEXCOORD_0"] = Zugriff(m, ecken, offsetof(Ecke, UV), fl, lage.Punkte, TINYGLTF_TYPE_VEC2,
                                       werte(grenzen.Min, 6, 2), werte(grenzen.Max, 6, 2));
  p.indices = Zugriff(m, Sicht(m, lage.Indizes, lage.Dreiecke * 12, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER), 0,
                      TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, lage.Dreiecke * 3, TINYGLTF_TYPE_SCALAR,
                      {platzhalter ? breitesterIndex : double(grenzen.IMin)},
                      {platzhalter ? breitesterIndex : double(grenzen.IMax)});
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
  // A tree without triangles: an empty scene, and no buffer (glTF forbids
  // one of length 0).
  nlohmann::json& szenen = dokument["scenes"];
  for (nlohmann::json& szene : szenen)
    if (szene.is_null()) szene = nlohmann::json::object();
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

// The binary buffer, which starts at `anfang` in the file: each part's
// vertices and indices, then (in a .glb) the pictures. Measures each part
// into its Gemessen; false when a run did not send what the layout holds.
bool PufferSchreiben(SichereDatei& datei, uint64_t anfang, Exportquelle& quelle, Teillage* lagen,
                     bool laub, const Bildeintrag* bilder, int bildzahl) {
  bool gleich = true;
  for (const Exportteil teil : {Exportteil::Holz, Exportteil::Laub}) {
    if (teil == Exportteil::Laub && !laub) break;
    Teillage& lage = lagen[teil == Exportteil::Holz ? 0 : 1];
    lage.Gemessen = {};
    Block ecken(datei, anfang + lage.Ecken);
    Block indizes(datei, anfang + lage.Indizes);
    Strom strom(ecken, indizes, lage.Gemessen);
    gleich = quelle.Ausgeben(teil, Blattecken::Flach, strom) && lage.Gemessen.Punkte == lage.Punkte &&
             lage.Gemessen.Dreiecke == lage.Dreiecke && gleich;
  }
  static const uint8_t null[4] = {};
  for (int i = 0; i < bildzahl; ++i) {
    const std::string& daten = bilder[i].Datei.Daten;
    const uint64_t ort = anfang + bilder[i].Versatz;
    datei.SchreibenAn(ort, daten.data(), daten.size());
    datei.SchreibenAn(ort + daten.size(), null, std::size_t(Aufgerundet(daten.size()) - daten.size()));
  }
  return gleich;
}

// Counts of both parts as the source works them out, without a run.
bool Vorhersagen(const Exportquelle& quelle, bool laub, Teillage* lagen) {
  Teilumfang holz, blaetter;
  if (!quelle.Umfang(Blattecken::Flach, holz, blaetter)) return false;
  lagen[0].Punkte = holz.Punkte;
  lagen[0].Dreiecke = holz.Dreiecke;
  if (laub) {
    lagen[1].Punkte = blaetter.Punkte;
    lagen[1].Dreiecke = blaetter.Dreiecke;
  }
  return true;
}

// Counts of both parts from a measuring run. False when the emitters'
// numbering does not add up.
bool Messen(Exportquelle& quelle, bool laub, Teillage* lagen) {
  bool stimmig = true;
  for (const Exportteil teil : {Exportteil::Holz, Exportteil::Laub}) {
    if (teil == Exportteil::Laub && !laub) break;
    Teillage& lage = lagen[teil == Exportteil::Holz ? 0 : 1];
    lage.Gemessen = {};
    Vermessung v(lage.Gemessen);
    stimmig = quelle.Ausgeben(teil, Blattecken::Flach, v) && stimmig;
    lage.Punkte = lage.Gemessen.Punkte;
    lage.Dreiecke = lage.Gemessen.Dreiecke;
  }
  for (int i = 0; i < 2; ++i)
    if (lagen[i].Dreiecke > 0 && lagen[i].Gemessen.IMax >= lagen[i].Punkte) stimmig = false;
  return stimmig;
}

// The document: materials and the two parts.
tinygltf::Model Modell(const Teillage* lagen, const Bildeintrag* bilder, const Exportaussehen& aussehen,
                       bool laub, bool binaer, bool platzhalter) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "Ramivo";
  model.scenes.resize(1);
  model.defaultScene = 0;
  const int bark = MaterialAnlegen(model, "Bark", aussehen.Holzfarbe, bilder[0], binaer, false);
  TeilAnlegen(model, "Wood", lagen[0], bark, platzhalter);
  if (laub) {
    const int leaf = MaterialAnlegen(model, "Leaf", aussehen.Blattfarbe, bilder[1], binaer, true);
    TeilAnlegen(model, "Leaves", lagen[1], leaf, platzhalter);
  }
  return model;
}

// Where each part goes in the buffer, and the buffer's length.
uint64_t Anordnen(Teillage* lagen, Bildeintrag* bilder, bool binaer) {
  uint64_t laenge = 0;
  for (int i = 0; i < 2; ++i) {
    lagen[i].Ecken = laenge;
    lagen[i].Indizes = lagen[i].Ecken + lagen[i].Punkte * sizeof(Ecke);
    laenge = lagen[i].Indizes + lagen[i].Dreiecke * 12;
  }
  if (binaer) {
    for (int i = 0; i < 2; ++i) {
      bilder[i].Versatz = laenge;
      laenge = Aufgerundet(laenge + bilder[i].Datei.Daten.size());
    }
  }
  return laenge;
}

enum class Lauf { Geschrieben, Abweichung, Fehler };

// One .glb. The buffer is written as it is emitted, the document after it
// into the room its longest form needs (the bounds are known only then),
// filled up with blanks, which JSON allows.
Lauf GlbSchreiben(const std::string& pfad, Exportquelle& quelle, const Exportaussehen& aussehen,
                  Teillage* lagen, const Bildeintrag* bilder, bool laub, uint64_t laenge,
                  std::string& fehler) {
  const std::string entwurf = Dokument(Modell(lagen, bilder, aussehen, laub, true, true), laenge, {}, true);
  const uint64_t raum = Aufgerundet(entwurf.size());
  std::string binKopf;
  if (laenge) {
    U32(binKopf, uint32_t(laenge));
    U32(binKopf, 0x004E4942);  // BIN
  }
  const uint64_t anfang = 12 + 8 + raum + binKopf.size();
  SichereDatei datei(pfad);
  if (laenge && !PufferSchreiben(datei, anfang, quelle, lagen, laub, bilder, 2)) return Lauf::Abweichung;
  std::string json = Dokument(Modell(lagen, bilder, aussehen, laub, true, false), laenge, {}, true);
  if (json.size() > raum) {
    fehler = "the glTF document outgrew the room kept for it";
    return Lauf::Fehler;
  }
  json.append(std::size_t(raum - json.size()), ' ');
  std::string kopf = "glTF";
  U32(kopf, 2);
  U32(kopf, uint32_t(12 + 8 + json.size() + (laenge ? 8 + laenge : 0)));
  U32(kopf, uint32_t(json.size()));
  U32(kopf, 0x4E4F534A);  // JSON
  kopf += json;
  kopf += binKopf;
  datei.SchreibenAn(0, kopf.data(), kopf.size());
  if (!datei.Abschliessen()) {
    fehler = datei.Fehler();
    return Lauf::Fehler;
  }
  return Lauf::Geschrieben;
}

// A .gltf with its .bin and pictures beside it. Everything is written
// before anything replaces an old file; the document last, as it names the
// others.
Lauf GltfTextSchreiben(const std::string& pfad, Exportquelle& quelle, const Exportaussehen& aussehen,
                       Teillage* lagen, const Bildeintrag* bilder, bool laub, uint64_t laenge,
                       std::string& fehler) {
  const std::string ordner = Verzeichnis(pfad);
  const std::string binName = OhneEndung(Dateiname(pfad)) + ".bin";
  SichereDatei bin(PfadVerbinden(ordner, binName));
  if (!PufferSchreiben(bin, 0, quelle, lagen, laub, nullptr, 0)) return Lauf::Abweichung;
  std::vector<std::unique_ptr<SichereDatei>> bilddateien;
  for (int i = 0; i < 2; ++i) {
    if (bilder[i].Datei.Daten.empty()) continue;
    bilddateien.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, bilder[i].Name)));
    bilddateien.back()->Schreiben(bilder[i].Datei.Daten);
  }
  SichereDatei gltf(pfad);
  gltf.Schreiben(Dokument(Modell(lagen, bilder, aussehen, laub, false, false), laenge, UriTeil(binName), false));
  gltf.Schreiben("\n", 1);
  std::vector<SichereDatei*> alle;
  if (laenge > 0) alle.push_back(&bin);  // the document names no empty buffer
  for (const auto& b : bilddateien) alle.push_back(b.get());
  alle.push_back(&gltf);
  for (SichereDatei* d : alle) {
    if (!d->Gut()) {
      fehler = d->Fehler();
      return Lauf::Fehler;
    }
  }
  for (SichereDatei* d : alle) {
    if (!d->Abschliessen()) {
      fehler = d->Fehler();
      return Lauf::Fehler;
    }
  }
  return Lauf::Geschrieben;
}

}  // namespace

Exportergebnis GltfSpeichern(const std::string& pfad, Exportquelle& quelle,
                             const Exportaussehen& aussehen, bool binaer) {
  Exportergebnis ergebnis;
  const bool laub = quelle.MitLaub();
  const char* const unstimmig = "the emitters numbered a different count of points than they wrote";
  Teillage lagen[2];
  bool vorhergesagt = Vorhersagen(quelle, laub, lagen);
  if (!vorhergesagt && !Messen(quelle, laub, lagen)) {
    ergebnis.Fehler = unstimmig;
    return ergebnis;
  }

  const std::string basis = OhneEndung(Dateiname(pfad));
  Bildeintrag bilder[2];
  {
    std::string hinweis;
    bilder[0].Datei = BorkenbildKodieren(aussehen.Borke, hinweis);
    if (!hinweis.empty()) ergebnis.Hinweise.push_back(hinweis);
    hinweis.clear();
    if (laub) bilder[1].Datei = BlattbildKodieren(aussehen.Blatt, hinweis);
    if (!hinweis.empty()) ergebnis.Hinweise.push_back(hinweis);
    bilder[0].Name = basis + "_bark" + bilder[0].Datei.Endung;
    bilder[1].Name = basis + "_leaf" + bilder[1].Datei.Endung;
  }

  for (;;) {
    const uint64_t laenge = Anordnen(lagen, bilder, binaer);
    // A .glb counts its length in 32 bits; leave room for the document.
    if (laenge > uint64_t(std::numeric_limits<uint32_t>::max()) - (64u << 20)) {
      ergebnis.Fehler = "the tree is too large for a glTF file (" + std::to_string(laenge >> 20) +
                        " MB of geometry, at most 4 GB)";
      return ergebnis;
    }
    const Lauf lauf = binaer ? GlbSchreiben(pfad, quelle, aussehen, lagen, bilder, laub, laenge, ergebnis.Fehler)
                             : GltfTextSchreiben(pfad, quelle, aussehen, lagen, bilder, laub, laenge,
                                                 ergebnis.Fehler);
    if (lauf != Lauf::Abweichung) return ergebnis;
    if (!vorhergesagt) break;
    // The counts worked out beforehand were wrong: count by running the
    // emitters, and write once more.
    for (Teillage& t : lagen) t = {};
    vorhergesagt = false;
    if (!Messen(quelle, laub, lagen)) {
      ergebnis.Fehler = unstimmig;
      return ergebnis;
    }
  }
  ergebnis.Fehler = "the emitters gave other points or triangles on a second run";
  return ergebnis;
}

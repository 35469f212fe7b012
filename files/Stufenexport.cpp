#include "Stufenexport.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Dateinamen.h"
#include "Export.h"
#include "Exportbilder.h"
#include "Exportnetz.h"
#include "FbxExport.h"
#include "SicheresSchreiben.h"
#include "Windexport.h"
#include "Zahlformat.h"
#include "geometry/Ringversatz.h"
#include "geometry/Stufenquelle.h"
#include "geometry/Wind.h"
#include "geometry/Zweiglauf.h"

const double Bildschirmanteile[AlleStufen] = {0.36, 0.18, 0.09, 0.045, 0.005};

int StufeBeiAnteil(double anteil) {
  for (int stufe = 0; stufe < AlleStufen; ++stufe)
    if (anteil >= Bildschirmanteile[stufe]) return stufe;
  return -1;
}

namespace {

// One part as the file holds it.
struct Teilnetz {
  std::string Name;
  int Material = -1;  // 0 bark, 1 leaf, 2 billboard, -1 none
  std::vector<Netzecke> Ecken;
  std::vector<uint32_t> Indizes;
  // Each corner's wind colour and second texture coordinates, the form's
  // bytes one corner after the other; empty without wind data.
  Windform Wind;
  std::vector<uint8_t> Windbytes;
};

struct Stufennetz {
  int Stufe = 0;
  std::vector<Teilnetz> Teile;
};

class Sammler : public Netzsenke {
public:
  explicit Sammler(Teilnetz& teil) : m_teil(teil) {}
  // The wind values stream beside the points; a corner takes those of the
  // point whose call made it.
  void WindSetzen(Windstrom* wind) { m_wind = wind; }
  void Ecke(const Netzecke& e) override {
    m_teil.Ecken.push_back(e);
    if (m_wind) {
      const std::size_t ab = m_teil.Windbytes.size();
      m_teil.Windbytes.resize(ab + std::size_t(m_teil.Wind.Bytes()));
      m_wind->Schreiben(e, m_teil.Windbytes.data() + ab);
    }
  }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override {
    m_teil.Indizes.insert(m_teil.Indizes.end(), {a, b, c});
  }

private:
  Teilnetz& m_teil;
  Windstrom* m_wind = nullptr;
};

// Emitter world (x, y, z) to the sink's axes (see Exportsenke.h).
CVektor Senkenachsen(const CVektor& v) { return {v.z, v.y, v.x}; }

// A capsule around the segment from `a` to `b` (world, cm) of radius `r`,
// eight sides, in the sink's axes.
void Kapsel(const CVektor& a, const CVektor& b, double r, Exportsenke& senke, uint32_t& naechster) {
  CVektor achse = b - a;
  const double laenge = std::sqrt(double(achse.x) * achse.x + double(achse.y) * achse.y + double(achse.z) * achse.z);
  if (!(laenge > 0.0) || !(r > 0.0)) return;
  achse = achse * float(1.0 / laenge);
  // Two directions across the axis.
  CVektor hilf = std::fabs(achse.y) < 0.9f ? CVektor{0.0f, 1.0f, 0.0f} : CVektor{1.0f, 0.0f, 0.0f};
  auto kreuz = [](const CVektor& p, const CVektor& q) {
    return CVektor{p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
  };
  CVektor u = kreuz(achse, hilf);
  Normieren(u);
  const CVektor v = kreuz(achse, u);
  constexpr int seiten = 8, kappenringe = 3;
  // Rings from the bottom pole to the top one: the lower cap's rings, then
  // the upper cap's, the cylinder between them.
  const uint32_t erster = naechster;
  int ringe = 0;
  for (int seite = 0; seite < 2; ++seite) {
    for (int k = 0; k <= kappenringe; ++k) {
      // Angle from the equator towards the pole (0 .. pi/2).
      const double w = (seite == 0 ? double(kappenringe - k) : double(k)) * (Pi / 2) / kappenringe;
      const double hoch = (seite == 0 ? -1.0 : 1.0) * std::sin(w);
      const double quer = std::cos(w);
      const CVektor& mitte = seite == 0 ? a : b;
      const int n = quer < 1e-9 ? 1 : seiten;
      for (int s = 0; s < seiten; ++s) {
        const double t = 2 * Pi * s / seiten;
        const double cq = n == 1 ? 0.0 : quer * std::cos(t), sq = n == 1 ? 0.0 : quer * std::sin(t);
        const CVektor normale{float(u.x * cq + v.x * sq + achse.x * hoch), float(u.y * cq + v.y * sq + achse.y * hoch),
                              float(u.z * cq + v.z * sq + achse.z * hoch)};
        Exportpunkt p;
        p.Pos = Senkenachsen(mitte + normale * float(r));
        p.Normale = Senkenachsen(normale);
        senke.Punkt(p);
      }
      ++ringe;
    }
  }
  for (int ring = 0; ring + 1 < ringe; ++ring) {
    for (int s = 0; s < seiten; ++s) {
      const uint32_t p0 = uint32_t(ring * seiten + s), p1 = uint32_t(ring * seiten + (s + 1) % seiten);
      const uint32_t q0 = p0 + seiten, q1 = p1 + seiten;
      // Triangles at a pole (all corners of a ring in one point) are left
      // out by the preparation, as having no area.
      senke.Dreieck(erster + p0, erster + p1, erster + q1);
      senke.Dreieck(erster + p0, erster + q1, erster + q0);
    }
  }
  naechster += uint32_t(ringe * seiten);
}

// NAME-colonly: a capsule around each drawn branch of the trunk and of the
// branches on it, from its foot to its tip, as thick as its middle.
bool Kollisionsteil(const CParameterSatz& satz, Teilnetz& teil) {
  Sammler sammler(teil);
  Aufbereitung aufbereitung(sammler, false, nullptr);
  uint32_t naechster = 0;
  const int32_t knoten = satz.AnzahlKnoten.Wert;
  ZweigeAblaufen(satz, Detail::Voll(), [&](const Zweigbesuch& z) {
    if (!z.Holz || z.D < knoten - 1) return;
    const int32_t k = knoten - z.D;
    const double r = 0.5 * (double(satz.Radien[k]) + satz.Radien[k + 1]) * z.Knoten->RadiusFaktor;
    const CVektor spitze = z.Fuss + z.Knoten->Lage.y * z.Knoten->Laenge;
    Kapsel(z.Fuss, spitze, r, aufbereitung, naechster);
  });
  return aufbereitung.Abschliessen();
}

// The levels' wind data: `wind` the layout, Aus for none.
bool Stufenteile(const Stufenauftrag& auftrag, int stufe, const std::string& name, Windlayout wind,
                 Stufennetz& netz) {
  const std::string stufenname = name + "_LOD" + std::to_string(stufe);
  netz.Stufe = stufe;
  if (stufe == PlakatStufe) {
    Teilnetz teil;
    teil.Name = stufenname + "_Billboard";
    teil.Material = 2;
    Sammler sammler(teil);
    PlakatSenden(*auftrag.Plakat, sammler);
    const std::size_t ecken = teil.Ecken.size();
    if (wind != Windlayout::Aus) {
      // The billboard stands for the whole tree: it sways as the trunk.
      const Windbezug bezug = WindbezugVon(*auftrag.Satz);
      teil.Wind = WindformVon(wind, false, false);
      const std::size_t schritt = std::size_t(teil.Wind.Bytes());
      teil.Windbytes.resize(ecken * schritt);
      for (std::size_t i = 0; i < ecken; ++i)
        WindfelderSchreiben(PlakatWindwerte(teil.Ecken[i].Pos[1] * 100.0f, bezug), teil.Wind,
                            teil.Windbytes.data() + i * schritt);
    }
    netz.Teile.push_back(std::move(teil));
    return true;
  }
  const Stufenform form = StufeBerechnen(*auftrag.Satz, *auftrag.Blatt, stufe, auftrag.Anteile);
  Stufenquelle quelle(*auftrag.Satz, auftrag.Zufallstabelle, form.Blatt, form.Stufe);
  bool stimmig = true;
  for (const Exportteil art : {Exportteil::Holz, Exportteil::Laub}) {
    const bool laub = art == Exportteil::Laub;
    if (laub && !quelle.MitLaub()) break;
    Teilnetz teil;
    teil.Name = stufenname + (laub ? "_Leaves" : "_Wood");
    teil.Material = laub ? 1 : 0;
    Sammler sammler(teil);
    Aufbereitung aufbereitung(sammler, laub, nullptr);
    if (wind == Windlayout::Aus) {
      stimmig = quelle.Ausgeben(art, Blattecken::Flach, aufbereitung) && stimmig;
    } else {
      std::unique_ptr<Windfolge> folge = quelle.Wind(art);
      if (!folge) return false;
      teil.Wind = WindformVon(wind, false, laub);
      Windstrom strom(aufbereitung, std::move(folge), wind, teil.Wind, 1.0);
      sammler.WindSetzen(&strom);
      stimmig = quelle.Ausgeben(art, Blattecken::Flach, strom) && stimmig;
      stimmig = strom.Stimmig() && stimmig;
      sammler.WindSetzen(nullptr);
    }
    stimmig = aufbereitung.Abschliessen() && stimmig;
    if (!teil.Indizes.empty()) netz.Teile.push_back(std::move(teil));
  }
  return stimmig;
}

// ---- glTF ----

// The binary buffer in pieces, each part's arrays one after the other,
// each starting on a multiple of four: written out piece by piece, it is
// never copied whole.
struct Puffer {
  std::vector<std::string> Stuecke;
  uint64_t Laenge = 0;
  bool empty() const { return Laenge == 0; }
  uint64_t size() const { return Laenge; }
  void Ausrichten() {
    const std::size_t rest = std::size_t((4 - Laenge % 4) % 4);
    if (rest == 0) return;
    Stuecke.emplace_back(rest, '\0');
    Laenge += rest;
  }
  uint64_t Anhaengen(const void* daten, std::size_t laenge) {
    Ausrichten();
    const uint64_t ab = Laenge;
    Stuecke.emplace_back(static_cast<const char*>(daten), laenge);
    Laenge += laenge;
    return ab;
  }
  void Schreiben(SichereDatei& datei) const {
    for (const std::string& stueck : Stuecke) datei.Schreiben(stueck);
  }
};

int Sicht(tinygltf::Model& m, Puffer& puffer, const void* daten, std::size_t laenge, int ziel) {
  tinygltf::BufferView v;
  v.buffer = 0;
  v.byteOffset = std::size_t(puffer.Anhaengen(daten, laenge));
  v.byteLength = laenge;
  if (ziel) v.target = ziel;
  m.bufferViews.push_back(v);
  return int(m.bufferViews.size() - 1);
}

int Zugriff(tinygltf::Model& m, int sicht, int komponente, std::size_t anzahl, int typ,
            std::vector<double> min = {}, std::vector<double> max = {}, bool normiert = false) {
  tinygltf::Accessor a;
  a.bufferView = sicht;
  a.normalized = normiert;
  a.componentType = komponente;
  a.count = anzahl;
  a.type = typ;
  a.minValues = std::move(min);
  a.maxValues = std::move(max);
  m.accessors.push_back(a);
  return int(m.accessors.size() - 1);
}

// A part's mesh and node; returns the node.
int TeilAnlegen(tinygltf::Model& m, Puffer& puffer, const Teilnetz& teil, const int* materialien) {
  const std::size_t n = teil.Ecken.size();
  std::vector<float> pos(3 * n), nor(3 * n), uv(2 * n);
  std::vector<double> min(3, 1e300), max(3, -1e300);
  for (std::size_t i = 0; i < n; ++i) {
    const Netzecke& e = teil.Ecken[i];
    for (int k = 0; k < 3; ++k) {
      pos[3 * i + k] = e.Pos[k];
      nor[3 * i + k] = e.Normale[k];
      min[k] = std::min(min[k], double(e.Pos[k]));
      max[k] = std::max(max[k], double(e.Pos[k]));
    }
    uv[2 * i] = e.UV[0];
    uv[2 * i + 1] = 1.0f - e.UV[1];  // glTF counts v from the picture's top
  }
  const int fl = TINYGLTF_COMPONENT_TYPE_FLOAT;
  tinygltf::Primitive p;
  p.mode = TINYGLTF_MODE_TRIANGLES;
  p.attributes["POSITION"] = Zugriff(m, Sicht(m, puffer, pos.data(), pos.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                     fl, n, TINYGLTF_TYPE_VEC3, min, max);
  p.attributes["NORMAL"] = Zugriff(m, Sicht(m, puffer, nor.data(), nor.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                   fl, n, TINYGLTF_TYPE_VEC3);
  if (teil.Material >= 0)
    p.attributes["TEXCOORD_0"] = Zugriff(
        m, Sicht(m, puffer, uv.data(), uv.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER), fl, n, TINYGLTF_TYPE_VEC2);
  if (!teil.Windbytes.empty()) {
    // As the plain export writes them: the colour as normalised bytes, the
    // second texture coordinates as normalised shorts.
    const std::size_t schritt = std::size_t(teil.Wind.Bytes());
    std::vector<uint8_t> farbe, zweite;
    for (std::size_t i = 0; i < n; ++i) {
      const uint8_t* w = teil.Windbytes.data() + i * schritt;
      if (teil.Wind.Farbe) farbe.insert(farbe.end(), w, w + 4);
      if (teil.Wind.UV) zweite.insert(zweite.end(), w + teil.Wind.UVAb(), w + teil.Wind.UVAb() + 4);
    }
    if (teil.Wind.Farbe)
      p.attributes["COLOR_0"] =
          Zugriff(m, Sicht(m, puffer, farbe.data(), farbe.size(), TINYGLTF_TARGET_ARRAY_BUFFER),
                  TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, n, TINYGLTF_TYPE_VEC4, {}, {}, true);
    if (teil.Wind.UV)
      p.attributes["TEXCOORD_1"] =
          Zugriff(m, Sicht(m, puffer, zweite.data(), zweite.size(), TINYGLTF_TARGET_ARRAY_BUFFER),
                  TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, n, TINYGLTF_TYPE_VEC2, {}, {}, true);
  }
  if (n <= 65535) {
    std::vector<uint16_t> kurz(teil.Indizes.begin(), teil.Indizes.end());
    p.indices = Zugriff(m, Sicht(m, puffer, kurz.data(), kurz.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, kurz.size(), TINYGLTF_TYPE_SCALAR);
  } else {
    p.indices = Zugriff(
        m, Sicht(m, puffer, teil.Indizes.data(), teil.Indizes.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, teil.Indizes.size(), TINYGLTF_TYPE_SCALAR);
  }
  if (teil.Material >= 0) p.material = materialien[teil.Material];
  tinygltf::Mesh mesh;
  mesh.name = teil.Name;
  mesh.primitives.push_back(p);
  m.meshes.push_back(mesh);
  tinygltf::Node node;
  node.name = teil.Name;
  node.mesh = int(m.meshes.size() - 1);
  m.nodes.push_back(node);
  return int(m.nodes.size() - 1);
}

// glTF colours are linear; the editor's are shown as they are, like sRGB.
double Linear(float srgb) {
  const double c = std::clamp(double(srgb), 0.0, 1.0);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Kettenbild {
  Bilddatei Datei;
  std::string Name;  // file beside a .gltf
};

// Percent escapes for everything but RFC 3986's unreserved letters.
std::string UriTeil(const std::string& name) {
  static const char ziffern[] = "0123456789ABCDEF";
  std::string aus;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~') {
      aus += c;
    } else {
      aus += '%';
      aus += ziffern[b >> 4];
      aus += ziffern[b & 15];
    }
  }
  return aus;
}

int MaterialAnlegen(tinygltf::Model& m, Puffer& puffer, const std::string& name, const Farbe& farbe,
                    const Kettenbild& bild, bool binaer, bool maske) {
  tinygltf::Material mat;
  mat.name = name;
  mat.pbrMetallicRoughness.metallicFactor = 0.0;
  mat.pbrMetallicRoughness.roughnessFactor = 1.0;
  mat.doubleSided = maske;
  if (bild.Datei.Daten.empty()) {
    mat.pbrMetallicRoughness.baseColorFactor = {Linear(farbe.R), Linear(farbe.G), Linear(farbe.B), 1.0};
  } else {
    tinygltf::Image image;
    image.name = name;
    image.mimeType = bild.Datei.Mime;
    if (binaer)
      image.bufferView = Sicht(m, puffer, bild.Datei.Daten.data(), bild.Datei.Daten.size(), 0);
    else
      image.uri = UriTeil(bild.Name);
    m.images.push_back(image);
    tinygltf::Sampler sampler;
    sampler.wrapS = TINYGLTF_TEXTURE_WRAP_REPEAT;
    sampler.wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
    if (maske && name.size() >= 10 && name.compare(name.size() - 10, 10, "_Billboard") == 0)
      sampler.wrapS = sampler.wrapT = TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
    m.samplers.push_back(sampler);
    tinygltf::Texture textur;
    textur.source = int(m.images.size() - 1);
    textur.sampler = int(m.samplers.size() - 1);
    m.textures.push_back(textur);
    mat.pbrMetallicRoughness.baseColorTexture.index = int(m.textures.size() - 1);
    if (maske) {
      mat.alphaMode = "MASK";
      mat.alphaCutoff = 0.5;
    }
  }
  m.materials.push_back(mat);
  return int(m.materials.size() - 1);
}

void U32(std::string& ziel, uint32_t wert) {
  for (int i = 0; i < 4; ++i) ziel += char((wert >> (8 * i)) & 0xFF);
}

// Every file written before any replaces its target: the first that failed
// is told.
template <typename Dateien>
Status AlleAbschliessen(const Dateien& dateien) {
  for (const auto& d : dateien)
    if (!d->Gut()) return FehlerMit(Fehlerart::Datei, d->Fehler(), d->Ziel());
  for (const auto& d : dateien)
    if (!d->Abschliessen()) return FehlerMit(Fehlerart::Datei, d->Fehler(), d->Ziel());
  return {};
}

// No notes of its own: the pictures were encoded by the caller.
Status GltfKette(const std::string& pfad, const Stufenauftrag& auftrag, const bool* braucht,
                 const Teilnetz* kollision, Kettenbild* bilder, const Exportaussehen& aussehen,
                 const std::string& name, bool binaer, Windlayout wind) {
  tinygltf::Model m;
  m.asset.version = "2.0";
  m.asset.generator = "Ramivo";
  tinygltf::Scene szene;
  szene.name = name;
  szene.nodes.push_back(0);
  m.scenes.push_back(szene);
  m.defaultScene = 0;
  tinygltf::Node wurzel;
  wurzel.name = name;
  m.nodes.push_back(wurzel);
  Puffer puffer;

  int materialien[3] = {-1, -1, -1};
  const Farbe weiss{1.0f, 1.0f, 1.0f};
  if (braucht[0]) materialien[0] = MaterialAnlegen(m, puffer, name + "_Bark", aussehen.Holzfarbe, bilder[0], binaer, false);
  if (braucht[1]) materialien[1] = MaterialAnlegen(m, puffer, name + "_Leaf", aussehen.Blattfarbe, bilder[1], binaer, true);
  if (braucht[2]) materialien[2] = MaterialAnlegen(m, puffer, name + "_Billboard", weiss, bilder[2], binaer, true);

  // One level at a time: meshed, laid into the buffer, let go.
  std::vector<int> stufenknoten;
  for (const int stufe : auftrag.Stufen) {
    Stufennetz s;
    if (!Stufenteile(auftrag, stufe, name, wind, s)) return EmitterUnstimmig(pfad);
    tinygltf::Node knoten;
    knoten.name = name + "_LOD" + std::to_string(s.Stufe);
    m.nodes.push_back(knoten);
    const int k = int(m.nodes.size() - 1);
    m.nodes[0].children.push_back(k);
    stufenknoten.push_back(k);
    for (const Teilnetz& t : s.Teile) {
      const int teil = TeilAnlegen(m, puffer, t, materialien);
      m.nodes[std::size_t(k)].children.push_back(teil);
    }
  }
  if (kollision && !kollision->Indizes.empty()) {
    const int k = TeilAnlegen(m, puffer, *kollision, materialien);
    m.nodes[0].children.push_back(k);
  }
  puffer.Ausrichten();

  tinygltf::TinyGLTF gltf;
  gltf.SetImageWriter(nullptr, nullptr);
  std::ostringstream text;
  gltf.WriteGltfSceneToStream(&m, text, false, false);
  nlohmann::json dokument = nlohmann::json::parse(text.str());
  const std::string binName = OhneEndung(Dateiname(pfad)) + ".bin";
  if (!puffer.empty()) {
    nlohmann::json b = {{"byteLength", puffer.size()}};
    if (!binaer) b["uri"] = UriTeil(binName);
    dokument["buffers"] = nlohmann::json::array({b});
  }
  if (stufenknoten.size() > 1) {
    // The first level names the lower ones; the coverage where each ends.
    nlohmann::json ids = nlohmann::json::array(), deckung = nlohmann::json::array();
    for (std::size_t i = 1; i < stufenknoten.size(); ++i) ids.push_back(stufenknoten[i]);
    for (const int stufe : auftrag.Stufen) deckung.push_back(Bildschirmanteile[stufe]);
    nlohmann::json& erster = dokument["nodes"][std::size_t(stufenknoten[0])];
    erster["extensions"]["MSFT_lod"] = {{"ids", ids}};
    erster["extras"]["MSFT_screencoverage"] = deckung;
    dokument["extensionsUsed"] = nlohmann::json::array({"MSFT_lod"});
  }
  std::string json = dokument.dump(binaer ? -1 : 2);

  if (binaer) {
    json.append((4 - json.size() % 4) % 4, ' ');
    std::string kopf = "glTF";
    U32(kopf, 2);
    const uint64_t gesamt = 12 + 8 + json.size() + (puffer.empty() ? 0 : 8 + puffer.size());
    if (gesamt > 0xFFFFFFFFull)
      return FehlerMit(Fehlerart::Grenze, "the chain is too large for a .glb file (at most 4 GB)", pfad);
    U32(kopf, uint32_t(gesamt));
    U32(kopf, uint32_t(json.size()));
    U32(kopf, 0x4E4F534A);  // JSON
    SichereDatei datei(pfad);
    datei.Schreiben(kopf);
    datei.Schreiben(json);
    if (!puffer.empty()) {
      std::string bin;
      U32(bin, uint32_t(puffer.size()));
      U32(bin, 0x004E4942);  // BIN
      datei.Schreiben(bin);
      puffer.Schreiben(datei);
    }
    if (!datei.Abschliessen()) return FehlerMit(Fehlerart::Datei, datei.Fehler(), pfad);
    return {};
  }
  // A .gltf: the buffer and pictures beside it, the document last.
  const std::string ordner = Verzeichnis(pfad);
  std::vector<std::unique_ptr<SichereDatei>> dateien;
  if (!puffer.empty()) {
    dateien.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, binName)));
    puffer.Schreiben(*dateien.back());
  }
  for (int i = 0; i < 3; ++i) {
    if (bilder[i].Datei.Daten.empty() || !braucht[i]) continue;
    dateien.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, bilder[i].Name)));
    dateien.back()->Schreiben(bilder[i].Datei.Daten);
  }
  dateien.push_back(std::make_unique<SichereDatei>(pfad));
  dateien.back()->Schreiben(json + "\n");
  return AlleAbschliessen(dateien);
}

// ---- OBJ ----

void Zahl(std::string& s, float wert) {
  char puffer[ZahlPuffer];
  s.append(puffer, std::size_t(SechsStellen(puffer, wert) - puffer));
}

void Ganzzahl(std::string& s, uint64_t wert) {
  char puffer[32];
  s.append(puffer, std::size_t(GanzzahlSchreiben(puffer, wert) - puffer));
}

std::string Objname(std::string name) {
  for (char& c : name)
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = '_';
  return name;
}

void Materialzeilen(std::string& mtl, const std::string& name, const Farbe& farbe, const std::string& bild,
                    const std::string& maske) {
  mtl += "newmtl " + name + "\n";
  mtl += "Ka 0.000000 0.000000 0.000000\nKs 0.000000 0.000000 0.000000\nillum 1\nd 1.000000\nKd ";
  if (bild.empty()) {
    Zahl(mtl, farbe.R);
    mtl += ' ';
    Zahl(mtl, farbe.G);
    mtl += ' ';
    Zahl(mtl, farbe.B);
    mtl += '\n';
  } else {
    mtl += "1.000000 1.000000 1.000000\nmap_Kd " + bild + "\n";
    if (!maske.empty()) mtl += "map_d " + maske + "\n";
  }
  mtl += '\n';
}

// A part's lines; leaves and the billboard with their back faces when asked.
void Teilzeilen(std::string& s, const Teilnetz& teil, bool rueckseiten, uint64_t& v, uint64_t& vn) {
  const uint64_t basisV = v, basisVn = vn;
  for (const Netzecke& e : teil.Ecken) {
    s += "v ";
    Zahl(s, e.Pos[0]);
    s += ' ';
    Zahl(s, e.Pos[1]);
    s += ' ';
    Zahl(s, e.Pos[2]);
    s += "\nvt ";
    Zahl(s, e.UV[0]);
    s += ' ';
    Zahl(s, e.UV[1]);
    for (int seite = 0; seite < (rueckseiten ? 2 : 1); ++seite) {
      const float vz = seite == 0 ? 1.0f : -1.0f;
      s += "\nvn ";
      Zahl(s, vz * e.Normale[0]);
      s += ' ';
      Zahl(s, vz * e.Normale[1]);
      s += ' ';
      Zahl(s, vz * e.Normale[2]);
    }
    s += '\n';
    ++v;
    vn += rueckseiten ? 2 : 1;
  }
  auto flaeche = [&](uint32_t a, uint32_t b, uint32_t c, bool hinten) {
    s += 'f';
    for (const uint32_t i : {a, b, c}) {
      const uint64_t nv = basisV + i + 1;
      const uint64_t nn = rueckseiten ? basisVn + 2 * uint64_t(i) + (hinten ? 2 : 1) : basisVn + i + 1;
      s += ' ';
      Ganzzahl(s, nv);
      s += '/';
      Ganzzahl(s, nv);
      s += '/';
      Ganzzahl(s, nn);
    }
    s += '\n';
  };
  for (std::size_t i = 0; i + 2 < teil.Indizes.size(); i += 3) {
    flaeche(teil.Indizes[i], teil.Indizes[i + 1], teil.Indizes[i + 2], false);
    if (rueckseiten) flaeche(teil.Indizes[i], teil.Indizes[i + 2], teil.Indizes[i + 1], true);
  }
}

Ergebnis<Exportbericht> ObjKette(const std::string& pfad, const Stufenauftrag& auftrag, const bool* braucht,
                                 const Teilnetz* kollision, const Exportaussehen& aussehen, const std::string& roh,
                                 const Exportoptionen& optionen) {
  Exportbericht bericht;
  const Plakatnetz* plakat = auftrag.Plakat;
  const std::string ordner = Verzeichnis(pfad);
  const std::string basis = OhneEndung(Dateiname(pfad));
  const std::string name = Objname(roh);

  std::string hinweis;
  Bilddatei borke, blatt, maske, plakatbild, plakatmaske;
  if (braucht[0]) borke = BorkenbildKodieren(aussehen.Borke, hinweis);
  if (!hinweis.empty()) bericht.Hinweise.push_back(hinweis);
  hinweis.clear();
  if (braucht[1]) blatt = BlattbildKodieren(aussehen.Blatt, hinweis, &maske);
  if (!hinweis.empty()) bericht.Hinweise.push_back(hinweis);
  if (braucht[2] && plakat) {
    plakatbild = {plakat->Png, "image/png", ".png"};
    plakatmaske = {plakat->MaskePng, "image/png", ".png"};
  }
  auto dateiname = [&](const Bilddatei& b, const char* zusatz) {
    return b.Daten.empty() ? std::string() : basis + zusatz + b.Endung;
  };
  const std::string namen[5] = {dateiname(borke, "_bark"), dateiname(blatt, "_leaf"), dateiname(maske, "_leaf_mask"),
                                dateiname(plakatbild, "_billboard"), dateiname(plakatmaske, "_billboard_mask")};

  std::string mtl = "# Ramivo\n\n";
  if (braucht[0]) Materialzeilen(mtl, name + "_Bark", aussehen.Holzfarbe, namen[0], {});
  if (braucht[1]) Materialzeilen(mtl, name + "_Leaf", aussehen.Blattfarbe, namen[1], namen[2]);
  if (braucht[2]) Materialzeilen(mtl, name + "_Billboard", {1.0f, 1.0f, 1.0f}, namen[3], namen[4]);
  const char* const material[3] = {"_Bark", "_Leaf", "_Billboard"};

  SichereDatei obj(pfad);
  {
    std::string s = "# Ramivo\nmtllib " + basis + ".mtl\n";
    uint64_t v = 0, vn = 0;
    for (const int nummer : auftrag.Stufen) {
      Stufennetz stufe;
      if (!Stufenteile(auftrag, nummer, roh, Windlayout::Aus, stufe)) return EmitterUnstimmig(pfad);
      const std::string stufenname = name + "_LOD" + std::to_string(stufe.Stufe);
      s += "o " + stufenname + "\ng " + stufenname + "\n";
      for (const Teilnetz& t : stufe.Teile) {
        s += "usemtl " + name + material[t.Material] + "\n";
        Teilzeilen(s, t, t.Material != 0 && optionen.Rueckseiten, v, vn);
        if (s.size() > (1u << 20)) {
          obj.Schreiben(s);
          s.clear();
        }
      }
    }
    if (kollision && !kollision->Indizes.empty()) {
      s += "o " + name + "-colonly\ng " + name + "-colonly\n";
      Teilzeilen(s, *kollision, false, v, vn);
    }
    obj.Schreiben(s);
  }
  SichereDatei mtlDatei(PfadVerbinden(ordner, basis + ".mtl"));
  mtlDatei.Schreiben(mtl);
  std::vector<std::unique_ptr<SichereDatei>> bilder;
  const Bilddatei* inhalte[5] = {&borke, &blatt, &maske, &plakatbild, &plakatmaske};
  for (int i = 0; i < 5; ++i) {
    if (namen[i].empty()) continue;
    bilder.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, namen[i])));
    bilder.back()->Schreiben(inhalte[i]->Daten);
  }
  std::vector<SichereDatei*> alle;
  for (const auto& b : bilder) alle.push_back(b.get());
  alle.push_back(&mtlDatei);
  alle.push_back(&obj);
  if (const Status s = AlleAbschliessen(alle); !s) return s.Problem();
  return bericht;
}

}  // namespace

void PlakatSenden(const Plakatnetz& plakat, Netzsenke& senke) {
  for (std::size_t i = 0; i < plakat.Positionen.size() / 3; ++i) {
    Netzecke e;
    std::memcpy(e.Pos, &plakat.Positionen[3 * i], sizeof e.Pos);
    std::memcpy(e.Normale, &plakat.Normalen[3 * i], sizeof e.Normale);
    std::memcpy(e.UV, &plakat.Texturkoordinaten[2 * i], sizeof e.UV);
    senke.Ecke(e);
  }
  for (std::size_t i = 0; i + 2 < plakat.Indizes.size(); i += 3)
    senke.Dreieck(plakat.Indizes[i], plakat.Indizes[i + 1], plakat.Indizes[i + 2]);
}

namespace {

// FBX: each mesh level an export source of its own, the billboard last.
Ergebnis<Exportbericht> FbxKette(const std::string& pfad, const Stufenauftrag& auftrag,
                                 const Exportaussehen& aussehen, const Exportoptionen& optionen,
                                 const Fbxfortschritt& fortschritt) {
  std::vector<Stufenform> formen;
  formen.reserve(auftrag.Stufen.size());  // the sources keep references to the leaves
  std::vector<std::unique_ptr<Stufenquelle>> quellen;
  std::vector<Exportquelle*> stufen;
  bool plakat = false;
  for (const int stufe : auftrag.Stufen) {
    if (stufe == PlakatStufe) {
      plakat = auftrag.Plakat != nullptr;
      continue;
    }
    formen.push_back(StufeBerechnen(*auftrag.Satz, *auftrag.Blatt, stufe, auftrag.Anteile));
    quellen.push_back(std::make_unique<Stufenquelle>(*auftrag.Satz, auftrag.Zufallstabelle, formen.back().Blatt,
                                                     formen.back().Stufe));
    stufen.push_back(quellen.back().get());
  }
  const Fbxplakat bild = plakat ? FbxplakatVon(*auftrag.Plakat) : Fbxplakat();
  return FbxKetteSpeichern(pfad, stufen, aussehen, optionen, plakat ? &bild : nullptr, fortschritt);
}

}  // namespace

Ergebnis<Exportbericht> StufenSpeichern(const std::string& pfad, const Stufenauftrag& auftrag,
                                        const Exportaussehen& aussehen, const Exportoptionen& optionen,
                                        const Fbxfortschritt& fortschritt) {
  auto abgelehnt = [&pfad](std::string meldung) { return FehlerMit(Fehlerart::Eingabe, std::move(meldung), pfad); };
  const Exportformat format = ExportformatAusPfad(pfad);
  if (format != Exportformat::Glb && format != Exportformat::Gltf && format != Exportformat::Obj &&
      format != Exportformat::Fbx)
    return abgelehnt("levels of detail are written as .glb, .gltf, .obj or .fbx");
  if (auftrag.Satz == nullptr || auftrag.Zufallstabelle == nullptr || auftrag.Blatt == nullptr ||
      auftrag.Satz->Stamm == nullptr)
    return abgelehnt("no grown tree to export");
  // Each level would need its own targets and the animation all of them.
  if (optionen.Windanimation) return abgelehnt("the levels of detail carry the wind data but no wind animation");
  if (format == Exportformat::Fbx) {
    if (auftrag.Kollision) return abgelehnt("the collision capsules are written to .glb, .gltf and .obj");
    return FbxKette(pfad, auftrag, aussehen, optionen, fortschritt);
  }
  if (!auftrag.Anteile.Gueltig())
    return abgelehnt("each level's share must lie above 0 and at most the share of the level before it");
  // The materials the levels use: bark and leaf for the meshed ones, the
  // billboard's for LOD4.
  bool braucht[3] = {false, false, false};
  for (const int stufe : auftrag.Stufen) {
    if (stufe < 0 || stufe >= AlleStufen) return abgelehnt("the levels are 0 to " + std::to_string(AlleStufen - 1));
    if (stufe == PlakatStufe && auftrag.Plakat == nullptr)
      return abgelehnt("the billboard level needs a baked billboard");
    braucht[0] = braucht[0] || stufe != PlakatStufe;
    braucht[1] = braucht[1] || (stufe != PlakatStufe && auftrag.Satz->Blaetter);
    braucht[2] = braucht[2] || stufe == PlakatStufe;
  }
  Teilnetz kollision;
  kollision.Name = Exportname(pfad, optionen) + "-colonly";
  if (auftrag.Kollision && !Kollisionsteil(*auftrag.Satz, kollision))
    return FehlerMit(Fehlerart::Beschaedigt, "the collision capsules could not be prepared", pfad);
  const Teilnetz* kapseln = auftrag.Kollision ? &kollision : nullptr;
  const std::string name = Exportname(pfad, optionen);
  if (format == Exportformat::Obj) {
    Ergebnis<Exportbericht> obj = ObjKette(pfad, auftrag, braucht, kapseln, aussehen, name, optionen);
    if (obj && optionen.Wind != Windlayout::Aus)
      obj.Wert().Hinweise.push_back("OBJ has no place for wind data: written without it");
    return obj;
  }

  const std::string basis = OhneEndung(Dateiname(pfad));
  Exportbericht bericht;
  Kettenbild bilder[3];
  Baumbilder kodiert = BaumbilderKodieren(aussehen, auftrag.Satz->Blaetter, bericht.Hinweise);
  bilder[0].Datei = std::move(kodiert.Borke);
  bilder[1].Datei = std::move(kodiert.Blatt);
  if (auftrag.Plakat) bilder[2].Datei = {auftrag.Plakat->Png, "image/png", ".png"};
  bilder[0].Name = basis + "_bark" + bilder[0].Datei.Endung;
  bilder[1].Name = basis + "_leaf" + bilder[1].Datei.Endung;
  bilder[2].Name = basis + "_billboard.png";
  if (const Status geschrieben = GltfKette(pfad, auftrag, braucht, kapseln, bilder, aussehen, name,
                                           format == Exportformat::Glb, optionen.Wind);
      !geschrieben)
    return geschrieben.Problem();
  return bericht;
}

std::vector<uint64_t> Stufenexportdreiecke(const Stufenauftrag& auftrag, int plakatseiten) {
  std::vector<uint64_t> zahlen;
  for (int stufe = 0; stufe < NetzStufen; ++stufe) {
    const Stufenform form = StufeBerechnen(*auftrag.Satz, *auftrag.Blatt, stufe, auftrag.Anteile);
    Stufenquelle quelle(*auftrag.Satz, auftrag.Zufallstabelle, form.Blatt, form.Stufe);
    zahlen.push_back(Exportdreiecke(quelle));
  }
  zahlen.push_back(uint64_t(2 * plakatseiten));
  return zahlen;
}

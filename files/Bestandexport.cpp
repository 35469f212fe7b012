/*
 * Exports a stand of trees as one glTF scene, either a .glb or a .gltf with its .bin and pictures
 * beside it. BestandsplanMachen turns the trees and options into variants and the places they
 * stand on. Without variants, each tree enters unchanged; otherwise each tree enters k times with
 * a seeded random table and values. BestandExportieren meshes each placed variant into one shared
 * buffer (full parts, optionally its levels and a billboard) and adds each distinct picture once.
 * It then makes the materials, meshes and one node tree per placed tree, an optional ground and an
 * optional instancing scene, and writes the file. Offsets into the buffer are recorded in
 * Teilstelle and Bildstelle as bytes are appended, and the model refers to them later. The size
 * bound is checked after every stage that grows the buffer.
 */
#include "Bestandexport.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "Dateinamen.h"
#include "Export.h"
#include "Exportbilder.h"
#include "Exportnetz.h"
#include "GltfTeile.h"
#include "SicheresSchreiben.h"
#include "geometry/Neuaufbau.h"
#include "geometry/Saatvariante.h"
#include "geometry/Stufenquelle.h"

namespace {

// Rounds up to a multiple of 4: 13 gives 16, and 16 stays 16. Four-byte alignment covers both
// float and 32-bit index accessors.
uint64_t Aufgerundet(uint64_t n) { return (n + 3) / 4 * 4; }

void Auffuellen(std::string& puffer) { puffer.append(std::size_t(Aufgerundet(puffer.size()) - puffer.size()), '\0'); }

// Below 1 MiB (1048576 bytes) the exact byte count is shown; above it, MiB are rounded up, so
// 1048577 bytes reads "2 MB".
std::string MB(uint64_t bytes) {
  if (bytes < (1u << 20)) return std::to_string(bytes) + " bytes";
  return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

Fehler Zugross(uint64_t bytes, uint64_t grenze) {
  return FehlerMit(Fehlerart::Grenze, "the stand's file would exceed the bound of " + MB(grenze) +
                                          " (" + MB(bytes) + " so far); lower the count of variants or " +
                                          "choose smaller trees.");
}

// One part of a variant in the buffer: its corners (32 bytes each:
// position, normal, texture coordinate) and then its indices.
struct Teilstelle {
  // Both offsets are absolute within the shared buffer.
  uint64_t Ecken = 0, Indizes = 0;  // byte offsets
  uint64_t Eckzahl = 0, Dreiecke = 0;
  // Bounding box of the positions, which the POSITION accessor carries as its min and max.
  float Min[3], Max[3];
  // Stays -1 until NetzAnlegen makes a mesh, and remains -1 for a part without triangles; node
  // builders skip such parts.
  int Mesh = -1;  // in the document
  // With at most 65535 corners every index fits in 16 bits, so the part's indices take 2 bytes
  // each instead of 4.
  bool Kurz() const { return Eckzahl <= 65535; }
};

// Gathers a part's corners into the buffer and its triangles beside.
class Sammler : public Netzsenke {
public:
  Sammler(std::string& puffer, Teilstelle& stelle) : m_puffer(puffer), m_stelle(stelle) {
    for (int i = 0; i < 3; ++i) {
      // Min starts at +infinity and Max at -infinity, so the first corner sets both.
      stelle.Min[i] = std::numeric_limits<float>::infinity();
      stelle.Max[i] = -stelle.Min[i];
    }
  }
  void Ecke(const Netzecke& e) override {
    for (int i = 0; i < 3; ++i) {
      m_stelle.Min[i] = std::min(m_stelle.Min[i], e.Pos[i]);
      m_stelle.Max[i] = std::max(m_stelle.Max[i], e.Pos[i]);
    }
    // Eight floats, 32 bytes per corner: position at byte 0, normal at 12, texture coordinate at
    // 24. V is stored as 1 - v, so 0.25 is written as 0.75.
    const float w[8] = {e.Pos[0], e.Pos[1], e.Pos[2], e.Normale[0], e.Normale[1], e.Normale[2], e.UV[0],
                        1.0f - e.UV[1]};
    m_puffer.append(reinterpret_cast<const char*>(w), sizeof w);
    ++m_stelle.Eckzahl;
  }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override {
    // Indices are held apart because their block must follow all of the part's corners, whose
    // count is known only at the end.
    m_indizes.insert(m_indizes.end(), {a, b, c});
    ++m_stelle.Dreiecke;
  }
  // Pads so the index block starts aligned, records its offset, then writes 2 or 4 bytes per index
  // and pads again so the next part starts aligned. Three triangles with short indices take 18
  // bytes, padded to 20.
  void IndizesAnhaengen() {
    Auffuellen(m_puffer);
    m_stelle.Indizes = m_puffer.size();
    if (m_stelle.Kurz()) {
      for (const uint32_t i : m_indizes) {
        const uint16_t k = uint16_t(i);
        m_puffer.append(reinterpret_cast<const char*>(&k), 2);
      }
    } else {
      m_puffer.append(reinterpret_cast<const char*>(m_indizes.data()), m_indizes.size() * 4);
    }
    Auffuellen(m_puffer);
  }

private:
  std::string& m_puffer;
  Teilstelle& m_stelle;
  std::vector<uint32_t> m_indizes;
};

// Meshes a source's parts into the buffer: false when the emitters'
// numbering did not add up.
bool TeileSammeln(Exportquelle& quelle, std::string& puffer, Teilstelle* teile) {
  // Every call runs even after a failure, with the result accumulated behind it, so every part is
  // still written and the buffer stays consistent.
  bool stimmig = true;
  for (const Exportteil teil : {Exportteil::Holz, Exportteil::Laub}) {
    // Wood is always gathered, leaves only when the source has foliage; slot 1 then keeps zero
    // triangles and gets no mesh.
    if (teil == Exportteil::Laub && !quelle.MitLaub()) break;
    Teilstelle& stelle = teile[teil == Exportteil::Holz ? 0 : 1];
    stelle.Ecken = puffer.size();
    Sammler sammler(puffer, stelle);
    Aufbereitung aufbereitung(sammler, teil == Exportteil::Laub, nullptr);
    stimmig = quelle.Ausgeben(teil, Blattecken::Flach, aufbereitung) && stimmig;
    stimmig = aufbereitung.Abschliessen() && stimmig;
    sammler.IndizesAnhaengen();
  }
  return stimmig;
}

// The billboard's quads into the buffer, as one part.
void PlakatSammeln(const Plakatnetz& plakat, std::string& puffer, Teilstelle& stelle) {
  stelle.Ecken = puffer.size();
  Sammler sammler(puffer, stelle);
  PlakatSenden(plakat, sammler);
  sammler.IndizesAnhaengen();
}

// A picture in the file: its bytes once, however many trees carry it.
struct Bildstelle {
  Bilddatei Datei;
  uint64_t Versatz = 0;  // in the buffer (.glb)
  std::string Name;      // file beside the .gltf
};

// A variant's meshes: its full parts (LOD0) and, with levels, LOD1..LOD3's
// parts worked out from the same skeleton, and its billboard with its own
// picture when one was baked.
struct Variantenteile {
  std::array<Teilstelle, 2> Voll;
  std::array<std::array<Teilstelle, 2>, NetzStufen - 1> Stufen;
  Teilstelle Plakat;
  Bildstelle Plakatbild;
  bool MitLaub = false;
  // A billboard exists exactly when its picture bytes were set, which happens only when one was
  // baked.
  bool HatPlakat() const { return !Plakatbild.Datei.Daten.empty(); }
};

bool VarianteSammeln(const Baum& baum, const Skelett& skelett, const Bestandsoptionen& optionen,
                     std::string& puffer, Variantenteile& teile) {
  // LOD0 comes from the tree itself. Each further level is computed from the same skeleton values
  // and random table, with the shares in the options.
  Baumquelle quelle(baum, skelett);
  teile.MitLaub = quelle.MitLaub();
  bool stimmig = TeileSammeln(quelle, puffer, teile.Voll.data());
  if (!optionen.Stufen) return stimmig;
  for (int stufe = 1; stufe < NetzStufen; ++stufe) {
    const Stufenform form = StufeBerechnen(skelett.Satz(), baum.Blatt, stufe, optionen.Anteile);
    Stufenquelle stufenquelle(skelett.Satz(), baum.Zufallstabelle.data(), form.Blatt, form.Stufe);
    stimmig = TeileSammeln(stufenquelle, puffer, teile.Stufen[std::size_t(stufe - 1)].data()) && stimmig;
  }
  return stimmig;
}

// Adds a view on buffer 0 and returns its index. Target and stride are set only when nonzero; the
// instance data uses neither.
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
            std::vector<double> min = {}, std::vector<double> max = {}) {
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

// A mesh of one primitive with position, normal and texture coordinate
// (or none) from 32-byte corners; -1 for a part without triangles.
int NetzAnlegen(tinygltf::Model& m, const std::string& name, const Teilstelle& s, int material, int schritt,
                bool uv) {
  // Parts without triangles get no mesh.
  if (s.Dreiecke == 0) return -1;
  const int fl = TINYGLTF_COMPONENT_TYPE_FLOAT;
  // The corner view spans Eckzahl corners of `schritt` bytes: 32 for tree parts, 24 for the
  // ground, which has no texture coordinate.
  const int ecken = Sicht(m, s.Ecken, s.Eckzahl * uint64_t(schritt), TINYGLTF_TARGET_ARRAY_BUFFER, schritt);
  tinygltf::Primitive p;
  p.mode = TINYGLTF_MODE_TRIANGLES;
  p.material = material;
  p.attributes["POSITION"] = Zugriff(m, ecken, 0, fl, s.Eckzahl, TINYGLTF_TYPE_VEC3,
                                     {s.Min[0], s.Min[1], s.Min[2]}, {s.Max[0], s.Max[1], s.Max[2]});
  p.attributes["NORMAL"] = Zugriff(m, ecken, 12, fl, s.Eckzahl, TINYGLTF_TYPE_VEC3);
  if (uv) p.attributes["TEXCOORD_0"] = Zugriff(m, ecken, 24, fl, s.Eckzahl, TINYGLTF_TYPE_VEC2);
  // The index accessor's type must match what IndizesAnhaengen wrote for this part, and Kurz
  // decides both.
  const int groesse = s.Kurz() ? 2 : 4;
  p.indices = Zugriff(m, Sicht(m, s.Indizes, s.Dreiecke * 3 * uint64_t(groesse), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                      0, s.Kurz() ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT : TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                      s.Dreiecke * 3, TINYGLTF_TYPE_SCALAR);
  tinygltf::Mesh mesh;
  mesh.name = name;
  mesh.primitives.push_back(p);
  m.meshes.push_back(mesh);
  return int(m.meshes.size() - 1);
}

int Knoten(tinygltf::Model& m, const std::string& name, int mesh) {
  tinygltf::Node n;
  n.name = name;
  n.mesh = mesh;
  m.nodes.push_back(n);
  return int(m.nodes.size() - 1);
}

// A placed tree's levels as the chain export arranges them: NAME_LODn
// nodes holding their parts, the first naming the others in MSFT_lod with
// the screen coverage where each ends. Returns the level nodes.
std::vector<int> StufenknotenAnlegen(tinygltf::Model& m, const std::string& baumname, const Variantenteile& t) {
  // Each level becomes a node named NAME_LODn with one child node per part that has a mesh. Level
  // nodes are made even when a level has no meshes. The billboard level is added only when its
  // mesh exists. The first node's MSFT_lod ids name all the others, while the coverage list holds
  // one entry per level, the first included.
  std::vector<int> stufen;
  tinygltf::Value::Array deckung;
  auto stufeAnlegen = [&](int stufe, std::vector<std::pair<std::string, int>> teile) {
    const std::string stufenname = baumname + "_LOD" + std::to_string(stufe);
    std::vector<int> kinder;
    for (const auto& [art, mesh] : teile)
      if (mesh >= 0) kinder.push_back(Knoten(m, stufenname + "_" + art, mesh));
    tinygltf::Node knoten;
    knoten.name = stufenname;
    knoten.children = std::move(kinder);
    m.nodes.push_back(knoten);
    stufen.push_back(int(m.nodes.size() - 1));
    deckung.emplace_back(Bildschirmanteile[stufe]);
  };
  stufeAnlegen(0, {{"Wood", t.Voll[0].Mesh}, {"Leaves", t.Voll[1].Mesh}});
  for (int stufe = 1; stufe < NetzStufen; ++stufe) {
    const auto& s = t.Stufen[std::size_t(stufe - 1)];
    stufeAnlegen(stufe, {{"Wood", s[0].Mesh}, {"Leaves", s[1].Mesh}});
  }
  if (t.Plakat.Mesh >= 0) stufeAnlegen(PlakatStufe, {{"Billboard", t.Plakat.Mesh}});
  tinygltf::Value::Array ids;
  for (std::size_t i = 1; i < stufen.size(); ++i) ids.emplace_back(stufen[i]);
  tinygltf::Node& erste = m.nodes[std::size_t(stufen[0])];
  tinygltf::Value::Object lod;
  lod["ids"] = tinygltf::Value(std::move(ids));
  erste.extensions["MSFT_lod"] = tinygltf::Value(std::move(lod));
  tinygltf::Value::Object extras;
  extras["MSFT_screencoverage"] = tinygltf::Value(std::move(deckung));
  erste.extras = tinygltf::Value(std::move(extras));
  return stufen;
}

// A tree's place, turn about the vertical and scale in metres.
void Lage(const Baumplatz& p, double* t, double* r, double* s) {
  // Centimetres become metres, and the height is always 0: XCm 250 gives 2.5.
  t[0] = double(p.XCm) / 100.0;
  t[1] = 0.0;
  t[2] = double(p.ZCm) / 100.0;
  // Half the turn in radians, for a quaternion about the vertical axis. 9000 hundredths are 90
  // degrees, which gives halb = pi/4 and r = (0, 0.7071, 0, 0.7071).
  const double halb = double(p.DrehungHundertstel) / 100.0 * M_PI / 360.0;
  r[0] = 0.0;
  r[1] = std::sin(halb);
  r[2] = 0.0;
  r[3] = std::cos(halb);
  // Per mille becomes a factor: 1000 gives 1.0.
  s[0] = s[1] = s[2] = double(p.SkalaPromille) / 1000.0;
}

// Pads `i` with zeros to the width of `anzahl`: 7 of 120 gives "007".
std::string Nummer(int32_t i, int32_t anzahl) {
  std::string text = std::to_string(i);
  const std::size_t breite = std::to_string(anzahl).size();
  return std::string(breite > text.size() ? breite - text.size() : 0, '0') + text;
}

// Appends the value little-endian: 2 becomes the bytes 02 00 00 00.
void U32(std::string& ziel, uint32_t wert) {
  for (int i = 0; i < 4; ++i) ziel += char((wert >> (8 * i)) & 0xFF);
}

}  // namespace

Ergebnis<Bestandsplan> BestandsplanMachen(const std::vector<Bestandsbaum>& baeume,
                                          const Bestandsoptionen& optionen) {
  // Zero variants is allowed and means each tree enters once, unchanged.
  if (optionen.Varianten < 0 || optionen.Varianten > MaxBestandVariantenJeBaum)
    return FehlerMit(Fehlerart::Grenze, "a stand takes 1 to " + std::to_string(MaxBestandVariantenJeBaum) +
                                            " variants of each tree, not " + std::to_string(optionen.Varianten) +
                                            ".");
  if (baeume.empty()) return FehlerMit(Fehlerart::Eingabe, "a stand needs at least one tree.");
  if (!optionen.Zittern.empty() && optionen.Varianten == 0)
    return FehlerMit(Fehlerart::Eingabe, "parameter changes need variants: give the number of variants too.");
  if (Status s = ZitterangabenPruefen(optionen.Zittern); !s) return s.Problem();
  // Each tree yields k entries, and k is at least 1 even without variants.
  const int32_t k = std::max(optionen.Varianten, 1);
  Bestandsplan plan;
  Bestandsauftrag auftrag;
  auftrag.Anzahl = optionen.Anzahl;
  auftrag.BreiteCm = optionen.BreiteCm;
  auftrag.TiefeCm = optionen.TiefeCm;
  auftrag.AbstandCm = optionen.AbstandCm;
  auftrag.Saat = optionen.Saat;
  auftrag.SkalaProzent = optionen.SkalaProzent;
  // Counts trees times variants: 3 trees with 5 variants each make 15, which must not exceed
  // MaxBestandVarianten.
  if (baeume.size() * std::size_t(k) > std::size_t(MaxBestandVarianten))
    return FehlerMit(Fehlerart::Grenze, "a stand draws from at most " + std::to_string(MaxBestandVarianten) +
                                            " trees and variants, not " +
                                            std::to_string(baeume.size() * std::size_t(k)) + ".");
  for (std::size_t b = 0; b < baeume.size(); ++b) {
    const Bestandsbaum& baum = baeume[b];
    // Every tree grows within the bound of one tree; a new random table
    // changes no count the bound is checked on.
    if (const Status zugross = GroessePruefen(baum.Wert.Satz, UmfangVon(baum.Wert.Blatt)); !zugross)
      return FehlerMit(Fehlerart::Grenze, baum.Name + ": " + zugross.Problem().Meldung);
    for (int32_t v = 1; v <= k; ++v) {
      Bestandsvariante variante;
      variante.Baum = int32_t(b);
      // Number 0 keeps the tree's own random table, values and name.
      variante.Nummer = optionen.Varianten > 0 ? v : 0;
      variante.Wert = baum.Wert;
      variante.Name = baum.Name;
      if (variante.Nummer > 0) {
        // Variant v draws its table and values from the seed and v, and its name gains "_v": "Oak"
        // becomes "Oak_2".
        variante.Wert.Zufallstabelle = Saattabelle(optionen.Saat, uint64_t(v));
        const auto werte =
            Saatwerte(baum.Wert.Satz, UmfangVon(baum.Wert.Blatt), optionen.Saat, uint64_t(v), optionen.Zittern);
        for (int i = 0; i < AnzahlParameter; ++i) variante.Wert.Satz.Parameter(i).Wert = werte[std::size_t(i)];
        variante.Name += "_" + std::to_string(v);
      }
      plan.Varianten.push_back(std::move(variante));
      // Each variant carries its tree's weight, so the weight list runs parallel to
      // plan.Varianten; a place's Baum indexes that list.
      auftrag.Gewichte.push_back(baum.Gewicht);
    }
  }
  Ergebnis<std::vector<Baumplatz>> plaetze = BestandPlanen(auftrag);
  if (!plaetze) return plaetze.Problem();
  plan.Plaetze = std::move(plaetze.Wert());
  return plan;
}

Ergebnis<Bestandsbericht> BestandExportieren(const std::string& pfad, const std::vector<Bestandsbaum>& baeume,
                                             const Bestandsoptionen& optionen,
                                             const Bestandsfortschritt& fortschritt,
                                             const Plakatbaecker& plakate) {
  const Exportformat format = ExportformatAusPfad(pfad);
  if (format != Exportformat::Glb && format != Exportformat::Gltf)
    return FehlerMit(Fehlerart::Eingabe, pfad + ": a stand is written as .glb or .gltf.", pfad);
  const bool binaer = format == Exportformat::Glb;
  // The level shares are checked only when levels are asked for.
  if (optionen.Stufen && !optionen.Anteile.Gueltig())
    return FehlerMit(Fehlerart::Eingabe,
                     "each level's share must lie above 0 and at most the share of the level before it.");
  Ergebnis<Bestandsplan> geplant = BestandsplanMachen(baeume, optionen);
  if (!geplant) return geplant.Problem();
  const Bestandsplan& plan = geplant.Wert();
  const std::size_t varianten = plan.Varianten.size();
  const uint64_t grenze = std::min(optionen.MaxBytes, MaxBestandBytes);

  // Only variants that stand somewhere are meshed.
  std::vector<int32_t> stehend(varianten, 0);
  // Counts the places standing on each variant. `gesamt` is the number of variants placed at least
  // once; progress runs in gesamt + 1 steps, one per meshed variant plus the final write.
  for (const Baumplatz& p : plan.Plaetze) ++stehend[std::size_t(p.Baum)];
  int32_t gesamt = 0;
  for (const int32_t n : stehend) gesamt += n > 0 ? 1 : 0;

  Bestandsbericht bericht;
  bericht.Baeume = int32_t(plan.Plaetze.size());
  bericht.Netze = gesamt;
  // Room for the most the variants can send, so that the buffer is never
  // copied as it grows; pages that stay unwritten cost no memory.
  std::string puffer;
  {
    uint64_t hoechstens = 0;
    for (std::size_t v = 0; v < varianten; ++v) {
      if (stehend[v] == 0) continue;
      const Baum& b = plan.Varianten[v].Wert;
      const Baumumfang u = UmfangVorhersagen(b.Satz, UmfangVon(b.Blatt));
      // Estimates 32 bytes per corner, 12 per triangle of 32-bit indices and 16 for padding. The
      // estimate is capped at the bound plus one, since a larger buffer fails anyway.
      hoechstens += u.Punkte * 32 + u.Dreiecke * 12 + 16;
    }
    puffer.reserve(std::size_t(std::min(hoechstens, grenze + 1)));
  }
  std::vector<Variantenteile> teile(varianten);
  int32_t fertig = 0;
  // A progress callback returning false stops the export with Abbruch.
  if (fortschritt && !fortschritt(0, gesamt + 1)) return FehlerMit(Fehlerart::Abbruch, "the export was stopped.");
  for (std::size_t v = 0; v < varianten; ++v) {
    if (stehend[v] == 0) continue;
    const Bestandsvariante& variante = plan.Varianten[v];
    // One skeleton per variant is shared by its levels and its billboard.
    const Skelett skelett = SkelettWachsen(variante.Wert, 1);
    if (!VarianteSammeln(variante.Wert, skelett, optionen, puffer, teile[v]))
      return FehlerMit(Fehlerart::Beschaedigt, variante.Name +
                                                   ": the emitters numbered a different count of points than "
                                                   "they wrote.");
    // A billboard is baked only with levels and a baker. Its picture bytes are kept for the file;
    // its mesh and material come later.
    if (optionen.Stufen && plakate) {
      Ergebnis<Plakatnetz> plakat = plakate(variante, skelett, baeume[std::size_t(variante.Baum)]);
      if (!plakat) return FehlerMit(plakat.Problem().Art, variante.Name + ": " + plakat.Problem().Meldung);
      PlakatSammeln(plakat.Wert(), puffer, teile[v].Plakat);
      teile[v].Plakatbild.Datei = {std::move(plakat.Wert().Png), "image/png", ".png"};
    }
    // The bound is checked after each variant, so an oversized stand stops early.
    if (puffer.size() > grenze) return Zugross(puffer.size(), grenze);
    if (fortschritt && !fortschritt(++fertig, gesamt + 1))
      return FehlerMit(Fehlerart::Abbruch, "the export was stopped.");
  }

  // What the placed trees wear: the pictures, each once, and the materials.
  std::vector<std::array<bool, 2>> getragen(baeume.size(), {false, false});
  for (std::size_t v = 0; v < varianten; ++v) {
    if (stehend[v] == 0) continue;
    getragen[std::size_t(plan.Varianten[v].Baum)][0] = true;
    if (teile[v].MitLaub) getragen[std::size_t(plan.Varianten[v].Baum)][1] = true;
  }
  const std::string basis = OhneEndung(Dateiname(pfad));
  std::vector<Bildstelle> bilder;
  std::vector<std::array<int, 2>> bildVon(baeume.size(), {-1, -1});
  // Each worn picture is encoded once per tree and kind. Its note is prefixed with the tree's
  // name, and empty data leaves the material without a picture.
  for (std::size_t b = 0; b < baeume.size(); ++b) {
    for (int art = 0; art < 2; ++art) {
      if (!getragen[b][std::size_t(art)]) continue;
      std::string hinweis;
      Bilddatei datei = art == 0 ? BorkenbildKodieren(baeume[b].Aussehen.Borke, hinweis)
                                 : BlattbildKodieren(baeume[b].Aussehen.Blatt, hinweis);
      if (!hinweis.empty()) bericht.Hinweise.push_back(baeume[b].Name + ": " + hinweis);
      if (datei.Daten.empty()) continue;
      int gleich = -1;
      // Identical bytes share one picture: two trees with the same bark image get one Bildstelle.
      // Pictures are added only when no match exists, so at most one matches.
      for (std::size_t i = 0; i < bilder.size(); ++i)
        if (bilder[i].Datei.Daten == datei.Daten) gleich = int(i);
      if (gleich < 0) {
        Bildstelle stelle;
        stelle.Name = basis + "_" + baeume[b].Name + (art == 0 ? "_bark" : "_leaf") + datei.Endung;
        stelle.Datei = std::move(datei);
        // Only a .glb carries pictures in its buffer; a .gltf writes them as files beside it under
        // Name.
        if (binaer) {
          stelle.Versatz = puffer.size();
          puffer += stelle.Datei.Daten;
          Auffuellen(puffer);
        }
        bilder.push_back(std::move(stelle));
        gleich = int(bilder.size() - 1);
      }
      bildVon[b][std::size_t(art)] = gleich;
    }
  }
  // Each variant's billboard picture is its own.
  for (std::size_t v = 0; v < varianten; ++v) {
    if (!teile[v].HatPlakat()) continue;
    Bildstelle& stelle = teile[v].Plakatbild;
    stelle.Name = basis + "_" + plan.Varianten[v].Name + "_billboard.png";
    if (binaer) {
      stelle.Versatz = puffer.size();
      puffer += stelle.Datei.Daten;
      Auffuellen(puffer);
    }
  }
  if (puffer.size() > grenze) return Zugross(puffer.size(), grenze);

  const std::string name = Exportname(pfad, {});
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "Ramivo";
  static const Bilddatei keinBild;
  std::vector<std::array<int, 2>> material(baeume.size(), {-1, -1});
  for (std::size_t b = 0; b < baeume.size(); ++b) {
    for (int art = 0; art < 2; ++art) {
      if (!getragen[b][std::size_t(art)]) continue;
      const int bild = bildVon[b][std::size_t(art)];
      const Bildstelle* stelle = bild >= 0 ? &bilder[std::size_t(bild)] : nullptr;
      material[b][std::size_t(art)] = GltfMaterialAnlegen(
          model, baeume[b].Name + (art == 0 ? "_Bark" : "_Leaf"),
          art == 0 ? baeume[b].Aussehen.Holzfarbe : baeume[b].Aussehen.Blattfarbe,
          stelle ? stelle->Datei : keinBild, stelle ? stelle->Versatz : 0, stelle ? stelle->Name : std::string(),
          binaer, art == 1);
    }
  }
  for (std::size_t v = 0; v < varianten; ++v) {
    if (stehend[v] == 0) continue;
    const std::size_t b = std::size_t(plan.Varianten[v].Baum);
    Variantenteile& t = teile[v];
    const std::string& vname = plan.Varianten[v].Name;
    const std::string lod0 = optionen.Stufen ? "_LOD0" : "";
    // Mesh indices are stored in `teile`, where the place nodes and the instancing nodes find
    // them. Without levels, names carry no _LOD0.
    t.Voll[0].Mesh = NetzAnlegen(model, vname + lod0 + "_Wood", t.Voll[0], material[b][0], 32, true);
    if (t.MitLaub) t.Voll[1].Mesh = NetzAnlegen(model, vname + lod0 + "_Leaves", t.Voll[1], material[b][1], 32, true);
    if (!optionen.Stufen) continue;
    for (int stufe = 1; stufe < NetzStufen; ++stufe) {
      auto& s = t.Stufen[std::size_t(stufe - 1)];
      const std::string lod = "_LOD" + std::to_string(stufe);
      s[0].Mesh = NetzAnlegen(model, vname + lod + "_Wood", s[0], material[b][0], 32, true);
      if (t.MitLaub) s[1].Mesh = NetzAnlegen(model, vname + lod + "_Leaves", s[1], material[b][1], 32, true);
    }
    if (t.HatPlakat()) {
      // The sides lie next to each other in one picture: repeating would
      // blend the tree's foot into its top.
      const Bildstelle& bild = t.Plakatbild;
      const int plakatMaterial = GltfMaterialAnlegen(model, vname + "_Billboard", {1.0f, 1.0f, 1.0f}, bild.Datei,
                                                     bild.Versatz, bild.Name, binaer, true, true);
      t.Plakat.Mesh = NetzAnlegen(model, vname + "_LOD4_Billboard", t.Plakat, plakatMaterial, 32, true);
    }
  }

  tinygltf::Scene szene;
  szene.name = name;
  const int32_t anzahl = int32_t(plan.Plaetze.size());
  // Every place gets a root node named NAME_NNN with its translation. Rotation and scale are set
  // only when they differ from 0 and 1000, so defaults stay out of the file.
  for (int32_t i = 0; i < anzahl; ++i) {
    const Baumplatz& p = plan.Plaetze[std::size_t(i)];
    const std::string baumname = name + "_" + Nummer(i + 1, anzahl);
    tinygltf::Node wurzel;
    wurzel.name = baumname;
    double t[3], r[4], s[3];
    Lage(p, t, r, s);
    wurzel.translation = {t[0], t[1], t[2]};
    if (p.DrehungHundertstel != 0) wurzel.rotation = {r[0], r[1], r[2], r[3]};
    if (p.SkalaPromille != 1000) wurzel.scale = {s[0], s[1], s[2]};
    // A place's Baum indexes the variants, so the parts come from that variant.
    const Variantenteile& stelle = teile[std::size_t(p.Baum)];
    if (!optionen.Stufen) {
      if (stelle.Voll[0].Mesh >= 0) wurzel.children.push_back(Knoten(model, baumname + "_Wood", stelle.Voll[0].Mesh));
      if (stelle.Voll[1].Mesh >= 0)
        wurzel.children.push_back(Knoten(model, baumname + "_Leaves", stelle.Voll[1].Mesh));
    } else {
      wurzel.children = StufenknotenAnlegen(model, baumname, stelle);
    }
    model.nodes.push_back(wurzel);
    szene.nodes.push_back(int(model.nodes.size() - 1));
  }
  if (optionen.Stufen) model.extensionsUsed.push_back("MSFT_lod");

  // The ground: the area grown by the spacing on every side, at the trees'
  // feet, facing up.
  int boden = -1;
  if (optionen.Boden) {
    // Half extents in metres: (width + 2 * spacing) / 200. A width of 2000 cm with 300 cm spacing
    // gives 13, a plane 26 m across centred on the origin.
    const float x = float(double(optionen.BreiteCm + 2 * optionen.AbstandCm) / 200.0);
    const float z = float(double(optionen.TiefeCm + 2 * optionen.AbstandCm) / 200.0);
    const float ecken[4][6] = {{-x, 0, -z, 0, 1, 0}, {-x, 0, z, 0, 1, 0}, {x, 0, z, 0, 1, 0}, {x, 0, -z, 0, 1, 0}};
    // Both triangles wind counter-clockwise seen from above, matching the upward normals.
    const uint16_t dreiecke[6] = {0, 1, 2, 0, 2, 3};
    // Four corners make Kurz true, so NetzAnlegen reads the 2-byte indices written here. The 96
    // corner bytes keep the index block aligned.
    Teilstelle stelle;
    stelle.Ecken = puffer.size();
    puffer.append(reinterpret_cast<const char*>(ecken), sizeof ecken);
    stelle.Indizes = puffer.size();
    puffer.append(reinterpret_cast<const char*>(dreiecke), sizeof dreiecke);
    Auffuellen(puffer);
    stelle.Eckzahl = 4;
    stelle.Dreiecke = 2;
    const float min[3] = {-x, 0, -z}, max[3] = {x, 0, z};
    std::memcpy(stelle.Min, min, sizeof min);
    std::memcpy(stelle.Max, max, sizeof max);
    tinygltf::Material erde;
    erde.name = name + "_Ground";
    erde.pbrMetallicRoughness.baseColorFactor = {0.12, 0.16, 0.06, 1.0};
    erde.pbrMetallicRoughness.metallicFactor = 0.0;
    erde.pbrMetallicRoughness.roughnessFactor = 1.0;
    model.materials.push_back(erde);
    boden = NetzAnlegen(model, name + "_Ground", stelle, int(model.materials.size() - 1), 24, false);
    szene.nodes.push_back(Knoten(model, name + "_Ground", boden));
  }
  model.scenes.push_back(szene);
  model.defaultScene = 0;

  if (optionen.Instanzen) {
    model.extensionsUsed.push_back("EXT_mesh_gpu_instancing");
    tinygltf::Scene instanzen;
    instanzen.name = name + "_Instances";
    for (std::size_t v = 0; v < varianten; ++v) {
      if (stehend[v] == 0) continue;
      // The places of this variant's trees, in the stand's order.
      const uint64_t n = uint64_t(stehend[v]);
      const uint64_t ab = puffer.size();
      for (int feld = 0; feld < 3; ++feld) {
        for (const Baumplatz& p : plan.Plaetze) {
          if (std::size_t(p.Baum) != v) continue;
          double t[3], r[4], s[3];
          Lage(p, t, r, s);
          const double* quelle = feld == 0 ? t : feld == 1 ? r : s;
          for (int i = 0; i < (feld == 1 ? 4 : 3); ++i) {
            const float f = float(quelle[i]);
            puffer.append(reinterpret_cast<const char*>(&f), 4);
          }
        }
      }
      const int fl = TINYGLTF_COMPONENT_TYPE_FLOAT;
      tinygltf::Value::Object attribute;
      attribute["TRANSLATION"] = tinygltf::Value(Zugriff(model, Sicht(model, ab, n * 12, 0), 0, fl, n, TINYGLTF_TYPE_VEC3));
      attribute["ROTATION"] =
          tinygltf::Value(Zugriff(model, Sicht(model, ab + n * 12, n * 16, 0), 0, fl, n, TINYGLTF_TYPE_VEC4));
      attribute["SCALE"] =
          tinygltf::Value(Zugriff(model, Sicht(model, ab + n * 28, n * 12, 0), 0, fl, n, TINYGLTF_TYPE_VEC3));
      tinygltf::Value::Object erweiterung;
      erweiterung["attributes"] = tinygltf::Value(attribute);
      // Only the full LOD0 meshes are instanced. The nodes reuse the meshes of the first scene, so
      // no geometry is duplicated.
      for (int teil = 0; teil < 2; ++teil) {
        const int mesh = teile[v].Voll[std::size_t(teil)].Mesh;
        if (mesh < 0) continue;
        const int k = Knoten(model, plan.Varianten[v].Name + (teil == 0 ? "_Wood" : "_Leaves") + "_Instances", mesh);
        model.nodes[std::size_t(k)].extensions["EXT_mesh_gpu_instancing"] = tinygltf::Value(erweiterung);
        instanzen.nodes.push_back(k);
      }
    }
    if (boden >= 0) instanzen.nodes.push_back(Knoten(model, name + "_Ground_Instances", boden));
    model.scenes.push_back(instanzen);
  }
  if (puffer.size() > grenze) return Zugross(puffer.size(), grenze);

  if (binaer) {
    // The GLB's total is the 12-byte header, the 8-byte JSON chunk header, the JSON padded with
    // spaces to 4 bytes, and 8 plus the buffer when one exists. A 1001-byte JSON and a 5000-byte
    // buffer give 12 + 8 + 1004 + 8 + 5000 = 6032.
    std::string json = GltfDokumenttext(model, puffer.size(), {}, true);
    json.append(std::size_t(Aufgerundet(json.size()) - json.size()), ' ');
    const uint64_t laenge = 12 + 8 + json.size() + (puffer.empty() ? 0 : 8 + puffer.size());
    // The total is checked against the bound before it is cast to the header's 32-bit field.
    if (laenge > grenze) return Zugross(laenge, grenze);
    std::string kopf = "glTF";
    U32(kopf, 2);
    U32(kopf, uint32_t(laenge));
    U32(kopf, uint32_t(json.size()));
    U32(kopf, 0x4E4F534A);  // JSON
    kopf += json;
    if (!puffer.empty()) {
      U32(kopf, uint32_t(puffer.size()));
      U32(kopf, 0x004E4942);  // BIN
    }
    SichereDatei datei(pfad);
    datei.Schreiben(kopf);
    datei.Schreiben(puffer);
    // On failure, the error names the path and carries the writer's reason.
    if (!datei.Abschliessen()) return FehlerMit(Fehlerart::Datei, pfad + ": " + datei.Fehler(), pfad);
    bericht.Bytes = laenge;
  } else {
    // Everything is written before anything replaces an old file; the
    // document last, as it names the others.
    const std::string ordner = Verzeichnis(pfad);
    const std::string binName = basis + ".bin";
    std::vector<std::unique_ptr<SichereDatei>> dateien;
    dateien.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, binName)));
    dateien.back()->Schreiben(puffer);
    bericht.Bytes = puffer.size();
    std::vector<const Bildstelle*> alle;
    for (const Bildstelle& bild : bilder) alle.push_back(&bild);
    for (const Variantenteile& t : teile)
      if (t.HatPlakat()) alle.push_back(&t.Plakatbild);
    for (const Bildstelle* bild : alle) {
      dateien.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, bild->Name)));
      dateien.back()->Schreiben(bild->Datei.Daten);
      bericht.Bytes += bild->Datei.Daten.size();
    }
    const std::string text = GltfDokumenttext(model, puffer.size(), GltfUriTeil(binName), false) + "\n";
    dateien.push_back(std::make_unique<SichereDatei>(pfad));
    dateien.back()->Schreiben(text);
    bericht.Bytes += text.size();
    if (bericht.Bytes > grenze) return Zugross(bericht.Bytes, grenze);
    // Every file is checked for a good write before any is finalised, so a failed write finalises
    // none of them.
    for (const auto& d : dateien)
      if (!d->Gut()) return FehlerMit(Fehlerart::Datei, pfad + ": " + d->Fehler(), pfad);
    for (const auto& d : dateien)
      if (!d->Abschliessen()) return FehlerMit(Fehlerart::Datei, pfad + ": " + d->Fehler(), pfad);
  }
  // The final step is reported; its answer is ignored, as nothing is left to stop.
  if (fortschritt) fortschritt(gesamt + 1, gesamt + 1);
  return bericht;
}

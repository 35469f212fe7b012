#include "FbxExport.h"
#include "Stufenexport.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <cstring>
#include <memory>
#include <new>

#include "Dateinamen.h"
#include "Exportbilder.h"
#include "Exportnetz.h"
#include "SicheresSchreiben.h"
#include "Windexport.h"
#include "geometry/Wind.h"

namespace {

// assimp's FBX writer declares a unit of 1 cm.
constexpr float ZentimeterJeMeter = 100.0f;

// A part's prepared triangles as assimp takes them.
struct Teilnetz {
  std::vector<float> Positionen, Normalen, Texturkoordinaten;
  std::vector<uint32_t> Indizes;
  // The wind data: RGBA per corner (vertex colour), two values per corner
  // (the second texture coordinate set); empty without.
  std::vector<float> Windfarben, Windkoordinaten;
  std::size_t Ecken() const { return Positionen.size() / 3; }
  std::size_t Dreiecke() const { return Indizes.size() / 3; }
};

void WindAnhaengen(Teilnetz& t, const Windwerte& w, Windlayout layout) {
  // The numbers the glTF export's normalised attributes hold, so that both
  // formats carry the same data.
  const Windfelder f = WindWieGespeichert(w, layout);
  if (f.Farbe) t.Windfarben.insert(t.Windfarben.end(), f.FarbeWert, f.FarbeWert + 4);
  if (f.UV) t.Windkoordinaten.insert(t.Windkoordinaten.end(), f.UVWert, f.UVWert + 2);
}

class Sammler : public Netzsenke {
public:
  explicit Sammler(Teilnetz& ziel) : m_ziel(ziel) {}
  // The wind values stream beside the points; a corner takes those of the
  // point whose call made it.
  void WindSetzen(const Windstrom* wind, Windlayout layout) { m_wind = wind, m_layout = layout; }
  void Ecke(const Netzecke& e) override {
    for (int i = 0; i < 3; ++i) m_ziel.Positionen.push_back(e.Pos[i] * ZentimeterJeMeter);
    m_ziel.Normalen.insert(m_ziel.Normalen.end(), e.Normale, e.Normale + 3);
    m_ziel.Texturkoordinaten.insert(m_ziel.Texturkoordinaten.end(), e.UV, e.UV + 2);
    if (m_wind) WindAnhaengen(m_ziel, m_wind->Werte(), m_layout);
  }
  void Dreieck(uint32_t a, uint32_t b, uint32_t c) override {
    m_ziel.Indizes.insert(m_ziel.Indizes.end(), {a, b, c});
  }

private:
  Teilnetz& m_ziel;
  const Windstrom* m_wind = nullptr;
  Windlayout m_layout = Windlayout::Aus;
};

// `wind`: the layout of the wind data, Aus for none.
bool Sammeln(Exportquelle& quelle, Exportteil teil, Windlayout wind, Teilnetz& netz) {
  Sammler sammler(netz);
  Aufbereitung aufbereitung(sammler, teil == Exportteil::Laub, nullptr);
  if (wind == Windlayout::Aus) {
    const bool gelaufen = quelle.Ausgeben(teil, Blattecken::Flach, aufbereitung);
    return aufbereitung.Abschliessen() && gelaufen;
  }
  std::unique_ptr<Windfolge> folge = quelle.Wind(teil);
  if (!folge) return false;
  Windstrom strom(aufbereitung, std::move(folge), wind, WindformVon(wind, false, teil == Exportteil::Laub), 1.0);
  sammler.WindSetzen(&strom, wind);
  const bool gelaufen = quelle.Ausgeben(teil, Blattecken::Flach, strom) && strom.Stimmig();
  sammler.WindSetzen(nullptr, wind);
  return aufbereitung.Abschliessen() && gelaufen;
}

aiMesh* NetzAnlegen(const std::string& name, const Teilnetz& t, unsigned material) {
  auto m = std::make_unique<aiMesh>();
  m->mName = aiString(name);
  m->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  m->mMaterialIndex = material;
  const auto ecken = unsigned(t.Ecken());
  m->mNumVertices = ecken;
  m->mVertices = new aiVector3D[ecken];
  m->mNormals = new aiVector3D[ecken];
  m->mTextureCoords[0] = new aiVector3D[ecken];
  m->mNumUVComponents[0] = 2;
  for (unsigned i = 0; i < ecken; ++i) {
    const float* p = &t.Positionen[3 * std::size_t(i)];
    const float* n = &t.Normalen[3 * std::size_t(i)];
    const float* uv = &t.Texturkoordinaten[2 * std::size_t(i)];
    m->mVertices[i] = aiVector3D(p[0], p[1], p[2]);
    m->mNormals[i] = aiVector3D(n[0], n[1], n[2]);
    m->mTextureCoords[0][i] = aiVector3D(uv[0], uv[1], 0.0f);
  }
  if (t.Windfarben.size() == 4 * std::size_t(ecken)) {
    m->mColors[0] = new aiColor4D[ecken];
    for (unsigned i = 0; i < ecken; ++i) {
      const float* c = &t.Windfarben[4 * std::size_t(i)];
      m->mColors[0][i] = aiColor4D(c[0], c[1], c[2], c[3]);
    }
  }
  if (t.Windkoordinaten.size() == 2 * std::size_t(ecken)) {
    m->mTextureCoords[1] = new aiVector3D[ecken];
    m->mNumUVComponents[1] = 2;
    for (unsigned i = 0; i < ecken; ++i)
      m->mTextureCoords[1][i] = aiVector3D(t.Windkoordinaten[2 * std::size_t(i)], t.Windkoordinaten[2 * std::size_t(i) + 1], 0.0f);
  }
  const auto dreiecke = unsigned(t.Dreiecke());
  m->mNumFaces = dreiecke;
  m->mFaces = new aiFace[dreiecke];
  for (unsigned i = 0; i < dreiecke; ++i) {
    aiFace& f = m->mFaces[i];
    f.mNumIndices = 3;
    f.mIndices = new unsigned[3];
    for (int k = 0; k < 3; ++k) f.mIndices[k] = t.Indizes[3 * std::size_t(i) + std::size_t(k)];
  }
  return m.release();
}

aiMaterial* MaterialAnlegen(const std::string& name, const Farbe& farbe, const std::string& bild,
                            bool ausgeschnitten) {
  auto* mat = new aiMaterial();
  const aiString n(name);
  mat->AddProperty(&n, AI_MATKEY_NAME);
  // Lit as the view lights it: diffuse only (lambert).
  const aiColor3D weiss(1.0f, 1.0f, 1.0f);
  const aiColor3D eigen(farbe.R, farbe.G, farbe.B);
  mat->AddProperty(bild.empty() ? &eigen : &weiss, 1, AI_MATKEY_COLOR_DIFFUSE);
  if (!bild.empty()) {
    const aiString pfad(bild);
    mat->AddProperty(&pfad, AI_MATKEY_TEXTURE_DIFFUSE(0));
    // The picture's alpha cuts the leaf out; readers take it from the
    // transparency slot.
    if (ausgeschnitten) mat->AddProperty(&pfad, AI_MATKEY_TEXTURE_OPACITY(0));
  }
  return mat;
}

aiNode* Knoten(const std::string& name, aiNode* eltern) {
  auto* k = new aiNode(name);
  k->mParent = eltern;
  return k;
}

void KinderSetzen(aiNode* eltern, const std::vector<aiNode*>& kinder) {
  if (kinder.empty()) return;
  eltern->mNumChildren = unsigned(kinder.size());
  eltern->mChildren = new aiNode*[kinder.size()];
  for (std::size_t i = 0; i < kinder.size(); ++i) eltern->mChildren[i] = kinder[i];
}

// The scene being put together: meshes, materials, and the nodes' tree.
struct Szene {
  std::vector<aiMesh*> Netze;
  std::vector<aiMaterial*> Materialien;

  // A node `name` under `eltern` with a mesh of its own; none for a part
  // without triangles (FBX readers stumble over empty meshes).
  aiNode* Teil(const std::string& name, const Teilnetz& t, unsigned material, aiNode* eltern) {
    if (t.Dreiecke() == 0) return nullptr;
    Netze.push_back(NetzAnlegen(name, t, material));
    aiNode* k = Knoten(name, eltern);
    k->mNumMeshes = 1;
    k->mMeshes = new unsigned[1]{unsigned(Netze.size() - 1)};
    return k;
  }
};

// Debian's assimp (5.2) writes binary FBX without the empty record that
// must close the list of a record's children, so its own reader and
// Blender refuse the file. The records are laid out again with it: each
// record is its header (end offset, property count, property bytes, name),
// its properties and its children up to its end offset.
class Blockenden {
public:
  explicit Blockenden(std::string alt) : m_alt(std::move(alt)) {}

  // The mended file; the file as it is when it has the empty records
  // already; empty when it cannot be read as a binary FBX.
  std::string Ergaenzt() {
    static const char kopf[] = "Kaydara FBX Binary  ";
    if (m_alt.size() < 27 || m_alt.compare(0, 20, kopf) != 0) return {};
    uint32_t version = 0;
    std::memcpy(&version, m_alt.data() + 23, 4);
    m_breit = version >= 7500;
    m_neu.assign(m_alt, 0, 27);
    std::size_t ort = 27;
    while (true) {
      if (ort + Kopflaenge() > m_alt.size()) return {};
      if (Zahl(ort) == 0) break;  // the empty record that ends the top level
      const std::size_t ende = Zahl(ort);
      if (!Satz(ort)) return m_fertig ? m_alt : std::string();
      ort = ende;
    }
    m_neu.append(Kopflaenge(), '\0');
    ort += Kopflaenge();
    // The footer: an id, four zero bytes, zeros up to a multiple of 16,
    // the version, 120 zeros and a closing id, as the writer made them.
    if (ort + 20 > m_alt.size()) return {};
    m_neu.append(m_alt, ort, 20);
    ort += 20;
    std::size_t rest = ort;
    while (rest < m_alt.size() && m_alt[rest] == '\0') ++rest;
    m_neu.append((16 - m_neu.size() % 16) % 16, '\0');
    m_neu.append(m_alt, rest, std::string::npos);
    return m_neu;
  }

private:
  std::size_t Kopflaenge() const { return m_breit ? 25 : 13; }
  uint64_t Zahl(std::size_t ort) const {
    if (m_breit) {
      uint64_t z = 0;
      std::memcpy(&z, m_alt.data() + ort, 8);
      return z;
    }
    uint32_t z = 0;
    std::memcpy(&z, m_alt.data() + ort, 4);
    return z;
  }
  void ZahlSetzen(std::size_t ort, uint64_t wert) {
    if (m_breit)
      std::memcpy(&m_neu[ort], &wert, 8);
    else {
      const auto w = uint32_t(wert);
      std::memcpy(&m_neu[ort], &w, 4);
    }
  }

  // Copies the record at `ort` with its children; false when it does not
  // read as one without closing records (m_fertig: it has them already).
  bool Satz(std::size_t ort) {
    const std::size_t k = Kopflaenge();
    const uint64_t ende = Zahl(ort);
    if (ende == 0) {
      m_fertig = true;
      return false;
    }
    const std::size_t feld = m_breit ? 8 : 4;
    const uint64_t eigenschaften = Zahl(ort + 2 * feld);
    const auto namenslaenge = uint8_t(m_alt[ort + 3 * feld]);
    const uint64_t kinderAb = ort + k + namenslaenge + eigenschaften;
    if (ende > m_alt.size() || kinderAb > ende) return false;
    const std::size_t neuAnfang = m_neu.size();
    m_neu.append(m_alt, ort, std::size_t(kinderAb - ort));
    std::size_t kind = std::size_t(kinderAb);
    const bool kinder = kind < ende;
    while (kind < ende) {
      if (kind + k > ende) return false;
      const std::size_t kindEnde = std::size_t(Zahl(kind));
      if (!Satz(kind)) return false;
      kind = kindEnde;
    }
    if (kinder) m_neu.append(k, '\0');
    ZahlSetzen(neuAnfang, m_neu.size());
    return true;
  }

  const std::string m_alt;
  std::string m_neu;
  bool m_breit = true;
  bool m_fertig = false;
};

// The file's bytes; `pfad` only names the file in an error.
Ergebnis<std::string> FbxKodieren(const aiScene* szene, const std::string& pfad) {
  Assimp::Exporter exporter;
  const aiExportDataBlob* blob = exporter.ExportToBlob(szene, "fbx", 0);
  if (blob == nullptr || blob->data == nullptr || blob->size == 0)
    return FehlerMit(Fehlerart::Beschaedigt, std::string("the FBX writer failed: ") + exporter.GetErrorString(), pfad);
  std::string fbx = Blockenden(std::string(static_cast<const char*>(blob->data), blob->size)).Ergaenzt();
  if (fbx.empty())
    return FehlerMit(Fehlerart::Beschaedigt, "the FBX writer made a file that does not read back", pfad);
  return fbx;
}

struct Bildeintrag {
  Bilddatei Datei;
  std::string Name;  // the file beside the .fbx
};

// One mesh level: its parts under `eltern` as `praefix`_Wood and
// `praefix`_Leaves. False when the emitters' numbering did not add up.
bool StufeAnlegen(Szene& szene, Exportquelle& quelle, const std::string& praefix, aiNode* eltern,
                  unsigned borke, unsigned blatt, Windlayout wind, std::vector<aiNode*>& kinder) {
  Teilnetz holz, laub;
  bool stimmig = Sammeln(quelle, Exportteil::Holz, wind, holz);
  if (aiNode* k = szene.Teil(praefix + "_Wood", holz, borke, eltern)) kinder.push_back(k);
  holz = {};
  if (quelle.MitLaub()) {
    stimmig = Sammeln(quelle, Exportteil::Laub, wind, laub) && stimmig;
    if (aiNode* k = szene.Teil(praefix + "_Leaves", laub, blatt, eltern)) kinder.push_back(k);
  }
  return stimmig;
}

Ergebnis<Exportbericht> Schreiben(const std::string& pfad, const std::vector<Exportquelle*>& stufen, bool kette,
                                  const Exportaussehen& aussehen, const Exportoptionen& optionen,
                                  const Fbxplakat* plakat, const Fbxfortschritt& fortschritt) {
  Exportbericht bericht;
  bool laub = false;
  for (Exportquelle* q : stufen) laub = laub || q->MitLaub();
  if (optionen.Wind != Windlayout::Aus)
    for (Exportquelle* q : stufen)
      if (!q->Wind(Exportteil::Holz))
        return FehlerMit(Fehlerart::Eingabe, "this tree has no wind values to export", pfad);
  const std::string ordner = Verzeichnis(pfad);
  const std::string basis = OhneEndung(Dateiname(pfad));
  const std::string name = Exportname(pfad, optionen);

  Bildeintrag bilder[3];
  {
    Baumbilder kodiert = BaumbilderKodieren(aussehen, laub, bericht.Hinweise);
    bilder[0].Datei = std::move(kodiert.Borke);
    bilder[1].Datei = std::move(kodiert.Blatt);
    if (plakat && !plakat->Png.empty()) bilder[2].Datei = {plakat->Png, "image/png", ".png"};
    const char* const namen[3] = {"_bark", "_leaf", "_billboard"};
    for (int i = 0; i < 3; ++i)
      if (!bilder[i].Datei.Daten.empty()) bilder[i].Name = basis + namen[i] + bilder[i].Datei.Endung;
  }

  auto szene = std::make_unique<aiScene>();
  Szene teile;
  teile.Materialien.push_back(MaterialAnlegen(name + "_Bark", aussehen.Holzfarbe, bilder[0].Name, false));
  teile.Materialien.push_back(MaterialAnlegen(name + "_Leaf", aussehen.Blattfarbe, bilder[1].Name, true));
  if (plakat)
    teile.Materialien.push_back(MaterialAnlegen(name + "_Billboard", aussehen.Blattfarbe, bilder[2].Name, true));

  // assimp writes the scene's root as the file's own root, not as a model:
  // the tree's root node NAME goes under it.
  szene->mRootNode = Knoten("RootNode", nullptr);
  aiNode* wurzel = Knoten(name, szene->mRootNode);
  KinderSetzen(szene->mRootNode, {wurzel});
  std::vector<aiNode*> kinder;
  const int gesamt = int(stufen.size()) + (plakat ? 1 : 0);
  bool stimmig = true;
  bool speicher = true;
  try {
    for (std::size_t i = 0; i < stufen.size(); ++i) {
      if (!kette) {
        stimmig = StufeAnlegen(teile, *stufen[i], name, wurzel, 0, 1, optionen.Wind, kinder) && stimmig;
      } else {
        const std::string stufe = name + "_LOD" + std::to_string(i);
        aiNode* knoten = Knoten(stufe, wurzel);
        kinder.push_back(knoten);
        std::vector<aiNode*> teilknoten;
        stimmig = StufeAnlegen(teile, *stufen[i], stufe, knoten, 0, 1, optionen.Wind, teilknoten) && stimmig;
        KinderSetzen(knoten, teilknoten);
      }
      if (fortschritt) fortschritt(int(i) + 1, gesamt);
    }
    if (plakat) {
      const std::string stufe = name + "_LOD" + std::to_string(stufen.size());
      aiNode* knoten = Knoten(stufe, wurzel);
      kinder.push_back(knoten);
      Teilnetz quads;
      for (const float p : plakat->Positionen) quads.Positionen.push_back(p * ZentimeterJeMeter);
      quads.Normalen = plakat->Normalen;
      quads.Texturkoordinaten = plakat->Texturkoordinaten;
      quads.Indizes = plakat->Indizes;
      if (optionen.Wind != Windlayout::Aus && !stufen.empty()) {
        // The billboard stands for the whole tree: it sways as the trunk.
        if (const std::unique_ptr<Windfolge> folge = stufen.front()->Wind(Exportteil::Holz))
          for (std::size_t k = 1; k < plakat->Positionen.size(); k += 3)
            WindAnhaengen(quads, PlakatWindwerte(plakat->Positionen[k] * 100.0f, folge->Bezug()), optionen.Wind);
      }
      std::vector<aiNode*> teilknoten;
      if (aiNode* k = teile.Teil(stufe + "_Billboard", quads, 2, knoten)) teilknoten.push_back(k);
      KinderSetzen(knoten, teilknoten);
      if (fortschritt) fortschritt(gesamt, gesamt);
    }
  } catch (const std::bad_alloc&) {
    speicher = false;
  }
  // The scene owns what was made from here on, and frees it.
  KinderSetzen(wurzel, kinder);
  szene->mNumMeshes = unsigned(teile.Netze.size());
  szene->mMeshes = new aiMesh*[teile.Netze.size() + 1];
  for (std::size_t i = 0; i < teile.Netze.size(); ++i) szene->mMeshes[i] = teile.Netze[i];
  szene->mNumMaterials = unsigned(teile.Materialien.size());
  szene->mMaterials = new aiMaterial*[teile.Materialien.size()];
  for (std::size_t i = 0; i < teile.Materialien.size(); ++i) szene->mMaterials[i] = teile.Materialien[i];
  if (!speicher) return FehlerMit(Fehlerart::Grenze, "not enough memory for the FBX export of this tree", pfad);
  if (!stimmig)
    return EmitterUnstimmig(pfad);

  // The bytes first, then the files: nothing replaces an old file unless
  // every write succeeded.
  Ergebnis<std::string> fbx = FbxKodieren(szene.get(), pfad);
  if (!fbx) return fbx.Problem();
  std::vector<std::unique_ptr<SichereDatei>> dateien;
  for (const Bildeintrag& b : bilder) {
    if (b.Name.empty()) continue;
    dateien.push_back(std::make_unique<SichereDatei>(PfadVerbinden(ordner, b.Name)));
    dateien.back()->Schreiben(b.Datei.Daten);
  }
  dateien.push_back(std::make_unique<SichereDatei>(pfad));
  dateien.back()->Schreiben(fbx.Wert());
  for (const auto& d : dateien)
    if (!d->Gut()) return FehlerMit(Fehlerart::Datei, d->Fehler(), d->Ziel());
  for (const auto& d : dateien)
    if (!d->Abschliessen()) return FehlerMit(Fehlerart::Datei, d->Fehler(), d->Ziel());
  return bericht;
}

}  // namespace

Ergebnis<Exportbericht> FbxSpeichern(const std::string& pfad, Exportquelle& quelle, const Exportaussehen& aussehen,
                                     const Exportoptionen& optionen) {
  return Schreiben(pfad, {&quelle}, false, aussehen, optionen, nullptr, {});
}

Ergebnis<Exportbericht> FbxKetteSpeichern(const std::string& pfad, const std::vector<Exportquelle*>& stufen,
                                          const Exportaussehen& aussehen, const Exportoptionen& optionen,
                                          const Fbxplakat* plakat, const Fbxfortschritt& fortschritt) {
  return Schreiben(pfad, stufen, true, aussehen, optionen, plakat, fortschritt);
}

Fbxplakat FbxplakatVon(const Plakatnetz& netz) {
  Fbxplakat plakat;
  plakat.Positionen = netz.Positionen;
  plakat.Normalen = netz.Normalen;
  plakat.Texturkoordinaten = netz.Texturkoordinaten;
  plakat.Indizes = netz.Indizes;
  plakat.Png = netz.Png;
  return plakat;
}

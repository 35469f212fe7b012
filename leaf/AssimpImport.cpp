#include "AssimpImport.h"

#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "base/DateiLesen.h"

// The library, as Debian builds it, checks its own state with assertions
// that end the program: a PLY file cut short after its header stopped the
// whole editor in the triangulation. This definition takes the place of the
// library's own handler (the executable's symbol comes first), and the
// importer turns the exception into an error of the one file.
namespace Assimp {
void aiAssertViolation(const char* ausdruck, const char* datei, int zeile) {
  throw std::runtime_error(std::string("internal check failed: ") + ausdruck + " (" + datei + ":" +
                           std::to_string(zeile) + ")");
}
}  // namespace Assimp

namespace {

class Speicherstrom : public Assimp::IOStream {
public:
  explicit Speicherstrom(std::string inhalt) : m_inhalt(std::move(inhalt)) {}
  size_t Read(void* ziel, size_t groesse, size_t anzahl) override {
    if (groesse == 0) return 0;
    const size_t stuecke = std::min(anzahl, (m_inhalt.size() - m_pos) / groesse);
    std::memcpy(ziel, m_inhalt.data() + m_pos, stuecke * groesse);
    m_pos += stuecke * groesse;
    return stuecke;
  }
  size_t Write(const void*, size_t, size_t) override { return 0; }
  aiReturn Seek(size_t versatz, aiOrigin herkunft) override {
    size_t ziel = versatz;
    if (herkunft == aiOrigin_CUR) ziel = m_pos + versatz;
    if (herkunft == aiOrigin_END) ziel = m_inhalt.size() - std::min(versatz, m_inhalt.size());
    if (ziel > m_inhalt.size()) return aiReturn_FAILURE;
    m_pos = ziel;
    return aiReturn_SUCCESS;
  }
  size_t Tell() const override { return m_pos; }
  size_t FileSize() const override { return m_inhalt.size(); }
  void Flush() override {}

private:
  std::string m_inhalt;
  size_t m_pos = 0;
};

// Reads only, and only regular files: a FIFO named by a material library
// must not hang the import.
class Leseweg : public Assimp::IOSystem {
public:
  explicit Leseweg(std::uint64_t hoechstens) : m_hoechstens(hoechstens) {}
  bool Exists(const char* pfad) const override { return RegulaereDatei(pfad); }
  char getOsSeparator() const override { return '/'; }
  Assimp::IOStream* Open(const char* pfad, const char* modus) override {
    if (std::strpbrk(modus, "wa+") != nullptr) return nullptr;
    std::string inhalt;
    if (DateiLesen(pfad, m_hoechstens, inhalt) != Leseausgang::Gelesen) return nullptr;
    return new Speicherstrom(std::move(inhalt));
  }
  void Close(Assimp::IOStream* strom) override { delete strom; }

private:
  std::uint64_t m_hoechstens;
};

bool HatDreiecke(const aiMesh& netz) {
  for (unsigned i = 0; i < netz.mNumFaces; ++i)
    if (netz.mFaces[i].mNumIndices == 3) return true;
  return false;
}

// The first node, depth first in the file's order, whose meshes hold
// triangles; `lage` becomes its transform relative to the scene.
const aiNode* ErsterKnoten(const aiScene& szene, const aiNode& knoten, const aiMatrix4x4& eltern,
                           aiMatrix4x4& lage) {
  const aiMatrix4x4 hier = eltern * knoten.mTransformation;
  for (unsigned i = 0; i < knoten.mNumMeshes; ++i) {
    const unsigned m = knoten.mMeshes[i];
    if (m < szene.mNumMeshes && HatDreiecke(*szene.mMeshes[m])) {
      lage = hier;
      return &knoten;
    }
  }
  for (unsigned i = 0; i < knoten.mNumChildren; ++i)
    if (const aiNode* k = ErsterKnoten(szene, *knoten.mChildren[i], hier, lage)) return k;
  return nullptr;
}

AssimpErgebnis Fehler(std::string meldung) { return {false, std::move(meldung), {}}; }

// The PLY reader makes room for every element its header announces before it
// reads one: a header of a hundred million points in a file of a few bytes
// took it most of a minute. No element takes less than a byte.
std::string PlyKopfPruefen(const std::string& inhalt) {
  if (inhalt.compare(0, 3, "ply") != 0) return {};
  const std::size_t kopfende = inhalt.find("end_header");
  // Without it the reader looked for it forever.
  if (kopfende == std::string::npos) return "the PLY header has no \"end_header\".";
  std::size_t pos = 0;
  while (pos < inhalt.size() && pos < kopfende) {
    std::size_t zeilenende = inhalt.find('\n', pos);
    if (zeilenende == std::string::npos) zeilenende = inhalt.size();
    const std::string zeile = inhalt.substr(pos, zeilenende - pos);
    pos = zeilenende + 1;
    if (zeile.compare(0, 8, "element ") != 0) continue;
    const std::size_t zahl = zeile.find_last_of(' ');
    const unsigned long long anzahl = std::strtoull(zeile.c_str() + zahl + 1, nullptr, 10);
    if (anzahl > inhalt.size())
      return "the header announces " + std::to_string(anzahl) + " elements in a file of " +
             std::to_string(inhalt.size()) + " bytes.";
  }
  return {};
}

// The COLLADA reader does not step over a character other than a digit or a
// blank in an index list: it stored the same index again and again until the
// memory was full.
std::string DaeIndizesPruefen(const std::string& inhalt) {
  if (inhalt.find("<COLLADA") == std::string::npos) return {};
  for (const std::string marke : {"<p>", "<vcount>", "<v>"}) {
    for (std::size_t pos = inhalt.find(marke); pos != std::string::npos; pos = inhalt.find(marke, pos + 1)) {
      const std::size_t anfang = pos + marke.size();
      const std::size_t ende = std::min(inhalt.find('<', anfang), inhalt.size());
      if (inhalt.find_first_not_of("0123456789 \t\r\n", anfang) < ende)
        return "an index list of the COLLADA file holds a character that is not a digit.";
    }
  }
  return {};
}

}  // namespace

AssimpErgebnis AssimpLesen(const std::string& pfad, std::uint64_t hoechstens) {
  std::string probe;
  const Leseausgang ausgang = DateiLesen(pfad, hoechstens, probe);
  if (ausgang != Leseausgang::Gelesen) return Fehler(Lesefehlertext(ausgang) + ".");
  if (std::string falsch = PlyKopfPruefen(probe); !falsch.empty()) return Fehler(falsch);
  if (std::string falsch = DaeIndizesPruefen(probe); !falsch.empty()) return Fehler(falsch);
  probe.clear();

  Assimp::Importer importer;
  importer.SetIOHandler(new Leseweg(hoechstens));  // the importer owns it
  const aiScene* szene = nullptr;
  try {
    szene = importer.ReadFile(pfad, aiProcess_Triangulate | aiProcess_ValidateDataStructure);
  } catch (const std::exception& e) {
    return Fehler(std::string("the file cannot be read as a mesh (") + e.what() + ").");
  }
  if (szene == nullptr || szene->mRootNode == nullptr)
    return Fehler(std::string("the file cannot be read as a mesh (") + importer.GetErrorString() + ").");

  aiMatrix4x4 lage;
  const aiNode* knoten = ErsterKnoten(*szene, *szene->mRootNode, aiMatrix4x4(), lage);
  if (knoten == nullptr) return Fehler("The file holds no mesh with triangles; there is no leaf in it.");

  std::vector<const aiMesh*> netze;
  bool texturiert = true;
  for (unsigned i = 0; i < knoten->mNumMeshes; ++i) {
    const unsigned m = knoten->mMeshes[i];
    if (m >= szene->mNumMeshes || !HatDreiecke(*szene->mMeshes[m])) continue;
    netze.push_back(szene->mMeshes[m]);
    texturiert = texturiert && szene->mMeshes[m]->HasTextureCoords(0);
  }

  AssimpErgebnis ergebnis;
  ergebnis.Erfolg = true;
  Rohblatt& blatt = ergebnis.Netz;
  std::vector<CVektor> punkte;
  std::map<std::tuple<float, float, float>, int64_t> punktindex;
  std::map<std::pair<float, float>, int64_t> texturindex;
  for (const aiMesh* netz : netze) {
    std::vector<int64_t> ecke(netz->mNumVertices), texturecke(netz->mNumVertices);
    for (unsigned v = 0; v < netz->mNumVertices; ++v) {
      const aiVector3D P = lage * netz->mVertices[v];
      const aiVector3D st = texturiert ? netz->mTextureCoords[0][v] : aiVector3D();
      // Not-a-number has no place in the ordering below.
      if (!std::isfinite(P.x) || !std::isfinite(P.y) || !std::isfinite(P.z) || !std::isfinite(st.x) ||
          !std::isfinite(st.y))
        return Fehler("The object's coordinates are too large or not numbers; it cannot be scaled into the leaf.");
      const auto [eintrag, neu] = punktindex.emplace(std::make_tuple(P.x, P.y, P.z), int64_t(punkte.size()));
      // The leaf's axes are the file's (Z, Y, X).
      if (neu) punkte.push_back({P.z, P.y, P.x});
      ecke[v] = eintrag->second;
      if (texturiert) {
        const auto [t, tneu] =
            texturindex.emplace(std::make_pair(st.x, st.y), int64_t(blatt.Texturpunkte.size()));
        if (tneu) blatt.Texturpunkte.push_back({st.x, st.y});
        texturecke[v] = t->second;
      }
    }
    for (unsigned f = 0; f < netz->mNumFaces; ++f) {
      const aiFace& flaeche = netz->mFaces[f];
      if (flaeche.mNumIndices != 3) continue;  // points and lines
      const unsigned* i = flaeche.mIndices;
      blatt.Dreiecke.push_back({ecke[i[0]], ecke[i[1]], ecke[i[2]]});
      if (texturiert) blatt.Texturdreiecke.push_back({texturecke[i[0]], texturecke[i[1]], texturecke[i[2]]});
    }
  }
  blatt.Punktzahl = punkte.size();
  if (punkte.size() > std::size_t(MaxBlattPunkte)) punkte.resize(std::size_t(MaxBlattPunkte));
  blatt.Punkte = std::move(punkte);
  return ergebnis;
}

std::vector<std::string> AssimpEndungen() {
  std::string liste;
  Assimp::Importer().GetExtensionList(liste);
  std::vector<std::string> endungen;
  std::size_t anfang = 0;
  while (anfang < liste.size()) {
    std::size_t ende = liste.find(';', anfang);
    if (ende == std::string::npos) ende = liste.size();
    std::string e = liste.substr(anfang, ende - anfang);
    if (e.rfind("*.", 0) == 0) e.erase(0, 2);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!e.empty()) endungen.push_back(e);
    anfang = ende + 1;
  }
  return endungen;
}

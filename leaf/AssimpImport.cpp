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
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <sstream>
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

namespace fs = std::filesystem;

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
// must not hang the import. Every file but the leaf file itself must lie in
// the leaf file's folder or below it, also after following links: a buffer
// named "../../etc/passwd" or "/etc/passwd", or a link leading out, is not
// opened, and the import is refused afterwards with its name.
class Leseweg : public Assimp::IOSystem {
public:
  Leseweg(fs::path datei, std::uint64_t hoechstens)
      : m_datei(std::move(datei)), m_ordner(m_datei.parent_path()), m_hoechstens(hoechstens) {
    std::error_code fehler;
    m_echterOrdner = fs::canonical(m_ordner, fehler);
  }
  bool Exists(const char* pfad) const override {
    const std::optional<fs::path> ziel = Ziel(pfad);
    return ziel && RegulaereDatei(ziel->string());
  }
  char getOsSeparator() const override { return '/'; }
  Assimp::IOStream* Open(const char* pfad, const char* modus) override {
    if (std::strpbrk(modus, "wa+") != nullptr) return nullptr;
    const std::optional<fs::path> ziel = Ziel(pfad);
    if (!ziel) return nullptr;
    std::string inhalt;
    if (DateiLesen(ziel->string(), m_hoechstens, inhalt) != Leseausgang::Gelesen) return nullptr;
    return new Speicherstrom(std::move(inhalt));
  }
  void Close(Assimp::IOStream* strom) override { delete strom; }

  // The first reference that was refused, as the file named it, or "".
  const std::string& Abgelehnt() const { return m_abgelehnt; }

private:
  // The file to open for `pfad`, or nothing when it lies outside the folder.
  std::optional<fs::path> Ziel(const char* pfad) const {
    const std::string ordner = m_ordner.string() + "/";
    std::string wie = pfad;  // as the file wrote it
    if (wie.compare(0, ordner.size(), ordner) == 0) wie.erase(0, ordner.size());
    // The readers put the folder before whatever the file names, also
    // before an absolute path ("folder//etc/passwd"), and some retry a
    // relative one so ("folder//leaf.bin"). An absolute path that names
    // something outside is what the file meant, and refused by name; any
    // other is taken inside the folder, where it may or may not be.
    fs::path roh(wie);
    if (roh.is_absolute()) {
      std::error_code fehler;
      const fs::path aussen = roh.lexically_normal();
      if (!Innen(aussen, m_ordner) && fs::exists(aussen, fehler)) {
        if (m_abgelehnt.empty()) m_abgelehnt = wie;
        return std::nullopt;
      }
      if (!Innen(aussen, m_ordner)) roh = roh.relative_path();
    }
    const fs::path ziel = (roh.is_absolute() ? roh : m_ordner / roh).lexically_normal();
    if (ziel == m_datei) return ziel;
    if (Innen(ziel, m_ordner)) {
      // A link (the file or a folder on the way) may still lead out.
      std::error_code fehler;
      const fs::path echt = fs::weakly_canonical(ziel, fehler);
      if (!fehler && !m_echterOrdner.empty() && Innen(echt, m_echterOrdner)) return ziel;
    }
    if (m_abgelehnt.empty()) m_abgelehnt = wie;
    return std::nullopt;
  }
  static bool Innen(const fs::path& ziel, const fs::path& ordner) {
    const fs::path weg = ziel.lexically_relative(ordner);
    return !weg.empty() && *weg.begin() != ".." && *weg.begin() != ".";
  }

  fs::path m_datei;
  fs::path m_ordner;
  fs::path m_echterOrdner;
  std::uint64_t m_hoechstens;
  mutable std::string m_abgelehnt;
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

std::string Kleingeschrieben(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

Fehler Kaputt(std::string meldung) { return FehlerMit(Fehlerart::Beschaedigt, std::move(meldung)); }

// The PLY reader makes room for every element its header announces before it
// reads one: a header of a hundred million points in a file of a few bytes
// took it most of a minute. No element takes less than a byte.
std::string PlyKopfPruefen(const std::string& inhalt) {
  if (inhalt.compare(0, 3, "ply") != 0) return {};
  // Without it the reader looked for it forever, and so it did when the
  // word did not stand on a line of its own ("end_header" and more).
  std::size_t kopfende = inhalt.find("\nend_header");
  while (kopfende != std::string::npos) {
    const std::size_t danach = kopfende + 11;
    if (danach == inhalt.size() || inhalt[danach] == '\n' || inhalt[danach] == '\r') break;
    kopfende = inhalt.find("\nend_header", danach);
  }
  if (kopfende == std::string::npos) return "the PLY header has no \"end_header\" line.";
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

std::uint32_t U32(const std::string& d, std::size_t pos) {
  std::uint32_t wert = 0;
  for (int i = 0; i < 4; ++i) wert |= std::uint32_t(std::uint8_t(d[pos + std::size_t(i)])) << (8 * i);
  return wert;
}

// The lengths in a binary glTF's header: the reader took the JSON chunk's
// length at its word and reserved gigabytes for it, and read a file whose
// total length lies as if it were whole.
std::string GlbKopfPruefen(const std::string& inhalt) {
  if (inhalt.compare(0, 4, "glTF") != 0) return {};
  if (inhalt.size() < 20) return "the binary glTF file is shorter than its header.";
  const std::uint32_t gesamt = U32(inhalt, 8), json = U32(inhalt, 12);
  if (gesamt != inhalt.size())
    return "the binary glTF header gives a length of " + std::to_string(gesamt) + " bytes, but the file has " +
           std::to_string(inhalt.size()) + ".";
  if (json > inhalt.size() - 20)
    return "the binary glTF's JSON part announces " + std::to_string(json) + " bytes in a file of " +
           std::to_string(inhalt.size()) + ".";
  return {};
}

// What the OBJ reader lets pass: "nan" read as 0, a texture index past the
// list dropped the texture silently, and many thousands of objects kept it
// busy for most of its time limit. A leaf is one object of a few thousand
// points.
std::string ObjPruefen(const std::string& inhalt) {
  constexpr std::size_t MaxObjekte = 10000;
  std::size_t zeilennummer = 0, objekte = 0;
  int64_t anzahl[3] = {0, 0, 0};  // v, vt, vn
  struct Verweis {
    std::size_t zeile;
    int art;
    int64_t index;
  };
  std::vector<Verweis> verweise;
  std::size_t pos = 0;
  while (pos < inhalt.size()) {
    std::size_t ende = inhalt.find('\n', pos);
    if (ende == std::string::npos) ende = inhalt.size();
    const std::string zeile = inhalt.substr(pos, ende - pos);
    pos = ende + 1;
    ++zeilennummer;
    std::istringstream woerter(zeile);
    std::string kennung;
    woerter >> kennung;
    if (kennung == "o" || kennung == "g") {
      if (++objekte > MaxObjekte)
        return "the OBJ file holds more than " + std::to_string(MaxObjekte) + " objects and groups; a leaf is one object.";
    } else if (kennung == "v" || kennung == "vt" || kennung == "vn") {
      ++anzahl[kennung == "v" ? 0 : kennung == "vt" ? 1 : 2];
      std::string wort;
      while (woerter >> wort) {
        char* rest = nullptr;
        const double zahl = std::strtod(wort.c_str(), &rest);
        if (*rest != '\0' || !std::isfinite(zahl))
          return "line " + std::to_string(zeilennummer) + ": \"" + wort.substr(0, 40) + "\" is not a finite number.";
      }
    } else if (kennung == "f") {
      std::string ecke;
      while (woerter >> ecke) {
        // v, v/vt, v//vn, v/vt/vn; negative counts back from the end so far.
        std::size_t anfang = 0;
        for (int art = 0; art < 3 && anfang <= ecke.size(); ++art) {
          std::size_t schnitt = ecke.find('/', anfang);
          if (schnitt == std::string::npos) schnitt = ecke.size();
          const std::string teil = ecke.substr(anfang, schnitt - anfang);
          anfang = schnitt + 1;
          if (teil.empty()) continue;
          const long long index = std::strtoll(teil.c_str(), nullptr, 10);
          const int64_t absolut = index < 0 ? anzahl[art] + index + 1 : index;
          if (index == 0 || absolut < 1) return "line " + std::to_string(zeilennummer) + ": the index " + teil + " is not one.";
          verweise.push_back({zeilennummer, art, absolut});
        }
      }
    }
  }
  static const char* const namen[3] = {"points", "texture coordinates", "normals"};
  for (const Verweis& v : verweise)
    if (v.index > anzahl[v.art])
      return "line " + std::to_string(v.zeile) + ": the index " + std::to_string(v.index) + " lies outside the " +
             std::to_string(anzahl[v.art]) + " " + namen[v.art] + " of the file.";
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

Ergebnis<Rohblatt> AssimpLesen(const std::string& pfad, std::uint64_t hoechstens) {
  std::string probe;
  const Leseausgang ausgang = DateiLesen(pfad, hoechstens, probe);
  if (ausgang != Leseausgang::Gelesen) return FehlerMit(Fehlerart::Datei, Lesefehlertext(ausgang) + ".");
  if (std::string falsch = PlyKopfPruefen(probe); !falsch.empty()) return Kaputt(falsch);
  if (std::string falsch = GlbKopfPruefen(probe); !falsch.empty()) return Kaputt(falsch);
  if (Kleingeschrieben(fs::path(pfad).extension().string()) == ".obj")
    if (std::string falsch = ObjPruefen(probe); !falsch.empty()) return Kaputt(falsch);
  if (std::string falsch = DaeIndizesPruefen(probe); !falsch.empty()) return Kaputt(falsch);
  probe.clear();

  // Relative references resolve against the leaf file's folder, whatever
  // the working folder.
  std::error_code fehler;
  const fs::path datei = fs::absolute(pfad, fehler).lexically_normal();
  if (fehler) return FehlerMit(Fehlerart::Datei, "the file's folder cannot be found (" + fehler.message() + ").");
  Assimp::Importer importer;
  auto* leseweg = new Leseweg(datei, hoechstens);
  importer.SetIOHandler(leseweg);  // the importer owns it
  const aiScene* szene = nullptr;
  std::string grund;
  try {
    szene = importer.ReadFile(datei.string(), aiProcess_Triangulate | aiProcess_ValidateDataStructure);
  } catch (const std::bad_alloc&) {
    throw;  // the leaf reader names the memory limit
  } catch (const std::exception& e) {
    grund = e.what();
  }
  if (!leseweg->Abgelehnt().empty())
    return Kaputt("the file refers to \"" + leseweg->Abgelehnt() +
                 "\", which lies outside the leaf file's folder; what a leaf refers to (buffers, pictures, "
                 "material libraries, inlined files) must lie in its folder or below it.");
  if (szene == nullptr && grund.empty()) grund = importer.GetErrorString();
  // The library catches running out of memory itself and keeps only the
  // exception's name: the caller knows the limit and says so.
  if (szene == nullptr && grund == "std::bad_alloc") throw std::bad_alloc();
  if (szene == nullptr || szene->mRootNode == nullptr)
    return Kaputt("the file cannot be read as a mesh (" + grund + ").");

  aiMatrix4x4 lage;
  const aiNode* knoten = ErsterKnoten(*szene, *szene->mRootNode, aiMatrix4x4(), lage);
  if (knoten == nullptr) return Kaputt("The file holds no mesh with triangles; there is no leaf in it.");

  std::vector<const aiMesh*> netze;
  bool texturiert = true;
  for (unsigned i = 0; i < knoten->mNumMeshes; ++i) {
    const unsigned m = knoten->mMeshes[i];
    if (m >= szene->mNumMeshes || !HatDreiecke(*szene->mMeshes[m])) continue;
    netze.push_back(szene->mMeshes[m]);
    texturiert = texturiert && szene->mMeshes[m]->HasTextureCoords(0);
  }

  Rohblatt blatt;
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
        return Kaputt("The object's coordinates are too large or not numbers; it cannot be scaled into the leaf.");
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
  return blatt;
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

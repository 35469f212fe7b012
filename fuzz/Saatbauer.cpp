// Writes the fuzz targets' seed corpus, fuzz/corpus/<target>/, from what the
// project itself makes: tree files of every layout version (the tests'
// field-by-field writer and the presets), the leaves of the leaf tests,
// pictures, a settings file and a language file written by the program's
// own writers. Small on purpose: a seed only has to reach a reader's paths.
//
//   saatbauer SOURCE_FOLDER CORPUS_FOLDER
// (cmake --build build/fuzz --target fuzz_corpus)

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "files/Einstellungen.h"
#include "files/test/AlteBaumdatei.h"
#include "language/Sprache.h"

namespace fs = std::filesystem;

namespace {

fs::path Quelle;
fs::path Ziel;

void Schreiben(const std::string& ziel, const std::string& name, const std::string& inhalt) {
  fs::create_directories(Ziel / ziel);
  std::ofstream aus(Ziel / ziel / name, std::ios::binary);
  aus << inhalt;
  if (!aus) throw std::runtime_error("cannot write " + (Ziel / ziel / name).string());
}

std::string Lesen(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) throw std::runtime_error("cannot read " + pfad.string());
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// Tree files: every version whose layout differs from the one before, one
// with texture points, and three presets as the program saves them.
void Baumdateien() {
  for (int32_t version : {1, 2, 5, 6, 7, 9, 10, 12, 14, 15, 16, 18, 19}) {
    AlterBaum baum;
    baum.Version = version;
    baum.Tabelle.resize(version >= 5 ? Zufallsgroesse : 0, 0.25f);
    if (version >= 9) baum.BlattName = "blatt.jpg";
    if (version >= 10) baum.BorkeName = "borke.bmp";
    if (version >= 14) {
      baum.Texturpunkte = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      baum.Texturdreiecke = baum.Dreiecke;
    }
    const std::string name = "version" + std::to_string(version) + ".dryx";
    Schreiben("dryx_fuzz", name, baum.Bytes());
    Schreiben("dryx_parsen_fuzz", name, baum.Bytes());
  }
  for (const char* vorlage : {"strauch", "palme", "tanne"}) {
    const std::string inhalt = Lesen(Quelle / "presets" / (std::string(vorlage) + ".dryx"));
    Schreiben("dryx_fuzz", std::string(vorlage) + ".dryx", inhalt);
    Schreiben("dryx_parsen_fuzz", std::string(vorlage) + ".dryx", inhalt);
  }
}

// VRML leaves: the leaf tests' own files and the ones made by other programs.
void Vrml() {
  const fs::path daten = Quelle / "leaf" / "test" / "data";
  for (const fs::path& p : {daten / "dreipunkt.wrl", daten / "quadrat_textur.wrl", daten / "vertauscht.wrl",
                            daten / "blender" / "meshlab_blatt.wrl", daten / "blender" / "octave_blatt.wrl"})
    Schreiben("wrl_fuzz", p.filename().string(), Lesen(p));
}

// Leaf objects for assimp: the first byte picks the extension in the order
// of BlattobjektFuzz.cpp's table (the plane is the first, Y-Z).
void Blattobjekte() {
  const std::vector<std::string> endungen{"obj", "ply", "stl", "gltf", "glb", "dae", "fbx", "3ds", "x3d", "off"};
  auto seed = [&](const std::string& name, const std::string& endung, const std::string& inhalt) {
    const auto i = std::find(endungen.begin(), endungen.end(), endung) - endungen.begin();
    Schreiben("blattobjekt_fuzz", name, std::string(1, char(i)) + inhalt);
  };
  // Blender's exports of one leaf (the glTF with its buffer inside: the
  // target reads one file only).
  const fs::path blender = Quelle / "leaf" / "test" / "data" / "blender";
  for (const char* name : {"blatt.obj", "blatt.ply", "blatt.stl", "blatt.glb", "blatt.dae", "blatt.x3d"}) {
    const fs::path p = blender / name;
    seed(p.filename().string(), p.extension().string().substr(1), Lesen(p));
  }
  // Plain text meshes with quads, normals and texture coordinates.
  seed("quad.obj", "obj",
       "v 0 0 0\nv 0 1 0.5\nv 0 2 0\nv 0 1 -0.5\nvt 0 0\nvt 1 0.5\nvt 0 1\nvt 0 0.5\n"
       "vn 1 0 0\nf 1/1/1 2/2/1 3/3/1 4/4/1\n");
  seed("quad.ply", "ply",
       "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
       "property float s\nproperty float t\nelement face 1\nproperty list uchar int vertex_indices\n"
       "end_header\n0 0 0 0 0\n0 1 0.5 1 0.5\n0 2 0 0 1\n0 1 -0.5 0 0.5\n4 0 1 2 3\n");
  seed("dreieck.stl", "stl",
       "solid blatt\nfacet normal 1 0 0\nouter loop\nvertex 0 0 0\nvertex 0 1 0.5\nvertex 0 2 0\n"
       "endloop\nendfacet\nendsolid blatt\n");
  seed("quad.off", "off", "OFF\n4 1 0\n0 0 0\n0 1 0.5\n0 2 0\n0 1 -0.5\n4 0 1 2 3\n");
}

std::string Jpeg(int breite, int hoehe, bool grau, bool progressiv) {
  jpeg_compress_struct info{};
  jpeg_error_mgr fehler{};
  info.err = jpeg_std_error(&fehler);
  jpeg_create_compress(&info);
  unsigned char* puffer = nullptr;
  unsigned long groesse = 0;
  jpeg_mem_dest(&info, &puffer, &groesse);
  info.image_width = JDIMENSION(breite);
  info.image_height = JDIMENSION(hoehe);
  info.input_components = grau ? 1 : 3;
  info.in_color_space = grau ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 50, TRUE);
  if (progressiv) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> zeile(std::size_t(breite) * std::size_t(info.input_components));
  for (int y = 0; y < hoehe; ++y) {
    for (std::size_t i = 0; i < zeile.size(); ++i) zeile[i] = static_cast<unsigned char>(i * 13 + std::size_t(y) * 29);
    JSAMPROW z = zeile.data();
    jpeg_write_scanlines(&info, &z, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<char*>(puffer), groesse);
  std::free(puffer);
  return bytes;
}

void Le(std::string& s, uint32_t wert, int bytes) {
  for (int i = 0; i < bytes; ++i) s += char((wert >> (8 * i)) & 0xFF);
}

// A Windows bitmap with `bits` per pixel (1, 8 with a palette; 24, 32);
// a negative height stores the top row first.
std::string Bmp(int breite, int hoehe, int bits) {
  const uint32_t paletteneintraege = bits <= 8 ? (1u << bits) : 0;
  const uint32_t zeile = ((uint32_t(breite) * uint32_t(bits) + 31) / 32) * 4;
  const uint32_t hoehebetrag = uint32_t(hoehe < 0 ? -hoehe : hoehe);
  const uint32_t anfang = 14 + 40 + 4 * paletteneintraege;
  std::string s = "BM";
  Le(s, anfang + zeile * hoehebetrag, 4);
  Le(s, 0, 4);
  Le(s, anfang, 4);
  Le(s, 40, 4);
  Le(s, uint32_t(breite), 4);
  Le(s, uint32_t(hoehe), 4);
  Le(s, 1, 2);
  Le(s, uint32_t(bits), 2);
  Le(s, 0, 4);  // no compression
  Le(s, zeile * hoehebetrag, 4);
  Le(s, 2835, 4);
  Le(s, 2835, 4);
  Le(s, paletteneintraege, 4);
  Le(s, 0, 4);
  for (uint32_t i = 0; i < paletteneintraege; ++i) Le(s, i * 0x010203u, 4);
  for (uint32_t y = 0; y < hoehebetrag; ++y)
    for (uint32_t x = 0; x < zeile; ++x) s += char((x * 7 + y * 11) & 0xFF);
  return s;
}

void Bilder() {
  Schreiben("bild_fuzz", "farbe.jpg", Jpeg(16, 12, false, false));
  Schreiben("bild_fuzz", "grau.jpg", Jpeg(9, 7, true, false));
  Schreiben("bild_fuzz", "progressiv.jpg", Jpeg(16, 16, false, true));
  Schreiben("bild_fuzz", "bits24.bmp", Bmp(5, 3, 24));
  Schreiben("bild_fuzz", "bits32_oben.bmp", Bmp(4, -3, 32));
  Schreiben("bild_fuzz", "bits8.bmp", Bmp(6, 2, 8));
  Schreiben("bild_fuzz", "bits1.bmp", Bmp(9, 2, 1));
}

// The settings file and the language file as the program writes them.
void Einstellungen() {
  const fs::path pfad = Ziel / "einstellungen_fuzz" / "Ramivo.ini";
  fs::create_directories(pfad.parent_path());
  if (const Status s = EinstellungenSchreiben(pfad.string(), Farbe{0.25f, 0.5f, 1.0f}); !s)
    throw std::runtime_error(s.Problem().Meldung);
  Schreiben("einstellungen_fuzz", "kurz.ini", Lesen(pfad).substr(0, 10));
}

void Sprachdatei() {
  Sprachtabelle tabelle;
  Schreiben("sprache_fuzz", "englisch.lan", tabelle.Dateiinhalt());
  tabelle.TextSetzen(0, "Gr\xF6\xDF" "e");
  tabelle.TextSetzen(3, "Zweig=Ast");
  Schreiben("sprache_fuzz", "uebersetzt.lan", tabelle.Dateiinhalt());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: saatbauer SOURCE_FOLDER CORPUS_FOLDER\n";
    return 2;
  }
  Quelle = argv[1];
  Ziel = argv[2];
  try {
    Baumdateien();
    Vrml();
    Blattobjekte();
    Bilder();
    Einstellungen();
    Sprachdatei();
  } catch (const std::exception& e) {
    std::cerr << "saatbauer: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

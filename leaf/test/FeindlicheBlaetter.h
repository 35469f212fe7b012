#pragma once

// Hostile leaf object files, written by the tests themselves: one of each
// kind that once crashed, hung, exhausted or fooled the import. The command
// line's and the editor's tests read the same table.

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace feindlich {

namespace fs = std::filesystem;

inline std::string Schreiben(const fs::path& pfad, const std::string& inhalt) {
  std::ofstream(pfad, std::ios::binary) << inhalt;
  return pfad.string();
}

inline void U32(std::string& aus, std::uint32_t wert) {
  for (int i = 0; i < 4; ++i) aus += char(wert >> (8 * i) & 0xFF);
}

inline std::string Wiederholt(const std::string& teil, int anzahl) {
  std::string aus;
  aus.reserve(teil.size() * std::size_t(anzahl));
  for (int i = 0; i < anzahl; ++i) aus += teil;
  return aus;
}

// A triangle of points and indices as a glTF buffer (36 + 6 bytes, padded).
inline std::string GltfPuffer() {
  const float punkte[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const std::uint16_t indizes[4] = {0, 1, 2, 0};
  std::string puffer(reinterpret_cast<const char*>(punkte), sizeof punkte);
  puffer.append(reinterpret_cast<const char*>(indizes), sizeof indizes);
  return puffer;
}

inline std::string Base64(const std::string& d) {
  static const char* z = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string aus;
  for (std::size_t i = 0; i < d.size(); i += 3) {
    const std::uint32_t n = std::uint32_t(std::uint8_t(d[i])) << 16 |
                            (i + 1 < d.size() ? std::uint32_t(std::uint8_t(d[i + 1])) << 8 : 0) |
                            (i + 2 < d.size() ? std::uint32_t(std::uint8_t(d[i + 2])) : 0);
    aus += z[n >> 18 & 63];
    aus += z[n >> 12 & 63];
    aus += i + 1 < d.size() ? z[n >> 6 & 63] : '=';
    aus += i + 2 < d.size() ? z[n & 63] : '=';
  }
  return aus;
}

inline std::string DatenUri() { return "data:application/octet-stream;base64," + Base64(GltfPuffer()); }

inline std::string Gltf(const std::string& uri, const std::string& knoten = R"([{"mesh":0}])") {
  return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":)" + knoten +
         R"(,"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
"buffers":[{"byteLength":44,"uri":")" + uri + R"("}],
"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],
"accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
{"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";
}

// A GLB: header, JSON chunk, BIN chunk; `jsonLaenge` and `gesamt` may lie.
inline std::string Glb(std::uint32_t jsonLaenge, std::uint32_t gesamt) {
  std::string json = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],
"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],"buffers":[{"byteLength":44}],
"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],
"accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
{"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}]})";
  while (json.size() % 4 != 0) json += ' ';
  const std::string bin = GltfPuffer();
  std::string aus = "glTF";
  U32(aus, 2);
  U32(aus, gesamt);
  U32(aus, jsonLaenge == 0 ? std::uint32_t(json.size()) : jsonLaenge);
  aus += "JSON" + json;
  U32(aus, std::uint32_t(bin.size()));
  aus += std::string("BIN\0", 4) + bin;
  return aus;
}

// A zip archive of one member that unpacks to `groesse` zero bytes, built
// from one compressed block repeated: no need to compress a gigabyte here.
inline std::string ZipBombe(const std::string& name, std::uint64_t groesse) {
  const std::size_t block = 1 << 20;
  std::vector<unsigned char> nullen(block, 0), aus(block);
  z_stream strom{};
  deflateInit2(&strom, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  auto packen = [&](int spuelen) {
    strom.next_in = nullen.data();
    strom.avail_in = spuelen == Z_FINISH ? 0 : uInt(block);
    strom.next_out = aus.data();
    strom.avail_out = uInt(aus.size());
    deflate(&strom, spuelen);
    return std::string(reinterpret_cast<char*>(aus.data()), aus.size() - strom.avail_out);
  };
  packen(Z_FULL_FLUSH);  // the first block differs: it has no history yet
  const std::string wiederholt = packen(Z_FULL_FLUSH);
  std::string daten;
  std::uint32_t pruefsumme = 0;
  for (std::uint64_t n = 0; n < groesse; n += block) {
    daten += wiederholt;
    pruefsumme = std::uint32_t(crc32(pruefsumme, nullen.data(), uInt(block)));
  }
  daten += packen(Z_FINISH);
  deflateEnd(&strom);
  groesse = (groesse + block - 1) / block * block;
  // (the first block is left out: repeating the second gives the same bytes)

  auto u16 = [](std::string& s, unsigned w) { s += char(w & 0xFF); s += char(w >> 8 & 0xFF); };
  std::string zip = "PK\x03\x04";
  u16(zip, 20); u16(zip, 0); u16(zip, 8); u16(zip, 0); u16(zip, 0);
  U32(zip, pruefsumme); U32(zip, std::uint32_t(daten.size())); U32(zip, std::uint32_t(groesse));
  u16(zip, unsigned(name.size())); u16(zip, 0);
  zip += name + daten;
  const std::uint32_t zentral = std::uint32_t(zip.size());
  zip += "PK\x01\x02";
  u16(zip, 20); u16(zip, 20); u16(zip, 0); u16(zip, 8); u16(zip, 0); u16(zip, 0);
  U32(zip, pruefsumme); U32(zip, std::uint32_t(daten.size())); U32(zip, std::uint32_t(groesse));
  u16(zip, unsigned(name.size())); u16(zip, 0); u16(zip, 0); u16(zip, 0); u16(zip, 0);
  U32(zip, 0); U32(zip, 0);
  zip += name;
  const std::uint32_t zentralLaenge = std::uint32_t(zip.size()) - zentral;
  zip += "PK\x05\x06";
  u16(zip, 0); u16(zip, 0); u16(zip, 1); u16(zip, 1);
  U32(zip, zentralLaenge); U32(zip, zentral); u16(zip, 0);
  return zip;
}

// An X3D scene of one triangle after `davor`.
inline std::string X3d(const std::string& davor) {
  return "<?xml version=\"1.0\"?>\n<X3D version=\"3.3\"><Scene>" + davor +
         R"(<Shape><IndexedFaceSet coordIndex="0 1 2 -1"><Coordinate point="0 0 0 1 0 0 0 1 0"/></IndexedFaceSet></Shape>)"
         "</Scene></X3D>\n";
}

struct Fall {
  const char* Name;
  // Writes the file (and what lies beside it) into the folder; returns the
  // path to import.
  std::function<std::string(const fs::path& ordner)> Anlegen;
  // A part of the message, beside the file's name; "" when the reader's own
  // words may differ between library versions.
  const char* Meldung;
};

inline std::vector<Fall> Faelle() {
  return {
      {"GltfTiefVerschachtelt",
       [](const fs::path& o) {
         std::string knoten = "[";
         for (int i = 0; i < 100000; ++i) knoten += R"({"children":[)" + std::to_string(i + 1) + "]},";
         knoten += R"({"mesh":0}])";
         return Schreiben(o / "tief.gltf", Gltf(DatenUri(), knoten));
       },
       ""},
      {"ColladaZyklus",
       [](const fs::path& o) {
         return Schreiben(o / "zyklus.dae", R"(<?xml version="1.0"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
<library_nodes><node id="A"><instance_node url="#B"/></node><node id="B"><instance_node url="#A"/></node></library_nodes>
<library_visual_scenes><visual_scene id="S"><node id="W"><instance_node url="#A"/></node></visual_scene></library_visual_scenes>
<scene><instance_visual_scene url="#S"/></scene></COLLADA>
)");
       },
       ""},
      {"X3dTiefVerschachtelt",
       [](const fs::path& o) {
         return Schreiben(o / "tief.x3d", "<?xml version=\"1.0\"?>\n<X3D version=\"3.3\"><Scene>" +
                                              Wiederholt("<Transform>", 100000) + Wiederholt("</Transform>", 100000) +
                                              "</Scene></X3D>\n");
       },
       ""},
      {"X3dInlineSelbst",
       [](const fs::path& o) { return Schreiben(o / "selbst.x3d", X3d(R"(<Inline url="selbst.x3d"/>)")); }, ""},
      {"X3dDefUseZyklus",
       [](const fs::path& o) {
         return Schreiben(o / "zyklus.x3d", X3d(R"(<Transform DEF="A"><Transform USE="A"/></Transform>)"));
       },
       ""},
      {"X3dInlineNachAussen",
       [](const fs::path& o) {
         Schreiben(o.parent_path() / "aussen.x3d", X3d(""));
         return Schreiben(o / "inline.x3d", X3d(R"(<Inline url="../aussen.x3d"/>)"));
       },
       "outside the leaf file's folder"},
      {"FbxTiefVerschachtelt",
       [](const fs::path& o) {
         // ASCII FBX: a triangle's model under 50,000 nested empty models.
         const int tiefe = 50000;
         std::string s = "; FBX 7.5.0 project file\nFBXHeaderExtension:  {\n\tFBXHeaderVersion: 1003\n"
                         "\tFBXVersion: 7500\n}\nObjects:  {\n\tGeometry: 1, \"Geometry::\", \"Mesh\" {\n"
                         "\t\tVertices: *9 {\n\t\t\ta: 0,0,0,1,0,0,0,1,0\n\t\t}\n"
                         "\t\tPolygonVertexIndex: *3 {\n\t\t\ta: 0,1,-3\n\t\t}\n\t}\n"
                         "\tModel: 2, \"Model::Blatt\", \"Mesh\" {\n\t\tVersion: 232\n\t}\n";
         for (int i = 0; i < tiefe; ++i)
           s += "\tModel: " + std::to_string(10 + i) + ", \"Model::n\", \"Null\" {\n\t\tVersion: 232\n\t}\n";
         s += "}\nConnections:  {\n\tC: \"OO\", 10, 0\n";
         for (int i = 1; i < tiefe; ++i) s += "\tC: \"OO\", " + std::to_string(10 + i) + ", " + std::to_string(9 + i) + "\n";
         s += "\tC: \"OO\", 2, " + std::to_string(9 + tiefe) + "\n\tC: \"OO\", 1, 2\n}\n";
         return Schreiben(o / "tief.fbx", s);
       },
       ""},
      {"ObjVieleObjekte",
       [](const fs::path& o) {
         std::string s;
         for (int i = 0; i < 200000; ++i) s += "o n" + std::to_string(i) + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n";
         return Schreiben(o / "viele.obj", s);
       },
       ""},
      {"PlyMillionPunkteInEinemMegabyte",
       [](const fs::path& o) {
         return Schreiben(o / "million.ply", "ply\nformat ascii 1.0\nelement vertex 1000000\nproperty float x\n"
                                             "property float y\nproperty float z\nelement face 1000000\n"
                                             "property list uchar int vertex_indices\nend_header\n" +
                                                 Wiederholt("0 0 0\n", 170000));
       },
       ""},
      {"PlyZahlenAmEnde",
       [](const fs::path& o) {
         std::string s = "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                         "property float z\nelement face 4294967295\nproperty list uchar int vertex_indices\nend_header\n";
         s += std::string(36, '\0');
         return Schreiben(o / "zahlen.ply", s + Wiederholt(std::string("\x03\0\0\0\0\x01\0\0\0\x02\0\0\0", 13), 1000));
       },
       ""},
      {"PlyOhneEndHeader",
       [](const fs::path& o) {
         return Schreiben(o / "ohnekopfende.ply", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n"
                                                  "property float y\nproperty float z\n0 0 0\n1 0 0\n0 1 0\n");
       },
       ""},
      {"GlbJsonLaengeLuegt",
       [](const fs::path& o) { return Schreiben(o / "json.glb", Glb(0xFFFFFFF0u, 0xFFFFFFFFu)); }, ""},
      {"GlbGesamtlaengeLuegt",
       [](const fs::path& o) { return Schreiben(o / "gesamt.glb", Glb(0, 0x7FFFFFFFu)); }, ""},
      {"ZipBombe",
       [](const fs::path& o) { return Schreiben(o / "bombe.zae", ZipBombe("bombe.dae", std::uint64_t(1) << 30)); },
       "not a leaf format we read"},
      {"NanTexturkoordinaten",
       [](const fs::path& o) {
         return Schreiben(o / "nan.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt nan nan\nvt 0 1\nvt 1 1\nf 1/1 2/2 3/3\n");
       },
       ""},
      {"TexturindexDaneben",
       [](const fs::path& o) {
         return Schreiben(o / "index.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/7 3/9\n");
       },
       ""},
      {"FlaechenindexDaneben",
       [](const fs::path& o) { return Schreiben(o / "flaeche.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 99\n"); }, ""},
      {"AllePunkteGleich",
       [](const fs::path& o) { return Schreiben(o / "gleich.obj", "v 1 1 1\nv 1 1 1\nv 1 1 1\nf 1 2 3\n"); },
       "no extent"},
      {"AllePunkteGleichVrml",
       [](const fs::path& o) {
         return Schreiben(o / "gleich.wrl", "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate "
                                            "{ point [ 1 1 1, 1 1 1, 1 1 1 ] } coordIndex [ 0 1 2 -1 ] } }\n");
       },
       "no extent"},
      {"NulBytesVrml",
       [](const fs::path& o) {
         return Schreiben(o / "nul.wrl", std::string("#VRML V2.0 utf8\n# \0\n", 20) +
                                             "Shape { geometry IndexedFaceSet { coord Coordinate "
                                             "{ point [ 0 0 0, 0 1 0, 0 0 1 ] } coordIndex [ 0 1 2 -1 ] } }\n");
       },
       "NUL byte"},
      {"MassstabLaeuftUeberVrml",
       [](const fs::path& o) {
         return Schreiben(o / "massstab.wrl",
                          "#VRML V2.0 utf8\nTransform { scale 1e30 1e30 1e30 children Transform { scale 1e30 1e30 1e30 "
                          "children Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 0 1 0, 0 0 1 ] }"
                          " coordIndex [ 0 1 2 -1 ] } } } }\n");
       },
       "too large"},
      {"MassstabLaeuftUeberGltf",
       [](const fs::path& o) {
         return Schreiben(o / "massstab.gltf",
                          Gltf(DatenUri(), R"([{"scale":[1e30,1e30,1e30],"children":[1]},{"mesh":0,"scale":[1e30,1e30,1e30]}])"));
       },
       "too large"},
      {"VerweisNachOben",
       [](const fs::path& o) {
         return Schreiben(o / "oben.gltf", Gltf("../../../../../../../../../../etc/passwd"));
       },
       "outside the leaf file's folder"},
      {"AbsoluterVerweis",
       [](const fs::path& o) { return Schreiben(o / "absolut.gltf", Gltf("/etc/passwd")); },
       "outside the leaf file's folder"},
      {"LinkNachAussen",
       [](const fs::path& o) {
         std::error_code f;
         fs::create_symlink("/etc/passwd", o / "link.bin", f);
         return Schreiben(o / "link.gltf", Gltf("link.bin"));
       },
       "outside the leaf file's folder"},
      {"MaterialNachAussen",
       [](const fs::path& o) {
         Schreiben(o.parent_path() / "aussen.mtl", "newmtl Gruen\nKd 0 1 0\n");
         return Schreiben(o / "aussen.obj", "mtllib ../aussen.mtl\nusemtl Gruen\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
       },
       "outside the leaf file's folder"},
      {"KeinBlattformat",
       [](const fs::path& o) { return Schreiben(o / "blatt.3mf", "PK\x03\x04 not really"); },
       "not a leaf format we read"},
  };
}

}  // namespace feindlich

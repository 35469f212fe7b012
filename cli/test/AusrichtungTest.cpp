// The exported .glb stands as the editor shows the tree: `ramivo-cli render`
// at a turn and tilt against a projection of the .glb's triangles with the
// view's camera at the same turn and tilt (the leaves cut out by the
// exported picture's alpha, as a glTF reader does with MASK). The
// silhouettes must overlap.

#include <gtest/gtest.h>
#include <tiny_gltf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Checks that an exported tree lines up with the editor's own rendering of it. The suite setup
// exports the same bent tree twice, plain and with --quantize, into a temporary folder that Ordner
// creates once. Each view renders a PNG through the CLI, and Editorbild turns it into a mask of
// covered pixels. Projektion projects each .glb's triangles with Projizieren and fills a second
// mask, and Ueberdeckung compares the two masks. The test then projects again with an extra
// quarter turn, and that overlap must be clearly lower than the first.
constexpr double Pi = 3.14159265358979323846;

// The editor's start view (base/Fensterzustand.h) and the tree's length.
constexpr double Abstand = 2600.0, SchiebenX = -5.0, SchiebenY = -86.0, Laenge = 500.0;
// Width and height in pixels of both masks; this must match the render's --size 300x300, or
// Editorbild returns an empty mask.
constexpr int Seite = 300;
// A tree bent to one side, so that a turned export shows.
const char* const Baum = "--set Biegung_x=30 --set Biegung_z=10";

std::string Ordner() {
  // A static local, so the folder is made and the environment is set on the first call only; every
  // CLI run started after that inherits XDG_CONFIG_HOME.
  static const std::string ordner = [] {
    char muster[] = "/tmp/ramivo_ausrichtung_XXXXXX";
    if (!::mkdtemp(muster)) std::abort();
    // The editor's settings with a magenta background, a colour no part of
    // the tree has.
    ::setenv("XDG_CONFIG_HOME", muster, 1);
    const std::string konfiguration = std::string(muster) + "/ramivo";
    ::mkdir(konfiguration.c_str(), 0700);
    // Writes an int32 1 and then three floats in native byte order; if the file can't be opened,
    // nothing is written and the test still runs.
    if (std::FILE* f = std::fopen((konfiguration + "/Ramivo.ini").c_str(), "wb")) {
      const int32_t version = 1;
      const float farbe[3] = {1.0f, 0.0f, 1.0f};
      std::fwrite(&version, 4, 1, f);
      std::fwrite(farbe, 4, 3, f);
      std::fclose(f);
    }
    return std::string(muster);
  }();
  return ordner;
}

// Discards stderr and returns system()'s raw status, which is 0 only when the command exits with
// 0.
int Ausfuehren(const std::string& befehl) { return std::system((befehl + " 2>/dev/null").c_str()); }

std::vector<char> Lesen(const std::string& pfad) {
  std::vector<char> daten;
  if (std::FILE* f = std::fopen(pfad.c_str(), "rb")) {
    char puffer[65536];
    while (std::size_t n = std::fread(puffer, 1, sizeof puffer, f)) daten.insert(daten.end(), puffer, puffer + n);
    std::fclose(f);
  }
  return daten;
}

// Covered pixels of the editor's picture: all but the background colour.
std::vector<bool> Editorbild(const std::string& pfad) {
  const std::vector<char> png = Lesen(pfad);
  tinygltf::Image bild;
  std::string fehler, warnung;
  std::vector<bool> maske;
  if (!tinygltf::LoadImageData(&bild, 0, &fehler, &warnung, 0, 0,
                               reinterpret_cast<const unsigned char*>(png.data()), int(png.size()), nullptr))
    return maske;
  // An undecodable picture or one of the wrong size returns an empty mask, which the test rejects.
  if (bild.width != Seite || bild.height != Seite) return maske;
  const int k = bild.component;
  const unsigned char hg[3] = {255, 0, 255};
  maske.resize(std::size_t(Seite) * Seite);
  for (std::size_t i = 0; i < maske.size(); ++i) {
    int d = 0;
    // Sums the absolute channel differences from magenta, reading pixel i's channels at i times
    // the component count.
    for (int c = 0; c < 3; ++c) d += std::abs(int(bild.image[i * std::size_t(k) + std::size_t(c)]) - hg[c]);
    // A pixel (250,5,250) gives 15 and counts as background, and (200,0,200) gives 110 and counts
    // as covered; soft edges close to magenta fall to the background.
    maske[i] = d > 60;
  }
  return maske;
}

struct Punkt2 {
  double X, Y, W;  // pixel position (top row 0), depth for perspective
};

// The view's camera: the tree turned about the vertical by `drehung`, then
// tilted about x by `neigung` (degrees), panned, seen from the eye on +Z at
// the tree's length, 50 degrees high; `extra` turns the export about the
// vertical before.
Punkt2 Projizieren(const double* p_m, double drehung, double neigung, double extra) {
  // Scales .glb positions by 100 into the units of Abstand, SchiebenX, SchiebenY and Laenge.
  double x = p_m[0] * 100.0, y = p_m[1] * 100.0, z = p_m[2] * 100.0;
  auto drehenY = [&](double grad) {
    const double c = std::cos(grad * Pi / 180.0), s = std::sin(grad * Pi / 180.0);
    // Turn about the vertical: at 90 degrees c=0 and s=1, so the point (1,0,0) moves to (0,0,-1).
    const double nx = c * x + s * z, nz = -s * x + c * z;
    x = nx, z = nz;
  };
  // Both turns are about the same axis, so extra simply adds to drehung.
  drehenY(extra);
  drehenY(drehung);
  const double c = std::cos(neigung * Pi / 180.0), s = std::sin(neigung * Pi / 180.0);
  const double ny = c * y - s * z, nz = s * y + c * z;
  y = ny, z = nz;
  x += SchiebenX;
  y += SchiebenY;
  // Coordinates relative to the eye at (0, Laenge, Abstand); points in front have negative az.
  const double ax = x, ay = y - Laenge, az = z - Abstand;
  // f is the cotangent of half the 50-degree field, about 2.145; with a square picture no aspect
  // correction is needed.
  const double f = 1.0 / std::tan(25.0 * Pi / 180.0);
  const double w = -az;
  // Maps x/w and y/w from -1..1 to pixels with y flipped; a point straight ahead (ax=0) lands at
  // X=150.
  return {(f * ax / w + 1.0) * 0.5 * Seite, (1.0 - (f * ay / w + 1.0) * 0.5) * Seite, w};
}

// Element i of an accessor (floats; node scale and translation applied by
// the caller).
struct Lesezugriff {
  // Keeps a reference into the model, so the model must outlive this object.
  Lesezugriff(const tinygltf::Model& m, int zugriff) : a(m.accessors[std::size_t(zugriff)]) {
    const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
    anfang = m.buffers[std::size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    schritt = std::size_t(a.ByteStride(v));
  }
  double Wert(std::size_t i, int k) const {
    const unsigned char* p = anfang + i * schritt;
    switch (a.componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: return reinterpret_cast<const float*>(p)[k];
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        const double w = reinterpret_cast<const int16_t*>(p)[k];
        // A normalized short is clamped so that -32768 gives -1 rather than slightly below it; any
        // component type not listed yields 0.0.
        return a.normalized ? std::max(w / 32767.0, -1.0) : w;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        const double w = reinterpret_cast<const uint16_t*>(p)[k];
        return a.normalized ? w / 65535.0 : w;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return reinterpret_cast<const uint32_t*>(p)[k];
      default: return 0.0;
    }
  }
  const tinygltf::Accessor& a;
  const unsigned char* anfang;
  std::size_t schritt;
};

// Covered pixels of the .glb's triangles.
std::vector<bool> Projektion(const tinygltf::Model& m, double drehung, double neigung, double extra) {
  std::vector<bool> maske(std::size_t(Seite) * Seite, false);
  for (const tinygltf::Node& knoten : m.nodes) {
    if (knoten.mesh < 0) continue;
    // Only the first primitive of each mesh is drawn, and the node's rotation and matrix are never
    // read.
    const tinygltf::Primitive& p = m.meshes[std::size_t(knoten.mesh)].primitives[0];
    // at() throws std::out_of_range if a primitive lacks POSITION or TEXCOORD_0.
    const Lesezugriff pos(m, p.attributes.at("POSITION"));
    const Lesezugriff uv(m, p.attributes.at("TEXCOORD_0"));
    const Lesezugriff index(m, p.indices);
    const tinygltf::Material& mat = m.materials[std::size_t(p.material)];
    const tinygltf::Image* bild = nullptr;
    // Only MASK materials consult the texture's alpha; every other material fills its whole
    // triangle.
    if (mat.alphaMode == "MASK")
      bild = &m.images[std::size_t(m.textures[std::size_t(mat.pbrMetallicRoughness.baseColorTexture.index)].source)];
    // Each vertex is projected once and shared by every triangle that indexes it.
    std::vector<Punkt2> ecken(pos.a.count);
    for (std::size_t i = 0; i < pos.a.count; ++i) {
      double q[3];
      for (int k = 0; k < 3; ++k) {
        q[k] = pos.Wert(i, k);
        if (!knoten.scale.empty()) q[k] *= knoten.scale[std::size_t(k)];
        if (!knoten.translation.empty()) q[k] += knoten.translation[std::size_t(k)];
      }
      ecken[i] = Projizieren(q, drehung, neigung, extra);
    }
    // Reads the indices as a triangle list; one or two leftover indices are ignored.
    for (std::size_t t = 0; t + 2 < index.a.count; t += 3) {
      const std::size_t i[3] = {std::size_t(index.Wert(t, 0)), std::size_t(index.Wert(t + 1, 0)),
                                std::size_t(index.Wert(t + 2, 0))};
      const Punkt2& a = ecken[i[0]];
      const Punkt2& b = ecken[i[1]];
      const Punkt2& c = ecken[i[2]];
      // Twice the signed area; either winding works, because dividing by it makes the weights
      // positive inside for both signs.
      const double flaeche = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
      if (flaeche == 0.0) continue;
      // The bounding box is clipped to the picture; a triangle wholly off screen gives x0 > x1 or
      // y0 > y1, so no pixel is visited.
      const int x0 = std::max(0, int(std::floor(std::min({a.X, b.X, c.X}))));
      const int x1 = std::min(Seite - 1, int(std::ceil(std::max({a.X, b.X, c.X}))));
      const int y0 = std::max(0, int(std::floor(std::min({a.Y, b.Y, c.Y}))));
      const int y1 = std::min(Seite - 1, int(std::ceil(std::max({a.Y, b.Y, c.Y}))));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          // Tests each pixel at its centre, and a weight of exactly zero still counts as inside.
          const double px = x + 0.5, py = y + 0.5;
          const double l0 = ((b.X - px) * (c.Y - py) - (b.Y - py) * (c.X - px)) / flaeche;
          const double l1 = ((c.X - px) * (a.Y - py) - (c.Y - py) * (a.X - px)) / flaeche;
          const double l2 = 1.0 - l0 - l1;
          if (l0 < 0 || l1 < 0 || l2 < 0) continue;
          if (bild) {
            // Texture coordinates correct for perspective; nearest texel.
            const double g0 = l0 / a.W, g1 = l1 / b.W, g2 = l2 / c.W, s = g0 + g1 + g2;
            // For example, with l0=l1=0.5, a.W=1 and b.W=3, the weights become 0.5 and about
            // 0.167, so a's texture coordinate gets three quarters of the weight.
            const double u = (g0 * uv.Wert(i[0], 0) + g1 * uv.Wert(i[1], 0) + g2 * uv.Wert(i[2], 0)) / s;
            const double v = (g0 * uv.Wert(i[0], 1) + g1 * uv.Wert(i[1], 1) + g2 * uv.Wert(i[2], 1)) / s;
            // Wraps coordinates the way glTF's REPEAT does: with u=-0.1 and width 64, floor gives
            // -7, and -7%64 plus 64 gives texel 57.
            const int tx = ((int(std::floor(u * bild->width)) % bild->width) + bild->width) % bild->width;
            const int ty = ((int(std::floor(v * bild->height)) % bild->height) + bild->height) % bild->height;
            const std::size_t stelle = (std::size_t(ty) * std::size_t(bild->width) + std::size_t(tx)) * 4 + 3;
            // The threshold 128 is fixed and the material's alphaCutoff is not read; a texture
            // without four components leaves its triangle's pixels uncovered.
            if (bild->component != 4 || bild->image[stelle] < 128) continue;
          }
          maske[std::size_t(y) * Seite + std::size_t(x)] = true;
        }
    }
  }
  return maske;
}

// Intersection over union: 90 shared pixels with 100 in the union give 0.9; two empty masks give
// 0.
double Ueberdeckung(const std::vector<bool>& a, const std::vector<bool>& b) {
  std::size_t schnitt = 0, vereinigung = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    schnitt += a[i] && b[i];
    vereinigung += a[i] || b[i];
  }
  return vereinigung ? double(schnitt) / double(vereinigung) : 0.0;
}

struct Blick {
  const char* Name;
  double Drehung, Neigung;
};

// Makes gtest print a view by its name in messages instead of as raw bytes.
void PrintTo(const Blick& b, std::ostream* aus) { *aus << b.Name; }

class AusrichtungTest : public testing::TestWithParam<Blick> {
protected:
  static void SetUpTestSuite() {
    // The empty suffix writes baum.glb, and --quantize writes klein.glb from the same tree.
    for (const char* zusatz : {"", " --quantize"}) {
      const std::string name = Ordner() + (*zusatz ? "/klein.glb" : "/baum.glb");
      ASSERT_EQ(Ausfuehren(std::string(RAMIVO_CLI) + " export " + name + " " + Baum + zusatz), 0);
    }
  }

  // Removes the folder with all the exports and rendered pictures after the last view.
  static void TearDownTestSuite() { std::system(("rm -rf '" + Ordner() + "'").c_str()); }

  static tinygltf::Model Laden(const std::string& name) {
    tinygltf::TinyGLTF gltf;
    tinygltf::Model m;
    std::string fehler, warnung;
    // If loading fails, the failure is recorded and the model returned may have no nodes, so its
    // projection stays empty.
    EXPECT_TRUE(gltf.LoadBinaryFromFile(&m, &fehler, &warnung, Ordner() + "/" + name)) << fehler;
    return m;
  }
};

TEST_P(AusrichtungTest, ExportDecktSichMitDerAnsicht) {
  const Blick& blick = GetParam();
  char winkel[128];
  std::snprintf(winkel, sizeof winkel, " --turn %g --tilt %g", blick.Drehung, blick.Neigung);
  const std::string bild = Ordner() + "/" + blick.Name + ".png";
  // Renders with the same tree settings as the exports, so both sides show the same tree.
  ASSERT_EQ(Ausfuehren(std::string(RAMIVO_CLI) + " render " + bild + " --size 300x300 --no-axes " + Baum + winkel), 0);
  const std::vector<bool> ansicht = Editorbild(bild);
  ASSERT_FALSE(ansicht.empty()) << "the picture could not be read";
  for (const char* datei : {"baum.glb", "klein.glb"}) {
    SCOPED_TRACE(datei);
    const tinygltf::Model m = Laden(datei);
    const double deckung = Ueberdeckung(ansicht, Projektion(m, blick.Drehung, blick.Neigung, 0.0));
    std::printf("%s %s: overlap %.3f", blick.Name, datei, deckung);
    EXPECT_GE(deckung, 0.95);
    // The test sees a quarter turn: the export turned so overlaps less.
    const double gedreht = Ueberdeckung(ansicht, Projektion(m, blick.Drehung, blick.Neigung, 90.0));
    std::printf(", turned a quarter %.3f\n", gedreht);
    // With an overlap of 0.97, the turned projection must fall below 0.92.
    EXPECT_LT(gedreht, deckung - 0.05);
  }
}

// The fourth argument uses each Blick's Name as the test name suffix, so the names must stay
// unique.
INSTANTIATE_TEST_SUITE_P(Blicke, AusrichtungTest,
                         testing::Values(Blick{"Start", -34.0, 19.0}, Blick{"Drehung56", 56.0, 19.0},
                                         Blick{"Drehung146Waagrecht", 146.0, 0.0},
                                         Blick{"Drehung236VonUnten", 236.0, -25.0}),
                         [](const testing::TestParamInfo<Blick>& b) { return std::string(b.param.Name); });

}  // namespace

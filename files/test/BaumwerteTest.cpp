// Trees as values: two different trees grown, meshed and exported in two
// threads of one process give the very bytes each gives alone, without
// touching the program's own tree.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "files/Export.h"
#include "geometry/Baum.h"
#include "geometry/Netz.h"

namespace {

namespace fs = std::filesystem;

// Builds a fan leaf of dreiecke + 2 points, with triangle i as (0, i+1, i+2). For 3 triangles that
// is 5 points and (0,1,2), (0,2,3), (0,3,4). The x values alternate 0 and 1, y rises as i/(n+2),
// and z cycles 0, 0.1, 0.2.
CBlatt Faecher(int32_t dreiecke) {
  CBlatt blatt;
  for (int32_t i = 0; i < dreiecke + 2; ++i)
    blatt.Punkte.push_back({float(i % 2), float(i) / float(dreiecke + 2), 0.1f * float(i % 3)});
  for (int32_t i = 0; i < dreiecke; ++i) blatt.Dreiecke.push_back({0, i + 1, i + 2});
  blatt.AnzahlPunkte = dreiecke + 2;
  blatt.AnzahlDreiecke.Wert = dreiecke;
  return blatt;
}

Baum BaumA() {
  Baum baum;
  Zufallsgenerator generator;
  ZufallstabelleZiehen(generator, baum.Zufallstabelle.data());
  baum.Satz.AnzahlKnoten.Wert = 6;
  baum.Satz.Biegung_x.Wert = 20;
  baum.Satz.BlattStufen.Wert = 2;
  baum.Satz.AnzahlBlaetter.Wert = 4;
  baum.Blatt = Faecher(5);
  return baum;
}

Baum BaumB() {
  Baum baum;
  Zufallsgenerator generator;
  // Drawing once advances the generator, so B's table comes from a later state than A's freshly
  // constructed one.
  generator.R(7);  // another table
  ZufallstabelleZiehen(generator, baum.Zufallstabelle.data());
  baum.Satz.AnzahlZweige.Wert = 5;
  baum.Satz.AnzahlKnoten.Wert = 5;
  baum.Satz.Kappen = true;
  baum.Satz.Gravitation.Wert = -30;
  baum.Blatt = Faecher(3);
  return baum;
}

std::string Inhalt(const std::string& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::ostringstream text;
  text << datei.rdbuf();
  return text.str();
}

// Grows, meshes and exports one tree; the mesh's bytes and the file's.
std::string Durchlauf(const Baum& baum, const std::string& pfad) {
  const Skelett skelett = SkelettWachsen(baum, 2);
  Baumnetz netz;
  NetzBauen(netz, baum, skelett, 2, Detail::Voll(), true);
  std::string ergebnis;
  for (const Netzteil* teil : {&netz.Holz, &netz.Laub}) {
    // Wood and then foliage append their positions, indices and every channel as raw bytes, four
    // per element. Any change in any value therefore changes the string.
    ergebnis.append(reinterpret_cast<const char*>(teil->Positionen.data()), teil->Positionen.size() * 4);
    ergebnis.append(reinterpret_cast<const char*>(teil->Indizes.data()), teil->Indizes.size() * 4);
    for (const Netzkanal& k : teil->Kanaele)
      ergebnis.append(reinterpret_cast<const char*>(k.Werte.data()), k.Werte.size() * 4);
  }
  Baumquelle quelle(baum, skelett);
  // One name for every run: a glTF names its nodes after the tree.
  Exportoptionen optionen;
  optionen.Name = "baum";
  const Ergebnis<Exportbericht> e = Exportieren(pfad, quelle, Exportaussehen{}, optionen);
  // A failure comes back as text starting with "failed", which the test checks for with rfind.
  if (!e.Ok()) return "failed: " + e.Problem().Meldung;
  return ergebnis + Inhalt(pfad);
}

class BaumwerteTest : public testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    // The folder name carries the process id and the format, so the two instances and parallel
    // test processes never share a folder. Pfad then appends the extension to each name.
    m_ordner = fs::temp_directory_path() /
               ("ramivo_baumwerte_" + std::to_string(::getpid()) + "_" + GetParam());
    fs::create_directories(m_ordner);
  }
  void TearDown() override { fs::remove_all(m_ordner); }
  std::string Pfad(const std::string& name) const { return (m_ordner / name).string() + GetParam(); }
  fs::path m_ordner;
};

TEST_P(BaumwerteTest, TwoTreesInTwoThreadsGiveWhatEachGivesAlone) {
  const Baum a = BaumA(), b = BaumB();
  const std::string alleinA = Durchlauf(a, Pfad("a"));
  const std::string alleinB = Durchlauf(b, Pfad("b"));
  ASSERT_EQ(alleinA.rfind("failed", 0), std::string::npos) << alleinA.substr(0, 200);
  ASSERT_NE(alleinA, alleinB);
  // Three rounds of concurrent runs, each thread writing its own file, ta or tb. Every result must
  // equal the bytes the same tree gave when run alone.
  for (int lauf = 0; lauf < 3; ++lauf) {
    std::string inA, inB;
    std::thread fadenA([&] { inA = Durchlauf(a, Pfad("ta")); });
    std::thread fadenB([&] { inB = Durchlauf(b, Pfad("tb")); });
    fadenA.join();
    fadenB.join();
    EXPECT_TRUE(inA == alleinA) << "run " << lauf;
    EXPECT_TRUE(inB == alleinB) << "run " << lauf;
  }
}

// The test names drop the leading dot: ".glb" becomes "glb".
INSTANTIATE_TEST_SUITE_P(Formate, BaumwerteTest, testing::Values(".glb", ".wrl"),
                         [](const testing::TestParamInfo<const char*>& f) {
                           return std::string(f.param + 1);
                         });

}  // namespace

// Open trees as the window and the command line hold them: two tree files
// loaded (pictures included), grown, saved and exported in two threads of one
// process, each into its own tree, give the very bytes each gives alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "files/Baumdatei.h"
#include "files/Export.h"
#include "files/OffenerBaum.h"
#include "geometry/Exportausgabe.h"
#include "geometry/Neuaufbau.h"
#include "leaf/Blattmodell.h"

namespace {

namespace fs = std::filesystem;

const std::string kVorlagen = RAMIVO_VORLAGEN "/";

std::string Inhalt(const std::string& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::ostringstream text;
  text << datei.rdbuf();
  return text.str();
}

// Loads a preset into a tree of its own, then saves it and exports it; the
// saved bytes, the counts and the export's bytes.
std::string Durchlauf(const std::string& vorlage, const std::string& ziel) {
  const auto offen = std::make_unique<OffenerBaum>();
  OffenerBaum& baum = *offen;
  ZufallstabelleNeu(baum);
  EinfachesDateifenster fenster(baum.Satz);
  Blatt_erzeugen(baum.Blatt, fenster);
  if (!Neuaufbau(baum, baum.Satz, baum.Blatt)) return "failed: start";
  OhneSkalierung skalierer;
  const Ergebnis<Ladebericht> geladen = DryxLaden(kVorlagen + vorlage + ".dryx", baum, fenster, skalierer, kVorlagen);
  if (!geladen) return "failed: " + geladen.Problem().Meldung;
  if (!baum.Texturen.BlattGeladen || !baum.Texturen.BorkeGeladen) return "failed: no pictures";
  std::string ergebnis = DryxInhaltErzeugen(baum, fenster.Zustand());
  ergebnis += "|" + std::to_string(baum.ZaehlerZweige) + "|" + std::to_string(baum.Zufallsindex) + "|";
  Baumquelle quelle(baum.Satz, baum.Zufallstabelle, baum.Blatt);
  Exportoptionen optionen;
  optionen.Name = "baum";
  const Ergebnis<Exportbericht> e =
      Exportieren(ziel, quelle, AussehenAusProgramm(baum.Texturen, fenster.Zustand(), {kVorlagen}), optionen);
  if (!e.Ok()) return "failed: " + e.Problem().Meldung;
  return ergebnis + Inhalt(ziel);
}

class OffeneBaeumeTest : public testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    m_ordner = fs::temp_directory_path() /
               ("ramivo_offen_" + std::to_string(::getpid()) + "_" + (GetParam() + 1));
    fs::create_directories(m_ordner);
  }
  void TearDown() override { fs::remove_all(m_ordner); }
  std::string Pfad(const std::string& name) const { return (m_ordner / name).string() + GetParam(); }
  fs::path m_ordner;
};

TEST_P(OffeneBaeumeTest, TwoTreeFilesInTwoThreadsGiveWhatEachGivesAlone) {
  const std::string alleinA = Durchlauf("birke", Pfad("a"));
  const std::string alleinB = Durchlauf("weide", Pfad("b"));
  ASSERT_EQ(alleinA.rfind("failed", 0), std::string::npos) << alleinA.substr(0, 200);
  ASSERT_EQ(alleinB.rfind("failed", 0), std::string::npos) << alleinB.substr(0, 200);
  ASSERT_NE(alleinA, alleinB);
  // The saved part is the preset file itself (view and all).
  EXPECT_EQ(alleinA.substr(0, Inhalt(kVorlagen + "birke.dryx").size()), Inhalt(kVorlagen + "birke.dryx"));
  for (int lauf = 0; lauf < 3; ++lauf) {
    std::string inA, inB;
    std::thread fadenA([&] { inA = Durchlauf("birke", Pfad("ta")); });
    std::thread fadenB([&] { inB = Durchlauf("weide", Pfad("tb")); });
    fadenA.join();
    fadenB.join();
    EXPECT_TRUE(inA == alleinA) << "run " << lauf;
    EXPECT_TRUE(inB == alleinB) << "run " << lauf;
  }
}

INSTANTIATE_TEST_SUITE_P(Formate, OffeneBaeumeTest, testing::Values(".glb", ".wrl"),
                         [](const testing::TestParamInfo<const char*>& f) {
                           return std::string(f.param + 1);
                         });

}  // namespace
